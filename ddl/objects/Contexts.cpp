#include "common/AppErrors.h"
#include "common/LangText.h"
#include "common/OracleNames.h"
#include "ddl/DDLHelpers.h"
#include "ddl/ObjectDDL.h"
#include "ddl/objects/Readers.h"
#include "oracle/OracleSession.h"

namespace tw::ddlreaders {

namespace {

std::unique_ptr<OracleQuery> contextQuery(const TObjectDDL& o, const QString& select, const QString& view)
{
    auto q = o.NewQuery();
    q->SQL() << select << QStringLiteral("FROM SYS.") + view << QStringLiteral("WHERE NAMESPACE = :NAMESPACE ");
    q->DeclareVariable(QStringLiteral("NAMESPACE"), OracleVarType::String);
    q->SetVariable(QStringLiteral("NAMESPACE"), o.ObjectName());
    return q;
}

} // namespace

void ReadContexts(TObjectDDL& o, const ReaderArgs& args)
{
    if (!o.LocalExtractDDLPreferencesRec().ExtractDDLCreate || !args.lines)
        return;
    QStringList* lines = args.lines;
    DDLWaitCursor cursor(o.ChangeCursor());
    auto q = contextQuery(o,
                          o.TargetOracleVersion() < QLatin1String("9.0") ? QStringLiteral("SELECT PACKAGE, SCHEMA, NULL TYPE")
                                                                          : QStringLiteral("SELECT PACKAGE, SCHEMA, TYPE"),
                          QStringLiteral("DBA_CONTEXT"));
    try {
        q->Execute();
    } catch (const EOracleError& e) {
        if (!HandleDictionaryPrivilegeError(e.errorCode(), false))
            throw;
        q = contextQuery(o, QStringLiteral("SELECT PACKAGE, SCHEMA, NULL TYPE"),
                         o.SysViewPrefix() + QStringLiteral("_CONTEXT"));
        q->Execute();
    }
    if (q->Eof())
        throw EIgnoreDebugLogError(
            PickLangText(QStringLiteral("Error: Object \"%s\" does not exist or insufficient privileges/Ошибка: Объект "
                                        "\"%s\" не существует или недостаточно привилегий/"))
                .replace(QLatin1String("%s"), o.SourceObjectOwner() + QLatin1Char('.') + o.ObjectName()));
    const QString schema = q->FieldAsString(QStringLiteral("SCHEMA"));
    const QString package = q->FieldAsString(QStringLiteral("PACKAGE"));
    const QString type = q->FieldAsString(QStringLiteral("TYPE"));
    o.AddPrompt(o.ObjectType(), o.ObjectOwner(), o.ObjectName(), QString(), QString(), lines, TDDLAction::daCreateObject);
    QString statement = args.head + QuoteOracleName(o.ObjectName()) + QStringLiteral("\n  USING ") +
                        QuoteOracleName(schema) + QLatin1Char('.') + QuoteOracleName(package);
    if (type != u"ACCESSED LOCALLY")
        statement += QStringLiteral("\n  ") + type;
    lines->append(statement);
    o.AddMigrateNode(nullptr, QStringLiteral("SCHEMA"), QuoteOracleName(schema), QStringLiteral("schema"), QString(),
                     true, false);
    o.AddMigrateNode(nullptr, QStringLiteral("PACKAGE"), QuoteOracleName(package), QStringLiteral("pacage"), QString(),
                     true, false);
    o.AddMigrateNode(nullptr, QStringLiteral("TYPE"), type, QStringLiteral("type"), QString(), true, false);
    if (args.appendSlash)
        TObjectDDL::AppendSlash(lines, false);
}

void ReadDirectories(TObjectDDL& o, const ReaderArgs& args)
{
    if (!o.LocalExtractDDLPreferencesRec().ExtractDDLCreate || !args.lines)
        return;
    QStringList* lines = args.lines;
    DDLWaitCursor cursor(o.ChangeCursor());
    auto q = o.NewQuery();
    q->SQL() << QStringLiteral("SELECT DIRECTORY_PATH")
             << QStringLiteral("FROM SYS.") + o.SysViewPrefix() + QStringLiteral("_DIRECTORIES")
             << QStringLiteral("WHERE OWNER = :OWNER AND") << QStringLiteral("DIRECTORY_NAME = :OBJECT_NAME");
    q->DeclareVariable(QStringLiteral("OWNER"), OracleVarType::String);
    q->SetVariable(QStringLiteral("OWNER"), o.SourceObjectOwner());
    q->DeclareVariable(QStringLiteral("OBJECT_NAME"), OracleVarType::String);
    q->SetVariable(QStringLiteral("OBJECT_NAME"), o.ObjectName());
    q->Execute();
    if (q->Eof())
        return;
    const QString path = q->FieldAsString(QStringLiteral("DIRECTORY_PATH"));
    o.AddPrompt(o.ObjectType(), QString(), o.ObjectName(), QString(), QString(), lines, TDDLAction::daCreateObject);
    lines->append(args.head + QuoteOracleName(o.ObjectName()) + QStringLiteral(" AS"));
    lines->append(QStringLiteral("  '") + TStrUtils::AdjustSingleQoutesForWhere(path) + QLatin1Char('\''));
    if (args.appendSlash)
        TObjectDDL::AppendSlash(lines, false);
    o.AddMigrateNode(nullptr, QStringLiteral("DIRECTORY_PATH"), path, QStringLiteral("path"), QString(), false, false);
}

} // namespace tw::ddlreaders

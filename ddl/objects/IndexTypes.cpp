#include "common/AppErrors.h"
#include "common/OracleNames.h"
#include "ddl/DDLHelpers.h"
#include "ddl/ObjectDDL.h"
#include "ddl/objects/Readers.h"
#include "oracle/OracleSession.h"

namespace tw::ddlreaders {

namespace {

void bind(OracleQuery& q, const QString& name, const QString& value)
{
    q.DeclareVariable(name, OracleVarType::String);
    q.SetVariable(name, value);
}

} // namespace

void ReadIndexTypeDDL(TObjectDDL& o, const ReaderArgs& args)
{
    const TExtractDDLPreferencesRec& prefs = o.LocalExtractDDLPreferencesRec();
    if (!prefs.ExtractDDLCreate)
        return;
    QStringList* lines = args.lines;
    DDLWaitCursor cursor(o.ChangeCursor());
    const bool own = o.OwnerIsLogonSchema(o.SourceObjectOwner());
    const QString owner = o.ObjectOwner();
    const QString source = o.SourceObjectOwner();

    auto q = o.NewQuery();
    q->SQL() << QStringLiteral("SELECT IMPLEMENTATION_SCHEMA, IMPLEMENTATION_NAME");
    if (!own) {
        q->SQL() << QStringLiteral("FROM ") + o.DictionaryView(QStringLiteral("INDEXTYPES"))
                 << QStringLiteral("WHERE OWNER = :OWNER AND") << QStringLiteral("INDEXTYPE_NAME = :OBJECT_NAME");
        bind(*q, QStringLiteral("OWNER"), source);
    } else {
        q->SQL() << QStringLiteral("FROM SYS.USER_INDEXTYPES") << QStringLiteral("WHERE INDEXTYPE_NAME = :OBJECT_NAME");
    }
    bind(*q, QStringLiteral("OBJECT_NAME"), o.ObjectName());
    q->Execute();
    if (q->Eof())
        return;
    const QString implSchema = q->FieldAsString(QStringLiteral("IMPLEMENTATION_SCHEMA"));
    const QString implName = q->FieldAsString(QStringLiteral("IMPLEMENTATION_NAME"));

    o.AddPrompt(o.ObjectType(), owner, o.ObjectName(), QString(), QString(), lines, TDDLAction::daCreateObject);
    lines->append(args.head + (prefs.ExtractDDLSchemaName ? QuoteOracleName(owner) + QLatin1Char('.') : QString()) +
                  QuoteOracleName(o.ObjectName()));
    lines->append(QStringLiteral("  FOR"));

    auto b = o.NewQuery();
    b->SQL() << QStringLiteral("SELECT IO.OPERATOR_SCHEMA, IO.OPERATOR_NAME, IO.BINDING#, OA.ARGUMENT_TYPE");
    if (!own) {
        b->SQL() << QStringLiteral("FROM ") + o.DictionaryView(QStringLiteral("INDEXTYPE_OPERATORS")) +
                        QStringLiteral(" IO, ") + o.DictionaryView(QStringLiteral("OPARGUMENTS")) + QStringLiteral(" OA")
                 << QStringLiteral("WHERE IO.OWNER = :OWNER AND") << QStringLiteral("IO.INDEXTYPE_NAME = :OBJECT_NAME AND");
        bind(*b, QStringLiteral("OWNER"), source);
    } else {
        b->SQL() << QStringLiteral("FROM SYS.USER_INDEXTYPE_OPERATORS IO, SYS.ALL_OPARGUMENTS OA")
                 << QStringLiteral("WHERE IO.INDEXTYPE_NAME = :OBJECT_NAME AND");
    }
    b->SQL() << QStringLiteral("OA.OWNER = IO.OPERATOR_SCHEMA AND") << QStringLiteral("OA.OPERATOR_NAME = IO.OPERATOR_NAME AND")
             << QStringLiteral("OA.BINDING# = IO.BINDING#")
             << QStringLiteral("ORDER BY IO.BINDING#, IO.OPERATOR_SCHEMA, IO.OPERATOR_NAME, OA.POSITION");
    bind(*b, QStringLiteral("OBJECT_NAME"), o.ObjectName());
    b->Execute();
    if (b->Eof())
        RaiseAppError(aekUnexpectedError);
    QStringList bindings;
    while (!b->Eof()) {
        const QString schema = b->FieldAsString(QStringLiteral("OPERATOR_SCHEMA"));
        const QString name = b->FieldAsString(QStringLiteral("OPERATOR_NAME"));
        const QString binding = b->FieldAsString(QStringLiteral("BINDING#"));
        QStringList types;
        for (; !b->Eof() && b->FieldAsString(QStringLiteral("OPERATOR_SCHEMA")) == schema &&
               b->FieldAsString(QStringLiteral("OPERATOR_NAME")) == name &&
               b->FieldAsString(QStringLiteral("BINDING#")) == binding;
             b->Next())
            types << b->FieldAsString(QStringLiteral("ARGUMENT_TYPE"));
        // An operator of another schema is always named with its schema.
        const bool qualify = prefs.ExtractDDLSchemaName || (schema != source && schema != owner);
        const QString text = QuoteOracleName(name) + QLatin1Char('(') + types.join(QStringLiteral(", ")) + QLatin1Char(')');
        lines->append(QStringLiteral("    ") + (qualify ? schema + QLatin1Char('.') : QString()) + text +
                      (b->Eof() ? QString() : QStringLiteral(",")));
        bindings << text;
    }
    o.AddMigrateNode(nullptr, QStringLiteral("ARGUMENTS"), bindings.join(QStringLiteral(", ")),
                     QStringLiteral("arguments"), QString(), false, false);

    const QString implOwner = QuoteOracleName(implSchema) == source ? owner : QuoteOracleName(implSchema);
    const QString usingName = (prefs.ExtractDDLSchemaName ? implOwner + QLatin1Char('.') : QString()) +
                              QuoteOracleName(implName);
    lines->append(QStringLiteral("  USING ") + usingName);
    o.AddMigrateNode(nullptr, QStringLiteral("USING"), usingName, QStringLiteral("using"), QString(), false, false);
    if (args.appendSlash)
        TObjectDDL::AppendSlash(lines, false);
}

} // namespace tw::ddlreaders

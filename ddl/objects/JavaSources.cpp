#include "ddl/ObjectDDL.h"
#include "ddl/DDLHelpers.h"
#include "ddl/objects/Readers.h"
#include "common/OracleNames.h"
#include "oracle/OracleSession.h"

namespace tw {

void TObjectDDL::ReadJavaSource(const QString& createStr, QStringList& lines, bool extract, bool appendSlash)
{
    if (!m_prefs.ExtractDDLCreate && extract)
        return;
    auto q = NewQuery();
    DDLWaitCursor cursor(m_changeCursor);
    q->SQL() << QStringLiteral("SELECT TEXT, TYPE, LINE");
    if (!OwnerIsLogonSchema(m_objectOwner)) {
        q->SQL() << QStringLiteral("FROM ") + DictionaryView(QStringLiteral("SOURCE"))
                 << QStringLiteral("WHERE OWNER = :OWNER AND") << QStringLiteral("NAME = :NAME AND");
        q->DeclareVariable(QStringLiteral("OWNER"), OracleVarType::String);
        q->SetVariable(QStringLiteral("OWNER"), m_objectOwner);
    } else {
        q->SQL() << QStringLiteral("FROM SYS.USER_SOURCE") << QStringLiteral("WHERE NAME = :NAME AND");
    }
    q->SQL() << QStringLiteral("TYPE = :TYPE");
    q->DeclareVariable(QStringLiteral("NAME"), OracleVarType::String);
    q->SetVariable(QStringLiteral("NAME"), m_objectName);
    q->DeclareVariable(QStringLiteral("TYPE"), OracleVarType::String);
    q->SetVariable(QStringLiteral("TYPE"), QStringLiteral("JAVA SOURCE"));
    q->Execute();
    if (q->Eof())
        return;
    AddPrompt(m_objectType, ObjectOwner(), m_objectName, QString(), QString(), &lines, TDDLAction::daCreateObject);
    const bool withOwner = m_prefs.ExtractDDLSchemaName || !extract;
    lines << createStr + QStringLiteral("JAVA SOURCE NAMED ") +
                 (withOwner ? QuoteOracleName(ObjectOwner()) + QLatin1Char('.') : QString()) +
                 QuoteOracleName(m_objectName) + QStringLiteral(" AS");
    QString body;
    for (; !q->Eof(); q->Next()) {
        const QString text = q->FieldAsString(QStringLiteral("TEXT"));
        body += text;
        if (!text.trimmed().isEmpty()) {
            qsizetype e = text.size();
            while (e > 0 && text.at(e - 1).unicode() <= 32)
                --e;
            lines << text.left(e);
        }
    }
    AddMigrateNode(nullptr, QStringLiteral("BODY"), body, QStringLiteral("body"), QString(), true, false);
    if (appendSlash)
        AppendSlash(&lines, true);
    AddShowErrors(&lines);
}

namespace ddlreaders {

void ReadJavaSourceKind(TObjectDDL& object, const ReaderArgs& args)
{
    object.ReadJavaSource(args.head, *args.lines, args.extract, args.appendSlash);
}

} // namespace ddlreaders
} // namespace tw

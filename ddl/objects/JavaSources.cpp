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
    DDLWaitCursor cursor(m_changeCursor);
    auto q = OpenSourceQuery(QStringLiteral("JAVA SOURCE"), false);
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

#include "common/AppErrors.h"
#include "ddl/DDLHelpers.h"
#include "ddl/ObjectDDL.h"
#include "ddl/objects/Readers.h"
#include "oracle/OracleSession.h"

namespace tw::ddlreaders {

namespace {

const QString kDateMask = QStringLiteral("DD.MM.YYYY HH24:MI:SS");

QString doubledTrimmed(const QString& text)
{
    return QString(text).replace(QLatin1Char('\''), QStringLiteral("''")).trimmed();
}

// The next run date as the mask above reads it; ":" between the time parts
// whatever the locale, so the script always converts it back.
QString jobDateText(const QDateTime& d)
{
    return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss")) : QString();
}

} // namespace

void ReadDBMSJobDDL(TObjectDDL& o, const ReaderArgs& args)
{
    if (!o.LocalExtractDDLPreferencesRec().ExtractDDLCreate || !args.lines)
        return;
    QStringList* lines = args.lines;
    DDLWaitCursor cursor(o.ChangeCursor());
    const QString tv = o.TargetOracleVersion();
    const QString indent = TStrUtils::Spaces(23);
    const QString lineBreak = QStringLiteral("\r\n") + indent;
    try {
        auto q = o.NewQuery();
        q->SQL() << QStringLiteral("SELECT WHAT, NEXT_DATE, INTERVAL, JOB, BROKEN, ")
                 << (tv < QLatin1String("8.1") ? QStringLiteral("NULL INSTANCE") : QStringLiteral("INSTANCE"))
                 << (o.OwnerIsLogonSchema(o.SourceObjectOwner()) ? QStringLiteral("FROM SYS.USER_JOBS")
                                                                 : QStringLiteral("FROM SYS.DBA_JOBS"))
                 << QStringLiteral("WHERE SCHEMA_USER = :OBJECT_OWNER AND ") << QStringLiteral("JOB = :OBJECT_NAME ");
        q->DeclareVariable(QStringLiteral("OBJECT_OWNER"), OracleVarType::String);
        q->SetVariable(QStringLiteral("OBJECT_OWNER"), o.SourceObjectOwner());
        q->DeclareVariable(QStringLiteral("OBJECT_NAME"), OracleVarType::String);
        q->SetVariable(QStringLiteral("OBJECT_NAME"), o.ObjectName());
        q->Execute();
        if (q->Eof())
            return;
        const QString w = doubledTrimmed(q->FieldAsString(QStringLiteral("WHAT")));
        const QString v = doubledTrimmed(q->FieldAsString(QStringLiteral("INTERVAL")));
        const QString t = jobDateText(q->FieldAsDate(QStringLiteral("NEXT_DATE")));
        const QString broken = q->FieldAsString(QStringLiteral("BROKEN")).trimmed();
        const QString instance = q->FieldAsString(QStringLiteral("INSTANCE")).trimmed();
        const QString toDate = QStringLiteral("TO_DATE('") + t + QStringLiteral("', '") + kDateMask + QStringLiteral("')");

        o.AddPrompt(o.ObjectType(), o.ObjectOwner(), o.ObjectName(), QString(), QString(), lines,
                    TDDLAction::daCreateObject);
        lines->append(QStringLiteral("DECLARE"));
        lines->append(QStringLiteral("  JOB_NO INTEGER;"));
        lines->append(args.head + QStringLiteral("(JOB_NO, "));
        lines->append(indent + QLatin1Char('\'') + w + QStringLiteral("', "));
        lines->append(indent + toDate + QStringLiteral(", "));
        lines->append(indent + QLatin1Char('\'') + v + QStringLiteral("', "));
        lines->append(indent + QStringLiteral("FALSE"));

        o.AddMigrateNode(nullptr, QStringLiteral("WHAT"), w, QStringLiteral("what execute"),
                         QStringLiteral("  SYS.DBMS_JOB.WHAT (:JOB_NO,") + lineBreak + QLatin1Char('\'') + w +
                             QStringLiteral("' );"),
                         true, false);
        o.AddMigrateNode(nullptr, QStringLiteral("NEXT_DATE"), t, QStringLiteral("next date"),
                         QStringLiteral("  SYS.DBMS_JOB.NEXT_DATE (:JOB_NO,") + lineBreak + toDate + QStringLiteral(" );"),
                         true, false);
        o.AddMigrateNode(nullptr, QStringLiteral("INTERVAL"), v, QStringLiteral("interval"),
                         QStringLiteral("  SYS.DBMS_JOB.INTERVAL (:JOB_NO,") + lineBreak + QLatin1Char('\'') + v +
                             QStringLiteral("' );"),
                         true, false);
        o.AddMigrateNode(nullptr, QStringLiteral("BROKEN"), broken, QStringLiteral("enabled"),
                         QStringLiteral("  SYS.DBMS_JOB.BROKEN (:JOB_NO,") + lineBreak +
                             (broken == u"Y" ? QStringLiteral("TRUE") : QStringLiteral("FALSE")) + QLatin1Char(',') +
                             lineBreak + toDate + QStringLiteral(" );"),
                         true, false);

        if (tv >= QLatin1String("8.1") && !instance.isEmpty() && instance != u"0") {
            lines->last() += QStringLiteral(", ");
            lines->append(indent + instance + QStringLiteral(" );"));
            o.AddMigrateNode(nullptr, QStringLiteral("INSTANCE"), instance, QStringLiteral("instance"),
                             QStringLiteral("  SYS.DBMS_JOB.INSTANCE (:JOB_NO,") + lineBreak + instance +
                                 QLatin1Char(',') + lineBreak + QStringLiteral("FALSE );"),
                             true, false);
        } else {
            lines->last() += QStringLiteral(" );");
        }
        if (broken == u"Y") {
            lines->append(QStringLiteral("  SYS.DBMS_JOB.BROKEN (JOB_NO,"));
            lines->append(indent + QStringLiteral("TRUE,"));
            lines->append(indent + toDate + QStringLiteral(" );"));
        }
        lines->append(QStringLiteral("END;"));
        if (args.appendSlash)
            TObjectDDL::AppendSlash(lines, false);
    } catch (const EOracleError& e) {
        if (args.migrate || !HandleDictionaryPrivilegeError(e.errorCode(), true))
            throw;
    }
}

} // namespace tw::ddlreaders

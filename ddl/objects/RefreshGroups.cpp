#include "common/OracleNames.h"
#include "ddl/DDLHelpers.h"
#include "ddl/ObjectDDL.h"
#include "ddl/objects/Readers.h"
#include "oracle/OracleSession.h"

namespace tw::ddlreaders {

namespace {

const QString kDateMask = QStringLiteral("DD.MM.YYYY HH24:MI:SS");

void bindString(OracleQuery& q, const QString& name, const QString& value)
{
    q.DeclareVariable(name, OracleVarType::String);
    q.SetVariable(name, value);
}

// Text inside a string literal of the script.
QString literalText(const QString& text)
{
    return QString(text).replace(QLatin1Char('\''), QStringLiteral("''"));
}

QString yesWord(const QString& flag)
{
    return flag.trimmed() == u"Y" ? QStringLiteral("true") : QStringLiteral("false");
}

// The members, "OWNER.NAME, ..." (owners only with schema names on).
QString childList(TObjectDDL& o, bool userViews)
{
    const bool schema = o.LocalExtractDDLPreferencesRec().ExtractDDLSchemaName;
    DDLWaitCursor cursor(true);
    auto q = o.NewQuery();
    q->SQL() << QStringLiteral("SELECT AR.OWNER, AR.NAME, AR.TYPE");
    if (!userViews) {
        q->SQL() << QStringLiteral("FROM SYS.") + o.SysViewPrefix() + QStringLiteral("_REFRESH_CHILDREN AR")
                 << QStringLiteral("WHERE AR.ROWNER = :OWNER AND");
        bindString(*q, QStringLiteral("OWNER"), o.SourceObjectOwner());
    } else {
        q->SQL() << QStringLiteral("FROM SYS.USER_REFRESH_CHILDREN AR") << QStringLiteral("WHERE ");
    }
    q->SQL() << QStringLiteral("AR.RNAME = :OBJECT_NAME");
    bindString(*q, QStringLiteral("OBJECT_NAME"), o.ObjectName());
    q->Execute();
    TMigrateNodes* list = o.AddMigrateNodes(nullptr, QStringLiteral("LIST"), {}, {}, {}, false, false);
    QStringList members;
    for (; !q->Eof(); q->Next()) {
        const QString quotedOwner = QuoteOracleName(q->FieldAsString(QStringLiteral("OWNER")));
        const QString ownerPart = quotedOwner == o.SourceObjectOwner() ? o.ObjectOwner() : quotedOwner;
        const QString name = QuoteOracleName(q->FieldAsString(QStringLiteral("NAME")));
        members << (schema ? ownerPart + QLatin1Char('.') : QString()) + name;
        o.AddMigrateNode(list, name, schema ? ownerPart : QString(), {}, {}, false, false);
    }
    return members.join(QStringLiteral(", "));
}

} // namespace

void ReadRefreshGroups(TObjectDDL& o, const ReaderArgs& args)
{
    const TExtractDDLPreferencesRec& prefs = o.LocalExtractDDLPreferencesRec();
    if (!prefs.ExtractDDLCreate || !args.lines)
        return;
    QStringList& lines = *args.lines;
    const QString tv = o.TargetOracleVersion();
    const bool v80 = tv >= QLatin1String("8.0");
    const bool userViews = o.OwnerIsLogonSchema(o.SourceObjectOwner());
    DDLWaitCursor cursor(o.ChangeCursor());
    auto q = o.NewQuery();
    q->SQL() << QStringLiteral("SELECT REFGROUP, IMPLICIT_DESTROY, PUSH_DEFERRED_RPC, REFRESH_AFTER_ERRORS, ")
             << QStringLiteral("ROLLBACK_SEG, JOB, NEXT_DATE, INTERVAL, BROKEN, ")
             << (v80 ? QStringLiteral("PURGE_OPTION, PARALLELISM, HEAP_SIZE")
                     : QStringLiteral("NULL PURGE_OPTION, NULL PARALLELISM, NULL HEAP_SIZE"));
    if (!userViews) {
        q->SQL() << QStringLiteral("FROM SYS.") + o.SysViewPrefix() + QStringLiteral("_REFRESH R")
                 << QStringLiteral("WHERE R.ROWNER = :OWNER AND");
        bindString(*q, QStringLiteral("OWNER"), o.SourceObjectOwner());
    } else {
        q->SQL() << QStringLiteral("FROM SYS.USER_REFRESH R") << QStringLiteral("WHERE ");
    }
    q->SQL() << QStringLiteral("R.RNAME = :OBJECT_NAME");
    bindString(*q, QStringLiteral("OBJECT_NAME"), o.ObjectName());
    q->Execute();
    if (q->Eof())
        return;
    const auto field = [&q](const char* name) { return q->FieldAsString(QString::fromLatin1(name)); };

    o.AddPrompt(o.ObjectType(), {}, o.ObjectName(), {}, {}, &lines, TDDLAction::daCreateObject);
    const qsizetype start = lines.size();
    const QString members = childList(o, userViews);
    // A group without a next date keeps none, rather than a date in 1899.
    const QDateTime next = q->FieldAsDate(QStringLiteral("NEXT_DATE"));
    const QString nextDate = next.isValid() ? QStringLiteral("TO_DATE('") +
                                                  next.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss")) +
                                                  QStringLiteral("', '") + kDateMask + QStringLiteral("')")
                                            : QStringLiteral("NULL");
    const QString interval = QLatin1Char('\'') + literalText(field("INTERVAL")) + QLatin1Char('\'');
    const QString segment = field("ROLLBACK_SEG").isEmpty()
                                ? QStringLiteral("NULL")
                                : QLatin1Char('\'') + literalText(QuoteOracleName(field("ROLLBACK_SEG"))) + QLatin1Char('\'');
    const auto orNull = [&field](const char* name) {
        const QString v = field(name).trimmed();
        return v.isEmpty() ? QStringLiteral("NULL") : v;
    };

    lines << QStringLiteral("BEGIN") << QStringLiteral("  SYS.DBMS_REFRESH.MAKE(")
          << QStringLiteral("    name => '") +
                 literalText((prefs.ExtractDDLSchemaName ? QuoteOracleName(o.ObjectOwner()) + QLatin1Char('.') : QString()) +
                             QuoteOracleName(o.ObjectName())) +
                 QStringLiteral("', ")
          << QStringLiteral("    list => '") + literalText(members) + QStringLiteral("', ")
          << QStringLiteral("    next_date => ") + nextDate + QStringLiteral(", ")
          << QStringLiteral("    interval => ") + interval + QStringLiteral(", ")
          << QStringLiteral("    implicit_destroy => ") + yesWord(field("IMPLICIT_DESTROY")) + QStringLiteral(", ")
          << QStringLiteral("    lax => true, ") << QStringLiteral("    job => 0, ")
          << QStringLiteral("    rollback_seg => ") + segment + QStringLiteral(", ")
          << QStringLiteral("    push_deferred_rpc => ") + yesWord(field("PUSH_DEFERRED_RPC")) + QStringLiteral(", ")
          << QStringLiteral("    refresh_after_errors => ") + yesWord(field("REFRESH_AFTER_ERRORS")) + QStringLiteral(", ");
    if (v80)
        lines << QStringLiteral("    purge_option => ") + orNull("PURGE_OPTION") + QStringLiteral(", ")
              << QStringLiteral("    parallelism => ") + orNull("PARALLELISM") + QStringLiteral(", ")
              << QStringLiteral("    heap_size => ") + orNull("HEAP_SIZE") + QStringLiteral(", ");
    lines.last() = lines.last().chopped(2) + QStringLiteral(");");

    {
        auto jq = o.NewQuery();
        jq->SQL() << QStringLiteral("SELECT BROKEN") << QStringLiteral("FROM ") + o.SysViewPrefix() + QStringLiteral("_JOBS")
                  << QStringLiteral("WHERE JOB = :JOB_ID");
        jq->DeclareVariable(QStringLiteral("JOB_ID"), OracleVarType::Integer);
        jq->SetVariable(QStringLiteral("JOB_ID"), q->FieldAsInteger(QStringLiteral("JOB")));
        jq->Execute();
        if (!jq->Eof() && jq->FieldAsString(QStringLiteral("BROKEN")) == u"Y") {
            lines << QString() << QStringLiteral("  SELECT JOB") << QStringLiteral("    INTO JOB_ID")
                  << QStringLiteral("    FROM SYS.ALL_REFRESH")
                  << QStringLiteral("    WHERE ROWNER = '") + literalText(o.ObjectOwner()) + QStringLiteral("' AND")
                  << QStringLiteral("          RNAME = '") + literalText(o.ObjectName()) + QStringLiteral("';")
                  << QStringLiteral("  SYS.DBMS_JOB.BROKEN(JOB_ID, TRUE);") << QString();
            lines.insert(start, QStringLiteral("DECLARE"));
            lines.insert(start + 1, QStringLiteral("  JOB_ID NUMBER;"));
        }
    }
    lines << QStringLiteral("  COMMIT;") << QStringLiteral("END;");
    if (args.appendSlash)
        TObjectDDL::AppendSlash(&lines, false);

    const auto node = [&o](const char* name, const QString& value, const char* description) {
        const QString n = QString::fromLatin1(name);
        o.AddMigrateNode(nullptr, n, value, QString::fromLatin1(description),
                         QStringLiteral("    ") + n.toLower() + QStringLiteral(" => "), false, false);
    };
    node("NEXT_DATE", nextDate, "next date");
    node("INTERVAL", interval, "interval");
    node("IMPLICIT_DESTROY", yesWord(field("IMPLICIT_DESTROY")), "implicit destroy");
    node("PUSH_DEFERRED_RPC", yesWord(field("PUSH_DEFERRED_RPC")), "push deferred rpc");
    node("REFRESH_AFTER_ERRORS", yesWord(field("REFRESH_AFTER_ERRORS")), "refresh after errors");
    node("ROLLBACK_SEG", segment, "rollback segment");
    if (v80) {
        node("PARALLELISM", orNull("PARALLELISM"), "parallelism");
        node("PURGE_OPTION", orNull("PURGE_OPTION"), "purge option");
        node("HEAP_SIZE", orNull("HEAP_SIZE"), "heap size");
    }
}

} // namespace tw::ddlreaders

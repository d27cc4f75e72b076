#include "oracle/SchedulerSources.h"

#include "oracle/OracleSession.h"
#include "platform/rtl/Exception.h"

#include <QStringList>

namespace tw {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

bool atLeast(const QString& version, const char* minimum)
{
    return QString::compare(version, QLatin1String(minimum), Qt::CaseSensitive) >= 0;
}

// Text before / after the first double quote of a column, as SQL.
QString beforeQuote(const QString& col)
{
    return QStringLiteral("substr(%1, 1, instr(%1, '\"') - 1)").arg(col);
}
QString afterQuote(const QString& col)
{
    return QStringLiteral("substr(%1, instr(%1, '\"') + 1)").arg(col);
}
QString flagSet(const QString& flags, const char* bit, const QString& whenSet, const QString& whenClear)
{
    return QStringLiteral("decode(bitand(%1, %2), 0, %3, %4)").arg(flags, QLatin1String(bit), whenClear, whenSet);
}
QString trueWhen(const QString& flags, const char* bit)
{
    return flagSet(flags, bit, QStringLiteral("'TRUE'"), QStringLiteral("'FALSE'"));
}

// The state column; from B.2 a regular job knows its destinations.
QString stateColumn(const QString& a, bool newForm)
{
    const QString st = a + QStringLiteral(".job_status");
    QString inner = QStringLiteral("decode(bitand(%1, 1+4+8+16+32+128+8192%2), 0, 'DISABLED', "
                                   "1, decode(sign(%3.retry_count), 1, 'RETRY SCHEDULED', "
                                   "decode(bitand(%1, 1024), 0, 'SCHEDULED', 'READY TO RUN')), "
                                   "4, 'COMPLETED', 8, 'BROKEN', 16, 'FAILED', 32, 'SUCCEEDED', 128, 'REMOTE', "
                                   "8192, 'STOPPED', %4NULL)")
                        .arg(st, newForm ? QStringLiteral("+524288") : QString(), a,
                             newForm ? QStringLiteral("524288, 'SOME FAILED', ") : QString());
    QString state = QStringLiteral("decode(bitand(%1, 2+65536), 2, 'RUNNING', 2+65536, 'CHAIN_STALLED', %2)")
                        .arg(st, inner);
    if (newForm)
        state = QStringLiteral("(CASE WHEN %1.job_dest_id <> 0 AND bitand(%1.flags, 549755813888) <> 0 "
                               "THEN 'RUNNING' ELSE %2 END)")
                    .arg(a, state);
    return state;
}

// The column list of one half of the inline jobs view.
QStringList jobColumns(bool lightweight, bool b2)
{
    const QString a = lightweight ? QStringLiteral("l") : QStringLiteral("j");
    const QString f = a + QStringLiteral(".flags");
    const QString st = a + QStringLiteral(".job_status");
    const QString null = QStringLiteral("NULL");
    auto c = [&](const QString& field) { return a + QLatin1Char('.') + field; };
    auto reg = [&](const QString& expr) { return lightweight ? null : expr; };
    QStringList cols;
    auto col = [&](const QString& expr, const char* name) { cols << expr + QLatin1Char(' ') + QLatin1String(name); };

    col(lightweight ? QStringLiteral("lu.name") : QStringLiteral("ju.name"), "OWNER");
    col(lightweight ? QStringLiteral("lo.name") : QStringLiteral("jo.name"), "JOB_NAME");
    col(lightweight ? QStringLiteral("lo.subname") : QStringLiteral("jo.subname"), "JOB_SUBNAME");
    col(lightweight ? QStringLiteral("'LIGHTWEIGHT'") : QStringLiteral("'REGULAR'"), "JOB_STYLE");
    col(c(QStringLiteral("creator")), "JOB_CREATOR");
    col(c(QStringLiteral("client_id")), "CLIENT_ID");
    col(c(QStringLiteral("guid")), "GLOBAL_UID");
    const QString action = c(QStringLiteral("program_action"));
    col(lightweight ? QStringLiteral("lu.name") : flagSet(f, "4194304", beforeQuote(action), null), "PROGRAM_OWNER");
    col(lightweight ? QStringLiteral("po.name") : flagSet(f, "4194304", afterQuote(action), null), "PROGRAM_NAME");
    col(reg(QStringLiteral("decode(bitand(%1, 131072+262144+2097152+524288), 131072, 'PLSQL_BLOCK', "
                           "262144, 'STORED_PROCEDURE', 2097152, 'EXECUTABLE', 524288, 'CHAIN', NULL)")
                .arg(f)),
        "JOB_TYPE");
    col(reg(flagSet(f, "4194304", null, action)), "JOB_ACTION");
    col(reg(c(QStringLiteral("number_of_args"))), "NUMBER_OF_ARGUMENTS");
    const QString expr = c(QStringLiteral("schedule_expr"));
    col(flagSet(f, "1024+4096", beforeQuote(expr), null), "SCHEDULE_OWNER");
    col(flagSet(f, "1024+4096", afterQuote(expr), null), "SCHEDULE_NAME");
    col(QStringLiteral("decode(bitand(%1, 1+2+512+1024+2048+4096+8192+16384+134217728), 512, 'PLSQL', "
                       "1024, 'NAMED', 2048, 'CALENDAR', 4096, 'WINDOW', 4098, 'WINDOW_GROUP', 8192, 'ONCE', "
                       "16384, 'IMMEDIATE', 134217728, 'EVENT', NULL)")
            .arg(f),
        "SCHEDULE_TYPE");
    col(c(QStringLiteral("start_date")), "START_DATE");
    col(flagSet(f, "1024+4096+134217728", null, expr), "REPEAT_INTERVAL");
    col(c(QStringLiteral("queue_owner")), "EVENT_QUEUE_OWNER");
    col(c(QStringLiteral("queue_name")), "EVENT_QUEUE_NAME");
    col(c(QStringLiteral("queue_agent")), "EVENT_QUEUE_AGENT");
    col(flagSet(f, "134217728", flagSet(f, "1024+4096", null, expr), null), "EVENT_CONDITION");
    col(c(QStringLiteral("event_rule")), "EVENT_RULE");
    if (b2) {
        const QString fw = c(QStringLiteral("fw_name"));
        col(flagSet(f, "34359738368", beforeQuote(fw), null), "FILE_WATCHER_OWNER");
        col(flagSet(f, "34359738368", afterQuote(fw), null), "FILE_WATCHER_NAME");
    }
    col(c(QStringLiteral("end_date")), "END_DATE");
    col(lightweight ? QStringLiteral("lco.name") : QStringLiteral("co.name"), "JOB_CLASS");
    col(trueWhen(st, "1"), "ENABLED");
    col(flagSet(f, "32768", QStringLiteral("'FALSE'"), QStringLiteral("'TRUE'")), "AUTO_DROP");
    col(trueWhen(f, "65536"), "RESTARTABLE");
    col(stateColumn(a, b2 && !lightweight), "STATE");
    col(reg(c(QStringLiteral("priority"))), "JOB_PRIORITY");
    col(c(QStringLiteral("run_count")), "RUN_COUNT");
    col(reg(c(QStringLiteral("max_runs"))), "MAX_RUNS");
    col(c(QStringLiteral("failure_count")), "FAILURE_COUNT");
    col(reg(c(QStringLiteral("max_failures"))), "MAX_FAILURES");
    col(c(QStringLiteral("retry_count")), "RETRY_COUNT");
    col(c(QStringLiteral("last_start_date")), "LAST_START_DATE");
    col(QStringLiteral("(CASE WHEN %1.last_end_date > %1.last_start_date THEN %1.last_end_date - %1.last_start_date "
                       "ELSE NULL END)")
            .arg(a),
        "LAST_RUN_DURATION");
    col(c(QStringLiteral("next_run_date")), "NEXT_RUN_DATE");
    col(reg(c(QStringLiteral("schedule_limit"))), "SCHEDULE_LIMIT");
    col(reg(c(QStringLiteral("max_run_duration"))), "MAX_RUN_DURATION");
    col(QStringLiteral("decode(bitand(%1, 32+64+128+256), 32, 'OFF', 64, 'RUNS', 128, 'FAILED RUNS', 256, 'FULL', NULL)")
            .arg(f),
        "LOGGING_LEVEL");
    col(trueWhen(f, "8"), "STOP_ON_WINDOW_CLOSE");
    col(trueWhen(f, "16"), "INSTANCE_STICKINESS");
    cols << QStringLiteral("    /* BITAND(j.job_status, 16711680)/65536, */");
    col(QStringLiteral("sys.dbms_scheduler.generate_event_list(%1)").arg(st), "RAISE_EVENTS");
    col(trueWhen(f, "16777216"), "SYSTEM");
    col(reg(c(QStringLiteral("job_weight"))), "JOB_WEIGHT");
    col(reg(c(QStringLiteral("nls_env"))), "NLS_ENV");
    col(reg(c(QStringLiteral("source"))), "SOURCE");
    const QString dest = c(QStringLiteral("destination"));
    if (b2) {
        col(lightweight ? QStringLiteral("1")
                        : QStringLiteral("decode(bitand(%1, 274877906944), 0, 1, decode(bitand(%1, 549755813888), 0, 1, "
                                         "(SELECT count(*) FROM sys.dba_scheduler_job_dests dd "
                                         "WHERE dd.owner = ju.name AND dd.job_name = jo.name)))")
                              .arg(f),
            "NUMBER_OF_DESTINATIONS");
        col(reg(flagSet(f, "274877906944", beforeQuote(dest), null)), "DESTINATION_OWNER");
    }
    col(reg(flagSet(f, "274877906944", afterQuote(dest), dest)), "DESTINATION");
    col(reg(c(QStringLiteral("credential_owner"))), "CREDENTIAL_OWNER");
    col(reg(c(QStringLiteral("credential_name"))), "CREDENTIAL_NAME");
    col(c(QStringLiteral("instance_id")), "INSTANCE_ID");
    col(trueWhen(st, "131072"), "DEFERRED_DROP");
    if (b2)
        col(trueWhen(f, "17179869184"), "ALLOW_RUNS_IN_RESTRICTED_MODE");
    col(reg(c(QStringLiteral("comments"))), "COMMENTS");
    col(f, "FLAGS");
    return cols;
}

QString inlineJobsView(const QString& version)
{
    const bool b2 = atLeast(version, "B.2");
    auto select = [](const QStringList& cols) {
        QStringList lines;
        for (int i = 0; i < cols.size(); ++i) {
            const bool comment = cols[i].startsWith(QLatin1String("    /*"));
            const bool last = i == cols.size() - 1;
            lines << (i == 0 ? QStringLiteral("SELECT ") : comment ? QString() : QStringLiteral("  ")) + cols[i] +
                         (last || comment ? QString() : QStringLiteral(","));
        }
        return lines;
    };
    QStringList lines;
    lines << select(jobColumns(false, b2));
    lines << QStringLiteral("  FROM sys.obj$ jo, sys.user$ ju, sys.obj$ co, sys.scheduler$_job j")
          << QStringLiteral("  WHERE j.obj# = jo.obj# AND jo.owner# = ju.user# AND j.class_oid = co.obj#(+)")
          << QStringLiteral(" UNION ALL");
    lines << select(jobColumns(true, b2));
    lines << QStringLiteral("  FROM sys.scheduler$_lwjob_obj lo, sys.user$ lu, sys.obj$ lco,")
          << QStringLiteral("    sys.scheduler$_lightweight_job l, sys.obj$ po")
          << QStringLiteral("  WHERE ((bitand(l.flags, 8589934592) = 0 AND po.type# = 67) OR")
          << QStringLiteral("         (bitand(l.flags, 8589934592) <> 0 AND po.type# = 66))")
          << QStringLiteral("    AND bitand(l.flags, 137438953472) = 0")
          << QStringLiteral("    AND l.obj# = lo.obj# AND l.program_oid = po.obj#")
          << QStringLiteral("    AND lo.userid = lu.user# AND l.class_oid = lco.obj#(+) )");
    return QStringLiteral("(") + kCrLf + lines.join(kCrLf);
}

QString literal(const QString& v)
{
    return QLatin1Char('\'') + QString(v).replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
}

QString withoutQuotes(const QString& s)
{
    if (s.size() >= 2 && s.startsWith(QLatin1Char('"')) && s.endsWith(QLatin1Char('"')))
        return s.mid(1, s.size() - 2);
    return s;
}

// Collects the triples in order.
class TripleSet {
public:
    void add(const QString& kind, const QString& owner, const QString& name)
    {
        if (name.isEmpty())
            return;
        if (!m_lines.isEmpty())
            m_lines << QStringLiteral("UNION");
        m_lines << QStringLiteral("SELECT %1, %2, %3 FROM DUAL").arg(literal(kind), literal(owner), literal(name));
    }
    QString text() const
    {
        QStringList lines = m_lines;
        if (lines.isEmpty())
            lines << QStringLiteral("SELECT 'NULL', 'NULL', 'NULL' FROM DUAL");
        QString r;
        for (const QString& l : lines)
            r += l + kCrLf;
        return r;
    }

private:
    QStringList m_lines;
};

struct Lookup {
    OracleSession* session;
    QString version, prefix, owner, name;
    std::unique_ptr<OracleQuery> q;
    bool ownerBound = false;

    // SELECT line(s), then the FROM line with the own-or-prefix view choice.
    void ownOrPrefix(const QStringList& select, const char* viewRest, const QString& nameCondition)
    {
        q = session->NewQuery();
        q->SQL() << select;
        if (owner == session->LogonUsername()) {
            q->SQL() << QStringLiteral("FROM SYS.USER") + QLatin1String(viewRest) + QStringLiteral(" AP")
                     << QStringLiteral("WHERE ");
        } else {
            q->SQL() << QStringLiteral("FROM SYS.") + prefix + QLatin1String(viewRest) + QStringLiteral(" AP")
                     << QStringLiteral("WHERE AP.OWNER = :OBJECT_OWNER AND");
            ownerBound = true;
        }
        q->SQL() << nameCondition;
    }
    void fixed(const QStringList& lines, bool withOwner)
    {
        q = session->NewQuery();
        q->SQL() << lines;
        ownerBound = withOwner;
    }
    void run()
    {
        if (ownerBound) {
            q->DeclareVariable(QStringLiteral("OBJECT_OWNER"), OracleVarType::String);
            q->SetVariable(QStringLiteral("OBJECT_OWNER"), owner);
        }
        q->DeclareVariable(QStringLiteral("OBJECT_NAME"), OracleVarType::String);
        q->SetVariable(QStringLiteral("OBJECT_NAME"), name);
        q->Execute();
    }
    QString field(const char* column) const
    {
        const QString c = QLatin1String(column);
        return q->HasField(c) ? q->FieldAsString(c) : QString();
    }
};

// The parts of "A.B.C" (the text and a "." split at "."), quotes kept.
QStringList actionParts(const QString& action)
{
    QStringList parts = (action + QLatin1Char('.')).split(QLatin1Char('.'));
    parts.removeLast();
    return parts;
}

void addActionTriple(TripleSet& set, const QString& jobType, const QString& action, const QString& objectOwner,
                     const rtl::StringList& schemaNames)
{
    if (action.isEmpty())
        return;
    const QStringList p = actionParts(action);
    if (jobType == QLatin1String("CHAIN")) {
        if (p.size() == 2)
            set.add(QStringLiteral("CHAIN"), p[0], p[1]);
        else if (p.size() == 1)
            set.add(QStringLiteral("CHAIN"), objectOwner, p[0]);
    } else if (jobType == QLatin1String("STORED_PROCEDURE")) {
        if (p.size() == 1)
            set.add(QStringLiteral("PROCEDURE"), objectOwner, p[0]);
        else if (p.size() == 3)
            set.add(QStringLiteral("PACKAGE"), p[0], p[1]);
        else if (p.size() == 2) {
            bool isSchema = false;
            for (int i = 0; i < schemaNames.count() && !isSchema; ++i)
                isSchema = QString::compare(schemaNames[i], p[0], Qt::CaseInsensitive) == 0;
            if (isSchema)
                set.add(QStringLiteral("PROCEDURE"), p[0], p[1]);
            else
                set.add(QStringLiteral("PACKAGE"), objectOwner, p[0]);
        }
    }
}

void addGroupMember(TripleSet& set, QString member, const QString& groupType, const QString& groupOwner)
{
    const int at = member.indexOf(QLatin1Char('@'));
    if (at >= 0) {
        const QString credential = member.left(at);
        const int dot = credential.indexOf(QLatin1Char('.'));
        if (dot >= 0)
            set.add(QStringLiteral("CREDENTIAL"), withoutQuotes(credential.left(dot)),
                    withoutQuotes(credential.mid(dot + 1)));
        else
            set.add(QStringLiteral("CREDENTIAL"), QString(), withoutQuotes(credential));
        member = member.mid(at + 1);
    }
    const QStringList p = member.split(QLatin1Char('.'));
    const QString kind = groupType == QLatin1String("WINDOW") ? QStringLiteral("WINDOW") : QStringLiteral("DESTINATION");
    if (p.size() == 1) {
        const QString one = withoutQuotes(p[0]);
        if (one == QLatin1String("LOCAL"))
            set.add(kind, QStringLiteral("SYS"),
                    groupType == QLatin1String("DB_DEST") ? QStringLiteral("SCHED$_LOCAL_PSEUDO_DB")
                                                          : QStringLiteral("SCHED$_LOCAL_PSEUDO_AGENT"));
        else
            set.add(kind, groupOwner, one);
    } else {
        set.add(kind, withoutQuotes(p[0]), withoutQuotes(p[1]));
    }
}

} // namespace

QString SchedulerJobsViewSource(const QString& version, const QString& prefix)
{
    if (prefix == QLatin1String("DBA") && atLeast(version, "B.1") && !atLeast(version, "C.1"))
        return inlineJobsView(version);
    return QStringLiteral("SYS.") + prefix + QStringLiteral("_SCHEDULER_JOBS");
}

QString SchedulerDBDestsViewSource(const QString& prefix, const QString& version)
{
    if (prefix == QLatin1String("DBA") && !atLeast(version, "C.1"))
        return QStringLiteral(
            "(\r\nSELECT u.name OWNER, o.name DESTINATION_NAME, d.connect_info, ao.name AGENT, \r\n"
            "  decode(bitand(d.flags, 1), 1, 'TRUE', 'FALSE') ENABLED, \r\n"
            "  decode(bitand(ad.flags, 1), 1, 'TRUE', 'FALSE') REFS_ENABLED, \r\n"
            "  d.comments \r\n"
            "FROM sys.user$ u, sys.obj$ o, sys.scheduler$_destinations d, sys.obj$ ao, \r\n"
            "     sys.scheduler$_destinations ad \r\n"
            "WHERE u.user# = o.owner# AND o.obj# = d.obj# AND \r\n"
            "  d.agtdestoid = ao.obj#(+) AND bitand(d.flags, 4) = 4 AND d.agtdestoid = ad.obj#(+))");
    return QStringLiteral("SYS.") + prefix + QStringLiteral("_SCHEDULER_DB_DESTS");
}

QString SchedulerDestsViewSource(const QString& prefix, const QString& version)
{
    if (prefix == QLatin1String("DBA") && !atLeast(version, "C.1"))
        return QStringLiteral(
            "(\r\nSELECT u.name OWNER, o.name DESTINATION_NAME,\r\n"
            "  decode(bitand(d.flags, 2+4), 2, 'EXTERNAL', 4, 'DATABASE') DESTINATION_TYPE,\r\n"
            "  decode(bitand(d.flags, 1), 1, 'TRUE', 'FALSE') ENABLED, d.comments\r\n"
            "FROM sys.scheduler$_destinations d, sys.user$ u, sys.obj$ o\r\n"
            "WHERE u.user# = o.owner# AND o.obj# = d.obj# )");
    return QStringLiteral("SYS.") + prefix + QStringLiteral("_SCHEDULER_DESTS");
}

void InsertSortedUnique(rtl::StringList& list, const QString& name)
{
    for (int i = 0; i < list.count(); ++i)
        if (QString::compare(list[i], name, Qt::CaseInsensitive) == 0)
            return;
    const QString upper = name.toUpper();
    for (int i = 0; i < list.count(); ++i)
        if (QString::compare(list[i].toUpper(), upper, Qt::CaseSensitive) > 0) {
            list.insert(i, name);
            return;
        }
    list.add(name);
}

void LoadSchemaNames(OracleSession* session, const QString& version, const QString& prefix, rtl::StringList& list)
{
    if (!session)
        throw rtl::Exception(QStringLiteral("Undefined session"));
    if (!list.isEmpty() && list.indexOfObject(session) >= 0)
        return;
    auto q = session->NewQuery();
    q->SQL() << QStringLiteral("SELECT ") +
                    (version.left(3) == QLatin1String("9.2") && prefix == QLatin1String("ALL")
                         ? QStringLiteral("/*+ FIRST_ROWS */ ")
                         : QString()) +
                    QStringLiteral("USERNAME")
             << QStringLiteral("FROM SYS.ALL_USERS AU")
             << QStringLiteral("WHERE EXISTS (SELECT 1 FROM SYS.") + prefix +
                    QStringLiteral("_OBJECTS AO WHERE AO.OWNER = AU.USERNAME)")
             << QStringLiteral("ORDER BY 1");
    q->Execute();
    rtl::StringList names;
    for (; !q->Eof(); q->Next())
        names.add(q->FieldAsString(0));
    InsertSortedUnique(names, QStringLiteral("PUBLIC"));
    InsertSortedUnique(names, session->LogonUsername());
    InsertSortedUnique(names, session->LogonUserSchemaName());
    for (int i = 0; i < names.count(); ++i) {
        bool present = false;
        for (int j = 0; j < list.count() && !present; ++j)
            present = list.objects(j) == session && QString::compare(list[j], names[i], Qt::CaseInsensitive) == 0;
        if (!present && !names[i].isEmpty())
            list.addObject(names[i], session);
    }
}

QString BuildReferencedObjectsSet(OracleSession* session, const QString& version, const QString& prefix,
                                  const QString& owner, const QString& name, TObjectType objectType,
                                  bool skipGeneratedRules, rtl::StringList* schemaNames)
{
    rtl::StringList localNames;
    rtl::StringList& schemas = schemaNames ? *schemaNames : localNames;
    LoadSchemaNames(session, version, prefix, schemas);

    TripleSet set;
    Lookup l{session, version, prefix, owner, name, nullptr};
    const QString windowGroupKind = ObjectTypeToName(ttWindowGroup, version);
    const QString sysOwner = QStringLiteral("SYS");
    const QString bySysPrefix = QStringLiteral("FROM SYS.") + prefix;

    switch (objectType) {
    case ttNewJob: {
        QString select = QStringLiteral(
            "SELECT AP.PROGRAM_OWNER, AP.PROGRAM_NAME, AP.JOB_TYPE, AP.JOB_ACTION, AP.SCHEDULE_OWNER, "
            "AP.SCHEDULE_NAME, AP.JOB_CLASS");
        if (atLeast(version, "A.2"))
            select += QStringLiteral(", AP.EVENT_QUEUE_OWNER, AP.EVENT_QUEUE_NAME");
        if (atLeast(version, "B.1"))
            select += QStringLiteral(", AP.CREDENTIAL_OWNER, AP.CREDENTIAL_NAME");
        if (atLeast(version, "B.2"))
            select += QStringLiteral(", AP.FILE_WATCHER_OWNER, AP.FILE_WATCHER_NAME, AP.DESTINATION_OWNER, AP.DESTINATION");
        l.fixed({select, QStringLiteral("FROM ") + SchedulerJobsViewSource(version, prefix) + QStringLiteral(" AP"),
                 QStringLiteral("WHERE AP.OWNER = :OBJECT_OWNER AND"), QStringLiteral("AP.JOB_NAME = :OBJECT_NAME")},
                true);
        l.run();
        if (l.q->Eof())
            break;
        set.add(QStringLiteral("PROGRAM"), l.field("PROGRAM_OWNER"), l.field("PROGRAM_NAME"));
        const QString so = l.field("SCHEDULE_OWNER"), sn = l.field("SCHEDULE_NAME");
        set.add(QStringLiteral("SCHEDULE"), so, sn);
        set.add(QStringLiteral("WINDOW"), so, sn);
        set.add(windowGroupKind, so, sn);
        set.add(QStringLiteral("JOB CLASS"), sysOwner, l.field("JOB_CLASS"));
        addActionTriple(set, l.field("JOB_TYPE"), l.field("JOB_ACTION"), owner, schemas);
        if (atLeast(version, "A.2"))
            set.add(QStringLiteral("QUEUE"), l.field("EVENT_QUEUE_OWNER"), l.field("EVENT_QUEUE_NAME"));
        if (atLeast(version, "B.1"))
            set.add(QStringLiteral("CREDENTIAL"), l.field("CREDENTIAL_OWNER"), l.field("CREDENTIAL_NAME"));
        if (atLeast(version, "B.2")) {
            set.add(QStringLiteral("FILE WATCHER"), l.field("FILE_WATCHER_OWNER"), l.field("FILE_WATCHER_NAME"));
            set.add(QStringLiteral("DESTINATION"), l.field("DESTINATION_OWNER"), l.field("DESTINATION"));
        }
        break;
    }
    case ttProgram:
        l.ownOrPrefix({QStringLiteral("SELECT AP.PROGRAM_TYPE, AP.PROGRAM_ACTION ")}, "_SCHEDULER_PROGRAMS",
                      QStringLiteral("AP.PROGRAM_NAME = :OBJECT_NAME"));
        l.run();
        if (!l.q->Eof())
            addActionTriple(set, l.field("PROGRAM_TYPE") == QLatin1String("STORED_PROCEDURE")
                                     ? QStringLiteral("STORED_PROCEDURE") : QString(),
                            l.field("PROGRAM_ACTION"), owner, schemas);
        break;
    case ttSchedule: {
        QString select = QStringLiteral("SELECT AP.EVENT_QUEUE_OWNER, AP.EVENT_QUEUE_NAME");
        if (atLeast(version, "B.2"))
            select += QStringLiteral(", AP.FILE_WATCHER_OWNER, AP.FILE_WATCHER_NAME");
        l.ownOrPrefix({select}, "_SCHEDULER_SCHEDULES", QStringLiteral("AP.SCHEDULE_NAME = :OBJECT_NAME"));
        l.run();
        if (l.q->Eof())
            break;
        if (atLeast(version, "A.2"))
            set.add(QStringLiteral("QUEUE"), l.field("EVENT_QUEUE_OWNER"), l.field("EVENT_QUEUE_NAME"));
        if (atLeast(version, "B.2"))
            set.add(QStringLiteral("FILE WATCHER"), l.field("FILE_WATCHER_OWNER"), l.field("FILE_WATCHER_NAME"));
        break;
    }
    case ttChain: {
        const QString chainCond = QStringLiteral("AP.CHAIN_NAME = :OBJECT_NAME");
        l.ownOrPrefix({QStringLiteral("SELECT AP.RULE_SET_OWNER, AP.RULE_SET_NAME, AP.USER_RULE_SET")},
                      "_SCHEDULER_CHAINS", chainCond);
        l.run();
        bool userMade = false;
        if (!l.q->Eof()) {
            userMade = l.field("USER_RULE_SET") == QLatin1String("TRUE");
            if (userMade || !skipGeneratedRules)
                set.add(QStringLiteral("RULE SET"), l.field("RULE_SET_OWNER"), l.field("RULE_SET_NAME"));
        }
        Lookup steps{session, version, prefix, owner, name, nullptr};
        steps.ownOrPrefix({QStringLiteral("SELECT *")}, "_SCHEDULER_CHAIN_STEPS", chainCond);
        steps.run();
        for (; !steps.q->Eof(); steps.q->Next()) {
            set.add(QStringLiteral("PROGRAM"), steps.field("PROGRAM_OWNER"), steps.field("PROGRAM_NAME"));
            set.add(QStringLiteral("SCHEDULE"), steps.field("EVENT_SCHEDULE_OWNER"), steps.field("EVENT_SCHEDULE_NAME"));
            set.add(QStringLiteral("QUEUE"), steps.field("EVENT_QUEUE_OWNER"), steps.field("EVENT_QUEUE_NAME"));
            if (steps.q->HasField(QStringLiteral("CREDENTIAL_OWNER")))
                set.add(QStringLiteral("CREDENTIAL"), steps.field("CREDENTIAL_OWNER"), steps.field("CREDENTIAL_NAME"));
        }
        if (userMade || !skipGeneratedRules) {
            Lookup rules{session, version, prefix, owner, name, nullptr};
            rules.ownOrPrefix({QStringLiteral("SELECT *")}, "_SCHEDULER_CHAIN_RULES", chainCond);
            rules.run();
            for (; !rules.q->Eof(); rules.q->Next())
                set.add(QStringLiteral("RULE"), rules.field("RULE_OWNER"), rules.field("RULE_NAME"));
        }
        break;
    }
    case ttFileWatcher:
        l.ownOrPrefix({QStringLiteral("SELECT AP.CREDENTIAL_OWNER, AP.CREDENTIAL_NAME"),
                       QStringLiteral(", AP.DESTINATION_OWNER, AP.DESTINATION")},
                      "_SCHEDULER_FILE_WATCHERS", QStringLiteral("AP.FILE_WATCHER_NAME = :OBJECT_NAME"));
        l.run();
        if (!l.q->Eof()) {
            set.add(QStringLiteral("CREDENTIAL"), l.field("CREDENTIAL_OWNER"), l.field("CREDENTIAL_NAME"));
            set.add(QStringLiteral("DESTINATION"), l.field("DESTINATION_OWNER"), l.field("DESTINATION"));
        }
        break;
    case ttWindowGroup:
        if (!atLeast(version, "B.2")) {
            l.fixed({QStringLiteral("SELECT M.WINDOW_NAME"), bySysPrefix + QStringLiteral("_SCHEDULER_WINGROUP_MEMBERS M"),
                     QStringLiteral("WHERE M.WINDOW_GROUP_NAME = :OBJECT_NAME")},
                    false);
            l.run();
            for (; !l.q->Eof(); l.q->Next())
                set.add(QStringLiteral("WINDOW"), sysOwner, l.field("WINDOW_NAME"));
        } else {
            l.fixed({QStringLiteral("SELECT M.MEMBER_NAME, G.GROUP_TYPE"), bySysPrefix + QStringLiteral("_SCHEDULER_GROUPS G,"),
                     QStringLiteral("     SYS.") + prefix + QStringLiteral("_SCHEDULER_GROUP_MEMBERS M"),
                     QStringLiteral("WHERE G.OWNER = :OBJECT_OWNER"), QStringLiteral("  AND G.GROUP_NAME = :OBJECT_NAME"),
                     QStringLiteral("  AND G.OWNER = M.OWNER"), QStringLiteral("  AND G.GROUP_NAME = M.GROUP_NAME")},
                    true);
            l.run();
            for (; !l.q->Eof(); l.q->Next())
                addGroupMember(set, l.field("MEMBER_NAME"), l.field("GROUP_TYPE"), owner);
        }
        break;
    case ttDestination:
        l.fixed({QStringLiteral("SELECT AP.AGENT"),
                 QStringLiteral("FROM ") + SchedulerDBDestsViewSource(prefix, version) + QStringLiteral(" AP"),
                 QStringLiteral("WHERE AP.OWNER = :OBJECT_OWNER AND"), QStringLiteral("AP.DESTINATION_NAME = :OBJECT_NAME")},
                true);
        l.run();
        if (!l.q->Eof())
            set.add(QStringLiteral("DESTINATION"), sysOwner, l.field("AGENT"));
        break;
    case ttJobClass:
        l.fixed({QStringLiteral("SELECT AP.RESOURCE_CONSUMER_GROUP"), bySysPrefix + QStringLiteral("_SCHEDULER_JOB_CLASSES AP"),
                 QStringLiteral("WHERE AP.JOB_CLASS_NAME = :OBJECT_NAME")},
                false);
        l.run();
        if (!l.q->Eof())
            set.add(QStringLiteral("CONSUMER GROUP"), sysOwner, l.field("RESOURCE_CONSUMER_GROUP"));
        break;
    case ttWindow:
        l.fixed({QStringLiteral("SELECT AP.RESOURCE_PLAN, AP.SCHEDULE_OWNER, AP.SCHEDULE_NAME"),
                 bySysPrefix + QStringLiteral("_SCHEDULER_WINDOWS AP"), QStringLiteral("WHERE AP.WINDOW_NAME = :OBJECT_NAME")},
                false);
        l.run();
        if (!l.q->Eof()) {
            set.add(QStringLiteral("RESOURCE PLAN"), sysOwner, l.field("RESOURCE_PLAN"));
            set.add(QStringLiteral("SCHEDULE"), l.field("SCHEDULE_OWNER"), l.field("SCHEDULE_NAME"));
        }
        break;
    case ttEdition:
        l.fixed({QStringLiteral("SELECT AE.PARENT_EDITION_NAME"), bySysPrefix + QStringLiteral("_EDITIONS AE"),
                 QStringLiteral("WHERE AE.EDITION_NAME = :OBJECT_NAME")},
                false);
        l.run();
        if (!l.q->Eof())
            set.add(QStringLiteral("EDITION"), sysOwner, l.field("PARENT_EDITION_NAME"));
        break;
    default:
        break;
    }
    return set.text();
}

void BuildReferencedObjectsQuery(OracleQuery& query, OracleSession* session, const QString& version,
                                 const QString& prefix, const QString& owner, const QString& name,
                                 TObjectType objectType, bool skipGeneratedRules, rtl::StringList* schemaNames)
{
    if (!session)
        return;
    query.DeleteVariables();
    query.SQL().clear();
    const QString set =
        BuildReferencedObjectsSet(session, version, prefix, owner, name, objectType, skipGeneratedRules, schemaNames);
    query.SQL() << QStringLiteral("SELECT AO.OWNER, AO.OBJECT_NAME, AO.OBJECT_TYPE, AO.OBJECT_ID, AO.STATUS")
                << QStringLiteral("FROM SYS.") + (version == QLatin1String("A.1") ? QStringLiteral("ALL") : prefix) +
                       QStringLiteral("_OBJECTS AO")
                << QStringLiteral("WHERE (AO.OBJECT_TYPE, AO.OWNER, AO.OBJECT_NAME) IN ")
                << QStringLiteral("(") + set + QStringLiteral(")") << QStringLiteral("ORDER BY 1, 2 ");
}

} // namespace tw

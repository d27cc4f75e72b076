// Scheduler schedules, file watchers and destinations: one create block each,
// the objects they wait on or run at written first when asked.
#include "common/DisplayFormats.h"
#include "common/LangText.h"
#include "common/OracleNames.h"
#include "ddl/objects/SchedulerParts.h"
#include "oracle/SchedulerSources.h"

namespace tw::ddlreaders {

namespace {

void schedule(TObjectDDL& o, const ReaderArgs& args)
{
    const TExtractDDLPreferencesRec& prefs = o.LocalExtractDDLPreferencesRec();
    QStringList* lines = args.lines;
    const QString mask = TimestampOracleMask(true);
    auto q = o.NewQuery();
    q->SQL() << QStringLiteral("SELECT TO_CHAR(START_DATE, '") + mask + QStringLiteral("') START_DATE, ")
             << QStringLiteral("       TO_CHAR(END_DATE, '") + mask + QStringLiteral("') END_DATE, ")
             << QStringLiteral("       J.* ");
    fromOwnerView(o, *q, QStringLiteral("SCHEDULER_SCHEDULES"), QStringLiteral("J"));
    q->SQL() << QStringLiteral("SCHEDULE_NAME = :SCHEDULE_NAME");
    bindText(*q, QStringLiteral("SCHEDULE_NAME"), o.ObjectName());
    q->Execute();
    if (q->Eof())
        return;
    // Older dictionaries lack the event columns; a missing one counts as empty.
    const auto column = [&q](const char* name) { return FieldAsStringDef(*q, QLatin1String(name), QString()); };
    const QString queueOwner = column("EVENT_QUEUE_OWNER");
    const QString queueName = column("EVENT_QUEUE_NAME");
    const QString agent = column("EVENT_QUEUE_AGENT");
    const QString watcherOwner = column("FILE_WATCHER_OWNER");
    const QString watcherName = column("FILE_WATCHER_NAME");
    const QString condition = column("EVENT_CONDITION");
    const QString interval = q->FieldAsString(QStringLiteral("REPEAT_INTERVAL"));
    const QString comments = q->FieldAsString(QStringLiteral("COMMENTS"));
    const QString start = timestampTz(*q, QStringLiteral("START_DATE"), mask);
    const QString end = timestampTz(*q, QStringLiteral("END_DATE"), mask);
    const bool event = column("SCHEDULE_TYPE") == u"EVENT" || !queueName.isEmpty() || !watcherName.isEmpty();
    const QString n = ownedName(o);

    if (prefs.ExtractDDLIncludeParentObjects) {
        if (!queueName.isEmpty())
            writeDependency(o, args, queueOwner, queueName, ttQueue);
        if (o.TargetOracleVersion() >= QLatin1String("B.2") && !watcherName.isEmpty())
            writeDependency(o, args, watcherOwner, watcherName, ttFileWatcher);
    }

    QString queueSpec;
    if (!watcherName.isEmpty()) {
        queueSpec = QualifiedOracleName(watcherOwner, watcherName, true);
    } else {
        queueSpec = QualifiedOracleName(queueOwner, queueName, true);
        if (!agent.isEmpty())
            queueSpec += QLatin1Char(',') + QuoteOracleName(agent);
    }

    o.AddPrompt(o.ObjectType(), o.ObjectOwner(), o.ObjectName(), QString(), QString(), lines,
                TDDLAction::daCreateObject);
    lines->append(event ? QStringLiteral("BEGIN\r  SYS.DBMS_SCHEDULER.CREATE_EVENT_SCHEDULE ( ")
                        : QStringLiteral("BEGIN\r  SYS.DBMS_SCHEDULER.CREATE_SCHEDULE ( "));
    SchedulerBlock b(o, lines, n);
    b.quoted(QStringLiteral("schedule_name"), doubled(n));
    b.node(QStringLiteral("SCHEDULE_NAME"), n, QStringLiteral("schedule name"), QString(), true);
    b.plain(QStringLiteral("start_date"), start);
    b.node(QStringLiteral("START_DATE"), start, QStringLiteral("start date"),
           b.setAttribute(QStringLiteral("START_DATE"), start, false));
    if (!event) {
        b.quoted(QStringLiteral("repeat_interval"), doubled(interval));
        b.node(QStringLiteral("REPEAT_INTERVAL"), interval, QStringLiteral("repeat interval"),
               b.setAttribute(QStringLiteral("REPEAT_INTERVAL"), interval, true));
    } else {
        if (!condition.isEmpty())
            b.quoted(QStringLiteral("event_condition"), doubled(condition));
        b.quoted(QStringLiteral("queue_spec"), doubled(queueSpec));
        b.node(QStringLiteral("EVENT_SPEC"), condition + QLatin1Char(',') + queueSpec, QStringLiteral("event spec"),
               b.setAttribute(QStringLiteral("EVENT_SPEC"), condition, true, queueSpec));
    }
    b.plain(QStringLiteral("end_date"), end);
    b.node(QStringLiteral("END_DATE"), end, QStringLiteral("end date"),
           b.setAttribute(QStringLiteral("END_DATE"), end, false));
    b.comments(comments);
    b.close();
    lines->append(QStringLiteral("END; "));
    if (args.appendSlash)
        TObjectDDL::AppendSlash(lines, false);
}

void fileWatcher(TObjectDDL& o, const ReaderArgs& args)
{
    const TExtractDDLPreferencesRec& prefs = o.LocalExtractDDLPreferencesRec();
    QStringList* lines = args.lines;
    auto q = o.NewQuery();
    q->SQL() << QStringLiteral("SELECT * ");
    fromOwnerView(o, *q, QStringLiteral("SCHEDULER_FILE_WATCHERS"));
    q->SQL() << QStringLiteral("FILE_WATCHER_NAME = :FILE_WATCHER_NAME");
    bindText(*q, QStringLiteral("FILE_WATCHER_NAME"), o.ObjectName());
    q->Execute();
    if (q->Eof())
        return;
    const auto column = [&q](const char* name) { return q->FieldAsString(QLatin1String(name)); };
    const QString credentialOwner = column("CREDENTIAL_OWNER");
    const QString credentialName = column("CREDENTIAL_NAME");
    const QString destinationOwner = column("DESTINATION_OWNER");
    const QString destinationName = column("DESTINATION");
    const QString directory = column("DIRECTORY_PATH");
    const QString file = column("FILE_NAME");
    const QString minSize = column("MIN_FILE_SIZE");
    const QString steady = dsInterval(*q, QStringLiteral("STEADY_STATE_DURATION"), QString());
    const QString enabled = column("ENABLED");
    const QString comments = column("COMMENTS");
    const QString n = ownedName(o);
    const QString tv = o.TargetOracleVersion();

    if (prefs.ExtractDDLIncludeParentObjects) {
        if (tv >= QLatin1String("B.1") && !credentialName.isEmpty())
            writeDependency(o, args, credentialOwner, credentialName, ttCredential);
        if (tv >= QLatin1String("B.2") && !destinationName.isEmpty())
            writeDependency(o, args, destinationOwner, destinationName, ttDestination);
    }

    const QString credential = QualifiedOracleName(credentialOwner, credentialName, true);
    const QString destination = QualifiedOracleName(destinationOwner, destinationName, true);
    o.AddPrompt(o.ObjectType(), o.ObjectOwner(), o.ObjectName(), QString(), QString(), lines,
                TDDLAction::daCreateObject);
    lines->append(args.head + QStringLiteral(" ( "));
    SchedulerBlock b(o, lines, n);
    b.quoted(QStringLiteral("file_watcher_name"), doubled(n));
    b.node(QStringLiteral("FILE_WATCHER_NAME"), n, QStringLiteral("file watcher name"), QString(), true);
    b.quoted(QStringLiteral("directory_path"), doubled(directory));
    b.node(QStringLiteral("DIRECTORY_PATH"), doubled(directory), QStringLiteral("directory path"),
           b.setAttribute(QStringLiteral("DIRECTORY_PATH"), directory, true));
    b.quoted(QStringLiteral("file_name"), doubled(file));
    b.node(QStringLiteral("FILE_NAME"), doubled(file), QStringLiteral("file name"),
           b.setAttribute(QStringLiteral("FILE_NAME"), file, true));
    b.quoted(QStringLiteral("credential_name"), doubled(credential));
    b.node(QStringLiteral("CREDENTIAL_NAME"), credentialName, QStringLiteral("credential name"),
           b.setAttribute(QStringLiteral("CREDENTIAL_NAME"), credential, true));
    if (destination.isEmpty())
        b.plain(QStringLiteral("destination"), QStringLiteral("NULL"));
    else
        b.quoted(QStringLiteral("destination"), doubled(destination));
    b.node(QStringLiteral("DESTINATION"), destination, QStringLiteral("destination"),
           b.setAttribute(QStringLiteral("DESTINATION"), destination, true));
    b.quoted(QStringLiteral("min_file_size"), doubled(minSize));
    b.node(QStringLiteral("MIN_FILE_SIZE"), minSize, QStringLiteral("min file size"),
           b.setAttribute(QStringLiteral("MIN_FILE_SIZE"), minSize, false));
    b.plain(QStringLiteral("steady_state_duration"), steady);
    b.node(QStringLiteral("STEADY_STATE_DURATION"), steady, QStringLiteral("steady state duration"),
           b.setAttribute(QStringLiteral("STEADY_STATE_DURATION"), steady, false));
    b.plain(QStringLiteral("enabled"), enabled);
    b.node(QStringLiteral("ENABLED"), enabled, QStringLiteral("enabled"),
           b.setAttribute(QStringLiteral("ENABLED"), enabled, false));
    b.comments(comments);
    b.close();
    lines->append(QStringLiteral("END; "));
    if (args.appendSlash)
        TObjectDDL::AppendSlash(lines, false);
}

void destinationQuery(TObjectDDL& o, OracleQuery& q, const QString& source)
{
    q.SQL() << QStringLiteral("SELECT * ") << QStringLiteral("FROM ") + source << QStringLiteral("WHERE OWNER = :OWNER AND")
            << QStringLiteral("DESTINATION_NAME = :DESTINATION_NAME");
    bindText(q, QStringLiteral("OWNER"), o.SourceObjectOwner());
    bindText(q, QStringLiteral("DESTINATION_NAME"), o.ObjectName());
    q.Execute();
}

void databaseDestination(TObjectDDL& o, const ReaderArgs& args)
{
    QStringList* lines = args.lines;
    auto q = o.NewQuery();
    destinationQuery(o, *q, SchedulerDBDestsViewSource(o.SysViewPrefix(), o.OracleVersion()));
    if (q->Eof())
        return;
    const QString agent = QuoteOracleName(q->FieldAsString(QStringLiteral("AGENT")));
    const QString connectInfo = q->FieldAsString(QStringLiteral("CONNECT_INFO"));
    const QString comments = q->FieldAsString(QStringLiteral("COMMENTS"));
    const bool enabled = q->FieldAsString(QStringLiteral("ENABLED")) == u"TRUE";
    const QString n = ownedName(o);

    o.AddPrompt(o.ObjectType(), o.ObjectOwner(), o.ObjectName(), QString(), QString(), lines,
                TDDLAction::daCreateObject);
    lines->append(args.head + QStringLiteral(" ( "));
    SchedulerBlock b(o, lines, n);
    b.quoted(QStringLiteral("destination_name"), doubled(n));
    b.node(QStringLiteral("DESTINATION_NAME"), n, QStringLiteral("destination name"), QString(), true);
    b.quoted(QStringLiteral("agent"), doubled(agent));
    b.node(QStringLiteral("AGENT"), agent, QStringLiteral("agent"), b.setAttribute(QStringLiteral("AGENT"), agent, true));
    b.quoted(QStringLiteral("tns_name"), doubled(connectInfo));
    b.node(QStringLiteral("connect_info"), doubled(connectInfo), QStringLiteral("connect info"),
           b.setAttribute(QStringLiteral("CONNECT_INFO"), connectInfo, true));
    b.comments(comments);
    b.close();
    if (enabled) {
        const QString line = BuildSchedulerEnable(n);
        lines->append(QString());
        lines->append(line);
        b.node(QStringLiteral("ENABLED"), QStringLiteral("TRUE"), QStringLiteral("enabled"), line);
    } else {
        b.node(QStringLiteral("ENABLED"), QStringLiteral("FALSE"), QStringLiteral("enabled"),
               BuildSchedulerDisable(n, o.LocalExtractDDLPreferencesRec().ExtractDDLSchedulerForce));
    }
    lines->append(QStringLiteral("END; "));
}

void destination(TObjectDDL& o, const ReaderArgs& args)
{
    QStringList* lines = args.lines;
    auto q = o.NewQuery();
    destinationQuery(o, *q, SchedulerDestsViewSource(o.SysViewPrefix(), o.OracleVersion()));
    if (q->Eof())
        return;
    if (q->FieldAsString(QStringLiteral("DESTINATION_TYPE")) == u"EXTERNAL") {
        // A remote agent cannot be scripted.
        lines->append(QStringLiteral("-- ") + PickLangText(QStringLiteral("DDL is not available/DDL не доступен/")));
    } else {
        q.reset();
        try {
            databaseDestination(o, args);
        } catch (const EOracleError& e) {
            handleOracleError(e, args.migrate, true);
        }
    }
    if (args.appendSlash)
        TObjectDDL::AppendSlash(lines, false);
}

} // namespace

void ReadSchedulerSchedules(TObjectDDL& object, const ReaderArgs& args)
{
    guardedRead(object, args, &schedule);
}

void ReadSchedulerFileWatchers(TObjectDDL& object, const ReaderArgs& args)
{
    guardedRead(object, args, &fileWatcher);
}

void ReadSchedulerDestinations(TObjectDDL& object, const ReaderArgs& args)
{
    guardedRead(object, args, &destination);
}

} // namespace tw::ddlreaders

// Scheduler jobs: the objects the job names written first, one block with the
// disabled CREATE_JOB call, the attribute calls, the probed attributes, the
// argument values, the e-mail notifications and ENABLE.
#include "common/DisplayFormats.h"
#include "common/OracleNames.h"
#include "ddl/objects/SchedulerParts.h"
#include "oracle/DictionaryLookups.h"
#include "oracle/SchedulerSources.h"

namespace tw::ddlreaders {

namespace {

class JobReader {
public:
    JobReader(TObjectDDL& o, const ReaderArgs& args)
        : m_o(o), m_args(args), m_lines(args.lines), m_tv(o.TargetOracleVersion()),
          m_mask(TimestampOracleMask(true))
    {
    }

    void read();

private:
    bool has(const QString& column) const
    {
        int index = -1;
        return TryGetFieldIndex(*m_q, column, index);
    }
    // Empty for a column the row does not have.
    QString value(const char* column) const
    {
        const QString c = QLatin1String(column);
        return has(c) ? m_q->FieldAsString(c) : QString();
    }
    bool isNull(const char* column) const
    {
        const QString c = QLatin1String(column);
        return !has(c) || m_q->FieldIsNull(c);
    }
    QString date(const char* column) const
    {
        return isNull(column) ? QStringLiteral("NULL")
                              : QStringLiteral("TO_TIMESTAMP_TZ('") + value(column) + QStringLiteral("', '") + m_mask +
                                    QStringLiteral("')");
    }
    QString fragment(const QString& attribute, const QString& v, bool quoted, const QString& v2 = {}) const
    {
        return BuildSchedulerSetAttribute(m_name, attribute, v, quoted, v2).join(QStringLiteral("\r\n"));
    }
    void node(const QString& field, const QString& v, const QString& description, const QString& alter,
              bool recreate = false)
    {
        m_o.AddMigrateNode(nullptr, field, v, description, alter, true, recreate);
    }
    // A call after an empty line, with its node.
    void call(const QStringList& lines, const QString& field, const QString& v, const QString& description)
    {
        m_lines->append(QString());
        m_lines->append(lines);
        node(field, v, description, lines.join(QStringLiteral("\r\n")));
    }
    void attribute(const QString& attribute, const QString& v, bool quoted, const QString& nodeValue,
                   const QString& description)
    {
        call(BuildSchedulerSetAttribute(m_name, attribute, v, quoted), attribute, nodeValue, description);
    }

    void parents();
    void createJob(SchedulerBlock& b);
    void attributes();
    void probes();
    void argumentValues();
    void notifications();
    void enable();

    TObjectDDL& m_o;
    const ReaderArgs& m_args;
    QStringList* m_lines;
    const QString m_tv;
    const QString m_mask;
    std::unique_ptr<OracleQuery> m_q;
    QString m_name; // J
    bool m_enabled = false;
};

void JobReader::parents()
{
    const bool parentsAsked = m_o.LocalExtractDDLPreferencesRec().ExtractDDLIncludeParentObjects;
    if (!parentsAsked)
        return;
    if (!isNull("JOB_CLASS"))
        writeDependency(m_o, m_args, QStringLiteral("SYS"), value("JOB_CLASS"), ttJobClass);
    if (m_tv >= QLatin1String("B.1") && !isNull("CREDENTIAL_NAME"))
        writeDependency(m_o, m_args, value("CREDENTIAL_OWNER"), value("CREDENTIAL_NAME"), ttCredential);
    if (m_tv >= QLatin1String("B.2") && !isNull("DESTINATION"))
        writeDependency(m_o, m_args, value("DESTINATION_OWNER"), value("DESTINATION"), ttDestination);
    if (!isNull("EVENT_QUEUE_NAME"))
        writeDependency(m_o, m_args, value("EVENT_QUEUE_OWNER"), value("EVENT_QUEUE_NAME"), ttQueue);
    if (m_tv >= QLatin1String("B.2") && !isNull("FILE_WATCHER_NAME"))
        writeDependency(m_o, m_args, value("FILE_WATCHER_OWNER"), value("FILE_WATCHER_NAME"), ttFileWatcher);
    const QString type = value("JOB_TYPE");
    const QString action = value("JOB_ACTION");
    if (type == u"STORED_PROCEDURE" && !action.trimmed().isEmpty()) {
        ParentObjectsOff off(m_o);
        QString owner = m_o.SourceObjectOwner();
        QString name = m_o.ObjectName();
        TObjectType kind = ttProcedure;
        ResolveProcedureName(m_o.OracleSessionPtr(), m_o.OracleVersion(), m_o.SysViewPrefix(), action, owner, name,
                             kind, false);
        TObjectDDL::ObjectSwitch sw(m_o, owner, name, kind);
        m_o.ReadSources(m_o.CreateStatementHead(kind, true), *m_lines,
                        ObjectTypeToOracleType(kind, QStringLiteral("7.3")), true, m_args.appendSlash);
        if (kind == ttPackage) {
            TObjectDDL::ObjectSwitch body(m_o, owner, name, ttPackageBody);
            m_o.ReadSources(m_o.CreateStatementHead(ttPackageBody, true), *m_lines,
                            ObjectTypeToOracleType(ttPackageBody, QStringLiteral("7.3")), true, m_args.appendSlash);
        }
    } else if (type == u"CHAIN" && !action.trimmed().isEmpty()) {
        QString owner = m_o.SourceObjectOwner();
        QString name = m_o.ObjectName();
        TObjectType kind = ttChain;
        ResolveProcedureName(m_o.OracleSessionPtr(), m_o.OracleVersion(), m_o.SysViewPrefix(), action, owner, name,
                             kind, false);
        writeDependency(m_o, m_args, owner, name, ttChain);
    }
    if (!isNull("PROGRAM_NAME"))
        writeDependency(m_o, m_args, value("PROGRAM_OWNER"), value("PROGRAM_NAME"), ttProgram);
    if (!isNull("SCHEDULE_NAME"))
        writeDependency(m_o, m_args, value("SCHEDULE_OWNER"), value("SCHEDULE_NAME"), ttSchedule);
}

void JobReader::createJob(SchedulerBlock& b)
{
    const bool program = !isNull("PROGRAM_NAME");
    const bool schedule = !isNull("SCHEDULE_NAME");
    const QString type = value("JOB_TYPE");
    const QString action = value("JOB_ACTION");
    const QString arguments = value("NUMBER_OF_ARGUMENTS");
    const QString interval = value("REPEAT_INTERVAL");
    const QString condition = value("EVENT_CONDITION");
    const QString jobClass = value("JOB_CLASS");
    const QString autoDrop = value("AUTO_DROP");
    const QString comments = value("COMMENTS");
    const bool event = value("SCHEDULE_TYPE") == u"EVENT" || !value("EVENT_QUEUE_NAME").isEmpty() ||
                       !value("FILE_WATCHER_NAME").isEmpty();
    QString queueSpec = isNull("FILE_WATCHER_NAME")
                            ? QualifiedOracleName(value("EVENT_QUEUE_OWNER"), value("EVENT_QUEUE_NAME"), true)
                            : QualifiedOracleName(value("FILE_WATCHER_OWNER"), value("FILE_WATCHER_NAME"), true);
    if (!isNull("EVENT_QUEUE_AGENT"))
        queueSpec += QLatin1Char(',') + QuoteOracleName(value("EVENT_QUEUE_AGENT"));

    b.quoted(QStringLiteral("job_name"), doubled(m_name));
    node(QStringLiteral("JOB_NAME"), m_name, QStringLiteral("job name"), QString(), true);
    if (program) {
        const QString p = QualifiedOracleName(value("PROGRAM_OWNER"), value("PROGRAM_NAME"), true);
        b.quoted(QStringLiteral("program_name"), doubled(p));
        node(QStringLiteral("PROGRAM_NAME"), p, QStringLiteral("program name"),
             fragment(QStringLiteral("PROGRAM_NAME"), p, true));
    } else {
        b.quoted(QStringLiteral("job_type"), doubled(type));
        node(QStringLiteral("JOB_TYPE"), doubled(type), QStringLiteral("job type"),
             fragment(QStringLiteral("JOB_TYPE"), type, true));
        b.quoted(QStringLiteral("job_action"), doubled(action));
        node(QStringLiteral("JOB_ACTION"), doubled(action), QStringLiteral("job action"),
             fragment(QStringLiteral("JOB_ACTION"), action, true));
        b.plain(QStringLiteral("number_of_arguments"), arguments);
        node(QStringLiteral("NUMBER_OF_ARGUMENTS"), arguments, QStringLiteral("number of arguments"),
             fragment(QStringLiteral("NUMBER_OF_ARGUMENTS"), arguments, false));
    }
    if (!schedule) {
        const QString start = date("START_DATE");
        const QString end = date("END_DATE");
        b.plain(QStringLiteral("start_date"), start);
        node(QStringLiteral("START_DATE"), start, QStringLiteral("start date"),
             fragment(QStringLiteral("START_DATE"), start, false));
        if (event) {
            b.quoted(QStringLiteral("event_condition"), doubled(condition));
            b.quoted(QStringLiteral("queue_spec"), doubled(queueSpec));
            node(QStringLiteral("EVENT_SPEC"), condition + QLatin1Char(',') + queueSpec, QStringLiteral("event spec"),
                 fragment(QStringLiteral("EVENT_SPEC"), condition, true, queueSpec));
        } else {
            b.quoted(QStringLiteral("repeat_interval"), doubled(interval));
            node(QStringLiteral("REPEAT_INTERVAL"), interval, QStringLiteral("repeat interval"),
                 fragment(QStringLiteral("REPEAT_INTERVAL"), interval, true));
        }
        b.plain(QStringLiteral("end_date"), end);
        node(QStringLiteral("END_DATE"), end, QStringLiteral("end date"), fragment(QStringLiteral("END_DATE"), end, false));
    } else {
        const QString s = QualifiedOracleName(value("SCHEDULE_OWNER"), value("SCHEDULE_NAME"), true);
        b.quoted(QStringLiteral("schedule_name"), doubled(s));
        node(QStringLiteral("SCHEDULE_NAME"), s, QStringLiteral("schedule name"),
             fragment(QStringLiteral("SCHEDULE_NAME"), s, true));
    }
    b.quoted(QStringLiteral("job_class"), doubled(jobClass));
    node(QStringLiteral("JOB_CLASS"), jobClass, QStringLiteral("job class"), fragment(QStringLiteral("JOB_CLASS"), jobClass, true));
    // Always created disabled; ENABLE at the end when the dictionary says so.
    b.plain(QStringLiteral("enabled"), QStringLiteral("FALSE"));
    b.plain(QStringLiteral("auto_drop"), autoDrop);
    node(QStringLiteral("AUTO_DROP"), autoDrop, QStringLiteral("auto drop"), fragment(QStringLiteral("AUTO_DROP"), autoDrop, false));
    const QString cut = comments.left(kSchedulerCommentLimit);
    b.quoted(QStringLiteral("comments"), doubled(cut));
    node(QStringLiteral("COMMENTS"), doubled(cut), QStringLiteral("comments"), fragment(QStringLiteral("COMMENTS"), comments, true));
    if (m_tv >= QLatin1String("B.1") && program) {
        const bool column = has(QStringLiteral("JOB_STYLE"));
        const QString style = value("JOB_STYLE");
        const QString nodeValue = column ? style : QStringLiteral("REGULAR");
        b.quoted(QStringLiteral("job_style"), doubled(style));
        node(QStringLiteral("JOB_STYLE"), nodeValue, QStringLiteral("job style"),
             fragment(QStringLiteral("JOB_STYLE"), nodeValue, true));
    }
    if (m_tv >= QLatin1String("B.2")) {
        const QString credential = QualifiedOracleName(value("CREDENTIAL_OWNER"), value("CREDENTIAL_NAME"), true);
        b.quoted(QStringLiteral("credential_name"), doubled(credential));
        node(QStringLiteral("CREDENTIAL_NAME"), credential, QStringLiteral("credential name"),
             fragment(QStringLiteral("CREDENTIAL_NAME"), credential, true));
        const QString destination = isNull("DESTINATION_OWNER")
                                        ? QString()
                                        : QualifiedOracleName(value("DESTINATION_OWNER"), value("DESTINATION"), true);
        b.quoted(QStringLiteral("destination_name"), doubled(destination));
        node(QStringLiteral("DESTINATION_NAME"), destination, QStringLiteral("destination name"),
             fragment(QStringLiteral("DESTINATION_NAME"), destination, true));
    }
    b.close();
}

void JobReader::attributes()
{
    const auto bare = [this](const char* column, const QString& description) {
        const QString v = value(column);
        attribute(QLatin1String(column), v, false, v, description);
    };
    if (m_tv >= QLatin1String("B.1") && m_tv < QLatin1String("B.2")) {
        const QString credential = QualifiedOracleName(value("CREDENTIAL_OWNER"), value("CREDENTIAL_NAME"), true);
        attribute(QStringLiteral("CREDENTIAL_NAME"), credential, true, credential, QStringLiteral("credential name"));
    }
    if (m_tv >= QLatin1String("B.2")) {
        const QString v = has(QStringLiteral("ALLOW_RUNS_IN_RESTRICTED_MODE")) ? value("ALLOW_RUNS_IN_RESTRICTED_MODE")
                                                                               : QStringLiteral("FALSE");
        attribute(QStringLiteral("ALLOW_RUNS_IN_RESTRICTED_MODE"), v, false, v,
                  QStringLiteral("allow runs in restricted mode"));
    }
    if (m_tv >= QLatin1String("A.1")) {
        // A remote destination is a destination object, written with CREATE_JOB.
        const QString v = !has(QStringLiteral("DESTINATION")) || !value("DESTINATION_OWNER").isEmpty()
                              ? QString()
                              : value("DESTINATION");
        attribute(QStringLiteral("DESTINATION"), v, true, v, QStringLiteral("destination"));
    }
    if (m_tv >= QLatin1String("B.1"))
        bare("INSTANCE_ID", QStringLiteral("instance id"));
    bare("INSTANCE_STICKINESS", QStringLiteral("instance stickiness"));
    bare("JOB_PRIORITY", QStringLiteral("job priority"));
    bare("JOB_WEIGHT", QStringLiteral("job weight"));
    // A null level names no level: the attribute is reset instead.
    QString level;
    if (!isNull("LOGGING_LEVEL")) {
        level = QStringLiteral("SYS.DBMS_SCHEDULER.LOGGING_") + value("LOGGING_LEVEL").replace(QLatin1Char(' '), QLatin1Char('_'));
        if (m_tv < QLatin1String("B.2") && level == u"SYS.DBMS_SCHEDULER.LOGGING_FAILED_RUNS")
            level.remove(QStringLiteral("FAILED_"));
    }
    attribute(QStringLiteral("LOGGING_LEVEL"), level, false, level, QStringLiteral("logging level"));
    bare("MAX_FAILURES", QStringLiteral("max failures"));
    const QString duration = QStringLiteral("TO_DSINTERVAL('") + value("MAX_RUN_DURATION") + QStringLiteral("')");
    attribute(QStringLiteral("MAX_RUN_DURATION"), isNull("MAX_RUN_DURATION") ? QString() : duration, false, duration,
              QStringLiteral("max run duration"));
    bare("MAX_RUNS", QStringLiteral("max runs"));
    if (m_tv >= QLatin1String("A.2")) {
        const bool column = has(QStringLiteral("RAISE_EVENTS"));
        const QString events =
            QStringLiteral("DBMS_SCHEDULER.") + value("RAISE_EVENTS").replace(QLatin1Char(','), QStringLiteral("+DBMS_SCHEDULER."));
        attribute(QStringLiteral("RAISE_EVENTS"), isNull("RAISE_EVENTS") ? QString() : events, false,
                  column ? events : QString(), QStringLiteral("raise events"));
    }
    bare("RESTARTABLE", QStringLiteral("restartable"));
    const QString limit =
        isNull("SCHEDULE_LIMIT") ? QString() : QStringLiteral("TO_DSINTERVAL('") + value("SCHEDULE_LIMIT") + QStringLiteral("')");
    attribute(QStringLiteral("SCHEDULE_LIMIT"), limit, false, limit, QStringLiteral("schedule limit"));
    if (!isNull("PROGRAM_NAME"))
        bare("STOP_ON_WINDOW_CLOSE", QStringLiteral("stop on window close"));
    m_enabled = value("ENABLED") != u"FALSE";
}

void JobReader::probes()
{
    if (m_tv < QLatin1String("B.1"))
        return;
    struct Probe {
        const char* attribute;
        const char* description;
        bool quoted;
    };
    static const Probe kProbes[] = {{"PARALLEL_INSTANCES", "parallel instances", false},
                                    {"FOLLOW_DEFAULT_TIMEZONE", "follow default timezone", false},
                                    {"DATABASE_ROLE", "database role", true}};
    if (m_o.OracleVersion() < QLatin1String("B.1")) {
        for (const Probe& p : kProbes)
            node(QLatin1String(p.attribute), QString(), QLatin1String(p.description),
                 fragment(QLatin1String(p.attribute), QString(), p.quoted));
        return;
    }
    for (const Probe& p : kProbes) {
        const QString attributeName = QLatin1String(p.attribute);
        try {
            m_q->SQL().clear();
            m_q->DeleteVariables();
            // The job name is bound: a name holding a quote cannot change the block.
            if (!p.quoted)
                m_q->SQL() << QStringLiteral("declare") << QStringLiteral("  A boolean := FALSE;");
            m_q->SQL() << QStringLiteral("BEGIN") << QStringLiteral("  SYS.DBMS_SCHEDULER.get_attribute (")
                       << QStringLiteral("    name => :JOB_NAME,") << QStringLiteral("    attribute => :param,");
            if (!p.quoted)
                m_q->SQL() << QStringLiteral("    value => A);") << QStringLiteral("  IF A THEN")
                           << QStringLiteral("    :A := 'TRUE';") << QStringLiteral("  ELSE")
                           << QStringLiteral("    :A := 'FALSE';") << QStringLiteral("  END IF;");
            else
                m_q->SQL() << QStringLiteral("    value => :A);");
            m_q->SQL() << QStringLiteral("END;");
            // The source database is asked about its own job, also when the script names the target owner.
            bindText(*m_q, QStringLiteral("JOB_NAME"),
                     QuoteOracleName(m_o.SourceObjectOwner()) + QLatin1Char('.') + QuoteOracleName(m_o.ObjectName()));
            m_q->DeclareVariable(QStringLiteral("param"), OracleVarType::Substitution);
            m_q->SetVariable(QStringLiteral("param"), QLatin1Char('\'') + attributeName + QLatin1Char('\''));
            bindText(*m_q, QStringLiteral("A"), QString()); // the out variable
            m_q->Execute();
            const QString result = m_q->GetVariable(QStringLiteral("A")).toString();
            attribute(attributeName, result, p.quoted, result, QLatin1String(p.description));
        } catch (const std::exception&) {
            // An attribute the server cannot tell is left out.
        }
    }
}

void JobReader::argumentValues()
{
    m_q->SQL().clear();
    m_q->DeleteVariables();
    m_q->SQL() << QStringLiteral("SELECT * ");
    fromOwnerView(m_o, *m_q, QStringLiteral("SCHEDULER_JOB_ARGS"));
    m_q->SQL() << QStringLiteral("JOB_NAME = :JOB_NAME") << QStringLiteral("  ORDER BY ARGUMENT_POSITION");
    bindText(*m_q, QStringLiteral("JOB_NAME"), m_o.ObjectName());
    m_q->Execute();
    for (; !m_q->Eof(); m_q->Next()) {
        const QString position = m_q->FieldAsString(QStringLiteral("ARGUMENT_POSITION"));
        const QString v = m_q->FieldAsString(QStringLiteral("VALUE"));
        call(BuildSchedulerSetJobArgumentValue(m_name, position, v), QStringLiteral("ARGUMENT_") + position, v,
             QStringLiteral("argument ") + position);
    }
}

void JobReader::notifications()
{
    if (!m_o.LocalExtractDDLPreferencesRec().ExtractDDLSchedulerNotifications || m_tv < QLatin1String("B.2"))
        return;
    m_q->SQL().clear();
    m_q->DeleteVariables();
    m_q->SQL() << QStringLiteral("SELECT SENDER, SUBJECT, BODY, FILTER_CONDITION, EVENTS, rtrim(xmlagg(xmlelement(e, "
                                 "RECIPIENT, ',').extract('//text()') ORDER BY RECIPIENT), ',') RECIPIENTS ")
               << QStringLiteral("from (select RECIPIENT, SENDER, SUBJECT, BODY, FILTER_CONDITION, rtrim(xmlagg("
                                 "xmlelement(e, EVENT, ',').extract('//text()') ORDER BY EVENT), ',') EVENTS ");
    if (!m_o.OwnerIsLogonSchema(m_o.SourceObjectOwner())) {
        m_q->SQL() << QStringLiteral("FROM ") + m_o.DictionaryView(QStringLiteral("SCHEDULER_NOTIFICATIONS")) +
                          QStringLiteral(" A")
                   << QStringLiteral("WHERE A.OWNER = :OWNER AND");
        bindText(*m_q, QStringLiteral("OWNER"), m_o.SourceObjectOwner());
    } else {
        m_q->SQL() << QStringLiteral("FROM SYS.USER_SCHEDULER_NOTIFICATIONS A") << QStringLiteral("WHERE ");
    }
    m_q->SQL() << QStringLiteral("A.JOB_NAME = :JOB_NAME")
               << QStringLiteral(" group by RECIPIENT, SENDER, SUBJECT, BODY, FILTER_CONDITION)")
               << QStringLiteral(" group by SENDER, SUBJECT, BODY, FILTER_CONDITION, EVENTS")
               << QStringLiteral(" order by RECIPIENTS, EVENTS");
    bindText(*m_q, QStringLiteral("JOB_NAME"), m_o.ObjectName());
    m_q->Execute();
    for (; !m_q->Eof(); m_q->Next()) {
        const auto field = [this](const char* c) { return m_q->FieldAsString(QLatin1String(c)); };
        const QString recipients = field("RECIPIENTS");
        const QString events = field("EVENTS");
        const QString subject = field("SUBJECT");
        const QString body = field("BODY");
        const QString sender = field("SENDER");
        const QString filter = field("FILTER_CONDITION");
        call(BuildSchedulerAddJobEmailNotification(m_name, recipients, events, subject, body, sender, filter),
             QStringLiteral("NOTIFICATION_") + recipients + QLatin1Char('|') + events, subject + body + sender + filter,
             recipients + QStringLiteral(" notification of ") + events);
    }
}

void JobReader::enable()
{
    const QString commit =
        m_tv >= QLatin1String("B.1") ? m_o.LocalExtractDDLPreferencesRec().ExtractDDLSchedulerCommitSemantics : QString();
    if (m_enabled) {
        const QString line = BuildSchedulerEnable(m_name, commit);
        m_lines->append(QString());
        m_lines->append(line);
        node(QStringLiteral("ENABLED"), QStringLiteral("TRUE"), QStringLiteral("enabled"), line);
    } else {
        node(QStringLiteral("ENABLED"), QStringLiteral("FALSE"), QStringLiteral("enabled"),
             BuildSchedulerDisable(m_name, m_o.LocalExtractDDLPreferencesRec().ExtractDDLSchedulerForce, commit));
    }
}

void JobReader::read()
{
    if (!m_o.LocalExtractDDLPreferencesRec().ExtractDDLCreate || !m_lines)
        return;
    DDLWaitCursor cursor(m_o.ChangeCursor());
    const bool force = m_args.migrate;
    const auto handled = [force](const EOracleError& e) { handleOracleError(e, force, true); };
    const TExtractDDLPreferencesRec& prefs = m_o.LocalExtractDDLPreferencesRec();
    m_name = (prefs.ExtractDDLSchemaName ? QuoteOracleName(m_o.ObjectOwner()) + QLatin1Char('.') : QString()) +
             QuoteOracleName(m_o.ObjectName());
    bool written = false;
    try {
        m_q = m_o.NewQuery();
        m_q->SQL() << QStringLiteral("SELECT TO_CHAR(START_DATE, '") + m_mask + QStringLiteral("') START_DATE, ")
                   << QStringLiteral("       TO_CHAR(END_DATE, '") + m_mask + QStringLiteral("') END_DATE, ")
                   << QStringLiteral("       J.* ")
                   << QStringLiteral("FROM ") + SchedulerJobsViewSource(m_o.OracleVersion(), m_o.SysViewPrefix()) +
                          QStringLiteral(" J")
                   << QStringLiteral("WHERE OWNER = :OWNER AND") << QStringLiteral("JOB_NAME = :JOB_NAME");
        bindText(*m_q, QStringLiteral("OWNER"), m_o.SourceObjectOwner());
        bindText(*m_q, QStringLiteral("JOB_NAME"), m_o.ObjectName());
        m_q->Execute();
        if (m_q->Eof())
            return;
        parents();
        m_o.AddPrompt(m_o.ObjectType(), m_o.ObjectOwner(), m_o.ObjectName(), QString(), QString(), m_lines,
                      TDDLAction::daCreateObject);
        m_lines->append(m_args.head + QStringLiteral(" ( "));
        written = true;
        SchedulerBlock b(m_o, m_lines, m_name);
        createJob(b);
        attributes();
    } catch (const EOracleError& e) {
        handled(e);
        m_enabled = false;
        if (!written)
            return;
    }
    probes();
    try {
        argumentValues();
    } catch (const EOracleError& e) {
        handled(e);
    }
    try {
        notifications();
    } catch (const EOracleError& e) {
        handled(e);
    }
    enable();
    m_lines->append(QStringLiteral("END; "));
    if (m_args.appendSlash)
        TObjectDDL::AppendSlash(m_lines, false);
}

} // namespace

void ReadSchedulerJobs(TObjectDDL& object, const ReaderArgs& args)
{
    JobReader(object, args).read();
}

} // namespace tw::ddlreaders

#include "common/AppErrors.h"
#include "common/OracleNames.h"
#include "common/PlsqlCallTexts.h"
#include "ddl/DDLHelpers.h"
#include "ddl/ObjectDDL.h"
#include "ddl/objects/Readers.h"
#include "ddl/objects/SchedulerParts.h"
#include "oracle/DictionaryLookups.h"
#include "oracle/OracleSession.h"

namespace tw::ddlreaders {

namespace {

constexpr int kCommentLimit = kSchedulerCommentLimit;

void bind(OracleQuery& q, const QString& name, const QString& value)
{
    bindText(q, name, value);
}

void jobClass(TObjectDDL& o, const ReaderArgs& args)
{
    const TExtractDDLPreferencesRec& prefs = o.LocalExtractDDLPreferencesRec();
    QStringList* lines = args.lines;
    auto q = o.NewQuery();
    q->SQL() << QStringLiteral("SELECT * ") << QStringLiteral("FROM ") + o.DictionaryView(QStringLiteral("SCHEDULER_JOB_CLASSES"))
             << QStringLiteral("WHERE JOB_CLASS_NAME = :JOB_CLASS_NAME");
    bind(*q, QStringLiteral("JOB_CLASS_NAME"), o.ObjectName());
    q->Execute();
    if (q->Eof())
        return;
    const QString group = q->FieldAsString(QStringLiteral("RESOURCE_CONSUMER_GROUP"));
    const QString service = q->FieldAsString(QStringLiteral("SERVICE"));
    const QString logging = q->FieldAsString(QStringLiteral("LOGGING_LEVEL"));
    const QString history = q->FieldAsString(QStringLiteral("LOG_HISTORY"));
    const QString comments = q->FieldAsString(QStringLiteral("COMMENTS"));
    const QString n = (prefs.ExtractDDLSchemaName ? QStringLiteral("SYS.") : QString()) + QuoteOracleName(o.ObjectName());

    if (prefs.ExtractDDLIncludeParentObjects && !group.isEmpty()) {
        // The consumer group is written by the resource manager's reader when it exists.
        if (const ReaderFn reader = FindReader(ttConsumerGroup)) {
            ParentObjectsOff off(o);
            TObjectDDL::ObjectSwitch sw(o, QStringLiteral("SYS"), group, ttConsumerGroup);
            try {
                ReaderArgs parent = args;
                parent.head = o.CreateStatementHead(ttConsumerGroup, true);
                reader(o, parent);
            } catch (const EOracleError& e) {
                handleOracleError(e, args.migrate, false);
            }
        }
    }

    o.AddPrompt(o.ObjectType(), o.ObjectOwner(), o.ObjectName(), QString(), QString(), lines,
                TDDLAction::daCreateObject);
    lines->append(args.head + QStringLiteral(" ( "));
    SchedulerBlock b(o, lines, n);
    b.quoted(QStringLiteral("job_class_name"), n);
    b.node(QStringLiteral("JOB_CLASS_NAME"), n, QStringLiteral("job class name"), QString(), true);
    const auto nameArg = [&b](const QString& argument, const QString& field, const QString& value,
                              const QString& description) {
        const QString quotedName = value.isEmpty() ? QString() : QuoteOracleName(value);
        b.plain(argument, value.isEmpty() ? QString() : QLatin1Char('\'') + quotedName + QLatin1Char('\''),
                QStringLiteral("NULL"));
        b.node(field, quotedName, description, b.setAttribute(argument, quotedName, true));
    };
    nameArg(QStringLiteral("resource_consumer_group"), QStringLiteral("RESOURCE_CONSUMER_GROUP"), group,
            QStringLiteral("resource consumer group"));
    nameArg(QStringLiteral("service"), QStringLiteral("SERVICE"), service, QStringLiteral("service"));
    QString level = QStringLiteral("SYS.DBMS_SCHEDULER.LOGGING_") + QString(logging).replace(QLatin1Char(' '), QLatin1Char('_'));
    if (o.TargetOracleVersion() < QLatin1String("B.2") && level == u"SYS.DBMS_SCHEDULER.LOGGING_FAILED_RUNS")
        level.remove(QStringLiteral("FAILED_"));
    b.plain(QStringLiteral("logging_level"), level, QStringLiteral("NULL"));
    b.node(QStringLiteral("LOGGING_LEVEL"), level, QStringLiteral("logging level"),
           b.setAttribute(QStringLiteral("logging_level"), level, false));
    b.plain(QStringLiteral("log_history"), history, QStringLiteral("NULL"));
    b.node(QStringLiteral("LOG_HISTORY"), history, QStringLiteral("log history"),
           b.setAttribute(QStringLiteral("log_history"), history, false));
    const QString cut = doubled(comments.left(kCommentLimit));
    b.quoted(QStringLiteral("comments"), cut);
    b.node(QStringLiteral("COMMENTS"), cut, QStringLiteral("comments"),
           b.setAttribute(QStringLiteral("comments"), comments, true));
    b.close();
    lines->append(QStringLiteral("END; "));
    if (args.appendSlash)
        TObjectDDL::AppendSlash(lines, false);
}

// The password is never read: the script asks for it when it runs.
void credential(TObjectDDL& o, const ReaderArgs& args)
{
    QStringList* lines = args.lines;
    const bool own = o.OwnerIsLogonSchema(o.SourceObjectOwner());
    auto q = o.NewQuery();
    q->SQL() << QStringLiteral("SELECT CREDENTIAL_NAME, USERNAME, DATABASE_ROLE, WINDOWS_DOMAIN, COMMENTS ");
    if (!own) {
        q->SQL() << QStringLiteral("FROM ") + o.DictionaryView(QStringLiteral("SCHEDULER_CREDENTIALS"))
                 << QStringLiteral("WHERE OWNER = :OWNER AND");
        bind(*q, QStringLiteral("OWNER"), o.SourceObjectOwner());
    } else {
        q->SQL() << QStringLiteral("FROM SYS.USER_SCHEDULER_CREDENTIALS") << QStringLiteral("WHERE ");
    }
    q->SQL() << QStringLiteral("CREDENTIAL_NAME = :CREDENTIAL_NAME");
    bind(*q, QStringLiteral("CREDENTIAL_NAME"), o.ObjectName());
    q->Execute();
    if (q->Eof())
        return;
    const QString credentialName = q->FieldAsString(QStringLiteral("CREDENTIAL_NAME"));
    const QString user = q->FieldAsString(QStringLiteral("USERNAME"));
    const QString role = q->FieldAsString(QStringLiteral("DATABASE_ROLE"));
    const QString domain = q->FieldAsString(QStringLiteral("WINDOWS_DOMAIN"));
    const QString comments = q->FieldAsString(QStringLiteral("COMMENTS"));
    const QString n = ownedName(o);
    const QString pwd = QStringLiteral("&PWD");

    o.AddPrompt(o.ObjectType(), o.ObjectOwner(), o.ObjectName(), QString(), QString(), lines,
                TDDLAction::daCreateObject);
    lines->append(QStringLiteral("ACCEPT pwd CHAR PROMPT 'Pwd for ") + doubled(credentialName) +
                  QStringLiteral(":' HIDE"));
    lines->append(args.head + QStringLiteral(" ( "));
    SchedulerBlock b(o, lines, n);
    b.quoted(QStringLiteral("credential_name"), n);
    b.node(QStringLiteral("CREDENTIAL_NAME"), n, QStringLiteral("credential name"), QString(), true);
    b.quoted(QStringLiteral("username"), doubled(user));
    b.node(QStringLiteral("USERNAME"), doubled(user), QStringLiteral("username"),
           b.setAttribute(QStringLiteral("username"), user, true));
    b.quoted(QStringLiteral("password"), pwd);
    b.node(QStringLiteral("PASSWORD"), pwd, QStringLiteral("password"), b.setAttribute(QStringLiteral("password"), pwd, true));
    b.quoted(QStringLiteral("database_role"), doubled(role));
    b.node(QStringLiteral("DATABASE_ROLE"), role, QStringLiteral("database role"),
           b.setAttribute(QStringLiteral("database_role"), role, true));
    b.quoted(QStringLiteral("windows_domain"), doubled(domain));
    b.node(QStringLiteral("WINDOWS_DOMAIN"), doubled(domain), QStringLiteral("windows domain"),
           b.setAttribute(QStringLiteral("windows_domain"), domain, true));
    const QString cut = doubled(comments.left(kCommentLimit));
    b.quoted(QStringLiteral("comments"), cut);
    b.node(QStringLiteral("COMMENTS"), cut, QStringLiteral("comments"),
           b.setAttribute(QStringLiteral("comments"), comments, true));
    b.close();
    lines->append(QStringLiteral("END; "));
    // The block is always ended here: a "/" after UNDEFINE would run it twice.
    TObjectDDL::AppendSlash(lines, false);
    lines->append(QStringLiteral("  UNDEFINE pwd"));
}

// Result: the main part was written (the program exists and was read).
bool programMain(TObjectDDL& o, const ReaderArgs& args, QString& n, QString& enabled)
{
    const TExtractDDLPreferencesRec& prefs = o.LocalExtractDDLPreferencesRec();
    QStringList* lines = args.lines;
    const QString tv = o.TargetOracleVersion();
    const bool detachedColumn = tv >= QLatin1String("A.2");
    const bool runsColumns = tv >= QLatin1String("B.1");
    auto q = o.NewQuery();
    q->SQL() << QStringLiteral("SELECT PROGRAM_NAME, PROGRAM_TYPE, PROGRAM_ACTION, NUMBER_OF_ARGUMENTS, ")
             << QStringLiteral("       ENABLED, COMMENTS ");
    if (detachedColumn)
        q->SQL() << QStringLiteral(", DETACHED");
    if (runsColumns)
        q->SQL() << QStringLiteral(", MAX_RUNS, MAX_FAILURES");
    if (!o.OwnerIsLogonSchema(o.SourceObjectOwner())) {
        q->SQL() << QStringLiteral("FROM ") + o.DictionaryView(QStringLiteral("SCHEDULER_PROGRAMS"))
                 << QStringLiteral("WHERE OWNER = :OWNER AND");
        bind(*q, QStringLiteral("OWNER"), o.SourceObjectOwner());
    } else {
        q->SQL() << QStringLiteral("FROM SYS.USER_SCHEDULER_PROGRAMS") << QStringLiteral("WHERE ");
    }
    q->SQL() << QStringLiteral("PROGRAM_NAME = :PROGRAM_NAME");
    bind(*q, QStringLiteral("PROGRAM_NAME"), o.ObjectName());
    q->Execute();
    if (q->Eof())
        return false;
    const QString type = q->FieldAsString(QStringLiteral("PROGRAM_TYPE"));
    const QString action = q->FieldAsString(QStringLiteral("PROGRAM_ACTION"));
    const QString arguments = q->FieldAsString(QStringLiteral("NUMBER_OF_ARGUMENTS"));
    const QString comments = q->FieldAsString(QStringLiteral("COMMENTS"));
    enabled = q->FieldAsString(QStringLiteral("ENABLED"));
    n = ownedName(o);

    if (prefs.ExtractDDLIncludeParentObjects && type == u"STORED_PROCEDURE") {
        // The stored code the program runs comes first.
        ParentObjectsOff off(o);
        QString owner = o.SourceObjectOwner();
        QString name;
        TObjectType kind = ttProcedure;
        ResolveProcedureName(o.OracleSessionPtr(), o.OracleVersion(), o.SysViewPrefix(), action, owner, name, kind,
                             false);
        if (!name.isEmpty()) {
            TObjectDDL::ObjectSwitch sw(o, owner, name, kind);
            o.ReadSources(o.CreateStatementHead(kind, true), *lines, ObjectTypeToOracleType(kind, QStringLiteral("7.3")),
                          true, args.appendSlash);
            if (kind == ttPackage) {
                TObjectDDL::ObjectSwitch body(o, owner, name, ttPackageBody);
                o.ReadSources(o.CreateStatementHead(ttPackageBody, true), *lines,
                              ObjectTypeToOracleType(ttPackageBody, QStringLiteral("7.3")), true, args.appendSlash);
            }
        }
    }

    o.AddPrompt(o.ObjectType(), o.ObjectOwner(), o.ObjectName(), QString(), QString(), lines,
                TDDLAction::daCreateObject);
    lines->append(args.head + QStringLiteral(" ( "));
    SchedulerBlock b(o, lines, n);
    b.quoted(QStringLiteral("program_name"), n);
    b.node(QStringLiteral("PROGRAM_NAME"), n, QStringLiteral("program name"), QString(), true);
    b.quoted(QStringLiteral("program_type"), doubled(type));
    b.node(QStringLiteral("PROGRAM_TYPE"), doubled(type), QStringLiteral("program type"),
           b.setAttribute(QStringLiteral("program_type"), type, true));
    b.quoted(QStringLiteral("program_action"), doubled(action));
    b.node(QStringLiteral("PROGRAM_ACTION"), doubled(action), QStringLiteral("program action"),
           b.setAttribute(QStringLiteral("program_action"), action, true));
    b.plain(QStringLiteral("number_of_arguments"), arguments);
    b.node(QStringLiteral("NUMBER_OF_ARGUMENTS"), arguments, QStringLiteral("number of arguments"),
           b.setAttribute(QStringLiteral("number_of_arguments"), arguments, false));
    // Always created disabled; enabled at the end when the dictionary says so.
    b.plain(QStringLiteral("enabled"), QStringLiteral("FALSE"));
    const QString cut = doubled(comments.left(kCommentLimit));
    if (!comments.isEmpty())
        b.quoted(QStringLiteral("comments"), cut);
    b.node(QStringLiteral("COMMENTS"), cut, QStringLiteral("comments"),
           b.setAttribute(QStringLiteral("comments"), comments, true));
    b.close();

    const auto attribute = [&](const QString& column, const QString& description, bool written) {
        const QString value = q->FieldAsString(column);
        const QString alter = b.setAttribute(column.toLower(), value, false);
        if (written && !value.isEmpty()) {
            lines->append(QString());
            lines->append(BuildSchedulerSetAttribute(n, column.toLower(), value, false));
        }
        b.node(column, value, description, alter);
    };
    if (detachedColumn)
        attribute(QStringLiteral("DETACHED"), QStringLiteral("detached"),
                  q->FieldAsString(QStringLiteral("DETACHED")) != u"FALSE");
    if (runsColumns) {
        attribute(QStringLiteral("MAX_RUNS"), QStringLiteral("max runs"), true);
        attribute(QStringLiteral("MAX_FAILURES"), QStringLiteral("max failures"), true);
    }
    return true;
}

void programArguments(TObjectDDL& o, const ReaderArgs& args, const QString& n)
{
    QStringList* lines = args.lines;
    auto q = o.NewQuery();
    q->SQL() << QStringLiteral("SELECT * ");
    if (!o.OwnerIsLogonSchema(o.SourceObjectOwner())) {
        q->SQL() << QStringLiteral("FROM ") + o.DictionaryView(QStringLiteral("SCHEDULER_PROGRAM_ARGS"))
                 << QStringLiteral("WHERE OWNER = :OWNER AND");
        bind(*q, QStringLiteral("OWNER"), o.SourceObjectOwner());
    } else {
        q->SQL() << QStringLiteral("FROM SYS.USER_SCHEDULER_PROGRAM_ARGS") << QStringLiteral("WHERE ");
    }
    q->SQL() << QStringLiteral("PROGRAM_NAME = :PROGRAM_NAME") << QStringLiteral("  ORDER BY ARGUMENT_POSITION");
    bind(*q, QStringLiteral("PROGRAM_NAME"), o.ObjectName());
    q->Execute();
    for (; !q->Eof(); q->Next()) {
        const QString position = q->FieldAsString(QStringLiteral("ARGUMENT_POSITION"));
        const QString argName = q->FieldAsString(QStringLiteral("ARGUMENT_NAME"));
        const QString metadata = q->FieldAsString(QStringLiteral("METADATA_ATTRIBUTE"));
        lines->append(QString());
        QStringList call;
        QString value;
        if (!metadata.isEmpty()) {
            call = BuildSchedulerDefineMetadataArgument(n, metadata, position, argName);
            value = metadata;
        } else {
            const QString argType = q->FieldAsString(QStringLiteral("ARGUMENT_TYPE"));
            const QString defaultValue = q->FieldAsString(QStringLiteral("DEFAULT_VALUE"));
            call = BuildSchedulerDefineProgramArgument(n, position, argName, argType, defaultValue);
            value = argType + argName + defaultValue;
        }
        lines->append(call);
        o.AddMigrateNode(nullptr, QStringLiteral("ARGUMENT_") + position, value, QStringLiteral("argument ") + position,
                         call.join(QStringLiteral("\r\n")), true, false);
    }
}

void program(TObjectDDL& o, const ReaderArgs& args)
{
    QString n, enabled;
    if (!programMain(o, args, n, enabled))
        return;
    QStringList* lines = args.lines;
    try {
        programArguments(o, args, n);
    } catch (const EOracleError& e) {
        handleOracleError(e, args.migrate, true);
    }
    if (enabled != u"FALSE") {
        const QString line = BuildSchedulerEnable(n);
        lines->append(QString());
        lines->append(line);
        o.AddMigrateNode(nullptr, QStringLiteral("ENABLED"), QStringLiteral("TRUE"), QStringLiteral("enabled"), line,
                         true, false);
    } else {
        o.AddMigrateNode(nullptr, QStringLiteral("ENABLED"), QStringLiteral("FALSE"), QStringLiteral("enabled"),
                         BuildSchedulerDisable(n, o.LocalExtractDDLPreferencesRec().ExtractDDLSchedulerForce), true,
                         false);
    }
    lines->append(QStringLiteral("END; "));
    if (args.appendSlash)
        TObjectDDL::AppendSlash(lines, false);
}

void guarded(TObjectDDL& o, const ReaderArgs& args, void (*read)(TObjectDDL&, const ReaderArgs&))
{
    guardedRead(o, args, read);
}

} // namespace

void ReadSchedulerJobClassDDL(TObjectDDL& object, const ReaderArgs& args)
{
    guarded(object, args, &jobClass);
}

void ReadSchedulerCredentialDDL(TObjectDDL& object, const ReaderArgs& args)
{
    guarded(object, args, &credential);
}

void ReadSchedulerProgramDDL(TObjectDDL& object, const ReaderArgs& args)
{
    guarded(object, args, &program);
}

} // namespace tw::ddlreaders

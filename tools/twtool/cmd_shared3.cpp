// Shared engine services: Oracle name resolution, processes and system texts.
#include "twtool.h"

#include "common/ObjectTypes.h"
#include "oracle/ObjectResolution.h"
#include "oracle/OracleSessionDouble.h"
#include "oracle/SchedulerSources.h"
#include "oracle/ServerVersionText.h"
#include "common/AppMessages.h"
#include "platform/process/Processes.h"
#include "platform/system/OSVersion.h"

#include <memory>

namespace {

QString bindText(const QVariant& v)
{
    return v.isNull() ? QStringLiteral("NULL") : v.toString();
}

void printStatements(const tw::OracleSessionDouble& d)
{
    auto& o = twtool::out();
    for (const auto& ex : d.executions()) {
        QStringList binds;
        for (auto it = ex.binds.constBegin(); it != ex.binds.constEnd(); ++it)
            binds << QStringLiteral(":%1=%2").arg(it.key(), bindText(it.value()));
        o << "sql: " << QString(ex.sql).replace(QLatin1Char('\n'), QLatin1Char(' '))
          << (binds.isEmpty() ? QString() : QStringLiteral("  [") + binds.join(QLatin1String(", ")) + QLatin1Char(']'))
          << "\n";
    }
    for (const QString& u : d.unexpected())
        o << "unexpected: " << QString(u).replace(QLatin1Char('\n'), QLatin1Char(' ')) << "\n";
}

// resolve --fixture F [--schema S] [--prefix ALL|DBA] [--dba] [--code-insight] [--no-strip] [--no-follow] [--sql] NAME
int cmdResolve(const QStringList& argsIn)
{
    QStringList args = argsIn;
    const QString fixture = twtool::takeOption(args, QStringLiteral("--fixture"));
    const QString schema = twtool::takeOption(args, QStringLiteral("--schema"), QStringLiteral("SCOTT"));
    const QString prefix = twtool::takeOption(args, QStringLiteral("--prefix"), QStringLiteral("ALL")).toUpper();
    const bool dba = twtool::takeFlag(args, QStringLiteral("--dba"));
    const bool codeInsight = twtool::takeFlag(args, QStringLiteral("--code-insight"));
    const bool noStrip = twtool::takeFlag(args, QStringLiteral("--no-strip"));
    const bool noFollow = twtool::takeFlag(args, QStringLiteral("--no-follow"));
    const bool showSql = twtool::takeFlag(args, QStringLiteral("--sql"));
    if (fixture.isEmpty() || args.size() != 1 || args.first().trimmed().isEmpty() || (prefix != QLatin1String("ALL") && prefix != QLatin1String("DBA"))) {
        twtool::err() << "usage: twtool resolve --fixture F [--schema S] [--prefix ALL|DBA] [--dba] [--code-insight] "
                         "[--no-strip] [--no-follow] [--sql] NAME\n";
        return 2;
    }
    tw::OracleSessionDouble session;
    try {
        session.loadFixture(fixture);
    } catch (const std::exception& e) {
        twtool::err() << e.what() << "\n";
        return 2;
    }
    session.setLogonUserSchemaName(schema);
    QString owner, objectName, dbLink;
    int objectId = 0;
    bool isValid = false;
    tw::ResolveTrace trace;
    auto& o = twtool::out();
    tw::TObjectType kind = tw::ttUnknown;
    try {
        kind = tw::ResolveDBObject(args.first(), owner, objectName, dbLink, prefix,
                                   tw::OracleServerVersionText(&session), &session, dba, objectId, isValid, {},
                                   codeInsight ? tw::CodeInsightExcludedKinds() : tw::TObjectTypeArray{}, !noStrip,
                                   !noFollow, &trace);
    } catch (const std::exception& e) {
        o << "error: " << e.what() << "\n";
        if (showSql)
            printStatements(session);
        return 1;
    }
    o << "owner: " << owner << "\n";
    o << "object: " << objectName << "\n";
    o << "member: " << trace.member << "\n";
    o << "link: " << dbLink << "\n";
    o << "kind: " << tw::ObjectTypeValueName(kind) << "\n";
    if (kind != tw::ttUnknown) {
        o << "object id: " << objectId << "\n";
        o << "valid: " << (isValid ? 1 : 0) << "\n";
    }
    for (const QString& step : trace.synonymChain)
        o << "synonym: " << step << "\n";
    if (trace.synonymLoop)
        o << "error: " << trace.error << "\n";
    if (showSql)
        printStatements(session);
    if (trace.synonymLoop)
        return 1;
    return session.unexpected().isEmpty() ? 0 : 1;
}

// sched-refs --fixture F [--user U] [--version V] [--prefix ALL|DBA] [--keep-generated-rules] [--sql] KIND OWNER NAME:
// the objects-view query over what a scheduler object, rule object or edition refers to.
int cmdSchedRefs(const QStringList& argsIn)
{
    QStringList args = argsIn;
    const QString fixture = twtool::takeOption(args, QStringLiteral("--fixture"));
    const QString user = twtool::takeOption(args, QStringLiteral("--user"), QStringLiteral("SCOTT"));
    const QString versionArg = twtool::takeOption(args, QStringLiteral("--version"));
    const QString prefix = twtool::takeOption(args, QStringLiteral("--prefix"), QStringLiteral("DBA")).toUpper();
    const bool keepGenerated = twtool::takeFlag(args, QStringLiteral("--keep-generated-rules"));
    const bool showSql = twtool::takeFlag(args, QStringLiteral("--sql"));
    const tw::TObjectType kind = args.isEmpty() ? tw::ttUnknown : tw::ObjectTypeFromValueName(args.first());
    if (fixture.isEmpty() || args.size() != 3 || kind == tw::ttUnknown ||
        (prefix != QLatin1String("ALL") && prefix != QLatin1String("DBA"))) {
        twtool::err() << "usage: twtool sched-refs --fixture F [--user U] [--version V] [--prefix ALL|DBA] "
                         "[--keep-generated-rules] [--sql] KIND OWNER NAME\n";
        return 2;
    }
    tw::OracleSessionDouble session;
    try {
        session.loadFixture(fixture);
    } catch (const std::exception& e) {
        twtool::err() << e.what() << "\n";
        return 2;
    }
    session.setLogonUsername(user);
    session.setLogonUserSchemaName(user);
    const QString version = versionArg.isEmpty() ? session.ServerVersionChar().left(3) : versionArg;
    auto query = session.NewQuery();
    try {
        tw::BuildReferencedObjectsQuery(*query, &session, version, prefix, args[1], args[2], kind, !keepGenerated);
    } catch (const std::exception& e) {
        twtool::out() << "error: " << e.what() << "\n";
        if (showSql)
            printStatements(session);
        return 1;
    }
    for (const QString& line : query->SQL())
        twtool::out() << QString(line).replace(QStringLiteral("\r\n"), QStringLiteral("\n")) << "\n";
    if (showSql)
        printStatements(session);
    return session.unexpected().isEmpty() ? 0 : 1;
}

// sysinfo: the operating-system line and the program's version.
int cmdSysInfo(const QStringList& args)
{
    if (!args.isEmpty()) {
        twtool::err() << "usage: twtool sysinfo\n";
        return 2;
    }
    twtool::out() << "os: " << tw::platform::GetOSVersionText() << "\n";
    twtool::out() << "version: Tarnwell " << tw::GetExeVersionText() << "\n";
    return 0;
}

// run [--timeout MS] PROGRAM [ARG...]: starts the program with that argument vector and waits.
int cmdRun(const QStringList& argsIn)
{
    QStringList args = argsIn;
    bool ok = true;
    const int timeout = twtool::takeOption(args, QStringLiteral("--timeout"), QStringLiteral("-1")).toInt(&ok);
    if (args.isEmpty() || !ok) {
        twtool::err() << "usage: twtool run [--timeout MS] PROGRAM [ARG...]\n";
        return 2;
    }
    const QString program = args.takeFirst();
    const tw::platform::ProcessRun run = tw::platform::RunProgramAndWaitFor(program, args, timeout);
    auto& o = twtool::out();
    o << "started=" << (run.started ? 1 : 0) << " timed out=" << (run.timedOut ? 1 : 0) << " exit code=" << run.exitCode
      << "\n";
    if (!run.started)
        o << "error: " << run.error << "\n";
    return run.started ? 0 : 1;
}

} // namespace

TW_COMMAND("sched-refs",
           "--fixture F [--user U] [--version V] [--prefix ALL|DBA] [--keep-generated-rules] [--sql] KIND OWNER NAME"
           "   the objects a scheduler object refers to, as the DDL extraction asks for them (KIND: ttNewJob ...)",
           cmdSchedRefs);
TW_COMMAND("sysinfo", "   the operating-system line and the program's version", cmdSysInfo);
TW_COMMAND("run", "[--timeout MS] PROGRAM [ARG...]   start a program with an argument vector and wait for it", cmdRun);
TW_COMMAND("resolve",
           "--fixture F [--schema S] [--prefix ALL|DBA] [--dba] [--code-insight] [--no-strip] [--no-follow] [--sql] NAME"
           "   what a typed name stands for in the dictionary (fixture: the dictionary double's file)",
           cmdResolve);

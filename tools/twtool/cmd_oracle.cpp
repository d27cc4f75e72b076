#include "tools/twtool/twtool.h"
#include "common/AppHooks.h"
#include "oracle/ConnectionOptions.h"
#include "oracle/DMod.h"
#include "oracle/OracleClient.h"
#include "oracle/OracleErrors.h"
#include "oracle/OracleSessionDouble.h"
#include "oracle/oci/OciSession.h"

#include <memory>

namespace {

// Log lines of the run, printed as they come.
class PrintingSink : public tw::IAppLogSink {
public:
    void log(const QString& text, int level) override
    {
        twtool::out() << "log[" << level << "]: " << QString(text).replace(QLatin1String("\r\n"), QLatin1String("\\r\\n")) << "\n";
    }
};

// Discovery options shared by the client commands.
tw::ClientDiscovery takeDiscovery(QStringList& args)
{
    tw::ClientDiscovery d = tw::ClientDiscovery::fromEnvironment();
    const QString oratab = twtool::takeOption(args, QStringLiteral("--oratab"), QStringLiteral("\x01"));
    if (oratab != QLatin1String("\x01"))
        d.oratab = oratab;
    const QString home = twtool::takeOption(args, QStringLiteral("--oracle-home"), QStringLiteral("\x01"));
    if (home != QLatin1String("\x01"))
        d.oracleHome = home;
    const QString tns = twtool::takeOption(args, QStringLiteral("--tns-admin"), QStringLiteral("\x01"));
    if (tns != QLatin1String("\x01"))
        d.tnsAdmin = tns;
    const QString roots = twtool::takeOption(args, QStringLiteral("--instant-roots"), QStringLiteral("\x01"));
    if (roots != QLatin1String("\x01"))
        d.instantClientRoots = roots.split(QLatin1Char(':'), Qt::SkipEmptyParts);
    return d;
}

} // namespace

// ora-error MESSAGE: the Oracle error code of a message and whether it means a lost session.
static int cmdOraError(const QStringList& args)
{
    if (args.size() != 1) {
        twtool::err() << "usage: twtool ora-error MESSAGE\n";
        return 2;
    }
    const QString code = tw::ExtractOracleErrorCode(args.first());
    twtool::out() << "code=" << code << " fatal=" << (tw::IsFatalOracleError(code) ? 1 : 0) << "\n";
    return 0;
}

// ora-client [discovery options]: homes, libraries, tnsnames.ora and its service names.
static int cmdOraClient(const QStringList& argsIn)
{
    QStringList args = argsIn;
    tw::OracleClient& client = tw::OracleClient::instance();
    client.setDiscovery(takeDiscovery(args));
    const QString home = twtool::takeOption(args, QStringLiteral("--home"));
    if (!args.isEmpty()) {
        twtool::err() << "usage: twtool ora-client [--oratab F] [--oracle-home D] [--tns-admin D] "
                         "[--instant-roots D:D] [--home NAME]\n";
        return 2;
    }
    if (!home.isEmpty())
        client.setCurrentHomeName(home);
    auto& o = twtool::out();
    for (const tw::OracleHome& h : client.homes()) {
        o << "home: " << h.name << " " << h.folder << (h.instantClient ? " (Instant Client)" : "") << "\n";
        for (const QString& lib : h.libraries)
            o << "library: " << lib << "\n";
    }
    if (client.homes().isEmpty())
        o << "no Oracle client found\n";
    o << "current home: " << client.currentHomeName() << "\n";
    o << "home folder: " << client.currentHomeFolder() << "\n";
    o << "tnsnames: " << client.tnsNamesPath() << "\n";
    for (const QString& a : client.serviceNames())
        o << "alias: " << a << "\n";
    return 0;
}

// ora-logon [--fixture F] USER/PASSWORD@DB [--as MODE]: DoConnect without a window.
static int cmdOraLogon(const QStringList& argsIn)
{
    QStringList args = argsIn;
    const QString fixture = twtool::takeOption(args, QStringLiteral("--fixture"));
    const QString as = twtool::takeOption(args, QStringLiteral("--as"), QStringLiteral("NORMAL"));
    const QString homeName = twtool::takeOption(args, QStringLiteral("--home"));
    const bool unattended = twtool::takeFlag(args, QStringLiteral("--unattended"));
    tw::ClientDiscovery discovery = takeDiscovery(args);
    if (args.size() != 1) {
        twtool::err() << "usage: twtool ora-logon [--fixture F] [--as MODE] [--home NAME] [--unattended] "
                         "[discovery options] USER/PASSWORD@DB\n";
        return 2;
    }
    const QString spec = args.first();
    const qsizetype at = spec.lastIndexOf(QLatin1Char('@'));
    const QString account = at < 0 ? spec : spec.left(at);
    const QString database = at < 0 ? QString() : spec.mid(at + 1);
    const qsizetype slash = account.indexOf(QLatin1Char('/'));
    const QString user = slash < 0 ? account : account.left(slash);
    const QString password = slash < 0 ? QString() : account.mid(slash + 1);

    PrintingSink sink;
    tw::setAppLogSink(&sink);
    tw::unattendedRunState().CommandLineRun = unattended;
    tw::unattendedRunState().DialogsSuppressed = unattended;
    tw::OracleClient& client = tw::OracleClient::instance();
    client.setDiscovery(discovery);

    std::unique_ptr<tw::OracleSession> session;
    tw::OracleSessionDouble* dbl = nullptr;
    try {
        if (!fixture.isEmpty()) {
            auto d = std::make_unique<tw::OracleSessionDouble>();
            d->setConnected(false);
            d->loadFixture(fixture);
            dbl = d.get();
            session = std::move(d);
        } else {
            session = std::make_unique<tw::oci::OciSession>(&client);
        }
    } catch (const std::exception& e) {
        twtool::err() << e.what() << "\n";
        tw::setAppLogSink(nullptr);
        return 2;
    }
    int rc = 1;
    {
        tw::TDM dm(*session, nullptr, &client);
        bool passwordFocus = false;
        auto& o = twtool::out();
        try {
            const bool ok = dm.DoConnect(user, password, database, database, as, homeName, tw::TDBType(QString()),
                                         passwordFocus, true);
            rc = ok ? 0 : 1;
        } catch (const tw::EOracleError& e) {
            o << "error: " << e.errorCode() << " " << e.message() << "\n";
        } catch (const std::exception& e) {
            o << "error: " << e.what() << "\n";
        }
        o << "connected=" << (session->Connected() ? 1 : 0) << "\n";
        o << "status:" << dm.host().MainStatusText(tw::MainStatus::Connection) << "\n";
        o << "password focus=" << (passwordFocus ? 1 : 0) << "\n";
        if (session->Connected()) {
            o << "connection: " << dm.ConnectionString() << " as " << tw::ConnectAsText(session->ConnectAs()) << "\n";
            o << "server version: " << session->ServerVersionChar() << "\n";
            o << "view prefix: " << dm.SysViewPrefix() << "\n";
        }
        if (unattended)
            o << "outcome=0x" << QString::number(tw::unattendedRunState().Outcome, 16) << "\n";
        if (dbl) {
            for (const auto& ex : dbl->executions()) {
                QStringList binds;
                for (auto it = ex.binds.constBegin(); it != ex.binds.constEnd(); ++it)
                    binds << QStringLiteral(":%1=%2").arg(it.key(), it.value().toString());
                o << "sql: " << QString(ex.sql).replace(QLatin1Char('\n'), QLatin1Char(' '))
                  << (binds.isEmpty() ? QString() : QStringLiteral("  [") + binds.join(QLatin1String(", ")) + QLatin1Char(']'))
                  << "\n";
            }
        }
    }
    tw::setAppLogSink(nullptr);
    return rc;
}

TW_COMMAND("ora-error", "MESSAGE   Oracle error code of a message and whether it is fatal", cmdOraError);
TW_COMMAND("ora-client", "[--oratab F] [--oracle-home D] [--tns-admin D]   Oracle homes, libraries and tnsnames",
           cmdOraClient);
TW_COMMAND("ora-logon", "[--fixture F] USER/PASSWORD@DB [--as MODE]   logon as the program does, without a window",
           cmdOraLogon);

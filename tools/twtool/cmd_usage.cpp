#include "tools/twtool/twtool.h"

#include "analysisrun/ClickStatistics.h"
#include "app/HttpClient.h"
#include "app/ProductInfo.h"
#include "platform/shm/UsageLogLock.h"

#include <QObject>

#include <thread>

namespace {

// Common options: --data DIR (the user data folder of the log), --lock-folder
// DIR (the folder the lock is named after; default the executable's),
// --clock DAYS (a fixed local date-time as a day count).
bool openLog(QStringList& args, std::unique_ptr<tw::TExecutedActionLog>& log) {
    const QString data = twtool::takeOption(args, QStringLiteral("--data"));
    const QString lockFolder = twtool::takeOption(args, QStringLiteral("--lock-folder"));
    const QString clock = twtool::takeOption(args, QStringLiteral("--clock"));
    if (!lockFolder.isEmpty())
        tw::SetUsageLogLockFolder(lockFolder);
    if (!clock.isEmpty()) {
        const double at = clock.toDouble();
        tw::SetUsageClock([at] { return at; });
    }
    try {
        tw::OpenUsageLogLock();
    } catch (const std::exception& e) {
        twtool::err() << "twtool usage: " << e.what() << "\n";
        return false;
    }
    log = std::make_unique<tw::TExecutedActionLog>(data);
    return true;
}

int cmdUsageExec(const QStringList& argsIn) {
    QStringList args = argsIn;
    std::unique_ptr<tw::TExecutedActionLog> log;
    const int count = twtool::takeOption(args, QStringLiteral("--count"), QStringLiteral("1")).toInt();
    if (!openLog(args, log) || args.size() != 2) {
        twtool::err() << "usage: twtool usage-exec [--data DIR] [--lock-folder DIR] [--clock DAYS] [--count N] MODULE ACTION\n";
        return 2;
    }
    // A form of class MODULE that owns an action named ACTION.
    QObject form;
    form.setProperty("tw_class", args[0]);
    QObject action(&form);
    action.setObjectName(args[1]);
    for (int i = 0; i < count; ++i)
        tw::WriteActionExecute(log.get(), &action, true);
    return 0;
}

int cmdUsageJson(const QStringList& argsIn) {
    QStringList args = argsIn;
    std::unique_ptr<tw::TExecutedActionLog> log;
    if (!openLog(args, log))
        return 2;
    twtool::out() << log->GetJSONStat() << "\n";
    return 0;
}

int cmdUsageHold(const QStringList& argsIn) {
    QStringList args = argsIn;
    std::unique_ptr<tw::TExecutedActionLog> log;
    if (!openLog(args, log) || args.isEmpty()) {
        twtool::err() << "usage: twtool usage-hold [--lock-folder DIR] SECONDS\n";
        return 2;
    }
    if (!tw::TakeUsageLogLock()) {
        twtool::err() << "twtool usage-hold: the lock is held by another process\n";
        return 1;
    }
    twtool::out() << "holding\n";
    twtool::out().flush();
    std::this_thread::sleep_for(std::chrono::milliseconds(int(args.last().toDouble() * 1000)));
    tw::ReleaseUsageLogLock();
    return 0;
}

// --server URL (the script folder) --cafile PEM --key KEY --customer ID --guid G --version A.B.C.D
int cmdUsageSend(const QStringList& argsIn) {
    QStringList args = argsIn;
    tw::TVralUpload u;
    u.ScriptsUrl = twtool::takeOption(args, QStringLiteral("--server"));
    if (!u.ScriptsUrl.isEmpty() && !u.ScriptsUrl.endsWith(u'/'))
        u.ScriptsUrl += u'/';
    const QString ca = twtool::takeOption(args, QStringLiteral("--cafile"));
    if (!ca.isEmpty())
        tw::SetHttpCaBundleFile(ca);
    const QString key = twtool::takeOption(args, QStringLiteral("--key"));
    if (!key.isEmpty())
        tw::SetStatisticsHashKey(key);
    u.CustomerID = twtool::takeOption(args, QStringLiteral("--customer"));
    u.GUID = twtool::takeOption(args, QStringLiteral("--guid"));
    u.ProductVersion = twtool::takeOption(args, QStringLiteral("--version"));
    std::unique_ptr<tw::TExecutedActionLog> log;
    if (u.ScriptsUrl.isEmpty() || !openLog(args, log)) {
        twtool::err() << "usage: twtool usage-send --server URL [--cafile PEM] [--key KEY] [--customer ID] [--guid G] "
                         "[--version A.B.C.D] [--data DIR] [--lock-folder DIR]\n";
        return 2;
    }
    if (u.ProductVersion.isEmpty()) {
        const tw::TVersionValue v = tw::ExeVersion();
        u.ProductVersion = QStringLiteral("%1.%2.%3.%4").arg(v.Major).arg(v.Minor).arg(v.Release).arg(v.Build);
    }
    if (!tw::TSendVralStatThread::Start(log.get(), u))
        return 1;
    tw::TSendVralStatThread::WaitForEnd();
    return 0;
}

} // namespace

TW_COMMAND("usage-exec", "usage-exec [--data DIR] [--lock-folder DIR] [--clock DAYS] [--count N] MODULE ACTION",
           cmdUsageExec);
TW_COMMAND("usage-json", "usage-json [--data DIR] [--lock-folder DIR]", cmdUsageJson);
TW_COMMAND("usage-hold", "usage-hold [--lock-folder DIR] SECONDS", cmdUsageHold);
TW_COMMAND("usage-send", "usage-send --server URL [--cafile PEM] [--key KEY] [--customer ID] [--guid G] [--version V]",
           cmdUsageSend);

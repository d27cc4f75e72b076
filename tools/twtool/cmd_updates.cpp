// Updates: the check against the server or a folder, the folder source's
// list, and the installation of downloaded packages, on the product's code.
#include "tools/twtool/twtool.h"

#include "app/HttpClient.h"
#include "common/AppHooks.h"
#include "ui/support-desk/SupportProtocol.h"
#include "ui/support-desk/UpdateInstall.h"
#include "ui/support-desk/UpdateList.h"

#include <QDir>

using namespace tw;

namespace {

bool parseVersion(const QString& text, TVersionValue& v)
{
    const QStringList p = text.split(QLatin1Char('.'));
    if (p.size() != 4)
        return false;
    bool ok[4];
    v.Major = quint16(p[0].toUInt(&ok[0]));
    v.Minor = quint16(p[1].toUInt(&ok[1]));
    v.Release = quint16(p[2].toUInt(&ok[2]));
    v.Build = quint16(p[3].toUInt(&ok[3]));
    return ok[0] && ok[1] && ok[2] && ok[3];
}

void logToStderr()
{
    SetUpdatesLogSink([](int level, const QString& text) {
        if (!text.isEmpty())
            twtool::err() << "log[" << level << "]: " << text << "\n";
    });
}

int cmdCheck(const QStringList& argsIn)
{
    QStringList args = argsIn;
    TOSDSharedInfo info = OSDSharedInfo();
    const QString url = twtool::takeOption(args, QStringLiteral("--url"));
    const QString ca = twtool::takeOption(args, QStringLiteral("--ca"));
    const QString version = twtool::takeOption(args, QStringLiteral("--version"));
    const QString folder = twtool::takeOption(args, QStringLiteral("--folder"));
    info.FCustomerID = twtool::takeOption(args, QStringLiteral("--customer"), info.FCustomerID);
    info.FUniqueID = twtool::takeOption(args, QStringLiteral("--uid"), info.FUniqueID);
    info.FVersionKindID = twtool::takeOption(args, QStringLiteral("--kind"), QString::number(info.FVersionKindID)).toInt();
    if (!args.isEmpty() || (url.isEmpty() && folder.isEmpty()) || (!version.isEmpty() && !parseVersion(version, info.FVersion))) {
        twtool::err() << "usage: twtool updates-check (--url SCRIPTS_URL [--ca FILE] | --folder F) [--version A.B.C.D]\n"
                         "                            [--customer ID] [--uid ID] [--kind N]\n";
        return 2;
    }
    if (!url.isEmpty())
        info.FScriptsUrl = url.endsWith(QLatin1Char('/')) ? url : url + QLatin1Char('/');
    if (info.FRegistryKey.isEmpty())
        info.FRegistryKey = SupportDeskRegistryKey(QStringLiteral("Tarnwell"));
    SetOSDSharedInfo(info);
    if (!ca.isEmpty())
        SetHttpCaBundleFile(ca);
    logToStderr();
    SetOQkStatusSink([](const QString& text, bool, int panel, bool error, bool) {
        twtool::err() << "status[" << panel << (error ? ",error" : "") << "]: " << text << "\n";
    });
    TUpdateSource source;
    source.FromWebSite = folder.isEmpty();
    source.Folder = folder;
    bool failed = false;
    const int result = CheckForNewUpdates(failed, info, source);
    twtool::out() << result << "\n";
    return 0;
}

int cmdList(const QStringList& argsIn)
{
    QStringList args = argsIn;
    const QString folder = twtool::takeOption(args, QStringLiteral("--folder"));
    const QString version = twtool::takeOption(args, QStringLiteral("--version"));
    const QString product = twtool::takeOption(args, QStringLiteral("--product"), QStringLiteral("1"));
    if (!args.isEmpty() || folder.isEmpty() || version.isEmpty()) {
        twtool::err() << "usage: twtool updates-list --folder F --version A.B.C.D [--product ID]\n";
        return 2;
    }
    QString list, path, majorMinor;
    BuildUpdateListFromFolder(list, version, product, folder, {}, path, majorMinor);
    twtool::out() << list << "\n";
    return 0;
}

int cmdInstall(const QStringList& argsIn)
{
    QStringList args = argsIn;
    TUpdateEnvironment& env = UpdateEnvironment();
    auto slash = [](QString f) { return f.isEmpty() || f.endsWith(QLatin1Char('/')) ? f : f + QLatin1Char('/'); };
    env.UserDataFolder = slash(twtool::takeOption(args, QStringLiteral("--user-data"), env.UserDataFolder));
    env.ProgramFolder = slash(twtool::takeOption(args, QStringLiteral("--program-folder"), env.ProgramFolder));
    env.VersionText = twtool::takeOption(args, QStringLiteral("--version"), env.VersionText);
    env.TempFolder = twtool::takeOption(args, QStringLiteral("--temp"), env.TempFolder);
    if (!args.isEmpty() || env.UserDataFolder.isEmpty()) {
        twtool::err() << "usage: twtool updates-install --user-data D [--program-folder P] [--version A.B.C.D] [--temp T]\n";
        return 2;
    }
    logToStderr();
    const bool ok = InstallDownloadedUpdates();
    twtool::out() << (ok ? "true" : "false") << "\n";
    return ok ? 0 : 1;
}

} // namespace

TW_COMMAND("updates-check", "check the server or a folder for a newer version (0 newer, 3 none, 1 failed)", cmdCheck);
TW_COMMAND("updates-list", "the update list the folder source builds", cmdList);
TW_COMMAND("updates-install", "stage the downloaded updates and start the package updater", cmdInstall);

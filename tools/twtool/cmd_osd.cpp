#include "tools/twtool/twtool.h"

#include "app/HttpClient.h"
#include "ui/support-desk/SupportBridge.h"
#include "ui/support-desk/SupportProtocol.h"

namespace {

// Identity from the options: --server URL (script folder), --cafile PEM,
// --customer ID, --user-id ID, --uid UID, --data FOLDER, --version A.B.C.D.
tw::TOSDSharedInfo takeIdentity(QStringList& args) {
    tw::TOSDSharedInfo info;
    info.FScriptsUrl = twtool::takeOption(args, QStringLiteral("--server"));
    if (!info.FScriptsUrl.isEmpty() && !info.FScriptsUrl.endsWith(u'/'))
        info.FScriptsUrl += u'/';
    const QString ca = twtool::takeOption(args, QStringLiteral("--cafile"));
    if (!ca.isEmpty())
        tw::SetHttpCaBundleFile(ca);
    info.FCustomerID = twtool::takeOption(args, QStringLiteral("--customer"), QStringLiteral("C1"));
    info.FUniqueID = twtool::takeOption(args, QStringLiteral("--uid"), QStringLiteral("U1"));
    info.FUserDataFolder = twtool::takeOption(args, QStringLiteral("--data"));
    info.FRegistryKey = tw::SupportDeskRegistryKey(QStringLiteral("Tarnwell"));
    const QString version = twtool::takeOption(args, QStringLiteral("--version"));
    tw::TVersionParts p;
    if (!version.isEmpty() && tw::ParseVersionParts(version, p)) {
        info.FVersion.Major = quint16(p[0]);
        info.FVersion.Minor = quint16(p[1]);
        info.FVersion.Release = quint16(p[2]);
        info.FVersion.Build = quint16(p[3]);
    }
    const QString user = twtool::takeOption(args, QStringLiteral("--user-id"));
    tw::SetOSDSharedInfo(info);
    if (!info.FUserDataFolder.isEmpty())
        tw::LoadWebMessageSender();
    if (!user.isEmpty()) {
        tw::TWebMessageSender s = tw::OSDSharedInfo().FWebMessageSender;
        s.User_Id = user;
        tw::SetWebMessageSender(s);
    }
    tw::SetOQkStatusSink([](const QString& text, bool, int panel, bool error, bool internet) {
        twtool::out() << "status panel=" << panel << (error ? " error" : "") << (internet ? " internet" : "") << ": "
                      << text << "\n";
    });
    return info;
}

int cmdOsd(const QStringList& argsIn) {
    QStringList args = argsIn;
    if (args.isEmpty()) {
        twtool::err() << "usage: twtool osd [options] count-messages|count-news|register|verify|remaining-time\n";
        return 2;
    }
    if (args.first() == u"remaining-time") {
        if (args.size() != 4)
            return 2;
        twtool::out() << tw::FormatRemainingTime(args[1].toLongLong(), args[2].toLongLong(), args[3].toLongLong())
                      << "\n";
        return 0;
    }
    takeIdentity(args);
    if (args.isEmpty())
        return 2;
    const QString what = args.first();
    if (what == u"count-messages" || what == u"count-news") {
        bool error = false;
        const int n = what == u"count-messages" ? tw::CheckMessagesCount(error, true) : tw::CheckNewsCount(error, true);
        twtool::out() << "count=" << n << (error ? " error" : "") << "\n";
        return error ? 1 : 0;
    }
    if (what == u"register" || what == u"verify") {
        const bool ok = what == u"register" ? tw::RegisterSupportDeskUser(true)
                                            : tw::RegisterOrVerifySupportDeskUser(true);
        twtool::out() << (ok ? "ok" : "failed") << " user_id=" << tw::OSDSharedInfo().FWebMessageSender.User_Id
                      << "\n";
        return ok ? 0 : 1;
    }
    twtool::err() << "unknown osd command: " << what << "\n";
    return 2;
}

TW_COMMAND("osd", "osd [--server URL --cafile PEM --customer ID --user-id ID --data DIR --version A.B.C.D] "
                  "count-messages|count-news|register|verify | osd remaining-time MS DONE TOTAL",
           cmdOsd);

} // namespace

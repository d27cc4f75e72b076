#include "tools/twtool/twtool.h"

#include "app/HttpClient.h"
#include "ui/support-desk/OSDCheckThread.h"
#include "ui/support-desk/SupportBridge.h"
#include "ui/support-desk/SupportProtocol.h"
#include "ui/support-desk/WebInfoStore.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QThread>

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

// Prints what the main window would receive from one background check.
class CheckPrinter : public QObject {
public:
    bool event(QEvent* e) override {
        if (e->type() == tw::TOSDCheckEvent::eventType()) {
            auto* m = static_cast<tw::TOSDCheckEvent*>(e);
            twtool::out() << QStringLiteral("message 0x%1 %2 %3").arg(m->Message, 0, 16).arg(m->WParam).arg(m->LParam)
                          << (m->Text.isEmpty() ? QString() : QStringLiteral(" ") + m->Text) << "\n";
            return true;
        }
        if (e->type() == tw::TOSDStatusEvent::eventType()) {
            auto* s = static_cast<tw::TOSDStatusEvent*>(e);
            twtool::out() << "status panel=" << s->Status.PanelIndex << ": "
                          << tw::UpdateCheckStatusText(s->Status.Text, s->Status.PanelIndex, s->Status.Error) << "\n";
            return true;
        }
        return QObject::event(e);
    }
};

int runCheck(QStringList args) {
    const bool messages = !twtool::takeFlag(args, QStringLiteral("--no-messages"));
    const bool updates = !twtool::takeFlag(args, QStringLiteral("--no-updates"));
    CheckPrinter printer;
    tw::SetOQkMainWindow(&printer);
    tw::StartOQkCheckThread(messages, updates, false);
    while (tw::IsOQkCheckThreadRunning())
        QThread::msleep(10);
    tw::StopOQkCheckThread();
    QCoreApplication::sendPostedEvents(&printer);
    tw::SetOQkMainWindow(nullptr);
    return 0;
}

QString itemLine(const tw::TWebInfo& w) {
    return QStringLiteral("id=%1 realid=%2 posted=%3 direction=%4 read=%5 subject=%6")
        .arg(w.ID)
        .arg(w.RealID)
        .arg(tw::FormatStoredDateTime(w.Posted), w.DirectionAsString(), w.WasRead ? "yes" : "no", w.Subject);
}

// Loads the store, copies it into a new file beside it, reloads that and compares.
int storeRoundTrip(const QString& file) {
    const QFileInfo fi(file);
    tw::TWebInfoList list(tw::TWebInfoType::witMessages, fi.absolutePath(), fi.fileName());
    const QString copyName = fi.fileName() + QStringLiteral(".roundtrip.xml");
    QFile::remove(fi.absolutePath() + u'/' + copyName);
    {
        tw::TWebInfoList copy(tw::TWebInfoType::witMessages, fi.absolutePath(), copyName);
        copy.InsertFromAnotherList(list);
        copy.SaveChangesToFile();
    }
    tw::TWebInfoList back(tw::TWebInfoType::witMessages, fi.absolutePath(), copyName);
    bool same = back.Count() == list.Count();
    for (int i = 0; i < list.Count(); ++i) {
        twtool::out() << itemLine(list.Item(i)) << "\n";
        if (same) {
            const tw::TWebInfo& a = list.Item(i);
            const tw::TWebInfo& b = back.Item(i);
            same = a.RealID == b.RealID && a.Posted == b.Posted && a.Received == b.Received &&
                   a.Subject == b.Subject && a.Contents == b.Contents && a.Direction == b.Direction &&
                   a.FirstName == b.FirstName && a.LastName == b.LastName && a.Email == b.Email &&
                   a.MessageHistory == b.MessageHistory && a.AttachedFiles == b.AttachedFiles;
        }
    }
    twtool::out() << (same ? "roundtrip ok " : "roundtrip differs ") << list.Count() << " items\n";
    return same ? 0 : 1;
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
    if (args.first() == u"store-roundtrip") {
        if (args.size() != 2)
            return 2;
        return storeRoundTrip(args[1]);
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
    if (what == u"check")
        return runCheck(args.mid(1));
    twtool::err() << "unknown osd command: " << what << "\n";
    return 2;
}

TW_COMMAND("osd", "osd [--server URL --cafile PEM --customer ID --user-id ID --data DIR --version A.B.C.D] "
                  "count-messages|count-news|register|verify|check [--no-messages] [--no-updates] | osd store-roundtrip FILE | osd remaining-time MS DONE TOTAL",
           cmdOsd);

} // namespace

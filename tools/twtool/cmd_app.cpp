#include "tools/twtool/twtool.h"

#include "app/DebugLog.h"
#include "app/ProductInfo.h"

#include <QDir>

// Writes a few entries into DIR/log-demo.log and ends without flushing: the
// log's shutdown writes what is still queued.
static int cmdLogDemo(const QStringList& args)
{
    if (args.size() != 1) {
        twtool::err() << "usage: twtool log-demo DIR\n";
        return 2;
    }
    const QString path = QDir(args.first()).absoluteFilePath(QStringLiteral("log-demo.log"));
    tw::ComPtr<tw::IDebugLog> log = tw::NewDebugLog(path, tw::llInfo, tw::TLogTypes{tw::ltFile});
    log->SetAppVersion(QStringLiteral("Tw ") + tw::VersionLongText(tw::ExeVersion()));
    log->SetAddAppVersion(true);
    log->Log(tw::llInfo, QStringLiteral("log demo started"));
    log->Log(tw::llError, QStringLiteral("an error\r\nwith a second line\r\nand a third"));
    log->Log(tw::llDebug, QStringLiteral("not written: above the file's level"));
    for (int i = 1; i <= 100; ++i)
        log->LogFmt(tw::llInfo, QStringLiteral("entry %d of %d"), {i, 100});
    twtool::out() << path << "\n";
    return 0;
}

TW_COMMAND("log-demo", "DIR   writes a demonstration debug log into DIR/log-demo.log", cmdLogDemo);

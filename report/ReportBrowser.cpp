#include "report/ReportBrowser.h"

#include "app/Preferences.h"

#include <QFileInfo>
#include <QProcess>
#include <QUrl>

namespace tw {

int OpenFileInBrowser(const QString& fileName, int mode)
{
    const QString path =
        fileName.startsWith(QLatin1String("file:"), Qt::CaseInsensitive) ? QUrl(fileName).toLocalFile() : fileName;
    if (!QFileInfo::exists(path))
        return 2;
    const QString exe = mode == 1 ? QString() : GlobalPreferencesRec().Doc_ExternalBrowserExe.trimmed();
    const QFileInfo browser(exe);
    bool started = false;
    if (!exe.isEmpty() && browser.isFile() && browser.isExecutable())
        started = QProcess::startDetached(browser.absoluteFilePath(), {QFileInfo(path).absoluteFilePath()});
    else
        started = QProcess::startDetached(QStringLiteral("xdg-open"), {QFileInfo(path).absoluteFilePath()});
    return started ? 33 : 10;
}

} // namespace tw

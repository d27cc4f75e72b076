#include "common/ShellChecks.h"
#include "common/AppMessages.h"
#include "common/TextFields.h"
#include "platform/rtl/Format.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTextStream>

namespace tw {

QString ShellExecErrorText(int code)
{
    switch (code) {
    case 0: return QStringLiteral("The operating system is out of memory or resources");
    case 2: return QStringLiteral("The specified file was not found");
    case 3: return QStringLiteral("The specified path was not found");
    case 5: return QStringLiteral("The operating system denied access to the specified file");
    case 8: return QStringLiteral("There was not enough memory to complete the operation");
    case 11: return QStringLiteral("The .EXE file is invalid (non-Win32 .EXE or error in .EXE image)");
    case 26: return QStringLiteral("A sharing violation occurred");
    case 27: return QStringLiteral("The filename association is incomplete or invalid");
    case 28: return QStringLiteral("The DDE transaction could not be completed because the request timed out");
    case 29: return QStringLiteral("The DDE transaction failed");
    case 30:
        return QStringLiteral(
            "The DDE transaction could not be completed because other DDE transactions were being processed");
    case 31: return QStringLiteral("There is no application associated with the given filename extension");
    case 32: return QStringLiteral("The specified dynamic-link library was not found");
    default: return QString();
    }
}

bool CheckShellExecResult(int code, bool silent)
{
    const QString text = ShellExecErrorText(code);
    if (text.isEmpty())
        return true;
    if (!silent)
        AppMessageBox(text, mtError, mbOKOnly);
    return false;
}

QString ProgramFileOfCommand(const QString& command)
{
    const QString c = command.trimmed();
    if (c.isEmpty())
        return QString();
    if (c.startsWith(QLatin1Char('"'))) {
        const qsizetype close = c.indexOf(QLatin1Char('"'), 1);
        return close < 0 ? QString() : c.mid(1, close - 1);
    }
    const qsizetype blank = c.indexOf(QLatin1Char(' '));
    return blank < 0 ? QString() : c.left(blank);
}

namespace {

QStringList xdgDirs(const char* homeVar, const QString& homeDefault, const char* dirsVar, const QString& dirsDefault)
{
    const QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    QStringList r;
    const QString home = env.value(QLatin1String(homeVar));
    r << (home.isEmpty() ? QDir::homePath() + homeDefault : home);
    const QString dirs = env.value(QLatin1String(dirsVar), dirsDefault);
    for (const QString& d : dirs.split(QLatin1Char(':'), Qt::SkipEmptyParts))
        r << d;
    return r;
}

// The value of `key` in `section` of a desktop-entry style file.
QString iniValue(const QString& file, const QString& section, const QString& key)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    QTextStream in(&f);
    bool inSection = false;
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            inSection = line == QLatin1Char('[') + section + QLatin1Char(']');
            continue;
        }
        if (inSection && line.startsWith(key + QLatin1Char('=')))
            return line.mid(key.size() + 1).trimmed();
    }
    return QString();
}

QString resolveProgram(const QString& program)
{
    if (program.isEmpty())
        return QString();
    if (QFileInfo(program).isAbsolute())
        return QFileInfo::exists(program) ? program : QString();
    return QStandardPaths::findExecutable(program);
}

QString desktopDefaultBrowser()
{
    const QStringList configDirs = xdgDirs("XDG_CONFIG_HOME", QStringLiteral("/.config"), "XDG_CONFIG_DIRS",
                                           QStringLiteral("/etc/xdg"));
    const QStringList dataDirs = xdgDirs("XDG_DATA_HOME", QStringLiteral("/.local/share"), "XDG_DATA_DIRS",
                                         QStringLiteral("/usr/local/share:/usr/share"));
    QStringList lists;
    for (const QString& d : configDirs)
        lists << d + QStringLiteral("/mimeapps.list");
    for (const QString& d : dataDirs)
        lists << d + QStringLiteral("/applications/mimeapps.list");
    QString desktop;
    for (const QString& l : lists) {
        desktop = iniValue(l, QStringLiteral("Default Applications"), QStringLiteral("x-scheme-handler/http"));
        if (!desktop.isEmpty())
            break;
    }
    desktop = desktop.section(QLatin1Char(';'), 0, 0).trimmed();
    if (desktop.isEmpty() || desktop.contains(QLatin1Char('/')) || desktop.contains(QLatin1String("..")))
        return QString();
    for (const QString& d : dataDirs) {
        const QString file = d + QStringLiteral("/applications/") + desktop;
        if (!QFileInfo::exists(file))
            continue;
        const QString exec = iniValue(file, QStringLiteral("Desktop Entry"), QStringLiteral("Exec"));
        // "firefox %u": the program before the first blank, as with a registered command.
        QString program = ProgramFileOfCommand(exec);
        if (program.isEmpty())
            program = exec;
        return resolveProgram(program);
    }
    return QString();
}

} // namespace

QString DefaultBrowserPath()
{
    QString path = desktopDefaultBrowser();
    if (path.isEmpty()) {
        const QString browser = qEnvironmentVariable("BROWSER").section(QLatin1Char(':'), 0, 0).trimmed();
        path = resolveProgram(browser);
    }
    if (path.isEmpty()) {
        for (const char* name : {"firefox", "firefox-esr", "chromium", "google-chrome", "epiphany-browser",
                                 "konqueror"}) {
            path = QStandardPaths::findExecutable(QLatin1String(name));
            if (!path.isEmpty())
                break;
        }
    }
    return !path.isEmpty() && QFileInfo::exists(path) ? path : QString();
}

bool IsValidEmail(const QString& text)
{
    const qsizetype at = text.indexOf(QLatin1Char('@'));
    if (at < 0)
        return false;
    auto allowed = [](QStringView s) {
        for (QChar c : s) {
            const char16_t u = c.unicode();
            if (!(u == '-' || u == '.' || u == '_' || (u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') ||
                  (u >= 'a' && u <= 'z')))
                return false;
        }
        return true;
    };
    const QStringView local = QStringView(text).left(at);
    const QStringView domain = QStringView(text).mid(at + 1);
    if (!allowed(local) || !allowed(domain))
        return false;
    const qsizetype dot = domain.indexOf(QLatin1Char('.'));
    return dot > 0 && dot < domain.size() - 1;
}

int FilterIndexOfExtension(const QString& filter, const QString& extension)
{
    const QString f = UpperCodeUnits(filter.trimmed());
    const QString e = UpperCodeUnits(extension.trimmed());
    const qsizetype at = f.indexOf(QStringLiteral("*.") + e);
    if (at < 0)
        return 0;
    const int bars = static_cast<int>(QStringView(f).left(at).count(QLatin1Char('|')));
    return bars == 0 ? 0 : bars / 2 + 1;
}

rtl::TDateTime TextToDateTimeValue(const QString& text)
{
    const rtl::FormatSettings& fs = rtl::formatSettings();
    double v = 0;
    if (rtl::TryStrToFloat(text, v, fs))
        return v;
    QString changed = text;
    for (QChar& c : changed) {
        if (c != QLatin1Char('-') && !(c >= QLatin1Char('0') && c <= QLatin1Char('9'))) {
            c = fs.decimalSeparator;
            break;
        }
    }
    if (rtl::TryStrToFloat(changed, v, fs))
        return v;
    WriteAppLog(nullptr,
                rtl::Format(QStringLiteral("Cannot convert value %s to date. Current separator: %s"),
                            {changed, QString(fs.decimalSeparator)}),
                true);
    return rtl::Now();
}

} // namespace tw

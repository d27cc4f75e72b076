#include "app/ProductInfo.h"

#include "TarnwellVersion.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <climits>
#include <unistd.h>

namespace tw {

namespace {
const QString kProductName = QStringLiteral("Tarnwell");

QString envPath(const char* name)
{
    const QString v = qEnvironmentVariable(name);
    // XDG: relative values are invalid and must be ignored.
    return v.startsWith(QLatin1Char('/')) ? v : QString();
}

QString homeDir()
{
    const QString h = qEnvironmentVariable("HOME");
    return h.isEmpty() ? QDir::homePath() : h;
}
} // namespace

QString VersionLongText(const TVersionValue& v)
{
    QString s = QStringLiteral("%1.%2").arg(v.Major).arg(v.Minor);
    if (v.FKind == TApplicationVersionKind::Beta && !v.Stage.isEmpty())
        s += QLatin1Char(' ') + v.Stage;
    s += QStringLiteral(" [Release %1 Build %2]").arg(v.Release).arg(v.Build);
    s += QLatin1Char(' ') + (v.FPlatformBits.isEmpty() ? QStringLiteral("(64-bit)") : v.FPlatformBits);
    return s;
}

TVersionValue ExeVersion()
{
    TVersionValue v;
    v.Major = TW_VERSION_MAJOR;
    v.Minor = TW_VERSION_MINOR;
    v.Release = TW_VERSION_RELEASE;
    v.Build = TW_VERSION_BUILD;
    v.Stage = QStringLiteral(TW_VERSION_STAGE);
    v.FKind = static_cast<TApplicationVersionKind>(TW_VERSION_KIND);
    v.FPlatformBits = sizeof(void*) == 8 ? QStringLiteral("(64-bit)") : QStringLiteral("(32-bit)");
    return v;
}

QString ExeFilePath()
{
    char buf[PATH_MAX + 1];
    const ssize_t n = ::readlink("/proc/self/exe", buf, PATH_MAX);
    if (n <= 0)
        return QString();
    buf[n] = '\0';
    return QString::fromLocal8Bit(buf, n);
}

QString ExpandEnvironmentVars(const QString& text)
{
    QString r;
    r.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c != QLatin1Char('$') || i + 1 >= text.size()) {
            r += c;
            continue;
        }
        int start = i + 1, end;
        bool braced = text.at(start) == QLatin1Char('{');
        if (braced) {
            end = text.indexOf(QLatin1Char('}'), start + 1);
            if (end < 0) {
                r += c;
                continue;
            }
            ++start;
        } else {
            end = start;
            while (end < text.size() && (text.at(end).isLetterOrNumber() || text.at(end) == QLatin1Char('_'))
                   && text.at(end).unicode() < 128)
                ++end;
        }
        const QString name = text.mid(start, end - start);
        if (name.isEmpty()) {
            r += c;
            continue;
        }
        // An unknown variable stays as written, as the platform's expansion leaves it.
        if (qEnvironmentVariableIsSet(name.toLocal8Bit().constData()))
            r += qEnvironmentVariable(name.toLocal8Bit().constData());
        else
            r += text.mid(i, (braced ? end + 1 : end) - i);
        i = braced ? end : end - 1;
    }
    return r;
}

QString PrepareFolderPath(const QString& path)
{
    QString p = path;
    if (p.size() >= 2 && p.startsWith(QLatin1Char('"')) && p.endsWith(QLatin1Char('"')))
        p = p.mid(1, p.size() - 2);
    p = ExpandEnvironmentVars(p);
    if (!p.isEmpty() && !p.endsWith(QLatin1Char('/')))
        p += QLatin1Char('/');
    return p;
}

QString JoinFolder(const QString& folder, const QString& name)
{
    QString f = folder;
    if (!f.isEmpty() && !f.endsWith(QLatin1Char('/')))
        f += QLatin1Char('/');
    QString n = name;
    if (n.size() >= 2 && (n.startsWith(QLatin1Char('\\')) || n.startsWith(QLatin1Char('/'))))
        n.remove(0, 1);
    return f + n;
}

QString FindProgramDataFile(const QString& name)
{
    const QString programFolder = QFileInfo(ExeFilePath()).absolutePath();
    const QString beside = programFolder + QLatin1Char('/') + name;
    if (QFileInfo::exists(beside))
        return beside;
    const QString shared = QDir::cleanPath(programFolder + QStringLiteral("/../share/tarnwell/") + name);
    return QFileInfo::exists(shared) ? shared : beside;
}

QString UserAppDataBase()
{
    QString d = envPath("XDG_DATA_HOME");
    if (d.isEmpty())
        d = homeDir() + QStringLiteral("/.local/share");
    return d;
}

QString UserDocumentsBase()
{
    QString d = envPath("XDG_DOCUMENTS_DIR");
    if (d.isEmpty())
        d = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (d.isEmpty())
        d = homeDir() + QStringLiteral("/Documents");
    return d;
}

TProductInfo::TProductInfo() : FVersion(ExeVersion()), FExeName(QFileInfo(ExeFilePath()).fileName()) {}

QString TProductInfo::GetProductName() { return kProductName; }

QString TProductInfo::GetHTMLDisplayName()
{
    return QStringLiteral("<font nowrap=\"yes\">") + kProductName + QStringLiteral("</font>");
}

QString TProductInfo::GetProductPrefix() { return QStringLiteral("Tw"); }

QString TProductInfo::GetShortName() { return kProductName; }

QString TProductInfo::GetProgramFolder() { return PrepareFolderPath(QFileInfo(ExeFilePath()).absolutePath()); }

QString TProductInfo::GetRegistryRoot() { return QStringLiteral("\\Software\\Tarnwell"); }

QString TProductInfo::GetUserDataFolder() { return PrepareFolderPath(JoinFolder(UserAppDataBase(), kProductName)); }

QString TProductInfo::GetDocumentsFolder()
{
    return PrepareFolderPath(JoinFolder(UserDocumentsBase(), kProductName));
}

QString TProductInfo::GetErrorLogFileName()
{
    // The crash reporter writes its report here.
    return ExpandEnvironmentVars(GetUserDataFolder() + QStringLiteral("Tarnwell-crash.log"));
}

} // namespace tw

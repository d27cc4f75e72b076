#include "app/Site.h"

#include "app/DebugLog.h"
#include "app/GlobalsBase.h"
#include "common/FileVersion.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include <stdexcept>

namespace tw {

namespace {

QString g_programFolder;
ProgramStarter g_starter = nullptr;

bool startProgram(const QString& program, const QStringList& args)
{
    if (g_starter)
        return g_starter(program, args);
    return QProcess::startDetached(program, args);
}

void debugLog(int level, const QString& text)
{
    if (ComPtr<IDebugLog> log = base::Project::GetDebugLog())
        log->Log(TLogLevel(level), text);
}

class TBrowser : public TInterfacedObject<IBrowser> {
public:
    TBrowser(ComPtr<IBrowsers> owner, TBrowsers::TBrowserData data, int index)
        : FOwner(std::move(owner)), FData(std::move(data)), FIndex(index)
    {
    }
    QString GetDisplayName() override { return FData.DisplayName; }
    QString GetName() override { return FData.Name; }
    QString GetPath() override { return FData.Path; }
    TVersionValue GetVersion() override { return FData.Version; }
    int GetIndex() override { return FIndex; }
    bool GetIsDefault() override { return FData.IsDefault; }

private:
    ComPtr<IBrowsers> FOwner; // keeps the list alive
    TBrowsers::TBrowserData FData;
    int FIndex;
};

QString dataHome()
{
    const QString v = qEnvironmentVariable("XDG_DATA_HOME");
    return v.isEmpty() ? QDir::homePath() + QStringLiteral("/.local/share") : v;
}

QStringList dataDirs()
{
    QString v = qEnvironmentVariable("XDG_DATA_DIRS");
    if (v.isEmpty())
        v = QStringLiteral("/usr/local/share:/usr/share");
    return v.split(QLatin1Char(':'), Qt::SkipEmptyParts);
}

QString configHome()
{
    const QString v = qEnvironmentVariable("XDG_CONFIG_HOME");
    return v.isEmpty() ? QDir::homePath() + QStringLiteral("/.config") : v;
}

QStringList configDirs()
{
    QString v = qEnvironmentVariable("XDG_CONFIG_DIRS");
    if (v.isEmpty())
        v = QStringLiteral("/etc/xdg");
    return v.split(QLatin1Char(':'), Qt::SkipEmptyParts);
}

// The keys of the "[Desktop Entry]" group (only unlocalised keys).
QHash<QString, QString> readDesktopEntry(const QString& file)
{
    QHash<QString, QString> keys;
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return keys;
    bool inGroup = false;
    while (!f.atEnd()) {
        const QString line = QString::fromUtf8(f.readLine()).trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            inGroup = line == QLatin1String("[Desktop Entry]");
            continue;
        }
        const int eq = line.indexOf(QLatin1Char('='));
        if (inGroup && eq > 0 && !line.startsWith(QLatin1Char('#')))
            keys.insert(line.left(eq).trimmed(), line.mid(eq + 1).trimmed());
    }
    return keys;
}

// The program of an Exec line: its first word, quotes honoured, looked up on PATH.
QString execProgram(const QString& exec)
{
    QString word;
    bool quoted = false;
    for (int i = 0; i < exec.size(); ++i) {
        const QChar c = exec[i];
        if (c == QLatin1Char('"')) {
            quoted = !quoted;
            continue;
        }
        if (c == QLatin1Char('\\') && quoted && i + 1 < exec.size()) {
            word += exec[++i];
            continue;
        }
        if (c.isSpace() && !quoted) {
            if (!word.isEmpty())
                break;
            continue;
        }
        word += c;
    }
    if (word.isEmpty())
        return {};
    if (word.contains(QLatin1Char('/')))
        return word;
    return QStandardPaths::findExecutable(word);
}

QString desktopEntryFile(const QString& id)
{
    for (const QString& d : QStringList{dataHome()} + dataDirs()) {
        const QString f = d + QStringLiteral("/applications/") + id;
        if (QFileInfo(f).isFile())
            return f;
    }
    return {};
}

bool isWebBrowserEntry(const QHash<QString, QString>& e)
{
    if (e.value(QStringLiteral("Type"), QStringLiteral("Application")) != QLatin1String("Application") ||
        e.value(QStringLiteral("Hidden")) == QLatin1String("true"))
        return false;
    return e.value(QStringLiteral("Categories")).split(QLatin1Char(';')).contains(QStringLiteral("WebBrowser"));
}

TVersionValue fileVersion(const QString& path, bool& has)
{
    TVersionValue v;
    QString majorMinor, release, build, stage;
    has = GetFileVersionParts(path, majorMinor, release, build, stage);
    if (has) {
        const QStringList mm = majorMinor.split(QLatin1Char('.'));
        v.Major = quint16(mm.value(0).toUInt());
        v.Minor = quint16(mm.value(1).toUInt());
        v.Release = quint16(release.toUInt());
        v.Build = quint16(build.toUInt());
        v.Stage = stage;
    }
    return v;
}

bool versionPartEquals(quint16 a, quint16 b)
{
    return a == b || a == 65535 || b == 65535;
}

} // namespace

QString UrlName(TUrls url)
{
    static const char* names[] = {"Project", "Company", "CompanyBackOffice", "Feedback", "FAQ", "ReleaseHistory",
                                  "OQkScripts", "ProjectPage"};
    return QString::fromLatin1(names[int(url)]);
}

void SetSiteProgramStarter(ProgramStarter starter)
{
    g_starter = starter;
}

// ---- TBrowsers --------------------------------------------------------------

TBrowsers::TBrowsers()
{
    Refresh();
}

TBrowsers::~TBrowsers()
{
    Clear();
}

void TBrowsers::SetProgramFolder(const QString& folder)
{
    g_programFolder = folder;
}

ComPtr<IBrowser> TBrowsers::view(int index)
{
    if (index < 0 || index >= FBrowsers.size())
        throw std::out_of_range("List index out of bounds (" + std::to_string(index) + ")");
    return MakeCom<IBrowser, TBrowser>(ComPtr<IBrowsers>(static_cast<IBrowsers*>(this)), FBrowsers[index], index);
}

QList<ComPtr<IBrowser>> TBrowsers::GetEnumerator()
{
    QList<ComPtr<IBrowser>> list;
    for (int i = 0; i < FBrowsers.size(); ++i)
        list << view(i);
    return list;
}

ComPtr<IBrowser> TBrowsers::getItem(int index)
{
    return view(index);
}

bool TBrowsers::IsSameBrowser(const ComPtr<IBrowser>& a, const ComPtr<IBrowser>& b)
{
    return a && b && a->GetPath().compare(b->GetPath(), Qt::CaseInsensitive) == 0;
}

ComPtr<IBrowser> TBrowsers::FindByName(const QString& name)
{
    for (int i = 0; i < FBrowsers.size(); ++i)
        if (FBrowsers[i].Name == name)
            return view(i);
    return {};
}

ComPtr<IBrowser> TBrowsers::FindByPath(const QString& path)
{
    if (path.toLower().contains(QLatin1String("leafview")))
        return FindByName(ViewerProductName());
    for (int i = 0; i < FBrowsers.size(); ++i)
        if (FBrowsers[i].Path.compare(path, Qt::CaseInsensitive) == 0)
            return view(i);
    return {};
}

void TBrowsers::SetAppBrowser(const QString& path)
{
    if (!path.isEmpty())
        FAppDefault = FindByPath(path);
    if (!FAppDefault)
        FAppDefault = FSysDefault;
}

void TBrowsers::Clear()
{
    FBrowsers.clear();
    FSysDefault = nullptr;
    FAppDefault = nullptr;
    FLVBrowser = nullptr;
}

void TBrowsers::Refresh()
{
    Clear();
    BuildList();
    QString path, name;
    GetDefaultBrowser(path, name);
    FSysDefault = path.isEmpty() ? ComPtr<IBrowser>() : FindByPath(path);
    if (!FSysDefault && !FBrowsers.isEmpty())
        FSysDefault = view(0);
    FAppDefault = FSysDefault;
    FLVBrowser = FindByName(ViewerProductName());
}

bool TBrowsers::DataEquals(const TBrowserData& a, const TBrowserData& b)
{
    return QFileInfo(a.Path).fileName().compare(QFileInfo(b.Path).fileName(), Qt::CaseInsensitive) == 0 &&
           versionPartEquals(a.Version.Major, b.Version.Major) && versionPartEquals(a.Version.Minor, b.Version.Minor) &&
           versionPartEquals(a.Version.Release, b.Version.Release) &&
           versionPartEquals(a.Version.Build, b.Version.Build);
}

void TBrowsers::AddBrowser(const QString& path, const QString& displayName, bool isDefault)
{
    debugLog(llDebug, QStringLiteral("  Try add browser :") + path);
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return;
    TBrowserData d;
    d.Path = path;
    static const QRegularExpression tail(QStringLiteral("\\s\\d(.*)"));
    d.Name = QString(displayName).replace(tail, QString());
    d.DisplayName = d.Name;
    d.IsDefault = isDefault;
    bool has = false;
    d.Version = fileVersion(path, has);
    if (has)
        d.DisplayName = d.Name + QStringLiteral(", ") + QString::number(d.Version.Major) + QLatin1Char('.') +
                        QString::number(d.Version.Minor);
    for (const TBrowserData& e : FBrowsers)
        if (DataEquals(e, d))
            return;
    FBrowsers.append(d);
    debugLog(llDebug, QStringLiteral("    Added: ") + path);
}

void TBrowsers::GetDefaultBrowser(QString& path, QString& friendlyName)
{
    path.clear();
    friendlyName.clear();
    QStringList lists = {configHome() + QStringLiteral("/mimeapps.list")};
    for (const QString& d : configDirs())
        lists << d + QStringLiteral("/mimeapps.list");
    lists << dataHome() + QStringLiteral("/applications/mimeapps.list");
    for (const QString& d : dataDirs())
        lists << d + QStringLiteral("/applications/mimeapps.list");
    for (const QString& list : lists) {
        QFile f(list);
        if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
            continue;
        bool inDefaults = false;
        while (!f.atEnd()) {
            const QString line = QString::fromUtf8(f.readLine()).trimmed();
            if (line.startsWith(QLatin1Char('['))) {
                inDefaults = line == QLatin1String("[Default Applications]");
                continue;
            }
            if (!inDefaults || !line.startsWith(QLatin1String("x-scheme-handler/http=")))
                continue;
            for (const QString& id : line.mid(22).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
                const QString file = desktopEntryFile(id.trimmed());
                if (file.isEmpty())
                    continue;
                const auto e = readDesktopEntry(file);
                const QString exe = execProgram(e.value(QStringLiteral("Exec")));
                if (!exe.isEmpty() && QFileInfo(exe).isFile()) {
                    path = exe;
                    friendlyName = e.value(QStringLiteral("Name"));
                    return;
                }
            }
        }
    }
}

void TBrowsers::BuildList()
{
    debugLog(llDebug, QStringLiteral("Browsers BuildList"));
    FBrowsers.clear();
    QString program = g_programFolder;
    if (program.isEmpty())
        program = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString();
    if (!program.isEmpty())
        AddBrowser(QDir(program).filePath(QStringLiteral("LV/Leafview")), ViewerProductName(), false);
    QString path, name;
    GetDefaultBrowser(path, name);
    AddBrowser(path, name, true);
    // The machine's entries (system data folders, first one wins), then the user's.
    auto addFolder = [this](const QString& folder, QSet<QString>& seen) {
        const QDir dir(folder + QStringLiteral("/applications"));
        for (const QFileInfo& fi : dir.entryInfoList({QStringLiteral("*.desktop")}, QDir::Files, QDir::Name)) {
            if (seen.contains(fi.fileName()))
                continue;
            seen.insert(fi.fileName());
            const auto e = readDesktopEntry(fi.absoluteFilePath());
            if (!isWebBrowserEntry(e))
                continue;
            QString display = e.value(QStringLiteral("Name"));
            if (display.isEmpty())
                display = fi.completeBaseName().toLower();
            AddBrowser(execProgram(e.value(QStringLiteral("Exec"))), display, false);
        }
    };
    QSet<QString> seen;
    for (const QString& d : dataDirs())
        addFolder(d, seen);
    QSet<QString> seenUser;
    addFolder(dataHome(), seenUser);
    if (FBrowsers.isEmpty()) {
        TBrowserData placeholder;
        placeholder.DisplayName = QStringLiteral("Default");
        FBrowsers.append(placeholder);
    }
}

QStringList TBrowsers::BrowserSwitches(const QString& path)
{
    static const QStringList chromium = {QStringLiteral("CHROME"),         QStringLiteral("CHROMIUM"),
                                         QStringLiteral("CHROMIUM-BROWSER"), QStringLiteral("GOOGLE-CHROME"),
                                         QStringLiteral("GOOGLE-CHROME-STABLE"), QStringLiteral("OPERA"),
                                         QStringLiteral("LAUNCHER")};
    if (chromium.contains(QFileInfo(path).fileName().toUpper()))
        return {QStringLiteral("--allow-file-access-from-files")};
    return {};
}

// ---- TSite ------------------------------------------------------------------

TSite::TSite() : FBrowsers(MakeCom<IBrowsers, TBrowsers>()) {}

TSite::~TSite()
{
    if (FBrowsers)
        static_cast<TBrowsers*>(FBrowsers.get())->Clear();
}

QString TSite::getUrls(TUrls index)
{
    const QString company = kCompanyHost;
    auto backOffice = [] {
        TProjectCustomSettings* s = base::Project::GetCustomSettings();
        return s ? s->GetOption(QStringLiteral("URLCompany"), kBackOfficeHost) : kBackOfficeHost;
    };
    switch (index) {
    case TUrls::Project:
    case TUrls::ProjectPage:
        return company + QStringLiteral("/tarnwell");
    case TUrls::Company:
        return company;
    case TUrls::CompanyBackOffice:
        return backOffice();
    case TUrls::Feedback:
        return company + QStringLiteral("/brindlemoor_contacts");
    case TUrls::FAQ:
        return backOffice() + QStringLiteral("/page/tarnwell_faq_marketing");
    case TUrls::ReleaseHistory:
        return backOffice() + QStringLiteral("/pages/release_notes?prod_id=1");
    case TUrls::OQkScripts:
        return backOffice() + QStringLiteral("/apps/auto_updates/");
    }
    return {};
}

ComPtr<IBrowser> TSite::ofKind(int kind, bool& known)
{
    known = true;
    switch (kind) {
    case bkSystem:
        return FBrowsers->SysBrowser();
    case bkApplication:
        return FBrowsers->AppBrowser();
    case bkViewer:
        return FBrowsers->LVBrowser();
    default:
        known = false;
        return {};
    }
}

int TSite::OpenUrl(const QString& url, const ComPtr<IBrowser>& browserIn)
{
    if (url.isEmpty())
        return kOpenNothing;
    ComPtr<IBrowser> browser = browserIn ? browserIn : FBrowsers->SysBrowser();
    if (!browser)
        return kOpenNothing;
    const QString address = QStringLiteral("http://") + url;
    bool started;
    if (!FBrowsers->IsSameBrowser(browser, FBrowsers->SysBrowser()) && QFileInfo(browser->GetPath()).isFile())
        started = startProgram(browser->GetPath(), {address});
    else
        started = startProgram(QStringLiteral("xdg-open"), {address});
    return started ? kOpenStarted : kOpenNothing;
}

int TSite::OpenUrl(const QString& url, int kind)
{
    bool known = false;
    const ComPtr<IBrowser> b = ofKind(kind, known);
    if (!known)
        return kOpenNothing;
    return OpenUrl(url, b);
}

int TSite::OpenSiteUrl(TUrls index, const ComPtr<IBrowser>& browser)
{
    return OpenUrl(getUrls(index), browser);
}

int TSite::OpenSiteUrl(TUrls index, int kind)
{
    return OpenUrl(getUrls(index), kind);
}

int TSite::OpenFile(const QString& fileName, const ComPtr<IBrowser>& browserIn)
{
    if (fileName.isEmpty())
        return kOpenNothing;
    ComPtr<IBrowser> browser = browserIn;
    if (!browser)
        browser = QFileInfo(fileName).suffix().toLower() == QLatin1String("lvd") ? FBrowsers->LVBrowser()
                                                                                  : FBrowsers->AppBrowser();
    if (!browser)
        return kOpenNothing;
    bool started;
    if (QFileInfo(browser->GetPath()).isFile())
        started = startProgram(browser->GetPath(), TBrowsers::BrowserSwitches(browser->GetPath()) << fileName);
    else
        started = startProgram(QStringLiteral("xdg-open"), {fileName});
    return started ? kOpenStarted : 0;
}

int TSite::OpenFile(const QString& fileName, int kind)
{
    bool known = false;
    const ComPtr<IBrowser> b = ofKind(kind, known);
    if (!known)
        return kOpenNothing;
    return OpenFile(fileName, b);
}

int TSite::SendMail(const QString& address)
{
    return startProgram(QStringLiteral("xdg-email"), {address}) ? kOpenStarted : kOpenNothing;
}

} // namespace tw

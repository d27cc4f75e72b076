// The Forms reader binding and the XML node routines of the Forms import.
#include "ui/wizard/forms/FormsAgent.h"

#include "app/Preferences.h"
#include "common/AppErrors.h"
#include "oracle/OracleClient.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <dlfcn.h>
#include <libxml/tree.h>
#include <libxml/xpath.h>

namespace tw {

namespace {

const TFormsAPIEntry kEntries[] = {
    {QStringLiteral("libfrmd2f.so"), QStringLiteral("11.1"), QStringLiteral("libformsbridge11.so")},
    {QStringLiteral("libfrmd2f.so"), QStringLiteral("12.2"), QStringLiteral("libformsbridge12.so")},
};
constexpr int kEntryCount = int(sizeof kEntries / sizeof kEntries[0]);

class TDeclaredVersion : public IFormsHomeVersion {
public:
    QString DllVersion(const QString& fileName) override
    {
        void* h = ::dlopen(QFile::encodeName(fileName).constData(), RTLD_LAZY | RTLD_LOCAL);
        if (!h)
            return {};
        QString v;
        if (auto fn = reinterpret_cast<const char* (*)()>(::dlsym(h, "twFormsApiVersion")))
            if (const char* s = fn())
                v = QString::fromUtf8(s);
        ::dlclose(h);
        return v;
    }
};

IFormsHomeVersion* g_homeVersion = nullptr;
QString g_programFolder;

struct TBinding {
    void* handle = nullptr;
    QString homePath;
    TFormsAgentExports exports;
} g_agent;

QString withSlash(QString path)
{
    if (!path.isEmpty() && !path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    return path;
}

// Current directory, PATH and the provider variable back as they were,
// whatever leaves the scope.
class TEnvironmentGuard {
public:
    TEnvironmentGuard()
        : m_dir(QDir::currentPath()), m_path(qgetenv("PATH")), m_hadPath(qEnvironmentVariableIsSet("PATH")),
          m_api(qgetenv("TARNWELL_FORMS_API")), m_hadApi(qEnvironmentVariableIsSet("TARNWELL_FORMS_API"))
    {
    }
    ~TEnvironmentGuard()
    {
        QDir::setCurrent(m_dir);
        restore("PATH", m_hadPath, m_path);
        restore("TARNWELL_FORMS_API", m_hadApi, m_api);
    }
    const QByteArray& path() const { return m_path; }

private:
    static void restore(const char* name, bool had, const QByteArray& value)
    {
        if (had)
            qputenv(name, value);
        else
            qunsetenv(name);
    }
    QString m_dir;
    QByteArray m_path;
    bool m_hadPath;
    QByteArray m_api;
    bool m_hadApi;
};

// The home first, then the old entries that lie in the home's tree (a home
// ending in bin/ takes its parent as the tree).
QByteArray formsPath(const QString& home, const QByteArray& oldPath)
{
    QString root = withSlash(home);
    if (root.endsWith(QLatin1String("/bin/"), Qt::CaseInsensitive))
        root.chop(4);
    QByteArray out = QFile::encodeName(home);
    for (const QByteArray& entry : oldPath.split(':')) {
        if (entry.isEmpty())
            continue;
        if (withSlash(QFile::decodeName(entry).trimmed()).startsWith(root))
            out += ':' + entry;
    }
    return out;
}

void closeLibrary(void* h)
{
    try {
        ::dlclose(h);
    } catch (...) {
    }
}

} // namespace

IFormsHomeVersion& DefaultFormsHomeVersion()
{
    static TDeclaredVersion v;
    return v;
}

void SetFormsHomeVersion(IFormsHomeVersion* v) { g_homeVersion = v; }

const TFormsAPIEntry& TFormsAPIHelper::Entry(int i) { return kEntries[i]; }
int TFormsAPIHelper::EntryCount() { return kEntryCount; }
QString TFormsAPIHelper::ApiFileName() { return kEntries[0].ApiFile; }

QString TFormsAPIHelper::GetDllVersion(const QString& fileName)
{
    return (g_homeVersion ? *g_homeVersion : DefaultFormsHomeVersion()).DllVersion(fileName);
}

namespace {
int matchingEntry(const QString& homeFolder)
{
    if (homeFolder.isEmpty())
        return -1;
    for (int i = kEntryCount - 1; i >= 0; --i) {
        const QString file = withSlash(homeFolder) + kEntries[i].ApiFile;
        if (!QFileInfo(file).isFile())
            continue;
        if (i == 0 || TFormsAPIHelper::GetDllVersion(file) == kEntries[i].Version)
            return i;
    }
    return -1;
}
} // namespace

QString TFormsAPIHelper::GetHomeAPIVersion(const QString& homeFolder)
{
    const int i = matchingEntry(homeFolder);
    return i < 0 ? QString() : kEntries[i].Version;
}

QString TFormsAPIHelper::GetAgentDll(const QString& homeFolder)
{
    const int i = matchingEntry(homeFolder);
    return i < 0 ? QString() : kEntries[i].AgentFile;
}

void SetFormsProgramFolder(const QString& folder) { g_programFolder = folder; }

QString FormsProgramFolder()
{
    return withSlash(g_programFolder.isEmpty() ? QCoreApplication::applicationDirPath() : g_programFolder);
}

std::recursive_mutex& FormsCurrentDirLock()
{
    static std::recursive_mutex m;
    return m;
}

bool FormsAgentLoaded() { return g_agent.handle != nullptr; }
const TFormsAgentExports& FormsAgent() { return g_agent.exports; }
QString FormsHomePath() { return g_agent.homePath; }

void LoadFormsAgent()
{
    if (g_agent.handle)
        return;
    const QString homeName = GlobalPreferencesRec().OracleFormsHome;
    if (homeName.isEmpty())
        throw EIgnoreDebugLogError(QStringLiteral("Please specify Oracle Forms Home in Preferences"));
    const QString programFolder = FormsProgramFolder();
    QString home;
    for (const OracleHome& h : OracleClient::instance().homes())
        if (h.name == homeName) {
            home = withSlash(QFileInfo(h.folder).absoluteFilePath());
            break;
        }
    if (home.isEmpty())
        throw EIgnoreDebugLogError(QStringLiteral("The Oracle Forms Home \"%1\" is not among the Oracle homes of this system").arg(homeName));
    const QString agent = TFormsAPIHelper::GetAgentDll(home);
    // Without this the program folder itself would be "loaded".
    if (agent.isEmpty())
        throw EIgnoreDebugLogError(QStringLiteral("The Oracle Forms Home \"%1\" holds no Forms API: \"%2\" is missing")
                                       .arg(homeName, home + TFormsAPIHelper::ApiFileName()));
    const QString library = programFolder + agent;

    std::lock_guard lock(FormsCurrentDirLock());
    TEnvironmentGuard guard;
    QDir::setCurrent(home);
    qputenv("PATH", formsPath(home, guard.path()));
    qputenv("TARNWELL_FORMS_API", QFile::encodeName(home + TFormsAPIHelper::ApiFileName()));
    void* h = ::dlopen(QFile::encodeName(library).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!h) {
        const char* e = ::dlerror();
        throw EIgnoreDebugLogError(QStringLiteral("Cannot load \"%1\" library.\r\nError: %2\r\nOracle Home Path: %3")
                                       .arg(library, e ? QString::fromLocal8Bit(e) : QString(), home));
    }
    TFormsAgentExports x;
    x.initCtx = reinterpret_cast<int32_t (*)()>(::dlsym(h, "initCtx"));
    x.uniCtx = reinterpret_cast<int32_t (*)()>(::dlsym(h, "uniCtx"));
    x.fprocess = reinterpret_cast<int32_t (*)(const char*, const char*)>(::dlsym(h, "fprocess"));
    x.lprocess = reinterpret_cast<int32_t (*)(const char*, const char*)>(::dlsym(h, "lprocess"));
    x.get_form_version = reinterpret_cast<int32_t (*)(const char*)>(::dlsym(h, "get_form_version"));
    if (!x.initCtx || !x.uniCtx || !x.fprocess || !x.lprocess || !x.get_form_version) {
        closeLibrary(h);
        throw EIgnoreDebugLogError(QStringLiteral("\"%1\" library is corrupted").arg(library));
    }
    const int32_t rc = x.initCtx();
    if (rc != 0) {
        closeLibrary(h);
        throw EIgnoreDebugLogError(QStringLiteral("\"%1\" library initialization error. Error code: %2").arg(library).arg(rc));
    }
    g_agent.handle = h;
    g_agent.homePath = home;
    g_agent.exports = x;
}

void UnloadFormsAgent()
{
    if (!g_agent.handle)
        return;
    ::dlclose(g_agent.handle);
    g_agent.handle = nullptr;
    g_agent.homePath.clear();
}

// ---- XML node routines ----------------------------------------------------------

QString GetNodeAttribute(const _xmlNode* node, const char* name)
{
    if (!node || node->type != XML_ELEMENT_NODE)
        return {};
    xmlChar* v = xmlGetProp(node, reinterpret_cast<const xmlChar*>(name));
    if (!v)
        return {};
    const QString s = QString::fromUtf8(reinterpret_cast<const char*>(v));
    xmlFree(v);
    return s;
}

_xmlNode* SelectPropertyElement(_xmlNode* node, const QString& name)
{
    if (!node || !node->doc)
        return nullptr;
    // Property names are the reader's short names; one with a quote could not be a literal.
    if (name.contains(QLatin1Char('"')))
        return nullptr;
    xmlXPathContextPtr ctx = xmlXPathNewContext(node->doc);
    if (!ctx)
        return nullptr;
    ctx->node = node;
    const QByteArray q = QStringLiteral("property[@name=\"%1\"]").arg(name).toUtf8();
    xmlNodePtr found = nullptr;
    if (xmlXPathObjectPtr r = xmlXPathEvalExpression(reinterpret_cast<const xmlChar*>(q.constData()), ctx)) {
        if (r->nodesetval && r->nodesetval->nodeNr > 0)
            found = r->nodesetval->nodeTab[0];
        xmlXPathFreeObject(r);
    }
    xmlXPathFreeContext(ctx);
    return found;
}

QString GetPropertyText(_xmlNode* node, const QString& name)
{
    xmlNodePtr p = SelectPropertyElement(node, name);
    if (!p || !p->children)
        return {};
    xmlNodePtr c = p->children;
    if (c->type != XML_TEXT_NODE && c->type != XML_CDATA_SECTION_NODE)
        return {};
    return QString::fromUtf8(reinterpret_cast<const char*>(c->content));
}

} // namespace tw

#include "oracle/OracleClient.h"
#include "oracle/TnsNames.h"
#include "oracle/oci/OciLibrary.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <dlfcn.h>

namespace tw {

namespace {

const QString kClientNotFound = QStringLiteral(
    "Oracle client not found: no libclntsh.so in ORACLE_HOME, the homes of oratab or the Instant Client folders. "
    "Install an Oracle client (or Instant Client) or set ORACLE_HOME.");

QStringList librariesIn(const QString& folder)
{
    QStringList libs;
    const QDir dir(folder);
    for (const QString& f : dir.entryList({QStringLiteral("libclntsh.so*")}, QDir::Files, QDir::Name))
        libs << dir.filePath(f);
    return libs;
}

} // namespace

ClientDiscovery ClientDiscovery::fromEnvironment()
{
    ClientDiscovery d;
    d.oracleHome = qEnvironmentVariable("ORACLE_HOME");
    d.tnsAdmin = qEnvironmentVariable("TNS_ADMIN");
    d.instantClientRoots = {QStringLiteral("/usr/lib/oracle"), QStringLiteral("/opt/oracle"),
                            QStringLiteral("/usr/local/lib/oracle")};
    return d;
}

OracleClient::OracleClient() : m_discovery(ClientDiscovery::fromEnvironment()) {}

OracleClient::~OracleClient()
{
    release();
}

OracleClient& OracleClient::instance()
{
    static OracleClient client;
    return client;
}

void OracleClient::setDiscovery(const ClientDiscovery& d)
{
    m_discovery = d;
    resetFileCache();
}

void OracleClient::resetFileCache()
{
    m_scanned = false;
    m_homes.clear();
    forgetTnsCache();
}

const QList<OracleHome>& OracleClient::homes()
{
    if (m_scanned)
        return m_homes;
    m_scanned = true;
    QStringList folders;
    auto add = [&](const QString& folder, QString name, bool instant) {
        const QFileInfo fi(folder);
        if (folder.isEmpty() || !fi.isDir())
            return;
        const QString canonical = fi.canonicalFilePath();
        if (folders.contains(canonical))
            return;
        folders << canonical;
        OracleHome h;
        h.folder = canonical;
        h.instantClient = instant;
        h.libraries = instant ? librariesIn(canonical) : librariesIn(canonical + QStringLiteral("/lib"));
        if (instant && h.libraries.isEmpty())
            h.libraries = librariesIn(canonical + QStringLiteral("/lib"));
        if (name.isEmpty())
            name = fi.fileName();
        QString unique = name;
        for (int n = 2; std::any_of(m_homes.cbegin(), m_homes.cend(), [&](const OracleHome& o) { return o.name == unique; }); ++n)
            unique = name + QStringLiteral("_%1").arg(n);
        h.name = unique;
        m_homes << h;
    };
    // A home that holds the library directly is an Instant Client.
    auto addAny = [&](const QString& folder, const QString& name) {
        add(folder, name, !librariesIn(folder).isEmpty() && librariesIn(folder + QStringLiteral("/lib")).isEmpty());
    };
    addAny(m_discovery.oracleHome, {});
    QFile oratab(m_discovery.oratab);
    if (!m_discovery.oratab.isEmpty() && oratab.open(QIODevice::ReadOnly)) {
        QTextStream in(&oratab);
        while (!in.atEnd()) {
            const QString line = in.readLine().trimmed();
            if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
                continue;
            const QStringList f = line.split(QLatin1Char(':'));
            if (f.size() >= 2)
                addAny(f.at(1).trimmed(), {});
        }
    }
    for (const QString& root : m_discovery.instantClientRoots) {
        const QDir dir(root);
        for (const QString& sub : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
            if (sub.startsWith(QLatin1String("instantclient"))) {
                add(dir.filePath(sub), {}, true);
                continue;
            }
            // The package layout: <root>/<version>/client64/lib.
            for (const char* kind : {"client64", "client"}) {
                const QString home = dir.filePath(sub) + QLatin1Char('/') + QLatin1String(kind);
                if (!librariesIn(home + QStringLiteral("/lib")).isEmpty())
                    add(home, QStringLiteral("instantclient_") + sub, false);
            }
        }
    }
    return m_homes;
}

QStringList OracleClient::homeNames()
{
    QStringList names;
    for (const OracleHome& h : homes())
        names << h.name;
    return names;
}

QStringList OracleClient::ociLibrariesFound()
{
    QStringList libs;
    for (const OracleHome& h : homes())
        libs << h.libraries;
    return libs;
}

const OracleHome* OracleClient::findHome(const QString& name)
{
    for (const OracleHome& h : homes())
        if (h.name == name)
            return &h;
    return nullptr;
}

QString OracleClient::currentHomeFolder()
{
    if (const OracleHome* h = findHome(m_homeName))
        return h->folder;
    return homes().isEmpty() ? QString() : homes().first().folder;
}

bool OracleClient::loaded() const
{
    return m_lib != nullptr;
}

const oci::OciApi* OracleClient::api() const
{
    return m_lib ? &m_lib->api() : nullptr;
}

void OracleClient::load()
{
    if (m_lib)
        return;
    QString library = m_library;
    const OracleHome* home = nullptr;
    if (!library.isEmpty() && QFileInfo(library).isFile()) {
        for (const OracleHome& h : homes())
            if (h.libraries.contains(library)) {
                home = &h;
                break;
            }
        if (!home)
            home = findHome(m_homeName);
    } else {
        home = findHome(m_homeName);
        if (!home || home->libraries.isEmpty()) {
            home = nullptr;
            for (const OracleHome& h : homes())
                if (!h.libraries.isEmpty()) {
                    home = &h;
                    break;
                }
        }
        if (!home)
            throw EOracleClientError(kClientNotFound);
        library = home->libraries.first();
    }
    if (home)
        m_homeName = home->name;
    // The client reads these when its environment is created, at the first logon.
    if (home && !home->instantClient)
        qputenv("ORACLE_HOME", QFile::encodeName(home->folder));
    const QString tns = tnsNamesPath();
    if (!m_discovery.tnsAdmin.isEmpty())
        qputenv("TNS_ADMIN", QFile::encodeName(m_discovery.tnsAdmin));
    else if (!tns.isEmpty() && QFileInfo::exists(tns))
        qputenv("TNS_ADMIN", QFile::encodeName(QFileInfo(tns).absolutePath()));
    m_lib = oci::OciLibrary::open(library);
    m_library = library;
    m_version = m_lib->version();
}

void OracleClient::release()
{
    for (OracleSession* s : std::vector<OracleSession*>(m_sessions)) {
        try {
            s->LogOff();
        } catch (...) {
        }
    }
    m_lib.reset();
    m_version.clear();
    forgetTnsCache();
    if (forgetLibraryOnRelease)
        m_library.clear();
    if (forgetHomeOnRelease)
        m_homeName.clear();
}

bool OracleClient::stillResident(const QString& path)
{
    void* h = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_NOLOAD);
    if (!h)
        return false;
    dlclose(h);
    return true;
}

bool OracleClient::olderThan(int major, int minor) const
{
    const QStringList parts = m_version.split(QLatin1Char('.'));
    bool ok = false;
    const int ma = parts.value(0).toInt(&ok);
    if (!ok)
        return false;
    const int mi = parts.value(1).toInt();
    return ma < major || (ma == major && mi < minor);
}

QString OracleClient::tnsNamesPath()
{
    if (m_tnsKnown)
        return m_tnsPath;
    QStringList candidates;
    if (!m_discovery.tnsAdmin.isEmpty())
        candidates << QDir(m_discovery.tnsAdmin).filePath(QStringLiteral("tnsnames.ora"));
    const QString folder = currentHomeFolder();
    if (!folder.isEmpty())
        candidates << folder + QStringLiteral("/network/admin/tnsnames.ora");
    m_tnsPath = candidates.value(0);
    for (const QString& c : candidates)
        if (QFileInfo::exists(c)) {
            m_tnsPath = c;
            break;
        }
    m_tnsKnown = true;
    return m_tnsPath;
}

QStringList OracleClient::serviceNames()
{
    if (!m_aliasesKnown)
        rebuildServiceNames();
    return m_aliases;
}

void OracleClient::rebuildServiceNames()
{
    const QString path = tnsNamesPath();
    m_aliases = path.isEmpty() ? QStringList() : TnsServiceNames(path);
    m_aliasesKnown = true;
}

void OracleClient::forgetTnsCache()
{
    m_tnsKnown = false;
    m_tnsPath.clear();
    m_aliasesKnown = false;
    m_aliases.clear();
}

} // namespace tw

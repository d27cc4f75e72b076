#pragma once
// The Oracle client layer: the installed clients (homes) and their client
// libraries, the one loaded into the process, tnsnames.ora and its service
// names. Homes come from ORACLE_HOME, the oratab file and the Instant Client
// folders; the library is loaded by full path at run time (oracle/oci/).
#include "oracle/OracleSession.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace tw {

namespace oci {
struct OciApi;
class OciLibrary;
} // namespace oci

// Errors of the client itself (none installed, a library that does not load).
class EOracleClientError : public EOracleError {
public:
    explicit EOracleClientError(QString message) : EOracleError(0, std::move(message)) {}
    const char* className() const noexcept override { return "EOracleClientError"; }
};

struct OracleHome {
    QString name;
    QString folder;
    QStringList libraries; // full paths of libclntsh.so*
    bool instantClient = false;
};

// Where the homes are looked for; fromEnvironment() is the running system's.
struct ClientDiscovery {
    QString oracleHome;              // ORACLE_HOME
    QString oratab = QStringLiteral("/etc/oratab");
    QStringList instantClientRoots;  // folders holding instantclient_* or */client64/lib
    QString tnsAdmin;                // TNS_ADMIN
    static ClientDiscovery fromEnvironment();
};

class OracleClient {
public:
    OracleClient();
    ~OracleClient();
    static OracleClient& instance();

    void setDiscovery(const ClientDiscovery& d);
    const ClientDiscovery& discovery() const { return m_discovery; }

    // Scanned once; resetFileCache() scans again on the next call.
    const QList<OracleHome>& homes();
    QStringList homeNames();
    QStringList ociLibrariesFound();
    void resetFileCache();

    QString currentHomeName() const { return m_homeName; }
    void setCurrentHomeName(const QString& v) { m_homeName = v; }
    QString currentOCILibrary() const { return m_library; }
    void setCurrentOCILibrary(const QString& v) { m_library = v; }
    // Folder of the current home (the first home when no name is set).
    QString currentHomeFolder();

    // Loads the current library (the home's first one when none is set);
    // throws EOracleClientError. Fills an empty home name and library.
    void load();
    // Frees our own handles of the library and its companions. The
    // switches say whether the library path and the home name are forgotten.
    void release();
    bool loaded() const;
    // True when a library of that path is still in the process after release.
    static bool stillResident(const QString& path);
    bool forgetLibraryOnRelease = true;
    bool forgetHomeOnRelease = true;

    // The client's version ("19.8"); empty while no library is loaded.
    QString clientVersion() const { return m_version; }
    void setClientVersion(const QString& v) { m_version = v; }
    // True when the version is below major.minor (false when unknown).
    bool olderThan(int major, int minor) const;

    // tnsnames.ora: TNS_ADMIN, else network/admin of the current home; the
    // preferred path even when the file is missing.
    QString tnsNamesPath();
    QStringList serviceNames();
    void rebuildServiceNames();
    void forgetTnsCache();

    // The bound entry points of the loaded library, or null.
    const oci::OciApi* api() const;

    // Sessions on the loaded library; release() logs them off first.
    void attachSession(OracleSession* s) { m_sessions.push_back(s); }
    void detachSession(OracleSession* s) { std::erase(m_sessions, s); }

private:
    const OracleHome* findHome(const QString& name);

    ClientDiscovery m_discovery;
    bool m_scanned = false;
    QList<OracleHome> m_homes;
    QString m_homeName;
    QString m_library;
    QString m_version;
    bool m_tnsKnown = false;
    QString m_tnsPath;
    bool m_aliasesKnown = false;
    QStringList m_aliases;
    std::unique_ptr<oci::OciLibrary> m_lib;
    std::vector<OracleSession*> m_sessions;
};

} // namespace tw

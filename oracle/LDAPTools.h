#pragma once
// Oracle directory naming: the directory servers and the default
// administrative context of ldap.ora, the Oracle contexts on a server and
// the net service names in a context. Anonymous LDAP v3 over OpenLDAP; a
// server that cannot be reached gives empty lists.
#include <QString>
#include <QStringList>

namespace tw {

class LDAPTools {
public:
    // Seconds a connection or a search may take.
    static int TimeLimitSeconds;

    // In: the lines of ldap.ora; out: the server entries (host[:port[:sslport]]).
    static bool GetServerList(QStringList* AList);
    static QString GetDefaultAdminContext(QStringList* AList);
    static bool GetContextList(QStringList* AList, const QString& AAdminContext, const QString& AServer);
    static bool GetDBList(QStringList* AList, const QString& AServer, const QString& AContext);
    static bool GetInfo(QStringList* AList, const QString& AServer, const QString& APort, const QString& ASSLPort,
                        const QString& AOracleContext, const QString& AFiltr);
};

} // namespace tw

#include "oracle/LDAPTools.h"

#include <QRegularExpression>
#include <QUrl>

#define LDAP_DEPRECATED 0
#include <ldap.h>

namespace tw {

int LDAPTools::TimeLimitSeconds = 5;

namespace {

// Hyphens are allowed: host names keep them.
const QString kServerPattern = QStringLiteral("([\\w\\.\\-]+)((:[\\d]*)(:[\\d]+)*)*");

void removeComments(QStringList& lines)
{
    for (int i = lines.size() - 1; i >= 0; --i) {
        QString t = lines[i];
        int k = 0;
        while (k < t.size() && t[k].unicode() <= 32)
            ++k;
        if (t.mid(k).startsWith(QLatin1Char('#'))) {
            lines.removeAt(i);
            continue;
        }
        const int hash = t.indexOf(QLatin1Char('#'));
        if (hash >= 0)
            lines[i] = t.left(hash);
    }
}

struct ServerEntry {
    QString host, port, sslPort;
};

bool parseServer(const QString& server, ServerEntry& e, bool caseInsensitive)
{
    QRegularExpression re(kServerPattern, caseInsensitive ? QRegularExpression::CaseInsensitiveOption
                                                           : QRegularExpression::NoPatternOption);
    const QRegularExpressionMatch m = re.match(server);
    if (!m.hasMatch())
        return false;
    auto strip = [](QString s) {
        if (s.startsWith(QLatin1Char(':')))
            s.remove(0, 1);
        return s;
    };
    e.host = m.captured(1);
    e.port = strip(m.captured(3));
    e.sslPort = strip(m.captured(4));
    return true;
}

struct LdapHandle {
    LDAP* ld = nullptr;
    ~LdapHandle()
    {
        if (ld)
            ldap_unbind_ext_s(ld, nullptr, nullptr);
    }
};

} // namespace

bool LDAPTools::GetServerList(QStringList* AList)
{
    if (!AList)
        return false;
    QStringList lines = *AList;
    removeComments(lines);
    const QString text = lines.join(QLatin1Char('\n'));
    const QRegularExpression re(QStringLiteral("DIRECTORY_SERVERS.*\\((.*)\\)"),
                                QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = re.match(text);
    AList->clear();
    if (!m.hasMatch())
        return false;
    const QRegularExpression server(kServerPattern);
    auto it = server.globalMatch(m.captured(1));
    while (it.hasNext()) {
        const QString s = it.next().captured(0);
        if (!s.isEmpty())
            AList->append(s);
    }
    return !AList->isEmpty();
}

QString LDAPTools::GetDefaultAdminContext(QStringList* AList)
{
    if (!AList)
        return {};
    QStringList lines = *AList;
    removeComments(lines);
    const QRegularExpression re(QStringLiteral("DEFAULT_ADMIN_CONTEXT(\\s)*=(\\s)*\"(.*)\""),
                                QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = re.match(lines.join(QLatin1Char('\n')));
    return m.hasMatch() ? m.captured(3) : QString();
}

bool LDAPTools::GetInfo(QStringList* AList, const QString& AServer, const QString& APort, const QString& ASSLPort,
                        const QString& AOracleContext, const QString& AFiltr)
{
    if (!AList)
        return false;
    AList->clear();
    Q_UNUSED(ASSLPort);
    QUrl url;
    url.setScheme(QStringLiteral("ldap"));
    url.setHost(AServer);
    url.setPort(APort.isEmpty() ? 389 : APort.toInt());
    if (AServer.isEmpty() || !url.isValid())
        return false;
    LdapHandle h;
    if (ldap_initialize(&h.ld, url.toString(QUrl::FullyEncoded).toUtf8().constData()) != LDAP_SUCCESS || !h.ld)
        return false;
    int version = LDAP_VERSION3;
    ldap_set_option(h.ld, LDAP_OPT_PROTOCOL_VERSION, &version);
    timeval tv{TimeLimitSeconds, 0};
    ldap_set_option(h.ld, LDAP_OPT_NETWORK_TIMEOUT, &tv);
    ldap_set_option(h.ld, LDAP_OPT_TIMEOUT, &tv);
    int limit = TimeLimitSeconds;
    ldap_set_option(h.ld, LDAP_OPT_TIMELIMIT, &limit);
    ldap_set_option(h.ld, LDAP_OPT_REFERRALS, LDAP_OPT_OFF);
    // Anonymous bind; its outcome shows in the search.
    berval empty{0, nullptr};
    ldap_sasl_bind_s(h.ld, nullptr, LDAP_SASL_SIMPLE, &empty, nullptr, nullptr, nullptr);
    char noAttrs[] = "1.1";
    char* attrs[] = {noAttrs, nullptr};
    LDAPMessage* res = nullptr;
    const QByteArray base = AOracleContext.toUtf8();
    const QByteArray filter = AFiltr.toUtf8();
    const int rc = ldap_search_ext_s(h.ld, base.constData(), LDAP_SCOPE_SUBTREE, filter.constData(), attrs, 1,
                                     nullptr, nullptr, &tv, 0, &res);
    if (res) {
        if (rc == LDAP_SUCCESS || rc == LDAP_SIZELIMIT_EXCEEDED || rc == LDAP_TIMELIMIT_EXCEEDED)
            for (LDAPMessage* e = ldap_first_entry(h.ld, res); e; e = ldap_next_entry(h.ld, e)) {
                char* dn = ldap_get_dn(h.ld, e);
                if (dn) {
                    AList->append(QString::fromUtf8(dn));
                    ldap_memfree(dn);
                }
            }
        ldap_msgfree(res);
    }
    return !AList->isEmpty();
}

bool LDAPTools::GetContextList(QStringList* AList, const QString& AAdminContext, const QString& AServer)
{
    if (!AList)
        return false;
    AList->clear();
    ServerEntry s;
    if (parseServer(AServer, s, false)) {
        QStringList found;
        GetInfo(&found, s.host, s.port, s.sslPort, AAdminContext, QStringLiteral("(objectclass=orclContext)"));
        AList->append(found);
    }
    const QString standard = QStringLiteral("cn=OracleContext,") + AAdminContext;
    if (!AList->contains(standard, Qt::CaseInsensitive)) {
        AList->append(standard);
        return true;
    }
    return !AList->isEmpty();
}

bool LDAPTools::GetDBList(QStringList* AList, const QString& AServer, const QString& AContext)
{
    if (!AList)
        return false;
    AList->clear();
    ServerEntry s;
    if (!parseServer(AServer, s, true))
        return false;
    QStringList found;
    GetInfo(&found, s.host, s.port, s.sslPort, AContext, QStringLiteral("(objectclass=orclNetService)"));
    const QRegularExpression cn(QStringLiteral("cn=(.+),"),
                                QRegularExpression::CaseInsensitiveOption | QRegularExpression::InvertedGreedinessOption |
                                    QRegularExpression::DotMatchesEverythingOption);
    for (const QString& dn : found) {
        const QRegularExpressionMatch m = cn.match(dn);
        if (m.hasMatch())
            AList->append(m.captured(1));
    }
    return !AList->isEmpty();
}

} // namespace tw

#include "common/AppErrors.h"
#include "common/LangText.h"
#include "common/OracleNames.h"
#include "ddl/DDLHelpers.h"
#include "ddl/ObjectDDL.h"
#include "ddl/objects/Readers.h"
#include "oracle/DictionaryLookups.h"
#include "oracle/OracleSession.h"

namespace tw::ddlreaders {

namespace {

const QString kHiddenPassword = QStringLiteral("  IDENTIFIED BY **** --Password hidden");

void bind(OracleQuery& q, const QString& name, const QString& value)
{
    q.DeclareVariable(name, OracleVarType::String);
    q.SetVariable(name, value);
}

QString literal(const QString& text)
{
    return TStrUtils::AdjustSingleQoutesForWhere(text);
}

// The fragment that recreates a password from its verifier: only when the
// preference asks for it, since the verifier would then stand in the script.
QString verifierFragment(const TObjectDDL& o, const QString& prefix, const QString& verifier)
{
    if (!o.LocalExtractDDLPreferencesRec().ExtractDDLMigratePasswordVerifiers || verifier.isEmpty())
        return {};
    return prefix + QStringLiteral("IDENTIFIED BY VALUES '") + literal(verifier) + QLatin1Char('\'');
}

// A quota in the unit it divides into: UNLIMITED, "n M", "n K" or bytes.
QString quotaText(qint64 bytes)
{
    if (bytes == -1)
        return QStringLiteral("UNLIMITED");
    if (bytes % 1048576 == 0)
        return QString::number(bytes / 1048576) + QStringLiteral(" M");
    if (bytes % 1024 == 0)
        return QString::number(bytes / 1024) + QStringLiteral(" K");
    return QString::number(bytes);
}

class UserReader {
public:
    UserReader(TObjectDDL& o, const ReaderArgs& args)
        : m_o(o), m_prefs(o.LocalExtractDDLPreferencesRec()), m_lines(args.lines), m_head(args.head),
          m_migrate(args.migrate), m_tv(o.TargetOracleVersion()), m_name(o.ObjectName()),
          m_quoted(literal(QuoteOracleName(o.ObjectName())))
    {
    }
    void read();

private:
    void readAll();
    void quotas();
    void switchPrivilege(const QString& group, bool& found, bool& grantOption) const;
    void consumerGroupGrants(const QString& initialGroup);
    void proxies();
    void slash() { TObjectDDL::AppendSlash(m_lines, false); }

    TObjectDDL& m_o;
    const TExtractDDLPreferencesRec& m_prefs;
    QStringList* m_lines;
    QString m_head;
    bool m_migrate;
    QString m_tv;
    QString m_name;
    QString m_quoted; // the quoted name as a literal's content
    TMigrateNodes* m_grants = nullptr;
    TMigrateNodes* m_proxies = nullptr;
};

void UserReader::read()
{
    if (!m_prefs.ExtractDDLCreate || !m_lines)
        return;
    try {
        readAll();
    } catch (const EOracleError& e) {
        if (m_migrate || !HandleDictionaryPrivilegeError(e.errorCode(), true))
            throw;
    }
}

void UserReader::readAll()
{
    DDLWaitCursor cursor(m_o.ChangeCursor());
    auto q = m_o.NewQuery();
    if (m_tv < QLatin1String("8.0"))
        q->SQL() << QStringLiteral("SELECT NULL ACCOUNT_STATUS, DEFAULT_TABLESPACE, TEMPORARY_TABLESPACE, PROFILE, "
                                   "PASSWORD, NULL EXTERNAL_NAME, NULL INITIAL_RSRC_CONSUMER_GROUP ");
    else if (m_tv < QLatin1String("8.1"))
        q->SQL() << QStringLiteral("SELECT ACCOUNT_STATUS, DEFAULT_TABLESPACE, TEMPORARY_TABLESPACE, PROFILE, "
                                   "PASSWORD, EXTERNAL_NAME, NULL INITIAL_RSRC_CONSUMER_GROUP ");
    else
        q->SQL() << QStringLiteral("SELECT ACCOUNT_STATUS, DEFAULT_TABLESPACE, TEMPORARY_TABLESPACE, PROFILE, "
                                   "PASSWORD, EXTERNAL_NAME, INITIAL_RSRC_CONSUMER_GROUP ");
    q->SQL() << QStringLiteral("FROM SYS.DBA_USERS ") << QStringLiteral("WHERE USERNAME = :USERNAME");
    bind(*q, QStringLiteral("USERNAME"), m_name);
    q->Execute();
    if (q->Eof())
        return;
    const QString accountStatus = q->FieldAsString(0);
    const QString defaultTablespace = q->FieldAsString(1);
    const QString temporaryTablespace = q->FieldAsString(2);
    const QString profile = q->FieldAsString(3);
    const QString initialGroup = q->FieldAsString(QStringLiteral("INITIAL_RSRC_CONSUMER_GROUP"));

    m_o.AddPrompt(m_o.ObjectType(), m_o.ObjectOwner(), m_name, QString(), QString(), m_lines,
                  TDDLAction::daCreateObject);
    m_lines->append(m_head + QuoteOracleName(m_name));
    {
        // The verifier is kept only for the compare; the script never shows it.
        const QString password = q->FieldAsString(QStringLiteral("PASSWORD"));
        if (password == u"EXTERNAL" || password == u"GLOBAL") {
            const QString line = password == u"EXTERNAL"
                                     ? QStringLiteral("  IDENTIFIED EXTERNALLY ")
                                     : QStringLiteral("  IDENTIFIED GLOBALLY AS '") +
                                           literal(q->FieldAsString(QStringLiteral("EXTERNAL_NAME"))) + QLatin1Char('\'');
            m_lines->append(line);
            m_o.AddMigrateNode(nullptr, QStringLiteral("PASSWORD"), password, QStringLiteral("password"), line, true,
                               false);
        } else {
            m_lines->append(kHiddenPassword);
            m_o.AddMigrateNode(nullptr, QStringLiteral("~PASSWORD~"), password, QStringLiteral("password"),
                               verifierFragment(m_o, QStringLiteral("  "), password), true, false);
        }
    }
    m_lines->append(QStringLiteral("  DEFAULT TABLESPACE ") + QuoteOracleName(defaultTablespace));
    m_lines->append(QStringLiteral("  TEMPORARY TABLESPACE ") + QuoteOracleName(temporaryTablespace));
    m_lines->append(QStringLiteral("  PROFILE ") + QuoteOracleName(profile));
    m_o.AddMigrateNode(nullptr, QStringLiteral("DEFAULT TABLESPACE"), QuoteOracleName(defaultTablespace),
                       QStringLiteral("default tablespace"), QStringLiteral("  DEFAULT TABLESPACE "), false, false);
    m_o.AddMigrateNode(nullptr, QStringLiteral("TEMPORARY TABLESPACE"), QuoteOracleName(temporaryTablespace),
                       QStringLiteral("temporary tablespace"), QStringLiteral("  TEMPORARY TABLESPACE "), false, false);
    m_o.AddMigrateNode(nullptr, QStringLiteral("PROFILE"), QuoteOracleName(profile), QStringLiteral("profile"),
                       QStringLiteral("  PROFILE "), false, false);
    if (m_tv >= QLatin1String("8.0")) {
        const QString lock = accountStatus.contains(QLatin1String("LOCKED")) ? QStringLiteral("  ACCOUNT LOCK")
                                                                               : QStringLiteral("  ACCOUNT UNLOCK");
        m_lines->append(lock);
        m_o.AddMigrateNode(nullptr, QStringLiteral("ACCOUNT_STATUS"), accountStatus, QStringLiteral("account lock"),
                           lock, true, false);
        if (accountStatus.contains(QLatin1String("EXPIRED"))) {
            m_lines->append(QStringLiteral("  PASSWORD EXPIRE"));
            m_o.AddMigrateNode(nullptr, QStringLiteral("ACCOUNT_STATUS"), accountStatus,
                               QStringLiteral("password expirire"), QStringLiteral("  PASSWORD EXPIRE"), true, false);
        }
    }
    quotas();
    TMigrateNodes* initials = m_o.AddMigrateNodes(nullptr, QStringLiteral("INITIALS"), {}, {}, {}, false, false);
    slash();

    if (!initialGroup.isEmpty() && initialGroup != u"DEFAULT_CONSUMER_GROUP") {
        bool found = false, grantOption = false;
        switchPrivilege(initialGroup, found, grantOption);
        const QString group = literal(initialGroup);
        m_lines->append(QStringLiteral("BEGIN"));
        m_lines->append(QStringLiteral("  SYS.DBMS_RESOURCE_MANAGER_PRIVS.GRANT_SWITCH_CONSUMER_GROUP('") + m_quoted +
                        QStringLiteral("', '") + group + QStringLiteral("', ") +
                        (grantOption ? QStringLiteral("TRUE") : QStringLiteral("FALSE")) + QStringLiteral(");"));
        m_lines->append(QStringLiteral("  SYS.DBMS_RESOURCE_MANAGER.SET_INITIAL_CONSUMER_GROUP('") + m_quoted +
                        QStringLiteral("', '") + group + QStringLiteral("');"));
        // Granted only for the time of the call.
        if (!found)
            m_lines->append(QStringLiteral("  SYS.DBMS_RESOURCE_MANAGER_PRIVS.REVOKE_SWITCH_CONSUMER_GROUP('") +
                            m_quoted + QStringLiteral("', '") + group + QStringLiteral("');"));
        m_lines->append(QStringLiteral("END;"));
        m_o.AddMigrateNode(initials, initialGroup, grantOption ? QStringLiteral("YES") : QStringLiteral("NO"),
                           found ? QStringLiteral("YES") : QStringLiteral("NO"), QString(), true, false);
        slash();
    }
    m_grants = m_o.AddMigrateNodes(nullptr, QStringLiteral("GRANTS"), {}, {}, {}, false, false);
    m_proxies = m_o.AddMigrateNodes(nullptr, QStringLiteral("PROXYS"), {}, {}, {}, false, false);
    if (m_prefs.ExtractDDLGrants && m_tv >= QLatin1String("8.1")) {
        consumerGroupGrants(initialGroup);
        proxies();
    }
}

void UserReader::quotas()
{
    auto q = m_o.NewQuery();
    q->SQL() << QStringLiteral("SELECT TABLESPACE_NAME, MAX_BYTES") << QStringLiteral("FROM SYS.DBA_TS_QUOTAS")
             << QStringLiteral("WHERE USERNAME = :USERNAME");
    bind(*q, QStringLiteral("USERNAME"), m_name);
    try {
        q->Execute();
    } catch (const EOracleError& e) {
        if (m_migrate || !HandleDictionaryPrivilegeError(e.errorCode(), true))
            throw;
        return;
    }
    TMigrateNodes* group = m_o.AddMigrateNodes(nullptr, QStringLiteral("QUOTAS"), {}, {}, {}, false, false);
    for (; !q->Eof(); q->Next()) {
        // 64 bits: quotas of 2 GiB and more are common.
        const QString amount = quotaText(q->FieldAsInt64(QStringLiteral("MAX_BYTES")));
        const QString tablespace = QuoteOracleName(q->FieldAsString(QStringLiteral("TABLESPACE_NAME")));
        m_lines->append(QStringLiteral("  QUOTA ") + amount + QStringLiteral(" ON ") + tablespace);
        m_o.AddMigrateNode(group, tablespace, amount, QString(), QString(), false, false);
    }
}

void UserReader::switchPrivilege(const QString& group, bool& found, bool& grantOption) const
{
    found = grantOption = false;
    if (m_tv < QLatin1String("8.1"))
        return;
    auto q = m_o.NewQuery();
    q->SQL() << QStringLiteral("SELECT GRANT_OPTION ") << QStringLiteral("FROM SYS.DBA_RSRC_CONSUMER_GROUP_PRIVS")
             << QStringLiteral("WHERE GRANTEE = :GRANTEE AND") << QStringLiteral("GRANTED_GROUP = :GRANTED_GROUP");
    bind(*q, QStringLiteral("GRANTEE"), m_name);
    bind(*q, QStringLiteral("GRANTED_GROUP"), group);
    q->Execute();
    found = !q->Eof();
    grantOption = found && q->FieldAsString(QStringLiteral("GRANT_OPTION")).trimmed() == u"YES";
}

void UserReader::consumerGroupGrants(const QString& initialGroup)
{
    auto q = m_o.NewQuery();
    q->SQL() << QStringLiteral("SELECT CG.GRANTED_GROUP, CG.GRANT_OPTION ")
             << QStringLiteral("FROM SYS.DBA_RSRC_CONSUMER_GROUP_PRIVS CG")
             << QStringLiteral("WHERE CG.GRANTEE = :OBJECT_NAME AND ")
             << QStringLiteral("CG.GRANTED_GROUP <> :INITIAL_GROUP AND")
             << QStringLiteral("CG.GRANTED_GROUP <> 'DEFAULT_CONSUMER_GROUP'");
    bind(*q, QStringLiteral("OBJECT_NAME"), m_name);
    // A NULL bind would make the condition unknown for every row.
    bind(*q, QStringLiteral("INITIAL_GROUP"),
         initialGroup.isEmpty() ? QStringLiteral("DEFAULT_CONSUMER_GROUP") : initialGroup);
    q->Execute();
    if (q->Eof())
        return;
    m_lines->append(QStringLiteral("BEGIN"));
    for (; !q->Eof(); q->Next()) {
        const QString group = q->FieldAsString(QStringLiteral("GRANTED_GROUP"));
        const QString option = q->FieldAsString(QStringLiteral("GRANT_OPTION"));
        m_lines->append(QStringLiteral("  SYS.DBMS_RESOURCE_MANAGER_PRIVS.GRANT_SWITCH_CONSUMER_GROUP('") + m_quoted +
                        QStringLiteral("', '") + literal(group) + QStringLiteral("', ") +
                        (option == u"YES" ? QStringLiteral("TRUE") : QStringLiteral("FALSE")) + QStringLiteral(");"));
        m_o.AddMigrateNode(m_grants, group, option, QString(), QString(), true, false);
    }
    m_lines->append(QStringLiteral("END;"));
    slash();
}

void UserReader::proxies()
{
    const bool since10 = m_tv >= QLatin1String("A.0");
    auto q = m_o.NewQuery();
    q->SQL() << QStringLiteral("SELECT PROXY, FLAGS, ") +
                    (since10 ? QStringLiteral("AUTHENTICATION") : QStringLiteral("NULL AUTHENTICATION"))
             << QStringLiteral("FROM SYS.PROXY_USERS") << QStringLiteral("WHERE CLIENT = :OBJECT_NAME")
             << (since10 ? QStringLiteral("GROUP BY PROXY, FLAGS, AUTHENTICATION") : QStringLiteral("GROUP BY PROXY, FLAGS"))
             << QStringLiteral("ORDER BY 1");
    bind(*q, QStringLiteral("OBJECT_NAME"), m_name);
    q->Execute();
    const QString minVersion = m_o.MigrateNodes() ? m_o.MigrateNodes()->MinOracleVersion : QString();
    for (; !q->Eof(); q->Next()) {
        const QString proxy = q->FieldAsString(QStringLiteral("PROXY"));
        const QString flags = q->FieldAsString(QStringLiteral("FLAGS"));
        const QString roles = ReadProxyRoles(m_o.OracleSessionPtr(), m_o.OracleVersion(), m_name, proxy);
        m_lines->append(QStringLiteral("ALTER USER ") + QuoteOracleName(m_name) +
                        QStringLiteral(" GRANT CONNECT THROUGH ") + QuoteOracleName(proxy));
        QString roleWord;
        if (flags == u"NO CLIENT ROLES MAY BE ACTIVATED" || (flags == u"PROXY MAY ACTIVATE ROLE" && roles.isEmpty())) {
            roleWord = QStringLiteral("  WITH NO ROLES");
            m_lines->append(roleWord);
        } else if (flags == u"PROXY MAY ACTIVATE ROLE") {
            roleWord = QStringLiteral("  WITH ROLE ");
            m_lines->append(roleWord + roles);
        }
        const QString value = roleWord.startsWith(QLatin1String("  WITH ROLE ")) ? roleWord + roles : roleWord;
        bool required = false;
        if (since10 && q->FieldAsString(QStringLiteral("AUTHENTICATION")).trimmed() == u"YES") {
            m_lines->append(QStringLiteral("  AUTHENTICATION REQUIRED"));
            required = true;
        }
        const bool described = required && (minVersion.isEmpty() || m_tv.isEmpty() || !(minVersion < m_tv));
        m_o.AddMigrateNode(m_proxies, QuoteOracleName(proxy), value,
                           described ? QStringLiteral("  AUTHENTICATION REQUIRED") : QString(), value, true, false);
        slash();
    }
}

// Result: the role is identified by a package (its text in package).
bool roleAuthentication(const TObjectDDL& o, QString& package, QString& hash)
{
    if (o.TargetOracleVersion() < QLatin1String("9.2"))
        return false;
    bool identified = false;
    try {
        auto q = o.NewQuery();
        q->SQL() << QStringLiteral("SELECT PASSWORD, SCHEMA, PACKAGE ") << QStringLiteral("FROM SYS.KU$_ROLE_VIEW")
                 << QStringLiteral("WHERE NAME = :ROLE");
        bind(*q, QStringLiteral("ROLE"), o.ObjectName());
        q->Execute();
        if (!q->Eof()) {
            const QString p = q->FieldAsString(QStringLiteral("PACKAGE")).trimmed();
            if (!p.isEmpty()) {
                identified = true;
                package = (o.LocalExtractDDLPreferencesRec().ExtractDDLSchemaName
                               ? QuoteOracleName(q->FieldAsString(QStringLiteral("SCHEMA"))) + QLatin1Char('.')
                               : QString()) +
                          QuoteOracleName(p);
            }
            hash = q->FieldAsString(QStringLiteral("PASSWORD"));
        }
    } catch (...) {
    }
    return identified;
}

} // namespace

void ReadUsers(TObjectDDL& object, const ReaderArgs& args)
{
    UserReader(object, args).read();
}

void ReadRoles(TObjectDDL& o, const ReaderArgs& args)
{
    if (!o.LocalExtractDDLPreferencesRec().ExtractDDLCreate || !args.lines)
        return;
    QStringList* lines = args.lines;
    const QString name = o.ObjectName();
    auto head = [&] {
        o.AddPrompt(o.ObjectType(), o.ObjectOwner(), name, QString(), QString(), lines, TDDLAction::daCreateObject);
        lines->append(args.head + QuoteOracleName(name));
    };
    auto node = [&](const QString& field, const QString& value, const QString& alter) {
        o.AddMigrateNode(nullptr, field, value, QStringLiteral("identified"), alter, true, false);
    };
    auto finish = [&] {
        if (args.appendSlash)
            TObjectDDL::AppendSlash(lines, false);
    };
    QString package, hash;
    if (roleAuthentication(o, package, hash)) {
        head();
        lines->append(QStringLiteral("  IDENTIFIED USING ") + package);
        o.AddMigrateNode(nullptr, QStringLiteral("USING"), package, QStringLiteral("identified"),
                         QStringLiteral("USING "), false, false);
        finish();
        return;
    }
    auto q = o.NewQuery();
    q->SQL() << QStringLiteral("SELECT DR.PASSWORD_REQUIRED")
             << QStringLiteral("FROM SYS.") + o.SysViewPrefix() + QStringLiteral("_ROLES DR")
             << QStringLiteral("WHERE DR.ROLE = :ROLE");
    bind(*q, QStringLiteral("ROLE"), name);
    try {
        DDLWaitCursor cursor(o.ChangeCursor());
        q->Execute();
    } catch (const EOracleError& e) {
        if (args.forceRaiseError || !HandleDictionaryPrivilegeError(e.errorCode(), false))
            throw;
        // Whether it exists cannot be told: the statement without its clause.
        head();
        finish();
        return;
    }
    if (q->Eof()) {
        // Not a role: a CREATE ROLE would make one.
        const QString message =
            PickLangText(QStringLiteral("Role %1 does not exist or insufficient privileges./Роль %1 не существует или "
                                        "недостаточно привилегий./"))
                .arg(QuoteOracleName(name));
        lines->append(QStringLiteral("-- ") + message);
        if (o.ExternalParams())
            o.ExternalParams()->LastErrorMessage = message;
        return;
    }
    head();
    const QString required = q->FieldAsString(QStringLiteral("PASSWORD_REQUIRED"));
    if (required == u"NO") {
        lines->append(QStringLiteral("  NOT IDENTIFIED"));
        node(QStringLiteral("PASSWORD_REQUIRED"), required, QStringLiteral("NOT IDENTIFIED"));
    } else if (required == u"YES") {
        lines->append(kHiddenPassword);
        if (o.MigrateMode()) {
            roleAuthentication(o, package, hash);
            node(QStringLiteral("~PASSWORD~"), hash, verifierFragment(o, QString(), hash));
        }
    } else if (required == u"EXTERNAL") {
        lines->append(QStringLiteral("  IDENTIFIED EXTERNALLY"));
        node(QStringLiteral("PASSWORD_REQUIRED"), required, QStringLiteral("IDENTIFIED EXTERNALLY"));
    } else if (required == u"GLOBAL") {
        lines->append(QStringLiteral("  IDENTIFIED GLOBALLY"));
        node(QStringLiteral("PASSWORD_REQUIRED"), required, QStringLiteral("IDENTIFIED GLOBALLY"));
    } else {
        node(QStringLiteral("PASSWORD_REQUIRED"), required, QStringLiteral("NOT IDENTIFIED"));
    }
    finish();
}

} // namespace tw::ddlreaders

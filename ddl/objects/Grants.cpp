#include "common/AppErrors.h"
#include "common/DDLText.h"
#include "common/ObjectTypes.h"
#include "common/OracleNames.h"
#include "ddl/DDLHelpers.h"
#include "ddl/ObjectDDL.h"
#include "oracle/OracleSession.h"

namespace tw {

namespace {

bool isRoleKind(TObjectType kind)
{
    return ObjectTypeInList(kind, {ttDBARole, ttSessionRole, ttGrantedRole});
}

bool hasObjectPrivileges(TObjectType kind)
{
    return ObjectTypeInList(
        kind, {ttTable, ttView, ttProcedure, ttFunction, ttPackage, ttLibrary, ttSequence, ttType, ttObjectType,
               ttObjectTypeBody, ttCollectionType, ttJavaSource, ttJavaClass, ttJavaResource, ttIndexType,
               ttOperator, ttDirectory, ttMaterializedView, ttNewJob, ttSchedule, ttChain, ttCredential, ttProgram,
               ttFileWatcher, ttWindowGroup, ttDestination, ttRule, ttRuleSet, ttEvaluationContext,
               ttSQLTranslationProfile, ttJobClass, ttEdition});
}

QString withAdminOption(const QString& option)
{
    return option.trimmed() == QLatin1String("YES") ? QStringLiteral("WITH ADMIN OPTION") : QString();
}

// The GRANT statements of one object, group by group. In migrate mode they
// go into one grants script shared by every group of the call.
class GrantWriter {
public:
    GrantWriter(TObjectDDL& o, TObjectType type, const QString& owner, const QString& name, QStringList& lines,
                bool forceRaiseError)
        : m_o(o), m_prefs(o.LocalExtractDDLPreferencesRec()), m_type(type), m_owner(owner), m_name(name),
          m_lines(lines), m_force(forceRaiseError)
    {
    }

    void ObjectPrivilegesOnObject();
    void HeldObjectPrivileges();
    void HeldRoles();
    void HeldSystemPrivileges();
    void RoleGrantees();

    using Group = void (GrantWriter::*)();
    // Runs a group; a dictionary privilege error ends it silently unless raising is asked for.
    void Run(Group group);

private:
    std::unique_ptr<OracleQuery> execute(const QStringList& sql, const QVariantMap& binds);
    QString promptOwner() const
    {
        return m_owner == m_o.SourceObjectOwner() ? m_o.ObjectOwner() : m_owner;
    }
    void prompt(TDDLAction action, const QString& owner)
    {
        m_o.AddPrompt(m_type, owner, m_name, QString(), QString(), &m_lines, action);
    }
    void write(const QString& statement)
    {
        if (m_o.MigrateMode())
            m_script += statement + QStringLiteral("\r\n/\r\n");
        else {
            m_lines << statement;
            TObjectDDL::AppendSlash(&m_lines, false);
        }
    }
    void storeScript() { m_o.SetMigrateScript(m_script, TObjectDDL::TScriptType::Grants); }
    bool ownSchemaOrDBA() const
    {
        return m_o.HasDBARole() ||
               (m_o.OracleSessionPtr() && m_name == m_o.OracleSessionPtr()->LogonUserSchemaName());
    }

    TObjectDDL& m_o;
    const TExtractDDLPreferencesRec& m_prefs;
    TObjectType m_type;
    QString m_owner;
    QString m_name;
    QStringList& m_lines;
    bool m_force;
    QString m_script;
};

void GrantWriter::Run(Group group)
{
    try {
        (this->*group)();
    } catch (const EOracleError& e) {
        if (m_force || !HandleDictionaryPrivilegeError(e.errorCode(), false))
            throw;
    }
}

std::unique_ptr<OracleQuery> GrantWriter::execute(const QStringList& sql, const QVariantMap& binds)
{
    DDLWaitCursor cursor(m_o.ChangeCursor());
    auto q = m_o.NewQuery();
    q->SQL() = sql;
    for (auto it = binds.constBegin(); it != binds.constEnd(); ++it) {
        q->DeclareVariable(it.key(), OracleVarType::String);
        q->SetVariable(it.key(), it.value());
    }
    q->Execute();
    return q;
}

void GrantWriter::ObjectPrivilegesOnObject()
{
    if (!m_prefs.ExtractDDLObjectPrivs)
        return;
    const bool dba = m_o.HasDBARole();
    const QStringList sql =
        dba ? QStringList{QStringLiteral("SELECT DISTINCT PRIVILEGE, GRANTABLE, GRANTEE, OWNER, TABLE_NAME"),
                          QStringLiteral("FROM SYS.DBA_TAB_PRIVS"), QStringLiteral("WHERE OWNER = :OWNER AND"),
                          QStringLiteral("TABLE_NAME = :TABLE_NAME"),
                          QStringLiteral("ORDER BY OWNER, TABLE_NAME, GRANTEE, GRANTABLE, PRIVILEGE")}
            : QStringList{QStringLiteral("SELECT DISTINCT PRIVILEGE, GRANTABLE, GRANTEE, TABLE_SCHEMA, TABLE_NAME"),
                          QStringLiteral("FROM SYS.ALL_TAB_PRIVS"), QStringLiteral("WHERE TABLE_SCHEMA = :OWNER AND"),
                          QStringLiteral("TABLE_NAME = :TABLE_NAME"),
                          QStringLiteral("ORDER BY TABLE_SCHEMA, TABLE_NAME, GRANTEE, GRANTABLE, PRIVILEGE")};
    auto q = execute(sql, {{QStringLiteral("OWNER"), m_owner}, {QStringLiteral("TABLE_NAME"), m_name}});
    TMigrateNodes* group = m_o.AddMigrateNodes(nullptr, QStringLiteral("OBJECT_TAB_PRIVS"), {}, {}, {}, false, false);
    if (q->Eof())
        return;
    const bool ownerless = m_type == ttDirectory || m_type == ttEdition;
    prompt(TDDLAction::daGrantObjectPrivs, m_type == ttDirectory ? QString() : promptOwner());

    const QString quotedOwner = QuoteOracleName(m_owner);
    const QString owner = quotedOwner == m_o.SourceObjectOwner() ? m_o.ObjectOwner() : quotedOwner;
    const QString object = (m_prefs.ExtractDDLSchemaName && !ownerless ? owner + QLatin1Char('.') : QString()) +
                           QuoteOracleName(m_name);
    const QString typeWord = ObjectTypeToOracleType(m_o.ObjectType(), QStringLiteral("7.3"));

    auto statement = [&](const QString& grantee, const QString& grantable, const QStringList& privileges) {
        if (!m_lines.isEmpty()) {
            const QString last = m_lines.last().trimmed();
            const QString upper = last.toUpper();
            if (last != QLatin1String("/") && !upper.startsWith(QLatin1String("PROMPT ")) &&
                !upper.startsWith(QLatin1String("SPOOL ")))
                TObjectDDL::AppendSlash(&m_lines, false);
        }
        write(BuildGrantRevokeText(object, typeWord, QuoteOracleName(grantee), privileges.join(QStringLiteral(", ")),
                                   true, grantable.trimmed() == QLatin1String("YES"), QString()));
    };
    QString grantee, grantable;
    QStringList privileges;
    TMigrateNodes* child = nullptr;
    for (; !q->Eof(); q->Next()) {
        const QString rowGrantee = q->FieldAsString(QStringLiteral("GRANTEE"));
        const QString rowGrantable = q->FieldAsString(QStringLiteral("GRANTABLE"));
        if (privileges.isEmpty() || rowGrantee != grantee || rowGrantable != grantable) {
            if (!privileges.isEmpty())
                statement(grantee, grantable, privileges);
            grantee = rowGrantee;
            grantable = rowGrantable;
            privileges.clear();
            child = m_o.AddMigrateNodes(group, grantee, grantable, {}, {}, true, false);
        }
        const QString privilege = q->FieldAsString(QStringLiteral("PRIVILEGE"));
        privileges << privilege;
        m_o.AddMigrateNode(child, privilege, {}, {}, {}, false, false);
    }
    statement(grantee, grantable, privileges);
    storeScript();
}

void GrantWriter::HeldObjectPrivileges()
{
    if (!m_prefs.ExtractDDLObjectPrivs)
        return;
    const bool dba = m_o.HasDBARole();
    const bool withKind = m_o.MigrateMode() || m_type == ttUser;
    QStringList sql;
    sql << (dba ? QStringLiteral("SELECT TP.OWNER, TP.TABLE_NAME, TP.PRIVILEGE, TP.GRANTABLE")
                : QStringLiteral("SELECT TP.TABLE_SCHEMA OWNER, TP.TABLE_NAME, TP.PRIVILEGE, TP.GRANTABLE")) +
               (withKind ? QStringLiteral(", AO.OBJECT_TYPE") : QString());
    sql << (dba ? QStringLiteral("FROM SYS.DBA_TAB_PRIVS TP") : QStringLiteral("FROM SYS.ALL_TAB_PRIVS TP")) +
               (withKind ? QStringLiteral(", ") + m_o.SysViewPrefix() + QStringLiteral("_OBJECTS AO") : QString());
    sql << QStringLiteral("WHERE TP.GRANTEE = :GRANTEE");
    if (withKind) {
        sql << (dba ? QStringLiteral("  AND AO.OWNER = TP.OWNER") : QStringLiteral("  AND AO.OWNER = TP.TABLE_SCHEMA"));
        sql << QStringLiteral("  AND AO.OBJECT_NAME = TP.TABLE_NAME");
        sql << QStringLiteral("  AND AO.SUBOBJECT_NAME IS NULL");
        sql << QStringLiteral("  AND ") +
                   QStringLiteral("%1.OBJECT_TYPE NOT IN ('PACKAGE BODY', 'TYPE BODY')").arg(QStringLiteral("AO"));
    }
    sql << (dba ? QStringLiteral("ORDER BY TP.OWNER, TP.TABLE_NAME, TP.GRANTABLE")
                : QStringLiteral("ORDER BY TP.TABLE_SCHEMA, TP.TABLE_NAME, TP.GRANTABLE"));
    auto q = execute(sql, {{QStringLiteral("GRANTEE"), m_name}});
    TMigrateNodes* group =
        m_o.AddMigrateNodes(nullptr, QStringLiteral("GRANT_OBJECT_PRIVS"), {}, {}, {}, false, false);
    if (q->Eof())
        return;
    prompt(TDDLAction::daGrantObjectPrivs, promptOwner());

    const QString grantee = QuoteOracleName(m_name);
    QString owner, table, grantable, kind;
    QStringList privileges;
    TMigrateNodes* child = nullptr;
    auto statement = [&] {
        // Directories and editions belong to no schema: an owner prefix would not parse.
        const TObjectType heldKind = GetNativeObjectType(kind);
        const bool ownerless = heldKind == ttDirectory || heldKind == ttEdition;
        const QString object =
            (m_prefs.ExtractDDLSchemaName && !ownerless ? QuoteOracleName(owner) + QLatin1Char('.') : QString()) +
            QuoteOracleName(table);
        write(BuildGrantRevokeText(object, kind, grantee, privileges.join(QStringLiteral(", ")), true,
                                   grantable.trimmed() == QLatin1String("YES"), QString()));
    };
    for (; !q->Eof(); q->Next()) {
        const QString rowOwner = q->FieldAsString(QStringLiteral("OWNER"));
        const QString rowTable = q->FieldAsString(QStringLiteral("TABLE_NAME"));
        const QString rowGrantable = q->FieldAsString(QStringLiteral("GRANTABLE"));
        if (privileges.isEmpty() || rowOwner != owner || rowTable != table || rowGrantable != grantable) {
            if (!privileges.isEmpty())
                statement();
            owner = rowOwner;
            table = rowTable;
            grantable = rowGrantable;
            kind = withKind ? q->FieldAsString(QStringLiteral("OBJECT_TYPE")) : QString();
            privileges.clear();
            child = m_o.AddMigrateNodes(group, owner, table, grantable, kind, true, false);
        }
        const QString privilege = q->FieldAsString(QStringLiteral("PRIVILEGE"));
        privileges << privilege;
        m_o.AddMigrateNode(child, privilege, {}, {}, {}, false, false);
    }
    statement();
    storeScript();
}

void GrantWriter::HeldRoles()
{
    if (!m_prefs.ExtractDDLRolePrivs || !ownSchemaOrDBA())
        return;
    const bool own = m_o.OracleSessionPtr() && m_name == m_o.OracleSessionPtr()->LogonUserSchemaName();
    std::unique_ptr<OracleQuery> q;
    if (m_o.HasDBARole() || !own)
        q = execute({QStringLiteral("SELECT GRANTED_ROLE, ADMIN_OPTION "), QStringLiteral("FROM SYS.DBA_ROLE_PRIVS "),
                     QStringLiteral("WHERE GRANTEE = :GRANTEE "), QStringLiteral("ORDER BY GRANTED_ROLE")},
                    {{QStringLiteral("GRANTEE"), m_name}});
    else
        q = execute({QStringLiteral("SELECT GRANTED_ROLE, ADMIN_OPTION "), QStringLiteral("FROM SYS.USER_ROLE_PRIVS "),
                     QStringLiteral("ORDER BY GRANTED_ROLE")},
                    {});
    TMigrateNodes* group = m_o.AddMigrateNodes(nullptr, QStringLiteral("GRANT_ROLE_PRIVS"), {}, {}, {}, false, false);
    if (q->Eof())
        return;
    prompt(TDDLAction::daGranteeRoleToRole, promptOwner());
    for (; !q->Eof(); q->Next()) {
        const QString role = q->FieldAsString(QStringLiteral("GRANTED_ROLE"));
        const QString option = q->FieldAsString(QStringLiteral("ADMIN_OPTION"));
        write(QStringLiteral("GRANT ") + QuoteOracleName(role) + QStringLiteral(" TO ") + QuoteOracleName(m_name) +
              QLatin1Char(' ') + withAdminOption(option));
        m_o.AddMigrateNode(group, role, option, {}, {}, true, false);
    }
    storeScript();
}

void GrantWriter::HeldSystemPrivileges()
{
    if (!m_prefs.ExtractDDLSystemPrivs || !ownSchemaOrDBA())
        return;
    const bool own = m_o.OracleSessionPtr() && m_name == m_o.OracleSessionPtr()->LogonUserSchemaName();
    std::unique_ptr<OracleQuery> q;
    if (m_o.HasDBARole() || !own)
        q = execute({QStringLiteral("SELECT PRIVILEGE, ADMIN_OPTION "), QStringLiteral("FROM SYS.DBA_SYS_PRIVS "),
                     QStringLiteral("WHERE GRANTEE = :GRANTEE "), QStringLiteral("ORDER BY 1")},
                    {{QStringLiteral("GRANTEE"), m_name}});
    else
        q = execute({QStringLiteral("SELECT PRIVILEGE, ADMIN_OPTION "), QStringLiteral("FROM SYS.USER_SYS_PRIVS "),
                     QStringLiteral("ORDER BY 1")},
                    {});
    TMigrateNodes* group = m_o.AddMigrateNodes(nullptr, QStringLiteral("GRANT_SYS_PRIVS"), {}, {}, {}, false, false);
    if (q->Eof())
        return;
    prompt(TDDLAction::daGrantSystemPrivs, promptOwner());
    for (; !q->Eof(); q->Next()) {
        const QString privilege = q->FieldAsString(QStringLiteral("PRIVILEGE"));
        const QString option = q->FieldAsString(QStringLiteral("ADMIN_OPTION"));
        write(QStringLiteral("GRANT ") + privilege + QStringLiteral(" TO ") + QuoteOracleName(m_name) +
              QLatin1Char(' ') + withAdminOption(option));
        m_o.AddMigrateNode(group, privilege, option, {}, {}, true, false);
    }
    storeScript();
}

void GrantWriter::RoleGrantees()
{
    const bool roles = m_prefs.ExtractDDLRolePrivs;
    const bool users = m_prefs.ExtractDDLUserPrivs;
    if (!roles && !users)
        return;
    std::unique_ptr<OracleQuery> q;
    if (m_o.HasDBARole())
        q = execute({QStringLiteral("SELECT GRANTEE, ADMIN_OPTION, '0' ORD "),
                     QStringLiteral("FROM SYS.DBA_ROLE_PRIVS DRP, SYS.DBA_ROLES DR "),
                     QStringLiteral("WHERE DRP.GRANTED_ROLE = :GRANTED_ROLE AND "), QStringLiteral("DR.ROLE = DRP.GRANTEE "),
                     QStringLiteral("UNION ALL "), QStringLiteral("SELECT GRANTEE, ADMIN_OPTION, '1' ORD "),
                     QStringLiteral("FROM SYS.DBA_ROLE_PRIVS DRP, SYS.DBA_USERS DU "),
                     QStringLiteral("WHERE DRP.GRANTED_ROLE = :GRANTED_ROLE AND "),
                     QStringLiteral("DU.USERNAME = DRP.GRANTEE "), QStringLiteral("ORDER BY 3")},
                    {{QStringLiteral("GRANTED_ROLE"), m_name}});
    else
        // The logon schema goes in as a bind, never as text of the statement.
        q = execute({QStringLiteral("SELECT :LOGON_SCHEMA GRANTEE, ADMIN_OPTION, '1' ORD "),
                     QStringLiteral("FROM SYS.USER_ROLE_PRIVS ARP "),
                     QStringLiteral("WHERE ARP.GRANTED_ROLE = :GRANTED_ROLE "), QStringLiteral("ORDER BY 3")},
                    {{QStringLiteral("LOGON_SCHEMA"),
                      m_o.OracleSessionPtr() ? m_o.OracleSessionPtr()->LogonUserSchemaName() : QString()},
                     {QStringLiteral("GRANTED_ROLE"), m_name}});
    TMigrateNodes* group = m_o.AddMigrateNodes(nullptr, QStringLiteral("GRANT_USER_PRIVS"), {}, {}, {}, false, false);
    bool rolePrompt = false, userPrompt = false, wrote = false;
    for (; !q->Eof(); q->Next()) {
        const bool toRole = q->FieldAsString(QStringLiteral("ORD")) == QLatin1String("0");
        if (toRole ? !roles : !users)
            continue;
        bool& prompted = toRole ? rolePrompt : userPrompt;
        if (!prompted) {
            prompt(toRole ? TDDLAction::daGrantRoleToRole : TDDLAction::daGrantRoleToUser, promptOwner());
            prompted = true;
        }
        const QString grantee = q->FieldAsString(QStringLiteral("GRANTEE"));
        const QString option = q->FieldAsString(QStringLiteral("ADMIN_OPTION"));
        write(QStringLiteral("GRANT ") + QuoteOracleName(m_name) + QStringLiteral(" TO ") + QuoteOracleName(grantee) +
              QLatin1Char(' ') + withAdminOption(option));
        m_o.AddMigrateNode(group, grantee, option, {}, {}, true, false);
        wrote = true;
    }
    if (wrote)
        storeScript();
}

} // namespace

void TObjectDDL::AddGrants(TObjectType objectType, const QString& owner, const QString& name, QStringList& lines,
                           bool forceRaiseError)
{
    if (!m_prefs.ExtractDDLGrants)
        return;
    GrantWriter w(*this, objectType, owner, name, lines, forceRaiseError);
    if (objectType == ttUser) {
        for (auto group : {&GrantWriter::HeldObjectPrivileges, &GrantWriter::HeldRoles,
                           &GrantWriter::HeldSystemPrivileges})
            w.Run(group);
    } else if (isRoleKind(objectType)) {
        for (auto group : {&GrantWriter::HeldObjectPrivileges, &GrantWriter::RoleGrantees, &GrantWriter::HeldRoles,
                           &GrantWriter::HeldSystemPrivileges})
            w.Run(group);
    } else if (hasObjectPrivileges(objectType)) {
        w.Run(&GrantWriter::ObjectPrivilegesOnObject);
    }
}

} // namespace tw

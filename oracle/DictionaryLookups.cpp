#include "oracle/DictionaryLookups.h"

#include "common/AppErrors.h"
#include "common/OracleNames.h"
#include "oracle/OracleSession.h"
#include "oracle/ServerVersionText.h"

namespace tw {

namespace {

bool atLeast(const QString& version, const char* minimum)
{
    return QString::compare(version, QLatin1String(minimum), Qt::CaseSensitive) >= 0;
}

void bind(OracleQuery& q, const QString& name, const QVariant& value, OracleVarType type = OracleVarType::String)
{
    q.DeclareVariable(name, type);
    q.SetVariable(name, value);
}

QString bare(const QString& name)
{
    return IsQuotedName(name) ? StripDoubleQuotes(name) : name;
}

// The existence checks share one shape: the USER_ view for the own schema
// without a link, else the ALL_ view over the link or the prefix view.
struct ExistenceCheck {
    const char* view;  // "OBJECT_TABLES"
    const char* alias; // "OT"
    const char* nameColumn;
    const char* extra; // a last condition line, or nullptr
};

bool exists(OracleSession* session, const QString& prefix, const QString& owner, const QString& name,
            const QString& dbLink, const ExistenceCheck& c)
{
    if (!dbLink.isEmpty() && !IsPlainDBLinkName(dbLink))
        return false;
    const QString view = QString::fromLatin1(c.view);
    const QString alias = QString::fromLatin1(c.alias);
    const QString nameCond = alias + QLatin1Char('.') + QString::fromLatin1(c.nameColumn) +
                             QStringLiteral(" = :OBJECT_NAME") + (c.extra ? QStringLiteral(" AND") : QString());
    auto q = session->NewQuery();
    q->SQL() << QStringLiteral("SELECT 1");
    if (owner == session->LogonUserSchemaName() && dbLink.isEmpty()) {
        q->SQL() << QStringLiteral("FROM SYS.USER_") + view + QLatin1Char(' ') + alias
                 << QStringLiteral("WHERE ") + nameCond;
    } else {
        q->SQL() << (dbLink.isEmpty() ? QStringLiteral("FROM SYS.") + prefix + QLatin1Char('_') + view + QLatin1Char(' ') + alias
                                      : QStringLiteral("FROM SYS.ALL_") + view + QLatin1Char('@') + dbLink + QLatin1Char(' ') + alias)
                 << QStringLiteral("WHERE ") + alias + QStringLiteral(".OWNER = :OWNER AND") << nameCond;
        bind(*q, QStringLiteral("OWNER"), owner);
    }
    if (c.extra)
        q->SQL() << QString::fromLatin1(c.extra);
    bind(*q, QStringLiteral("OBJECT_NAME"), name);
    q->Execute();
    return !q->Eof();
}

bool existsQuietly(OracleSession* session, const QString& prefix, const QString& owner, const QString& name,
                   const QString& dbLink, const ExistenceCheck& c)
{
    try {
        return exists(session, prefix, owner, name, dbLink, c);
    } catch (...) {
        return false;
    }
}

} // namespace

int ReadObjectID(const QString& version, const QString& prefix, const QString& owner, const QString& name,
                 OracleSession* session, TObjectType objectType)
{
    if (!session)
        return -1;
    auto q = session->NewQuery();
    q->SQL() << QStringLiteral("SELECT OBJECT_ID");
    if (owner != session->LogonUserSchemaName()) {
        q->SQL() << QStringLiteral("FROM SYS.") + prefix + QStringLiteral("_OBJECTS")
                 << QStringLiteral("WHERE OWNER = :OWNER AND") << QStringLiteral("OBJECT_NAME = :OBJECT_NAME AND");
        bind(*q, QStringLiteral("OWNER"), StripDoubleQuotes(owner));
    } else {
        q->SQL() << QStringLiteral("FROM SYS.USER_OBJECTS") << QStringLiteral("WHERE OBJECT_NAME = :OBJECT_NAME AND");
    }
    if (objectType == ttMaterializedView) {
        q->SQL() << QStringLiteral("OBJECT_TYPE IN ('SNAPSHOT', 'MATERIALIZED VIEW', 'UNDEFINED') AND");
    } else if (objectType != ttUnknown) {
        q->SQL() << QStringLiteral("OBJECT_TYPE = :OBJECT_TYPE AND");
        bind(*q, QStringLiteral("OBJECT_TYPE"), ObjectTypeToOracleType(objectType, version));
    }
    q->SQL() << (objectType == ttSynonym ? QStringLiteral("OBJECT_TYPE IN ('SYNONYM')")
                                         : QStringLiteral("OBJECT_TYPE NOT IN ('SYNONYM')"));
    bind(*q, QStringLiteral("OBJECT_NAME"), StripDoubleQuotes(name));
    q->Execute();
    if (q->Eof())
        return -1;
    return q->Field(0).toInt();
}

bool QueueTableExists(OracleSession* session, const QString& version, const QString& prefix, const QString& owner,
                      const QString& name, const QString& dbLink)
{
    if (!session || !atLeast(version, "8.0"))
        return false;
    return existsQuietly(session, prefix, owner, name, dbLink, {"QUEUE_TABLES", "QT", "QUEUE_TABLE", nullptr});
}

bool ObjectTableExists(OracleSession* session, const QString& version, const QString& prefix, const QString& owner,
                       const QString& name, const QString& dbLink)
{
    if (!session || !atLeast(version, "8.0"))
        return false;
    return exists(session, prefix, owner, name, dbLink, {"OBJECT_TABLES", "OT", "TABLE_NAME", nullptr});
}

bool ExternalTableExists(OracleSession* session, const QString& version, const QString& prefix,
                         const QString& owner, const QString& name, const QString& dbLink)
{
    if (!session || !atLeast(version, "9.0"))
        return false;
    return existsQuietly(session, prefix, owner, name, dbLink, {"EXTERNAL_TABLES", "XT", "TABLE_NAME", nullptr});
}

bool XMLTypeTableExists(OracleSession* session, const QString& version, const QString& prefix,
                        const QString& owner, const QString& name, const QString& dbLink)
{
    if (!session || !atLeast(version, "9.2"))
        return false;
    return existsQuietly(session, prefix, owner, name, dbLink,
                         {"OBJECT_TABLES", "AO", "TABLE_NAME", "AO.TABLE_TYPE = 'XMLTYPE'"});
}

bool StoredOutlineTableExists(OracleSession* session, const QString& prefix, const QString& owner)
{
    if (!session)
        return false;
    auto q = session->NewQuery();
    q->SQL() << QStringLiteral("SELECT 1");
    if (owner == session->LogonUserSchemaName()) {
        q->SQL() << QStringLiteral("FROM SYS.USER_OBJECTS") << QStringLiteral("WHERE ");
    } else {
        q->SQL() << QStringLiteral("FROM SYS.") + prefix + QStringLiteral("_OBJECTS")
                 << QStringLiteral("WHERE OWNER = :OBJECT_OWNER AND ");
        bind(*q, QStringLiteral("OBJECT_OWNER"), owner);
    }
    q->SQL() << QStringLiteral("OBJECT_NAME = 'OL$'");
    q->Execute();
    return !q->Eof();
}

QString ReadIndexColumnExpression(OracleSession* session, const QString& prefix, const QString& indexOwner,
                                  const QString& indexName, int columnPosition)
{
    if (!session)
        return {};
    auto q = session->NewQuery();
    q->SQL() << QStringLiteral("SELECT COLUMN_EXPRESSION");
    if (indexOwner != session->LogonUserSchemaName()) {
        q->SQL() << QStringLiteral("FROM SYS.") + prefix + QStringLiteral("_IND_EXPRESSIONS")
                 << QStringLiteral("WHERE INDEX_OWNER = :OWNER AND") << QStringLiteral("INDEX_NAME = :OBJECT_NAME AND");
        bind(*q, QStringLiteral("OWNER"), indexOwner);
    } else {
        q->SQL() << QStringLiteral("FROM SYS.USER_IND_EXPRESSIONS") << QStringLiteral("WHERE INDEX_NAME = :OBJECT_NAME AND");
    }
    q->SQL() << QStringLiteral("COLUMN_POSITION = :COLUMN_POSITION");
    bind(*q, QStringLiteral("OBJECT_NAME"), indexName);
    bind(*q, QStringLiteral("COLUMN_POSITION"), columnPosition, OracleVarType::Integer);
    q->Execute();
    if (q->Eof())
        return {};
    return q->Field(0).toString();
}

void ResolveProcedureName(OracleSession* session, const QString& version, const QString& prefix,
                          const QString& name, QString& owner, QString& objectName, TObjectType& objectType,
                          bool keepMember)
{
    if (!session)
        return;
    QStringList parts = name.split(QLatin1Char('.'));
    for (QString& p : parts)
        p = StripDoubleQuotes(p);
    if (parts.size() == 3) {
        owner = parts[0];
        objectName = keepMember ? parts[1] + QLatin1Char('.') + parts[2] : parts[1];
        objectType = ttPackage;
    } else if (parts.size() == 1) {
        owner = session->LogonUsername();
        objectName = parts[0];
    } else if (parts.size() == 2) {
        auto run = [&](const QString& package) {
            auto q = session->NewQuery();
            q->SQL() << QStringLiteral("SELECT 1")
                     << QStringLiteral("  FROM ") + (atLeast(version, "A.2") ? prefix : QStringLiteral("ALL")) +
                            QStringLiteral("_ARGUMENTS")
                     << QStringLiteral(" WHERE OWNER = :L_OWNER") << QStringLiteral("   AND OBJECT_NAME = :L_OBJECT_NAME")
                     << QStringLiteral("   AND PACKAGE_NAME = :L_PACKAGE_NAME") << QStringLiteral("   AND POSITION = 0")
                     << QStringLiteral("   AND DATA_LEVEL = 0");
            bind(*q, QStringLiteral("L_OWNER"), session->LogonUsername());
            bind(*q, QStringLiteral("L_OBJECT_NAME"), parts[1].toUpper());
            bind(*q, QStringLiteral("L_PACKAGE_NAME"), package);
            q->Execute();
            return !q->Eof();
        };
        bool found = run(parts[0]);
        if (!found && parts[0].toUpper() != parts[0])
            found = run(parts[0].toUpper());
        if (found) {
            owner = session->LogonUsername();
            objectName = keepMember ? parts[0] + QLatin1Char('.') + parts[1] : parts[0];
            objectType = ttPackage;
        } else {
            owner = parts[0];
            objectName = parts[1];
            objectType = ttProcedure;
        }
    }
}

QString ReadProxyRoles(OracleSession* session, const QString& version, const QString& clientUser,
                       const QString& proxyUser)
{
    if (!session)
        return {};
    auto q = session->NewQuery();
    q->SQL() << QStringLiteral("SELECT ROLE")
             << (atLeast(version, "9.0") ? QStringLiteral("FROM SYS.PROXY_ROLES") : QStringLiteral("FROM SYS.PROXY_USERS"))
             << QStringLiteral("WHERE CLIENT = :OBJECT_NAME AND") << QStringLiteral("PROXY = :PROXY")
             << QStringLiteral("ORDER BY ROLE");
    bind(*q, QStringLiteral("OBJECT_NAME"), clientUser);
    bind(*q, QStringLiteral("PROXY"), proxyUser);
    q->Execute();
    QStringList roles;
    for (; !q->Eof(); q->Next()) {
        const QString role = q->FieldAsString(0);
        if (!role.isEmpty())
            roles << QuoteOracleName(role);
    }
    return roles.join(QStringLiteral(", "));
}

bool ReadRuleActionContext(OracleSession* session, const QString& prefix, const QString& ruleOwner,
                           const QString& ruleName, QString& names, QString& types, QString& values)
{
    if (!session)
        return false;
    auto q = session->NewQuery();
    q->SQL() << QStringLiteral("DECLARE") << QStringLiteral("  action_context SYS.RE$NV_LIST;")
             << QStringLiteral("  name_array SYS.RE$NAME_ARRAY;") << QStringLiteral("  name VARCHAR2(200);")
             << QStringLiteral("  value_vc VARCHAR2(4000);") << QStringLiteral("  value SYS.ANYDATA;")
             << QStringLiteral("  type_name VARCHAR2(100);") << QStringLiteral("  status PLS_INTEGER;")
             << QStringLiteral("BEGIN") << QStringLiteral("  :o_NAME := '';") << QStringLiteral("  :o_TYPE := '';")
             << QStringLiteral("  :o_VALUE := '';") << QStringLiteral("  select rule_action_context")
             << QStringLiteral("    into action_context") << QStringLiteral("    from ") + prefix + QStringLiteral("_rules")
             << QStringLiteral("   where rule_owner = :rule_owner and rule_name = :rule_name;")
             << QStringLiteral("  if action_context is not null then")
             << QStringLiteral("    name_array := action_context.get_all_names;")
             << QStringLiteral("    if name_array is not null then") << QStringLiteral("      for i in 1..name_array.count")
             << QStringLiteral("      loop") << QStringLiteral("        name := name_array(i);")
             << QStringLiteral("        value := action_context.get_value(name);")
             << QStringLiteral("        type_name := replace(value.GetTypeName, 'SYS.', '');")
             << QStringLiteral("        if value is not null then") << QStringLiteral("          case type_name")
             << QStringLiteral("            when 'CHAR' then value_vc := sys.ANYDATA.AccessChar(value);")
             << QStringLiteral("            when 'VARCHAR' then value_vc := sys.ANYDATA.AccessVarchar(value);")
             << QStringLiteral("            when 'VARCHAR2' then value_vc := sys.ANYDATA.AccessVarchar2(value);")
             << QStringLiteral("            when 'INTERVAL_DAY_SECOND' then value_vc := to_char(sys.ANYDATA.AccessIntervalDS(value));")
             << QStringLiteral("            when 'INTERVAL_YEAR_MONTH' then value_vc := to_char(sys.ANYDATA.AccessIntervalYM(value));")
             << QStringLiteral("            when 'NUMBER' then value_vc := to_char(sys.ANYDATA.AccessNumber(value));")
             << QStringLiteral("            when 'DATE' then value_vc := to_char(sys.ANYDATA.AccessDate(value));")
             << QStringLiteral("            when 'CLOB' then value_vc := to_char(sys.ANYDATA.AccessCLOB(value));")
             << QStringLiteral("            when 'TIMESTAMP' then value_vc := to_char(sys.ANYDATA.AccessTimestamp(value));")
             << QStringLiteral("            when 'TIMESTAMP_WITH_TIMEZONE' then value_vc := to_char(sys.ANYDATA.AccessTimestampTZ(value));")
             << QStringLiteral("            when 'TIMESTAMP_WITH_LTZ' then value_vc := to_char(sys.ANYDATA.AccessTimestampLTZ(value));")
             << QStringLiteral("            else value_vc := 'unsupported type '||type_name;")
             << QStringLiteral("          end case;") << QStringLiteral("        end if;")
             // "\" and "|" inside names and values are escaped so that the items stay apart.
             << QStringLiteral("        :o_NAME := :o_NAME||replace(replace(name, '\\', '\\\\'), '|', '\\|')||'|';")
             << QStringLiteral("        :o_TYPE := :o_TYPE||type_name||'|';")
             << QStringLiteral("        :o_VALUE := :o_VALUE||replace(replace(value_vc, '\\', '\\\\'), '|', '\\|')||'|';")
             << QStringLiteral("      end loop;")
             << QStringLiteral("    end if;") << QStringLiteral("  end if;") << QStringLiteral("END;");
    bind(*q, QStringLiteral("rule_owner"), ruleOwner);
    bind(*q, QStringLiteral("rule_name"), ruleName);
    for (const char* out : {"o_NAME", "o_TYPE", "o_VALUE"}) // out variables, read back below
        bind(*q, QString::fromLatin1(out), QString());
    q->Execute();
    names = q->GetVariable(QStringLiteral("o_NAME")).toString();
    types = q->GetVariable(QStringLiteral("o_TYPE")).toString();
    values = q->GetVariable(QStringLiteral("o_VALUE")).toString();
    return !names.isEmpty();
}

QStringList SplitRuleActionItems(const QString& text)
{
    QStringList items;
    QString item;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'\\' && i + 1 < text.size()) {
            item += text.at(++i);
        } else if (c == u'|') {
            items << item;
            item.clear();
        } else {
            item += c;
        }
    }
    return items;
}

namespace {

QString field(const OracleQuery& q, const char* column)
{
    return q.FieldAsString(QString::fromLatin1(column));
}

QString record(const QString& quotedName, const OracleQuery& q)
{
    QString r = quotedName + QLatin1Char('~');
    for (const char* c : {"DATA_TYPE", "DATA_LENGTH", "DATA_PRECISION", "DATA_SCALE", "DATA_TYPE_OWNER",
                          "DATA_TYPE_MOD", "NULLABLE"})
        r += field(q, c) + QLatin1Char('~');
    return r;
}

} // namespace

void ReadTableColumns(OracleSession* session, QStringList& names, const QString& version, const QString& prefix,
                      const QString& ownerIn, const QString& tableIn, bool expandObjectColumns,
                      QStringList* descriptions, const QString& dbLink)
{
    if (!session || (!dbLink.isEmpty() && !IsPlainDBLinkName(dbLink)))
        return;
    const QString owner = bare(ownerIn);
    const QString table = bare(tableIn);
    const QString schema = session->LogonUserSchemaName();
    auto q = session->NewQuery();
    q->SQL() << (atLeast(version, "8.0")
                     ? QStringLiteral("SELECT COLUMN_NAME, DATA_TYPE, NULLABLE, DATA_LENGTH, DATA_PRECISION, DATA_SCALE, DATA_TYPE_OWNER, DATA_TYPE_MOD")
                     : QStringLiteral("SELECT COLUMN_NAME, DATA_TYPE, NULLABLE, DATA_LENGTH, DATA_PRECISION, DATA_SCALE, NULL DATA_TYPE_OWNER, NULL DATA_TYPE_MOD"));
    const bool recycled = atLeast(version, "B.0") && table.startsWith(QLatin1String("BIN$"));
    if (owner == schema && dbLink.isEmpty() && !recycled) {
        q->SQL() << QStringLiteral("FROM SYS.USER_TAB_COLUMNS") << QStringLiteral("WHERE TABLE_NAME = :TABLE_NAME");
    } else {
        q->SQL() << (dbLink.isEmpty() ? QStringLiteral("FROM SYS.") + prefix + QStringLiteral("_TAB_COLUMNS")
                                      : QStringLiteral("FROM SYS.ALL_TAB_COLUMNS@") + dbLink)
                 << QStringLiteral("WHERE OWNER = :OWNER AND") << QStringLiteral("TABLE_NAME = :TABLE_NAME");
        bind(*q, QStringLiteral("OWNER"), owner);
    }
    q->SQL() << QStringLiteral("ORDER BY COLUMN_ID ");
    bind(*q, QStringLiteral("TABLE_NAME"), table);
    q->Execute();
    for (; !q->Eof(); q->Next()) {
        const QString column = QuoteOracleName(field(*q, "COLUMN_NAME"));
        const QString typeOwner = field(*q, "DATA_TYPE_OWNER");
        const bool objectTyped = !typeOwner.isEmpty() && field(*q, "DATA_TYPE_MOD") != QLatin1String("REF");
        if (!expandObjectColumns || !objectTyped) {
            names << column;
            if (descriptions)
                *descriptions << record(column, *q);
            continue;
        }
        QStringList attrNames, attrRecords;
        try {
            auto a = session->NewQuery();
            a->SQL() << QStringLiteral("SELECT ATTR_NAME, ATTR_TYPE_OWNER DATA_TYPE_OWNER, ATTR_TYPE_NAME DATA_TYPE, LENGTH DATA_LENGTH, PRECISION DATA_PRECISION, SCALE DATA_SCALE, ATTR_TYPE_MOD DATA_TYPE_MOD, 'YES' NULLABLE");
            if (typeOwner == schema && dbLink.isEmpty()) {
                a->SQL() << QStringLiteral("FROM SYS.USER_TYPE_ATTRS") << QStringLiteral("WHERE TYPE_NAME = :TYPE_NAME");
            } else {
                a->SQL() << QStringLiteral("FROM SYS.ALL_TYPE_ATTRS") + (dbLink.isEmpty() ? QString() : QLatin1Char('@') + dbLink)
                         << QStringLiteral("WHERE OWNER = :OWNER AND") << QStringLiteral("TYPE_NAME = :TYPE_NAME");
                bind(*a, QStringLiteral("OWNER"), typeOwner);
            }
            a->SQL() << QStringLiteral("ORDER BY ATTR_NO");
            bind(*a, QStringLiteral("TYPE_NAME"), field(*q, "DATA_TYPE"));
            a->Execute();
            for (; !a->Eof(); a->Next()) {
                const QString n = column + QLatin1Char('.') + QuoteOracleName(field(*a, "ATTR_NAME"));
                attrNames << n;
                attrRecords << record(n, *a);
            }
        } catch (const EOracleError& e) {
            if (!HandleDictionaryPrivilegeError(e.errorCode(), true))
                throw;
            continue; // shown; the column contributes nothing
        }
        if (attrNames.isEmpty()) {
            names << column;
            if (descriptions)
                *descriptions << record(column, *q);
        } else {
            names << attrNames;
            if (descriptions)
                *descriptions << attrRecords;
        }
    }
}

QString TableColumnSelectList(OracleSession* session, const QString& version, const QString& prefix,
                              const QString& owner, const QString& table, bool useAlias, const QString& dbLink,
                              QStringList* descriptions)
{
    QStringList names;
    ReadTableColumns(session, names, version, prefix, owner, table, useAlias, descriptions, dbLink);
    if (names.isEmpty())
        return useAlias ? QStringLiteral("A.*") : QStringLiteral("*");
    QStringList items;
    for (const QString& n : names)
        items << (useAlias ? QStringLiteral("A.") : QString()) + (n.contains(QLatin1Char('.')) ? n : QuoteOracleName(n));
    return items.join(QStringLiteral(", "));
}

} // namespace tw

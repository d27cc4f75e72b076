// Data redaction policies, row-level security policies, policy groups and
// stored outlines.
#include "common/OracleNames.h"
#include "ddl/DDLHelpers.h"
#include "ddl/objects/Readers.h"
#include "ddl/objects/SchedulerParts.h"
#include "oracle/DictionaryLookups.h"

namespace tw::ddlreaders {

namespace {

QString literal(const QString& text)
{
    return QLatin1Char('\'') + doubled(text) + QLatin1Char('\'');
}

// ---- data redaction --------------------------------------------------------------

// One DBMS_REDACT call: parameter names aligned per call.
class RedactCall {
public:
    RedactCall(TObjectDDL& o, TMigrateNodes* group) : m_o(o), m_group(group) {}
    void add(const QString& name, const QString& value, bool quoted, bool noNode = false)
    {
        if (!quoted && value.isEmpty())
            return;
        const QString written = quoted ? literal(value) : value;
        m_params.append({name, written});
        m_width = qMax(m_width, int(name.size()));
        if (!noNode)
            m_o.AddMigrateNode(m_group, name, written, QString(), QString(), false, false);
    }
    void write(QStringList& lines) const
    {
        for (qsizetype i = 0; i < m_params.size(); ++i)
            lines << QStringLiteral("    %1 => %2%3")
                         .arg(m_params.at(i).first.leftJustified(m_width), m_params.at(i).second,
                              i + 1 < m_params.size() ? QStringLiteral(",") : QStringLiteral(");"));
    }

private:
    TObjectDDL& m_o;
    TMigrateNodes* m_group;
    QList<QPair<QString, QString>> m_params;
    int m_width = 0;
};

QString functionTypeConstant(const QString& type)
{
    static const char* const kTypes[][2] = {{"NO REDACTION", "NONE"},
                                            {"FULL REDACTION", "FULL"},
                                            {"PARTIAL REDACTION", "PARTIAL"},
                                            {"FORMAT PRESERVING REDACTION", "FORMAT_PRESERVING"},
                                            {"RANDOM REDACTION", "RANDOM"},
                                            {"REGEXP REDACTION", "REGEXP"}};
    for (const auto& t : kTypes)
        if (type == QLatin1String(t[0]))
            return QStringLiteral("SYS.DBMS_REDACT.") + QLatin1String(t[1]);
    return QStringLiteral("SYS.DBMS_REDACT.NONE");
}

void bindPolicy(TObjectDDL& o, OracleQuery& q)
{
    bindText(q, QStringLiteral("OBJECT_OWNER"), o.PolicyGroupName());
    bindText(q, QStringLiteral("OBJECT_NAME"), o.PolicyObjectName());
    bindText(q, QStringLiteral("POLICY_NAME"), o.ObjectName());
}

void redactionPolicy(TObjectDDL& o, const ReaderArgs& args)
{
    if (!o.LocalExtractDDLPreferencesRec().ExtractDDLCreate || !args.lines)
        return;
    QStringList& lines = *args.lines;
    DDLWaitCursor cursor(o.ChangeCursor());
    auto q = o.NewQuery();
    q->SQL() << QStringLiteral("SELECT * ") << QStringLiteral("FROM SYS.REDACTION_POLICIES")
             << QStringLiteral("WHERE OBJECT_OWNER = :OBJECT_OWNER AND") << QStringLiteral(" OBJECT_NAME = :OBJECT_NAME AND")
             << QStringLiteral("POLICY_NAME = :POLICY_NAME");
    bindPolicy(o, *q);
    q->Execute();
    if (q->Eof())
        return;
    o.AddPrompt(o.ObjectType(), o.ObjectOwner(), o.ObjectName(), QString(), QString(), &lines,
                TDDLAction::daCreateObject);
    lines << QStringLiteral("BEGIN") << args.head + QStringLiteral(" ( ");
    {
        RedactCall call(o, nullptr);
        call.add(QStringLiteral("object_schema"), o.PolicyGroupName(), true, true);
        call.add(QStringLiteral("object_name"), o.PolicyObjectName(), true);
        call.add(QStringLiteral("policy_name"), o.ObjectName(), true);
        call.add(QStringLiteral("expression"), q->FieldAsString(QStringLiteral("EXPRESSION")), true);
        if (q->FieldAsString(QStringLiteral("ENABLE")).trimmed() != u"YES")
            call.add(QStringLiteral("enable"), QStringLiteral("FALSE"), false);
        const QString description = q->FieldAsString(QStringLiteral("POLICY_DESCRIPTION"));
        if (!description.isEmpty())
            call.add(QStringLiteral("policy_description"), description, true);
        call.write(lines);
    }
    q = o.NewQuery();
    q->SQL() << QStringLiteral("SELECT C.*") << QStringLiteral("  FROM SYS.REDACTION_COLUMNS C, SYS.REDACTION_POLICIES P")
             << QStringLiteral(" where C.OBJECT_OWNER = P.OBJECT_OWNER") << QStringLiteral("   and C.OBJECT_NAME = P.OBJECT_NAME")
             << QStringLiteral(" and P.OBJECT_OWNER = :OBJECT_OWNER") << QStringLiteral("  AND P.OBJECT_NAME = :OBJECT_NAME")
             << QStringLiteral("AND P.POLICY_NAME = :POLICY_NAME") << QStringLiteral("ORDER BY C.COLUMN_NAME");
    bindPolicy(o, *q);
    q->Execute();
    for (; !q->Eof(); q->Next()) {
        const auto field = [&q](const char* c) { return q->FieldAsString(QLatin1String(c)); };
        const QString column = field("COLUMN_NAME");
        TMigrateNodes* group =
            o.AddMigrateNodes(nullptr, QStringLiteral("COLUMN_NAME"), column, QString(), QString(), false, false);
        lines << QStringLiteral(" ") << QStringLiteral("  SYS.DBMS_REDACT.ALTER_POLICY (");
        RedactCall call(o, group);
        call.add(QStringLiteral("object_schema"), o.PolicyGroupName(), true, true);
        call.add(QStringLiteral("object_name"), o.PolicyObjectName(), true);
        call.add(QStringLiteral("policy_name"), o.ObjectName(), true);
        call.add(QStringLiteral("column_name"), column, true);
        const QString type = field("FUNCTION_TYPE");
        if (type != u"FULL REDACTION")
            call.add(QStringLiteral("function_type"), functionTypeConstant(type), false);
        for (const char* c : {"FUNCTION_PARAMETERS", "REGEXP_PATTERN", "REGEXP_REPLACE_STRING"})
            if (!field(c).isEmpty())
                call.add(QString::fromLatin1(c).toLower(), field(c), true);
        const QString position = field("REGEXP_POSITION");
        if (position != u"1")
            call.add(QStringLiteral("regexp_position"), position, false);
        const QString occurrence = field("REGEXP_OCCURRENCE");
        if (occurrence != u"0")
            call.add(QStringLiteral("regexp_occurrence"), occurrence, false);
        for (const char* c : {"REGEXP_MATCH_PARAMETER", "COLUMN_DESCRIPTION"})
            if (!field(c).isEmpty())
                call.add(QString::fromLatin1(c).toLower(), field(c), true);
        call.write(lines);
    }
    lines << QStringLiteral("END;");
    if (args.appendSlash)
        TObjectDDL::AppendSlash(&lines, false);
}

// ---- row-level security ------------------------------------------------------------

void policyFrom(TObjectDDL& o, OracleQuery& q, const QString& ownerBind, const QString& whereFirst)
{
    if (!o.OwnerIsLogonSchema(o.SourceObjectOwner())) {
        q.SQL() << QStringLiteral("FROM SYS.") + o.SysViewPrefix() + QStringLiteral("_POLICIES")
                << QStringLiteral("WHERE OBJECT_OWNER = :") + ownerBind + QStringLiteral(" AND") << whereFirst;
        bindText(q, ownerBind, o.SourceObjectOwner());
    } else {
        q.SQL() << QStringLiteral("FROM SYS.USER_POLICIES") << QStringLiteral("WHERE ") + whereFirst;
    }
}

QString yesNo(const QString& flag)
{
    return flag == u"YES" ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
}

void rlsPolicy(TObjectDDL& o, const ReaderArgs& args)
{
    if (!o.LocalExtractDDLPreferencesRec().ExtractDDLCreate || !args.lines)
        return;
    QStringList& lines = *args.lines;
    const bool groups = o.TargetOracleVersion() >= QLatin1String("9.2");
    DDLWaitCursor cursor(o.ChangeCursor());
    auto q = o.NewQuery();
    q->SQL() << QStringLiteral("SELECT PF_OWNER, PACKAGE, FUNCTION, SEL, INS, UPD, DEL, CHK_OPTION, ENABLE, ") +
                    (groups ? QStringLiteral("POLICY_GROUP, STATIC_POLICY")
                            : QStringLiteral("NULL POLICY_GROUP, NULL STATIC_POLICY"));
    policyFrom(o, *q, QStringLiteral("OBJECT_OWNER"), QStringLiteral("POLICY_NAME = :POLICY_NAME AND"));
    bindText(*q, QStringLiteral("POLICY_NAME"), o.ObjectName());
    if (groups) {
        q->SQL() << QStringLiteral("POLICY_GROUP = :POLICY_GROUP AND");
        bindText(*q, QStringLiteral("POLICY_GROUP"), o.PolicyGroupName());
    }
    q->SQL() << QStringLiteral("OBJECT_NAME = :OBJECT_NAME");
    bindText(*q, QStringLiteral("OBJECT_NAME"), o.PolicyObjectName());
    q->Execute();
    if (q->Eof())
        return;
    const auto field = [&q](const char* c) { return q->FieldAsString(QLatin1String(c)); };
    o.AddPrompt(o.ObjectType(), o.ObjectOwner(), o.ObjectName(), QString(), QString(), &lines,
                TDDLAction::daCreateObject);
    const QString pfOwner = QuoteOracleName(field("PF_OWNER"));
    const QString function = (field("PACKAGE").isEmpty() ? QString() : QuoteOracleName(field("PACKAGE")) + QLatin1Char('.')) +
                             QuoteOracleName(field("FUNCTION"));
    QString statements;
    const char* const kFlags[][2] = {{"SEL", "SELECT "}, {"INS", "INSERT "}, {"UPD", "UPDATE "}, {"DEL", "DELETE "}};
    QStringList flagValues;
    for (const auto& f : kFlags) {
        if (field(f[0]) == u"YES")
            statements += QLatin1String(f[1]);
        flagValues << field(f[0]);
    }
    statements = statements.trimmed();
    QString tail = yesNo(field("CHK_OPTION")) + QStringLiteral(", ") + yesNo(field("ENABLE"));
    if (groups)
        tail += QStringLiteral(", ") + yesNo(field("STATIC_POLICY"));
    const QString group = field("POLICY_GROUP");
    const QString owner = literal(QuoteOracleName(o.SourceObjectOwner()));
    const QString object = literal(QuoteOracleName(o.PolicyObjectName()));
    const QString rest = literal(QuoteOracleName(o.ObjectName())) + QStringLiteral(", ") + literal(pfOwner) +
                         QStringLiteral(", ") + literal(function) + QStringLiteral(", ") + literal(statements) +
                         QStringLiteral(", ") + tail + QLatin1Char(')');
    if (!group.isEmpty() && group != u"SYS_DEFAULT") {
        lines << QStringLiteral("BEGIN")
              << QStringLiteral("  SYS.DBMS_RLS.CREATE_POLICY_GROUP(") + owner + QStringLiteral(", ") + object +
                     QStringLiteral(", ") + literal(group) + QStringLiteral(");")
              << QStringLiteral("END;") << QStringLiteral("/");
        lines << QStringLiteral("EXECUTE SYS.DBMS_RLS.ADD_GROUPED_POLICY(") + owner + QStringLiteral(", ") + object +
                     QStringLiteral(", ") + literal(group) + QStringLiteral(", ") + rest;
    } else {
        lines << args.head + QLatin1Char('(') + owner + QStringLiteral(", ") + object + QStringLiteral(", ") + rest;
    }
    if (args.appendSlash)
        TObjectDDL::AppendSlash(&lines, false);
    const auto node = [&o](const QString& name, const QString& value, const QString& description) {
        o.AddMigrateNode(nullptr, name, value, description, QString(), false, false);
    };
    if (o.LocalExtractDDLPreferencesRec().ExtractDDLSchemaName)
        node(QStringLiteral("PF_OWNER"), pfOwner == o.SourceObjectOwner() ? o.ObjectOwner() : pfOwner,
             QStringLiteral("function owner"));
    node(QStringLiteral("POLICY_NAME"), o.ObjectName(), QStringLiteral("policy name"));
    node(QStringLiteral("OBJECT_NAME"), o.PolicyObjectName(), QStringLiteral("object name"));
    node(QStringLiteral("POLICY_GROUP"), group, QStringLiteral("policy group"));
    node(QStringLiteral("PACKAGE"), QuoteOracleName(field("PACKAGE")), QStringLiteral("package"));
    node(QStringLiteral("FUNCTION"), QuoteOracleName(field("FUNCTION")), QStringLiteral("function"));
    node(QStringLiteral("STATEMENT_TYPES"), flagValues.join(QStringLiteral(", ")), QStringLiteral("statement type"));
    node(QStringLiteral("CHK_OPTION"), field("CHK_OPTION"), QStringLiteral("update check"));
    node(QStringLiteral("ENABLE"), field("ENABLE"), QString());
    node(QStringLiteral("STATIC_POLICY"), field("STATIC_POLICY"), QStringLiteral("static"));
}

void policyGroup(TObjectDDL& o, const ReaderArgs& args)
{
    if (!o.LocalExtractDDLPreferencesRec().ExtractDDLCreate || !args.lines)
        return;
    QStringList& lines = *args.lines;
    DDLWaitCursor cursor(o.ChangeCursor());
    auto q = o.NewQuery();
    q->SQL() << QStringLiteral("SELECT POLICY_GROUP, OBJECT_NAME");
    if (!o.OwnerIsLogonSchema(o.SourceObjectOwner()) || o.TargetOracleVersion() < QLatin1String("9.1")) {
        q->SQL() << QStringLiteral("FROM SYS.") + o.SysViewPrefix() + QStringLiteral("_POLICY_GROUPS")
                 << QStringLiteral("WHERE OBJECT_OWNER = :OWNER AND");
        bindText(*q, QStringLiteral("OWNER"), o.SourceObjectOwner());
    } else {
        q->SQL() << QStringLiteral("FROM SYS.USER_POLICY_GROUPS") << QStringLiteral("WHERE");
    }
    q->SQL() << QStringLiteral("POLICY_GROUP = :GROUP_NAME");
    bindText(*q, QStringLiteral("GROUP_NAME"), o.ObjectName());
    if (!o.PolicyObjectName().isEmpty()) {
        q->SQL() << QStringLiteral("AND OBJECT_NAME = :OBJECT_NAME");
        bindText(*q, QStringLiteral("OBJECT_NAME"), o.PolicyObjectName());
    }
    q->SQL() << QStringLiteral("ORDER BY 1");
    q->Execute();
    if (q->Eof())
        return;
    const QString group = q->FieldAsString(QStringLiteral("POLICY_GROUP"));
    const QString object = q->FieldAsString(QStringLiteral("OBJECT_NAME"));
    o.AddPrompt(o.ObjectType(), o.ObjectOwner(), o.ObjectName(), QString(), QString(), &lines,
                TDDLAction::daCreateObject);
    if (!group.isEmpty() && group != u"SYS_DEFAULT") {
        lines << QStringLiteral("BEGIN")
              << QStringLiteral("  SYS.DBMS_RLS.CREATE_POLICY_GROUP(") + literal(QuoteOracleName(o.SourceObjectOwner())) +
                     QStringLiteral(", ") + literal(QuoteOracleName(object)) + QStringLiteral(", ") +
                     literal(QuoteOracleName(group)) + QStringLiteral(");")
              << QStringLiteral("END;");
        if (args.appendSlash)
            TObjectDDL::AppendSlash(&lines, false);
    }
    o.AddMigrateNode(nullptr, QStringLiteral("POLICY_GROUP"), QuoteOracleName(group), QStringLiteral("policy group"),
                     QString(), false, false);
    o.AddMigrateNode(nullptr, QStringLiteral("OBJECT_NAME"), QuoteOracleName(object), QStringLiteral("object name"),
                     QString(), false, false);
}

// ---- stored outlines ---------------------------------------------------------------

// SYSTEM holds the outline table from A.0 on, else the owner.
QString outlineTableOwner(const TObjectDDL& o)
{
    return o.TargetOracleVersion() >= QLatin1String("A.0") ? QStringLiteral("SYSTEM") : o.SourceObjectOwner();
}

// The outline table's owner is written as a quoted name: it comes from the caller.
void outlineTableRows(const TObjectDDL& o, OracleQuery& q, const QString& tableOwner, const QString& select)
{
    q.SQL() << select << QStringLiteral("FROM ") + QuoteOracleName(tableOwner) + QStringLiteral(".OL$")
            << QStringLiteral("WHERE OL_NAME = :OBJECT_NAME ");
    if (tableOwner == u"SYSTEM") {
        q.SQL() << QStringLiteral("AND CREATOR = :CREATOR");
        bindText(q, QStringLiteral("CREATOR"), o.SourceObjectOwner());
    }
}

void outline(TObjectDDL& o, const ReaderArgs& args)
{
    if (!o.LocalExtractDDLPreferencesRec().ExtractDDLCreate || !args.lines)
        return;
    QStringList& lines = *args.lines;
    const QString tv = o.TargetOracleVersion();
    const QString tableOwner = outlineTableOwner(o);
    DDLWaitCursor cursor(o.ChangeCursor());
    const bool ownTable = StoredOutlineTableExists(o.OracleSessionPtr(), o.SysViewPrefix(), tableOwner);
    auto q = o.NewQuery();
    q->SQL() << QStringLiteral("SELECT 'NO' PRIVATE, AO.CATEGORY, AO.SQL_TEXT") +
                    (tv < QLatin1String("A.0") ? QStringLiteral(", 'ENABLED' ENABLED") : QStringLiteral(", AO.ENABLED"));
    if (!o.OwnerIsLogonSchema(o.SourceObjectOwner())) {
        q->SQL() << QStringLiteral("FROM SYS.") + o.SysViewPrefix() + QStringLiteral("_OUTLINES AO")
                 << QStringLiteral("WHERE AO.OWNER = :OBJECT_OWNER AND");
        bindText(*q, QStringLiteral("OBJECT_OWNER"), o.SourceObjectOwner());
    } else {
        q->SQL() << QStringLiteral("FROM SYS.USER_OUTLINES AO") << QStringLiteral("WHERE");
    }
    q->SQL() << QStringLiteral("AO.NAME = :OBJECT_NAME");
    bindText(*q, QStringLiteral("OBJECT_NAME"), o.ObjectName());
    if (ownTable) {
        q->SQL() << QStringLiteral("UNION ALL");
        outlineTableRows(o, *q, tableOwner, QStringLiteral("SELECT 'YES' PRIVATE, CATEGORY, SQL_TEXT, 'ENABLED' ENABLED"));
    }
    q->Execute();
    if (q->Eof())
        return;
    const bool isPrivate = q->FieldAsString(QStringLiteral("PRIVATE")) == u"YES";
    const QString category = q->FieldAsString(QStringLiteral("CATEGORY")).trimmed();
    const QString sql = q->Field(QStringLiteral("SQL_TEXT")).toString();
    const QString enabled = q->FieldAsString(QStringLiteral("ENABLED")).trimmed();
    const QString name = QuoteOracleName(o.ObjectName());
    o.AddPrompt(o.ObjectType(), QString(), o.ObjectName(), QString(), QString(), &lines, TDDLAction::daCreateObject);
    lines << QStringLiteral("CREATE ") + (isPrivate ? QStringLiteral("PRIVATE ") : QString()) + QStringLiteral("OUTLINE ") +
                 name;
    const auto node = [&o](const QString& field, const QString& value, const QString& description) {
        o.AddMigrateNode(nullptr, field, value, description, QString(), false, false);
    };
    node(QStringLiteral("PRIVATE"), isPrivate ? QStringLiteral("YES") : QStringLiteral("NO"), QStringLiteral("private"));
    if (category != u"DEFAULT" && !category.isEmpty()) {
        lines << QStringLiteral("  FOR CATEGORY ") + QuoteOracleName(category);
        node(QStringLiteral("CATEGORY"), QuoteOracleName(category), QStringLiteral("category"));
    }
    lines << QStringLiteral("  ON") << sql;
    node(QStringLiteral("SQL_TEXT"), sql, QStringLiteral("sql text"));
    if (args.appendSlash)
        TObjectDDL::AppendSlash(&lines, false);
    if (tv >= QLatin1String("A.0") && enabled != u"ENABLED") {
        if (!args.appendSlash)
            TObjectDDL::AppendSlash(&lines, false);
        lines << QStringLiteral("ALTER OUTLINE ") + name << QStringLiteral("  DISABLE");
        if (args.appendSlash)
            TObjectDDL::AppendSlash(&lines, false);
    }
}

} // namespace

void LookupPolicyNames(TObjectDDL& o)
{
    auto q = o.NewQuery();
    q->SQL() << QStringLiteral("SELECT OBJECT_NAME, ") + (o.TargetOracleVersion() < QLatin1String("9.2")
                                                              ? QStringLiteral("'SYS_DEFAULT' POLICY_GROUP")
                                                              : QStringLiteral("POLICY_GROUP"));
    policyFrom(o, *q, QStringLiteral("OWNER"), QStringLiteral("POLICY_NAME = :POLICY_NAME"));
    bindText(*q, QStringLiteral("POLICY_NAME"), o.ObjectName());
    if (!o.PolicyObjectName().isEmpty()) {
        q->SQL() << QStringLiteral("AND OBJECT_NAME = :OBJECT_NAME");
        bindText(*q, QStringLiteral("OBJECT_NAME"), o.PolicyObjectName());
    }
    q->Execute();
    if (q->Eof())
        return;
    const QString objectName = q->FieldAsString(QStringLiteral("OBJECT_NAME"));
    const QString group = q->FieldAsString(QStringLiteral("POLICY_GROUP"));
    // Neither name given: both come from the first row, so that the policy is found.
    if (o.PolicyObjectName().isEmpty() && o.PolicyGroupName().isEmpty()) {
        o.SetNewPolicyObjectName(objectName);
        o.SetNewPolicyGroupName(group);
        return;
    }
    if (o.PolicyObjectName().isEmpty() && o.PolicyGroupName() == group)
        o.SetNewPolicyObjectName(objectName);
    if (o.PolicyGroupName().isEmpty() && o.PolicyObjectName() == objectName)
        o.SetNewPolicyGroupName(group);
}

void DetectPrivateOutline(TObjectDDL& o)
{
    const QString tableOwner = outlineTableOwner(o);
    if (!StoredOutlineTableExists(o.OracleSessionPtr(), o.SysViewPrefix(), tableOwner)) {
        o.SetOutlineTemporary(false);
        return;
    }
    auto q = o.NewQuery();
    outlineTableRows(o, *q, tableOwner, QStringLiteral("SELECT 1"));
    bindText(*q, QStringLiteral("OBJECT_NAME"), o.ObjectName());
    q->Execute();
    o.SetOutlineTemporary(!q->Eof());
}

void ReadDataRedactionPolicies(TObjectDDL& object, const ReaderArgs& args)
{
    redactionPolicy(object, args);
}

void ReadPolicies(TObjectDDL& object, const ReaderArgs& args)
{
    rlsPolicy(object, args);
}

void ReadPolicyGroups(TObjectDDL& object, const ReaderArgs& args)
{
    policyGroup(object, args);
}

void ReadOutlines(TObjectDDL& object, const ReaderArgs& args)
{
    outline(object, args);
}

} // namespace tw::ddlreaders

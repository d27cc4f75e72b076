#include "ddl/DDLPreferences.h"

#include "app/QkIniFile.h"
#include "common/OracleNames.h"
#include "ddl/DDLHelpers.h"

namespace tw {

using TKind = TMetadataPreferences::TTransform::TKind;
using TAction = TMetadataPreferences::TTransform::TAction;
using TValueKind = TMetadataPreferences::TTransform::TValueKind;
using TTransform = TMetadataPreferences::TTransform;

QString EngineKindName(TExtractDDLEngineKind kind)
{
    switch (kind) {
    case TExtractDDLEngineKind::Metadata:
        return QStringLiteral("Metadata");
    case TExtractDDLEngineKind::Builtin:
        return QStringLiteral("Builtin");
    default:
        return QStringLiteral("Unknown");
    }
}

const QStringList& CommitSemanticsValues()
{
    static const QStringList v{QStringLiteral("STOP_ON_FIRST_ERROR"), QStringLiteral("TRANSACTIONAL"),
                               QStringLiteral("ABSORB_ERRORS")};
    return v;
}

// ---- transform parameters ---------------------------------------------------

namespace {

const QList<TTransform::TParam>& paramTable()
{
    static const QList<TTransform::TParam> t{
        {TKind::UNKNOWN, "UNKNOWN", TValueKind::None, "", "", "", {}},
        {TKind::DEFAULT, "DEFAULT", TValueKind::Boolean, "FALSE", "", "All objects", {}},
        {TKind::INHERIT, "INHERIT", TValueKind::Boolean, "FALSE", "", "All objects", {}},
        {TKind::COLLATION_CLAUSE, "COLLATION_CLAUSE", TValueKind::Text, "", "C.2",
         "USER, TABLE, CLUSTER, VIEW, MATERIALIZED_VIEW, PROCEDURE, FUNCTION, PACKAGE, TYPE, TRIGGER",
         {QStringLiteral("NEVER"), QStringLiteral("ALWAYS"), QStringLiteral("NON_DEFAULT")}},
        {TKind::PRETTY, "PRETTY", TValueKind::Boolean, "TRUE", "", "All objects", {}},
        {TKind::SQLTERMINATOR, "SQLTERMINATOR", TValueKind::Boolean, "FALSE", "", "All objects", {}},
        {TKind::CONSTRAINTS, "CONSTRAINTS", TValueKind::Boolean, "TRUE", "", "TABLE", {}},
        {TKind::REF_CONSTRAINTS, "REF_CONSTRAINTS", TValueKind::Boolean, "TRUE", "", "TABLE", {}},
        {TKind::CONSTRAINTS_AS_ALTER, "CONSTRAINTS_AS_ALTER", TValueKind::Boolean, "FALSE", "", "TABLE", {}},
        {TKind::OID, "OID", TValueKind::Boolean, "FALSE", "", "TABLE, TYPE", {}},
        {TKind::SIZE_BYTE_KEYWORD, "SIZE_BYTE_KEYWORD", TValueKind::Boolean, "FALSE", "", "TABLE", {}},
        {TKind::PARTITIONING, "PARTITIONING", TValueKind::Boolean, "TRUE", "B.1", "TABLE, INDEX", {}},
        {TKind::SEGMENT_ATTRIBUTES, "SEGMENT_ATTRIBUTES", TValueKind::Boolean, "TRUE", "",
         "INDEX, CONSTRAINT, ROLLBACK_SEGMENT, CLUSTER, TABLE, TABLESPACE", {}},
        {TKind::STORAGE, "STORAGE", TValueKind::Boolean, "TRUE", "",
         "INDEX, CONSTRAINT, ROLLBACK_SEGMENT, CLUSTER, TABLE", {}},
        {TKind::TABLESPACE, "TABLESPACE", TValueKind::Boolean, "TRUE", "",
         "INDEX, CONSTRAINT, ROLLBACK_SEGMENT, CLUSTER, TABLE", {}},
        {TKind::SPECIFICATION, "SPECIFICATION", TValueKind::Boolean, "TRUE", "", "TYPE, PACKAGE", {}},
        {TKind::BODY, "BODY", TValueKind::Boolean, "TRUE", "", "TYPE, PACKAGE", {}},
        {TKind::FORCE, "FORCE", TValueKind::Boolean, "TRUE", "", "VIEW", {}},
        {TKind::INSERT, "INSERT", TValueKind::Boolean, "FALSE", "A.1", "OUTLINE", {}},
        {TKind::REVOKE_FROM, "REVOKE_FROM", TValueKind::Text, "", "A.1", "ROLE", {}},
        {TKind::REUSE, "REUSE", TValueKind::Boolean, "FALSE", "A.1", "TABLESPACE", {}},
        {TKind::PCTSPACE, "PCTSPACE", TValueKind::Integer, "", "A.2",
         "CLUSTER, INDEX, ROLLBACK_SEGMENT, TABLE, TABLESPACE", {}},
        {TKind::LOB_STORAGE, "LOB_STORAGE", TValueKind::Text, "", "C.1", "TABLE",
         {QStringLiteral("SECUREFILE"), QStringLiteral("BASICFILE"), QStringLiteral("DEFAULT"),
          QStringLiteral("NO_CHANGE")}},
        {TKind::TABLE_COMPRESSION_CLAUSE, "TABLE_COMPRESSION_CLAUSE", TValueKind::Text, "", "C.1", "TABLE", {}},
    };
    return t;
}

quint32 bit(TKind k)
{
    return quint32(1) << int(k);
}

quint32 allUsable()
{
    quint32 m = 0;
    for (TKind k : TTransform::UsableKinds())
        m |= bit(k);
    return m;
}

bool isWholeNumber(const QString& t)
{
    bool ok = false;
    t.toLongLong(&ok);
    return ok;
}

} // namespace

const TTransform::TParam& TTransform::Param(TKind kind)
{
    return paramTable().at(int(kind));
}

QString TTransform::KindName(TKind kind)
{
    return QString::fromLatin1(Param(kind).name);
}

bool TTransform::IsUsable(TKind kind)
{
    return kind != TKind::UNKNOWN && kind != TKind::INHERIT && Param(kind).valueKind != TValueKind::None;
}

QList<TKind> TTransform::UsableKinds()
{
    QList<TKind> r;
    for (int i = 0; i < KindCount; ++i)
        if (IsUsable(TKind(i)))
            r << TKind(i);
    return r;
}

const TTransform::TPreferences& TTransform::Defaults()
{
    static const TPreferences d = [] {
        TPreferences p;
        for (int i = 0; i < KindCount; ++i) {
            const TParam& row = paramTable().at(i);
            p.FValues[size_t(i)] =
                row.valueKind == TValueKind::Boolean ? QString::fromLatin1(row.oracleDefault) : QString();
        }
        p.FSelected = bit(TKind::DEFAULT);
        p.FValues[size_t(TKind::DEFAULT)] = QStringLiteral("TRUE");
        return p;
    }();
    return d;
}

void TTransform::TPreferences::ResetToDefault()
{
    *this = TPreferences();
    ExecuteAction(TAction::RESET_DEFAULT);
}

void TTransform::TPreferences::ExecuteAction(TAction action)
{
    switch (action) {
    case TAction::SELECT_ALL:
        FSelected = allUsable();
        break;
    case TAction::SELECT_NONE:
        FSelected = 0;
        break;
    case TAction::RESET_DEFAULT:
        *this = Defaults();
        break;
    case TAction::RESET_ORACLE_DEFAULT_VALUES:
        FValues = Defaults().FValues;
        break;
    case TAction::UNKNOWN:
        break;
    }
}

bool TTransform::TPreferences::CanAction(TAction action) const
{
    switch (action) {
    case TAction::SELECT_ALL:
        return (FSelected & allUsable()) != allUsable();
    case TAction::SELECT_NONE:
        return FSelected != 0;
    case TAction::RESET_DEFAULT:
        return !Equals(Defaults());
    case TAction::RESET_ORACLE_DEFAULT_VALUES:
        return FValues != Defaults().FValues;
    default:
        return false;
    }
}

bool TTransform::TPreferences::Equals(const TPreferences& other) const
{
    return FSelected == other.FSelected && FValues == other.FValues;
}

bool TTransform::TPreferences::IsSelected(TKind kind) const
{
    return (FSelected & bit(kind)) != 0;
}

void TTransform::TPreferences::SetSelected(TKind kind, bool selected)
{
    if (!IsUsable(kind))
        return;
    if (selected)
        FSelected |= bit(kind);
    else
        FSelected &= ~bit(kind);
}

bool TTransform::TPreferences::SetValue(TKind kind, const QString& value)
{
    if (!IsUsable(kind))
        return false;
    const QString v = value.trimmed();
    const TParam& row = Param(kind);
    switch (row.valueKind) {
    case TValueKind::Boolean:
        if (v.compare(QLatin1String("TRUE"), Qt::CaseInsensitive) != 0 &&
            v.compare(QLatin1String("FALSE"), Qt::CaseInsensitive) != 0)
            return false;
        break;
    case TValueKind::Text:
        // The value goes into an executed block: a kind with offered values
        // takes only those.
        if (!row.offered.isEmpty() && !v.isEmpty()) {
            const qsizetype i = row.offered.indexOf(v.toUpper());
            if (i < 0)
                return false;
            FValues[size_t(kind)] = row.offered.at(i);
            return true;
        }
        break;
    case TValueKind::Integer:
        if (!v.isEmpty() && !isWholeNumber(v))
            return false;
        break;
    case TValueKind::None:
        return false;
    }
    FValues[size_t(kind)] = v;
    return true;
}

bool TTransform::TPreferences::ForEach(const std::function<void(TKind, TPreferences&, bool&)>& proc)
{
    bool stop = false;
    for (TKind k : UsableKinds()) {
        proc(k, *this, stop);
        if (stop)
            break;
    }
    return stop;
}

bool TTransform::TPreferences::SelectedExists() const
{
    return (FSelected & allUsable()) != 0;
}

bool TTransform::TPreferences::GetSQL(QStringList& sql, const QString& oracleVersion) const
{
    sql.clear();
    for (TKind k : UsableKinds()) {
        if (!IsSelected(k))
            continue;
        const TParam& row = Param(k);
        const QString minVersion = QString::fromLatin1(row.minVersion);
        if (!minVersion.isEmpty() && minVersion > oracleVersion)
            continue;
        QString value = Value(k).trimmed();
        if (value.isEmpty())
            continue;
        if (row.valueKind == TValueKind::Boolean)
            value = value.toUpper();
        else if (row.valueKind == TValueKind::Text)
            value = QStringLiteral("'%1'").arg(TStrUtils::AdjustSingleQoutesForWhere(value));
        sql << QStringLiteral("  SYS.DBMS_METADATA.SET_TRANSFORM_PARAM(SYS.DBMS_METADATA.SESSION_TRANSFORM, "
                              "'%1', %2);")
                   .arg(KindName(k), value);
    }
    if (sql.isEmpty())
        return false;
    sql.prepend(QStringLiteral("begin"));
    sql << QStringLiteral("end;");
    return true;
}

void TTransform::TPreferences::LoadFromIniFile(const TQkIniFile& ini, const QString& section)
{
    ResetToDefault();
    const QString selected = section + QStringLiteral("\\Selected");
    const QString values = section + QStringLiteral("\\Values");
    if (ini.SectionExists(selected))
        for (TKind k : UsableKinds()) {
            bool v = IsSelected(k);
            if (TryReadBool(ini, selected, KindName(k), v))
                SetSelected(k, v);
        }
    if (ini.SectionExists(values))
        for (TKind k : UsableKinds()) {
            QString v = Value(k);
            if (TryReadString(ini, values, KindName(k), v))
                SetValue(k, v);
        }
}

void TTransform::TPreferences::SaveToIniFile(TQkIniFile& ini, const QString& section) const
{
    for (TKind k : UsableKinds())
        ini.WriteBool(section + QStringLiteral("\\Selected"), KindName(k), IsSelected(k));
    for (TKind k : UsableKinds())
        ini.WriteString(section + QStringLiteral("\\Values"), KindName(k), Value(k));
}

// ---- the preferences record ---------------------------------------------------

namespace {

using BoolField = bool TExtractDDLPreferencesRec::*;
struct KeyField {
    const char* key;
    BoolField field;
};

const QList<KeyField>& mainKeys()
{
    using R = TExtractDDLPreferencesRec;
    static const QList<KeyField> k{
        {"Drop", &R::ExtractDDLDrop},
        {"DropCascade", &R::ExtractDDLDropCascade},
        {"ScriptComments", &R::ExtractDDLScriptComments},
        {"ShowErrors", &R::ExtractDDLShowErrors},
        {"Spool", &R::ExtractDDLSpool},
        {"Prompts", &R::ExtractDDLPrompts},
        {"Create", &R::ExtractDDLCreate},
        {"SchemaName", &R::ExtractDDLSchemaName},
        {"Grants", &R::ExtractDDLGrants},
        {"Synonyms", &R::ExtractDDLSynonyms},
        {"IncludeParentObjects", &R::ExtractDDLIncludeParentObjects},
        {"CharSemantics", &R::ExtractDDLIncludeCharSemantics},
    };
    return k;
}

struct SubSection {
    const char* name;
    QList<KeyField> keys;
};

// In the order of saving.
const QList<SubSection>& subSections()
{
    using R = TExtractDDLPreferencesRec;
    static const QList<SubSection> s{
        {"Table",
         {{"ConstInclude", &R::ExtractDDLTableConstInclude},
          {"ConstDisable", &R::ExtractDDLTableConstDisable},
          {"ConstInline", &R::ExtractDDLTableConstInline},
          {"Indexes", &R::ExtractDDLTableIndexes},
          {"IndexesOnline", &R::ExtractDDLTableIndexesOnline},
          {"IndexesCompStat", &R::ExtractDDLTableIndexesCompStat},
          {"Comments", &R::ExtractDDLTableComments},
          {"Triggers", &R::ExtractDDLTableTriggers},
          {"Storage", &R::ExtractDDLTableStorage},
          {"Default", &R::ExtractDDLTableDefault},
          {"Tablespace", &R::ExtractDDLTableTablespace},
          {"ColComments", &R::ExtractDDLTableColComments}}},
        {"View",
         {{"Comments", &R::ExtractDDLViewComments},
          {"ColComments", &R::ExtractDDLViewColComments},
          {"Triggers", &R::ExtractDDLViewTriggers},
          {"Force", &R::ExtractDDLViewForce}}},
        {"Stored",
         {{"CreateOrReplace", &R::ExtractDDLStoredCreateOrReplace},
          {"PackageWithBody", &R::ExtractDDLStoredPackageWithBody}}},
        {"Scheduler",
         {{"Force", &R::ExtractDDLSchedulerForce},
          {"Defer", &R::ExtractDDLSchedulerDefer},
          {"Notifications", &R::ExtractDDLSchedulerNotifications}}},
        {"RuleObjects", {{"Force", &R::ExtractDDLForceRule}, {"Delete", &R::ExtractDDLDeleteRule}}},
        {"Privs",
         {{"ObjectPrivs", &R::ExtractDDLObjectPrivs},
          {"RolePrivs", &R::ExtractDDLRolePrivs},
          {"UserPrivs", &R::ExtractDDLUserPrivs},
          {"SystemPrivs", &R::ExtractDDLSystemPrivs},
          {"MigratePasswordVerifiers", &R::ExtractDDLMigratePasswordVerifiers}}},
    };
    return s;
}

// The fields in declared order, for the diagnostic form.
const QList<std::pair<const char*, BoolField>>& boolFields()
{
    using R = TExtractDDLPreferencesRec;
    static const QList<std::pair<const char*, BoolField>> f{
        {"ExtractDDLPreset", &R::ExtractDDLPreset},
        {"ExtractDDLDrop", &R::ExtractDDLDrop},
        {"ExtractDDLDropCascade", &R::ExtractDDLDropCascade},
        {"ExtractDDLScriptComments", &R::ExtractDDLScriptComments},
        {"ExtractDDLShowErrors", &R::ExtractDDLShowErrors},
        {"ExtractDDLSpool", &R::ExtractDDLSpool},
        {"ExtractDDLPrompts", &R::ExtractDDLPrompts},
        {"ExtractDDLCreate", &R::ExtractDDLCreate},
        {"ExtractDDLSchemaName", &R::ExtractDDLSchemaName},
        {"ExtractDDLGrants", &R::ExtractDDLGrants},
        {"ExtractDDLSynonyms", &R::ExtractDDLSynonyms},
        {"ExtractDDLIncludeParentObjects", &R::ExtractDDLIncludeParentObjects},
        {"ExtractDDLIncludeCharSemantics", &R::ExtractDDLIncludeCharSemantics},
        {"ExtractDDLTableConstInclude", &R::ExtractDDLTableConstInclude},
        {"ExtractDDLTableConstDisable", &R::ExtractDDLTableConstDisable},
        {"ExtractDDLTableConstInline", &R::ExtractDDLTableConstInline},
        {"ExtractDDLTableIndexes", &R::ExtractDDLTableIndexes},
        {"ExtractDDLTableIndexesOnline", &R::ExtractDDLTableIndexesOnline},
        {"ExtractDDLTableIndexesCompStat", &R::ExtractDDLTableIndexesCompStat},
        {"ExtractDDLTableComments", &R::ExtractDDLTableComments},
        {"ExtractDDLTableTriggers", &R::ExtractDDLTableTriggers},
        {"ExtractDDLTableStorage", &R::ExtractDDLTableStorage},
        {"ExtractDDLTableDefault", &R::ExtractDDLTableDefault},
        {"ExtractDDLTableTablespace", &R::ExtractDDLTableTablespace},
        {"ExtractDDLTableColComments", &R::ExtractDDLTableColComments},
        {"ExtractDDLViewComments", &R::ExtractDDLViewComments},
        {"ExtractDDLViewColComments", &R::ExtractDDLViewColComments},
        {"ExtractDDLViewTriggers", &R::ExtractDDLViewTriggers},
        {"ExtractDDLViewForce", &R::ExtractDDLViewForce},
        {"ExtractDDLStoredCreateOrReplace", &R::ExtractDDLStoredCreateOrReplace},
        {"ExtractDDLStoredPackageWithBody", &R::ExtractDDLStoredPackageWithBody},
        {"ExtractDDLSchedulerForce", &R::ExtractDDLSchedulerForce},
        {"ExtractDDLSchedulerDefer", &R::ExtractDDLSchedulerDefer},
        {"ExtractDDLSchedulerNotifications", &R::ExtractDDLSchedulerNotifications},
        {"ExtractDDLForceRule", &R::ExtractDDLForceRule},
        {"ExtractDDLDeleteRule", &R::ExtractDDLDeleteRule},
        {"ExtractDDLObjectPrivs", &R::ExtractDDLObjectPrivs},
        {"ExtractDDLRolePrivs", &R::ExtractDDLRolePrivs},
        {"ExtractDDLUserPrivs", &R::ExtractDDLUserPrivs},
        {"ExtractDDLSystemPrivs", &R::ExtractDDLSystemPrivs},
        {"ExtractDDLMigratePasswordVerifiers", &R::ExtractDDLMigratePasswordVerifiers},
        {"ExtractDDLCompareOobjectPrivilegesOnly", &R::ExtractDDLCompareOobjectPrivilegesOnly},
        {"CodeStoredEditorShemaName", &R::CodeStoredEditorShemaName},
    };
    return f;
}

TExtractDDLEngineKind engineFromText(const QString& text)
{
    if (text.trimmed().compare(QLatin1String("Metadata"), Qt::CaseInsensitive) == 0)
        return TExtractDDLEngineKind::Metadata;
    return TExtractDDLEngineKind::Builtin;
}

} // namespace

void TExtractDDLPreferencesRec::ResetToDefault()
{
    ExtractDDLCompareOobjectPrivilegesOnly = false;
    CodeStoredEditorShemaName = false;
    ResetToDefault(TDivisionKind::Unknown);
    ResetToDefault(TDivisionKind::Common);
    ResetToDefault(TDivisionKind::Metadata);
    ResetToDefault(TDivisionKind::Builtin);
}

void TExtractDDLPreferencesRec::ResetToDefault(TDivisionKind division)
{
    switch (division) {
    case TDivisionKind::Common:
        ExtractDDLPreset = true;
        PriorityEngineKind = TExtractDDLEngineKind::Builtin;
        ExtractDDLCase = 0;
        ExtractDDLDrop = false;
        ExtractDDLDropCascade = false;
        // Product id 1: the header comments are on.
        ExtractDDLScriptComments = true;
        ExtractDDLShowErrors = false;
        ExtractDDLSpool = false;
        ExtractDDLPrompts = false;
        break;
    case TDivisionKind::Metadata:
        Metadata.ResetToDefault();
        break;
    case TDivisionKind::Builtin:
        ExtractDDLCreate = true;
        ExtractDDLSchemaName = true;
        ExtractDDLGrants = false;
        ExtractDDLSynonyms = false;
        ExtractDDLIncludeParentObjects = false;
        ExtractDDLIncludeCharSemantics = true;
        ExtractDDLTableConstInclude = false;
        ExtractDDLTableConstDisable = false;
        ExtractDDLTableConstInline = false;
        ExtractDDLTableIndexes = false;
        ExtractDDLTableIndexesOnline = true;
        ExtractDDLTableIndexesCompStat = true;
        ExtractDDLTableComments = true;
        ExtractDDLTableTriggers = false;
        ExtractDDLTableStorage = true;
        ExtractDDLTableDefault = true;
        ExtractDDLTableTablespace = true;
        ExtractDDLTableColComments = false;
        ExtractDDLViewComments = true;
        ExtractDDLViewColComments = false;
        ExtractDDLViewTriggers = false;
        ExtractDDLViewForce = true;
        ExtractDDLStoredCreateOrReplace = true;
        ExtractDDLStoredPackageWithBody = true;
        ExtractDDLSchedulerForce = false;
        ExtractDDLSchedulerDefer = false;
        ExtractDDLSchedulerNotifications = false;
        ExtractDDLForceRule = false;
        ExtractDDLDeleteRule = false;
        ExtractDDLObjectPrivs = true;
        ExtractDDLRolePrivs = true;
        ExtractDDLUserPrivs = true;
        ExtractDDLSystemPrivs = true;
        ExtractDDLMigratePasswordVerifiers = false;
        ExtractDDLSchedulerCommitSemantics = QStringLiteral("STOP_ON_FIRST_ERROR");
        break;
    case TDivisionKind::Unknown:
        break;
    }
}

void TExtractDDLPreferencesRec::ResetToSilent()
{
    ExtractDDLCreate = true;
    ExtractDDLDrop = false;
    ExtractDDLIncludeParentObjects = false;
    ExtractDDLGrants = false;
    ExtractDDLSynonyms = false;
    ExtractDDLScriptComments = false;
    ExtractDDLPrompts = false;
    ExtractDDLSpool = false;
    ExtractDDLShowErrors = false;
    ExtractDDLTableComments = false;
    ExtractDDLTableColComments = false;
    ExtractDDLViewComments = false;
    ExtractDDLViewColComments = false;
}

void TExtractDDLPreferencesRec::ApplyDefaultExtractPreset(bool combineBodiesWithSpecs)
{
    ExtractDDLPreset = false;
    ExtractDDLCase = 0;
    ExtractDDLDrop = false;
    ExtractDDLDropCascade = false;
    ExtractDDLScriptComments = false;
    ExtractDDLShowErrors = false;
    ExtractDDLSpool = false;
    ExtractDDLPrompts = false;
    ExtractDDLCreate = true;
    ExtractDDLSchemaName = true;
    ExtractDDLGrants = false;
    ExtractDDLSynonyms = false;
    ExtractDDLIncludeParentObjects = false;
    ExtractDDLTableConstInclude = true;
    ExtractDDLTableConstDisable = false;
    ExtractDDLTableConstInline = true;
    ExtractDDLTableIndexes = false;
    ExtractDDLTableComments = true;
    ExtractDDLTableTriggers = false;
    ExtractDDLTableStorage = true;
    ExtractDDLTableDefault = true;
    ExtractDDLTableTablespace = true;
    ExtractDDLTableColComments = true;
    ExtractDDLViewComments = true;
    ExtractDDLViewColComments = true;
    ExtractDDLViewTriggers = false;
    ExtractDDLViewForce = false;
    ExtractDDLStoredCreateOrReplace = true;
    ExtractDDLStoredPackageWithBody = combineBodiesWithSpecs;
    ExtractDDLSchedulerForce = false;
    ExtractDDLSchedulerDefer = false;
    ExtractDDLSchedulerNotifications = false;
    ExtractDDLObjectPrivs = false;
    ExtractDDLRolePrivs = true;
    ExtractDDLUserPrivs = true;
    ExtractDDLSystemPrivs = false;
    ExtractDDLSchedulerCommitSemantics = QStringLiteral("STOP_ON_FIRST_ERROR");
    ExtractDDLCompareOobjectPrivilegesOnly = false;
}

void TExtractDDLPreferencesRec::LoadFromIniFile(const TQkIniFile& ini, const QString& section)
{
    ResetToDefault();
    if (!ini.SectionExists(section))
        return;
    TryReadBool(ini, section, QStringLiteral("Preset"), ExtractDDLPreset);
    QString engine = EngineKindName(PriorityEngineKind);
    if (TryReadString(ini, section, QStringLiteral("Engine"), engine))
        PriorityEngineKind = engineFromText(engine);
    TryReadInteger(ini, section, QStringLiteral("Case"), ExtractDDLCase, 0, 3);
    for (const KeyField& k : mainKeys())
        TryReadBool(ini, section, QString::fromLatin1(k.key), this->*k.field);
    Metadata.LoadFromIniFile(ini, section + QStringLiteral("\\Metadata"));
    // Read order of the sub-sections: Table, View, Scheduler, RuleObjects, Stored, Privs.
    static const char* const readOrder[] = {"Table", "View", "Scheduler", "RuleObjects", "Stored", "Privs"};
    for (const char* name : readOrder) {
        const QString sub = section + QLatin1Char('\\') + QString::fromLatin1(name);
        if (!ini.SectionExists(sub))
            continue;
        for (const SubSection& s : subSections()) {
            if (qstrcmp(s.name, name) != 0)
                continue;
            for (const KeyField& k : s.keys)
                TryReadBool(ini, sub, QString::fromLatin1(k.key), this->*k.field);
        }
        if (qstrcmp(name, "Scheduler") == 0)
            TryReadString(ini, sub, QStringLiteral("CommitSemantics"), ExtractDDLSchedulerCommitSemantics,
                          CommitSemanticsValues());
    }
}

void TExtractDDLPreferencesRec::SaveToIniFile(TQkIniFile& ini, const QString& section) const
{
    ini.WriteBool(section, QStringLiteral("Preset"), ExtractDDLPreset);
    ini.WriteString(section, QStringLiteral("Engine"), EngineKindName(PriorityEngineKind));
    ini.WriteInteger(section, QStringLiteral("Case"), ExtractDDLCase);
    for (const KeyField& k : mainKeys())
        ini.WriteBool(section, QString::fromLatin1(k.key), this->*k.field);
    Metadata.SaveToIniFile(ini, section + QStringLiteral("\\Metadata"));
    for (const SubSection& s : subSections()) {
        const QString sub = section + QLatin1Char('\\') + QString::fromLatin1(s.name);
        for (const KeyField& k : s.keys)
            ini.WriteBool(sub, QString::fromLatin1(k.key), this->*k.field);
        if (qstrcmp(s.name, "Scheduler") == 0)
            ini.WriteString(sub, QStringLiteral("CommitSemantics"), ExtractDDLSchedulerCommitSemantics);
    }
}

QList<TExtractDDLEngineKind> TExtractDDLPreferencesRec::GetEngineOrder() const
{
    if (PriorityEngineKind == TExtractDDLEngineKind::Metadata)
        return {TExtractDDLEngineKind::Metadata, TExtractDDLEngineKind::Builtin};
    return {TExtractDDLEngineKind::Builtin, TExtractDDLEngineKind::Metadata};
}

QString TExtractDDLPreferencesRec::GetFullNativeObjectName(const QString& owner, const QString& name) const
{
    return QualifiedOracleName(owner, name, ExtractDDLSchemaName && !owner.isEmpty());
}

QString TExtractDDLPreferencesRec::GetFullNativeObjectNameOr(const QString& owner, const QString& name,
                                                             bool orCondition) const
{
    return QualifiedOracleName(owner, name, (orCondition || ExtractDDLSchemaName) && !owner.isEmpty());
}

QString TExtractDDLPreferencesRec::GetFullNativeObjectNameAnd(const QString& owner, const QString& name,
                                                              bool andCondition) const
{
    return QualifiedOracleName(owner, name, andCondition && ExtractDDLSchemaName && !owner.isEmpty());
}

namespace {

bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'$' || c == u'#';
}

QChar closingOf(QChar open)
{
    switch (open.unicode()) {
    case '[':
        return u']';
    case '(':
        return u')';
    case '{':
        return u'}';
    case '<':
        return u'>';
    default:
        return open;
    }
}

// True for characters inside double-quoted names and string literals.
QList<bool> protectedMask(const QString& text)
{
    QList<bool> mask(text.size(), false);
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n) {
        const QChar c = text.at(i);
        if (c == u'"') {
            qsizetype e = text.indexOf(u'"', i + 1);
            e = e < 0 ? n - 1 : e;
            for (qsizetype k = i; k <= e; ++k)
                mask[k] = true;
            i = e + 1;
        } else if ((c == u'q' || c == u'Q') && i + 2 < n && text.at(i + 1) == u'\'' &&
                   (i == 0 || !isWordChar(text.at(i - 1)) ||
                    ((text.at(i - 1) == u'n' || text.at(i - 1) == u'N') &&
                     (i == 1 || !isWordChar(text.at(i - 2)))))) {
            const QChar close = closingOf(text.at(i + 2));
            qsizetype e = i + 3;
            while (e + 1 < n && !(text.at(e) == close && text.at(e + 1) == u'\''))
                ++e;
            e = e + 1 < n ? e + 1 : n - 1;
            for (qsizetype k = i + 1; k <= e; ++k)
                mask[k] = true;
            i = e + 1;
        } else if (c == u'\'') {
            qsizetype e = i + 1;
            while (e < n) {
                if (text.at(e) == u'\'') {
                    if (e + 1 < n && text.at(e + 1) == u'\'') {
                        e += 2;
                        continue;
                    }
                    break;
                }
                ++e;
            }
            e = e < n ? e : n - 1;
            for (qsizetype k = i; k <= e; ++k)
                mask[k] = true;
            i = e + 1;
        } else {
            ++i;
        }
    }
    return mask;
}

} // namespace

QString TExtractDDLPreferencesRec::ChangeWordsCase(const QString& text) const
{
    if (text.isEmpty() || ExtractDDLCase < 1 || ExtractDDLCase > 3)
        return text;
    const QList<bool> mask = protectedMask(text);
    QString r = text;
    for (qsizetype i = 0; i < r.size(); ++i) {
        if (mask.at(i))
            continue;
        const QChar c = r.at(i);
        if (ExtractDDLCase == 1)
            r[i] = c.toUpper();
        else if (ExtractDDLCase == 2)
            r[i] = c.toLower();
        else {
            const bool start = i == 0 || !text.at(i - 1).isLetterOrNumber();
            r[i] = start ? c.toUpper() : c.toLower();
        }
    }
    return r;
}

void TExtractDDLPreferencesRec::ChangeWordsCase(QStringList* lines) const
{
    if (!lines)
        return;
    for (QString& l : *lines)
        l = ChangeWordsCase(l);
}

void TExtractDDLPreferencesRec::ChangeWordsCase(QStringList* lines, int startIndex, int endIndex) const
{
    if (!lines || ExtractDDLCase <= 0)
        return;
    startIndex = qMax(0, startIndex);
    if (endIndex >= lines->size())
        endIndex = int(lines->size()) - 1;
    for (int i = startIndex; i <= endIndex; ++i)
        (*lines)[i] = ChangeWordsCase(lines->at(i));
}

QStringList TExtractDDLPreferencesRec::Describe() const
{
    QStringList out;
    auto b = [](bool v) { return v ? QStringLiteral("True") : QStringLiteral("False"); };
    const auto& fields = boolFields();
    // Declared order: Preset, engine, case, the Common switches, Metadata, the rest.
    out << QStringLiteral("ExtractDDLPreset=") + b(ExtractDDLPreset);
    out << QStringLiteral("PriorityEngineKind=") + EngineKindName(PriorityEngineKind);
    out << QStringLiteral("ExtractDDLCase=") + QString::number(ExtractDDLCase);
    for (int i = 1; i < 7; ++i)
        out << QString::fromLatin1(fields.at(i).first) + QLatin1Char('=') + b(this->*fields.at(i).second);
    QStringList meta;
    for (TKind k : TTransform::UsableKinds())
        if (Metadata.Transform.IsSelected(k))
            meta << TTransform::KindName(k) + QLatin1Char(':') + Metadata.Transform.Value(k);
    out << QStringLiteral("Metadata=") + meta.join(QLatin1Char(','));
    for (int i = 7; i < fields.size() - 2; ++i)
        out << QString::fromLatin1(fields.at(i).first) + QLatin1Char('=') + b(this->*fields.at(i).second);
    out << QStringLiteral("ExtractDDLSchedulerCommitSemantics=") + ExtractDDLSchedulerCommitSemantics;
    for (qsizetype i = fields.size() - 2; i < fields.size(); ++i)
        out << QString::fromLatin1(fields.at(i).first) + QLatin1Char('=') + b(this->*fields.at(i).second);
    return out;
}

bool TExtractDDLPreferencesRec::SetField(const QString& field, const QString& value)
{
    const QString v = value.trimmed();
    auto toBool = [&v](bool& out) {
        if (v.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || v == u"1")
            out = true;
        else if (v.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0 || v == u"0")
            out = false;
        else
            return false;
        return true;
    };
    for (const auto& f : boolFields())
        if (field.compare(QLatin1String(f.first), Qt::CaseInsensitive) == 0)
            return toBool(this->*f.second);
    if (field.compare(QLatin1String("PriorityEngineKind"), Qt::CaseInsensitive) == 0) {
        PriorityEngineKind = engineFromText(v);
        return true;
    }
    if (field.compare(QLatin1String("ExtractDDLCase"), Qt::CaseInsensitive) == 0) {
        bool ok = false;
        const int n = v.toInt(&ok);
        if (!ok || n < 0 || n > 3)
            return false;
        ExtractDDLCase = n;
        return true;
    }
    if (field.compare(QLatin1String("ExtractDDLSchedulerCommitSemantics"), Qt::CaseInsensitive) == 0) {
        for (const QString& s : CommitSemanticsValues())
            if (s.compare(v, Qt::CaseInsensitive) == 0) {
                ExtractDDLSchedulerCommitSemantics = v;
                return true;
            }
        return false;
    }
    // Metadata.KIND=VALUE selects the transform parameter with that value.
    if (field.startsWith(QLatin1String("Metadata."), Qt::CaseInsensitive)) {
        const QString kind = field.mid(9).toUpper();
        for (TKind k : TTransform::UsableKinds())
            if (TTransform::KindName(k) == kind) {
                if (!Metadata.Transform.SetValue(k, v))
                    return false;
                Metadata.Transform.SetSelected(k, !v.isEmpty());
                return true;
            }
    }
    return false;
}

} // namespace tw

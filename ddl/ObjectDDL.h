#pragma once
// The builtin DDL engine: one object (kind, owner, name) read from the data
// dictionary and written as a SQL*Plus script; in migrate mode also a tree
// of compare nodes. The per-kind readers live in ddl/objects/, one file per
// kind, and are found through the dispatch table there.
#include "ddl/Extractor.h"
#include "ddl/MigrateModel.h"

#include <QSet>

#include <functional>

namespace tw {

class OracleQuery;

class TObjectDDL : public ISimpleDDLExtractor {
public:
    // Sorted, duplicates ignored, letter case ignored.
    class TExtractedObjectList {
    public:
        bool TryToAdd(const QString& type, const QString& owner, const QString& name, const QString& subName);
        int Count() const { return int(m_keys.size()); }

    private:
        QSet<QString> m_keys;
    };
    enum class TScriptType { Drop, Create, Grants };
    enum class TOption { DisableUnifiedAuditPolicyOnly };
    using TSimpleProc = std::function<void()>;
    using TWriteStatisticsDDL =
        std::function<void(const QString& targetVersion, const QString& owner, const QString& name, TObjectType)>;

    TObjectDDL(const TExtractDDLPreferencesRec& preferences, OracleSession* session, bool hasDBARole,
               const QString& oracleVersion, const QString& sysViewPrefix, const QString& objectOwner,
               const QString& objectName, const QString& dbLink, TObjectType objectType,
               TRootMigrateNodes* migrateNodes = nullptr, const QString& policyObjectName = {},
               const QString& policyGroupName = {});

    // The reader frame (ddl/objects/ReadDDL.cpp).
    bool ReadDDL(QStringList& sourceList, const TWriteStatisticsDDL& writeStatistics, const QString& sessionString,
                 bool appendSlash, bool combineBodiesWithSpecs, bool clearList, bool objectEnabled,
                 const QString& policyObjectName, const QString& policyGroupName, bool groupExtraction,
                 bool extract, bool forceRaiseError);

    // ISimpleDDLExtractor
    TExtractDDLEngineKind GetEngineKind() const override { return TExtractDDLEngineKind::Builtin; }
    TExtractDDLPreferencesRec* GetPreferences() override { return &m_prefs; }
    OracleSession* GetOracleSession() const override { return m_session; }
    QString GetOracleVersion() const override { return m_oracleVersion; }
    QString GetTargetOracleVersion() const override { return m_targetOracleVersion; }
    QString GetSysViewPrefix() const override { return m_sysViewPrefix; }
    // The record ReadDDL filled; the arguments are not looked at.
    TConstraintInfo* GetConstraintInfo(const QString&, const QString&) override { return &m_constraintInfo; }

    // Properties.
    OracleSession* OracleSessionPtr() const { return m_session; }
    QString ObjectName() const { return m_objectName; }
    TObjectType ObjectType() const { return m_objectType; }
    // The owner as the script writes it (the target owner in migrate mode).
    QString ObjectOwner() const;
    QString SourceObjectOwner() const { return m_objectOwner; }
    QString SourceObjectName() const { return m_objectName; }
    QString SourceDBLink() const { return m_dbLink; }
    QString SourceDBLinkTableSuffix() const { return m_dbLink.isEmpty() ? QString() : QLatin1Char('@') + m_dbLink; }
    QString TargetObjectOwner() const { return ObjectOwner(); }
    QString TargetObjectName() const { return m_objectName; }
    QString OracleVersion() const { return m_oracleVersion; }
    QString TargetOracleVersion() const { return m_targetOracleVersion; }
    void SetTargetOracleVersion(const QString& v) { m_targetOracleVersion = v; }
    QString SysViewPrefix() const { return m_sysViewPrefix; }
    bool HasDBARole() const { return m_hasDBARole; }
    bool MigrateMode() const { return m_migrateNodes != nullptr; }
    TRootMigrateNodes* MigrateNodes() const { return m_migrateNodes; }
    bool ChangeCursor() const { return m_changeCursor; }
    void SetChangeCursor(bool v) { m_changeCursor = v; }
    bool DefaultExtract() const { return m_defaultExtract; }
    void SetDefaultExtract(bool v) { m_defaultExtract = v; }
    bool NonSystemConstaraint() const { return m_nonSystemConstraint; }
    void SetNonSystemConstaraint(bool v) { m_nonSystemConstraint = v; }
    QString NewPolicyObjectName() const { return m_policyObjectName; }
    void SetNewPolicyObjectName(const QString& v) { m_policyObjectName = v; }
    QString NewPolicyGroupName() const { return m_policyGroupName; }
    void SetNewPolicyGroupName(const QString& v) { m_policyGroupName = v; }
    QSet<TOption>& Options() { return m_options; }
    TExternalParams* ExternalParams() const { return m_externalParams; }
    void SetExternalParams(TExternalParams* p) { m_externalParams = p; }
    TExtractedObjectList* ExtractedObjects() const { return m_extractedObjects; }
    void SetExtractedObjects(TExtractedObjectList* l) { m_extractedObjects = l; }
    const TConstraintInfo& ConstraintInfo() const { return m_constraintInfo; }
    TConstraintInfo& MutableConstraintInfo() { return m_constraintInfo; }
    const TExtractDDLPreferencesRec& LocalExtractDDLPreferencesRec() const { return m_prefs; }
    TExtractDDLPreferencesRec* ExtractDDLPreferencesRec() { return &m_prefs; }
    void SetExtractDDLPreferencesRec(const TExtractDDLPreferencesRec* p)
    {
        if (p)
            m_prefs = *p;
    }
    bool GroupExtraction() const { return m_groupExtraction; }
    bool ObjectEnabled() const { return m_objectEnabled; }
    bool OutlineTemporary() const { return m_outlineTemporary; }
    void SetOutlineTemporary(bool v) { m_outlineTemporary = v; }
    QString PolicyObjectName() const { return m_policyObjectName; }
    QString PolicyGroupName() const { return m_policyGroupName; }

    // Readers switching the current object save and restore it with this.
    class ObjectSwitch {
    public:
        ObjectSwitch(TObjectDDL& o, const QString& owner, const QString& name, TObjectType type);
        explicit ObjectSwitch(TObjectDDL& o, TObjectType type);
        ~ObjectSwitch();
        ObjectSwitch(const ObjectSwitch&) = delete;
        ObjectSwitch& operator=(const ObjectSwitch&) = delete;

    private:
        TObjectDDL& m_o;
        QString m_owner;
        QString m_name;
        TObjectType m_type;
    };

    // Objects already written.
    bool TryToAddExtractedObjects(const QString& type, const QString& owner, const QString& name,
                                  const QString& subName);

    // Script operations.
    void AddPrompt(TObjectType objectType, const QString& owner, const QString& name, const QString& tableOwner,
                   const QString& tableName, QStringList* lines, TDDLAction action, int position = -1);
    QString GetPrompt(TObjectType objectType, const QString& owner, const QString& name, const QString& tableOwner,
                      const QString& tableName, TDDLAction action) const;
    void AddShowErrors(QStringList* lines) const;
    static void AppendSlash(QStringList* lines, bool checkExists);
    QString CreateStatementHead(TObjectType objectType, bool extract) const;

    // Compare nodes (nothing outside migrate mode).
    TMigrateNode* AddMigrateNode(TMigrateNodes* nodes, const QString& fieldName, const QString& fieldValue,
                                 const QString& description, const QString& alter, bool noValue, bool recreate,
                                 const QString& separator = {});
    TMigrateNode* AddMigrateNodeRecreate(TMigrateNodes* nodes, const QString& fieldName, const QString& fieldValue,
                                         const QString& description);
    TMigrateNodes* AddMigrateNodes(TMigrateNodes* nodes, const QString& fieldName, const QString& fieldValue,
                                   const QString& description, const QString& alter, bool noValue, bool recreate,
                                   const QString& separator = {});
    TMigrateNodes* AddMigrateNodesWithChildrenGrouping(TMigrateNodes* nodes, const QString& fieldName,
                                                       const QString& beforeChildren,
                                                       const QString& afterChildren);
    void SetMigrateScript(const QString& script, TScriptType type);
    QString ReplaceSchemaNames(const QString& text) const;

    // DROP block of the object itself.
    QString DropStatementHead(TObjectType objectType, const QString& owner, const QString& name);
    QString MakeDropStatement(TObjectType objectType, const QString& owner, const QString& name,
                              QStringList* lines);

    // Owner accessors of parent objects in migrate mode.
    QString TargetParentObjectOwner(const QString& defaultName) const;
    QString TargetParentObjectName(const QString& defaultName) const;
    static QString GetPolicyNameForSQL(const QString& policyName);
    static QString QuotedNameList(const QString& prefix, const QString& list);

    // Shared steps of the readers.
    void AddParentTable(const QString& tableOwner, const QString& tableName, QStringList& lines, bool asked,
                        bool appendSlash, bool migrate);
    // Filled by the grants and synonyms readers; both do nothing while their preference is off.
    void AddGrants(TObjectType objectType, const QString& owner, const QString& name, QStringList& lines,
                   bool forceRaiseError);
    void AddSynonyms(TObjectType nativeObjectType, const QString& owner, const QString& name, QStringList& lines,
                     TMigrateNodes* parentMigrateNodes);
    // Referenced types of stored code, written first when parent objects are asked for.
    void AddReferencedTypes(QStringList& lines, bool extract, bool appendSlash, const QString& owner,
                            const QString& name, const QString& typeWord, QString& alreadyWritten, bool migrate);

    // Stored sources (ddl/objects/StoredSources.cpp, JavaSources.cpp).
    void ReadSources(const QString& createStr, QStringList& lines, const QString& objectTypeName, bool extract,
                     bool appendSlash);
    void ReadJavaSource(const QString& createStr, QStringList& lines, bool extract, bool appendSlash);

    // A new query on the session (the wait cursor shows while a reader's cursor guard lives).
    std::unique_ptr<OracleQuery> NewQuery() const;
    // The object's lines of the given source type, read from the owner's or
    // the logon schema's source view; ordered by line when asked.
    std::unique_ptr<OracleQuery> OpenSourceQuery(const QString& sourceType, bool orderByLine) const;
    // "SYS.<prefix>_<view>" with the link suffix.
    QString DictionaryView(const QString& view) const;
    bool OwnerIsLogonSchema(const QString& owner) const;

private:
    friend class ObjectSwitch;

    OracleSession* m_session;
    QString m_objectOwner;
    QString m_objectName;
    QString m_dbLink;
    TObjectType m_objectType;
    QString m_sysViewPrefix;
    QString m_oracleVersion;
    QString m_targetOracleVersion;
    QString m_policyObjectName;
    QString m_policyGroupName;
    bool m_outlineTemporary = false;
    bool m_defaultExtract = false;
    bool m_groupExtraction = false;
    bool m_objectEnabled = true;
    bool m_changeCursor = true;
    bool m_hasDBARole;
    TRootMigrateNodes* m_migrateNodes;
    bool m_nonSystemConstraint = false;
    TConstraintInfo m_constraintInfo;
    TExtractDDLPreferencesRec m_prefs;
    QSet<TOption> m_options;
    TExternalParams* m_externalParams = nullptr;
    TExtractedObjectList* m_extractedObjects = nullptr;
    TExtractedObjectList m_localExtractedObjects;
};

inline size_t qHash(TObjectDDL::TOption o, size_t seed = 0)
{
    return ::qHash(int(o), seed);
}

} // namespace tw

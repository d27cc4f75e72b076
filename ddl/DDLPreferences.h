#pragma once
// The DDL extraction preferences: engine kinds, the metadata engine's
// transform parameters, the builtin engine's switches, their defaults and
// their INI form, and the text helpers that depend on them.
#include <QString>
#include <QStringList>

#include <array>
#include <functional>

namespace tw {

class TQkIniFile;

enum class TExtractDDLEngineKind { Unknown, Metadata, Builtin };
QString EngineKindName(TExtractDDLEngineKind kind);

// Transform parameters of DBMS_METADATA.SET_TRANSFORM_PARAM.
struct TMetadataPreferences {
    struct TTransform {
        enum class TKind {
            UNKNOWN, DEFAULT, INHERIT, COLLATION_CLAUSE, PRETTY, SQLTERMINATOR, CONSTRAINTS, REF_CONSTRAINTS,
            CONSTRAINTS_AS_ALTER, OID, SIZE_BYTE_KEYWORD, PARTITIONING, SEGMENT_ATTRIBUTES, STORAGE, TABLESPACE,
            SPECIFICATION, BODY, FORCE, INSERT, REVOKE_FROM, REUSE, PCTSPACE, LOB_STORAGE,
            TABLE_COMPRESSION_CLAUSE
        };
        static constexpr int KindCount = 24;
        enum class TAction { UNKNOWN, SELECT_ALL, SELECT_NONE, RESET_DEFAULT, RESET_ORACLE_DEFAULT_VALUES };
        enum class TValueKind { None, Boolean, Text, Integer };

        struct TParam {
            TKind kind;
            const char* name;
            TValueKind valueKind;
            const char* oracleDefault; // Boolean kinds
            const char* minVersion;
            const char* appliesTo;
            QStringList offered; // values a text kind accepts; empty: any text
        };
        static const TParam& Param(TKind kind);
        static QString KindName(TKind kind);
        static bool IsUsable(TKind kind);
        static QList<TKind> UsableKinds();

        struct TPreferences {
            quint32 FSelected = 0;
            std::array<QString, KindCount> FValues;

            void ResetToDefault();
            void ExecuteAction(TAction action);
            bool CanAction(TAction action) const;
            bool Equals(const TPreferences& other) const;
            bool IsSelected(TKind kind) const;
            void SetSelected(TKind kind, bool selected);
            QString Value(TKind kind) const { return FValues[size_t(kind)]; }
            // False when the text is not a value of the kind (the old value stays).
            bool SetValue(TKind kind, const QString& value);
            bool ForEach(const std::function<void(TKind, TPreferences&, bool&)>& proc);
            bool SelectedExists() const;
            // The transform block; true when it sets at least one parameter.
            bool GetSQL(QStringList& sql, const QString& oracleVersion) const;
            void LoadFromIniFile(const TQkIniFile& ini, const QString& section);
            void SaveToIniFile(TQkIniFile& ini, const QString& section) const;
        };
        static const TPreferences& Defaults();
    };

    TTransform::TPreferences Transform;

    void ResetToDefault() { Transform.ResetToDefault(); }
    bool Equals(const TMetadataPreferences& other) const { return Transform.Equals(other.Transform); }
    void LoadFromIniFile(const TQkIniFile& ini, const QString& section) { Transform.LoadFromIniFile(ini, section); }
    void SaveToIniFile(TQkIniFile& ini, const QString& section) const { Transform.SaveToIniFile(ini, section); }
};

struct TExtractDDLPreferencesRec {
    enum class TDivisionKind { Unknown, Common, Metadata, Builtin };

    bool ExtractDDLPreset = true;
    TExtractDDLEngineKind PriorityEngineKind = TExtractDDLEngineKind::Builtin;
    int ExtractDDLCase = 0;
    bool ExtractDDLDrop = false;
    bool ExtractDDLDropCascade = false;
    bool ExtractDDLScriptComments = true;
    bool ExtractDDLShowErrors = false;
    bool ExtractDDLSpool = false;
    bool ExtractDDLPrompts = false;
    TMetadataPreferences Metadata;
    bool ExtractDDLCreate = true;
    bool ExtractDDLSchemaName = true;
    bool ExtractDDLGrants = false;
    bool ExtractDDLSynonyms = false;
    bool ExtractDDLIncludeParentObjects = false;
    bool ExtractDDLIncludeCharSemantics = true;
    bool ExtractDDLTableConstInclude = false;
    bool ExtractDDLTableConstDisable = false;
    bool ExtractDDLTableConstInline = false;
    bool ExtractDDLTableIndexes = false;
    bool ExtractDDLTableIndexesOnline = true;
    bool ExtractDDLTableIndexesCompStat = true;
    bool ExtractDDLTableComments = true;
    bool ExtractDDLTableTriggers = false;
    bool ExtractDDLTableStorage = true;
    bool ExtractDDLTableDefault = true;
    bool ExtractDDLTableTablespace = true;
    bool ExtractDDLTableColComments = false;
    bool ExtractDDLViewComments = true;
    bool ExtractDDLViewColComments = false;
    bool ExtractDDLViewTriggers = false;
    bool ExtractDDLViewForce = true;
    bool ExtractDDLStoredCreateOrReplace = true;
    bool ExtractDDLStoredPackageWithBody = true;
    bool ExtractDDLSchedulerForce = false;
    bool ExtractDDLSchedulerDefer = false;
    bool ExtractDDLSchedulerNotifications = false;
    bool ExtractDDLForceRule = false;
    bool ExtractDDLDeleteRule = false;
    bool ExtractDDLObjectPrivs = true;
    bool ExtractDDLRolePrivs = true;
    bool ExtractDDLUserPrivs = true;
    bool ExtractDDLSystemPrivs = true;
    // A migration recreates user and role passwords from their verifiers
    // (IDENTIFIED BY VALUES); off, the verifier is only compared.
    bool ExtractDDLMigratePasswordVerifiers = false;
    QString ExtractDDLSchedulerCommitSemantics = QStringLiteral("STOP_ON_FIRST_ERROR");
    bool ExtractDDLCompareOobjectPrivilegesOnly = false;
    bool CodeStoredEditorShemaName = false;

    TExtractDDLPreferencesRec() { ResetToDefault(); }

    void ResetToDefault();
    void ResetToDefault(TDivisionKind division);
    void ResetToSilent();
    // The fixed set of a default extraction (the reader frame's preset).
    void ApplyDefaultExtractPreset(bool combineBodiesWithSpecs);
    void LoadFromIniFile(const TQkIniFile& ini, const QString& section);
    void SaveToIniFile(TQkIniFile& ini, const QString& section) const;
    QList<TExtractDDLEngineKind> GetEngineOrder() const;

    QString GetFullNativeObjectName(const QString& owner, const QString& name) const;
    QString GetFullNativeObjectNameOr(const QString& owner, const QString& name, bool orCondition) const;
    QString GetFullNativeObjectNameAnd(const QString& owner, const QString& name, bool andCondition) const;

    // The letter case of ExtractDDLCase outside quoted names and string
    // literals (q'[...]' included), which keep their case.
    QString ChangeWordsCase(const QString& text) const;
    void ChangeWordsCase(QStringList* lines) const;
    void ChangeWordsCase(QStringList* lines, int startIndex, int endIndex) const;

    // One "Field=Value" line per field in declared order (the diagnostic form).
    QStringList Describe() const;
    // Sets a field by its name from text; false for an unknown field or value.
    bool SetField(const QString& field, const QString& value);
};

using TExtractDDLCommitSemantics = QStringList;
const QStringList& CommitSemanticsValues();

} // namespace tw

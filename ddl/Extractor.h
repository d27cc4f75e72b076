#pragma once
// What both DDL engines share: the per-script reading state, the view of an
// engine that the make-up and the clause writers use, the constraint
// look-up, the extractor base class with its registry by engine kind, and
// the script make-up (header, SPOOL, "/", SHOW ERRORS, comment blocks).
#include "common/ObjectTypes.h"
#include "ddl/DDLPreferences.h"

#include <QString>
#include <QStringList>

#include <exception>
#include <memory>

namespace tw {

class OracleSession;

enum class TDDLAction {
    daCreateObject, daCreateConstraint, daCreateObjectComments, daCreateObjectColComments, daCreateSynonym,
    daCreateIndex, daCreateTableIndexes, daCreateTrigger, daCreateTableTriggers, daEnableObject,
    daDisableObject, daAlter, daDrop, daGrantObjectPrivs, daGrantSystemPrivs, daGrantRoleToRole,
    daGranteeRoleToRole, daGrantRoleToUser, daRevoke
};

// Owned by the caller and shared by all reads of one script.
struct TExternalParams {
    int ReadCount = 0;
    bool UsedPriorityEngine = false;
    bool ScripCommentsAdded = false;
    QString LastErrorMessage;
    struct {
        bool TransformExecuted = false;
    } Metadata;

    void Init() { *this = TExternalParams(); }
    void InitAndSetUsedPriority()
    {
        Init();
        UsedPriorityEngine = true;
    }
};

class ISimpleDDLExtractor;

struct TConstraintInfo {
    bool Valid = false;
    QString ObjectOwner;
    QString ObjectName;
    QString TableOwner;
    QString TableName;
    TObjectType TableType = ttUnknown;
    TObjectType ConstraintType = ttUnknown;

    void Init() { *this = TConstraintInfo(); }
    // One dictionary query; query errors reach the caller.
    bool Read(ISimpleDDLExtractor& extractor, const QString& owner, const QString& name);
    // Read only when the cached owner and name differ.
    void SmartRead(ISimpleDDLExtractor& extractor, const QString& owner, const QString& name);
};

// The view of an engine that make-up helpers and clause writers use.
class ISimpleDDLExtractor {
public:
    virtual ~ISimpleDDLExtractor() = default;
    virtual TExtractDDLEngineKind GetEngineKind() const = 0;
    virtual TExtractDDLPreferencesRec* GetPreferences() = 0;
    virtual OracleSession* GetOracleSession() const = 0;
    virtual QString GetOracleVersion() const = 0;
    virtual QString GetTargetOracleVersion() const = 0;
    virtual QString GetSysViewPrefix() const = 0;
    virtual TConstraintInfo* GetConstraintInfo(const QString& owner, const QString& name) = 0;
};

// One object to extract.
class ISimpleOracleObject {
public:
    virtual ~ISimpleOracleObject() = default;
    virtual TObjectType GetObjectType() const = 0;
    virtual QString GetObjectName() const = 0;
    virtual QString GetObjectOwner() const = 0;
    virtual QString GetDBLink() const = 0;
};

class TCustomDDLExtractor;

struct TClassParams {
    bool OwnerInDoubleQuotes = false;
    TObjectTypeArray ValidObjectTypes;
};

using TCustomDDLExtractorFactory = std::unique_ptr<TCustomDDLExtractor> (*)(
    const TExtractDDLPreferencesRec&, OracleSession*, const QString& sessionString, const QString& sysViewPrefix);

struct TCustomDDLExtractorClass {
    TExtractDDLEngineKind kind = TExtractDDLEngineKind::Unknown;
    const TClassParams* params = nullptr;
    TCustomDDLExtractorFactory create = nullptr;
};

class TCustomDDLExtractor : public ISimpleDDLExtractor {
public:
    TCustomDDLExtractor(const TExtractDDLPreferencesRec& preferences, OracleSession* session,
                        const QString& sessionString, const QString& sysViewPrefix);

    static bool CreateInstance(std::unique_ptr<TCustomDDLExtractor>& instance, TExtractDDLEngineKind kind,
                               const TExtractDDLPreferencesRec& preferences, OracleSession* session,
                               const QString& sessionString, const QString& sysViewPrefix);
    static void RegisterClass(const TCustomDDLExtractorClass& cls);
    static const TCustomDDLExtractorClass* GetRegisteredClass(TExtractDDLEngineKind kind);
    static TObjectTypeArray GetValidObjectTypes(TExtractDDLEngineKind kind);
    static bool CanReadDDL(TExtractDDLEngineKind kind, TObjectType nativeObjectType);

    virtual const TClassParams& ClassParams() const;

    bool ReadDDL(QStringList& lines, const ISimpleOracleObject& object);
    bool ReadDDL(QStringList& lines, TObjectType nativeObjectType, const QString& objectName,
                 const QString& objectOwner, const QString& dbLink);
    void ReplaceOwner(QStringList& lines, const QString& sourceOwner, const QString& targetOwner) const;

    // ISimpleDDLExtractor
    TExtractDDLEngineKind GetEngineKind() const override { return TExtractDDLEngineKind::Unknown; }
    TExtractDDLPreferencesRec* GetPreferences() override { return &m_preferences; }
    OracleSession* GetOracleSession() const override { return m_session; }
    QString GetOracleVersion() const override { return m_oracleVersion; }
    QString GetTargetOracleVersion() const override { return m_oracleVersion; }
    QString GetSysViewPrefix() const override { return m_sysViewPrefix; }
    TConstraintInfo* GetConstraintInfo(const QString& owner, const QString& name) override;

    TExternalParams* ExternalParams() const { return m_externalParams; }
    void SetExternalParams(TExternalParams* p) { m_externalParams = p; }
    const TExtractDDLPreferencesRec& Preferences() const { return m_preferences; }
    void SetPreferences(const TExtractDDLPreferencesRec& p) { m_preferences = p; }
    QString SessionString() const { return m_sessionString; }
    void SetSessionString(const QString& s) { m_sessionString = s; }
    bool ChangeCursor() const { return m_changeCursor; }
    void SetChangeCursor(bool v) { m_changeCursor = v; }
    bool GroupExtraction() const { return m_groupExtraction; }
    void SetGroupExtraction(bool v) { m_groupExtraction = v; }
    bool RaiseException() const { return m_raiseException; }
    void SetRaiseException(bool v) { m_raiseException = v; }

protected:
    virtual bool DoReadDDL(QStringList& lines, TObjectType nativeObjectType, TObjectType objectType,
                           const QString& objectName, const QString& objectOwner, const QString& dbLink) = 0;

    TExternalParams* m_externalParams = nullptr;
    TExtractDDLPreferencesRec m_preferences;
    OracleSession* m_session = nullptr;
    QString m_sessionString;
    QString m_oracleVersion;
    QString m_sysViewPrefix;
    bool m_changeCursor = true;
    bool m_groupExtraction = false;
    bool m_raiseException = false;
    TConstraintInfo m_constraintInfo;
};

// The per-object prologue: counts the read and writes the script header
// once per script, or the note of a fallback engine.
void StartReading(QStringList* lines, ISimpleDDLExtractor& extractor, TExternalParams* params,
                  const QString& sessionString, bool groupExtraction);

// The make-up: lines are only appended.
struct TMakeup {
    static void AddSlash(QStringList* lines);
    static void AddSeparatorLineIfNeeded(QStringList& lines);
    static void AddSpool(QStringList* lines, const TExtractDDLPreferencesRec& preferences, bool open,
                         const QString& spoolName, bool groupExtraction);
    static void AddShowErrors(QStringList* lines, const TExtractDDLPreferencesRec& preferences,
                              TObjectType objectType);
    static void AddScriptComments(QStringList* lines, const TExtractDDLPreferencesRec& preferences,
                                  OracleSession* session, const QString& sessionString,
                                  TExtractDDLEngineKind engineKind, TExternalParams* params);
    static void AddPrompt(QStringList* lines, ISimpleDDLExtractor& extractor, TObjectType objectType,
                          const QString& owner, const QString& name, const QString& tableOwner,
                          const QString& tableName, TDDLAction action, const QString& targetOracleVersion);
    static void AddDropClause(QStringList* lines, ISimpleDDLExtractor& extractor, TObjectType objectType,
                              const QString& owner, const QString& name, const QString& dbLink);

    struct TComment {
        static void AddText(QStringList& lines, const QString& text);
        // message empty: "Unknown error".
        static void AddException(QStringList& lines, TExtractDDLEngineKind engineKind, const QString& message);
        static void AddUnsupported(QStringList& lines, TExtractDDLEngineKind engineKind, TObjectType objectType);
    };
};

// Engine texts: 0 short name, 1 name, 2 note of a fallback, 3 note of the
// priority engine, 4 heading of comment blocks (already picked).
QString EngineKindText(TExtractDDLEngineKind kind, int index);
bool IsShowErrorsKind(TObjectType kind);

} // namespace tw

#pragma once
// Compare trees of an object: one node per attribute, matched side by side;
// the differences become migration text. Names in migration text travel as
// placeholders so that letter-case changes cannot touch them.
#include "ddl/DDLPreferences.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

namespace tw {

enum class TCompareSide { Left, Right };
enum class TMigrateStatus { Different, Equal, Migrated };

class TMigrateNode;
class TMigrateNodes;
class TMigrateDDL;
struct TMigrateInfo;
using PMigrateInfo = TMigrateInfo*;

using TMigrateProc = std::function<void(TMigrateNode*, TCompareSide, TMigrateDDL&, PMigrateInfo)>;

class TCustomMigrateHelper {
public:
    virtual ~TCustomMigrateHelper() = default;
    virtual void DoMigrate(TMigrateNode* node, TCompareSide side, TMigrateDDL& ddl, PMigrateInfo info) {}

    struct TMigrateParams;
    static void AddMigrateDDL(TMigrateNodes* left, TMigrateNodes* right, QString& resultDDL,
                              struct TMigrateParams& params, const TExtractDDLPreferencesRec& preferences);
};

class TMigrateNode {
public:
    struct TKeyInfo {
        QString OwnerName;
    };

    QString fvFieldName;
    QString fvFieldValue;
    QString fvKeyValue;
    std::unique_ptr<TKeyInfo> fvKeyInfo;
    QString fvAlter;
    QString fvDescription;
    QString fvSeparator;
    std::unique_ptr<TMigrateNodes> fvChildren;
    QStringList fvExFields;
    bool fvCompared = false;
    bool fvRecreate = false;
    TMigrateStatus fvMigrateStatus = TMigrateStatus::Different;
    std::unique_ptr<TCustomMigrateHelper> fvMigrateHelper;
    TMigrateProc fvMigrateProc;
    TMigrateProc fvMigrateMethod;

    TMigrateNodes* CreateChildren();
    QString GetDiffersBy() const;
    void AddKeyValue(const QString& key, const QString& value);
};

using TNodeComparison = std::function<int(const TMigrateNode&, const TMigrateNode&)>;

class TMigrateNodes {
public:
    virtual ~TMigrateNodes() = default;
    int Count() const { return int(m_nodes.size()); }
    TMigrateNode* At(int i) const { return m_nodes.at(size_t(i)).get(); }
    TMigrateNode* Append(std::unique_ptr<TMigrateNode> node);
    void ClearNodes() { m_nodes.clear(); }

    TMigrateNode* Find(const QString& fieldName) const;
    TMigrateNode* FindOrDummy(const QString& fieldName) const;
    TMigrateNode* FindInDepth(const QString& fieldName) const;
    TMigrateNodes* FindChildrentInDepth(const QString& fieldName) const;
    void CompareNotCompared(TMigrateNodes* another, PMigrateInfo info = nullptr, TNodeComparison key = {},
                            TNodeComparison value = {});

    // The process-wide empty node that FindOrDummy returns.
    static TMigrateNode* Dummy();

private:
    std::vector<std::unique_ptr<TMigrateNode>> m_nodes;
};

class TRootMigrateNodes : public TMigrateNodes {
public:
    struct TReplaceInfo {
        QString Code;
        QString OriginalName;
        QString NativeName;
        bool IsOwner = false;
        int Tag = 0;
        QString Replace(const QString& sourceText, const QString& targetNativeName) const;
    };
    class TReplaceList {
    public:
        static QString Encode(const QString& name, const QString& magicWord);
        TReplaceInfo* EncodeAndAdd(const QString& name, const QString& magicWord, bool isOwner,
                                   const TExtractDDLPreferencesRec& preferences);
        int Count() const { return int(m_items.size()); }
        TReplaceInfo* At(int i) const { return m_items.at(size_t(i)).get(); }

    private:
        std::vector<std::unique_ptr<TReplaceInfo>> m_items;
    };

    TRootMigrateNodes() { Init(); }

    QString DropScript;
    QString GrantsScript;
    QString SourceObjectOwner;
    QString TargetObjectOwner;
    QString EncodedTargetObjectOwner;
    QString TargetParentObjectOwner;
    QString TargetParentObjectName;
    QString MinOracleVersion;
    bool CollectionType = false;
    bool BothDataBasesEqual = false;
    bool ExcludeIndexesFromMainDDL = false;
    bool ExcludeTriggersFromMainDDL = false;

    void Init() { InitValues(); }
    virtual void InitValues();
    void Clear();
    TMigrateNode* Add(TMigrateNodes* nodes, const QString& fieldName, const QString& fieldValue,
                      const QString& description, const QString& alter, const QString& separator, bool recreate);
    TMigrateNodes* AddChild(TMigrateNodes* nodes, const QString& fieldName, const QString& fieldValue,
                            const QString& description, const QString& alter, const QString& separator,
                            bool recreate);
    virtual void ChangeWordsCase(const TExtractDDLPreferencesRec& preferences);
    virtual void ReplaceName(const TReplaceInfo& info, const TExtractDDLPreferencesRec& preferences);
    virtual void ReplaceNames(const TReplaceList* list, const TExtractDDLPreferencesRec& preferences);

    // One line per node, indented by depth: "NAME=VALUE [status]"; with
    // withDDL a node's DDL text follows on a line "  ddl: TEXT". The value of
    // the password node is never shown.
    QStringList DumpNodes(bool withDDL = false) const;
};

struct TCustomMigrateHelper::TMigrateParams {
    QString ObjectOwner;
    QString ObjectName;
    QString ParentObjectOwner;
    QString ParentObjectName;
    QString ParentObjectType;
    QString TargetOracleVersion;
    QString DiffersBy;
    bool NeedRecreate = false;
    void Init() { *this = TMigrateParams(); }
};
using TMigrateParams = TCustomMigrateHelper::TMigrateParams;

struct TMigrateInfo {
    TMigrateParams* MigrateParams = nullptr;
    const TExtractDDLPreferencesRec* PreferencesRec = nullptr;
    TMigrateNodes* NodesSides[2] = {nullptr, nullptr};

    void SetNeedRecreate();
    void AddDiffersBy(const QString& differsBy);
    void AddDiffersBy(const TMigrateNode* node);
};

class TMigrateDDL {
public:
    QString& Text() { return m_text; }
    const QString& Text() const { return m_text; }
    void Append(const QString& s) { m_text += s; }
    void AppendClause(TMigrateNode* left, TMigrateNode* right, PMigrateInfo info, int indent);
    void AppendAttribute(const QString& name, TMigrateNodes* left, TMigrateNodes* right, PMigrateInfo info,
                         int indent);
    bool EndsText(const QString& sub) const;

private:
    QString m_text;
};

} // namespace tw

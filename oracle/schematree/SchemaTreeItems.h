#pragma once
// The records behind the nodes of the schema object tree: the dictionary
// item of a node, the node values of a saved object list line, and the small
// text rules every part of the tree shares.
#include "common/CheckTree.h"
#include "common/ObjectKindVocabulary.h"
#include "project/model/ProjectAux.h"

#include <QString>
#include <QStringList>

namespace tw {

class TSchemaObjectTree;

enum TCodeStatus { csOpen, csWrapped, csNA, csForm, csPlsqlLib };
enum TExtNodeType { etNone, etSavedAbsent, etNew };

// Colours of the validation marks and of a filtered node (0x00BBGGRR).
inline constexpr TColor kSavedAbsentColor = RGBColor(255, 0, 0);
inline constexpr TColor kNewObjectColor = RGBColor(0, 0, 255);
inline constexpr TColor kFilteredBkColor = RGBColor(252, 243, 244);

inline const QString kIncludesAllNested = QStringLiteral("Includes all nested objects/Включены все вложенные объекты");

bool IsFolderLikeKind(TOraObjectType t); // connection, schema, the seven folder kinds
bool IsObjectKind(TOraObjectType t);      // otProcedure .. otTrigger
// otProcedures -> otProcedure ... otTriggers -> otTrigger; otUnknown otherwise.
TOraObjectType FolderTypeToObjectType(TOraObjectType t);

// The caption before its first "[", trimmed; the whole caption without one.
QString StripBracketSuffix(const QString& caption);

// csNA for no lines; csWrapped when one of the first 20 comment-free lines
// holds WRAPPED as a word; csOpen otherwise.
TCodeStatus DetectCodeStatus(const QStringList& lines);

class TOraDictItem : public TCheckTreeData, public TImportWizardSourceItem {
public:
    explicit TOraDictItem(TCheckTreeNode* treeItem = nullptr) : TreeItem(treeItem) {}

    QString ItemName;
    TOraObjectType ItemType = otConnection;
    QString StrType;
    QString OraUser;
    bool IsInvalid = false;
    TCodeStatus CodeStatus = csNA;
    int AuxCount1 = 0;
    int AuxCount2 = 0;
    TCheckTreeNode* TreeItem = nullptr;
    TSchemaObjectTree* DBSchemaObjectTree = nullptr;
    bool IsSavedToJob = false;
    bool IsPresentInDB = false;

    void SetName(const QString& aName) { ItemName = aName; }
    bool IsSaveFolder() const { return m_isSaveFolder; }
    void SetIsSaveFolder(bool v);
    TExtNodeType ExtNodeType() const { return m_extNodeType; }
    void SetExtNodeType(TExtNodeType v);
    // Stores the mark without passing it to the ancestors.
    void SetExtNodeTypeOnly(TExtNodeType v) { m_extNodeType = v; }

    QString FullName() const;
    QString FullNameLinkManager() const;

private:
    bool m_isSaveFolder = false;
    TExtNodeType m_extNodeType = etNone;
};

inline TOraDictItem* DictItem(const TCheckTreeNode* n) { return n ? n->DataAs<TOraDictItem>() : nullptr; }
// Nodes that stand for one object, and nodes that hold others.
inline bool IsObjectNode(const TCheckTreeNode* n)
{
    const auto* d = DictItem(n);
    return d && IsObjectKind(d->ItemType);
}
inline bool IsContainerNode(const TCheckTreeNode* n)
{
    const auto* d = DictItem(n);
    return d && IsFolderLikeKind(d->ItemType);
}

// The values of one node as a saved object list line carries them.
struct TNodeDataType {
    int FItemLevel = 0;
    TOraObjectType FItemType = otConnection;
    QString FStrType;
    QString FOraUser;
    bool FIsInvalid = false;
    TCodeStatus FCodeStatus = csNA;
    int FAuxCount1 = 0;
    int FAuxCount2 = 0;
    bool FIsSaveFolder = false;
};

TOraObjectType GetOraObjectTypeFormStr(const QString& value);
TCodeStatus GetCodeStatusFromStr(const QString& value);
int GetStrToInt(const QString& value);
// The run-time library's Boolean conversion: numbers (non-zero true) and
// "true"/"false" in any case; anything else throws rtl::EConvertError.
bool StrToBoolStrict(const QString& value);

// Schema and type-folder nodes (levels 2 and 3 with an item) carry a filter:
// column text 1 the LIKE pattern, column text 2 the switch "1" or "0".
bool IsFilterNodeOf(const TCheckTreeNode* node);
// A text other than empty or a lone TAB is the filter; else the node's own
// switched-on filter; else, for a folder, its schema's.
QString GetEffectiveFilter(const TCheckTreeNode* node, const QString& filterText);
QString GetFolderFilter(const TCheckTreeNode* folder);
// Font colour by validation mark, the filter background, copied to the
// children of a schema or folder (an object takes its folder's).
void UpdateNodeColors(TCheckTreeNode* node, const QString& filterText);

// Reads one line of a saved object list; name empty when the line has none.
void ReadSavedListLine(const QString& line, TNodeDataType& rec, QString& name);
// The name a caption is saved under: the text before " [" of the first
// bracket pair, otherwise the whole caption.
QString SavedListName(const QString& caption);

} // namespace tw

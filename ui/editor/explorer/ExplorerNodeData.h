#pragma once
// The data of one code explorer outline node and the node kinds.
#include "common/ObjectTypes.h"

#include <QString>

namespace tw {

class IEditorText;
class TOutlineViewNode;

enum TExplorerStructureType : quint8 {
    stRoot,
    stParameter,
    stType,
    stRecField,
    stSubtype,
    stVariable,
    stConstant,
    stStructure,
    stAutonomousTransaction,
    stCurrentUser,
    stOtherPrefs,
    stPragma,
    stException,
    stCodeSection,
    stQuery,
};
constexpr int kExplorerStructureTypeCount = stQuery + 1;

// A set of node kinds, one bit per kind.
class TExplorerStructureTypes {
public:
    constexpr TExplorerStructureTypes() = default;
    constexpr TExplorerStructureTypes(std::initializer_list<TExplorerStructureType> kinds)
    {
        for (auto k : kinds)
            m_bits |= 1u << k;
    }
    constexpr bool contains(TExplorerStructureType k) const { return m_bits & (1u << k); }

private:
    quint32 m_bits = 0;
};

class TExplorerNodeData {
public:
    TExplorerNodeData() = default;

    bool Invalid() const { return StructureType != stRoot && (FInvalid || LinesTo == -1); }
    void SetInvalid(bool v) { FInvalid = v; }
    bool RawInvalid() const { return FInvalid; }

    bool IsInPar() const;
    bool IsInOutPar() const;
    bool IsOutPar() const;

    int ExecutablePartFrom = 0;
    int ExceptPartFrom = 0;
    bool ForwardDeclaration = false;
    bool SpecDeclaration = false;
    bool BodyMissed = false;
    bool LocalStructure = false;
    TOutlineViewNode* TreeNode = nullptr;
    int StructIndent = 0;
    bool IncUpdatable = false;
    int LinesFrom = 0;
    int LinesTo = 0;
    int FromPos = -1;
    int ToPos = -1;
    QString ObjectName;
    QString ObjectOwner;
    TObjectType ObjectType = ttUnknown;
    QString StructureDataType;
    TExplorerStructureType StructureType = stRoot;
    const IEditorText* SynEdit = nullptr;
    bool Wrapped = false;
    int ImageIndex = -1;
    int SubroutineOverload = 0;
    bool ExpandNode = false;
    TOutlineViewNode* ScreenNode = nullptr;

protected:
    bool FInvalid = false;
};

// Every field but the invalid flag, the tree node, the image and the screen node.
void CopyNodeData(const TExplorerNodeData& from, TExplorerNodeData& to);

// The image of a node in the explorer's image list; the second image of a
// stored-object kind when `invalidObject` is set.
int GetObjectImageIndex(TObjectType kind, TExplorerStructureType structure, bool invalidObject);

// "stRoot" ... "stQuery".
QString StructureTypeName(TExplorerStructureType t);

} // namespace tw

#include "ui/editor/explorer/ExplorerNodeData.h"

namespace tw {

namespace {

// The eleven families, in the order IN, IN OUT, OUT for each.
constexpr TObjectType kIn[] = {ttParCharIn,      ttParVarchar2In, ttParNumberIn,   ttParDateIn,
                               ttParLongIn,      ttParPLSBooleanIn, ttParPLSRecordIn, ttParPLSTableIn,
                               ttParVarrayIn,    ttParRefCursorIn, ttParUserTypeIn};
constexpr TObjectType kInOut[] = {ttParCharInOut,      ttParVarchar2InOut, ttParNumberInOut,
                                  ttParDateInOut,      ttParLongInOut,     ttParPLSBooleanInOut,
                                  ttParPLSRecordInOut, ttParPLSTableInOut, ttParVarrayInOut,
                                  ttParRefCursorInOut, ttParUserTypeInOut};
constexpr TObjectType kOut[] = {ttParCharOut,      ttParVarchar2Out, ttParNumberOut,   ttParDateOut,
                                ttParLongOut,      ttParPLSBooleanOut, ttParPLSRecordOut, ttParPLSTableOut,
                                ttParVarrayOut,    ttParRefCursorOut, ttParUserTypeOut};

template <size_t N>
bool in(TObjectType t, const TObjectType (&list)[N])
{
    for (TObjectType k : list)
        if (k == t)
            return true;
    return false;
}

} // namespace

bool TExplorerNodeData::IsInPar() const { return in(ObjectType, kIn); }
bool TExplorerNodeData::IsInOutPar() const { return in(ObjectType, kInOut); }
bool TExplorerNodeData::IsOutPar() const { return in(ObjectType, kOut); }

void CopyNodeData(const TExplorerNodeData& f, TExplorerNodeData& t)
{
    t.ExecutablePartFrom = f.ExecutablePartFrom;
    t.ExceptPartFrom = f.ExceptPartFrom;
    t.ForwardDeclaration = f.ForwardDeclaration;
    t.SpecDeclaration = f.SpecDeclaration;
    t.BodyMissed = f.BodyMissed;
    t.LocalStructure = f.LocalStructure;
    t.StructIndent = f.StructIndent;
    t.IncUpdatable = f.IncUpdatable;
    t.LinesFrom = f.LinesFrom;
    t.LinesTo = f.LinesTo;
    t.FromPos = f.FromPos;
    t.ToPos = f.ToPos;
    t.ObjectName = f.ObjectName;
    t.ObjectOwner = f.ObjectOwner;
    t.ObjectType = f.ObjectType;
    t.StructureDataType = f.StructureDataType;
    t.StructureType = f.StructureType;
    t.SynEdit = f.SynEdit;
    t.Wrapped = f.Wrapped;
    t.ExpandNode = f.ExpandNode;
    t.SubroutineOverload = f.SubroutineOverload;
}

int GetObjectImageIndex(TObjectType kind, TExplorerStructureType structure, bool invalidObject)
{
    if (structure == stPragma)
        return 49;
    if (structure == stException)
        return 50;
    const int v = invalidObject ? 1 : 0;
    switch (kind) {
    case ttCollectionType: return 0;
    case ttUser: return 1;
    case ttProcedure: return 2 + v;
    case ttFunction: return 4 + v;
    case ttPackage: return 6 + v;
    case ttPackageBody: return 8 + v;
    case ttTrigger: return 10 + v;
    case ttType: return 12 + v;
    case ttObjectType: return 14 + v;
    case ttObjectTypeBody: return 16 + v;
    case ttUnknown: return 18;
    case ttPackageProc: return 19;
    case ttPackageFunc: return 20;
    case ttTypeMethodProc: return 21;
    case ttTypeMethodFunc: return 22;
    case ttJavaClass: return 35 + v;
    case ttCodeSection: return 48;
    default: break;
    }
    if (kind >= ttParCharIn && kind <= ttParVarchar2Out)
        return 23;
    if (kind >= ttParNumberIn && kind <= ttParNumberOut)
        return 24;
    if (kind >= ttParDateIn && kind <= ttParDateOut)
        return 25;
    if (kind >= ttParLongIn && kind <= ttParLongOut)
        return 26;
    if (kind >= ttParUserTypeIn && kind <= ttParUserTypeOut)
        return 27;
    if (kind >= ttParPLSRecordIn && kind <= ttParPLSRecordOut)
        return 31;
    if (kind >= ttParPLSTableIn && kind <= ttParPLSTableOut)
        return 32;
    if (kind >= ttParVarrayIn && kind <= ttParVarrayOut)
        return 33;
    if (kind >= ttParRefCursorIn && kind <= ttParRefCursorOut)
        return 34;
    return -1;
}

QString StructureTypeName(TExplorerStructureType t)
{
    static const char* const names[] = {"stRoot",       "stParameter",   "stType",      "stRecField",
                                        "stSubtype",    "stVariable",    "stConstant",  "stStructure",
                                        "stAutonomousTransaction", "stCurrentUser", "stOtherPrefs",
                                        "stPragma",     "stException",   "stCodeSection", "stQuery"};
    return int(t) < kExplorerStructureTypeCount ? QLatin1String(names[t]) : QString::number(int(t));
}

} // namespace tw

#pragma once
// The call tree of one object as a Graphviz DOT file: callees and/or callers
// up to the nesting depth, the tables they touch, clusters per package or
// schema, colours per object kind, source links and a node limit.
#include "diagrams/calltree/CallWalker.h"
#include "platform/rtl/StringList.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <map>

namespace tw {

struct TCalltreeColorPair {
    const char16_t* Background;
    const char16_t* Text;
};
inline constexpr int CalltreeColorCount = 141;
extern const TCalltreeColorPair CalltreeColorTable[CalltreeColorCount];

// (group, label) of a node: the package or schema it is clustered under and its label.
void SplitCallTreeNode(const TCallSideObject& O, bool ADataset, QString& AGroup, QString& ALabel);

class TCallTreeDotFileGenerator : public TCallWalker {
public:
    class TLineCache {
    public:
        void Put(const QString& AQualifier, int ACodeId, int ALineNo, const QString& ADescr);
        bool TryGet(const QString& AQualifier, int& ACodeId, int& ALineNo, QString& ADescr) const;
        void Clear() { FItems.clear(); }

    private:
        QHash<QString, QString> FItems;
    };

    TCallTreeDotFileGenerator();
    ~TCallTreeDotFileGenerator() override;

    bool IsObjectIncluded(const QString& AName) override;

    void Generate();

    QString Comments;
    QString FileName;
    int LayoutType = 1;
    QString LinkTemplate;
    TCallTreeRelations Relations = ctrBoth;
    // With a link template: whether the object belongs to the script being
    // analysed (the parse walk knows); every object does without a hook.
    std::function<bool(const TCallSideObject&)> BelongsToCurrentScript;

    std::uint32_t CRC() const { return FCRC; }
    int TotalNodeCount() const { return FTotalNodeCount; }
    // Display labels left out, compared ignoring case.
    QStringList& ExcludedObjects() { return FExcludedObjects; }
    // True after Generate when an edge was left out because of the node limit.
    bool Truncated() const { return FLimitSkipped; }

    void SetStartNode(const QString& v);
    const QString& StartNode() const { return FStartNode; }
    int StartNodeCodeId() const { return FStartObject.CodeID; }
    void SetStartNodeCodeId(int v) { FStartObject.CodeID = v; }
    bool StartNodeIsDataset() const { return FStartObject.IsDataflow(); }
    void SetStartNodeIsDataset(bool v) { FStartObject.DataflowType = v ? dftSelect : dftSubprogramCall; }

    // The body lines written by the last Generate.
    const rtl::StringList& OutputLines() const { return FOutput; }

protected:
    virtual void WriteStartNode();
    virtual void ResetOutput();
    virtual void SaveDotFile();

private:
    bool NodeLimitReached() const;
    void ProcessChild(const TCallSideObject& P, const TCallSideObject& C, bool AIncoming);
    void WriteNode(bool ADataset, const TCallSideObject& O, const QString& ALabel, bool AStart);
    QString SubprogramLink(const TCallSideObject& O);
    void NodeColors(bool ADataset, bool AStart, bool ANoLink, QString& AFill, QString& AFont) const;
    void PackageColors(const QString& APackage, QString& AFill, QString& AFont);
    QString EdgeAttributes(bool ADataflow, TDataFlowType AKind) const;
    int NodeIntID(const QString& AId);
    void AddUniqueLine(const QString& ALine);
    void AddToCluster(const QString& AGroup, const QString& AId);
    void ApplyNodeLimit();
    void WriteClusters();

    rtl::StringList FOutput;
    std::map<QString, QStringList> FDomains; // group -> ids in order of adding
    QStringList FPackageColors;              // sorted, case ignored
    TLineCache FLineCache;
    QSet<QString> FUniqueLines;
    QHash<QString, int> FNodeIds;
    int FTotalNodeCount = 1;
    QString FStartNode;
    TCallSideObject FStartObject;
    std::uint32_t FCRC = 0;
    QStringList FExcludedObjects;
    bool FLimitSkipped = false;
};

// "&#0092;&#0092;" for every backslash not followed by "n".
QString EscapeBackslashes(const QString& AText);

} // namespace tw

#pragma once
// Which flowchart is nested in which: every node that starts a flowchart of its
// own owns one of these; the flowchart builder links them.
#include <QString>
#include <cstddef>
#include <vector>

namespace tw {

class TSTNode;

class TCustomFlowchartInfo {
public:
    TCustomFlowchartInfo() = default;
    virtual ~TCustomFlowchartInfo() = default;  // the children stay alive
    TCustomFlowchartInfo(const TCustomFlowchartInfo&) = delete;
    TCustomFlowchartInfo& operator=(const TCustomFlowchartInfo&) = delete;

    int GetCount() const { return static_cast<int>(FItems.size()); }
    int Count() const { return GetCount(); }
    TCustomFlowchartInfo* GetItem(int AIndex) const { return FItems.at(static_cast<size_t>(AIndex)); }
    void AddChild(TCustomFlowchartInfo* AChild) { FItems.push_back(AChild); }
    virtual TCustomFlowchartInfo* GetParent() const;
    TCustomFlowchartInfo* Parent() const { return GetParent(); }

    int FCommonFlowchartRowid = 0;
    int FPseudocodeFlowchartRowid = 0;

protected:
    std::vector<TCustomFlowchartInfo*> FItems;  // not owned
};

class TFlowchartInfo : public TCustomFlowchartInfo {
public:
    explicit TFlowchartInfo(TSTNode* Owner) : FOwner(Owner) {}
    TCustomFlowchartInfo* GetParent() const override;
    TSTNode* Owner() const { return FOwner; }

private:
    TSTNode* FOwner;
};

class TAnalysisDatabase;

// The flowchart builder of one tree; the diagram subsystem derives the real one
// (diagrams/flowchart). The base builds nothing.
class TCCollectionStack {
public:
    virtual ~TCCollectionStack() = default;
    virtual void SetGroupUnitName(const QString&) {}
    virtual void FinalizeGroupUnit() {}
    virtual void StartSubprogram(TCustomFlowchartInfo*, const QString& /*pName*/, int /*pDiagramStyle*/,
                                 int /*pFirstLineNo*/, const QString& /*pMetaObjName*/,
                                 const QString& /*pMetaObjType*/, TAnalysisDatabase*) {}
    virtual void FinishSubprogram(TCustomFlowchartInfo*, int /*pFormatID*/, const QString& /*ASubprogAncestorName*/,
                                  const QString& /*pURL_1*/) {}
    virtual void ReleaseResources() {}
};

// Makes the flowchart builder of a new tree: the registered creator, or a
// builder that does nothing while no diagram support is linked in.
using TFlowchartBuilderCreator = TCCollectionStack* (*)();
void SetTreeFlowchartBuilderCreator(TFlowchartBuilderCreator creator);
TCCollectionStack* CreateTreeFlowchartBuilder();

} // namespace tw

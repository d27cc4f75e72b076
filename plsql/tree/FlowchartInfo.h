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

// What a loop hands to its flowchart: iter_no 0 none, 1 WHILE, 2 FOR or LOOP.
struct TFlowIterationInfo {
    bool iteration_exists = false;
    int iter_no = 0;
    QString iteration_code;
};

// The flowchart of one subprogram as the dump walk drives it: the builder
// actions of the control constructs. Tags are TPseudocodeTag values.
class TFlowchartCollection {
public:
    virtual ~TFlowchartCollection() = default;
    virtual QString ReadNextLabel() = 0;
    virtual void IncNextLabel() = 0;
    // False when no box was made (the line is excluded from flowcharts).
    virtual bool AddCode(const QString& pCode, const QString& pLabel, bool pForceNewNode, int pFormatID,
                         const QString& pURL_1) = 0;
    virtual void IF_Action_A1(const QString& pCode, const QString& pLabel, const QString& pURL_1) = 0;
    virtual void IF_Action_A2(const QString& pExitLabel) = 0;
    virtual void IF_Action_Exit(const QString& pExitLabel) = 0;
    virtual void IF_PP_Action_A1(const QString& pCode, const QString& pLabel, const QString& pURL_1) = 0;
    virtual void IF_PP_Action_A2(const QString& pExitLabel) = 0;
    virtual void IF_PP_Action_Exit(const QString& pExitLabel) = 0;
    virtual void LOOP_Action_A1(const QString& pLoopLabel, const TFlowIterationInfo& pIterationInfo,
                                const QString& pURL_1) = 0;
    virtual void LOOP_Action_A2() = 0;
    virtual void EXIT_simple(const QString& pExitLabel) = 0;
    virtual void EXIT_cond(const QString& pExitLabel, const QString& pCond, const QString& pURL_1) = 0;
    virtual void GOTO_A1(const QString& pLabel, const QString& pGotoLabel) = 0;
    virtual void CASE_A1(const QString& pLabel, const QString& pExprStr, const QString& pURL_1) = 0;
    virtual void CASE_A3(const QString& pExprStr, const QString& pURL_1) = 0;
    virtual void CASE_A4() = 0;
    virtual void CASE_A5() = 0;
    virtual void CASE_A6(const QString& pURL_1) = 0;
    virtual void RAISE_A1(const QString& pName, const QString& pURL_1) = 0;
    virtual void EXCEPTION_HANDLER_A1(const QString& pURL_1) = 0;
    virtual void EXCEPTION_HANDLER_A2() = 0;
    virtual void EXCEPTION_HANDLER_A3(const QString& pCode, bool pLastHandler, const QString& pURL_1) = 0;
    virtual void EXCEPTION_HANDLER_A4() = 0;
    virtual void BLOCK_A1(const QString& pLabel) = 0;
    virtual void BLOCK_A2(bool pExceptionHandlerExist) = 0;
    virtual void BLOCK_A3(bool pExceptionHandlerExist) = 0;
    virtual void PIPE_A1(const QString& pNameAsString, const QString& pURL_1) = 0;
    // The pseudocode records of the last item that can carry them.
    // DOT attributes of the item the last AddCode made (colour, font colour, shape, style).
    virtual void SetLastCodeAuxAttributes(const QString& pColor, const QString& pFontColor, const QString& pShape,
                                          const QString& pStyle) = 0;
    virtual bool HasLastItemPseudocodeRecords() = 0;
    virtual QString LastItemPseudocodeRecord(int ATag) = 0;
    virtual void SetLastItemPseudocodeRecord(int ATag, const QString& AText) = 0;
};

// The flowchart builder of one tree; the diagram subsystem derives the real one
// (diagrams/flowchart). The base builds nothing.
struct TOptionRec;

// What a running analysis tells the flowchart builder of a tree before the dump walk.
struct TFlowchartRunSettings {
    const TOptionRec* Options = nullptr; // the analysis' profile; copied
    QString ScriptName;
    int CodeID = 0;
    QString FlowchartFolder;
};

class TCCollectionStack {
public:
    virtual ~TCCollectionStack() = default;
    // Takes the analysis' settings; the stand-in builder has none to take.
    virtual void Configure(const TFlowchartRunSettings&) {}
    // The flowchart being built; nil when none.
    virtual TFlowchartCollection* CurrentFlowchart() { return nullptr; }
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

#pragma once
// The flowcharts being built for one script: nested units push their own
// flowchart above the enclosing one; finishing one writes its .dot files and
// its Flowcharts rows.
#include "diagrams/flowchart/CodeLineExclusion.h"
#include "diagrams/flowchart/Flowchart.h"
#include "diagrams/flowchart/FlowchartWalkAdapter.h"
#include "plsql/tree/FlowchartInfo.h"

#include <QString>
#include <memory>
#include <vector>

namespace tw {

class TFlowchartCollectionStack : public TCCollectionStack {
public:
    TFlowchartCollectionStack();
    ~TFlowchartCollectionStack() override;

    // --- what the running analysis sets before the dump walk
    TOptionRec OptionRec;                                   // the current profile
    TFlowchartCodeLineExclusion* CodeLineExclusion = nullptr;  // not owned
    QString ScriptName;                                     // as the analysis names the script
    int CodeID = 0;
    QString FlowchartFolder;                                // with or without a trailing slash
    const TOptionRec& Options() const { return OptionRec; }
    void Configure(const TFlowchartRunSettings& ASettings) override;

    const QString& GroupUnitName() const { return FGroupUnitName; }
    TCCollection* CurrentFLowchart() const { return FStack.empty() ? nullptr : FStack.back().get(); }
    // The top flowchart as the dump walk drives it.
    TFlowchartCollection* CurrentFlowchart() override
    {
        FWalkAdapter.F = CurrentFLowchart();
        return FWalkAdapter.F ? &FWalkAdapter : nullptr;
    }

    void SetGroupUnitName(const QString& AGroupUnitName) override;
    void FinalizeGroupUnit() override {}
    void StartSubprogram(TCustomFlowchartInfo* AFlowchartInfo, const QString& pName, int pDiagramStyle,
                         int pFirstLineNo, const QString& pMetaObjName, const QString& pMetaObjType,
                         TAnalysisDatabase* AAnalysisDatabase) override;
    void FinishSubprogram(TCustomFlowchartInfo* AFlowchartInfo, int pFormatID,
                          const QString& ASubprogAncestorName, const QString& pURL_1) override;
    void ReleaseResources() override;

    // The script name without one pair of surrounding double quotes.
    QString UnquotedScriptName() const;
    // Written .dot files of this stack, in order (for tools and tests).
    QStringList WrittenDotFiles;

private:
    void DoJob_A4(TCCollection& F, TCustomFlowchartInfo* AInfo, const QString& pURL_1);
    void PrepareExceedingNodeRemapping(TCCollection& F);
    void InsertExclusionNode(TCCollection& F);
    QString DotFileName(const QString& APageName) const;
    bool WriteVariant(TCCollection& F, const QString& APageName, QString* AError);

    QString FGroupUnitName;
    std::vector<std::unique_ptr<TCCollection>> FStack;
    TFlowchartWalkAdapter FWalkAdapter;
};

// Makes every new parse tree build its flowcharts with TFlowchartCollectionStack.
void RegisterFlowchartBuilder();

} // namespace tw

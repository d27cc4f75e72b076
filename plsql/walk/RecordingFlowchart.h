#pragma once
// A flowchart builder that records what the walk asks of it, one line per
// call, for tests and "twtool flow"; it draws nothing.
#include "plsql/tree/FlowchartInfo.h"
#include <QMap>
#include <QStringList>
#include <memory>
#include <vector>

namespace tw {

class TRecordingFlowchartStack;

class TRecordingFlowchart : public TFlowchartCollection {
public:
    explicit TRecordingFlowchart(TRecordingFlowchartStack* AOwner) : FOwner(AOwner) {}
    QString ReadNextLabel() override { return QStringLiteral("L%1").arg(FNextLabel); }
    void IncNextLabel() override { ++FNextLabel; }
    bool AddCode(const QString& pCode, const QString& pLabel, bool pForceNewNode, int pFormatID,
                 const QString& pURL_1) override;
    void IF_Action_A1(const QString& pCode, const QString& pLabel, const QString& pURL_1) override;
    void IF_Action_A2(const QString& pExitLabel) override;
    void IF_Action_Exit(const QString& pExitLabel) override;
    void IF_PP_Action_A1(const QString& pCode, const QString& pLabel, const QString& pURL_1) override;
    void IF_PP_Action_A2(const QString& pExitLabel) override;
    void IF_PP_Action_Exit(const QString& pExitLabel) override;
    void LOOP_Action_A1(const QString& pLoopLabel, const TFlowIterationInfo& pIterationInfo,
                        const QString& pURL_1) override;
    void LOOP_Action_A2() override;
    void EXIT_simple(const QString& pExitLabel) override;
    void EXIT_cond(const QString& pExitLabel, const QString& pCond, const QString& pURL_1) override;
    void GOTO_A1(const QString& pLabel, const QString& pGotoLabel) override;
    void CASE_A1(const QString& pLabel, const QString& pExprStr, const QString& pURL_1) override;
    void CASE_A3(const QString& pExprStr, const QString& pURL_1) override;
    void CASE_A4() override;
    void CASE_A5() override;
    void CASE_A6(const QString& pURL_1) override;
    void RAISE_A1(const QString& pName, const QString& pURL_1) override;
    void EXCEPTION_HANDLER_A1(const QString& pURL_1) override;
    void EXCEPTION_HANDLER_A2() override;
    void EXCEPTION_HANDLER_A3(const QString& pCode, bool pLastHandler, const QString& pURL_1) override;
    void EXCEPTION_HANDLER_A4() override;
    void BLOCK_A1(const QString& pLabel) override;
    void BLOCK_A2(bool pExceptionHandlerExist) override;
    void BLOCK_A3(bool pExceptionHandlerExist) override;
    void PIPE_A1(const QString& pNameAsString, const QString& pURL_1) override;
    void SetLastCodeAuxAttributes(const QString& pColor, const QString& pFontColor, const QString& pShape,
                                  const QString& pStyle) override;
    bool HasLastItemPseudocodeRecords() override { return FItems > 0; }
    QString LastItemPseudocodeRecord(int ATag) override { return FRecords.value(ATag); }
    void SetLastItemPseudocodeRecord(int ATag, const QString& AText) override;

    QString Name;
    // The pseudocode records of the last item, by tag.
    QMap<int, QString> FRecords;

private:
    void item(const QString& ALine);
    void log(const QString& ALine);
    TRecordingFlowchartStack* FOwner;
    int FNextLabel = 0;
    int FItems = 0;
};

class TRecordingFlowchartStack : public TCCollectionStack {
public:
    TFlowchartCollection* CurrentFlowchart() override { return FStack.empty() ? nullptr : FStack.back().get(); }
    void SetGroupUnitName(const QString& AGroupUnitName) override;
    void StartSubprogram(TCustomFlowchartInfo* AFlowchartInfo, const QString& pName, int pDiagramStyle,
                         int pFirstLineNo, const QString& pMetaObjName, const QString& pMetaObjType,
                         TAnalysisDatabase*) override;
    void FinishSubprogram(TCustomFlowchartInfo* AFlowchartInfo, int pFormatID, const QString& ASubprogAncestorName,
                          const QString& pURL_1) override;

    // Every call in order; the lines of an open flowchart are indented by its depth.
    QStringList Log;
    int Depth() const { return int(FStack.size()); }

private:
    friend class TRecordingFlowchart;
    std::vector<std::unique_ptr<TRecordingFlowchart>> FStack;
};

} // namespace tw

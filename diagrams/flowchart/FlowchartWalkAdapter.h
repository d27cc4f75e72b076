#pragma once
// The builder actions as the dump walk of a parse tree calls them, carried
// over to the flowchart on top of the stack.
#include "diagrams/flowchart/Flowchart.h"
#include "plsql/tree/FlowchartInfo.h"

namespace tw {

class TFlowchartWalkAdapter : public TFlowchartCollection {
public:
    TCCollection* F = nullptr; // the current flowchart; not owned
    TCodeItem* FLastCode = nullptr; // the item of the last AddCode; owned by F

    QString ReadNextLabel() override { return F->NextLabel(); }
    void IncNextLabel() override { F->IncNextLabel(); }
    bool AddCode(const QString& pCode, const QString& pLabel, bool pForceNewNode, int pFormatID,
                 const QString& pURL_1) override
    {
        FLastCode = F->AddCode(pCode, pLabel, pForceNewNode, pFormatID, pURL_1);
        return FLastCode != nullptr;
    }
    void SetLastCodeAuxAttributes(const QString& pColor, const QString& pFontColor, const QString& pShape,
                                  const QString& pStyle) override
    {
        if (FLastCode)
            FLastCode->SetAuxAttributes(true, pColor, pFontColor, pShape, pStyle);
    }
    void IF_Action_A1(const QString& pCode, const QString& pLabel, const QString& pURL_1) override
    {
        F->IF_Action_A1(pCode, pLabel, pURL_1);
    }
    void IF_Action_A2(const QString& pExitLabel) override { F->IF_Action_A2(pExitLabel); }
    void IF_Action_Exit(const QString& pExitLabel) override { F->IF_Action_Exit(pExitLabel); }
    void IF_PP_Action_A1(const QString& pCode, const QString& pLabel, const QString& pURL_1) override
    {
        F->IF_PP_Action_A1(pCode, pLabel, pURL_1);
    }
    void IF_PP_Action_A2(const QString& pExitLabel) override { F->IF_PP_Action_A2(pExitLabel); }
    void IF_PP_Action_Exit(const QString& pExitLabel) override { F->IF_PP_Action_Exit(pExitLabel); }
    void LOOP_Action_A1(const QString& pLoopLabel, const TFlowIterationInfo& pIterationInfo,
                        const QString& pURL_1) override
    {
        TIterationInfo info;
        info.iteration_exists = pIterationInfo.iteration_exists;
        info.iter_no = pIterationInfo.iter_no;
        info.iteration_code = pIterationInfo.iteration_code;
        F->LOOP_Action_A1(pLoopLabel, info, pURL_1);
    }
    void LOOP_Action_A2() override { F->LOOP_Action_A2(); }
    void EXIT_simple(const QString& pExitLabel) override { F->EXIT_simple(pExitLabel); }
    void EXIT_cond(const QString& pExitLabel, const QString& pCond, const QString& pURL_1) override
    {
        F->EXIT_cond(pExitLabel, pCond, pURL_1);
    }
    void GOTO_A1(const QString& pLabel, const QString& pGotoLabel) override { F->GOTO_A1(pLabel, pGotoLabel); }
    void CASE_A1(const QString& pLabel, const QString& pExprStr, const QString& pURL_1) override
    {
        F->CASE_A1(pLabel, pExprStr, pURL_1);
    }
    void CASE_A3(const QString& pExprStr, const QString& pURL_1) override { F->CASE_A3(pExprStr, pURL_1); }
    void CASE_A4() override { F->CASE_A4(); }
    void CASE_A5() override { F->CASE_A5(); }
    void CASE_A6(const QString& pURL_1) override { F->CASE_A6(pURL_1); }
    void RAISE_A1(const QString& pName, const QString& pURL_1) override { F->RAISE_A1(pName, pURL_1); }
    void EXCEPTION_HANDLER_A1(const QString& pURL_1) override { F->EXCEPTION_HANDLER_A1(pURL_1); }
    void EXCEPTION_HANDLER_A2() override { F->EXCEPTION_HANDLER_A2(); }
    void EXCEPTION_HANDLER_A3(const QString& pCode, bool pLastHandler, const QString& pURL_1) override
    {
        F->EXCEPTION_HANDLER_A3(pCode, pLastHandler, pURL_1);
    }
    void EXCEPTION_HANDLER_A4() override { F->EXCEPTION_HANDLER_A4(); }
    void BLOCK_A1(const QString& pLabel) override { F->BLOCK_A1(pLabel); }
    void BLOCK_A2(bool pExceptionHandlerExist) override { F->BLOCK_A2(pExceptionHandlerExist); }
    void BLOCK_A3(bool pExceptionHandlerExist) override { F->BLOCK_A3(pExceptionHandlerExist); }
    void PIPE_A1(const QString& pNameAsString, const QString& pURL_1) override { F->PIPE_A1(pNameAsString, pURL_1); }

    bool HasLastItemPseudocodeRecords() override { return F->GetLastItemPseudocodeRecords() != nullptr; }
    QString LastItemPseudocodeRecord(int ATag) override
    {
        const auto* r = F->GetLastItemPseudocodeRecords();
        return r ? r->value(TPseudocodeTag(ATag)) : QString();
    }
    void SetLastItemPseudocodeRecord(int ATag, const QString& AText) override
    {
        if (auto* r = F->GetLastItemPseudocodeRecords())
            (*r)[TPseudocodeTag(ATag)] = AText;
    }
};

} // namespace tw

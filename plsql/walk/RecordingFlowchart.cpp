#include "plsql/walk/RecordingFlowchart.h"

namespace tw {

namespace {
QString b(bool v)
{
    return v ? QStringLiteral("true") : QStringLiteral("false");
}
QString args(std::initializer_list<QString> a)
{
    return QStringList(a).join(QStringLiteral(" | "));
}
} // namespace

void TRecordingFlowchart::log(const QString& ALine)
{
    FOwner->Log << QString(2 * FOwner->Depth(), u' ') + ALine;
}

void TRecordingFlowchart::item(const QString& ALine)
{
    // A new item starts with no pseudocode of its own.
    ++FItems;
    FRecords.clear();
    log(ALine);
}

bool TRecordingFlowchart::AddCode(const QString& pCode, const QString& pLabel, bool pForceNewNode, int pFormatID,
                                  const QString& pURL_1)
{
    item(QStringLiteral("AddCode(") + args({pCode, pLabel, b(pForceNewNode), QString::number(pFormatID), pURL_1}) +
         u')');
    return true;
}

void TRecordingFlowchart::IF_Action_A1(const QString& pCode, const QString& pLabel, const QString& pURL_1)
{
    item(QStringLiteral("IF_Action_A1(") + args({pCode, pLabel, pURL_1}) + u')');
}

void TRecordingFlowchart::IF_Action_A2(const QString& pExitLabel)
{
    log(QStringLiteral("IF_Action_A2(") + pExitLabel + u')');
}

void TRecordingFlowchart::IF_Action_Exit(const QString& pExitLabel)
{
    log(QStringLiteral("IF_Action_Exit(") + pExitLabel + u')');
}

void TRecordingFlowchart::IF_PP_Action_A1(const QString& pCode, const QString& pLabel, const QString& pURL_1)
{
    item(QStringLiteral("IF_PP_Action_A1(") + args({pCode, pLabel, pURL_1}) + u')');
}

void TRecordingFlowchart::IF_PP_Action_A2(const QString& pExitLabel)
{
    log(QStringLiteral("IF_PP_Action_A2(") + pExitLabel + u')');
}

void TRecordingFlowchart::IF_PP_Action_Exit(const QString& pExitLabel)
{
    log(QStringLiteral("IF_PP_Action_Exit(") + pExitLabel + u')');
}

void TRecordingFlowchart::LOOP_Action_A1(const QString& pLoopLabel, const TFlowIterationInfo& pIterationInfo,
                                         const QString& pURL_1)
{
    item(QStringLiteral("LOOP_Action_A1(") +
         args({pLoopLabel, b(pIterationInfo.iteration_exists), QString::number(pIterationInfo.iter_no),
               pIterationInfo.iteration_code, pURL_1}) +
         u')');
}

void TRecordingFlowchart::LOOP_Action_A2()
{
    log(QStringLiteral("LOOP_Action_A2()"));
}

void TRecordingFlowchart::EXIT_simple(const QString& pExitLabel)
{
    log(QStringLiteral("EXIT_simple(") + pExitLabel + u')');
}

void TRecordingFlowchart::EXIT_cond(const QString& pExitLabel, const QString& pCond, const QString& pURL_1)
{
    item(QStringLiteral("EXIT_cond(") + args({pExitLabel, pCond, pURL_1}) + u')');
}

void TRecordingFlowchart::GOTO_A1(const QString& pLabel, const QString& pGotoLabel)
{
    log(QStringLiteral("GOTO_A1(") + args({pLabel, pGotoLabel}) + u')');
}

void TRecordingFlowchart::CASE_A1(const QString& pLabel, const QString& pExprStr, const QString& pURL_1)
{
    item(QStringLiteral("CASE_A1(") + args({pLabel, pExprStr, pURL_1}) + u')');
}

void TRecordingFlowchart::CASE_A3(const QString& pExprStr, const QString& pURL_1)
{
    item(QStringLiteral("CASE_A3(") + args({pExprStr, pURL_1}) + u')');
}

void TRecordingFlowchart::CASE_A4()
{
    log(QStringLiteral("CASE_A4()"));
}

void TRecordingFlowchart::CASE_A5()
{
    log(QStringLiteral("CASE_A5()"));
}

void TRecordingFlowchart::CASE_A6(const QString& pURL_1)
{
    log(QStringLiteral("CASE_A6(") + pURL_1 + u')');
}

void TRecordingFlowchart::RAISE_A1(const QString& pName, const QString& pURL_1)
{
    item(QStringLiteral("RAISE_A1(") + args({pName, pURL_1}) + u')');
}

void TRecordingFlowchart::EXCEPTION_HANDLER_A1(const QString& pURL_1)
{
    log(QStringLiteral("EXCEPTION_HANDLER_A1(") + pURL_1 + u')');
}

void TRecordingFlowchart::EXCEPTION_HANDLER_A2()
{
    log(QStringLiteral("EXCEPTION_HANDLER_A2()"));
}

void TRecordingFlowchart::EXCEPTION_HANDLER_A3(const QString& pCode, bool pLastHandler, const QString& pURL_1)
{
    item(QStringLiteral("EXCEPTION_HANDLER_A3(") + args({pCode, b(pLastHandler), pURL_1}) + u')');
}

void TRecordingFlowchart::EXCEPTION_HANDLER_A4()
{
    log(QStringLiteral("EXCEPTION_HANDLER_A4()"));
}

void TRecordingFlowchart::BLOCK_A1(const QString& pLabel)
{
    log(QStringLiteral("BLOCK_A1(") + pLabel + u')');
}

void TRecordingFlowchart::BLOCK_A2(bool pExceptionHandlerExist)
{
    log(QStringLiteral("BLOCK_A2(") + b(pExceptionHandlerExist) + u')');
}

void TRecordingFlowchart::BLOCK_A3(bool pExceptionHandlerExist)
{
    log(QStringLiteral("BLOCK_A3(") + b(pExceptionHandlerExist) + u')');
}

void TRecordingFlowchart::PIPE_A1(const QString& pNameAsString, const QString& pURL_1)
{
    item(QStringLiteral("PIPE_A1(") + args({pNameAsString, pURL_1}) + u')');
}

void TRecordingFlowchart::SetLastCodeAuxAttributes(const QString& pColor, const QString& pFontColor,
                                                   const QString& pShape, const QString& pStyle)
{
    log(QStringLiteral("aux(%1, %2, %3, %4)").arg(pColor, pFontColor, pShape, pStyle));
}

void TRecordingFlowchart::SetLastItemPseudocodeRecord(int ATag, const QString& AText)
{
    FRecords.insert(ATag, AText);
    log(QStringLiteral("pseudocode[%1] = ").arg(ATag) + AText);
}

void TRecordingFlowchartStack::SetGroupUnitName(const QString& AGroupUnitName)
{
    Log << QStringLiteral("SetGroupUnitName(") + AGroupUnitName + u')';
}

void TRecordingFlowchartStack::StartSubprogram(TCustomFlowchartInfo* AFlowchartInfo, const QString& pName,
                                               int pDiagramStyle, int pFirstLineNo, const QString& pMetaObjName,
                                               const QString& pMetaObjType, TAnalysisDatabase*)
{
    Log << QString(2 * Depth(), u' ') + QStringLiteral("StartSubprogram(") +
               args({pName, QString::number(pDiagramStyle), QString::number(pFirstLineNo), pMetaObjName,
                     pMetaObjType}) +
               u')';
    // The nesting of flowcharts, as the real builder records it.
    if (AFlowchartInfo)
        if (TCustomFlowchartInfo* parent = AFlowchartInfo->Parent())
            parent->AddChild(AFlowchartInfo);
    auto f = std::make_unique<TRecordingFlowchart>(this);
    f->Name = pName;
    FStack.push_back(std::move(f));
}

void TRecordingFlowchartStack::FinishSubprogram(TCustomFlowchartInfo*, int pFormatID,
                                                const QString& ASubprogAncestorName, const QString& pURL_1)
{
    if (FStack.empty()) {
        Log << QStringLiteral("FinishSubprogram without a flowchart");
        return;
    }
    FStack.pop_back();
    Log << QString(2 * Depth(), u' ') + QStringLiteral("FinishSubprogram(") +
               args({QString::number(pFormatID), ASubprogAncestorName, pURL_1}) + u')';
}

} // namespace tw

// Items, label bookkeeping and the builder actions of a flowchart.
#include "diagrams/flowchart/Flowchart.h"
#include "diagrams/flowchart/FlowchartStack.h"

#include "common/DiagramObjectNames.h"
#include "common/ReportPieces.h"

#include <algorithm>

namespace tw {

namespace {
const QString CRLF = QStringLiteral("\r\n");
QString Q(int64_t color) { return QuotedColorHex(TColor(color)); }
} // namespace

QMap<TPseudocodeTag, QString>& TCodeItem::PseudocodeRecords()
{
    if (!FPseudocodeRecords)
        FPseudocodeRecords = std::make_unique<QMap<TPseudocodeTag, QString>>();
    return *FPseudocodeRecords;
}

void TCodeItem::SetAuxAttributes(bool pUseAux, const QString& p_colorAux, const QString& p_fontcolorAux,
                                 const QString& p_NodeShapeAux, const QString& p_StyleAux)
{
    UseAux = pUseAux;
    colorAux = p_colorAux;
    fontcolorAux = p_fontcolorAux;
    NodeShapeAux = p_NodeShapeAux;
    styleAux = p_StyleAux;
}

TLOOPSI::TLOOPSI(int LoopNo, const QString& pLoopLabel)
    : loop_no(LoopNo), is_labeled(!pLoopLabel.isEmpty()),
      loop_label(pLoopLabel.isEmpty() ? QStringLiteral("L952_%1").arg(LoopNo) : pLoopLabel)
{
}

void TBlockSI::AddNode(const QString& s)
{
    if (FNodeList.isEmpty())
        FNodeList = s;
    else
        FNodeList += QStringLiteral("; ") + s.trimmed();
}

// ---- label renames --------------------------------------------------------------

void TChangeBuffer::AddObject(const QString& AOldLabel, const QString& ANewLabel)
{
    QString newLabel = ANewLabel;
    const qsizetype at = FKeys.indexOf(AOldLabel);
    if (at >= 0) {
        FNew[at] = newLabel;
        return;
    }
    const qsizetype chained = FKeys.indexOf(newLabel);
    if (chained >= 0) {
        newLabel = FNew[chained];
    } else {
        for (qsizetype i = FNew.size() - 1; i >= 0; --i)
            if (FNew[i] == AOldLabel) {
                FNew[i] = newLabel;
                break;
            }
    }
    FKeys.append(AOldLabel);
    FNew.append(newLabel);
}

bool TChangeBuffer::Find(const QString& AOld, QString* ANew) const
{
    const qsizetype at = FKeys.indexOf(AOld);
    if (at < 0)
        return false;
    *ANew = FNew[at];
    return true;
}

// ---- collection -----------------------------------------------------------------

TCCollection::TCCollection(TAnalysisDatabase* AAnalysisDatabase, TFlowchartCollectionStack* ACollectionStack)
    : FAnalysisDatabase(AAnalysisDatabase), FCollectionStack(ACollectionStack)
{
}

TCCollection::~TCCollection() = default;

const TOptionRec& TCCollection::Options() const
{
    static const TOptionRec defaults = ProfileDefaultOptionRec();
    return FCollectionStack ? FCollectionStack->Options() : defaults;
}

QString TCCollection::FlowchartFontName() const { return DiagramFontOption(Options().FLOW_Font); }

TCodeItem* TCCollection::Add()
{
    FItems.push_back(std::make_unique<TCodeItem>(this));
    return FItems.back().get();
}

TCodeItem* TCCollection::Insert(int AIndex)
{
    auto it = FItems.insert(FItems.begin() + AIndex, std::make_unique<TCodeItem>(this));
    return it->get();
}

void TCCollection::Delete(int AIndex)
{
    DropFromQueue(Item(AIndex));
    FItems.erase(FItems.begin() + AIndex);
}

void TCCollection::Delete(TCodeItem* AItem)
{
    for (int i = 0; i < Count(); ++i)
        if (Item(i) == AItem) {
            Delete(i);
            return;
        }
}

void TCCollection::DropFromQueue(TCodeItem* AItem)
{
    FTmpQueue.erase(std::remove(FTmpQueue.begin(), FTmpQueue.end(), AItem), FTmpQueue.end());
}

void TCCollection::Push(TCodeItem* AItem)
{
    if (FTmpQueue.size() > 2)
        FTmpQueue.pop_back();
    FTmpQueue.push_front(AItem);
}

TCodeItem* TCCollection::NewItem(TOpType AType, const QString& AOp)
{
    TCodeItem* item = Add();
    item->OpType = AType;
    item->Op = AOp;
    item->FID = Count() - 1;
    return item;
}

void TCCollection::Clear()
{
    FNextLabel = FNextDLabel = FNodeSequence = FLoopSequence = FClusterSequence = 0;
    FNodeComplexity = 0;
    FLimited = false;
    FLabelStack.clear();
    FLOOPStack.clear();
    FBLOCKStack.clear();
    ClearOutput();
    ClearRemapping();
    FChangeBuffer.Clear();
    FTmpQueue.clear();
    FItems.clear();
    TCodeItem* input = NewItem(otInput, QStringLiteral("INPUT"));
    input->Code = QStringLiteral("Input");
    input->NodeName = NextNode();
    Push(input);
}

TCodeItem* TCCollection::AddSetLabel(const QString& L)
{
    if (!FTmpQueue.empty()) {
        TCodeItem* p = FTmpQueue.front();
        if (p->OpType == otSetLabel) {
            RenameLabel(p->Lab, L);
            if (p->FID > 0)
                Delete(p);
            DropFromQueue(p);
        } else if (p->OpType == otGOTO && p->Lab == L) {
            Delete(p);
        }
    }
    TCodeItem* item = NewItem(otSetLabel, QStringLiteral("SET LABEL"));
    item->Lab = L;
    Push(item);
    return item;
}

TCodeItem* TCCollection::AddGoto(const QString& L)
{
    for (int i = Count() - 1; i >= 0; --i) {
        TCodeItem* p = Item(i);
        const bool kind = p->OpType == otSetLabel || p->OpType == otCode || p->OpType == otJUMPF ||
                          p->OpType == otGOTO || p->OpType == otInput;
        if (kind || i == 0) {
            if (p->OpType == otSetLabel) {
                RenameLabel(p->Lab, L);
                Delete(i);
            }
            break;
        }
    }
    TCodeItem* item = NewItem(otGOTO, QStringLiteral("GOTO"));
    item->Lab = L;
    Push(item);
    return item;
}

TCodeItem* TCCollection::AddCodeItem(const QString& Label, const QString& Code, const QString& URL)
{
    TCodeItem* item = NewItem(otCode, QStringLiteral("CODE"));
    item->Code = (Label.isEmpty() ? QString() : QStringLiteral("<<") + Label + QStringLiteral(">>") + CRLF) + Code;
    if (!URL.isEmpty())
        item->URL_1 = URL;
    Push(item);
    ++FNodeComplexity;
    return item;
}

TCodeItem* TCCollection::AddJump(const QString& L, const QString& Code, const QString& NodeName, const QString& URL)
{
    TCodeItem* item = NewItem(otJUMPF, QStringLiteral("JUMPF"));
    item->Lab = L;
    item->Code = Code;
    item->NodeName = NodeName + QStringLiteral("_COND");
    if (!URL.isEmpty())
        item->URL_1 = URL;
    Push(item);
    ++FNodeComplexity;
    return item;
}

void TCCollection::RenameLabel(QString& Lab, const QString& New)
{
    FChangeBuffer.AddObject(Lab, New);
    Lab = New;
}

void TCCollection::ResolveLabelRenames()
{
    for (int pass = 0; pass < 11; ++pass) {
        bool changed = false;
        for (auto& p : FItems) {
            if (p->OpType != otSetLabel && p->OpType != otJUMPF && p->OpType != otGOTO)
                continue;
            QString target;
            if (FChangeBuffer.Find(p->Lab, &target) && target != p->Lab) {
                p->Lab = target;
                changed = true;
            }
        }
        if (!changed)
            break;
    }
}

QMap<TPseudocodeTag, QString>* TCCollection::GetLastItemPseudocodeRecords()
{
    for (TCodeItem* p : FTmpQueue)
        if (p->OpType != otSetLabel && p->OpType != otGOTO)
            return &p->PseudocodeRecords();
    return nullptr;
}

TCodeItem* TCCollection::AddCode(const QString& pCode, const QString& pLabel, bool pForceNewNode, int,
                                 const QString& pURL_1)
{
    if (FCollectionStack && FCollectionStack->CodeLineExclusion &&
        FCollectionStack->CodeLineExclusion->IsMatches(GetFullUnitName(), pCode)) {
        ++FExcludedCodeLineCount;
        return nullptr;
    }
    TCodeItem* result;
    if (Options().FLOW_CombineConsecutiveLinearBlocks && Count() > 0 && Item(Count() - 1)->OpType == otCode &&
        pLabel.isEmpty() && !pForceNewNode && !FPCodeFlag) {
        result = Item(Count() - 1);
        result->Code += CRLF + pCode;
    } else {
        if (!pLabel.isEmpty()) {
            if (Count() > 0 && Item(Count() - 1)->OpType == otSetLabel) {
                TCodeItem* last = Item(Count() - 1);
                RenameLabel(last->Lab, pLabel);
                Delete(Count() - 1);
            }
            TCodeItem* lab = NewItem(otSetLabel, QStringLiteral("SET LABEL"));
            lab->Lab = pLabel;
            lab->URL_1 = pURL_1;
            Push(lab);
        }
        result = AddCodeItem(pLabel, pCode, pURL_1);
        result->NodeName = NextNode();
    }
    FPCodeFlag = pForceNewNode;
    return result;
}

// ---- builder actions ---------------------------------------------------------------

void TCCollection::IF_Action_A1(const QString& pCode, const QString& pLabel, const QString& pURL_1)
{
    if (!pLabel.isEmpty())
        AddSetLabel(pLabel);
    QString cond = pCode;
    cond.replace(QStringLiteral(" OR "), QStringLiteral(" OR") + CRLF);
    cond.replace(QStringLiteral(" AND "), QStringLiteral(" AND") + CRLF);
    cond += QStringLiteral(" ?");
    const QString label = NextLabel();
    AddJump(label, cond, NextNode(), pURL_1);
    FLabelStack.push_back(label);
    IncNextLabel();
}

void TCCollection::IF_Action_A2(const QString& pExitLabel)
{
    AddGoto(pExitLabel);
    const QString label = FLabelStack.back();
    FLabelStack.pop_back();
    AddSetLabel(label);
}

void TCCollection::IF_Action_Exit(const QString& pExitLabel) { AddSetLabel(pExitLabel); }

void TCCollection::IF_PP_Action_A1(const QString& pCode, const QString& pLabel, const QString& pURL_1)
{
    IF_Action_A1(pCode, pLabel, pURL_1);
    for (TCodeItem* p : FTmpQueue)
        if (p->OpType == otJUMPF) {
            p->SetAuxAttributes(true, QStringLiteral("blue"), QStringLiteral("blue"), QStringLiteral("diamond"),
                                QStringLiteral("bold"));
            break;
        }
}

void TCCollection::LOOP_Action_A1(const QString& pLoopLabel, const TIterationInfo& pIterationInfo,
                                  const QString& pURL_1)
{
    FLOOPStack.emplace_back(FLoopSequence++, pLoopLabel);
    TLOOPSI& loop = FLOOPStack.back();
    if (Count() == 0 || Item(Count() - 1)->OpType != otSetLabel) {
        loop.ret_label = NextLabel();
        AddSetLabel(loop.ret_label);
        IncNextLabel();
    } else {
        loop.ret_label = Item(Count() - 1)->Lab;
    }
    if (pIterationInfo.iteration_exists) {
        TCodeItem* j = AddJump(loop.loop_label, pIterationInfo.iteration_code, NextNode(), pURL_1);
        if (pIterationInfo.iter_no == 1)
            j->Code += QStringLiteral(" ?");
        else if (pIterationInfo.iter_no == 2) {
            j->UseAux = true;
            j->NodeShapeAux = QStringLiteral("hexagon");
        }
        if (pIterationInfo.iteration_code == QLatin1String("LOOP"))
            j->NoEdgeFlag = true;
    }
}

void TCCollection::LOOP_Action_A2()
{
    const TLOOPSI loop = FLOOPStack.back();
    FLOOPStack.pop_back();
    AddGoto(loop.ret_label);
    AddSetLabel(loop.loop_label);
}

void TCCollection::EXIT_simple(const QString& pExitLabel)
{
    if (!pExitLabel.isEmpty())
        AddGoto(pExitLabel);
    else if (!FLOOPStack.empty())
        AddGoto(FLOOPStack.back().loop_label);
}

void TCCollection::EXIT_cond(const QString& pExitLabel, const QString& pCond, const QString& pURL_1)
{
    const QString L = NextLabel();
    AddJump(L, pCond + QStringLiteral(" ?"), NextNode(), pURL_1);
    IncNextLabel();
    if (!pExitLabel.isEmpty())
        AddGoto(pExitLabel);
    else if (!FLOOPStack.empty())
        AddGoto(FLOOPStack.back().loop_label);
    AddSetLabel(L);
}

void TCCollection::GOTO_A1(const QString& pLabel, const QString& pGotoLabel)
{
    if (!pLabel.isEmpty())
        AddSetLabel(pLabel);
    AddGoto(pGotoLabel);
}

void TCCollection::CASE_A1(const QString& pLabel, const QString& pExprStr, const QString& pURL_1)
{
    FLabelStack.push_back(NextLabel());
    IncNextLabel();
    if (!pLabel.isEmpty())
        AddSetLabel(pLabel);
    TCodeItem* item = AddCodeItem(QString(), pExprStr, pURL_1);
    item->NodeName = NextNode();
    item->UseAux = true;
    item->NodeShapeAux = QStringLiteral("parallelogram");
}

void TCCollection::CASE_A3(const QString& pExprStr, const QString& pURL_1)
{
    const QString label = NextLabel();
    AddJump(label, pExprStr, NextNode(), pURL_1);
    FLabelStack.push_back(label);
    IncNextLabel();
}

void TCCollection::CASE_A4()
{
    const QString w = FLabelStack.back();
    FLabelStack.pop_back();
    AddGoto(FLabelStack.back());
    AddSetLabel(w);
}

void TCCollection::CASE_A5()
{
    const QString e = FLabelStack.back();
    FLabelStack.pop_back();
    AddSetLabel(e);
}

void TCCollection::CASE_A6(const QString& pURL_1)
{
    TCodeItem* item = AddCodeItem(QString(), QStringLiteral("ELSE"), pURL_1);
    item->NodeName = NextNode();
    item->UseAux = true;
    item->NodeShapeAux = QStringLiteral("octagon");
    AddSetLabel(NextDLabel());
}

void TCCollection::RAISE_A1(const QString& pName, const QString& pURL_1)
{
    TCodeItem* r = AddCodeItem(QString(), QStringLiteral("RAISE ") + pName, pURL_1);
    r->NodeName = NextNode();
    AddSetLabel(NextDLabel());
    TCodeItem* e = AddCodeItem(QString(), QStringLiteral("Exception"), pURL_1);
    e->NodeName = NextNode();
    e->DoNextLink = false;
    e->UseAux = true;
    e->NodeShapeAux = QStringLiteral("octagon");
    AddSetLabel(NextDLabel());
}

void TCCollection::EXCEPTION_HANDLER_A1(const QString& pURL_1)
{
    const QString x = NextLabel();
    FLabelStack.push_back(x);
    IncNextLabel();
    AddGoto(x);
    TCodeItem* item = AddCodeItem(QString(), QStringLiteral("Exception"), pURL_1);
    item->NodeName = QStringLiteral("N%1").arg(FNodeSequence - 1);
    item->PsForce = true;
}

void TCCollection::EXCEPTION_HANDLER_A2()
{
    const QString x = FLabelStack.back();
    FLabelStack.pop_back();
    AddSetLabel(x);
}

void TCCollection::EXCEPTION_HANDLER_A3(const QString& pCode, bool pLastHandler, const QString& pURL_1)
{
    const QString h = NextLabel();
    IncNextLabel();
    FLabelStack.push_back(h);
    TCodeItem* j = AddJump(h, pCode, NextNode(), pURL_1);
    const TOptionRec& o = Options();
    j->UseAux = true;
    j->NodeShapeAux = QStringLiteral("box");
    j->NoEdgeFlag = pLastHandler;
    j->fillcolorAux = Q(o.FLOW_ExcBlockBG);
    j->colorAux = Q(o.FLOW_ExcBlockBorder);
    j->fontcolorAux = Q(o.FLOW_ExcBlockFG);
    j->styleAux = QStringLiteral("filled");
    j->PsForce = true;
    j->FItemType = TCodeItem::citExceptionHandler;
}

void TCCollection::EXCEPTION_HANDLER_A4()
{
    const QString h = FLabelStack.back();
    FLabelStack.pop_back();
    AddGoto(FLabelStack.back());
    AddSetLabel(h);
}

void TCCollection::BLOCK_A1(const QString& pLabel)
{
    for (int k = 0; k < 2; ++k) {
        TCodeItem* p = NewItem(otPRAGMA, QStringLiteral("PRAGMA"));
        p->Code = QStringLiteral("PUSH CLUSTER");
        p->PRAGMA_Command = pcPushC;
        p->PRAGMA_Params.fontname = FlowchartFontName();
        p->PRAGMA_Params.fontsize = 9;
        p->PRAGMA_Params._label = pLabel;
        const QString c = k == 0 ? QStringLiteral("white") : Q(Options().FLOW_SubgraphBorder);
        p->PRAGMA_Params.color = c;
        p->PRAGMA_Params.fontcolor = c;
    }
}

void TCCollection::BLOCK_A2(bool pExceptionHandlerExist)
{
    TCodeItem* pop = NewItem(otPRAGMA, QStringLiteral("PRAGMA"));
    pop->Code = QStringLiteral("POP CLUSTER");
    pop->PRAGMA_Command = pcPopC;
    if (pExceptionHandlerExist)
        pop->PRAGMA_Params.ExceptionNodeName = NextNode();
    if (pExceptionHandlerExist && Options().FLOW_BlockExcHnd) {
        TCodeItem* p = NewItem(otPRAGMA, QStringLiteral("PRAGMA"));
        p->Code = QStringLiteral("PUSH CLUSTER");
        p->PRAGMA_Command = pcPushC;
        p->PRAGMA_Params.color = QStringLiteral("brown");
        p->PRAGMA_Params.fontcolor = QStringLiteral("brown");
        p->PRAGMA_Params.fontname = FlowchartFontName();
        p->PRAGMA_Params.fontsize = 9;
        p->PRAGMA_Params._label = QStringLiteral("exception handler");
    }
}

void TCCollection::BLOCK_A3(bool pExceptionHandlerExist)
{
    const int pops = (pExceptionHandlerExist && Options().FLOW_BlockExcHnd) ? 2 : 1;
    for (int k = 0; k < pops; ++k) {
        TCodeItem* pop = NewItem(otPRAGMA, QStringLiteral("PRAGMA"));
        pop->Code = QStringLiteral("POP CLUSTER");
        pop->PRAGMA_Command = pcPopC;
    }
}

void TCCollection::PIPE_A1(const QString& pNameAsString, const QString& pURL_1)
{
    TCodeItem* item = AddCodeItem(QString(), QStringLiteral("PIPE ") + pNameAsString + QStringLiteral(";"), pURL_1);
    item->NodeName = NextNode();
    AddSetLabel(NextLabel());
    IncNextLabel();
}

} // namespace tw

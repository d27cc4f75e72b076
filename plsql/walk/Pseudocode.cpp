#include "plsql/walk/Pseudocode.h"
#include "plsql/tree/FlowchartInfo.h"
#include "plsql/tree/Node.h"
#include "plsql/tree/generated/Nodes.h"
#include "platform/rtl/StringList.h"

namespace tw {

namespace {
thread_local TStructureViewSink* tSink = nullptr;

TFlowchartCollection* currentFlowchart(TSTNode* node)
{
    Tcompilation* root = node->RootStruct();
    if (!root || !root->FFlowchartDotGenerator)
        return nullptr;
    return root->FFlowchartDotGenerator->CurrentFlowchart();
}
} // namespace

TCodeObj* TStructureViewList::AddCode(int AGroup, TTokenPosition APos, const QString& AName,
                                               const QString& AText)
{
    auto e = std::make_unique<TStructureCodeObj>();
    e->Group = AGroup;
    e->Pos = APos;
    e->Name = AName;
    e->Text = AText;
    Entries.push_back(std::move(e));
    return Entries.back().get();
}

TStructureViewSink* StructureViewSink()
{
    return tSink;
}

TStructureViewScope::TStructureViewScope(TStructureViewSink* ASink) : FPrevious(tSink)
{
    tSink = ASink;
}

TStructureViewScope::~TStructureViewScope()
{
    tSink = FPrevious;
}

// --- TSTNode: pseudocode services

void TSTNode::MarkStatementChain()
{
    SC_MarkDown();
    for (TSTNode* n = this; n; n = n->FParent)
        n->SC_MarkUp();
}

TSTNode* TSTNode::SC_GetStatementPseudocodeObject() const
{
    for (TSTNode* n = FParent; n; n = n->FParent)
        if (auto* st = node_cast<Tstatement>(n))
            return st->fpseudo_comment_s1;
    return nullptr;
}

void TSTNode::SC_SetFlowchartPseudocode()
{
    auto* list = node_cast<Tpseudo_comment_s>(SC_GetStatementPseudocodeObject());
    if (!list)
        return;
    TFlowchartCollection* f = currentFlowchart(this);
    if (!f || !f->HasLastItemPseudocodeRecords())
        return;
    // Texts of one tag are joined by the line-break escape of diagram labels.
    for (TSTNode* n = list->FirstItem(); n; n = TSTNodeList::NextItem(n)) {
        auto* c = node_cast<Tpseudo_comment>(n);
        if (!c || c->f_WITHOUT_TAG.isEmpty())
            continue;
        const int tag = int(c->GetTag());
        const QString old = f->LastItemPseudocodeRecord(tag);
        f->SetLastItemPseudocodeRecord(tag, old.isEmpty() ? c->f_WITHOUT_TAG
                                                          : old + QStringLiteral("\\n") + c->f_WITHOUT_TAG);
    }
}

bool TSTNode::SC_DumpStatementPseudocodeByType(rtl::StringList& Dst, TContextRec& Ctx, TPseudocodeTag ATag)
{
    auto* list = node_cast<Tpseudo_comment_s>(SC_GetStatementPseudocodeObject());
    if (!list)
        return false;
    bool found = false;
    for (TSTNode* n = list->FirstItem(); n && !found; n = TSTNodeList::NextItem(n))
        if (auto* c = node_cast<Tpseudo_comment>(n))
            found = c->GetTag() == ATag;
    if (!found)
        return false;
    list->SC_Flag = ATag;
    TContextRec copy = Ctx;
    list->SC_Dump(Dst, copy);
    return true;
}

TCodeObj* TSTNode::SC_RegisterCode(TTokenPosition ATokenPosition)
{
    // A measuring dump leaves no structure entry behind.
    if (IsEstimating())
        return nullptr;
    TStructureViewSink* sink = StructureViewSink();
    return sink ? sink->AddCode(0, ATokenPosition, QString(), QString()) : nullptr;
}

void TSTNode::SC_LinkPsLine(TCodeObj* ACodeObj, int ALineNumber)
{
    if (ACodeObj)
        ACodeObj->F_NumInfo1 = ALineNumber;
}

QString TSTNode::GetStatementLabel(int ALookLevelUp) const
{
    const TSTNode* n = this;
    for (int i = 0; i < ALookLevelUp && n->FParent; ++i)
        n = n->FParent;
    // Exactly a statement, not a class derived from it.
    if (!n || QLatin1String(n->ClassName()) != QLatin1String("Tstatement"))
        return {};
    const auto* st = static_cast<const Tstatement*>(n);
    if (!st->fopt_label || st->fopt_label->FEmpty || !st->fopt_label->fsimple_name)
        return {};
    return st->fopt_label->fsimple_name->f__IDENTIFIER;
}

} // namespace tw

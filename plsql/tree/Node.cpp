#include "plsql/tree/Node.h"
#include "plsql/grammar/Oracle7Parser.h"
#include "plsql/tree/Analyser.h"
#include "plsql/tree/FlowchartInfo.h"
#include "plsql/tree/StackGuard.h"
#include "plsql/tree/Stacks.h"
#include "plsql/tree/TreeState.h"
#include "plsql/walk/XmlForm.h"
#include "platform/rtl/StringList.h"
#include <atomic>
#include <utility>
#include <libxml/tree.h>
#include <memory>

namespace tw {

// --- flowchart information

TCustomFlowchartInfo* TCustomFlowchartInfo::GetParent() const
{
    throw rtl::Exception(QStringLiteral("Abstract error"));
}

TCustomFlowchartInfo* TFlowchartInfo::GetParent() const
{
    for (TSTNode* n = FOwner ? FOwner->FParent : nullptr; n; n = n->FParent)
        if (TFlowchartInfo* f = n->FlowchartInfo())
            return f;
    return nullptr;
}

namespace {
std::atomic<TFlowchartBuilderCreator> gFlowchartBuilderCreator{nullptr};
}

void SetTreeFlowchartBuilderCreator(TFlowchartBuilderCreator creator)
{
    gFlowchartBuilderCreator.store(creator);
}

TCCollectionStack* CreateTreeFlowchartBuilder()
{
    TFlowchartBuilderCreator c = gFlowchartBuilderCreator.load();
    return c ? c() : new TCCollectionStack;
}

// --- TSTNode

TSTNode::TSTNode()
{
    if (TParseTreeState* st = InstalledTreeState())
        st->NodeCreated(this);
}

TSTNode::TSTNode(TOracle7Parser* AParser) : TSTNode()
{
    FixLexerPosition(AParser);
}

namespace {
// Set while a root goes with the document it made.
thread_local bool tDocumentGoes = false;
} // namespace

void TSTNode::DeleteRoot(TSTNode* ARoot)
{
    if (!ARoot)
        return;
    // The document goes with the root, so its nodes need not tell it, one by
    // one, that they let go of their elements: that touched every element once
    // more on the way out.
    const bool before = std::exchange(tDocumentGoes, bool(ARoot->FOwnsXMLDoc));
    delete ARoot;   // destructors do not throw
    tDocumentGoes = before;
}

TSTNode::~TSTNode()
{
    // Unlinked from the list of the parse that made it, whichever state is current.
    if (FLiveIndex)
        TParseTreeState::NodeDestroyed(this);
    // Nodes a dump makes for a moment hold elements too; the document's count
    // of holders stays true, whichever order they go in.
    if (FXMLCounted && !tDocumentGoes)
        SetXMLElement(nullptr);
    _xmlDoc* ownedDoc = FOwnsXMLDoc && FExtra ? FExtra->OwnedXMLDoc : nullptr;
    if (FExtra)
        delete FExtra->FlowchartInfo;
    delete FExtra;
    if (FOwnsChildObjects)
        for (TSTNode* c : FChildNodes)
            DisposeNode(c);
    FChildNodes.clear();
    // Elements belong to the document; the root releases it after its children.
    if (ownedDoc)
        XMLFreeDocument(ownedDoc);
}

TFlowchartInfo* TSTNode::EnsureFlowchartInfo()
{
    if (!FlowchartInfo())
        Extra().FlowchartInfo = new TFlowchartInfo(this);
    return FExtra->FlowchartInfo;
}

void TSTNode::SetFlowchartInfo(TFlowchartInfo* AInfo)
{
    if (AInfo == FlowchartInfo())
        return;
    if (FExtra)
        delete FExtra->FlowchartInfo;
    if (AInfo || FExtra)
        Extra().FlowchartInfo = AInfo;
}

TSTNode* TSTNode::AddChildNode(TSTNode* AChildNode)
{
    if (!AChildNode)
        return nullptr;
    AChildNode->FParent = this;
    FChildNodes.push_back(AChildNode);
    if (AChildNode->FHeight >= FHeight)
        FHeight = AChildNode->FHeight + 1;
    return AChildNode;
}

void TSTNode::FixLexerPosition(TOracle7Parser* AParser)
{
    // The lexer of the analyser that owns the parser, else of this thread's analysis.
    TTreeBuildHost* host = AParser ? AParser->TreeHost() : TreeState().Host;
    if (host)
        f_Lexer_Pos = host->LexerPosition();
}

void TSTNode::FixLexerPosition(TSTNode* ANode, TOracle7Parser* AParser)
{
    if (ANode)
        ANode->FixLexerPosition(AParser);
}

TCustomSQLAnalyser* TSTNode::Analyser()
{
    if (!FAnalyser && FParent)
        FAnalyser = FParent->Analyser();
    return FAnalyser;
}

TCustomCodeReviewEngine* TSTNode::CodeReviewEngine()
{
    TCustomSQLAnalyser* a = Analyser();
    return a ? a->CodeReviewEngine() : nullptr;
}

TAnalysisDatabase* TSTNode::AnalysisDatabase()
{
    TCustomSQLAnalyser* a = Analyser();
    return a ? a->AnalysisDatabase() : nullptr;
}

[[noreturn]] void TSTNode::AbstractError(const char* method) const
{
    throw rtl::Exception(QStringLiteral("Calling '%1' abstract method of %2")
                             .arg(QString::fromLatin1(method), QString::fromLatin1(ClassName())));
}

void TSTNode::Dump(rtl::StringList&, TContextRec&)
{
    AbstractError("Dump");
}

void TSTNode::Dump(rtl::StringList& Dst, TContextRec& Ctx, _xmlNode* AXMLElement)
{
    XMLDumpEl(Dst, &Ctx, AXMLElement);
    Dump(Dst, Ctx);
}

namespace {
// Appends text to the last line; a new line first when asked; line breaks in
// the text start further lines.
void appendToLastLine(rtl::StringList& dst, const QString& text, bool newLine)
{
    if (newLine || dst.count() == 0)
        dst.add(QString());
    const QStringList parts = QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).split(u'\n');
    dst.setStrings(dst.count() - 1, dst[dst.count() - 1] + parts.first());
    for (qsizetype i = 1; i < parts.size(); ++i)
        dst.add(parts[i]);
}
} // namespace

void TSTNode::DumpChildNodes(rtl::StringList& Dst, TContextRec& Ctx)
{
    if (!FChildNodes)
        return;
    bool first = true;
    const QString separator = FExtra ? FExtra->ChildNodeDumpSeparator : QString();
    for (TSTNode* child : FChildNodes) {
        if (FChildNodeDumpNewLine || (!first && !separator.isEmpty()))
            appendToLastLine(Dst, separator, FChildNodeDumpNewLine);
        child->Dump(Dst, Ctx);
        first = false;
    }
}

void TSTNode::DumpChildNodes(rtl::StringList& Dst, TContextRec& Ctx, _xmlNode* AXMLElement)
{
    XMLDumpEl(Dst, &Ctx, AXMLElement);
    DumpChildNodes(Dst, Ctx);
}

void TSTNode::Dump_box(rtl::StringList&, TContextRec) {}

void TSTNode::Dump_box(rtl::StringList& Dst, TContextRec Ctx, _xmlNode* AXMLElement)
{
    TContextRec copy = Ctx;
    XMLDumpEl(Dst, &copy, AXMLElement);
    Dump_box(Dst, copy);
}

QString TSTNode::GetSerializedString()
{
    if (FExtra && !FExtra->SerializedStringCache.isEmpty())
        return FExtra->SerializedStringCache;
    TParseTreeState& st = TreeState();
    const bool halstead = st.HalsteadCountingOn;
    st.HalsteadCountingOn = false;
    EstimationSection(essEnter);
    struct Restore {
        TParseTreeState& st;
        bool halstead;
        ~Restore()
        {
            EstimationSection(essExit);
            st.HalsteadCountingOn = halstead;
        }
    } restore{st, halstead};
    rtl::StringList scratch;
    TContextRec ctx;
    Dump(scratch, ctx);
    QString joined;
    for (int i = 0; i < scratch.count(); ++i) {
        if (i > 0)
            joined += u' ';
        joined += scratch[i].trimmed();
    }
    if (!joined.isEmpty() || FExtra)
        Extra().SerializedStringCache = joined;
    return joined;
}

QString TSTNode::XMLGetElementTagName() const
{
    QString name = QString::fromLatin1(ClassName()).mid(1);
    for (QChar& c : name)
        c = c.toLower();
    return name;
}

void TSTNode::Prologue(TSemElement* Item)
{
    std::unique_ptr<TSemElement> owned(Item);
    CheckStackSpace();
    TCustomSQLAnalyser* a = Analyser();
    if (a && a->FBroken)
        throw EAnalysisBroken(QStringLiteral("Phase 3"));
}

void TSTNode::SC_Dump(rtl::StringList&, TContextRec&)
{
    AbstractError("SC_Dump");
}

bool TSTNode::IsMainDump(const rtl::StringList* ADst, const TContextRec* ACtx)
{
    return TreeState().EstimationDepth == 0 && (ACtx == nullptr || ADst == ACtx->gDst);
}

void TSTNode::EstimationSection(TEstimationSectionState AState)
{
    int& depth = TreeState().EstimationDepth;
    if (AState == essEnter)
        ++depth;
    else if (depth > 0)
        --depth;
}

bool TSTNode::IsEstimating()
{
    return TreeState().EstimationDepth > 0;
}

// --- TSTNodeList

TSTNodeList::TSTNodeList() : FList(new TDoubleList) {}

TSTNodeList::~TSTNodeList()
{
    TDoubleList* list = FList;
    FList = nullptr;
    delete list;
}

bool TSTNodeList::ReleaseItem(TSTNode* AItem, size_t AIndex)
{
    if (!AItem || !FList || AItem->FParent != this)
        return false;
    TDoubleListNode* prev = AItem->f_dlPrev;
    TDoubleListNode* next = AItem->f_dlNext;
    (prev ? prev->f_dlNext : FList->dlHead) = next;
    (next ? next->f_dlPrev : FList->dlTail) = prev;
    --FList->dlSize;
    AItem->f_dlPrev = AItem->f_dlNext = nullptr;
    FChildNodes.Blank(AItem, AIndex);
    // An element of the item's own holds those of its nodes; the nodes let go
    // of theirs before it goes.
    _xmlNode* element = AItem->FXMLElement != FXMLElement ? AItem->FXMLElement : nullptr;
    delete AItem;
    XMLFreeElement(element);
    return true;
}

TSTNode* TSTNodeList::Item(int index) const
{
    if (!FList || index < 0)
        return nullptr;
    TDoubleListNode* n = FList->dlHead;
    for (int i = 0; n && i < index; ++i)
        n = n->f_dlNext;
    return static_cast<TSTNode*>(n);
}

} // namespace tw

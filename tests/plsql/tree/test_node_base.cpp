// The node base: abstract operations, estimation sections, serialised text,
// element names, parents and the freeing of nodes that error recovery drops.
#include "plsql/tree/FlowchartInfo.h"
#include "plsql/tree/generated/Factories.h"
#include "plsql/tree/TestAnalyser.h"
#include "plsql/tree/TreeTestSupport.h"
#include "platform/rtl/StringList.h"
#include "plsql/lexer/TokenCodes.h"

using namespace tw;

namespace {
// A node that dumps two lines, counting its dumps.
class TwoLines : public TNonTerminalNode {
public:
    const char* ClassName() const override { return "Ttwo_lines"; }
    void Dump(rtl::StringList& Dst, TContextRec& Ctx) override
    {
        ++dumps;
        seenEstimating = IsEstimating();
        seenHalstead = TreeState().HalsteadCountingOn;
        Dst.add(QStringLiteral("  first  "));
        Dst.add(QStringLiteral("\tsecond"));
    }
    int dumps = 0;
    bool seenEstimating = false;
    bool seenHalstead = true;
};
} // namespace

using NodeBase = TreeFixture;

// A class without dumps of its own stands for any class whose dump is not written.
struct TProbeNode : TNonTerminalNode {
    const char* ClassName() const override { return "TProbeNode"; }
};

TEST_F(NodeBase, AbstractOperationsNameTheClass)
{
    TProbeNode unit;
    rtl::StringList dst;
    TContextRec ctx;
    try {
        unit.Dump(dst, ctx);
        FAIL();
    } catch (const rtl::Exception& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Calling 'Dump' abstract method of TProbeNode"));
    }
    try {
        unit.SC_Dump(dst, ctx);
        FAIL();
    } catch (const rtl::Exception& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Calling 'SC_Dump' abstract method of TProbeNode"));
    }
}

TEST_F(NodeBase, ElementNames)
{
    EXPECT_EQ(Tunit().XMLGetElementTagName(), QStringLiteral("unit"));
    EXPECT_EQ(Tif_statement().XMLGetElementTagName(), QStringLiteral("if"));
    EXPECT_EQ(Tcompilation().XMLGetElementTagName(), QStringLiteral("code"));
    EXPECT_EQ(Tnull_statement().XMLGetElementTagName(), QStringLiteral("null_statement"));
    Treturning_opt ret;
    EXPECT_EQ(ret.XMLGetElementTagName(), QStringLiteral("return"));
    ret.f_RW_RETURNING = KW_RETURNING;
    EXPECT_EQ(ret.XMLGetElementTagName(), QStringLiteral("returning"));
    auto* outer = new Tdatatype;
    auto* inner = new Tdatatype;
    LinkChildNode(inner, outer);
    EXPECT_EQ(outer->XMLGetElementTagName(), QStringLiteral("datatype"));
    EXPECT_EQ(inner->XMLGetElementTagName(), QStringLiteral("identifier"));
    outer->fdatatype = inner;
    delete outer;
}

TEST_F(NodeBase, EstimationSectionsAndMainDump)
{
    rtl::StringList main, scratch;
    TContextRec ctx;
    ctx.gDst = &main;
    EXPECT_TRUE(TSTNode::IsMainDump(&scratch, nullptr));
    EXPECT_TRUE(TSTNode::IsMainDump(&main, &ctx));
    EXPECT_FALSE(TSTNode::IsMainDump(&scratch, &ctx));
    TSTNode::EstimationSection(essEnter);
    TSTNode::EstimationSection(essEnter);
    TSTNode::EstimationSection(essExit);
    EXPECT_TRUE(TSTNode::IsEstimating());
    EXPECT_FALSE(TSTNode::CanDoAnalysis(&main, &ctx));
    TSTNode::EstimationSection(essExit);
    TSTNode::EstimationSection(essExit);
    EXPECT_EQ(state.EstimationDepth, 0);
    EXPECT_TRUE(TSTNode::IsMainDump(&main, &ctx));
}

TEST_F(NodeBase, SerializedStringIsCachedAndLeavesNoTrace)
{
    TwoLines n;
    EXPECT_EQ(n.GetSerializedString(), QStringLiteral("first second"));
    EXPECT_TRUE(n.seenEstimating);
    EXPECT_FALSE(n.seenHalstead);
    EXPECT_EQ(state.EstimationDepth, 0);
    EXPECT_TRUE(state.HalsteadCountingOn);
    n.GetSerializedString();
    EXPECT_EQ(n.dumps, 1);
}

TEST_F(NodeBase, ChildNodesParentsAndAnalyserThroughTheParents)
{
    Tblock_statement block;
    EXPECT_EQ(block.AddChildNode(nullptr), nullptr);
    EXPECT_EQ(block.ChildNodes(), nullptr);
    TestAnalyser analyser;
    auto* root = new Tcompilation;
    auto* units = new Tcomp_units;
    auto* unit = new Tcomp_unit;
    LinkChildNode(units, root);
    LinkChildNode(unit, units);
    root->fcomp_units = units;
    units->FList->Append(unit);
    root->FAnalyser = &analyser;
    EXPECT_EQ(unit->Analyser(), &analyser);
    EXPECT_EQ(unit->FAnalyser, &analyser);  // cached
    EXPECT_EQ(unit->RootStruct(), root);
    EXPECT_EQ(unit->RuntimeGlobals(), root->FRuntimeGlobals.get());
    EXPECT_EQ(root->RuntimeGlobals()->ReturnCount, 0);
    EXPECT_NE(root->FFlowchartDotGenerator, nullptr);
    delete root;
}

TEST_F(NodeBase, PrologueRaisesWhenTheUserBrokeTheAnalysis)
{
    TestAnalyser analyser;
    Tunit unit;
    unit.FAnalyser = &analyser;
    unit.Prologue(new TSemElement(QStringLiteral("Tunit")));
    analyser.InternalBreak();
    try {
        unit.Prologue(new TSemElement(QStringLiteral("Tunit")));
        FAIL();
    } catch (const EAnalysisBroken& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Phase 3"));
    }
}

TEST_F(NodeBase, ChildListOwnsItsChildrenOnlyWhenAsked)
{
    auto* owner = new TNonTerminalNode;
    owner->FOwnsChildObjects = true;
    owner->AddChildNode(new Tnull_statement);
    owner->AddChildNode(new Tnull_statement);
    delete owner;  // AddressSanitizer reports a leak if the children stay
}

TEST_F(NodeBase, FlowchartInfoParentAndChildren)
{
    auto* root = new Tcompilation;
    auto* unit = new Tunit;
    auto* block = new Tblock_statement;
    LinkChildNode(unit, root);
    LinkChildNode(block, unit);
    root->SetFlowchartInfo(new TFlowchartInfo(root));
    block->SetFlowchartInfo(new TFlowchartInfo(block));
    EXPECT_EQ(block->FlowchartInfo()->GetParent(), root->FlowchartInfo());
    EXPECT_EQ(root->FlowchartInfo()->GetParent(), nullptr);
    root->FlowchartInfo()->AddChild(block->FlowchartInfo());
    EXPECT_EQ(root->FlowchartInfo()->Count(), 1);
    root->fcomp_units = nullptr;
    delete block;
    delete unit;
    delete root;
}

TEST_F(NodeBase, CheckedDowncastGivesNilForAnotherClass)
{
    auto* block = new Tblock_statement;
    EXPECT_EQ(node_cast<Tunit>(block), nullptr);
    EXPECT_EQ(node_cast<Tblock_statement>(block), block);
    EXPECT_EQ(node_cast<Tunit>(nullptr), nullptr);
    // The factory then builds without the child, as for an absent part.
    Tunit* unit = NewUnit(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, node_cast<Tblock_statement>(block),
                          nullptr, nullptr, nullptr, nullptr, nullptr);
    Tcomp_unit* cu = NewCompUnit(node_cast<Tunit>(block), nullptr, nullptr);
    ASSERT_NE(cu, nullptr);
    EXPECT_EQ(cu->funit, nullptr);
    delete cu;
    delete unit;
}

TEST_F(NodeBase, EndOfTreeBuildFreesWhatNobodyAdopted)
{
    state.BeginTreeBuild();
    Tsimple_name* kept = NewSimpleName(Txt("x"));
    Tcompound_name* name = AppendCompoundNamePart(nullptr, kept);
    NewSimpleName(Txt("dropped by error recovery"));
    auto* list = AppendCompoundNamePart(nullptr, NewSimpleName(Txt("y")));  // an orphan list
    (void)list;
    Tdesignator* root = NewDesignator(Txt(), name);
    EXPECT_EQ(state.LiveNodeCount(), 6);
    EXPECT_EQ(state.EndTreeBuild(root), 2);  // the lone name and the orphan list
    EXPECT_EQ(root->fcompound_name, name);
    delete root;
}

// The formatting services of nodes: leading keywords with their recorded
// column, parentheses from the source, copied positions and code-line marks.
#include "FormatTestSupport.h"
#include "plsql/format/NodeFormatting.h"
#include "plsql/format/OutputPrimitives.h"
#include "plsql/tree/Node.h"

using namespace tw;
using namespace twformattest;

namespace {

class RecordingServices : public TFormatterServices {
public:
    void XMLElRememberPosition(TSTNode* ANode) override { remembered.push_back(ANode); }
    std::vector<TSTNode*> remembered;
};

} // namespace

class NodeFormatting : public FormatFixture {
protected:
    NodeFormatting()
    {
        ctx.gDst = &dst;
        opt.KeywordCase = 1;
    }
    rtl::StringList dst;
    TContextRec ctx;
    TSTNode node;
};

TEST_F(NodeFormatting, LeadingKeywordStartsALineAndRecordsItsColumn)
{
    dst.add(QStringLiteral("select a"));
    node.AddStartKeywordAtOffset(4, QStringLiteral("from"), dst, &ctx);
    EXPECT_EQ(Text(dst), (QStringList{"select a", "    FROM "}));
    EXPECT_EQ(node.f_Dst_Pos, (TTokenPosition{5, 2}));

    // Padded to the clause width: right-aligned (alignment 0) or left-aligned.
    ctx.gSRWWidth = 6;
    TSTNode right, left, unpadded;
    right.AddSRW(QStringLiteral("from"), 0, 0, dst, &ctx);
    EXPECT_EQ(dst[2], QStringLiteral("  FROM "));
    EXPECT_EQ(right.f_Dst_Pos, (TTokenPosition{3, 3}));
    left.AddSRW(QStringLiteral("where"), 2, 1, dst, &ctx);
    EXPECT_EQ(dst[3], QStringLiteral("  WHERE  "));
    EXPECT_EQ(left.f_Dst_Pos, (TTokenPosition{3, 4}));
    ctx.gSRWWidth = 0;
    unpadded.AddSRW(QStringLiteral("and"), 0, 0, dst, &ctx);
    EXPECT_EQ(dst[4], QStringLiteral("AND "));

    // The padding stays outside the case rule: a right-aligned keyword keeps its capital.
    opt.KeywordCase = 3;
    ctx.gSRWWidth = 6;
    right.AddSRW(QStringLiteral("FROM"), 0, 0, dst, &ctx);
    EXPECT_EQ(dst[5], QStringLiteral("  From "));
}

TEST_F(NodeFormatting, EstimationDumpsWriteButRecordNothing)
{
    RecordingServices svc;
    TFormatterServicesScope scope(svc);
    node.f_Dst_Pos = TTokenPosition{7, 7};
    rtl::StringList scratch;
    node.AddStartKeywordAtOffset(0, QStringLiteral("begin"), scratch, &ctx);  // not the context's list
    EXPECT_EQ(Text(scratch), QStringList{"BEGIN "});
    EXPECT_EQ(node.f_Dst_Pos, (TTokenPosition{7, 7}));

    TSTNode::EstimationSection(essEnter);
    node.AddStartKeywordAtOffset(0, QStringLiteral("begin"), dst, &ctx);
    TSTNode source;
    source.f_Dst_Pos = TTokenPosition{3, 9};
    node.AssignPosition(&source, dst, &ctx);
    TSTNode::EstimationSection(essExit);
    EXPECT_EQ(node.f_Dst_Pos, (TTokenPosition{7, 7}));
    EXPECT_TRUE(svc.remembered.empty());

    // In the main dump the position is copied and recorded on the element ...
    node.AssignPosition(&source, dst, &ctx);
    EXPECT_EQ(node.f_Dst_Pos, (TTokenPosition{3, 9}));
    EXPECT_EQ(svc.remembered, std::vector<TSTNode*>{&node});
    // ... but a source without a position, or none, changes nothing.
    TSTNode unplaced;
    node.AssignPosition(&unplaced, dst, &ctx);
    node.AssignPosition(nullptr, dst, &ctx);
    EXPECT_EQ(node.f_Dst_Pos, (TTokenPosition{3, 9}));
    EXPECT_EQ(svc.remembered.size(), 1u);
}

TEST_F(NodeFormatting, ParenthesesStandWhereTheSourceHadThem)
{
    opt.BracketsStyle = 1;
    dst.add(QStringLiteral("p"));
    node.AddOpenParenthesesOpt(QString(), dst);
    EXPECT_EQ(dst[0], QStringLiteral("p"));
    node.AddOpenParenthesesOpt(QStringLiteral("("), dst);
    AppendToLastLine(dst, QStringLiteral("x"), false);
    node.AddCloseParenthesesOpt(QString(), dst);
    node.AddCloseParenthesesOpt(QStringLiteral(")"), dst);
    EXPECT_EQ(dst[0], QStringLiteral("p (x)"));
    node.AddOpenParentheses(dst);
    node.AddCloseParentheses(dst);
    EXPECT_EQ(dst[0], QStringLiteral("p (x) ()"));
}

TEST_F(NodeFormatting, SpaceOnlyAfterAPresentNode)
{
    dst.add(QStringLiteral("x"));
    TSTNode empty;
    empty.FEmpty = true;
    AppendSpaceIfNodePresent(dst, nullptr);
    AppendSpaceIfNodePresent(dst, &empty);
    EXPECT_EQ(dst[0], QStringLiteral("x"));
    AppendSpaceIfNodePresent(dst, &node);
    EXPECT_EQ(dst[0], QStringLiteral("x "));
}

TEST(CodeLineMark, MarksTieABoxToItsLine)
{
    struct Case {
        int code;
        TTokenPosition pos;
        const char* text;
        const char* mark;
    } cases[] = {
        {7, {5, 3}, "NULL;", "#00000005#00000007#LINE_00000003#NULL;"},
        {1, {1, 12}, "x := 'abcdefghijk';", "#00000001#00000001#LINE_00000012#x := 'abcdef"},
        {2, {1, 1}, "path := 'c:\\\\x';", "#00000001#00000002#LINE_00000001#path := 'c:"},
        {3, {2, 2}, "a :=\r\nb;", "#00000002#00000003#LINE_00000002#a :=\\nb;"},
        {4, {2, 2}, "", "#00000002#00000004#LINE_00000002#"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatCodeLineMark(99, c.code, c.pos, QString::fromLatin1(c.text)), QString::fromLatin1(c.mark))
            << c.text;
}

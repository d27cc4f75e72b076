// The analyser base: the user's break, the profiler and the review-engine lookup.
#include "plsql/grammar/Oracle7Parser.h"
#include "plsql/lexer/Oracle7Lexer.h"
#include "plsql/tree/TestAnalyser.h"
#include "plsql/tree/generated/Nodes.h"
#include <gtest/gtest.h>

using namespace tw;
using twtreetest::TestAnalyser;

TEST(Analyser, OwnsAndWiresLexerAndParser)
{
    TestAnalyser a;
    ASSERT_NE(a.SQLLexer(), nullptr);
    ASSERT_NE(a.SQLParser(), nullptr);
    EXPECT_EQ(a.SQLParser()->Owner(), &a);
    EXPECT_EQ(a.SQLParser()->yyLexer, a.SQLLexer());
    EXPECT_EQ(a.SQLLexer()->_parser, a.SQLParser());
    EXPECT_EQ(a.SQLLexer()->yyinput, a.FInputStream);
    EXPECT_EQ(a.RootStruct(), nullptr);
    TestAnalyser b;
    EXPECT_NE(b.SQLLexer(), a.SQLLexer());
}

TEST(Analyser, BreakIsAFlagAndAPoll)
{
    TestAnalyser a;
    int hooks = 0;
    QString progress;
    a.State().OnAnalyzerProcessStmt = [&](void* sender) {
        EXPECT_EQ(sender, &a);
        ++hooks;
    };
    a.FUpdateProgressProc = [&](const QString& t) { progress = t; };
    a.CheckAnalysisBroken(QStringLiteral("Phase 4"));
    EXPECT_EQ(hooks, 1);
    a.InternalBreak();
    try {
        a.CheckAnalysisBroken(QStringLiteral("Phase 5 check"), QStringLiteral("50%"));
        FAIL();
    } catch (const EAnalysisBroken& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Phase 5 check"));
    }
    EXPECT_TRUE(progress.isEmpty());
    a.SQLParser()->yyerror(QStringLiteral("syntax error"), QString());
    a.Clear();
    EXPECT_FALSE(a.Broken());
    EXPECT_EQ(a.SQLParser()->yyErrorList->count(), 0);
    a.CheckAnalysisBroken(QStringLiteral("again"), QStringLiteral("60%"));
    EXPECT_EQ(progress, QStringLiteral("60%"));
}

TEST(Analyser, Profiler)
{
    TAnalyzerProfiler p;
    uint32_t now = 1000;
    p.TickCount = [&] { return now; };
    TestAnalyser a;
    a.ProfilerStart(QStringLiteral("Parse"));  // no profiler: nothing
    a.setProfiler(&p);
    a.ProfilerStart(QStringLiteral("Parse"));
    now = 1040;
    a.ProfilerStop(QStringLiteral("Parse"));
    now = 1100;
    a.ProfilerStop(QStringLiteral("Parse"));  // a second stop adds nothing
    p.Stop(QStringLiteral("never started"));
    p.Start(QStringLiteral("Dump"));
    now = 1110;
    p.Start(QStringLiteral("Dump"));  // measured from the second start
    now = 1115;
    p.Stop(QStringLiteral("Dump"));
    EXPECT_EQ(p.Report(), QStringLiteral("ScriptAnalyzer.Parse: 40\r\nDump: 5\r\n"));
    // The tick counter wraps at 2^32.
    now = 0xFFFFFFF0u;
    p.Start(QStringLiteral("Wrap"));
    now = 0x10;
    p.Stop(QStringLiteral("Wrap"));
    EXPECT_TRUE(p.Report().endsWith(QStringLiteral("Wrap: 32\r\n")));
    p.Clear();
    EXPECT_EQ(p.Report(), QString());
}

namespace {
class Engine : public TCustomCodeReviewEngine {
public:
    bool FindRule(const QString& t, TWalkRule&) override
    {
        asked = t;
        return false;
    }
    TWalkAlert* CreateAlert() override { return nullptr; }
    void ClearAlerts() override {}
    void PrepareForAnalysis() override {}
    QString asked;
};
} // namespace

TEST(CodeReviewEngine, UnknownRuleIsNil)
{
    Engine e;
    const QUuid id(QStringLiteral("{47042c16-b5a8-483e-a22c-9926544bc99a}"));
    TWalkRule rule;
    EXPECT_FALSE(e.GetRuleByGUID(id, rule));
    EXPECT_EQ(e.asked, QStringLiteral("{47042C16-B5A8-483E-A22C-9926544BC99A}"));
    TestAnalyser a;
    a.engine = &e;
    Tunit unit;
    unit.FAnalyser = &a;
    EXPECT_EQ(unit.CodeReviewEngine(), &e);
}

TEST(NodeModule, DefaultOptionsProfile)
{
    TParseTreeState st;
    EXPECT_EQ(st.CurrentOptions, &st.DefaultOptions);
    EXPECT_EQ(st.CurrentOptions->RightMargin, 90);
    EXPECT_TRUE(st.CurrentOptions->CommentsRightJustify);
    EXPECT_TRUE(st.CurrentOptions->OperSpaceBetween);
    EXPECT_EQ(st.CurrentOptions->IndentSize, 0);
    EXPECT_EQ(st.CurrentOptions->CommaStyle, 0);
    EXPECT_FALSE(st.CurrentOptions->IS_SameLine);
    EXPECT_TRUE(st.HalsteadCountingOn);
    EXPECT_TRUE(st.gFullDump);
    EXPECT_EQ(st.EstimationDepth, 0);
    EXPECT_FALSE(st.OnAnalyzerStmtCount);
    EXPECT_NE(st.ObjectDeclList, nullptr);
    EXPECT_NE(st.ParamList, nullptr);
}

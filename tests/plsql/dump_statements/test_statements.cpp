// Layout, XML form and built-in findings of statement lists, blocks, IF,
// loops, jumps and CASE, through the whole dump walk.
#include "StatementsTestSupport.h"

#include "plsql/tree/generated/Nodes.h"
#include "plsql/walk/RecordingDoubles.h"

#include <QRegularExpression>

using namespace tw;
using namespace stmttest;

namespace {

// The attributes of the first element named ATag in the XML text.
QString ElementTag(const QString& xml, const QString& tag)
{
    QRegularExpression re(QStringLiteral("<%1( [^>]*)?/?>").arg(tag));
    auto m = re.match(xml);
    return m.hasMatch() ? m.captured(0) : QString();
}

const char* const kIfScript = "BEGIN\n"
                              "IF a > 0 AND b > 0 THEN NULL; ELSIF c THEN NULL; ELSE NULL; END IF;\n"
                              "END;\n";


} // namespace

TEST_F(StatementsTest, IfLayoutFollowsThenSameLine)
{
    struct Case {
        bool thenSameLine;
        QStringList lines;
    } cases[] = {
        {true,
         {"BEGIN", "  IF a > 0 AND b > 0 THEN", "    NULL;", "  ELSIF c THEN", "    NULL;", "  ELSE", "    NULL;",
          "  END IF;", "END;"}},
        {false,
         {"BEGIN", "  IF a > 0 AND b > 0", "  THEN", "    NULL;", "  ELSIF c", "  THEN", "    NULL;", "  ELSE",
          "    NULL;", "  END IF;", "END;"}},
    };
    for (const Case& c : cases) {
        walk.Options.THEN_SameLine = c.thenSameLine;
        walk.Options.IndentSize = 2;
        walk.Options.KeywordCase = 1;
        auto run = Run(QString::fromLatin1(kIfScript));
        EXPECT_EQ(Lines(*run), c.lines) << "THEN_SameLine " << c.thenSameLine;
        const QString xml = run->XmlText();
        EXPECT_FALSE(ElementTag(xml, QStringLiteral("if")).isEmpty());
        EXPECT_FALSE(ElementTag(xml, QStringLiteral("else")).isEmpty());
    }
}

TEST_F(StatementsTest, ForReverseLoop)
{
    walk.Options.LOOP_SameLine = true;
    walk.Options.KeywordCase = 1;
    auto run = Run(QStringLiteral("BEGIN FOR i IN REVERSE 1 .. 3 LOOP NULL; END LOOP; END;"));
    EXPECT_TRUE(Lines(*run).contains(QStringLiteral("  FOR i IN  REVERSE 1..3 LOOP"))) << run->FormattedText().toStdString();
    const QString loop = ElementTag(run->XmlText(), QStringLiteral("loop_statement"));
    // The XML form keeps "type" values in upper case.
    EXPECT_TRUE(loop.contains(QStringLiteral("type=\"FOR\""))) << loop.toStdString();
    EXPECT_TRUE(loop.contains(QStringLiteral("reverse=\"yes\""))) << loop.toStdString();
    EXPECT_TRUE(loop.contains(QStringLiteral("loop_index_refs=\"0\""))) << loop.toStdString();
    const auto f = engine.Of(QStringLiteral("44F2F4B9-E0FB-4DBD-BDC5-FA606D12DF87"));
    ASSERT_EQ(f.size(), 1);
    EXPECT_EQ(f[0].token, QStringLiteral("i"));
}

TEST_F(StatementsTest, PlainAndWhileLoopLayout)
{
    walk.Options.LOOP_SameLine = false;
    walk.Options.KeywordCase = 1;
    auto run = Run(QStringLiteral("BEGIN LOOP NULL; END LOOP; WHILE x LOOP NULL; END LOOP; NULL; END;"));
    EXPECT_EQ(Lines(*run), (QStringList{"BEGIN", "  LOOP", "    NULL;", "  END LOOP;", "  WHILE x", "    LOOP",
                                        "      NULL;", "    END LOOP;", "  NULL;", "END;"}));
}

TEST_F(StatementsTest, EndLabelOfLabelledBlock)
{
    const QString text = QStringLiteral("BEGIN <<b1>> BEGIN NULL; END; END;");
    const QString guid = QStringLiteral("2AFACE01-BF8A-474A-A2F1-56A7DCD433B6");
    walk.Options.KeywordCase = 1;

    walk.Options.ACO_CR_END_Labeled_Block = false;
    auto off = Run(text);
    EXPECT_TRUE(off->XmlText().contains(QStringLiteral("end_label_missing=\"yes\"")));
    EXPECT_EQ(engine.Of(guid).size(), 1);

    engine.ClearAlerts();
    walk.Options.ACO_CR_END_Labeled_Block = true;
    walk.Options.ACO_CR_END_Label_Block_dismatch = true;
    auto on = tw::RunWalk(text, walk);
    ASSERT_TRUE(on->Ok()) << on->Error.toStdString();
    EXPECT_TRUE(engine.Of(guid).isEmpty());
    const QString formatted = on->FormattedText();
    EXPECT_TRUE(Lines(*on).contains(QStringLiteral("  END b1;"))) << formatted.toStdString();
    EXPECT_FALSE(formatted.contains(QStringLiteral("$$$")));
    EXPECT_FALSE(on->XmlText().contains(QStringLiteral("end_block_id")));
}

TEST_F(StatementsTest, EndLabelMismatchIgnoresCase)
{
    const QString mismatch = QStringLiteral("14EBC260-2916-4A79-86F6-755E477FDE82");
    walk.ReviewEngine = &engine;
    Run(QStringLiteral("BEGIN <<B1>> BEGIN NULL; END b1; END;"));
    EXPECT_TRUE(engine.Of(mismatch).isEmpty());
    engine.ClearAlerts();
    auto run = Run(QStringLiteral("BEGIN BEGIN NULL; END b1; END;"));
    EXPECT_EQ(engine.Of(mismatch).size(), 1);
    EXPECT_TRUE(run->XmlText().contains(QStringLiteral("end_label_mismatch=\"yes\"")));
}

TEST_F(StatementsTest, EndLabelMayNameAnyOfSeveralLabels)
{
    const QString blockMismatch = QStringLiteral("14EBC260-2916-4A79-86F6-755E477FDE82");
    const QString loopMismatch = QStringLiteral("750FC15D-FA23-4CB7-B075-AE1BFBE963E4");
    walk.Options.ACO_CR_END_Label_Block_dismatch = true;
    walk.Options.ACO_CR_END_Label_Loop_dismatch = true;
    // Without the fix a wrong name is reported, a right one is not.
    walk.Options.ACO_CR_END_Label_Block_dismatch = false;
    Run(QStringLiteral("BEGIN <<a>> <<b>> BEGIN NULL; END c; END;"));
    EXPECT_EQ(engine.Of(blockMismatch).size(), 1);
    engine.ClearAlerts();
    Run(QStringLiteral("BEGIN <<a>> <<b>> BEGIN NULL; END a; END;"));
    EXPECT_TRUE(engine.Of(blockMismatch).isEmpty());
    walk.Options.ACO_CR_END_Label_Block_dismatch = true;
    struct Case {
        const char* script;
        const char* endLine;
        bool mismatch;
    } cases[] = {
        // The outer label of a script's block and of a nested block.
        {"<<a>> <<b>> BEGIN NULL; END a;", "END a;", false},
        {"BEGIN <<a>> <<b>> BEGIN NULL; END A; END;", "  END A;", false},
        {"BEGIN <<a>> <<b>> LOOP EXIT; END LOOP a; END;", "  END LOOP a;", false},
        // A name that labels nothing here is still replaced by the label.
        {"BEGIN <<a>> <<b>> BEGIN NULL; END c; END;", "  END b;", false},
    };
    for (const Case& c : cases) {
        engine.ClearAlerts();
        auto run = Run(QString::fromLatin1(c.script));
        EXPECT_TRUE(Lines(*run).contains(QString::fromLatin1(c.endLine))) << c.script << "\n"
                                                                          << run->FormattedText().toStdString();
        EXPECT_EQ(!engine.Of(blockMismatch).isEmpty() || !engine.Of(loopMismatch).isEmpty(), c.mismatch) << c.script;
    }
}

TEST_F(StatementsTest, CaseWithoutElse)
{
    const QString guid = QStringLiteral("664B9DF3-49C9-42CB-A68C-15BCA6319081");
    walk.Options.KeywordCase = 1;
    walk.Options.IndentSize = 2;
    auto run = Run(QStringLiteral("BEGIN CASE x WHEN 1 THEN NULL; END CASE; END;"));
    EXPECT_EQ(engine.Of(guid).size(), 1);
    EXPECT_FALSE(ElementTag(run->XmlText(), QStringLiteral("case_statement")).isEmpty());
    EXPECT_FALSE(ElementTag(run->XmlText(), QStringLiteral("case_selector")).isEmpty());
    engine.ClearAlerts();
    Run(QStringLiteral("BEGIN CASE WHEN x = 1 THEN NULL; ELSE NULL; END CASE; END;"));
    EXPECT_TRUE(engine.Of(guid).isEmpty());
}

TEST_F(StatementsTest, CaseStatementLayout)
{
    walk.Options.KeywordCase = 1;
    walk.Options.IndentSize = 2;
    walk.Options.THEN_SameLine = true;
    auto run = Run(QStringLiteral("BEGIN CASE x WHEN 1 THEN NULL; NULL; ELSE NULL; END CASE; NULL; END;"));
    EXPECT_EQ(Lines(*run), (QStringList{"BEGIN", "  CASE x", "    WHEN 1 THEN", "      NULL;", "      NULL;", "    ELSE",
                                        "      NULL;", "  END CASE;", "  NULL;", "END;"}));
}

TEST_F(StatementsTest, ExitsInForLoopAreNumbered)
{
    auto run = Run(QStringLiteral("BEGIN FOR i IN 1 .. 3 LOOP EXIT; EXIT; END LOOP; END;"));
    const QString xml = run->XmlText();
    EXPECT_TRUE(xml.contains(QStringLiteral("scope_return_index=\"1\""))) << xml.toStdString();
    EXPECT_TRUE(xml.contains(QStringLiteral("scope_return_index=\"2\"")));
    EXPECT_EQ(engine.Of(QStringLiteral("D4DA25E4-CC16-4322-BFA3-FA155B086061")).size(), 2);
    EXPECT_EQ(engine.Of(QStringLiteral("797B2D44-0854-4A79-8834-E19FAAC9B067")).size(), 1);
}

TEST_F(StatementsTest, BackwardGoto)
{
    const QString guid = QStringLiteral("31B79364-89A1-4A39-B1BE-5FFE26897BE4");
    // Labels are declared in the label table of the block's code object, which
    // only a walk with statistics makes.
    TRecordingStatistics stats;
    walk.BeforeDump = [&stats](Tcompilation* root) { root->Analyser()->setWalkStatistics(&stats); };
    auto run = Run(QStringLiteral("BEGIN <<l1>> NULL; GOTO l1; END;"));
    Tblock_statement* block = run->Root()->fcomp_units->ItemAt(0)->funit->fblock_statement;
    EXPECT_TRUE(block->LocalLabels->SearchName(QStringLiteral("L1"), true));
    EXPECT_EQ(engine.Of(guid).size(), 1);
    engine.ClearAlerts();
    Run(QStringLiteral("BEGIN GOTO l2; <<l2>> NULL; END;"));
    EXPECT_TRUE(engine.Of(guid).isEmpty());
    EXPECT_EQ(engine.Of(QStringLiteral("8EB497C9-0538-4B7F-8F9E-CAC66B7E43E1")).size(), 1);
}

TEST_F(StatementsTest, NullStatementKeywordCaseAndFinding)
{
    walk.Options.KeywordCase = 1;
    auto run = Run(QStringLiteral("begin null; end;"));
    EXPECT_TRUE(Lines(*run).contains(QStringLiteral("  NULL;")));
    EXPECT_EQ(engine.Of(QStringLiteral("894B2A06-A5B7-4420-871D-ACA3066EA4B9")).size(), 1);
    engine.ClearAlerts();
    walk.AnalysisEnabled = false;
    auto quiet = Run(QStringLiteral("begin null; end;"));
    EXPECT_TRUE(Lines(*quiet).contains(QStringLiteral("  NULL;")));
    EXPECT_TRUE(engine.findings.empty());
}

TEST_F(StatementsTest, IfThenExitAndNestedLoopLabels)
{
    const QString ifExit = QStringLiteral("110C67B1-5572-4228-9F2A-D0CF6CB6814D");
    const QString nested = QStringLiteral("F65FB0A2-921E-4A1F-8253-7341DD17D420");
    struct Case {
        const char* text;
        int ifExitFindings;
        int nestedFindings;
    } cases[] = {
        {"BEGIN LOOP IF x THEN EXIT; END IF; END LOOP; END;", 1, 0},
        {"BEGIN LOOP IF x THEN EXIT; NULL; END IF; END LOOP; END;", 0, 0},
        {"BEGIN LOOP <<l2>> LOOP EXIT; END LOOP; EXIT; END LOOP; END;", 0, 1},
        {"BEGIN <<l1>> LOOP LOOP EXIT; END LOOP; EXIT; END LOOP; END;", 0, 1},
        {"BEGIN LOOP LOOP EXIT; END LOOP; EXIT; END LOOP; END;", 0, 0},
    };
    walk.Options.ACO_CR_END_Labeled_LOOP = false;
    walk.Options.ACO_CR_EXIT_labeled_loop = false;
    walk.ReviewEngine = &engine;
    for (const Case& c : cases) {
        engine.ClearAlerts();
        auto run = RunWalk(QString::fromLatin1(c.text), walk);
        ASSERT_TRUE(run->Ok()) << run->Error.toStdString();
        EXPECT_EQ(engine.Of(ifExit).size(), c.ifExitFindings) << c.text;
        EXPECT_EQ(engine.Of(nested).size(), c.nestedFindings) << c.text;
    }
}

TEST_F(StatementsTest, CaseBranchWithOneStatementOnTheThenLine)
{
    walk.Options.KeywordCase = 1;
    walk.Options.IndentSize = 2;
    walk.Options.THEN_SameLine = true;
    walk.Options.CASEstmt_RunStmt_SameLine = true;
    auto run = Run(QStringLiteral("BEGIN CASE x WHEN 1 THEN NULL; WHEN 2 THEN NULL; NULL; ELSE NULL; END CASE; END;"));
    EXPECT_EQ(Lines(*run), (QStringList{"BEGIN", "  CASE x", "    WHEN 1 THEN NULL;", "    WHEN 2 THEN", "      NULL;",
                                        "      NULL;", "    ELSE NULL;", "  END CASE;", "END;"}));
}

TEST_F(StatementsTest, AndOrStyleOfAnAssignmentFollowsWhetherTheWholeFits)
{
    const QString script = QStringLiteral(
        "BEGIN\nb := x = 1 AND y = 2;\nok := first_value_name = 1 AND second_value_name = 2 AND third_value_name = 3;\n"
        "END;\n");
    struct Case {
        int style;
        QStringList lines;
    } cases[] = {
        // The style that follows the assignment stacks every operator of a source that overflows.
        {2,
         {"BEGIN", "  b := x = 1 AND y = 2;", "  ok := first_value_name = 1", "        AND second_value_name = 2",
          "        AND third_value_name = 3;", "END;"}},
        {0,
         {"BEGIN", "  b := x = 1 AND y = 2;", "  ok := first_value_name = 1 AND second_value_name = 2",
          "        AND third_value_name = 3;", "END;"}},
    };
    for (const Case& c : cases) {
        walk.Options.AndOrStyle = c.style;
        walk.Options.RightMargin = 60;
        walk.Options.IndentSize = 2;
        walk.Options.KeywordCase = 1;
        EXPECT_EQ(Lines(*Run(script)), c.lines) << "AndOrStyle " << c.style;
    }
}

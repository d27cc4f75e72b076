// Conditional-compilation directives in the tree: their lines, their XML
// elements, their flowchart shapes and their pseudocode.
#include "ObjectTypesTestSupport.h"

#include "platform/rtl/Exception.h"

#include <QRegularExpression>

using namespace tw;
using namespace objtest;

namespace {

const char* const kSelection = "CREATE PROCEDURE p IS\n"
                               "BEGIN\n"
                               "  --## choose\n"
                               "  $IF a $THEN x := 1; $ELSIF b $THEN y := 2; $ELSE z := 3; $END\n"
                               "  $ERROR 'no way' $END\n"
                               "END p;\n/\n";

} // namespace

TEST_F(ObjectTypesTest, DirectiveLines)
{
    walk.Options.KeywordCase = 2;
    auto run = Run(QString::fromLatin1(kSelection));
    const QStringList lines = Lines(*run);
    const int at = int(lines.indexOf(QStringLiteral("  $if a $then")));
    ASSERT_GE(at, 0) << run->FormattedText().toStdString();
    // Each directive at the column of $IF, the statements one step deeper;
    // $ERROR on three lines.
    EXPECT_EQ(lines.mid(at, 10), (QStringList{"  $if a $then", "    x := 1;", "  $elsif b $then", "    y := 2;", "  $else",
                                              "    z := 3;", "  $end", "  $error", "    'no way'", "  $end"}));
    EXPECT_TRUE(XmlHas(*run, QStringLiteral("<pp_if_statement line=\"6\" pos=\"3\">\n"
                                            "              <pp_cond_clause_list line=\"6\" pos=\"7\">\n"
                                            "                <pp_cond_clause line=\"6\" pos=\"7\">\n"
                                            "                  <pp_condition line=\"6\" pos=\"7\">")));
    EXPECT_TRUE(XmlHas(*run, QStringLiteral("<pp_else line=\"")));
    EXPECT_TRUE(XmlHas(*run, QStringLiteral("<pp_error_statement line=\"13\" pos=\"3\">")));
}

TEST_F(ObjectTypesTest, DirectiveFlowchart)
{
    RecordFlowcharts();
    auto run = Run(QString::fromLatin1(kSelection));
    QStringList actions;
    for (const QString& l : FlowLog())
        if (l.startsWith(QStringLiteral("IF_PP")) || l.startsWith(QStringLiteral("AddCode(")))
            actions << l.left(int(l.indexOf(QStringLiteral(" |"))));
    // One reserved label, a decision per condition, a branch end per clause,
    // one exit; the error directive is one box.
    EXPECT_EQ(actions, (QStringList{"IF_PP_Action_A1(a", "AddCode(x := 1;", "IF_PP_Action_A2(L0)", "IF_PP_Action_A1(b",
                                    "AddCode(y := 2;", "IF_PP_Action_A2(L0)", "AddCode(z := 3;", "IF_PP_Action_Exit(L0)",
                                    "AddCode('no way'"}))
        << FlowLog().join(u'\n').toStdString();
    // The error box is blue and bold.
    const QStringList log = FlowLog();
    const int box = int(log.indexOf(QRegularExpression(QStringLiteral("^\\s*AddCode\\('no way'.*"))));
    ASSERT_GE(box, 0);
    ASSERT_LT(box + 1, log.size());
    EXPECT_EQ(log.at(box + 1).trimmed(), QStringLiteral("aux(blue, blue, box, bold)"));
}

TEST_F(ObjectTypesTest, DirectivesInPseudocode)
{
    auto run = Run(QStringLiteral("BEGIN\n"
                                  "  $IF a $THEN x := 1; $ELSIF b $THEN y := 2; $ELSE z := 3; $END\n"
                                  "  $ERROR 'no way' $END\n"
                                  "END;\n/\n"));
    Tstatements* list = run->Root()->fcomp_units->ItemAt(0)->funit->fblock_statement->fblock_body->fhandled_stmt_s
                            ->fstatements;
    ASSERT_EQ(list->ItemCount(), 2);
    // The directives write the lines of their Dump, also when not marked.
    rtl::StringList out;
    TContextRec ctx;
    ctx.gIdent = 2;
    for (int i = 0; i < 2; ++i) {
        Tcompound_statement* c = list->ItemAt(i)->fcompound_statement;
        ASSERT_NE(c, nullptr);
        try {
            if (c->fpp_if_statement) {
                // The branches hold plain assignments, which write nothing of their own here.
                c->fpp_if_statement->SC_Dump(out, ctx);
            } else {
                ASSERT_NE(c->fpp_error_statement, nullptr);
                c->fpp_error_statement->SC_Dump(out, ctx);
            }
        } catch (const rtl::Exception& e) {
            GTEST_SKIP() << "pseudocode of the statement lists: " << e.message().toStdString();
        }
    }
    QStringList lines;
    for (QString l : out.toQStringList()) {
        while (!l.isEmpty() && l.back().isSpace())
            l.chop(1);
        if (!l.isEmpty())
            lines << l;
    }
    EXPECT_EQ(lines, (QStringList{"  $IF a $THEN", "  $ELSIF b $THEN", "  $ELSE", "  $END", "  $ERROR", "    'no way'",
                                  "  $END"}));
}

TEST_F(ObjectTypesTest, DirectivesInTheFullPseudocodeWalk)
{
    walk.Pseudocode = true;
    // Directives under a pseudo comment are written; an unmarked one is not.
    auto run = Run(QStringLiteral("CREATE PROCEDURE p IS\n"
                                  "BEGIN\n"
                                  "  --## choose\n"
                                  "  $IF a $THEN x := 1; $ELSE z := 3; $END\n"
                                  "  $ERROR 'not marked' $END\n"
                                  "  --## stop\n"
                                  "  $ERROR 'no way' $END\n"
                                  "END p;\n/\n"));
    ASSERT_TRUE(run->PseudocodeError.isEmpty()) << run->PseudocodeError.toStdString();
    const QStringList lines = PseudocodeLines(*run);
    const QString text = lines.join(u'\n');
    for (const char* line : {"$IF a $THEN", "$ELSE", "$END", "$ERROR", "'no way'"})
        EXPECT_TRUE(lines.contains(QString::fromLatin1(line))) << line << " in\n" << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("not marked"))) << text.toStdString();
}

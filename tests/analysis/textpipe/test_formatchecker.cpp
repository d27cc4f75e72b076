#include "analysis/FormatChecker.h"

#include "PrintQt.h"

#include <gtest/gtest.h>

using namespace tw;

namespace {

rtl::StringList Lines(const QString& text)
{
    return rtl::StringList(text.split('\n'));
}

struct Checked {
    bool same = false;
    TFormatChecker checker;
};

void RunCheck(TFormatChecker& c, const QString& source, const QString& formatted, bool preproc = false)
{
    c.SetSources(Lines(source), Lines(formatted), preproc);
    c.SetCommentStorageMode(csmOff);
}

TCheckItem* HandItem(TCheckCollection& col, int line, int column, const QString& before, const QString& token,
                     const QString& after)
{
    TCheckItem* it = col.Add();
    it->yyFmt.Pos = TTokenPosition{column, line};
    it->yyFmt.BeforeToken = before;
    it->yyFmt.NotMatchingToken = token;
    it->yyFmt.AfterToken = after;
    it->setValid(true);
    return it;
}

} // namespace

TEST(FormatChecker, InsertedLabelIsOneValidFix)
{
    TFormatChecker c;
    RunCheck(c, "END;", "END p;");
    EXPECT_FALSE(c.Check());
    ASSERT_EQ(c.CheckResults.Count(), 1);
    TCheckItem* it = c.CheckResults.Item(0);
    EXPECT_TRUE(it->Valid());
    EXPECT_FALSE(it->AutofixedLabelTypo());
    EXPECT_EQ(it->yyFmt.NotMatchingToken, "p");
    EXPECT_EQ(it->yyFmt.BeforeToken, "END");
    EXPECT_EQ(it->yyFmt.AfterToken, ";");
    EXPECT_EQ(it->yyFmt.Pos, (TTokenPosition{4, 1}));
    EXPECT_TRUE(c.AutofixesValid());

    rtl::StringList text = Lines("END;");
    EXPECT_TRUE(c.CheckResults.ApplyAutofixes(text));
    EXPECT_EQ(text[0], "END p;");
    EXPECT_TRUE(it->Applied());
    EXPECT_EQ(it->InsertedTokenLength(), 2);
}

TEST(FormatChecker, FixAppliesToTheUnformattedTextByItsSourcePosition)
{
    const QString source = "CREATE PROCEDURE p IS\nBEGIN\n  NULL;\n  END;";
    TFormatChecker c;
    RunCheck(c, source, "CREATE PROCEDURE p IS\nBEGIN\n   NULL;\nEND p;");
    EXPECT_FALSE(c.Check());
    ASSERT_EQ(c.CheckResults.Count(), 1);
    TCheckItem* it = c.CheckResults.Item(0);
    ASSERT_TRUE(it->Valid());
    // Without formatting the analyzer points every item at its source position.
    it->yyFmt.Pos = it->yyNonFmt.Pos;
    rtl::StringList text = Lines(source);
    EXPECT_TRUE(c.CheckResults.ApplyAutofixes(text));
    EXPECT_EQ(text[3], "  END p;");
    EXPECT_EQ(c.LinesCorrespondence, TLinesCorrespondence({1, 2, 3, 4}));
}

TEST(FormatChecker, IdenticalStreamsAndTheLineMap)
{
    TFormatChecker c;
    RunCheck(c, "\nBEGIN\n  x := 1; y := 2;\n\n  NULL;\nEND;",
             "BEGIN\n   x := 1;\n   y := 2;\n   NULL;\nEND;");
    EXPECT_TRUE(c.Check());
    EXPECT_EQ(c.CheckResults.Count(), 0);
    // Each source line maps to the line of its last token. Blank lines stay unknown: the
    // first would map to line 0, and the gap of line 4 has no counterpart in the output.
    EXPECT_EQ(c.LinesCorrespondence, TLinesCorrespondence({-1, 1, 3, -1, 4, 5}));
    EXPECT_GT(c.TokensCorrespondence.Count(), 0);
}

TEST(FormatChecker, GapsOfTheSameSizeAreFilled)
{
    TFormatChecker c;
    RunCheck(c, "BEGIN\n\n  NULL;\nEND;", "BEGIN\n\n   NULL;\nEND;");
    EXPECT_TRUE(c.Check());
    EXPECT_EQ(c.LinesCorrespondence, TLinesCorrespondence({1, 2, 3, 4}));
}

TEST(FormatChecker, ReplacedTokenIsALabelTypo)
{
    TFormatChecker c;
    RunCheck(c, "BEGIN\n  NULL;\nEND q;", "BEGIN\n  NULL;\nEND p;");
    EXPECT_FALSE(c.Check());
    ASSERT_EQ(c.CheckResults.Count(), 1);
    EXPECT_TRUE(c.CheckResults.Item(0)->AutofixedLabelTypo());
    EXPECT_EQ(c.CheckResults.Item(0)->yyFmt.NotMatchingToken, "p");
    // Looking ahead kept the line count of both sides.
    EXPECT_EQ(c.LinesCorrespondence, TLinesCorrespondence({1, 2, 3}));
}

TEST(FormatChecker, LookAheadAcrossLinesKeepsLineNumbers)
{
    TFormatChecker c;
    RunCheck(c, "BEGIN\n  a\n  b;\n  c;\nEND;", "BEGIN\n  z\n  b;\n  c;\nEND;");
    EXPECT_FALSE(c.Check());
    ASSERT_EQ(c.CheckResults.Count(), 1);
    EXPECT_TRUE(c.CheckResults.Item(0)->AutofixedLabelTypo());
    EXPECT_EQ(c.LinesCorrespondence, TLinesCorrespondence({1, 2, 3, 4, 5}));
}

TEST(FormatChecker, MultiLineTokensCompareByTrimmedLines)
{
    EXPECT_FALSE(TFormatChecker::TokensDiffer("'A\r\n   B'", "'A\n B'"));
    EXPECT_TRUE(TFormatChecker::TokensDiffer("'A\r\nB'", "'A B'"));
    EXPECT_TRUE(TFormatChecker::TokensDiffer("X", "Y"));
}

TEST(FormatChecker, PreprocessedSources)
{
    TFormatChecker c;
    TPreprocessor vars;
    vars.VarAddValue("N", "10");
    c.setPreprocessorVarTable(vars.VarTable());
    RunCheck(c, "BEGIN\n  x := &n;\nEND;", "BEGIN\n   x := 10;\nEND;", true);
    EXPECT_TRUE(c.Check());
}

TEST(CheckItems, TwoFixesOnOneLineInEitherOrder)
{
    TCheckCollection forward;
    HandItem(forward, 1, 9, "END LOOP", "l", ";");
    HandItem(forward, 1, 14, "END", "b", ";");
    rtl::StringList a = Lines("END LOOP; END;");
    EXPECT_TRUE(forward.ApplyAutofixes(a));

    TCheckCollection backward;
    TCheckItem* first = HandItem(backward, 1, 9, "END LOOP", "l", ";");
    TCheckItem* second = HandItem(backward, 1, 14, "END", "b", ";");
    rtl::StringList b = Lines("END LOOP; END;");
    EXPECT_TRUE(backward.ApplyAutofixes(b, {second, first}));
    EXPECT_EQ(a[0], "END LOOP l; END b;");
    EXPECT_EQ(b[0], a[0]);
}

TEST(CheckItems, EditedLineIsNotFixed)
{
    TCheckCollection col;
    TCheckItem* it = HandItem(col, 2, 9, "END LOOP", "l", ";");
    rtl::StringList text = Lines("BEGIN\nEND WHILE;");
    EXPECT_FALSE(col.ApplyAutofixes(text));
    EXPECT_FALSE(it->Applied());
    EXPECT_EQ(text[1], "END WHILE;");
    // A line outside the text is no match either.
    it->yyFmt.Pos.y = 9;
    EXPECT_FALSE(col.ApplyAutofixes(text));
}

TEST(CheckItems, RevertAndDisplay)
{
    TCheckCollection col;
    TCheckItem* it = HandItem(col, 1, 7, "END", "p", ";");
    it->yyFmt.CodeLine = "   END p;";
    rtl::StringList formatted = Lines("   END p;");
    it->RevertFmtString(formatted);
    EXPECT_EQ(formatted[0], "   END;");
    EXPECT_EQ(it->yyNonFmt.CodeLine, "END;");
    QStringList shown;
    it->ToStrings(shown, false, 0);
    EXPECT_EQ(shown, QStringList({"  0001", "Different tokens", "1", "7", "END;", "END p;"}));
}

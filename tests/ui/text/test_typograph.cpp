#include "ui/text/HtmlTypograph.h"

#include <gtest/gtest.h>

using tw::ui::THTMLTypograph;

namespace {

const QString kNbsp = QString(QChar(0x00A0));

struct TypographTest : ::testing::Test {
    void SetUp() override { THTMLTypograph::ResetFailureForTest(); }
    void TearDown() override { THTMLTypograph::ResetFailureForTest(); }
    THTMLTypograph t;
};

} // namespace

TEST_F(TypographTest, GroupsTheLastTwoWordsOfAParagraph)
{
    EXPECT_EQ(t.Process("<html><p>Alpha beta gamma</p>"),
              "<html>\r\n<p>Alpha <font nowrap=\"yes\">beta" + kNbsp + "gamma</font></p>");
}

TEST_F(TypographTest, ElementAndTextRules)
{
    struct Case { QString in, out; };
    const Case cases[] = {
        // the bold word before the full stop is grouped inside the bold element
        {"<html><p>Open the <b>main window</b>.</p>",
         "<html>\r\n<p>Open the <b><font nowrap=\"yes\">main" + kNbsp + "window</font></b>.</p>"},
        // a trailing separator gives an empty last piece and a trailing space in the group
        {"<html><p>one two three </p>",
         "<html>\r\n<p>one two <font nowrap=\"yes\">three" + kNbsp + " </font></p>"},
        // tabs and line breaks before the group become spaces; CR LF gives an empty piece
        {"<html><p>a\tb\r\nc d</p>", "<html>\r\n<p>a b  <font nowrap=\"yes\">c" + kNbsp + "d</font></p>"},
        // every block tag, in document order
        {"<html><h1>Big title</h1><ul><li>x y</li></ul>",
         "<html>\r\n<h1><font nowrap=\"yes\">Big" + kNbsp + "title</font></h1><ul><li><font nowrap=\"yes\">x" + kNbsp
             + "y</font></li></ul>"},
        // an already protected group is left alone
        {"<html><p><font nowrap=\"yes\">a b</font></p>", "<html>\r\n<p><font nowrap=\"yes\">a b</font></p>"},
        // the head keeps its attributes; entities come back as characters
        {"<html lang=\"en\"><p>x&nbsp;y &amp; z</p>",
         "<html lang=\"en\">\r\n<p>x" + kNbsp + "y <font nowrap=\"yes\">&amp;" + kNbsp + "z</font></p>"},
        // "<typography>" is removed before the pass
        {"<html><TYPOGRAPHY><p>a b</p>", "<html>\r\n<p><font nowrap=\"yes\">a" + kNbsp + "b</font></p>"},
    };
    for (const Case& c : cases) {
        THTMLTypograph fresh;
        EXPECT_EQ(fresh.Process(c.in), c.out) << c.in.toStdString();
    }
}

TEST_F(TypographTest, TextsLeftUnchanged)
{
    const QString texts[] = {
        "<html><no_typography><p>Alpha beta gamma</p>",
        "<html><b>Alpha beta gamma</b>",
        "plain words here",
        "<html><p>Single</p>",
    };
    for (const QString& s : texts)
        EXPECT_EQ(t.Process(s).remove("<html>\r\n").remove("<html>"), QString(s).remove("<html>"))
            << s.toStdString();
    // the first two need no document at all
    EXPECT_EQ(t.documentsBuilt(), 1);
}

TEST_F(TypographTest, OneWordParagraphSuppressesTheLineFallback)
{
    // the paragraph counts as processed, so the loose line after it is not touched
    EXPECT_EQ(t.Process("<html><p>Single</p>loose words here"), "<html>\r\n<p>Single</p>loose words here");
}

TEST_F(TypographTest, LineFallbackGroupsLinesEndingInBreaks)
{
    EXPECT_EQ(t.Process("<html>first line<br>second line"),
              "<html>\r\n<font nowrap=\"yes\">first" + kNbsp + "line</font><br><font nowrap=\"yes\">second" + kNbsp
                  + "line</font>");
    THTMLTypograph other;
    // a <b> line directly followed by <br> is grouped, one followed by text is skipped
    EXPECT_EQ(other.Process("<html><b>a b</b><br><i>c d</i>e"),
              "<html>\r\n<b><font nowrap=\"yes\">a" + kNbsp + "b</font></b><br><i>c d</i>e");
}

TEST_F(TypographTest, SecondIdenticalInputComesFromTheCache)
{
    const QString in = "<html><p>Alpha beta gamma</p>";
    const QString first = t.Process(in);
    EXPECT_EQ(t.Process(in), first);
    EXPECT_EQ(t.documentsBuilt(), 1);
    t.Process("<html><p>other words</p>");
    EXPECT_EQ(t.documentsBuilt(), 2);
    t.setCacheEnabled(false);
    t.Process("<html><p>other words</p>");
    EXPECT_EQ(t.documentsBuilt(), 3);
}

TEST_F(TypographTest, BlockTagTest)
{
    struct Case { const char* text; bool expected; };
    const Case cases[] = {{"<P>", true}, {"<p class=x>", true}, {"<pre>", false}, {"<h5>", true}, {"<h6>", false},
                          {"<LI>", true}, {"<link>", true}, {"<BR/>", true}, {"<b>", false}, {"<p", false}};
    for (const Case& c : cases)
        EXPECT_EQ(THTMLTypograph::HasBlockTag(c.text), c.expected) << c.text;
}

TEST_F(TypographTest, AFailureSwitchesThePassOffForTheProcess)
{
    THTMLTypograph::FailNextLoadForTest();
    const QString in = "<html><p>Alpha beta gamma</p>";
    EXPECT_EQ(t.Process(in), in);
    ASSERT_TRUE(THTMLTypograph::TypographFailed());
    EXPECT_TRUE(THTMLTypograph::TypographErrorLog().startsWith(
        "LoadDoc (\\Create varray\\Assign to varray\\Doc write) :: "));
    THTMLTypograph other;
    EXPECT_EQ(other.Process(in), in);
    EXPECT_EQ(other.documentsBuilt(), 0);
    EXPECT_TRUE(THTMLTypograph::InitializationFailureMessage().startsWith(
        "Typograph initialization failure.\r\nError: LoadDoc ("));
}

#include "ui/text/KvrShrink.h"

#include <gtest/gtest.h>

using tw::ui::TCharCountMeasurer;
using tw::ui::TKvrShrink;

namespace {
const TCharCountMeasurer plain(false);
const TCharCountMeasurer html(true);
} // namespace

TEST(Shrink, FileNameToLength)
{
    const QString name = "/abcdefghijklmnopqrst"; // the separator and a 20-character name
    QString path = QString(99, 'x') + name;
    ASSERT_EQ(path.size(), 120);
    const QString r = TKvrShrink::FileNameToLength(path, 90);
    EXPECT_EQ(r.size(), 90);
    EXPECT_EQ(r, path.left(66) + "..." + name);
    EXPECT_EQ(TKvrShrink::FileNameToLength(path, 120), path);
    EXPECT_EQ(TKvrShrink::FileNameToLength(QString(30, 'n'), 10), "..." + QString(30, 'n'));
}

TEST(Shrink, TextToWidth)
{
    EXPECT_EQ(TKvrShrink::TextToWidth("abcdef", plain, 6), "abcdef");
    EXPECT_EQ(TKvrShrink::TextToWidth("abcdef", plain, 5), "ab...");
    EXPECT_EQ(TKvrShrink::TextToWidth("abcdef", plain, 2), "...");
    EXPECT_EQ(TKvrShrink::FirstPartToWidth("abcdef...", "XY", plain, 8), "abc...XY");
}

TEST(Shrink, FileNameToWidth)
{
    const QString path = "C:\\Projects\\Alpha\\Scripts\\report.sql";
    // room for the head: 25 - 11 - 3 = 11 characters
    EXPECT_EQ(TKvrShrink::FileNameToWidth(path, plain, 25, TKvrShrink::sdRight), "C:\\Projects...\\report.sql");
    // the file name alone is wider: the tail stays whole
    EXPECT_EQ(TKvrShrink::FileNameToWidth(path, plain, 8, TKvrShrink::sdRight), "...\\report.sql");
    EXPECT_EQ(TKvrShrink::FileNameToWidth("abcdefgh", plain, 6, TKvrShrink::sdRight), "abc...");
    EXPECT_EQ(TKvrShrink::FileNameToWidth("abcdefgh", plain, 6, TKvrShrink::sdLeft), "...abc");
    EXPECT_EQ(TKvrShrink::FileNameToWidth(path, plain, 200, TKvrShrink::sdRight), path);
}

TEST(Shrink, HtmlTextToWidth)
{
    int w = -1;
    EXPECT_EQ(TKvrShrink::HTMLTextToWidth("<html>" + QString(50, 'z'), html, 2, w, TKvrShrink::sdRight),
              "<html>...");
    EXPECT_EQ(w, 3);
    // the closing tag goes first, then visible characters
    EXPECT_EQ(TKvrShrink::HTMLTextToWidth("<html><b>abcdef</b>", html, 5, w, TKvrShrink::sdRight),
              "<html><b>ab...");
    EXPECT_EQ(w, 5);
    EXPECT_EQ(TKvrShrink::HTMLTextToWidth("<html>ab&amp;", html, 3, TKvrShrink::sdRight), "<html>ab&amp;");
    EXPECT_EQ(TKvrShrink::HTMLTextToWidth("<html>abcdef", html, 5, TKvrShrink::sdLeft), "...<html>ab");
}

TEST(Shrink, HtmlFileNameNeverSplitsAtAClosingTag)
{
    const QString path = "<html>/home/user/projects/<b>report.sql</b>";
    int w = 0;
    const QString r = TKvrShrink::HTMLFileNameToWidth(path, html, 20, w);
    EXPECT_TRUE(r.endsWith("...<b>/report.sql</b>") || r.endsWith(".../<b>report.sql</b>")) << r.toStdString();
    EXPECT_TRUE(r.endsWith("/<b>report.sql</b>")) << r.toStdString();
    EXPECT_LE(w, 20);
    EXPECT_EQ(w, html.width(r));
    EXPECT_EQ(TKvrShrink::HTMLFileNameToWidth("<html>abcdefgh", html, 5), "<html>ab...");
}

TEST(Shrink, PanelWidth)
{
    const int edges[] = {100, 250, -1};
    EXPECT_EQ(TKvrShrink::PanelWidth(edges, 3, 0, 400, true, true), 100);
    EXPECT_EQ(TKvrShrink::PanelWidth(edges, 3, 1, 400, true, true), 150);
    EXPECT_EQ(TKvrShrink::PanelWidth(edges, 3, 2, 400, false, true), 150);
    EXPECT_EQ(TKvrShrink::PanelWidth(edges, 3, 2, 400, true, true), 138);
}

TEST(Shrink, HtmlClosingTagsFollowTheKeptText)
{
    // the plain words go first, then letters of the bold word; "</b>" stays in front of "..."
    EXPECT_EQ(TKvrShrink::HTMLTextToWidthClosingTags("<html><b>Bold</b> plain words", html, 6), "<html><b>Bo</b>...");
    // a closing tag whose opening tag was cut as well is dropped
    EXPECT_EQ(TKvrShrink::HTMLTextToWidthClosingTags("<html>ab<i>cd</i>", html, 5), "<html>a...");
    // an opening tag with attributes does not match its plain closing tag
    EXPECT_EQ(TKvrShrink::HTMLTextToWidthClosingTags("<html>x<font color=red>yz</font>", html, 4),
              "<html></font>...");
}

#include "analysis/CommentMerger.h"
#include "analysis/FormatChecker.h"

#include "PrintQt.h"

#include <gtest/gtest.h>

using namespace tw;

namespace {

rtl::StringList Lines(const QString& text)
{
    return rtl::StringList(text.split('\n'));
}

class RecordingEngine : public ICommentReviewSink {
public:
    QStringList enabled;
    QStringList alerts;   // "GUID line:col token"
    bool RuleEnabled(const QString& g) override { return enabled.contains(g); }
    void RaiseAlert(const QString& g, int line, int col, const QString& token) override
    {
        alerts << QStringLiteral("%1 %2:%3 %4").arg(g).arg(line).arg(col).arg(token);
    }
};

struct Merged {
    QStringList lines;
    TTokenCollection items;
};

// Gathers the comments of source against formatted and merges them.
QStringList Merge(const QString& source, const QString& formatted, TCommentMergerOptions opt = {},
                  ICommentReviewSink* engine = nullptr, TCommentMerger** keep = nullptr)
{
    static TFormatChecker checker;
    static std::unique_ptr<TCommentMerger> merger;
    merger = std::make_unique<TCommentMerger>(nullptr, opt);
    merger->DateTimeText = [] { return QStringLiteral("01.05.2024 12:00:00"); };
    merger->VersionText = [] { return QStringLiteral("1.2.3.4"); };
    merger->setCodeReviewEngine(engine);
    const rtl::StringList src = Lines(source);
    TSourceLines out(true);
    for (const QString& l : formatted.split('\n'))
        out.AddLine(l, 0);
    checker.GetComments(src, out, merger->SourceTokens, false, QStringLiteral("0123456789ABCDEF"));
    TSourceLines dest(true);
    merger->Merge_v2(out, dest);
    if (keep)
        *keep = merger.get();
    return dest.toQStringList();
}

} // namespace

TEST(CommentMerger, HeaderIsWrittenOnceOverAnOldOne)
{
    TCommentMergerOptions opt;
    opt.TagLine = 1;
    opt.TagLineText = "tag";
    const QString source = "/*  Formatted on 01.01.2020 10:00:00 (Tarnwell ver. 0.9.0.0 / c5.11.718 p1.5.551) old  */\n"
                           "\n"
                           "-- my procedure\n"
                           "CREATE PROCEDURE p IS\n"
                           "BEGIN\n"
                           "  NULL; -- nothing\n"
                           "END;";
    const QStringList got = Merge(source, "CREATE PROCEDURE p IS\nBEGIN\n   NULL;\nEND;", opt);
    const QString header = "/*  Formatted on 01.05.2024 12:00:00 (Tarnwell ver. 1.2.3.4 / c5.11.718 p1.5.551) tag  */";
    EXPECT_EQ(got, QStringList({"", header, "", "-- my procedure", "", "CREATE PROCEDURE p IS", "BEGIN",
                                "   NULL;  -- nothing", "END;"}));
    // Merging the merged text again still gives one header.
    const QStringList twice = Merge(got.join('\n'), "CREATE PROCEDURE p IS\nBEGIN\n   NULL;\nEND;", opt);
    EXPECT_EQ(twice.filter("(Tarnwell ver").size(), 1);
    EXPECT_EQ(twice, got);
}

TEST(CommentMerger, AHeadingsCommentsAreGatheredAsIfMoreFollowed)
{
    // The gathering ends past the last line that may start a comment; the
    // items are the ones a walk to the end of the text gives.
    QString code = "-- heading\n/* a block\n   over lines */\nCREATE PROCEDURE p IS\nBEGIN\n  x := 1; -- tail\n";
    QString formatted = "CREATE PROCEDURE p IS\nBEGIN\n   x := 1;\n";
    for (int i = 0; i < 40; ++i) {
        code += "  x := x + 1;\n";
        formatted += "   x := x + 1;\n";
    }
    code += "END;";
    formatted += "END;";
    auto gather = [&](const QString& source) {
        TFormatChecker checker;
        TTokenCollection items;
        TSourceLines out(true);
        for (const QString& l : formatted.split('\n'))
            out.AddLine(l, 0);
        EXPECT_TRUE(checker.GetComments(Lines(source), out, items, false, QString()));
        QStringList r;
        for (int i = 0; i < items.Count(); ++i) {
            const TTokenItem& t = items.Item(i);
            r << QStringLiteral("%1 %2 %3:%4 %5:%6 %7 %8 %9 %10")
                     .arg(t.TokenNoBefore)
                     .arg(t.TokenNoAfter)
                     .arg(t.NotFormattedPos.y)
                     .arg(t.NotFormattedPos.x)
                     .arg(t.LineNo)
                     .arg(t.LinePosB)
                     .arg(int(t.CType))
                     .arg(t.FNLines)
                     .arg(t.BreakBefore)
                     .arg(t.comment_line);
        }
        return r;
    };
    const QStringList heading = gather(code);
    QStringList tailed = gather(code + "\n-- the end");
    ASSERT_EQ(heading.size(), 2) << heading.join('\n').toStdString();
    ASSERT_EQ(tailed.size(), 3);
    tailed.removeLast();
    EXPECT_EQ(heading, tailed);
}

TEST(CommentMerger, NoCommentsLeavesTheOutputAsItIs)
{
    EXPECT_EQ(Merge("begin null; end;", "BEGIN\n   NULL;\nEND;"), QStringList({"BEGIN", "   NULL;", "END;"}));
}

TEST(CommentMerger, OwnLineCommentTakesTheIndentOfTheNextCode)
{
    const QStringList got = Merge("BEGIN\n  x := 1;\n\n  -- about y\n  y := 2;\nEND;",
                                  "BEGIN\n   x := 1;\n   y := 2;\nEND;");
    EXPECT_EQ(got, QStringList({"BEGIN", "   x := 1;", "", "   -- about y", "   y := 2;", "END;"}));
}

TEST(CommentMerger, LineTailRightJustified)
{
    TCommentMergerOptions opt;
    opt.CommentsRightJustify = true;
    opt.RightMargin = 30;
    const QStringList got = Merge("BEGIN\n  x := 1; -- one\nEND;", "BEGIN\n   x := 1;\nEND;", opt);
    ASSERT_EQ(got.size(), 3);
    EXPECT_EQ(got[1].size(), 30);
    EXPECT_TRUE(got[1].startsWith("   x := 1;   "));
    EXPECT_TRUE(got[1].endsWith(" -- one"));
}

TEST(CommentMerger, LineCommentInsideALineBecomesABlockComment)
{
    EXPECT_EQ(Merge("SELECT a, -- first\n       b FROM t;", "SELECT a, b FROM t;"),
              QStringList({"SELECT a, /*-- first */ b FROM t;"}));
    EXPECT_EQ(TFormatChecker::LineCommentsToBlock("-- a\r\n  -- b /* c */"), "/*-- a\r\n     b    c    */");
}

TEST(CommentMerger, HintsBreakTheLineAndRaiseTheirRules)
{
    RecordingEngine engine;
    engine.enabled = {CommentRules::RuleHint, CommentRules::ChooseHint};
    const QStringList got =
        Merge("SELECT /*+ RULE PARALLEL(t 4) choose */ a FROM t;", "SELECT a FROM t;", {}, &engine);
    EXPECT_EQ(got, QStringList({"SELECT /*+ RULE PARALLEL(t 4) choose */", "a FROM t;"}));
    EXPECT_EQ(engine.alerts, QStringList({CommentRules::RuleHint + " 1:7 RULE", CommentRules::ChooseHint + " 1:7 CHOOSE"}));
}

TEST(CommentMerger, EndOfLineAndNestedCommentAlerts)
{
    RecordingEngine engine;
    engine.enabled = {CommentRules::EndOfLineComment, CommentRules::NestedComment};
    TCommentMerger* merger = nullptr;
    Merge("/* outer /* inner */\nBEGIN\n  x := 1; -- tail\nEND;", "BEGIN\n   x := 1;\nEND;", {}, &engine, &merger);
    ASSERT_EQ(engine.alerts.size(), 2);
    EXPECT_TRUE(engine.alerts[0].startsWith(CommentRules::NestedComment + " 1:")) << engine.alerts[0].toStdString();
    // The anchor ends its formatted line, so the column is corrected to 1.
    EXPECT_EQ(engine.alerts[1], CommentRules::EndOfLineComment + " 2:1 -- tail");
    // The directives of every comment were handed to the suppression ranges.
    auto* log = dynamic_cast<TCommentDirectiveLog*>(&merger->CRSuppressedViolationRanges());
    ASSERT_NE(log, nullptr);
    ASSERT_EQ(log->Entries.size(), 2);
    EXPECT_EQ(log->Entries[1].Text, "-- tail");
    EXPECT_EQ(log->Entries[1].LineNo, 4);   // the merged line
}

TEST(CommentMerger, AlertsWithoutFormattingUseSourcePositions)
{
    RecordingEngine engine;
    engine.enabled = {CommentRules::EndOfLineComment};
    TCommentMerger* merger = nullptr;
    const QString src = "BEGIN\n  x := 1; -- tail\nEND;";
    Merge(src, "BEGIN\n   x := 1;\nEND;", {}, nullptr, &merger);
    merger->setCodeReviewEngine(&engine);
    merger->GenerateCRAlertsFromComments(Lines(src));
    EXPECT_EQ(engine.alerts, QStringList{CommentRules::EndOfLineComment + " 2:11 -- tail"});
    auto* log = dynamic_cast<TCommentDirectiveLog*>(&merger->CRSuppressedViolationRanges());
    ASSERT_EQ(log->Entries.size(), 1);
    EXPECT_EQ(log->Entries[0].LineNo, 2);
}

TEST(CommentMerger, Helpers)
{
    QStringList lines = {"-- keep", "", "/* x (Tarnwell core 1) */", "", "", "-- after"};
    TCommentMerger::RemoveOldHeader(lines);
    EXPECT_EQ(lines, QStringList({"-- keep", "-- after"}));
    EXPECT_EQ(TCommentMerger::GetCommentEndIndent("/* a\r\n     b\r\n   */ x"), 2);
    EXPECT_EQ(TCommentMerger::GetCommentEndIndent("/* a */"), 0);
    EXPECT_EQ(TCommentMerger::IndentOfLineFrom(rtl::StringList(QStringList{"x", "  ", "    y"}), 1), 4);
    EXPECT_EQ(TFormatChecker::FindNextCommentStart({5, 1}, {"a -- b /* c", "x /* y"}), (TTokenPosition{8, 1}));
    EXPECT_EQ(TFormatChecker::FindNextCommentStart({9, 1}, {"a -- b /* c", "x -- y"}), (TTokenPosition{3, 2}));
    EXPECT_EQ(TFormatChecker::FindNextCommentStart({2, 1}, {"a"}), (TTokenPosition{2, 1}));
    EXPECT_TRUE(GetExeFullVersion().count('.') >= 3);
}

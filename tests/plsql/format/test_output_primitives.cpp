// The formatter's output steps: line building, blank lines, brackets, operators
// and wrapping, reading the output back, and the small text routines.
#include "FormatTestSupport.h"
#include "plsql/format/OutputPrimitives.h"

using namespace tw;
using namespace twformattest;

namespace {

// A line mark that counts how many marks are alive.
struct CountedMark : TListObject {
    static int alive;
    CountedMark() { ++alive; }
    ~CountedMark() override { --alive; }
};
int CountedMark::alive = 0;

} // namespace

using OutputPrimitives = FormatFixture;

TEST_F(OutputPrimitives, LineBuildingOnEmptyAndFilledLists)
{
    rtl::StringList dst;
    AppendSpaceToLastLine(dst);
    AddLineAfterNonEmpty(dst);
    DropBlankLastLine(dst);
    EXPECT_EQ(dst.count(), 0);
    EXPECT_EQ(CurrentOutputPosition(dst), (TTokenPosition{1, 1}));
    EXPECT_EQ(GetLastLine(dst), QString());
    AppendToLastLine(dst, QString(), false);
    EXPECT_EQ(dst.count(), 0);
    AppendToLastLine(dst, QStringLiteral("begin"), false);
    EXPECT_EQ(Text(dst), QStringList{"begin"});

    // A bare LF splits the text; the first piece extends the last line.
    AppendToLastLine(dst, QStringLiteral(" x\ny"), false);
    EXPECT_EQ(Text(dst), (QStringList{"begin x", "y"}));
    // A text that ends with CR LF leaves an empty line for the next text.
    AppendToLastLine(dst, QStringLiteral(";\r\n"), false);
    EXPECT_EQ(Text(dst), (QStringList{"begin x", "y;", ""}));
    AppendToLastLine(dst, QString(), true);
    EXPECT_EQ(dst.count(), 4);
    EXPECT_EQ(CurrentOutputPosition(dst), (TTokenPosition{1, 4}));

    rtl::StringList e;
    AddEmptyLineIfNeeded(e);
    EXPECT_EQ(Text(e), QStringList{""});

    rtl::StringList m = Lines({"a := 1"});
    AddMultilineText(m, QStringLiteral(" +\r\n2\r\n3"));
    EXPECT_EQ(Text(m), (QStringList{"a := 1 +", "2", "3"}));

    rtl::StringList s = Lines({"x   "});
    AppendSpaceToLastLine(s);
    EXPECT_EQ(Text(s), QStringList{"x "});
    EXPECT_EQ(TrimLastLineForSpace(s), QStringLiteral(" "));
    EXPECT_EQ(Text(s), QStringList{"x"});
    AddIndentedLine(s, 3);
    EXPECT_EQ(s[1], QStringLiteral("   "));
    DropBlankLastLine(s);
    EXPECT_EQ(Text(s), QStringList{"x"});
}

TEST_F(OutputPrimitives, SeparatingLinesNeverMakeTwoBlankLines)
{
    rtl::StringList a = Lines({"x", "    "});
    AddEmptyLineIfNeeded(a);  // the blank line stays the separator, the new one keeps the indentation
    EXPECT_EQ(Text(a), (QStringList{"x", "    ", "    "}));
    rtl::StringList b = Lines({"x", "", ""});
    AddEmptyLineIfNeeded(b);
    EXPECT_EQ(b.count(), 3);
    rtl::StringList c = Lines({"x", "y"});
    AddEmptyLineIfNeeded(c);
    EXPECT_EQ(Text(c), (QStringList{"x", "y", ""}));

    opt.LF_SubprogramGap = 2;
    TContextRec ctx;
    ctx.gIdent = 2;
    rtl::StringList gap = Lines({"  end p1;"});
    AddBlankLinesBeforeBody(gap, ctx, true, true);
    EXPECT_EQ(Text(gap), (QStringList{"  end p1;", "", "    "}));
    EXPECT_EQ(ctx.gIdent, 4);
    rtl::StringList sep = Lines({"is"});
    AddBlankLinesBeforeBody(sep, ctx, true, false);
    EXPECT_EQ(Text(sep), (QStringList{"is", "", "      "}));
}

TEST_F(OutputPrimitives, LimitBlankLinesKeepsMarksAndDropsThePlaceholder)
{
    rtl::StringList l = Lines({"a", "", "  ", "", "b", "end " + kNoFormatMarker + ";", kNoFormatMarker, "", "c"});
    auto* moved = new CountedMark;
    auto* kept = new CountedMark;
    // Its line goes: the mark moves to the next line, which goes too; "b" has
    // a mark of its own, so the moved one is freed.
    l.setObjects(2, moved);
    l.setObjects(4, kept);
    LimitBlankLines(l, 1);
    EXPECT_EQ(Text(l), (QStringList{"a", "", "b", "end ;", "", "", "c"}));
    EXPECT_EQ(l.objects(2), kept);
    EXPECT_EQ(CountedMark::alive, 1);
    FreeListObjects(l);
    EXPECT_EQ(CountedMark::alive, 0);

    // Three blank lines become one.
    rtl::StringList t = Lines({"x", "", "", "", "y"});
    LimitBlankLines(t, 1);
    EXPECT_EQ(Text(t), (QStringList{"x", "", "y"}));

    // A list that does not own its objects keeps them.
    TOwnerStringList notOwning(false);
    notOwning.add(QStringLiteral("x"));
    notOwning.add(QString());
    CountedMark other;
    notOwning.addObject(QString(), &other);
    LimitBlankLines(notOwning, 1);
    EXPECT_EQ(notOwning.count(), 2);
    EXPECT_EQ(CountedMark::alive, 1);
}

// The blank lines of a multi-line literal (string, q-quoted, national) or
// comment are its text and stay; blank lines of the layout are limited.
TEST_F(OutputPrimitives, LimitBlankLinesKeepsTheLinesOfLiterals)
{
    rtl::StringList l = Lines({"v := 'one", "", "", "two';", "", "", "w := q'[a", "", "", "]' || nq'{", "", "", "}';",
                               "-- it's a comment", "", "", "/* c", "", "", "*/ x := 'it''s", "", "", "';", "", "", "e;"});
    LimitBlankLines(l, 1);
    EXPECT_EQ(Text(l), (QStringList{"v := 'one", "", "", "two';", "", "w := q'[a", "", "", "]' || nq'{", "", "", "}';",
                                    "-- it's a comment", "", "/* c", "", "", "*/ x := 'it''s", "", "", "';", "", "e;"}));
    const std::vector<bool> inside = LinesContinuingLiteral(Lines({"a := 'x", "y'", "b := \"q'\" || 1", "c"}));
    EXPECT_EQ(inside, (std::vector<bool>{false, true, false, false}));
}

TEST_F(OutputPrimitives, InstrumentationCallsAreRemoved)
{
    rtl::StringList l = Lines({"begin", "   ET_DEBUG.Enter('p');", "  x := 1;", "   ET_DEBUG.Trace('x',", "     x);",
                               "end;"});
    RemoveInstrumentationLines(l);
    EXPECT_EQ(Text(l), (QStringList{"begin", "  x := 1;", "end;"}));
}

TEST_F(OutputPrimitives, ReadingTheOutputBack)
{
    const rtl::StringList l = Lines({"  select a,", "         b", "    from t  "});
    EXPECT_EQ(JoinLinesRange(l, -1, 5), QStringLiteral("select a, b from t"));
    EXPECT_EQ(JoinLinesRange(l, 1, 1), QStringLiteral("b"));
    EXPECT_EQ(TextBetweenPositions(l, {3, 1}, {9, 1}), QStringLiteral("select"));
    EXPECT_EQ(TextBetweenPositions(l, {10, 1}, {9, 3}), QStringLiteral("a, b from"));
    EXPECT_EQ(GetLastLineTrimmed(l), QStringLiteral("from t"));
}

TEST_F(OutputPrimitives, IndentationAndBlankLineRules)
{
    struct Case {
        int mode, amount, identAfter;
        int spaces;
    } cases[] = {{0, 2, 6, 6}, {1, 2, 6, 4}, {2, 2, 2, 2}, {3, 2, 2, 4}, {2, 9, 0, 0}, {4, 3, 4, 7}, {7, 3, 4, 0}};
    for (const Case& c : cases) {
        TContextRec ctx;
        ctx.gIdent = 4;
        EXPECT_EQ(IndentText(ctx, c.mode, c.amount), IndentSpaces(c.spaces)) << "mode " << c.mode;
        EXPECT_EQ(ctx.gIdent, c.identAfter) << "mode " << c.mode;
    }
    EXPECT_EQ(IndentSpaces(-3), QString());
    EXPECT_EQ(IndentSpacesIf(false, 5), QString());
    EXPECT_EQ(IndentSpacesIf(true, 2), QStringLiteral("  "));

    TContextRec ctx;
    opt.LF_IF = true;
    opt.LF_IF_1st_level = true;
    ctx.IF_level = 1;
    EXPECT_TRUE(NeedBlankLineFor(5, ctx));
    ctx.IF_level = 2;
    EXPECT_FALSE(NeedBlankLineFor(5, ctx));
    opt.LF_IF_1st_level = false;
    EXPECT_TRUE(NeedBlankLineFor(5, ctx));
    ctx.BODY_level = 2;
    EXPECT_FALSE(NeedBlankLineFor(4, ctx));
    EXPECT_TRUE(NeedBlankLineFor(8, ctx));
    EXPECT_FALSE(NeedBlankLineFor(9, ctx));
}

TEST_F(OutputPrimitives, BracketStylesGiveTheFourSpellings)
{
    const char* expected[] = {"procedure1(par1, par2, par3);", "procedure1 (par1, par2, par3);",
                              "procedure1( par1, par2, par3 );", "procedure1 ( par1, par2, par3 );",
                              // an unknown style is the compact one: no bracket is dropped
                              "procedure1(par1, par2, par3);"};
    for (int style = 0; style <= 4; ++style) {
        opt.BracketsStyle = style == 4 ? 17 : style;
        rtl::StringList dst = Lines({"procedure1"});
        AppendToLastLine(dst, AddOpenParenthesis(dst), false);
        AppendToLastLine(dst, QStringLiteral("par1, par2, par3"), false);
        AppendToLastLine(dst, AddCloseParenthesis(dst), false);
        AppendToLastLine(dst, QStringLiteral(";"), false);
        EXPECT_EQ(dst[0], QString::fromLatin1(expected[style])) << "style " << style;
    }
}

TEST_F(OutputPrimitives, SpacesBetweenBracketsAndAfterOperators)
{
    opt.BracketsStyle = 0;
    auto nested = [this](bool between) {
        opt.BracketsSpaceBetween = between;
        rtl::StringList dst = Lines({"f"});
        AppendToLastLine(dst, AddOpenParenthesis(dst), false);
        AppendToLastLine(dst, AddOpenParenthesis(dst), false);
        AppendToLastLine(dst, QStringLiteral("a"), false);
        AppendToLastLine(dst, AddCloseParenthesis(dst), false);
        AppendToLastLine(dst, AddCloseParenthesis(dst), false);
        return dst[0];
    };
    EXPECT_EQ(nested(true), QStringLiteral("f( (a) )"));
    EXPECT_EQ(nested(false), QStringLiteral("f((a))"));

    opt.BracketsSpaceBetween = false;
    rtl::StringList dst = Lines({"where x IN"});
    EXPECT_EQ(AddOpenParenthesis(dst), QStringLiteral("("));
    EXPECT_EQ(dst[0], QStringLiteral("where x IN "));
    EXPECT_TRUE(NeedsSpaceBeforeBracket(QStringLiteral("a and")));
    EXPECT_TRUE(NeedsSpaceBeforeBracket(QStringLiteral("x =")));
    EXPECT_FALSE(NeedsSpaceBeforeBracket(QStringLiteral("my_in")));
    EXPECT_FALSE(NeedsSpaceBeforeBracket(QStringLiteral("nvl")));
    EXPECT_FALSE(NeedsSpaceBeforeBracket(QString()));

    opt.BracketsStyle = 3;
    rtl::StringList c = Lines({"f ( a"});
    EXPECT_EQ(AddCloseParenthesis(c), QStringLiteral(" )"));
}

TEST_F(OutputPrimitives, SymbolicOperatorsCompactWhenAskedWordOperatorsNever)
{
    struct Case {
        const char* op;
        const char* off;
        const char* on;
    } cases[] = {{"+", "+", " + "}, {"<>", "<>", " <> "}, {"<=", "<=", " <= "}, {"AND", " AND ", " AND "},
                 {"MOD", " MOD ", " MOD "}, {"||", "||", " || "}};
    for (const Case& c : cases) {
        rtl::StringList dst = Lines({"a  "});
        opt.OperSpaceBetween = false;
        EXPECT_EQ(SurroundOperator(dst, QString::fromLatin1(c.op)), QString::fromLatin1(c.off)) << c.op;
        EXPECT_EQ(dst[0], QStringLiteral("a"));
        opt.OperSpaceBetween = true;
        EXPECT_EQ(SurroundOperator(dst, QString::fromLatin1(c.op)), QString::fromLatin1(c.on)) << c.op;
    }
    rtl::StringList none;
    EXPECT_EQ(SurroundOperator(none, QStringLiteral("AND")), QStringLiteral("AND"));
    EXPECT_FALSE(IsWordOperator(QStringLiteral("!=")));
    EXPECT_TRUE(IsWordOperator(QStringLiteral("NOT IN")));
}

TEST_F(OutputPrimitives, OperatorWrapsAtTheRightMargin)
{
    opt.RightMargin = 20;
    opt.OperSpaceBetween = true;
    TContextRec ctx;
    ctx.gOrigin = 6;
    // No operand length and no forced wrap: never wraps.
    rtl::StringList a = Lines({"x := 'aaaaaaaaaaaaaaaaaaa'"});
    AddOperatorWithWrap(a, ctx, QStringLiteral("||"), false, caLeft, 0);
    EXPECT_EQ(Text(a), QStringList{"x := 'aaaaaaaaaaaaaaaaaaa' || "});

    struct Case {
        TOperatorAlignment align;
        QStringList result;
    } cases[] = {{caRight, {"x := 'aaaaaa' || ", "      "}},
                 {caLeft, {"x := 'aaaaaa'", "      || "}},
                 {caLeftExprAligned, {"x := 'aaaaaa'", "   || "}}};
    for (const Case& c : cases) {
        rtl::StringList dst = Lines({"x := 'aaaaaa'"});
        AddOperatorWithWrap(dst, ctx, QStringLiteral("||"), false, c.align, 8);
        EXPECT_EQ(Text(dst), c.result) << int(c.align);
    }
    rtl::StringList fits = Lines({"x := 'a'"});
    AddOperatorWithWrap(fits, ctx, QStringLiteral("||"), false, caLeft, 3);
    EXPECT_EQ(Text(fits), QStringList{"x := 'a' || "});
    AddOperatorWithWrap(fits, ctx, QStringLiteral("||"), true, caLeft, 3);
    EXPECT_EQ(fits.count(), 2);
}

TEST_F(OutputPrimitives, TextRoutines)
{
    EXPECT_EQ(FormatCallCountSuffix(1), QString());
    EXPECT_EQ(FormatCallCountSuffix(3), QStringLiteral(" (3)"));
    EXPECT_EQ(FormatCallCountTag(3), QStringLiteral("#3"));
    EXPECT_EQ(FormatCallCountTag(0), QString());
    struct Split {
        const char* in;
        const char* out;
        int n;
    } splits[] = {{"pkg.proc (3)", "pkg.proc", 3}, {"pkg.proc", "pkg.proc", 0}, {"(3)", "(3)", 0},
                  {"f (x) (3)", "f (x) (3)", 0},   {"f (0)", "f (0)", 0},       {"f (12abc", "f", 12}};
    for (const Split& s : splits) {
        QString t = QString::fromLatin1(s.in);
        int n = -1;
        SplitCallCountSuffix(t, n);
        EXPECT_EQ(t, QString::fromLatin1(s.out)) << s.in;
        EXPECT_EQ(n, s.n) << s.in;
    }
    QString round = QStringLiteral("p") + FormatCallCountSuffix(3);
    int n = 0;
    SplitCallCountSuffix(round, n);
    EXPECT_EQ(round, QStringLiteral("p"));
    EXPECT_EQ(n, 3);

    EXPECT_EQ(PadText(QStringLiteral("ab"), 4, true), QStringLiteral("ab  "));
    EXPECT_EQ(PadText(QStringLiteral("ab"), 4, false), QStringLiteral("  ab"));
    EXPECT_EQ(PadText(QStringLiteral("abcde"), 4, false), QStringLiteral("abcde"));
    EXPECT_EQ(JoinWithSpace(QStringLiteral("a"), QString()), QStringLiteral("a"));
    EXPECT_EQ(JoinWithSpace(QStringLiteral("a"), QStringLiteral("b")), QStringLiteral("a b"));
    EXPECT_EQ(SpaceIfNonBlank(QStringLiteral("  ")), QString());
    EXPECT_EQ(StripEnclosingDoubleQuotes(QStringLiteral("\"Ab\"")), QStringLiteral("Ab"));
    EXPECT_EQ(StripEnclosingDoubleQuotes(QStringLiteral("\"")), QStringLiteral("\""));
    EXPECT_EQ(RemoveNoFormatMarker("lbl" + kNoFormatMarker), QStringLiteral("lbl"));
    EXPECT_EQ(CountLineBreaks(QStringLiteral("a\r\nb\nc\r\n")), 2);
    EXPECT_EQ(CountLineFeeds(QStringLiteral("a\r\nb\nc")), 2);
    EXPECT_EQ(FirstLineLength(QStringLiteral("abc\r\nd")), 3);
    EXPECT_EQ(JoinLinesCRLF(Lines({})), QString());
    EXPECT_EQ(JoinLinesCRLF(Lines({"a", " b"})), QStringLiteral("a\r\n b"));
    EXPECT_EQ(JoinTrimmedLines(Lines({" a ", " b"}), QStringLiteral(";")), QStringLiteral("a\r\nb;"));
    int c = 5;
    AdjustCounter(c, true, 2, false);
    AdjustCounterIfText(c, QString(), 10, true);
    AdjustCounterIfText(c, QStringLiteral("x"), 1, true);
    EXPECT_EQ(c, 4);
    TContextRec ctx;
    ctx.gFirstItem = true;
    EXPECT_EQ(TrimFirstItem(QStringLiteral("  a"), ctx), QStringLiteral("a"));
    EXPECT_EQ(TrimFirstItem(QStringLiteral("  b"), ctx), QStringLiteral("  b"));
    EXPECT_EQ(FormatCurrentDateTime(QStringLiteral("yyyy"), QStringLiteral(" ")).size(), 4);
    EXPECT_EQ(FormatCurrentDateTime(QStringLiteral("yyyy"), QStringLiteral("hh")).size(), 7);
}

#include "plsql/lexer/LexLib.h"
#include "plsql/lexer/TokenPosition.h"
#include "platform/rtl/StringList.h"

#include <QBuffer>
#include <map>
#include <random>
#include <gtest/gtest.h>

using namespace tw;

namespace {

QByteArray utf16(const QString& s)
{
    QByteArray b;
    for (QChar c : s) {
        b.append(char(c.unicode() & 0xFF));
        b.append(char(c.unicode() >> 8));
    }
    return b;
}

QStringList readLines(const QString& text)
{
    QBuffer buf;
    buf.setData(utf16(text));
    buf.open(QIODevice::ReadOnly);
    QStringList lines;
    while (!StreamAtEnd(&buf))
        lines << StreamReadLine(&buf);
    return lines;
}

// The run time alone: a lexer that is driven by hand.
class BareLexer : public TCustomLexer {
public:
    int yylex() override { return 0; }
    using TCustomLexer::begin_token;
    using TCustomLexer::find_match;
    using TCustomLexer::lex_fatal;
    using TCustomLexer::mark_rule;
    using TCustomLexer::push_match;
    using TCustomLexer::scan_char;
};

} // namespace

TEST(LexerStreams, LinesWithAndWithoutFinalBreak)
{
    EXPECT_EQ(readLines(QStringLiteral("a\r\nb\r\n")), (QStringList{"a", "b"}));
    EXPECT_EQ(readLines(QStringLiteral("a\nb")), (QStringList{"a", "b"}));
    EXPECT_EQ(readLines(QStringLiteral("a\rb\nc\r")), (QStringList{"a\rb", "c"}));
    EXPECT_EQ(readLines(QStringLiteral("\r\r\nx")), (QStringList{"\r\r", "x"}));
    EXPECT_EQ(readLines(QStringLiteral("\n\n")), (QStringList{"", ""}));
    // A carriage return at the reader's block boundary is judged by the next character.
    const QString longLine = QString(16383, QLatin1Char('x'));
    EXPECT_EQ(readLines(longLine + QStringLiteral("\r\ny")), (QStringList{longLine, "y"}));
    EXPECT_EQ(readLines(longLine + QStringLiteral("\rz")), (QStringList{longLine + QStringLiteral("\rz")}));
}

TEST(LexerStreams, WriteLineAddsCrLf)
{
    QBuffer buf;
    buf.open(QIODevice::WriteOnly);
    StreamWriteLine(&buf, QStringLiteral("ab"));
    EXPECT_EQ(buf.data(), utf16(QStringLiteral("ab\r\n")));
}

TEST(LexerRuntime, EveryLineEndsWithALineFeed)
{
    BareLexer lx;
    lx.SetInputText(QStringLiteral("ab\ncd"));
    QString seen;
    for (QChar c = lx.get_char(); c.unicode() != 0; c = lx.get_char())
        seen += c;
    EXPECT_EQ(seen, QStringLiteral("ab\ncd\n"));
    EXPECT_EQ(lx.yylineno, 2);
}

TEST(LexerRuntime, PositionsAndGiveBack)
{
    BareLexer lx;
    lx.SetInputText(QStringLiteral("x\ny\nabc d"));
    for (int i = 0; i < 4; ++i)
        lx.get_char();
    lx.begin_token();
    for (int i = 0; i < 4; ++i)
        lx.scan_char();
    EXPECT_EQ(lx.yytext, QStringLiteral("abc "));
    lx.yyless(3);
    EXPECT_EQ(lx.yytext, QStringLiteral("abc"));
    EXPECT_EQ(lx.yylineno, 3);
    EXPECT_EQ(lx.yycolno, 4);

    // Giving back does not restore the line number.
    lx.begin_token();
    for (int i = 0; i < 3; ++i)
        lx.scan_char();   // " d\n"
    lx.yyless(0);
    EXPECT_EQ(lx.yylineno, 3);
    EXPECT_EQ(lx.yycolno, 4);
    EXPECT_EQ(lx.get_char(), QChar(u' '));
}

TEST(LexerRuntime, UngetGrowsTheBuffer)
{
    BareLexer lx;
    lx.SetInputText(QString());
    const size_t before = lx.buf.size();
    for (size_t i = 0; i < before + 10; ++i)
        lx.unget_char(QChar(u'a' + int(i % 26)));
    EXPECT_GT(lx.buf.size(), before);
    EXPECT_EQ(lx.get_char(), QChar(u'a' + int((before + 9) % 26)));
}

TEST(LexerRuntime, ReturnsAndClear)
{
    BareLexer lx;
    lx.returnc(QChar(0x0141));
    EXPECT_TRUE(lx.yydone);
    EXPECT_EQ(lx.yyretval, 0x41);
    lx.start(2);
    EXPECT_EQ(lx.startCondition(), 2);
    lx.yyclear();
    EXPECT_EQ(lx.startCondition(), 0);
    EXPECT_TRUE(lx.atLineStart());
    EXPECT_EQ(lx.bufptr, 0);
}

TEST(LexerRuntime, MatchStackGrowsAndBadRulesAreRefused)
{
    BareLexer lx;
    QBuffer errors;
    errors.open(QIODevice::WriteOnly);
    lx.yyerrorfile = &errors;
    lx.SetInputText(QStringLiteral("abcdef"));
    lx.begin_token();
    for (int i = 0; i < 3000; ++i)
        lx.push_match(7);
    lx.scan_char();
    lx.scan_char();
    lx.mark_rule(7);
    lx.mark_rule(300);   // reported, nothing written
    EXPECT_EQ(errors.data(), utf16(QStringLiteral("LexLib: too many rules\r\n")));
    lx.scan_char();
    int rule = 0;
    ASSERT_TRUE(lx.find_match(rule));
    EXPECT_EQ(rule, 7);
    EXPECT_EQ(lx.yytext, QStringLiteral("ab"));
    EXPECT_EQ(lx.yylastchar, QChar(u'b'));
}

TEST(TokenPositions, PackingAndMarks)
{
    EXPECT_EQ(MakeTokenPosition(-1, -1), qint64(-1));
    EXPECT_EQ(MakeTokenPosition(5, 3), (qint64(3) << 32) | 5);
    EXPECT_EQ(UnpackTokenPosition(MakeTokenPosition(7, 9)), (TTokenPosition{7, 9}));
    TTokenPosition p{4, 2};
    ClearTokenPosition(p);
    EXPECT_TRUE(IsEmptyTokenPosition(p));

    rtl::StringList lines(QStringList{"a", "b"});
    TLineMark* m = TLineMark::SetStringMark(lines, 0);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->FOrigLN, 1);
    EXPECT_EQ(m->FCurrLN, 0);
    m->FOrigLN = 9;
    EXPECT_EQ(TLineMark::SetStringMark(lines, 1), m);
    EXPECT_EQ(m->FOrigLN, 1);
    EXPECT_EQ(TLineMark::SetStringMark(lines, 3), nullptr);
    delete m;
}

// The lookups against a plain model (line -> column -> position, the first add
// of a position kept), with adds out of order and repeated.
TEST(TokenPositions, LookupsMatchAPlainModel)
{
    std::mt19937 rng(7);
    for (int round = 0; round < 50; ++round) {
        TTokensCorrespondence tc;
        std::map<int, std::map<int, TTokenPosition>> model;
        const int adds = 1 + int(rng() % 60);
        for (int i = 0; i < adds; ++i) {
            // mostly in order, as the checker adds them, sometimes anywhere
            const int y = rng() % 4 == 0 ? 1 + int(rng() % 20) : 1 + i / 3;
            const int x = 1 + int(rng() % 12);
            const TTokenPosition src{int(rng() % 50), int(rng() % 50)};
            tc.Add(PackTokenPosition(src), MakeTokenPosition(x, y));
            model[y].emplace(x, src);
        }
        ASSERT_EQ(tc.Count(), int(model.size()));
        auto nearest = [](const auto& m, int key) {
            auto hi = m.lower_bound(key);
            if (hi == m.begin())
                return hi;
            auto lo = std::prev(hi);
            if (hi == m.end())
                return lo;
            return key - lo->first <= hi->first - key ? lo : hi;
        };
        for (int y = 0; y <= 22; ++y)
            for (int x = 0; x <= 14; ++x) {
                SCOPED_TRACE(testing::Message() << "round " << round << " at " << x << ":" << y);
                const auto line = model.find(y);
                const bool exact = line != model.end() && line->second.count(x);
                EXPECT_EQ(tc.FmtToNonFmtPrecise(MakeTokenPosition(x, y)),
                          exact ? line->second.at(x) : (TTokenPosition{-1, -1}));
                const TTokenPosition want = line != model.end() ? nearest(line->second, x)->second
                                                                : nearest(model, y)->second.begin()->second;
                EXPECT_EQ(tc.FmtToNonFmt(MakeTokenPosition(x, y)), want);
            }
    }
}

TEST(TokenPositions, FormattedToUnformatted)
{
    TTokensCorrespondence tc;
    EXPECT_EQ(tc.FmtToNonFmt(MakeTokenPosition(1, 1)), (TTokenPosition{-1, -1}));
    tc.Add(MakeTokenPosition(3, 10), MakeTokenPosition(1, 2));
    tc.Add(MakeTokenPosition(4, 10), MakeTokenPosition(1, 2));   // the first one stays
    tc.Add(MakeTokenPosition(8, 11), MakeTokenPosition(6, 2));
    tc.Add(MakeTokenPosition(1, 20), MakeTokenPosition(1, 5));
    EXPECT_EQ(tc.Count(), 2);
    EXPECT_EQ(tc.FmtToNonFmtPrecise(MakeTokenPosition(1, 2)), (TTokenPosition{3, 10}));
    EXPECT_EQ(tc.FmtToNonFmtPrecise(MakeTokenPosition(2, 2)), (TTokenPosition{-1, -1}));
    EXPECT_EQ(tc.FmtToNonFmt(MakeTokenPosition(5, 2)), (TTokenPosition{8, 11}));
    EXPECT_EQ(tc.FmtToNonFmt(MakeTokenPosition(9, 4)), (TTokenPosition{1, 20}));
    tc.Clear();
    EXPECT_EQ(tc.Count(), 0);
}

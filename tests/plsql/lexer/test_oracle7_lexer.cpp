#include "LexHelpers.h"

#include <gtest/gtest.h>

using namespace lextest;
using tw::TOracle7Lexer;

namespace {

struct Case {
    const char* input;
    std::vector<int> codes;
    std::vector<const char*> texts;   // empty: not checked
    int sc = 0;
};

void PrintTo(const Case& c, std::ostream* os) { *os << '"' << c.input << '"'; }

class TokenCases : public ::testing::TestWithParam<Case> {};

TEST_P(TokenCases, CodesAndTexts)
{
    const Case& c = GetParam();
    Options o;
    o.sc = c.sc;
    const auto toks = lex(QString::fromUtf8(c.input), o);
    EXPECT_EQ(codes(toks), c.codes) << texts(toks).join(QLatin1String(" | ")).toStdString();
    if (!c.texts.empty()) {
        QStringList want;
        for (const char* t : c.texts)
            want << QString::fromUtf8(t);
        EXPECT_EQ(texts(toks), want);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Operators, TokenCases,
    ::testing::Values(
        Case{"1..10", {260, 264, 260}, {"1", "..", "10"}},
        Case{"1.5.5", {260, 260}, {"1.5", ".5"}},
        Case{"< =", {270}, {"< ="}},
        Case{"<\"=", {270}, {"<\"="}},
        Case{": =", {58, 61}},
        Case{":=", {274}},
        Case{"( + )", {277}, {"( + )"}},
        Case{"t(+)", {261, 277}},
        Case{"=>", {275}},
        Case{"||", {276}},
        Case{"| |", {276}},
        Case{"**", {266}},
        Case{"<<x>>", {267, 261, 268}},
        Case{"<>", {265}},
        Case{"!=", {271}},
        Case{"^=", {272}},
        Case{"~ =", {273}},
        Case{">=", {269}},
        Case{"t.b", {261, 46, 261}},
        Case{"%@[]{};,", {37, 64, 91, 93, 123, 125, 59, 44}}));

INSTANTIATE_TEST_SUITE_P(
    Literals, TokenCases,
    ::testing::Values(
        Case{"e-1", {260}, {"e-1"}},
        Case{"E+5D", {260}, {"E+5D"}},
        Case{"E5", {261}},
        Case{"1e10 2.5f .5d 3.", {260, 260, 260, 260}, {"1e10", "2.5f", ".5d", "3."}},
        Case{"1ex", {260, 261}, {"1", "ex"}},
        Case{"'a'", {257}},
        Case{"''''", {257}},
        Case{"''", {259}},
        Case{"'ab'", {259}},
        Case{"N'x y'", {259}},
        Case{"'it''s'", {259}, {"'it''s'"}},
        Case{"\"My \"\"T\"\"\"", {261}, {"\"My \"\"T\"\"\""}},
        Case{"q'[a]'||'bc'", {259, 276, 259}, {"q'[a]'", "||", "'bc'"}},
        Case{"q'[a]'||'b'", {259, 276, 257}, {"q'[a]'", "||", "'b'"}},
        Case{"Nq'<x>'", {259}, {"Nq'<x>'"}},
        Case{"q'!a'b!'", {259}, {"q'!a'b!'"}},
        Case{"q", {261}},
        Case{"qx", {261}}));

INSTANTIATE_TEST_SUITE_P(
    Names, TokenCases,
    ::testing::Values(
        Case{"NEW (", {261, 40}, {"NEW", "("}},
        Case{"new(", {261, 40}, {"new", "("}},
        Case{"NEW x", {471, 261}},
        Case{":new :1 &&x &: ?x", {261, 261, 261, 261, 261}, {":new", ":1", "&&x", "&:", "?x"}},
        Case{"&1", {38, 260}},
        Case{"?", {63}},
        Case{"AFTER   EACH ROW", {288, 539}, {"AFTER   EACH", "ROW"}},
        Case{"after statement", {287}, {"after statement"}},
        Case{"AFTER INSERT", {286, 416}},
        Case{"BEFORE\nEACH", {303}, {"BEFORE\nEACH"}},
        Case{"INSTEAD OF", {419}},
        Case{"PARTITION BY x", {504, 261}},
        Case{"PARTITION x", {503, 261}},
        Case{"LOG ERRORS", {666, 665}},
        Case{"log\n errors", {666, 665}},
        Case{"LOG(", {261, 40}},
        Case{"LOG x", {261, 261}},
        Case{"\xD0\xB8\xD0\xBC\xD1\x8F_1", {261}},   // Cyrillic letters are identifier characters
        Case{"$IF $THEN", {282, 283}}));

INSTANTIATE_TEST_SUITE_P(
    Illegal, TokenCases,
    ::testing::Values(
        Case{"!x", {261}},          // the "!" is reported and skipped
        Case{"x\\b", {261, 261}},
        Case{"_x", {261}, {"x"}},
        Case{"#", {}},
        Case{"x\ry", {261, 261}},
        Case{"'abc", {261}, {"abc"}},       // a quote without a closing quote
        Case{"\"abc\ndef\"", {261, 261}}));   // a double quote closed only on a later line

INSTANTIATE_TEST_SUITE_P(
    CommandStart, TokenCases,
    ::testing::Values(
        Case{"SET SERVEROUTPUT ON", {621}, {"SET SERVEROUTPUT ON"}, 2},
        Case{"  PROMPT hi", {621}, {"  PROMPT hi"}, 2},
        Case{"REM x", {621}, {}, 2},
        Case{"EXIT", {383}, {}, 2},
        Case{" EXIT", {621}, {}, 2},
        Case{"EXIT 1", {621}, {}, 2},
        Case{"ROLLBACK;", {621}, {}, 2},
        Case{"SET TRANSACTION READ ONLY;", {621}, {}, 2},
        Case{"SET SERVEROUTPUT ON", {558, 261, 486}, {}, 0},
        Case{"R", {261}, {}, 2},
        Case{"SELECT 1 FROM dual", {553, 260, 397, 261}, {}, 2},
        Case{"x\nSET y", {261, 621}, {"x", "SET y"}, 2},
        Case{"x SET y", {261, 558, 261}, {}, 2}));

} // namespace

TEST(Oracle7Lexer, EndOfInputAndWhiteSpaceGiveNoTokens)
{
    EXPECT_TRUE(lex(QString()).empty());
    EXPECT_TRUE(lex(QStringLiteral(" \t\f\n\n")).empty());
}

TEST(Oracle7Lexer, NulIsAnIllegalCharacterAndTheTextAfterItIsRead)
{
    const QChar nul(0);
    struct Case {
        QString text;
        QStringList tokens;
    };
    const Case cases[] = {
        {QStringLiteral("a") + nul + QStringLiteral("b"), {"a", "b"}},
        {nul + QStringLiteral("\nx := 1;"), {"x", ":=", "1", ";"}},
        {QStringLiteral("'a") + nul + QStringLiteral("b' c"), {}},   // the literal breaks up; c still comes
        {QStringLiteral("/* a") + nul + QStringLiteral(" */ d"), {}},
        {QStringLiteral("-- a") + nul + QStringLiteral(" b\ne"), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        tw::TOracle7Lexer lx;
        RecordingParser p;
        const QStringList got = texts(lexAll(lx, p, c.text));
        if (!c.tokens.isEmpty())
            EXPECT_EQ(got, c.tokens);
        // The last token of the text is read.
        ASSERT_FALSE(got.isEmpty());
        EXPECT_EQ(got.last(), c.text.right(1)) << got.join(" | ").toStdString();
        EXPECT_GE(lx._error_count, 1);
        ASSERT_GE(p.errors.count(), 1);
        bool illegal = false;
        for (int i = 0; i < p.errors.count(); ++i)
            illegal = illegal || p.errors.Entry(i)->ErrMsg().startsWith("Illegal character on line ");
        EXPECT_TRUE(illegal);
    }
}

TEST(Oracle7Lexer, PositionsAreTheColumnAfterTheToken)
{
    const auto toks = lex(QStringLiteral("x\n\n  abc := 1;\n"));
    ASSERT_EQ(toks.size(), 5u);
    EXPECT_EQ(toks[0].line, 1);
    EXPECT_EQ(toks[0].col, 2);
    EXPECT_EQ(toks[1].text, QStringLiteral("abc"));
    EXPECT_EQ(toks[1].line, 3);
    EXPECT_EQ(toks[1].col, 6);
    EXPECT_EQ(toks[2].col, 9);
    EXPECT_EQ(toks[4].col, 12);
}

TEST(Oracle7Lexer, LookAheadAcrossLinesKeepsTheLaterLineNumber)
{
    // LOG looks past the line break for ERRORS; the give-back does not restore the line.
    const auto toks = lex(QStringLiteral("LOG\nx"));
    ASSERT_EQ(toks.size(), 2u);
    EXPECT_EQ(toks[0].code, 261);
    EXPECT_EQ(toks[0].line, 2);
    EXPECT_EQ(toks[1].line, 2);
    EXPECT_EQ(toks[1].col, 2);
}

TEST(Oracle7Lexer, TokenValueOnlyForNamesKeywordsAndLiterals)
{
    const auto toks = lex(QStringLiteral("x := 'a' + 1 ; begin\nSET x"), Options{2});
    ASSERT_EQ(toks.size(), 8u);
    EXPECT_EQ(toks[0].value, QStringLiteral("x"));
    EXPECT_TRUE(toks[1].value.isEmpty());
    EXPECT_EQ(toks[2].value, QStringLiteral("'a'"));
    EXPECT_TRUE(toks[3].value.isEmpty());
    EXPECT_EQ(toks[4].value, QStringLiteral("1"));
    EXPECT_TRUE(toks[5].value.isEmpty());
    EXPECT_EQ(toks[6].value, QStringLiteral("begin"));
    EXPECT_EQ(toks[6].code, 304);
    EXPECT_EQ(toks[7].code, 621);
    EXPECT_TRUE(toks[7].value.isEmpty());
}

TEST(Oracle7Lexer, QQuotedLiteralAcrossLines)
{
    // Plain and national (nq') q-quoted literals are one token each.
    for (const char* open : {"q", "nq", "NQ"}) {
        SCOPED_TRACE(open);
        const QString literal = QString::fromLatin1(open) + QStringLiteral("'{a\nb}'");
        const auto toks = lex(QStringLiteral("x := ") + literal + QStringLiteral(" || 'c';"));
        ASSERT_EQ(toks.size(), 6u);
        EXPECT_EQ(toks[2].code, 259);
        EXPECT_EQ(toks[2].text, literal);
        EXPECT_EQ(toks[2].line, 2);
        EXPECT_EQ(toks[3].code, 276);
        EXPECT_EQ(toks[4].text, QStringLiteral("'c'"));
    }
}

TEST(Oracle7Lexer, StringAcrossLinesHoldsOneLineFeed)
{
    const auto toks = lex(QStringLiteral("'a\r\nb'"));
    ASSERT_EQ(toks.size(), 1u);
    EXPECT_EQ(toks[0].code, 259);
    EXPECT_EQ(toks[0].text, QStringLiteral("'a\nb'"));
}

TEST(Oracle7Lexer, PseudocodeComments)
{
    Options on;
    on.pseudocode = true;
    auto toks = lex(QStringLiteral("--## step one \nx"), on);
    ASSERT_EQ(toks.size(), 2u);
    EXPECT_EQ(toks[0].code, 262);
    EXPECT_EQ(toks[0].value, QStringLiteral("--## step one"));
    EXPECT_EQ(codes(lex(QStringLiteral("--### no\nx"), on)), std::vector<int>{261});
    EXPECT_EQ(codes(lex(QStringLiteral("--##\nx"), on)), std::vector<int>{261});
    EXPECT_EQ(codes(lex(QStringLiteral("--## step\nx"))), std::vector<int>{261});
}

TEST(Oracle7Lexer, CommentsAreCollected)
{
    tw::TOracle7Lexer lx;
    RecordingParser p;
    Options o;
    o.storeComments = true;
    lexAll(lx, p, QStringLiteral("-- a\n\n-- b\nx /* c\n d */ y"), o);
    EXPECT_EQ(lx.yycomments, QStringLiteral("-- a\r\n\r\n-- b\r\n/* c\r\n d */"));

    tw::TOracle7Lexer off;
    lexAll(off, p, QStringLiteral("-- a\nx"));
    EXPECT_TRUE(off.yycomments.isEmpty());
}

TEST(Oracle7Lexer, BlockCommentsAreSkipped)
{
    EXPECT_EQ(texts(lex(QStringLiteral("a /* x ** / y \n */ b /**/ c"))),
              (QStringList{"a", "b", "c"}));
}

TEST(Oracle7Lexer, StatementKeywordSwitchesTheReadingLexer)
{
    tw::TOracle7Lexer first, second;
    RecordingParser p1, p2;
    Options o;
    o.sc = 2;
    // The second lexer reads SELECT: it, not the first one, leaves the command start.
    lexAll(first, p1, QStringLiteral("x"), o);
    first.start(2);
    const auto toks = lexAll(second, p2, QStringLiteral("SELECT 1\nSET x"), o);
    EXPECT_EQ(codes(toks), (std::vector<int>{553, 260, 558, 261}));
    EXPECT_TRUE(second._flag_keep_state);
    EXPECT_FALSE(first._flag_keep_state);
    EXPECT_EQ(first.startCondition(), 2);
}

TEST(Oracle7Lexer, IllegalCharacterIsReportedAndCounted)
{
    tw::TOracle7Lexer lx;
    RecordingParser p;
    const auto toks = lexAll(lx, p, QStringLiteral("a ! b"));
    EXPECT_EQ(texts(toks), (QStringList{"a", "b"}));
    EXPECT_EQ(lx._error_count, 1);
    EXPECT_EQ(p.yynerrs, 1);
    ASSERT_EQ(p.errors.count(), 1);
    EXPECT_EQ(p.errors[0], QStringLiteral("1"));
    const tw::TErrorDescr* e = p.errors.Entry(0);
    EXPECT_EQ(e->ErrMsg(), QStringLiteral("Illegal character on line 1"));
    EXPECT_EQ(e->ErrNo(), 1);
    EXPECT_EQ(e->LineNo(), 1);
    EXPECT_EQ(e->ColNo(), 4);
    EXPECT_EQ(e->NearText(), QStringLiteral("!"));
    EXPECT_TRUE(e->ActualToken().isEmpty());
    EXPECT_EQ(e->count(), 0);

    tw::TOracle7Lexer alone;
    alone.SetInputText(QStringLiteral("#"));
    EXPECT_EQ(alone.yylex(), 0);
    EXPECT_EQ(alone._error_count, 1);
}

TEST(Oracle7Lexer, UnclosedBlockComment)
{
    tw::TOracle7Lexer lx;
    RecordingParser p;
    Options o;
    o.storeComments = true;
    const auto toks = lexAll(lx, p, QStringLiteral("a /* b\nc"), o);
    EXPECT_EQ(texts(toks), QStringList{"a"});
    ASSERT_EQ(p.errors.count(), 1);
    EXPECT_EQ(p.errors.Entry(0)->ErrMsg(), QStringLiteral("EOF inside comments"));
    EXPECT_EQ(lx._error_count, 0);
    EXPECT_TRUE(lx.yycomments.isEmpty());
}

TEST(Oracle7Lexer, LongSqlPlusLineAndIdentifier)
{
    // One match per character would pass any fixed match stack.
    const QString line = QStringLiteral("REM ") + QString(100000, QLatin1Char('x'));
    Options o;
    o.sc = 2;
    auto toks = lex(line + QStringLiteral("\nSELECT"), o);
    ASSERT_EQ(toks.size(), 2u);
    EXPECT_EQ(toks[0].code, 621);
    EXPECT_EQ(toks[0].text.size(), line.size());
    EXPECT_EQ(toks[1].code, 553);

    const QString name(70000, QLatin1Char('a'));
    toks = lex(name + QStringLiteral(" b"));
    ASSERT_EQ(toks.size(), 2u);
    EXPECT_EQ(toks[0].text, name);
}

TEST(Oracle7Lexer, KeywordQueries)
{
    int code = 0;
    EXPECT_TRUE(TOracle7Lexer::IsKeyword(u"select", code));
    EXPECT_EQ(code, 553);
    EXPECT_FALSE(TOracle7Lexer::IsKeyword(u"selectx", code));
    EXPECT_EQ(code, 261);
    EXPECT_TRUE(TOracle7Lexer::IsPLSQLReservedWord(u"SeLeCt"));
    EXPECT_FALSE(TOracle7Lexer::IsPLSQLReservedWord(u"pivot"));
    EXPECT_FALSE(TOracle7Lexer::IsPLSQLReservedWord(u"nosuchword"));
    EXPECT_EQ(TOracle7Lexer::GetTokenStr(419), QStringLiteral("INSTEAD OF"));
    EXPECT_EQ(TOracle7Lexer::GetTokenStr(261), QString());
    EXPECT_EQ(TOracle7Lexer::GetTokenStr(621), QString());
    EXPECT_EQ(TOracle7Lexer::GetTokenStr(278), QStringLiteral("$ELSE"));
}

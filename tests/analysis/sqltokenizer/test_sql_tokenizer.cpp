#include "analysis/SqlTokenizer.h"
#include "support/TestSupport.h"

#include <QDirIterator>
#include <gtest/gtest.h>

using namespace tw;
using T = TSqlLineTokenizer;

namespace {

struct Tok {
    int Pos;
    QString Attr;
    QString Text;
    bool operator==(const Tok&) const = default;
};

void PrintTo(const Tok& t, std::ostream* os)
{
    *os << t.Pos << ' ' << t.Attr.toStdString() << " \"" << t.Text.toStdString() << '"';
}

// The whole text as one line, as the statement tree reads it.
QList<Tok> oneLine(const QString& text, T::RangeState range = {})
{
    QList<Tok> r;
    T t;
    t.setRange(range);
    for (t.setLine(text); !t.eol(); t.next())
        r.append({t.tokenPos(), t.attribute(), t.token()});
    return r;
}

TEST(SqlTokenizer, StatementTokensWithOffsetsAndAttributes)
{
    const QList<Tok> expected = {
        {0, "ReservedWord", "SELECT"}, {6, "Space", " "},   {7, "Identifier", "a"},    {8, "Symbol", "||"},
        {10, "String", "'x'"},         {13, "Space", " "},  {14, "ReservedWord", "FROM"}, {18, "Space", " "},
        {19, "Identifier", "t"},       {20, "Space", " "},  {21, "Comment", "-- c"},
    };
    EXPECT_EQ(oneLine(QStringLiteral("SELECT a||'x' FROM t -- c")), expected);
}

// Each text alone is one token of the attribute.
TEST(SqlTokenizer, WordClassesLiteralsAndOperatorsAreSingleTokens)
{
    const struct {
        const char16_t* Text;
        const char* Attr;
    } cases[] = {
        {u"BEGIN", "PLSQL-ReservedWord"},  {u"begin", "PLSQL-ReservedWord"}, {u"PROMPT", "SQLPlus-Command"},
        {u"VARCHAR2", "DataType"},          {u"DBMS_OUTPUT", "DefaultPackages"}, {u"NO_DATA_FOUND", "Exception"},
        {u"SUBSTR", "Function"},            {u"nvl", "Function"},          {u"SELECT", "ReservedWord"},
        {u"GROUP", "ReservedWord"},         {u":x", "Variable"},           {u":1", "Variable"},
        {u"&name", "Variable"},             {u"&&name", "Variable"},       {u"12", "Number"},
        {u"1.5", "Number"},                 {u".5", "Number"},             {u"1e-5", "Number"},
        {u"2.5F", "Number"},                {u"'it''s'", "String"},        {u"N'abc'", "String"},
        {u"q'[it's]'", "String"},           {u"Q'{a}b}'", "String"},       {u"nq'!x!'", "String"},
        {u"\"Mixed Name\"", "DelimitedIdentifier"}, {u"$IF", "ConditionalComment"},
        {u"$$PLSQL_UNIT", "ConditionalComment"},    {u"my_var$1#", "Identifier"},
        {u"сумма", "Identifier"},           {u"/* a */", "Comment"},       {u"<>", "Symbol"},
        {u"!=", "Symbol"},                  {u">=", "Symbol"},             {u"<=", "Symbol"},
        {u"||", "Symbol"},                  {u"=>", "Symbol"},             {u"€", "Symbol"},
        {u"\U0001F600", "Symbol"}, // outside the BMP: one token of two units
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf16(c.Text);
        const QList<Tok> toks = oneLine(text);
        ASSERT_EQ(toks.size(), 1) << text.toStdString();
        EXPECT_EQ(toks.first(), (Tok{0, QString::fromLatin1(c.Attr), text})) << text.toStdString();
    }
}

TEST(SqlTokenizer, OneLineStatementKeepsBreaksBlanksAndPunctuationApart)
{
    const QString sql = QStringLiteral("SELECT   a.b,(c)\r\n\tFROM t WHERE x:=1*2+3-4/5;:=\r\nFOR i IN 1..5");
    const QList<Tok> toks = oneLine(sql);
    QStringList texts;
    QString joined;
    int pos = 0;
    for (const Tok& t : toks) {
        EXPECT_EQ(t.Pos, pos);
        pos += int(t.Text.size());
        texts << t.Text;
        joined += t.Text;
    }
    EXPECT_EQ(joined, sql);
    const QStringList expected = {"SELECT", "   ", "a", ".", "b", ",", "(", "c", ")", "\r\n", "\t", "FROM", " ", "t",
                                  " ", "WHERE", " ", "x", ":", "=", "1", "*", "2", "+", "3", "-", "4", "/", "5", ";",
                                  ":", "=", "\r\n", "FOR", " ", "i", " ", "IN", " ", "1", ".", ".", "5"};
    EXPECT_EQ(texts, expected);
    EXPECT_EQ(toks.at(9).Attr, QStringLiteral("Space"));
}

// A line tokenized alone from the range stored for its start.
TEST(SqlTokenizer, StoredRangeCarriesOpenCommentStringAndQQuote)
{
    const struct {
        QStringList Lines;
        const char* Middle;
    } cases[] = {
        {{"SELECT 1 /* open", "  middle 'text' -- still", "*/ FROM dual"}, "Comment"},
        {{"v := 'first", "  -- not a comment", "last';"}, "String"},
        {{"v := q'{first", "  it's } inside", "}';"}, "String"},
        {{"SELECT \"Long", " Name", "\" FROM t"}, "DelimitedIdentifier"},
    };
    for (const auto& c : cases) {
        const QList<T::RangeState> states = T::LineStartStates(c.Lines);
        ASSERT_EQ(states.size(), 3);
        // Stored as an editor stores a line state, as one integer.
        const T::RangeState middle = T::RangeState::fromInt(states.at(1).toInt());
        const QList<Tok> toks = oneLine(c.Lines.at(1), middle);
        ASSERT_EQ(toks.size(), 1) << c.Lines.at(1).toStdString();
        EXPECT_EQ(toks.first(), (Tok{0, QString::fromLatin1(c.Middle), c.Lines.at(1)}));
        // The range closes on line 3 and the rest of it is ordinary code.
        T t;
        t.setRange(states.at(2));
        t.setLine(c.Lines.at(2));
        EXPECT_EQ(t.attribute(), QString::fromLatin1(c.Middle));
        t.next();
        for (; !t.eol(); t.next())
            EXPECT_NE(t.kind(), T::tkComment) << c.Lines.at(2).toStdString();
        EXPECT_EQ(t.range(), T::RangeState());
    }
}

// SQL*Plus prints a PROMPT line and skips a REM line: an apostrophe there opens nothing.
TEST(SqlTokenizer, PromptAndRemarkLinesOpenNoString)
{
    const QString text = QStringLiteral("PROMPT the table's rows\r\nREM it's old\r\nSELECT 1 FROM dual;");
    const QList<Tok> toks = oneLine(text);
    ASSERT_GE(toks.size(), 8);
    EXPECT_EQ(toks.at(0), (Tok{0, "SQLPlus-Command", "PROMPT"}));
    EXPECT_EQ(toks.at(2), (Tok{7, "String", "the table's rows"}));
    EXPECT_EQ(toks.at(4), (Tok{25, "SQLPlus-Command", "REM"}));
    EXPECT_EQ(toks.at(6), (Tok{29, "Comment", "it's old"}));
    EXPECT_EQ(toks.at(8), (Tok{39, "ReservedWord", "SELECT"}));
    // Inside a line, PROMPT is a word like any other.
    EXPECT_EQ(oneLine(QStringLiteral("x PROMPT 'a'")).last(), (Tok{9, "String", "'a'"}));
}

TEST(SqlTokenizer, FunctionNamesTableKeepsOrderAndRepeats)
{
    const QStringList& names = OracleSQLFunctionNames();
    ASSERT_EQ(names.size(), 234);
    EXPECT_EQ(names.first(), QStringLiteral("ABS"));
    EXPECT_EQ(names.last(), QStringLiteral("STATS_T_TEST_PAIRED"));
    EXPECT_EQ(names.count(QStringLiteral("TO_YMINTERVAL")), 3);
    EXPECT_TRUE(names.contains(QStringLiteral("EMPTY_BLOB, EMPTY_CLOB")));
    EXPECT_TRUE(names.contains(QStringLiteral("EXTRACT (XML)")));
}

// Over the real code: every character lies in exactly one token, whether a
// file is read as one line or line by line from the stored ranges.
TEST(SqlTokenizer, CorpusTextIsCoveredExactly)
{
    QDirIterator it(twtest::corpusDir(), {"*.sql", "*.pks", "*.pkb", "*.pls", "*.plb", "*.trg"}, QDir::Files,
                    QDirIterator::Subdirectories);
    int files = 0;
    while (it.hasNext()) {
        const QString path = it.next();
        const QString text = QString::fromUtf8(twtest::readFile(path));
        QString joined;
        T t;
        for (t.setLine(text); !t.eol(); t.next()) {
            ASSERT_EQ(t.tokenPos(), joined.size()) << path.toStdString();
            ASSERT_GT(t.tokenEnd(), t.tokenPos()) << path.toStdString();
            joined += t.tokenView();
        }
        ASSERT_EQ(joined, text) << path.toStdString();
        QString perLine;
        T::RangeState st;
        for (const QString& line : text.split(QLatin1Char('\n'))) {
            for (const T::Token& tok : T::TokenizeLine(line, st))
                perLine += tok.Text;
            perLine += QLatin1Char('\n');
        }
        perLine.chop(1);
        ASSERT_EQ(perLine, text) << path.toStdString();
        ++files;
    }
    EXPECT_GT(files, 100);
}

} // namespace

#include "LexHelpers.h"
#include "plsql/lexer/YaccLib.h"

#include <gtest/gtest.h>
#include <stdexcept>

using namespace tw;
using lextest::RecordingParser;

namespace {

// Reports a syntax error the way the parse driver does: the message with the
// offending text, one call per expected token, the closing call, then the count.
void reportSyntaxError(RecordingParser& p, const QStringList& expected)
{
    p.yyerror(QStringLiteral("syntax error"), p.yyLexer->yytext);
    for (const QString& t : expected)
        p.yyerror(QString(), t);
    p.yyerror(QString(), QString());
    ++p.yynerrs;
}

struct Throwing : TListObject {
    ~Throwing() noexcept(false) override { throw std::runtime_error("x"); }
};
struct Counted : TListObject {
    static inline int alive = 0;
    Counted() { ++alive; }
    ~Counted() override { --alive; }
};

} // namespace

TEST(ErrorList, TwoSyntaxErrorsAndALexicalOne)
{
    TOracle7Lexer lx;
    RecordingParser p;
    lx._parser = &p;
    p.yyLexer = &lx;
    lx.SetInputText(QStringLiteral("begin x y;\nz # w"));
    lx.yylex();
    lx.yylex();
    lx.yylex();   // y
    reportSyntaxError(p, {QStringLiteral(":="), QStringLiteral("(")});
    lx.yylex();
    lx.yylex();   // z
    reportSyntaxError(p, {QStringLiteral("(end)"), QStringLiteral("<identifier>")});
    lx.yylex();   // the illegal "#" is reported, then w

    ASSERT_EQ(p.errors.count(), 3);
    EXPECT_EQ(p.errors[0], QStringLiteral("0"));
    EXPECT_EQ(p.errors[1], QStringLiteral("1"));
    EXPECT_EQ(p.errors[2], QStringLiteral("3"));
    const TErrorDescr* first = p.errors.Entry(0);
    EXPECT_EQ(first->ErrMsg(), QStringLiteral("syntax error"));
    EXPECT_EQ(first->ErrNo(), 0);
    EXPECT_EQ(first->ActualToken(), QStringLiteral("y"));
    EXPECT_EQ(first->NearText(), QStringLiteral("y"));
    EXPECT_EQ(first->LineNo(), 1);
    EXPECT_EQ(first->ColNo(), 10);
    EXPECT_EQ(first->ExpectingTokens(), QStringLiteral(":=,  ("));
    const TErrorDescr* second = p.errors.Entry(1);
    EXPECT_EQ(second->ErrNo(), 1);
    EXPECT_EQ(second->LineNo(), 2);
    EXPECT_EQ(second->ExpectingTokens(), QStringLiteral("(end),  <identifier>"));
    const TErrorDescr* lexical = p.errors.Entry(2);
    EXPECT_EQ(lexical->ErrMsg(), QStringLiteral("Illegal character on line 2"));
    EXPECT_EQ(lexical->ErrNo(), 3);
    EXPECT_EQ(lexical->count(), 0);
}

TEST(ErrorList, ExpectedTokenGoesToTheLastEntryWithTheKey)
{
    TErrorList list;
    list.Report(QStringLiteral("a"), QString(), 0, nullptr);
    list.Report(QStringLiteral("b"), QString(), 0, nullptr);
    EXPECT_EQ(list.Report(QString(), QStringLiteral("t"), 0, nullptr), list.Entry(1));
    EXPECT_EQ(list.Report(QString(), QStringLiteral("u"), 5, nullptr), nullptr);
    EXPECT_EQ(list.Report(QString(), QString(), 0, nullptr), nullptr);
    EXPECT_EQ(list.Entry(0)->count(), 0);
    EXPECT_EQ(list.Entry(1)->ExpectingTokens(), QStringLiteral("t"));
    EXPECT_EQ(list.count(), 2);
}

TEST(ErrorDescr, ExpectingTokensAndAssign)
{
    TErrorDescr d;
    EXPECT_EQ(d.ExpectingTokens(), QString());
    d.add(QStringLiteral("(end)"));
    d.add(QStringLiteral("<identifier>"));
    d.add(QStringLiteral("x") + QChar(0));
    d.add(QStringLiteral("y"));
    EXPECT_EQ(d.ExpectingTokens(), QStringLiteral("(end),  <identifier>"));
    d.setErrMsg(QStringLiteral("m"));
    d.setErrNo(4);
    d.setLineNo(2);
    d.setColNo(3);
    d.setNearText(QStringLiteral("n"));
    d.setActualToken(QStringLiteral("t"));
    TErrorDescr c;
    c.Assign(d);
    EXPECT_EQ(c.count(), 4);
    EXPECT_EQ(c.ErrMsg(), QStringLiteral("m"));
    EXPECT_EQ(c.ErrNo(), 4);
    EXPECT_EQ(c.LineNo(), 2);
    EXPECT_EQ(c.ColNo(), 3);
    EXPECT_EQ(c.NearText(), QStringLiteral("n"));
    EXPECT_EQ(c.ActualToken(), QStringLiteral("t"));
}

TEST(OwnerStringList, OwnershipAndFailingDestructors)
{
    {
        TErrorList list;
        list.addObject(QStringLiteral("0"), new Throwing);
        list.addObject(QStringLiteral("0"), new Counted);
        list.Clear();   // the throwing destructor does not stop the clearing
        EXPECT_EQ(list.count(), 0);
        EXPECT_EQ(Counted::alive, 0);
    }
    {
        TOwnerStringList notOwning(false);
        Counted c;
        notOwning.addObject(QStringLiteral("a"), &c);
        notOwning.NullObjects();
        EXPECT_EQ(notOwning.listObject(0), &c);
        notOwning.FreeObjects();
        EXPECT_EQ(Counted::alive, 1);
    }
    {
        TOwnerStringList owning(true);
        owning.addObject(QStringLiteral("a"), new Counted);
        owning.addObject(QStringLiteral("a"), new Counted);
        EXPECT_EQ(owning.count(), 2);   // repeated texts are kept
    }
    EXPECT_EQ(Counted::alive, 0);
}

TEST(SourceLines, LineNumbers)
{
    TSourceLines lines(true);
    EXPECT_EQ(lines.AddLine(QStringLiteral("a"), 7), 0);
    lines.add(QStringLiteral("b"));
    lines.add(QStringLiteral("c"));
    lines.SetLinesInfo(10, 0);
    ASSERT_EQ(lines.count(), 3);
    EXPECT_EQ(lines.Info(0)->LineNo(), 10);
    EXPECT_EQ(lines.Info(1)->LineNo(), 11);
    EXPECT_EQ(lines.Info(2)->LineNo(), 12);
    EXPECT_FALSE(ProgramSourceLines().sorted());
    EXPECT_TRUE(ProgramSourceLines().OwnsObjects());
}

TEST(CustomParser, FlagsAndBaseOperations)
{
    RecordingParser p;
    p.yychar = 5;
    p.yyclearin();
    EXPECT_EQ(p.yychar, -1);
    p.yyaccept();
    EXPECT_EQ(p.yyflag, yyfaccept);
    p.yyabort();
    EXPECT_EQ(p.yyflag, yyfabort);
    p.yyerrlab();
    EXPECT_EQ(p.yyflag, yyferror);
    p.yynone();
    EXPECT_EQ(p.yyflag, yyfnone);
    p.yyerrflag = 3;
    p.yyerrok();
    EXPECT_EQ(p.yyerrflag, 0);
    p.TCustomParser::yyerror(QStringLiteral("m"), QString());
    EXPECT_EQ(p.yyerrormsg, QStringLiteral("m"));
    EXPECT_EQ(p.TCustomParser::yydisplay(261), QString());
}

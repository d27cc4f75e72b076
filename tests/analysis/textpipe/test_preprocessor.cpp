#include "analysis/Preprocessor.h"
#include "analysis/ScriptVariablesStore.h"
#include "common/LangText.h"

#include "PrintQt.h"

#include <gtest/gtest.h>

using namespace tw;

namespace {

struct Output {
    QStringList lines;
    QList<int> lineNos;
};

Output Pre(TPreprocessor& pp, const QStringList& input)
{
    TSourceLines src(true);
    for (int i = 0; i < input.size(); ++i)
        src.AddLine(input.at(i), i);
    pp.Preprocess(src);
    TSourceLines out(true);
    pp.GetResult(out);
    Output r;
    for (int i = 0; i < out.count(); ++i) {
        r.lines << out[i];
        r.lineNos << (out.Info(i) ? out.Info(i)->LineNo() : -99);
    }
    return r;
}

Output Pre(const QStringList& input, TSubstVarInStrMode mode = svIgnore)
{
    TPreprocessor pp;
    pp.setSubstVarInStrMode(mode);
    return Pre(pp, input);
}

class FakeVarStore : public IScriptVariablesStore {
public:
    QList<TScriptVariableRecord> rows;
    int askedCodeId = -1;
    QList<TScriptVariableRecord> LoadScriptVariables(int ACodeId) override
    {
        askedCodeId = ACodeId;
        return rows;
    }
    qint64 InsertScriptVariable(int, const QString&, const QString&, const QString&, rtl::TDateTime) override
    {
        return 0;
    }
    void UpdateScriptVariable(qint64, const QString&, const QString&, const QString&, rtl::TDateTime) override {}
    void DeleteScriptVariable(qint64) override {}
};

} // namespace

TEST(Preprocessor, VarDefinitionSubstitutesAtTheInputLine)
{
    TPreprocessor pp;
    const Output r = Pre(pp, {"SELECT 1", "{$VAR N=10}", "FROM t", "WHERE a = &n"});
    EXPECT_EQ(r.lines, QStringList({"SELECT 1", "FROM t", "WHERE a = 10"}));
    EXPECT_EQ(r.lineNos, QList<int>({0, 2, 3}));
    EXPECT_FALSE(pp.ErrorFlag());
    EXPECT_EQ(pp.ErrorPos(), (TTokenPosition{-1, -1}));
    // {$VAR} definitions outlive the run.
    ASSERT_EQ(pp.VarTable().count(), 1);
    EXPECT_EQ(pp.VarTable()[0], "N");
}

TEST(Preprocessor, SubstitutionForms)
{
    struct Case {
        const char* line;
        TSubstVarInStrMode mode;
        const char* expected;
    } cases[] = {
        {"x := &&n;", svIgnore, "x := 5;"},
        {"x := &n.;", svIgnore, "x := 5.;"},
        {"v := 'Tom & Jerry';", svIgnore, "v := 'Tom & Jerry';"},
        {"v := 'Tom & Jerry';", svAllow, "v := 'Tom & Jerry';"},
        {"v := '&n';", svIgnore, "v := '&n';"},
        {"v := '&n';", svAllow, "v := '5';"},
        {"a & b", svIgnore, "a & b"},
        {"x := 1; -- &undefined here", svIgnore, "x := 1; -- &undefined here"},
        {"/* &n */ y", svIgnore, "/* 5 */ y"},
        {"&e", svIgnore, nullptr},   // an empty value removes the line
    };
    for (const Case& c : cases) {
        TPreprocessor pp;
        pp.setSubstVarInStrMode(c.mode);
        pp.VarAddValue("n", " 5 ");
        pp.VarAddValue("E", "");
        const Output r = Pre(pp, {QString::fromUtf8(c.line)});
        EXPECT_FALSE(pp.ErrorFlag()) << c.line << ": " << pp.ErrorMessage().toStdString();
        if (c.expected)
            EXPECT_EQ(r.lines, QStringList{QString::fromUtf8(c.expected)}) << c.line;
        else
            EXPECT_TRUE(r.lines.isEmpty()) << c.line;
    }
}

TEST(Preprocessor, UndefinedVariableErrorAtTheAmpersand)
{
    TPreprocessor pp;
    Pre(pp, {"BEGIN", "  x := 1; -- &x", "  y := &x + &Y;", "  z := &zz;"});
    ASSERT_TRUE(pp.ErrorFlag());
    EXPECT_EQ(pp.ErrorMessage(), "Undefined substitution variable \"x\" (preprocessor error)");
    EXPECT_EQ(pp.ErrorPos(), (TTokenPosition{8, 3}));
}

TEST(Preprocessor, VarRemovalMakesTheNextReferenceAnError)
{
    TPreprocessor pp;
    const Output r = Pre(pp, {"{$VAR N=10}", "a = &n", "{$VAR N}", "-- &n", "b = &N"});
    EXPECT_EQ(r.lines.first(), "a = 10");
    ASSERT_TRUE(pp.ErrorFlag());
    EXPECT_EQ(pp.ErrorPos(), (TTokenPosition{5, 5}));
    EXPECT_TRUE(pp.ErrorMessage().contains("\"N\""));
}

TEST(Preprocessor, VarLineKeepsSurroundingTextUnsubstituted)
{
    TPreprocessor pp;
    pp.VarAddValue("Z", "9");
    const Output r = Pre(pp, {"pre &z {$var A = 1 } mid {$VAR B=2}post", "{$VAR C=3"});
    EXPECT_EQ(r.lines, QStringList{"pre &z  mid post"});
    EXPECT_EQ(pp.VarTable().count(), 3);   // Z, A, B; the unclosed one defines nothing
    EXPECT_GE(pp.VarTable().IndexOfVar("a"), 0);
    EXPECT_LT(pp.VarTable().IndexOfVar("C"), 0);
}

TEST(Preprocessor, Conditionals)
{
    // Lines of the input, and the lines expected out.
    struct Case {
        QStringList in;
        QStringList out;
    } cases[] = {
        {{"a", "{$IFDEF X}", "b", "{$ENDIF}", "c"}, {"a", "c"}},
        {{"{$DEFINE X}", "{$IFDEF X}", "b", "{$ELSE}", "c", "{$ENDIF}"}, {"b"}},
        {{"{$IFNDEF X}", "b", "{$ELSE}", "c", "{$ENDIF}"}, {"b"}},
        // A definition in a dropped branch still counts.
        {{"{$IFDEF Y}", "{$DEFINE X}", "{$ENDIF}", "{$IFDEF X}", "x", "{$ENDIF}"}, {"x"}},
        // The symbol is looked up again at {$ELSE}: both branches come out.
        {{"{$DEFINE X}", "{$IFDEF X}", "one", "{$UNDEF X}", "{$ELSE}", "two", "{$ENDIF}"}, {"one", "two"}},
        // Text around a directive is consumed with it.
        {{"{$DEFINE X}", "{$IFDEF X}", "x := 1; {$ENDIF}", "y"}, {"y"}},
        // "--{$IFDEF DEBUG}" tests the symbol "-- DEBUG".
        {{"{$DEFINE DEBUG}", "--{$IFDEF DEBUG}", "d", "{$ENDIF}"}, {}},
        {{"{$DEFINE -- DEBUG}", "--{$IFDEF DEBUG}", "d", "{$ENDIF}"}, {"d"}},
        // Blanks before "}" stay in the symbol.
        {{"{$define debug}", "{$IFDEF DEBUG }", "d", "{$ENDIF}", "{$IFDEF debug}", "e", "{$endif}"}, {"e"}},
        // Nested, outer inactive.
        {{"{$IFDEF A}", "{$IFNDEF B}", "x", "{$ELSE}", "y", "{$ENDIF}", "{$ENDIF}", "z"}, {"z"}},
    };
    for (const Case& c : cases) {
        TPreprocessor pp;
        const Output r = Pre(pp, c.in);
        EXPECT_FALSE(pp.ErrorFlag()) << c.in.join('|').toStdString() << ": " << pp.ErrorMessage().toStdString();
        EXPECT_EQ(r.lines, c.out) << c.in.join('|').toStdString();
    }
}

TEST(Preprocessor, LexicalStateCarriesThroughDroppedLines)
{
    // The quote in the dropped line opens a literal, so the & after it is not substituted.
    const Output r = Pre({"{$IFDEF X}", "v := 'abc", "{$ENDIF}", "def &x' ;"});
    EXPECT_EQ(r.lines, QStringList{"def &x' ;"});
    // A block comment left open keeps the next line's undefined reference harmless.
    TPreprocessor pp;
    const Output r2 = Pre(pp, {"/* start", "&nothing */ x := 1;"});
    EXPECT_FALSE(pp.ErrorFlag());
    EXPECT_EQ(r2.lines.last(), "&nothing */ x := 1;");
}

TEST(Preprocessor, NestingErrors)
{
    const QString nesting =
        "Conditional directive nesting error. Check conditional directives or turn the preprocessor off";
    {
        QStringList in;
        for (int i = 0; i < 101; ++i)
            in << QStringLiteral("{$IFDEF X%1}").arg(i);
        TPreprocessor pp;
        Pre(pp, in);
        ASSERT_TRUE(pp.ErrorFlag());
        EXPECT_EQ(pp.ErrorMessage(), nesting);
        EXPECT_EQ(pp.ErrorPos(), (TTokenPosition{1, 101}));
    }
    const std::pair<QStringList, int> cases[] = {{{"a", "{$ELSE}"}, 2},
                                                 {{"{$ENDIF}"}, 1},
                                                 {{"{$IFDEF A}", "{$ELSE}", "{$ELSE}", "{$ENDIF}"}, 3}};
    for (const auto& [in, line] : cases) {
        TPreprocessor pp;
        Pre(pp, in);
        EXPECT_TRUE(pp.ErrorFlag()) << in.join('|').toStdString();
        EXPECT_EQ(pp.ErrorMessage(), nesting);
        EXPECT_EQ(pp.ErrorPos(), (TTokenPosition{1, line}));
    }
}

TEST(Preprocessor, UnclosedConditionalNamesItsLine)
{
    TPreprocessor pp;
    Pre(pp, {"{$IFDEF A}", "{$ENDIF}", "x", "  {$IFNDEF Debug} -- open", "y"});
    ASSERT_TRUE(pp.ErrorFlag());
    EXPECT_EQ(pp.ErrorMessage(),
              "Conditional directive \"  {$IFNDEF Debug} -- open\" has no terminating directive");
    EXPECT_EQ(pp.ErrorPos(), (TTokenPosition{1, 4}));
}

TEST(Preprocessor, FirstErrorWins)
{
    TPreprocessor pp;
    Pre(pp, {"x := &a;", "{$IFDEF Q}"});
    EXPECT_TRUE(pp.ErrorMessage().startsWith("Undefined substitution variable \"a\""));
    EXPECT_EQ(pp.ErrorPos(), (TTokenPosition{6, 1}));
}

TEST(Preprocessor, RussianTextsWhenThatLanguageIsOn)
{
    setLanguageIndexHook([] { return 1; });
    TPreprocessor pp;
    Pre(pp, {"&x"});
    setLanguageIndexHook(nullptr);
    EXPECT_EQ(pp.ErrorMessage(), QString::fromUtf8("Не определено значение переменной подстановки \"x\" (Ошибка препроцессора)"));
}

TEST(Preprocessor, ExistenceTests)
{
    TPreprocessor pp;
    EXPECT_TRUE(pp.ConditionalDefinesExists(rtl::StringList(QStringList{"x", "-- {$ifdef A}"})));
    EXPECT_TRUE(pp.ConditionalDefinesExists(rtl::StringList(QStringList{"{$Var a=1}"})));
    EXPECT_FALSE(pp.ConditionalDefinesExists(rtl::StringList(QStringList{"{$ENDIF}", "{$UNDEF X}", "{ $IFDEF}"})));
    pp.setSubstVarInStrMode(svIgnore);
    EXPECT_TRUE(pp.SubstVarsExists(rtl::StringList(QStringList{"select", "&x from dual"})));
    EXPECT_FALSE(pp.SubstVarsExists(rtl::StringList(QStringList{"select '&x' from dual -- &y"})));
}

TEST(Preprocessor, VarTableRules)
{
    TPreprocessor pp;
    pp.VarAddValue("  a ", " 1 ");
    pp.VarAddValue("A", "");   // an empty value never replaces one
    pp.VarAddValue("", "x");   // ignored
    pp.VarAddValue("b", "");
    ASSERT_EQ(pp.VarTable().count(), 2);
    EXPECT_EQ(pp.VarTable().Def(0)->Value, "1");
    pp.VarAddValue("a", "2");
    EXPECT_EQ(pp.VarTable().Def(0)->Value, "2");
    rtl::StringList table;
    pp.GetVarTable(table);
    EXPECT_EQ(table.toQStringList(), QStringList({"A=2", "B="}));
    EXPECT_FALSE(pp.UDVListEmpty());
    pp.VarTableClear();
    EXPECT_TRUE(pp.UDVListEmpty());
}

TEST(Preprocessor, LoadScriptVariablesReplacesTheTable)
{
    FakeVarStore store;
    store.rows = {{1, 0, "n", " 5 "}, {2, 0, "s", ""}, {3, 1, "N", "7"}, {4, 2, "N", ""}};
    TPreprocessor pp;
    pp.VarAddValue("OLD", "1");
    pp.LoadScriptVariables(store, 42);
    EXPECT_EQ(store.askedCodeId, 42);
    ASSERT_EQ(pp.VarTable().count(), 2);
    EXPECT_EQ(pp.VarTable().Def(pp.VarTable().IndexOfVar("n"))->Value, "7");
    EXPECT_LT(pp.VarTable().IndexOfVar("OLD"), 0);
}

TEST(Preprocessor, ListVariables)
{
    TPreprocessor pp;
    pp.VarAddValue("KEEP", "1");
    TSourceLines src(true);
    const QStringList in = {"SELECT &a FROM t WHERE b = '&b' -- &c",
                            "/* &d", "{$IFDEF X} &e */ &f",
                            "{$IFDEF Y}", "&g", "{$ENDIF}",
                            "{$VAR H=1} &keep &&i",
                            "-- {$IFDEF Z}", "&j"};
    for (int i = 0; i < in.size(); ++i)
        src.AddLine(in.at(i), i);
    pp.ListVariables(src);
    EXPECT_FALSE(pp.ErrorFlag());
    QStringList names;
    for (int i = 0; i < pp.VarTable().count(); ++i)
        names << pp.VarTable()[i];
    EXPECT_EQ(names, QStringList({"KEEP", "A", "F", "H", "I", "J"}));
    EXPECT_EQ(pp.VarTable().Def(0)->Value, "1");
}

TEST(Preprocessor, CopyBufferKeepsLinesAndNumbers)
{
    TPreprocessor pp;
    TSourceLines src(true);
    src.AddLine("{$IFDEF X}", 7);
    src.AddLine("&y", 8);
    pp.CopyBuffer(src);
    ASSERT_EQ(pp._buffer().count(), 2);
    EXPECT_EQ(pp._buffer()[1], "&y");
    EXPECT_EQ(pp._buffer().Info(1)->LineNo(), 8);
}

// SQL*Plus scripts define their own variables: DEFINE and ACCEPT (its DEFAULT, else a
// name standing for the answer nobody gives), COLUMN ... NEW_VALUE, and &1 .. &9 are the
// script's arguments; SET DEFINE OFF makes "&" plain text. A value the user saved wins.
TEST(Preprocessor, SqlPlusDefinitionsAndArguments)
{
    TPreprocessor pp;
    const Output r = Pre(pp, {"define owner = 'SCOTT'",
                              "DEF tab=emp",
                              "accept days number default 7 prompt 'Days: '",
                              "ACCEPT who CHAR PROMPT 'Who? '",
                              "col x new_value snap noprint",
                              "select * from &owner..&tab where d > sysdate - &days and u = &who",
                              "  and s = &1 and t = &&2 and v = &snap;",
                              "define owner = &1",
                              "select '&owner' from dual;",
                              "set define off;",
                              "select 'a&b' from dual;",
                              "set define on",
                              "select &tab from dual;"});
    EXPECT_FALSE(pp.ErrorFlag()) << pp.ErrorMessage().toStdString();
    ASSERT_EQ(r.lines.size(), 13);
    EXPECT_EQ(r.lines[5], "select * from SCOTT..emp where d > sysdate - 7 and u = who");
    EXPECT_EQ(r.lines[6], "  and s = arg1 and t = arg2 and v = snap;");
    EXPECT_EQ(r.lines[7], "define owner = arg1");
    EXPECT_EQ(r.lines[8], "select '&owner' from dual;");   // not in literals unless asked
    EXPECT_EQ(r.lines[10], "select 'a&b' from dual;");
    EXPECT_EQ(r.lines[12], "select emp from dual;");
    // The run's own definitions do not enter the variable table.
    EXPECT_EQ(pp.VarTable().count(), 0);

    // A saved value wins; a variable nobody defines is still an error.
    TPreprocessor saved;
    saved.VarAddValue("TAB", "dept");
    EXPECT_EQ(Pre(saved, {"def tab = emp", "select * from &tab;"}).lines[1], "select * from dept;");
    TPreprocessor undefined;
    Pre(undefined, {"prompt &&nothing"});
    EXPECT_TRUE(undefined.ErrorFlag());
}

#include "analysis/ScriptSplitter.h"

#include "PrintQt.h"

#include <gtest/gtest.h>

using namespace tw;

namespace {

QList<TOracleCommand> Split(const QString& text, bool omitCreate = false)
{
    TOracleScript s;
    s.OmitCreateAllowed = omitCreate;
    s.setLines(text.split('\n'));
    return s.Commands();
}

const char* TypeName(TCommandType t)
{
    return t == ctSQL ? "SQL" : t == ctPLSQL ? "PLSQL" : "NonSQL";
}

// "TYPE@line: text" per command, text with CR LF shown as "|".
QStringList Describe(const QList<TOracleCommand>& cmds)
{
    QStringList r;
    for (const TOracleCommand& c : cmds)
        r << QStringLiteral("%1@%2: %3").arg(TypeName(c.CommandType)).arg(c.ScriptLine).arg(QString(c.Text).replace("\r\n", "|"));
    return r;
}

} // namespace

TEST(ScriptSplitter, CommandKindsAndTexts)
{
    const QStringList got = Describe(Split("SET ROLE r;\n"
                                           "SET SERVEROUTPUT ON\n"
                                           "PROMPT x\n"
                                           "select 1 from dual; -- done\n"
                                           "select ';' /* ; */\n"
                                           "  from dual\n"
                                           "/\n"
                                           "-- about the next one\n"
                                           "\n"
                                           "update t set a = 1;"));
    EXPECT_EQ(got, QStringList({"SQL@0: SET ROLE r",
                                "NonSQL@1: SET SERVEROUTPUT ON",
                                "NonSQL@2: PROMPT x",
                                "SQL@3: select 1 from dual",
                                "SQL@4: select ';' /* ; */|  from dual",
                                "SQL@9: -- about the next one||update t set a = 1"}));
}

TEST(ScriptSplitter, PlsqlUnitsEndOnlyAtSlashLines)
{
    const QList<TOracleCommand> cmds = Split("CREATE OR REPLACE PACKAGE BODY p IS\n"
                                             "  PROCEDURE x IS BEGIN NULL; END;\n"
                                             "END p;\n"
                                             "/ -- done\n"
                                             "BEGIN\n"
                                             "  NULL;\n"
                                             "END;\n"
                                             "/\n"
                                             "create or replace and compile java source named \"A\" as\n"
                                             "public class A { int f() { return 1; } };\n"
                                             "/");
    ASSERT_EQ(cmds.size(), 3);
    EXPECT_EQ(cmds[0].CommandType, ctPLSQL);
    EXPECT_EQ(cmds[0].Text, "CREATE OR REPLACE PACKAGE BODY p IS\r\n  PROCEDURE x IS BEGIN NULL; END;\r\nEND p;");
    EXPECT_EQ(cmds[1].CommandType, ctPLSQL);
    EXPECT_EQ(cmds[1].ScriptLine, 4);
    EXPECT_EQ(cmds[1].Text, "BEGIN\r\n  NULL;\r\nEND;");
    EXPECT_EQ(cmds[2].CommandType, ctPLSQL);
    EXPECT_TRUE(cmds[2].Text.endsWith("};"));
}

TEST(ScriptSplitter, BareUnitsNeedOmitCreate)
{
    const QString text = "PROCEDURE p IS\nBEGIN\n  NULL;\nEND;\n/";
    const QList<TOracleCommand> with = Split(text, true);
    ASSERT_EQ(with.size(), 1);
    EXPECT_EQ(with[0].CommandType, ctPLSQL);
    const QList<TOracleCommand> without = Split(text, false);
    ASSERT_GE(without.size(), 2);
    EXPECT_EQ(without[0].CommandType, ctNonSQL);
    EXPECT_EQ(without[0].Text, "PROCEDURE p IS");
}

TEST(ScriptSplitter, WithFunctionQueryIsOneCommand)
{
    const QList<TOracleCommand> cmds = Split("WITH FUNCTION f(x NUMBER) RETURN NUMBER IS\n"
                                             "BEGIN\n"
                                             "  IF x > 0 THEN\n"
                                             "    RETURN x;\n"
                                             "  END IF;\n"
                                             "  RETURN 0;\n"
                                             "END;\n"
                                             "SELECT f(1) FROM dual;\n"
                                             "SELECT 2 FROM dual;");
    ASSERT_EQ(cmds.size(), 2);
    EXPECT_EQ(cmds[0].CommandType, ctSQL);
    EXPECT_TRUE(cmds[0].Text.startsWith("WITH FUNCTION"));
    EXPECT_TRUE(cmds[0].Text.endsWith("SELECT f(1) FROM dual"));
    EXPECT_EQ(cmds[1].Text, "SELECT 2 FROM dual");
}

TEST(ScriptSplitter, PositionsAndTrailingComments)
{
    const QList<TOracleCommand> cmds = Split("-- head\n"
                                             "select 1\n"
                                             "from dual;\n"
                                             "select 2 from dual\n"
                                             "-- tail 1\n"
                                             "-- tail 2");
    ASSERT_EQ(cmds.size(), 2);
    EXPECT_EQ(cmds[0].ScriptLine, 1);
    EXPECT_EQ(cmds[0].ScriptPos, 0);
    EXPECT_EQ(cmds[1].ScriptLine, 3);
    EXPECT_EQ(cmds[1].ScriptPos, 9 + 10 + 12);
    // No terminator at the end: the comments stay with the last statement.
    EXPECT_EQ(cmds[1].CommandType, ctSQL);
    EXPECT_TRUE(cmds[1].Text.endsWith("-- tail 2"));

    const QList<TOracleCommand> c2 = Split("select 1 from dual;\n-- only comments\n-- here");
    ASSERT_EQ(c2.size(), 2);
    EXPECT_EQ(c2[1].CommandType, ctNonSQL);
    EXPECT_EQ(c2[1].Text, "-- only comments\r\n-- here");
}

TEST(ScriptSplitter, WordsOfACommand)
{
    const QList<TOracleCommand> cmds = Split("create /* c */ or replace type &&owner.t\tas -- x\n opaque;\n/", true);
    ASSERT_EQ(cmds.size(), 1);
    EXPECT_EQ(cmds[0].Words(), QStringList({"create", "or", "replace", "type", ".t", "as", "opaque;"}));
}

TEST(ScriptSplitter, TextOperations)
{
    EXPECT_EQ(BlankOutCommentsAndStrings("a 'x;y' -- c\r\nb /* d\r\ne */ f"),
              "a" + QString(11, ' ') + "\r\nb" + QString(5, ' ') + "\r\n" + QString(5, ' ') + "f");
    EXPECT_EQ(RemoveComments("  a /* b */ c -- d\r\ne 'f -- g'  "), "a   c \r\ne 'f -- g'");
    EXPECT_EQ(SplitCommandWords(" create or replace \"My Pkg\" s.x#1 (a,b)"),
              QStringList({"CREATE", "OR", "REPLACE", "\"MY", "PKG\"", "S.X#1", "A", "B"}));
}

TEST(WithClauseTermFinder, Terminations)
{
    struct Case {
        QStringList lines;
        bool terminated;
    } cases[] = {
        {{"WITH FUNCTION f RETURN NUMBER IS BEGIN RETURN 1; END;"}, false},
        {{"WITH FUNCTION f RETURN NUMBER IS BEGIN RETURN 1; END;", "SELECT f FROM dual;"}, true},
        {{"WITH FUNCTION f RETURN NUMBER IS", "BEGIN", "  LOOP NULL; END LOOP;", "  RETURN 1;", "END f;",
          "SELECT f FROM dual"},
         false},
        {{"WITH FUNCTION f RETURN NUMBER IS BEGIN BEGIN NULL; END; RETURN 1; END;", "SELECT f FROM t WHERE a = 'x;'",
          "/"},
         true},
        {{"SELECT (1);"}, true},
    };
    for (const Case& c : cases) {
        TWithClauseWithPlsqlTermFinder f;
        f.AddLines(c.lines, 0, int(c.lines.size()) - 1);
        EXPECT_EQ(f.StatementTerminated(), c.terminated) << c.lines.join(" | ").toStdString();
        f.Clear();
        EXPECT_FALSE(f.StatementTerminated());
    }
    EXPECT_TRUE(TWithClauseWithPlsqlTermFinder::WithClauseWithPLSQL("WITH", "PROCEDURE"));
    EXPECT_FALSE(TWithClauseWithPlsqlTermFinder::WithClauseWithPLSQL("WITH", "function"));
}

// A SQL*Plus command line that ends in " -" goes on on the next line.
TEST(ScriptSplitter, SqlPlusHyphenContinuesTheCommand)
{
    const QStringList got = Describe(Split("COLUMN name FORMAT a30 -\n"
                                           "  HEADING 'Name' -\n"
                                           "  WORD_WRAPPED\n"
                                           "select 1 -\n"
                                           "  1 from dual;\n"
                                           "PROMPT a - b\n"
                                           "PROMPT done"));
    EXPECT_EQ(got, QStringList({"NonSQL@0: COLUMN name FORMAT a30 -|  HEADING 'Name' -|  WORD_WRAPPED",
                                "SQL@3: select 1 -|  1 from dual",
                                "NonSQL@5: PROMPT a - b",
                                "NonSQL@6: PROMPT done"}));
}

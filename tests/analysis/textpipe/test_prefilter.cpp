#include "analysis/CheckItems.h"
#include "analysis/PreFilter.h"
#include "analysis/ScriptSplitter.h"
#include "plsql/grammar/Oracle7Parser.h"
#include "plsql/lexer/Oracle7Lexer.h"

#include "PrintQt.h"

#include <gtest/gtest.h>

using namespace tw;

namespace {

const QString R = QStringLiteral("0123456789ABCDEF");
const QString kNotice = QStringLiteral("-- All non-supported statements have been ignored by the Parser");

rtl::StringList Lines(const QString& text)
{
    return rtl::StringList(text.split('\n'));
}

// The code a parser would see on a line: comments and literals blanked, blanks folded.
QString CodeOf(const QString& line)
{
    return BlankOutCommentsAndStrings(line).simplified();
}

// Whether the PL/SQL grammar accepts the text (a syntax check, no tree).
bool Parses(const rtl::StringList& lines)
{
    TOracle7Lexer lexer;
    TOracle7Parser parser;
    parser.yyLexer = &lexer;
    lexer._parser = &parser;
    parser.setSyntaxOnly(true);
    lexer.SetInputText(lines.text());
    lexer.start(TOracle7Lexer::SC_COMMAND_START);
    return parser.yyparse() == 0 && parser.yynerrs == 0;
}

} // namespace

TEST(PreFilter, SecondParseSeesOnlySupportedCode)
{
    rtl::StringList lines = Lines("PROMPT making t\n"
                                  "CREATE TABLE t (\n  a NUMBER\n);\n"
                                  "GRANT SELECT ON t TO PUBLIC;\n"
                                  "CREATE OR REPLACE PROCEDURE p IS\n  x NUMBER;\nBEGIN\n"
                                  "  $IF $$debug $THEN x := 1; $ELSIF c $THEN x := 2; $ELSE x := 3; $END\n"
                                  "  $IF c $THEN $ERROR 'no' $END $END\n"
                                  "  NULL;\nEND;\n/");
    EXPECT_FALSE(Parses(lines));
    ASSERT_TRUE(CommentOutUnsupportedStatements(lines, R, true));
    EXPECT_TRUE(Parses(lines)) << lines.text().toStdString();
    EXPECT_EQ(CodeOf(lines[9]), "x := 1;");
}

TEST(PreFilter, TableBeforeProcedureIsCommentedOutAndRestoredExactly)
{
    const QString table = "CREATE TABLE t (\n  a NUMBER, -- first\n\n\tb VARCHAR2(10)  \n);";
    const QString proc = "CREATE OR REPLACE PROCEDURE p IS\nBEGIN\n  NULL;\nEND;\n/";
    rtl::StringList lines = Lines("-- script header\n" + table + "\n" + proc);
    const rtl::StringList original = lines;

    ASSERT_TRUE(CommentOutUnsupportedStatements(lines, R, true));
    // The notice follows the leading comment, before the first marked line.
    EXPECT_EQ(lines[0], "-- script header");
    EXPECT_EQ(lines[1], kNotice);
    const QStringList tableLines = table.split('\n');
    for (int i = 0; i < tableLines.size(); ++i) {
        if (tableLines.at(i).trimmed().isEmpty())
            EXPECT_EQ(lines[2 + i], tableLines.at(i));
        else
            EXPECT_EQ(lines[2 + i], "-- " + R + " " + tableLines.at(i));
    }
    EXPECT_EQ(lines[2 + tableLines.size()], "CREATE OR REPLACE PROCEDURE p IS");

    // The formatter may indent the marked lines; restoring gives the table back byte for byte.
    rtl::StringList formatted = lines;
    formatted.setStrings(3, "      " + formatted[3]);
    TLinesCorrespondence map;
    RestoreUnsupportedStatements(formatted, R, map, nullptr, 3);
    for (int i = 0; i < tableLines.size(); ++i)
        EXPECT_EQ(formatted[2 + i], tableLines.at(i));
    EXPECT_EQ(formatted.count(), original.count() + 1);

    // Analysing the formatted script again finds its notice and adds no other.
    CommentOutUnsupportedStatements(formatted, R, true);
    int notices = 0;
    for (int i = 0; i < formatted.count(); ++i)
        notices += formatted[i] == kNotice;
    EXPECT_EQ(notices, 1);
}

TEST(PreFilter, NoticeGoesAwayWhenEverythingIsSupported)
{
    rtl::StringList lines = Lines(kNotice + "\nSELECT 1 FROM dual;\n  " + kNotice + "  \nBEGIN NULL; END;\n/");
    EXPECT_FALSE(CommentOutUnsupportedStatements(lines, R, true));
    EXPECT_EQ(lines.toQStringList(), QStringList({"SELECT 1 FROM dual;", "BEGIN NULL; END;", "/"}));
}

TEST(PreFilter, NothingSupportedChangesNothing)
{
    rtl::StringList lines = Lines("CREATE TABLE a (x NUMBER);\nCREATE TABLE b (y NUMBER);");
    const QStringList before = lines.toQStringList();
    EXPECT_FALSE(CommentOutUnsupportedStatements(lines, R, true));
    EXPECT_EQ(lines.toQStringList(), before);
}

TEST(PreFilter, WhichCommandsAreKept)
{
    rtl::StringList lines = Lines("PROMPT creating\n"
                                  "{$IFDEF X}\n"
                                  "<<lbl>>\n"
                                  "CREATE OR REPLACE PACKAGE BODY w wrapped\na000000\nabcd\n/\n"
                                  "CREATE TYPE o AS OPAQUE VARYING (*) USING LIBRARY l;\n/\n"
                                  "CREATE PACKAGE s AS END;\n/\n"
                                  "WITH q AS (SELECT 1 x FROM dual) SELECT x FROM q;");
    ASSERT_TRUE(CommentOutUnsupportedStatements(lines, R, false));
    const QString mark = "-- " + R + " ";
    const QStringList got = lines.toQStringList();
    EXPECT_TRUE(got[0].startsWith(mark));
    EXPECT_EQ(got[1], "{$IFDEF X}");
    EXPECT_EQ(got[2], "<<lbl>>");
    for (int i = 3; i <= 8; ++i)
        EXPECT_TRUE(got[i].startsWith(mark)) << i;
    EXPECT_EQ(got[9], "CREATE PACKAGE s AS END;");
    EXPECT_EQ(got.last(), "WITH q AS (SELECT 1 x FROM dual) SELECT x FROM q;");
    EXPECT_FALSE(got.contains(kNotice));   // formatting off: no notice

    EXPECT_TRUE(IsSupportedPLSQLCommand({"CREATE", "PACKAGE", "BODY", "x", "WRAPPED"}));   // fewer than 6 words
    EXPECT_FALSE(IsSupportedPLSQLCommand({"CREATE", "OR", "REPLACE", "TYPE", "t", "IS", "OPAQUE"}));
    EXPECT_TRUE(IsSupportedPLSQLCommand({"CREATE", "OR", "REPLACE", "PACKAGE", "p", "IS", "WRAPPED", "x"}));
}

TEST(PreFilter, ConditionalCompilationKeepsTheFirstBranchWithCode)
{
    rtl::StringList lines = Lines("CREATE OR REPLACE PROCEDURE p IS\n"
                                  "BEGIN\n"
                                  "  $IF c $THEN x := 1; $ELSE x := 2; $END\n"
                                  "  $IF d $THEN $ELSE y := 2; $END\n"
                                  "  $IF e $THEN z := 1; $ELSE /* keep */ z := v$x; $END\n"
                                  "  q := $$PLSQL_LINE + v$session_id;\n"
                                  "END;\n/");
    const QStringList source = lines.toQStringList();
    ASSERT_TRUE(CommentOutUnsupportedStatements(lines, R, true));
    EXPECT_EQ(CodeOf(lines[2]), "x := 1;");
    EXPECT_EQ(CodeOf(lines[3]), "y := 2;");
    EXPECT_EQ(CodeOf(lines[4]), "z := 1;");
    EXPECT_EQ(lines[5], source[5]);
    EXPECT_FALSE(lines.toQStringList().contains(kNotice));

    // Restore: the directives come back, the code after $THEN moves to a line of its own.
    TLinesCorrespondence map = {1, 2, 3, 4, 5, 6, 7, 8};
    TCheckCollection items;
    TCheckItem* onSplitLine = items.Add();
    onSplitLine->yyFmt.Pos = TTokenPosition{5, 3};
    TCheckItem* before = items.Add();
    before->yyFmt.Pos = TTokenPosition{1, 2};
    RestoreUnsupportedStatements(lines, R, map, &items, 3);
    EXPECT_EQ(lines.toQStringList(), QStringList({"CREATE OR REPLACE PROCEDURE p IS",
                                                  "BEGIN",
                                                  "  $IF c $THEN",
                                                  "  x := 1; $ELSE x := 2; $END",
                                                  "  $IF d $THEN",
                                                  "  $ELSE y := 2; $END",
                                                  "  $IF e $THEN",
                                                  "  z := 1; $ELSE /* keep */ z := v$x; $END",
                                                  "  q := $$PLSQL_LINE + v$session_id;",
                                                  "END;",
                                                  "/"}));
    // Source lines that named a split line or a later one follow the inserted lines.
    EXPECT_EQ(map, TLinesCorrespondence({1, 2, 4, 6, 8, 9, 10, 11}));
    EXPECT_EQ(onSplitLine->yyFmt.Pos.y, 4);
    EXPECT_EQ(before->yyFmt.Pos.y, 2);
}

TEST(PreFilter, OpenConditionalIsClosedAtTheScriptEnd)
{
    rtl::StringList lines = Lines("BEGIN\n  $IF c\nEND;\n/\nSELECT 1 FROM dual;");
    const QStringList source = lines.toQStringList();
    ASSERT_TRUE(CommentOutConditionalCompilation(lines, 0, 3, R));
    EXPECT_EQ(lines[1], "  /*" + R + "$IF c");
    EXPECT_EQ(lines[4], "SELECT 1 FROM dual;" + R + "*/");
    TLinesCorrespondence map;
    RestoreUnsupportedStatements(lines, R, map, nullptr, 2);
    EXPECT_EQ(lines[1].trimmed(), "$IF c");
    EXPECT_EQ(lines[4].trimmed(), "SELECT 1 FROM dual;");
}

TEST(PreFilter, ReindentedBranchesKeepTheLinesOfALiteral)
{
    // Lines that continue a literal are its text; the rest of the branch is indented.
    rtl::StringList lines = Lines("BEGIN\n$IF FALSE $THEN\n<%= 'a\n  b' %>\nx\n$END\nEND;");
    ASSERT_TRUE(CommentOutConditionalCompilation(lines, 0, 5, R));
    TLinesCorrespondence map;
    RestoreUnsupportedStatements(lines, R, map, nullptr, 2);
    const QStringList out = lines.toQStringList();
    ASSERT_GE(out.size(), 5) << out.join(u'|').toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("  b' %>"))) << out.join(u'|').toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("  x"))) << out.join(u'|').toStdString();
}

TEST(PreFilter, DirectivesInLiteralsAndCommentsAreNoDirectives)
{
    rtl::StringList lines = Lines("BEGIN\n  s := '$IF';\n  -- $IF\n  /* $IF */ NULL;\n  $ERROR 'stop' $END\nEND;");
    ASSERT_TRUE(CommentOutConditionalCompilation(lines, 0, 5, R));
    EXPECT_EQ(lines[1], "  s := '$IF';");
    EXPECT_EQ(lines[2], "  -- $IF");
    EXPECT_EQ(lines[3], "  /* $IF */ NULL;");
    EXPECT_EQ(lines[4], "  /*" + R + "$ERROR 'stop' $END" + R + "*/");
}

TEST(PreFilter, LeadingHeaderLines)
{
    EXPECT_TRUE(IsLeadingHeaderLine("", R));
    EXPECT_TRUE(IsLeadingHeaderLine("-- note", R));
    EXPECT_FALSE(IsLeadingHeaderLine("-- " + R + " CREATE TABLE", R));
    EXPECT_TRUE(IsLeadingHeaderLine("/*  Formatted on 1.1.2024 (Tarnwell ver. 1.0.0.0 / c5.11.718 p1.5.551)   */", R));
    EXPECT_FALSE(IsLeadingHeaderLine("/* other */", R));
    EXPECT_FALSE(IsLeadingHeaderLine("SELECT", R));
}

TEST(SupportTest, Scripts)
{
    struct Case {
        const char* text;
        bool parsable;
    } cases[] = {
        {"SELECT a FROM t", true},
        {"select a", false},   // two words only
        {"SET SERVEROUTPUT ON", false},
        {"PROMPT one\nPROMPT two", false},
        {"CREATE TABLE t (a NUMBER);", false},
        {"DECLARE x NUMBER; BEGIN NULL; END;", true},
        {"CREATE OR REPLACE EDITIONABLE PACKAGE p AS END;", true},
        {"CREATE OR REPLACE PACKAGE BODY p wrapped\na000000\nb2", false},
        {"CREATE TYPE s.t AS OPAQUE VARYING (*) USING LIBRARY l;", false},
        {"CREATE TYPE t AS OBJECT (a NUMBER);", true},
        {"EXEC x;\nCREATE OR REPLACE PROCEDURE p IS BEGIN NULL; END;", true},
        {"EXEC x;\nGRANT EXECUTE ON p TO u;\nCREATE PROCEDURE p IS BEGIN NULL; END;", false},
        {"EXEC x;\n@other.sql\nCREATE PROCEDURE p IS BEGIN NULL; END;", false},
        {"EXEC x;\nDROP SEQUENCE s;\nCREATE PROCEDURE p IS BEGIN NULL; END;", false},
        {"/* CREATE TABLE */ x 'GRANT'\nCREATE PROCEDURE p IS BEGIN NULL; END;", true},
        {"/\nSELECT a FROM t", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsParsableScript(Lines(QString::fromUtf8(c.text))), c.parsable) << c.text;
}

TEST(SupportTest, ReadsAtMostHundredWords)
{
    const QString tail = "\nPROCEDURE p IS BEGIN NULL; END;";
    const QString near = "EXEC" + QString(" x").repeated(90) + tail;
    const QString far = "EXEC" + QString(" x").repeated(99) + tail;
    EXPECT_TRUE(IsParsableScript(Lines(near)));
    EXPECT_FALSE(IsParsableScript(Lines(far)));
    EXPECT_EQ(ParsableScriptWords(far.split('\n')).size(), 100);
}

// $IF constructs nested in a kept branch pair with their own $END: the code of the inner
// kept branch reaches the parser, the outer $END is commented out, and the restore brings
// every directive back.
TEST(PreFilter, NestedConditionalCompilationPairsItsDirectives)
{
    const QStringList source = {"CREATE OR REPLACE PACKAGE BODY p IS",
                                "  $IF DBMS_DB_VERSION.VER_LE_11 $THEN",
                                "    $IF $$debug $THEN",
                                "      c CONSTANT NUMBER := 1;",
                                "    $ELSE",
                                "      c CONSTANT NUMBER := 2;",
                                "    $END",
                                "    d NUMBER;",
                                "  $ELSE",
                                "    $IF $$x $THEN e NUMBER; $END",
                                "    f NUMBER;",
                                "  $END",
                                "  PROCEDURE q(a NUMBER",
                                "    $IF $$trace $THEN , b NUMBER $END) IS",
                                "  BEGIN",
                                "    NULL;",
                                "  END;",
                                "END;",
                                "/"};
    rtl::StringList lines(source);
    EXPECT_FALSE(Parses(lines));
    ASSERT_TRUE(CommentOutUnsupportedStatements(lines, R, true));
    EXPECT_TRUE(Parses(lines)) << lines.text().toStdString();
    // The code of each line, with comments that span lines blanked too.
    QStringList code;
    for (const QString& l : BlankOutCommentsAndStrings(lines.toQStringList().join(u'\n')).split(u'\n'))
        code << l.simplified();
    EXPECT_EQ(code[3], "c CONSTANT NUMBER := 1;");
    EXPECT_EQ(code[5], "");
    EXPECT_EQ(code[7], "d NUMBER;");
    EXPECT_EQ(code[9], "");
    EXPECT_EQ(code[10], "");
    EXPECT_EQ(code[11], "");
    EXPECT_EQ(code[13], ", b NUMBER ) IS");

    TLinesCorrespondence map;
    RestoreUnsupportedStatements(lines, R, map, nullptr, 2);
    QStringList restored;
    for (const QString& l : lines.toQStringList())
        restored << l.simplified();
    QStringList expected;
    for (const QString& l : source)
        expected << l.simplified();
    EXPECT_EQ(restored.join(u' ').simplified(), expected.join(u' ').simplified());
}

// $IF FALSE $THEN ... is never compiled, so its text (often not code at all) stays a comment
// and the $ELSE branch is the one the parser sees.
TEST(PreFilter, FalseConditionBranchIsLeftOut)
{
    rtl::StringList lines(QStringList{"CREATE OR REPLACE PACKAGE BODY p IS",
                                      "  x NUMBER;",
                                      "$if false $then",
                                      "<%@ template( name=hello ) %>",
                                      "  Hello, ${name}!",
                                      "$end",
                                      "  $IF FALSE $THEN y DATE; $ELSE y NUMBER; $END",
                                      "END;",
                                      "/"});
    EXPECT_FALSE(Parses(lines));
    ASSERT_TRUE(CommentOutUnsupportedStatements(lines, R, true));
    EXPECT_TRUE(Parses(lines)) << lines.text().toStdString();
    QStringList code;
    for (const QString& l : BlankOutCommentsAndStrings(lines.toQStringList().join(u'\n')).split(u'\n'))
        code << l.simplified();
    EXPECT_EQ(code[3], "");
    EXPECT_EQ(code[4], "");
    EXPECT_EQ(code[6], "y NUMBER;");
}

// Clauses of a subprogram heading inside $IF, and a declaration nested two deep.
TEST(PreFilter, ConditionalHeadingClausesReachTheParser)
{
    rtl::StringList lines(QStringList{"CREATE OR REPLACE PACKAGE BODY p IS",
                                      "  FUNCTION f(a NUMBER) RETURN NUMBER",
                                      "    $IF DBMS_DB_VERSION.VERSION >= 12 $THEN DETERMINISTIC $END",
                                      "    $IF $$cache $THEN RESULT_CACHE $ELSE PARALLEL_ENABLE $END",
                                      "  IS",
                                      "    $IF $$a $THEN",
                                      "      $IF $$b $THEN x NUMBER; $ELSIF $$c $THEN x DATE; $ELSE x CHAR; $END",
                                      "    $END",
                                      "  BEGIN",
                                      "    RETURN a;",
                                      "  END;",
                                      "END;",
                                      "/"});
    EXPECT_FALSE(Parses(lines));
    ASSERT_TRUE(CommentOutUnsupportedStatements(lines, R, true));
    EXPECT_TRUE(Parses(lines)) << lines.text().toStdString();
    EXPECT_EQ(CodeOf(lines[2]), "DETERMINISTIC");
    EXPECT_EQ(CodeOf(lines[3]), "RESULT_CACHE");
    EXPECT_EQ(CodeOf(lines[6]), "x NUMBER;");
    EXPECT_EQ(CodeOf(lines[7]), "");
}

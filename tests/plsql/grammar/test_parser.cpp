#include "ParseHelpers.h"

#include "plsql/grammar/ParseTables.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QProcess>
#include <QSet>
#include <gtest/gtest.h>

using grammartest::parse;

TEST(ParseTables, MatchTheGrammar)
{
    const auto& t = tw::grammar::parseTables();
    EXPECT_EQ(t.rules, 3306);
    EXPECT_EQ(t.states, 5603);
    EXPECT_EQ(t.actionEntries, 446200);
    EXPECT_EQ(t.defaultStates, 2829);
    EXPECT_EQ(t.srStates, 417);
    EXPECT_EQ(t.rrStates, 72);
    // The augmented rule is rule 1: compilation alone.
    EXPECT_EQ(t.ruleLength[1], 1);
    // A state with a default action has no entries, and every entry's terminal is unique.
    for (int s = 0; s < t.states; ++s) {
        const int n = t.actOffset[s + 1] - t.actOffset[s];
        if (t.defaultAction[s] != 0)
            ASSERT_EQ(n, 0) << "state " << s;
        QSet<int> seen;
        bool reductions = false;
        int lastShift = -1;
        for (int i = t.actOffset[s]; i < t.actOffset[s + 1]; ++i) {
            const int sym = t.action[2 * i], act = t.action[2 * i + 1];
            ASSERT_FALSE(seen.contains(sym)) << "state " << s;
            seen.insert(sym);
            if (act > 0) {
                // shifts first, by ascending code
                ASSERT_FALSE(reductions) << "state " << s;
                ASSERT_GT(sym, lastShift) << "state " << s;
                lastShift = sym;
            } else if (act < 0) {
                reductions = true;
            }
        }
    }
}

// The converter on a small grammar with one conflict of each kind: the pinned counts
// pass, a drifted pin fails the build step and writes no tables.
TEST(ParseTables, ConverterPinsConflicts)
{
    const QString dir = twtest::scratchDir();
    auto write = [&](const QString& name, const QByteArray& text) {
        QFile f(dir + QLatin1Char('/') + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    };
    write(QStringLiteral("small.y"),
          "%define lr.type lalr\n%define lr.default-reduction consistent\n"
          "%token IDENTIFIER 261 \"<identifier>\"\n%start s\n%%\n"
          "s : e | t ;\ne : e '+' e | IDENTIFIER ;\nt : IDENTIFIER ;\n");
    const QByteArray pins = "shift_reduce = 1\nreduce_reduce = 1\nshift_reduce_states = 1\n"
                            "reduce_reduce_states = 1\nuseless = t: <identifier>\n";
    write(QStringLiteral("ok.pin"), pins);
    write(QStringLiteral("drift.pin"), QByteArray(pins).replace("shift_reduce = 1", "shift_reduce = 2"));
    auto run = [&](const QString& program, const QStringList& args, QString* err = nullptr) {
        QProcess p;
        p.setWorkingDirectory(dir);
        p.start(program, args);
        if (!p.waitForFinished(30000))
            return -1;
        if (err)
            *err = QString::fromUtf8(p.readAllStandardError());
        return p.exitCode();
    };
    ASSERT_EQ(run(QStringLiteral(TW_BISON),
                  {QStringLiteral("-Wno-conflicts-sr"), QStringLiteral("-Wno-conflicts-rr"), QStringLiteral("-Wno-other"),
                   QStringLiteral("--skeleton=") + twtest::sourceDir() + QStringLiteral("/tools/grammar/actions.m4"),
                   QStringLiteral("--xml=small.xml"), QStringLiteral("-o"), QStringLiteral("small.inc"),
                   QStringLiteral("small.y")}),
              0);
    const QString converter = twtest::sourceDir() + QStringLiteral("/tools/grammar/lalr_tables.py");
    QString err;
    EXPECT_EQ(run(QStringLiteral(TW_PYTHON), {converter, QStringLiteral("small.xml"), QStringLiteral("ok.cpp"),
                                             QStringLiteral("--pins"), QStringLiteral("ok.pin")}, &err),
              0) << err.toStdString();
    const QString tables = QString::fromUtf8(twtest::readFile(dir + QStringLiteral("/ok.cpp")));
    // ID reduces by default (the earlier rule won), the state after e + e shifts '+' and
    // reduces on end of input, and state 0 leads by the augmented symbol to the accept entry.
    EXPECT_TRUE(tables.contains(QStringLiteral("kDefault[9] = {\n0,-5,-1,0,-3,0,0,-5,0};"))) << tables.toStdString();
    EXPECT_TRUE(tables.contains(QStringLiteral("kAct[14] = {\n261,1,43,6,0,-2,0,0,261,7,43,6,0,-4};")));

    EXPECT_EQ(run(QStringLiteral(TW_PYTHON), {converter, QStringLiteral("small.xml"), QStringLiteral("drift.cpp"),
                                             QStringLiteral("--pins"), QStringLiteral("drift.pin")}, &err),
              1);
    EXPECT_TRUE(err.contains(QStringLiteral("shift_reduce is 1, pinned 2"))) << err.toStdString();
    EXPECT_FALSE(QFile::exists(dir + QStringLiteral("/drift.cpp")));
}

TEST(Parser, EmptyScriptIsAccepted)
{
    const auto o = parse(QString());
    EXPECT_EQ(o.result, 0);
    EXPECT_EQ(o.nerrs, 0);
    EXPECT_TRUE(o.errors.isEmpty());
}

TEST(Parser, SyntaxErrorListsExpectedTokensInTableOrder)
{
    auto o = parse(QStringLiteral("x := 1;"));
    ASSERT_EQ(o.errors.size(), 1);
    EXPECT_EQ(o.errors[0].key, QStringLiteral("0"));
    EXPECT_EQ(o.errors[0].no, 0);
    EXPECT_EQ(o.errors[0].msg, QStringLiteral("syntax error"));
    EXPECT_EQ(o.errors[0].actual, QStringLiteral("x"));
    EXPECT_TRUE(o.errors[0].expecting.startsWith(QStringLiteral("(,  <<,  BEGIN"))) << o.errors[0].expecting.toStdString();
    EXPECT_TRUE(o.errors[0].expecting.endsWith(QStringLiteral("(end)")));

    o = parse(QStringLiteral("BEGIN NULL END;"));
    ASSERT_EQ(o.errors.size(), 1);
    EXPECT_EQ(o.errors[0].actual, QStringLiteral("END"));
    EXPECT_EQ(o.errors[0].expecting, QStringLiteral(";,  %,  (,  .,  @,  [,  :="));
}

TEST(Parser, ErrorsThreeShiftsApartAreNumberedApart)
{
    // Recovery at the statement level; the second error comes well after three shifts.
    const auto o = parse(QStringLiteral("BEGIN x := 1 1; y := 2; z := 3 3; END;"));
    EXPECT_EQ(o.result, 0);
    ASSERT_EQ(o.nerrs, 2);
    ASSERT_EQ(o.errors.size(), 2);
    EXPECT_EQ(o.errors[0].key, QStringLiteral("0"));
    EXPECT_EQ(o.errors[1].key, QStringLiteral("1"));
    EXPECT_EQ(o.errors[1].no, 1);
}

TEST(Parser, EndOfInputInsideAStatement)
{
    const auto o = parse(QStringLiteral("BEGIN x := "));
    EXPECT_GE(o.nerrs, 1);
    ASSERT_FALSE(o.errors.isEmpty());
    EXPECT_EQ(o.errors[0].actual, QString());
    EXPECT_EQ(o.result, 1);
}

// Keywords used as names: which errors are forgiven (full parse, factories would build nodes).
TEST(Parser, ForgivingKeywordsUsedAsNames)
{
    struct Case {
        const char* script;
        int nerrs;
        int forgiven;
    } cases[] = {
        {"BEGIN x := pivot + 1; END;", 0, 1},
        {"BEGIN x := pivot.pivot; END;", 0, 2},
        {"BEGIN x := pivot + pivot; END;", 1, 1},
        {"DECLARE pivot NUMBER; BEGIN NULL; END;", 1, 0},
        {"BEGIN x := within + 1; END;", 0, 1},
        {"BEGIN FOR pivot IN 1 .. 2 LOOP NULL; END LOOP; END;", 0, 1},
        {"BEGIN x := 1 + pivot; END;", 1, 0},     // the operator's node came right before
        {"BEGIN x := nowait + 1; END;", 1, 0},    // reserved: never a name
        {"BEGIN x := begin; END;", 1, 0},
        {"DECLARE loop NUMBER; BEGIN NULL; END;", 0, 0},  // in the declared-name set
        {"BEGIN close := 1; END;", 0, 0},
    };
    for (const auto& c : cases) {
        const auto o = parse(QString::fromUtf8(c.script));
        EXPECT_EQ(o.nerrs, c.nerrs) << c.script;
        EXPECT_EQ(o.errors.size(), c.nerrs) << c.script;
        EXPECT_EQ(o.forgiven.size(), c.forgiven) << c.script;
        EXPECT_EQ(o.result, 0) << c.script;
    }
    const auto o = parse(QStringLiteral("BEGIN x := pivot.pivot; END;"));
    ASSERT_EQ(o.forgiven.size(), 2);
    EXPECT_EQ(o.forgiven[0].key, QStringLiteral("0"));
    EXPECT_EQ(o.forgiven[1].key, QStringLiteral("0"));
    EXPECT_EQ(o.forgiven[0].actual, QStringLiteral("pivot"));
}

TEST(Parser, SyntaxOnlyParseForgivesAfterAnOperator)
{
    // No node is built, so nothing before the keyword stops its forgiving.
    auto o = parse(QStringLiteral("BEGIN x := 1 + pivot; END;"), true);
    EXPECT_EQ(o.nerrs, 0);
    EXPECT_EQ(o.forgiven.size(), 1);
    o = parse(QStringLiteral("BEGIN x := pivot + pivot; END;"), true);
    EXPECT_EQ(o.nerrs, 0);
    EXPECT_EQ(o.forgiven.size(), 2);
}

TEST(Parser, ForgivingNeverHidesAnEarlierRealError)
{
    // The keyword's error comes while recovery from "1 1" is still running and is never
    // reported; forgiving it must not remove the real one.
    for (bool syntaxOnly : {false, true}) {
        const auto o = parse(QStringLiteral("BEGIN x := 1 1; RETURN pivot; END;"), syntaxOnly);
        EXPECT_EQ(o.nerrs, 1);
        ASSERT_EQ(o.errors.size(), 1);
        EXPECT_EQ(o.errors[0].actual, QStringLiteral("1"));
        EXPECT_TRUE(o.forgiven.isEmpty());
    }
}

TEST(Parser, DeepNestingGrowsTheStacks)
{
    grammartest::Parse p;   // one parser for all: each parse starts from clean stacks
    const QString parens = QStringLiteral("BEGIN x := ") + QString(3000, QLatin1Char('(')) + QStringLiteral("1") +
                           QString(3000, QLatin1Char(')')) + QStringLiteral("; END;");
    auto o = p.run(parens);
    EXPECT_EQ(o.result, 0);
    EXPECT_EQ(o.nerrs, 0);
    EXPECT_GT(o.highWater, 2048);

    QStringList operands(100001, QStringLiteral("a"));
    o = p.run(QStringLiteral("BEGIN x := ") + operands.join(QStringLiteral(" || ")) + QStringLiteral("; END;"));
    EXPECT_EQ(o.result, 0);
    EXPECT_EQ(o.nerrs, 0);
    EXPECT_GT(o.highWater, 32767);   // beyond a 16-bit stack index

    o = p.run(QStringLiteral("BEGIN x := 1 + ; END;"));
    EXPECT_EQ(o.nerrs, 1);
    EXPECT_LT(o.highWater, 64);
}

TEST(Parser, StackCapAbandonsWithAnErrorEntry)
{
    grammartest::Parse p;
    p.parser.setStackCap(4096);
    QStringList operands(10000, QStringLiteral("a"));
    const auto o = p.run(QStringLiteral("BEGIN x := ") + operands.join(QStringLiteral(" + ")) + QStringLiteral("; END;"));
    EXPECT_EQ(o.result, 1);
    EXPECT_EQ(o.nerrs, 1);
    ASSERT_EQ(o.errors.size(), 1);
    EXPECT_EQ(o.errors[0].msg, QStringLiteral("parser stack overflow"));
    // The same parser parses normally afterwards.
    EXPECT_EQ(p.run(QStringLiteral("BEGIN NULL; END;")).nerrs, 0);
}

namespace {
struct RecordingLexer : tw::TOracle7Lexer {
    QList<int> tokens;
    int yylex() override
    {
        const int t = tw::TOracle7Lexer::yylex();
        tokens << t;
        return t;
    }
};
} // namespace

TEST(Parser, BulkCollectAfterTheSelectListIsGivenBack)
{
    struct Case {
        const char* script;
        int bulkTokens;   // BULK read twice when the words were given back
    } cases[] = {
        {"BEGIN SELECT a, b BULK COLLECT INTO x, y FROM t; END;", 2},
        {"BEGIN WITH q AS (SELECT 1 c FROM dual) SELECT c BULK COLLECT INTO x FROM q; END;", 2},
        {"SELECT a bulk FROM t;", 1},   // BULK alone stays a column alias
    };
    for (bool syntaxOnly : {false, true}) {
        for (const auto& c : cases) {
            RecordingLexer lexer;
            tw::TOracle7Parser parser;
            parser.yyLexer = &lexer;
            lexer._parser = &parser;
            parser.setSyntaxOnly(syntaxOnly);
            lexer.SetInputText(QString::fromUtf8(c.script));
            lexer.start(tw::TOracle7Lexer::SC_COMMAND_START);
            EXPECT_EQ(parser.yyparse(), 0) << c.script;
            EXPECT_EQ(parser.yynerrs, 0) << c.script;
            EXPECT_EQ(lexer.tokens.count(tw::KW_BULK), c.bulkTokens) << c.script;
        }
    }
}

TEST(Parser, CompoundTriggerEndTimingPointMustMatch)
{
    const QString trigger = QStringLiteral(
        "CREATE OR REPLACE TRIGGER trg FOR INSERT ON tab COMPOUND TRIGGER\n"
        "  BEFORE STATEMENT IS BEGIN NULL; END %1;\n"
        "  AFTER EACH ROW IS BEGIN NULL; END AFTER EACH ROW;\n"
        "END trg;\n");
    for (bool syntaxOnly : {false, true}) {
        auto o = parse(trigger.arg(QStringLiteral("BEFORE STATEMENT")), syntaxOnly);
        EXPECT_EQ(o.nerrs, 0);
        EXPECT_TRUE(o.errors.isEmpty());
        o = parse(trigger.arg(QStringLiteral("AFTER STATEMENT")), syntaxOnly);
        EXPECT_EQ(o.nerrs, 0);   // reported, not counted
        ASSERT_EQ(o.errors.size(), 1);
        EXPECT_EQ(o.errors[0].msg, QStringLiteral("END timing point \"AFTER STATEMENT\" must match \"BEFORE STATEMENT\""));
        EXPECT_EQ(o.result, 0);
    }
}

TEST(Parser, UnitsSwitchTheLexerBetweenCommands)
{
    // Inside a unit the lexer is in the statement state, so a line that would be a SQL*Plus
    // command at a command start is ordinary code.
    auto o = parse(QStringLiteral("BEGIN\nprompt := 1;\nEND;\n/\nCREATE OR REPLACE PROCEDURE p IS BEGIN\n"
                                  "prompt := 2;\nEND;\n/\nSELECT 1 FROM dual;\nDELETE FROM t;\n"));
    EXPECT_EQ(o.nerrs, 0);
    EXPECT_EQ(o.result, 0);
    // The terminator returns it to the command-start state: the next line is one token.
    o = parse(QStringLiteral("BEGIN NULL; END;\n/\nSET SERVEROUTPUT ON\nBEGIN NULL; END;\n"));
    ASSERT_FALSE(o.errors.isEmpty());
    EXPECT_EQ(o.errors[0].actual, QStringLiteral("SET SERVEROUTPUT ON"));
}

TEST(Parser, PseudoCommentsStandBeforeStatementsAndLabels)
{
    grammartest::Parse p;
    const QString script = QStringLiteral("BEGIN\n--## step one\n--## step two\nNULL;\n<<lbl>>\n--## three\nNULL;\nEND;\n");
    EXPECT_EQ(p.run(script, false, true).nerrs, 0);
    EXPECT_EQ(p.run(script, false, false).nerrs, 0);   // plain comments then
    // A pseudo comment where no statement follows is a syntax error.
    const auto o = p.run(QStringLiteral("BEGIN\nNULL;\n--## dangling\nEND;\n"), false, true);
    EXPECT_EQ(o.nerrs, 1);
}

TEST(Parser, PostcheckEntryAndDisplayTexts)
{
    tw::TOracle7Lexer lexer;
    tw::TOracle7Parser parser;
    parser.yyLexer = &lexer;
    parser.yyerror_postcheck(QStringLiteral("End of statement"), QStringLiteral("An INTO clause is expected in the statement"));
    ASSERT_EQ(parser.yyErrorList->count(), 1);
    const tw::TErrorDescr* d = parser.yyErrorList->Entry(0);
    EXPECT_EQ(d->ErrMsg(), QString());
    EXPECT_EQ(d->ActualToken(), QStringLiteral("End of statement"));
    EXPECT_EQ(d->NearText(), QString());
    EXPECT_EQ(d->ExpectingTokens(), QStringLiteral("An INTO clause is expected in the statement"));

    EXPECT_EQ(parser.yydisplay(0), QStringLiteral("(end)"));
    EXPECT_EQ(parser.yydisplay(';'), QStringLiteral(";"));
    EXPECT_EQ(parser.yydisplay(256), QStringLiteral("(error)"));
    EXPECT_EQ(parser.yydisplay(259), QStringLiteral("<'string'>"));
    EXPECT_EQ(parser.yydisplay(262), QStringLiteral("(token) 262"));
    EXPECT_EQ(parser.yydisplay(276), QStringLiteral("||"));
    EXPECT_EQ(parser.yydisplay(277), QStringLiteral("(token) 277"));
    EXPECT_EQ(parser.yydisplay(419), QStringLiteral("INSTEAD OF"));
    EXPECT_EQ(parser.yydisplay(601), QStringLiteral("UPDATED"));
    EXPECT_EQ(parser.yydisplay(621), QString());
}

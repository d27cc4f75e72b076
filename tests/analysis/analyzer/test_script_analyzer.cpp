// One script through the analyser without a project: the result codes, the
// break, the restored unsupported statements and the unformatted output.
#include "AnalyzerTestSupport.h"
#include "analysis/ScriptAnalyzer.h"
#include "plsql/tree/StackGuard.h"
#include "plsql/grammar/Oracle7Parser.h"
#include "plsql/tree/generated/Nodes.h"
#include "plsql/walk/RecordingDoubles.h"
#include "plsql/walk/Registrations.h"
#include "plsql/walk/WalkRunner.h"
#include "review/rules/CustomRules.h"
#include "review/rules/RuleXMLStorage.h"

#include <QDirIterator>
#include <QRegularExpression>

#include <gtest/gtest.h>
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

using namespace tw;

namespace {

std::unique_ptr<TScriptAnalyzer> analyser(bool AFormatting)
{
    auto a = std::make_unique<TScriptAnalyzer>();
    a->FormattingEnabled = AFormatting;
    a->UnsupportedStatementsCheckActive = true;
    a->Commentator().DateTimeText = [] { return QStringLiteral("NOW"); };
    return a;
}

QString lastErrorMessage(const TScriptAnalyzer& a)
{
    const QStringList e = a.SyntaxErrors();
    return e.isEmpty() ? QString() : e.last();
}

} // namespace

TEST(ScriptAnalyzer, ResultCodes)
{
    struct Case {
        const char* name;
        const char* text;
        bool preprocessor;
        TScriptAnalyzer::TAnalysisResult expected;
    } cases[] = {
        {"a block", "BEGIN\n  NULL;\nEND;\n/\n", false, TScriptAnalyzer::arSuccess},
        {"an empty script", "", false, TScriptAnalyzer::arSuccess},
        {"a syntax error in PL/SQL", "BEGIN\n  x := ;\nEND;\n/\n", false, TScriptAnalyzer::arAnalysisError},
        {"no analysable code", "hello world\n", false, TScriptAnalyzer::arSkipped},
        {"an unclosed directive", "{$IFDEF A}\nBEGIN NULL; END;\n/\n", true, TScriptAnalyzer::arPreprocessorError},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto a = analyser(true);
        a->PreprocessorActive = c.preprocessor;
        const bool ok = a->AnalyzeCode(atest::lines(QString::fromUtf8(c.text)));
        EXPECT_EQ(a->AnalysisResult, c.expected) << a->LastError().toStdString() << " "
                                                 << lastErrorMessage(*a).toStdString();
        EXPECT_EQ(ok, c.expected == TScriptAnalyzer::arSuccess);
        // The syntax check agrees on whether the text parses.
        if (c.expected != TScriptAnalyzer::arPreprocessorError)
            EXPECT_EQ(a->SyntaxCheck(atest::lines(QString::fromUtf8(c.text))), c.expected == TScriptAnalyzer::arSuccess);
        EXPECT_EQ(a->PreprocessedCode().count(), 0);  // emptied at the end of every analysis
    }
}

TEST(ScriptAnalyzer, BreakDuringTheFirstParse)
{
    auto a = analyser(true);
    int statements = 0;
    QList<TScriptAnalyzer::TStatementPhase> phases;
    a->OnStatement = [&](TScriptAnalyzer* s, TScriptAnalyzer::TStatementPhase p) {
        phases << p;
        if (++statements == 1)
            s->InternalBreak();
    };
    EXPECT_FALSE(a->AnalyzeCode(atest::lines("BEGIN\n  NULL;\n  NULL;\nEND;\n/\n")));
    EXPECT_EQ(a->AnalysisResult, TScriptAnalyzer::arAborted);
    EXPECT_TRUE(lastErrorMessage(*a).endsWith(QLatin1String("Aborted")));
    EXPECT_EQ(a->Compilation(), nullptr);
    // The analysis parses once, building the tree; the break ends it at its first statement.
    ASSERT_EQ(phases.size(), 1);
    EXPECT_EQ(phases.first(), TScriptAnalyzer::spParse);
    // The next analysis starts without the break.
    a->OnStatement = nullptr;
    EXPECT_TRUE(a->AnalyzeCode(atest::lines("BEGIN\n  NULL;\nEND;\n/\n")));
}

TEST(ScriptAnalyzer, AnUnfinishedDumpIsAnErrorOfTheScript)
{
    auto a = analyser(true);
    // Statements reached while the tree is walked fail like a class without its dump.
    a->OnStatement = [](TScriptAnalyzer* s, TScriptAnalyzer::TStatementPhase) {
        if (s->Compilation())
            throw rtl::Exception(QStringLiteral("Calling 'Dump' abstract method of Tprobe"));
    };
    EXPECT_FALSE(a->AnalyzeCode(atest::lines("BEGIN\n  NULL;\nEND;\n/\n")));
    EXPECT_EQ(a->AnalysisResult, TScriptAnalyzer::arAnalysisError);
    EXPECT_EQ(a->LastError(), QStringLiteral("Calling 'Dump' abstract method of Tprobe"));
}

TEST(ScriptAnalyzer, UnsupportedStatementIsRestored)
{
    const QString text = QStringLiteral("CREATE TABLE t1 (a NUMBER);\n\nBEGIN\n  NULL;\nEND;\n/\n");
    for (bool formatting : {true, false}) {
        SCOPED_TRACE(formatting ? "formatted" : "unformatted");
        auto a = analyser(formatting);
        ASSERT_TRUE(a->AnalyzeCode(atest::lines(text))) << lastErrorMessage(*a).toStdString()
                                                        << a->LastError().toStdString();
        EXPECT_FALSE(a->RemarkCode().isEmpty());
        const QString out = a->Output().text();
        EXPECT_TRUE(out.contains(QLatin1String("CREATE TABLE t1 (a NUMBER);"))) << out.toStdString();
        EXPECT_FALSE(out.contains(a->RemarkCode())) << out.toStdString();
    }
}

TEST(ScriptAnalyzer, WithoutFormattingTheOutputIsThePreprocessedText)
{
    const QString text = QStringLiteral("begin\n    if 1=1 then null;\n  end if;\nend;\n/\n");
    auto a = analyser(false);
    a->KeepXmlForm = true;
    ASSERT_TRUE(a->AnalyzeCode(atest::lines(text))) << lastErrorMessage(*a).toStdString();
    EXPECT_EQ(a->Output().toQStringList(), atest::lines(text).toQStringList());
    // Every line/pos pair of the XML form points at a token of that text.
    const QStringList src = atest::lines(text).toQStringList();
    static const QRegularExpression attrs(QStringLiteral("line=\"(\\d+)\" pos=\"(\\d+)\""));
    int checked = 0;
    for (auto it = attrs.globalMatch(a->XmlText()); it.hasNext();) {
        const auto m = it.next();
        const int line = m.captured(1).toInt(), pos = m.captured(2).toInt();
        ASSERT_GE(line, 1);
        ASSERT_LE(line, src.size());
        ASSERT_GE(pos, 1);
        ASSERT_LE(pos, src[line - 1].size());
        EXPECT_NE(src[line - 1][pos - 1], u' ') << line << ":" << pos;
        ++checked;
    }
    EXPECT_GT(checked, 2);
}

TEST(ScriptAnalyzer, TheXmlFormIsFreedOnceTheRulesAreThrough)
{
    // The alias of the table is dumped through a node of the moment.
    const QString text = QStringLiteral("SELECT x.a FROM t x WHERE x.b IN (1, 2);\n");
    for (bool keep : {false, true}) {
        auto a = analyser(true);
        a->KeepXmlForm = keep;
        ASSERT_TRUE(a->AnalyzeCode(atest::lines(text))) << lastErrorMessage(*a).toStdString();
        EXPECT_EQ(a->XmlText().isEmpty(), !keep);
        // Without a reader of the XML form the tree itself goes after the dump.
        if (keep) {
            ASSERT_NE(a->Compilation(), nullptr);
            EXPECT_NE(a->Compilation()->XMLElement(), nullptr);
        } else {
            EXPECT_EQ(a->Compilation(), nullptr);
        }
    }
}

TEST(ScriptAnalyzer, ThePseudocodeWalkKeepsTheTree)
{
    auto a = analyser(true);
    a->AnalysisEnabled = true;
    a->RecognizePseudocode = true;
    ASSERT_TRUE(a->AnalyzeCode(atest::lines(QStringLiteral("BEGIN\n  IF a THEN b; END IF;\nEND;\n/\n"))))
        << lastErrorMessage(*a).toStdString();
    ASSERT_NE(a->Compilation(), nullptr);
    // The walk runs over the tree the analysis kept.
    rtl::StringList pseudocode;
    a->GeneratePseudocode(pseudocode);
}

TEST(ScriptAnalyzer, FormattedOutputStartsWithTheHeaderLine)
{
    auto a = analyser(true);
    ASSERT_TRUE(a->AnalyzeCode(atest::lines("begin null; end;\n/\n")));
    // The merger writes one blank line above the header.
    ASSERT_GT(a->Output().count(), 1);
    EXPECT_TRUE(a->Output()[0].isEmpty());
    EXPECT_TRUE(a->Output()[1].startsWith(QLatin1String("/*  Formatted on "))) << a->Output().text().toStdString();
    EXPECT_TRUE(a->Output()[1].contains(QLatin1String("(Tarnwell ver. ")));
}

TEST(ScriptAnalyzer, TwoAnalysersOnTwoThreads)
{
    // Each analyser keeps its own walk state: results equal those of one at a
    // time. With the analysis on they meet only at the instrumentation registry's lock.
    const QString t1 = QStringLiteral("begin\n  for i in 1..10 loop\n    null;\n  end loop;\nend;\n/\n");
    const QString t2 = QStringLiteral("declare\n  x number;\nbegin\n  if x > 1 then x := 2; end if;\nend;\n/\n");
    for (bool analysis : {false, true}) {
        SCOPED_TRACE(analysis ? "analysis on" : "analysis off");
        auto make = [analysis] {
            auto a = analyser(true);
            a->AnalysisEnabled = analysis;
            return a;
        };
        auto expected = [&](const QString& t) {
            auto a = make();
            a->AnalyzeCode(atest::lines(t));
            return a->Output().text();
        };
        const QString e1 = expected(t1), e2 = expected(t2);
        QString r1, r2;
        auto loop = [&](const QString& t, const QString& e, QString& r) {
            for (int i = 0; i < 20; ++i) {
                auto a = make();
                a->AnalyzeCode(atest::lines(t));
                r = a->Output().text();
                if (r != e)
                    break;
            }
        };
        std::thread th1([&] { loop(t1, e1, r1); });
        std::thread th2([&] { loop(t2, e2, r2); });
        th1.join();
        th2.join();
        EXPECT_EQ(r1.toStdString(), e1.toStdString());
        EXPECT_EQ(r2.toStdString(), e2.toStdString());
    }
}

TEST(ScriptAnalyzer, DISABLED_FolderResults)
{
    const QString dir = qEnvironmentVariable("TW_ANALYZE_DIR");
    QDirIterator it(dir, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString f = it.next();
        rtl::StringList l;
        l.setText(twtest::readText(f));
        auto a = analyser(true);
        a->AnalyzeCode(l);
        printf("%d\t%s\t%s\n", int(a->AnalysisResult), qPrintable(f),
               qPrintable(a->LastError().isEmpty() ? lastErrorMessage(*a) : a->LastError()));
    }
}

TEST(ScriptAnalyzer, WalkRunnerTakesTheStatisticsReceiver)
{
    TRecordingStatistics stats;
    TWalkOptions o;
    o.Statistics = &stats;
    const auto run = RunWalk(QStringLiteral("CREATE OR REPLACE PROCEDURE p IS\nBEGIN\n  NULL;\nEND;\n/\n"), o);
    ASSERT_TRUE(run->Ok()) << run->Error.toStdString();
    EXPECT_FALSE(stats.Entries(wcProcsBounds).empty());
}

TEST(ScriptAnalyzer, PseudocodeAfterTheAnalysis)
{
    // The pseudocode walk links lines to structure entries the main walk made.
    auto a = analyser(true);
    a->RecognizePseudocode = true;
    ASSERT_TRUE(a->AnalyzeCode(atest::lines("CREATE OR REPLACE PROCEDURE p IS\nBEGIN\n  --## Say hello\n  NULL;\nEND;\n/\n")));
    rtl::StringList ps;
    a->GeneratePseudocode(ps);
    EXPECT_TRUE(ps.text().contains(QLatin1String("Say hello"))) << ps.text().toStdString();
    // Nothing without recognition.
    a->RecognizePseudocode = false;
    rtl::StringList none;
    a->GeneratePseudocode(none);
    EXPECT_EQ(none.count(), 0);
}

TEST(ScriptAnalyzer, FormattedXmlLinesFollowTheHeaderAndMergedComments)
{
    // The header and a comment line push the code down; the XML form follows.
    auto a = analyser(true);
    a->KeepXmlForm = true;
    ASSERT_TRUE(a->AnalyzeCode(atest::lines("begin\n  -- first\n  null;\nend;\n/\n")));
    const QStringList out = a->Output().toQStringList();
    static const QRegularExpression nullStmt(QStringLiteral("<null_statement line=\"(\\d+)\" pos=\"(\\d+)\""));
    const auto m = nullStmt.match(a->XmlText());
    ASSERT_TRUE(m.hasMatch()) << a->XmlText().toStdString();
    const int line = m.captured(1).toInt(), pos = m.captured(2).toInt();
    ASSERT_GE(line, 1);
    ASSERT_LE(line, out.size());
    EXPECT_EQ(out[line - 1].mid(pos - 1, 5), QStringLiteral("NULL;")) << out.join(u'\n').toStdString();
}

TEST(ScriptAnalyzer, WithClausePlsqlDeclarationsInsidePlsql)
{
    const QString inBlock = QStringLiteral(
        "BEGIN\n"
        "  FOR r IN (WITH FUNCTION f RETURN NUMBER IS BEGIN RETURN 1; END; SELECT f() x FROM dual) LOOP NULL; END LOOP;\n"
        "  FOR s IN (WITH FUNCTION g RETURN NUMBER IS BEGIN RETURN 2; END; SELECT g() y FROM dual) LOOP NULL; END LOOP;\n"
        "END;\n/\n");
    auto a = analyser(true);
    EXPECT_FALSE(a->AnalyzeCode(atest::lines(inBlock)));
    EXPECT_EQ(a->AnalysisResult, TScriptAnalyzer::arAnalysisError);
    const QStringList errors = a->SyntaxErrors();
    ASSERT_EQ(errors.size(), 2) << errors.join(u'\n').toStdString();
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(errors[i].endsWith(QLatin1String("The WITH clause with PL/SQL declarations is not allowed inside PL/SQL")));
        // At the declarations' first node position (the lexer's, after the function's name).
        EXPECT_TRUE(errors[i].startsWith(QStringLiteral("line %1, column 28:").arg(i + 2))) << errors[i].toStdString();
    }
    // The same clause in a plain SQL statement is allowed.
    auto b = analyser(true);
    EXPECT_TRUE(b->AnalyzeCode(atest::lines("WITH FUNCTION f RETURN NUMBER IS BEGIN RETURN 1; END;\nSELECT f() x FROM dual\n/\n")))
        << b->SyntaxErrors().join(u'\n').toStdString() << b->LastError().toStdString();
}

// The log's memory figure is memory in use: threads that only reserve their
// stacks and touched nothing leave it nearly as it was.
TEST(ProcessMemory, FigureIsMemoryInUseNotReservedAddressSpace)
{
    const quint32 before = tw::ProcessMemoryFigure();
    ASSERT_GT(before, 0u);
    std::atomic<bool> stop{false};
    std::vector<std::thread> threads;
    for (int i = 0; i < 16; ++i)
        threads.emplace_back([&stop] {
            while (!stop)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
        });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const quint32 during = tw::ProcessMemoryFigure();
    stop = true;
    for (std::thread& t : threads)
        t.join();
    EXPECT_LT(qint64(during) - qint64(before), 16LL * 1024 * 1024);
    // A touched block counts.
    std::vector<char> block(64 * 1024 * 1024, 1);
    EXPECT_GT(qint64(tw::ProcessMemoryFigure()) - qint64(before), 48LL * 1024 * 1024) << int(block[4096]);
}

namespace {

// Everything the analysis of a script leaves behind but its XML form.
QStringList analysisResults(TScriptAnalyzer& a)
{
    QStringList r = a.Output().toQStringList();
    const TAnalysisScriptAlerts& alerts = a.Engine().Alerts();
    for (int i = 0; i < alerts.ItemCount(); ++i) {
        const TCRAlert* f = alerts.Item(i);
        r << QStringLiteral("%1 %2:%3 %4 %5").arg(f->RuleGUID).arg(f->FinalLineNo()).arg(f->CharPos).arg(f->Token).arg(f->CodeTreeItemUID);
    }
    return r;
}

} // namespace

TEST(ScriptAnalyzer, WithoutReadersTheXmlFormKeepsPositionsOnlyAndChangesNoResult)
{
    // Positions the dump reads back from the XML form: a statement takes its
    // first child's, an INSERT's value list its expression's, names and
    // expressions build attributes from earlier ones.
    const char* scripts[] = {
        "INSERT INTO t (a, b) VALUES (1, 'x');\nINSERT INTO t VALUES (2, 'y');\n",
        "SELECT x.a, 'lit' FROM t x WHERE x.b IN (1, 2) AND x.c = 'c';\n",
        "CREATE OR REPLACE PROCEDURE p(a IN NUMBER) AS\n  v NUMBER := 10;\nBEGIN\n"
        "  v := a + 5 * v;\n  IF v > 100 THEN\n    dbms_output.put_line('big' || v);\n  END IF;\n"
        "  FOR r IN (SELECT * FROM emp e WHERE e.id = v) LOOP\n    NULL;\n  END LOOP;\n"
        "EXCEPTION\n  WHEN no_data_found OR too_many_rows THEN\n    RAISE;\nEND p;\n/\n",
    };
    for (const char* s : scripts) {
        SCOPED_TRACE(s);
        for (bool formatting : {true, false}) {
            QStringList results[2];
            for (bool keep : {false, true}) {
                auto a = analyser(formatting);
                a->AnalysisEnabled = true;
                a->KeepXmlForm = keep;
                ASSERT_TRUE(a->AnalyzeCode(atest::lines(QString::fromUtf8(s)))) << lastErrorMessage(*a).toStdString();
                EXPECT_EQ(a->XmlText().isEmpty(), !keep);
                results[keep] = analysisResults(*a);
            }
            EXPECT_GT(results[0].size(), 1);
            EXPECT_EQ(results[0], results[1]);
        }
    }
}

TEST(ScriptAnalyzer, AnEnabledXPathRuleGetsTheWholeXmlForm)
{
    auto a = analyser(true);
    a->AnalysisEnabled = true;
    // Loaded first, or the analysis would load the rule set over the new rule.
    a->Engine().Rules()->PrepareForAnalysis();
    TCRCustomRuleDefinition* r = a->Engine().Rules()->AddRule();
    r->SetGUIDPlain(QStringLiteral("{00000000-0000-0000-0000-00000000C0DE}"));
    r->SetTitle(QStringLiteral("Literal NUMBER 42"));
    r->SetFireType(TCRRuleFireType::XPathExpression);
    r->SetXPathExpression(QStringLiteral("//literal[@type='NUMBER' and @value='42']"));
    r->SetEnabled(true);
    ASSERT_TRUE(a->AnalyzeCode(atest::lines(QStringLiteral("BEGIN\n  x := 1;\n  y := 42;\nEND;\n/\n"))))
        << lastErrorMessage(*a).toStdString();
    QStringList found;
    const TAnalysisScriptAlerts& alerts = a->Engine().Alerts();
    for (int i = 0; i < alerts.ItemCount(); ++i)
        if (alerts.Item(i)->RuleGUID == r->GUID())
            found << QStringLiteral("%1:%2 %3").arg(alerts.Item(i)->LineNo).arg(alerts.Item(i)->CharPos).arg(alerts.Item(i)->Token);
    // Line 6 of the formatted text, under its header.
    ASSERT_GE(a->Output().count(), 6);
    EXPECT_EQ(a->Output()[5].mid(7, 2), QStringLiteral("42")) << a->Output().text().toStdString();
    EXPECT_EQ(found, QStringList{QStringLiteral("6:8 42")});
}

namespace {
// How an analysis handles the units of a script: the tree kept to the end, the
// units released one by one after the parse, or dumped while the parse goes on.
enum TUnitsMode { umKept, umReleased, umStreamed };

struct TModeRun {
    QStringList results;
    QStringList blocks;
    QStringList errors;
    std::vector<int> unitsLeft;           // units of the tree at each statement's dump
    int parsedBeforeFirstDump = -1;       // statements parsed when the first one was dumped
    int parsed = 0;
    bool ok = false;
};

TModeRun runInMode(const QString& AText, TUnitsMode AMode, bool ACallTree)
{
    TModeRun run;
    auto a = analyser(true);
    a->AnalysisEnabled = true;
    // A reader of the whole XML form keeps the tree to the end; the call tree
    // writes its rows while the dump goes, so its units are dumped after the parse.
    a->KeepXmlForm = AMode == umKept;
    a->Options.CALLTREE_DoMake = ACallTree;
    a->OnStatement = [&](TScriptAnalyzer* s, TScriptAnalyzer::TStatementPhase p) {
        if (p == TScriptAnalyzer::spParse)
            ++run.parsed;
        if (p != TScriptAnalyzer::spDump)
            return;
        if (run.parsedBeforeFirstDump < 0)
            run.parsedBeforeFirstDump = run.parsed;
        if (s->Compilation() && s->Compilation()->fcomp_units)
            run.unitsLeft.push_back(s->Compilation()->fcomp_units->ItemCount());
    };
    run.ok = a->AnalyzeCode(atest::lines(AText));
    run.results = analysisResults(*a);
    run.errors = a->SyntaxErrors();
    TCodeObjects* bounds = a->Clusters().ProcsBoundsCluster->GetGroup(0);
    for (int i = 0; bounds && i < bounds->Count(); ++i)
        run.blocks << QStringLiteral("%1 %2:%3").arg(bounds->Item(i)->_obj_name).arg(bounds->Item(i)->_line_no).arg(bounds->Item(i)->_pos);
    return run;
}
} // namespace

TEST(ScriptAnalyzer, UnitsGoOnceDumpedWithoutChangingTheResults)
{
    // Findings in the later units, blocks numbered across the ones gone, and a
    // subprogram whose entry takes its position after the dump.
    const QString text = QStringLiteral(
        "BEGIN\n  NULL;\nEND;\n/\nINSERT INTO t (a) VALUES (1);\n"
        "CREATE OR REPLACE PROCEDURE p AS\nBEGIN\n  NULL;\nEND p;\n/\n"
        "BEGIN\n  NULL;\nEND;\n/\nBEGIN\n  goto x;\n  <<x>> NULL;\nEND;\n/\n");
    for (bool callTree : {true, false}) {
        SCOPED_TRACE(callTree ? "with the call tree" : "without the call tree");
        const TModeRun kept = runInMode(text, umKept, callTree);
        const TModeRun gone = runInMode(text, callTree ? umReleased : umStreamed, callTree);
        ASSERT_TRUE(kept.ok && gone.ok) << gone.errors.join(u'|').toStdString();
        ASSERT_FALSE(kept.unitsLeft.empty());
        EXPECT_EQ(kept.unitsLeft, std::vector<int>(kept.unitsLeft.size(), 5));
        EXPECT_EQ(kept.parsedBeforeFirstDump, kept.parsed);
        if (callTree) {
            EXPECT_EQ(gone.unitsLeft, (std::vector<int>{5, 3, 2, 1, 1}));
        } else {
            // The first unit was dumped before the parse reached the later
            // ones; only the last one is left for the parse's end.
            EXPECT_LT(gone.parsedBeforeFirstDump, gone.parsed);
            EXPECT_EQ(gone.unitsLeft, std::vector<int>(gone.unitsLeft.size(), 1));
            EXPECT_FALSE(gone.unitsLeft.empty());
        }
        EXPECT_GT(kept.results.size(), 20);
        EXPECT_EQ(kept.results, gone.results);
        EXPECT_EQ(kept.blocks, gone.blocks);
        EXPECT_TRUE(gone.blocks.join(u'|').contains(QLatin1String("ANONYMOUS BLOCK #3"))) << gone.blocks.join(u'|').toStdString();
    }
}

namespace {
// The most statements any statement list of the tree holds.
int longestStatementList(const TSTNode* ANode)
{
    if (!ANode)
        return 0;
    int most = 0;
    if (const auto* list = node_cast<Tstatements>(ANode))
        most = list->ItemCount();
    for (const TSTNode* c : ANode->FChildNodes)
        most = std::max(most, longestStatementList(c));
    return most;
}
} // namespace

TEST(ScriptAnalyzer, StatementsOfABodyGoOnceDumpedWithoutChangingTheResults)
{
    // Findings and entries made in statements that go: a jump to a later
    // label, a block with declarations of its own, a cursor left open, a function whose last
    // statement the body's checks read, a local subprogram, literals.
    const QString package = QStringLiteral(
        "CREATE OR REPLACE PACKAGE BODY k AS\n"
        "  FUNCTION f(a NUMBER) RETURN NUMBER IS\n"
        "    CURSOR c IS SELECT * FROM emp;\n"
        "    v NUMBER := 0;\n"
        "  BEGIN\n"
        "    OPEN c;\n"
        "    v := a + 42;\n"
        "    GOTO done;\n"
        "    v := v * 2;\n"
        "    <<done>>\n"
        "    IF v > 10 THEN\n"
        "      RETURN v;\n"
        "    END IF;\n"
        "    DECLARE\n"
        "      w NUMBER;\n"
        "    BEGIN\n"
        "      w := 1;\n"
        "      v := w;\n"
        "    END;\n"
        "    dbms_output.put_line('value ' || v);\n"
        "    UPDATE t SET b = 'x' WHERE a = v;\n"
        "    RETURN v;\n"
        "  END f;\n"
        "  PROCEDURE p IS\n"
        "    PROCEDURE q IS BEGIN NULL; NULL; END q;\n"
        "  BEGIN\n"
        "    q;\n"
        "    SELECT 1 INTO x FROM dual;\n"
        "    COMMIT;\n"
        "  END p;\n"
        "BEGIN\n"
        "  p;\n"
        "  NULL;\n"
        "END k;\n/\n");
    // Blocks inside a block: their entries point at statements that go.
    const QString block = QStringLiteral(
        "DECLARE\n  a CHAR;\nBEGIN\n  DECLARE\n    a INTEGER;\n  BEGIN\n    NULL;\n  END;\n"
        "  DECLARE\n    d REAL;\n  BEGIN\n    NULL;\n  END;\n  a := 'x';\nEND;\n/\n");
    const struct {
        const QString& text;
        int statements;  // of the longest list
        int left;        // the most left in any list at the last statement's dump
    } cases[] = {{package, 9, 3}, {block, 3, 1}};
    for (const auto& c : cases)
    for (bool callTree : {true, false}) {
        SCOPED_TRACE(callTree ? "with the call tree" : "without the call tree");
        SCOPED_TRACE(c.text.left(40).toStdString());
        const QString& text = c.text;
        std::vector<int> longest[2];
        QStringList results[2], blocks[2];
        for (bool keep : {true, false}) {
            auto a = analyser(true);
            a->AnalysisEnabled = true;
            a->KeepXmlForm = keep;
            a->Options.CALLTREE_DoMake = callTree;
            a->OnStatement = [&](TScriptAnalyzer* s, TScriptAnalyzer::TStatementPhase p) {
                if (p == TScriptAnalyzer::spDump)
                    longest[keep].push_back(longestStatementList(s->Compilation()));
            };
            ASSERT_TRUE(a->AnalyzeCode(atest::lines(text))) << lastErrorMessage(*a).toStdString();
            results[keep] = analysisResults(*a);
            TCodeObjects* bounds = a->Clusters().ProcsBoundsCluster->GetGroup(0);
            for (int i = 0; bounds && i < bounds->Count(); ++i)
                blocks[keep] << QStringLiteral("%1 %2:%3").arg(bounds->Item(i)->_obj_name).arg(bounds->Item(i)->_line_no).arg(bounds->Item(i)->_pos);
        }
        ASSERT_FALSE(longest[true].empty());
        // Kept, the function's nine statements stay to the end; released, the
        // list is down to the procedure's three by the package's own statements.
        EXPECT_EQ(longest[true], std::vector<int>(longest[true].size(), c.statements));
        ASSERT_FALSE(longest[false].empty());
        EXPECT_EQ(longest[false].front(), c.statements);
        EXPECT_LE(longest[false].back(), c.left);
        EXPECT_GT(results[true].size(), 10);
        EXPECT_EQ(results[true], results[false]);
        EXPECT_EQ(blocks[true], blocks[false]);
    }
}

TEST(ScriptAnalyzer, AScriptOfTheCheckedPathStreamsItsLastParse)
{
    // The first parse stops at a statement the analysis comments out; the
    // parse after the syntax check dumps the units as it goes.
    const QString text = QStringLiteral(
        "connect scott/tiger\nINSERT INTO t (a) VALUES (1);\nBEGIN\n  goto x;\n  <<x>> NULL;\nEND;\n/\n"
        "INSERT INTO t (a) VALUES (2);\nBEGIN\n  NULL;\nEND;\n/\n");
    const TModeRun kept = runInMode(text, umKept, false);
    const TModeRun streamed = runInMode(text, umStreamed, false);
    ASSERT_TRUE(kept.ok && streamed.ok) << streamed.errors.join(u'|').toStdString();
    EXPECT_EQ(kept.parsedBeforeFirstDump, kept.parsed);
    EXPECT_LT(streamed.parsedBeforeFirstDump, streamed.parsed);
    EXPECT_GT(kept.results.size(), 5);
    EXPECT_EQ(kept.results, streamed.results);
    EXPECT_EQ(kept.blocks, streamed.blocks);
}

TEST(ScriptAnalyzer, AFaultAfterStreamedUnitsGivesTheResultsOfTheWholeTree)
{
    // Units dumped before the parse meets a syntax error, a WITH clause that
    // declares PL/SQL inside PL/SQL, or a unit too deep for the walks.
    const QString head = QStringLiteral("BEGIN\n  goto x;\n  <<x>> NULL;\nEND;\n/\nINSERT INTO t (a) VALUES (1);\n");
    QString deep = QStringLiteral("SELECT ");
    for (int i = 0; i < MaxWalkableTreeDepth(); ++i)
        deep += u'(';
    deep += u'1';
    for (int i = 0; i < MaxWalkableTreeDepth(); ++i)
        deep += u')';
    deep += QStringLiteral(" FROM dual;\n");
    const QString tails[] = {
        QStringLiteral("INSERT INTO t (a VALUES (2);\nINSERT INTO t (a) VALUES (3);\n"),
        QStringLiteral("BEGIN\n  FOR r IN (WITH FUNCTION f RETURN NUMBER IS BEGIN RETURN 1; END; SELECT f FROM dual) LOOP\n"
                       "    NULL;\n  END LOOP;\nEND;\n/\n"),
        deep,
        // No fault: the stream goes to the end.
        QStringLiteral("UPDATE t SET a = 2;\n"),
    };
    for (const QString& tail : tails) {
        SCOPED_TRACE(tail.left(60).toStdString());
        const TModeRun kept = runInMode(head + tail, umKept, false);
        const TModeRun streamed = runInMode(head + tail, umStreamed, false);
        EXPECT_EQ(kept.ok, streamed.ok);
        EXPECT_EQ(kept.errors, streamed.errors);
        EXPECT_EQ(kept.results, streamed.results);
        EXPECT_EQ(kept.blocks, streamed.blocks);
    }
}

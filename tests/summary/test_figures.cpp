// The figure steps of the summary worker over small fixture projects.
#include "SummaryTestSupport.h"

#include "common/ShortNumber.h"

#include <QLocale>

using namespace tw;
using stest::Engine;
using stest::Project;

namespace {

// A CAMetrics row of a script: ProcName, Root, LOC, Comments, Blanks, Vg, MI, Volume, Interface_comp, TechDebt.
QString metric(int code, const QString& proc, const QString& root, int loc, int com, int bl, int vg, double mi = 100,
               double vol = 10, int ic = 1, const QString& debt = QStringLiteral("0"))
{
    return QStringLiteral("INSERT INTO CAMetrics (ProjectID, CodeID, ProcName, ROOT, LOC, Comments, Blanks, Vg, MI, "
                          "Volume, Interface_comp, TechDebt) VALUES (0, %1, '%2', '%3', %4, %5, %6, %7, %8, %9, %10, %11)")
        .arg(code)
        .arg(proc, root)
        .arg(loc)
        .arg(com)
        .arg(bl)
        .arg(vg)
        .arg(mi)
        .arg(vol)
        .arg(ic)
        .arg(debt);
}

TEST(SummaryCodeLines, HistogramAveragesAndSkippedRows)
{
    struct Case {
        const char* name;
        std::function<QStringList(int a, int b)> rows;
        QVector<int> histogram;
        int moreThanLast;
        int vgTotal, vgPerSub, vgPerScript, loc;
    };
    const Case cases[] = {
        {"40 subprograms of V(g) 2",
         [](int a, int) {
             QStringList l;
             for (int i = 0; i < 40; ++i)
                 l << metric(a, QStringLiteral("P%1").arg(i), QStringLiteral("PKG"), 5, 0, 0, 2);
             return l;
         },
         {0, 40}, 0, 80, 2, 80, 200},
        {"V(g) 250 counts as 100",
         [](int a, int) { return QStringList{metric(a, "P", "PKG", 3, 0, 0, 250)}; },
         [] { QVector<int> v(100, 0); v[99] = 1; return v; }(), 0, 250, 250, 250, 3},
        {"a thin tail beyond 10 folds into the rest",
         [](int a, int) {
             QStringList l;
             for (int i = 0; i < 40; ++i)
                 l << metric(a, QStringLiteral("P%1").arg(i), "PKG", 1, 0, 0, 1);
             l << metric(a, "BIG", "PKG", 1, 0, 0, 15);
             return l;
         },
         [] { QVector<int> v(10, 0); v[0] = 40; return v; }(), 1, 55, 1, 55, 41},
        {"an empty global part contributes nothing",
         [](int a, int) { return QStringList{metric(a, "GLOBAL", "", 0, 0, 0, 7)}; }, {}, 0, 0, 0, 0, 0},
        {"scripts without metric rows", [](int, int) { return QStringList{}; }, {}, 0, 0, 0, 0, 0},
        {"per-script mean over two scripts",
         [](int a, int b) {
             return QStringList{metric(a, "P1", "PKG", 2, 0, 0, 3), metric(b, "P2", "PKG2", 2, 0, 0, 6),
                                metric(b, "P3", "PKG2", 2, 0, 0, 6)};
         },
         {0, 0, 1, 0, 0, 2}, 0, 15, 5, 8, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Project p;
        auto* a = p.add(p.root(), "a.sql", itSQLFile);
        auto* b = p.add(p.root(), "b.sql", itSQLFile);
        for (const QString& sql : c.rows(Project::id(a), Project::id(b)))
            p.exec(sql);
        Engine e(p);
        e.fill(p, {a, b}, {wggCodeLines});
        ASSERT_TRUE(e.sink.errors.isEmpty()) << e.sink.errors.join("\n").toStdString();
        EXPECT_EQ(e.e.LastFigures().CycloCompMethodsInRanges, c.histogram);
        EXPECT_EQ(e.e.LastFigures().CycloCompMoreThanLast, c.moreThanLast);
        const TWidgetsRawData& r = e.e.RawData();
        EXPECT_EQ(r.Vg_Total, c.vgTotal);
        EXPECT_EQ(r.Vg_avg_per_subprogram, c.vgPerSub);
        EXPECT_EQ(r.Vg_avg_per_script, c.vgPerScript);
        EXPECT_EQ(r.Code_CodeLines, c.loc);
        if (c.loc == 0) {
            EXPECT_EQ(r.MI_Total, 0);
            EXPECT_EQ(r.MI_avg_per_subprogram, 0);
            EXPECT_EQ(r.HVolume_avg_per_script, 0);
            EXPECT_EQ(r.Vg_avg_per_object, 0);
        }
        // Three renders: before the object averages, with them, with the duplicates.
        EXPECT_EQ(e.sink.count("codelines"), 3);
    }
}

TEST(SummaryCodeLines, TextNumbersReadWithADotUnderEveryLocale)
{
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    Project p;
    auto* a = p.add(p.root(), "a.sql", itSQLFile);
    p.exec(metric(Project::id(a), "P", "PKG", 1, 0, 0, 1, 100, 10, 1, "1.5"));
    p.exec(metric(Project::id(a), "Q", "PKG", 1, 0, 0, 1, 100, 10, 1, "2.25"));
    Engine e(p);
    e.fill(p, {a}, {wggCodeLines});
    EXPECT_DOUBLE_EQ(e.e.RawData().Code_TechDebt, 3.75);

    // Text that is not a number ends the fill as an error of the step.
    p.exec(metric(Project::id(a), "R", "PKG", 1, 0, 0, 1, 100, 10, 1, "'abc'"));
    Engine e2(p);
    e2.fill(p, {a}, {wggCodeLines, wggSync});
    ASSERT_EQ(e2.sink.errors.size(), 1);
    EXPECT_TRUE(e2.sink.errors[0].startsWith("Error composing summary information: "));
    EXPECT_TRUE(e2.sink.errors[0].contains("abc"));
    EXPECT_EQ(e2.sink.count("sync"), 0);
    QLocale::setDefault(saved);
}

TEST(SummaryProblems, ErrorsAutofixesAlertsAndFlaggedMetrics)
{
    Project p;
    auto* e02 = p.add(p.root(), "e02.sql", itSQLFile);
    auto* e06 = p.add(p.root(), "e06.sql", itSQLFile);
    auto* w01 = p.add(p.root(), "w01.sql", itSQLFile);
    auto* ok = p.add(p.root(), "ok.sql", itSQLFile);
    auto* other = p.add(p.root(), "other.sql", itSQLFile); // not selected
    const std::pair<tw::TProjectTreeItem*, const char*> statuses[] = {
        {e02, "02Y"}, {e06, "06N"}, {w01, "01N"}, {ok, "00Y"}, {other, "02Y"}};
    for (const auto& [n, st] : statuses) {
        p.exec(QStringLiteral("UPDATE FileTree SET PARSER_STATUS = '%1' WHERE ROWID = %2").arg(st).arg(Project::id(n)));
        for (int i = 0; i < 2; ++i)
            p.exec(QStringLiteral("INSERT INTO CAErrors (ProjectID, CodeID, ELINE) VALUES (0, %1, %2)")
                       .arg(Project::id(n))
                       .arg(i));
    }
    p.exec("INSERT INTO CR_BookletRules (BOOKLET_ID, RULE_GUID, OBJECTIVE) VALUES (1, 'R1', 'Readability'), "
           "(1, 'R2', ''), (1, 'R3', 'Readability')");
    auto alert = [&](tw::TProjectTreeItem* n, const char* rule, int suppress) {
        p.exec(QStringLiteral("INSERT INTO CR_Alerts (CODEID, BOOKLET_ID, RULE_GUID, SUPPRESS) VALUES (%1, 1, '%2', %3)")
                   .arg(Project::id(n))
                   .arg(rule)
                   .arg(suppress));
    };
    alert(ok, "R1", 0);
    alert(ok, "R1", 0);
    alert(e02, "R3", 0);
    alert(ok, "R2", 0);
    alert(ok, "R1", 1);
    alert(other, "R1", 0);
    // Over V(g) and interface thresholds: 2; one under MI: 1.
    p.exec(metric(Project::id(ok), "P", "PKG", 5, 0, 0, 20, 100, 10, 30));
    p.exec(metric(Project::id(w01), "Q", "PKG", 5, 0, 0, 1, 50, 10, 1));
    p.exec(metric(Project::id(ok), "GLOBAL", "", 0, 0, 0, 50, 0, 0, 0));

    Engine e(p);
    e.fill(p, {e02, e06, w01, ok}, {wggErrorsAutofixesCodeAudit, wggCodeLines});
    ASSERT_TRUE(e.sink.errors.isEmpty());
    const TProblems& pr = e.e.Problems();
    EXPECT_EQ(pr.Errors.Issues, 4);
    EXPECT_EQ(pr.Errors.Scripts, 2);
    EXPECT_EQ(pr.Autofixes.Issues, 2);
    EXPECT_EQ(pr.Autofixes.Scripts, 1);
    EXPECT_EQ(pr.CR_Total.Issues, 4);
    EXPECT_EQ(pr.CR_Total.Scripts, 2);
    EXPECT_EQ(pr.FlaggedCM.Issues, 3);
    EXPECT_EQ(pr.FlaggedCM.Scripts, 2);
    QMap<QString, std::pair<int, int>> cats;
    for (const TCRProblemCluster& c : pr.CR_Categories)
        cats[c.CategoryName] = {c.Problem.Issues, c.Problem.Scripts};
    EXPECT_EQ(cats.value("Readability"), std::make_pair(3, 2));
    EXPECT_EQ(cats.value("(Not specified)"), std::make_pair(1, 1));
    EXPECT_EQ(cats.value("(##Suppressed_CR_Rule_Violations##)"), std::make_pair(1, 1));
    EXPECT_EQ(cats.size(), 3);
    EXPECT_EQ(e.e.RawData().Alerts_CodeReview, 4);
    EXPECT_EQ(e.sink.count("problems"), 1);
    // The code-lines step runs first, so the problems render follows its renders.
    EXPECT_LT(e.sink.calls.lastIndexOf("codelines"), e.sink.calls.indexOf("problems"));
}

TEST(SummarySync, LinkTypesAndStatuses)
{
    Project p;
    struct Row {
        const char* name;
        int source, status, result; // source -1: no RefreshStatus row
    };
    const Row rows[] = {
        {"none.sql", -1, 0, 0},  {"file.sql", 1, 4, 0},   {"del.sql", 1, 2, 0},   {"db.sql", 2, 1, 0},
        {"enc.sql", 1, 3, 8},    {"upd.sql", 1, 3, 0},    {"wb2.sql", 1, 5, 2},   {"wb3.sql", 2, 5, 3},
        {"wb1.sql", 1, 5, 1},    {"wb6.sql", 1, 5, 6},    {"wb4.sql", 1, 5, 4},   {"val.sql", 1, 6, 0},
    };
    QList<tw::TProjectTreeItem*> nodes;
    for (const Row& r : rows) {
        auto* n = p.add(p.root(), r.name, itSQLFile);
        nodes << n;
        if (r.source < 0)
            continue;
        p.exec(QStringLiteral("INSERT INTO RefreshStatus (CODEID, SOURCE_TYPE, REFRESH_STATUS, REFRESH_RESULT_TYPE) "
                              "VALUES (%1, %2, %3, %4)")
                   .arg(Project::id(n))
                   .arg(r.source)
                   .arg(r.status)
                   .arg(r.result));
        p.exec(QStringLiteral("UPDATE FileTree SET REFRESH_STATUS_ID = last_insert_rowid() WHERE ROWID = %1")
                   .arg(Project::id(n)));
    }
    Engine e(p);
    e.fill(p, nodes, {wggSync});
    ASSERT_TRUE(e.sink.errors.isEmpty()) << e.sink.errors.join("\n").toStdString();
    const TWidgetsRawData& r = e.e.RawData();
    EXPECT_EQ(r.Sync_LinkType_Undefined, 1);
    EXPECT_EQ(r.Sync_LinkType_FileSystem, 9);
    EXPECT_EQ(r.Sync_LinkType_DB, 2);
    EXPECT_EQ(r.Sync_BrokenLink_File, 1);
    EXPECT_EQ(r.Sync_BrokenLink_DB, 0);
    EXPECT_EQ(r.Sync_Status_EncodingError, 1);
    EXPECT_EQ(r.Sync_Status_Updated, 1);
    EXPECT_EQ(r.Sync_Status_UpTodate, 1);
    EXPECT_EQ(r.Sync_Status_Added, 1);
    EXPECT_EQ(r.Sync_Status_Broken, 1);
    EXPECT_EQ(r.Sync_Status_WriteFailure, 2);
    EXPECT_EQ(r.Sync_Status_WrittenBack, 1);
    EXPECT_EQ(r.Sync_Status_WrittenCompileError, 1);
    EXPECT_EQ(r.Sync_Status_WrittenUpToDate, 1);
    EXPECT_EQ(r.Sync_Status_LinkValidated, 1);
    EXPECT_EQ(e.sink.count("sync"), 1);
}

TEST(SummaryDiagrams, CountsOfTheSelectedScripts)
{
    Project p;
    auto* a = p.add(p.root(), "a.sql", itSQLFile);
    auto* b = p.add(p.root(), "b.sql", itSQLFile);
    const int ia = Project::id(a), ib = Project::id(b);
    p.exec(QStringLiteral("INSERT INTO Graph (ProjectID, CodeID, Package1, Node1, Package2, Node2, Flag) VALUES "
                          "(0, %1, 'P', 'X', '<table>', 'T1', 0), (0, %1, 'P', 'Y', '<table>', 'T2', 1), "
                          "(0, %1, 'P', 'Y', 'Q', 'Z', 9), (0, %2, 'P', 'X', '<table>', 'T9', 0)")
               .arg(ia)
               .arg(ib));
    p.exec(QStringLiteral("INSERT INTO Flowcharts (CODEID) VALUES (%1), (%1), (%2)").arg(ia).arg(ib));
    Engine e(p);
    e.fill(p, {a}, {wggDiagrams});
    ASSERT_TRUE(e.sink.errors.isEmpty()) << e.sink.errors.join("\n").toStdString();
    const TWidgetsRawData& r = e.e.RawData();
    EXPECT_EQ(r.Diagrams_CRUD1, 1);
    EXPECT_EQ(r.Diagrams_CRUD2, 2);
    EXPECT_EQ(r.Diagrams_Flowcharts, 2);
    EXPECT_EQ(r.Diagram_CallTree, 2);
    EXPECT_EQ(e.sink.count("diagrams"), 4);
}

TEST(SummaryQualityTrend, SnapshotsOfTheProjectMergeByDate)
{
    Project p;
    auto* f = p.add(p.root(), "f", itFolder);
    p.exec("INSERT INTO TM_ProjectAnalysisSnapshots (ANALYSIS_DATE, METRICS_SUM_CMF, TECH_DEBT, ERRORS_COUNT) VALUES "
           "(45000.5, 3, 1.5, 2), (45000.5, 1, 0.25, 1), (45001.0, 7, 2, 0)");
    Engine e(p);
    e.fill(p, {p.root()}, {wggQTrend});
    ASSERT_EQ(e.e.QTrend().Count(), 2);
    EXPECT_DOUBLE_EQ(e.e.QTrend().Points()[0].Date, 45000.5); // oldest first
    EXPECT_EQ(e.e.QTrend().Points()[0].FlaggedMetrics, 4);
    EXPECT_DOUBLE_EQ(e.e.QTrend().Points()[0].TechDebt, 1.75);
    EXPECT_EQ(e.sink.count("qtrend"), 1);

    // A folder: no trend query, the render still runs once.
    Engine e2(p);
    QStringList sqls;
    e2.e.BeforeQuery = [&sqls](const QString& s) { sqls << s; };
    e2.fill(p, {f}, {wggQTrend});
    EXPECT_EQ(e2.e.QTrendScope(), ssFolder);
    EXPECT_TRUE(sqls.isEmpty());
    EXPECT_EQ(e2.e.QTrend().Count(), 0);
    EXPECT_EQ(e2.sink.count("qtrend"), 1);
}

TEST(SummaryFill, FailureLogsAndEnds)
{
    Project p;
    auto* a = p.add(p.root(), "a.sql", itSQLFile);
    p.exec("DROP TABLE Flowcharts");
    Engine e(p);
    e.fill(p, {a}, TWidgetGroups::All());
    ASSERT_EQ(e.sink.errors.size(), 1);
    EXPECT_TRUE(e.sink.errors[0].startsWith("Error composing summary information: "));
    EXPECT_EQ(e.sink.count("problems"), 0);
    EXPECT_EQ(e.sink.count("sync"), 0);
    EXPECT_EQ(e.sink.count("codelines"), 0);
    EXPECT_TRUE(e.sink.ended);
    EXPECT_FALSE(e.e.ThreadActive());
    EXPECT_EQ(e.sink.offThread, 0);
}

TEST(SummaryFill, ResetDuringTheFirstGraphQueryStopsWithoutRender)
{
    Project p;
    auto* a = p.add(p.root(), "a.sql", itSQLFile);
    p.exec(QStringLiteral("INSERT INTO Graph (ProjectID, CodeID, Flag) VALUES (0, %1, 0), (0, %1, 1)").arg(Project::id(a)));
    Engine e(p);
    std::atomic<bool> entered{false};
    e.e.BeforeQuery = [&](const QString& sql) {
        if (!sql.startsWith("SELECT DISTINCT CodeID FROM Graph"))
            return;
        entered = true;
        while (!e.e.SummaryThread() || !e.e.SummaryThread()->Terminated())
            QThread::msleep(1);
    };
    e.e.RequestedGroups = {wggQTrend, wggDiagrams, wggCodeLines};
    e.e.Database = &p.db();
    e.e.FillWidgets({p.item(a)});
    ASSERT_TRUE(e.e.ThreadActive());
    while (!entered) {
        QThread::msleep(1);
        QCoreApplication::processEvents();
    }
    e.e.Reset();
    EXPECT_TRUE(e.sink.ended);
    EXPECT_FALSE(e.e.ThreadActive());
    EXPECT_EQ(e.sink.count("diagrams"), 0);
    EXPECT_EQ(e.sink.count("codelines"), 0);
    EXPECT_EQ(e.sink.count("qtrend"), 1);
    EXPECT_EQ(e.sink.offThread, 0);
    EXPECT_EQ(e.sink.notBlocked, 0);
}

TEST(SummaryFill, EveryStepRendersOnTheMainThreadWhileTheWorkerWaits)
{
    Project p;
    auto* a = p.add(p.root(), "a.sql", itSQLFile);
    p.exec(metric(Project::id(a), "P", "PKG", 5, 0, 0, 2));
    Engine e(p);
    e.fill(p, {a}, TWidgetGroups::All());
    ASSERT_TRUE(e.sink.errors.isEmpty()) << e.sink.errors.join("\n").toStdString();
    EXPECT_EQ(e.sink.progressMax, 16);
    EXPECT_EQ(e.sink.count("qtrend") + e.sink.count("diagrams") + e.sink.count("codelines") +
                  e.sink.count("problems") + e.sink.count("sync"),
              1 + 4 + 3 + 1 + 1);
    EXPECT_EQ(e.sink.offThread, 0);
    EXPECT_EQ(e.sink.notBlocked, 0);
    EXPECT_TRUE(e.sink.ended);

    // No groups: the worker ends at once and the end handler runs.
    Engine e2(p);
    e2.fill(p, {a}, TWidgetGroups{});
    EXPECT_EQ(e2.sink.progressMax, 0);
    EXPECT_TRUE(e2.sink.calls.isEmpty());
    EXPECT_TRUE(e2.sink.ended);
}

TEST(SummaryShortNumber, Table)
{
    const std::pair<int, const char*> cases[] = {{999, "999"},       {1000, "1k"},       {1250, "1.3k"},
                                                 {999999, "1,000k"}, {1000000, "1m"},    {2500000, "2.5m"},
                                                 {-5000, "-5000"},   {0, "0"}};
    for (const auto& [n, text] : cases)
        EXPECT_EQ(GetShortNumber(n), QString::fromLatin1(text)) << n;
}

} // namespace

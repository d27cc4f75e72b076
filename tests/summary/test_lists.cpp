// The ranked-list steps of the summary worker over small fixture projects.
#include "SummaryTestSupport.h"

#include "project/database/MetricItems.h"
#include "project/database/SQLiteDB.h"
#include "summary/SummaryLists.h"

#include <QElapsedTimer>
#include <QTimer>
#include <atomic>
#include <climits>
#include <cstdio>

using namespace tw;
using stest::Engine;
using stest::Project;

namespace {

// n subprogram rows of one script: ProcName P0001 .. Pn; the SQL expressions may use i.
void metricRows(Project& p, int code, int n, const QString& root, const QString& vg = QStringLiteral("1"),
                const QString& volume = QStringLiteral("10"), const QString& mi = QStringLiteral("100"))
{
    p.exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %2) "
                          "INSERT INTO CAMetrics (ProjectID, CodeID, ProcName, ROOT, Parent, LOC, Comments, Blanks, "
                          "Vg, MI, Volume, Interface_comp, TechDebt) SELECT 0, %1, 'P' || substr('0000' || i, -4, 4), '%3', '', 10, "
                          "0, 0, %4, %6, %5, 1, 0 FROM n")
               .arg(code)
               .arg(n)
               .arg(root, vg, volume, mi));
}

void setStatus(Project& p, TProjectTreeItem* node, const char* status)
{
    p.exec(QStringLiteral("UPDATE FileTree SET PARSER_STATUS = '%1' WHERE ROWID = %2")
               .arg(QLatin1String(status))
               .arg(Project::id(node)));
}

void limits(Engine& e)
{
    e.e.Options.M_Max_V_G = 10;
    e.e.Options.M_Min_MI = 20;
    e.e.Options.M_Max_HVolume = 1000;
    e.e.Options.M_Max_Interface_Cmplx = 10;
}

TSummarySort& opts(Engine& e, const char* name)
{
    TSummarySort* s = e.e.FindSummarySort(QLatin1String(name));
    EXPECT_NE(s, nullptr);
    return *s;
}

QStringList firstEntries(const QList<QStringList>& rows)
{
    QStringList l;
    for (const QStringList& r : rows)
        l << r.value(0);
    return l;
}

QList<QStringList> allRows(const stest::RecordingSink& s)
{
    QList<QStringList> l;
    for (const auto& b : s.dataBatches)
        l += b;
    return l;
}

TEST(SummaryCodeMetricsList, PagesOfAThousandAndAFinalEmptyCall)
{
    Project p;
    auto* a = p.add(p.root(), "a.sql", itSQLFile);
    // Every 200th subprogram is over the V(g) limit.
    metricRows(p, Project::id(a), 2500, QStringLiteral("PKG###PACKAGE"), QStringLiteral("CASE WHEN i % 200 = 0 THEN 50 ELSE 1 END"));

    {
        Engine e(p);
        limits(e);
        TSummarySort& o = opts(e, "FCodeMetricsByMethodOpts");
        o.MaxRows = -1;
        o.GroupingMode = -1;
        o.FilterType = -1;
        e.fill(p, {a}, {wggCodeMetricsByMethod});
        ASSERT_TRUE(e.sink.errors.isEmpty()) << e.sink.errors.join("\n").toStdString();
        EXPECT_EQ(e.sink.batchSizes(), (QList<int>{1000, 1000, 500, 0}));
        EXPECT_EQ(o.TotalRows, 2500);
        EXPECT_EQ(e.sink.offThread, 0);
        EXPECT_EQ(e.sink.notBlocked, 0);
    }
    {
        // Ten rows wanted, few pass the filter: pages are read until ten did.
        Engine e(p);
        limits(e);
        TSummarySort& o = opts(e, "FCodeMetricsByMethodOpts");
        o.MaxRows = 10;
        o.GroupingMode = -1;
        o.FilterType = 0;
        o.SortList = QStringLiteral("0-ASC~");
        QStringList pages;
        e.e.BeforeQuery = [&](const QString& sql) {
            if (sql.contains(QLatin1String(" LIMIT ")))
                pages << sql.mid(sql.lastIndexOf(QLatin1String(" LIMIT ")) + 1);
        };
        e.fill(p, {a}, {wggCodeMetricsByMethod});
        ASSERT_TRUE(e.sink.errors.isEmpty()) << e.sink.errors.join("\n").toStdString();
        EXPECT_EQ(e.sink.batchSizes(), (QList<int>{10, 0}));
        // The tenth flagged row is the last of the second page.
        EXPECT_EQ(pages, (QStringList{"LIMIT 1000", "LIMIT 1000,1000"}));
        EXPECT_EQ(o.TotalRows, 2500);
        const QList<QStringList> rows = allRows(e.sink);
        ASSERT_EQ(rows.size(), 10);
        EXPECT_EQ(rows.first().value(30), "P0200");
        EXPECT_EQ(rows.last().value(30), "P2000");
        EXPECT_EQ(rows.first().value(3), "50");
    }
}

TEST(SummaryCodeMetricsList, AStopDuringThePagesEndsTheStepWithoutTheClosingCall)
{
    Project p;
    auto* a = p.add(p.root(), "a.sql", itSQLFile);
    metricRows(p, Project::id(a), 1500, QStringLiteral("PKG###PACKAGE"));
    Engine e(p);
    TSummarySort& o = opts(e, "FCodeMetricsByMethodOpts");
    o.MaxRows = -1;
    o.GroupingMode = -1;
    o.FilterType = -1;
    std::atomic<bool> entered{false};
    e.e.BeforeQuery = [&](const QString& sql) {
        if (!sql.endsWith(QLatin1String("LIMIT 1000,1000")))
            return;
        entered = true;
        while (!e.e.SummaryThread() || !e.e.SummaryThread()->Terminated())
            QThread::msleep(1);
    };
    e.e.RequestedGroups = {wggCodeMetricsByMethod, wggParserErrors};
    e.e.Database = &p.db();
    e.e.FillWidgets({p.item(a)});
    while (!entered) {
        QThread::msleep(1);
        QCoreApplication::processEvents();
    }
    e.e.Reset();
    EXPECT_TRUE(e.sink.ended);
    // Parser errors ran first (no error: only the closing call); of the code
    // metrics the first page arrived, and no closing call followed.
    EXPECT_EQ(e.sink.count("parsererrors"), 1);
    EXPECT_EQ(e.sink.batchSizes(), (QList<int>{0, 1000}));
    EXPECT_EQ(e.sink.offThread, 0);
}

TEST(SummaryCodeMetricsList, GroupingFiltersAndRowTexts)
{
    Project p;
    auto* f = p.add(p.root(), "Billing", itFolder);
    auto* a = p.add(f, "a.sql", itSQLFile);
    auto* form = p.add(p.root(), "orders.fmb", itOFForm);
    const int A = Project::id(a);
    // PKG: a flagged and a clean subprogram (half of its lines flagged);
    // SOLO: one flagged subprogram; CLEAN: two clean ones.
    const QString ins = QStringLiteral("INSERT INTO CAMetrics (ProjectID, CodeID, ProcName, ROOT, Parent, LOC, "
                                       "Comments, Blanks, Vg, MI, Volume, Interface_comp, TechDebt) VALUES ");
    p.exec(ins + QStringLiteral("(0, %1, 'P1', 'PKG###PACKAGE', '', 10, 0, 0, 20, 100, 10, 1, 0.5), "
                                "(0, %1, 'P2', 'PKG###PACKAGE', '', 10, 0, 0, 1, 100, 10, 1, 0), "
                                "(0, %1, 'SOLO', 'SOLO###PROCEDURE', '', 4, 0, 0, 30, 100, 10, 1, 0), "
                                "(0, %1, 'C1', 'CLEAN###PACKAGE', '', 4, 0, 0, 1, 100, 10, 1, 0), "
                                "(0, %1, 'C2', 'CLEAN###PACKAGE', '', 4, 0, 0, 1, 100, 10, 1, 0)")
                     .arg(A));
    p.exec(QStringLiteral("INSERT INTO CAMetrics_Aggr (ProjectID, CodeID, ProcName, ROOT, LOC, Comments, Blanks, Vg, "
                          "MI, Volume, Interface_comp) VALUES (0, %1, 'T', 'ORDERS###FORM', 6, 0, 0, 1, 100, 10, 1)")
               .arg(Project::id(form)));

    struct Case {
        int grouping, filter;
        QStringList names; // entry 0, sorted by the first column
        QList<int> kinds;  // entry 37
    };
    const Case cases[] = {
        {-1, -1, {}, {}}, // the subprograms, checked below
        {0, -1, {"CLEAN (package body)", "ORDERS (form)", "PKG (package body)", "SOLO (procedure)"}, {0, 0, 0, -1}},
        {0, 0, {"PKG (package body)", "SOLO (procedure)"}, {0, -1}},
        {0, 5, {"CLEAN (package body)", "ORDERS (form)"}, {0, 0}},
        {1, -1, {"a.sql"}, {1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.grouping * 10 + c.filter);
        Engine e(p);
        limits(e);
        TSummarySort& o = opts(e, "FCodeMetricsByMethodOpts");
        o.MaxRows = -1;
        o.GroupingMode = c.grouping;
        o.FilterType = c.filter;
        o.SortList = QStringLiteral("0-ASC~");
        e.fill(p, {a, form}, {wggCodeMetricsByMethod});
        ASSERT_TRUE(e.sink.errors.isEmpty()) << e.sink.errors.join("\n").toStdString();
        const QList<QStringList> rows = allRows(e.sink);
        for (const QStringList& r : rows)
            ASSERT_EQ(r.size(), CodeMetricsRowSize);
        if (c.grouping == -1) {
            QStringList procs;
            for (const QStringList& r : rows)
                procs << r.value(30);
            procs.sort();
            EXPECT_EQ(procs, (QStringList{"C1", "C2", "P1", "P2", "SOLO"}));
            EXPECT_EQ(o.TotalRows, 5);
            for (const QStringList& r : rows) {
                EXPECT_EQ(r.value(36), "\\Billing\\");
                EXPECT_EQ(r.value(37), "-1");
            }
            continue;
        }
        QStringList names = firstEntries(rows);
        QList<int> kinds;
        QList<QStringList> sorted = rows;
        std::sort(sorted.begin(), sorted.end(), [](const QStringList& x, const QStringList& y) { return x[0] < y[0]; });
        for (const QStringList& r : sorted)
            kinds << r.value(37).toInt();
        names.sort();
        EXPECT_EQ(names, c.names);
        EXPECT_EQ(kinds, c.kinds);
        if (c.grouping == 0 && c.filter == -1) {
            EXPECT_EQ(o.TotalRows, 4);
            for (const QStringList& r : sorted) {
                if (r[0] == "PKG (package body)") {
                    EXPECT_EQ(r.value(3), "50"); // share of lines over the V(g) limit
                    EXPECT_EQ(r.value(5), "20"); // LOC summed
                    EXPECT_EQ(r.value(35), "2");
                    EXPECT_EQ(r.value(31), "PKG");
                    EXPECT_EQ(r.value(32), "PACKAGE");
                } else if (r[0] == "SOLO (procedure)") {
                    EXPECT_EQ(r.value(3), "30"); // a group of one shows its value
                } else if (r[0] == "ORDERS (form)") {
                    EXPECT_EQ(r.value(35), "2"); // aggregate objects count as groups of two
                    EXPECT_EQ(r.value(1), "orders");
                }
            }
        }
    }
}

TEST(SummaryCodeMetricsList, ExpansionQueriesLoadTheRowsBelowAGroup)
{
    Project p;
    auto* a = p.add(p.root(), "a.sql", itSQLFile);
    auto* form = p.add(p.root(), "orders.fmb", itOFForm);
    auto* unit = p.add(form, "UNIT1", itOFProgUnit);
    const int A = Project::id(a);
    const QString ins = QStringLiteral("INSERT INTO CAMetrics (ProjectID, CodeID, ProcName, ROOT, Parent, LOC, "
                                       "Comments, Blanks, Vg, MI, Volume, Interface_comp, ParentCodeId) VALUES ");
    p.exec(ins + QStringLiteral("(0, %1, 'P1', 'PKG###PACKAGE', '', 10, 0, 0, 20, 100, 10, 1, NULL), "
                                "(0, %1, 'P2', 'PKG###PACKAGE', '', 10, 0, 0, 1, 100, 10, 1, NULL), "
                                "(0, %1, 'X', 'OTHER###PACKAGE', '', 10, 0, 0, 1, 100, 10, 1, NULL), "
                                "(0, %2, 'U1', 'UNIT1###PACKAGE', '', 3, 0, 0, 1, 100, 10, 1, %3), "
                                "(0, %2, 'U2', 'UNIT1###PACKAGE', '', 3, 0, 0, 1, 100, 10, 1, %3)")
                     .arg(A)
                     .arg(Project::id(unit))
                     .arg(Project::id(form)));
    TOptionRec o;
    o.M_Max_V_G = 10;
    TCMObjectHierarchy h;
    h.ReadAllFromDatabase(p.db()._DB);
    struct Case {
        int grouping, level;
        const char* type;
        int code;
        const char* root;
        int kind;
        QStringList names;
    };
    const Case cases[] = {
        {0, 0, "PACKAGE", A, "PKG###PACKAGE", 2, {"P1", "P2"}},
        {0, 0, "FORM", Project::id(form), "", 0, {"UNIT1 (package body)"}},
        {1, 0, "", A, "", 0, {"OTHER (package body)", "PKG (package body)"}},
        {1, 1, "PACKAGE", A, "OTHER###PACKAGE", 2, {"X"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.grouping * 10 + c.level);
        const TCodeMetricsExpandQuery x = CodeMetricsExpandQuery(c.grouping, c.level, QLatin1String(c.type), c.code, o);
        EXPECT_EQ(x.RowKind, c.kind);
        TASQLite3Query q(p.db()._DB, x.SQL);
        if (x.BindsRoot)
            q.ParamText(QStringLiteral("ROOT"), QLatin1String(c.root));
        q.Open();
        QStringList names;
        for (; !q.Eof(); q.Next()) {
            QStringList row;
            MakeCodeMetricsRow(row, q, h, x.RowKind, QString(), o, true);
            names << row.value(0);
        }
        names.sort();
        EXPECT_EQ(names, c.names);
    }
}

TEST(SummaryCodeMetricsList, SortTextsFromSettingsOnlyPickFixedColumns)
{
    const struct {
        const char* text;
        const char* order; // the ORDER BY list of grouping -1
    } cases[] = {
        {"3-DESC~", "Vg DESC"},
        {"0-ASC~3-DESC~", "CM.Parent, CM.ProcName ASC, Vg DESC"},
        {"99-ASC~", ""},
        {"3-DROP~", ""},
        {"3-DESC; DROP TABLE FileTree~", ""},
        {"-1-ASC~x-DESC~", ""},
        {"27-asc~4-ASC~", "MI ASC"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(CodeMetricsOrderBy(QLatin1String(c.text), -1), QLatin1String(c.order));
    }
    EXPECT_EQ(CodeMetricsOrderBy("0-DESC~", 0), "CMB_A.ROOT DESC");
    EXPECT_EQ(CodeMetricsOrderBy("0-DESC~", 1), "FT.NAME DESC");

    // Through the worker: what reaches the SQL text.
    Project p;
    auto* a = p.add(p.root(), "a.sql", itSQLFile);
    metricRows(p, Project::id(a), 3, QStringLiteral("PKG###PACKAGE"), QStringLiteral("i"));
    for (const char* text : {"3-DESC~", "99-ASC~", "3-DROP~"}) {
        SCOPED_TRACE(text);
        Engine e(p);
        TSummarySort& o = opts(e, "FCodeMetricsByMethodOpts");
        o.SortList = QLatin1String(text);
        o.MaxRows = -1;
        o.GroupingMode = -1;
        o.FilterType = -1;
        QStringList sql;
        e.e.BeforeQuery = [&](const QString& s) { sql << s; };
        e.fill(p, {a}, {wggCodeMetricsByMethod});
        ASSERT_TRUE(e.sink.errors.isEmpty()) << e.sink.errors.join("\n").toStdString();
        const QString all = sql.join('\n');
        EXPECT_FALSE(all.contains("99")) << all.toStdString();
        EXPECT_FALSE(all.contains("DROP"));
        if (QLatin1String(text) == QLatin1String("3-DESC~")) {
            EXPECT_TRUE(all.contains(" ORDER BY Vg DESC  LIMIT 1000")) << all.toStdString();
            EXPECT_EQ(firstEntries(allRows(e.sink)).size(), 3);
            EXPECT_EQ(allRows(e.sink).first().value(3), "3");
        } else {
            EXPECT_FALSE(all.contains("ORDER BY"));
        }
    }
}

TEST(SummaryListsSql, EveryBuilderTextPreparesOnAFreshProject)
{
    Project p;
    TASQLite3DB& db = p.db()._DB;
    TOptionRec o;
    QStringList texts;
    for (int g : {-1, 0, 1}) {
        const QString q = CodeMetricsQuery(g, "1,2", "3", o);
        texts << QStringLiteral("SELECT IFNULL(COUNT(1), 0) FROM ( ") + q + QStringLiteral(") CNT_Q");
        for (int col = 0; col < 28; ++col)
            for (const char* dir : {"ASC", "DESC"})
                texts << q + QStringLiteral(" ORDER BY ") +
                             CodeMetricsOrderBy(QStringLiteral("%1-%2~").arg(col).arg(QLatin1String(dir)), g) +
                             QStringLiteral("  LIMIT 1000,1000");
    }
    for (const char* m : {"Vg", "MI", "Volume", "Interface_comp"}) {
        const QString top = TopComplexObjectsQuery(QLatin1String(m), "1", "2");
        texts << QStringLiteral("SELECT IFNULL(COUNT(1), 0) FROM ( ") + top + QStringLiteral(" ) CNT_Q")
              << top + QStringLiteral(" ORDER BY 4 DESC  LIMIT 1000");
        const QString avg = TopAvgMethodQuery(QLatin1String(m));
        texts << QStringLiteral("SELECT IFNULL(COUNT(1), 0) FROM ( ") + avg + QStringLiteral(" AND C.ROWID IN (1) )")
              << avg + QStringLiteral(" ORDER BY 3 ") + TopAvgMethodDirection(QLatin1String(m)) +
                     QStringLiteral("  LIMIT 1000");
    }
    for (int filter = -1; filter <= 4; ++filter)
        texts << TopViolatedRulesReaderSQL(filter);
    for (int col = 0; col < 6; ++col)
        texts << ParserErrorsQuery(QStringLiteral("%1-DESC~").arg(col)) + QStringLiteral(" LIMIT 1000");
    texts << ParserErrorsQuery(QString());
    for (int g : {0, 1, 2})
        for (int level : {0, 1})
            for (const char* type : {"FORM", "PACKAGE"})
                texts << CodeMetricsExpandQuery(g, level, QLatin1String(type), 1, o).SQL;
    for (const QString& sql : texts) {
        TASQLite3Query q(db, sql);
        if (sql.contains(":ROOT"))
            q.ParamText(QStringLiteral("ROOT"), QStringLiteral("X"));
        try {
            q.Open();
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what() << "\n" << sql.toStdString();
        }
    }
    EXPECT_THROW(TopComplexObjectsQuery("LOC) FROM x --", "1", "2"), rtl::Exception);
}

TEST(SummaryTopLists, DisplayNamesOrderAndTheLowestMaintainabilityIndex)
{
    Project p;
    auto* f = p.add(p.root(), "Demo", itFolder);
    auto* a = p.add(f, "a.sql", itSQLFile);
    auto* other = p.add(p.root(), "b.sql", itSQLFile);
    const int A = Project::id(a);
    const QString ins = QStringLiteral("INSERT INTO CAMetrics (ProjectID, CodeID, ProcName, ROOT, Parent, LOC, "
                                       "Comments, Blanks, Vg, MI, Volume, Interface_comp) VALUES ");
    p.exec(ins + QStringLiteral("(0, %1, 'P', 'BILLING###PACKAGE', '', 10, 0, 0, 9, 50, 10, 1), "
                                "(0, %1, 'Q', 'BILLING###PACKAGE', '', 10, 0, 0, 3, 50, 10, 1), "
                                "(0, %1, 'CALC', 'CALC###FUNCTION', '', 10, 0, 0, 7, 50, 10, 1), "
                                "(0, %1, 'T', 'PLAIN', '', 10, 0, 0, 2, 50, 10, 1), "
                                "(0, %1, 'GLOBAL', '', '', 10, 0, 0, 99, 50, 10, 1), "
                                "(0, %2, 'Z', 'HIDDEN###PACKAGE', '', 10, 0, 0, 50, 50, 10, 1)")
                     .arg(A)
                     .arg(Project::id(other)));
    {
        Engine e(p);
        e.fill(p, {a}, {wggTopComplexPkgsByVg});
        ASSERT_TRUE(e.sink.errors.isEmpty()) << e.sink.errors.join("\n").toStdString();
        QStringList shown;
        for (const TTopComplexRow& r : e.sink.topRows)
            shown << QStringLiteral("%1=%2").arg(r.DisplayUnitName).arg(r.Complexity);
        EXPECT_EQ(shown, (QStringList{"BILLING (package)=12", "CALC (standalone function)=7", "PLAIN=2"}));
        EXPECT_EQ(e.sink.topRows.value(1).ObjectType, "FUNCTION");
        EXPECT_EQ(e.sink.topRows.value(1).ClearUnitName, "CALC");
        EXPECT_EQ(e.sink.topRows.value(0).ScriptName, "a.sql");
        EXPECT_EQ(opts(e, "FTopComplexPkgsByVgOpts").TotalRows, 3);
    }

    // Objects by MI: the stored MI is the same everywhere and the recomputed
    // one falls with the volume, so only a read of every row keeps the right ten.
    Project q;
    auto* s = q.add(q.root(), "m.sql", itSQLFile);
    for (int i = 1; i <= 15; ++i)
        q.exec(ins + QStringLiteral("(0, %1, 'P', 'O%2###PACKAGE', '', 10, 0, 0, 1, 50, %3, 1)")
                         .arg(Project::id(s))
                         .arg(i, 2, 10, QLatin1Char('0'))
                         .arg(100 << i)); // far enough apart that no two round to the same index
    Engine e(q);
    opts(e, "FTopComplexPkgsByMIOpts").MaxRows = 10;
    e.fill(q, {s}, {wggTopComplexPkgsByMI});
    ASSERT_TRUE(e.sink.errors.isEmpty()) << e.sink.errors.join("\n").toStdString();
    QStringList names;
    int last = INT_MIN;
    for (const TTopComplexRow& r : e.sink.topRows) {
        names << r.ClearUnitName;
        EXPECT_GE(r.Complexity, last);
        last = r.Complexity;
    }
    EXPECT_EQ(names, (QStringList{"O15", "O14", "O13", "O12", "O11", "O10", "O09", "O08", "O07", "O06"}));
    EXPECT_EQ(opts(e, "FTopComplexPkgsByMIOpts").TotalRows, 15);
}

TEST(SummaryTopLists, PackageAveragesAscendForMIAndDescendOtherwise)
{
    Project p;
    auto* f = p.add(p.root(), "Demo", itFolder);
    auto* a = p.add(f, "a.sql", itSQLFile);
    auto* other = p.add(p.root(), "b.sql", itSQLFile);
    const QString ins = QStringLiteral("INSERT INTO CAMetrics (ProjectID, CodeID, ProcName, ROOT, Parent, LOC, "
                                       "Comments, Blanks, Vg, MI, Volume, Interface_comp) VALUES ");
    // HIGH: Vg 4 and 6 (average 5), MI 30; LOW: Vg 2, MI 90; a procedure and a global row take no part.
    p.exec(ins + QStringLiteral("(0, %1, 'P', 'HIGH###PACKAGE', '', 1, 0, 0, 4, 30, 1, 1), "
                                "(0, %1, 'Q', 'HIGH###PACKAGE', '', 1, 0, 0, 6, 30, 1, 1), "
                                "(0, %1, 'GLOBAL', 'HIGH###PACKAGE', '', 1, 0, 0, 90, 30, 1, 1), "
                                "(0, %1, 'R', 'LOW###PACKAGE', '', 1, 0, 0, 2, 90, 1, 1), "
                                "(0, %1, 'S', 'SOLO###PROCEDURE', '', 1, 0, 0, 40, 1, 1, 1), "
                                "(0, %2, 'Z', 'ELSEWHERE###PACKAGE', '', 1, 0, 0, 70, 1, 1, 1)")
                     .arg(Project::id(a))
                     .arg(Project::id(other)));
    const struct {
        TWidgetGroup group;
        const char* options;
        QStringList shown;
    } cases[] = {
        {wggTopAvgMethodComplexity, "FTopAvgMethodComplexityOpts", {"HIGH=5", "LOW=2"}},
        {wggTopAvgMethodMI, "FTopAvgMethodMIOpts", {"HIGH=30", "LOW=90"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.options);
        Engine e(p);
        e.fill(p, {a}, {c.group});
        ASSERT_TRUE(e.sink.errors.isEmpty()) << e.sink.errors.join("\n").toStdString();
        QStringList shown;
        for (const TTopComplexRow& r : e.sink.topRows)
            shown << QStringLiteral("%1=%2").arg(r.DisplayUnitName).arg(r.Complexity);
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(e.sink.topRows.value(0).FullScriptPath, "\\Demo\\a.sql");
        EXPECT_EQ(opts(e, c.options).TotalRows, 2);
        EXPECT_EQ(e.sink.topGroups, QList<TWidgetGroup>{c.group});
    }
}

// Violations of rule R1 in three selected scripts (5, 2, 1), in one that is not
// selected and in one that was never analysed.
struct RulesFixture {
    Project p;
    QList<TProjectTreeItem*> scripts;
    RulesFixture()
    {
        for (const char* n : {"a.sql", "b.sql", "c.sql", "d.sql", "new.sql"})
            scripts << p.add(p.root(), QLatin1String(n), itSQLFile);
        for (int i = 0; i < 4; ++i)
            setStatus(p, scripts[i], "00Y");
        setStatus(p, scripts[4], "04N");
        p.exec(QStringLiteral("INSERT INTO CR_BookletRules (BOOKLET_ID, RULE_GUID, OBJECTIVE, TITLE, CODE_ELEMENT, "
                              "SEVERITY, PACKAGE) VALUES (7, 'R1', NULL, NULL, 'Cursor', 3, 'builtin'), (8, 'R1', "
                              "NULL, NULL, 'Cursor', 3, 'builtin'), (7, 'R2', 'Readability', '[Deprecated] Old <rule>', "
                              "'', 2, 'user_defined'), (8, 'R2', 'Readability', '[Deprecated] Old <rule>', '', 2, "
                              "'user_defined')"));
        alerts(scripts[0], 7, "R1", 5);
        alerts(scripts[1], 8, "R1", 2);
        alerts(scripts[2], 8, "R1", 1);
        alerts(scripts[3], 8, "R1", 9);
        alerts(scripts[4], 8, "R1", 9);
        alerts(scripts[1], 8, "R2", 3);
    }
    void alerts(TProjectTreeItem* s, int booklet, const char* rule, int n)
    {
        for (int i = 0; i < n; ++i)
            p.exec(QStringLiteral("INSERT INTO CR_Alerts (CodeID, BOOKLET_ID, RULE_GUID, SUPPRESS) VALUES (%1, %2, "
                                  "'%3', %4)")
                       .arg(Project::id(s))
                       .arg(booklet)
                       .arg(QLatin1String(rule))
                       .arg(i == 0 ? 1 : 0)); // suppressed alerts count in this list
    }
    QList<TTopComplexRow> run(int filterType, const QString& value, int* total, QTimer* writer = nullptr)
    {
        Engine e(p);
        TSummarySort& o = opts(e, "FTopViolatedRulesOpts");
        o.MaxRows = -1;
        o.FilterType = filterType;
        o.FilterOptString = value;
        if (writer)
            writer->start(0);
        e.fill(p, {scripts[0], scripts[1], scripts[2], scripts[4]}, {wggTopViolatedRules});
        if (writer)
            writer->stop();
        EXPECT_TRUE(e.sink.errors.isEmpty()) << e.sink.errors.join("\n").toStdString();
        *total = o.TotalRows;
        return e.sink.topRows;
    }
};

TEST(SummaryViolatedRules, TotalsPerRuleOverTheSelectedScripts)
{
    RulesFixture f;
    int total = -1;
    const QList<TTopComplexRow> rows = f.run(-1, QString(), &total);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(total, 2);
    const TTopComplexRow& r1 = rows[0];
    EXPECT_EQ(r1.RuleGUID, "R1");
    EXPECT_EQ(r1.Complexity, 8);
    EXPECT_EQ(r1.ScriptCount, 3);
    EXPECT_EQ(r1.BookletID, 7);
    EXPECT_EQ(r1.ClusterName, "(Not specified)");
    EXPECT_EQ(r1.ClearUnitName, "(Not specified) - ");
    EXPECT_EQ(r1.CodeElement, "Cursor");
    EXPECT_EQ(r1.Package, "Built-in");
    const TTopComplexRow& r2 = rows[1];
    EXPECT_EQ(r2.Complexity, 3);
    EXPECT_EQ(r2.ScriptCount, 1);
    EXPECT_EQ(r2.DisplayUnitName,
              "<html><b><font color=\"#ff0000\">[Deprecated]</font></b> Old &lt;rule&gt;");
    EXPECT_EQ(r2.CodeElement, "(Not specified)");

    const struct {
        int filterType;
        const char* value;
        QStringList rules;
    } filters[] = {
        {0, "NoSuchObjective", {}},
        {0, "Readability", {"R2"}},
        {2, "3", {"R1"}},
        {3, "user_defined", {"R2"}},
    };
    for (const auto& c : filters) {
        SCOPED_TRACE(c.value);
        const QList<TTopComplexRow> l = f.run(c.filterType, QLatin1String(c.value), &total);
        QStringList rules;
        for (const TTopComplexRow& r : l)
            rules << r.RuleGUID;
        EXPECT_EQ(rules, c.rules);
        EXPECT_EQ(total, c.rules.size());
    }
}

TEST(SummaryViolatedRules, TheSameTotalsWhileTheMainThreadWrites)
{
    RulesFixture f;
    // More work for the worker, so that the writes interleave with it.
    for (int r = 0; r < 40; ++r) {
        f.p.exec(QStringLiteral("INSERT INTO CR_BookletRules (BOOKLET_ID, RULE_GUID, OBJECTIVE, TITLE) VALUES (8, "
                                "'X%1', 'Bulk', 'Rule %1')")
                     .arg(r));
        for (int s = 0; s < 3; ++s)
            f.alerts(f.scripts[s], 8, QStringLiteral("X%1").arg(r).toLatin1().constData(), 1 + (r + s) % 3);
    }
    int quiet = 0;
    const QList<TTopComplexRow> expected = f.run(-1, QString(), &quiet);
    f.p.exec("CREATE TABLE Scratch (N INTEGER)");
    f.p.exec("INSERT INTO Scratch VALUES (1), (2), (3)");
    QTimer writer;
    int updates = 0;
    QObject::connect(&writer, &QTimer::timeout, [&] {
        f.p.exec("UPDATE Scratch SET N = N + 1");
        ++updates;
    });
    for (int round = 0; round < 3; ++round) {
        int total = 0;
        const QList<TTopComplexRow> rows = f.run(-1, QString(), &total, &writer);
        EXPECT_EQ(total, quiet);
        ASSERT_EQ(rows.size(), expected.size());
        for (int i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(rows[i].RuleGUID, expected[i].RuleGUID);
            EXPECT_EQ(rows[i].Complexity, expected[i].Complexity);
            EXPECT_EQ(rows[i].ScriptCount, expected[i].ScriptCount);
        }
    }
    EXPECT_GT(updates, 0);
}

TEST(SummaryParserErrors, RowsOfScriptsWithErrorsInBatches)
{
    Project p;
    auto* f = p.add(p.root(), "Demo", itFolder);
    auto* a = p.add(f, "a.sql", itSQLFile);
    auto* b = p.add(p.root(), "b.sql", itSQLFile);
    auto* ok = p.add(p.root(), "ok.sql", itSQLFile);
    setStatus(p, a, "02Y");
    setStatus(p, b, "02N");
    setStatus(p, ok, "00Y");
    p.exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1498) INSERT INTO "
                          "CAErrors (ProjectID, CodeID, S2, S3, S4, S5, S6) SELECT 0, %1, 'syntax error', i, 1, "
                          "'unexpected', 'x' FROM n")
               .arg(Project::id(a)));
    p.exec(QStringLiteral("INSERT INTO CAErrors (ProjectID, CodeID, S2, S3, S4, S5, S6) VALUES (0, %1, 'lexer', 7, 2, "
                          "'bad char', 'y'), (0, %2, 'syntax error', 1, 1, 'no', 'z')")
               .arg(Project::id(b))
               .arg(Project::id(ok)));
    Engine e(p);
    e.fill(p, {a, b, ok}, {wggParserErrors});
    ASSERT_TRUE(e.sink.errors.isEmpty()) << e.sink.errors.join("\n").toStdString();
    EXPECT_EQ(e.sink.batchSizes(), (QList<int>{1000, 499, 0}));
    const QList<QStringList> rows = allRows(e.sink);
    // Sorted by script name, then S2.
    QStringList first = rows.first();
    first[1] = QString();
    EXPECT_EQ(first, (QStringList{"a", "", "1", "unexpected", "x", QString::number(Project::id(a)), "a.sql",
                                  "\\Demo\\"}));
    // A script right below the project root: its folder text is the whole path.
    EXPECT_EQ(rows.last(), (QStringList{"b", "7", "2", "lexer bad char", "y", QString::number(Project::id(b)), "b.sql",
                                        p.item(b)->FullPath()}));
}

TEST(SummaryListHelpers, PathBelowRootAndSortOfRankedRows)
{
    const struct {
        const char* path;
        const char* withName;
        const char* withoutName;
    } paths[] = {
        {"Demo\\Billing\\Pkg\\a.sql", "\\Billing\\Pkg\\a.sql", "\\Billing\\Pkg\\"},
        {"Demo\\a.sql", "Demo\\a.sql", "Demo\\a.sql"},
        {"a.sql", "a.sql", "a.sql"},
        {"", "", ""},
    };
    for (const auto& c : paths) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(GetPathBelowRoot(QLatin1String(c.path), true), QLatin1String(c.withName));
        EXPECT_EQ(GetPathBelowRoot(QLatin1String(c.path), false), QLatin1String(c.withoutName));
    }

    auto sorted = [](QList<int> values) {
        TTopComplexRows rows;
        for (int v : values) {
            TTopComplexRow r;
            r.Complexity = v;
            r.ClearUnitName = QString::number(v); // rows move whole
            rows << r;
        }
        SortTopComplexRows(rows);
        QList<int> out;
        for (const TTopComplexRow& r : rows) {
            EXPECT_EQ(r.ClearUnitName, QString::number(r.Complexity));
            out << r.Complexity;
        }
        return out;
    };
    EXPECT_EQ(sorted({5, 1, 3}), (QList<int>{1, 3, 5}));
    EXPECT_EQ(sorted({4}), (QList<int>{4}));
    EXPECT_EQ(sorted({}), (QList<int>{}));
    EXPECT_EQ(sorted({3, 3, 9, -2, 3, 0, 7, 7}), (QList<int>{-2, 0, 3, 3, 3, 7, 7, 9}));
}

// Timing for the notes, run by hand: --gtest_also_run_disabled_tests.
TEST(SummaryListsBenchmark, DISABLED_CodeMetricsBySubprogramOver200000Rows)
{
    Project p;
    auto* f = p.add(p.root(), "F", itFolder);
    for (int i = 0; i < 5000; ++i) {
        const int code = Project::id(p.add(f, QStringLiteral("s%1.sql").arg(i), itSQLFile));
        p.exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT %2 UNION ALL SELECT i + 1 FROM n WHERE i < %3) "
                              "INSERT INTO CAMetrics (ProjectID, CodeID, ProcName, ROOT, Parent, LOC, eLOC, lLOC, "
                              "Comments, Blanks, ReturnPoints, Vg, Input_params, Interface_comp, Functional_comp, "
                              "Comments_prc, Program_len, Program_voc, Volume, Difficulty, Effort, MI, TechDebt) "
                              "SELECT 0, %1, 'P' || substr('00000' || i, -5, 5), 'PKG' || (i % 7) || '###PACKAGE', '', 10 + i % 50, 8, "
                              "6, i % 5, 2, 1, 1 + i % 30, 2, 3, 4, 10.5, 40 + i % 100, 20 + i % 60, 150.25 + i % 900, "
                              "7.5, 900.5, 60 + i % 70, 0.25 FROM n")
                   .arg(code)
                   .arg(i * 40)
                   .arg(i * 40 + 39));
    }
    for (int maxRows : {-1, 10}) {
        qint64 firstMs = -1;
        QElapsedTimer clock;
        struct TimingSink : stest::RecordingSink {
            QElapsedTimer* clock = nullptr;
            qint64* first = nullptr;
            int rows = 0;
            void RenderCodeMetricsByMethod(const TSummaryThread& t) override
            {
                if (*first < 0)
                    *first = clock->elapsed();
                rows += int(t.FDataRows.size());
            }
        } sink;
        sink.clock = &clock;
        sink.first = &firstMs;
        Engine e(p);
        e.e.Sink = &sink;
        limits(e);
        opts(e, "FCodeMetricsByMethodOpts").MaxRows = maxRows;
        opts(e, "FCodeMetricsByMethodOpts").GroupingMode = -1;
        opts(e, "FCodeMetricsByMethodOpts").FilterType = -1;
        e.e.RequestedGroups = {wggCodeMetricsByMethod};
        QList<ISummaryItem*> sel{p.item(p.root())};
        e.e.CurSelectedItems = sel;
        clock.start();
        e.e.DoExternalFill(&p.db(), sel);
        const qint64 all = clock.elapsed();
        std::printf("MaxRows %d: rows %d, TotalRows %d, first render %lld ms, all %lld ms\n", maxRows, sink.rows,
                    opts(e, "FCodeMetricsByMethodOpts").TotalRows, (long long)firstMs, (long long)all);
        EXPECT_EQ(opts(e, "FCodeMetricsByMethodOpts").TotalRows, 200000);
    }
}

} // namespace

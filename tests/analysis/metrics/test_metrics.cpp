// Code metrics: formulas, line classification, metric rows and their names,
// technical debt and its currency texts.
#include "analysis/Clusters.h"
#include "analysis/Metrics.h"
#include "analysis/TechnicalDebt.h"
#include "project/db/DBTestSupport.h"

#include "platform/rtl/Format.h"
#include "platform/rtl/StringList.h"
#include "plsql/tree/OptionRec.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

using namespace tw;

TEST(Metrics, FormulasTable)
{
    EXPECT_EQ(TCustomMetricItem::Eval_D(10, 0, 5), 5);
    EXPECT_EQ(TCustomMetricItem::Eval_D(10, 4, 8), 10);
    EXPECT_EQ(TCustomMetricItem::Eval_D(5, 0, 0), 2);   // 2.5 rounds to the even 2
    EXPECT_EQ(TCustomMetricItem::Eval_D(7, 0, 0), 4);   // 3.5 rounds to 4
    EXPECT_EQ(TCustomMetricItem::Eval_V(0, 12), 12);    // no vocabulary: the length
    EXPECT_EQ(TCustomMetricItem::Eval_V(8, 10), 30);
    struct Row {
        float v, vg, loc, cm;
        int mi;
    } rows[] = {
        {1000, 10, 100, 0, 58},
        {1000, 10, 100, 0.25f, 93},
        {0, 4, 10, 0, 133},
        {1000, 10, 0, 0.5f, 0},
    };
    for (const Row& r : rows)
        EXPECT_EQ(RoundHalfEven(TCustomMetricItem::Eval_MI(r.v, r.vg, r.loc, r.cm)), r.mi) << r.v << " " << r.loc;
    EXPECT_EQ(RoundHalfEven(2.5), 2);
    EXPECT_EQ(RoundHalfEven(3.5), 4);
    EXPECT_EQ(RoundHalfEven(-0.5), 0);

    // The effort of a large script is beyond the int range (629,200 x 66,164 in a corpus script).
    TMetricItem big;
    big.F_n1 = 120;
    big.F_n2 = 9000;
    big.F_NN1 = 300000;
    big.F_NN2 = 329200;
    ASSERT_NEAR(big.HalsteadVolume(), 629200 * std::log2(9120.0), 1);
    ASSERT_EQ(big.Difficulty(), 2195);
    EXPECT_EQ(big.Effort(), qint64(big.HalsteadVolume()) * 2195);
    EXPECT_GT(big.Effort(), qint64(INT_MAX));
}

TEST(Metrics, LineClassification)
{
    struct Row {
        const char* line;
        int loc, eloc, lloc, comments, blanks, ps;
    } rows[] = {
        {"x := 1; -- c", 1, 1, 0, 1, 0, 0},
        {"x := 1;-- c", 1, 1, 1, 1, 0, 0},
        {"END;", 1, 0, 0, 0, 0, 0},
        {"begin", 1, 0, 0, 0, 0, 0},
        {"x := 1;", 1, 1, 1, 0, 0, 0},
        {"-- note", 0, 0, 0, 1, 0, 0},
        {"--## step", 0, 0, 0, 1, 0, 1},
        {"x := 1; /* c */", 0, 0, 0, 1, 0, 0}, // a whole block comment, even after code
        {"", 0, 0, 0, 0, 1, 0},
    };
    for (const Row& r : rows) {
        TMetricItem m;
        TMetricLineState st;
        ClassifyMetricLine(QString::fromUtf8(r.line), m, st);
        EXPECT_EQ(m.F_LOC, r.loc) << r.line;
        EXPECT_EQ(m.F_eLOC, r.eloc) << r.line;
        EXPECT_EQ(m.F_lLOC, r.lloc) << r.line;
        EXPECT_EQ(m.F_Comments, r.comments) << r.line;
        EXPECT_EQ(m.F_Blanks, r.blanks) << r.line;
        EXPECT_EQ(m.F_Ps, r.ps) << r.line;
    }
    // a block comment over lines: its blank line counts as comment
    TMetricItem m;
    TMetricLineState st;
    for (const char* l : {"/* start", "", "end */", ""})
        ClassifyMetricLine(QString::fromUtf8(l), m, st);
    EXPECT_EQ(m.F_Comments, 3);
    EXPECT_EQ(m.F_Blanks, 1);
}

namespace {

TAnalysisCodeObj* addProc(TStatisticsClusters& c, const QString& name, int from, int to)
{
    TAnalysisCodeObj* o =
        c.ProcsBoundsCluster->AddAnalysisStat(0, {1, from}, name, QStringLiteral("PROCEDURE ") + name, 0);
    o->_obj_type() = QStringLiteral("PROCEDURE");
    o->_line_no2 = to;
    o->_ParentObjectName = QStringLiteral("PKG");
    o->_ParentObjectType = QStringLiteral("PACKAGE");
    o->_RootObjectName = QStringLiteral("PKG");
    o->_RootObjectType = QStringLiteral("PACKAGE");
    o->_AuxCount2() = 1;
    c.ProcsBoundsCluster->AssignOverloadIndex(o);
    return o;
}

} // namespace

TEST(Metrics, OverloadsReadBackWithSuffixes)
{
    auto db = dbtest::openFresh();
    TStatisticsClusters c;
    TAnalysisCodeObj* body = c.ModuleCluster->AddAnalysisStat(6, {1, 1}, QStringLiteral("PKG"), {}, 0);
    body->_obj_type() = QStringLiteral("PACKAGE");
    body->_line_no2 = 12;
    body->_RootObjectName = QStringLiteral("PKG");
    body->_RootObjectType = QStringLiteral("PACKAGE");
    addProc(c, QStringLiteral("P"), 2, 4);
    addProc(c, QStringLiteral("P"), 5, 7);
    addProc(c, QStringLiteral("P"), 8, 10);
    rtl::StringList lines(QStringList{"CREATE PACKAGE BODY pkg IS", "PROCEDURE p IS", "BEGIN NULL; END;", "END;",
                                      "PROCEDURE p(a INT) IS", "BEGIN NULL; END;", "END;", "PROCEDURE p(b INT) IS",
                                      "BEGIN NULL; END;", "END;", "-- tail", "END pkg;", "/", "-- script comment"});
    TOptionRec opt = ProfileDefaultOptionRec();
    TMetricList items;
    CollectLineMetrics(items, c, lines, opt);
    ASSERT_EQ(items.Count(), 5); // three procedures, the script level, the package level
    EXPECT_EQ(items.Item(0)->F_LOC, 3);
    EXPECT_EQ(items.Item(4)->F_Root, QStringLiteral("PKG###PACKAGE"));
    EXPECT_EQ(items.Item(4)->F_LOC, 2);
    EXPECT_EQ(items.Item(4)->F_Comments, 1);
    // only a comment outside every unit: the script level keeps 0 comments
    EXPECT_TRUE(items.Item(3)->IsEmptyGlobal());
    SaveScriptMetrics(items, 0, 5, *db, opt);

    TCMObjectHierarchy h;
    h.ReadFromDatabase(db->_DB, 5, false);
    QStringList names;
    for (const auto& it : h.Items())
        if (it.ProcName != QLatin1String("GLOBAL"))
            names << it.ProcName;
    names.sort();
    EXPECT_EQ(names, (QStringList{"P", "P (2)", "P (3)"}));
    TASQLite3Query q(db->_DB, QStringLiteral("SELECT ProcName FROM CAMetrics WHERE CodeID = 5 ORDER BY rowid DESC"));
    q.Open();
    EXPECT_EQ(q.FieldText(0), QStringLiteral("GLOBAL")); // the script level is written last
    EXPECT_EQ(h.MakeSubroutineName(5, QStringLiteral("P (2)"), QStringLiteral("PKG###PACKAGE"),
                                   QStringLiteral("PKG###PACKAGE PKG")),
              QStringLiteral("P (2)"));
    EXPECT_EQ(TCMObjectHierarchy::GetMetricObjectName(QStringLiteral("GLOBAL"), QStringLiteral("PKG###PACKAGE")),
              QStringLiteral("PKG (package body)"));
}

TEST(Metrics, TechnicalDebtAndCurrency)
{
    TOptionRec opt;
    opt.TechDebtMetric.SeverityReqFix = {100, 50, 25, 0};
    opt.TechDebtMetric.HoursToFix = 1.75;
    opt.TechDebtMetric.CostToFix = 25;
    TTechnicalDebt td;
    td.RegisterViolations(1, 2);
    td.RegisterViolations(2, 2);
    td.RegisterViolations(3, 4);
    td.RegisterViolations(4, 5);
    td.RegisterViolations(7, 100); // no such severity
    EXPECT_DOUBLE_EQ(td.Estimate(opt), 175.0);
    EXPECT_EQ(td.EstimatedValue(), 175.0);
    td.Reset();
    EXPECT_EQ(td.Estimate(opt), 0.0);

    rtl::FormatSettings saved = rtl::formatSettings();
    rtl::formatSettings().currencyFormat = 0;
    rtl::formatSettings().thousandSeparator = QLatin1Char(',');
    EXPECT_EQ(TTechnicalDebt::FormatCurrencyValue(QStringLiteral("1234.5"), QStringLiteral(">>EUR"), false, false),
              QStringLiteral("1,234 EUR"));
    EXPECT_EQ(TTechnicalDebt::FormatCurrencyValue(QStringLiteral("175"), QStringLiteral("$"), false, false),
              QStringLiteral("$ 175"));
    EXPECT_EQ(TTechnicalDebt::FormatCurrencyValue(QString(), QStringLiteral("$"), false, false),
              QStringLiteral("n/a"));
    EXPECT_EQ(TTechnicalDebt::FormatCurrencyValue(QStringLiteral("abc"), QString(), false, false),
              QStringLiteral("abc"));
    EXPECT_EQ(TTechnicalDebt::FormatCurrencyValue(QStringLiteral("5"), QStringLiteral("<&>"), true, false),
              QStringLiteral("&lt;&amp;&gt; 5"));
    rtl::formatSettings() = saved;
}

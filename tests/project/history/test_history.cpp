// Snapshots, review-based metrics and diagram settings blocks.
#include "analysis/Snapshots.h"
#include "project/database/DiagramSettings.h"
#include "project/db/DBTestSupport.h"

#include "plsql/tree/OptionRec.h"

#include <QFile>
#include "platform/rtl/Format.h"
#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>

using namespace tw;

namespace {

class History : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = dbtest::openFresh();
        opt = ProfileDefaultOptionRec();
        exec("INSERT INTO FileTree (ROWID, NAME, ITEM_TYPE, PARSER_STATUS, DELETED) VALUES (5, 'a.sql', 2, '00Y', 0)");
        exec("INSERT INTO FileTree (ROWID, NAME, ITEM_TYPE, PARSER_STATUS, DELETED) VALUES (6, 'b.sql', 2, '02Y', 0)");
        exec("INSERT INTO CR_BookletRules (BOOKLET_ID, RULE_GUID, ENABLED, TITLE, OBJECTIVE, CODE_ELEMENT, SEVERITY, "
             "PACKAGE) VALUES (1, '{R1}', 1, 'r1', 'Obj''s', 'El', 1, 'Pkg'), (1, '{R2}', 1, 'r2', 'Obj''s', 'El', 3, "
             "'Pkg')");
    }
    void exec(const char* sql)
    {
        TASQLite3Query q(db->_DB, QString::fromUtf8(sql));
        q.ExecSQL();
    }
    int scalar(const QString& sql)
    {
        TASQLite3Query q(db->_DB, sql);
        q.Open();
        return q.Eof() || q.FieldIsNull(0) ? -1 : int(q.FieldInt(0));
    }
    void alert(int code, const char* guid, int line, int suppress = 0)
    {
        static int id = 0;
        TASQLite3Query q(db->_DB, QStringLiteral("INSERT INTO CR_Alerts (CODEID, BOOKLET_ID, ALERT_ID, RULE_GUID, "
                                                 "FMT_LINE_NO, SUPPRESS) VALUES (:C, 1, :ID, :G, :L, :S)"));
        q.ParamInt("C", code).ParamInt("ID", ++id).ParamText("G", QString::fromLatin1(guid)).ParamInt("L", line);
        q.ParamInt("S", suppress);
        q.ExecSQL();
    }
    void metric(int code, const QString& name, int start, int loc)
    {
        TCAMetricsRec r;
        r.CodeID = code;
        r.ProcName = name;
        r.start_LN = start;
        r.LOC = loc;
        r.Vg = 2;
        r.MI = 90;
        r.RootObj = name == QLatin1String("GLOBAL") ? QString() : QStringLiteral("PKG###PACKAGE");
        db->SaveMetricItem(r);
    }
    std::unique_ptr<TAnalysisDatabase> db;
    TOptionRec opt;
};

} // namespace

TEST_F(History, ScriptSnapshotsNumberPerScript)
{
    metric(5, QStringLiteral("P"), 2, 10);
    metric(5, QStringLiteral("GLOBAL"), 0, 3);
    alert(5, "{R1}", 3);
    alert(5, "{R2}", 4);
    alert(5, "{R2}", 5, 1);
    for (int expected : {1, 2}) {
        TScriptAnalysisSnapshot s(opt);
        s.CodeId = 5;
        s.CRBookletID = 1;
        s.Collect(*db);
        s.SaveSnapshot();
        EXPECT_EQ(s.SnapshotId, expected);
        EXPECT_EQ(s.CodeMetrics.LOC, 13);
        EXPECT_EQ(s.CodeReview.TotalViolations, 2);
        EXPECT_EQ(s.CodeReview.SuppressedViolations, 1);
    }
    TScriptAnalysisSnapshot other(opt);
    other.CodeId = 6;
    other.CRBookletID = 1;
    other.Collect(*db);
    other.SaveSnapshot();
    EXPECT_EQ(other.SnapshotId, 1);
    EXPECT_EQ(other.CodeReview.TotalViolations, 0); // nothing left of the script before
    EXPECT_EQ(other.CodeMetrics.LOC, 0);
    EXPECT_EQ(other.CodeMetrics.ComplexityMetrixPerSubprogram.MaintainabilityIndex, 0);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM TM_CAMetrics WHERE CodeID = 5 AND SNAPSHOT_NO = 2"), 2);
    // four groupings; the title with a quote is kept
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM TM_ScriptCodeReview WHERE CODEID = 5 AND SNAPSHOT_NO = 2 AND "
                     "GROUP_TITLE = 'Obj''s'"),
              1);
    EXPECT_EQ(scalar("SELECT SUM(VIOLATIONS) FROM TM_ScriptCodeReview WHERE CODEID = 5 AND SNAPSHOT_NO = 1 AND "
                     "GROUP_TYPE = 2"),
              2);
    // the project counts the findings of every script, a suppressed one apart
    alert(6, "{R1}", 7);
    TProjectAnalysisSnapshot project(opt);
    project.CRBookletID = 1;
    project.Collect(*db);
    EXPECT_EQ(project.CodeReview.TotalViolations, 3);
    EXPECT_EQ(project.CodeReview.SuppressedViolations, 1);
    int violatedRules = 0;
    for (const TCRGroup& g : project.CodeReview.Items[TCRRulePropertyType::Severity].Items)
        violatedRules += g.ViolatedRules;
    EXPECT_EQ(violatedRules, 2);
}

TEST_F(History, ProjectGroupRowsKeepTheirSnapshotNumber)
{
    alert(5, "{R1}", 3);
    auto take = [&] {
        TProjectAnalysisSnapshot s(opt);
        s.CRBookletID = 1;
        s.Collect(*db);
        s.SaveSnapshot();
        return s.SnapshotId;
    };
    EXPECT_EQ(take(), 1);
    EXPECT_EQ(take(), 2);
    exec("DELETE FROM TM_ProjectAnalysisSnapshots WHERE SNAPSHOT_NO = 2");
    exec("DELETE FROM TM_ProjectCodeReview WHERE SNAPSHOT_NO = 2");
    const int third = take();
    EXPECT_EQ(third, 3); // the autoincrement key, not MAX + 1
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TM_ProjectCodeReview WHERE SNAPSHOT_NO = %1").arg(third)),
              scalar("SELECT COUNT(*) FROM TM_ProjectCodeReview WHERE SNAPSHOT_NO = 1"));
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM TM_ProjectCodeReview WHERE SNAPSHOT_NO = 2"), 0);
    EXPECT_EQ(scalar("SELECT SCRIPT_COUNT FROM TM_ProjectAnalysisSnapshots WHERE SNAPSHOT_NO = 3"), 2);
    EXPECT_EQ(scalar("SELECT STATUS_COUNT_ERROR FROM TM_ProjectAnalysisSnapshots WHERE SNAPSHOT_NO = 3"), 1);
}

TEST_F(History, ReviewBasedMetrics)
{
    // script 5: one subprogram on lines 2..6, findings inside, between units and suppressed
    metric(5, QStringLiteral("P"), 2, 5);
    metric(5, QStringLiteral("GLOBAL"), 0, 2);
    TCAItem2Rec it;
    it.CodeID = 5;
    it.ClusterID = 11;
    it.obj_name = QStringLiteral("P");
    it.LineMark_CurrLN = 2;
    it.LineMark2_CurrLN = 6;
    db->SaveItem2(it);
    db->StmtsCacheFlush();
    alert(5, "{R1}", 3);
    alert(5, "{R2}", 4);
    alert(5, "{R2}", 9);
    alert(5, "{R1}", 4, 1);
    opt.TechDebtMetric.SeverityReqFix = {100, 100, 50, 0};
    opt.TechDebtMetric.HoursToFix = 2;
    opt.TechDebtMetric.CostToFix = 10;
    TAnalysisDatabase::TCRBasedMetrics::Calc(5, *db, opt.TechDebtMetric);
    EXPECT_EQ(scalar("SELECT VIOLATIONS FROM CAMetrics WHERE CodeID = 5 AND ProcName = 'P'"), 2);
    EXPECT_EQ(scalar("SELECT VIOLATIONS_SEVERITY_3 FROM CAMetrics WHERE CodeID = 5 AND ProcName = 'P'"), 1);
    EXPECT_EQ(scalar("SELECT VIOLATIONS FROM CAMetrics WHERE CodeID = 5 AND ProcName = 'GLOBAL'"), 1);
    // (1 x 1 + 1 x 0.5) x 2 x 10
    EXPECT_EQ(scalar("SELECT TechDebt FROM CAMetrics WHERE CodeID = 5 AND ProcName = 'P'"), 30);
}

// The ordered forms of the two coverage questions give what their pairwise
// definitions give, on random overlapping blocks and findings.
TEST_F(History, CoverageQueriesMatchTheirPairwiseDefinitions)
{
    const char* dup = "{2A2B0C0D-FB42-41E9-9D6D-868BE369B5F0}";
    std::srand(7);
    auto rnd = [](int n) { return std::rand() % n; };
    for (int round = 0; round < 5; ++round) {
        exec("DELETE FROM CR_Alerts");
        exec("DELETE FROM CAItems2");
        exec("DELETE FROM CAMetrics");
        db->StmtsCacheFlush();
        // duplicate positions: several per line now and then, some without a line
        for (int i = 0; i < 300; ++i) {
            TASQLite3Query q(db->_DB, QStringLiteral("INSERT INTO CR_Alerts (CODEID, BOOKLET_ID, RULE_GUID, "
                                                     "FMT_LINE_NO, NUMERIC_VALUE, MAX_LIMIT) VALUES (:C, 1, :G, :L, "
                                                     ":N, :M)"));
            q.ParamInt("C", 5 + rnd(2)).ParamText("G", QString::fromLatin1(dup)).ParamInt("N", 1 + rnd(9));
            q.ParamInt("M", rnd(4) ? rnd(12) : 0);
            if (rnd(40))
                q.ParamInt("L", 1 + rnd(400));
            else
                q.ParamNull("L");
            q.ExecSQL();
        }
        QList<QList<qint64>> pairwise, ordered;
        {
            TASQLite3Query q(db->_DB,
                             QStringLiteral("WITH pos AS (SELECT al.CODEID AS codeid, al.FMT_LINE_NO AS fmt_line_no, "
                                            "MAX(IFNULL(al.NUMERIC_VALUE, 0)) AS numeric_value, MAX(IFNULL(al.MAX_LIMIT, "
                                            "0)) AS max_limit FROM CR_Alerts al INNER JOIN FileTree f ON al.CODEID = "
                                            "f.ROWID AND f.DELETED = 0 WHERE al.RULE_GUID = :G GROUP BY al.CODEID, "
                                            "al.FMT_LINE_NO) SELECT a.codeid, a.fmt_line_no, a.numeric_value, "
                                            "a.max_limit FROM pos a WHERE NOT EXISTS (SELECT 1 FROM pos b WHERE "
                                            "b.codeid = a.codeid AND (b.fmt_line_no <> a.fmt_line_no OR "
                                            "b.numeric_value <> a.numeric_value) AND b.fmt_line_no <= a.fmt_line_no "
                                            "AND a.fmt_line_no <= b.fmt_line_no + b.max_limit)"));
            q.ParamText("G", QString::fromLatin1(dup));
            for (q.Open(); !q.Eof(); q.Next())
                pairwise << QList<qint64>{q.FieldInt(0), q.FieldIsNull(1) ? -1 : q.FieldInt(1), q.FieldInt(2),
                                          q.FieldInt(3)};
        }
        TASQLite3Query lines(db->_DB);
        TAnalysisDatabase::PrepareQueryDuplicatedLines(&lines);
        for (lines.Open(); !lines.Eof(); lines.Next())
            ordered << QList<qint64>{lines.FieldInt(0), lines.FieldIsNull(1) ? -1 : lines.FieldInt(1),
                                     lines.FieldInt(2), lines.FieldInt(3)};
        std::sort(pairwise.begin(), pairwise.end());
        EXPECT_EQ(ordered, pairwise) << "round " << round; // and in order
        EXPECT_GT(ordered.size(), 10);

        // findings outside every unit of script 5: units nest and overlap
        exec("DELETE FROM CR_Alerts");
        metric(5, QStringLiteral("P"), 2, 5); // more than one unit: the per-unit statements
        metric(5, QStringLiteral("GLOBAL"), 0, 2);
        for (int i = 0; i < 40; ++i) {
            TCAItem2Rec it;
            it.CodeID = 5;
            it.ClusterID = rnd(2) ? 11 : 6;
            it.obj_name = QStringLiteral("U%1").arg(i);
            it.LineMark_CurrLN = 1 + rnd(400);
            it.LineMark2_CurrLN = it.LineMark_CurrLN + rnd(30);
            db->SaveItem2(it);
        }
        db->StmtsCacheFlush();
        for (int i = 0; i < 200; ++i)
            alert(5, rnd(2) ? "{R1}" : "{R2}", 1 + rnd(450), rnd(10) == 0);
        int expected = scalar("SELECT COUNT(*) FROM CR_Alerts al WHERE al.CODEID = 5 AND al.SUPPRESS = 0 AND NOT "
                              "EXISTS (SELECT 1 FROM CAItems2 it WHERE it.ProjectID = 0 AND it.CODEID = al.CODEID AND "
                              "it.ClusterID IN (6, 11) AND al.FMT_LINE_NO BETWEEN it.LM_CurrLN AND it.LM2_CurrLN)");
        TAnalysisDatabase::TCRBasedMetrics::Calc(5, *db, opt.TechDebtMetric);
        EXPECT_EQ(scalar("SELECT VIOLATIONS FROM CAMetrics WHERE CodeID = 5 AND ProcName = 'GLOBAL'"), expected)
            << "round " << round;
        EXPECT_GT(expected, 0);
    }
}

TEST(DiagramSettings, BlockRoundTripAndExcludedObjects)
{
    TOptionRec opt = ProfileDefaultOptionRec();
    TCallTreeLocalOptions ct;
    ct.InitFromPreferences(opt);
    ct.CallLevel = 5;
    ct.Relations = ctrOutgoingCallsOnly;
    ct.ExcludedObjects = QStringLiteral("A&B");
    ct.DataFlow = !ct.DataFlow;
    TFlowchartLocalOptions fc;
    fc.InitFromPreferences(opt);
    fc.CodeAbbr = 1;
    fc.LayoutType = 1;
    fc.ShowLegend = !fc.ShowLegend;
    EXPECT_TRUE(ct.ToSettingsText().contains(QStringLiteral("<!--ExcludedObjects=A&amp;B-->\r\n")));

    const QString page = twtest::scratchDir() + QStringLiteral("/page.html");
    auto write = [&page](const QString& block) {
        QFile f(page);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write((QStringLiteral("<html>\r\n") + GenerationSettingsStart() + QStringLiteral("\r\n") + block +
                 GenerationSettingsEnd() + QStringLiteral("\r\n<!--CallLevel=9-->\r\n"))
                    .toUtf8());
    };
    write(ct.ToSettingsText());
    TCallTreeLocalOptions back;
    back.LoadFromFile(page, opt);
    EXPECT_EQ(back.CallLevel, 5); // the line after the end marker is not read
    EXPECT_EQ(back.Relations, ctrOutgoingCallsOnly);
    EXPECT_EQ(back.DataFlow, ct.DataFlow);
    EXPECT_EQ(back.ExcludedObjects, QStringLiteral("A&B"));
    for (const char* name : {"A&nbsp;B", "A&amp;B", "<T\"1\">"}) {
        TCallTreeLocalOptions named = ct;
        named.ExcludedObjects = QString::fromLatin1(name);
        write(named.ToSettingsText());
        back.LoadFromFile(page, opt);
        EXPECT_EQ(back.ExcludedObjects, named.ExcludedObjects) << name;
    }
    write(ct.ToSettingsText());
    back.LoadFromFile(page, opt);
    // a rebuild writes the same block again
    EXPECT_EQ(back.ToSettingsText(), ct.ToSettingsText());

    write(fc.ToSettingsText());
    TFlowchartLocalOptions fback;
    fback.LoadFromFile(page, opt);
    EXPECT_EQ(fback.CodeAbbr, 1);
    EXPECT_EQ(fback.LayoutType, 1);
    EXPECT_EQ(fback.ShowLegend, fc.ShowLegend);

    write(QStringLiteral("<!--ShowLegend=YES-->\r\n<!--CallLevel=x-->\r\n<!--LayoutType=?-->\r\n"));
    TCallTreeLocalOptions bad;
    bad.LoadFromFile(page, opt);
    EXPECT_FALSE(bad.ShowLegend);
    EXPECT_EQ(bad.CallLevel, int(opt.CALLTREE_Level));
    EXPECT_EQ(bad.LayoutType, int(opt.CALLTREE_DiagramType));

    TFlowchartLocalOptions missing;
    missing.LoadFromFile(page + QStringLiteral(".none"), opt);
    EXPECT_EQ(missing.CodeAbbr, int(opt.FLOW_Code_Abbr));
}

TEST_F(History, DashboardAndHistoryQueries)
{
    const char* dup = "{2A2B0C0D-FB42-41E9-9D6D-868BE369B5F0}";
    exec("INSERT INTO CR_Alerts (CODEID, BOOKLET_ID, ALERT_ID, RULE_GUID, FMT_LINE_NO, NUMERIC_VALUE, MAX_LIMIT) "
         "VALUES (5, 1, 100, '{2A2B0C0D-FB42-41E9-9D6D-868BE369B5F0}', 10, 6, 5), (5, 1, 101, "
         "'{2A2B0C0D-FB42-41E9-9D6D-868BE369B5F0}', 12, 3, 0), (5, 1, 102, '{2A2B0C0D-FB42-41E9-9D6D-868BE369B5F0}', "
         "16, 4, 0)");
    (void)dup;
    TASQLite3Query lines(db->_DB);
    TAnalysisDatabase::PrepareQueryDuplicatedLines(&lines);
    QList<int> kept;
    for (lines.Open(); !lines.Eof(); lines.Next())
        kept << int(lines.FieldInt(QStringLiteral("fmt_line_no")));
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, (QList<int>{10, 16}));

    // two snapshots a fortnight apart: the last week keeps the newer one
    exec("INSERT INTO TM_ProjectAnalysisSnapshots (ANALYSIS_DATE, TECH_DEBT) VALUES (45000.5, 1), (45014.5, 2)");
    TAnalysisDatabase::TQTrendPeriod week;
    week.AllTime = false;
    week.LastWeek = true;
    rtl::FormatSettings saved = rtl::formatSettings();
    rtl::formatSettings().decimalSeparator = QLatin1Char(',');
    TASQLite3Query trend(db->_DB);
    TAnalysisDatabase::PrepareQueryQTrend(&trend, -1, week, 45015.0);
    int rows = 0;
    for (trend.Open(); !trend.Eof(); trend.Next())
        ++rows;
    EXPECT_EQ(rows, 1);
    TAnalysisDatabase::TQTrendPeriod last;
    last.AllTime = false;
    last.LastAnalyses = true;
    last.LastWeek = true;
    last.LastAnalysesCount = 1;
    EXPECT_TRUE(TAnalysisDatabase::GetQTrendCondition(last).isEmpty());
    EXPECT_EQ(db->GetProjectLastSnapshotDate(), 45014.5);
    rtl::formatSettings() = saved;

    EXPECT_EQ(db->GetScriptName(5, true), QStringLiteral("a.sql"));
    EXPECT_EQ(db->GetProjectTreeScriptName(99), QStringLiteral("<i>deleted script</i>"));
}

// Statistics clusters: totals rows, saved items, overload numbering, streams.
#include "analysis/Clusters.h"
#include "project/db/DBTestSupport.h"

#include "platform/rtl/StringList.h"
#include "plsql/lexer/YaccLib.h"

#include <QBuffer>
#include "plsql/tree/OptionRec.h"

#include <gtest/gtest.h>

using namespace tw;

namespace {

int scalar(TAnalysisDatabase& db, const QString& sql)
{
    TASQLite3Query q(db._DB, sql);
    q.Open();
    return q.Eof() ? -1 : int(q.FieldInt(0));
}

TAnalysisCodeObj* proc(TStatisticsClusters& c, const QString& name, const QString& parent, int line, int line2)
{
    TAnalysisCodeObj* o = c.ProcsBoundsCluster->AddAnalysisStat(0, TTokenPosition{1, line}, name,
                                                                 QStringLiteral("PROCEDURE ") + name, 0);
    o->_obj_type() = QStringLiteral("PROCEDURE");
    o->_line_no2 = line2;
    o->_ParentObjectName = parent;
    o->_ParentObjectType = QStringLiteral("PACKAGE");
    o->_RootObjectName = parent;
    o->_RootObjectType = QStringLiteral("PACKAGE");
    c.ProcsBoundsCluster->AssignOverloadIndex(o);
    return o;
}

} // namespace

TEST(Clusters, EverySavedScriptHasTotalsForAllGroups)
{
    auto db = dbtest::openFresh();
    TStatisticsClusters c;
    // a few facts: two INSERTs, a LOCK, a max-params item, an empty cluster-12 group
    c.DMLCluster->AddAnalysisStat(0, {1, 3}, QStringLiteral("\"T\""), QStringLiteral("insert"), 0);
    c.DMLCluster->AddAnalysisStat(0, {1, 4}, QStringLiteral("T"), QStringLiteral("insert"), 0);
    c.DMLCluster->AddAnalysisStat(4, {1, 5}, QStringLiteral("T"), QStringLiteral("lock"), 0);
    c.ProcCluster->AddAnalysisStat(5, {1, 2}, QStringLiteral("Max. params of Func/Proc"), {}, 4);
    c.ProcCluster->AddAnalysisStat(5, {1, 8}, QStringLiteral("Max. params of Func/Proc"), {}, 2);
    c.CursorCluster->GetGroup(8)->Total = 3; // set by the walk, never replaced by a count
    c.ClusterManager.Save2DB(false, 0, 7, *db);

    int expectedRows = 0;
    for (TCodeArray* cl : c.ClusterManager.Clusters())
        if (cl->GetID() < 1000)
            expectedRows += cl->GroupCount();
    EXPECT_EQ(scalar(*db, "SELECT COUNT(*) FROM CATotals2 WHERE CodeID = 7"), expectedRows);
    EXPECT_EQ(scalar(*db, "SELECT COUNT(*) FROM CATotals2 WHERE CodeID = 7 AND ClusterID IN (12, 13, 14)"), 81);
    EXPECT_EQ(scalar(*db, "SELECT COUNT(*) FROM CATotals2 WHERE CodeID = 7 AND ClusterID IN (12, 13, 14) AND "
                          "Total <> 0"),
              0);
    EXPECT_EQ(scalar(*db, "SELECT Total FROM CATotals2 WHERE CodeID = 7 AND ClusterID = 1 AND GroupID = 0"), 2);
    EXPECT_EQ(scalar(*db, "SELECT Total FROM CATotals2 WHERE CodeID = 7 AND ClusterID = 6 AND GroupID = 2"), 3);
    EXPECT_EQ(scalar(*db, "SELECT Total FROM CATotals2 WHERE CodeID = 7 AND ClusterID = 4 AND GroupID = 5"), 4);
    EXPECT_EQ(scalar(*db, "SELECT Total FROM CATotals2 WHERE CodeID = 7 AND ClusterID = 2 AND GroupID = 8"), 3);
    // items: quotes dropped, unformatted line marks equal the lines
    EXPECT_EQ(scalar(*db, "SELECT COUNT(*) FROM CAItems2 WHERE CodeID = 7 AND obj_name = 'T'"), 3);
    EXPECT_EQ(scalar(*db, "SELECT LM_CurrLN FROM CAItems2 WHERE CodeID = 7 AND line_no = 5"), 5);
    EXPECT_EQ(scalar(*db, "SELECT LM2_OrigLN FROM CAItems2 WHERE CodeID = 7 AND line_no = 5"), 0);
    EXPECT_TRUE(db->StmtsCacheLines().isEmpty());
}

TEST(Clusters, BuiltInGroupsGetTheirCAGroupsNumbers)
{
    auto db = dbtest::openFresh();
    TStatisticsClusters c;
    TReferencesToBuiltinObjects::AddToCluster(QStringLiteral("DBMS_OUTPUT"), {1, 2}, *c.BuiltInPkgsCluster);
    TReferencesToBuiltinObjects::AddToCluster(QStringLiteral("DBMS_OUTPUT"), {1, 3}, *c.BuiltInPkgsCluster);
    TReferencesToBuiltinObjects::AddToCluster(QStringLiteral("SUBSTR"), {1, 3}, *c.BuiltInProcsCluster);
    ASSERT_EQ(c.BuiltInPkgsCluster->GroupCount(), 1);
    c.ClusterManager.Save2DB(false, 0, 3, *db);
    const int gid = db->GetGroupID(QStringLiteral("DBMS_OUTPUT"), 8);
    EXPECT_GE(gid, 0);
    EXPECT_EQ(scalar(*db, QStringLiteral("SELECT COUNT(*) FROM CAItems2 WHERE CodeID = 3 AND ClusterID = 8 AND "
                                         "GroupID = %1").arg(gid)),
              2);
    c.ClusterManager.ClearClusters();
    EXPECT_EQ(c.BuiltInPkgsCluster->GroupCount(), 0);
    EXPECT_EQ(c.DMLCluster->GroupCount(), 12); // fixed groups stay
}

TEST(Clusters, OverloadsInOnePackageAreNumbered)
{
    TStatisticsClusters c;
    auto* p1 = proc(c, QStringLiteral("P"), QStringLiteral("PKG"), 2, 4);
    auto* p2 = proc(c, QStringLiteral("P"), QStringLiteral("PKG"), 5, 7);
    auto* p3 = proc(c, QStringLiteral("p"), QStringLiteral("PKG"), 8, 9);
    auto* q = proc(c, QStringLiteral("P"), QStringLiteral("OTHER"), 10, 12);
    auto* single = proc(c, QStringLiteral("Q"), QStringLiteral("PKG"), 13, 14);
    EXPECT_EQ(p1->_overload_index, 1);
    EXPECT_EQ(p2->_overload_index, 2);
    EXPECT_EQ(p3->_overload_index, 3);
    EXPECT_EQ(q->_overload_index, 0);
    EXPECT_EQ(single->_overload_index, 0);
    EXPECT_EQ(c.ProcsBoundsCluster->GetOverloadsByName(QStringLiteral("pkg"), QStringLiteral("P")).size(), 3);
    EXPECT_EQ(p1->_Parent(), QStringLiteral("PKG###PACKAGE PKG"));
    EXPECT_EQ(p1->_Root(), QStringLiteral("PKG###PACKAGE"));
}

TEST(Clusters, LineMarksFollowRemovedLines)
{
    TStatisticsClusters c;
    // The marks belong to the output, as in the analysis; the removed line's
    // mark stays alive with it (the code object still points at its mark).
    TOwnerStringList out(true);
    for (const char* line : {"a", "", "b", "c"})
        out.add(QString::fromLatin1(line));
    auto* o = c.DMLCluster->AddAnalysisStat(0, {1, 3}, QStringLiteral("T"), {}, 0);
    AttachLineMarks(out);
    c.ClusterManager.SetLineMarks(out);
    out.KeepDetached(out.listObject(1));
    out.remove(1);
    RefreshLineMarkNumbers(out);
    ASSERT_NE(o->_line_mark, nullptr);
    EXPECT_EQ(o->_line_mark->FOrigLN, 3);
    EXPECT_EQ(o->_line_mark->FCurrLN, 2);
    c.DMLCluster->UpdateCodeLines(true, out, false);
    EXPECT_EQ(o->_descr, QStringLiteral("b"));
}

TEST(Clusters, StreamRoundTrip)
{
    TStatisticsClusters a, b;
    auto* o = a.DeclarationsCluster->AddAnalysisStat(2, {4, 9}, QStringLiteral("C_MAX"), QStringLiteral("const"), 7);
    o->_Aux_NN2 = 5;
    o->_param_names = QStringLiteral("x");
    a.DeclarationsCluster->GetGroup(2)->Total = 1;
    QBuffer buf;
    buf.open(QIODevice::ReadWrite);
    a.DeclarationsCluster->Save2Stream(buf);
    buf.seek(0);
    b.DeclarationsCluster->LoadFromStream(buf);
    // the loaded groups follow the constructor's ten
    ASSERT_EQ(b.DeclarationsCluster->GroupCount(), 20);
    TCodeObjects* g = b.DeclarationsCluster->GetGroup(12);
    EXPECT_EQ(g->ListName(), QStringLiteral("Constants"));
    ASSERT_EQ(g->Count(), 1);
    EXPECT_EQ(g->Item(0)->_obj_name, QStringLiteral("C_MAX"));
    EXPECT_EQ(g->Item(0)->_Aux_NN2, 5);
    EXPECT_EQ(g->Item(0)->_num_info1, 7);
    EXPECT_EQ(g->Item(0)->_line_no, 9);
}

TEST(Clusters, MetricRuleLimitsAndLabelRuleAutofixes)
{
    TOptionRec opt = ProfileDefaultOptionRec();
    opt.M_Max_Interface_Cmplx = 7;
    opt.M_Min_MI = 65;
    struct Row {
        const char* guid;
        int value;
        TRuleValueType type;
    } rows[] = {
        {"{498A8F7D-E710-4291-A936-963C71B896B4}", 7, ltLimitMaxValue},
        {"{43AADFB1-9849-45BD-B509-F0B3CA551C8B}", 6, ltLimitMaxValue}, // parameter count: one below
        {"{b34215d1-5d75-4d1e-b1c2-c756d4c95888}", 65, ltLimitMinValue},
        {"{C633776B-A11C-4C53-AAE0-5244F30A1201}", int(opt.M_Max_V_G), ltLimitMaxValue},
        {"{72226CAA-1888-4131-86F5-A042DF1D255B}", int(opt.M_Min_Whitespace_percent), ltLimitMinValue},
        {"{47042C16-B5A8-483E-A22C-9926544BC99A}", 0, ltStatValue}, // a label rule has no limit
        {"not a guid", 0, ltStatValue},
    };
    for (const Row& r : rows) {
        int value = -5;
        TRuleValueType type = ltLimitMaxValue;
        const bool found =
            TCodeReviewRuleLimitValues::GetCorrespondingMetricLimitValue(QString::fromLatin1(r.guid), opt, value, type);
        EXPECT_EQ(found, r.type != ltStatValue) << r.guid;
        EXPECT_EQ(value, r.value) << r.guid;
        EXPECT_EQ(type, r.type) << r.guid;
        EXPECT_EQ(TCodeReviewRuleLimitValues::IsMetricsBasedRule(QString::fromLatin1(r.guid), opt),
                  r.type != ltStatValue);
    }

    const QString caseLabel = QStringLiteral("{7B467ECA-E660-4F0D-82AD-4C1C3476321B}");
    const QString nestedLoops = QStringLiteral("{F65FB0A2-921E-4A1F-8253-7341DD17D420}"); // no fix
    EXPECT_TRUE(IsAutofixRule(caseLabel));
    EXPECT_FALSE(IsAutofixRule(nestedLoops));
    opt.ACO_CR_CASE_END_label = true;
    EXPECT_TRUE(GetRuleAutofixEnabled(caseLabel, opt));
    SetRuleAutofixEnabled(caseLabel, false, opt);
    EXPECT_FALSE(opt.ACO_CR_CASE_END_label);
    EXPECT_FALSE(GetRuleAutofixEnabled(caseLabel, opt));
    opt.ACO_CR_nested_LOOP_labeled = true;
    SetRuleAutofixEnabled(nestedLoops, false, opt);
    EXPECT_TRUE(opt.ACO_CR_nested_LOOP_labeled);
    EXPECT_FALSE(GetRuleAutofixEnabled(nestedLoops, opt));
    EXPECT_THROW(IsAutofixRule(QStringLiteral("{nope}")), EGUIDConversionError);
}

// The walk's interfaces over the real alert list and statistics clusters.
#include "plsql/walk/BuiltinChecksReviewAdapter.h"
#include "plsql/walk/Registrations.h"
#include "plsql/walk/RegistrationsStatisticsAdapter.h"
#include <gtest/gtest.h>

using namespace tw;

TEST(WalkAdapters, AlertsReachTheAlertList)
{
    ComPtr<TCRAlertCollection> alerts(new TCRAlertCollection);
    TReviewEngineWalkAdapter engine(nullptr, alerts.get());
    TWalkRule rule;
    EXPECT_FALSE(engine.FindRule(QStringLiteral("{D867DD38-2FD4-4F17-AB1B-4DB2E6950FA5}"), rule));
    TWalkAlert* a = engine.CreateAlert();
    ASSERT_NE(a, nullptr);
    a->SetRuleGUID(QStringLiteral("{X}"));
    a->SetLineNo(3);
    a->SetCharPos(4);
    a->SetToken(QStringLiteral("tok"));
    a->SetMaxLimit(9);
    a->SetPostprocessingObject(waoCurObject, QStringLiteral("P"), QStringLiteral("FUNCTION"));
    a->SetOverloadIndex(2);
    ASSERT_EQ(alerts->ItemCount(), 1);
    TCRAlert* r = alerts->Item(0);
    EXPECT_EQ(r->RuleGUID, QStringLiteral("{X}"));
    EXPECT_EQ(r->LineNo, 3);
    EXPECT_EQ(r->CharPos, 4);
    EXPECT_EQ(r->Token, QStringLiteral("tok"));
    EXPECT_TRUE(r->MaxLimitIsSet());
    EXPECT_EQ(r->PostprocessingData().CurObject().Type, QStringLiteral("FUNCTION"));
    EXPECT_EQ(r->PostprocessingData().OverloadIndex, 2);
    engine.ClearAlerts();
    EXPECT_EQ(alerts->ItemCount(), 0);
}

TEST(WalkAdapters, StatisticsEntriesAreSynced)
{
    TStatisticsClusters clusters;
    TClustersWalkAdapter stats(clusters);
    EXPECT_TRUE(stats.IsStructureView(wcProcsBounds));
    EXPECT_EQ(stats.AddAnalysisStat(wcProcsBounds, 99, TTokenPosition{1, 1}, "x", "y", 0), nullptr);
    TCodeObj* e = stats.AddAnalysisStat(wcProcsBounds, 0, TTokenPosition{2, 5}, "P", "PROCEDURE P", 0);
    ASSERT_NE(e, nullptr);
    e->F_Aux_n1 = 4;
    e->F_RootObjectName = QStringLiteral("PKG");
    stats.SyncEntries();
    auto* o = dynamic_cast<TAnalysisCodeObj*>(e);
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->_Aux_n1, 4);
    EXPECT_EQ(o->_RootObjectName, QStringLiteral("PKG"));
    EXPECT_EQ(o->_line_no, 5);
    EXPECT_EQ(clusters.ProcsBoundsCluster->GetGroup(0)->Count(), 1);
    stats.AddToTotal(wcModule, 5, 2);
    EXPECT_EQ(stats.Total(wcModule, 5), 2);
}

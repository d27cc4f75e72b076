// Stored analysis results: statistics, call graph, metrics, presence tests.
#include "DBTestSupport.h"

#include "project/database/DiagramFiles.h"

#include <gtest/gtest.h>

using namespace dbtest;
using namespace tw;

namespace {

class Results : public ::testing::Test {
protected:
    void SetUp() override { db = openFresh(); }
    int count(const QString& sql)
    {
        TASQLite3Query q(db->_DB, sql);
        q.Open();
        return int(q.FieldInt(0));
    }
    QStringList column(const QString& sql)
    {
        QStringList out;
        TASQLite3Query q(db->_DB, sql);
        for (q.Open(); !q.Eof(); q.Next())
            out << q.FieldText(0);
        return out;
    }
    void item(int code, int cluster, int group, const QString& name, int line, int line2, int lm,
              const QString& root = {}, int overload = 0, const QString& params = {}, int maxParams = 0,
              int minParams = 0)
    {
        TCAItem2Rec r;
        r.CodeID = code;
        r.ClusterID = cluster;
        r.GroupID = group;
        r.obj_name = name;
        r.descr = QStringLiteral("PROCEDURE ") + name;
        r.line_no = line;
        r.line_no2 = line2;
        r.LineMark_CurrLN = lm;
        r.RootObjectName = root;
        r.overload_index = overload;
        r.param_names = params;
        r.AuxCount3 = maxParams;
        r.AuxCount4 = minParams;
        db->SaveItem2(r);
    }
    TCallTreeDBRec call(int code, const QString& node1, const QString& package2, const QString& node2, int flag = -1)
    {
        TCallTreeDBRec r;
        r.CodeID = code;
        r.Package1 = QStringLiteral("NO_PACKAGE");
        r.NodeLabel1 = node1;
        r.Package2 = package2;
        r.NodeLabel2 = node2;
        r.Flag = flag;
        r.Package1_Display = r.Package1;
        r.NodeLabel1_Display = node1;
        r.Package2_Display = package2;
        r.NodeLabel2_Display = node2;
        return r;
    }
    CapturedServices services;
    std::unique_ptr<TAnalysisDatabase> db;
};

} // namespace

TEST_F(Results, GroupsAndPseudocodeLinks)
{
    int id = -1;
    EXPECT_TRUE(db->CreateGroup("dbms_output", 8, id));
    EXPECT_EQ(id, 0);
    EXPECT_TRUE(db->CreateGroup("substr", 8, id));
    EXPECT_EQ(id, 1);
    EXPECT_TRUE(db->CreateGroup("DBMS_OUTPUT", 8, id));
    EXPECT_EQ(id, 0);
    // Cluster 0 has its ten fixed titles: a new group follows its own highest number.
    EXPECT_TRUE(db->CreateGroup("dbms_output", 0, id));
    EXPECT_EQ(id, 10);
    EXPECT_EQ(db->GetGroupID("Dbms_Output", 8), 0);
    EXPECT_EQ(db->GetGroupID("nothing", 8), -1);
    EXPECT_EQ(column("SELECT GroupName FROM CAGroups WHERE ClusterID = 8 ORDER BY GroupID"),
              QStringList({"DBMS_OUTPUT", "SUBSTR"}));

    db->AddPseudoCodeLineLink(4, 1, 7, 3, -1);
    db->AddPseudoCodeLineLink(4, -1, 7, 4, -1);
    EXPECT_EQ(column("SELECT SRC_LINE || ':' || SRC_POS || ':' || PSEUDO_LINE || ':' || VERSION_ID FROM PseudoLineLinks"),
              QStringList{"0:7:3:-1"});
}

TEST_F(Results, ItemsGoOutAsOneStatementUntilATotalInterrupts)
{
    StatementTrace trace(db->_DB.Handle());
    item(3, 0, 7, "t_rec", 1, 2, 1, "PKG");
    item(3, 0, 7, "t_tab", 3, 4, 3, "PKG");
    EXPECT_EQ(db->StmtsCacheLines().size(), 2);
    db->SaveTotal2(0, 3, 0, 7, 2);
    item(3, 0, 1, "v", 5, 5, 5);
    db->StmtsCacheFlush();
    EXPECT_EQ(trace.count("INSERT INTO CAItems2"), 2);
    EXPECT_EQ(trace.count("INSERT INTO CATotals2"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM CAItems2 WHERE Pos = 1 AND Pos2 = 1"), 3);
    EXPECT_EQ(db->GetSharedPackageTypeDef(0, "PKG", "", "T_TAB"), "");
    db->_DB.ExecSQL("UPDATE CAItems2 SET obj_type = 'TABLE', root_obj_type = 'PACKAGE' WHERE obj_name = 't_tab'");
    EXPECT_EQ(db->GetSharedPackageTypeDef(0, "PKG", "PACKAGE", "t_tab"), "TABLE");
    EXPECT_EQ(db->GetSharedPackageTypeDef(0, "pkg", "PACKAGE", "t_tab"), "");
}

TEST_F(Results, CallEdgesArePerDistinctEndAndBuiltinsAreSkipped)
{
    const qint64 a = db->AddFanInRec(call(5, "P", "NO_PACKAGE", "NO_PACKAGE.Q"));
    const qint64 b = db->AddFanInRec(call(5, "P", "NO_PACKAGE", "NO_PACKAGE.Q"));
    EXPECT_GT(a, 0);
    EXPECT_EQ(a, b);
    db->AddFanInPosition(5, a, 3, 4, 1, "NUMBER", "q(1);");
    db->AddFanInPosition(5, b, 7, 4, 1, "NUMBER", "q('it''s');");
    db->StmtsCacheFlush();
    EXPECT_EQ(count("SELECT COUNT(*) FROM Graph"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM GraphLines"), 2);
    EXPECT_EQ(column("SELECT CODE_LINE FROM GraphLines WHERE LINE_NO = 7"), QStringList{"q('it''s');"});

    EXPECT_EQ(db->AddFanInRec(call(5, "P", "STANDARD", "STANDARD.TO_CHAR")), -1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Graph"), 1);
    EXPECT_GT(db->AddFanInRec(call(5, "P", "NO_PACKAGE", "TO_CHAR")), 0); // one part: never built-in

    const qint64 sel = db->AddFanInRec(call(5, "P", "<table>", "EMP", 0));
    const qint64 upd = db->AddFanInRec(call(5, "P", "<table>", "EMP", 2));
    EXPECT_NE(sel, upd);
    EXPECT_EQ(db->AddFanInRec(call(5, "P", "<table>", "EMP", 2)), upd);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Graph WHERE Node2 = 'EMP'"), 2);

    db->AddFanInRec(call(5, "\"Mixed\"", "NO_PACKAGE", "\"x\".\"y\""));
    EXPECT_EQ(column("SELECT Node1 || '|' || Node2 || '|' || Node1_Display FROM Graph WHERE Node1 = 'Mixed'"),
              QStringList{"Mixed|x.y|Mixed"});

    db->ClearGraph(0, 5);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Graph") + count("SELECT COUNT(*) FROM GraphLines"), 0);
}

TEST_F(Results, OverloadsResolveToTheBestRatedCandidate)
{
    // Package body PKG in script 10 with two overloads of PROC and a standalone OUTER with INNER inside.
    item(10, 6, 6, "PKG", 1, 100, 1);
    item(10, 11, 0, "PROC", 10, 20, 11, "PKG", 1, "A:NUMBER", 1, 1);
    item(10, 11, 0, "PROC", 30, 40, 31, "PKG", 2, "A:VARCHAR2", 1, 1);
    item(30, 6, 3, "OUTER", 5, 50, 5);
    item(30, 11, 0, "INNER", 10, 12, 12, "", 0, "", 0, 0);
    db->StmtsCacheFlush();

    QList<TCAItemRec> found;
    EXPECT_TRUE(db->FindSubprogramsByName("PKG.PROC", found, 1, -1));
    EXPECT_EQ(found.size(), 2);
    found.clear();
    EXPECT_TRUE(db->FindSubprogramsByName("PKG.PROC (2)", found, -1, -1));
    ASSERT_EQ(found.size(), 1);
    EXPECT_EQ(found.first().overload_index, 2);
    found.clear();
    EXPECT_FALSE(db->FindSubprogramsByName("PKG.PROC", found, 3, -1)); // no overload takes three arguments
    found.clear();
    // Not found as a subprogram of SCOTT.PKG, then found as one of PKG (that search has no limit).
    EXPECT_TRUE(db->FindSubprogramsByName("SCOTT.PKG.PROC", found, 1, 1));
    EXPECT_EQ(found.size(), 2);

    found.clear();
    EXPECT_TRUE(db->FindSubprogramsByName("NO_PACKAGE.inner", found, -1, -1)); // standalone: no root
    ASSERT_EQ(found.size(), 1);
    EXPECT_EQ(found.first().CodeID, 30);
    EXPECT_EQ(found.first().LineNo, 10);
    found.clear();
    EXPECT_FALSE(db->FindSubprogramsByName("PROC", found, -1, -1)); // PROC lives in a package

    const qint64 e1 = db->AddFanInRec(call(20, "MAIN", "PKG", "PKG.PROC"));
    const qint64 e2 = db->AddFanInRec(call(20, "MAIN", "NO_PACKAGE", "PKG.NOPE"));
    db->AddFanInPosition(20, e1, 1, 1, 1, "VARCHAR2", "");
    db->AddFanInPosition(20, e1, 2, 1, 1, "DATE", "");
    db->AddFanInPosition(20, e1, 3, 1, 1, "VARCHAR2", "");
    db->AddFanInPosition(20, e2, 4, 1, 0, "", "");
    db->StmtsCacheFlush();
    db->AssignOverloadIndexesToCalls(20);
    EXPECT_EQ(column("SELECT LINE_NO || ':' || OVERLOAD_IDX || ':' || TARGET_CODEID FROM GraphLines ORDER BY LINE_NO"),
              QStringList({"1:2:10", "2:1:10", "3:2:10", "4:0:0"}));

    QString descr;
    int code = -1;
    EXPECT_EQ(db->GetLineNoByObjName(0, 11, "NO_PACKAGE.OUTER.INNER", descr, code), 12);
    EXPECT_EQ(code, 30);
    EXPECT_EQ(descr, "PROCEDURE INNER");
    EXPECT_EQ(db->GetLineNoByObjName(0, 11, "pkg.proc (2)", descr, code), 31);
    EXPECT_EQ(db->GetLineNoByObjName(0, 11, "PKG.PROC", descr, code, 10), 11);
    EXPECT_EQ(db->GetLineNoByObjName(0, 11, "PKG.PROC", descr, code, 99), 0);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(db->GetLineNoByObjName(0, 11, "A.B.C.D", descr, code), 0);
    EXPECT_TRUE(descr.isEmpty());
    // A container stored with an owner prefix is found by its short name.
    db->_DB.ExecSQL("UPDATE CAItems2 SET OBJECT_NAME = 'SCOTT.PKG' WHERE OBJECT_NAME = 'PKG'");
    EXPECT_EQ(db->GetLineNoByObjName(0, 11, "PKG.PROC", descr, code), 11);
}

TEST_F(Results, MetricsBatchFlushesAtThe101stRow)
{
    StatementTrace trace(db->_DB.Handle());
    TCAMetricsRec m;
    m.CodeID = 4;
    for (int i = 0; i < 100; ++i) {
        m.ProcName = QStringLiteral("P%1").arg(i);
        db->SaveMetricItem2(m);
    }
    EXPECT_EQ(trace.count("INSERT"), 0);
    m.Aggr = true; // still a CAMetrics row
    db->SaveMetricItem2(m);
    EXPECT_EQ(trace.count("INSERT"), 1);
    EXPECT_EQ(db->PendingMetricItems(), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM CAMetrics WHERE CodeID = 4"), 101);
    db->FlushMetricItems();
    EXPECT_EQ(trace.count("INSERT"), 1);

    TCAMetricsRec g;
    g.CodeID = 6;
    g.ProcName = "GLOBAL";
    db->SaveMetricItem(g); // the empty global row
    EXPECT_FALSE(db->CodeMetricsExist(0, 6));
    TMetricThresholds limits;
    EXPECT_EQ(db->GetFlaggedCodeMetricsCount(0, 6, limits), 0);
    TCAMetricsRec p;
    p.CodeID = 6;
    p.ProcName = "P";
    p.Vg = limits.M_Max_V_G + 1;
    p.Volume = limits.M_Max_HVolume + 1;
    p.MI = limits.M_Min_MI + 1;
    p.Aggr = true;
    db->SaveMetricItem(p);
    EXPECT_EQ(count("SELECT COUNT(*) FROM CAMetrics_Aggr WHERE CodeID = 6"), 1);
    EXPECT_TRUE(db->CodeMetricsExist(0, 6));
    p.Aggr = false;
    db->SaveMetricItem2(p);
    db->FlushMetricItems();
    EXPECT_EQ(db->GetFlaggedCodeMetricsCount(0, 6, limits), 2);
}

TEST_F(Results, PresenceTestsAndClearing)
{
    EXPECT_FALSE(db->DataExistInDB(0, 8));
    db->_DB.ExecSQL("INSERT INTO RefreshStatus (CODEID) VALUES (8)");
    EXPECT_TRUE(db->DataExistInDB(0, 8));

    item(9, 13, 1, "x", 1, 1, 1);
    db->StmtsCacheFlush();
    EXPECT_FALSE(db->StructureExist(0, 9));
    item(9, 11, 0, "p", 1, 1, 1);
    db->SaveTotal2(0, 9, 11, 0, 1);
    db->StmtsCacheFlush();
    EXPECT_TRUE(db->StructureExist(0, 9));
    db->_DB.ExecSQL("INSERT INTO CR_Alerts (CODEID, RULE_GUID, DUP_ADDRESS_ID) VALUES (9, '{A}', 1), (9, '{A}', NULL), "
                    "(3, '{A}', NULL)");
    EXPECT_EQ(db->GetViolatedRulesCount(9, "{A}"), 2);
    EXPECT_EQ(db->GetViolatedRulesCount("{A}"), 3);
    EXPECT_EQ(db->GetViolatedRulesCount("{B}"), 0);
    db->_DB.ExecSQL("INSERT INTO CRScriptHashes (CODEID, LINE_ID) VALUES (9, 1)");
    db->ClearProjectItemInfo(0, 9);
    EXPECT_FALSE(db->DataExistInDB(0, 9));
    EXPECT_EQ(count("SELECT COUNT(*) FROM CRScriptHashes") + count("SELECT COUNT(*) FROM CATotals2"), 0);
    EXPECT_EQ(db->GetViolatedRulesCount("{A}"), 1);

    // Duplicates whose findings are gone are removed with all their addresses.
    db->_DB.ExecSQL("INSERT INTO CR_Alerts (CODEID, DUP_ADDRESS_ID) VALUES (3, 11);"
                    "INSERT INTO CRDuplicates (ID) VALUES (1), (2);"
                    "INSERT INTO CRDupAddresses (ID, DUPLICATE_ID) VALUES (11, 1), (12, 1), (21, 2)");
    db->ClearUnusedDuplicatesData();
    EXPECT_EQ(column("SELECT ID FROM CRDuplicates"), QStringList{});
    EXPECT_EQ(count("SELECT COUNT(*) FROM CRDupAddresses"), 0);

    db->_DB.ExecSQL("INSERT INTO InstrCode (ROWID, CODEID, PARENT_ROWID) VALUES (1, 5, 0), (2, 5, 1)");
    EXPECT_FALSE(db->InstrCodeExist(5));
    db->_DB.ExecSQL("INSERT INTO InstrCode (ROWID, CODEID, PARENT_ROWID) VALUES (3, 5, 2)");
    EXPECT_TRUE(db->InstrCodeExist(5));

    db->_DB.ExecSQL("INSERT INTO FileTree (ROWID, PARENT_ROWID, NAME, DELETED) VALUES (1, -1, 'root', 0), "
                    "(2, 1, 'a', 0), (3, 2, 'a1', 0), (4, 1, 'gone', 1), (5, 4, 'below gone', 0), (6, 1, 'b', 0)");
    EXPECT_EQ(db->MakeChildCodeIdList("1"), "2,3,6");
    EXPECT_EQ(db->MakeChildCodeIdList("6"), "");
    EXPECT_EQ(db->MakeChildCodeIdList("1 OR 1=1"), "");
}

TEST(IssueItemText, PlainAndHtmlForms)
{
    EXPECT_EQ(TAnalysisDatabase::MakeCRIssueItemHTMLText(1, 2, 12, "a\tb\r\nc", "x", 0, ""), "Line: 12;   ab\r\nc");
    bool html = false;
    const QString t = TAnalysisDatabase::MakeCRIssueItemHTMLText(1, 2, 12, "a\r\nb", "x", 7, "", html);
    EXPECT_TRUE(html);
    EXPECT_EQ(t, "<html>Line: 12;   a<br>b;   Metric value: <b><font color=\"black\">7</font></b>");
    EXPECT_EQ(TAnalysisDatabase::MakeCRIssueItemHTMLText(1, 2, 3, "", "", 0, "go:%d"),
              "<html><a href=\"go:3\">Line: 3</a>");
}

TEST(DiagramFileKeys, AsciiKeysAreTheSharedOnes)
{
    EXPECT_EQ(dbdetail::DiagramFileKey("abc"), "1da93ff4e31a4eb89095c1c0a5202dff");
    EXPECT_EQ(dbdetail::DiagramFileKey("a1"), "f563e2a9db6d5d2c3ca06552ee66094a");
    EXPECT_NE(dbdetail::DiagramFileKey(QString::fromUtf8("Пакет")), dbdetail::DiagramFileKey(QString::fromUtf8("Отчёт")));
}

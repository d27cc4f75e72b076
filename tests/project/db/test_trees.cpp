// The statistics view tree, the report tree and the hierarchy searches.
#include "DBTestSupport.h"

#include <gtest/gtest.h>

using namespace dbtest;
using namespace tw;

namespace {

class Trees : public ::testing::Test {
protected:
    void SetUp() override { db = openFresh(); }
    void item(int cluster, int group, int line, const QString& descr, int value = 0)
    {
        TCAItem2Rec r;
        r.CodeID = 4;
        r.ClusterID = cluster;
        r.GroupID = group;
        r.LineMark_CurrLN = line;
        r.descr = descr;
        r.obj_name = descr;
        r.NumInfo1 = value;
        db->SaveItem2(r);
    }
    CapturedServices services;
    std::unique_ptr<TAnalysisDatabase> db;
};

} // namespace

TEST_F(Trees, ViewTreeOfOneCluster)
{
    item(4, 0, 12, "F1", 3); // measured values
    item(4, 0, 5, "F2", 7);
    item(4, 1, 8, "return");
    item(4, 5, 3, "params", 0); // a measured group whose values are all 0
    db->SaveTotal2(0, 4, 4, 0, 7);
    item(13, 1, 2, "end label");
    db->StmtsCacheFlush();

    TStatTreeNode root;
    db->CopyClusterToTree_2(0, 4, 4, &root, TClusterSortOption::crsoUndefined, true);
    ASSERT_EQ(root.Count(), 1);
    TStatTreeNode* cluster = root.Child(0);
    EXPECT_EQ(cluster->Text, "Procedure/Function Analysis");
    ASSERT_EQ(cluster->Count(), 3);
    TStatTreeNode* maxReturns = cluster->Child(0);
    EXPECT_EQ(maxReturns->Text, "<html>Max number of RETURN statements;  Max value: <b>7</b>");
    EXPECT_EQ(maxReturns->Columns.first(), "2");
    ASSERT_EQ(maxReturns->Count(), 2);
    EXPECT_TRUE(maxReturns->Child(0)->Text.startsWith("<html>Line: 5;   F2"));
    EXPECT_EQ(maxReturns->Child(0)->Columns, QStringList{"7"});
    EXPECT_EQ(maxReturns->Child(0)->Hint, "<html>Value is <b>7</b> in <b>line 5 F2</b>");
    EXPECT_EQ(maxReturns->Child(0)->Data->LineMarkCurrLN, 5);
    EXPECT_EQ(cluster->Child(1)->Child(0)->Text, "Line: 8;   return");
    EXPECT_EQ(cluster->Child(2)->Text, "Max. parameters in proc/func/cursor");
    EXPECT_EQ(cluster->Columns.first(), "4");
    EXPECT_EQ(cluster->Data->_ID, -1);

    TStatTreeNode readability;
    db->CopyClusterToTree_2(0, 4, 13, &readability, TClusterSortOption::crsoUndefined, false);
    EXPECT_EQ(readability.Child(0)->Text, "");
    EXPECT_EQ(readability.Child(0)->Columns, QStringList{""});

    TStatTreeNode empty;
    db->CopyClusterToTree_2(0, 4, 2, &empty, TClusterSortOption::crsoUndefined, true);
    EXPECT_EQ(empty.Count(), 0);
    db->CopyClusterToTree_2(0, 4, 2, &empty, TClusterSortOption::crsoUndefined, false);
    EXPECT_EQ(empty.Count(), 1);
}

TEST_F(Trees, ReportTreeMovesMaintainabilityGroupsUnderTheirCluster)
{
    item(12, 34, 1, "interface");
    item(12, 0, 2, "null statement");
    item(14, 2, 3, "positional");
    item(14, 9, 4, "header");
    db->SaveTotal2(0, 4, 6, 10, 120); // module code lines: a total without items
    db->StmtsCacheFlush();
    TReportTreeNode root;
    EXPECT_TRUE(db->CopyClusterToTree_2(0, 4, {14, 6, 12}, &root, TClusterSortOption::crsoUndefined));
    ASSERT_EQ(root.Count(), 3);
    EXPECT_EQ(root.Child(0)->Text, "Module Analysis");
    EXPECT_EQ(root.Child(0)->Child(0)->Text, "Code lines");
    EXPECT_EQ(root.Child(0)->Child(0)->Name, "120");
    TReportTreeNode* structure = root.Child(1);
    TReportTreeNode* maintainability = root.Child(2);
    EXPECT_EQ(structure->Text, "");
    ASSERT_EQ(structure->Count(), 1);
    EXPECT_EQ(structure->Child(0)->Text, "Use of the NULL statement");
    QStringList under14;
    for (int i = 0; i < maintainability->Count(); ++i)
        under14 << QStringLiteral("%1/%2").arg(maintainability->Child(i)->Data->_ClusterID).arg(maintainability->Child(i)->Data->_ID);
    EXPECT_EQ(under14.first(), "14/2");
    EXPECT_TRUE(under14.contains("12/34"));
    EXPECT_EQ(maintainability->Child(0)->Child(0)->Text, "positional");
    EXPECT_EQ(maintainability->Child(0)->Name, "1");

    TReportTreeNode none;
    EXPECT_FALSE(db->CopyClusterToTree_2(0, 99, {0, 1}, &none, TClusterSortOption::crsoName));
}

TEST(HierarchySearch, DotTerminatedPathsLeadToTheDeepestNode)
{
    TStatTreeNode tree;
    TStatTreeNode* pkg = tree.AddChild("PKG (package)");
    TStatTreeNode* proc = pkg->AddChild("<b>PROC</b>(A NUMBER)");
    proc->IsHtml = true;
    EXPECT_EQ(TAnalysisDatabase::FindSubprogramHierarchyTreeParent(&tree, nullptr, "PKG.PROC."), proc);
    EXPECT_EQ(TAnalysisDatabase::FindSubprogramHierarchyTreeParent(&tree, nullptr, "PKG.PROC"), pkg);
    EXPECT_EQ(TAnalysisDatabase::FindSubprogramHierarchyTreeParent(&tree, nullptr, "X.PROC."), nullptr);

    const QList<QPair<int, QString>> list = {{0, "PKG"}, {1, "A"}, {1, "PROC (2)"}, {2, "INNER"}};
    auto level = [&](int i) { return list.at(i).first; };
    auto name = [&](int i) { return list.at(i).second; };
    EXPECT_EQ(TAnalysisDatabase::FindSubprogramHierarchyTreeParent(4, level, name, 0, "", "PROC.INNER."), 3);
    EXPECT_EQ(TAnalysisDatabase::FindSubprogramHierarchyTreeParent(4, level, name, 0, "", "PROC.INNER"), 2);
    EXPECT_EQ(TAnalysisDatabase::FindSubprogramHierarchyTreeParent(4, level, name, 0, "", "NONE."), -1);
}

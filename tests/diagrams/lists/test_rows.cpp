// The diagram object lists: flowchart and call-tree rows grouped by kind, with
// their captions, column texts, duplicates and References rows.
#include "ListsFixture.h"

#include "diagrams/lists/DiagramPageHelpers.h"
#include "diagrams/lists/DiagramRows.h"

using namespace tw;
using listfix::Project;

namespace {

TDiagramRow* topRow(TDiagramRowTree& tree, const QString& captionStart)
{
    for (int i = 0; i < tree.TopCount(); ++i)
        if (tree.Top(i)->Caption.startsWith(captionStart))
            return tree.Top(i);
    return nullptr;
}

QStringList captions(const TDiagramRow* parent)
{
    QStringList l;
    for (int i = 0; parent && i < parent->Count(); ++i)
        l << parent->Child(i)->Caption;
    return l;
}

} // namespace

TEST(FlowchartRows, GroupsOverloadsDuplicatesAndColumns)
{
    Project p(QStringLiteral("fc-rows"));
    const int s1 = p.script(QStringLiteral("pkg.pkb"))->CodeID();
    const int s2 = p.script(QStringLiteral("q2.prc"))->CodeID();
    p.flowchart(s1, QStringLiteral("PKG"), QStringLiteral("PKG.P"), QStringLiteral("a.html"));
    p.flowchart(s1, QStringLiteral("PKG"), QStringLiteral("PKG.P"), QStringLiteral("b.html"));
    p.flowchart(s1, QStringLiteral("PKG"), QStringLiteral("PKG.P"), QStringLiteral("c.html"), 0, 1);
    p.flowchart(s1, QString(), QStringLiteral("Q"), QStringLiteral("q1.html"));
    p.flowchart(s2, QString(), QStringLiteral("Q"), QStringLiteral("q2.html"));
    p.flowchart(s2, QStringLiteral("ANONYMOUS BLOCK"), QStringLiteral("ANONYMOUS BLOCK"), QStringLiteral("an.html"));

    TDiagramRowTree tree;
    int focusedCalls = 0;
    tree.OnItemFocused = [&] { ++focusedCalls; };
    FillFlowchartObjectList(p.db(), tree, nullptr, 0, 0, p.t->TreeView());
    EXPECT_EQ(focusedCalls, 1);
    ASSERT_EQ(tree.TopCount(), 3);

    TDiagramRow* packages = topRow(tree, QStringLiteral("< Packages >"));
    ASSERT_TRUE(packages);
    EXPECT_EQ(packages->Caption, QStringLiteral("< Packages > - (3)"));
    EXPECT_EQ(packages->Kind, drkPackageGroup);
    ASSERT_EQ(packages->Count(), 1);
    TDiagramRow* pkg = packages->Child(0);
    EXPECT_EQ(pkg->Kind, drkPackage);
    EXPECT_EQ(pkg->Caption, QStringLiteral("PKG"));
    EXPECT_EQ(captions(pkg), (QStringList{QStringLiteral("P - (1)"), QStringLiteral("P - (2)"),
                                          QStringLiteral("P (Pseudocode)")}));
    const TDiagramRow* p1 = pkg->Child(0);
    ASSERT_EQ(p1->Columns.size(), kFlowchartRowColumns);
    EXPECT_EQ(p1->Kind, drkPackageMember);
    EXPECT_EQ(p1->Column(2), QString::number(s1));
    EXPECT_EQ(p1->Column(3), QStringLiteral("a.html"));
    EXPECT_EQ(p1->Column(5), QStringLiteral("-"));
    EXPECT_EQ(p1->Column(8), QStringLiteral("0"));
    EXPECT_EQ(pkg->Child(1)->Column(8), QStringLiteral("1"));
    EXPECT_EQ(pkg->Child(2)->Column(9), QStringLiteral("1"));
    EXPECT_EQ(p1->Column(10), QStringLiteral("PROCEDURE"));
    EXPECT_EQ(p1->ImageIndex, 0);

    // The same standalone procedure from two scripts: two rows in one group.
    TDiagramRow* standalone = topRow(tree, QStringLiteral("< Standalone stored objects >"));
    ASSERT_TRUE(standalone);
    EXPECT_EQ(standalone->Caption, QStringLiteral("< Standalone stored objects > - (2)"));
    ASSERT_EQ(standalone->Count(), 2);
    EXPECT_EQ(standalone->Child(0)->Kind, drkStandalone);
    EXPECT_NE(standalone->Child(0)->Column(2), standalone->Child(1)->Column(2));
    EXPECT_EQ(topRow(tree, QStringLiteral("< Anonymous blocks > - (1)"))->Child(0)->Kind, drkAnonymous);
}

TEST(FlowchartRows, OneScriptExpandsAndFocusesItsFirstRowAndNestedRowsFollow)
{
    Project p(QStringLiteral("fc-script"));
    TSQLItem* a = p.script(QStringLiteral("a.pkb"));
    TSQLItem* b = p.script(QStringLiteral("b.prc"));
    const qint64 outer = p.flowchart(a->CodeID(), QStringLiteral("PKG"), QStringLiteral("PKG.OUTER"), QStringLiteral("o.html"));
    p.flowchart(a->CodeID(), QStringLiteral("PKG"), QStringLiteral("PKG.INNER"), QStringLiteral("i.html"), outer);
    p.flowchart(b->CodeID(), QString(), QStringLiteral("OTHER"), QStringLiteral("x.html"));
    p.t->TreeView()->Focused = p.nodeOf(a);

    TDiagramRowTree tree;
    FillFlowchartObjectList(p.db(), tree, nullptr, a->CodeID(), 0, p.t->TreeView());
    ASSERT_EQ(tree.TopCount(), 1);
    TDiagramRow* pkg = tree.Top(0)->Child(0);
    EXPECT_TRUE(tree.Top(0)->Expanded);
    ASSERT_EQ(pkg->Count(), 1);
    TDiagramRow* outerRow = pkg->Child(0);
    EXPECT_EQ(tree.Focused, outerRow);
    EXPECT_TRUE(outerRow->ForceButtons);

    // Expanding the row adds the flowcharts nested in it.
    FillFlowchartObjectList(p.db(), tree, outerRow, a->CodeID(), outerRow->Column(4).toLongLong(), p.t->TreeView());
    ASSERT_EQ(outerRow->Count(), 1);
    EXPECT_EQ(outerRow->Child(0)->Kind, drkPackageMember);
    EXPECT_EQ(outerRow->Child(0)->Caption, QStringLiteral("INNER"));
}

TEST(CallTreeRows, CalleeWithoutSourceThatIsAlsoACallerIsListedOnce)
{
    Project p(QStringLiteral("ct-rows"));
    const int main = p.script(QStringLiteral("main.prc"))->CodeID();
    const int pkg = p.script(QStringLiteral("pkg.pkb"))->CodeID();
    // MAIN calls PKG.P, whose source the call does not know (target 0);
    // the package script's PKG.P calls PKG.Q.
    p.edge(main, QStringLiteral("NO_PACKAGE.MAIN"), QStringLiteral("PKG.P"), 0);
    p.edge(pkg, QStringLiteral("PKG.P"), QStringLiteral("PKG.Q"), pkg);

    TDiagramRowTree tree;
    FillCallTreeObjectList(p.t.get(), tree, true, false);
    TDiagramRow* packages = topRow(tree, QStringLiteral("< Packages >"));
    ASSERT_TRUE(packages);
    QStringList members;
    for (int i = 0; i < packages->Count(); ++i)
        for (int j = 0; j < packages->Child(i)->Count(); ++j) {
            const TDiagramRow* r = packages->Child(i)->Child(j);
            members << r->Caption + QLatin1Char('=') + r->Column(2);
            EXPECT_EQ(r->Columns.size(), kCallTreeRowColumns);
        }
    members.sort();
    EXPECT_EQ(members, (QStringList{QStringLiteral("P=%1").arg(pkg), QStringLiteral("Q=%1").arg(pkg)}));
    const TDiagramRow* standalone = topRow(tree, QStringLiteral("< Standalone stored objects > - (1)"));
    ASSERT_TRUE(standalone);
    EXPECT_EQ(standalone->Child(0)->Caption, QStringLiteral("MAIN"));
    EXPECT_EQ(standalone->Child(0)->Column(11), QStringLiteral("MAIN"));
    EXPECT_EQ(standalone->Child(0)->Column(3), CallTreePageFileName(QStringLiteral("NO_PACKAGE.MAIN"), main));
}

TEST(CallTreeRows, ReferencesLookForTheOverloadOfTheName)
{
    Project p(QStringLiteral("ct-refs"));
    const int s = p.script(QStringLiteral("s.pkb"))->CodeID();
    p.edge(s, QStringLiteral("PKG.A"), QStringLiteral("PKG.P"), s, 1);
    p.edge(s, QStringLiteral("OTHER.B"), QStringLiteral("PKG.P"), s, 2);

    struct Case {
        const char* name;
        QStringList callers;
    } cases[] = {
        {"PKG.P", {QStringLiteral("A")}},
        {"PKG.P (2)", {QStringLiteral("OTHER.B")}}, // another package: the full name
    };
    for (const Case& c : cases) {
        TDiagramRowTree tree;
        TDiagramRow* row = AddCallTreeDiagramRow(tree, nullptr, QStringLiteral("PKG"), QString::fromLatin1(c.name),
                                                 QString::number(s), drkPackageMember);
        row->ForceButtons = true;
        bool allow = false;
        ExpandCallTreeRow(p.t.get(), tree, row, allow);
        EXPECT_TRUE(allow);
        ASSERT_EQ(row->Count(), 1) << c.name;
        TDiagramRow* refs = row->Child(0);
        EXPECT_EQ(refs->Kind, drkReferences);
        EXPECT_EQ(captions(refs), c.callers) << c.name;
        EXPECT_FALSE(refs->ForceButtons);
        // A row that has its children already gets nothing more.
        ExpandCallTreeRow(p.t.get(), tree, row, allow);
        EXPECT_TRUE(allow);
        EXPECT_EQ(row->Count(), 1);
    }
}

TEST(DiagramRowMarks, TheCachedMarkIsReadAgainOnlyAfterADash)
{
    Project p(QStringLiteral("marks"));
    TDiagramRowTree tree;
    TDiagramRow* row = AddFlowchartDiagramRow(tree, nullptr, QString(), QStringLiteral("P"), QStringLiteral("1"),
                                              drkStandalone, QStringLiteral("p.html"), QStringLiteral("1"));
    EXPECT_EQ(GetDiagramValidityMark(row, FlowchartFolder), QStringLiteral("F"));
    listfix::diagramPage(FlowchartFolder, QStringLiteral("p.html"), QStringLiteral("p.gif"), true);
    EXPECT_EQ(GetDiagramValidityMark(row, FlowchartFolder), QStringLiteral("F"));
    row->SetColumn(5, QStringLiteral("-"));
    EXPECT_EQ(GetDiagramValidityMark(row, FlowchartFolder), QStringLiteral("I"));
    listfix::diagramPage(FlowchartFolder, QStringLiteral("p.html"), QStringLiteral("p.gif"), false);
    row->SetColumn(5, QStringLiteral("V"));
    listfix::diagramPage(FlowchartFolder, QStringLiteral("p.html"), QStringLiteral("p.gif"), true);
    EXPECT_EQ(GetDiagramValidityMark(row, FlowchartFolder), QStringLiteral("V"));
}

TEST(FlowchartRows, ADatabaseErrorReachesTheCallerWithTheTreeRestored)
{
    Project p(QStringLiteral("fc-error"));
    p.exec("DROP TABLE Flowcharts", {});
    TDiagramRowTree tree;
    int focusedCalls = 0;
    bool expandingCalled = false;
    tree.OnItemFocused = [&] { ++focusedCalls; };
    tree.OnItemExpanding = [&](TDiagramRow*, bool&) { expandingCalled = true; };
    tree.BeginUpdate(); // the caller's own update stays open
    EXPECT_THROW(FillFlowchartObjectList(p.db(), tree, nullptr, 0, 0, p.t->TreeView()), std::exception);
    EXPECT_EQ(tree.UpdateCount(), 1);
    EXPECT_EQ(focusedCalls, 1);
    ASSERT_TRUE(tree.OnItemExpanding);
    bool allow = false;
    tree.OnItemExpanding(nullptr, allow);
    EXPECT_TRUE(expandingCalled);
}

// The tree helpers, the tree with its events and the stored grid widths.
#include "Grab.h"
#include "ui/controls/ElTreeMethods.h"

#include "app/StorageManager.h"
#include "platform/registry/Registry.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QScrollBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace tw::ui;

namespace {
// A
//   A1 (A1a, A1b)
//   A2
// B
struct Tree {
    QTreeWidget tree;
    QTreeWidgetItem *A, *A1, *A1a, *A1b, *A2, *B;
    Tree()
    {
        tree.setColumnCount(2);
        tree.setSelectionMode(QAbstractItemView::MultiSelection);
        A = new QTreeWidgetItem(&tree, {"A", "first"});
        A1 = new QTreeWidgetItem(A, {"A1", "x"});
        A1a = new QTreeWidgetItem(A1, {"A1a", "a much longer column text"});
        A1b = new QTreeWidgetItem(A1, {"A1b", "y"});
        A2 = new QTreeWidgetItem(A, {"A2", "z"});
        B = new QTreeWidgetItem(&tree, {"B", "second"});
    }
};
} // namespace

TEST(TreeHelpers, PathsFindingAndCounting)
{
    Tree t;
    EXPECT_EQ(ElTreeMethods::GetItemPath(t.A, "\\", false), "A");
    EXPECT_EQ(ElTreeMethods::GetItemPath(t.A1a, "\\", false), "A1\\A1a");
    EXPECT_EQ(ElTreeMethods::GetItemPath(t.A1a, "\\", true), "A\\A1\\A1a");
    EXPECT_EQ(ElTreeMethods::GetItemPath(t.A1a, QString(QChar(0)), true), "AA1A1a");

    EXPECT_EQ(ElTreeMethods::FindItem(t.A, 1), t.A1);
    EXPECT_EQ(ElTreeMethods::FindItem(t.B, 1), nullptr);
    EXPECT_EQ(ElTreeMethods::FindItem(t.A, -1), t.A1a);
    EXPECT_EQ(ElTreeMethods::FindItem(t.A, -1, [](QTreeWidgetItem* i) { return i->text(0) == "A2"; }), t.A2);
    EXPECT_EQ(ElTreeMethods::FindItem(t.A, -1, [](QTreeWidgetItem* i) { return i->text(0) == "none"; }), nullptr);

    t.A1->setSelected(true);
    t.A1a->setSelected(true);
    t.A2->setSelected(true);
    EXPECT_EQ(ElTreeMethods::CountSelectedLeaves(t.A), 2); // the selected parent A1 does not count
    EXPECT_EQ(ElTreeMethods::CountSelectedLeaves(nullptr), 0);

    t.A1->setCheckState(0, Qt::Unchecked);
    t.A1a->setCheckState(0, Qt::Unchecked);
    ElTreeMethods::CheckableItemCheckedSet(t.A1, true);
    EXPECT_EQ(t.A1a->checkState(0), Qt::Checked);
    EXPECT_FALSE(t.A1b->data(0, Qt::CheckStateRole).isValid()); // no check box: left alone
    ElTreeMethods::CheckableItemCheckedSet(t.A, true);            // A has no check box
    EXPECT_FALSE(t.A2->data(0, Qt::CheckStateRole).isValid());
    qint64 checked = 0, total = 0;
    ElTreeMethods::CountCheckedItems(t.A, checked, total, true);
    EXPECT_EQ(total, 4);
    EXPECT_EQ(checked, 2);
    std::vector<QString> kids;
    for (auto* c : ElTreeMethods::Children(t.A1))
        kids.push_back(c->text(0));
    EXPECT_EQ(kids, (std::vector<QString>{"A1a", "A1b"}));
    EXPECT_EQ(GetTreeItemColumnText(t.A1a, 1), "a much longer column text");
    EXPECT_EQ(GetTreeItemColumnText(t.A1a, 2), "");
}

TEST(TreeHelpers, AutoSizeAndExpandKeepingTheScroll)
{
    Tree t;
    t.tree.resize(200, 120);
    for (int i = 0; i < 60; ++i)
        new QTreeWidgetItem(t.B, {QString("B%1").arg(i), "v"});
    t.tree.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&t.tree));
    EXPECT_EQ(ElTreeMethods::AutoSizeColumn(&t.tree, -1, 0), 1);
    QLabel notATree;
    EXPECT_EQ(ElTreeMethods::AutoSizeColumn(&notATree, 1, 0), 2);

    // Collapsed children do not widen the column; a larger minimum wins exactly.
    ElTreeMethods::AutoSizeColumn(&t.tree, 1, 0);
    const int collapsedWidth = t.tree.header()->sectionSize(1);
    EXPECT_LT(collapsedWidth, QFontMetrics(t.tree.font()).horizontalAdvance("a much longer column text"));
    EXPECT_EQ(ElTreeMethods::AutoSizeColumn(&t.tree, 1, 500), 0);
    EXPECT_EQ(t.tree.header()->sectionSize(1), 500);
    ElTreeMethods::AutoSizeOptions().CustomSectionOffsets[1] = 300; // column 0 only
    ElTreeMethods::AutoSizeColumn(&t.tree, 1, 0);
    EXPECT_EQ(t.tree.header()->sectionSize(1), collapsedWidth);

    t.B->setExpanded(true);
    QTest::qWait(20);
    t.tree.verticalScrollBar()->setValue(t.tree.verticalScrollBar()->maximum() / 2);
    const int pos = t.tree.verticalScrollBar()->value();
    ASSERT_GT(pos, 0);
    ElTreeMethods::ExpandAll(&t.tree);
    EXPECT_TRUE(t.A1->isExpanded());
    EXPECT_EQ(t.tree.verticalScrollBar()->value(), pos);
    ElTreeMethods::AutoSizeColumn(&t.tree, 1, 0);
    EXPECT_GE(t.tree.header()->sectionSize(1), QFontMetrics(t.tree.font()).horizontalAdvance("a much longer column text"));
}

TEST(TreeHelpers, StyleDottedFrameAndEvents)
{
    const std::vector<QPoint> pts = DottedFramePoints(QRect(QPoint(0, 0), QPoint(6, 4)));
    ASSERT_FALSE(pts.empty());
    EXPECT_EQ(pts.front(), QPoint(2, 0));
    for (const QPoint& p : pts)
        EXPECT_TRUE(p.x() == 0 || p.x() == 6 || p.y() == 0 || p.y() == 4) << p.x() << "," << p.y();

    QWidget form;
    auto* lay = new QVBoxLayout(&form);
    auto* panel = new QWidget(&form);
    lay->addWidget(panel);
    auto* inner = new QVBoxLayout(panel);
    auto* tree = new TTreeView3(panel);
    inner->addWidget(tree);
    tree->setColumnCount(3);
    tree->setHeaderLabels({"Object", "Owner", "Kind"});
    for (int i = 0; i < 4; ++i)
        new QTreeWidgetItem(tree, {QString("PKG_%1").arg(i), "SCOTT", "PACKAGE"});
    QLabel label("x");
    EXPECT_EQ(ElTreeMethods::ApplyTreeStyle(&form), 0);
    EXPECT_EQ(ElTreeMethods::ApplyTreeStyle(new QObject(&form)), 3);
    EXPECT_EQ(tree->selectionBehavior(), QAbstractItemView::SelectRows);
    form.resize(320, 160);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    tree->setCurrentItem(tree->topLevelItem(1));
    tree->topLevelItem(1)->setSelected(true);
    QTest::qWait(30);
    const QImage img = tree->viewport()->grab().toImage();
    img.save(grabPath("tree_viewport"));
    form.grab().save(grabPath("tree_style"));
    // The dotted frame reaches into the last column (along the row's top line).
    const QRect r = tree->visualItemRect(tree->topLevelItem(1));
    const int from = tree->header()->sectionPosition(2), to = std::min(img.width(), from + tree->header()->sectionSize(2));
    int dots = 0;
    for (int y = r.top() - 1; y <= r.top() + 1; ++y)
        for (int x = from; x < to; ++x)
            if (img.pixelColor(x, y).lightness() < 40)
                ++dots;
    const bool dotted = dots > 5;
    EXPECT_TRUE(dotted);

    int leaves = 0;
    tree->OnMouseLeave = [&](TTreeView3*) { ++leaves; };
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(tree, &leave);
    EXPECT_EQ(leaves, 1);
    QMenu own, other;
    tree->PopupMenu = &own;
    tree->OnGetPopupMenu = [&](TTreeView3*, QMenu*& m) {
        m = &other;
        return false;
    };
    EXPECT_EQ(tree->GetPopupMenu(), &own);
    tree->OnGetPopupMenu = [&](TTreeView3*, QMenu*& m) {
        m = &other;
        return true;
    };
    EXPECT_EQ(tree->GetPopupMenu(), &other);
}

TEST(TreeHelpers, GridWidthsRoundTrip)
{
    QTemporaryDir dir;
    tw::KeepProgramExports();
    reg::setHiveFile(reg::HKEY_CURRENT_USER, dir.filePath("registry.xml"));
    QTableWidget grid(2, 3);
    grid.setObjectName("G");
    grid.setColumnWidth(0, 77);
    grid.setColumnWidth(1, 123);
    grid.setColumnWidth(2, 45);
    {
        tw::TStorageManager m;
        m.SetExportFuncName("CreateStorageReg");
        ASSERT_TRUE(m.InterfaceLoaded());
        ASSERT_TRUE(m.OpenKey("\\Software\\Tarnwell\\Grids", true));
        SaveGridColumnWidths(&grid, m);
        EXPECT_TRUE(m.ValueExists("G_Col_0"));
        EXPECT_EQ(m.ReadInteger("G_Col_1"), 123);
        m.DeleteValue("G_Col_2");
        m.CloseKey();
    }
    QTableWidget back(2, 3);
    back.setObjectName("G");
    back.setColumnWidth(2, 66);
    tw::TStorageManager m;
    m.SetExportFuncName("CreateStorageReg");
    ASSERT_TRUE(m.OpenKey("\\Software\\Tarnwell\\Grids", false));
    LoadGridColumnWidths(&back, m);
    EXPECT_EQ(back.columnWidth(0), 77);
    EXPECT_EQ(back.columnWidth(1), 123);
    EXPECT_EQ(back.columnWidth(2), 66); // no stored value: kept
    m.CloseKey();
    reg::setHiveFile(reg::HKEY_CURRENT_USER, {});
}

// The schema object tree frame over the dictionary double, offscreen.
#include "oracle/OracleSessionDouble.h"
#include "support/TestSupport.h"
#include "ui/controls/KvrFindDialog.h"
#include "ui/dialogs/MessageResponder.h"
#include "ui/schematree/DBSchemaObjectTree.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTreeView>
#include <gtest/gtest.h>

using namespace tw;
using tw::ui::TFDBSchemaObjectTree;

namespace {

struct Frame {
    OracleSessionDouble session;
    TFDBSchemaObjectTree frame;
    Frame()
    {
        session.setLogonUsername(QStringLiteral("APP"));
        session.SetLogonDatabase(QStringLiteral("SALESDB"));
        session.setStrict(true);
        session.loadFixture(twtest::fixture(QStringLiteral("oracle/schematree/fixtures/salesdb.fixture")));
        auto& c = frame.core();
        c.Connection.session = &session;
        c.Connection.connectionString = QStringLiteral("APP@SALESDB");
        c.UseWizardCheckHandler();
        frame.Initialize();
        frame.resize(420, 420);
        frame.show();
        c.BuildTreeTop();
        frame.RefreshView();
    }
    TCheckTreeNode* child(TCheckTreeNode* n, const QString& caption)
    {
        n->Expand(false);
        for (int i = 0; i < n->Count(); ++i)
            if (StripBracketSuffix(n->Child(i)->Text()) == caption)
                return n->Child(i);
        return nullptr;
    }
};

} // namespace

TEST(SchemaTreeFrame, ShowsTheTreeWithItsCellsAndGrabsAPicture)
{
    Frame f;
    auto& c = f.frame.core();
    auto* app = f.child(c.gnode_AllSchemas, QStringLiteral("APP"));
    auto* packages = f.child(app, QStringLiteral("Packages"));
    auto* api = f.child(packages, QStringLiteral("ORDERS_API"));
    ASSERT_NE(api, nullptr);
    c.tvObjectsTree.ClickCheckBox(api);
    auto* hr = f.child(c.gnode_AllSchemas, QStringLiteral("HR"));
    c.AcceptFilterEdit(hr, QStringLiteral("'EMP%'"));
    c.ApplyFilterEdit(hr);
    f.frame.RefreshView();
    f.frame.AutoSizeColumns();
    QTest::qWait(20);

    auto* model = f.frame.model();
    EXPECT_EQ(model->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("DB Object Hierarchy"));
    EXPECT_EQ(model->headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Filter Condition"));
    const QModelIndex apiIndex = model->indexOf(api);
    EXPECT_EQ(apiIndex.data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    EXPECT_EQ(model->indexOf(packages).data(Qt::CheckStateRole).toInt(), int(Qt::PartiallyChecked));
    EXPECT_EQ(model->indexOf(packages).data().toString(), QStringLiteral("Packages [1 of 2]"));
    EXPECT_EQ(model->indexOf(hr, 2).data().toString(), QStringLiteral("EMP%"));
    EXPECT_EQ(model->indexOf(hr, 1).data(Qt::ToolTipRole).toString(), QStringLiteral("Filter Enabled"));
    EXPECT_TRUE(f.frame.tree()->isExpanded(model->indexOf(packages)));
    EXPECT_EQ(f.frame.breakButton()->text(), QStringLiteral("Break"));
    EXPECT_FALSE(f.frame.recentFolders()->isEnabled()); // no recent locations yet

    const QString png = twtest::scratchDir() + QStringLiteral("/schema_tree_frame.png");
    ASSERT_TRUE(f.frame.grab().save(png));
    if (const QString keep = qEnvironmentVariable("TW_KEEP_PNG"); !keep.isEmpty())
        QFile::copy(png, keep + QStringLiteral("/schema_tree_frame.png"));
}

TEST(SchemaTreeFrame, FilterBoxClicksAndTheRecentFilterMenu)
{
    Frame f;
    auto& c = f.frame.core();
    auto* app = f.child(c.gnode_AllSchemas, QStringLiteral("APP"));
    app->Expand(false);
    f.frame.RefreshView();
    auto* view = f.frame.tree();
    auto* model = f.frame.model();
    auto clickBox = [&](TCheckTreeNode* n) {
        const QRect cell = view->visualRect(model->indexOf(n, 1));
        const QPoint p = tw::ui::TSchemaTreeDelegate::checkRect(cell).center();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, p);
    };
    auto* procs = f.child(app, QStringLiteral("Procedures"));
    clickBox(procs);
    EXPECT_EQ(procs->ColumnText[2], QStringLiteral("0")); // an empty filter cannot be switched on
    procs->ColumnText[1] = QStringLiteral("X%");
    clickBox(procs);
    EXPECT_EQ(procs->ColumnText[2], QStringLiteral("1"));
    EXPECT_TRUE(procs->UseBkColor);

    c.RecentFilters = {QString(), QStringLiteral("X%"), QStringLiteral("ORD%")};
    c.tvObjectsTree.SetFocusedNode(procs);
    f.frame.PreparePopup();
    QStringList entries;
    QString checked;
    for (QAction* a : f.frame.filterMenu()->actions())
        if (a->property("recentFilter").toBool()) {
            entries << a->text();
            if (a->isChecked())
                checked = a->text();
        }
    EXPECT_EQ(entries, (QStringList{"   X%", "   ORD%"}));
    EXPECT_EQ(checked, QStringLiteral("   X%"));
    EXPECT_EQ(f.frame.editFilterAction()->text(), QStringLiteral("Edit filter for \"Procedures\""));
}

TEST(SchemaTreeFrame, CheckAllAsksWhileSchemasAreUnloaded)
{
    ui::TRecordingResponder boxes;
    boxes.answers << mrNo;
    Frame f;
    f.frame.checkAllAction()->trigger();
    ASSERT_EQ(boxes.boxes.size(), 1);
    EXPECT_TRUE(boxes.boxes[0].text.startsWith(QStringLiteral("Checking all Schemas may take a longer time")));
    EXPECT_EQ(f.frame.core().gnode_AllSchemas->CheckState(), cbUnchecked);
}

TEST(SchemaTreeFrame, DeleteInTheFilterEditorsListDropsARecentFilter)
{
    Frame f;
    auto& c = f.frame.core();
    auto* app = f.child(c.gnode_AllSchemas, QStringLiteral("APP"));
    app->Expand(false);
    f.frame.RefreshView();
    c.RecentFilters = {QString(), QStringLiteral("X%"), QStringLiteral("ORD%")};
    auto* procs = f.child(app, QStringLiteral("Procedures"));
    auto* view = f.frame.tree();
    const QModelIndex cell = f.frame.model()->indexOf(procs, 2);
    view->setCurrentIndex(cell);
    view->edit(cell);
    auto* box = view->findChild<QComboBox*>();
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(box->count(), 3);
    box->view()->setCurrentIndex(box->model()->index(1, 0));
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QApplication::sendEvent(box->view(), &del);
    EXPECT_EQ(c.RecentFilters, (QStringList{QString(), QStringLiteral("ORD%")}));
    EXPECT_EQ(box->count(), 2);
    EXPECT_EQ(box->itemText(1), QStringLiteral("ORD%"));
    // Other keys reach the list as before.
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QApplication::sendEvent(box->view(), &down);
    EXPECT_EQ(c.RecentFilters.size(), 2);
}

TEST(SchemaTreeFrame, HeaderCaptionsWrapInNarrowSections)
{
    Frame f;
    auto* header = f.frame.tree()->header();
    EXPECT_NE(dynamic_cast<tw::ui::TSchemaTreeHeader*>(header), nullptr);
    header->setFixedHeight(38);
    header->resizeSection(0, 90);
    QTest::qWait(20);
    const QImage img = header->grab().toImage();
    ASSERT_FALSE(img.isNull());
    // The caption of section 0 takes two lines: ink in both halves of the section.
    auto inkIn = [&](int top, int bottom) {
        const QColor face = img.pixelColor(2, 2);
        for (int y = top; y < bottom; ++y)
            for (int x = 6; x < 80; ++x)
                if (qAbs(img.pixelColor(x, y).lightness() - face.lightness()) > 80)
                    return true;
        return false;
    };
    EXPECT_TRUE(inkIn(3, 19));
    EXPECT_TRUE(inkIn(19, 36));
    const QString png = twtest::scratchDir() + QStringLiteral("/schema_tree_header.png");
    ASSERT_TRUE(img.save(png));
    if (const QString keep = qEnvironmentVariable("TW_KEEP_PNG"); !keep.isEmpty())
        QFile::copy(png, keep + QStringLiteral("/schema_tree_header.png"));
}

TEST(SchemaTreeFrame, FindTextFocusesTheNextLoadedNode)
{
    tw::ui::TRecordingResponder boxes;
    Frame f;
    auto& c = f.frame.core();
    auto* app = f.child(c.gnode_AllSchemas, QStringLiteral("APP"));
    auto* packages = f.child(app, QStringLiteral("Packages"));
    auto* api = f.child(packages, QStringLiteral("ORDERS_API"));
    auto* util = f.child(packages, QStringLiteral("ORDERS_UTIL"));
    packages->Expanded = false;
    f.frame.RefreshView();
    c.tvObjectsTree.SetFocusedNode(c.gnode_AllSchemas);
    EXPECT_TRUE(f.frame.FindTextInTree(QStringLiteral("orders"), true));
    EXPECT_EQ(c.tvObjectsTree.FocusedNode(), api);
    EXPECT_TRUE(packages->Expanded); // made visible
    EXPECT_EQ(f.frame.tree()->currentIndex(), f.frame.model()->indexOf(api));
    EXPECT_TRUE(f.frame.FindTextInTree(QStringLiteral("ORDERS"), true));
    EXPECT_EQ(c.tvObjectsTree.FocusedNode(), util);
    EXPECT_FALSE(f.frame.FindTextInTree(QStringLiteral("orders"), true));
    ASSERT_EQ(boxes.boxes.size(), 1);
    EXPECT_EQ(boxes.boxes[0].text, QStringLiteral("No further occurrence of 'orders' found."));
    EXPECT_EQ(c.tvObjectsTree.FocusedNode(), util);
    EXPECT_TRUE(f.frame.FindTextInTree(QStringLiteral("orders"), false));
    EXPECT_EQ(c.tvObjectsTree.FocusedNode(), api);
    // Ctrl+F opens the simple find dialog, or the owner's window when it has one.
    f.frame.tree()->setFocus();
    QTest::keyClick(f.frame.tree(), Qt::Key_F, Qt::ControlModifier);
    ASSERT_NE(f.frame.findDialog(), nullptr);
    EXPECT_TRUE(f.frame.findDialog()->isVisible());
    f.frame.findDialog()->hide();
    int owner = 0;
    f.frame.OnFindTextInTree = [&] { ++owner; };
    QTest::keyClick(f.frame.tree(), Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(owner, 1);
}

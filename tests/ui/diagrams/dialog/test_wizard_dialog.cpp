// The export wizard window, offscreen: the script tree fills after showing,
// check boxes toggle (Ctrl alone on the folder), Export writes, and a picture.
#include "../../../diagrams/export/ExportFixture.h"

#include "platform/registry/Registry.h"
#include "ui/diagrams/BulkExportWizard.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>

using namespace tw;

namespace {

// Clicks the check box of the row.
void clickCheck(ui::TBulkExportWizard& w, TBulkExportNode* node, Qt::KeyboardModifiers mods = {})
{
    ui::TCheckTreeView* view = w.itemTree();
    const QModelIndex i = w.itemModel()->indexOf(node);
    view->scrollTo(i);
    QStyleOptionViewItem opt;
    opt.initFrom(view);
    opt.rect = view->visualRect(i);
    opt.features |= QStyleOptionViewItem::HasCheckIndicator;
    const QRect r = view->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opt, view);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, mods, r.center());
}

TBulkExportNode* find(TBulkExportItemTree& tree, const QString& text)
{
    for (TBulkExportNode* n : tree.AllNodes())
        if (n->Text == text)
            return n;
    return nullptr;
}

} // namespace

TEST(BulkExportWizardDialog, FillsChecksExportsAndGrabsAPicture)
{
    {
        reg::Registry r;
        r.DeleteKey(kExportWizardKey);
    }
    exportfix::Project p(QStringLiteral("wizard-dialog"));
    TProjectTreeItem* a = p.folder(p.root(), QStringLiteral("A"));
    p.script(a, QStringLiteral("x.sql"), "create procedure x is begin null; end;\n");
    p.script(a, QStringLiteral("y.sql"), "select 1 from dual;\n");
    p.script(p.root(), QStringLiteral("z.sql"), "select 2 from dual;\n");
    QDir().mkpath(p.out());

    TBulkExportWizardOptions o;
    InitBulkExportWizardOptions(o);
    o.MySQLTree = p.t.get();
    o.Mode = BulkExportMode::Project;
    o.ProjectExport = true;
    ui::TBulkExportWizard w;
    w.WorkspaceFile = p.dir + QStringLiteral("/Workspace.ini");
    w.InitFromOptions(o, p.t->TreeView());
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Project Scripts Export Wizard"));
    EXPECT_EQ(w.pages()->count(), 4);
    EXPECT_FALSE(w.closeButton()->isEnabled());
    w.show();
    QTest::qWait(50);
    // The posted fill ran: the tree is there and Close works.
    TBulkExportItemTree& tree = w.model().Tree;
    ASSERT_GT(tree.TopCount(), 0);
    EXPECT_TRUE(w.closeButton()->isEnabled());
    EXPECT_FALSE(w.exportButton()->isEnabled());
    w.itemTree()->expandAll();
    QTest::qWait(20);

    TBulkExportNode* folder = find(tree, QStringLiteral("A"));
    TBulkExportNode* x = find(tree, QStringLiteral("x.sql"));
    ASSERT_TRUE(folder && x);
    // Ctrl+click checks the folder alone.
    clickCheck(w, folder, Qt::ControlModifier);
    EXPECT_TRUE(folder->Checked());
    EXPECT_FALSE(x->Checked());
    clickCheck(w, folder, Qt::ControlModifier);
    // A plain click checks its scripts too.
    clickCheck(w, folder);
    EXPECT_TRUE(x->Checked());
    EXPECT_EQ(tree.CountItemsToExport(), 2);
    QTest::qWait(150); // the selection timer leaves the checks as they are
    EXPECT_EQ(tree.CountItemsToExport(), 2);
    w.UpdateActions();
    EXPECT_TRUE(w.exportButton()->isEnabled());
    EXPECT_EQ(w.keepStructureBox()->text(), QStringLiteral("Keep project folder structure in the target folder"));

    w.SetFocusedFolder(p.out());
    QTest::qWait(50);
    EXPECT_EQ(w.FocusedFolder(), p.out());
    w.ExportClicked();
    EXPECT_TRUE(QFileInfo::exists(p.out() + QStringLiteral("/A/x.sql")));
    EXPECT_TRUE(QFileInfo::exists(p.out() + QStringLiteral("/A/y.sql")));
    EXPECT_EQ(p.answers.texts.last(),
              QStringLiteral("Export has finished. 2 script(s) exported to \"%1\".").arg(p.out()));
    EXPECT_TRUE(w.fileListTitle()->text().startsWith(QLatin1String("All Files in the Folder \"")));

    w.pages()->setCurrentIndex(1);
    QTest::qWait(20);
    const QString png = twtest::scratchDir() + QStringLiteral("/bulk_export_wizard.png");
    ASSERT_TRUE(w.grab().save(png));
    if (const QString keep = qEnvironmentVariable("TW_KEEP_PNG"); !keep.isEmpty()) {
        QFile::remove(keep + QStringLiteral("/bulk_export_wizard.png"));
        QFile::copy(png, keep + QStringLiteral("/bulk_export_wizard.png"));
    }
}

TEST(BulkExportWizardDialog, DiagramModeFormatAndStatusBar)
{
    {
        reg::Registry r;
        r.DeleteKey(kExportWizardKey);
    }
    exportfix::Project p(QStringLiteral("wizard-diagrams"));
    TBulkExportWizardOptions o;
    InitBulkExportWizardOptions(o);
    o.MySQLTree = p.t.get();
    o.Mode = BulkExportMode::CallTrees;
    o.DefaultExtension = defXML;
    ui::TBulkExportWizard w;
    w.InitFromOptions(o, p.t->TreeView());
    w.show();
    QTest::qWait(30);
    EXPECT_EQ(w.pages()->count(), 2);
    EXPECT_TRUE(w.closeButton()->isEnabled());
    EXPECT_EQ(w.formatBox()->currentIndex(), kDiagramFormatXML);
    EXPECT_FALSE(w.htmlPageBox()->isEnabled());
    w.pages()->setCurrentIndex(1);
    w.UpdateActions();
    EXPECT_EQ(w.statusBar()->currentMessage(), QStringLiteral("Output export format: XML (eXtensible Markup Language), HTML"));
    w.formatBox()->setCurrentIndex(kDiagramFormatPNG);
    EXPECT_TRUE(w.htmlPageBox()->isEnabled());
    EXPECT_EQ(w.model().S().DiagramFormat, kDiagramFormatPNG);
}

// Locating a wizard item's linked source in the file-system and schema trees,
// and the synchronisation filters on the wizard tree.
#include "WizardTestFiles.h"
#include "support/TestSupport.h"

#include "common/LangText.h"
#include "oracle/OracleSessionDouble.h"
#include "oracle/schematree/SchemaObjectTree.h"
#include "project/model/RefreshStatus.h"
#include "project/wizard/LocateSource.h"
#include "project/wizard/NewProjectWizard.h"
#include "ui/dialogs/MessageResponder.h"

#include <gtest/gtest.h>

using namespace tw;
using wizardtest::write;

namespace {

QString makeTree(const QString& name)
{
    const QString dir = twtest::scratchDir() + QStringLiteral("/locate/") + name;
    QDir(dir).removeRecursively();
    write(dir + QStringLiteral("/a.sql"), "a");
    write(dir + QStringLiteral("/sub/b.sql"), "b");
    write(dir + QStringLiteral("/sub/.hidden/h.sql"), "h");
    return dir;
}

} // namespace

TEST(LocateSource, ShellPathsBelowTheLoadedFolder)
{
    const QString dir = makeTree(QStringLiteral("shell"));
    TNewProjectWizardModel w(iwmImport, twImport);
    TCheckTreeNode* root = w.LoadFileSystemSource(dir);
    struct Case {
        QString path;
        QString found; // the node's caption path from the root; empty: none
    };
    const Case cases[] = {
        {dir + "/sub/b.sql", "sub/b.sql"},
        {dir + "/sub/.hidden/h.sql", "sub/.hidden/h.sql"},
        {dir + "/sub/", "sub"},
        {"sub/b.sql", "sub/b.sql"}, // relative: from the root
        {dir, "."},
        {dir + "/SUB/b.sql", ""}, // names differ in case: another file here
        {dir + "/missing.sql", ""},
        {twtest::scratchDir() + "/elsewhere/x.sql", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        TCheckTreeNode* n = LocateShellPath(root, c.path);
        if (c.found.isEmpty()) {
            EXPECT_EQ(n, nullptr);
            continue;
        }
        ASSERT_NE(n, nullptr);
        EXPECT_EQ(n == root ? QStringLiteral(".") : n->Path(QStringLiteral("/")).mid(root->Text().size() + 1), c.found);
    }
}

TEST(LocateSource, AFileMadeAfterTheTreeWasReadIsFoundAndTheRestStays)
{
    const QString dir = makeTree(QStringLiteral("later"));
    TNewProjectWizardModel w(iwmImport, twImport);
    TCheckTreeNode* root = w.LoadFileSystemSource(dir);
    TCheckTreeNode* b = w.FindFileTreeNodeByPath(dir + QStringLiteral("/sub/b.sql"));
    w.CheckFileNode(b, true);
    write(dir + QStringLiteral("/sub/new/n.sql"), "n");
    TCheckTreeNode* n = LocateShellPath(root, dir + QStringLiteral("/sub/new/n.sql"));
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(ShellItem(n)->Path, dir + QStringLiteral("/sub/new/n.sql"));
    // The nodes read before are the same nodes, checks kept.
    EXPECT_EQ(w.FindFileTreeNodeByPath(dir + QStringLiteral("/sub/b.sql")), b);
    EXPECT_EQ(b->CheckState(), cbChecked);
    EXPECT_EQ(w.FindFileTreeNodeByPath(dir + QStringLiteral("/sub"))->Count(), 3);

    TLocateProgress stop;
    stop.Broken = [] { return true; };
    EXPECT_EQ(LocateShellPath(root, dir + QStringLiteral("/a.sql"), &stop), nullptr);
}

TEST(LocateSource, TheLinkOfAWizardItem)
{
    ui::TRecordingResponder boxes;
    const QString dir = makeTree(QStringLiteral("item"));
    TNewProjectWizardModel w(iwmNewProject, twImport);
    TCheckTreeNode* root = w.LoadFileSystemSource(dir);
    w.CheckFileNode(w.FindFileTreeNodeByPath(dir + QStringLiteral("/a.sql")), true);
    w.SetRoot(QStringLiteral("P"));
    w.AddSelection(1, true);
    ASSERT_EQ(w.Root()->Count(), 1);
    TPrjItem* linked = PrjItem(w.Root()->Child(0));
    EXPECT_EQ(LocatePrjItemSource(*linked, root, nullptr), w.FindFileTreeNodeByPath(dir + QStringLiteral("/a.sql")));
    // The root is not linked; a record without its working item finds nothing.
    EXPECT_EQ(LocatePrjItemSource(*PrjItem(w.Root()), root, nullptr), nullptr);
    TPrjItem bare;
    EXPECT_EQ(LocatePrjItemSource(bare, root, nullptr), nullptr);
}

TEST(LocateSource, DatabaseObjectsByOwnerKindAndName)
{
    wizardtest::TSalesSchema sales;
    OracleSessionDouble& session = sales.session;
    TSchemaObjectTree& schema = sales.schema;
    TCheckTreeNode* app = schema.FindSchemaNode(QStringLiteral("APP"));
    ASSERT_NE(app, nullptr);

    TOraObject o;
    o.ooObjectOwner = QStringLiteral("APP");
    o.ooIsFolder = true;
    o.ooOraObjectType = otSchema;
    EXPECT_EQ(LocateDictObject(schema, o), app);
    o.ooOraObjectType = otPackage;
    TCheckTreeNode* packages = LocateDictObject(schema, o);
    ASSERT_NE(packages, nullptr);
    EXPECT_EQ(DictItem(packages)->StrType, QStringLiteral("PACKAGES"));
    o.ooIsFolder = false;
    o.ooObjectName = QStringLiteral("ORDERS_API");
    TCheckTreeNode* api = LocateDictObject(schema, o);
    ASSERT_NE(api, nullptr);
    EXPECT_EQ(api->Parent(), packages);
    {
        // In Russian too: the kind folders keep their English captions.
        setLanguageIndexHook([] { return 1; });
        EXPECT_EQ(LocateDictObject(schema, o), api);
        setLanguageIndexHook(nullptr);
    }
    o.ooObjectName = QStringLiteral("orders_api"); // names compare exactly
    EXPECT_EQ(LocateDictObject(schema, o), nullptr);
    o.ooObjectOwner = QStringLiteral("NOBODY");
    EXPECT_EQ(LocateDictObject(schema, o), nullptr);
    EXPECT_TRUE(session.unexpected().isEmpty()) << session.unexpected().join(QLatin1Char('\n')).toStdString();

    schema.Connection.session = nullptr; // disconnected: nothing
    o.ooObjectOwner = QStringLiteral("APP");
    o.ooObjectName = QStringLiteral("ORDERS_API");
    EXPECT_EQ(LocateDictObject(schema, o), nullptr);
}

TEST(WizardTreeFilter, HidesWhatTheFiltersHideButKeepsParentsOfVisibleItems)
{
    ui::TRecordingResponder boxes;
    const QString dir = makeTree(QStringLiteral("filter"));
    TNewProjectWizardModel w(iwmNewProject, twImport);
    w.LoadFileSystemSource(dir);
    w.SetRoot(QStringLiteral("P"));
    TCheckTreeNode* plain = w.CreateNewFolder(w.Root(), QStringLiteral("plain"));
    w.AddScriptNode(plain, QString(), isExistent, QStringLiteral("unlinked.sql"));
    w.CheckFileNode(w.FindFileTreeNodeByPath(dir + QStringLiteral("/sub/b.sql")), true);
    w.AddSelection(1, true); // sub/b.sql, linked to its file
    TCheckTreeNode* sub = nullptr;
    for (auto* n : w.NewProjectTree.AllItems())
        if (n->Text() == QLatin1String("sub"))
            sub = n;
    ASSERT_NE(sub, nullptr);
    PrjItem(sub)->ImportItem->RefreshStatus().SourceType = stNone; // a folder that is not linked itself

    w.ApplyWizardTreeFilter(0, 0); // file sources only
    EXPECT_TRUE(w.NewProjectTree.FilteredVisibility);
    EXPECT_EQ(w.TreeBackground, TColor(0x00F4F3FC));
    EXPECT_TRUE(plain->Hidden);
    EXPECT_TRUE(plain->Child(0)->Hidden);
    EXPECT_FALSE(sub->Hidden); // its linked script stays visible
    EXPECT_FALSE(sub->Child(0)->Hidden);

    w.ApplyWizardTreeFilter(2, 0); // no filter
    EXPECT_FALSE(w.NewProjectTree.FilteredVisibility);
    EXPECT_EQ(w.TreeBackground, checktree::clWindow);
    EXPECT_FALSE(plain->Hidden);

    // While the main window's filter decides, the nodes are left as they are.
    plain->Hidden = true;
    w.ProjectTreeFilteredByMainTree = true;
    w.ApplyWizardTreeFilter(-1, -1);
    EXPECT_TRUE(w.NewProjectTree.FilteredVisibility);
    EXPECT_TRUE(plain->Hidden);
    w.SetProjectTreeFilteredByMainTree(false, 2, 0);
    EXPECT_FALSE(plain->Hidden);
    EXPECT_FALSE(w.NewProjectTree.FilteredVisibility);
    w.ApplyWizardTreeFilter(-1, -1);
    EXPECT_FALSE(w.NewProjectTree.FilteredVisibility);
}

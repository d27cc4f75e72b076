// The wizard on the open project: relinking with the text compared, and
// applying added folders and link changes with the change report.
#include "support/ProjectTestSupport.h"
#include "WizardTestFiles.h"

#include "project/model/ProjectHost.h"
#include "project/model/ScriptVersions.h"
#include "project/wizard/NewProjectWizard.h"
#include "ui/dialogs/MessageResponder.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace tw;

namespace {

using wizardtest::write;

struct Opened {
    std::unique_ptr<TMySQLTree> project;
    QString dir;
};

// A project P made by the wizard from src/a.sql, linked.
Opened makeLinkedProject(const QString& name)
{
    Opened o;
    o.dir = twtest::scratchDir() + QStringLiteral("/import/") + name;
    QDir(o.dir).removeRecursively();
    write(o.dir + QStringLiteral("/src/a.sql"), "select 1 from dual;\n");
    write(o.dir + QStringLiteral("/same/a.sql"), "select 1 from dual;\n");
    write(o.dir + QStringLiteral("/other/a.sql"), "select 2 from dual;\n");
    TNewProjectWizardModel w(iwmNewProject, twImport);
    w.Unattended = true;
    w.CheckFileNode(w.LoadFileSystemSource(o.dir + QStringLiteral("/src")), true);
    w.SetRoot(QStringLiteral("P"));
    w.AddSelection(1, true);
    const QString file = w.CreateProject(o.dir + QStringLiteral("/out"), &twtest::projectPrefs());
    o.project = std::make_unique<TMySQLTree>(QFileInfo(file).absolutePath(), &twtest::projectPrefs());
    CommandLineJobState().Active = true;
    if (!o.project->Open(file))
        o.project.reset();
    return o;
}

TSQLItem* itemOf(TMySQLTree& t, const QString& caption)
{
    for (auto* n : t.TreeView()->AllItems())
        if (n->Text == caption)
            return n->Data();
    return nullptr;
}

} // namespace

TEST(ImportWizard, RelinkComparesTheText)
{
    twtest::ProjectServices services;
    ui::TRecordingResponder boxes;
    for (const bool same : {true, false}) {
        Opened o = makeLinkedProject(same ? QStringLiteral("same") : QStringLiteral("other"));
        ASSERT_TRUE(o.project);
        TSQLItem* a = itemOf(*o.project, QStringLiteral("a.sql"));
        ASSERT_NE(a, nullptr);
        const int versions = a->VersionHolder().VersionCount();

        TNewProjectWizardModel w(iwmImport, twSynchronization);
        w.LoadCurrentProject(*o.project);
        TCheckTreeNode* node = w.Root()->Child(0);
        ASSERT_EQ(node->Text(), QStringLiteral("a.sql"));
        w.LoadFileSystemSource(o.dir + (same ? QStringLiteral("/same") : QStringLiteral("/other")));
        ASSERT_TRUE(w.LinkSelection(w.FileTree.First()->Child(0), node));
        EXPECT_EQ(PrjItem(node)->PrjNodeState, nsRelink);
        ASSERT_TRUE(w.LoadPendingSources());
        EXPECT_EQ(PrjItem(node)->ImportItem->RefreshStatus().Refresh_Status, same ? rsUpToDate : rsUpdate);
        EXPECT_EQ(a->VersionHolder().VersionCount(), same ? versions : versions + 1);
        if (!same)
            EXPECT_EQ(a->VersionHolder().ActualVersionComments(), QStringLiteral("Updated via relink"));

        const QString report = w.ApplyToOpenProject(*o.project);
        EXPECT_EQ(report, QStringLiteral("<html><p>Changes performed in the current project:</p><ul><li>1 item relinked</li></ul>"));
        EXPECT_EQ(a->RefreshStatus().SourcePath, o.dir + (same ? QStringLiteral("/same/a.sql") : QStringLiteral("/other/a.sql")));
        o.project->CloseProject();
    }
}

TEST(ImportWizard, NewFoldersUnderNewFoldersAndAnUnlink)
{
    twtest::ProjectServices services;
    Opened o = makeLinkedProject(QStringLiteral("apply"));
    ASSERT_TRUE(o.project);
    TNewProjectWizardModel w(iwmImport, twImport);
    w.LoadCurrentProject(*o.project);
    auto* outer = w.CreateNewFolder(w.Root(), QStringLiteral("Outer"));
    w.CreateNewFolder(outer, QStringLiteral("Inner"));
    w.UnlinkItem(w.Root()->Child(0));
    EXPECT_EQ(PrjItem(w.Root()->Child(0))->PrjNodeState, nsDeleteLink);
    const QString report = w.ApplyToOpenProject(*o.project);
    EXPECT_EQ(report, QStringLiteral("<html><p>Changes performed in the current project:</p><ul><li>2 folders created</li>"
                                     "<li>1 source link removed</li></ul>"));
    QStringList shape;
    for (auto* n : o.project->TreeView()->AllItems())
        shape << QString(n->Level(), QLatin1Char(' ')) + n->Text;
    EXPECT_EQ(shape, (QStringList{"P", " a.sql", " Outer", "  Inner"}));
    EXPECT_FALSE(itemOf(*o.project, QStringLiteral("a.sql"))->IsLinked());
    o.project->CloseProject();
}

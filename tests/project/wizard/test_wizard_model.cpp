// The wizard's model: link rules, the duplicate and Forms-home questions,
// matching child names, settings and action states.
#include "WizardTestFiles.h"
#include "support/ProjectTestSupport.h"

#include "oracle/OracleSessionDouble.h"
#include "oracle/schematree/SchemaObjectTree.h"
#include "platform/registry/Registry.h"
#include "project/model/ProjectTree.h"
#include "project/wizard/NewProjectWizard.h"
#include "ui/dialogs/MessageResponder.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace tw;

namespace {

QString makeFiles(const QString& name, const QStringList& files)
{
    const QString dir = twtest::scratchDir() + QStringLiteral("/model/") + name;
    QDir(dir).removeRecursively();
    for (const QString& f : files) {
        QDir().mkpath(QFileInfo(dir + QLatin1Char('/') + f).path());
        QFile file(dir + QLatin1Char('/') + f);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("select 1 from dual;\n");
    }
    return dir;
}

int countType(const ui::TRecordingResponder& r, TMsgDlgType t)
{
    int n = 0;
    for (const auto& b : r.boxes)
        n += b.type == t ? 1 : 0;
    return n;
}

} // namespace

TEST(WizardLinks, RulesQuestionsAndRefusals)
{
    ui::TRecordingResponder boxes;
    const QString dir = makeFiles(QStringLiteral("links"), {"a.sql", "F/x.sql"});
    TNewProjectWizardModel w(iwmNewProject, twImport);
    w.LoadFileSystemSource(dir);
    auto* root = w.SetRoot(QStringLiteral("P"));
    auto* folder = w.AddFolderNode(root, QStringLiteral("F"), isFileSystem);
    auto* script = w.AddScriptNode(root, dir + QStringLiteral("/other.sql"), isFileSystem, QStringLiteral("s.sql"));
    auto* a = w.FindFileTreeNodeByPath(dir + QStringLiteral("/a.sql"));
    ASSERT_NE(a, nullptr);

    EXPECT_FALSE(w.LinkSelection(a, folder));
    ASSERT_EQ(boxes.boxes.size(), 1);
    EXPECT_EQ(boxes.boxes[0].text,
              QStringLiteral("A file is selected as a source object.\r\nThe project folder \"F\" can be linked with a folder only."));

    boxes.boxes.clear();
    EXPECT_TRUE(w.LinkSelection(a, script)); // file to file: no question, only the report
    EXPECT_EQ(countType(boxes, mtConfirmation), 0);
    EXPECT_EQ(PrjItem(script)->ImportItem->RefreshStatus().SourcePath, dir + QStringLiteral("/a.sql"));
    EXPECT_EQ(PrjItem(script)->PrjNodeState, nsAdd); // added in this run: keeps its state

    boxes.boxes.clear();
    EXPECT_FALSE(w.LinkSelection(a, script)); // the source it now has
    ASSERT_EQ(boxes.boxes.size(), 1);
    EXPECT_EQ(boxes.boxes[0].text, QStringLiteral("The project script \"s.sql\" is already linked to \"a.sql\""));

    // A script linked to a database object: a file asks the replace question.
    auto* dbScript = w.AddScriptNode(root, QStringLiteral("HR.PKG.pkb"), isDatabase, QStringLiteral("HR.PKG.pkb"));
    TRefreshStatus& st = PrjItem(dbScript)->ImportItem->RefreshStatus();
    st.SourceType = stDB;
    st.SetOraObject(QStringLiteral("HR"), QStringLiteral("PKG"), otPkgBody, false);
    boxes.boxes.clear();
    boxes.answers << mrNo;
    EXPECT_FALSE(w.LinkSelection(a, dbScript));
    ASSERT_EQ(boxes.boxes.size(), 1);
    EXPECT_EQ(boxes.boxes[0].type, mtConfirmation);
    EXPECT_TRUE(boxes.boxes[0].text.startsWith(QStringLiteral("Project script \"HR.PKG.pkb\" is already linked.")));
    EXPECT_EQ(st.SourceType, stDB);

    // Undo on a node added in this run and validation of an unlinked node do nothing.
    w.UndoLinkChanges(script);
    EXPECT_EQ(PrjItem(script)->ImportItem->RefreshStatus().SourcePath, dir + QStringLiteral("/a.sql"));
    w.ValidateLink(folder);
    EXPECT_EQ(PrjItem(folder)->ImportItem->RefreshStatus().Refresh_Status, rsNone);
}

TEST(WizardLinks, ARefusedCopyReturnsToItsStoredLink)
{
    ui::TRecordingResponder boxes;
    const QString dir = makeFiles(QStringLiteral("copy"), {"a.sql"});
    TNewProjectWizardModel w(iwmImport, twSynchronization);
    w.LoadFileSystemSource(dir);
    auto* root = w.SetRoot(QStringLiteral("P"));
    TProjectTreeView project;
    TProjectTreeItem* real = project.AddItem(nullptr, QStringLiteral("s.sql"));
    auto* stored = new TSQLItem(real, nullptr, itSQLFile);
    stored->RefreshStatus().SourceType = stFile;
    stored->RefreshStatus().SourcePath = QStringLiteral("/elsewhere/s.sql");
    auto* copy = w.AddScriptNode(root, QStringLiteral("/elsewhere/s.sql"), isExistent, QStringLiteral("s.sql"));
    auto* r = PrjItem(copy);
    r->PrjNodeState = nsNone;
    r->RealProjItem = real;
    r->ImportItem->RefreshStatus().Assign(stored->RefreshStatus());
    auto* a = w.FindFileTreeNodeByPath(dir + QStringLiteral("/a.sql"));
    EXPECT_TRUE(w.LinkSelection(a, copy));
    EXPECT_EQ(r->PrjNodeState, nsRelink);
    EXPECT_FALSE(w.LinkSelection(a, copy)); // already linked to it in this run
    EXPECT_EQ(r->PrjNodeState, nsAdd);
    EXPECT_EQ(r->ImportItem->RefreshStatus().SourcePath, QStringLiteral("/elsewhere/s.sql"));
    r->RealProjItem = nullptr;
}

TEST(WizardLinks, ChildrenMatchOnlyByWholeNames)
{
    const QString dir = makeFiles(QStringLiteral("match"), {"src/data.sql", "src/a.sql"});
    TNewProjectWizardModel w(iwmNewProject, twImport);
    auto* src = w.FindFileTreeNodeByPath(w.LoadFileSystemSource(dir) ? dir + QStringLiteral("/src") : QString());
    ASSERT_NE(src, nullptr);
    auto* root = w.SetRoot(QStringLiteral("P"));
    auto check = [&](const QString& caption) -> QString {
        auto* n = w.AddScriptNode(root, QString(), isFileSystem, caption);
        auto* m = w.FindMatchingSourceChild(src, n);
        return m ? m->Text() : QStringLiteral("-");
    };
    EXPECT_EQ(check(QStringLiteral("a.sql")), QStringLiteral("a.sql"));
    EXPECT_EQ(check(QStringLiteral("A.SQL")), QStringLiteral("a.sql"));
    EXPECT_EQ(check(QStringLiteral("ta.sql")), QStringLiteral("-"));
    EXPECT_EQ(check(QStringLiteral("ata.sql")), QStringLiteral("-"));
}

TEST(WizardAdding, DuplicateAnswersHoldForTheRun)
{
    const QString dir = makeFiles(QStringLiteral("dups"), {"x/a.sql", "y/a.sql", "z/a.sql"});
    auto run = [&](QList<int> answers, bool unattended, int& asked) {
        ui::TRecordingResponder boxes;
        boxes.answers = answers;
        TNewProjectWizardModel w(iwmNewProject, twImport);
        w.Unattended = unattended;
        w.Settings.AddMode = amFilesOnly;
        w.CheckFileNode(w.LoadFileSystemSource(dir), true);
        w.SetRoot(QStringLiteral("P"));
        w.AddSelection(1, false);
        asked = countType(boxes, mtWarning);
        return w.Root()->Count();
    };
    int asked = 0;
    EXPECT_EQ(run({mrYesToAll}, false, asked), 3);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(run({mrNoToAll}, false, asked), 1);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(run({mrYes, mrNo}, false, asked), 2); // a new run asks again
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(run({mrAbort}, false, asked), 1);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(run({}, true, asked), 1);
    EXPECT_EQ(asked, 0);
}

TEST(WizardAdding, WithoutAFormsHomeSkipAllStopsTheQuestion)
{
    const QString dir = makeFiles(QStringLiteral("forms"), {"a.sql", "f1.fmb", "f2.pll", "f3.fmb"});
    ui::TRecordingResponder boxes;
    boxes.answers << mrNo; // the second button: Skip All Forms/Libraries
    TNewProjectWizardModel w(iwmNewProject, twImport);
    w.CheckFileNode(w.LoadFileSystemSource(dir), true);
    w.SetRoot(QStringLiteral("P"));
    w.AddSelection(1, true);
    ASSERT_EQ(boxes.boxes.size(), 1);
    EXPECT_TRUE(boxes.boxes[0].text.contains(QStringLiteral("cannot be imported because Oracle Forms Home is not specified")));
    ASSERT_EQ(w.Root()->Count(), 1);
    EXPECT_EQ(w.Root()->Child(0)->Text(), QStringLiteral("a.sql"));
    EXPECT_TRUE(PrjItem(w.Root()->Child(0))->ImportItem->IsLinked());
}

TEST(WizardSettings, DefaultsRememberedFilterAndFormsVariant)
{
    reg::Registry r;
    r.DeleteKey(kNewProjectWizardKey);
    r.DeleteKey(kLinkManagerKey);
    TWizardSettings s;
    LoadWizardSettings(s, false);
    EXPECT_EQ(s.AddMode, amFoldersAndFiles);
    EXPECT_TRUE(s.PrefixWithSchema);
    EXPECT_TRUE(s.IgnoreWrapped);
    EXPECT_TRUE(s.FileFilterOff);

    s.RememberProjectTreeFilter = true;
    s.ProjectTreeFilter1 = 3;
    s.AddMode = amCheckedOnly;
    s.FileFilterOn = true;
    SaveWizardSettings(s, false);
    TWizardSettings back;
    LoadWizardSettings(back, false);
    EXPECT_EQ(back.AddMode, amCheckedOnly);
    EXPECT_TRUE(back.RememberProjectTreeFilter);
    EXPECT_EQ(back.ProjectTreeFilter1, 3);
    EXPECT_FALSE(back.FileFilterOff);

    back.RememberProjectTreeFilter = false;
    back.FileFilterOn = false;
    SaveWizardSettings(back, true); // the Forms import: file filters stay as stored
    ASSERT_TRUE(r.OpenKey(kLinkManagerKey, false));
    EXPECT_FALSE(r.ValueExists(QStringLiteral("PrjTreeFilter_1")));
    EXPECT_FALSE(r.ValueExists(QStringLiteral("PrjTreeFilter_2")));
    r.CloseKey();
    ASSERT_TRUE(r.OpenKey(kFileSystemFiltersKey, false));
    EXPECT_TRUE(r.ReadBool(QStringLiteral("Filter Active")));
    r.CloseKey();
    TWizardSettings forms;
    LoadWizardSettings(forms, true);
    EXPECT_FALSE(forms.FileFilterOn);
    EXPECT_FALSE(forms.RememberProjectTreeFilter);
}

TEST(WizardStates, LinkCaptionAndRename)
{
    TWizardStateInput in;
    in.rightHasData = in.rightHasImportItem = in.rightLinked = true;
    in.leftLinkable = true;
    TWizardActionStates a = WizardActionStates(in);
    EXPECT_EQ(a.LinkCaption, QStringLiteral("Relink"));
    EXPECT_TRUE(a.RemoveLink && a.SyncSettings && a.FindLink && a.Validate);
    in.rightLinked = false;
    EXPECT_EQ(WizardActionStates(in).LinkCaption, QStringLiteral("Link"));
    in.busy = true;
    a = WizardActionStates(in);
    EXPECT_FALSE(a.CreateProject);
    EXPECT_TRUE(a.LinkCaption.isEmpty());

    // The root is new only in a new project: there alone it can be renamed.
    for (const auto mode : {iwmNewProject, iwmImport}) {
        TNewProjectWizardModel w(mode, twImport);
        auto* root = w.SetRoot(QStringLiteral("P"));
        TProjectTreeView project;
        if (mode == iwmImport)
            PrjItem(root)->RealProjItem = project.AddItem(nullptr, QStringLiteral("P"));
        TWizardStateInput s;
        s.rightHasData = true;
        s.rightIsNew = PrjItem(root)->RealProjItem == nullptr;
        EXPECT_EQ(WizardActionStates(s).RenameItem, mode == iwmNewProject);
        EXPECT_EQ(w.RenameItem(root, QStringLiteral("Q")), mode == iwmNewProject);
        PrjItem(root)->RealProjItem = nullptr;
    }
}

TEST(WizardAdding, CheckedObjectsOfTheSchemaTreeBecomeLinkedScripts)
{
    ui::TRecordingResponder boxes;
    wizardtest::TSalesSchema sales;
    OracleSessionDouble& session = sales.session;
    TSchemaObjectTree& schema = sales.schema;
    TCheckTreeNode* app = schema.FindSchemaNode(QStringLiteral("APP"));
    ASSERT_NE(app, nullptr);
    app->Expand(false);
    TCheckTreeNode* packages = app->Child(2);
    packages->Expand(false);
    ASSERT_EQ(packages->Count(), 2);
    schema.tvObjectsTree.ClickCheckBox(packages->Child(0));

    TNewProjectWizardModel w(iwmNewProject, twImport);
    w.SchemaTree = &schema;
    w.Settings.AddMode = amFoldersAndFiles;
    w.SetRoot(QStringLiteral("P"));
    w.AddSelection(2, true);
    // Schema and type folder come along (folders-and-files), the object below them.
    ASSERT_EQ(w.Root()->Count(), 1);
    TCheckTreeNode* s = w.Root()->Child(0);
    ASSERT_EQ(s->Count(), 1);
    ASSERT_EQ(s->Child(0)->Count(), 1);
    TCheckTreeNode* script = s->Child(0)->Child(0);
    EXPECT_EQ(script->Text(), DictItem(packages->Child(0))->FullName());
    TRefreshStatus& st = PrjItem(script)->ImportItem->RefreshStatus();
    EXPECT_EQ(st.SourceType, stDB);
    EXPECT_EQ(st.OraObject.ooObjectName, QStringLiteral("ORDERS_API"));
    EXPECT_EQ(st.SourceConnection.ocDatabase, QStringLiteral("SALESDB"));
    EXPECT_EQ(DictItem(packages->Child(0))->RightTreeItem, script);
    EXPECT_EQ(packages->Child(0)->CheckState(), cbUnchecked);
    EXPECT_TRUE(session.unexpected().isEmpty()) << session.unexpected().join(QLatin1Char('\n')).toStdString();
}

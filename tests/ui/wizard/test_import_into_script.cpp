// A text file added to or replacing the focused script, and the folder the
// file dialog remembers.
#include "support/ProjectTestSupport.h"

#include "app/ProgramSettings.h"
#include "common/TextFileInfo.h"
#include "platform/registry/Registry.h"
#include "project/model/ItemStatus.h"
#include "project/wizard/NewProjectWizard.h"
#include "ui/dialogs/MessageResponder.h"
#include "ui/wizard/forms/ImportIntoScript.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace tw;

namespace {

struct FakeDialog : TKvrFileOpenDialog {
    QString pick; // empty: cancelled
    QString seenFolder, seenTitle;
    int runs = 0;
    bool Execute() override
    {
        ++runs;
        seenFolder = DefaultFolder;
        seenTitle = Title;
        if (pick.isEmpty())
            return false;
        FileName = pick;
        return true;
    }
};

QString storedFolder()
{
    reg::Registry r;
    if (!r.OpenKey(kNewProjectWizardKey, false) || !r.ValueExists(kLastFolderPathValue))
        return {};
    return r.ReadString(kLastFolderPathValue);
}

struct ScriptRun {
    twtest::ProjectServices services;
    ui::TRecordingResponder boxes;
    QString dir;
    std::unique_ptr<TMySQLTree> project;
    TProjectTreeItem* script = nullptr;
    FakeDialog dialog;
    TImportIntoScriptHost host;
    QString editorShown;
    explicit ScriptRun(const QString& name)
    {
        dir = twtest::scratchDir() + QStringLiteral("/intoscript/") + name;
        QDir(dir).removeRecursively();
        QDir().mkpath(dir);
        reg::Registry r;
        if (r.OpenKey(kNewProjectWizardKey, true))
            r.DeleteValue(kLastFolderPathValue);
        ImportFolder = dir + QStringLiteral("/import-folder");
        project = twtest::newProject(dir + QStringLiteral("/P.tpj"));
        script = project->TreeView()->Top(0)->AddChild(QStringLiteral("s.sql"));
        auto* item = new TSQLItem(script, project.get(), itSQLFile);
        item->UpdateItemInProjectDB();
        item->SaveTextToFile(QStringLiteral("a\r\nb"));
        SetItemCodeStatus(script, isOK, true);
        project->SetState(tsSaved);
        twtest::writeFile(dir + QStringLiteral("/files/x.txt"), "x\r\ny\r\n");
        dialog.pick = dir + QStringLiteral("/files/x.txt");
        host.Tree = project->TreeView();
        host.Project = project.get();
        host.Dialog = &dialog;
        host.LoadEditor = [this](const QString& t) { editorShown = t; };
        project->TreeView()->Focused = script;
    }
    ~ScriptRun() { project->CloseProject(); }
    QStringList lines() const
    {
        return script->Data()->LoadTextFromFile(0).split(QRegularExpression(QStringLiteral("\r\n|\n")), Qt::SkipEmptyParts);
    }
};

} // namespace

TEST(ImportIntoScript, AddAppendsAndReplaceTakesTheFile)
{
    {
        ScriptRun run(QStringLiteral("add"));
        run.boxes.answers = {mrYes}; // "Add to the Current Script"
        EXPECT_TRUE(ImportFileIntoScript(run.host));
        EXPECT_EQ(run.dialog.seenTitle, QStringLiteral("Import File"));
        EXPECT_EQ(run.dialog.seenFolder, run.dir + QStringLiteral("/import-folder"));
        EXPECT_EQ(run.dialog.DefaultExt, QStringLiteral("txt"));
        ASSERT_EQ(run.dialog.FileTypes.size(), 2);
        EXPECT_EQ(run.dialog.FileTypes[0].FileMask, QStringLiteral("*.txt;*.sql"));
        ASSERT_EQ(run.boxes.boxes.size(), 1);
        EXPECT_EQ(run.boxes.boxes[0].text, QStringLiteral("Please choose import mode for the file \"x.txt\""));
        EXPECT_EQ(run.boxes.boxes[0].customCaptions,
                  (QStringList{"Add to the Current Script", "Replace the Current Script", "&Cancel"}));
        EXPECT_EQ(run.lines(), (QStringList{"a", "b", "x", "y"}));
        EXPECT_EQ(run.script->ColumnText.value(0), QStringLiteral("05Y00Y"));
        EXPECT_EQ(run.project->State(), tsDirty);
        EXPECT_TRUE(run.editorShown.contains(QLatin1String("x")));
        EXPECT_EQ(storedFolder(), run.dir + QStringLiteral("/files"));
    }
    {
        ScriptRun run(QStringLiteral("replace"));
        run.boxes.answers = {mrNo, mrYes}; // "Replace the Current Script", then Yes
        EXPECT_TRUE(ImportFileIntoScript(run.host));
        EXPECT_EQ(run.boxes.boxes.size(), 2);
        EXPECT_EQ(run.boxes.boxes[1].text, QStringLiteral("Are you sure you want to replace the current script?"));
        EXPECT_EQ(run.lines(), (QStringList{"x", "y"}));
    }
}

TEST(ImportIntoScript, UnsavedEditorTextGoesFirst)
{
    ScriptRun run(QStringLiteral("editor"));
    run.host.EditorModified = [] { return true; };
    run.host.EditorText = [] { return QStringLiteral("edited"); };
    run.boxes.answers = {mrYes};
    EXPECT_TRUE(ImportFileIntoScript(run.host));
    EXPECT_EQ(run.lines(), (QStringList{"edited", "x", "y"}));
}

TEST(ImportIntoScript, RefusalsChangeNothingButTheFolderIsKept)
{
    {
        ScriptRun run(QStringLiteral("refuse"));
        run.boxes.answers = {mrNo, mrNo}; // Replace, then No
        EXPECT_FALSE(ImportFileIntoScript(run.host));
        EXPECT_EQ(run.lines(), (QStringList{"a", "b"}));
        EXPECT_EQ(run.script->ColumnText.value(0), QStringLiteral("00Y"));
        EXPECT_EQ(run.project->State(), tsSaved);
        EXPECT_EQ(storedFolder(), run.dir + QStringLiteral("/files"));
        // The next dialog opens there.
        run.boxes.answers = {mrCancel};
        EXPECT_FALSE(ImportFileIntoScript(run.host));
        EXPECT_EQ(run.dialog.seenFolder, run.dir + QStringLiteral("/files"));
        EXPECT_EQ(run.lines(), (QStringList{"a", "b"}));
    }
    {
        ScriptRun run(QStringLiteral("nofocus"));
        run.project->TreeView()->Focused = nullptr;
        EXPECT_FALSE(ImportFileIntoScript(run.host));
        EXPECT_EQ(run.dialog.runs, 0);
        EXPECT_TRUE(run.boxes.boxes.isEmpty());
    }
    {
        ScriptRun run(QStringLiteral("cancelled"));
        run.dialog.pick.clear();
        EXPECT_FALSE(ImportFileIntoScript(run.host));
        EXPECT_TRUE(run.boxes.boxes.isEmpty());
        EXPECT_TRUE(storedFolder().isEmpty());
    }
}

// The file dialog of "Import into Current Script...": its title and types,
// the folder it opens in, and a file chosen in it reaching the script.
#include "support/ProjectTestSupport.h"

#include "app/ProgramSettings.h"
#include "platform/registry/Registry.h"
#include "project/wizard/NewProjectWizard.h"
#include "ui/controls/KvrDialogs.h"
#include "ui/dialogs/MessageResponder.h"
#include "ui/wizard/ImportFileIntoScriptDialog.h"

#include <QDir>
#include <QFileDialog>
#include <QMainWindow>
#include <gtest/gtest.h>

using namespace tw;

TEST(ImportFileDialog, ChoosingAFileAddsItToTheScript)
{
    twtest::ProjectServices services;
    ui::TRecordingResponder boxes;
    boxes.answers = {mrYes};
    const QString dir = twtest::scratchDir() + QStringLiteral("/filedialog");
    QDir(dir).removeRecursively();
    QDir().mkpath(dir + QStringLiteral("/import"));
    twtest::writeFile(dir + QStringLiteral("/import/x.sql"), "select 1 from dual;\r\n");
    reg::Registry r;
    if (r.OpenKey(kNewProjectWizardKey, true))
        r.DeleteValue(kLastFolderPathValue);
    ImportFolder = dir + QStringLiteral("/import");
    auto project = twtest::newProject(dir + QStringLiteral("/P.tpj"));
    TProjectTreeItem* script = project->TreeView()->Top(0)->AddChild(QStringLiteral("s.sql"));
    (new TSQLItem(script, project.get(), itSQLFile))->UpdateItemInProjectDB();
    project->TreeView()->Focused = script;

    QString title, folder;
    QStringList filters;
    const QString png = twtest::scratchDir() + QStringLiteral("/import-file-dialog.png");
    ui::SetFileDialogShownHook([&](QFileDialog* d) {
        title = d->windowTitle();
        folder = d->directory().absolutePath();
        filters = d->nameFilters();
        d->resize(720, 420);
        d->grab().save(png);
        d->selectFile(dir + QStringLiteral("/import/x.sql"));
        QMetaObject::invokeMethod(d, "accept");
    });
    QMainWindow owner;
    TImportIntoScriptHost host;
    host.Tree = project->TreeView();
    host.Project = project.get();
    EXPECT_TRUE(ImportFileIntoScript(&owner, host));
    ui::SetFileDialogShownHook({});
    EXPECT_EQ(title, QStringLiteral("Import File"));
    EXPECT_EQ(folder, dir + QStringLiteral("/import"));
    ASSERT_EQ(filters.size(), 2);
    EXPECT_TRUE(filters[0].startsWith(QStringLiteral("SQL files"))) << filters[0].toStdString();
    EXPECT_TRUE(script->Data()->LoadTextFromFile(0).contains(QStringLiteral("select 1 from dual;")));
    EXPECT_TRUE(QFileInfo(png).size() > 0);
    if (const QString keep = qEnvironmentVariable("TW_KEEP_PNG"); !keep.isEmpty()) {
        QFile::remove(keep + QStringLiteral("/import-file-dialog.png"));
        QFile::copy(png, keep + QStringLiteral("/import-file-dialog.png"));
    }
    project->CloseProject();
}

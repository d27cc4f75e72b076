// Creating a project from a folder: the three adding modes, links, wrapped
// sources, the name check and the safe replacement of an existing project.
#include "support/ProjectTestSupport.h"
#include "WizardTestFiles.h"

#include "platform/rtl/Exception.h"
#include "project/model/ProjectHost.h"
#include "project/model/RefreshStatus.h"
#include "project/model/SQLItem.h"
#include "project/wizard/NewProjectWizard.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace tw;

namespace {

using wizardtest::write;

// src/a.sql, src/sub/b.sql, src/sub/deep/c.txt and a wrapped src/sub/w.sql.
QString makeSource(const QString& name)
{
    const QString dir = twtest::scratchDir() + QStringLiteral("/wizard/") + name;
    QDir(dir).removeRecursively();
    write(dir + QStringLiteral("/src/a.sql"), "create or replace procedure a is begin null; end;\n/\n");
    write(dir + QStringLiteral("/src/sub/b.sql"), "select 1 from dual;\n");
    write(dir + QStringLiteral("/src/sub/deep/c.txt"), "x\n");
    write(dir + QStringLiteral("/src/sub/w.sql"), "-- header\ncreate or replace package w wrapped\na000000\n");
    QDir().mkpath(dir + QStringLiteral("/out"));
    return dir;
}

QStringList shapeOf(TMySQLTree& t)
{
    QStringList out;
    for (auto* n : t.TreeView()->AllItems())
        out << QString(n->Level(), QLatin1Char(' ')) + n->Text;
    return out;
}

TProjectTreeItem* find(TMySQLTree& t, const QString& caption)
{
    for (auto* n : t.TreeView()->AllItems())
        if (n->Text == caption)
            return n;
    return nullptr;
}

std::unique_ptr<TMySQLTree> openProject(const QString& path)
{
    auto t = std::make_unique<TMySQLTree>(QFileInfo(path).absolutePath(), &twtest::projectPrefs());
    CommandLineJobState().Active = true;
    if (!t->Open(QFileInfo(path).absoluteFilePath()))
        return nullptr;
    return t;
}

int runNewProject(const QStringList& args, QByteArray* out = nullptr)
{
    QByteArray err;
    const int rc = twtest::runProgram(QStringLiteral("twtool"), QStringList{QStringLiteral("new-project")} + args, out, &err);
    if (rc != 0)
        ADD_FAILURE() << err.toStdString();
    return rc;
}

} // namespace

TEST(NewProject, FilesAndFoldersMirrorsTheFoldersAndLinksEveryItem)
{
    twtest::ProjectServices services;
    const QString dir = makeSource(QStringLiteral("faf"));
    ASSERT_EQ(runNewProject({"--folder", dir + "/out", "--name", "P", "--source", dir + "/src", "--mode",
                             "files-and-folders", "--link", "--ignore-wrapped"}),
              0);
    // Nothing of the staging folder is left behind.
    EXPECT_EQ(QDir(dir + QStringLiteral("/out")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              (QStringList{"P", "P.tpj"}));
    auto t = openProject(dir + QStringLiteral("/out/P.tpj"));
    ASSERT_TRUE(t);
    EXPECT_EQ(shapeOf(*t), (QStringList{"P", " sub", "  deep", "   c.txt", "  b.sql", " a.sql"}));
    auto* sub = find(*t, QStringLiteral("sub"));
    EXPECT_EQ(sub->Data()->RefreshPref().ObjectFilter, QStringLiteral("*.sql\r\n*.txt"));
    EXPECT_EQ(sub->Data()->RefreshStatus().SourceType, stFile);
    auto* b = find(*t, QStringLiteral("b.sql"))->Data();
    EXPECT_TRUE(b->IsLinked());
    EXPECT_EQ(b->RefreshStatus().SourcePath, dir + QStringLiteral("/src/sub/b.sql"));
    EXPECT_EQ(b->RefreshStatus().Refresh_Type, rtImport);
    EXPECT_TRUE(b->LoadTextFromFile(0).contains(QStringLiteral("select 1 from dual;")));
    EXPECT_EQ(find(*t, QStringLiteral("w.sql")), nullptr); // wrapped: neither imported nor counted
    t->CloseProject();
}

TEST(NewProject, FilesOnlyIsFlatAndCheckedOnlyUsesTheNearestCreatedFolder)
{
    twtest::ProjectServices services;
    const QString dir = makeSource(QStringLiteral("modes"));
    ASSERT_EQ(runNewProject({"--folder", dir + "/out", "--name", "Flat", "--source", dir + "/src", "--mode", "files-only"}), 0);
    auto flat = openProject(dir + QStringLiteral("/out/Flat.tpj"));
    ASSERT_TRUE(flat);
    EXPECT_EQ(shapeOf(*flat), (QStringList{"Flat", " a.sql", " b.sql", " c.txt", " w.sql"}));
    EXPECT_FALSE(find(*flat, QStringLiteral("a.sql"))->Data()->IsLinked());
    flat->CloseProject();

    ASSERT_EQ(runNewProject({"--folder", dir + "/out", "--name", "Checked", "--source", dir + "/src", "--mode",
                             "checked-only", "--check", "sub/b.sql", "--check", "sub/deep"}),
              0);
    auto checked = openProject(dir + QStringLiteral("/out/Checked.tpj"));
    ASSERT_TRUE(checked);
    // sub is grayed: not created; its checked file goes to the root, the checked folder is made.
    EXPECT_EQ(shapeOf(*checked), (QStringList{"Checked", " deep", "  c.txt", " b.sql"}));
    checked->CloseProject();
}

TEST(NewProject, ReplacingKeepsTheOldProjectWhenTheNewOneFails)
{
    twtest::ProjectServices services;
    const QString dir = makeSource(QStringLiteral("replace"));
    ASSERT_EQ(runNewProject({"--folder", dir + "/out", "--name", "P", "--source", dir + "/src"}), 0);
    const QByteArray before = twtest::readFile(dir + QStringLiteral("/out/P.tpj"));

    struct Failing : IFormsImport {
        TProjectTreeItem* ImportPrjItem(const QString&, TPrjItem&, TProjectTreeItem*, TMySQLTree&) override
        {
            throw rtl::Exception(QStringLiteral("the Forms reader failed"));
        }
    } failing;
    write(dir + QStringLiteral("/src/m.fmb"), "binary");
    TNewProjectWizardModel w(iwmNewProject, twImport);
    w.Unattended = true;
    w.FormsHome = QStringLiteral("/opt/forms");
    w.Forms = &failing;
    w.CheckFileNode(w.LoadFileSystemSource(dir + QStringLiteral("/src")), true);
    w.SetRoot(QStringLiteral("P"));
    w.AddSelection(1, false);
    EXPECT_THROW(w.CreateProject(dir + QStringLiteral("/out"), &twtest::projectPrefs()), rtl::Exception);
    EXPECT_EQ(twtest::readFile(dir + QStringLiteral("/out/P.tpj")), before);
    EXPECT_TRUE(QFileInfo(dir + QStringLiteral("/out/P")).isDir());
    EXPECT_EQ(QDir(dir + QStringLiteral("/out")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              (QStringList{"P", "P.tpj"}));
}

TEST(NewProject, NameValidation)
{
    twtest::ProjectServices services;
    const QString folder = twtest::scratchDir() + QStringLiteral("/names");
    QDir().mkpath(folder);
    TNewProjectNameHost host;
    host.ProjectLocationFolder = folder;

    EXPECT_FALSE(ValidateNewProjectName(QStringLiteral("  "), QString(), host));
    EXPECT_EQ(services.texts.last(), QStringLiteral("Project Name cannot be empty"));
    EXPECT_FALSE(ValidateNewProjectName(QStringLiteral("a:b"), QString(), host));
    EXPECT_EQ(services.texts.last(), QStringLiteral("Project Name must not contain the following characters: /\\?%*:|=\"<>"));

    // folder + "/" + name + "/": 206 characters pass, 207 are refused.
    const int room = 206 - int(folder.size()) - 2;
    const int shown = int(services.texts.size());
    EXPECT_TRUE(ValidateNewProjectName(QString(room, QLatin1Char('n')), QString(), host));
    EXPECT_EQ(services.texts.size(), shown);
    EXPECT_FALSE(ValidateNewProjectName(QString(room + 1, QLatin1Char('n')), QString(), host));
    EXPECT_TRUE(services.texts.last().contains(QStringLiteral("the limit of 260 characters")));

    write(folder + QStringLiteral("/P.tpj"), "x");
    services.answer = mrNo;
    EXPECT_FALSE(ValidateNewProjectName(QStringLiteral("P"), QString(), host));
    EXPECT_EQ(services.texts.last(),
              QStringLiteral("Project \"P\" already exists. Do you want to replace the existing project with the new project?"));
    services.answer = mrYes;
    EXPECT_TRUE(ValidateNewProjectName(QStringLiteral("P"), QString(), host));

    // The open project: a refused close fails the check.
    host.OpenProjectFile = folder + QStringLiteral("/P.tpj");
    bool closed = false;
    host.CloseOpenProject = [&closed] { return closed; };
    EXPECT_FALSE(ValidateNewProjectName(QStringLiteral("P"), QString(), host));
    EXPECT_TRUE(services.texts.last().startsWith(QStringLiteral("Project \"P\" already exists and currently opened.")));
    closed = true;
    EXPECT_TRUE(ValidateNewProjectName(QStringLiteral("p"), QString(), host));
    services.answer = mrNo;
    EXPECT_FALSE(ValidateNewProjectName(QStringLiteral("P"), QString(), host));
}

TEST(NewProject, ChangeReport)
{
    TWizardCounters c;
    EXPECT_TRUE(BuildChangeReport(c, twImport).isEmpty()); // a root-only tree
    c.FoldersCreated = 1;
    c.ImportedAndLinked = 2;
    c.LinksRemoved = 1;
    c.ItemsAdded = 3;
    EXPECT_EQ(BuildChangeReport(c, twImport),
              QStringLiteral("<html><p>Changes performed in the current project:</p><ul><li>1 folder created</li><li>2 items "
                             "imported and linked to their sources</li><li>1 source link removed</li></ul>"));
    c.ItemsAdded = 4;
    EXPECT_TRUE(BuildChangeReport(c, twImport).contains(QStringLiteral("<li>1 item imported and not linked to its source</li>")));
    EXPECT_FALSE(BuildChangeReport(c, twSynchronization).contains(QStringLiteral("not linked")));
}

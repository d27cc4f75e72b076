// Creating, saving, closing without saving and reopening a project.
#include "ModelTestSupport.h"

#include "app/ProgramSettings.h"
#include "project/database/AnalysisDatabase.h"

#include <QBuffer>
#include <gtest/gtest.h>

using namespace tw;

namespace {

QString readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

struct Project {
    mtest::CapturedBoxes boxes;
    QString dir = mtest::newDir();
    QString path = dir + QStringLiteral("/p.tpj");
    std::unique_ptr<TMySQLTree> tree = mtest::newProject(path);
    QString work() const { return dir + QStringLiteral("/p/"); }

    // A folder with two scripts, saved.
    void buildAndSave()
    {
        TSQLItem* folder = mtest::addItem(*tree, mtest::root(*tree), QStringLiteral("Folder"), itFolder);
        TSQLItem* a = mtest::addItem(*tree, folder->ProjectTreeItem(), QStringLiteral("a.sql"), itSQLFile);
        TSQLItem* b = mtest::addItem(*tree, folder->ProjectTreeItem(), QStringLiteral("b.sql"), itSQLFile);
        a->SaveTextToFile(QStringLiteral("select 1 from dual;"));
        b->SaveTextToFile(QStringLiteral("select 2 from dual;"));
        ASSERT_TRUE(tree->Save());
    }
};

} // namespace

TEST(ProjectContainer, NewProjectSavedWithFolderAndScripts)
{
    Project p;
    ASSERT_TRUE(p.tree);
    EXPECT_EQ(p.tree->State(), tsSaved);
    EXPECT_EQ(p.tree->WorkDirectory(), p.work());
    ASSERT_NO_FATAL_FAILURE(p.buildAndSave());
    EXPECT_EQ(p.tree->State(), tsSaved);
    for (const char* sub : {"Flowchart/Temp", "CallTree/Temp", "CRUD/Temp", "CRUD2/Temp", "Pseudocode"})
        EXPECT_TRUE(QFileInfo(p.work() + QLatin1String(sub)).isDir()) << sub;
    EXPECT_EQ(readAll(p.work() + QStringLiteral("00000003.txt")), QStringLiteral("select 1 from dual;\r\n"));
    EXPECT_FALSE(QFileInfo::exists(p.work() + QStringLiteral("00000003.txt.tmp")));
    EXPECT_FALSE(QFileInfo::exists(p.work() + QStringLiteral("00000003.txt.bak")));
    p.tree->CloseProject();

    mtest::Raw raw(p.path);
    const auto rows = raw.rows(QStringLiteral(
        "SELECT rowid, PARENT_ROWID, NAME, ITEM_TYPE, FILE_NAME, PARSER_STATUS FROM FileTree ORDER BY rowid"));
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows[0][1].toInt(), -1);
    EXPECT_EQ(rows[0][2].toString(), QStringLiteral("p"));
    EXPECT_EQ(rows[0][3].toInt(), itProject + 1);
    EXPECT_EQ(rows[1][1].toInt(), 0);
    EXPECT_EQ(rows[1][2].toString(), QStringLiteral("Folder"));
    EXPECT_EQ(rows[1][3].toInt(), itFolder + 1);
    EXPECT_EQ(rows[1][4].toString(), QStringLiteral("00000002.txt")); // folders get a name too
    for (int i : {2, 3}) {
        EXPECT_EQ(rows[i][1].toInt(), 2);
        EXPECT_EQ(rows[i][3].toInt(), itSQLFile + 1);
        EXPECT_EQ(rows[i][4].toString(), CodeIdToFileName(i + 1));
        EXPECT_EQ(rows[i][5].toString(), QStringLiteral("04Y"));
    }
}

TEST(ProjectContainer, CloseWithoutSavingDropsTheWorkingCopy)
{
    Project p;
    ASSERT_NO_FATAL_FAILURE(p.buildAndSave());
    TSQLItem* a = p.tree->IndexOf(3, false);
    ASSERT_TRUE(a);
    a->SaveTextToFile(QStringLiteral("select 'edited' from dual;"));
    p.tree->SetProjectModifiedFlag(false);
    EXPECT_TRUE(QFileInfo::exists(p.work() + QStringLiteral("00000003.txt.tmp")));
    EXPECT_EQ(a->LoadTextFromFile(1), QStringLiteral("select 'edited' from dual;\r\n"));
    // An item added since the save goes with the rolled-back transaction.
    mtest::addItem(*p.tree, mtest::root(*p.tree), QStringLiteral("lost.sql"), itSQLFile);
    p.tree->CloseProject();

    auto again = std::make_unique<TMySQLTree>(p.dir, &mtest::prefs());
    ASSERT_TRUE(again->Open(p.path));
    EXPECT_EQ(again->State(), tsSaved);
    EXPECT_EQ(mtest::findNode(*again, QStringLiteral("lost.sql")), nullptr);
    TSQLItem* a2 = again->IndexOf(3, false);
    ASSERT_TRUE(a2);
    EXPECT_FALSE(a2->UseTmpScriptFile());
    EXPECT_EQ(a2->LoadTextFromFile(1), QStringLiteral("select 1 from dual;\r\n"));
    EXPECT_EQ(a2->ProjectItemPath(), QStringLiteral("p\\Folder\\a.sql"));

    // The next edit and save replace the file; no working copy or backup stays.
    a2->SaveTextToFile(QStringLiteral("select 3 from dual;"));
    again->SetProjectModifiedFlag(false);
    ASSERT_TRUE(again->Save());
    EXPECT_EQ(readAll(p.work() + QStringLiteral("00000003.txt")), QStringLiteral("select 3 from dual;\r\n"));
    EXPECT_FALSE(QFileInfo::exists(p.work() + QStringLiteral("00000003.txt.tmp")));
    EXPECT_FALSE(QFileInfo::exists(p.work() + QStringLiteral("00000003.txt.bak")));
}

TEST(ProjectContainer, TreeStateSurvivesReopening)
{
    Project p;
    ASSERT_NO_FATAL_FAILURE(p.buildAndSave());
    TProjectTreeItem* folder = mtest::findNode(*p.tree, QStringLiteral("Folder"));
    folder->Expand(false);
    folder->Data()->SetPostedToDB(false);
    TSQLItem* b = p.tree->IndexOf(4, false);
    b->SetFileCaretXY({5, 7});
    b->SetCRUDGenerated(true);
    p.tree->SetProjectModifiedFlag(false);
    ASSERT_TRUE(p.tree->Save());
    p.tree->CloseProject();

    TMySQLTree again(p.dir, &mtest::prefs());
    ASSERT_TRUE(again.Open(p.path));
    TProjectTreeItem* f2 = mtest::findNode(again, QStringLiteral("Folder"));
    ASSERT_TRUE(f2);
    EXPECT_TRUE(f2->Expanded);
    EXPECT_TRUE(f2->ShowCheckBox);
    ASSERT_EQ(f2->Count(), 2);
    EXPECT_EQ(f2->Child(1)->Text, QStringLiteral("b.sql"));
    TSQLItem* b2 = f2->Child(1)->Data();
    EXPECT_EQ(b2->FileCaretXY(), (TBufferCoord{5, 7}));
    EXPECT_TRUE(b2->CRUDGenerated());
    EXPECT_EQ(b2->StoredFlags(), QStringLiteral("000100"));
    EXPECT_TRUE(b2->PostedToDB());
    // The project row counts itself among the folders.
    TSQLItem* rootItem = mtest::root(again)->Data();
    EXPECT_EQ(rootItem->FolderCount, 2);
    EXPECT_EQ(rootItem->FileCount, 2);
    EXPECT_EQ(TMySQLTree::GetProjectItemImageIndex(again.TreeView(), f2), 1);
    EXPECT_EQ(TMySQLTree::GetProjectItemImageIndex(again.TreeView(), f2->Child(0)), 2);
}

TEST(ProjectContainer, DeletionQueueAndStateRules)
{
    Project p;
    const QString f = p.work() + QStringLiteral("x.txt");
    QFile(f).open(QIODevice::WriteOnly);
    p.tree->AddFileToBeDeleted(f, 7, true);
    p.tree->AddFileToBeDeleted(f, 7, false);
    p.tree->AddFileToBeDeleted(p.work() + QStringLiteral("y.txt"), 8, false);
    EXPECT_EQ(p.tree->DeletionQueue().count(), 4);
    p.tree->RemoveFromDeletionList(8);
    EXPECT_EQ(p.tree->DeletionQueue().count(), 3);
    p.tree->RemoveFromDeletionList(f.toUpper()); // compared without case, first entry only
    EXPECT_EQ(p.tree->DeletionQueue().count(), 2);
    p.tree->DeletePendingFiles(); // the file queued twice goes once; the missing one is skipped
    EXPECT_FALSE(QFileInfo::exists(f));
    EXPECT_EQ(p.tree->DeletionQueue().count(), 0);

    EXPECT_EQ(p.tree->IndexOf(-1, true), nullptr);
    TMySQLTree fresh(p.dir + QStringLiteral("/DefaultPrj"), &mtest::prefs());
    EXPECT_EQ(fresh.State(), tsNew);
    EXPECT_FALSE(QFileInfo::exists(p.dir + QStringLiteral("/DefaultPrj"))); // never created
    fresh.SetProjectModifiedFlag(false);
    EXPECT_EQ(fresh.State(), tsNew);
    fresh.SetProjectModifiedFlag(true);
    EXPECT_EQ(fresh.State(), tsDirty);
}

TEST(ProjectContainer, ReopeningRestoresDiagramBackups)
{
    Project p;
    ASSERT_NO_FATAL_FAILURE(p.buildAndSave());
    // The state of the last save lies in the Temp folder; the regenerated page
    // and an image of another format are newer work.
    const QString page = FlowchartFolder + QStringLiteral("k1.html");
    auto write = [](const QString& path, const QByteArray& text) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    };
    write(FlowchartTempFolder + QStringLiteral("k1.html"), "<html>saved</html>");
    write(page, "<html>new</html>");
    write(FlowchartFolder + QStringLiteral("k1.png"), "png");
    p.tree->CloseProject();

    TMySQLTree again(p.dir, &mtest::prefs());
    ASSERT_TRUE(again.Open(p.path));
    EXPECT_EQ(readAll(page), QStringLiteral("<html>saved</html>"));
    EXPECT_FALSE(QFileInfo::exists(FlowchartTempFolder + QStringLiteral("k1.html")));
    EXPECT_FALSE(QFileInfo::exists(FlowchartFolder + QStringLiteral("k1.png"))); // not the page's format

    // A save empties the Temp folders.
    write(CRUDTempFolder + QStringLiteral("c.html"), "x");
    again.SetProjectModifiedFlag(false);
    ASSERT_TRUE(again.Save());
    EXPECT_EQ(CountDiagramTempFiles(), 0);
}

TEST(ProjectContainer, RecycleBinRowsLoadOnlyUnderTheBin)
{
    Project p;
    ASSERT_NO_FATAL_FAILURE(p.buildAndSave());
    TSQLItem* a = p.tree->IndexOf(3, false);
    a->SetIsDeleted(true);
    EXPECT_EQ(a->OriginPath(), QStringLiteral("p\\Folder"));
    a->UpdateItemInProjectDB();
    ASSERT_TRUE(p.tree->Save());
    p.tree->CloseProject();

    TMySQLTree again(p.dir, &mtest::prefs());
    ASSERT_TRUE(again.Open(p.path));
    EXPECT_EQ(mtest::findNode(again, QStringLiteral("a.sql")), nullptr);
    EXPECT_NE(mtest::findNode(again, QStringLiteral("b.sql")), nullptr);
    EXPECT_EQ(again.TreeItemCount, 3u);
}

TEST(ProjectContainer, OldStreamHeader)
{
    QByteArray b(256, '\0');
    b.replace(0, 5, "x.tpj");
    QByteArray w(256, '\0');
    const QByteArray folder = QFile::encodeName(mtest::newDir() + QStringLiteral("/x"));
    w.replace(0, folder.size(), folder);
    QByteArray tail;
    tail.append(char(2));
    for (quint32 v : {1u, 0u, 42u, 5u, 6u})
        for (int i = 0; i < 4; ++i)
            tail.append(char((v >> (8 * i)) & 0xFF));
    QByteArray all = b + w + tail;
    QBuffer buf(&all);
    buf.open(QIODevice::ReadOnly);
    TMySQLTree t(QString(), &mtest::prefs());
    t.LoadFromStream(buf);
    EXPECT_EQ(t.FileName(), QStringLiteral("x.tpj"));
    EXPECT_EQ(t.WorkDirectory(), QString::fromUtf8(folder) + QLatin1Char('/'));
    EXPECT_EQ(t.State(), tsDirty);
    EXPECT_EQ(t.Version, 1u);
    EXPECT_EQ(t.TreeItemCount, 42u);
}

TEST(ProjectContainer, CommentsFileAndImportedTexts)
{
    Project p;
    ASSERT_NO_FATAL_FAILURE(p.buildAndSave());
    auto write = [](const QString& path, const QByteArray& text) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    };
    write(p.work() + QStringLiteral("00000000.ucm"), "old");
    write(p.work() + QStringLiteral("00000000.ucm.tmp"), "new");
    p.tree->UseTmpCommentsFile = true;

    // An import appends to the working copy, with the header naming the file.
    const QString src = p.dir + QStringLiteral("/in.sql");
    write(src, "select 9 from dual;\r\n");
    SetAppRegistryOption(QStringLiteral("NewProjIncludeComments"), QStringLiteral("1"));
    TSQLItem* a = p.tree->IndexOf(3, false);
    a->ImportText(src, false);
    SetAppRegistryOption(QStringLiteral("NewProjIncludeComments"), QStringLiteral("0"));
    const QString text = a->LoadTextFromFile(1);
    EXPECT_TRUE(text.startsWith(QStringLiteral("select 1 from dual;\r\n\r\n-- Imported from text file ") +
                                QFileInfo(src).absoluteFilePath() + QStringLiteral("\r\n-- File name: ") + src));
    EXPECT_TRUE(text.endsWith(QStringLiteral("\r\n\r\nselect 9 from dual;\r\n")));

    p.tree->SetProjectModifiedFlag(false);
    ASSERT_TRUE(p.tree->Save());
    EXPECT_EQ(readAll(p.work() + QStringLiteral("00000000.ucm")), QStringLiteral("new"));
    EXPECT_FALSE(QFileInfo::exists(p.work() + QStringLiteral("00000000.ucm.tmp")));
    EXPECT_FALSE(QFileInfo::exists(p.work() + QStringLiteral("00000000.ucm.bak")));
    a->SetLinesCount(0);
    EXPECT_EQ(a->LinesCount(), 7);

    // Cancelling drops only the working copy.
    a->SaveTextToFile(QStringLiteral("dropped"));
    a->CancelTmpScriptChanges();
    EXPECT_FALSE(QFileInfo::exists(p.work() + QStringLiteral("00000003.txt.tmp")));
    EXPECT_TRUE(a->LoadTextFromFile(1).endsWith(QStringLiteral("select 9 from dual;\r\n")));
}

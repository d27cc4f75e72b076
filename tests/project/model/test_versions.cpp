// Script versions: the original version, added versions with their working
// copies, deletion through the queue and the rows of ScriptVersions.
#include "ModelTestSupport.h"

#include "project/model/ScriptVersions.h"

#include <gtest/gtest.h>

using namespace tw;

namespace {

QString readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

struct Versioned {
    mtest::CapturedBoxes boxes;
    QString dir = mtest::newDir();
    QString path = dir + QStringLiteral("/v.tpj");
    std::unique_ptr<TMySQLTree> tree = mtest::newProject(path);
    TSQLItem* script = nullptr;
    QString work() const { return dir + QStringLiteral("/v/"); }
    Versioned()
    {
        script = mtest::addItem(*tree, mtest::root(*tree), QStringLiteral("s.sql"), itSQLFile);
        script->SaveTextToFile(QStringLiteral("original text"));
        tree->Save();
    }
};

} // namespace

TEST(ScriptVersions, UnversionedScriptActsAsVersionOne)
{
    Versioned v;
    const TScriptVersionHolder& h = v.script->VersionHolder();
    EXPECT_EQ(h.VersionCount(), 1);
    EXPECT_EQ(h.ActualVersionNo(), 1);
    EXPECT_EQ(h.ActualVersionSeqNmb(), 1);
    EXPECT_TRUE(h.PostedToDB());
    EXPECT_EQ(h.ActualVersionFileName(), QStringLiteral("00000002.txt"));
    EXPECT_EQ(v.script->GetVersion(), QStringLiteral("Original"));
}

TEST(ScriptVersions, FirstAddKeepsTheOriginal)
{
    Versioned v;
    TScriptVersionHolder& h = v.script->VersionHolder();
    const int idx = h.AddNewVersion(QStringLiteral("Second"), QStringLiteral("second text"));
    EXPECT_EQ(idx, 1);
    ASSERT_EQ(h.Versions.size(), 2);
    EXPECT_EQ(h.Versions[0].Comments, QStringLiteral("Original version"));
    EXPECT_EQ(h.Versions[0].VerFileName, QStringLiteral("00000002.txt"));
    EXPECT_EQ(h.Versions[1].Comments, QStringLiteral("Second"));
    EXPECT_EQ(h.Versions[1].VerFileName, QStringLiteral("00000002.2"));
    EXPECT_EQ(h.ActualVersionNo(), 2);
    EXPECT_EQ(v.script->VerInfo(), viVersioned);
    EXPECT_EQ(v.script->FileName(), QStringLiteral("00000002.2"));
    EXPECT_EQ(readAll(v.work() + QStringLiteral("00000002.2.tmp")), QStringLiteral("second text"));
    EXPECT_EQ(v.tree->State(), tsDirty);
    EXPECT_EQ(v.script->LoadTextFromFile(1), QStringLiteral("original text\r\n"));
    EXPECT_EQ(v.script->LoadTextFromFile(2), QStringLiteral("second text"));

    ASSERT_TRUE(v.tree->Save());
    EXPECT_EQ(readAll(v.work() + QStringLiteral("00000002.2")), QStringLiteral("second text"));
    EXPECT_FALSE(QFileInfo::exists(v.work() + QStringLiteral("00000002.2.tmp")));
    v.tree->CloseProject();

    mtest::Raw raw(v.path);
    const auto rows = raw.rows(QStringLiteral(
        "SELECT VERSION_NO, ACTUAL, COMMENTS, FILENAME FROM ScriptVersions WHERE CODEID = 2 ORDER BY VERSION_NO"));
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0][2].toString(), QStringLiteral("Original version"));
    EXPECT_EQ(rows[0][1].toInt(), 0);
    EXPECT_EQ(rows[1][2].toString(), QStringLiteral("Second"));
    EXPECT_EQ(rows[1][1].toInt(), 1);
    EXPECT_EQ(raw.scalar(QStringLiteral("SELECT VER_INFO FROM FileTree WHERE rowid = 2")).toInt(), int(viVersioned));
}

TEST(ScriptVersions, DeletedLastVersionNumberIsReusedAndItsFileSurvives)
{
    Versioned v;
    TScriptVersionHolder& h = v.script->VersionHolder();
    h.AddNewVersion(QStringLiteral("two"), QStringLiteral("2"));
    h.AddNewVersion(QStringLiteral("three"), QStringLiteral("3"));
    ASSERT_TRUE(v.tree->Save());
    ASSERT_TRUE(QFileInfo::exists(v.work() + QStringLiteral("00000002.3")));

    EXPECT_TRUE(h.DeleteVersionNo(3));
    EXPECT_FALSE(h.DeleteVersionNo(3));
    EXPECT_EQ(h.Versions.size(), 2);
    EXPECT_EQ(v.script->VerInfo(), viNotLastActual); // no version is actual any more
    EXPECT_GE(v.tree->DeletionQueue().indexOf(v.work() + QStringLiteral("00000002.3")), 0);

    h.AddNewVersion(QStringLiteral("three again"), QStringLiteral("3 again"));
    EXPECT_EQ(h.Versions.last().VersionNo, 3);
    EXPECT_LT(v.tree->DeletionQueue().indexOf(v.work() + QStringLiteral("00000002.3")), 0);
    v.tree->SetProjectModifiedFlag(false);
    ASSERT_TRUE(v.tree->Save());
    EXPECT_EQ(readAll(v.work() + QStringLiteral("00000002.3")), QStringLiteral("3 again"));
    v.tree->CloseProject();

    TMySQLTree again(v.dir, &mtest::prefs());
    ASSERT_TRUE(again.Open(v.path));
    TSQLItem* s = again.IndexOf(2, false);
    ASSERT_TRUE(s);
    EXPECT_TRUE(s->VersionHolder().Loaded());
    EXPECT_EQ(s->VersionHolder().VersionCount(), 3);
    EXPECT_EQ(s->VersionHolder().ActualVersionComments(), QStringLiteral("three again"));
    EXPECT_EQ(s->LoadTextFromFile(3), QStringLiteral("3 again"));
    EXPECT_EQ(TMySQLTree::GetProjectItemImageIndex(again.TreeView(), s->ProjectTreeItem()), 3);
}

TEST(ScriptVersions, ActualVersionEmptyTextAndCaptions)
{
    Versioned v;
    TScriptVersionHolder& h = v.script->VersionHolder();
    h.AddNewVersion(QStringLiteral("two"), QString());
    EXPECT_EQ(readAll(v.work() + QStringLiteral("00000002.2.tmp")), QStringLiteral("\r\n"));
    EXPECT_EQ(v.script->StoredLinesCount(), 1);
    h.AddNewVersion(QStringLiteral("three"), QStringLiteral("x"));
    ASSERT_TRUE(v.tree->Save());

    h.SetActualVersionNo(1);
    EXPECT_EQ(v.script->VerInfo(), viNotLastActual);
    EXPECT_EQ(h.Versions[0].DBStatus, svsModified);
    EXPECT_EQ(h.Versions[2].DBStatus, svsModified);
    EXPECT_EQ(h.Versions[1].DBStatus, svsSaved);
    h.SaveToDB();
    EXPECT_TRUE(h.PostedToDB());

    v.tree->SetState(tsSaved);
    h.SetCommentsForVersionNo(2, QStringLiteral("two"));
    EXPECT_EQ(v.tree->State(), tsSaved);
    h.SetCommentsForVersionNo(2, QStringLiteral("zwei"));
    EXPECT_EQ(v.tree->State(), tsDirty);
    EXPECT_EQ(h.Versions[1].DBStatus, svsModified);
}

TEST(ScriptVersions, CancelDropsOnlyWorkingCopies)
{
    Versioned v;
    TScriptVersionHolder& h = v.script->VersionHolder();
    h.AddNewVersion(QStringLiteral("two"), QStringLiteral("2"));
    ASSERT_TRUE(QFileInfo::exists(v.work() + QStringLiteral("00000002.2.tmp")));
    v.script->CancelTmpScriptChanges();
    EXPECT_FALSE(QFileInfo::exists(v.work() + QStringLiteral("00000002.2.tmp")));
    EXPECT_TRUE(QFileInfo::exists(v.work() + QStringLiteral("00000002.txt")));
    EXPECT_FALSE(h.ActualVersionUseTmpScriptFile());
}

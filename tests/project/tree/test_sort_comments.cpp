// The sort order of project tree items and its registry settings; the user
// comments files in the work folder.
#include "TreeTestSupport.h"

#include "platform/registry/Registry.h"
#include "project/tree/TreeSort.h"
#include "project/tree/UserComments.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace tw;

namespace {

QStringList captions(const TProjectTreeItem* n)
{
    QStringList l;
    for (int i = 0; i < n->Count(); ++i)
        l << n->Child(i)->Text;
    return l;
}

QByteArray bytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

} // namespace

TEST(TreeSort, FoldersFirstStatusWordsAndDirection)
{
    ttest::Project p;
    ASSERT_TRUE(p.tree);
    TProjectTreeItem* r = p.root();
    p.add(r, QStringLiteral("ok.sql"), itSQLFile, QStringLiteral("00Y"));
    p.add(r, QStringLiteral("b_err.sql"), itSQLFile, QStringLiteral("06Y"));
    p.add(r, QStringLiteral("zfolder"), itFolder);
    p.add(r, QStringLiteral("mod.sql"), itSQLFile, QStringLiteral("05Y00Y"));
    p.add(r, QStringLiteral("a_err.sql"), itSQLFile, QStringLiteral("02Y"));
    p.add(r, QStringLiteral("na.sql"), itSQLFile, QStringLiteral("07Y"));
    p.add(r, QStringLiteral("new.sql"), itSQLFile, QStringLiteral("04Y"));
    p.add(r, QStringLiteral("skip.sql"), itSQLFile, QStringLiteral("03Y"));
    p.add(r, QStringLiteral("Afolder"), itFolder);
    p.add(r, QStringLiteral("warn.sql"), itSQLFile, QStringLiteral("01Y"));

    SortProjectTreeItems(r, sbStatusAndName, sdAscending);
    EXPECT_EQ(captions(r), (QStringList{"Afolder", "zfolder", "a_err.sql", "b_err.sql", "mod.sql", "na.sql", "new.sql",
                                        "ok.sql", "warn.sql", "skip.sql"}));
    SortProjectTreeItems(r, sbName, sdDescending);
    EXPECT_EQ(captions(r), (QStringList{"zfolder", "Afolder", "warn.sql", "skip.sql", "ok.sql", "new.sql", "na.sql",
                                        "mod.sql", "b_err.sql", "a_err.sql"}));

    // Equal status and name compare equal; a node without item leaves the result.
    ProjectTreeSortOpts() = {sbStatusAndName, sdDescending};
    int result = 7;
    CompareProjectTreeItems(r->Child(2), r->Child(2), result);
    EXPECT_EQ(result, 0);
    TProjectTreeView bare;
    TProjectTreeItem* plain = bare.AddItem(nullptr, QStringLiteral("x"));
    result = 7;
    CompareProjectTreeItems(plain, r->Child(0), result);
    EXPECT_EQ(result, 7);
    EXPECT_LT(CompareText(QStringLiteral("abc"), QStringLiteral("ABD")), 0);
    EXPECT_NE(CompareText(QStringLiteral("\u00e9"), QStringLiteral("\u00c9")), 0); // ASCII letters only
}

TEST(TreeSort, RegistrySettings)
{
    reg::Registry r;
    r.DeleteKey(QStringLiteral("\\Software\\Tarnwell\\Sort"));
    int by = 5, dir = 5;
    LoadSortSettings(by, dir);
    EXPECT_EQ(by, 0);
    EXPECT_EQ(dir, 0);
    ASSERT_TRUE(r.OpenKey(QStringLiteral("\\Software\\Tarnwell\\Sort"), true));
    r.WriteInteger(QStringLiteral("Direction"), 1);
    r.CloseKey();
    LoadSortSettings(by, dir);
    EXPECT_EQ(by, int(sbName));
    EXPECT_EQ(dir, int(sdDescending));
    SaveSortSettings(2, 0);
    LoadSortSettings(by, dir);
    EXPECT_EQ(by, 2);
    EXPECT_EQ(dir, 0);
    ASSERT_TRUE(r.OpenKey(QStringLiteral("\\Software\\Tarnwell\\Sort"), false));
    EXPECT_EQ(r.GetDataType(QStringLiteral("Sort By")), reg::DataType::Integer);
}

TEST(UserComments, FirstEditCopiesSecondWritesAndProjectCommentFile)
{
    ttest::Project p;
    ASSERT_TRUE(p.tree);
    TProjectTreeItem* node = p.add(p.root(), QStringLiteral("pkg.sql"), itSQLFile);
    ASSERT_TRUE(p.tree->Save());
    ASSERT_EQ(p.tree->State(), tsSaved);
    TSQLItem* item = node->Data();
    const QString base = item->GetFileFullName();
    EXPECT_EQ(UserCommentsBase(*p.tree, node), base);
    {
        QFile f(base + ".ucm");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old\r\n");
    }
    const QByteArray saved = bytes(base + ".ucm");

    TCommentMemo memo;
    memo.Lines = QStringList{QStringLiteral("first")};
    SaveItemUserComments(*p.tree, node, memo); // not modified: nothing
    EXPECT_FALSE(QFileInfo::exists(base + ".ucm.tmp"));

    memo.Modified = true;
    memo.Lines = QStringList{QStringLiteral("caf\u00e9"), QStringLiteral("two")};
    SaveItemUserComments(*p.tree, node, memo);
    EXPECT_TRUE(item->UseTmpCommentsFile);
    EXPECT_FALSE(memo.Modified);
    EXPECT_EQ(p.tree->State(), tsDirty);
    EXPECT_EQ(bytes(base + ".ucm"), saved);
    const QByteArray written = bytes(base + ".ucm.tmp");
    EXPECT_TRUE(written.startsWith("caf\xe9")) << written.toStdString(); // the 8-bit code page
    EXPECT_TRUE(written.contains("two"));

    // The second edit writes the pending copy again, without copying.
    QFile::remove(base + ".ucm");
    memo.Modified = true;
    memo.Lines = QStringList{QStringLiteral("second")};
    SaveItemUserComments(*p.tree, node, memo);
    EXPECT_FALSE(QFileInfo::exists(base + ".ucm"));
    EXPECT_TRUE(bytes(base + ".ucm.tmp").startsWith("second"));

    TCommentMemo loaded;
    loaded.FontColor = 0;
    LoadItemUserComments(*p.tree, node, loaded);
    EXPECT_EQ(loaded.Lines, QStringList{QStringLiteral("second")});
    EXPECT_EQ(loaded.FontColor, clWindowText);

    // Emptying the memo clears the comment instead of keeping the old one.
    memo.Modified = true;
    memo.Lines.clear();
    SaveItemUserComments(*p.tree, node, memo);
    EXPECT_EQ(bytes(base + ".ucm.tmp"), QByteArray());
    LoadItemUserComments(*p.tree, node, loaded);
    EXPECT_TRUE(loaded.Lines.isEmpty());

    // The project's own comment.
    TCommentMemo project;
    project.Modified = true;
    project.Lines = QStringList{QStringLiteral("about the project")};
    SaveItemUserComments(*p.tree, nullptr, project);
    QString work = p.tree->WorkDirectory();
    if (!work.endsWith('/'))
        work += '/';
    EXPECT_EQ(UserCommentsBase(*p.tree, nullptr), work + "00000000");
    EXPECT_TRUE(p.tree->UseTmpCommentsFile);
    EXPECT_TRUE(bytes(work + "00000000.ucm.tmp").startsWith("about the project"));

    // The save makes the pending copies permanent.
    ASSERT_TRUE(p.tree->Save());
    EXPECT_FALSE(item->UseTmpCommentsFile);
    EXPECT_EQ(bytes(base + ".ucm"), QByteArray());
    EXPECT_TRUE(bytes(work + "00000000.ucm").startsWith("about the project"));
}

// Putting items into the recycle bin, restoring them with name conflicts,
// the bin across reopening, and emptying it.
#include "ModelTestSupport.h"

#include "project/model/RecycleBin.h"

#include <gtest/gtest.h>

using namespace tw;

namespace {

struct Binned {
    mtest::CapturedBoxes boxes;
    QString dir = mtest::newDir();
    QString path = dir + QStringLiteral("/r.tpj");
    std::unique_ptr<TMySQLTree> tree = mtest::newProject(path);
    std::unique_ptr<TProjectRecycleBin> bin;
    TSQLItem* folder = nullptr;
    Binned()
    {
        folder = mtest::addItem(*tree, mtest::root(*tree), QStringLiteral("F"), itFolder);
        for (const char* n : {"A", "B"})
            mtest::addItem(*tree, folder->ProjectTreeItem(), QLatin1String(n), itSQLFile)
                ->SaveTextToFile(QStringLiteral("select 1 from dual;"));
        tree->Save();
        bin = std::make_unique<TProjectRecycleBin>(tree->TreeView());
        bin->Initialize(tree.get());
    }
    TProjectTreeItem* node(const char* caption) { return mtest::findNode(*tree, QLatin1String(caption)); }
};

} // namespace

TEST(RecycleBin, PutAndRestoreToTheOriginalFolder)
{
    Binned b;
    EXPECT_TRUE(b.bin->IsEmpty());
    EXPECT_TRUE(b.bin->Root()->Hidden);
    EXPECT_EQ(b.bin->Root()->Data()->CodeID(), -2);
    TProjectTreeItem* a = b.node("A");
    b.bin->Put(a);
    EXPECT_EQ(a->Parent(), b.bin->Root());
    EXPECT_TRUE(a->Data()->IsDeleted());
    EXPECT_EQ(a->Data()->OriginPath(), QStringLiteral("r\\F"));
    EXPECT_EQ(b.bin->Count(), 1);
    EXPECT_THROW(b.bin->Put(b.bin->Root()), EProgrammerNotFound);

    b.bin->Restore({a}, nullptr);
    EXPECT_EQ(a->Parent(), b.folder->ProjectTreeItem());
    EXPECT_FALSE(a->Data()->IsDeleted());
    EXPECT_TRUE(a->Data()->OriginPath().isEmpty());
    ASSERT_FALSE(b.boxes.texts.isEmpty());
    EXPECT_EQ(b.boxes.texts.last(), QStringLiteral("<html><p>1 item has been restored successfully.</p>"));
}

TEST(RecycleBin, RenamedOriginalFolderFailsAndConflictsGetFreeNames)
{
    Binned b;
    TProjectTreeItem* a = b.node("A");
    b.bin->Put(a);
    b.folder->ProjectTreeItem()->Text = QStringLiteral("Renamed");
    b.bin->Restore({a}, nullptr);
    EXPECT_EQ(a->Parent(), b.bin->Root());
    EXPECT_EQ(b.boxes.texts.last(), QStringLiteral("<html><p>1 item has failed to restore.</p>"));

    // Two nodes named B into a folder holding B, "Rename" for all.
    TProjectTreeItem* b1 = b.node("B");
    TProjectTreeItem* extra = b.folder->ProjectTreeItem()->AddChild(QStringLiteral("B"));
    new TSQLItem(extra, b.tree.get(), itSQLFile);
    extra->Data()->UpdateItemInProjectDB();
    b.bin->Put({b1, extra});
    mtest::addItem(*b.tree, b.folder->ProjectTreeItem(), QStringLiteral("B"), itSQLFile);
    int asked = 0;
    b.bin->AskNameConflict = [&asked](bool single, TProjectTreeItem*) {
        ++asked;
        EXPECT_FALSE(single);
        return TProjectRecycleBin::ncRenameAll;
    };
    b.bin->Restore({b1, extra}, b.folder->ProjectTreeItem());
    EXPECT_EQ(asked, 1);
    QStringList names;
    for (int i = 0; i < b.folder->ProjectTreeItem()->Count(); ++i)
        names << b.folder->ProjectTreeItem()->Child(i)->Text;
    names.sort();
    EXPECT_EQ(names, (QStringList{QStringLiteral("B"), QStringLiteral("B (1)"), QStringLiteral("B (2)")}));

    // Cancelling at the first conflict handles nothing and shows no box.
    b.bin->Put(b.node("B (1)"));
    mtest::addItem(*b.tree, b.folder->ProjectTreeItem(), QStringLiteral("B (1)"), itSQLFile);
    b.bin->AskNameConflict = [](bool single, TProjectTreeItem*) {
        EXPECT_TRUE(single);
        return TProjectRecycleBin::ncCancel;
    };
    const int boxes = int(b.boxes.texts.size());
    b.bin->Restore({b.bin->Root()->Child(b.bin->Count() - 1)}, b.folder->ProjectTreeItem());
    EXPECT_EQ(b.boxes.texts.size(), boxes);
}

TEST(RecycleBin, ContentSurvivesReopeningAndEmptyingPurges)
{
    Binned b;
    b.bin->Put(b.node("A"));
    b.tree->SetProjectModifiedFlag(false);
    ASSERT_TRUE(b.tree->Save());
    b.bin.reset();
    b.tree->CloseProject();

    TMySQLTree again(b.dir, &mtest::prefs());
    ASSERT_TRUE(again.Open(b.path));
    EXPECT_EQ(mtest::findNode(again, QStringLiteral("A")), nullptr);
    TProjectRecycleBin bin(again.TreeView());
    bin.Initialize(&again);
    ASSERT_EQ(bin.Count(), 1);
    EXPECT_EQ(bin.Root()->Child(0)->Text, QStringLiteral("A"));
    const int codeId = bin.Root()->Child(0)->Data()->CodeID();
    ASSERT_TRUE(QFileInfo::exists(b.dir + QStringLiteral("/r/") + CodeIdToFileName(codeId)));

    mtest::CapturedBoxes yes;
    yes.answer = mrYes;
    bin.Empty();
    EXPECT_TRUE(bin.IsEmpty());
    EXPECT_TRUE(yes.texts.first().contains(QStringLiteral("all items in the Recycle Bin")));
    ASSERT_TRUE(again.Save());
    again.CloseProject();
    mtest::Raw raw(b.path);
    EXPECT_EQ(raw.scalar(QStringLiteral("SELECT COUNT(*) FROM FileTree WHERE rowid = %1").arg(codeId)).toInt(), 0);
    EXPECT_FALSE(QFileInfo::exists(b.dir + QStringLiteral("/r/") + CodeIdToFileName(codeId)));
}

TEST(RecycleBin, ConflictQuestionEscapesTheItemName)
{
    Binned b;
    TProjectTreeItem* a = b.node("A");
    a->Text = QStringLiteral("A<b>&");
    b.bin->Put(a);
    mtest::addItem(*b.tree, b.folder->ProjectTreeItem(), QStringLiteral("A<b>&"), itSQLFile);
    b.bin->Restore({a}, b.folder->ProjectTreeItem());
    bool asked = false;
    for (const QString& t : b.boxes.texts)
        if (t.startsWith(QStringLiteral("<html><p>Item ")))
            asked = (t == QStringLiteral("<html><p>Item \"A&lt;b&gt;&amp;\" already exists in the destination</p>"));
    EXPECT_TRUE(asked);
}

// Files a project open refuses, each with its own message; a refused open
// leaves nothing open.
#include "ModelTestSupport.h"

#include "project/database/AnalysisDatabase.h"
#include "project/model/ProjectFileLock.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace tw;

namespace {

QString madeProject(const QString& name = QStringLiteral("p.tpj"))
{
    const QString path = mtest::newDir() + QLatin1Char('/') + name;
    auto t = mtest::newProject(path);
    EXPECT_TRUE(t);
    t->CloseProject();
    return path;
}

} // namespace

TEST(ProjectOpen, RejectedFilesGiveTheirMessages)
{
    struct Case {
        const char* what;
        std::function<QString()> make;
        QString expected;
    };
    const QList<Case> cases = {
        {"read-only",
         [] {
             const QString p = madeProject();
             ::chmod(QFile::encodeName(p).constData(), 0444);
             return p;
         },
         QStringLiteral("Project file %1 is readonly and cannot be opened")},
        {"missing", [] { return mtest::newDir() + QStringLiteral("/none.tpj"); },
         QStringLiteral("Project file %1 is readonly and cannot be opened")},
        {"14 bytes",
         [] {
             const QString p = mtest::newDir() + QStringLiteral("/short.tpj");
             QFile f(p);
             f.open(QIODevice::WriteOnly);
             f.write("SQLite format ");
             return p;
         },
         QStringLiteral("Wrong project file format")},
        {"text file",
         [] {
             const QString p = mtest::newDir() + QStringLiteral("/text.tpj");
             QFile f(p);
             f.open(QIODevice::WriteOnly);
             f.write("select 1 from dual; -- not a project at all\n");
             return p;
         },
         QStringLiteral("Wrong project file format")},
        {"newer version",
         [] {
             const QString p = madeProject();
             mtest::Raw(p).exec(QStringLiteral("UPDATE ProjectInfo SET PROJECT_VERSION = 3"));
             return p;
         },
         QStringLiteral("This project created by newer version of Tarnwell. Current version cannot open this project.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = c.make();
        mtest::CapturedBoxes boxes;
        CommandLineJobState() = TCommandLineJobState{true, false, 0};
        TMySQLTree t(QFileInfo(path).path(), &mtest::prefs());
        EXPECT_FALSE(t.Open(path));
        ASSERT_EQ(boxes.texts.size(), 1);
        const QString expected = c.expected.contains(QLatin1String("%1")) ? c.expected.arg(path) : c.expected;
        EXPECT_EQ(boxes.texts.first(), expected);
        EXPECT_EQ(CommandLineJobState().ExitCode & 0x8010, 0x8010);
        EXPECT_EQ(t.AnalysisDatabase(), nullptr);
        EXPECT_TRUE(t.ProjectName().isEmpty());
        EXPECT_EQ(t.TreeView()->TopCount(), 0);
        CommandLineJobState() = TCommandLineJobState{};
    }
}

TEST(ProjectOpen, NewerProjectIsNotUpgradedOrWritten)
{
    const QString path = madeProject();
    mtest::Raw(path).exec(QStringLiteral("UPDATE ProjectInfo SET PROJECT_VERSION = 3; DELETE FROM info;"));
    mtest::CapturedBoxes boxes;
    TMySQLTree t(QFileInfo(path).path(), &mtest::prefs());
    EXPECT_FALSE(t.Open(path));
    mtest::Raw raw(path);
    EXPECT_EQ(raw.scalar(QStringLiteral("SELECT COUNT(*) FROM info")).toInt(), 0);
    EXPECT_EQ(raw.scalar(QStringLiteral("SELECT COUNT(*) FROM FileTree")).toInt(), 1);
}

TEST(ProjectOpen, SecondInstanceIsRefusedUntilTheFirstCloses)
{
    const QString path = madeProject(QStringLiteral("Sales.tpj"));
    mtest::CapturedBoxes boxes;
    TMySQLTree first(QFileInfo(path).path(), &mtest::prefs());
    ASSERT_TRUE(first.Open(path));
    TMySQLTree second(QFileInfo(path).path(), &mtest::prefs());
    EXPECT_FALSE(second.Open(path));
    ASSERT_EQ(boxes.texts.size(), 1);
    EXPECT_EQ(boxes.texts.first(),
              QStringLiteral("<html><p>The project \"Sales\" cannot be opened because it is currently loaded and used "
                             "in another instance of <font nowrap=\"yes\">Tarnwell</font>.</p>"));
    // The first instance's connection still works: its locks were not touched.
    ASSERT_TRUE(first.AnalysisDatabase());
    EXPECT_NO_THROW(first.AnalysisDatabase()->_DB.ExecSQL(QStringLiteral("UPDATE ProjectInfo SET CREATED = 1")));
    first.CloseProject();
    EXPECT_TRUE(second.Open(path));
    EXPECT_TRUE(QFileInfo::exists(TProjectFileLock::LockFileName(path)));
}

TEST(ProjectOpen, MissingProjectRowIsInserted)
{
    const QString path = madeProject();
    mtest::Raw(path).exec(QStringLiteral("DELETE FROM FileTree"));
    mtest::CapturedBoxes boxes;
    TMySQLTree t(QFileInfo(path).path(), &mtest::prefs());
    ASSERT_TRUE(t.Open(path));
    TSQLItem* root = mtest::root(t)->Data();
    EXPECT_EQ(root->ItemType(), itProject);
    EXPECT_GT(root->CodeID(), 0);
    EXPECT_EQ(root->ParentRowid(), -1);
}

TEST(ProjectOpen, EmptyNamesAndShortStoredFlags)
{
    const QString path = madeProject();
    {
        mtest::Raw raw(path);
        raw.exec(QStringLiteral(
            "INSERT INTO FileTree (PARENT_ROWID, NAME, ITEM_TYPE, FILE_NAME, STORED_FLAGS, DELETED) VALUES "
            "(0, '  ', 2, '00000002.txt', '1', 0), (0, '', 2, '00000003.txt', '000000', 0)"));
    }
    mtest::CapturedBoxes boxes;
    TMySQLTree t(QFileInfo(path).path(), &mtest::prefs());
    ASSERT_TRUE(t.Open(path));
    TProjectTreeItem* r = mtest::root(t);
    ASSERT_EQ(r->Count(), 2);
    EXPECT_EQ(r->Child(0)->Text, QStringLiteral("Unnamed 1"));
    EXPECT_EQ(r->Child(1)->Text, QStringLiteral("Unnamed 2"));
    TSQLItem* blank = t.IndexOf(2, false);
    ASSERT_TRUE(blank);
    EXPECT_EQ(blank->StoredFlags(), QStringLiteral("100000"));
    EXPECT_TRUE(blank->CRUDHaveInvalid());
}

TEST(ProjectOpen, FileTreeQueryPieces)
{
    TMySQLTree::TFileTreeQueryOptions o;
    EXPECT_TRUE(TMySQLTree::BuildFileTreeQuery(o).endsWith(
        QStringLiteral("WHERE ( PARENT_ROWID = -1 ) ORDER BY ITEM_TYPE, NAME ASC")));
    TSQLItem* bin = TSQLItem::Create2(nullptr, nullptr, itRecycleBin);
    bin->SetCodeID(-2);
    o.Parent = bin;
    o.ExcludeCanvas = true;
    o.SortBy = 2;
    o.SortDir = 1;
    EXPECT_TRUE(TMySQLTree::BuildFileTreeQuery(o).endsWith(QStringLiteral(
        "WHERE ( PARENT_ROWID = -2 ) AND ( DELETED = 1 ) AND ( ITEM_TYPE NOT IN (5, 9) ) ORDER BY ITEM_TYPE, "
        "LAST_MODIFIED DESC")));
    delete bin;
}

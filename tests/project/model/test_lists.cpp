// The recent-projects list in the registry, numbered file copies, and the
// bulk availability flags.
#include "ModelTestSupport.h"

#include "platform/registry/Registry.h"
#include "project/database/AnalysisDatabase.h"
#include "project/model/BulkBitFlags.h"
#include "project/model/MRUList.h"
#include "project/model/ProjectAux.h"

#include <gtest/gtest.h>

using namespace tw;

namespace {

void touch(const QString& path)
{
    QFile f(path);
    f.open(QIODevice::WriteOnly);
}

} // namespace

TEST(RecentProjects, KeepsThirtyMostRecentFirst)
{
    TMRUList l;
    for (int i = 1; i <= 31; ++i)
        l.Add(QStringLiteral("/p/%1.tpj").arg(i));
    EXPECT_EQ(l.count(), 30);
    EXPECT_EQ(l[0], QStringLiteral("/p/31.tpj"));
    EXPECT_EQ(l[29], QStringLiteral("/p/2.tpj"));
    l.Add(QStringLiteral("/P/10.TPJ")); // present: moves to the top, nothing dropped
    EXPECT_EQ(l.count(), 30);
    EXPECT_EQ(l[0], QStringLiteral("/P/10.TPJ"));
    EXPECT_EQ(l.indexOf(QStringLiteral("/p/2.tpj")), 29);
    l.Add(QStringLiteral(" \t "));
    EXPECT_EQ(l.count(), 30);
    l.DeleteItem(QStringLiteral("/p/2.tpj"));
    EXPECT_EQ(l.count(), 29);
    EXPECT_EQ(l.GelLastProjectName(), QStringLiteral("/P/10.TPJ"));
}

TEST(RecentProjects, RoundTripThroughTheRegistry)
{
    const QString dir = mtest::newDir();
    TMRUList& l = ProjectsMRUList();
    l.clear();
    for (int i = 1; i <= 31; ++i) {
        const QString p = dir + QStringLiteral("/p%1.tpj").arg(i);
        touch(p);
        l.Add(p);
    }
    const QStringList saved = l.toQStringList();
    l.SaveToReg();
    {
        reg::Registry r;
        ASSERT_TRUE(r.OpenKey(QStringLiteral("\\Software\\Tarnwell\\Projects"), false));
        EXPECT_EQ(r.GetValueNames().size(), 30);
        EXPECT_EQ(r.ReadString(QStringLiteral("Project0")), saved.first());
        // Values of missing files or of another extension are dropped on loading.
        r.WriteString(QStringLiteral("Project30"), dir + QStringLiteral("/gone.tpj"));
        touch(dir + QStringLiteral("/other.txt"));
        r.WriteString(QStringLiteral("Project31"), dir + QStringLiteral("/other.txt"));
    }
    TMRUList back;
    back.RootKey = QStringLiteral("\\Software\\Tarnwell\\Projects");
    back.ListType = mltProjects;
    back.LoadFromReg();
    EXPECT_EQ(back.toQStringList(), saved);

    // A name without a folder is looked for in the project data folder.
    QDir().mkpath(ProjectDataFolder());
    touch(ProjectDataFolder() + QStringLiteral("bare.tpj"));
    {
        reg::Registry r;
        r.OpenKey(QStringLiteral("\\Software\\Tarnwell\\Projects"), false);
        r.WriteString(QStringLiteral("Project0"), QStringLiteral("bare.tpj"));
    }
    TMRUList bare;
    bare.RootKey = back.RootKey;
    bare.ListType = mltProjects;
    bare.LoadFromReg();
    EXPECT_EQ(bare[0], ProjectDataFolder() + QStringLiteral("bare.tpj"));
    l.clear();
}

TEST(VersionCounter, NumberedCopies)
{
    const QString dir = mtest::newDir();
    for (const char* n : {"a.03", "a.01", "a.02", "b.01"})
        touch(dir + QLatin1Char('/') + QLatin1String(n));
    TVerCounter c;
    c.GetVerInfo2(dir, QStringLiteral("a.txt"));
    ASSERT_EQ(c.Count, 3);
    EXPECT_EQ(c.Numbers[0], 1);
    EXPECT_EQ(c.Numbers[2], 3);
    EXPECT_EQ(c.GetNextNumber(2), 3);
    EXPECT_EQ(c.GetNextNumber(3), 255);
    EXPECT_EQ(c.GetNextNumber(0), 1);
    EXPECT_EQ(c.GetPrevNumber(1), 0);
    EXPECT_EQ(c.GetPrevNumber(3), 2);
    EXPECT_EQ(c.GetLastNumber(), 3);
    c.GetVerInfo2(dir, QStringLiteral("none.txt"));
    EXPECT_EQ(c.Count, 0);
    EXPECT_EQ(c.GetLastNumber(), 0);
    touch(dir + QStringLiteral("/a.0x"));
    EXPECT_THROW(c.GetVerInfo2(dir, QStringLiteral("a.txt")), rtl::EConvertError);
}

TEST(BulkFlags, OneQueryPerKindForAllInvalidItems)
{
    mtest::CapturedBoxes boxes;
    const QString path = mtest::newDir() + QStringLiteral("/b.tpj");
    auto t = mtest::newProject(path);
    TSQLItem* a = mtest::addItem(*t, mtest::root(*t), QStringLiteral("a.sql"), itSQLFile);
    TSQLItem* b = mtest::addItem(*t, mtest::root(*t), QStringLiteral("b.sql"), itSQLFile);
    TSQLItem* c = mtest::addItem(*t, mtest::root(*t), QStringLiteral("c.sql"), itSQLFile);
    TASQLite3DB& db = t->AnalysisDatabase()->_DB;
    db.ExecSQL(QStringLiteral("INSERT INTO Flowcharts (CODEID) VALUES (%1)").arg(a->CodeID()));
    // b is only called from elsewhere.
    db.ExecSQL(QStringLiteral("INSERT INTO Graph (ProjectID, CodeID, Flag) VALUES (0, %1, -1)").arg(c->CodeID()));
    db.ExecSQL(QStringLiteral("INSERT INTO GraphLines (GRAPH_ROWID, TARGET_CODEID) VALUES (last_insert_rowid(), %1)")
                   .arg(b->CodeID()));

    auto& u = t->BulkBitFlagsUpdater();
    EXPECT_FALSE(u.Update(true, 0)); // nothing asked for
    u.FetchFlowchart = true;
    u.FetchCallTree = true;
    a->SetCallTreeAvail(true); // cleared for the collected items
    EXPECT_TRUE(u.Update(true, 0));
    EXPECT_TRUE(a->FlowchartAvail());
    EXPECT_FALSE(a->CallTreeAvail());
    EXPECT_TRUE(b->CallTreeAvail());
    EXPECT_TRUE(c->CallTreeAvail());
    EXPECT_FALSE(b->FlowchartAvail());
    EXPECT_TRUE(a->PostedToDB());

    for (TProjectTreeItem* n : t->TreeView()->AllItems())
        n->Data()->SetBitFlagsValid(true);
    EXPECT_FALSE(u.Update(true, 0));

    // The item-by-item form agrees.
    b->ValidateBitFlags();
    EXPECT_TRUE(b->CallTreeAvail());
    EXPECT_FALSE(b->FlowchartAvail());
    EXPECT_TRUE(b->BitFlagsValid());
}

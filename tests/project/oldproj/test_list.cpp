#include "OldProjTestSupport.h"

#include "platform/registry/Registry.h"
#include "project/oldproj/OldProjectList.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace tw;
using namespace oldprojtest;

namespace {

const char* kSmall = R"({"file": "%1", "projectId": 1, "items": [
  {"level": 0, "caption": "r"}, {"level": 1, "caption": "s.sql", "codeId": 1}],
  "files": {"s.txt": "0123456789"}})";

void makeOld(const QString& dir, const QString& file)
{
    WriteOldProjectFixture(json(QString::fromLatin1(kSmall).arg(file).toUtf8().constData()), dir);
}

void touch(const QString& path)
{
    QFile f(path);
    f.open(QIODevice::WriteOnly);
}

void storeResult(const QString& caption, const QString& result)
{
    reg::Registry reg;
    ASSERT_TRUE(reg.OpenKey(kOldVerProjectConvKey, true));
    reg.WriteString(caption, result);
}

struct Folders {
    TOldProjectListModel m;
    Folders()
    {
        reg::Registry reg;
        reg.DeleteKey(kOldVerProjectConvKey);
        m.FOldPath = freshDir(QStringLiteral("olds"));
        m.FNewPath = freshDir(QStringLiteral("news")) + QLatin1Char('/');
        m.FOldDBPath = QDir(m.FOldPath).filePath("trnw.db");
    }
    int row(const QString& caption) const { return m.FindProjectRow(caption); }
};

} // namespace

TEST(OldProjectList, BuildsOneRowPerBaseNameWithStatesAndColours)
{
    Folders f;
    makeOld(f.m.FOldPath, "a.twp");
    makeOld(f.m.FOldPath, "A.kst");
    for (const char* name : {"failed", "broken", "done", "stale"})
        makeOld(f.m.FOldPath, QString::fromLatin1(name) + ".twp");
    WriteOldProjectFixture(json(R"({"file": "v3.twp", "version": 3, "itemCount": 4})"), f.m.FOldPath);
    storeResult("failed", "Failed - 01.02.2026 10:00");
    storeResult("broken", "Broken off");
    storeResult("done", "OK - 01.02.2026 10:00");
    storeResult("stale", "OK - 01.02.2026 10:00"); // its new project is gone
    for (const char* name : {"failed", "broken", "done"})
        touch(f.m.FNewPath + name + ".tpj");

    f.m.BuildProjectList();
    QStringList captions;
    for (const auto& r : f.m.Rows)
        captions << r.Caption;
    EXPECT_EQ(captions, QStringList({"a", "broken", "done", "failed", "stale"}));
    const TOldProjectRow& a = f.m.Rows[f.row("a")];
    EXPECT_EQ(a.Columns[3], "a.twp");
    EXPECT_EQ(a.Columns[0], "2");
    EXPECT_EQ(a.Columns[5], "1");
    EXPECT_EQ(a.Columns[4].toLongLong(), QFileInfo(QDir(f.m.FOldPath).filePath("a.twp")).size() + 10);

    struct Expect {
        const char* caption;
        TConversionState state;
        TRowColour colour;
        bool ticked;
    } expected[] = {
        {"a", csNotConverted, TRowColour::Default, true},   {"failed", csFailed, TRowColour::Red, false},
        {"broken", csAborted, TRowColour::Default, true},   {"done", csConverted, TRowColour::Blue, false},
        {"stale", csNotConverted, TRowColour::Default, true},
    };
    for (const Expect& e : expected) {
        SCOPED_TRACE(e.caption);
        const TOldProjectRow& r = f.m.Rows[f.row(e.caption)];
        EXPECT_EQ(r.State(), e.state);
        EXPECT_EQ(ColourOfState(r.State()), e.colour);
        EXPECT_EQ(r.Checked, e.ticked);
    }
}

TEST(OldProjectList, SizeSortsByTheHiddenByteCount)
{
    Folders f;
    f.m.AddOldProjectRow("kb.twp", 1, 1024, 0);
    f.m.AddOldProjectRow("gb.twp", 1, 2LL << 30, 0);
    f.m.AddOldProjectRow("bytes.twp", 1, 900, 0);
    f.m.AddOldProjectRow("mb.twp", 1, 999LL << 20, 0);
    f.m.Sort(2, true);
    QStringList order, sizes;
    for (const auto& r : f.m.Rows) {
        order << r.Caption;
        sizes << r.Columns[1];
    }
    EXPECT_EQ(order, QStringList({"bytes", "kb", "mb", "gb"}));
    EXPECT_EQ(sizes, QStringList({"900 Bytes", "1 KB", "999 MB", "2 GB"}));
}

TEST(OldProjectList, ConvertTakesVisibleTickedRowsAndCountsOnlyConversions)
{
    Folders f;
    makeOld(f.m.FOldPath, "fresh.twp");
    makeOld(f.m.FOldPath, "old.twp");
    storeResult("old", "OK - earlier");
    touch(f.m.FNewPath + "old.tpj");
    f.m.BuildProjectList();
    f.m.CheckAll(true);
    f.m.ApplyProjectFilter(2); // Show Not Imported Only
    EXPECT_TRUE(f.m.Rows[f.row("old")].Hidden);
    EXPECT_EQ(f.m.GetCheckedProjectCount(), 1);
    QStringList finished;
    f.m.FinishedBox = [&](const QString& t) {
        finished << t;
        return false;
    };
    f.m.ConvertActionExecute();
    EXPECT_TRUE(f.m.Rows[f.row("fresh")].Columns[2].startsWith("OK - "));
    EXPECT_EQ(f.m.Rows[f.row("old")].Columns[2], "OK - earlier");
    EXPECT_TRUE(f.m.Rows[f.row("old")].Checked);
    EXPECT_EQ(finished, QStringList{"Import and conversion finished"});

    // Declining the name question for an existing project skips it: the
    // stored result stays and nothing counts as converted.
    f.m.ApplyProjectFilter(0);
    f.m.CheckAll(false);
    f.m.Rows[f.row("fresh")].Checked = true;
    const QString before = f.m.Rows[f.row("fresh")].Columns[2];
    f.m.ConvertHooks.AskYesNo = [](const QString&) { return false; };
    finished.clear();
    f.m.ConvertActionExecute();
    EXPECT_EQ(f.m.Rows[f.row("fresh")].Columns[2], before);
    EXPECT_EQ(f.m.FProjectsConverted, 0);
    EXPECT_EQ(finished, QStringList{"Import and conversion aborted"});
}

TEST(OldProjectList, ABreakMarksTheCurrentRowAbortedAndKeepsTheRest)
{
    Folders f;
    makeOld(f.m.FOldPath, "one.twp");
    makeOld(f.m.FOldPath, "two.twp");
    f.m.BuildProjectList();
    bool asked = false;
    f.m.ConvertHooks.StageText = [&](const QString& t) {
        if (t.contains("Stage 3 of"))
            asked = true;
    };
    f.m.ConvertHooks.Broken = [&] { return asked; };
    bool finished = false;
    f.m.FinishedBox = [&](const QString&) { return finished = true; };
    f.m.ConvertActionExecute();
    EXPECT_TRUE(f.m.Rows[f.row("one")].Columns[2].startsWith("Aborted - "));
    EXPECT_FALSE(f.m.Rows[f.row("one")].Checked);
    EXPECT_TRUE(f.m.Rows[f.row("two")].Checked);
    EXPECT_TRUE(f.m.Rows[f.row("two")].Columns[2].isEmpty());
    EXPECT_TRUE(QDir(f.m.FNewPath).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
    EXPECT_FALSE(finished);
}

TEST(OldProjectList, DeletionAsksForEveryProjectWithoutAConversion)
{
    Folders f;
    for (const char* name : {"failed", "done", "never"})
        makeOld(f.m.FOldPath, QString::fromLatin1(name) + ".twp");
    storeResult("failed", "Failed - x");
    storeResult("done", "OK - x");
    touch(f.m.FNewPath + "failed.tpj");
    touch(f.m.FNewPath + "done.tpj");
    f.m.BuildProjectList();
    f.m.CheckAll(true);

    // Yes to both general questions ("cancel?" too) deletes nothing.
    f.m.Confirm = [](const QString&) { return true; };
    f.m.DeleteOldProjectsActionExecute();
    EXPECT_EQ(f.m.Rows.size(), 3);

    QStringList askedFor;
    int general = 0;
    f.m.Confirm = [&](const QString& t) {
        if (t.contains("selected"))
            return ++general == 1; // Yes, then No to "cancel?"
        askedFor << t.section("<font size=\"+1\">", 1).section("</font>", 0, 0);
        return false;           // keep every unconverted project
    };
    f.m.DeleteOldProjectsActionExecute();
    askedFor.sort();
    EXPECT_EQ(askedFor, QStringList({"failed", "never"}));
    ASSERT_EQ(f.m.Rows.size(), 2);
    EXPECT_FALSE(QFileInfo::exists(QDir(f.m.FOldPath).filePath("done.twp")));
    EXPECT_FALSE(QFileInfo::exists(QDir(f.m.FOldPath).filePath("done")));
    EXPECT_TRUE(QFileInfo::exists(QDir(f.m.FOldPath).filePath("failed.twp")));
    EXPECT_TRUE(QFileInfo::exists(f.m.FNewPath + "done.tpj"));
    EXPECT_EQ(f.m.ReadConversionResult("done"), "OK - x");
}

TEST(OldProjectList, RecentProjectsGetTheNextFreeNumbers)
{
    Folders f;
    reg::Registry reg;
    reg.DeleteKey("\\Software\\Tarnwell\\Projects");
    ASSERT_TRUE(reg.OpenKey("\\Software\\Tarnwell\\Projects", true));
    for (int i = 0; i < 5; ++i)
        reg.WriteString(QStringLiteral("Project%1").arg(i), QStringLiteral("/p/%1.tpj").arg(i));
    reg.CloseKey();
    QStringList added;
    f.m.AddRecentToMainWindow = [&](const QString& file) { added << file; };
    f.m.AddToRecentProjects({"/p/3.tpj", "/p/new.tpj"});
    ASSERT_TRUE(reg.OpenKeyReadOnly("\\Software\\Tarnwell\\Projects"));
    EXPECT_EQ(reg.GetValueNames().size(), 6);
    EXPECT_EQ(reg.ReadString("Project5"), "/p/new.tpj");
    EXPECT_EQ(added, QStringList{"/p/new.tpj"});
}

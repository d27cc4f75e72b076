// The selection walk: scope, code id lists, selection text, status counters.
#include "SummaryTestSupport.h"

#include "project/model/ItemStatus.h"

using namespace tw;
using stest::Engine;
using stest::Project;

namespace {

struct Tree {
    Project p;
    tw::TProjectTreeItem *f, *sub, *s1, *s2, *s3, *form, *unit, *hidden, *del;
    Tree()
    {
        f = p.add(p.root(), "F", itFolder);
        sub = p.add(f, "Sub", itFolder);
        s1 = p.add(f, "one.sql", itSQLFile);
        s2 = p.add(sub, "two.sql", itSQLFile);
        s3 = p.add(p.root(), "three.sql", itSQLFile);
        form = p.add(p.root(), "M", itOFForm);
        unit = p.add(form, "U", itOFProgUnit);
        hidden = p.add(f, "hidden.sql", itSQLFile);
        del = p.add(f, "gone.sql", itSQLFile);
        hidden->Hidden = true;
        p.tree->TreeView()->FilteredVisibility = true;
        del->Data()->LoadIsDeleted(true);
        SetItemCodeStatus(s1, isWarning, true);
        SetItemCodeStatus(s2, isPreprocessorError, true);
        SetItemCodeStatus(s3, isNotAvail, true);
        SetItemCodeStatus(unit, isModified, true);
    }
};

TEST(SummarySelection, ScopeOfTheSelection)
{
    Tree t;
    struct Case {
        const char* name;
        QList<tw::TProjectTreeItem*> nodes;
        TScope scope;
    };
    const Case cases[] = {
        {"a folder", {t.f}, ssFolder},
        {"a script", {t.s3}, ssScript},
        {"the project", {t.p.root()}, ssProject},
        {"project then folder", {t.p.root(), t.f}, ssProject},
        {"folder then project", {t.f, t.p.root()}, ssProject},
        {"two scripts", {t.s3, t.s1}, ssMixed},
        {"a Forms module", {t.form}, ssMixed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine e(t.p);
        e.fill(t.p, c.nodes, TWidgetGroups{});
        EXPECT_EQ(e.e.QTrendScope(), c.scope);
    }
}

TEST(SummarySelection, WalkListsTextAndStatuses)
{
    Tree t;
    Engine e(t.p);
    // The folder and one of its scripts: the script is listed twice, counted once.
    e.fill(t.p, {t.f, t.s1, t.s3, t.form}, TWidgetGroups{});
    const int i1 = Project::id(t.s1), i2 = Project::id(t.s2), i3 = Project::id(t.s3), iu = Project::id(t.unit);
    EXPECT_EQ(e.e.CurCodeIdList(), (QList<int>{i2, i1, i1, i3, iu}));
    EXPECT_EQ(e.e.CurAggrCodeIdList(), (QList<int>{Project::id(t.form)}));
    EXPECT_EQ(e.e.CurFolderCodeIdList(), (QList<int>{Project::id(t.sub), Project::id(t.f)}));
    const TWidgetsRawData& r = e.e.RawData();
    EXPECT_EQ(r.Project_ScriptCount, 4);
    EXPECT_EQ(r.Project_FolderCount, 3); // F, Sub and the module
    // Warning as OK, preprocessor error as Error, N/A as New.
    EXPECT_EQ(r.Project_ScriptStatuses[isOK], 1);
    EXPECT_EQ(r.Project_ScriptStatuses[isError], 1);
    EXPECT_EQ(r.Project_ScriptStatuses[isNew], 1);
    EXPECT_EQ(r.Project_ScriptStatuses[isModified], 1);
    int total = 0;
    for (int v : r.Project_ScriptStatuses)
        total += v;
    EXPECT_EQ(total, r.Project_ScriptCount);
    EXPECT_TRUE(e.e.HaveAnalyzedScripts());
    // one.sql's parent is selected: no line of its own; extensions hidden.
    EXPECT_EQ(r.Project_TreeSelection, QStringLiteral("F\\*; three; M\\*"));
    EXPECT_TRUE(e.e.CurScriptPathCache().contains(t.s2->FullNameEx("\\")));

    // Only a New script: nothing analysed.
    Engine e2(t.p);
    e2.fill(t.p, {t.s3}, TWidgetGroups{});
    EXPECT_FALSE(e2.e.HaveAnalyzedScripts());
}

TEST(SummarySelection, LockKeepsTheSelectionUntilUnlocked)
{
    Tree t;
    Engine e(t.p);
    e.e.Database = &t.p.db();
    e.e.FillWidgets({t.p.item(t.s3)});
    while (e.e.ThreadActive())
        QCoreApplication::processEvents();
    e.e.SetLocked(true);
    e.e.FillWidgets({t.p.item(t.s1)});
    while (e.e.ThreadActive())
        QCoreApplication::processEvents();
    EXPECT_EQ(e.e.CurCodeIdList(), (QList<int>{Project::id(t.s3)}));
    // Unlocking refills for the tree's selection after the delay.
    e.e.SetLocked(false, [&] { return QList<ISummaryItem*>{t.p.item(t.s1)}; });
    EXPECT_TRUE(e.e.FillPending());
    while (e.e.FillPending() || e.e.ThreadActive()) {
        QThread::msleep(5);
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(e.e.CurCodeIdList(), (QList<int>{Project::id(t.s1)}));
}

} // namespace

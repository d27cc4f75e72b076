// The project tree filter on a small project: the OK conditions, the rule
// filter, the folder passes, removal and the filter object.
#include "TreeTestSupport.h"

#include "project/model/RecycleBin.h"
#include "project/model/ScriptVersions.h"
#include "project/tree/TreeFilter.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace tw;

namespace {

const QString kG1 = QStringLiteral("{11111111-0000-0000-0000-000000000001}");
const QString kG2 = QStringLiteral("{11111111-0000-0000-0000-000000000002}");

bool shown(const TProjectTreeItem* n)
{
    for (; n; n = n->Parent())
        if (n->Hidden)
            return false;
    return true;
}

struct Fixture : ttest::Project {
    TProjectTreeItem* packages = nullptr;
    TProjectTreeItem* okAlerts = nullptr;
    TProjectTreeItem* okPlain = nullptr;
    TProjectTreeItem* warning = nullptr;
    TProjectTreeItem* errors = nullptr;
    TProjectTreeItem* failed = nullptr;
    Fixture()
    {
        packages = add(root(), QStringLiteral("Packages"), itFolder);
        okAlerts = add(packages, QStringLiteral("ok_alerts.sql"), itSQLFile, QStringLiteral("00Y"));
        okPlain = add(packages, QStringLiteral("ok_plain.sql"), itSQLFile, QStringLiteral("00Y"));
        warning = add(packages, QStringLiteral("warn.sql"), itSQLFile, QStringLiteral("01Y"));
        errors = add(root(), QStringLiteral("Errors"), itFolder);
        failed = add(errors, QStringLiteral("failed.sql"), itSQLFile, QStringLiteral("02Y"));
        alert(okAlerts, kG1);
    }
    void statuses(TFilterData& f, bool ok, bool warn, bool both)
    {
        f.StatusesUsed = true;
        f.StatusFlags[isOK] = ok;
        f.StatusFlags[isWarning] = warn;
        f.StatusFlags[isWarningNoWarning] = both;
    }
    void run(const TFilterData& f) { FilterProjectTree(*tree, view(), f, true); }
    // Flags go stale between runs, as after a new analysis.
    void stale()
    {
        for (TProjectTreeItem* n : view()->AllItems())
            if (n->Data())
                n->Data()->SetBitFlagsValid(false);
    }
};

} // namespace

TEST(TreeFilter, OKItemsWithAndWithoutAlerts)
{
    Fixture fx;
    ASSERT_TRUE(fx.tree);
    struct {
        bool warn, both, alertsShown, plainShown;
    } cases[] = {
        {true, false, true, false},
        {false, false, false, true},
        {true, true, true, true},
        {false, true, true, true},
    };
    for (const auto& c : cases) {
        TFilterData f;
        fx.statuses(f, true, c.warn, c.both);
        fx.stale();
        fx.run(f);
        EXPECT_TRUE(fx.view()->FilteredVisibility);
        EXPECT_EQ(!fx.okAlerts->Hidden, c.alertsShown) << c.warn << c.both;
        EXPECT_EQ(!fx.okPlain->Hidden, c.plainShown) << c.warn << c.both;
        EXPECT_EQ(!fx.warning->Hidden, c.warn) << c.warn << c.both;
        EXPECT_TRUE(fx.failed->Hidden);
    }
    // The decision for a single item reads stale flags afresh as well.
    TFilterData f;
    fx.statuses(f, true, true, false);
    fx.stale();
    ApplyFilterToTreeItem(fx.db(), fx.okAlerts, f);
    EXPECT_FALSE(fx.okAlerts->Hidden);
}

TEST(TreeFilter, AutofixAndRuleConditions)
{
    Fixture fx;
    ASSERT_TRUE(fx.tree);
    TFilterData f;
    fx.statuses(f, true, true, true);
    f.OK_Autofix = true;
    fx.run(f);
    EXPECT_FALSE(fx.warning->Hidden);
    EXPECT_TRUE(fx.okAlerts->Hidden);

    // okAlerts: G1 open; okPlain: G2 suppressed only.
    fx.alert(fx.okPlain, kG2, 1);
    TFilterData r;
    fx.statuses(r, true, true, true);
    r.FillRuleGUIDsFromComboBox({{TRulePickerRow::csChecked, QStringLiteral("-1")},
                                 {TRulePickerRow::csChecked, kG2},
                                 {TRulePickerRow::csGrayed, QStringLiteral("{grayed}")},
                                 {TRulePickerRow::csUnchecked, QStringLiteral("{off}")},
                                 {TRulePickerRow::csChecked, kG1}});
    EXPECT_EQ(r.CodeReviewGUIDs(), (QStringList{kG2, kG1}));
    fx.stale();
    fx.run(r);
    EXPECT_FALSE(fx.okAlerts->Hidden);
    EXPECT_TRUE(fx.okPlain->Hidden);
    EXPECT_TRUE(fx.warning->Hidden);
    r.OK_OnlySuppressedCodeReview = true;
    fx.stale();
    fx.run(r);
    EXPECT_TRUE(fx.okAlerts->Hidden); // no suppressed alert
    EXPECT_FALSE(fx.okPlain->Hidden);

    const int code = fx.okPlain->Data()->CodeID();
    EXPECT_FALSE(ItemHasCRAlert(fx.db(), code, kG2, false));
    EXPECT_TRUE(ItemHasCRAlert(fx.db(), code, kG2, true));
    // The GUID is a bound value, never part of the statement.
    EXPECT_FALSE(ItemHasCRAlert(fx.db(), code, QStringLiteral("x' OR '1'='1"), true));
}

TEST(TreeFilter, FolderPassesAndRemoval)
{
    Fixture fx;
    ASSERT_TRUE(fx.tree);
    TProjectRecycleBin bin(fx.view());
    bin.Initialize(fx.tree.get());
    TProjectTreeItem* gone = fx.add(fx.packages, QStringLiteral("gone.sql"), itSQLFile, QStringLiteral("00Y"));
    bin.Put(gone);
    ASSERT_TRUE(gone->Data()->IsDeleted());

    TFilterData f;
    fx.statuses(f, true, true, true);
    fx.run(f);
    EXPECT_TRUE(fx.failed->Hidden);
    EXPECT_FALSE(fx.errors->Hidden); // kept without HideEmptyFolders
    EXPECT_TRUE(bin.Root()->Hidden);
    EXPECT_FALSE(shown(gone));
    f.HideEmptyFolders = true;
    fx.run(f);
    EXPECT_TRUE(fx.errors->Hidden);
    EXPECT_FALSE(fx.packages->Hidden);

    // A visible script brings its hidden folder back.
    fx.errors->Hidden = true;
    fx.failed->Hidden = false;
    EXPECT_TRUE(ShowParentsOfVisibleItems(fx.root()));
    EXPECT_FALSE(fx.errors->Hidden);

    // Empty folders alone are no filter: the filter goes.
    fx.run(f);
    TFilterData only;
    only.HideEmptyFolders = true;
    only.OK_CodeReview = true;
    ProjectTreeQuickFilterKind() = 2;
    fx.run(only);
    EXPECT_FALSE(fx.view()->FilteredVisibility);
    EXPECT_EQ(ProjectTreeQuickFilterKind(), 6);
    EXPECT_FALSE(fx.errors->Hidden);
    EXPECT_FALSE(fx.failed->Hidden);
    EXPECT_TRUE(bin.Root()->Hidden);
    EXPECT_FALSE(shown(gone));
}

TEST(TreeFilter, CheckedOnlyAndMask)
{
    Fixture fx;
    ASSERT_TRUE(fx.tree);
    TFilterData f;
    f.CheckedOnly = true;
    fx.failed->Checked = true;
    fx.run(f);
    EXPECT_FALSE(fx.failed->Hidden);
    EXPECT_FALSE(fx.errors->Hidden);
    EXPECT_FALSE(fx.errors->Checked); // folder boxes are cleared
    EXPECT_TRUE(fx.packages->Hidden);
    EXPECT_TRUE(fx.okPlain->Hidden);

    TFilterData m;
    m.MaskUsed = true;
    m.Mask = QStringLiteral("OK_*");
    fx.run(m);
    EXPECT_FALSE(fx.okAlerts->Hidden);
    EXPECT_TRUE(fx.warning->Hidden);

    // The content test reads the script's actual version; a missing file holds nothing.
    TSQLItem* w = fx.warning->Data();
    {
        QFile file(w->GetFileNameByVersionNo(w->VersionHolder().ActualVersionNo()));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("create package p is\n  g_Limit number;\nend;\n");
    }
    TFilterData c;
    c.ContentUsed = true;
    c.Content = QStringLiteral("G_LIMIT");
    fx.run(c);
    EXPECT_FALSE(fx.warning->Hidden);
    EXPECT_TRUE(fx.okAlerts->Hidden);
}

TEST(TreeFilter, AssignCopiesAndClearLeavesTheSource)
{
    TFilterData src;
    src.StatusesUsed = true;
    src.StatusFlags[isWarningNoWarning] = true;
    src.Mask = QStringLiteral("*.sql");
    src.OK_CallTree = true;
    src.CheckedOnly = true;
    src.SyncFilter_Source = 1;
    src.SyncFilter_Status = 7;
    src.Active = true;
    src.SetCodeReviewGUIDs({kG1, kG2});
    TFilterData copy;
    copy.Assign(src);
    EXPECT_EQ(copy.CodeReviewGUIDs(), src.CodeReviewGUIDs());
    EXPECT_TRUE(copy.StatusFlags[isWarningNoWarning]);
    EXPECT_EQ(copy.Mask, src.Mask);
    EXPECT_TRUE(copy.OK_CallTree && copy.CheckedOnly && copy.Active);
    EXPECT_EQ(copy.SyncFilter_Status, 7);
    copy.Clear();
    EXPECT_TRUE(copy.CodeReviewGUIDs().isEmpty());
    EXPECT_FALSE(copy.StatusesUsed || copy.Active || copy.StatusFlags[isWarningNoWarning]);
    EXPECT_EQ(copy.SyncFilter_Source, 0);
    EXPECT_EQ(src.CodeReviewGUIDs().size(), 2);
    EXPECT_TRUE(src.StatusesUsed && src.Active && src.StatusFlags[isWarningNoWarning]);
    EXPECT_EQ(src.Mask, QStringLiteral("*.sql"));
    EXPECT_EQ(src.SyncFilter_Status, 7);
}

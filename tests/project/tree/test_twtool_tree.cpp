// twtool tree-filter and item-hint on a saved project.
#include "TreeTestSupport.h"

#include <gtest/gtest.h>

using namespace tw;

TEST(TreeTwtool, FilterListsVisibleItemsAndHintShowsTheStatus)
{
    QString path;
    {
        ttest::Project p;
        ASSERT_TRUE(p.tree);
        TProjectTreeItem* pk = p.add(p.root(), QStringLiteral("Packages"), itFolder);
        TProjectTreeItem* a = p.add(pk, QStringLiteral("pkg_a.sql"), itSQLFile, QStringLiteral("00Y"));
        p.add(pk, QStringLiteral("pkg_b.sql"), itSQLFile, QStringLiteral("00Y"));
        TProjectTreeItem* errs = p.add(p.root(), QStringLiteral("Errors"), itFolder);
        p.add(errs, QStringLiteral("bad.sql"), itSQLFile, QStringLiteral("02Y"));
        p.alert(a, QStringLiteral("{G1}"));
        p.tree->SetProjectModifiedFlag(true);
        ASSERT_TRUE(p.tree->Save());
        path = p.dir + QStringLiteral("/p.tpj");
        p.tree->CloseProject();
    }
    QByteArray out, err;
    ASSERT_EQ(twtest::runProgram("twtool", {"tree-filter", path, "--status", "00", "--ok-alert", "--hide-empty"}, &out, &err),
              0)
        << err.toStdString();
    EXPECT_TRUE(out.contains("    pkg_a.sql\t00Y\n")) << out.toStdString();
    EXPECT_FALSE(out.contains("pkg_b.sql"));
    EXPECT_FALSE(out.contains("Errors"));
    EXPECT_TRUE(out.contains("visible 3 of 6\n")) << out.toStdString();

    ASSERT_EQ(twtest::runProgram("twtool", {"tree-filter", path, "--rule", "{G9}", "--status", "00"}, &out), 0);
    EXPECT_FALSE(out.contains("pkg_a.sql"));
    EXPECT_TRUE(out.contains("Errors")); // empty folders stay without --hide-empty
    EXPECT_EQ(twtest::runProgram("twtool", {"tree-filter", path, "--status", "0x"}, &out, &err), 2);

    ASSERT_EQ(twtest::runProgram("twtool", {"item-hint", path, "Errors\\bad.sql"}, &out, &err), 0) << err.toStdString();
    EXPECT_TRUE(out.contains("analysis stopped, parser ERRORS reported")) << out.toStdString();
    EXPECT_EQ(twtest::runProgram("twtool", {"item-hint", path, "Errors\\none.sql"}, &out, &err), 1);
}

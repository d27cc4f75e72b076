// The split and rename dialog, offscreen.
#include "support/TestSupport.h"
#include "ui/dialogs/MessageResponder.h"
#include "ui/splitrename/ScriptSplitRename.h"

#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace tw;

TEST(SplitRenameDialog, ShowsTheRecordsRefusesABadEditAndGrabsAPicture)
{
    ui::TRecordingResponder boxes;
    const QString dir = twtest::scratchDir() + QStringLiteral("/splitdialog");
    QDir(dir).removeRecursively();
    QDir().mkpath(dir);
    QFile f(dir + QStringLiteral("/pkg.sql"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("create or replace package hr.pkg is\n  procedure p;\nend pkg;\n/\n"
            "create or replace package body hr.pkg is\n  procedure p is begin null; end;\nend pkg;\n/\n");
    f.close();
    tw::ui::TFScriptSplitRename d;
    d.WorkspaceFile = dir + QStringLiteral("/Workspace.ini");
    d.core().SourceFileName = d.core().SourceDisplayFileName = dir + QStringLiteral("/pkg.sql");
    d.core().HasLinkedFile = true;
    ASSERT_TRUE(d.Init());
    d.show();
    QTest::qWait(20);
    ASSERT_EQ(d.grid()->topLevelItemCount(), 2);
    EXPECT_EQ(d.grid()->topLevelItem(1)->text(1), QStringLiteral("PACKAGE BODY"));
    EXPECT_EQ(d.splitButton()->text(), QStringLiteral("Split"));
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Split File"));

    const QString before = d.grid()->topLevelItem(1)->text(2);
    d.grid()->topLevelItem(1)->setText(2, d.grid()->topLevelItem(0)->text(2).toLower());
    EXPECT_EQ(d.grid()->topLevelItem(1)->text(2), before); // a duplicate ignoring case is refused
    ASSERT_FALSE(boxes.boxes.isEmpty());
    EXPECT_TRUE(boxes.boxes.last().text.contains(QStringLiteral("Duplicate file name")));

    const QString png = twtest::scratchDir() + QStringLiteral("/split_rename_dialog.png");
    ASSERT_TRUE(d.grab().save(png));
    if (const QString keep = qEnvironmentVariable("TW_KEEP_PNG"); !keep.isEmpty()) {
        QFile::remove(keep + QStringLiteral("/split_rename_dialog.png"));
        QFile::copy(png, keep + QStringLiteral("/split_rename_dialog.png"));
    }
    d.PerformClicked();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_TRUE(QFileInfo::exists(dir + QLatin1Char('/') + before));
}

TEST(SplitRenameDialog, ShortensPathsKeepsColumnsAndNamesItsHelp)
{
    ui::TRecordingResponder boxes;
    const QString dir = twtest::scratchDir() + QStringLiteral("/splitdialog-layout/a-rather-long-folder-name/"
                                                              "and-another-one-below-it/and-a-third-one");
    QDir(dir).removeRecursively();
    QDir().mkpath(dir);
    QFile f(dir + QStringLiteral("/pkg.sql"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("create or replace package hr.pkg is\n  procedure p;\nend pkg;\n/\n"
            "create or replace package body hr.pkg is\n  procedure p is begin null; end;\nend pkg;\n/\n");
    f.close();
    const QString ini = twtest::scratchDir() + QStringLiteral("/splitdialog-layout/Workspace.ini");
    int width0 = 0;
    {
        tw::ui::TFScriptSplitRename d;
        d.WorkspaceFile = ini;
        d.core().SourceFileName = d.core().SourceDisplayFileName = dir + QStringLiteral("/pkg.sql");
        ASSERT_TRUE(d.Init());
        d.resize(420, 300);
        d.show();
        QTest::qWait(20);
        EXPECT_EQ(d.HelpContext(), 2241);
        // The path is cut in its folder part and keeps its file name; the whole path is the hint.
        const QString shown = d.originalNameLabel()->text();
        EXPECT_TRUE(shown.contains(QLatin1String("..."))) << shown.toStdString();
        EXPECT_TRUE(shown.endsWith(QLatin1String("/pkg.sql"))) << shown.toStdString();
        EXPECT_EQ(d.originalNameLabel()->toolTip(), dir + QStringLiteral("/pkg.sql"));
        width0 = d.grid()->header()->sectionSize(0) + 37;
        d.grid()->header()->resizeSection(0, width0);
    }
    {
        tw::ui::TFScriptSplitRename d;
        d.WorkspaceFile = ini;
        d.core().SourceFileName = d.core().SourceDisplayFileName = dir + QStringLiteral("/pkg.sql");
        ASSERT_TRUE(d.Init());
        EXPECT_EQ(d.grid()->header()->sectionSize(0), width0);
    }
}

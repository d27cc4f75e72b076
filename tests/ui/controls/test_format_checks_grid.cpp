#include "ui/controls/ShareProcsWidgets.h"

#include "analysis/CheckItems.h"
#include "platform/rtl/StringList.h"
#include "support/TestSupport.h"
#include "ui/controls/KvrImageList.h"

#include <QGridLayout>
#include <QLabel>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace tw;
using namespace tw::ui;

TEST(FormatCheckList, ItemsOfAnAutofixFile)
{
    TCheckCollection col;
    for (int i = 0; i < 2; ++i) {
        TCheckItem* it = col.Add();
        it->yyFmt.Pos = TTokenPosition{3 + i, 2 + i};
        it->setValid(true);
        it->yyNonFmt.CodeLine = QStringLiteral("   x:=%1;").arg(i);
        it->yyFmt.CodeLine = QStringLiteral("   x := %1;").arg(i);
    }
    const QString file = twtest::scratchDir() + QStringLiteral("/checks.afx");
    col.SaveToXMLFile(file, rtl::StringList(QStringList{"begin", "x:=0;", "x:=1;", "end;"}), true);

    QTreeWidget view;
    view.setColumnCount(8);
    new QTreeWidgetItem(&view, QStringList{"stale"});
    QList<QStringList> target{{"stale"}};
    TKvrImageList images;
    for (int i = 0; i < 3; ++i)
        images.Add(QPixmap(16, 16));
    FillFormatCheckListView(&view, &target, file, Qt::Checked, &images);
    ASSERT_EQ(view.topLevelItemCount(), 2);
    ASSERT_EQ(target.size(), 2);
    const QTreeWidgetItem* row = view.topLevelItem(1);
    EXPECT_EQ(row->text(0), QString());
    EXPECT_EQ(row->text(1), QStringLiteral("  0002"));
    EXPECT_EQ(row->text(5), QStringLiteral("x:=1;"));
    EXPECT_EQ(row->text(6), QStringLiteral("x := 1;"));
    EXPECT_EQ(row->text(7), file);
    EXPECT_EQ(row->checkState(0), Qt::Checked);
    EXPECT_EQ(row->data(0, Qt::UserRole).toInt(), 2);
    EXPECT_EQ(target[1].value(4), QStringLiteral("x:=1;"));

    // Only the string list, and a file that cannot be read: both emptied, nothing added.
    FillFormatCheckListView(nullptr, &target, file, Qt::Unchecked);
    EXPECT_EQ(target.size(), 2);
    FillFormatCheckListView(&view, &target, file + QStringLiteral(".missing"), Qt::Unchecked);
    EXPECT_EQ(view.topLevelItemCount(), 0);
    EXPECT_TRUE(target.isEmpty());
}

TEST(GridPanel, ValidateColumnFitsItsControls)
{
    QWidget panel;
    panel.resize(600, 100);
    auto* grid = new QGridLayout(&panel);
    grid->setColumnMinimumWidth(0, 100);
    grid->setColumnMinimumWidth(1, 120);
    auto* container = new QWidget(&panel);
    auto* validate = new QLabel(container);
    validate->setObjectName(QStringLiteral("rbFlowchartValidate"));
    validate->setGeometry(150, 0, 60, 20);
    auto* other = new QLabel(container);
    other->setObjectName(QStringLiteral("rbFlowchartRemove"));
    other->setGeometry(300, 0, 90, 20);
    grid->addWidget(new QLabel(QStringLiteral("Flowcharts")), 0, 0);
    grid->addWidget(container, 0, 1);
    auto* last = new QLabel(QStringLiteral("rest"));
    grid->addWidget(last, 0, 3);

    FitGridPanelValidateColumn(&panel);
    // W = 150 + 60 + 3 = 213: column 2 gets 213 - 120, column 3 the rest.
    EXPECT_EQ(grid->columnMinimumWidth(2), 93);
    EXPECT_EQ(grid->columnMinimumWidth(3), 600 - (100 + 213));
    EXPECT_EQ(last->width(), 600 - 313 - 8);
    // No "Validate" child: nothing changes.
    validate->setObjectName(QStringLiteral("plain"));
    grid->setColumnMinimumWidth(2, 5);
    FitGridPanelValidateColumn(&panel);
    EXPECT_EQ(grid->columnMinimumWidth(2), 5);
    FitGridPanelValidateColumn(nullptr);
}

#include "Grab.h"
#include "ui/controls/KvrCheckListBox.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

using tw::ui::TKvrCheckListBox;

TEST(KvrCheckListBox, LayoutHintsAndToggling)
{
    TKvrCheckListBox box;
    EXPECT_EQ(box.CheckboxLeftOffset(), 11);
    EXPECT_EQ(box.CheckboxRightOffset(), 5);
    EXPECT_TRUE(box.DefaultHint.isEmpty());

    box.addHeader("Sections");
    box.addCheckItem("<html><b>Summary</b> of every package in the project", true);
    box.addCheckItem("Short");
    box.addCheckItem("A plain item that is far too long for this box");
    box.resize(90, 110);
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    box.DefaultHint = "Pick sections";

    // the cell starts 9 pixels right of the item, the text C + 13
    const QRect item1 = box.visualItemRect(box.item(1));
    const int C = TKvrCheckListBox::checkBoxSize().width();
    EXPECT_EQ(box.checkBoxCell(1).left() - item1.left(), 9);
    EXPECT_EQ(box.textRect(1).left() - item1.left(), C + 13);
    EXPECT_EQ(box.hitRect(1).left(), box.checkBoxCell(1).left());

    // a bold-first HTML item loses its plain words, then bold letters, and keeps "</b>"
    const QString shown = box.displayText(1);
    EXPECT_TRUE(shown.startsWith("<html><b>")) << shown.toStdString();
    EXPECT_TRUE(shown.endsWith("</b>...")) << shown.toStdString();
    EXPECT_LT(shown.size(), QString("<html><b>Summary</b>...").size());
    EXPECT_TRUE(box.checkBoxCell(0).isEmpty());
    // a plain item ends in the system's ellipsis
    EXPECT_TRUE(box.displayText(3).endsWith(QChar(0x2026))) << box.displayText(3).toStdString();

    const int textX = box.textRect(1).left() + 5;
    EXPECT_EQ(box.hintAt(QPoint(textX, item1.center().y())), "Summary of every package in the project");
    EXPECT_EQ(box.hintAt(QPoint(textX, box.visualItemRect(box.item(2)).center().y())), "Pick sections");
    EXPECT_EQ(box.hintAt(QPoint(3, item1.center().y())), "Pick sections");
    EXPECT_EQ(box.hintAt(QPoint(textX, box.visualItemRect(box.item(3)).center().y())),
              "A plain item that is far too long for this box");
    EXPECT_EQ(box.hintAt(QPoint(textX, 105)), "");

    // clicking the drawn check box toggles the item; the text does not, nor does a header
    box.grab().save(grabPath("check_list_box"));
    const QPoint cellCentre = box.checkBoxCell(2).center();
    QTest::mouseClick(box.viewport(), Qt::LeftButton, {}, cellCentre);
    EXPECT_TRUE(box.isChecked(2));
    QTest::mouseClick(box.viewport(), Qt::LeftButton, {}, cellCentre);
    EXPECT_FALSE(box.isChecked(2));
    QTest::mouseClick(box.viewport(), Qt::LeftButton, {}, QPoint(textX + 20, cellCentre.y()));
    EXPECT_FALSE(box.isChecked(2));
    QTest::mouseClick(box.viewport(), Qt::LeftButton, {}, QPoint(cellCentre.x(), box.visualItemRect(box.item(0)).center().y()));
    EXPECT_FALSE(box.isChecked(0));
}

// Accordion column headers and the code-metrics grid.
#include "Grab.h"
#include "ui/controls/ElTreeAccordion.h"

#include "app/QkIniFile.h"
#include "review/rules/RuleTypes.h"

#include <QHeaderView>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace tw::ui;
using B = TAccordionExtraButton;

namespace {
TAccordionFieldsAssocList metricsFields()
{
    auto f = [](const char* cap, const char* name, int level, const char* parent, TAccordionExtraButtons b = 0,
                TElFieldType t = TElFieldType::sftNumber) {
        TAccordionFieldsAssoc a;
        a.Caption = QString::fromUtf8(cap);
        a.FieldName = name;
        a.Level = level;
        a.ParentFieldName = parent;
        a.ExtraButtons = b;
        a.DataType = t;
        return a;
    };
    return {
        f("Name/Имя/", "SUB_NAME", 0, "", 0, TElFieldType::sftText),
        f("Cyclomatic/Цикломатическая/", "Vg", 0, "", aeb(B::aebInfo) | aeb(B::aebRedFlag)),
        f("Maintainability Index/Индекс/", "MI", 0, "", aeb(B::aebInfo)),
        f("LOC/LOC/", "LOC", 1, "MI"),
        f("Comment Pct./Комментарии/", "Comments_prc", 1, "MI"),
        f("Volume/Объём/", "Volume", 0, ""),
        f("Program length/Длина/", "Program_len", 1, "Volume"),
        f("Interface/Интерфейс/", "Interface_comp", 0, ""),
        f("Critical/Critical/", "VIOLATIONS_SEVERITY_4", 0, ""),
        f("Level/Level/", "LEVEL", 0, ""),
    };
}

struct Grid {
    QTemporaryDir dir;
    QTreeWidget tree;
    TSortList sort;
    std::unique_ptr<TCodeMetricsAccordionConductor> c;
    QString ini() const { return dir.filePath("Workspace.ini"); }
    Grid() { make(); }
    void make()
    {
        c.reset();
        c = std::make_unique<TCodeMetricsAccordionConductor>(&tree, &sort, ini(), "\\Grids\\Metrics", metricsFields());
        c->LevelColumnIndex = 8; // column text 8 is tree column 9
        c->InitAccordion();
        tree.resize(900, 200);
    }
    bool hidden(const char* field) const { return tree.isColumnHidden(c->GetFieldIndex(field)); }
};
} // namespace

TEST(Accordion, EmptyIniShowsTopLevelColumnsOnly)
{
    Grid g;
    EXPECT_FALSE(g.hidden("MI"));
    EXPECT_FALSE(g.hidden("Volume"));
    EXPECT_TRUE(g.hidden("LOC"));
    EXPECT_TRUE(g.hidden("Program_len"));
    EXPECT_EQ(g.c->GetAccordionColumnState(g.c->GetFieldIndex("MI")), TAccordionColumnState::asCollapsed);
    EXPECT_EQ(g.c->GetAccordionColumnState(0), TAccordionColumnState::asUndefined);
    EXPECT_TRUE(g.c->ButtonHint(2, B::aebToggle).startsWith("Show columns of the"));
    EXPECT_EQ(g.tree.headerItem()->text(8), "Critical"); // the severity's display name
    EXPECT_EQ(tw::TIssueSeverity::DisplayName(4), "Critical");
}

TEST(Accordion, HideShowCollapseExpandAndStoredKeys)
{
    Grid g;
    const int mi = g.c->GetFieldIndex("MI"), loc = g.c->GetFieldIndex("LOC"), pct = g.c->GetFieldIndex("Comments_prc");
    g.c->ToggleAccordionSectionChildren(mi, true);
    EXPECT_FALSE(g.hidden("LOC"));
    EXPECT_FALSE(g.hidden("Comments_prc"));
    g.c->ToggleAccordionSectionVisibility(pct, false); // hidden through the menu
    g.c->ToggleAccordionSectionChildren(mi, false);
    EXPECT_TRUE(g.hidden("LOC"));
    g.c->ToggleAccordionSectionChildren(mi, true);
    EXPECT_FALSE(g.hidden("LOC"));
    EXPECT_TRUE(g.hidden("Comments_prc")); // exactly the previous sub-columns
    // Hiding the group hides its sub-columns; showing shows them when stored as expanded.
    g.c->ToggleAccordionSectionVisibility(mi, false);
    EXPECT_TRUE(g.hidden("MI"));
    EXPECT_TRUE(g.hidden("LOC"));
    g.c->ToggleAccordionSectionVisibility(mi, true);
    EXPECT_FALSE(g.hidden("LOC"));
    g.c->ToggleAccordionSectionChildren(mi, false);
    g.c->ToggleAccordionSectionVisibility(mi, false);
    g.c->ToggleAccordionSectionVisibility(mi, true);
    EXPECT_TRUE(g.hidden("LOC"));
    (void)loc;

    // Nothing is written until the form closes.
    EXPECT_FALSE(QFile::exists(g.ini()));
    g.c->ToggleAccordionSectionChildren(mi, true);
    g.c->SaveState();
    {
        tw::TQkIniFile ini(g.ini());
        EXPECT_TRUE(ini.ReadBool("\\Grids\\Metrics", "MI_expanded", false));
        EXPECT_TRUE(ini.ReadBool("\\Grids\\Metrics", "MI_visible", false));
        EXPECT_FALSE(ini.ReadBool("\\Grids\\Metrics", "Comments_prc_visible", true));
        ini.SetNotNeedUpdate(true);
    }
    g.make();
    EXPECT_FALSE(g.hidden("LOC"));
    EXPECT_TRUE(g.hidden("Comments_prc"));
}

TEST(Accordion, ButtonsMouseMenuAndErrors)
{
    Grid g;
    g.tree.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&g.tree));
    const int vg = g.c->GetFieldIndex("Vg"), mi = g.c->GetFieldIndex("MI");
    // Order from the right: toggle, info, red flag; without a toggle the info takes its place.
    const QRect miToggle = g.c->GetAccordionButtonRect(mi, B::aebToggle), miInfo = g.c->GetAccordionButtonRect(mi, B::aebInfo);
    EXPECT_LT(miInfo.right(), miToggle.left());
    const QRect vgInfo = g.c->GetAccordionButtonRect(vg, B::aebInfo), vgFlag = g.c->GetAccordionButtonRect(vg, B::aebRedFlag);
    EXPECT_TRUE(g.c->GetAccordionButtonRect(vg, B::aebToggle).isNull());
    EXPECT_EQ(vgInfo.right(), g.tree.header()->sectionViewportPosition(vg) + g.tree.header()->sectionSize(vg) - 3 - 1);
    EXPECT_LT(vgFlag.right(), vgInfo.left());

    std::vector<std::pair<int, B>> clicks;
    g.c->OnInfoButtonClickEvent = [&](TElTreeAccordionConductor*, int s, B b) { clicks.push_back({s, b}); };
    EXPECT_TRUE(g.c->CheckAccordionMouseDown(vgFlag.center().x(), vgFlag.center().y()));
    EXPECT_TRUE(g.c->CheckAccordionMouseUp(vgFlag.center().x(), vgFlag.center().y()));
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0], std::make_pair(vg, B::aebRedFlag));
    // Press on a button, release elsewhere: nothing fires.
    EXPECT_TRUE(g.c->CheckAccordionMouseDown(vgInfo.center().x(), vgInfo.center().y()));
    EXPECT_FALSE(g.c->CheckAccordionMouseUp(vgInfo.left() - 30, vgInfo.center().y()));
    EXPECT_EQ(clicks.size(), 1u);
    EXPECT_FALSE(g.c->CheckAccordionMouseDown(5, 5)); // no button there

    // The toggle through real mouse events on the header.
    auto* hv = g.tree.header()->viewport();
    QTest::mousePress(hv, Qt::LeftButton, Qt::NoModifier, miToggle.center());
    QTest::mouseRelease(hv, Qt::LeftButton, Qt::NoModifier, miToggle.center());
    EXPECT_FALSE(g.hidden("LOC"));
    EXPECT_EQ(g.c->GetAccordionColumnState(mi), TAccordionColumnState::asExpanded);

    // Hover highlight and the hint after 400 ms.
    const QRect flag = g.c->GetAccordionButtonRect(vg, B::aebRedFlag);
    g.c->OnTreeHeaderColumnMouseMove(flag.center().x(), flag.center().y());
    EXPECT_EQ(g.c->ActiveColumn(), vg);
    QTest::qWait(650);
    g.c->OnTreeHeaderColumnMouseMove(flag.center().x(), flag.center().y());
    QTest::qWait(250);
    EXPECT_TRUE(g.c->HintShowing());
    EXPECT_TRUE(g.c->HintText().startsWith("Click to filter by flagged"));
    g.c->OnTreeHeaderColumnMouseMove(2, 2); // onto a column without buttons
    EXPECT_EQ(g.c->ActiveColumn(), -1);
    QTest::qWait(150);
    EXPECT_FALSE(g.c->HintShowing());
    g.tree.grab().save(grabPath("accordion"));

    QMenu menu;
    g.c->FillAccordionColumnsPopup(&menu);
    QMenu* miMenu = nullptr;
    for (QAction* a : menu.actions())
        if (a->menu() && a->text() == "Maintainability Index")
            miMenu = a->menu();
    ASSERT_NE(miMenu, nullptr);
    ASSERT_GE(miMenu->actions().size(), 6);
    EXPECT_EQ(miMenu->actions()[0]->text(), "Visible");
    EXPECT_EQ(miMenu->actions()[1]->text(), "Expanded");
    EXPECT_TRUE(miMenu->actions()[2]->isSeparator());
    EXPECT_FALSE(miMenu->actions()[3]->isEnabled());
    EXPECT_EQ(miMenu->actions()[4]->text(), "     LOC");
    miMenu->actions()[0]->trigger(); // hide the group through the menu
    EXPECT_TRUE(g.hidden("MI"));
    EXPECT_TRUE(g.hidden("LOC"));

    try {
        g.c->SectionIndexToFieldIndex({"SUB_NAME", "Vg"}, 9);
        ADD_FAILURE() << "no error";
    } catch (const ERangeError& e) {
        EXPECT_EQ(e.message(), "SectionIndexToFieldIndex: ASectionIndex(9) is out of bounds!");
    }
    EXPECT_EQ(g.c->SectionIndexToFieldIndex({"MI", "Vg"}, vg), 1);
    QString tag = "<td class=\"x\">";
    TElTreeAccordionConductor::AddTitleAttribute(tag, "t");
    EXPECT_EQ(tag, "<td class=\"x\" title=\"t\">");
}

TEST(MetricsGrid, ColoursFlagsTextsExportsAndSorting)
{
    Grid g;
    g.c->Options.M_Max_V_G = 10;
    const int vg = g.c->GetFieldIndex("Vg"), mi = g.c->GetFieldIndex("MI"), pct = g.c->GetFieldIndex("Comments_prc");
    //                         SUB_NAME     Vg    MI   LOC  %     Vol    len   If   sev4 level
    const TSortRow sub25{{"<b>p_load</b>", "25", "90", "10", "35", "100", "5", "2", "0", "2"}};
    const TSortRow sub10{{"p_small", "10", "90", "3", "10", "50", "2", "1", "0", "2"}};
    const TSortRow total7{{"pkg", "0", "7", "40", "20", "0", "9", "0", "0", "1"}};
    const TSortRow total0{{"all", "0", "0", "40", "20", "0", "9", "0", "0", "0"}};
    EXPECT_TRUE(g.c->IsRedFlagged(sub25, vg));
    EXPECT_EQ(g.c->CellColor(sub25, vg, Qt::white, true), QColor(0xFF, 0x7F, 0x7F));
    EXPECT_EQ(g.c->CellColor(sub10, vg, Qt::white, false), QColor(255, 239, 239));
    EXPECT_TRUE(g.c->IsTotalMetricsItem(total7));
    EXPECT_FALSE(g.c->IsTotalMetricsItem(sub25));
    EXPECT_EQ(g.c->CellText(total7, mi), "7% flagged");
    EXPECT_EQ(g.c->CellText(total0, mi), "0% flagged");
    EXPECT_EQ(g.c->CellColor(total0, mi, Qt::white, false), QColor(199, 238, 253));
    EXPECT_EQ(g.c->CellText(sub25, pct), "35%");

    QString tag = "<td style=\"text-align:right\">", value = sub25.Texts[0];
    g.c->OnCodeMetricsExportProcessValue(tag, value, sub25, 0, TExportFormat::HTML, "data/");
    EXPECT_TRUE(tag.endsWith("<img border=\"0\" src=\"data/redflag.gif\" alt=\"\" title=\"\">&nbsp;")) << tag.toStdString();
    EXPECT_EQ(value, "p_load");
    QString csvTag, csvValue = sub25.Texts[0];
    g.c->OnCodeMetricsExportProcessValue(csvTag, csvValue, sub25, 0, TExportFormat::CSV, "data/");
    EXPECT_EQ(csvValue, "p_load");
    EXPECT_FALSE(csvTag.contains("<img"));
    QString vgTag = "<td style=\"x\">", vgValue = "25";
    g.c->OnCodeMetricsExportProcessValue(vgTag, vgValue, sub25, vg, TExportFormat::HTML, "data/");
    EXPECT_TRUE(vgTag.contains("background-color: #FF7F7F")) << vgTag.toStdString();
    QString tTag = "<td style=\"x\">", tValue = "7";
    g.c->OnCodeMetricsExportProcessValue(tTag, tValue, total7, mi, TExportFormat::HTML, "data/");
    EXPECT_EQ(tValue, "7% flagged");
    EXPECT_TRUE(tTag.contains("title=\"7% of code violates")) << tTag.toStdString();
    QString pTag, pValue = "35";
    g.c->OnCodeMetricsExportProcessValue(pTag, pValue, sub25, pct, TExportFormat::XML, "");
    EXPECT_EQ(pValue, "35%");

    // MI ascending: subprogram rows before total rows; LOC orders them all by value.
    TElTreeTypeList types(10, TElFieldType::sftNumber);
    types[0] = TElFieldType::sftText;
    std::vector<TSortRow> rows = {total7, sub25, total0, sub10};
    ListSortFromString(g.sort, QString("%1-ASC~").arg(mi));
    ListSortStable<TSortRow>(rows, [&](const TSortRow& a, const TSortRow& b) { return g.c->OnElTreeCompareItems(a, b, types); });
    EXPECT_FALSE(g.c->IsTotalMetricsItem(rows[0]));
    EXPECT_FALSE(g.c->IsTotalMetricsItem(rows[1]));
    EXPECT_TRUE(g.c->IsTotalMetricsItem(rows[2]));
    ListSortFromString(g.sort, QString("%1-DESC~").arg(mi));
    ListSortStable<TSortRow>(rows, [&](const TSortRow& a, const TSortRow& b) { return g.c->OnElTreeCompareItems(a, b, types); });
    EXPECT_TRUE(g.c->IsTotalMetricsItem(rows[0]));
    ListSortFromString(g.sort, QString("%1-ASC~").arg(g.c->GetFieldIndex("LOC")));
    ListSortStable<TSortRow>(rows, [&](const TSortRow& a, const TSortRow& b) { return g.c->OnElTreeCompareItems(a, b, types); });
    EXPECT_EQ(rows[0].Texts[3], "3");
    EXPECT_EQ(rows[1].Texts[3], "10");

    // On screen: the cells painted by the delegate.
    g.c->InstallDelegate();
    for (const TSortRow& r : {total7, sub25, sub10}) {
        auto* item = new QTreeWidgetItem(&g.tree, r.Texts);
        (void)item;
    }
    g.c->ToggleAccordionSectionChildren(mi, true);
    g.tree.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&g.tree));
    const QImage img = g.tree.viewport()->grab().toImage();
    g.tree.grab().save(grabPath("metrics_grid"));
    const QRect cell = g.tree.visualItemRect(g.tree.topLevelItem(1));
    const int x = g.tree.header()->sectionViewportPosition(vg) + 3;
    EXPECT_EQ(img.pixelColor(x, cell.center().y()), QColor(255, 127, 127)); // white averaged with red
    const QRect cell2 = g.tree.visualItemRect(g.tree.topLevelItem(2));
    EXPECT_EQ(img.pixelColor(x, cell2.center().y()), QColor(255, 239, 239));
}

// The shared window routines: tree-grid exports, column layouts, recent-file
// menus, the extended hint window, colour and form routines, the full-screen
// manager and print margins.
#include "Grab.h"
#include "ui/controls/ShareProcsWidgets.h"

#include "app/QkIniFile.h"
#include "common/AppMessages.h"
#include "ui/controls/KvrCheckListBox.h"
#include "ui/controls/KvrFindDialog.h"
#include "ui/controls/QkStatusBar.h"
#include "platform/registry/Registry.h"
#include "platform/rtl/Format.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace tw;
using namespace tw::ui;

namespace {
// Three levels, four columns; values with the delimiter, quotes, line breaks and tags.
void fillGrid(TGridModel& g)
{
    g.Sections = {{"Name", "", 120}, {"Kind", "Shown; xml_tag=object_kind;", 80}, {"Lines", "", 60, true, 2, true},
                  {"2nd Level (%)", "", 90}};
    TGridRow* pkg = g.AddRoot("SCOTT.PKG_ORDERS", {"PACKAGE", "1200", "say \"hi\""});
    TGridRow* proc = pkg->AddChild("<b>load</b>; run", {"PROCEDURE", "80", "a,b"});
    proc->AddChild("step 1", {"BLOCK", "12", "line one\r\nline two"});
    proc->Expanded = false;
    pkg->AddChild("", {"FUNCTION", "7", ""});
    g.AddRoot("HR.EMP_API", {"PACKAGE BODY", "310", "x;y"});
}

QString python()
{
    return QStandardPaths::findExecutable("python3");
}
} // namespace

TEST(TreeGridExport, CsvReadsBackWithARealCsvReader)
{
    if (python().isEmpty())
        GTEST_SKIP() << "no python3";
    TGridModel g;
    fillGrid(g);
    for (const QString delim : {QStringLiteral(";"), QStringLiteral(",")}) {
        TElTreeDelimitedTextExporter e;
        e.ElTree = &g;
        e.CellDelimiter = delim;
        QTemporaryDir dir;
        const QString file = dir.filePath("grid.csv");
        ASSERT_TRUE(e.ExportToFile(file));
        QProcess p;
        p.start(python(), {"-c",
                           "import csv,json,sys\n"
                           "with open(sys.argv[1], newline='', encoding='utf-8') as f:\n"
                           "    print(json.dumps(list(csv.reader(f, delimiter=sys.argv[2]))))\n",
                           file, delim});
        ASSERT_TRUE(p.waitForFinished(20000));
        ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        const QJsonArray rows = QJsonDocument::fromJson(p.readAllStandardOutput()).array();
        const QList<QStringList> expected = {
            {"Name", "Kind", "Lines", "2nd Level (%)"},
            {"SCOTT.PKG_ORDERS", "PACKAGE", "1200", "say \"hi\""},
            {"  load; run", "  PROCEDURE", "  80", "  a,b"},
            {"    step 1", "    BLOCK", "    12", "    line one\r\nline two"},
            {"  ", "  FUNCTION", "  7", "  "},
            {"HR.EMP_API", "PACKAGE BODY", "310", "x;y"},
        };
        ASSERT_EQ(rows.size(), expected.size()) << delim.toStdString();
        for (int r = 0; r < expected.size(); ++r) {
            QStringList got;
            for (const auto& v : rows[r].toArray())
                got << v.toString();
            EXPECT_EQ(got, expected[r]) << "row " << r << " delimiter " << delim.toStdString();
        }
    }
}

TEST(TreeGridExport, TextHtmlAndXml)
{
    TGridModel g;
    fillGrid(g);
    // The text form keeps the grid's own rules: no quotes but for ";", line breaks as blanks.
    TElTreeDelimitedTextExporter t;
    t.ElTree = &g;
    t.Rfc4180 = false;
    t.CellDelimiter = "\t";
    QStringList text;
    t.ExportToStrings(text);
    ASSERT_EQ(text.size(), 6);
    EXPECT_EQ(text[0], "Name\tKind\tLines\t2nd Level (%)");
    EXPECT_EQ(text[3], "    step 1\t    BLOCK\t    12\t    line one line two");
    EXPECT_EQ(text[4], "  \t  FUNCTION\t  7\t  "); // an empty first cell of the grid's own form

    TElTreeHTMLExporter h;
    h.ElTree = &g;
    h.IncludeColumnWidths = true;
    h.ButtonElementPlus = "<i>+</i>";
    h.ButtonElementMinus = "<i>-</i>";
    QStringList html;
    h.ExportToStrings(html);
    EXPECT_EQ(html.first(), "<table border=\"0\">");
    EXPECT_EQ(html[1], "<thead>");
    EXPECT_EQ(html[3], "<th width=\"112\" style=\"text-align: left;\">Name</th>");
    EXPECT_EQ(html[5], "<th width=\"52\" style=\"text-align: right; \">Lines</th>");
    EXPECT_EQ(html.last(), "</table>");
    const QString all = html.join("\n");
    EXPECT_TRUE(all.contains("<tr height=\"20\" class=\"level_2 \" style=\"display: none;\">"));
    EXPECT_TRUE(all.contains("<td style=\"text-align: left;min-width: 119px;\"><i>-</i>SCOTT.PKG_ORDERS</td>"));
    EXPECT_TRUE(all.contains(">say&nbsp;&quot;hi&quot;</td>"));
    EXPECT_TRUE(all.contains(">line&nbsp;one<br>line&nbsp;two</td>"));
    EXPECT_FALSE(all.contains("<tr height=\"20\" class=\"level_0 \" style"));
    EXPECT_TRUE(all.contains(">&nbsp;</td>"));

    const QString xml = ExportGridToXML(g, "grid");
    EXPECT_TRUE(xml.contains("<object_kind>PACKAGE</object_kind>"));
    EXPECT_TRUE(xml.contains("<_2nd_level_>say &quot;hi&quot;</_2nd_level_>"));
    EXPECT_TRUE(xml.contains("<name>load; run</name>")); // tags removed
    EXPECT_EQ(GridColumnXmlTag({"%"}, 3), "column_3");
    // Three levels nest as rows inside rows.
    EXPECT_EQ(xml.count("<row>"), 5);
    const int a = int(xml.indexOf("<name>step 1</name>")), b = int(xml.indexOf("<name>HR.EMP_API</name>"));
    EXPECT_LT(a, b);
}

TEST(TreeGridExport, ColumnLayoutsRoundTrip)
{
    QTemporaryDir dir;
    const QString ini = dir.filePath("Workspace.ini");
    QTreeWidget tree;
    tree.setColumnCount(3);
    tree.setHeaderLabels({"Name", "Owner", "Kind"});
    tree.header()->setSectionsMovable(true);
    tree.header()->setStretchLastSection(false);
    tree.header()->resizeSection(0, 150);
    tree.header()->resizeSection(1, 70);
    tree.header()->resizeSection(2, 90);
    tree.header()->moveSection(2, 0); // Kind first
    tree.header()->setSectionHidden(1, true);
    SaveTreeColumnLayout(tree.header(), "\\Software\\Tarnwell\\Grid", ini, true);

    QTreeWidget back;
    back.setColumnCount(3);
    back.header()->setSectionsMovable(true);
    back.header()->setStretchLastSection(false);
    LoadTreeColumnLayout(back.header(), "\\Software\\Tarnwell\\Grid", ini, false);
    EXPECT_EQ(back.header()->sectionSize(0), 150);
    EXPECT_EQ(back.header()->sectionSize(2), 90);
    EXPECT_EQ(back.header()->logicalIndex(0), 2);
    EXPECT_FALSE(back.header()->isSectionHidden(1)); // visibility not asked for
    EXPECT_EQ(back.header()->sectionSize(1), 70);
    LoadTreeColumnLayout(back.header(), "\\Software\\Tarnwell\\Grid", ini, true);
    EXPECT_TRUE(back.header()->isSectionHidden(1));

    // A layout of an older, wider column set: the known columns come back, the rest is dropped.
    {
        TQkIniFile f(ini);
        ASSERT_TRUE(f.OpenKey("\\Software\\Tarnwell\\Grid", true));
        f.WriteInteger("col_width_5", 300);
        f.WriteInteger("col_idx_5", 0);
        f.UpdateFile();
    }
    QTreeWidget small;
    small.setColumnCount(2);
    small.header()->setSectionsMovable(true);
    small.header()->setStretchLastSection(false);
    LoadTreeColumnLayout(small.header(), "\\Software\\Tarnwell\\Grid", ini, true);
    EXPECT_EQ(small.header()->count(), 2);
    EXPECT_EQ(small.header()->sectionSize(0), 150);
    EXPECT_TRUE(small.header()->isSectionHidden(1));
    small.header()->setSectionHidden(1, false);
    EXPECT_EQ(small.header()->sectionSize(1), 70); // a hidden column keeps its width

    // The model taken from a tree follows the visual order.
    new QTreeWidgetItem(&tree, {"A", "B", "C"});
    TGridModel m;
    GridModelFromTree(&tree, m);
    TElTreeDelimitedTextExporter e;
    e.ElTree = &m;
    QStringList lines;
    e.ExportToStrings(lines);
    EXPECT_EQ(lines, QStringList({"Kind;Name", "C;A"}));
    EXPECT_EQ(FindHeaderSectionByText(&tree, "Owner"), 1);
    EXPECT_EQ(FindHeaderSectionByText(&tree, "owner"), -1);
}

TEST(RecentMenus, MostRecentNoDuplicatesAndMissingFiles)
{
    QTemporaryDir dir;
    reg::setHiveFile(reg::HKEY_CURRENT_USER, dir.filePath("registry.xml"));
    QMenu menu;
    menu.addAction(EmptyRecentListCaption());
    QStringList list;
    int clicks = 0;
    auto click = [&](QAction*) { ++clicks; };
    for (int i = 0; i < 4; ++i)
        AddToRecentMenu(&menu, list, dir.filePath(QString("f%1.tpj").arg(i)), click, false);
    ASSERT_EQ(menu.actions().size(), 4);
    AddToRecentMenu(&menu, list, dir.filePath("f4.tpj"), click, true);
    ASSERT_EQ(menu.actions().size(), 6);
    EXPECT_TRUE(menu.actions()[4]->isSeparator());
    EXPECT_EQ(menu.actions()[5]->text(), "4 " + dir.filePath("f0.tpj"));
    EXPECT_EQ(RecentItemFileName(menu.actions()[0]), dir.filePath("f4.tpj"));
    // The same file written another way is no new entry; only the check mark moves.
    AddToRecentMenu(&menu, list, dir.path() + "/sub/../f2.tpj", click, true);
    EXPECT_EQ(list.size(), 5);
    EXPECT_TRUE(menu.actions()[2]->isChecked());
    EXPECT_FALSE(menu.actions()[0]->isChecked());
    for (int i = 5; i < 12; ++i)
        AddToRecentMenu(&menu, list, dir.filePath(QString("f%1.tpj").arg(i)), click, false);
    EXPECT_EQ(list.size(), 10);
    EXPECT_EQ(menu.actions().size(), 11);
    EXPECT_EQ(list.first(), dir.filePath("f11.tpj"));
    menu.actions()[0]->trigger();
    EXPECT_EQ(clicks, 1);

    QAction amp("3 C:\\R&&D\\set.nrt");
    EXPECT_EQ(RecentItemFileName(&amp), "C:\\R&D\\set.nrt");

    // Stored and loaded again; a file that no longer exists is dropped.
    QFile(dir.filePath("f11.tpj")).open(QIODevice::WriteOnly);
    QFile(dir.filePath("f9.tpj")).open(QIODevice::WriteOnly);
    SaveRecentList("\\Software\\Tarnwell\\Recent", &list, false);
    QMenu again;
    QStringList loaded;
    LoadRecentList("\\Software\\Tarnwell\\Recent", &again, loaded, click, true);
    EXPECT_EQ(loaded, QStringList({dir.filePath("f11.tpj"), dir.filePath("f9.tpj")}));
    QStringList everything;
    QMenu all;
    LoadRecentList("\\Software\\Tarnwell\\Recent", &all, everything, click, false);
    EXPECT_EQ(everything, list);
    reg::setHiveFile(reg::HKEY_CURRENT_USER, {});
}

TEST(ExtHint, MeasurePlaceAndPaint)
{
    TExtHintWindow& w = ExtHintWindow();
    EXPECT_EQ(TExtHintWindow::SplitLine("a~b~c"), QStringList({"a", "b", "c"}));
    EXPECT_EQ(TExtHintWindow::SplitLine("a~b"), QStringList({"a", "b", ""}));
    EXPECT_EQ(TExtHintWindow::SplitLine("a~b~c~d"), QStringList({"a", "b", "c~d"}));
    QFont bold = w.font();
    bold.setBold(true);
    const QFontMetrics fp(w.font()), fb(bold);
    QRect r(10, 10, 0, 0);
    w.MeasureHintText(r, "a~b~c");
    EXPECT_EQ(r.width(), fp.horizontalAdvance("a") + fb.horizontalAdvance("b") + fp.horizontalAdvance("c") + 4);
    EXPECT_EQ(r.height(), fp.height() + 3);

    const QRect work(0, 0, 800, 600);
    QRect below;
    w.NormalizeRect(QPoint(100, 100), below, "p_emp(id NUMBER)", work);
    EXPECT_EQ(below.topLeft(), QPoint(85, 120));
    QRect above;
    w.NormalizeRect(QPoint(400, 590), above, "line one\rline two\rline three", work);
    EXPECT_EQ(above.bottom() + 1, 590 - 8); // ends 8 px above the point
    EXPECT_GE(above.top(), 0);

    // Shown: the size follows the text and the window stays on the screen.
    QWidget editor;
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    ShowExtHintText(&editor, "procedure ~p_emp~(id NUMBER)\rsecond line", screen.bottomRight() - QPoint(5, 5));
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(screen.contains(w.geometry())) << w.geometry().x() << "," << w.geometry().y();
    const int oneLine = w.height();
    w.grab().save(grabPath("ext_hint"));
    ShowExtHintText(&editor, "a\rb\rc\rd", QPoint(50, 50));
    EXPECT_GT(w.height(), oneLine);
    ShowExtHintText(&editor, "", QPoint(50, 50)); // nothing changes
    EXPECT_EQ(w.Caption, "a\rb\rc\rd");
    HideExtHint();
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(w.Caption.isEmpty());
}

TEST(FormRoutines, ColourVectorsAndForms)
{
    const TColor black = RGBColor(0, 0, 0), white = RGBColor(255, 255, 255), red = RGBColor(255, 0, 0);
    EXPECT_EQ(AverageColor(black, white), 0x7F7F7F);
    EXPECT_EQ(BlendColor(white, black, 128), 0x7F7F7F);
    EXPECT_EQ(BlendColor(black, white, 128), 0x7F7F7F);
    EXPECT_EQ(BlendColor(white, black, 0), black);
    EXPECT_EQ(BlendColor(white, black, 256), black); // only the low byte counts
    EXPECT_EQ(LightenColorPct(red, 3, -2, -2), red);
    EXPECT_EQ(LightenColorPct(RGBColor(100, 100, 100), 10, -10, 25), RGBColor(110, 90, 125));
    EXPECT_EQ(LightenColorPct(RGBColor(10, 0, 0), 5, 0, 0), RGBColor(10, 0, 0)); // 0.5 rounds to even

    QCheckBox empty;
    empty.resize(10, 20);
    AutoSizeCheckControl(&empty);
    EXPECT_EQ(empty.width(), 18);
    QCheckBox yes("Yes");
    yes.resize(10, 20);
    AutoSizeCheckControl(&yes);
    EXPECT_EQ(yes.width(), 18 + QFontMetrics(yes.font()).horizontalAdvance("Yes") + 8);

    EXPECT_EQ(GetFormShowState(nullptr), 1);
    QWidget form;
    form.resize(200, 100);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    SetFormShowState(&form, 2);
    EXPECT_EQ(GetFormShowState(&form), 1);
    QWidget small;
    small.setGeometry(100, 0, 100, 40);
    QWidget dlg;
    dlg.resize(300, 200);
    CenterFormOverWindow(&small, &dlg);
    EXPECT_EQ(dlg.y(), 0);
    EXPECT_EQ(dlg.x(), (small.frameGeometry().width() - 300) / 2 + small.frameGeometry().left());
    EXPECT_TRUE(PointOnAnyMonitor(QGuiApplication::primaryScreen()->geometry().left()));
    EXPECT_FALSE(PointOnAnyMonitor(-100000));
}

TEST(FullScreen, EnterLeaveAndRestoreGeometry)
{
    QWidget main;
    main.setGeometry(50, 60, 320, 200);
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    const QRect before = main.geometry();
    TFullScreenManager m(&main);
    std::vector<int> notices;
    m.OnFullScreenNotice = [&](QWidget*, int w) { notices.push_back(w); };
    m.SetFullScreen(&main, true);
    EXPECT_TRUE(m.MainFullScreen());
    EXPECT_TRUE(m.GetFullScreen(&main));
    EXPECT_EQ(main.geometry(), main.screen()->geometry());
    EXPECT_TRUE(main.windowFlags() & Qt::FramelessWindowHint);
    m.SetFullScreen(&main, false);
    QTest::qWait(20);
    EXPECT_FALSE(m.MainFullScreen());
    EXPECT_EQ(main.geometry(), before);
    EXPECT_FALSE(main.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(notices, (std::vector<int>{-1, 0}));
    EXPECT_EQ(m.ChildFormCount(), 0);

    QWidget child;
    child.setGeometry(10, 10, 100, 80);
    child.show();
    m.SetMaximize(&child, true);
    EXPECT_TRUE(m.GetMaximize(&child));
    m.SetMaximize(&child, false);
    EXPECT_FALSE(m.GetMaximize(&child));
    EXPECT_EQ(m.ChildFormCount(), 0);
}

TEST(PrintMargins, ApplyAndShowInUnits)
{
    QLineEdit top, bottom, left, right;
    TPrintMargins m;
    const QChar oldSep = rtl::formatSettings().decimalSeparator;
    rtl::formatSettings().decimalSeparator = ',';
    top.setText("10");
    bottom.setText("8");
    left.setText("1,5");
    right.setText("12");
    EXPECT_TRUE(ApplyPrintMargins(m, TUnitSystem::usMM, &top, &bottom, &left, &right, false));
    EXPECT_DOUBLE_EQ(m.Left, 1.5);
    EXPECT_DOUBLE_EQ(m.Header, 10);
    EXPECT_DOUBLE_EQ(m.Top, 12);
    EXPECT_DOUBLE_EQ(m.Bottom, 10);
    left.setText("abc");
    EXPECT_FALSE(ApplyPrintMargins(m, TUnitSystem::usMM, &top, &bottom, &left, &right, false));
    EXPECT_DOUBLE_EQ(m.Left, 1.5);
    left.setText("1,5");
    ApplyPrintMargins(m, TUnitSystem::usMM, &top, &bottom, &left, &right, true);
    ShowPrintMargins(m, TUnitSystem::usCM, &top, &bottom, &left, &right);
    EXPECT_EQ(top.text(), "1");
    EXPECT_EQ(left.text(), "0,15");
    TPrintMargins cm;
    top.setText("1");
    EXPECT_TRUE(ApplyPrintMargins(cm, TUnitSystem::usCM, &top, &bottom, &left, &right, false));
    EXPECT_DOUBLE_EQ(cm.Top, 1.2);
    rtl::formatSettings().decimalSeparator = oldSep;
}

namespace {
struct AnswerYes : tw::IMessagePresenter {
    int asked = 0;
    int present(tw::MessageBoxRequest&) override
    {
        ++asked;
        return tw::mrYes;
    }
};
} // namespace

TEST(WindowHalves, StatusPanelsTreeChecksAndMarginCheck)
{
    TQkStatusBar bar;
    bar.resize(400, 22);
    bar.AddPanel("", 50);
    bar.AddPanel("Connected to ORCL", 20);
    bar.AddPanel("End", 30);
    FitStatusPanels(&bar, {0, 1}, false, 0);
    EXPECT_EQ(bar.Panel(0).Width, 10);
    EXPECT_EQ(bar.Panel(1).Width, QFontMetrics(bar.font()).horizontalAdvance("Connected to ORCL") + 8);
    FitStatusPanels(&bar, {2}, false, 100);
    const int wide = bar.Panel(2).Width;
    bar.setPanelWidth(2, wide + 50);
    FitStatusPanels(&bar, {2}, true, 100);
    EXPECT_EQ(bar.Panel(2).Width, wide + 50); // grow only keeps a wider panel
    EXPECT_EQ(StatusPanelAtCursor(&bar, QPoint(12, 5)), 1);
    EXPECT_EQ(StatusPanelAtCursor(&bar, QPoint(5, 5)), 0);

    QTreeWidget tree;
    auto* folder = new QTreeWidgetItem(&tree, {"src"});
    auto* a = new QTreeWidgetItem(folder, {"a.sql"});
    auto* b = new QTreeWidgetItem(folder, {"b.sql"});
    auto* c = new QTreeWidgetItem(folder, {"c.sql"});
    a->setCheckState(0, Qt::Checked);
    b->setCheckState(0, Qt::PartiallyChecked);
    c->setCheckState(0, Qt::Checked);
    EXPECT_EQ(CountCheckedChildren(folder), 2);
    EXPECT_EQ(CountGrayedChildren(folder), 1);
    QList<QTreeWidgetItem*> sel = {a, folder, c};
    RemoveNestedTreeItems(sel);
    EXPECT_EQ(sel, QList<QTreeWidgetItem*>({folder}));

    QLineEdit top("0,1"), bottom("1"), left("1"), right("1");
    const QChar oldSep = rtl::formatSettings().decimalSeparator;
    rtl::formatSettings().decimalSeparator = ',';
    EXPECT_TRUE(ValidatePrintMargins(TUnitSystem::usInch, &top, &bottom, &left, &right)); // the headless box says No
    AnswerYes yes;
    tw::setMessagePresenter(&yes);
    EXPECT_FALSE(ValidatePrintMargins(TUnitSystem::usInch, &top, &bottom, &left, &right));
    EXPECT_EQ(yes.asked, 1);
    EXPECT_EQ(top.text(), "0,17");
    EXPECT_EQ(left.text(), "1");
    EXPECT_TRUE(ValidatePrintMargins(TUnitSystem::usInch, &top, &bottom, &left, &right));
    tw::setMessagePresenter(nullptr);
    rtl::formatSettings().decimalSeparator = oldSep;

    QLineEdit copies;
    InstallIntegerKeyFilter(&copies, true, true);
    QTest::keyClicks(&copies, "10-2");
    EXPECT_EQ(copies.text(), "12");

    TGridModel g;
    fillGrid(g);
    QStringList html, none;
    ExportElTreeToStrings(html, g, TElTreeExportFormat::eefHTML, "grid", false, false, {}, 0, 0, "", -1, "data/");
    EXPECT_EQ(html.first(), "<table border=\"1\" class=\"grid\">");
    EXPECT_TRUE(html.join("").contains("table_toggle_collapse(this, true)"));
    EXPECT_TRUE(html.join("").contains("src=\"data/pixel.gif\" class=\"sm_btn sm_btn_face_minus\""));
    ExportElTreeToStrings(none, g, TElTreeExportFormat::eefExcel, "", false, false, {}, 0, 0, "", -1, "");
    EXPECT_TRUE(none.isEmpty());
}

namespace {
struct Recorder : tw::IMessagePresenter {
    QStringList texts;
    int present(tw::MessageBoxRequest& r) override
    {
        texts << r.text;
        return tw::mrOk;
    }
};
} // namespace

TEST(WindowHalves, FindChecksKeysAndHeaders)
{
    EXPECT_EQ(UpperLogonNameKey("scott", 5, 0, 'a'), QChar('A'));
    EXPECT_EQ(UpperLogonNameKey("\"scott", 6, 0, 'a'), QChar('a'));
    EXPECT_EQ(UpperLogonNameKey("scott", 5, 0, '1'), QChar('1'));
    EXPECT_EQ(UpperLogonNameKey("\"x", 0, 1, 'b'), QChar('B')); // the selected quote goes

    TKvrCheckListBox box;
    box.addCheckItem("a", true);
    box.addCheckItem("b", false);
    box.addCheckItem("c", true);
    EXPECT_EQ(CheckStatesText(&box), "1~0~1~");

    QTreeWidget tree;
    tree.setColumnCount(2);
    auto* p1 = new QTreeWidgetItem(&tree, {"PKG_A", "package"});
    auto* c1 = new QTreeWidgetItem(p1, {"proc_load", "procedure"});
    auto* p2 = new QTreeWidgetItem(&tree, {"PKG_B", "package"});
    new QTreeWidgetItem(p2, {"fn_total", "function LOAD"});
    TKvrFindDialog dlg;
    Recorder rec;
    tw::setMessagePresenter(&rec);
    dlg.setFindText("");
    ElTreeFindText(&tree, false, true, dlg, false);
    EXPECT_EQ(tree.currentItem(), nullptr);
    dlg.setFindText("load");
    ElTreeFindText(&tree, false, false, dlg, false);
    EXPECT_EQ(tree.currentItem(), c1);
    EXPECT_TRUE(p1->isExpanded());
    ElTreeFindText(&tree, false, true, dlg, false); // the column text of fn_total
    EXPECT_EQ(tree.currentItem()->text(0), "fn_total");
    ElTreeFindText(&tree, false, true, dlg, false); // nothing further
    EXPECT_EQ(tree.currentItem(), nullptr);
    ASSERT_EQ(rec.texts.size(), 1);
    EXPECT_EQ(rec.texts[0], "No further occurrence of 'load' found.");
    ElTreeFindText(&tree, false, true, dlg, false); // starts at the top again
    EXPECT_EQ(tree.currentItem(), c1);
    tw::setMessagePresenter(nullptr);

    int changes = 0;
    tree.setCurrentItem(p2);
    ExpandTreeViewRoots(&tree, false, [&](QTreeWidgetItem*) { ++changes; });
    EXPECT_EQ(changes, 0); // a root itself was selected
    EXPECT_FALSE(p1->isExpanded());
    ExpandTreeViewRoots(&tree, true);
    tree.setCurrentItem(c1);
    ExpandTreeViewRoots(&tree, false, [&](QTreeWidgetItem* r) {
        ++changes;
        EXPECT_EQ(r, p1);
    });
    EXPECT_EQ(changes, 1);

    tree.header()->setStretchLastSection(false);
    tree.header()->resizeSection(0, 120);
    tree.header()->resizeSection(1, 80);
    EXPECT_EQ(HeaderSectionsWidth(tree.header(), 1), 200);
    FixHeaderSectionWidth(tree.header(), 1, 40);
    EXPECT_EQ(tree.header()->sectionSize(1), 40);
    QPixmap img(4, 4);
    img.fill(Qt::transparent);
    EXPECT_EQ(ImageListToBitmap(img).pixelColor(1, 1), QColor(0xFF, 0x00, 0xFF));
}

TEST(WindowHalves, ClickListOwnerFormAndTitle)
{
    TMenuItemClickList list;
    int a = 0;
    list.Add("copy", [&](QObject*) { ++a; });
    list.Add("copy", [&](QObject*) { a += 10; });
    ASSERT_TRUE(bool(list.GetClickByName("copy")));
    list.GetClickByName("copy")(nullptr);
    EXPECT_EQ(a, 1);
    EXPECT_FALSE(bool(list.GetClickByName("Copy")));
    list.Clear();
    EXPECT_FALSE(bool(list.GetClickByName("copy")));

    QWidget form;
    auto* child = new QWidget(&form);
    auto* grandchild = new QLineEdit(child);
    EXPECT_EQ(GetOwnerForm(grandchild), &form);
    EXPECT_EQ(GetOwnerForm(nullptr), nullptr);

    EXPECT_EQ(ProductTitleText("Tarnwell", "5.0.2", false, false), "Tarnwell 5.2");
    EXPECT_EQ(ProductTitleText("Tarnwell", "6.1 Beta", false, true), " Tarnwell 6.1");
    EXPECT_EQ(ProductTitleText("Tarnwell", "6.1", true, true), "Tarnwell");
}

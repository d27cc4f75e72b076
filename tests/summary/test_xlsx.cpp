// The spreadsheet writer, checked by reading the written workbooks back.
#include "ExportTestSupport.h"

#include "diagrams/crud/CRUDGenerator.h"
#include "summary/export/ExcelExporter.h"

#include <QRegularExpression>
#include <unistd.h>

using namespace tw;
using stest::unzipText;

namespace {

QString scratch(const QString& name)
{
    return stest::scratchFile(QStringLiteral("xlsx"), name);
}

QStringList sheetNames(const QString& file)
{
    const QString wb = unzipText(file, "xl/workbook.xml");
    QStringList names;
    static const QRegularExpression re(QStringLiteral("<sheet name=\"([^\"]*)\""));
    for (auto it = re.globalMatch(wb); it.hasNext();)
        names << it.next().captured(1);
    return names;
}

TEST(SummaryXlsx, AllTablesOfTheDefaultLayoutInOneWorkbook)
{
    stest::PrefsGuard prefs;
    stest::ExportProject fx;
    TDashboardModel m;
    fx.fill(m);
    m.Exporter.ApplyDefaultLayoutVisibility();
    const QString file = scratch("all.xlsx");
    ASSERT_TRUE(m.Exporter.MakeProjectExportExcel(file));
    const QStringList names = sheetNames(file);
    ASSERT_EQ(names.size(), 12) << names.join('|').toStdString();
    EXPECT_EQ(names.mid(0, 6), (QStringList{"Export header", "Errors and Alerts", "Code Metrics",
                                            "Object Cyclomatic Complexity", "Average Subprogram Cyclomatic C",
                                            "Top Violated Code Review Rules"}));
    EXPECT_EQ(names[4].size(), 31);
    EXPECT_FALSE(names.contains("Parser Errors")); // hidden by the default layout
    EXPECT_TRUE(unzipText(file, "xl/workbook.xml").contains("activeTab=\"0\"") ||
                !unzipText(file, "xl/workbook.xml").contains("activeTab"));
    const QString strings = unzipText(file, "xl/sharedStrings.xml");
    for (const char* want : {"Project Name:", "demo", "Number of Scripts:", "Summary Tables included:", "11 of 12",
                             "Remark", "PKG_1 (package)"})
        EXPECT_TRUE(strings.contains(QLatin1String(want))) << want;
}

TEST(SummaryXlsx, SheetNamesOfOneWorkbook)
{
    TExcelExporter x;
    x.CreateFile();
    QStringList got;
    for (const QString& t : QStringList{"Errors", "Errors", "Errors", "a:b/c?[d]", QString(41, QLatin1Char('x')), "'quoted'"}) {
        x.StartWorksheet(t);
        got << x.Workbook()->Sheets.last().Name;
    }
    EXPECT_EQ(got, (QStringList{"Errors", "Errors 1", "Errors 1 2", "abcd", QString(31, 'x'), "quoted"}));
    // An empty title continues on the current sheet after an empty row.
    x.StartWorksheet(QString());
    EXPECT_EQ(x.Workbook()->Sheets.size(), 6);
}

// Three levels: R1 (C1 (G1, G2), C2), R2 (C3).
TExportGrid threeLevelGrid()
{
    TExportGrid g;
    g.Columns << TExportColumn{"Name"} << TExportColumn{"Count", "", true, eftNumber}
              << TExportColumn{"When", "", true, eftDate} << TExportColumn{"Hidden", "", false};
    auto row = [](const char* t, const char* n) {
        TGridRow r;
        r.Text = QString::fromUtf8(t);
        r.ColumnTexts << QString::fromUtf8(n) << "x" << "h";
        return r;
    };
    TGridRow r1 = row("R1", "1"), c1 = row("C1", "2"), r2 = row("R2", "3"), c3 = row("C3", "4");
    c1.Children << row("G1", "5") << row("G2", "6");
    r1.Children << c1 << row("C2", "7");
    r2.Children << c3;
    g.Rows << r1 << r2;
    return g;
}

TEST(SummaryXlsx, TreeOutlineIndentationAndFormats)
{
    stest::PrefsGuard prefs;
    GlobalPreferencesRec().DateFormat = {"dd.mm.yyyy", "hh:nn am/pm"};
    TExcelExporter x;
    EXPECT_EQ(x.ExcelDateFormat(), "dd.mm.yyyy hh:mm AM/PM");
    x.ExportElTree(threeLevelGrid(), true, "Tree", -1, {});
    const QString file = scratch("tree.xlsx");
    ASSERT_TRUE(x.SaveFile(file));
    const QString sheet = unzipText(file, "xl/worksheets/sheet1.xml");
    const QString strings = unzipText(file, "xl/sharedStrings.xml");
    for (const char* want : {"<t>R1</t>", "<t xml:space=\"preserve\">  C1</t>", "<t xml:space=\"preserve\">    G1</t>"})
        EXPECT_TRUE(strings.contains(QLatin1String(want))) << want << strings.toStdString();
    EXPECT_TRUE(sheet.contains("summaryBelow=\"0\"")) << sheet.toStdString();
    // Rows 2..8: R1 C1 G1 G2 C2 R2 C3; the single child C3 is not grouped under R2.
    auto level = [&](int r) {
        const QRegularExpression re(QStringLiteral("<row r=\"%1\"[^>]*>").arg(r));
        const QString tag = re.match(sheet).captured(0);
        const QRegularExpression lv(QStringLiteral("outlineLevel=\"(\\d)\""));
        return lv.match(tag).hasMatch() ? lv.match(tag).captured(1).toInt() : 0;
    };
    EXPECT_EQ((QList<int>{level(1), level(2), level(3), level(4), level(5), level(6), level(7), level(8)}),
              (QList<int>{0, 1, 2, 3, 3, 2, 1, 1}))
        << sheet.toStdString();
    // Counts are numbers, text columns "@", the date column the date format; the hidden column is hidden.
    const QString styles = unzipText(file, "xl/styles.xml");
    EXPECT_TRUE(styles.contains("formatCode=\"@\"")) << styles.toStdString();
    EXPECT_TRUE(styles.contains("formatCode=\"dd.mm.yyyy hh:mm AM/PM\"")) << styles.toStdString();
    EXPECT_TRUE(QRegularExpression("<col min=\"4\" max=\"4\"[^>]*hidden=\"1\"").match(sheet).hasMatch())
        << sheet.toStdString();
    EXPECT_TRUE(sheet.contains("<v>5</v>")); // G1's count as a number
}

TEST(SummaryXlsx, CodeMetricsColoursAndColumnFamilies)
{
    stest::PrefsGuard prefs;
    stest::ExportProject fx;
    TDashboardModel m;
    m.SetRowLimit(-1);
    fx.fill(m);
    TExcelExporter x;
    x.AccordionConductor = true;
    x.InfoType = eitCodeMetrics;
    x.Options.M_Max_V_G = 10;
    x.ExportElTree(m.Exporter.Grid("eltCodeMetricsByMethod"), true, "Code Metrics", -1, {});
    const QString file = scratch("cm.xlsx");
    ASSERT_TRUE(x.SaveFile(file));
    const QString sheet = unzipText(file, "xl/worksheets/sheet1.xml");
    const QString styles = unzipText(file, "xl/styles.xml");
    for (const char* rgb : {"FFFF7F7F", "FFC7EEFD", "FFFFEFEF", "FFFEECB8", "FFCAFACF"})
        EXPECT_TRUE(styles.contains(QLatin1String(rgb))) << rgb;
    // Columns: A SUB_NAME, B NAME, C TechDebt, D Vg, E MI, F-G its two, H Volume, I-L its four ...
    EXPECT_TRUE(sheet.contains("summaryRight=\"0\"")) << sheet.toStdString();
    EXPECT_TRUE(QRegularExpression("<col min=\"5\" max=\"5\"[^>]*collapsed=\"1\"").match(sheet).hasMatch())
        << sheet.toStdString();
    for (int c : {6, 7, 9, 12})
        EXPECT_TRUE(QRegularExpression(QStringLiteral("<col min=\"%1\" max=\"%1\"[^>]*hidden=\"1\"[^>]*outlineLevel=\"1\"").arg(c))
                        .match(sheet)
                        .hasMatch())
            << c;
    EXPECT_FALSE(QRegularExpression("<col min=\"4\" max=\"4\"[^>]*outlineLevel").match(sheet).hasMatch());
    // The V(g) 25 cell has the red mix, the V(g) 4 cells the V(g) fill.
    const QString cells = sheet;
    const QRegularExpression vg(QStringLiteral("<c r=\"D(\\d+)\" s=\"(\\d+)\""));
    QSet<QString> vgStyles;
    for (auto it = vg.globalMatch(cells); it.hasNext();)
        vgStyles << it.next().captured(2);
    EXPECT_GE(vgStyles.size(), 3) << "header, flagged and plain V(g) cells";
}

TEST(SummaryXlsx, FailedSaveReportsAndLeavesNoFile)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "root writes into read-only folders";
    const QString dir = scratch("ro");
    QDir().mkpath(dir);
    QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    TExcelExporter x;
    int result = 0;
    QStringList log;
    TExportJobContext job{true, true, false, &result, [&](const QString& m) { log << m; }};
    x.Job = &job;
    x.ExportElTree(threeLevelGrid(), true, "T", -1, {});
    EXPECT_FALSE(x.SaveFile(dir + "/out.xlsx"));
    QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(QDir(dir).entryList(QDir::Files | QDir::Hidden), QStringList());
    EXPECT_EQ(result & 0x8040, 0x8040);
    ASSERT_EQ(log.size(), 1);
    EXPECT_TRUE(log[0].startsWith("Cannot create output file \"" + dir + "/out.xlsx\". Error: \""))
        << log[0].toStdString();
}

TEST(SummaryXlsx, FailedSaveIntoAMissingFolder)
{
    TExcelExporter x;
    int result = 0;
    QStringList log;
    TExportJobContext job{true, true, false, &result, [&](const QString& m) { log << m; }};
    x.Job = &job;
    x.ExportElTree(threeLevelGrid(), true, "T", -1, {});
    const QString file = scratch("missing/deeper/out.xlsx");
    EXPECT_FALSE(x.SaveFile(file));
    EXPECT_FALSE(QFileInfo::exists(file));
    EXPECT_EQ(result, 0x8040);
    ASSERT_EQ(log.size(), 1);
    EXPECT_TRUE(log[0].startsWith("Cannot create output file \"" + file + "\". Error: \"")) << log[0].toStdString();
    EXPECT_TRUE(log[0].contains("\r\n"));
}

TEST(SummaryXlsx, CrudMatrixOnItsOwnSheet)
{
    TCRUDDataForExport data(false);
    TCRUDRow& h = data.AddHeaderRow();
    h.AddCell("CRUD matrix of a.sql").Font.Bold = true;
    const int t = data.AddTable();
    TCRUDRow& head = data.CRUDTable(t).AddHeaderRow();
    TCRUDCell& c0 = head.AddCell("Object");
    c0.Font.Bold = true;
    c0.Color = RGBColor(0xC0, 0xC0, 0xC0);
    c0.WithBorders = true;
    head.AddCell("EMP");
    TCRUDRow& r = data.CRUDTable(t).AddRow();
    r.AddCell("PKG.P");
    TCRUDCell& cr = r.AddCell("CRU");
    cr.Color = RGBColor(0xFF, 0xFF, 0x00);
    cr.Alignment = 2;
    TExcelExporter x;
    x.ExportCRUD(data, "CRUD a.sql");
    const QString file = scratch("crud.xlsx");
    ASSERT_TRUE(x.SaveFile(file));
    EXPECT_EQ(sheetNames(file), QStringList{"CRUD a.sql"});
    const QString styles = unzipText(file, "xl/styles.xml");
    EXPECT_TRUE(styles.contains("FFC0C0C0"));
    EXPECT_TRUE(styles.contains("FFFFFF00"));
    EXPECT_TRUE(styles.contains("<b/>"));
    const QString strings = unzipText(file, "xl/sharedStrings.xml");
    EXPECT_TRUE(strings.contains("CRUD matrix of a.sql") && strings.contains("CRU") && strings.contains("PKG.P"));
}

} // namespace

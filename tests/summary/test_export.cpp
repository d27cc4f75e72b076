// The dashboard's data exports over a filled model: header blocks, CSV and
// HTML through the job's grid call, the XML document, script paths.
#include "ExportTestSupport.h"

#include "summary/export/XmlExport.h"

using namespace tw;
using stest::ExportProject;

namespace {

QString scratch(const QString& name)
{
    return stest::scratchFile(QStringLiteral("export"), name);
}

QStringList linesOf(const QByteArray& bytes)
{
    QString s = QString::fromUtf8(bytes);
    if (s.startsWith(QChar(0xFEFF)))
        s.remove(0, 1);
    QStringList l = s.split(QStringLiteral("\r\n"));
    if (!l.isEmpty() && l.last().isEmpty())
        l.removeLast();
    return l;
}

TEST(SummaryExport, CsvHeaderLinesAndGridThroughTheJobCall)
{
    stest::PrefsGuard prefs;
    stest::DataFileGuard data;
    ExportProject fx;
    TDashboardModel m;
    m.Exporter.Now = [] { return QDateTime(QDate(2027, 1, 15), QTime(9, 30, 12)); };
    fx.fill(m);
    ASSERT_TRUE(m.Errors.isEmpty()) << m.Errors.join('\n').toStdString();
    TSummaryExporter& x = m.Exporter;
    const QString file = scratch(QStringLiteral("vg.csv"));
    x.MakeProjectExport(QStringLiteral("eltTopComplexPkgsByVg"), file, x.WidgetTitle("wgTopComplexPkgsByVg"), eefCSV,
                        false, -1,
                        x.PrepareExportHeaderInfo({"wgTopComplexPkgsByVg"}, QString(), "demo", QString(), false, true));
    const QByteArray bytes = stest::readFile(file);
    ASSERT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    const QStringList l = linesOf(bytes);
    ASSERT_GT(l.size(), 26) << l.join('\n').toStdString();
    EXPECT_EQ(l[0], "");
    EXPECT_EQ(l[1], "Project Name:; demo"); // the name is kept (sound form)
    EXPECT_EQ(l[2], "Export Time Stamp:; 15.01.2027 09:30:12");
    EXPECT_EQ(l[3], "Level of Exported Data:; Project");
    EXPECT_EQ(l[4], "Number of Scripts:; 3");
    EXPECT_EQ(l[5], "Summary Tables included:; 1 of 12");
    EXPECT_EQ(l[6], "");
    EXPECT_EQ(l[7], " ; Grouped by:; Filtered by:; Sorted by:;  ");
    // The tables by title; only the exported one has its captions.
    EXPECT_TRUE(l.contains("Object Cyclomatic Complexity; --; Top 10; ; ")) << l.join('\n').toStdString();
    EXPECT_TRUE(l.contains("Code Metrics; --; --; --; ")) << l.join('\n').toStdString();
    const int remark = int(l.indexOf("Remark"));
    ASSERT_GT(remark, 0);
    EXPECT_EQ(l[remark - 1], "");
    EXPECT_EQ(l[remark - 2], "");
    EXPECT_EQ(l[remark + 1], "Define filtering by \"Show Top [N]\" or sorting for each Tarnwell Summary Data Export "
                             "at \"Preferences (Job) | Export\".");
    EXPECT_EQ(l[remark + 4], "");
    // The grid: header line, then the three packages, highest V(g) first.
    EXPECT_TRUE(l[remark + 5].startsWith("Object Name")) << l[remark + 5].toStdString();
    EXPECT_TRUE(l[remark + 6].startsWith("PKG_1 (package);26;a.sql")) << l[remark + 6].toStdString();
    EXPECT_EQ(l.size(), remark + 9);

    // Without header blocks only the grid lines remain.
    GlobalPreferencesRec().ExportIncludeHeader = false;
    x.MakeProjectExport(QStringLiteral("eltTopComplexPkgsByVg"), file, QStringLiteral("T"), eefCSV, false, -1,
                        x.PrepareExportHeaderInfo({"wgTopComplexPkgsByVg"}, QString(), "demo", QString(), false, true));
    const QStringList plain = linesOf(stest::readFile(file));
    ASSERT_EQ(plain.size(), 4) << plain.join('\n').toStdString();
    EXPECT_TRUE(plain[0].startsWith("Object Name"));

    // HTML: a page with its asset folder, also with a byte-order mark.
    GlobalPreferencesRec().ExportIncludeHeader = true;
    const QString html = scratch(QStringLiteral("vg.html"));
    x.MakeProjectExport(QStringLiteral("eltTopComplexPkgsByVg"), html, QStringLiteral("A&B"), eefHTML, false, -1,
                        x.PrepareExportHeaderInfo({"wgTopComplexPkgsByVg"}, QString(), "demo", QString(), false, true));
    const QByteArray page = stest::readFile(html);
    ASSERT_TRUE(page.startsWith("\xEF\xBB\xBF<!DOCTYPE html"));
    EXPECT_TRUE(page.contains("<title>A&amp;B</title>"));
    EXPECT_TRUE(page.contains("<td>PKG_1 (package)</td>")) << page.toStdString();
    EXPECT_TRUE(page.contains("Remark"));
    EXPECT_TRUE(QFileInfo(scratch(QStringLiteral("vg_files"))).isDir());
}

TEST(SummaryExport, HeaderLevelsScriptNamesAndJobTables)
{
    stest::PrefsGuard prefs;
    TDashboardContent content;
    content.Init();
    TWidgetsRawData raw;
    raw.Project_ScriptCount = 7;
    TSummaryExporter x(content, raw);
    struct Case {
        QString script;
        QString level;
        bool scriptRows;
    } cases[] = {{"-0-", "Project, Script", false}, {"-1-", "Script", false}, {"", "Project", false},
                 {"a.sql", "Script", true}};
    for (const Case& c : cases) {
        const TarExportHeaderInfo h = x.PrepareExportHeaderInfo({}, c.script, "p", "\\A\\", true, false);
        const QStringList lines = WriteHeaderInfoCSV(h);
        EXPECT_TRUE(lines.contains("Level of Exported Data:; " + c.level)) << c.script.toStdString();
        EXPECT_EQ(lines.contains("Script Name:; a.sql"), c.scriptRows);
        EXPECT_EQ(lines.contains("Script Path:; \\A\\"), c.scriptRows);
        EXPECT_EQ(lines.contains("Number of Scripts:; 7"), !c.scriptRows);
        // Not from the dashboard: the tables table is one caption without cells.
        EXPECT_TRUE(lines.contains(" "));
        EXPECT_TRUE(lines.contains("Define filtering by \"Show Top [N]\" or sorting for each Tarnwell Summary Data "
                                   "Export at \"Preferences (Job) | Export\"."));
    }
    // A non-summary export of one name starts with the title line.
    EXPECT_EQ(x.PrepareExportHeaderInfo({"Grid"}, {}, "p", {}, false, false).first().eiName, "Tarnwell - Grid");
    // A job export of every table counts the job's tables among the visible ones.
    QList<const TWidgetRecord*> titles;
    x.ForExportFromJob = {"wgCodeMetricsByMethod", "wgParserErrors"};
    x.HiddenWidgets = {"wgParserErrors"};
    EXPECT_EQ(x.CollectExportTables({}, true, titles), "1 of 12");
    EXPECT_EQ(x.CollectExportTables({}, false, titles), "11 of 12");
    EXPECT_EQ(x.CollectExportTables({"-1-code metrics"}, false, titles), "1 of 12");
}

TEST(SummaryExport, ScriptPathColumnsAndPaths)
{
    stest::PrefsGuard prefs;
    for (const auto& [grid, on, off] : {std::tuple{"eltCodeMetricsByMethod", 36, -1}, {"eltParserErrors", 7, -1},
                                        {"eltTopComplexPkgsByVg", -1, -1}, {"", -1, -1}}) {
        GlobalPreferencesRec().IncludeScriptPath = true;
        EXPECT_EQ(TSummaryExporter::GetFullScriptPathInd(QLatin1String(grid)), on) << grid;
        GlobalPreferencesRec().IncludeScriptPath = false;
        EXPECT_EQ(TSummaryExporter::GetFullScriptPathInd(QLatin1String(grid)), off) << grid;
    }
    ExportProject fx;
    EXPECT_EQ(TSummaryExporter::GetFullScriptPath(fx.p.item(fx.a)), "\\A\\B\\");
    EXPECT_EQ(TSummaryExporter::GetFullScriptPath(fx.p.item(fx.b)), "");
    EXPECT_EQ(TSummaryExporter::GetFullScriptPath(nullptr), "");
}

// A content with figures, a grid and charts for the XML document.
struct XmlFixture {
    TDashboardContent content;
    TWidgetsRawData raw;
    TSummaryExporter x{content, raw};
    XmlFixture()
    {
        content.Init();
        raw.Project_ScriptCount = 3;
        raw.Project_FolderCount = 2;
        raw.Project_ScriptStatuses[isOK] = 2;
        raw.Project_ScriptStatuses[isWarning] = 1;
        raw.Project_ScriptStatuses[isNotAvail] = 4;
        raw.Code_CodeLines = 120;
        raw.Code_CommentLines = 30;
        raw.Code_BlankLines = 9;
        raw.Sync_LinkType_FileSystem = 5;
        raw.Sync_BrokenLink_File = 2;
        raw.Sync_LinkType_DB = 3;
        raw.Sync_BrokenLink_DB = 1;
        raw.Sync_Status_Added = 4;
        TGridRow r;
        r.Text = QStringLiteral("A&B <x>");
        r.ColumnTexts << QStringLiteral("3") << QStringLiteral("<html><p>2</p>");
        content.Grids["eltErrorsAutofixes"].Rows << r;
        TChartContent pie;
        pie.Kind = ckPie;
        pie.Series.append(TChartSeries());
        pie.Series[0].Points << TChartPoint{0, 1, "Lines", 0} << TChartPoint{1, 2, "Blank", 0};
        content.Charts["wgcCodeLines"] = pie;
    }
};

TEST(SummaryExport, XmlDocumentOfAllPanels)
{
    stest::PrefsGuard prefs;
    XmlFixture f;
    f.x.HiddenWidgets = {"wgQTrend"};
    const QString file = scratch(QStringLiteral("all.xml"));
    TarExportHeaderInfo h = f.x.PrepareExportHeaderInfo({}, QString(), "p", QString(), false, true);
    h[AddExportHeaderInfo(h, {stTable2}, "blank")].eiValues << TExportHeaderTableInfo{"table_name", "A&B"}
                                                              << TExportHeaderTableInfo{"grouped_by", "   "};
    f.x.ExportWidgetsToXML(file, {}, h);
    const QByteArray bytes = stest::readFile(file);
    ASSERT_TRUE(bytes.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<summary>\n  <header>\n"))
        << bytes.left(200).toStdString();
    const QString xml = QString::fromUtf8(bytes);
    for (const char* want :
         {"    <project_name>p</project_name>\n", "    <level>Project</level>\n",
          "    <number_scripts>3</number_scripts>\n", "    <number_tables>12 of 12</number_tables>\n",
          "        <table_long_name>--</table_long_name>\n", "        <table_name>A&amp;B</table_name>\n",
          "        <grouped_by>--</grouped_by>\n", "    <Remark>\n      <data>",
          "  <panel title=\"Code\">\n    <code_lines>120</code_lines>\n    <comment_lines>30</comment_lines>\n"
          "    <blank_lines>9</blank_lines>\n    <technical_debt>",
          "<folders>2</folders>\n    <scripts>\n      <total>3</total>\n      <ok>2</ok>\n      <ok>1</ok>\n    "
          "</scripts>",
          "<link_type>\n      <file_total>5</file_total>\n      <file_valid>3</file_valid>\n      "
          "<file_broken>2</file_broken>\n      <DB_total>3</DB_total>\n      <DB_valid>2</DB_valid>\n      "
          "<DB_broken>1</DB_broken>",
          "<sync_status>\n      <added>4</added>",
          "<point>\n        <X>Lines</X>\n        <Y>33 %</Y>\n      </point>",
          "<row>\n        <alert>A&amp;B </alert>\n        <issues>3</issues>\n        <scripts>2</scripts>"})
        EXPECT_TRUE(xml.contains(QString::fromUtf8(want))) << want << "\n" << xml.toStdString();
    EXPECT_TRUE(xml.contains("<panel title=\"Synchronization\">"));
    EXPECT_FALSE(xml.contains("Quality Trend")); // hidden
    EXPECT_FALSE(xml.contains("<time_stamp></time_stamp>"));
    EXPECT_FALSE(bytes.contains("&amp;amp;"));
    EXPECT_FALSE(bytes.startsWith("\xEF\xBB\xBF"));

    // Only the listed widgets; no header blocks, no header element.
    f.x.ExportWidgetsToXML(file, {"wgCodeLines", "wgQTrend"}, {});
    const QString one = QString::fromUtf8(stest::readFile(file));
    EXPECT_EQ(one.count("<panel"), 1) << one.toStdString();
    EXPECT_FALSE(one.contains("<header>"));
}

TEST(SummaryExport, InvalidElementNameLeavesTheFileUntouched)
{
    stest::PrefsGuard prefs;
    XmlFixture f;
    f.content.Grids["eltErrorsAutofixes"].Headers = {QString(), QStringLiteral("Cost %")};
    const QString file = scratch(QStringLiteral("keep.xml"));
    {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("old bytes");
    }
    EXPECT_THROW(f.x.ExportWidgetsToXML(file, {"wgErrorsAutofixes"}, {}), EXmlExportError);
    EXPECT_EQ(stest::readFile(file), "old bytes");
    // Names from captions: blanks, removed characters, a leading digit, nothing left.
    for (const auto& [caption, name] : {std::pair{"Rule Name", "rule_name"}, {"V(g)  Max", "vg_max"},
                                        {"2nd", "_2nd"}, {"()", "column_4"}})
        EXPECT_EQ(GridColumnXMLName({QString::fromUtf8(caption)}, 4), name);
    EXPECT_EQ(GridColumnXMLName({"Anything", "xml_tag=own;"}, 0), "own");
}

TEST(SummaryExport, ViolatedRulesHookRenamesAndDropsXmlCells)
{
    XmlFixture f;
    TGridRow rule, script, line;
    rule.Text = "Rule";
    rule.ColumnTexts = QStringList{"5", "2"};
    script.Text = "s";
    script.ColumnTexts = QStringList{"1", "x", "g", "name", "a.sql"};
    line.Text = "l";
    line.ColumnTexts = QStringList{"1", "x", "g", "n", "a", "b", "17"};
    script.Children << line;
    rule.Children << script;
    f.content.Grids["eltTopViolatedRules"].Rows << rule;
    const QString file = scratch(QStringLiteral("rules.xml"));
    f.x.ExportWidgetsToXML(file, {"wgTopViolatedRules"}, {});
    const QString xml = QString::fromUtf8(stest::readFile(file));
    EXPECT_TRUE(xml.contains("<rule_name>Rule</rule_name>\n        <alerts>5</alerts>\n        <scripts>2</scripts>"))
        << xml.toStdString();
    EXPECT_TRUE(xml.contains("<script>a.sql</script>\n          <alerts>1</alerts>\n          <row>"))
        << xml.toStdString();
    EXPECT_TRUE(xml.contains("<line>17</line>\n          </row>")) << xml.toStdString();
}

} // namespace

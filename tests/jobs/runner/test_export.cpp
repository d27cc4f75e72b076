// The export step of a job on a small project: names, levels, workbooks and
// failures; and a whole hidden run of tarnwell that exports.
#include "RunnerSupport.h"

#include "app/QkIniFile.h"
#include "app/Preferences.h"
#include "app/ProgramSettings.h"
#include "jobs/JobExport.h"
#include "jobs/JobRecord.h"
#include "project/model/ItemStatus.h"
#include "project/model/MySQLTree.h"
#include "project/model/ProjectTree.h"
#include "project/model/SQLItem.h"
#include "summary/export/ExcelExporter.h"
#include "support/ProjectTestSupport.h"

#include <QDirIterator>

using namespace tw;
using namespace runnertest;

namespace {

// a.sql (OK) and a second a.sql (Warning) in folder F, e.sql in Error.
struct JobProject {
    twtest::ProjectServices services;
    QString dir = newDir(QStringLiteral("export"));
    std::unique_ptr<TMySQLTree> tree = twtest::newProject(dir + QStringLiteral("/Demo.tpj"));
    TProjectTreeItem* root = tree->TreeView()->Top(0);
    TProjectTreeItem *a1 = nullptr, *a2 = nullptr, *e = nullptr;
    TCommandScript job;
    int savedRows = GlobalPreferencesRec().SummaryTopCodeMetricsByMethodRows;
    bool savedHeader = GlobalPreferencesRec().ExportIncludeHeader;
    TDateFormat savedDate = GlobalPreferencesRec().DateFormat;
    JobProject()
    {
        TProjectTreeItem* f = add(root, "F", itFolder);
        a1 = add(root, "a.sql", itSQLFile);
        a2 = add(f, "a.sql", itSQLFile);
        e = add(root, "e.sql", itSQLFile);
        SetItemCodeStatus(a1, isOK, true);
        SetItemCodeStatus(a2, isWarning, true);
        SetItemCodeStatus(e, isError, true);
        for (TProjectTreeItem* s : {a1, a2, e})
            tree->AnalysisDatabase()->_DB.ExecSQL(
                QStringLiteral("INSERT INTO CAMetrics (ProjectID, CodeID, ProcName, ROOT, Parent, LOC, Comments, "
                               "Blanks, Vg, MI, Volume, Interface_comp, TechDebt) VALUES (0, %1, 'P', 'PKG###PACKAGE', "
                               "'', 10, 1, 1, 3, 80, 100, 2, 0.5)")
                    .arg(s->Data()->CodeID()));
        for (TProjectTreeItem* n : tree->TreeView()->AllItems())
            n->Selected = n != root;
        job.csDoit = true;
        job.csHideApplication = true;
        job.csExportOptions.eoOutputFolder = dir + QStringLiteral("/out");
        job.csExportOptions.eoExportFormat = eefCSV;
        job.csExportOptions.eoProjectLevel = true;
        GlobalPreferencesRec().SummaryTopCodeMetricsByMethodRows = 4;
        GlobalPreferencesRec().ExportIncludeHeader = true;
        GlobalPreferencesRec().DateFormat = {QStringLiteral("dd.mm.yyyy"), QStringLiteral("hh:nn:ss")};
    }
    ~JobProject()
    {
        GlobalPreferencesRec().SummaryTopCodeMetricsByMethodRows = savedRows;
        GlobalPreferencesRec().ExportIncludeHeader = savedHeader;
        GlobalPreferencesRec().DateFormat = savedDate;
    }
    TProjectTreeItem* add(TProjectTreeItem* parent, const char* name, TSQLItemType type)
    {
        TProjectTreeItem* node = parent->AddChild(QString::fromUtf8(name));
        auto* item = new TSQLItem(node, tree.get(), type);
        TMySQLTree::UpdateProjectTreeItemDisplay(node);
        item->UpdateItemInProjectDB();
        return node;
    }
    QStringList files() const
    {
        QStringList l;
        for (QDirIterator it(dir + QStringLiteral("/out"), QDir::Files); it.hasNext();)
            l << QFileInfo(it.next()).fileName();
        l.sort();
        return l;
    }
    bool run() { return ExportJobAnalysisData(job, *tree, QStringLiteral("Demo"), stamp()); }
    static QDateTime stamp() { return QDateTime(QDate(2027, 1, 15), QTime(9, 30, 12)); }
};

TEST(JobExport, OutputFolderAndUniqueNames)
{
    EXPECT_EQ(GetJobOutputFolder("/a\r\n/b\r\n/c", 5), "/a");
    EXPECT_EQ(GetJobOutputFolder("/a\r\n/b\r\n/c", 1), "/b");
    EXPECT_EQ(GetJobOutputFolder("", 0), ExportFolder);
    const QString d = newDir(QStringLiteral("unique")) + QLatin1Char('/');
    EXPECT_EQ(UniqueExportFileName(d, "p - a.sql", " - T.csv"), d + "p - a.sql - T.csv");
    writeText(d + "p - a.sql - T.csv", "x");
    writeText(d + "p - a.sql_1 - T.csv", "x");
    EXPECT_EQ(UniqueExportFileName(d, "p - a.sql", " - T.csv"), d + "p - a.sql_2 - T.csv");
}

TEST(JobExport, ProjectLevelOneTableAndUnknownNames)
{
    JobProject p;
    p.job.csExportOptions.eoExportContent = QStringLiteral("wgCodeMetricsByMethod;wgNoSuch");
    EXPECT_TRUE(p.run());
    EXPECT_EQ(p.files(), QStringList{"Demo - Code Metrics - 20270115_093012.csv"});
    const QString text = twtest::readText(p.dir + "/out/Demo - Code Metrics - 20270115_093012.csv");
    EXPECT_TRUE(text.contains("Number of Scripts:; 3")) << text.toStdString();
    EXPECT_EQ(p.job.csResult, 0);

    JobProject q;
    q.job.csExportOptions.eoExportContent = QStringLiteral("wgNoSuch");
    EXPECT_FALSE(q.run());
    EXPECT_TRUE(q.files().isEmpty());
}

TEST(JobExport, ScriptLevelNamesStatusesAndProjectOnlyTables)
{
    JobProject p;
    p.job.csExportOptions.eoScriptLevel = true;
    p.job.csExportOptions.eoExportContent = QStringLiteral("wgCodeMetricsByMethod;wgTopComplexPkgsByVg");
    // The ranked lists are project-only tables.
    ASSERT_TRUE(GetWidgetStruct("wgTopComplexPkgsByVg")->PerProjectOnly);
    EXPECT_TRUE(p.run());
    EXPECT_EQ(p.files(), (QStringList{"Demo - Code Metrics - 20270115_093012.csv",
                                      "Demo - Object Cyclomatic Complexity - 20270115_093012.csv",
                                      "Demo - a.sql - Code Metrics - 20270115_093012.csv",
                                      "Demo - a.sql_1 - Code Metrics - 20270115_093012.csv"}));
    // In tree order: F\a.sql first, then the a.sql below the root.
    const QString first = twtest::readText(p.dir + "/out/Demo - a.sql - Code Metrics - 20270115_093012.csv");
    EXPECT_TRUE(first.contains("Script Name:; a.sql\r\nScript Path:; \\F\\\r\n")) << first.toStdString();
    const QString second = twtest::readText(p.dir + "/out/Demo - a.sql_1 - Code Metrics - 20270115_093012.csv");
    EXPECT_TRUE(second.contains("Script Path:; \r\n")) << second.toStdString();
    EXPECT_TRUE(second.contains("Export Time Stamp:; 15.01.2027 09:30:12")) << second.toStdString();
}

TEST(JobExport, OneWorkbookAndAWriterThatCannotStart)
{
    JobProject p;
    p.job.csExportOptions.eoExportFormat = eefExcel;
    p.job.csExportOptions.eoExelSheets = true;
    p.job.csExportOptions.eoExportContent = QStringLiteral("wgCodeMetricsByMethod;wgErrorsAutofixes");
    EXPECT_TRUE(p.run());
    ASSERT_EQ(p.files(), QStringList{"Demo - 20270115_093012.xlsx"});
    QByteArray wb;
    twtest::runProgram("/usr/bin/unzip", {"-p", p.dir + "/out/Demo - 20270115_093012.xlsx", "xl/workbook.xml"}, &wb);
    EXPECT_TRUE(wb.contains("<sheet name=\"Export header\"") && wb.contains("<sheet name=\"Errors and Alerts\"")
                && wb.contains("<sheet name=\"Code Metrics\""))
        << wb.toStdString();

    JobProject q;
    q.job.csExportOptions.eoExportFormat = eefExcel;
    QStringList log;
    TExcelExporter::StartHook() = [] { throw std::runtime_error("no writer here"); };
    EXPECT_TRUE(q.run()); // reported: no "no selected tables" line follows
    TExcelExporter::StartHook() = nullptr;
    EXPECT_EQ(q.job.csResult & 0x8040, 0x8040);
    EXPECT_TRUE(q.files().isEmpty());

    // Workbook sheets only with the spreadsheet format: CSV files keep their own names.
    JobProject c;
    c.job.csExportOptions.eoExelSheets = true;
    c.job.csExportOptions.eoScriptLevel = true;
    c.job.csExportOptions.eoExportContent = QStringLiteral("wgCodeMetricsByMethod");
    EXPECT_TRUE(c.run());
    EXPECT_EQ(c.files().size(), 3) << c.files().join('|').toStdString();
}

// The whole run: tarnwell without a display analyses the fixture and exports.
TEST(JobExport, HiddenRunOfTarnwellLeavesTheExport)
{
    const QString base = newDir(QStringLiteral("user"));
    qunsetenv("DISPLAY");
    qunsetenv("WAYLAND_DISPLAY");
    qunsetenv("TW_TASK");
    qputenv("XDG_DATA_HOME", (base + "/data").toUtf8());
    qputenv("XDG_CONFIG_HOME", (base + "/config").toUtf8());
    const FixtureProject p;
    const QString out = p.dir + QStringLiteral("/exported");
    const QString job = p.dir + QStringLiteral("/jobs/export.scr");
    QDir().mkpath(QFileInfo(job).absolutePath());
    {
        TQkIniFile f(job, true);
        f.SetStrings(QStringList{"[Options]"} + p.jobLines("Export")
                     + QStringList{"NeedAnalyze=1", "AllItemsSelected=0", p.bothScripts(), "NeedExport=1",
                                   "[Export Options]", "ProjectLevel=1", "ExportFormat=eefCSV",
                                   "ExportContent=wgCodeMetricsByMethod", "OutputFolder=" + out});
        f.Close();
    }
    QByteArray o, err;
    EXPECT_EQ(twtest::runProgram(QStringLiteral("tarnwell"), {QStringLiteral("SCRIPT=") + job}, &o, &err), 0)
        << err.data();
    const QStringList files = QDir(out).entryList(QDir::Files);
    ASSERT_EQ(files.size(), 1) << files.join('|').toStdString();
    EXPECT_TRUE(files[0].startsWith("Demo - Code Metrics - ") && files[0].endsWith(".csv")) << files[0].toStdString();
}

} // namespace

namespace {

TEST(JobExport, TwtoolRunsTheStepWithAPinnedTimeStamp)
{
    const FixtureProject p;
    const QString out = p.dir + QStringLiteral("/tw");
    auto job = [&](const QString& name, const QString& content) {
        const QString file = p.dir + QStringLiteral("/jobs/") + name + QStringLiteral(".scr");
        QDir().mkpath(QFileInfo(file).absolutePath());
        TQkIniFile f(file, true);
        f.SetStrings(QStringList{"[Options]"} + p.jobLines(name)
                     + QStringList{"AllItemsSelected=0", p.bothScripts(), "NeedExport=1", "[Export Options]",
                                   "ProjectLevel=1", "ExportFormat=eefCSV", "ExportContent=" + content,
                                   "OutputFolder=" + out});
        f.Close();
        return file;
    };
    QByteArray o, err;
    ASSERT_EQ(twtest::runProgram(QStringLiteral("twtool"),
                                 {"job", "export", p.tpj, job("one", "wgCodeMetricsByMethod;wgNoSuch"), "--time-stamp",
                                  "2027-01-15 09:30:12"},
                                 &o, &err),
              0)
        << err.data();
    EXPECT_EQ(o, "true\n");
    EXPECT_EQ(QDir(out).entryList(QDir::Files), QStringList{"Demo - Code Metrics - 20270115_093012.csv"});
    ASSERT_EQ(twtest::runProgram(QStringLiteral("twtool"), {"job", "export", p.tpj, job("none", "wgNoSuch")}, &o, &err),
              0);
    EXPECT_EQ(o, "false\n");
    EXPECT_EQ(QDir(out).entryList(QDir::Files).size(), 1);
}

} // namespace

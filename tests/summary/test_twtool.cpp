// twtool summary: the same fill as the program, on a saved project.
#include "SummaryTestSupport.h"

using stest::Project;

namespace {

QString twtool()
{
    return QStringLiteral(TW_BINARY_DIR "/bin/twtool");
}

TEST(SummaryTwtool, FiguresOfASelectionAndShortNumbers)
{
    Project p;
    auto* f = p.add(p.root(), "F", tw::itFolder);
    auto* s = p.add(f, "a.sql", tw::itSQLFile);
    p.exec(QStringLiteral("INSERT INTO CAMetrics (ProjectID, CodeID, ProcName, ROOT, LOC, Comments, Blanks, Vg, MI, "
                          "Volume, Interface_comp, TechDebt) VALUES (0, %1, 'P', 'PKG', 12, 3, 1, 4, 90, 100, 2, 0.5)")
               .arg(Project::id(s)));
    p.tree->SetProjectModifiedFlag(true);
    ASSERT_TRUE(p.tree->Save());
    const QString file = p.tree->AnalysisDatabase()->FileName();
    const QString tpj = QFileInfo(file).path() + QStringLiteral("/p.tpj");
    p.tree.reset();

    QByteArray out, err;
    ASSERT_EQ(twtest::runProgram(twtool(), {"summary", "figures", tpj, "--select", "F", "--option", "M_Max_V_G=3"},
                                 &out, &err),
              0)
        << err.toStdString();
    const QStringList lines = QString::fromUtf8(out).split('\n', Qt::SkipEmptyParts);
    EXPECT_EQ(lines.value(0), "Scope=ssFolder");
    EXPECT_EQ(lines.value(1), "Project_TreeSelection=F\\*");
    for (const char* want : {"Project_ScriptCount=1", "Code_CodeLines=12", "Code_TechDebt=0.5", "Vg_Total=4",
                             "Alerts_CodeMetrics=1", "FlaggedCM.Issues=1", "Sync_LinkType_Undefined=2"})
        EXPECT_TRUE(lines.contains(QString::fromLatin1(want))) << want << "\n" << out.toStdString();
    // Record order: the raw figures, then the problems.
    EXPECT_LT(lines.indexOf("QTrend_Data="), lines.indexOf("Errors.Issues=0"));

    ASSERT_EQ(twtest::runProgram(twtool(), {"summary", "short-number", "2500000"}, &out, &err), 0);
    EXPECT_EQ(out.trimmed(), "2.5m");
    EXPECT_NE(twtest::runProgram(twtool(), {"summary", "figures", tpj, "--select", "NoSuch"}, &out, &err), 0);
    EXPECT_TRUE(err.contains("no item NoSuch"));
}

TEST(SummaryTwtool, ListsPrintTotalsAndOneBlockPerRender)
{
    Project p;
    auto* f = p.add(p.root(), "F", tw::itFolder);
    auto* s = p.add(f, "a.sql", tw::itSQLFile);
    p.exec(QStringLiteral("INSERT INTO CAMetrics (ProjectID, CodeID, ProcName, ROOT, Parent, LOC, Comments, Blanks, "
                          "Vg, MI, Volume, Interface_comp) VALUES (0, %1, 'P', 'BILLING###PACKAGE', '', 12, 3, 1, 4, "
                          "90, 100, 2), (0, %1, 'Q', 'BILLING###PACKAGE', '', 5, 0, 0, 9, 90, 100, 2)")
               .arg(Project::id(s)));
    p.tree->SetProjectModifiedFlag(true);
    ASSERT_TRUE(p.tree->Save());
    const QString tpj = QFileInfo(p.tree->AnalysisDatabase()->FileName()).path() + QStringLiteral("/p.tpj");
    p.tree.reset();

    QByteArray out, err;
    ASSERT_EQ(twtest::runProgram(twtool(), {"summary", "lists", tpj, "wgTopComplexPkgsByVg", "--select", "F"}, &out,
                                 &err),
              0)
        << err.toStdString();
    QStringList lines = QString::fromUtf8(out).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3) << out.toStdString();
    EXPECT_EQ(lines[0], "TotalRows=1");
    EXPECT_EQ(lines[1], "-- render 1: 1 rows");
    EXPECT_TRUE(lines[2].startsWith("BILLING (package)\tBILLING\ta.sql\t")) << lines[2].toStdString();

    ASSERT_EQ(twtest::runProgram(twtool(), {"summary", "lists", tpj, "wgCodeMetricsByMethod", "--max", "-1", "--sort",
                                            "3-ASC~", "--grouping", "-1"},
                                 &out, &err),
              0)
        << err.toStdString();
    lines = QString::fromUtf8(out).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 5) << out.toStdString();
    EXPECT_EQ(lines[0], "TotalRows=2");
    EXPECT_EQ(lines[1], "-- render 1: 2 rows");
    EXPECT_EQ(lines[2].split('\t').value(3), "4");
    EXPECT_EQ(lines[3].split('\t').value(3), "9");
    EXPECT_EQ(lines[3].split('\t').size(), 38);
    EXPECT_EQ(lines[4], "-- render 2: 0 rows");

    EXPECT_NE(twtest::runProgram(twtool(), {"summary", "lists", tpj, "wgCodeLines"}, &out, &err), 0);
    EXPECT_TRUE(err.contains("is no list widget"));
}

} // namespace

TEST(SummaryTwtool, RenderTrendLegendsAndPercent)
{
    Project p;
    auto* f = p.add(p.root(), "F", tw::itFolder);
    auto* s = p.add(f, "a.sql", tw::itSQLFile);
    p.exec(QStringLiteral("INSERT INTO CAMetrics (ProjectID, CodeID, ProcName, ROOT, LOC, Comments, Blanks, Vg, MI, "
                          "Volume, Interface_comp, TechDebt) VALUES (0, %1, 'P', 'PKG', 12, 3, 1, 14, 90, 100, 2, 0.5)")
               .arg(Project::id(s)));
    p.tree->SetProjectModifiedFlag(true);
    ASSERT_TRUE(p.tree->Save());
    const QString tpj = QFileInfo(p.tree->AnalysisDatabase()->FileName()).path() + QStringLiteral("/p.tpj");
    p.tree.reset();

    QByteArray out, err;
    ASSERT_EQ(twtest::runProgram(twtool(), {"summary", "render", tpj, "wgCycloComp", "--select", "F"}, &out, &err), 0)
        << err.toStdString();
    const QString text = QString::fromUtf8(out);
    EXPECT_TRUE(text.contains("label wglCycloComp\t<html auto_margins=\"no\">")) << text.toStdString();
    EXPECT_TRUE(text.contains("chart wgcCycloCompPerMethod bar\n")) << text.toStdString();
    EXPECT_TRUE(text.contains("\t#FF7F7F\n")) << text.toStdString(); // V(g) 14 is over the maximum
    EXPECT_FALSE(text.contains("wglLOC"));

    ASSERT_EQ(twtest::runProgram(twtool(), {"summary", "render", tpj, "wgErrorsAutofixes"}, &out, &err), 0);
    EXPECT_TRUE(out.contains("row level=0 html=1 buttons=0 image=-1\tFlagged Code Metrics\t1\t")) << out.toStdString();

    ASSERT_EQ(twtest::runProgram(twtool(), {"summary", "trend", "2,9,4,7.2,1", "1,5,2,3.5,0"}, &out, &err), 0);
    EXPECT_EQ(QString::fromUtf8(out), "1\t55.56\t60.00\t68.61\t30.00\n2\t100.00\t110.00\t120.00\t130.00\n");

    ASSERT_EQ(twtest::runProgram(twtool(), {"summary", "format-percent", "1", "3", "#60606f"}, &out, &err), 0);
    EXPECT_EQ(QString::fromUtf8(out),
              "<font name=\"Tahoma\" size=12 color=\"#60606f\"><span><b>(&nbsp;&nbsp;33%)</b></span></font>\r\n");

    const QString dir = twtest::scratchDir() + QStringLiteral("/twlegends");
    ASSERT_EQ(twtest::runProgram(twtool(), {"summary", "legends", dir}, &out, &err), 0) << err.toStdString();
    EXPECT_TRUE(QFile::exists(dir + "/legend_000.png"));
    EXPECT_TRUE(QFile::exists(dir + "/legend_033.png"));
    EXPECT_NE(twtest::runProgram(twtool(), {"summary", "render", tpj, "wgNoSuch"}, &out, &err), 0);
}

// The export commands on a saved project; TW_BENCH_ROWS sets the number of
// code-metrics rows and prints the time and size of the workbook.
TEST(SummaryTwtool, ExportCommandsWriteTheFilesTheyName)
{
    Project p;
    auto* s = p.add(p.root(), "a.sql", tw::itSQLFile);
    const int rows = qEnvironmentVariableIsSet("TW_BENCH_ROWS") ? qEnvironmentVariableIntValue("TW_BENCH_ROWS") : 300;
    p.exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %2) "
                          "INSERT INTO CAMetrics (ProjectID, CodeID, ProcName, ROOT, Parent, LOC, Comments, Blanks, Vg, "
                          "MI, Volume, Interface_comp, TechDebt) SELECT 0, %1, 'P' || i, 'PKG' || (i % 50) || "
                          "'###PACKAGE', '', 10 + i % 7, 2, 1, i % 30, 40 + i % 60, 100 + i, i % 12, 0.5 FROM n")
               .arg(Project::id(s))
               .arg(rows));
    p.tree->SetProjectModifiedFlag(true);
    ASSERT_TRUE(p.tree->Save());
    const QString dir = QFileInfo(p.tree->AnalysisDatabase()->FileName()).path();
    const QString tpj = dir + QStringLiteral("/p.tpj");
    p.tree.reset();

    QByteArray out, err;
    const QString csv = dir + "/vg.csv";
    ASSERT_EQ(twtest::runProgram(twtool(), {"summary", "export", tpj, csv, "--csv", "wgTopComplexPkgsByVg",
                                            "--time-stamp", "2027-01-15 09:30:12"},
                                 &out, &err),
              0)
        << err.toStdString();
    QFile f(csv);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray text = f.readAll();
    EXPECT_TRUE(text.startsWith("\xEF\xBB\xBF\r\nProject Name:; p\r\nExport Time Stamp:; ")) << text.toStdString();
    EXPECT_NE(twtest::runProgram(twtool(), {"summary", "export", tpj, csv, "--csv", "wgCodeLines"}, &out, &err), 0);

    const QString xlsx = dir + "/cm.xlsx";
    QElapsedTimer clock;
    clock.start();
    ASSERT_EQ(twtest::runProgram(twtool(), {"summary", "xlsx", tpj, xlsx, "wgCodeMetricsByMethod", "--all-rows"},
                                 &out, &err),
              0)
        << err.toStdString();
    const double seconds = clock.elapsed() / 1000.0;
    QByteArray sheet;
    twtest::runProgram("/usr/bin/unzip", {"-p", xlsx, "xl/worksheets/sheet2.xml"}, &sheet);
    EXPECT_TRUE(sheet.contains(QStringLiteral("<row r=\"%1\"").arg(rows + 1).toUtf8()));
    if (qEnvironmentVariableIsSet("TW_BENCH_ROWS"))
        std::printf("code-metrics workbook: %d rows, %.2f s, %lld bytes\n", rows, seconds, QFileInfo(xlsx).size());

    ASSERT_EQ(twtest::runProgram(twtool(), {"summary", "sheet-names", "Errors", "Errors", "Errors"}, &out, &err), 0);
    EXPECT_EQ(out, "Errors\nErrors 1\nErrors 1 2\n");
}

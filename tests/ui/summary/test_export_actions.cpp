// The dashboard's interactive exports over a filled model, with the save
// dialog and the message boxes answered by the test.
#include "summary/ExportTestSupport.h"

#include "app/QkIniFile.h"
#include "ui/dialogs/MessageForm.h"
#include "ui/summary/SummaryExportActions.h"
#include "ui/summary/SummarySaveDialog.h"

#include <QApplication>
#include <QFileDialog>
#include <QTimer>

using namespace tw;

namespace {

QString scratch(const QString& name)
{
    const QString dir = twtest::scratchDir() + QStringLiteral("/uiexport");
    QDir().mkpath(dir);
    return dir + QLatin1Char('/') + name;
}

struct Answering : IMessagePresenter {
    QList<MessageBoxRequest> shown;
    int answer = mrOk;
    bool tick = false;
    int present(MessageBoxRequest& r) override
    {
        if (r.showCheckBox)
            r.checked = tick;
        shown << r;
        return answer;
    }
};

struct Fixture {
    stest::PrefsGuard prefs;
    stest::ExportProject fx;
    TDashboardModel m;
    TSummaryExportActions a{m.Exporter};
    Answering boxes;
    QList<TSaveDialogRequest> asked;
    QStringList answers; // one per dialog; empty: cancel
    QStringList opened;
    Fixture()
    {
        fx.fill(m);
        setMessagePresenter(&boxes);
        a.SaveDialog = [this](TSaveDialogRequest& r) {
            asked << r;
            if (answers.isEmpty() || answers.first().isEmpty()) {
                if (!answers.isEmpty())
                    answers.removeFirst();
                return false;
            }
            r.Chosen = answers.takeFirst();
            return true;
        };
        a.OpenFile = [this](const QString& f) { opened << f; };
        a.SettingsFile = scratch(QStringLiteral("prefs.ini"));
    }
    ~Fixture() { setMessagePresenter(nullptr); }
};

TEST(SummaryExportActions, CsvWritesOneFilePerTableBesideTheChosenName)
{
    Fixture f;
    const QString out = scratch(QStringLiteral("out.csv"));
    QFile::remove(out);
    const QString table = scratch(QStringLiteral("out - Object Cyclomatic Complexity.csv"));
    QFile::remove(table);
    f.answers << out;
    f.a.ExportWidget(QStringLiteral("wgTopComplexPkgsByVg"), eefCSV);
    ASSERT_EQ(f.asked.size(), 1);
    EXPECT_EQ(f.asked[0].Filter, "CSV files (*.csv)|*.CSV");
    EXPECT_EQ(f.asked[0].FileName, "Tarnwell - demo - Object Cyclomatic Complexity.csv");
    EXPECT_FALSE(QFileInfo::exists(out));
    const QByteArray bytes = stest::readFile(table);
    ASSERT_TRUE(bytes.startsWith("\xEF\xBB\xBF\r\nProject Name:; demo\r\nExport Time Stamp:; ")) << bytes.toStdString();
    EXPECT_TRUE(bytes.contains("\r\nLevel of Exported Data:; Project\r\nNumber of Scripts:; 3\r\n"
                               "Summary Tables included:; 1 of 12\r\n"));
    EXPECT_TRUE(bytes.contains("\r\nRemark\r\nDefine filtering by \"Show Top [N]\" or sorting for each Tarnwell Summary "
                               "Data Export at \"Preferences (Job) | Export\".\r\n"));
    ASSERT_EQ(f.boxes.shown.size(), 1);
    EXPECT_EQ(f.boxes.shown[0].text, "Export finished successfully");
    EXPECT_EQ(f.a.InitialDir, QFileInfo(out).absolutePath());

    // The file exists now: the dialog comes back for it, and Cancel ends the export.
    f.answers << out << QString();
    f.a.ExportWidget(QStringLiteral("wgTopComplexPkgsByVg"), eefCSV);
    ASSERT_EQ(f.asked.size(), 3);
    EXPECT_EQ(f.asked[2].FileName, "out - Object Cyclomatic Complexity.csv");
    EXPECT_EQ(f.boxes.shown.size(), 1);

    // Header off: only the grid lines.
    GlobalPreferencesRec().ExportIncludeHeader = false;
    QFile::remove(table);
    f.answers << out;
    f.a.ExportWidget(QStringLiteral("wgTopComplexPkgsByVg"), eefCSV);
    EXPECT_TRUE(stest::readFile(table).startsWith("\xEF\xBB\xBFObject Name"));
}

TEST(SummaryExportActions, CancelWritesNothingAndBadSpreadsheetListsRaise)
{
    Fixture f;
    for (TElTreeExportFormat mode : {eefHTML, eefCSV, eefXML, eefExcel}) {
        f.answers << QString();
        f.a.ExportWidget(QStringLiteral("wgCodeMetricsByMethod"), mode);
    }
    EXPECT_EQ(f.asked.size(), 4);
    EXPECT_TRUE(f.boxes.shown.isEmpty());
    EXPECT_TRUE(f.opened.isEmpty());
    try {
        f.a.ExportWidgets("T", {"wgCodeMetricsByMethod", "wgParserErrors"}, eefExcel);
        ADD_FAILURE() << "no exception";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Not implemented");
    }
    EXPECT_THROW(f.a.ExportWidgets("T", {"wgCodeLines"}, eefExcel), std::logic_error);
    EXPECT_EQ(f.asked.size(), 4);
}

TEST(SummaryExportActions, FinishedQuestionRemembersNo)
{
    Fixture f;
    QFile::remove(f.a.SettingsFile);
    GlobalPreferencesRec().SummaryOpenExportedFile = 0;
    f.boxes.answer = mrNo;
    f.boxes.tick = true;
    f.a.ShowExportFinished(QStringLiteral("/x/all.xml"));
    ASSERT_EQ(f.boxes.shown.size(), 1);
    EXPECT_EQ(f.boxes.shown[0].text, "Export finished successfully.\r\nDo you want to open the file \"all.xml\"?");
    EXPECT_TRUE(f.boxes.shown[0].showCheckBox);
    EXPECT_TRUE(f.opened.isEmpty());
    EXPECT_EQ(GlobalPreferencesRec().SummaryOpenExportedFile, 2);
    TQkIniFile ini(f.a.SettingsFile);
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("\\Software\\Tarnwell\\Preferences\\Export"),
                              QStringLiteral("OpenExportedFile"), -1),
              2);
    // Later exports only report success.
    f.a.ShowExportFinished(QStringLiteral("/x/all.xml"));
    EXPECT_EQ(f.boxes.shown.last().text, "Export finished successfully");
    // 1 opens without asking; Yes unticked opens once and keeps asking.
    GlobalPreferencesRec().SummaryOpenExportedFile = 1;
    f.a.ShowExportFinished(QStringLiteral("/x/a.xml"));
    GlobalPreferencesRec().SummaryOpenExportedFile = 0;
    f.boxes.answer = mrYes;
    f.boxes.tick = false;
    f.a.ShowExportFinished(QStringLiteral("/x/b.xml"));
    EXPECT_EQ(f.opened, (QStringList{"/x/a.xml", "/x/b.xml"}));
    EXPECT_EQ(GlobalPreferencesRec().SummaryOpenExportedFile, 0);
}

TEST(SummaryExportActions, XmlAndAllTablesWorkbookThroughTheDialog)
{
    Fixture f;
    GlobalPreferencesRec().SummaryOpenExportedFile = 2;
    const QString xml = scratch(QStringLiteral("all.xml"));
    f.answers << xml;
    f.a.ExportAllXML();
    EXPECT_EQ(f.asked.last().FileName, "demo - Project Summary.xml");
    EXPECT_TRUE(stest::readFile(xml).contains("<panel title=\"Code\">"));
    const QString xlsx = scratch(QStringLiteral("all.xlsx"));
    f.answers << xlsx;
    f.a.ExportAllTablesToExcel();
    EXPECT_EQ(f.asked.last().Filter, "Excel files (*.xlsx)|*.xlsx");
    EXPECT_TRUE(stest::unzipText(xlsx, "xl/workbook.xml").contains("<sheet name=\"Export header\""));
}

TEST(SummaryExportActions, QuestionWindowPicture)
{
    MessageBoxRequest r;
    r.text = QStringLiteral("Export finished successfully.\r\nDo you want to open the file \"demo - Code Metrics.xlsx\"?");
    r.type = mtConfirmation;
    r.buttons = mbYesNo;
    r.showCheckBox = true;
    ui::TMessageForm form(r);
    form.show();
    form.repaint();
    const QString dir = QStringLiteral(TW_BINARY_DIR "/tests/ui_summary_png");
    QDir().mkpath(dir);
    EXPECT_TRUE(form.grab().save(dir + QStringLiteral("/export_finished.png")));
    EXPECT_NE(form.checkBox(), nullptr);
}

TEST(SummaryExportActions, SaveDialogTakesFilterNameAndFolder)
{
    const QString dir = scratch(QStringLiteral("dlg"));
    QDir().mkpath(dir);
    TSaveDialogRequest r{QStringLiteral("CSV files (*.csv)|*.CSV"), QStringLiteral(".csv"), QStringLiteral("t.csv"), dir};
    QTimer::singleShot(200, [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<QFileDialog*>(w)) {
                EXPECT_EQ(d->nameFilters().value(0), "CSV files (*.csv)");
                EXPECT_EQ(d->defaultSuffix(), "csv");
                d->grab().save(QStringLiteral(TW_BINARY_DIR "/tests/ui_summary_png/save_dialog.png"));
                QMetaObject::invokeMethod(d, "accept");
            }
    });
    ASSERT_TRUE(ui::SummarySaveDialog(nullptr)(r));
    EXPECT_EQ(r.Chosen, dir + QStringLiteral("/t.csv"));
}

} // namespace

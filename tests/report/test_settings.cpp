// The report assistant's settings without widgets: templates and the report
// preferences file, the stored values and their readers, and the job run's
// time-stamped file name.
#include "ReportTestSupport.h"

#include "app/QkIniFile.h"
#include "report/ReportSettings.h"

using namespace tw;

namespace {

QString writeIni(const QString& file, const QStringList& values)
{
    QFile f(file);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(("[" + kProjectReporterKey + "]\n" + values.join('\n') + "\n").toUtf8());
    return file;
}

QString value(const QString& file, const QString& name, bool* exists = nullptr)
{
    TQkIniFile ini(file);
    ini.SetNotNeedUpdate(true);
    ini.OpenKey(kProjectReporterKey, false);
    if (exists)
        *exists = ini.ValueExists(name);
    return ini.ReadString(name);
}

TReportSettings withGroups(int n)
{
    TReportSettings s;
    for (int i = 0; i < n; ++i) {
        s.CRNames << QStringLiteral("G%1").arg(i);
        s.CRChecks << true;
    }
    return s;
}

} // namespace

TEST(ReportSettings, TemplateSaveWritesItsValuesAndKeepsTheRest)
{
    const QString dir = rtest::freshDir(QStringLiteral("settings-save"));
    const QString w = writeIni(dir + "/W.stf", {"DocTitleText=Old title", "Description=Kept"});
    TReportSettings s;
    s.IncludeReportDescription = false;
    s.DocTitleText = QStringLiteral("New title");
    s.CodeAudit_CRUD2 = false;
    s.RowLimitIndex[0] = 3;
    SaveReportSettings(s, {}, true, w);
    bool has = false;
    EXPECT_FALSE(value(w, "Version", &has).isEmpty());
    EXPECT_TRUE(has);
    EXPECT_EQ(value(w, "CodeAudit_CRUD2"), QStringLiteral("0"));
    EXPECT_EQ(value(w, "CodeAudit_Enable"), QStringLiteral("1"));
    EXPECT_EQ(value(w, "Project Summary"), QStringLiteral("1"));
    EXPECT_EQ(value(w, "TopComplexPkgsByVgRows_v1"), QStringLiteral("4"));
    EXPECT_EQ(value(w, "FilterUse", &has), QStringLiteral("0"));
    EXPECT_TRUE(has) << "templates carry the filter";
    // No description asked for: the earlier title and the description stay untouched.
    EXPECT_EQ(value(w, "DocTitleText"), QStringLiteral("Old title"));
    EXPECT_EQ(value(w, "Description"), QStringLiteral("Kept"));
    value(w, "TemplateCurrentFileName", &has);
    EXPECT_FALSE(has) << "only the preferences file names the current template";

    s.IncludeReportDescription = true;
    SaveReportSettings(s, {}, true, w);
    EXPECT_EQ(value(w, "DocTitleText"), QStringLiteral("New title"));
    // An empty template name writes nothing.
    SaveReportSettings(s, {}, true, QString());

    // The preferences file: lists, the current template, no filter outside jobs.
    const QString prefs = dir + "/ScrPreferences.ini";
    s.RecentTitles = {"A", "B"};
    s.TemplateCurrentFileName = w;
    SaveReportSettings(s, {}, false, prefs);
    EXPECT_TRUE(value(prefs, "DocTitle").startsWith(QStringLiteral("A\r\nB")));
    TReportSettings back;
    back.TemplateCurrentFileName.clear();
    QFile::remove(w); // the named template is gone: nothing is loaded
    ASSERT_TRUE(LoadReportSettings(back, {}, false, prefs));
    EXPECT_EQ(back.RecentTitles, QStringList({"A", "B"}));
    EXPECT_EQ(back.DocTitleText, QStringLiteral("A"));
    EXPECT_TRUE(back.TemplateCurrentFileName.isEmpty());
    EXPECT_EQ(value(prefs, "TemplateCurrentFileName"), w);
    value(prefs, "FilterUse", &has);
    EXPECT_FALSE(has);
    value(prefs, "Version", &has);
    EXPECT_FALSE(has);
}

TEST(ReportSettings, StoredValuesAsTheyAreRead)
{
    const QString dir = rtest::freshDir(QStringLiteral("settings-read"));
    const QString w =
        writeIni(dir + "/W.stf", {"IncludeReportOutput=1", "TopComplexPkgsByVgRows_v1=4", "TopComplexPkgsByMIRows_v1=0",
                                  "TopComplexPkgsByHVolumeRows_v1=5", "CodeAudit_CR_Details=0~1~", "ExpandMainTree=1",
                                  "CodeAudit_CodeReviewSort=2", "OutputFileName=report", "OutputFolderName=/srv/rep"});
    TReportSettings s = withGroups(4);
    ASSERT_TRUE(LoadReportSettings(s, {}, true, w));
    EXPECT_EQ(RowLimitEntries()[s.RowLimitIndex[0]], QStringLiteral("Show All"));
    for (int i : {1, 2, 3})
        EXPECT_EQ(RowLimitEntries()[s.RowLimitIndex[size_t(i)]], QStringLiteral("Show Top 10")) << i;
    EXPECT_EQ(s.CRChecks, QList<bool>({false, true, true, true}));
    EXPECT_FALSE(s.ExpandCollapsed) << "1 reads as the etm item";
    EXPECT_EQ(s.CodeReviewSortIndex, 1);
    EXPECT_EQ(s.OutputFileName, QStringLiteral("report.html"));
    EXPECT_EQ(s.OutputFolderName, QStringLiteral("/srv/rep"));
    EXPECT_EQ(s.TemplateCurrentFileName, w);
    SaveReportSettings(s, {}, true, w);
    EXPECT_EQ(value(w, "ExpandMainTree"), QStringLiteral("2"));
    EXPECT_EQ(value(w, "CodeAudit_CodeReviewSort"), QStringLiteral("1"));
    EXPECT_EQ(value(w, "CodeAudit_CR_Details"), QStringLiteral("0~1~1~1~"));

    struct Case {
        const char* Stored;
        bool Taken;
        const char* Result;
    };
    for (const Case& c : {Case{"report", true, "report.html"}, Case{"report.htm", true, "report.htm"},
                          Case{"  .html", false, "before"}, Case{".html", false, "before"}, Case{"", false, "before"}}) {
        TReportSettings f;
        f.OutputFileName = QStringLiteral("before");
        EXPECT_EQ(ApplyOutputFileName(f, {}, QLatin1String(c.Stored)), c.Taken) << c.Stored;
        EXPECT_EQ(f.OutputFileName, QLatin1String(c.Result)) << c.Stored;
    }
    for (const auto& [stored, taken] : {std::pair{"/srv/reports", true}, {"Reports", false}, {"./r", false}, {"", false}}) {
        TReportSettings f;
        EXPECT_EQ(ApplyOutputFolderName(f, {}, QLatin1String(stored)), taken) << stored;
        EXPECT_EQ(f.OutputFolderName, taken ? QLatin1String(stored) : QString()) << stored;
    }
    // Without a project database nothing reaches the edits, yet the value qualifies.
    TReportSettingsContext closed;
    closed.DatabaseOpen = false;
    TReportSettings f;
    EXPECT_TRUE(ApplyOutputFileName(f, closed, QStringLiteral("report")));
    EXPECT_TRUE(f.OutputFileName.isEmpty());
}

TEST(ReportSettings, JobRunStampsTheFileNameAndUsesTheJobName)
{
    const QString dir = rtest::freshDir(QStringLiteral("settings-job"));
    const QString prefs = writeIni(dir + "/ScrPreferences.ini",
                                   {"OutputFileName=Project1.html", "OutputFolderName=/srv/out", "DocTitleText=",
                                    "FilterUse=1", "AddReportToHistory=1", "TopViolatedRulesRows_v1=3"});
    TReportSettingsContext job;
    job.JobRun = true;
    job.JobName = QStringLiteral("Nightly");
    job.Now = QDateTime(QDate(2025, 1, 31), QTime(9, 5));
    TReportSettings s;
    ASSERT_TRUE(LoadReportSettings(s, job, false, prefs));
    EXPECT_EQ(s.OutputFileName, QStringLiteral("Project1_20250131_0905.html"));
    EXPECT_EQ(s.OutputFolderName, QStringLiteral("/srv/out"));
    EXPECT_EQ(s.DocTitleText, QStringLiteral("Nightly"));
    EXPECT_TRUE(s.FilterUse);
    EXPECT_EQ(RowLimitEntries()[s.RowLimitIndex[8]], QStringLiteral("Show Top 100"));
    // Outside a job the preferences give neither the output nor the filter.
    TReportSettings plain;
    ASSERT_TRUE(LoadReportSettings(plain, {}, false, prefs));
    EXPECT_TRUE(plain.OutputFileName.isEmpty());
    EXPECT_FALSE(plain.FilterUse);
    // A missing file reads as nothing.
    EXPECT_TRUE(LoadReportSettings(plain, {}, false, dir + "/none.ini"));
}

TEST(ReportSettings, OptionsRecordAndChangeTest)
{
    TReportSettings s;
    s.GenerateSummary = false;
    s.SummaryLayoutIndex = 1;
    s.UseProjectNameAsTitle = true;
    s.ProjectDisplayName = QStringLiteral("fx");
    s.SummaryPanels = {{true, "wgSync", "<b>Sync</b>"}, {false, "wgMI", "MI"}};
    TObjectOptionsRec rec;
    ResetReportOptionsDefaults(rec);
    GetReportOptions(s, {}, rec);
    EXPECT_FALSE(rec.SummaryForProject) << "summary off turns every summary page off";
    EXPECT_TRUE(rec.ProjectSummaryDefaultLayout);
    EXPECT_EQ(rec.DocTitle, QStringLiteral("fx"));
    EXPECT_EQ(rec.ProjectSummaryWidgets, QStringLiteral("1\twgSync\tSync~0\twgMI\tMI"));
    EXPECT_FALSE(ReportSettingsChanged(s, {}, rec));
    s.CodeAudit_CRUD = false;
    EXPECT_TRUE(ReportSettingsChanged(s, {}, rec));
    s.CodeAudit_CRUD = true;
    // Without a current template the description does not count.
    s.DocAuthorText = QStringLiteral("Me");
    EXPECT_FALSE(ReportSettingsChanged(s, {}, rec));
    s.TemplateCurrentFileName = QStringLiteral("/t/W.stf");
    s.IncludeReportDescription = true;
    EXPECT_TRUE(ReportSettingsChanged(s, {}, rec));
}

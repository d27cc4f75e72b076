// The report run over the fixture project: through twtool as a user runs it,
// and in the test process for the host, the disk, failures and breaks.
#include "ReportTestSupport.h"

#include "app/FreeDiskSpaceHandler.h"
#include "platform/rtl/Exception.h"
#include "project/model/ProjectHost.h"
#include "report/ReportGenerator.h"
#include "report/ReportOptions.h"
#include "report/ReportRun.h"
#include "report/ReportScope.h"
#include "project/tree/TreeFilter.h"
#include "project/model/ProjectTree.h"
#include "project/model/SQLItem.h"
#include "app/Preferences.h"

#include <QRegularExpression>

#include <csignal>

using namespace tw;

namespace {

const QStringList kPageFolderFiles = {
    ".tarnwell-report",   "CRUD2_scripts.js",    "Left_Frame.html",   "Legend_Tree.html", "MainTree.js",  "Object_Tree.html",
    "OptionsTree.js",     "Parser_status.css",  "Project_sm.html",   "ReportSummary.html", "Tarnwelllogo.png",    "Top_Frame.html",    "checksecurity.html", "common.js",
    "header_collapse.png", "header_expand.png",  "next.png",          "previous.png",     "print.png",
    "rationales.html", "rationales_data.js", "trnw.css",            "trnw_custom.css",   "trnw_print.css"};

// The legend's images and the tree's scripts beside them; the library below libs/.
const QStringList kTreeStoreFiles = {
    "link_type_db.png", "link_type_db_relinked.png", "link_type_file.png", "link_type_file_relinked.png",
    "main-tree-toolbar.js", "radio_check.gif", "radio_check_red.gif", "radio_uncheck.gif", "radiooncirlegray.gif",
    "radiooncirlered.gif", "refresh_add.png", "refresh_add_error.png", "refresh_remove_link.png",
    "refresh_up_to_date.png", "refresh_up_to_date_error.png", "refresh_updated.png", "refresh_updated_error.png",
    "synch_user_formatted.png", "synch_user_modified.png", "top.png", "tree-store-options.js", "tree-store.js",
    "write_back_compile_error.png", "write_back_error.png", "write_back_success.png", "write_back_up_to_date.png"};

// The files of a page folder outside libs/ but the pages of its scripts (named
// after their keys) and the asset folders of the summary pages, and how many are in libs/.
QStringList pageFolderFiles(const QString& folder, int* libs = nullptr)
{
    static const QRegularExpression scriptPage(QStringLiteral("^(index_)?[0-9a-f]{32}\\d{8}(_[a-z]+)?\\.html$"));
    QStringList files = rtest::filesBelow(folder), own;
    int n = 0;
    for (const QString& f : files) {
        if (f.startsWith(QLatin1String("libs/")))
            ++n;
        else if (!scriptPage.match(f).hasMatch() && !f.section(QLatin1Char('/'), 0, 0).endsWith(QLatin1String("_sm_files")))
            own << f;
    }
    if (libs)
        *libs = n;
    return own;
}

QStringList expectedPageFolderFiles()
{
    QStringList all = kPageFolderFiles + kTreeStoreFiles;
    all.sort();
    return all;
}

QStringList outLines(const QByteArray& out)
{
    return QString::fromUtf8(out).split(QLatin1Char('\n'), Qt::KeepEmptyParts);
}

// Records what the run tells its host.
struct RecordingHost : IReportRunHost {
    QStringList log;
    QList<TLineType> types;
    QString failure;
    int max = -1, steps = 0, events = 0;
    bool aborted = false;
    void SetProgressMax(int m) override { max = m; }
    void StepProgress() override { ++steps; }
    bool IsAborted() override { return aborted; }
    void LogLine(const QString& text, TLineType type) override
    {
        log << text;
        types << type;
    }
    void ProcessEvents() override { ++events; }
    void ReportFailed(const QString& error) override { failure = error; }
    QStringList opened;
    int browserCode = 33;
    int OpenInBrowser(const QString& file) override
    {
        opened << file;
        return browserCode;
    }
};

class ReportRun : public ::testing::Test {
protected:
    twtest::ProjectServices services;
    std::unique_ptr<rtest::UseBuildDataFile> data;
    std::unique_ptr<TMySQLTree> tree;
    QString out;

    void SetUp() override
    {
        ASSERT_TRUE(QFileInfo::exists(rtest::Fixture::get().project));
        data = std::make_unique<rtest::UseBuildDataFile>();
        ResetReportOptionsDefaults();
        ReportOptions().ViewChmAfterCreation = false;
        out = rtest::freshDir(QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    }
    void TearDown() override
    {
        ReportStepWriters() = DefaultReportStepWriters();
        TOutOfFreeDiskSpaceHandler::SetFreeSpaceQuery(nullptr);
        if (tree)
            tree->CloseProject();
        tree.reset();
        data.reset();
    }
    TMySQLTree& project()
    {
        if (!tree) {
            const QString path = rtest::Fixture::get().project;
            tree = std::make_unique<TMySQLTree>(QFileInfo(path).absolutePath(), &twtest::projectPrefs());
            CommandLineJobState().Active = true;
            EXPECT_TRUE(tree->Open(path));
        }
        return *tree;
    }
    // The run; the error text when it raised.
    QString run(IReportRunHost& host, const QString& file)
    {
        try {
            MakeProjectReport(&project(), project().TreeView(), file, &host, QString(), QStringLiteral("fx"), false);
        } catch (const rtl::Exception& e) {
            return e.message();
        } catch (const std::exception& e) {
            return QString::fromUtf8(e.what());
        }
        return QString();
    }
};

} // namespace

TEST_F(ReportRun, TwtoolWritesTheReportAndItsLog)
{
    const QString fx = rtest::Fixture::get().project;
    QByteArray o, e;
    ASSERT_EQ(rtest::tool({"report", fx, out + "/Weekly.html"}, &o, &e), 0) << e.toStdString();
    const QByteArray entry = twtest::readFile(out + "/Weekly.html");
    EXPECT_TRUE(entry.startsWith("\xEF\xBB\xBF"));
    const QStringList page = rtest::lines(out + "/Weekly.html");
    EXPECT_EQ(page.value(2), QStringLiteral("<!--PROJECTNAME//fx//PROJECTNAME-->"));
    EXPECT_EQ(page.value(3), QStringLiteral("<!--AUTHOR////AUTHOR-->"));
    EXPECT_TRUE(page.join('\n').contains(QStringLiteral("src=\"Weekly/checksecurity.html\"")));
    int libCount = 0;
    EXPECT_EQ(pageFolderFiles(out + "/Weekly", &libCount), expectedPageFolderFiles());
    EXPECT_EQ(libCount, 472) << "the library, its style sheets and images";
    EXPECT_TRUE(twtest::readText(out + "/Weekly/rationales_data.js").startsWith(QStringLiteral("var rationales=[")));
    EXPECT_TRUE(twtest::readText(out + "/Weekly/rationales_data.js").size() > 1000) << "the rules' rationales";
    EXPECT_FALSE(twtest::readText(out + "/Weekly/trnw.css").contains(QStringLiteral("<%")));

    const QStringList log = outLines(o);
    ASSERT_GE(log.size(), 11) << o.toStdString();
    EXPECT_TRUE(log[0].startsWith(QStringLiteral("Generation started on: ")) && log[0].back().isDigit()) << log[0].toStdString();
    EXPECT_EQ(log.mid(1, 3), QStringList({"", "Report name: ", "Project name: fx"}));
    EXPECT_TRUE(log[4].startsWith(QStringLiteral("Last analysis: ")) && log[4].back().isDigit()) << log[4].toStdString();
    EXPECT_NE(log[4], QStringLiteral("Last analysis: Not available"));
    EXPECT_EQ(log.mid(5, 4), QStringList({"Author: ", "Comments: ", "", ""}));
    // Every node logs its path below the project, then an empty line and the closing line.
    EXPECT_TRUE(log.contains(QStringLiteral("A -> ok.sql"))) << o.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("B -> new.sql")));
    const qsizetype closing = log.lastIndexOf(QRegularExpression(QStringLiteral("Generation finished on: .*")));
    ASSERT_GT(closing, 9) << o.toStdString();
    EXPECT_EQ(log[closing - 1], QString());

    // A stale file of the earlier report goes; the name without extension gives the same files.
    QFile stale(out + "/Weekly/old.txt");
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.close();
    QFile::remove(out + "/Weekly.html");
    ASSERT_EQ(rtest::tool({"report", fx, out + "/Weekly"}, &o, &e), 0) << e.toStdString();
    EXPECT_TRUE(QFileInfo::exists(out + "/Weekly.html"));
    EXPECT_EQ(pageFolderFiles(out + "/Weekly"), expectedPageFolderFiles());

    // A "#" in the name: the folder keeps it, the URLs escape it; no legend.
    ASSERT_EQ(rtest::tool({"report", fx, out + "/a#b.html", "--opt", "ShowMainTreeLegend=False", "--opt",
                           "DocAuthor=Me"},
                          &o, &e),
              0)
        << e.toStdString();
    EXPECT_EQ(pageFolderFiles(out + "/a#b"), expectedPageFolderFiles());
    const QString hashed = rtest::lines(out + "/a#b.html").join('\n');
    EXPECT_TRUE(hashed.contains(QStringLiteral("src=\"a%23b/Left_Frame.html\"")));
    EXPECT_TRUE(hashed.contains(QStringLiteral("<!--AUTHOR//Me//AUTHOR-->")));
    EXPECT_TRUE(twtest::readText(out + "/a#b/Left_Frame.html").contains(QStringLiteral("rows=\"100%,0%\"")));
    EXPECT_TRUE(outLines(o).contains(QStringLiteral("Author: Me")));

    EXPECT_EQ(rtest::tool({"report", fx, out + "/x.html", "--opt", "NoSuch=1"}, &o, &e), 2);
    EXPECT_TRUE(e.contains("unknown report option NoSuch"));
    ASSERT_EQ(rtest::tool({"report-key", "Pkg", "42"}, &o, &e), 0);
    EXPECT_TRUE(o.trimmed().endsWith("00000042"));
    EXPECT_EQ(o.trimmed().size(), 32 + 8);
}

TEST_F(ReportRun, NeverAnalysedProjectAndRussianLog)
{
    QByteArray o, e;
    ASSERT_EQ(rtest::tool({"report", rtest::Fixture::get().unanalysedCopy, out + "/r.html"}, &o, &e), 0) << e.toStdString();
    EXPECT_TRUE(outLines(o).contains(QStringLiteral("Last analysis: Not available"))) << o.toStdString();
    ASSERT_EQ(rtest::tool({"report", rtest::Fixture::get().unanalysedCopy, out + "/r.html", "--lang", "ru"}, &o, &e), 0);
    EXPECT_TRUE(outLines(o).contains(QStringLiteral("Last analysis: Нет данных"))) << o.toStdString();
    EXPECT_TRUE(o.contains("Генерация завершена: "));
}

// A report named like a folder of other files (Documents.html beside
// ~/Documents) must not empty that folder.
TEST_F(ReportRun, RefusesToEmptyAFolderNoReportMade)
{
    QDir().mkpath(out + "/Documents/sub");
    QFile keep(out + "/Documents/sub/keep.txt");
    ASSERT_TRUE(keep.open(QIODevice::WriteOnly));
    keep.write("mine");
    keep.close();
    QByteArray o, e;
    EXPECT_EQ(rtest::tool({"report", rtest::Fixture::get().project, out + "/Documents.html"}, &o, &e), 1);
    EXPECT_EQ(rtest::filesBelow(out + "/Documents"), QStringList({"sub/keep.txt"}));
    EXPECT_FALSE(QFileInfo::exists(out + "/Documents.html"));
    EXPECT_TRUE(e.contains("holds files that no report wrote")) << e.toStdString();
    const QStringList log = outLines(o.trimmed());
    EXPECT_TRUE(log.last().startsWith(QStringLiteral("Generation failed on: "))) << o.toStdString();
    EXPECT_FALSE(o.contains("Generation finished"));

    // An empty folder of that name is used (and marked).
    QDir(out + "/Documents").removeRecursively();
    QDir().mkpath(out + "/Documents");
    EXPECT_EQ(rtest::tool({"report", rtest::Fixture::get().project, out + "/Documents.html"}, &o, &e), 0);
    EXPECT_TRUE(QFileInfo::exists(out + "/Documents/.tarnwell-report"));
}

TEST_F(ReportRun, HostGetsProgressAndLog)
{
    RecordingHost host;
    EXPECT_EQ(run(host, out + "/W.html"), QString());
    EXPECT_TRUE(host.failure.isEmpty());
    // The project node, two folders and four scripts.
    EXPECT_EQ(host.max, 7);
    EXPECT_EQ(host.steps, 7);
    EXPECT_GE(host.events, 1);
    EXPECT_EQ(host.log.value(3), QStringLiteral("Project name: fx"));
    EXPECT_TRUE(host.log.last().startsWith(QStringLiteral("Generation finished on: ")));
    EXPECT_EQ(host.types.last(), ltNormal);
    EXPECT_EQ(pageFolderFiles(out + "/W"), expectedPageFolderFiles());
    EXPECT_TRUE(host.opened.isEmpty());

    // The finished entry page opens in the browser; a "not found" answer is an error.
    ReportOptions().ViewChmAfterCreation = true;
    RecordingHost viewer;
    EXPECT_EQ(run(viewer, out + "/W.html"), QString());
    EXPECT_EQ(viewer.opened, QStringList({out + "/W.html"}));
    viewer.browserCode = 2;
    EXPECT_EQ(run(viewer, out + "/W.html"), QStringLiteral("File ") + out + QStringLiteral("/W.html not found"));
    EXPECT_TRUE(viewer.log.last().startsWith(QStringLiteral("File ")));
}

TEST_F(ReportRun, NoSpaceOnTheDiskEndsAfterTheHeader)
{
    TOutOfFreeDiskSpaceHandler::SetFreeSpaceQuery([](const QString&) -> qint64 { return 1024; });
    RecordingHost host;
    EXPECT_EQ(run(host, out + "/W.html"), QStringLiteral("There is not enough space on the disk."));
    ASSERT_EQ(host.log.size(), 9);
    EXPECT_EQ(host.log[7], QString());
    EXPECT_EQ(host.log[8], QStringLiteral("There is not enough space on the disk."));
    EXPECT_EQ(host.types[8], ltError);
    EXPECT_EQ(host.failure, QStringLiteral("There is not enough space on the disk."));
    EXPECT_EQ(rtest::filesBelow(out + "/W"), QStringList());
    EXPECT_FALSE(QFileInfo::exists(out + "/W.html"));
}

TEST_F(ReportRun, AFailingStepEndsTheLogAsFailed)
{
    ReportStepWriters().ReportSummaryPage = [](TProjectReportGenerator&) {
        throw rtl::Exception(QStringLiteral("summary page broke"));
    };
    RecordingHost host;
    EXPECT_EQ(run(host, out + "/W.html"), QStringLiteral("summary page broke"));
    ASSERT_GE(host.log.size(), 3);
    EXPECT_EQ(host.log[host.log.size() - 3], QString());
    EXPECT_EQ(host.log[host.log.size() - 2], QStringLiteral("summary page broke"));
    EXPECT_TRUE(host.log.last().startsWith(QStringLiteral("Generation failed on: ")));
    EXPECT_EQ(host.types.last(), ltError);
    EXPECT_EQ(host.failure, QStringLiteral("summary page broke"));
    EXPECT_FALSE(host.log.join('\n').contains(QStringLiteral("Generation finished")));
    // The pages written before the failure stay; the entry page was never reached.
    EXPECT_TRUE(QFileInfo::exists(out + "/W/trnw.css"));
    EXPECT_FALSE(QFileInfo::exists(out + "/W.html"));

    // A job's report step gets its error bits instead of the exception.
    RecordingHost jobHost;
    EXPECT_EQ(MakeProjectReportForJob(&project(), project().TreeView(), out + "/W.html", &jobHost, QString(),
                                      QStringLiteral("fx"), false),
              0x8020);
    EXPECT_EQ(jobHost.failure, QStringLiteral("summary page broke"));
    ReportStepWriters().ReportSummaryPage = nullptr;
    EXPECT_EQ(MakeProjectReportForJob(&project(), project().TreeView(), out + "/W.html", &jobHost, QString(),
                                      QStringLiteral("fx"), false),
              0);
    EXPECT_TRUE(QFileInfo::exists(out + "/W.html"));
}

TEST_F(ReportRun, MissingDataFileOrTemplateFailsBeforeWriting)
{
    RecordingHost host;
    setDataFileName(out + "/none.DTF");
    QString error = run(host, out + "/W.html");
    EXPECT_TRUE(error.startsWith(QStringLiteral("The data file ")) && error.contains(QStringLiteral("is missing")))
        << error.toStdString();
    EXPECT_EQ(rtest::filesBelow(out + "/W"), QStringList());

    // An unpacked data file that lacks the tree-store list and the page templates.
    QDir().mkpath(out + "/data/MAIN");
    QDir().mkpath(out + "/data/HTMLREPORT");
    QFile list(out + "/data/MAIN/ListFiles");
    ASSERT_TRUE(list.open(QIODevice::WriteOnly));
    list.write("HTMLREPORT;trnw_custom;trnw_custom.css\r\n");
    list.close();
    QFile css(out + "/data/HTMLREPORT/trnw_custom");
    ASSERT_TRUE(css.open(QIODevice::WriteOnly));
    css.close();
    tw::setDataFileOpener(nullptr);
    setDataFileName(out + "/data");
    RecordingHost host2;
    error = run(host2, out + "/W.html");
    EXPECT_TRUE(error.contains(QStringLiteral("has no template ListFile_tree_store_txt in its section RCDATA")))
        << error.toStdString();
    EXPECT_EQ(host2.failure, error);
    EXPECT_TRUE(host2.log.last().startsWith(QStringLiteral("Generation failed on: ")));
    EXPECT_EQ(rtest::filesBelow(out + "/W"), QStringList());
}

namespace {

// Ctrl+C while the run visits the nodes.
struct InterruptedHost : TConsoleReportRunHost {
    using TConsoleReportRunHost::TConsoleReportRunHost;
    bool sent = false;
    void ProcessEvents() override
    {
        if (!sent) {
            sent = true;
            std::raise(SIGINT);
        }
    }
};

} // namespace

TEST_F(ReportRun, SigintBreaksTheRunOff)
{
    QString log;
    {
        QTextStream stream(&log);
        InterruptedHost host(stream);
        EXPECT_EQ(run(host, out + "/W.html"), QString());
        EXPECT_TRUE(host.IsAborted());
        EXPECT_FALSE(host.Failed());
    }
    const QStringList lines = log.trimmed().split(QLatin1Char('\n'));
    EXPECT_TRUE(lines.last().startsWith(QStringLiteral("Generation has been aborted by user on: "))) << log.toStdString();
    EXPECT_TRUE(twtest::readText(out + "/W/Top_Frame.html").contains(QStringLiteral("(The report was broken)")));
    EXPECT_TRUE(QFileInfo::exists(out + "/W.html"));
    // The flag lives only as long as its host.
    QString again;
    QTextStream stream(&again);
    TConsoleReportRunHost fresh(stream);
    EXPECT_FALSE(fresh.IsAborted());
}

TEST_F(ReportRun, NoTreeOrNoItemsWritesNothing)
{
    RecordingHost host;
    TProjectTreeView empty;
    MakeProjectReport(&project(), &empty, out + "/W.html", &host, QString(), QString(), false);
    MakeProjectReport(&project(), nullptr, out + "/W.html", &host, QString(), QString(), false);
    empty.AddItem(nullptr, QStringLiteral("no item"));
    MakeProjectReport(&project(), &empty, out + "/W.html", &host, QString(), QString(), false);
    EXPECT_TRUE(host.log.isEmpty());
    EXPECT_EQ(rtest::filesBelow(out), QStringList());
}

namespace {

struct Asked : IReportQuestions {
    QStringList told, asked;
    void Tell(const QString& t, bool) override { told << t; }
    TReportAnswer Ask(const QString& t, bool) override
    {
        asked << t;
        return TReportAnswer::No;
    }
};

} // namespace

TEST_F(ReportRun, JobStartChecksLogAndSetTheirBits)
{
    TReportSettings s;
    s.OutputFolderName = out;
    s.OutputFileName = QStringLiteral("R.html");
    QStringList log;
    int result = 0;
    TReportStart st;
    st.Settings = &s;
    st.Context.JobRun = true;
    st.Hidden = true;
    st.Tree = project().TreeView();
    st.Log = [&](const QString& t) { log << t; };
    st.JobResult = &result;
    Asked boxes;
    st.Questions = &boxes;
    auto check = [&] {
        log.clear();
        result = 0;
        return RunReportStartChecks(st);
    };
    // An empty report name is a warning; the report is made all the same.
    EXPECT_TRUE(check());
    EXPECT_EQ(result, 0x4020);
    EXPECT_EQ(log, QStringList({"Report name must be specified."}));
    s.DocTitleText = QStringLiteral("Weekly");
    EXPECT_TRUE(check());
    EXPECT_EQ(result, 0);
    // No file name: logged, 0x8020, no report.
    s.OutputFileName.clear();
    EXPECT_FALSE(check());
    EXPECT_EQ(result, 0x8020);
    EXPECT_EQ(log, QStringList({"Output file name must be specified."}));
    // The report's folder path: 180 characters pass, 181 stop.
    s.OutputFileName = QStringLiteral("R.html");
    const QString base = out + QLatin1Char('/');
    s.OutputFolderName = base + QString(180 - base.size() - 3, QLatin1Char('x'));
    EXPECT_TRUE(check()) << (s.OutputFolderName + "/R/").size();
    s.OutputFolderName += QLatin1Char('x');
    EXPECT_FALSE(check());
    EXPECT_EQ(result, 0x8020);
    ASSERT_EQ(log.size(), 1);
    EXPECT_TRUE(log[0].contains(QStringLiteral("260 characters allowed for report paths"))) << log[0].toStdString();
    // An existing report is overwritten with a warning.
    s.OutputFolderName = out;
    QFile existing(out + "/R.html");
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.close();
    EXPECT_TRUE(check());
    EXPECT_EQ(result, 0x4020);
    EXPECT_EQ(log, QStringList({"File \"" + out + "/R.html\" already exists"}));
    QFile::remove(out + "/R.html");
    // Folders only go on with a warning; an empty tree stops; the filter names itself.
    TProjectTreeView* tree = project().TreeView();
    tree->FilteredVisibility = true;
    for (TProjectTreeItem* n : tree->AllItems())
        n->Hidden = n->Data() && n->Data()->IsFileType();
    EXPECT_TRUE(check());
    EXPECT_EQ(result, 0x4020);
    EXPECT_EQ(log, QStringList({"Project Tree contains no scripts"}));
    st.FilterOn = true;
    for (TProjectTreeItem* n : tree->AllItems())
        n->Hidden = true;
    EXPECT_FALSE(check());
    EXPECT_EQ(result, 0x8020);
    EXPECT_EQ(log, QStringList({"Filtered The Project Tree is empty"}));
    for (TProjectTreeItem* n : tree->AllItems())
        n->Hidden = false;
    tree->FilteredVisibility = false;
    EXPECT_TRUE(boxes.told.isEmpty() && boxes.asked.isEmpty()) << "a hidden run shows no box";

    // Interactively the same name check stops after its box; New scripts ask first.
    st.Hidden = false;
    st.Context.JobRun = false;
    s.DocTitleText.clear();
    EXPECT_FALSE(check());
    EXPECT_EQ(boxes.told, QStringList({"Report name must be specified."}));
    s.DocTitleText = QStringLiteral("Weekly");
    EXPECT_FALSE(check()) << "the fixture has a New script; the answer is No";
    ASSERT_EQ(boxes.asked.size(), 1);
    EXPECT_TRUE(boxes.asked[0].contains(QStringLiteral("the status <b>New</b>")));
    EXPECT_EQ(ListInvalidFileNameChars(QStringLiteral("a?b:c?d")), QStringLiteral("?, :"));
}

TEST_F(ReportRun, RunFromSettingsRestoresOptionsAndPreferences)
{
    TReportSettings s;
    s.OutputFolderName = out;
    s.OutputFileName = QStringLiteral("S.html");
    s.DocTitleText = QStringLiteral("Settings run");
    s.ViewChmAfterCreation = false;
    s.RowLimitIndex.fill(2);
    s.CodeMetricsByMethodGrouping = 3;
    TReportSettingsContext job;
    job.JobRun = true;
    ReportOptions().DocTitle = QStringLiteral("before");
    const TObjectOptionsRec options = ReportOptions();
    const TPreferencesRec prefs = GlobalPreferencesRec();
    RecordingHost host;
    bool history = false;
    EXPECT_EQ(RunReportFromSettings(&project(), project().TreeView(), s, job, &host, false, &history), 0)
        << host.failure.toStdString();
    EXPECT_TRUE(QFileInfo::exists(out + "/S.html"));
    EXPECT_TRUE(history);
    EXPECT_TRUE(ReportOptions() == options);
    EXPECT_EQ(GlobalPreferencesRec().SummaryTopComplexPkgsByVgRows, prefs.SummaryTopComplexPkgsByVgRows);
    EXPECT_EQ(GlobalPreferencesRec().SummaryCodeMetricsByMethodGrouping, prefs.SummaryCodeMetricsByMethodGrouping);

    // The history entry: nine keys of the report's section.
    const QString historyFile = out + "/ReportHistory.xml";
    AddHistoryEntry(historyFile, out + "/S.html", QStringLiteral("fx"), s.DocTitleText, QStringLiteral("Me"), QString());
    const QString xml = twtest::readText(historyFile);
    for (const char* key : {"FileName", "FileSize", "FileDateTime", "FileDeleted", "ProjectName", "Title", "Author",
                            "Comments", "HideItem"})
        EXPECT_TRUE(xml.contains(QLatin1String(key))) << key;
    EXPECT_TRUE(xml.contains(out + "/S.html"));

    // A full disk is a failure of the job: logged, 0x8020, no history entry.
    TOutOfFreeDiskSpaceHandler::SetFreeSpaceQuery([](const QString&) -> qint64 { return 1024; });
    RecordingHost full;
    s.OutputFileName = QStringLiteral("Full.html");
    EXPECT_EQ(RunReportFromSettings(&project(), project().TreeView(), s, job, &full, false, &history), 0x8020);
    EXPECT_FALSE(history);
    EXPECT_TRUE(full.log.join('\n').contains(QStringLiteral("the disk is full"))) << full.log.join('\n').toStdString();
    EXPECT_FALSE(full.log.join('\n').contains(QStringLiteral("aborted by user")));
    EXPECT_TRUE(ReportOptions() == options);
}

TEST_F(ReportRun, ScopeFilterAndSortReachTheReportTreeAndAreUndone)
{
    TProjectTreeView* tree = project().TreeView();
    auto shown = [&] {
        QStringList names;
        for (TProjectTreeItem* n : tree->AllItems())
            if (n->Data() && n->Data()->IsFileType() && !(tree->FilteredVisibility && n->Hidden))
                names << n->Text;
        return names;
    };
    const QStringList all = shown();
    ASSERT_EQ(all.size(), 4);
    {
        TFilterData f;
        TReportSettings s;
        s.FilterUse = true;
        s.FilterOKNoAlert = true;
        FillFilterDataFromReporter(s, f);
        // "OK >> No Alert" alone: OK scripts without alerts, not those with.
        EXPECT_TRUE(f.StatusesUsed && f.StatusFlags[isOK] && !f.StatusFlags[isWarning] && !f.StatusFlags[isWarningNoWarning]);
        EXPECT_FALSE(f.StatusFlags[isError] || f.StatusFlags[isNew] || f.StatusFlags[isUndefined]);
        s.FilterFileNameMask = QStringLiteral(" * ");
        s.FilterRefreshStatus_1 = 1;
        FillFilterDataFromReporter(s, f);
        EXPECT_FALSE(f.MaskUsed);
        EXPECT_TRUE(f.RefreshStatusUsed);
        EXPECT_EQ(f.SyncFilter_Source, 0);
        s.FilterUse = false;
        FillFilterDataFromReporter(s, f);
        EXPECT_FALSE(f.Active || f.StatusesUsed || f.RefreshStatusUsed || f.MaskUsed);
        EXPECT_TRUE(f.StatusFlags[isError] && f.StatusFlags[isNew]);
        // The checked review categories' rules, groups ("-1") and unknown texts left out.
        s.FilterCodeReviewCat = QStringLiteral("0;-1.Naming;{2A2B0C0D-FB42-41E9-9D6D-868BE369B5F0}.3;12."
                                               "Naming;{D7D98121-2105-4BC3-88A2-6CF8C501DE9E}.");
        FillFilterDataFromReporter(s, f);
        EXPECT_EQ(f.CodeReviewGUIDs(), QStringList({"{2A2B0C0D-FB42-41E9-9D6D-868BE369B5F0}",
                                                    "{D7D98121-2105-4BC3-88A2-6CF8C501DE9E}"}));
    }
    {
        TReportTreeStateGuard keep(tree);
        TReportSettings s;
        s.FilterUse = true;
        s.FilterError = true;
        s.FilterNew = true;
        s.SortDir = 1; // descending by name
        ApplyReportTreeFilterAndSort(project(), tree, s, false);
        EXPECT_EQ(shown(), QStringList({"new.sql", "err.sql"}));
    }
    EXPECT_EQ(shown(), all);
    {
        // Only the checked scripts, without a filter of their own.
        TReportTreeStateGuard keep(tree);
        for (TProjectTreeItem* n : tree->AllItems())
            n->Checked = n->Text == QLatin1String("warn.sql");
        TReportSettings s;
        ApplyReportTreeFilterAndSort(project(), tree, s, true);
        EXPECT_EQ(shown(), QStringList({"warn.sql"}));
    }
    for (TProjectTreeItem* n : tree->AllItems())
        n->Checked = false;
    EXPECT_EQ(shown(), all);
}

// The rebuild of the demo archive: the command-line key, the failures that end
// the program, the steps at the runner's hook points, the packing with its
// backup, and the program's own run on a folder without an archive.
#include "DemoSupport.h"

#include "app/ProgramSettings.h"
#include "app/ZipArchive.h"
#include "jobs/DemoProjectRebuilder.h"
#include "jobs/JobRecord.h"
#include "plsql/format/FormatState.h"
#include "project/database/AnalysisDatabase.h"
#include "project/model/ItemStatus.h"
#include "project/model/MySQLTree.h"
#include "project/model/ProjectTree.h"
#include "project/model/ScriptVersions.h"

#include <zip.h>

using namespace tw;
using demotest::rows;

namespace {

const QString kName = QStringLiteral("Tarnwell 8 Demo Project v13");
const QString kPrefix = QStringLiteral("DEMO PROJECT REBUILDER :: ");

struct Rebuild {
    QString root = demotest::newDir(QStringLiteral("rebuild"));
    QString data = root + QStringLiteral("/data/");
    QString arch = root + QStringLiteral("/arch/");
    QString archive = arch + QStringLiteral("DemoProject.zip");
    QString project = data + kName + QStringLiteral(".tpj");
    QString work = data + kName;
    QString savedLocation = ProjectLocationFolder;
    std::function<void(const QString&)> savedSink = TDemoProjectRebuilder::LogSink();
    QStringList lines;
    TPreferencesRec prefs;
    TCommandScript job;

    Rebuild()
    {
        QDir().mkpath(data);
        QDir().mkpath(arch);
        ProjectLocationFolder = data;
        TDemoProjectRebuilder::LogSink() = [this](const QString& l) { lines << l; };
        TPreferencesRec::Init(prefs);
    }
    ~Rebuild()
    {
        if (job.csMySQLTree)
            job.csMySQLTree->CloseProject();
        ProjectLocationFolder = savedLocation;
        TDemoProjectRebuilder::LogSink() = savedSink;
    }
    bool logged(const QString& text) const { return lines.contains(kPrefix + text); }
    void useBuiltArchive() { ASSERT_TRUE(QFile::copy(demotest::builtArchive(), archive)); }
    // An archive of the entries given, each holding its own name.
    void writeArchive(const QStringList& entries) const
    {
        int err = 0;
        zip_t* z = zip_open(QFile::encodeName(archive).constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
        ASSERT_TRUE(z);
        for (const QString& e : entries) {
            const QByteArray name = e.toUtf8();
            char* copy = static_cast<char*>(malloc(size_t(name.size())));
            memcpy(copy, name.constData(), size_t(name.size()));
            zip_source_t* src = zip_source_buffer(z, copy, zip_uint64_t(name.size()), 1);
            ASSERT_GE(zip_file_add(z, name.constData(), src, ZIP_FL_ENC_UTF_8), 0) << name.constData();
        }
        ASSERT_EQ(zip_close(z), 0);
    }
    QStringList entries(const QString& file) const
    {
        TZipArchiveReader r;
        r.OpenFile(file);
        QStringList out;
        for (quint32 i = 0; i < r.ItemCount(); ++i)
            out << r.ItemPath(i);
        return out;
    }
    void allPrefixed() const
    {
        for (const QString& l : lines)
            EXPECT_TRUE(l.startsWith(kPrefix)) << l.toStdString();
    }
};

TProjectTreeItem* item(TMySQLTree& t, const QString& name)
{
    for (TProjectTreeItem* n : t.TreeView()->AllItems())
        if (n->Text == name)
            return n;
    return nullptr;
}

QString scalar(TAnalysisDatabase& db, const QString& sql)
{
    TASQLite3Query q(db._DB, sql);
    q.Open();
    return q.Eof() ? QString() : q.FieldText(0);
}

} // namespace

TEST(DemoRebuilder, TheKeyIsTheFirstParameterInAnyCaseAndWithBlanks)
{
    const struct {
        QStringList args;
        bool rebuild;
    } cases[] = {
        {{QStringLiteral("REBUILD_DEMO_PROJECT=/x")}, true},
        {{QStringLiteral("rebuild_demo_project=/x")}, true},
        {{QStringLiteral(" Rebuild_Demo _Project =/x")}, true},
        {{QStringLiteral("SCRIPT=/x"), QStringLiteral("REBUILD_DEMO_PROJECT=/x")}, false},
        {{QStringLiteral("REBUILD_DEMO_PROJECT")}, false},
        {{}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TDemoProjectRebuilder::CommandLineParamSpecified(c.args), c.rebuild) << c.args.join(' ').toStdString();
}

TEST(DemoRebuilder, AFolderWithoutTheArchiveEndsTheRunAfterTheOldProjectIsGone)
{
    Rebuild r;
    // The old demo project goes; a link inside it is removed, never followed.
    const QString outside = r.root + QStringLiteral("/outside");
    twtest::writeFile(outside + QStringLiteral("/keep.txt"), "mine");
    QDir().mkpath(r.work + QStringLiteral("/Flowchart"));
    ASSERT_TRUE(QFile::link(outside, r.work + QStringLiteral("/Flowchart/link")));
    twtest::writeFile(r.project, "old");
    EXPECT_FALSE(TDemoProjectRebuilder::Run(QLatin1Char('"') + r.arch + QLatin1Char('"'), r.job));
    EXPECT_FALSE(QFileInfo::exists(r.work));
    EXPECT_FALSE(QFileInfo::exists(r.project));
    EXPECT_EQ(twtest::readFile(outside + QStringLiteral("/keep.txt")), "mine");
    EXPECT_TRUE(r.logged(QStringLiteral("File ") + r.archive + QStringLiteral(" not found")))
        << r.lines.join('\n').toStdString();
    EXPECT_FALSE(TDemoProjectRebuilder::Rebuilding());
    r.allPrefixed();
}

TEST(DemoRebuilder, AnEntryLeavingTheDataFolderRefusesTheWholeArchive)
{
    for (const QString& bad : {QStringLiteral("../x"), QStringLiteral("/x"), kName + QStringLiteral("/../../x")}) {
        Rebuild r;
        const bool rootX = QFileInfo::exists(QStringLiteral("/x"));
        r.writeArchive({kName + QStringLiteral(".tpj"), kName + QStringLiteral("/Logs/a.log"), bad});
        EXPECT_FALSE(TDemoProjectRebuilder::Run(r.arch, r.job)) << bad.toStdString();
        EXPECT_TRUE(r.lines.filter(kPrefix + QStringLiteral("Distributable archive extracting error: ")).size() == 1)
            << r.lines.join('\n').toStdString();
        EXPECT_TRUE(r.logged(QStringLiteral("Cannot unzip \"%1\" to \"%2\"").arg(r.archive, r.data)));
        // Nothing was written, inside or outside.
        EXPECT_TRUE(QDir(r.data).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty()) << bad.toStdString();
        EXPECT_FALSE(QFileInfo::exists(r.root + QStringLiteral("/x")));
        EXPECT_FALSE(QFileInfo::exists(r.root + QStringLiteral("/data/../x")));
        EXPECT_EQ(QFileInfo::exists(QStringLiteral("/x")), rootX);
        r.allPrefixed();
    }
}

TEST(DemoRebuilder, AWorkFolderWithoutSubFoldersCannotBeCleanedUp)
{
    Rebuild r;
    r.writeArchive({kName + QStringLiteral(".tpj"), kName + QStringLiteral("/00000002.txt")});
    EXPECT_FALSE(TDemoProjectRebuilder::Run(r.arch, r.job));
    EXPECT_TRUE(r.logged(QStringLiteral("Project file cleanup was not successful")));
    EXPECT_TRUE(r.logged(QStringLiteral("Cannot cleanup project folder ") + r.work));
}

TEST(DemoRebuilder, TheHookPointsShapeTheProjectAndThePackingKeepsABackup)
{
    Rebuild r;
    r.useBuiltArchive();
    const QByteArray original = twtest::readFile(r.archive);
    ASSERT_TRUE(TDemoProjectRebuilder::Run(r.arch, r.job)) << r.lines.join('\n').toStdString();
    EXPECT_TRUE(TDemoProjectRebuilder::Rebuilding());
    EXPECT_EQ(TDemoProjectRebuilder::Pass(), 1);

    // The job of the run and its empty analyzer options.
    EXPECT_TRUE(r.job.csDoit && r.job.csNeedAnalyze && r.job.csAutoSave && r.job.csAutoClose && r.job.csHideApplication);
    EXPECT_FALSE(r.job.csNeedRefresh || r.job.csNeedWriteBack || r.job.csNeedReport || r.job.csNeedExport
                 || r.job.csPowerOff);
    EXPECT_EQ(r.job.csProjectFile, r.project);
    EXPECT_EQ(r.job.csAnalyzeOptionsFile, r.arch + QStringLiteral("CAO.tmp.xml"));
    EXPECT_EQ(r.job.csPreferencesFile, r.arch + QStringLiteral("preferences.tmp"));
    EXPECT_EQ(twtest::readFile(r.job.csAnalyzeOptionsFile),
              "<?xml version=\"1.0\"?><options type=\"code_analyzer\"></options>\r\n");
    // The work folder keeps its files, not its sub-folders and working files.
    EXPECT_TRUE(QDir(r.work).entryList(QDir::Dirs | QDir::NoDotAndDotDot).isEmpty());
    EXPECT_TRUE(QDir(r.work).entryList({QStringLiteral("*.afx"), QStringLiteral("*.tmp")}, QDir::Files).isEmpty());
    EXPECT_TRUE(QFileInfo::exists(r.work + QStringLiteral("/00000002.txt")));

    TDemoProjectRebuilder::ApplyPreferences(r.prefs);
    EXPECT_TRUE(r.prefs.FormatScript && r.prefs.GeneratePseudocode);
    EXPECT_FALSE(r.prefs.CheckForUpdatesAutomatically || r.prefs.CheckForMessagesAutomatically);
    EXPECT_EQ(r.prefs.DateFormat.Date, QStringLiteral("mm/dd/yyyy"));

    r.job.csMySQLTree = std::make_unique<TMySQLTree>(r.data, &r.prefs);
    TMySQLTree& t = *r.job.csMySQLTree;
    ASSERT_TRUE(t.Open(r.project));
    TAnalysisDatabase& db = *t.AnalysisDatabase();
    ASSERT_NE(scalar(db, QStringLiteral("SELECT COUNT(*) FROM TM_ProjectAnalysisSnapshots")), QStringLiteral("0"));
    EXPECT_TRUE(TDemoProjectRebuilder::CleanupProjectDatabase(db));
    for (const char* table : {"TM_ProjectAnalysisSnapshots", "TM_ScriptAnalysisSnapshots", "TM_CAMetrics", "AnalysisStat"})
        EXPECT_EQ(scalar(db, QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table))), QStringLiteral("0"));
    db._DB.ExecSQL(QStringLiteral("INSERT INTO TM_ProjectAnalysisSnapshots (SNAPSHOT_NO, ANALYSIS_DATE) VALUES (1, 100);"
                                  "INSERT INTO TM_ScriptAnalysisSnapshots (CodeID, SNAPSHOT_NO, ANALYSIS_DATE) VALUES (2, 1, 100);"
                                  "INSERT INTO TM_ScriptAnalysisSnapshots (CodeID, SNAPSHOT_NO, ANALYSIS_DATE) VALUES (2, 2, 100)"));

    // A missing trigger only logs.
    item(t, QStringLiteral("SECURE_EMPLOYEES.trg"))->Delete();
    const int removed = item(t, QStringLiteral("POSITION_IM.tps"))->Data()->CodeID();
    TDemoProjectRebuilder::SelectScripts(*t.TreeView(), db, r.job);
    EXPECT_TRUE(r.logged(QStringLiteral("Cannot find project SECURE_EMPLOYEES.trg tree item")));
    EXPECT_EQ(item(t, QStringLiteral("POSITION_IM.tps")), nullptr);
    EXPECT_EQ(scalar(db, QStringLiteral("SELECT DELETED FROM FileTree WHERE rowid = %1").arg(removed)), QStringLiteral("1"));
    int scripts = 0;
    for (TProjectTreeItem* n : t.TreeView()->AllItems()) {
        EXPECT_TRUE(n->Selected);
        scripts += n->Data() && n->Data()->IsFileType() ? 1 : 0;
    }
    EXPECT_TRUE(t.TreeView()->Top(0)->Checked);
    EXPECT_EQ(r.job.csSelectItemsCount, scripts);
    EXPECT_EQ(r.job.csSelectFolderCount, 2); // the project and the sample folder
    EXPECT_EQ(CurrentOptions().M_Max_V_G, 1);
    EXPECT_EQ(item(t, QStringLiteral("DBG_DEMO_BODY.sql"))->Data()->VersionHolder().ActualVersionNo(), 1);

    TDemoProjectRebuilder::AfterProjectAnalysis(*t.TreeView(), db);
    EXPECT_EQ(scalar(db, QStringLiteral("SELECT DELETED || PARSER_STATUS FROM FileTree WHERE rowid = %1").arg(removed)),
              QStringLiteral("0") + MakeItemStatusCode(isNew, true));
    EXPECT_EQ(GetItemCodeStatus(item(t, QStringLiteral("DBG_DEMO_SPEC.sql"))), isModified);
    // Pass 1 moves its own snapshots two days back.
    EXPECT_EQ(scalar(db, QStringLiteral("SELECT ANALYSIS_DATE FROM TM_ProjectAnalysisSnapshots")), QStringLiteral("98.0"));
    EXPECT_EQ(rows(r.project, QStringLiteral("SELECT 1")).size(), 1);
    EXPECT_EQ(scalar(db, QStringLiteral("SELECT GROUP_CONCAT(ANALYSIS_DATE) FROM (SELECT ANALYSIS_DATE FROM "
                                        "TM_ScriptAnalysisSnapshots ORDER BY SNAPSHOT_NO)")),
              QStringLiteral("98.0,100.0"));
    t.SetProjectModifiedFlag(true);
    ASSERT_TRUE(t.Save());

    // Two more passes, then the packing; an old backup is replaced.
    EXPECT_FALSE(TDemoProjectRebuilder::BeforeTermination(r.job));
    EXPECT_EQ(TDemoProjectRebuilder::Pass(), 2);
    EXPECT_FALSE(TDemoProjectRebuilder::BeforeTermination(r.job));
    twtest::writeFile(r.archive + QStringLiteral(".bak"), "older backup");
    r.job.csResult = 0;
    EXPECT_TRUE(TDemoProjectRebuilder::BeforeTermination(r.job));
    EXPECT_EQ(r.job.csResult, 0) << r.lines.join('\n').toStdString();
    EXPECT_EQ(twtest::readFile(r.archive + QStringLiteral(".bak")), original);
    const QStringList packed = r.entries(r.archive);
    EXPECT_TRUE(packed.contains(kName + QStringLiteral(".tpj")));
    EXPECT_TRUE(packed.contains(kName + QStringLiteral("/00000002.txt")));
    for (const QString& e : packed)
        EXPECT_TRUE(e.startsWith(kName)) << e.toStdString();
    EXPECT_FALSE(QFileInfo::exists(r.arch + QStringLiteral("CAO.tmp.xml")));
    EXPECT_FALSE(TDemoProjectRebuilder::Rebuilding());
    r.allPrefixed();
}

TEST(DemoRebuilder, ABackupThatCannotBeDeletedLeavesTheArchiveAndFailsTheRun)
{
    Rebuild r;
    r.useBuiltArchive();
    const QByteArray original = twtest::readFile(r.archive);
    ASSERT_TRUE(TDemoProjectRebuilder::Run(r.arch, r.job));
    const QString bak = r.archive + QStringLiteral(".bak");
    twtest::writeFile(bak + QStringLiteral("/busy"), "a folder is not removed as a file");
    for (int pass = 1; pass <= 2; ++pass)
        EXPECT_FALSE(TDemoProjectRebuilder::BeforeTermination(r.job));
    EXPECT_TRUE(TDemoProjectRebuilder::BeforeTermination(r.job));
    EXPECT_EQ(r.job.csResult & 0x8010, 0x8010);
    EXPECT_TRUE(r.logged(QStringLiteral("Cannot delete ") + bak)) << r.lines.join('\n').toStdString();
    EXPECT_EQ(twtest::readFile(r.archive), original);
}

// The program itself: a failed rebuild is a failed run.
TEST(DemoRebuilder, TheProgramEndsWithStatus144WithoutAnArchive)
{
    const QString root = demotest::newDir(QStringLiteral("program"));
    const QString folder = root + QStringLiteral("/no archive");
    QDir().mkpath(folder);
    const QByteArray data = qgetenv("XDG_DATA_HOME"), config = qgetenv("XDG_CONFIG_HOME");
    for (const char* key : {"REBUILD_DEMO_PROJECT=", "rebuild_demo_project="}) {
        const QString home = root + QLatin1Char('/') + QString::fromLatin1(key).left(3);
        qputenv("XDG_DATA_HOME", (home + QStringLiteral("/data")).toUtf8());
        qputenv("XDG_CONFIG_HOME", (home + QStringLiteral("/config")).toUtf8());
        const QByteArray display = qgetenv("DISPLAY");
        qunsetenv("DISPLAY");
        QByteArray out, err;
        const int status = twtest::runProgram(QStringLiteral("tarnwell"), {QString::fromLatin1(key) + folder}, &out, &err);
        if (!display.isEmpty())
            qputenv("DISPLAY", display);
        EXPECT_EQ(status, 144) << key << err.constData();
        const QString log = twtest::readText(home + QStringLiteral("/data/Tarnwell/Tw.log"));
        EXPECT_TRUE(log.contains(kPrefix + QStringLiteral("File ") + folder + QStringLiteral("/DemoProject.zip not found")))
            << log.toStdString();
        // The rebuild run installs no demo project of its own.
        EXPECT_FALSE(QFileInfo::exists(home + QStringLiteral("/data/Tarnwell/Data/") + kName));
    }
    qputenv("XDG_DATA_HOME", data);
    qputenv("XDG_CONFIG_HOME", config);
}

// What the build's rebuild made: three passes, dated two days back, one day back and today.
TEST(DemoRebuilder, TheBuiltArchiveHoldsThreeDatedSnapshots)
{
    const QString dir = demotest::newDir(QStringLiteral("built"));
    TZipArchiveReader reader;
    reader.OpenFile(demotest::builtArchive());
    ExtractAllArchiveItems(reader, dir);
    const QString tpj = dir + QLatin1Char('/') + kName + QStringLiteral(".tpj");
    const auto snaps = rows(tpj, QStringLiteral("SELECT SNAPSHOT_NO, ANALYSIS_DATE FROM TM_ProjectAnalysisSnapshots "
                                                "ORDER BY SNAPSHOT_NO"));
    ASSERT_EQ(snaps.size(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(snaps[i][0].toInt(), i + 1);
    const double d1 = snaps[0][1].toDouble(), d2 = snaps[1][1].toDouble(), d3 = snaps[2][1].toDouble();
    EXPECT_NEAR(d3 - d1, 2.0, 0.05);
    EXPECT_NEAR(d3 - d2, 1.0, 0.05);
    EXPECT_EQ(rows(tpj, QStringLiteral("SELECT DISTINCT SNAPSHOT_NO FROM TM_ScriptAnalysisSnapshots ORDER BY 1")),
              (QList<QStringList>{{QStringLiteral("1")}, {QStringLiteral("2")}, {QStringLiteral("3")}}));
    EXPECT_EQ(rows(tpj, QStringLiteral("SELECT DELETED, PARSER_STATUS FROM FileTree WHERE NAME = 'POSITION_IM.tps'")),
              (QList<QStringList>{{QStringLiteral("0"), MakeItemStatusCode(isNew, true)}}));
    // The other scripts were analysed.
    EXPECT_EQ(rows(tpj, QStringLiteral("SELECT COUNT(*) FROM FileTree WHERE ITEM_TYPE = 2 AND PARSER_STATUS LIKE '04%'")),
              (QList<QStringList>{{QStringLiteral("1")}}));
}

namespace {

// The real rebuilder's hooks on a small project, with a failing packing.
class PackingFails : public IDemoRebuilder {
public:
    QString project, options, prefs;
    int cleanups = 0, preferences = 0, runs = 0;
    bool Run(const QString&, TCommandScript& job) override
    {
        job.csProjectFile = project;
        job.csAnalyzeOptionsFile = options;
        job.csPreferencesFile = prefs;
        job.csNeedAnalyze = job.csAutoSave = job.csHideApplication = job.csAutoClose = true;
        return true;
    }
    void ApplyPreferences(TPreferencesRec&) override { ++preferences; }
    bool CleanupProjectDatabase(TMySQLTree&) override { return ++cleanups > 0; }
    void SelectScripts(TCommandScript& job, TMySQLTree&) override { job.csSelectItemsCount = 1; }
    void AfterProjectAnalysis(TCommandScript&, TMySQLTree&) override {}
    bool BeforeTermination(TCommandScript& job) override
    {
        if (++runs < 3)
            return false;
        job.csResult |= kJobStepError; // as a failed packing does
        return true;
    }
};

class NoAnalysis : public IJobAnalysisStep {
public:
    void Analyze(TCommandScript&, TMySQLTree&) override {}
};

} // namespace

TEST(DemoRebuilder, AFailedPackingIsAFailedRun)
{
    Rebuild r;
    r.useBuiltArchive();
    ASSERT_TRUE(TDemoProjectRebuilder::Run(r.arch, r.job)); // a project to open
    PackingFails demo;
    demo.project = r.project;
    demo.options = r.job.csAnalyzeOptionsFile;
    twtest::writeFile(r.arch + QStringLiteral("prefs.ini"), "[Preferences]\r\n");
    demo.prefs = r.arch + QStringLiteral("prefs.ini");
    NoAnalysis analysis;
    TJobRunner runner(r.prefs);
    runner.Interactive = false;
    runner.Services.Analysis = &analysis;
    runner.Services.DemoRebuilder = &demo;
    runner.LogLine = [](const QString&) {};
    int status = -1;
    EXPECT_TRUE(runner.Run({QStringLiteral("REBUILD_DEMO_PROJECT=") + r.arch}, status));
    EXPECT_EQ(status, 144);
    EXPECT_EQ(demo.preferences, 1);
    EXPECT_EQ(demo.cleanups, 3) << "each opening of the project";
    EXPECT_EQ(demo.runs, 3);
}

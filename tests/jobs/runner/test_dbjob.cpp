// The project of a database job: logon with retries on a fake clock, and the
// build from the schema tree with sources from the dictionary double.
#include "RunnerSupport.h"

#include "app/Preferences.h"
#include "app/QkIniFile.h"
#include "app/ProgramSettings.h"
#include "jobs/DatabaseJob.h"
#include "oracle/OracleSessionDouble.h"
#include "oracle/ProgramSession.h"
#include "oracle/StoredSource.h"
#include "project/model/MySQLTree.h"
#include "project/model/ProjectTree.h"
#include "project/model/SQLItem.h"
#include "support/ProjectTestSupport.h"

#include <QDirIterator>

using namespace tw;
using namespace runnertest;

namespace {

struct DbJob {
    twtest::ProjectServices services;
    TCommandScript job;
    OracleSessionDouble session;
    QStringList log;
    int sleeps = 0, sleptMs = 0;
    TDatabaseJobRun run{job};
    std::function<bool()> breakAfter;
    DbJob()
    {
        job.csOraConnection.ocUserName = QStringLiteral("SCOTT");
        job.csOraConnection.ocDatabase = QStringLiteral("ORCL");
        job.csOraConnection.ocPassword = QStringLiteral("tiger-secret");
        job.csFDBSchemaObjectTree = std::make_unique<TDBSchemaObjectTree>();
        run.Connect = [this](const TOraConnection& c) {
            session.SetLogonUsername(c.ocUserName);
            session.SetLogonPassword(c.ocPassword);
            session.SetLogonDatabase(c.ocDatabase);
            session.LogOn();
        };
        run.ReadSource = [this](const QString& owner, const QString& type, const QString& name) {
            return QStringList{QStringLiteral("CREATE OR REPLACE %1 %2.%3 AS").arg(type, owner, name),
                               QStringLiteral("END;")};
        };
        run.Sleep = [this](int ms) {
            ++sleeps;
            sleptMs += ms;
        };
        run.Log = [this](const QString& m) { log << m; };
    }
    int attempts() const { return int(session.logons().size()); }
};

// A saved object list of SCOTT@ORCL: the lines of the schema tree's checked part.
QString savedList(const QStringList& tail)
{
    return (QStringList{QStringLiteral("SCOTT@ORCL\\{0\\0\\connection\\SCOTT\\0\\2\\0\\0\\-1\\0\\}"),
                        QStringLiteral("Schemas\\{1\\\\\\\\\\\\\\\\-1\\\\}")}
            + tail)
        .join(QStringLiteral("\r\n"));
}

const QString kHR = QStringLiteral("HR\\{2\\1\\schema\\SCOTT\\0\\2\\0\\0\\-1\\0\\}");
const QString kHRPackages = QStringLiteral("Packages\\{3\\12\\PACKAGES\\HR\\0\\2\\4\\0\\-1\\0\\}");
const QString kPkgA = QStringLiteral("PKG_A\\{4\\4\\PACKAGE\\HR\\0\\0\\0\\0\\0\\0\\}");
const QString kScott = QStringLiteral("SCOTT\\{2\\1\\schema\\SCOTT\\0\\2\\0\\0\\-1\\0\\}");
// SCOTT saved as a folder (Ctrl+Click on the schema).
const QString kScottSaved = QStringLiteral("SCOTT\\{2\\1\\schema\\SCOTT\\0\\2\\0\\0\\0\\-1\\}");
// SCOTT's procedures saved as a folder (Ctrl+Click): whatever it holds at run time.
const QString kScottProcedures =
    QStringLiteral("Procedures\\{3\\10\\PROCEDURES\\SCOTT\\0\\2\\0\\0\\0\\-1\\}");

// The project's items below the root, two blanks a level.
QStringList projectShape(TMySQLTree& tree)
{
    QStringList r;
    for (TProjectTreeItem* n : tree.TreeView()->AllItems())
        if (n->Data() && n->Level() > 0)
            r << QString(2 * (n->Level() - 1), QLatin1Char(' ')) + n->Text
                     + (n->Data()->ItemType() == itFolder ? QStringLiteral("/") : QString());
    return r;
}

TEST(DatabaseJob, RefusedLogonEndsAtOnceWithOneEntry)
{
    DbJob j;
    j.session.queueLogonError(1017, QStringLiteral("ORA-01017: invalid username/password; logon denied"));
    EXPECT_FALSE(AutoLogonWithRetry(j.run));
    EXPECT_EQ(j.attempts(), 1);
    EXPECT_EQ(j.sleeps, 0);
    ASSERT_EQ(j.log.size(), 1);
    EXPECT_EQ(j.log[0], "Tarnwell has failed to automatically log on to the database (db name:  ORCL, user name:  "
                        "SCOTT) to be used for the scheduled job execution.\r\n\r\nError:  ORA-01017: invalid "
                        "username/password; logon denied");
    EXPECT_FALSE(j.log[0].contains("tiger-secret"));
}

TEST(DatabaseJob, ListenerDownRetriesTwiceAfterWaits)
{
    DbJob j;
    for (int i = 0; i < 3; ++i)
        j.session.queueLogonError(12541, QStringLiteral("ORA-12541: TNS:no listener"));
    EXPECT_FALSE(AutoLogonWithRetry(j.run));
    EXPECT_EQ(j.attempts(), 3);
    EXPECT_EQ(j.sleeps, 2 * 151);
    EXPECT_EQ(j.sleptMs, 2 * 151 * 100);
    EXPECT_EQ(j.log.size(), 3);

    // A break during the first wait ends without a second attempt.
    DbJob k;
    k.session.queueLogonError(12541, QStringLiteral("ORA-12541: TNS:no listener"));
    k.run.BreakPressed = [&k] { return k.sleeps >= 10; };
    EXPECT_FALSE(AutoLogonWithRetry(k.run));
    EXPECT_EQ(k.attempts(), 1);

    // The second attempt succeeds.
    DbJob m;
    m.session.queueLogonError(12541, QStringLiteral("ORA-12541: TNS:no listener"));
    m.session.queueLogonSuccess();
    EXPECT_TRUE(AutoLogonWithRetry(m.run));
    EXPECT_EQ(m.attempts(), 2);
}

TEST(DatabaseJob, BuildMirrorsTheCheckedPartOfTheSchemaTree)
{
    EXPECT_EQ(StripCountSuffix("HR [2 of 10]"), "HR");
    EXPECT_EQ(StripCountSuffix("HR"), "HR");
    DbJob j;
    const QString dir = newDir(QStringLiteral("dbjob"));
    j.job.csProjectFile = dir + QStringLiteral("/Db.tpj");
    TDBSchemaObjectTree& t = *j.job.csFDBSchemaObjectTree;
    auto* hr = t.AddRoot(QStringLiteral("HR [2 of 10]"));
    hr->Grayed = true;
    auto* packages = hr->AddChild(QStringLiteral("PACKAGE [1 of 3]"));
    packages->StrType = QStringLiteral("PACKAGE");
    packages->IsSaveFolder = true;
    packages->Grayed = true;
    auto* pkg = packages->AddChild(QStringLiteral("PKG_A"));
    pkg->StrType = QStringLiteral("PACKAGE");
    pkg->Owner = QStringLiteral("HR");
    pkg->Checked = true;
    auto* other = packages->AddChild(QStringLiteral("PKG_B"));
    other->StrType = QStringLiteral("PACKAGE");
    other->Owner = QStringLiteral("HR");
    auto* procs = hr->AddChild(QStringLiteral("PROCEDURE"));
    procs->StrType = QStringLiteral("PROCEDURE");
    procs->IsSaveFolder = true;
    procs->AddChild(QStringLiteral("P1"))->StrType = QStringLiteral("PROCEDURE");
    auto* scott = t.AddRoot(QStringLiteral("SCOTT [1 of 4]"));
    scott->Checked = true;

    // The source comes from the dictionary double; the strict double fails on any other statement.
    j.session.setStrict(true);
    j.session.addResult(QStringLiteral("FROM ALL_SOURCE"), {"TEXT"},
                        {{QStringLiteral("PACKAGE pkg_a AS\n")}, {QStringLiteral("END;\n")}},
                        {{"L_OBJECT_OWNER", "HR"}, {"L_OBJECT_TYPE", "PACKAGE"}, {"L_OBJECT_NAME", "PKG_A"}});
    j.run.ReadSource = [&j](const QString& owner, const QString& type, const QString& name) {
        StoredSourceContext ctx;
        ctx.session = &j.session;
        QStringList lines;
        ReadStoredObjectSource(ctx, owner, type, name, lines);
        return lines;
    };
    TPreferencesRec prefs;
    TPreferencesRec::Init(prefs);
    ASSERT_TRUE(BuildProjectFromObjects(j.run, prefs));
    EXPECT_TRUE(j.session.unexpected().isEmpty()) << j.session.unexpected().join('\n').toStdString();
    ASSERT_TRUE(j.job.csMySQLTree);
    TProjectTreeItem* root = j.job.csMySQLTree->TreeView()->Top(0);
    ASSERT_EQ(root->Count(), 2);
    EXPECT_EQ(root->Child(0)->Text, "HR");
    EXPECT_EQ(root->Child(1)->Text, "SCOTT");
    TProjectTreeItem* hrFolder = root->Child(0);
    ASSERT_EQ(hrFolder->Count(), 1);
    EXPECT_EQ(hrFolder->Child(0)->Text, "PACKAGE");
    ASSERT_EQ(hrFolder->Child(0)->Count(), 1);
    TProjectTreeItem* script = hrFolder->Child(0)->Child(0);
    EXPECT_EQ(script->Data()->ItemType(), itSQLFile);
    // Saving the new project moved the ".tmp" source into the script file.
    const QString source = twtest::readText(script->Data()->GetFileFullName());
    EXPECT_TRUE(source.contains("PACKAGE pkg_a AS") && source.contains("END;")) << source.toStdString();
    EXPECT_TRUE(QFileInfo::exists(j.job.csProjectFile));
    j.job.csMySQLTree.reset();
}

// The stored list goes into a schema tree of the session; the dictionary
// decides what is there, and the project mirrors the tree's checked part.
TEST(DatabaseJob, StoredSelectionIsValidatedThroughTheSchemaTree)
{
    struct Case {
        const char* name;
        QStringList tail;
        int objects, folders;
        QStringList shape;
    };
    const QList<Case> cases = {
        {"one package of HR", {kHR, kHRPackages, kPkgA}, 1, 0,
         {"SCOTT@ORCL/", "  Schemas/", "    HR/", "      Packages/", "        PKG_A"}},
        {"two schemas at one depth", {kHR, kHRPackages, kPkgA, kScott, kScottProcedures}, 2, 1,
         {"SCOTT@ORCL/", "  Schemas/", "    HR/", "      Packages/", "        PKG_A", "    SCOTT/", "      Procedures/",
          "        P1"}},
        // A whole schema saved as a folder takes every object it holds at run time.
        {"schema saved as a folder", {kScottSaved}, 1, 1,
         {"SCOTT@ORCL/", "  Schemas/", "    SCOTT/", "      Procedures/", "        P1"}},
        // An object the database no longer holds is dropped; nothing is left to build.
        {"object gone", {kHR, kHRPackages, QString(kPkgA).replace("PKG_A", "PKG_GONE")}, 0, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DbJob j;
        j.job.csProjectFile = newDir(QStringLiteral("dbsel")) + QStringLiteral("/Db.tpj");
        j.job.csSelectItems = savedList(c.tail);
        j.session.loadFixture(twtest::fixture(QStringLiteral("jobs/runner/fixtures/orcl.fixture")));
        j.session.setStrict(true);
        j.run.SourceContext = [&j] {
            StoredSourceContext ctx;
            ctx.session = &j.session;
            return ctx;
        };
        j.run.ReadSource = [&j](const QString& owner, const QString& type, const QString& name) {
            StoredSourceContext ctx;
            ctx.session = &j.session;
            QStringList lines;
            ReadStoredObjectSource(ctx, owner, type, name, lines);
            return lines;
        };
        QStringList events;
        j.run.SelectClient = [&events](const TOraConnection& oc) { events << "client for " + oc.ocUserName; };
        j.run.Connect = [&events, connect = j.run.Connect](const TOraConnection& oc) {
            events << "logon";
            connect(oc);
        };
        TPreferencesRec prefs;
        TPreferencesRec::Init(prefs);
        EXPECT_EQ(PrepareDatabaseJobProject(j.run, prefs), !c.shape.isEmpty());
        EXPECT_TRUE(j.session.unexpected().isEmpty()) << j.session.unexpected().join('\n').toStdString();
        EXPECT_EQ(events, (QStringList{"client for SCOTT", "logon"}));
        EXPECT_EQ(j.attempts(), 1);
        EXPECT_EQ(j.job.csSelectItemsCount, c.objects);
        EXPECT_EQ(j.job.csSelectFolderCount, c.folders);
        if (c.shape.isEmpty()) {
            EXPECT_FALSE(j.job.csMySQLTree);
            continue;
        }
        ASSERT_TRUE(j.job.csMySQLTree);
        EXPECT_EQ(projectShape(*j.job.csMySQLTree), c.shape);
        // The job's own tree holds the checked part only: PKG_B and HR's empty folders are not there.
        EXPECT_EQ(j.job.csFDBSchemaObjectTree->NodeCount(), c.shape.size());
        for (TProjectTreeItem* n : j.job.csMySQLTree->TreeView()->AllItems())
            if (n->Text == "PKG_A")
                EXPECT_TRUE(twtest::readText(n->Data()->GetFileFullName()).contains("PROCEDURE run;"));
        j.job.csMySQLTree.reset();
    }
}

TEST(DatabaseJob, BreakLeavesAPartialSavedProject)
{
    DbJob j;
    const QString dir = newDir(QStringLiteral("dbbreak"));
    j.job.csProjectFile = dir + QStringLiteral("/Db.tpj");
    for (const char* s : {"A", "B", "C"})
        j.job.csFDBSchemaObjectTree->AddRoot(QString::fromUtf8(s))->Checked = true;
    int polls = 0;
    j.run.BreakPressed = [&polls] { return ++polls > 2; };
    TPreferencesRec prefs;
    TPreferencesRec::Init(prefs);
    ASSERT_TRUE(BuildProjectFromObjects(j.run, prefs));
    EXPECT_TRUE(j.log.contains("The project creation process has been interrupted by user"));
    EXPECT_LT(j.job.csMySQLTree->TreeView()->Top(0)->Count(), 3);
    EXPECT_TRUE(QFileInfo::exists(j.job.csProjectFile));
    j.job.csMySQLTree.reset();
}

} // namespace

namespace {

// twtool job dbproject: the same steps with the strict double from a fixture file.
TEST(DatabaseJob, TwtoolBuildsWithTheDouble)
{
    const QString dir = newDir(QStringLiteral("dbtw"));
    const QString job = dir + QStringLiteral("/db.scr");
    {
        TQkIniFile f(job, true);
        f.SetStrings({"[Options]", "Name=Db", "Type=1", "ocUserName=U0NPVFQ=", "ocDatabase=ORCL",
                      "ProjectFile=" + dir + "/Db.tpj",
                      "SelectItems=" + savedList({kHR, kHRPackages, kPkgA}).replace("\r\n", "\x06\x05")});
        f.Close();
    }
    writeText(dir + "/refused.txt", "logon error 1017 ORA-01017: invalid username/password; logon denied\n");
    writeText(dir + "/down.txt", "logon error 12541 ORA-12541: TNS:no listener\nlogon error 12541 ORA-12541: TNS:no "
                                 "listener\nlogon error 12541 ORA-12541: TNS:no listener\n");
    QByteArray out, err;
    ASSERT_EQ(twtest::runProgram("twtool", {"job", "dbproject", job, "--fixture", dir + "/refused.txt"}, &out, &err), 0)
        << err.data();
    QStringList lines = QString::fromUtf8(out).split('\n', Qt::SkipEmptyParts);
    EXPECT_EQ(lines.filter("log\t").size(), 1);
    EXPECT_TRUE(lines.value(0).startsWith("log\tTarnwell has failed to automatically log on to the database (db name:  "
                                          "ORCL, user name:  SCOTT) to be used for the scheduled job execution."))
        << out.data();
    EXPECT_TRUE(lines.contains("attempts=1"));
    EXPECT_EQ(lines.last(), "false");

    ASSERT_EQ(twtest::runProgram("twtool", {"job", "dbproject", job, "--fixture", dir + "/down.txt"}, &out, &err), 0);
    lines = QString::fromUtf8(out).split('\n', Qt::SkipEmptyParts);
    EXPECT_TRUE(lines.contains("attempts=3") && lines.contains("waits=302")) << out.data();

    const QString orcl = twtest::fixture(QStringLiteral("jobs/runner/fixtures/orcl.fixture"));
    ASSERT_EQ(twtest::runProgram("twtool", {"job", "dbproject", job, "--fixture", orcl}, &out, &err), 0) << err.data();
    lines = QString::fromUtf8(out).split('\n', Qt::SkipEmptyParts);
    EXPECT_EQ(lines.mid(2), (QStringList{"objects=1", "folders=0", "  SCOTT@ORCL\tfolder", "    Schemas\tfolder",
                                         "      HR\tfolder", "        Packages\tfolder", "          PKG_A\tscript",
                                         "true"}))
        << out.data();

    // A statement the fixture does not answer fails the run.
    writeText(dir + "/bare.txt", "# no dictionary\n");
    EXPECT_EQ(twtest::runProgram("twtool", {"job", "dbproject", job, "--fixture", dir + "/bare.txt"}, &out, &err), 1);
    EXPECT_TRUE(QString::fromUtf8(err).contains("unexpected statement: SELECT USERNAME")) << err.data();
}

} // namespace

namespace {

// The whole run: tarnwell without a display, its session the strict double,
// builds the temporary project from the database, analyses and exports it,
// and deletes the project.
TEST(DatabaseJob, HiddenRunOfTarnwellBuildsAnalysesAndDeletesItsProject)
{
    const QString base = newDir(QStringLiteral("dbrun"));
    qunsetenv("DISPLAY");
    qunsetenv("WAYLAND_DISPLAY");
    qunsetenv("TW_TASK");
    qputenv("XDG_DATA_HOME", (base + "/data").toUtf8());
    qputenv("XDG_CONFIG_HOME", (base + "/config").toUtf8());
    writeText(base + "/CAO_job.xml", "<options/>");
    writeText(base + "/ScrPreferences_job.ini", "[Preferences]\r\n");
    const QString out = base + QStringLiteral("/exported");
    const QString job = base + QStringLiteral("/jobs/db.scr");
    QDir().mkpath(QFileInfo(job).absolutePath());
    {
        TQkIniFile f(job, true);
        f.SetStrings({"[Options]", "Name=Db", "Type=1", "ProjectType=1", "TemporaryProjectName=Orcl",
                      "ocUserName=U0NPVFQ=", "ocDatabase=ORCL", "AnalyzeOptionsFile=" + base + "/CAO_job.xml",
                      "PreferencesFile=" + base + "/ScrPreferences_job.ini",
                      "SelectItems=" + savedList({kHR, kHRPackages, kPkgA, kScott, kScottProcedures}).replace("\r\n", "\x06\x05"),
                      "NeedExport=1", "[Export Options]", "ProjectLevel=1", "ExportFormat=eefCSV",
                      "ExportContent=wgCodeMetricsByMethod", "OutputFolder=" + out});
        f.Close();
    }
    QByteArray o, err;
    auto runWith = [&](const QString& fixture) {
        qputenv(kSessionDoubleVariable, fixture.toUtf8());
        const int code = twtest::runProgram(QStringLiteral("tarnwell"), {QStringLiteral("SCRIPT=") + job}, &o, &err);
        qunsetenv(kSessionDoubleVariable);
        return code;
    };
    // The double stays strict: a dictionary without answers fails the run, and
    // a fixture that does not exist ends the program before anything runs.
    writeText(base + "/bare.fixture", "# no dictionary\n");
    EXPECT_NE(runWith(base + "/bare.fixture"), 0);
    EXPECT_TRUE(err.contains("unexpected statement: SELECT USERNAME")) << err.data();
    EXPECT_EQ(runWith(base + "/none.fixture"), 1);
    EXPECT_TRUE(err.contains("none.fixture")) << err.data();
    EXPECT_FALSE(QFileInfo::exists(out));

    const int rc = runWith(twtest::fixture(QStringLiteral("jobs/runner/fixtures/orcl.fixture")));
    EXPECT_EQ(rc, 0) << err.data() << twtest::readText(base + "/data/Tarnwell/Tw.log").toStdString();
    EXPECT_FALSE(err.contains("unexpected statement")) << err.data();
    const QStringList files = QDir(out).entryList(QDir::Files);
    ASSERT_EQ(files.size(), 1) << files.join('|').toStdString();
    EXPECT_TRUE(files[0].startsWith("Orcl - Code Metrics - ")) << files[0].toStdString();
    const QString csv = twtest::readText(out + "/" + files[0]);
    EXPECT_TRUE(csv.contains("P1", Qt::CaseInsensitive)) << csv.toStdString();
    // The temporary project, its lock and its work folder are gone.
    const QString location = base + QStringLiteral("/data/Tarnwell/Data");
    ASSERT_TRUE(QFileInfo(location).isDir());
    QStringList left;
    QDirIterator it(location, QDir::AllEntries | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString entry = it.next().mid(location.size());
        // The demo project the first start installs stays.
        if (!entry.startsWith(QStringLiteral("/Tarnwell 8 Demo Project v13")))
            left << entry;
    }
    EXPECT_TRUE(left.isEmpty()) << left.join('|').toStdString();
}

} // namespace

// The refresh run over a project: its report, broken scripts, the session
// switch per stored connection, discovery of new files and objects, the
// marks of items added by the run, and link validation.
#include "SyncTestSupport.h"

#include "common/LangText.h"
#include "oracle/OracleSession.h"
#include "project/database/AnalysisDatabase.h"
#include "project/database/SQLiteDB.h"
#include "project/model/RecycleBin.h"
#include "project/sync/DictionaryCache.h"
#include "project/sync/Discovery.h"
#include "project/sync/RefreshRun.h"
#include "project/tree/SyncFilters.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace tw;
using namespace synctest;

namespace {

const QString kTitle = QStringLiteral(
    "The \"Refresh\" operation for \"linked source > selected project item(s)\" is completed.\r\n\r\n");

int newestStatus(Project& p, TSQLItem* item)
{
    TASQLite3Query q(p.tree->AnalysisDatabase()->_DB,
                     QStringLiteral("SELECT REFRESH_STATUS FROM RefreshStatus WHERE CODEID = :C ORDER BY ID DESC LIMIT 1"));
    q.ParamInt(QStringLiteral("C"), item->CodeID());
    q.Open();
    return int(q.FieldInt(0));
}

// A folder F linked to the project's src folder.
struct LinkedFolder : Project {
    TSQLItem* folder = nullptr;
    explicit LinkedFolder(const QStringList& files = {QStringLiteral("a.sql"), QStringLiteral("b.sql")})
    {
        for (const QString& f : files)
            writeBytes(src + QLatin1Char('/') + f, "select 1 from dual;\r\n");
        folder = addLinked(root(), QStringLiteral("F"), itFolder, src + QLatin1Char('/'));
    }
    TProjectTreeItem* node() const { return folder->ProjectTreeItem(); }
    QString refresh() { return RefreshLinkedItems(*tree, true, true); }
};

TOraConnection scott(const QString& home = QStringLiteral("h1"))
{
    TOraConnection c;
    c.ocUserName = QStringLiteral("SCOTT");
    c.ocPassword = QStringLiteral("tiger");
    c.ocDatabase = QStringLiteral("DB1");
    c.ocShortDatabase = QStringLiteral("DB1");
    c.ocConnectAs = QStringLiteral("NORMAL");
    c.ocOracleHome = home;
    return c;
}

TSQLItem* addDBItem(Project& p, TProjectTreeItem* parent, const QString& caption, const TOraConnection& c,
                    bool isFolder, TOraObjectType kind, const QString& name)
{
    TSQLItem* item = p.add(parent, caption, isFolder ? itFolder : itSQLFile);
    TRefreshStatus& st = item->RefreshStatus();
    st.SourceType = stDB;
    st.Refresh_Type = rtImport;
    CopyOraConnection(st.SourceConnection, c);
    st.SetOraObject(QStringLiteral("SCOTT"), name, kind, isFolder);
    SetItemRefreshResult(*item, rsAdd, rrtRefreshOk, QString(), rtl::Now() - 1, p.tree.get());
    return item;
}

// The dictionary of SCOTT: one procedure P1, nothing else.
void scottDictionary(Oracle& o)
{
    o.session.addResult(QStringLiteral("FROM SYS.ALL_USERS"), {QStringLiteral("USERNAME")},
                        {{QStringLiteral("SCOTT")}, {QStringLiteral("HR")}});
    const QStringList cols{QStringLiteral("OWNER"), QStringLiteral("NAME"), QStringLiteral("OBJECT_TYPE"),
                           QStringLiteral("STATUS")};
    o.session.addResult(QStringLiteral("FROM USER_OBJECTS"), cols,
                        {{QStringLiteral("SCOTT"), QStringLiteral("P1"), QStringLiteral("PROCEDURE"), QStringLiteral("VALID")}},
                        {{QStringLiteral("L_OBJECT_TYPE"), QStringLiteral("PROCEDURE")}});
    o.session.addResult(QStringLiteral("FROM USER_OBJECTS"), cols, {});
    o.session.addResult(QStringLiteral("FROM USER_SOURCE"), {QStringLiteral("TEXT")},
                        {{QStringLiteral("PROCEDURE P1 IS\n")}, {QStringLiteral("BEGIN NULL; END;\n")}});
}

const char* kP1 = "CREATE OR REPLACE PROCEDURE P1 IS\r\nBEGIN NULL; END;\r\n";

} // namespace

TEST(RefreshRun, ReportOfALinkedFolderOverThreeRuns)
{
    LinkedFolder p;
    EXPECT_EQ(p.refresh(), kTitle + QStringLiteral("3 items selected\r\n3 items processed\r\n"
                                                   "2 items added to the project from the linked source\r\n"
                                                   "1 item link checked; no changes performed"));
    EXPECT_EQ(p.captions(p.node()), (QStringList{QStringLiteral("a.sql"), QStringLiteral("b.sql")}));
    TSQLItem* b = p.child(p.node(), QStringLiteral("b.sql"))->Data();
    EXPECT_EQ(b->RefreshStatus().Refresh_Status, rsAdd);
    EXPECT_EQ(b->RefreshStatus().SourcePath, p.src + QStringLiteral("/b.sql"));
    EXPECT_EQ(Project::text(b), QStringLiteral("select 1 from dual;\r\n"));

    EXPECT_EQ(p.refresh(), kTitle + QStringLiteral("3 items selected\r\n3 items processed\r\n"
                                                   "2 items up to date; no changes performed\r\n"
                                                   "1 item link checked; no changes performed"));
    QFile::remove(p.src + QStringLiteral("/b.sql"));
    EXPECT_EQ(p.refresh(), kTitle + QStringLiteral("3 items selected\r\n3 items processed\r\n"
                                                   "1 item no longer exist at the linked source\r\n"
                                                   "1 item up to date; no changes performed\r\n"
                                                   "1 item link checked; no changes performed"));
    EXPECT_EQ(newestStatus(p, b), int(rsDel));

    // A changed source is updated, and a script not updated by its settings is excluded.
    writeBytes(p.src + QStringLiteral("/a.sql"), "select 2 from dual;\r\n");
    TSQLItem* a = p.child(p.node(), QStringLiteral("a.sql"))->Data();
    b->RefreshPref().Inheritance = rpiUseLocal;
    b->RefreshPref().UpdateContent = false;
    writeBytes(p.src + QStringLiteral("/b.sql"), "select 1 from dual;\r\n");
    EXPECT_EQ(p.refresh(), kTitle + QStringLiteral("3 items selected\r\n1 item excluded (individual settings)\r\n"
                                                   "2 items processed\r\n"
                                                   "1 item updated from the linked source\r\n"
                                                   "2 item links checked; no changes performed"));
    EXPECT_EQ(a->RefreshStatus().Refresh_Status, rsUpdate);
    EXPECT_EQ(Project::text(a), QStringLiteral("select 2 from dual;\r\n"));
}

// A run tells its own additions by their time to the millisecond: runs
// started back to back must not take the ones before them for their own.
TEST(RefreshRun, BackToBackRunsEachStartInAMillisecondOfTheirOwn)
{
    LinkedFolder p;
    p.refresh();
    qint64 last = std::llround(RefreshRunStats().RunStarted * 86400000.0);
    for (int run = 0; run < 40; ++run) {
        EXPECT_TRUE(p.refresh().contains(QStringLiteral("2 items up to date; no changes performed"))) << run;
        const qint64 started = std::llround(RefreshRunStats().RunStarted * 86400000.0);
        EXPECT_GT(started, last) << run;
        last = started;
    }
}

TEST(RefreshRun, NothingLinkedAndTheSelection)
{
    Project p;
    p.add(p.root(), QStringLiteral("x.sql"), itSQLFile);
    EXPECT_EQ(RefreshLinkedItems(*p.tree, true, false),
              QStringLiteral("There are no folders and scripts in your selection that are linked to original source."));
    ASSERT_EQ(p.services.texts.size(), 1); // shown unless silent

    // Without all, only the selected nodes and what is under them take part.
    TSQLItem* f = p.addLinked(p.root(), QStringLiteral("F"), itFolder, p.src + QLatin1Char('/'));
    TSQLItem* g = p.addLinked(p.root(), QStringLiteral("G"), itFolder, p.src + QLatin1Char('/'));
    g->ProjectTreeItem()->Selected = true;
    EXPECT_TRUE(RefreshLinkedItems(*p.tree, false, true).contains(QStringLiteral("1 item selected")));
    EXPECT_EQ(f->RefreshStatus().Refresh_Status, rsAdd);
    EXPECT_EQ(g->RefreshStatus().Refresh_Status, rsUpToDateSourcePath);
}

TEST(RefreshRun, BrokenScriptGoesToTheRecycleBinOnlyWhenItsSettingsSaySo)
{
    for (bool remove : {true, false}) {
        LinkedFolder p(QStringList{});
        TSQLItem* gone = p.addLinked(p.node(), QStringLiteral("gone.sql"), itSQLFile, p.src + QStringLiteral("/gone.sql"));
        p.folder->RefreshPref().Inheritance = rpiUseLocal;
        p.folder->RefreshPref().ScriptDeleteFromProjectIfBroken = remove;
        const int id = gone->CodeID();
        EXPECT_TRUE(p.refresh().contains(QStringLiteral("1 item no longer exist at the linked source")));
        TProjectRecycleBin bin(p.tree->TreeView());
        bin.Initialize(p.tree.get());
        if (remove) {
            EXPECT_EQ(p.node()->Count(), 0);
            EXPECT_EQ(bin.Count(), 1);
            ASSERT_NE(bin.Root()->Child(0)->Data(), nullptr);
            EXPECT_EQ(bin.Root()->Child(0)->Data()->CodeID(), id);
        } else {
            ASSERT_EQ(p.node()->Count(), 1);
            EXPECT_EQ(bin.Count(), 0);
            // Shown by the "Broken links" filter (5), hidden by "Valid links" (4).
            EXPECT_FALSE(IsHiddenByStatusFilter(&gone->RefreshStatus(), 5));
            EXPECT_TRUE(IsHiddenByStatusFilter(&gone->RefreshStatus(), 4));
        }
    }
}

TEST(RefreshRun, BrokenScriptMovesUnderTheRecycleBinTheTreeShows)
{
    LinkedFolder p(QStringList{});
    TProjectRecycleBin shown(p.tree->TreeView());
    shown.Initialize(p.tree.get());
    TSQLItem* gone = p.addLinked(p.node(), QStringLiteral("gone.sql"), itSQLFile, p.src + QStringLiteral("/gone.sql"));
    p.folder->RefreshPref().Inheritance = rpiUseLocal;
    p.folder->RefreshPref().ScriptDeleteFromProjectIfBroken = true;
    p.refresh();
    EXPECT_EQ(p.node()->Count(), 0);
    ASSERT_EQ(shown.Count(), 1);
    EXPECT_EQ(shown.Root()->Child(0)->Data(), gone);
    EXPECT_TRUE(gone->IsDeleted());
    // Its row is under the bin: a bin built anew finds it.
    TProjectTreeView other;
    TProjectRecycleBin again(&other);
    again.Initialize(p.tree.get());
    EXPECT_EQ(again.Count(), 1);
}

TEST(RefreshRun, AddedByTheRunToTheMillisecond)
{
    TRefreshRunStats& s = RefreshRunStats();
    s.RunStarted = rtl::Now();
    TRefreshStatus st(nullptr);
    st.Refresh_Status = rsAdd;
    st.Refresh_Type = rtRefresh;
    const double ms = 1.0 / 86400000.0;
    const struct {
        double offset;
        TRefresh_Type type;
        bool added;
    } table[] = {{0, rtRefresh, true}, {0.3 * ms, rtRefresh, true}, {-0.3 * ms, rtRefresh, true},
                 {2 * ms, rtRefresh, false}, {0, rtImport, false}};
    for (const auto& row : table) {
        st.DateRefresh = s.RunStarted + row.offset;
        st.Refresh_Type = row.type;
        EXPECT_EQ(IsAddedInRefreshRun(st), row.added) << row.offset / ms;
    }
}

TEST(RefreshRun, ReportLinesAndPluralEndings)
{
    EXPECT_EQ(FormatReportCountLine(QStringLiteral("%s item%s processed/%s элемент(ов)%s обработано/"), 1),
              QStringLiteral("1 item processed"));
    EXPECT_EQ(FormatReportCountLine(QStringLiteral("%s item%s processed/%s элемент(ов)%s обработано/"), 2),
              QStringLiteral("2 items processed"));
    EXPECT_EQ(FormatWriteBackCountLine(QStringLiteral("%s item%s written back to %s linked source%s//"), 2),
              QStringLiteral("2 items written back to their linked sources"));
    EXPECT_EQ(FormatWriteBackCountLine(QStringLiteral("%s item%s written back to %s linked source%s//"), 1),
              QStringLiteral("1 item written back to its linked source"));
    setLanguageIndexHook([] { return 1; });
    EXPECT_EQ(FormatReportCountLine(QStringLiteral("%s item%s processed/%s элемент(ов)%s обработано/"), 3),
              QStringLiteral("3 элемент(ов) обработано"));
    setLanguageIndexHook(nullptr);
}

TEST(Discovery, MasksCaseAndRecursion)
{
    {
        LinkedFolder p({QStringLiteral("a.sql"), QStringLiteral("b.txt"), QStringLiteral("c.log")});
        p.folder->RefreshPref().Inheritance = rpiUseLocal;
        p.folder->RefreshPref().ObjectFilter = QStringLiteral("*.sql; *.txt;*.sql");
        p.refresh();
        EXPECT_EQ(p.captions(p.node()), (QStringList{QStringLiteral("a.sql"), QStringLiteral("b.txt")}));
    }
    {
        // A link written in other letter case is the same file.
        LinkedFolder p({QStringLiteral("a.sql")});
        p.addLinked(p.node(), QStringLiteral("A.SQL"), itSQLFile, p.src + QStringLiteral("/A.SQL"));
        p.refresh();
        EXPECT_EQ(p.captions(p.node()), (QStringList{QStringLiteral("A.SQL")}));
    }
    for (bool recursive : {false, true}) {
        LinkedFolder p({QStringLiteral("a.sql"), QStringLiteral("sub/c.sql"), QStringLiteral("sub/deeper/d.sql")});
        p.folder->RefreshPref().Inheritance = rpiUseLocal;
        p.folder->RefreshPref().Recursively = recursive;
        p.refresh();
        if (!recursive) {
            EXPECT_EQ(p.captions(p.node()), (QStringList{QStringLiteral("a.sql")}));
            continue;
        }
        EXPECT_EQ(p.captions(p.node()), (QStringList{QStringLiteral("a.sql"), QStringLiteral("sub")}));
        TProjectTreeItem* sub = p.child(p.node(), QStringLiteral("sub"));
        EXPECT_EQ(p.captions(sub), (QStringList{QStringLiteral("c.sql"), QStringLiteral("deeper")}));
        EXPECT_EQ(p.captions(p.child(sub, QStringLiteral("deeper"))), QStringList{QStringLiteral("d.sql")});
        EXPECT_TRUE(sub->Data()->RefreshPref().Recursively);
    }
}

TEST(Discovery, MasksNeverLeaveTheLinkedFolder)
{
    LinkedFolder p({QStringLiteral("a.sql")});
    writeBytes(p.dir + QStringLiteral("/outside.sql"), "select 1 from dual;\r\n");
    p.folder->RefreshPref().Inheritance = rpiUseLocal;
    p.folder->RefreshPref().ObjectFilter = QStringLiteral("../*.sql");
    EXPECT_FALSE(p.refresh().contains(QStringLiteral("added")));
    EXPECT_EQ(p.node()->Count(), 0);
    QStringList masks;
    EXPECT_FALSE(SplitFileMasks(QStringLiteral("*.sql;sub/*.sql"), masks));
    EXPECT_EQ(masks, QStringList{QStringLiteral("*.sql")});
    EXPECT_TRUE(SplitFileMasks(QString(), masks));
    EXPECT_EQ(masks, QStringList{QStringLiteral("*.*")});
}

TEST(Discovery, BareServerPathsAskTheNetwork)
{
    struct Probe : INetworkServerProbe {
        QStringList asked;
        bool ServerExists(const QString& path) override
        {
            asked << path;
            return path.compare(QStringLiteral("\\\\FILES"), Qt::CaseInsensitive) == 0;
        }
    } probe;
    EXPECT_FALSE(SourcePathExists(QStringLiteral("\\\\files\\"), true)); // no network here by default
    SetNetworkServerProbe(&probe);
    EXPECT_TRUE(SourcePathExists(QStringLiteral("\\\\files\\"), true));
    EXPECT_FALSE(SourcePathExists(QStringLiteral("\\\\other"), true));
    EXPECT_FALSE(SourcePathExists(QStringLiteral("\\\\files\\share"), true)); // not a bare server path
    SetNetworkServerProbe(nullptr);
    EXPECT_EQ(probe.asked, (QStringList{QStringLiteral("\\\\files"), QStringLiteral("\\\\other")}));
}

TEST(RefreshRunDB, OneLogonPerDistinctConnection)
{
    for (bool otherHome : {false, true}) {
        Project p;
        Oracle o;
        scottDictionary(o);
        TSQLItem* one = addDBItem(p, p.root(), QStringLiteral("P1.prc"), scott(), false, otProcedure, QStringLiteral("P1"));
        TSQLItem* two = addDBItem(p, p.root(), QStringLiteral("P1b.prc"),
                                  scott(otherHome ? QStringLiteral("h2") : QStringLiteral("h1")), false, otProcedure,
                                  QStringLiteral("P1"));
        Project::setText(one, QString::fromLatin1(kP1));
        Project::setText(two, QString::fromLatin1(kP1));
        const QString report = RefreshLinkedItems(*p.tree, true, true);
        EXPECT_TRUE(o.session.unexpected().isEmpty()) << o.session.unexpected().join('\n').toStdString();
        EXPECT_TRUE(report.contains(QStringLiteral("2 items up to date"))) << report.toStdString();
        EXPECT_EQ(o.session.logons().size(), otherHome ? 2 : 1);
        // The cache is emptied on a switch: the list is read again.
        EXPECT_EQ(o.count(QStringLiteral("FROM USER_OBJECTS")), otherHome ? 2 : 1);
        // Owner, type and mask are bound, never spliced.
        for (const auto& e : o.session.executions())
            if (e.sql.contains(QStringLiteral("FROM USER_OBJECTS"))) {
                EXPECT_EQ(e.binds.value(QStringLiteral("L_OWNER")).toString(), QStringLiteral("SCOTT"));
                EXPECT_EQ(e.binds.value(QStringLiteral("L_OBJECT_TYPE")).toString(), QStringLiteral("PROCEDURE"));
                EXPECT_FALSE(e.sql.contains(QStringLiteral("'SCOTT'")));
            }
    }
}

TEST(RefreshRunDB, SchemaFolderGetsTypeFoldersOnlyForKindsWithObjects)
{
    Project p;
    Oracle o;
    scottDictionary(o);
    TSQLItem* schema = addDBItem(p, p.root(), QStringLiteral("SCOTT"), scott(), true, otSchema, QStringLiteral("SCOTT"));
    const QString report = RefreshLinkedItems(*p.tree, true, true);
    EXPECT_TRUE(o.session.unexpected().isEmpty()) << o.session.unexpected().join('\n').toStdString();
    EXPECT_EQ(p.captions(schema->ProjectTreeItem()), QStringList{OraObjectTypeToCaption(otProcedure)});
    TProjectTreeItem* procs = schema->ProjectTreeItem()->Child(0);
    ASSERT_EQ(procs->Count(), 1);
    TSQLItem* p1 = procs->Child(0)->Data();
    EXPECT_EQ(p1->RefreshStatus().OraObject.ooObjectName, QStringLiteral("P1"));
    EXPECT_EQ(p1->RefreshStatus().SourceConnection.ocUserName, QStringLiteral("SCOTT"));
    EXPECT_TRUE(Project::text(p1).startsWith(QStringLiteral("CREATE OR REPLACE PROCEDURE P1 IS")));
    EXPECT_TRUE(report.contains(QStringLiteral("2 items added to the project from the linked source")))
        << report.toStdString();

    // The next run finds them all linked: nothing is added again.
    const QString again = RefreshLinkedItems(*p.tree, true, true);
    EXPECT_FALSE(again.contains(QStringLiteral("added"))) << again.toStdString();
    EXPECT_EQ(procs->Count(), 1);
}

TEST(RefreshRunDB, LogonErrorEndsTheRunWithoutAReport)
{
    Project p;
    Oracle o;
    scottDictionary(o);
    o.session.queueLogonError(1017, QStringLiteral("ORA-01017: invalid username/password; logon denied"));
    addDBItem(p, p.root(), QStringLiteral("P1.prc"), scott(), false, otProcedure, QStringLiteral("P1"));
    EXPECT_THROW(RefreshLinkedItems(*p.tree, true, false), EOracleError);
    for (const QString& t : p.services.texts)
        EXPECT_FALSE(t.contains(QStringLiteral("Refresh"))) << t.toStdString();
}

TEST(LinkValidation, RestoredBrokenAndValidLinks)
{
    Project p;
    const QString file = p.src + QStringLiteral("/a.sql");
    TSQLItem* item = p.addLinked(p.root(), QStringLiteral("a.sql"), itSQLFile, file);
    TDictionaryCache cache;
    TRefreshEnv env{p.tree.get(), &cache, nullptr};
    int broken = -1, restored = -1;
    ValidateItemLink(env, *item, nullptr, broken, restored);
    EXPECT_EQ(broken, 1);
    EXPECT_EQ(restored, 0);
    EXPECT_EQ(item->RefreshStatus().Refresh_Status, rsDel);

    writeBytes(file, "select 1 from dual;\r\n");
    ValidateItemLink(env, *item, nullptr, broken, restored);
    EXPECT_EQ(broken, 0);
    EXPECT_EQ(restored, 1);
    EXPECT_EQ(item->RefreshStatus().Refresh_Status, rsUpToDateSourcePath);
    ValidateLinksOfSubtree(env, p.root(), broken, restored);
    EXPECT_EQ(broken, 0);
    EXPECT_EQ(restored, 0);
}

TEST(LinkValidation, ReportAsksWhetherToFilter)
{
    twtest::ProjectServices boxes;
    EXPECT_FALSE(ShowLinkValidationReport(0, 0, true));
    EXPECT_TRUE(boxes.texts.isEmpty());
    EXPECT_FALSE(ShowLinkValidationReport(1, 0, true)); // the safe answer is No
    ASSERT_EQ(boxes.texts.size(), 1);
    EXPECT_TRUE(boxes.texts[0].startsWith(
        QStringLiteral("<html>1 source link has been broken.<br><br>Do you want to activate the \"Broken links\" filter")))
        << boxes.texts[0].toStdString();
    boxes.answer = mrYes;
    EXPECT_TRUE(ShowLinkValidationReport(2, 1, true));
    EXPECT_TRUE(boxes.texts[1].startsWith(
        QStringLiteral("<html>2 source links have been broken.<br>1 source link has been restored.<br><br>")));
    EXPECT_FALSE(ShowLinkValidationReport(0, 3, true));
    EXPECT_EQ(boxes.texts[2], QStringLiteral("<html>3 source links have been restored.<br>"));
}

TEST(RefreshRunDB, TypeFolderAddsObjectsNotLinkedThroughTheSameConnection)
{
    Project p;
    Oracle o;
    const QStringList cols{QStringLiteral("OWNER"), QStringLiteral("NAME"), QStringLiteral("OBJECT_TYPE"),
                           QStringLiteral("STATUS")};
    o.session.addResult(QStringLiteral("FROM SYS.ALL_USERS"), {QStringLiteral("USERNAME")}, {{QStringLiteral("SCOTT")}});
    o.session.addResult(QStringLiteral("FROM USER_OBJECTS"), cols,
                        {{QStringLiteral("SCOTT"), QStringLiteral("P1"), QStringLiteral("PROCEDURE"), QStringLiteral("VALID")},
                         {QStringLiteral("SCOTT"), QStringLiteral("P2"), QStringLiteral("PROCEDURE"), QStringLiteral("VALID")}},
                        {{QStringLiteral("L_NAME_MASK"), QStringLiteral("P%")}});
    o.session.addResult(QStringLiteral("FROM USER_SOURCE"), {QStringLiteral("TEXT")},
                        {{QStringLiteral("PROCEDURE P2 IS BEGIN NULL; END;")}});
    TSQLItem* folder = addDBItem(p, p.root(), QStringLiteral("Procedures"), scott(), true, otProcedure, QString());
    folder->RefreshPref().Inheritance = rpiUseLocal;
    folder->RefreshPref().ObjectFilter = QStringLiteral("P%");
    // P1 is linked through the same connection, P2 only through another home.
    addDBItem(p, folder->ProjectTreeItem(), QStringLiteral("P1.prc"), scott(), false, otProcedure, QStringLiteral("P1"));
    addDBItem(p, folder->ProjectTreeItem(), QStringLiteral("P2 elsewhere"), scott(QStringLiteral("h9")), false,
              otProcedure, QStringLiteral("P2"));
    folder->RefreshPref().UpdateContent = false; // the children inherit: no comparing here
    RefreshLinkedItems(*p.tree, false, true, nullptr); // nothing selected: nothing happens
    EXPECT_EQ(o.session.logons().size(), 0);
    folder->ProjectTreeItem()->Selected = true;
    RefreshLinkedItems(*p.tree, false, true);
    EXPECT_TRUE(o.session.unexpected().isEmpty()) << o.session.unexpected().join('\n').toStdString();
    EXPECT_EQ(p.captions(folder->ProjectTreeItem()),
              (QStringList{QStringLiteral("P1.prc"), QStringLiteral("P2 elsewhere"),
                           QStringLiteral("P2.") + OraObjectTypeFileExt(otProcedure)}));
    // The walk switches h1, h9, h1 (the new P2 is linked through the session's h1);
    // each switch empties the cache, so the list is read once per switch.
    EXPECT_EQ(o.session.logons().size(), 3);
    EXPECT_EQ(o.count(QStringLiteral("FROM USER_OBJECTS")), 3);
}

TEST(RefreshRun, FoldersTheRunAddsStayOnlyWithContentOrWhenKept)
{
    for (bool keep : {false, true}) {
        LinkedFolder p({QStringLiteral("a.sql")});
        QDir().mkpath(p.src + QStringLiteral("/empty"));
        p.folder->RefreshPref().Inheritance = rpiUseLocal;
        p.folder->RefreshPref().Recursively = true;
        p.folder->RefreshPref().AddEmptyFolder = keep;
        const QString report = p.refresh();
        if (keep) {
            EXPECT_EQ(p.captions(p.node()), (QStringList{QStringLiteral("a.sql"), QStringLiteral("empty")}));
            EXPECT_TRUE(report.contains(QStringLiteral("2 items added"))) << report.toStdString();
        } else {
            EXPECT_EQ(p.captions(p.node()), QStringList{QStringLiteral("a.sql")});
            EXPECT_TRUE(report.contains(QStringLiteral("2 items selected\r\n2 items processed\r\n1 item added")))
                << report.toStdString();
        }
    }
}

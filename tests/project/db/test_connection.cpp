// The connection: template copies, pragmas, the long transaction, busy rules
// and the statement cache.
#include "DBTestSupport.h"

#include "platform/rtl/Format.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QLocale>
#include <chrono>
#include <clocale>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace dbtest;
using namespace tw;

namespace {

const QString kTotals = QStringLiteral("INSERT INTO CATotals2 (ProjectID, CodeID, ClusterID, GroupID, Total) VALUES ");
const QString kGroups = QStringLiteral("INSERT INTO CAGroups (ClusterID, GroupID, GroupName) VALUES ");

int count(TAnalysisDatabase& db, const QString& sql)
{
    TASQLite3Query q(db._DB, sql);
    q.Open();
    return int(q.FieldInt(0));
}

} // namespace

TEST(StatementCache, LinesFollowTheHeadRule)
{
    CapturedServices services;
    auto db = openFresh();
    db->StmtsCacheAddSQL(kTotals, "(0, 1, 2, 3, 4)");
    ASSERT_EQ(db->StmtsCacheLines(), QStringList{kTotals + " (0, 1, 2, 3, 4);"});
    EXPECT_TRUE(db->StmtsCacheLines().first().contains("VALUES  (")); // two blanks
    db->StmtsCacheAddSQL(kTotals, "(0, 1, 2, 4, 5)");
    EXPECT_EQ(db->StmtsCacheLines(), QStringList({kTotals + " (0, 1, 2, 3, 4) ", ",(0, 1, 2, 4, 5);"}));
    db->StmtsCacheAddSQL(kGroups, "(7, 0, 'X')");
    db->StmtsCacheAddSQL(kTotals, "(0, 1, 2, 5, 6)");
    EXPECT_EQ(db->StmtsCacheLines().size(), 4);

    StatementTrace trace(db->_DB.Handle());
    db->StmtsCacheFlush();
    EXPECT_EQ(trace.count("INSERT"), 3); // heads A, B, A: three statements
    EXPECT_TRUE(db->StmtsCacheLines().isEmpty());
    db->StmtsCacheFlush();
    EXPECT_EQ(trace.count("INSERT"), 3);
    EXPECT_EQ(count(*db, "SELECT COUNT(*) FROM CATotals2"), 3);
}

TEST(StatementCache, OneRowIsOneInsertAnd21RowsOneStatement)
{
    CapturedServices services;
    auto db = openFresh();
    StatementTrace trace(db->_DB.Handle());
    db->SaveTotal2(0, 1, 0, 0, 10);
    db->StmtsCacheFlush();
    EXPECT_EQ(trace.count("INSERT"), 1);
    EXPECT_EQ(count(*db, "SELECT COUNT(*) FROM CATotals2"), 1);

    trace.statements.clear();
    for (int i = 0; i < 20; ++i)
        db->SaveTotal2(0, 2, 0, i, i);
    EXPECT_EQ(trace.count("INSERT"), 0);
    EXPECT_EQ(db->StmtsCacheLines().size(), 20);
    db->SaveTotal2(0, 2, 0, 20, 20); // the 21st line flushes
    ASSERT_EQ(trace.count("INSERT"), 1);
    EXPECT_EQ(trace.statements.first().count("\n,"), 20);
    EXPECT_TRUE(db->StmtsCacheLines().isEmpty());
    db->SaveTotal2(0, 2, 0, 21, 21); // the 22nd starts a statement of its own
    EXPECT_TRUE(db->StmtsCacheLines().first().startsWith(kTotals));
    db->StmtsCacheFlush();
    EXPECT_EQ(count(*db, "SELECT COUNT(*) FROM CATotals2 WHERE CodeID = 2"), 22);
}

TEST(StatementCache, QuotesAndRealsSurviveAnyLocale)
{
    CapturedServices services;
    const QChar oldSep = rtl::formatSettings().decimalSeparator;
    rtl::formatSettings().decimalSeparator = QLatin1Char(',');
    rtl::formatSettings().thousandSeparator = QLatin1Char('.');
    const std::string oldLocale = std::setlocale(LC_NUMERIC, nullptr);
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));

    auto db = openFresh();
    TCAItem2Rec item;
    item.CodeID = 5;
    item.obj_name = "O'Brien";
    item.descr = "it's 'quoted'";
    item.RootObjectType = "PACK'AGE";
    db->SaveItem2(item);
    db->StmtsCacheFlush();
    TCAMetricsRec m;
    m.CodeID = 5;
    m.ProcName = "O'Brien";
    m.Volume = 2.5f;
    m.MI = 1234.25f;
    db->SaveMetricItem2(m);
    db->FlushMetricItems();

    rtl::formatSettings().decimalSeparator = oldSep;
    rtl::formatSettings().thousandSeparator = QLatin1Char(',');
    std::setlocale(LC_NUMERIC, oldLocale.c_str());
    QLocale::setDefault(QLocale::c());

    TASQLite3Query q(db->_DB, "SELECT obj_name, descr, OBJECT_NAME, root_obj_type FROM CAItems2");
    q.Open();
    EXPECT_EQ(q.FieldText(0), "O'Brien");
    EXPECT_EQ(q.FieldText(1), "it's 'quoted'");
    EXPECT_EQ(q.FieldText(2), "O'BRIEN");
    EXPECT_EQ(q.FieldText(3), "PACK'AGE");
    TASQLite3Query mq(db->_DB, "SELECT ProcName, Volume, typeof(Volume), MI FROM CAMetrics");
    mq.Open();
    EXPECT_EQ(mq.FieldText(0), "O'Brien");
    EXPECT_DOUBLE_EQ(mq.FieldFloat(1), 2.5);
    EXPECT_EQ(mq.FieldText(2), "real");
    EXPECT_DOUBLE_EQ(mq.FieldFloat(3), 1234.25);
}

TEST(StatementCache, BoundRowsKeepTheirTextAndReuseOnePreparedStatement)
{
    CapturedServices services;
    auto db = openFresh();
    struct Trace {
        QList<void*> stmts;
        QStringList texts;
        static int callback(unsigned, void* ctx, void* p, void*)
        {
            auto* self = static_cast<Trace*>(ctx);
            self->stmts << p;
            self->texts << QString::fromUtf8(sqlite3_sql(static_cast<sqlite3_stmt*>(p)));
            return 0;
        }
    } trace;
    sqlite3_trace_v2(db->_DB.Handle(), SQLITE_TRACE_STMT, &Trace::callback, &trace);
    const QString names[] = {QStringLiteral("O'Brien"), QString::fromUtf16(u"NUL\0inside", 10), QString()};
    for (const QString& name : names) {
        TCAItem2Rec item;
        item.CodeID = 5;
        item.obj_name = name;
        item.descr = name + QStringLiteral(" --");
        db->SaveItem2(item);
        db->StmtsCacheFlush();
    }
    sqlite3_trace_v2(db->_DB.Handle(), 0, nullptr, nullptr);
    ASSERT_EQ(trace.stmts.size(), 3);
    EXPECT_EQ(trace.stmts[1], trace.stmts[0]); // prepared once, bound three times
    EXPECT_EQ(trace.stmts[2], trace.stmts[0]);
    EXPECT_FALSE(trace.texts[0].contains("Brien")); // the values are not in the text

    TASQLite3Query q(db->_DB, "SELECT obj_name, descr, OBJECT_NAME, typeof(obj_name) FROM CAItems2 ORDER BY ROWID");
    q.Open();
    for (const QString& name : names) {
        ASSERT_FALSE(q.Eof());
        EXPECT_EQ(q.FieldText(0), name.isNull() ? QString("") : name);
        EXPECT_EQ(q.FieldText(1), name + " --");
        EXPECT_EQ(q.FieldText(2), name.toUpper());
        EXPECT_EQ(q.FieldText(3), "text"); // an empty name is text, as the literal '' was
        q.Next();
    }
}

TEST(StatementCache, FailedFlushKeepsItsLinesAndWritesNothingTwice)
{
    CapturedServices services;
    auto db = openFresh();
    db->StmtsCacheAddSQL(kTotals, "(0, 1, 2, 3, 4)");
    db->StmtsCacheAddSQL(kGroups, "(7, 0, 'X')");
    db->StmtsCacheAddSQL("INSERT INTO NoSuchTable (A) VALUES ", "(1)");
    EXPECT_THROW(db->StmtsCacheFlush(), EASQLite3Error);
    EXPECT_EQ(db->StmtsCacheLines().size(), 3);
    EXPECT_EQ(count(*db, "SELECT COUNT(*) FROM CATotals2"), 0);
}

TEST(ProjectFile, TemplateReplacesOnlyMissingOrEmptyFiles)
{
    CapturedServices services;
    const QString empty = newPath("empty.tpj");
    QFile(empty).open(QIODevice::WriteOnly);
    { TAnalysisDatabase db(templateFolder().chopped(1), empty); } // without the trailing "/"
    {
        Raw raw(empty);
        EXPECT_EQ(raw.scalar("SELECT SCHEMA_VERSION FROM info").toInt(), 42);
    }
    const QString other = newPath("other.tpj");
    {
        Raw raw(other);
        raw.exec("CREATE TABLE x (a)");
    }
    { TAnalysisDatabase db(templateFolder(), other); }
    {
        Raw raw(other);
        EXPECT_EQ(raw.column("SELECT name FROM sqlite_master WHERE type = 'table'"), QStringList{"x"});
    }
    // Without a template the new file is empty, and its text is UTF-16.
    const QString bare = newPath("bare.tpj");
    {
        TAnalysisDatabase db(QStringLiteral("/nonexistent"), bare);
        TASQLite3Query q(db._DB, "SELECT COUNT(*) FROM sqlite_master");
        q.Open();
        EXPECT_EQ(q.FieldInt(0), 0);
        q.Close();
        db._DB.ExecSQL("CREATE TABLE t (a)");
        db._DB.Commit();
    }
    Raw raw(bare);
    EXPECT_EQ(raw.scalar("PRAGMA encoding").toString(), "UTF-16le");
}

TEST(ProjectFile, NewProjectFileRecordsFormatAndCreation)
{
    CapturedServices services;
    const QString path = newPath("new.tpj");
    TAnalysisDatabase::PrepareNewProjectFile(path);
    {
        Raw raw(path);
        EXPECT_EQ(raw.scalar("SELECT PROJECT_VERSION FROM ProjectInfo").toInt(), 2);
        EXPECT_GT(raw.scalar("SELECT CREATED FROM ProjectInfo").toDouble(), 45000.0);
        raw.exec("INSERT INTO ProjectInfo VALUES (1, 1)");
    }
    TASQLite3DB conn;
    conn.Database = path;
    conn.Open();
    TAnalysisDatabase::UpdateProjectCreationDate(conn);
    conn.Close();
    Raw raw(path);
    EXPECT_EQ(raw.scalar("SELECT COUNT(*) FROM ProjectInfo WHERE PROJECT_VERSION = 2 AND CREATED > 45000").toInt(), 2);
}

TEST(ProjectFile, PragmasFollowTheFastAccessPreferenceUntilTheFirstSave)
{
    CapturedServices services;
    for (bool fast : {true, false}) {
        services.fast = fast;
        auto db = openFresh();
        EXPECT_EQ(count(*db, "PRAGMA synchronous"), fast ? 0 : 2);
        EXPECT_EQ(count(*db, "PRAGMA temp_store"), fast ? 2 : 1);
        TASQLite3Query jm(db->_DB, "PRAGMA journal_mode");
        jm.Open();
        EXPECT_EQ(jm.FieldText(0), "wal");
        jm.Close();
        db->SaveProject();
        EXPECT_EQ(count(*db, "PRAGMA synchronous"), 2);
        EXPECT_EQ(count(*db, "PRAGMA temp_store"), 0);
        EXPECT_TRUE(db->_DB.InTransaction());
    }
}

TEST(Transactions, OnlySavedWorkSurvivesAReopen)
{
    CapturedServices services;
    QString path;
    {
        auto db = openFresh("t.tpj", &path);
        db->SaveSyntaxError(0, 1, 0, "a", "b", "c", "d", "e", "f");
    }
    {
        TAnalysisDatabase db(templateFolder(), path);
        db.Open();
        EXPECT_EQ(count(db, "SELECT COUNT(*) FROM CAErrors"), 0);
        db.SaveSyntaxError(0, 1, 0, "a", "b", "c", "d", "e", "f");
        db.SaveProject();
        db.SaveSyntaxError(0, 2, 0, "a", "b", "c", "d", "e", "f");
    }
    TAnalysisDatabase db(templateFolder(), path);
    db.Open();
    EXPECT_EQ(count(db, "SELECT COUNT(*) FROM CAErrors"), 1);
    db.SaveSyntaxError(0, 3, 0, "a", "b", "c", "d", "e", "f");
    db.RollbackProject();
    EXPECT_EQ(count(db, "SELECT COUNT(*) FROM CAErrors"), 1);
}

TEST(Transactions, AnotherProcessReadsTheLastCommittedState)
{
    CapturedServices services;
    QString path;
    auto db = openFresh("shared.tpj", &path);
    db->SaveSyntaxError(0, 1, 0, "a", "b", "c", "d", "e", "f");
    db->SaveProject();
    for (int i = 0; i < 5; ++i)
        db->SaveSyntaxError(0, 10 + i, 0, "a", "b", "c", "d", "e", "f");
    db->StmtsCacheFlush();
    ASSERT_EQ(count(*db, "SELECT COUNT(*) FROM CAErrors"), 6);

    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const QByteArray file = path.toUtf8();
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        close(fds[0]);
        sqlite3* other = nullptr;
        int n = -1;
        if (sqlite3_open_v2(file.constData(), &other, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_busy_timeout(other, 2000);
            sqlite3_stmt* st = nullptr;
            if (sqlite3_prepare_v2(other, "SELECT COUNT(*) FROM CAErrors", -1, &st, nullptr) == SQLITE_OK &&
                sqlite3_step(st) == SQLITE_ROW)
                n = sqlite3_column_int(st, 0);
            sqlite3_finalize(st);
        }
        sqlite3_close(other);
        (void)!write(fds[1], &n, sizeof n);
        _exit(0);
    }
    close(fds[1]);
    int seen = -2;
    ASSERT_EQ(read(fds[0], &seen, sizeof seen), ssize_t(sizeof seen));
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_EQ(seen, 1);
}

TEST(Transactions, FailedCommitLeavesTheProjectUnsavedAndSaysSo)
{
    CapturedServices services;
    QString path;
    auto db = openFresh("commit.tpj", &path);
    // A deferred foreign key makes COMMIT fail while SQLite keeps the transaction.
    db->_DB.Rollback();
    db->_DB.ExecSQL("PRAGMA foreign_keys = ON");
    db->_DB.StartTransaction();
    db->_DB.ExecSQL("CREATE TABLE p (id INTEGER PRIMARY KEY); CREATE TABLE c (pid INTEGER REFERENCES p(id) "
                    "DEFERRABLE INITIALLY DEFERRED); INSERT INTO c VALUES (1)");
    db->SaveSyntaxError(0, 1, 0, "a", "b", "c", "d", "e", "f");
    try {
        db->SaveProject();
        ADD_FAILURE() << "the save should fail";
    } catch (const EProjectSaveError& e) {
        EXPECT_TRUE(e.message().contains("has not been saved")) << e.message().toStdString();
        EXPECT_FALSE(e.message().contains("lost"));
    }
    {
        Raw other(path);
        EXPECT_TRUE(other.scalar("SELECT COUNT(*) FROM CAErrors").isNull() ||
                    other.scalar("SELECT COUNT(*) FROM CAErrors").toInt() == 0);
    }
    // The work is still there; once the cause is gone the save goes through.
    db->_DB.ExecSQL("INSERT INTO p VALUES (1)");
    db->SaveProject();
    EXPECT_EQ(count(*db, "SELECT COUNT(*) FROM CAErrors"), 1);

    // A commit that SQLite turns into a rollback: the message says the work is lost.
    db->SaveSyntaxError(0, 2, 0, "a", "b", "c", "d", "e", "f");
    sqlite3_commit_hook(db->_DB.Handle(), [](void*) { return 1; }, nullptr);
    try {
        db->SaveProject();
        ADD_FAILURE() << "the save should fail";
    } catch (const EProjectSaveError& e) {
        EXPECT_TRUE(e.message().contains("lost")) << e.message().toStdString();
    }
    sqlite3_commit_hook(db->_DB.Handle(), nullptr, nullptr);
    EXPECT_TRUE(db->_DB.InTransaction());
    EXPECT_EQ(count(*db, "SELECT COUNT(*) FROM CAErrors"), 1);
}

TEST(BusyRules, WritesWaitForAnotherWriter)
{
    CapturedServices services;
    for (bool readFirst : {false, true}) {
        QString path;
        auto db = openFresh("busy.tpj", &path);
        db->SaveProject();
        TAnalysisDatabase conn(templateFolder(), path); // connected, nothing read yet
        if (readFirst)
            EXPECT_EQ(count(conn, "SELECT COUNT(*) FROM CATotals2"), 0);
        db.reset();

        Raw other(path);
        ASSERT_EQ(other.exec("BEGIN IMMEDIATE; INSERT INTO CATotals2 (CodeID, Total) VALUES (99, 1)"), SQLITE_OK);
        std::thread release([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(1200));
            other.exec("COMMIT");
        });
        QElapsedTimer t;
        t.start();
        conn.SaveTotal2(0, 1, 0, 0, 5);
        conn.StmtsCacheFlush();
        const qint64 waited = t.elapsed();
        release.join();
        EXPECT_GE(waited, 1000);
        EXPECT_EQ(count(conn, "SELECT COUNT(*) FROM CATotals2"), 2);
        EXPECT_TRUE(services.warnings.isEmpty());
    }
}

TEST(BusyRules, ABlockedReadWarnsAndFailsInsteadOfReturningPartialRows)
{
    CapturedServices services;
    QString path;
    {
        auto db = openFresh("locked.tpj", &path);
        db->SaveProject();
    }
    TAnalysisDatabase conn(templateFolder(), path);
    // Another program opens the file for itself alone while this connection
    // reconnects (as after a save).
    conn._DB.Close();
    Raw other(path);
    ASSERT_EQ(other.exec("PRAGMA locking_mode = EXCLUSIVE"), SQLITE_OK);
    ASSERT_EQ(other.exec("BEGIN EXCLUSIVE; INSERT INTO CATotals2 (CodeID, Total) VALUES (99, 1)"), SQLITE_OK)
        << other.lastError().toStdString();
    conn._DB.Open();
    conn._DB.StartTransaction();
    QElapsedTimer t;
    t.start();
    try {
        conn.GetGroupID("X", 7);
        ADD_FAILURE() << "the read should fail";
    } catch (const EASQLite3Busy& e) {
        EXPECT_EQ(e.message(), "Another process has locked the project file");
    }
    EXPECT_GE(t.elapsed(), 400);
    EXPECT_EQ(services.warnings, QStringList{"Another process has locked the project file"});
    other.exec("COMMIT");
}

TEST(NumberedParameters, BindByPositionAndReportAMissingOne)
{
    CapturedServices services;
    auto db = openFresh();
    TASQLite3Query w(db->_DB, QStringLiteral("INSERT INTO CAGroups (ClusterID, GroupID, GroupName) VALUES (?, ?, ?), (?, ?, ?)"));
    w.ParamIntAt(1, 7).ParamIntAt(2, 1).ParamTextAt(3, QStringLiteral("it's \"one\""));
    w.ParamIntAt(4, 7).ParamIntAt(5, 2).ParamNullAt(6);
    w.ExecSQL();
    TASQLite3Query r(db->_DB, QStringLiteral("SELECT GroupName FROM CAGroups WHERE ClusterID = 7 ORDER BY GroupID"));
    r.Open();
    ASSERT_FALSE(r.Eof());
    EXPECT_EQ(r.FieldText(0), QStringLiteral("it's \"one\""));
    r.Next();
    ASSERT_FALSE(r.Eof());
    EXPECT_TRUE(r.FieldIsNull(0));
    // The same statement again without its last value: an error, nothing written.
    w.SetSQL(w.SQL());
    w.ParamIntAt(1, 8).ParamIntAt(2, 1).ParamTextAt(3, QStringLiteral("x")).ParamIntAt(4, 8).ParamIntAt(5, 2);
    EXPECT_THROW(w.ExecSQL(), EASQLite3Error);
    EXPECT_EQ(count(*db, QStringLiteral("SELECT count(*) FROM CAGroups WHERE ClusterID = 8")), 0);
    EXPECT_THROW(w.ParamIntAt(0, 1), EASQLite3Error);
}

namespace {
int liveStatements(sqlite3* db)
{
    int n = 0;
    for (sqlite3_stmt* st = sqlite3_next_stmt(db, nullptr); st; st = sqlite3_next_stmt(db, st))
        ++n;
    return n;
}

QString groupName(TASQLite3DB& db, qint64 cluster)
{
    TASQLite3Query q(db, QStringLiteral("SELECT GroupName FROM CAGroups WHERE ClusterID = :C"));
    q.ParamInt(QStringLiteral("C"), cluster);
    q.Open();
    return q.Eof() ? QStringLiteral("<none>") : q.FieldText(0);
}
} // namespace

TEST(KeptStatements, AQueryOfTheSameTextReusesTheStatementWithItsOwnValues)
{
    CapturedServices services;
    auto db = openFresh();
    TASQLite3DB& c = db->_DB;
    c.ExecSQL(QStringLiteral("INSERT INTO CAGroups (ClusterID, GroupID, GroupName) VALUES (901, 1, 'one'), (902, 1, 'two')"));
    const int before = liveStatements(c.Handle());
    EXPECT_EQ(groupName(c, 901), QStringLiteral("one"));
    const int live = liveStatements(c.Handle());
    EXPECT_EQ(live, before + 1);
    // Later queries of that text find the kept statement, reset and unbound.
    EXPECT_EQ(groupName(c, 902), QStringLiteral("two"));
    EXPECT_EQ(groupName(c, 903), QStringLiteral("<none>"));
    EXPECT_EQ(liveStatements(c.Handle()), live);

    // Two queries of one text at once each have a statement of their own.
    {
        TASQLite3Query a(c, QStringLiteral("SELECT GroupName FROM CAGroups WHERE ClusterID = :C"));
        a.ParamInt(QStringLiteral("C"), 901);
        a.Open();
        EXPECT_EQ(groupName(c, 902), QStringLiteral("two"));
        ASSERT_FALSE(a.Eof());
        EXPECT_EQ(a.FieldText(0), QStringLiteral("one"));
        a.Next();
        EXPECT_TRUE(a.Eof());
    }

    // A value left out is still an error, not the value of the last query.
    {
        TASQLite3Query q(c, QStringLiteral("SELECT GroupName FROM CAGroups WHERE ClusterID = :C"));
        EXPECT_THROW(q.Open(), EASQLite3Error);
    }

    // The table made anew: the kept statement follows the new schema.
    c.ExecSQL(QStringLiteral("CREATE TABLE KeptT (A INTEGER, B TEXT)"));
    c.ExecSQL(QStringLiteral("INSERT INTO KeptT VALUES (1, 'b')"));
    const QString select = QStringLiteral("SELECT * FROM KeptT");
    {
        TASQLite3Query q(c, select);
        q.Open();
        EXPECT_EQ(q.FieldCount(), 2);
    }
    c.ExecSQL(QStringLiteral("DROP TABLE KeptT"));
    c.ExecSQL(QStringLiteral("CREATE TABLE KeptT (A INTEGER, B TEXT, C TEXT)"));
    c.ExecSQL(QStringLiteral("INSERT INTO KeptT VALUES (2, 'b', 'c')"));
    {
        TASQLite3Query q(c, select);
        q.Open();
        EXPECT_EQ(q.FieldCount(), 3);
        EXPECT_EQ(q.FieldInt(0), 2);
    }

    // Many texts: only a bounded number is kept.
    for (int i = 0; i < 200; ++i) {
        TASQLite3Query q(c, QStringLiteral("SELECT %1").arg(i));
        q.Open();
        EXPECT_EQ(q.FieldInt(0), i);
    }
    EXPECT_LT(liveStatements(c.Handle()), 100);

    // Closing lets every kept statement go (the rows were never saved); the
    // connection opens again and the same text reads the file as it is.
    c.Close();
    c.Open();
    EXPECT_EQ(groupName(c, 901), QStringLiteral("<none>"));
    c.ExecSQL(QStringLiteral("INSERT INTO CAGroups (ClusterID, GroupID, GroupName) VALUES (901, 1, 'again')"));
    EXPECT_EQ(groupName(c, 901), QStringLiteral("again"));
}

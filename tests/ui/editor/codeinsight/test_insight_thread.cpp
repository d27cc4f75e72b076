// List runs of the code insight thread on the dictionary double, and stopping threads.
#include "oracle/OracleSessionDouble.h"
#include "ui/editor/codeinsight/CodeInsightThread.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSemaphore>

#include <atomic>
#include <iostream>

#include <QTimer>
#include <gtest/gtest.h>

using namespace tw;

namespace {

struct Sink : ICompletionSink {
    QList<TCodeInsightData> items;
    int ready = 0;
    bool processing = false;
    void LoadItems(const QList<TCodeInsightData>& a) override { items = a; }
    void ListReady() override { ++ready; }
    void SetProcessing(bool p) override { processing = p; }
    QStringList values() const
    {
        QStringList l;
        for (const TCodeInsightData& d : items)
            l << d.Value;
        return l;
    }
};

struct Owner : IOwnerRequests {
    TTriggerReferencingDetails trigger;
    bool isTrigger = false;
    QString ServerVersionText(OracleSession*) override { return QStringLiteral("A.2"); }
    bool TriggerDetails(TTriggerReferencingDetails& d) override
    {
        d = trigger;
        return isTrigger;
    }
};

// A query that waits in Execute while its statement holds the marker, until broken.
class BlockingSession : public OracleSessionDouble {
public:
    QString marker;
    QSemaphore released;
    std::atomic<bool> entered{false};
    void BreakExecution() override { released.release(); }
    std::unique_ptr<OracleQuery> NewQuery() override;
};

class BlockingQuery : public OracleQuery {
public:
    BlockingQuery(BlockingSession& s) : m_s(s), m_inner(s.OracleSessionDouble::NewQuery()) {}
    void Execute() override
    {
        m_inner->SQL() = SQL();
        for (const OracleVariable& v : Variables()) {
            m_inner->DeclareVariable(v.name, v.type);
            if (v.assigned)
                m_inner->SetVariable(v.name, v.value);
        }
        if (!m_s.marker.isEmpty() && SQLText().contains(m_s.marker)) {
            m_s.entered = true;
            m_s.released.acquire();
            throw EOracleError(1013, QStringLiteral("ORA-01013: user requested cancel of current operation"));
        }
        m_inner->Execute();
    }
    bool Eof() const override { return m_inner->Eof(); }
    void Next() override { m_inner->Next(); }
    int FieldCount() const override { return m_inner->FieldCount(); }
    QString FieldName(int i) const override { return m_inner->FieldName(i); }
    QVariant Field(int i) const override { return m_inner->Field(i); }

private:
    BlockingSession& m_s;
    std::unique_ptr<OracleQuery> m_inner;
};

std::unique_ptr<OracleQuery> BlockingSession::NewQuery() { return std::make_unique<BlockingQuery>(*this); }

bool registryEmpty()
{
    auto r = RunningCodeInsightThreads();
    QMutexLocker l(&r->Lock);
    return r->List.isEmpty();
}

void waitForThreads()
{
    QElapsedTimer t;
    t.start();
    while (!registryEmpty() && t.elapsed() < 5000) {
        QCoreApplication::processEvents();
        QThread::msleep(5);
    }
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

const QStringList kColumns{QStringLiteral("COLUMN_NAME"), QStringLiteral("DATA_TYPE"), QStringLiteral("DATA_LENGTH"),
                           QStringLiteral("DATA_PRECISION"), QStringLiteral("DATA_SCALE"), QStringLiteral("NULLABLE"),
                           QStringLiteral("COMMENTS"), QStringLiteral("DATA_TYPE_MOD"), QStringLiteral("CHAR_USED"),
                           QStringLiteral("CHAR_LENGTH")};

void addEmp(OracleSessionDouble& s)
{
    s.SetLogonUsername(QStringLiteral("SCOTT"));
    s.setStrictNoRows(true);
    s.addResult(QStringLiteral("FROM SYS.ALL_OBJECTS WHERE OBJECT_NAME = :OBJECT_NAME"),
                {QStringLiteral("OWNER"), QStringLiteral("OBJECT_TYPE"), QStringLiteral("STATUS"), QStringLiteral("OBJECT_ID")},
                {{QStringLiteral("SCOTT"), QStringLiteral("TABLE"), QStringLiteral("VALID"), 10}},
                {{QStringLiteral("OBJECT_NAME"), QStringLiteral("EMP")}});
    s.addResult(QStringLiteral("FROM SYS.USER_TAB_COLUMNS"), kColumns,
                {{QStringLiteral("EMPNO"), QStringLiteral("NUMBER"), 22, 4, 0, QStringLiteral("N"), QVariant(), QVariant(), QVariant(), QVariant()},
                 {QStringLiteral("ENAME"), QStringLiteral("VARCHAR2"), 10, QVariant(), QVariant(), QStringLiteral("Y"), QVariant(), QVariant(), QVariant(), QVariant()}},
                {{QStringLiteral("OBJECT_NAME"), QStringLiteral("EMP")}});
}

} // namespace

TEST(CodeInsightThread, AliasOfTheFromClauseListsColumnsBare)
{
    OracleSessionDouble s;
    addEmp(s);
    Sink sink;
    Owner owner;
    TCodeInsightThread::StartList(&sink, &owner, QStringLiteral("E."), &s, cicAfterWhere, QStringLiteral("emp e"), false,
                                  QString());
    EXPECT_TRUE(sink.processing);
    waitForThreads();
    EXPECT_EQ(sink.ready, 1);
    EXPECT_FALSE(sink.processing);
    EXPECT_EQ(sink.values(), (QStringList{QStringLiteral("EMPNO"), QStringLiteral("ENAME")}));
}

TEST(CodeInsightThread, TwoTablesWithoutAliasesAndTriggerRows)
{
    OracleSessionDouble s;
    addEmp(s);
    Sink sink;
    Owner owner;
    TCodeInsightSettings settings;
    settings.IncludeDBObjects = QStringLiteral(";TABLE;"); // no functions: only the columns
    TCodeInsightThread::StartList(&sink, &owner, QStringLiteral(""), &s, cicAfterWhere, QStringLiteral("emp, emp"),
                                  false, QString(), settings);
    waitForThreads();
    EXPECT_EQ(sink.values(), (QStringList{QStringLiteral("EMP.EMPNO"), QStringLiteral("EMP.ENAME"),
                                          QStringLiteral("EMPNO"), QStringLiteral("ENAME"),
                                          QStringLiteral("EMP.EMPNO"), QStringLiteral("EMP.ENAME"),
                                          QStringLiteral("EMPNO"), QStringLiteral("ENAME")}));

    Sink trig;
    owner.isTrigger = true;
    owner.trigger = {true, QStringLiteral("NEW"), QStringLiteral("OLD"), QStringLiteral("SCOTT"), QStringLiteral("EMP")};
    TCodeInsightThread::StartList(&trig, &owner, QStringLiteral("NEW."), &s, cicPLSQL, QString(), false, QString());
    waitForThreads();
    EXPECT_EQ(trig.values(), (QStringList{QStringLiteral("EMPNO"), QStringLiteral("ENAME")}));
}

// Starts a list whose object query blocks in the session, and waits until the
// thread is inside that call.
static void startBlockedList(BlockingSession& s, Sink& sink, Owner& owner)
{
    s.setStrictNoRows(true);
    s.SetLogonUsername(QStringLiteral("SCOTT"));
    s.marker = QStringLiteral("FROM SYS.USER_OBJECTS\n");
    TCodeInsightThread::StartList(&sink, &owner, QStringLiteral("X"), &s, cicPLSQL, QString(), false, QString());
    QElapsedTimer t;
    t.start();
    while (!s.entered && t.elapsed() < 5000) {
        QCoreApplication::processEvents(); // the thread's requests are answered here
        QThread::msleep(5);
    }
}

TEST(CodeInsightThread, StopWhileAQueryBlocksHandsNothingOver)
{
    BlockingSession s;
    Sink sink;
    Owner owner;
    startBlockedList(s, sink, owner);
    ASSERT_TRUE(s.entered);
    EXPECT_TRUE(FindRunningCodeInsightThread());
    StopCodeInsightThreads(false, false);
    EXPECT_FALSE(FindRunningCodeInsightThread());
    s.BreakExecution();
    waitForThreads();
    EXPECT_TRUE(registryEmpty());
    EXPECT_EQ(sink.ready, 0);
    EXPECT_TRUE(sink.items.isEmpty());
}

TEST(CodeInsightThread, ForcedStopBreaksTheRunningCall)
{
    BlockingSession s;
    Sink sink;
    Owner owner;
    startBlockedList(s, sink, owner);
    StopCodeInsightThreads(true, false);
    waitForThreads();
    EXPECT_TRUE(registryEmpty());
    EXPECT_EQ(sink.ready, 0);
}

namespace {

bool ranQuery(const OracleSessionDouble& s, const QString& fragment)
{
    for (const auto& e : s.executions())
        if (e.sql.contains(fragment))
            return true;
    return false;
}

void addPkg(OracleSessionDouble& s)
{
    s.addResult(QStringLiteral("FROM SYS.ALL_OBJECTS WHERE OBJECT_NAME = :OBJECT_NAME"),
                {QStringLiteral("OWNER"), QStringLiteral("OBJECT_TYPE"), QStringLiteral("STATUS"), QStringLiteral("OBJECT_ID")},
                {{QStringLiteral("SCOTT"), QStringLiteral("PACKAGE"), QStringLiteral("VALID"), 77}},
                {{QStringLiteral("OBJECT_NAME"), QStringLiteral("PKG")}});
    s.addResult(QStringLiteral("FROM SYS.USER_SOURCE"), {QStringLiteral("TEXT"), QStringLiteral("TYPE"), QStringLiteral("LINE")},
                {{QStringLiteral("PACKAGE PKG IS G NUMBER; PROCEDURE P(P_ID NUMBER); END;"), QStringLiteral("PACKAGE"), 1}});
    s.addResult(QStringLiteral("FROM SYS.USER_PROCEDURES PR"),
                {QStringLiteral("PROCEDURE_NAME"), QStringLiteral("A"), QStringLiteral("IN_OUT"), QStringLiteral("POSITION"),
                 QStringLiteral("SEQUENCE"), QStringLiteral("DATA_LEVEL"), QStringLiteral("DATA_TYPE"), QStringLiteral("OVERLOAD")},
                {{QStringLiteral("P"), QStringLiteral("P_ID"), QStringLiteral("IN"), 1, 1, 0, QStringLiteral("NUMBER"), QVariant()}},
                {{QStringLiteral("OBJECT_ID"), 77}});
}

} // namespace

// What a qualifier lists, and which resolutions run for it: a schema-qualified
// object is resolved once, a bare one is also tried as a user and a table.
TEST(CodeInsightThread, QualifiedNames)
{
    struct Case {
        const char* value;
        QStringList entries;
        bool userLookup; // the second resolution asked whether the qualifier is a user
    } cases[] = {
        {"EMP.", {QStringLiteral("EMPNO"), QStringLiteral("ENAME")}, true},
        {"SCOTT.EMP.", {QStringLiteral("EMPNO"), QStringLiteral("ENAME")}, false},
        {"scott.emp.EN", {QStringLiteral("EMPNO"), QStringLiteral("ENAME")}, false},
        // The subprograms are a batch in front of the specification's declarations.
        {"PKG.", {QStringLiteral("P"), QStringLiteral("G")}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        OracleSessionDouble s;
        addEmp(s);
        addPkg(s);
        // A schema-qualified name of the own schema reads USER_OBJECTS.
        s.addResult(QStringLiteral("FROM SYS.USER_OBJECTS WHERE OBJECT_NAME = :OBJECT_NAME"),
                    {QStringLiteral("OWNER"), QStringLiteral("OBJECT_TYPE"), QStringLiteral("STATUS"), QStringLiteral("OBJECT_ID")},
                    {{QStringLiteral("SCOTT"), QStringLiteral("TABLE"), QStringLiteral("VALID"), 10}},
                    {{QStringLiteral("OBJECT_NAME"), QStringLiteral("EMP")}});
        s.addResult(QStringLiteral("FROM SYS.ALL_USERS"), {QStringLiteral("X")}, {{1}}, {{QStringLiteral("OBJECT_NAME"), QStringLiteral("SCOTT")}});
        Sink sink;
        Owner owner;
        TCodeInsightThread::StartList(&sink, &owner, QString::fromUtf8(c.value), &s, cicPLSQL, QString(), false, QString());
        waitForThreads();
        EXPECT_EQ(sink.ready, 1);
        QStringList names;
        for (const QString& v : sink.values())
            names << v.section(u'(', 0, 0);
        EXPECT_EQ(names, c.entries);
        EXPECT_EQ(ranQuery(s, QStringLiteral("FROM ALL_USERS")), c.userLookup);
    }
}

// Program exit while a thread blocks in its Oracle call: the forced stop
// breaks the call and abandons the thread; the process then ends cleanly,
// which the sanitizer builds check for leaks, races and freed memory.
// Leaving the event loop stops what runs with force: its call is broken and
// it ends while the session is still there.
TEST(CodeInsightThread, LeavingTheEventLoopStopsTheThreads)
{
    BlockingSession s;
    Sink sink;
    Owner owner;
    startBlockedList(s, sink, owner);
    ASSERT_TRUE(s.entered);
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    QCoreApplication::exec();
    EXPECT_FALSE(FindRunningCodeInsightThread());
    waitForThreads();
    EXPECT_TRUE(registryEmpty());
    EXPECT_EQ(sink.ready, 0);
}

TEST(CodeInsightThreadDeathTest, ForcedStopAtExitWithABlockedThread)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    struct Deaf : BlockingSession {
        void BreakExecution() override {} // a call the server does not break
    };
    for (bool breakable : {true, false}) {
        SCOPED_TRACE(breakable);
        EXPECT_EXIT(
            {
                // Never freed, as the session of a program that exits; reachable from here.
                static BlockingSession* s = breakable ? new BlockingSession : new Deaf;
                static auto* sink = new Sink;
                static auto* owner = new Owner;
                startBlockedList(*s, *sink, *owner);
                if (!s->entered)
                    std::exit(3);
                StopCodeInsightThreads(true, false);
                if (FindRunningCodeInsightThread())
                    std::exit(4);
                std::exit(0);
            },
            ::testing::ExitedWithCode(0), "");
    }
}

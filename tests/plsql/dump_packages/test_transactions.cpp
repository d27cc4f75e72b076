// COMMIT, ROLLBACK, SAVEPOINT, SET TRANSACTION and LOCK TABLE: the text, the
// attributes of the statement's element, statistics, flowchart boxes and the
// check for transaction control outside an autonomous transaction.
#include "PackagesTestSupport.h"
#include "plsql/walk/Registrations.h"
#include <gtest/gtest.h>

using namespace tw;
using namespace pkgtest;

namespace {

const char* const kCommitOutsideAutonomous = "{D49DA721-AD37-4E8A-8B7C-68EF48E4696E}";

QString InBlock(const QString& statement)
{
    return QStringLiteral("BEGIN\n  ") + statement + QStringLiteral("\nEND;\n");
}

} // namespace

TEST(TransactionStatements, TextAndAttributes)
{
    struct Case {
        const char* source;
        const char* written;
        const char* element;
        QStringList attributes;
    } cases[] = {
        {"commit work comment 'ok';", "COMMIT WORK COMMENT 'ok';", "commit_statement",
         {"work=\"yes\"", "comment=\"'ok'\""}},
        {"commit write nowait immediate;", "COMMIT WRITE NOWAIT IMMEDIATE;", "commit_statement",
         {"write=\"yes\"", "nowait=\"yes\"", "immediate=\"yes\""}},
        {"commit write immediate nowait;", "COMMIT WRITE IMMEDIATE NOWAIT;", "commit_statement",
         {"write=\"yes\"", "nowait=\"yes\"", "immediate=\"yes\""}},
        {"commit write batch wait;", "COMMIT WRITE BATCH WAIT;", "commit_statement", {"batch=\"yes\"", "wait=\"yes\""}},
        {"commit force 'id', 5;", "COMMIT FORCE 'id', 5;", "commit_statement", {"force=\" 'id', 5\""}},
        {"rollback work;", "ROLLBACK WORK;", "rollback_statement", {"work=\"yes\""}},
        {"rollback to savepoint sp;", "ROLLBACK TO SAVEPOINT sp;", "rollback_statement", {}},
        {"savepoint sp;", "SAVEPOINT sp;", "savepoint_statement", {}},
        {"set transaction read only;", "SET TRANSACTION READ ONLY;", "set_transaction_statement",
         {"type=\"READ ONLY\""}},
        {"set transaction read write;", "SET TRANSACTION READ WRITE;", "set_transaction_statement",
         {"type=\"READ WRITE\""}},
        {"set transaction isolation level read committed;", "SET TRANSACTION ISOLATION LEVEL READ COMMITTED;",
         "set_transaction_statement", {"isolation_level=\"READ COMMITTED\""}},
        {"set transaction isolation level serializable name 'tx';",
         "SET TRANSACTION ISOLATION LEVEL SERIALIZABLE NAME 'tx';", "set_transaction_statement",
         {"isolation_level=\"SERIALIZABLE\"", "name=\"'tx'\""}},
        {"lock table t in share row exclusive mode nowait;", "LOCK TABLE t IN SHARE ROW EXCLUSIVE MODE NOWAIT;",
         "lock_table_statement", {"lock_mode=\"SHARE ROW EXCLUSIVE\""}},
        {"lock table t in exclusive mode;", "LOCK TABLE t IN EXCLUSIVE MODE;", "lock_table_statement",
         {"lock_mode=\"EXCLUSIVE\""}},
    };
    for (const Case& c : cases) {
        auto r = Dump(InBlock(QString::fromLatin1(c.source)));
        ASSERT_TRUE(r->walk->Ok()) << c.source << ": " << r->error().toStdString();
        EXPECT_TRUE(r->lines().contains(QStringLiteral("  ") + QLatin1String(c.written)))
            << c.source << "\n" << r->text().toStdString();
        const QString xml = r->xml();
        const qsizetype at = xml.indexOf(u'<' + QLatin1String(c.element));
        ASSERT_GE(at, 0) << c.source << "\n" << xml.toStdString();
        const QString element = xml.mid(at, xml.indexOf(u'>', at) - at);
        for (const QString& a : c.attributes)
            EXPECT_TRUE(element.contains(a)) << c.source << ": " << element.toStdString();
    }
}

TEST(TransactionStatements, StatisticsOfTheDmlCluster)
{
    struct Case {
        const char* source;
        int topic;
        int expected;
    } cases[] = {
        {"rollback to savepoint sp;", 6, 1}, {"rollback to savepoint sp;", 7, 0}, {"savepoint sp;", 7, 1},
        {"commit;", 5, 1},                   {"set transaction read only;", 8, 1}, {"lock table t in share mode;", 4, 1},
    };
    for (const Case& c : cases) {
        auto r = Dump(InBlock(QString::fromLatin1(c.source)));
        ASSERT_TRUE(r->walk->Ok()) << c.source << ": " << r->error().toStdString();
        EXPECT_EQ(r->stats(wcDML, c.topic).size(), c.expected) << c.source << " topic " << c.topic;
    }
}

TEST(TransactionStatements, FlowchartCodeTexts)
{
    struct Case {
        const char* source;
        const char* code;
    } cases[] = {
        {"commit work comment 'ok';", "AddCode(COMMIT 'ok';"},
        {"commit work;", "AddCode(COMMIT WORK;"},
        {"commit write nowait;", "AddCode(COMMIT;"},
        {"savepoint sp;", "AddCode(SAVEPOINT sp;"},
        {"rollback to savepoint sp;", "AddCode(ROLLBACK TO SAVEPOINT sp;"},
        {"lock table t in share mode;", "AddCode(LOCK TABLE t IN SHARE MODE;"},
    };
    Walk how;
    how.flowchart = true;
    for (const Case& c : cases) {
        auto r = Dump(InBlock(QString::fromLatin1(c.source)), how);
        ASSERT_TRUE(r->walk->Ok()) << c.source << ": " << r->error().toStdString();
        const QStringList boxes = r->flowCalls(QStringLiteral("AddCode("));
        ASSERT_EQ(boxes.size(), 1) << c.source << "\n" << r->flow->Log.join(u'\n').toStdString();
        EXPECT_TRUE(boxes[0].startsWith(QLatin1String(c.code))) << boxes[0].toStdString();
    }
}

TEST(TransactionStatements, CommitOutsideAnAutonomousTransaction)
{
    struct Case {
        const char* source;
        int expected;
    } cases[] = {
        {"CREATE PROCEDURE p IS\n  x NUMBER;\nBEGIN\n  COMMIT;\nEND p;\n", 1},
        {"CREATE PROCEDURE p IS\n  x NUMBER;\nBEGIN\n  ROLLBACK;\nEND p;\n", 1},
        {"CREATE PROCEDURE p IS\n  PRAGMA AUTONOMOUS_TRANSACTION;\nBEGIN\n  COMMIT;\nEND p;\n", 0},
        {"CREATE PROCEDURE p IS\n  x NUMBER;\nBEGIN\n  COMMIT;\n  ROLLBACK;\nEND p;\n", 2},
    };
    for (const Case& c : cases) {
        auto r = Dump(QString::fromLatin1(c.source));
        ASSERT_TRUE(r->walk->Ok()) << c.source << ": " << r->error().toStdString();
        EXPECT_EQ(r->findings(kCommitOutsideAutonomous), c.expected) << c.source << "\n" << r->text().toStdString();
    }
}

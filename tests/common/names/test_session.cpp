#include "oracle/OracleSessionDouble.h"
#include "oracle/SessionProcs.h"

#include <gtest/gtest.h>

using namespace tw;

TEST(Session, UserExistsBindsTheNameExactly)
{
    OracleSessionDouble session;
    session.addResult("FROM ALL_USERS", {"1"}, {{1}}, {{"USERNAME", "SCOTT"}});
    EXPECT_TRUE(DBUserExists("SCOTT", session));
    EXPECT_FALSE(DBUserExists("scott", session));
    const QString odd = "X' OR '1'='1";
    EXPECT_FALSE(DBUserExists(odd, session));

    ASSERT_EQ(session.executions().size(), 3);
    const auto& last = session.executions().last();
    EXPECT_EQ(last.sql, "SELECT 1\nFROM ALL_USERS\nWHERE USERNAME = :USERNAME");
    EXPECT_EQ(last.binds.value("USERNAME").toString(), odd);
}

TEST(Session, ErrorsReachTheCaller)
{
    OracleSessionDouble session;
    session.addError("ALL_USERS", 942, "ORA-00942: table or view does not exist");
    try {
        DBUserExists("SCOTT", session);
        FAIL() << "no error";
    } catch (const EOracleError& e) {
        EXPECT_EQ(e.errorCode(), 942);
    }
    session.setConnected(false);
    EXPECT_THROW(DBUserExists("SCOTT", session), EOracleError);
}

TEST(Session, DoubleRejectsUnboundAndUnusedVariables)
{
    OracleSessionDouble session;
    auto q = session.NewQuery();
    q->SQL() << "SELECT ':NOT_A_BIND' FROM T -- :NOR_THIS" << "WHERE A = :A AND B := 1";
    q->DeclareVariable("A", OracleVarType::String);
    try {
        q->Execute();
        FAIL() << "unbound variable accepted";
    } catch (const EOracleError& e) {
        EXPECT_EQ(e.errorCode(), 1008);
    }
    q->SetVariable(":a", "x");
    EXPECT_NO_THROW(q->Execute());
    q->DeclareVariable("EXTRA", OracleVarType::Integer);
    q->SetVariable("EXTRA", 1);
    EXPECT_THROW(q->Execute(), EOracleError);
    EXPECT_THROW(q->SetVariable("MISSING", 1), EOracleError);
    EXPECT_EQ(OracleSessionDouble::placeholders(q->SQLText()), QStringList{"A"});
}

TEST(Session, SchemalessKindsNeedASession)
{
    OracleSessionDouble session;
    EXPECT_FALSE(IsSpecialDDLObjectType(ttUser, nullptr));
    EXPECT_TRUE(IsSpecialDDLObjectType(ttUser, &session));
    session.setServerVersionChar("A.2");
    EXPECT_TRUE(IsSpecialDDLObjectType(ttWindowGroup, &session));
    session.setServerVersionChar("B.2.0.4.0");
    EXPECT_FALSE(IsSpecialDDLObjectType(ttWindowGroup, &session));
}

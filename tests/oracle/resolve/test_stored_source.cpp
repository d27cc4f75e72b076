#include "oracle/OracleSessionDouble.h"
#include "oracle/StoredSource.h"

#include <gtest/gtest.h>

using namespace tw;

namespace {

struct StoredSourceTest : ::testing::Test {
    OracleSessionDouble s;
    StoredSourceContext ctx;
    void SetUp() override
    {
        s.setStrict(true);
        s.setLogonUsername(QStringLiteral("SCOTT"));
        s.setLogonUserSchemaName(QStringLiteral("SCOTT"));
        ctx.session = &s;
        ctx.version = QStringLiteral("B.2");
        ctx.prefix = QStringLiteral("DBA");
    }
    static QString text(const OracleQuery& q) { return q.SQL().join(QLatin1Char('|')); }
};

const QStringList kTriggerColumns{QStringLiteral("STATUS"), QStringLiteral("DESCRIPTION"), QStringLiteral("TRIGGER_BODY"),
                                  QStringLiteral("WHEN_CLAUSE"), QStringLiteral("TABLE_OWNER"), QStringLiteral("TABLE_NAME"),
                                  QStringLiteral("TRIGGER_TYPE"), QStringLiteral("TRIGGERING_EVENT"),
                                  QStringLiteral("BASE_OBJECT_TYPE"), QStringLiteral("ACTION_TYPE")};

} // namespace

TEST_F(StoredSourceTest, ListQueries)
{
    auto q = s.NewQuery();
    BuildUserListSQL(*q, QStringLiteral("9.2"), false);
    EXPECT_EQ(text(*q), QStringLiteral("SELECT /*+ FIRST_ROWS */ USERNAME|FROM SYS.ALL_USERS AU|ORDER BY 1"));
    BuildUserListSQL(*q, QStringLiteral("A.2"), true);
    EXPECT_EQ(text(*q), QStringLiteral("SELECT COUNT(*) LINE_COUNT FROM (|SELECT USERNAME|FROM SYS.ALL_USERS AU|)"));

    BuildObjectListSQL(*q, ctx, QStringLiteral("HR"), QString(), QStringLiteral("EMP%' OR 1=1 --"), false);
    EXPECT_EQ(text(*q), QStringLiteral("SELECT OWNER, OBJECT_NAME NAME, OBJECT_TYPE, STATUS|FROM DBA_OBJECTS|WHERE OBJECT_TYPE = OBJECT_TYPE|"
                                       "  AND OWNER = :L_OWNER|AND OBJECT_NAME NOT LIKE 'BIN$%'|AND OBJECT_NAME LIKE :L_NAME_MASK|ORDER BY OBJECT_NAME"));
    s.addResult(QStringLiteral("FROM DBA_OBJECTS"), {QStringLiteral("OWNER")}, {},
                {{QStringLiteral("L_OWNER"), QStringLiteral("HR")}, {QStringLiteral("L_NAME_MASK"), QStringLiteral("EMP%' OR 1=1 --")}});
    q->Execute(); // every declared variable is used and bound
    ctx.version = QStringLiteral("9.2");
    BuildObjectListSQL(*q, ctx, QStringLiteral("SCOTT"), QStringLiteral("PACKAGE"), QString(), true);
    EXPECT_EQ(text(*q), QStringLiteral("SELECT COUNT(*) LINE_COUNT FROM (|SELECT :L_OWNER OWNER, OBJECT_NAME NAME, OBJECT_TYPE, STATUS|"
                                       "FROM USER_OBJECTS|WHERE OBJECT_TYPE = :L_OBJECT_TYPE|)"));
    s.allow(QStringLiteral("FROM USER_OBJECTS"));
    q->Execute();
    EXPECT_EQ(s.executions().last().binds.value(QStringLiteral("L_OBJECT_TYPE")).toString(), QStringLiteral("PACKAGE"));

    BuildTriggerTextSQL(*q, ctx, QStringLiteral("HR"), QStringLiteral("PACKAGE BODY"), QStringLiteral("P"), true);
    EXPECT_EQ(text(*q), QStringLiteral("SELECT OWNER, NAME, TEXT, NULL DESCRIPTION|FROM DBA_SOURCE|WHERE OWNER = :L_OWNER|"
                                       "AND NAME = :L_OBJECT_NAME|AND TYPE = :L_OBJECT_TYPE|AND UPPER(TEXT) LIKE '%WRAPPED%' "));
    EXPECT_TRUE(s.unexpected().isEmpty());
}

TEST_F(StoredSourceTest, PackageBodyGetsItsHeaderInTheSourceCase)
{
    s.addResult(QStringLiteral("SELECT TEXT FROM USER_SOURCE WHERE TYPE = :L_OBJECT_TYPE AND NAME = :L_OBJECT_NAME ORDER BY LINE"),
                {QStringLiteral("TEXT")},
                {{QStringLiteral("package body pkg_a is  \n")}, {QStringLiteral("  procedure p is begin null; end;\n")},
                 {QStringLiteral("end pkg_a;\n")}},
                {{QStringLiteral("L_OBJECT_TYPE"), QStringLiteral("PACKAGE BODY")}, {QStringLiteral("L_OBJECT_NAME"), QStringLiteral("PKG_A")}});
    QStringList lines;
    ReadStoredObjectSource(ctx, QStringLiteral("SCOTT"), QStringLiteral("PACKAGE BODY"), QStringLiteral("PKG_A"), lines);
    EXPECT_EQ(lines.first(), QStringLiteral("create or replace package body pkg_a is"));
    EXPECT_EQ(lines.size(), 3);

    lines = QStringList{QStringLiteral("PACKAGE BODY pkg_a IS")};
    CompleteCreateHeader(QStringLiteral("PACKAGE BODY"), QStringLiteral("PKG_A"), QStringLiteral("SCOTT"), lines, true);
    EXPECT_EQ(lines, QStringList{QStringLiteral("CREATE OR REPLACE PACKAGE BODY SCOTT.pkg_a IS")});
    EXPECT_TRUE(s.unexpected().isEmpty());
}

TEST_F(StoredSourceTest, HeaderSkipsCommentsAndMatchesQuotedNames)
{
    QStringList lines{QStringLiteral("/* pkg_x is described"), QStringLiteral("   here */ -- pkg_x"),
                      QStringLiteral("Package \"Pkg_X\" As"), QStringLiteral("end;")};
    CompleteCreateHeader(QStringLiteral("PACKAGE"), QStringLiteral("\"PKG_X\""), QStringLiteral("HR"), lines, false);
    EXPECT_EQ(lines, (QStringList{QStringLiteral("Create Or Replace Package \"Pkg_X\" As"), QStringLiteral("end;")}));

    // A source that does not start with its kind gets the whole header.
    lines = QStringList{QStringLiteral("function f return number is"), QStringLiteral("begin return 1; end;")};
    CompleteCreateHeader(QStringLiteral("PROCEDURE"), QStringLiteral("F"), QStringLiteral("HR"), lines, false);
    EXPECT_EQ(lines.first(), QStringLiteral("create or replace procedure f return number is"));
    // No name: unchanged.
    lines = QStringList{QStringLiteral("package other is")};
    CompleteCreateHeader(QStringLiteral("PACKAGE"), QStringLiteral("PKG"), QStringLiteral("HR"), lines, false);
    EXPECT_EQ(lines, QStringList{QStringLiteral("package other is")});

    EXPECT_EQ(MatchCaseOf(QStringLiteral("create or \"Replace\""), QStringLiteral("PACKAGE")), QStringLiteral("CREATE OR \"Replace\""));
    EXPECT_EQ(MatchCaseOf(QStringLiteral("CREATE"), QStringLiteral("pAckage")), QStringLiteral("CREATE"));
    EXPECT_EQ(NormalizeObjectName(QStringLiteral("\"ab\"")), QStringLiteral("AB"));
    EXPECT_EQ(NormalizeObjectName(QStringLiteral("\"\"")), QStringLiteral("\"\""));
}

TEST_F(StoredSourceTest, TriggerDDLFromItsRow)
{
    s.addResult(QStringLiteral("FROM DBA_TRIGGERS WHERE OWNER = :L_OBJECT_OWNER AND TRIGGER_NAME = :L_OBJECT_NAME AND :L_OBJECT_TYPE = :L_OBJECT_TYPE"),
                kTriggerColumns,
                {{QStringLiteral("DISABLED"), QStringLiteral("hr.trg_emp\r\nbefore insert on hr.emp\r\nfor each row\r\n"),
                  QStringLiteral("begin\n  :new.id := 1;\nend;\n"), QStringLiteral("new.id is null"), QStringLiteral("HR"),
                  QStringLiteral("EMP"), QStringLiteral("BEFORE EACH ROW"), QStringLiteral("INSERT"), QStringLiteral("TABLE"), QStringLiteral("PL/SQL     ")}},
                {{QStringLiteral("L_OBJECT_OWNER"), QStringLiteral("HR")}, {QStringLiteral("L_OBJECT_NAME"), QStringLiteral("TRG_EMP")},
                 {QStringLiteral("L_OBJECT_TYPE"), QStringLiteral("TRIGGER")}});
    QStringList lines;
    ReadStoredObjectSource(ctx, QStringLiteral("HR"), QStringLiteral("TRIGGER"), QStringLiteral("TRG_EMP"), lines);
    EXPECT_EQ(lines, (QStringList{QStringLiteral("CREATE OR REPLACE TRIGGER TRG_EMP "),
                                  QStringLiteral("  BEFORE INSERT ON HR.EMP"), QStringLiteral("FOR EACH ROW"),
                                  QStringLiteral("  WHEN (new.id is null)"), QStringLiteral("begin"),
                                  QStringLiteral("  :new.id := 1;"), QStringLiteral("end;"), QStringLiteral("/"),
                                  QStringLiteral("ALTER TRIGGER TRG_EMP DISABLE"), QStringLiteral("/")}));

    // The header pass leaves a blank after the name. A CALL trigger of the own
    // schema; no row: the note line.
    s.addResult(QStringLiteral("FROM USER_TRIGGERS"), kTriggerColumns,
                {{QStringLiteral("ENABLED"), QStringLiteral("t_call after delete on emp"), QStringLiteral("log_it(:old.id);\n"),
                  QVariant(), QStringLiteral("SCOTT"), QStringLiteral("EMP"), QString(), QString(), QStringLiteral("TABLE"), QStringLiteral("CALL")}},
                {{QStringLiteral("L_OBJECT_NAME"), QStringLiteral("T_CALL")}});
    s.allow(QStringLiteral("FROM USER_TRIGGERS"));
    lines.clear();
    ReadStoredObjectSource(ctx, QStringLiteral("SCOTT"), QStringLiteral("TRIGGER"), QStringLiteral("T_CALL"), lines);
    EXPECT_EQ(lines, (QStringList{QStringLiteral("CREATE OR REPLACE TRIGGER T_CALL "), QStringLiteral("  AFTER DELETE ON EMP"),
                                  QStringLiteral("  CALL log_it(:old.id)"), QStringLiteral("/")}));
    lines.clear();
    ReadStoredObjectSource(ctx, QStringLiteral("SCOTT"), QStringLiteral("TRIGGER"), QStringLiteral("NONE"), lines);
    EXPECT_EQ(lines, QStringList{QStringLiteral("-- Trigger source is not available")});
    EXPECT_TRUE(s.unexpected().isEmpty());
}

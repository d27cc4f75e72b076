#include "common/DDLText.h"

#include <gtest/gtest.h>

using namespace tw;

namespace {
QString moved(const QString& ddl, const QString& oldSchema = "SCOTT", const QString& newSchema = "HR",
              bool replaceQuoted = false)
{
    return ReplaceSchemaInDDLText(ddl, oldSchema, newSchema, replaceQuoted);
}
} // namespace

TEST(SchemaInDDL, RewritesOwnerPrefixesOutsideCommentsLiteralsAndLinks)
{
    const struct {
        const char *ddl, *result;
    } cases[] = {
        {"CREATE VIEW SCOTT.V AS SELECT * FROM SCOTT.EMP -- SCOTT.X",
         "CREATE VIEW HR.V AS SELECT * FROM HR.EMP -- SCOTT.X"},
        {"SELECT scott.emp.ename FROM scott.emp", "SELECT HR.emp.ename FROM HR.emp"},
        {"SELECT 'SCOTT.EMP' FROM SCOTT.T", "SELECT 'SCOTT.EMP' FROM HR.T"},
        {"XSCOTT.T MY_SCOTT.T (SCOTT.T) ,SCOTT.T", "XSCOTT.T MY_SCOTT.T (HR.T) ,HR.T"},
        {"/* SCOTT.A */ SCOTT.B", "/* SCOTT.A */ HR.B"},
        {"SELECT * FROM EMP@SCOTT.WORLD", "SELECT * FROM EMP@SCOTT.WORLD"},
        {"\"SCOTT\".EMP", "\"SCOTT\".EMP"},
        {"1SCOTT.T", "1HR.T"},
        // A line comment ends at any line break.
        {"-- SCOTT.A\nSCOTT.B\r\n-- SCOTT.C\r\nSCOTT.D", "-- SCOTT.A\nHR.B\r\n-- SCOTT.C\r\nHR.D"},
        // A link name without a domain ends where the name does.
        {"SELECT * FROM T@LNK WHERE SCOTT.F(1) = 1", "SELECT * FROM T@LNK WHERE HR.F(1) = 1"},
        {"SELECT * FROM T@LNK--SCOTT.X", "SELECT * FROM T@LNK--SCOTT.X"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(moved(c.ddl), QLatin1String(c.result)) << c.ddl;

    EXPECT_EQ(moved("SCOTT.EMP", "SCOTT", "SCOTT"), "SCOTT.EMP");
}

TEST(SchemaInDDL, PackageCallsCarryNamesInLiterals)
{
    EXPECT_EQ(moved("BEGIN DBMS_SCHEDULER.CREATE_JOB(job_name => 'SCOTT.J1'); END;"),
              "BEGIN DBMS_SCHEDULER.CREATE_JOB(job_name => 'HR.J1'); END;");
    // The closing quote of such a literal does not open a new one.
    EXPECT_EQ(moved("BEGIN\r\n  SYS.DBMS_SCHEDULER.CREATE_JOB(job_name => 'SCOTT.J1', "
                    "program_name => 'SCOTT.P1');\r\n  SCOTT.PKG.RUN('SCOTT.X');\r\nEND;"),
              "BEGIN\r\n  SYS.DBMS_SCHEDULER.CREATE_JOB(job_name => 'HR.J1', "
              "program_name => 'HR.P1');\r\n  HR.PKG.RUN('HR.X');\r\nEND;");
    EXPECT_EQ(moved("DBMS_REFRESH.MAKE(name => 'SCOTT.G', list => 'SCOTT.MV1,SCOTT.MV2', x => 'A SCOTT.B')"),
              "DBMS_REFRESH.MAKE(name => 'HR.G', list => 'HR.MV1,HR.MV2', x => 'A SCOTT.B')");
}

TEST(SchemaInDDL, EmptyNewSchemaQuotedPrefixesAndSys)
{
    EXPECT_EQ(moved("SELECT SCOTT.EMP.X, SCOTT.SCOTT.T FROM SCOTT.EMP", "SCOTT", ""),
              "SELECT EMP.X, T FROM EMP");
    EXPECT_EQ(moved("SELECT \"SCOTT\".EMP FROM \"SCOTT\".\"T\"", "SCOTT", "HR", true),
              "SELECT \"HR\".EMP FROM \"HR\".\"T\"");
    EXPECT_EQ(moved("SELECT \"SCOTT\".EMP", "SCOTT", "", true), "SELECT EMP");
    EXPECT_EQ(moved("BEGIN SYS.DBMS_OUTPUT.PUT_LINE(SYS.MY_TABLE.X); END;", "SYS", "OPS"),
              "BEGIN SYS.DBMS_OUTPUT.PUT_LINE(OPS.MY_TABLE.X); END;");
    // Quoted identifiers are skipped unless asked for, whatever their case.
    EXPECT_EQ(moved("SELECT * FROM \"Scott\".T", "Scott", "HR"), "SELECT * FROM \"Scott\".T");
}

TEST(DDLText, OwnerAndName)
{
    QString owner = "x", name;
    SplitOwnerAndName("EMP", owner, name);
    EXPECT_EQ(owner, "");
    EXPECT_EQ(name, "EMP");
    SplitOwnerAndName("\"Scott\".\"My.Emp\"", owner, name);
    EXPECT_EQ(owner, "Scott");
    EXPECT_EQ(name, "My.Emp");
}

TEST(DDLText, GrantsAndRevokes)
{
    EXPECT_EQ(BuildGrantRevokeText("SCOTT.EMP", "TABLE", "APP_ROLE", "SELECT, INSERT", true, true, ""),
              "GRANT SELECT, INSERT ON SCOTT.EMP TO APP_ROLE WITH GRANT OPTION");
    EXPECT_EQ(BuildGrantRevokeText("DATA_DIR", "DIRECTORY", "HR", "READ", true, false, "CONTAINER=ALL"),
              "GRANT READ ON DIRECTORY DATA_DIR TO HR CONTAINER=ALL");
    EXPECT_EQ(BuildGrantRevokeText("SCOTT.\"Src\"", "JAVA SOURCE", "HR", "EXECUTE", false, true, "X"),
              "REVOKE EXECUTE ON JAVA SOURCE SCOTT.\"Src\" FROM HR");
    EXPECT_EQ(BuildGrantRevokeText("", "", "HR", "CREATE SESSION", true, false, ""), "GRANT CREATE SESSION TO HR");

    EXPECT_EQ(BuildGrantRevokeText("SCOTT.R1", "RULE", "HR", "EXECUTE, ALTER", true, false, "ignored"),
              "BEGIN\r\n  SYS.DBMS_RULE_ADM.GRANT_OBJECT_PRIVILEGE (SYS.DBMS_RULE_ADM.EXECUTE_ON_RULE, "
              "'SCOTT.R1', 'HR', FALSE);\r\nEND;\r\n/\r\n"
              "BEGIN\r\n  SYS.DBMS_RULE_ADM.GRANT_OBJECT_PRIVILEGE (SYS.DBMS_RULE_ADM.ALTER_ON_RULE, "
              "'SCOTT.R1', 'HR', FALSE);\r\nEND;");
    EXPECT_EQ(BuildGrantRevokeText("SCOTT.\"It's\"", "RULE SET", "HR", "ALL", false, false, ""),
              "BEGIN\r\nSYS.DBMS_RULE_ADM.REVOKE_OBJECT_PRIVILEGE (SYS.DBMS_RULE_ADM.ALL_ON_RULE_SET, "
              "'SCOTT.\"It''s\"', 'HR');\r\nEND;");
    EXPECT_EQ(RuleObjectPrivilegeName("EVALUATION CONTEXT", "ALL PRIVILEGES"),
              "SYS.DBMS_RULE_ADM.ALL_ON_EVALUATION_CONTEXT");
    EXPECT_EQ(RuleObjectPrivilegeName("TABLE", "ALTER"), "ALTER");
}

TEST(DDLText, ConstraintKeywords)
{
    EXPECT_EQ(ConstraintTypeKeyword("P"), "PRIMARY KEY");
    EXPECT_EQ(ConstraintTypeKeyword("R"), "FOREIGN KEY");
    EXPECT_EQ(ConstraintTypeKeyword("V"), "CHECK");
    EXPECT_EQ(ConstraintTypeKeyword("O"), "");
}

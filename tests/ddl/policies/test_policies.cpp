// Unified audit policies and their migration, redaction and row-level
// security policies, policy groups and stored outlines.
#include "ddl/DDLTestRun.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

using ddltest::DDLRun;

QString fixturePath(const char* fixture)
{
    return twtest::fixture(QStringLiteral("ddl/policies/fixtures/") + QString::fromLatin1(fixture));
}

QStringList object(const char* kind, const char* owner, const char* name)
{
    return ddltest::objectArgs(QString::fromLatin1(kind), owner, name);
}

QStringList texts(const char* fixture, const QStringList& args)
{
    const DDLRun r = ddltest::runDDL(fixturePath(fixture), args + QStringList{QStringLiteral("--out"), QStringLiteral("entries")});
    EXPECT_EQ(r.rc, 0) << r.err.toStdString();
    return ddltest::entryTexts(r.out);
}

QString golden(const char* name)
{
    return twtest::fixture(QStringLiteral("ddl/policies/golden/%1.txt").arg(QLatin1String(name)));
}

DDLRun compare(const char* left, const char* right)
{
    QByteArray o, e;
    DDLRun r;
    r.rc = twtest::runProgram(QStringLiteral("twtool"),
                              {QStringLiteral("ddl-compare"), QStringLiteral("--left"), fixturePath(left),
                               QStringLiteral("--right"), fixturePath(right), QStringLiteral("--kind"),
                               QStringLiteral("ttUnifiedAuditPolicy"), QStringLiteral("--name"), QStringLiteral("POL1")},
                              &o, &e);
    r.out = QString::fromUtf8(o);
    r.err = QString::fromUtf8(e);
    return r;
}

const QStringList kSlash{QStringLiteral("--slash")};
const QStringList kAudit1 = object("ttUnifiedAuditPolicy", "", "POL1");

} // namespace

TEST(DDLAuditPolicies, CreateEnablingsAndComment)
{
    EXPECT_EQ(texts("audit.json", kAudit1 + kSlash),
              QStringList({"CREATE AUDIT POLICY POL1", "  PRIVILEGES CREATE ANY TABLE,", "             DROP ANY TABLE",
                           "  ACTIONS SELECT,", "          DELETE ON HR.EMP",
                           "  WHEN 'SYS_CONTEXT(''USERENV'', ''SESSION_USER'') = ''HR'''", "  EVALUATE PER SESSION", "/",
                           "AUDIT POLICY POL1", "/", "AUDIT POLICY POL1", "  EXCEPT U1, U2", "/",
                           "COMMENT ON AUDIT POLICY POL1 IS 'It''s'", "/"}));
    // Slash off: the CREATE has no terminator, the AUDIT statements keep theirs.
    const QStringList off = texts("audit.json", kAudit1);
    EXPECT_EQ(off.mid(6, 3), QStringList({"  EVALUATE PER SESSION", "AUDIT POLICY POL1", "/"}));

    // Components each on their own line; a directory object; roles; no condition.
    EXPECT_EQ(texts("audit.json", object("ttUnifiedAuditPolicy", "", "POL3")),
              QStringList({"CREATE AUDIT POLICY POL3", "  ACTIONS READ ON DIRECTORY DATA_DIR",
                           "  ACTIONS COMPONENT = DATAPUMP EXPORT", "  ACTIONS COMPONENT = OLS ALL", "  ROLES DBA",
                           "AUDIT POLICY POL3", "  BY U3", "  WHENEVER NOT SUCCESSFUL", "/"}));

    // Switching the policy off only.
    EXPECT_EQ(texts("audit.json", object("ttUnifiedAuditPolicy", "", "POL2") +
                                      QStringList{"--option", "DisableUnifiedAuditPolicyOnly", "--pref", "ExtractDDLPrompts=1"}),
              QStringList({"NOAUDIT POLICY POL2", "  BY U1, U2", "/"}));

    // A name holding a quote is written as a quoted name.
    const QString q = texts("audit.json", object("ttUnifiedAuditPolicy", "", "P'Q") + kSlash).join(QLatin1Char('\n'));
    EXPECT_TRUE(q.startsWith(QStringLiteral("CREATE AUDIT POLICY \\\"P'Q\\\"\n  ACTIONS LOGON\n  WHEN 'X = ''it''''s'''")));
    EXPECT_TRUE(q.endsWith(QStringLiteral("COMMENT ON AUDIT POLICY \\\"P'Q\\\" IS 'a ''quoted'' one'\n/")));

    // The compare tree.
    const DDLRun nodes = ddltest::runDDL(fixturePath("audit.json"), kAudit1 + QStringList{"--migrate", "--out", "nodes"});
    EXPECT_EQ(nodes.rc, 0);
    for (const char* n : {"AUDIT_POLICY= [", "  AUDIT_POLICY.MAIN_CLAUSES= [", "    PRIVILEGES= [", "      DROP ANY TABLE= [",
                          "      DELETE ON HR.EMP= [", "  AUDIT_POLICY.USERS=AUDIT POLICY \\n/\\nAUDIT POLICY \\n  EXCEPT U1, U2\\n/ [",
                          "COMMENT=It''s ["})
        EXPECT_TRUE(nodes.out.contains(QLatin1String(n))) << n << "\n" << nodes.out.toStdString();
}

TEST(DDLAuditPolicies, Migration)
{
    DDLRun r = compare("pol_l.json", "pol_r.json");
    EXPECT_EQ(r.rc, 0) << r.err.toStdString();
    ddltest::expectGoldenText(golden("audit_migration"), r.out);
    EXPECT_EQ(r.out, QStringLiteral("ALTER AUDIT POLICY POL1\r\n  ADD PRIVILEGES CREATE ANY TABLE,\r\n"
                                    "                 DROP ANY TABLE\r\n      ACTIONS SELECT\r\n  DROP ROLES DBA\r\n"
                                    "  CONDITION 'X = 1'\r\n  EVALUATE PER SESSION\r\n/\n"));
    // No condition on the left, a removed comment, enablings dropped.
    r = compare("polx_l.json", "polx_r.json");
    EXPECT_EQ(r.rc, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, QStringLiteral("ALTER AUDIT POLICY POL1\r\n  CONDITION DROP\r\n/\r\n"
                                    "NOAUDIT POLICY POL1\r\n/\r\nNOAUDIT POLICY POL1\r\n  BY U1, U2, U3\r\n/\r\n"
                                    "COMMENT ON AUDIT POLICY POL1 IS ''\r\n/\n"));
    // The other way round: the condition, the enablings and the comment come back.
    r = compare("polx_r.json", "polx_l.json");
    EXPECT_EQ(r.out, QStringLiteral("ALTER AUDIT POLICY POL1\r\n  CONDITION 'X = 2'\r\n  EVALUATE PER SESSION\r\n/\r\n"
                                    "AUDIT POLICY POL1\r\n/\r\nAUDIT POLICY POL1\r\n  BY U1\r\n  WHENEVER SUCCESSFUL\r\n/\r\n"
                                    "AUDIT POLICY POL1\r\n  BY U2, U3\r\n  WHENEVER NOT SUCCESSFUL\r\n/\r\n"
                                    "COMMENT ON AUDIT POLICY POL1 IS 'old'\r\n/\n"));
    // Equal policies: nothing.
    r = compare("pol_l.json", "pol_l.json");
    EXPECT_TRUE(r.out.isEmpty()) << r.out.toStdString();
}

TEST(DDLRedactionPolicies, AddAndAlterCalls)
{
    const QStringList p1 = object("ttDataRedactionPolicy", "HR", "P1") +
                           QStringList{"--policy-object", "EMP", "--policy-group", "HR"};
    const DDLRun r = ddltest::runDDL(fixturePath("policies.json"), p1 + kSlash + QStringList{"--out", "entries"});
    EXPECT_EQ(r.rc, 0) << r.err.toStdString();
    ddltest::expectGoldenText(golden("redaction_p1"), r.out);
    EXPECT_EQ(ddltest::entryTexts(r.out).mid(0, 3), QStringList({"BEGIN", "  SYS.DBMS_REDACT.ADD_POLICY ( ",
                                                                  "    object_schema => 'HR',"}));
    EXPECT_TRUE(ddltest::entryTexts(r.out).contains(QStringLiteral(" ")));

    const QString p2 = texts("policies.json", object("ttDataRedactionPolicy", "HR", "P2") +
                                                  QStringList{"--policy-object", "EMP", "--policy-group", "HR"})
                           .join(QLatin1Char('\n'));
    EXPECT_FALSE(p2.contains(QStringLiteral("enable ")));
    EXPECT_TRUE(p2.contains(QStringLiteral("    policy_description => 'It''s for HR');")));
    // Full redaction: no function type; position 1 and occurrence 0 left out, others written.
    EXPECT_TRUE(p2.contains(QStringLiteral("    column_name   => 'ENAME');")));
    EXPECT_TRUE(p2.contains(QStringLiteral("    function_type          => SYS.DBMS_REDACT.REGEXP,\n")));
    EXPECT_FALSE(p2.contains(QStringLiteral("regexp_position        =>")));
    EXPECT_TRUE(p2.contains(QStringLiteral("    regexp_position   => 2,\n    regexp_occurrence => 3);")));
    EXPECT_TRUE(p2.endsWith(QStringLiteral("END;")));
}

TEST(DDLRowLevelSecurity, PoliciesAndGroups)
{
    EXPECT_EQ(texts("policies.json", object("ttPolicy", "HR", "P1")),
              QStringList({"EXECUTE SYS.DBMS_RLS.ADD_POLICY('HR', 'EMP', 'P1', 'HR', 'SEC.F', 'SELECT DELETE', FALSE, TRUE, FALSE)"}));
    // A policy of a group: the group block with its own "/" even with slash off, then the grouped policy.
    EXPECT_EQ(texts("policies.json", object("ttPolicy", "HR", "P3")),
              QStringList({"BEGIN", "  SYS.DBMS_RLS.CREATE_POLICY_GROUP('HR', 'EMP', 'G1');", "END;", "/",
                           "EXECUTE SYS.DBMS_RLS.ADD_GROUPED_POLICY('HR', 'EMP', 'G1', 'P3', 'SEC', '\\\"F''X\\\"', "
                           "'INSERT UPDATE', TRUE, FALSE, TRUE)"}));
    // Before 9.2: no group, two values in the tail.
    EXPECT_EQ(texts("rls90.json", object("ttPolicy", "HR", "P1") + QStringList{"--policy-object", "EMP"}),
              QStringList({"EXECUTE SYS.DBMS_RLS.ADD_POLICY('HR', 'EMP', 'P1', 'HR', 'SEC.F', 'SELECT DELETE', FALSE, TRUE)"}));

    const QStringList prompts{"--pref", "ExtractDDLPrompts=1"};
    EXPECT_EQ(texts("policies.json", object("ttPolicyGroup", "HR", "G1") + prompts + kSlash),
              QStringList({"PROMPT Creating POLICY GROUP HR.G1", "BEGIN", "  SYS.DBMS_RLS.CREATE_POLICY_GROUP('HR', 'EMP', 'G1');",
                           "END;", "/"}));
    EXPECT_EQ(texts("policies.json", object("ttPolicyGroup", "HR", "SYS_DEFAULT") + prompts + kSlash),
              QStringList({"PROMPT Creating POLICY GROUP HR.SYS_DEFAULT"}));
}

TEST(DDLOutlines, PublicAndPrivateOutlines)
{
    const QStringList drop{"--pref", "ExtractDDLDrop=1"};
    EXPECT_EQ(texts("outlines_a0.json", object("ttOutline", "APP", "O1") + drop + kSlash),
              QStringList({"DROP PRIVATE OUTLINE O1", "/", "CREATE PRIVATE OUTLINE O1", "  FOR CATEGORY APPCAT", "  ON",
                           "SELECT ENAME", "FROM EMP", "/"}));
    const DDLRun trace = ddltest::runDDL(fixturePath("outlines_a0.json"), object("ttOutline", "APP", "O1") + QStringList{"--out", "trace"});
    EXPECT_TRUE(trace.out.contains(QStringLiteral("     FROM SYSTEM.OL$\n     WHERE OL_NAME = :OBJECT_NAME \n     AND CREATOR = :CREATOR\n")));
    // Disabled, category DEFAULT, slash off: "/" before ALTER OUTLINE all the same.
    EXPECT_EQ(texts("outlines_a0.json", object("ttOutline", "APP", "O2")),
              QStringList({"CREATE OUTLINE O2", "  ON", "SELECT 1 FROM DUAL", "/", "ALTER OUTLINE O2", "  DISABLE"}));
    // Below A.0 every outline counts as enabled and OL$ is the owner's.
    EXPECT_EQ(texts("outlines_92.json", object("ttOutline", "APP", "O2") + kSlash),
              QStringList({"CREATE OUTLINE O2", "  ON", "SELECT 1 FROM DUAL", "/"}));
}

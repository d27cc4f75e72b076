#include "ddl/core/Printers.h"
#include "support/TestSupport.h"

#include "ddl/ObjectDDL.h"
#include "oracle/OracleSessionDouble.h"

#include <gtest/gtest.h>

using namespace tw;

namespace {

int ddl(const char* fixture, QStringList args, QString* out, QString* err = nullptr)
{
    args = QStringList{QStringLiteral("ddl"), QStringLiteral("--fixture"),
                       twtest::fixture(QStringLiteral("ddl/grants/fixtures/") + QString::fromLatin1(fixture)),
                       QStringLiteral("--pref"), QStringLiteral("ExtractDDLScriptComments=0")} +
           args;
    QByteArray o, e;
    const int rc = twtest::runProgram(QStringLiteral("twtool"), args, &o, &e);
    *out = QString::fromUtf8(o);
    if (err)
        *err = QString::fromUtf8(e);
    return rc;
}

QStringList lines(const QString& text)
{
    QStringList l = text.split(QLatin1Char('\n'));
    if (!l.isEmpty() && l.last().isEmpty())
        l.removeLast();
    return l;
}

// The grants alone, without the objects' own statements.
const QStringList kGrants{"--pref", "ExtractDDLGrants=1", "--pref", "ExtractDDLPrompts=1", "--pref", "ExtractDDLCreate=0"};

QStringList object(const char* kind, const char* owner, const char* name)
{
    return {"--kind", kind, "--owner", owner, "--name", name};
}

} // namespace

TEST(DDLGrants, ObjectPrivilegesOnAnObject)
{
    const struct {
        const char* fixture;
        QStringList args;
        QStringList expected;
    } cases[] = {
        // Consecutive rows of one grantee and grant option make one statement.
        {"grants_dba.json",
         object("ttTable", "APP", "T") + kGrants,
         {"PROMPT Granting Object Privileges to TABLE APP.T", "GRANT SELECT, UPDATE ON APP.T TO U", "/",
          "GRANT INSERT ON APP.T TO U WITH GRANT OPTION", "/"}},
        // A directory never has an owner, whatever the schema preference says.
        {"grants_dba.json",
         object("ttDirectory", "SYS", "DATA_DIR") + kGrants + QStringList{"--pref", "ExtractDDLPrompts=0"},
         {"GRANT READ ON DIRECTORY DATA_DIR TO U", "/"}},
        {"grants_dba.json",
         object("ttRule", "APP", "R1") + kGrants + QStringList{"--pref", "ExtractDDLPrompts=0"},
         {"BEGIN",
          "  SYS.DBMS_RULE_ADM.GRANT_OBJECT_PRIVILEGE (SYS.DBMS_RULE_ADM.EXECUTE_ON_RULE, 'APP.R1', 'U', FALSE);",
          "END;", "/"}},
        {"grants_nodba.json", object("ttTable", "APP", "T") + kGrants,
         {"PROMPT Granting Object Privileges to TABLE APP.T", "GRANT SELECT ON APP.T TO U", "/"}},
    };
    for (const auto& c : cases) {
        QString out;
        ASSERT_EQ(ddl(c.fixture, c.args, &out), 0) << c.args.join(' ').toStdString() << out.toStdString();
        EXPECT_EQ(lines(out), c.expected) << c.args.join(' ').toStdString();
    }

    QString out;
    EXPECT_EQ(ddl("grants_dba.json", object("ttTable", "APP", "T") + kGrants + QStringList{"--pref", "ExtractDDLObjectPrivs=0"},
                  &out),
              1);
    EXPECT_FALSE(out.contains(QStringLiteral("GRANT"))) << out.toStdString();

    ASSERT_EQ(ddl("grants_nodba.json", object("ttTable", "APP", "T") + kGrants + QStringList{"--out", "trace"}, &out), 0);
    EXPECT_TRUE(out.contains(QStringLiteral("FROM SYS.ALL_TAB_PRIVS\n     WHERE TABLE_SCHEMA = :OWNER AND")))
        << out.toStdString();
}

TEST(DDLGrants, RolesUsersAndTheirPrivileges)
{
    QString out;
    ASSERT_EQ(ddl("grants_dba.json", object("ttDBARole", "", "R") + kGrants, &out), 0) << out.toStdString();
    EXPECT_EQ(lines(out), (QStringList{"PROMPT Granting Role(s) R to Role(s)", "GRANT R TO R2", "/",
                                       "GRANT R TO R3 WITH ADMIN OPTION", "/", "PROMPT Granting Role(s) R to User(s)",
                                       "GRANT R TO U1", "/"}));
    ASSERT_EQ(ddl("grants_dba.json", object("ttDBARole", "", "R") + kGrants + QStringList{"--pref", "ExtractDDLUserPrivs=0"},
                  &out),
              0);
    EXPECT_EQ(lines(out), (QStringList{"PROMPT Granting Role(s) R to Role(s)", "GRANT R TO R2", "/",
                                       "GRANT R TO R3 WITH ADMIN OPTION", "/"}));
    // Granted only to users, and users are not asked for: nothing at all.
    EXPECT_EQ(ddl("grants_dba.json", object("ttDBARole", "", "RU") + kGrants + QStringList{"--pref", "ExtractDDLUserPrivs=0"},
                  &out),
              1);
    EXPECT_TRUE(out.isEmpty()) << out.toStdString();

    // A user: held object privileges with their kind (a directory without
    // owner), roles (a role name that needs quotes gets them), system privileges.
    ASSERT_EQ(ddl("grants_dba.json", object("ttUser", "", "U1") + kGrants + QStringList{"--pref", "ExtractDDLPrompts=0"},
                  &out),
              0);
    EXPECT_EQ(lines(out), (QStringList{"GRANT SELECT, DELETE ON APP.T TO U1", "/",
                                       "GRANT READ ON DIRECTORY DATA_DIR TO U1", "/", "GRANT \"CONNECT\" TO U1", "/",
                                       "GRANT \"my role\" TO U1 WITH ADMIN OPTION", "/",
                                       "GRANT CREATE SESSION TO U1", "/"}));

    // Without the DBA role the logon schema is a bind of the grantee query;
    // held roles and system privileges of another schema are not read.
    ASSERT_EQ(ddl("grants_nodba.json", object("ttDBARole", "", "R2") + kGrants + QStringList{"--out", "trace"}, &out),
              0)
        << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("SQL: SELECT :LOGON_SCHEMA GRANTEE, ADMIN_OPTION, '1' ORD")));
    EXPECT_TRUE(out.contains(QStringLiteral(":LOGON_SCHEMA = SCOTT")));
    EXPECT_FALSE(out.contains(QStringLiteral("SELECT 'SCOTT'")));
    EXPECT_FALSE(out.contains(QStringLiteral("SYS_PRIVS")));
    EXPECT_FALSE(out.contains(QStringLiteral("WHERE GRANTEE = :GRANTEE")));
    ASSERT_EQ(ddl("grants_nodba.json", object("ttDBARole", "", "R2") + kGrants, &out), 0);
    EXPECT_EQ(lines(out), (QStringList{"PROMPT Granting Role(s) R2 to User(s)", "GRANT R2 TO SCOTT", "/"}));
}

TEST(DDLGrants, UserWithoutTheDBARoleGetsOnlyItsOwnSchemaPrivileges)
{
    OracleSessionDouble s;
    s.loadJsonFixtureText(R"({"session": {"schema": "SCOTT", "version": "C.1", "dba": false, "strict": true},
      "rules": [{"view": "SYS.ALL_TAB_PRIVS", "rows": []},
                {"view": "SYS.USER_ROLE_PRIVS", "rows": [["CONNECT", "NO"]]},
                {"view": "SYS.USER_SYS_PRIVS", "rows": [["CREATE TABLE", "YES"]]}]})");
    TExtractDDLPreferencesRec prefs;
    prefs.ExtractDDLGrants = true;
    for (const char* name : {"OTHER", "SCOTT"}) {
        s.clearExecutions();
        TObjectDDL o(prefs, &s, false, QStringLiteral("C.1"), QStringLiteral("ALL"), QString(),
                     QString::fromLatin1(name), QString(), ttUser);
        QStringList script;
        o.AddGrants(ttUser, QString(), QString::fromLatin1(name), script, false);
        QStringList views;
        for (const auto& e : s.executions())
            views << OracleSessionDouble::firstFromView(e.sql);
        if (QLatin1String(name) == QLatin1String("OTHER")) {
            EXPECT_EQ(views, QStringList{"SYS.ALL_TAB_PRIVS"});
            EXPECT_TRUE(script.isEmpty());
        } else {
            EXPECT_EQ(views, (QStringList{"SYS.ALL_TAB_PRIVS", "SYS.USER_ROLE_PRIVS", "SYS.USER_SYS_PRIVS"}));
            EXPECT_EQ(script, (QStringList{"GRANT \"CONNECT\" TO SCOTT", "/", "GRANT CREATE TABLE TO SCOTT WITH ADMIN OPTION",
                                           "/"}));
        }
    }
    EXPECT_TRUE(s.unexpected().isEmpty());
}

TEST(DDLGrants, MigrateModeCollectsTheGrantsScript)
{
    QString out;
    ASSERT_EQ(ddl("grants_dba.json", object("ttDBARole", "", "R") + kGrants + QStringList{"--migrate"}, &out), 0);
    EXPECT_EQ(lines(out), (QStringList{"PROMPT Dropping ROLE R", "DROP ROLE R", "/", "PROMPT Granting Role(s) R to Role(s)",
                                       "PROMPT Granting Role(s) R to User(s)"}));
    ASSERT_EQ(ddl("grants_dba.json", object("ttDBARole", "", "R") + kGrants + QStringList{"--migrate", "--out", "grants"},
                  &out),
              0);
    EXPECT_EQ(out, QStringLiteral("\"GRANT R TO R2 \\r\\n/\\r\\nGRANT R TO R3 WITH ADMIN OPTION\\r\\n/\\r\\n"
                                  "GRANT R TO U1 \\r\\n/\\r\\n\"\n"));
    // Every group's statements stay in the one script.
    ASSERT_EQ(ddl("grants_dba.json", object("ttUser", "", "U1") + kGrants + QStringList{"--migrate", "--out", "grants"},
                  &out),
              0);
    EXPECT_EQ(out, QStringLiteral("\"GRANT SELECT, DELETE ON APP.T TO U1\\r\\n/\\r\\n"
                                  "GRANT READ ON DIRECTORY DATA_DIR TO U1\\r\\n/\\r\\nGRANT \\\"CONNECT\\\" TO U1 \\r\\n/\\r\\n"
                                  "GRANT \\\"my role\\\" TO U1 WITH ADMIN OPTION\\r\\n/\\r\\n"
                                  "GRANT CREATE SESSION TO U1 \\r\\n/\\r\\n\"\n"));
    ASSERT_EQ(ddl("grants_dba.json", object("ttUser", "", "U1") + kGrants + QStringList{"--migrate", "--out", "nodes"},
                  &out),
              0);
    EXPECT_EQ(lines(out), (QStringList{"GRANT_OBJECT_PRIVS= [Different]", "  APP=T [Different]",
                                       "    SELECT= [Different]", "    DELETE= [Different]",
                                       "  SYS=DATA_DIR [Different]", "    READ= [Different]",
                                       "GRANT_ROLE_PRIVS= [Different]", "  CONNECT=NO [Different]",
                                       "  my role=YES [Different]", "GRANT_SYS_PRIVS= [Different]",
                                       "  CREATE SESSION=NO [Different]"}));

    // A view the session may not read: the group writes nothing and the
    // script goes on; in migrate mode the error passes.
    const QStringList e = object("ttTable", "APP", "E") + kGrants + QStringList{"--pref", "ExtractDDLSynonyms=1"};
    ASSERT_EQ(ddl("grants_dba.json", e, &out), 0);
    EXPECT_EQ(lines(out), (QStringList{"PROMPT Creating SYNONYM on APP.E", "CREATE OR REPLACE SYNONYM APP2.E FOR APP.E",
                                       "/"}));
    QString err;
    EXPECT_EQ(ddl("grants_dba.json", e + QStringList{"--migrate"}, &out, &err), 2);
    EXPECT_TRUE(err.contains(QStringLiteral("ORA-00942"))) << err.toStdString();
}

TEST(DDLSynonyms, StatementsByVersionOwnerAndLink)
{
    const QStringList syn{"--pref", "ExtractDDLSynonyms=1"};
    const struct {
        const char* fixture;
        QStringList args;
        QStringList expected;
    } cases[] = {
        {"grants_dba.json", object("ttTable", "APP", "T") + syn,
         {"CREATE OR REPLACE PUBLIC SYNONYM P FOR APP.T", "/"}},
        {"grants_nodba.json", object("ttTable", "APP", "T") + syn, {"CREATE PUBLIC SYNONYM P FOR APP.T", "/"}},
        {"grants_dba.json", object("ttTable", "APP", "T2") + syn,
         {"CREATE OR REPLACE SYNONYM APP2.S2 FOR APP.T2@REMOTE.WORLD", "/", "CREATE OR REPLACE SYNONYM APP.S1 FOR APP.T2",
          "/"}},
        {"grants_dba.json", object("ttTable", "APP", "T2") + syn + QStringList{"--pref", "ExtractDDLSchemaName=0"},
         {"CREATE OR REPLACE SYNONYM S2 FOR T2@REMOTE.WORLD", "/", "CREATE OR REPLACE SYNONYM S1 FOR T2", "/"}},
    };
    for (const auto& c : cases) {
        QString out;
        ASSERT_EQ(ddl(c.fixture, c.args, &out), 0) << c.args.join(' ').toStdString() << out.toStdString();
        EXPECT_EQ(lines(out), c.expected) << c.args.join(' ').toStdString();
    }

    // Types have synonyms from 9.2 on only.
    QString out;
    ASSERT_EQ(ddl("grants_nodba.json", object("ttType", "APP", "TY") + syn + QStringList{"--out", "trace"}, &out), 0);
    EXPECT_FALSE(out.contains(QStringLiteral("SYNONYMS"))) << out.toStdString();
    ASSERT_EQ(ddl("grants_dba.json", object("ttType", "APP", "TY") + syn, &out), 0);
    EXPECT_TRUE(out.contains(QStringLiteral("CREATE OR REPLACE PUBLIC SYNONYM TY FOR APP.TY\n/\n"))) << out.toStdString();

    // Migrate mode: no synonym in the script (only the DROP block of migrate
    // mode), one node per synonym holding its statement.
    ASSERT_EQ(ddl("grants_dba.json", object("ttTable", "APP", "T") + syn + QStringList{"--migrate", "--pref",
                                                                                       "ExtractDDLPrompts=1"},
                  &out),
              0);
    EXPECT_EQ(lines(out), (QStringList{"PROMPT Dropping TABLE APP.T", "DROP TABLE APP.T", "/"}));
    ASSERT_EQ(ddl("grants_dba.json",
                  object("ttTable", "APP", "T") + syn + QStringList{"--migrate", "--out", "nodes", "--with-ddl"}, &out),
              0);
    EXPECT_EQ(lines(out), (QStringList{"~*SYNONYMS*-= [Different]", "  P=PUBLIC [Different]",
                                       "    ddl: CREATE OR REPLACE PUBLIC SYNONYM P FOR APP.T"}));
}

TEST(DDLGrants, PasswordNodeNeverShowsInADump)
{
    TRootMigrateNodes root;
    TMigrateNodes* user = root.AddChild(nullptr, QStringLiteral("USER"), QStringLiteral("U1"), {}, {}, {}, false);
    root.Add(user, QStringLiteral("~PASSWORD~"), QStringLiteral("S:0D4C1A0B9F8E"), {},
             QStringLiteral("ALTER USER U1 IDENTIFIED BY VALUES 'S:0D4C1A0B9F8E'"), {}, false);
    root.Add(user, QStringLiteral("PROFILE"), QStringLiteral("DEFAULT"), {}, QStringLiteral("ALTER USER U1 PROFILE "),
             {}, false);
    EXPECT_EQ(root.DumpNodes(true),
              (QStringList{"USER=U1 [Different]", "  ~PASSWORD~=**** [Different]", "    ddl: ****",
                           "  PROFILE=DEFAULT [Different]", "    ddl: ALTER USER U1 PROFILE "}));
    EXPECT_FALSE(root.DumpNodes().join(QLatin1Char('\n')).contains(QStringLiteral("0D4C")));
}

TEST(DDLSynonyms, EqualDatabasesKeepOnlyOwnAndPublicSynonyms)
{
    OracleSessionDouble s;
    s.loadJsonFixtureText(R"({"session": {"schema": "ADMIN", "version": "C.1", "dba": true, "strict": true},
      "rules": [{"view": "SYS.DBA_SYNONYMS", "binds": {"TABLE_OWNER": "APP", "TABLE_NAME": "T"},
                 "rows": [["APP", "S1", null], ["APP2", "S2", null], ["PUBLIC", "P", "L"]]}]})");
    TExtractDDLPreferencesRec prefs;
    prefs.ExtractDDLSynonyms = true;
    TRootMigrateNodes root;
    root.SourceObjectOwner = QStringLiteral("APP");
    root.TargetObjectOwner = QStringLiteral("APP");
    root.BothDataBasesEqual = true;
    TObjectDDL o(prefs, &s, true, QStringLiteral("C.1"), QStringLiteral("DBA"), QStringLiteral("APP"),
                 QStringLiteral("T"), QString(), ttTable, &root);
    QStringList script;
    o.AddSynonyms(ttTable, QStringLiteral("APP"), QStringLiteral("T"), script, nullptr);
    EXPECT_TRUE(script.isEmpty());
    EXPECT_EQ(root.DumpNodes(true),
              (QStringList{"~*SYNONYMS*-= [Different]", "  S1=APP [Different]",
                           "    ddl: CREATE OR REPLACE SYNONYM APP.S1 FOR APP.T", "  P=PUBLIC [Different]",
                           "    ddl: CREATE OR REPLACE PUBLIC SYNONYM P FOR APP.T@L"}));
    EXPECT_TRUE(s.unexpected().isEmpty());
}

#include "ddl/DDLTestRun.h"
#include "ddl/objects/Views.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

// Views, single triggers and single constraints through twtool ddl.

namespace {

using ddltest::DDLRun;

DDLRun ddl(const char* fixture, const QStringList& args)
{
    return ddltest::runDDL(twtest::fixture(QStringLiteral("ddl/views/fixtures/") + QString::fromLatin1(fixture)),
                           args + QStringList{QStringLiteral("--pref"), QStringLiteral("ExtractDDLScriptComments=0")});
}

QStringList object(const char* kind, const char* owner, const char* name)
{
    return ddltest::objectArgs(QString::fromLatin1(kind), owner, name);
}

QStringList prefs(std::initializer_list<const char*> names)
{
    QStringList l;
    for (const char* n : names)
        l << QStringLiteral("--pref") << QString::fromLatin1(n);
    return l;
}

QString q(const char* text)
{
    return QLatin1Char('"') + QString::fromUtf8(text) + QLatin1Char('"');
}

QStringList quoted(std::initializer_list<const char*> lines)
{
    QStringList l;
    for (const char* s : lines)
        l << q(s);
    return l;
}

const QStringList noForce = prefs({"ExtractDDLViewForce=False"});
const QStringList withConstraints = prefs({"ExtractDDLTableConstInclude=1"});
const QStringList inlineConstraints = prefs({"ExtractDDLTableConstInclude=1", "ExtractDDLTableConstInline=1"});
const QStringList parentsAndPrompts = prefs({"ExtractDDLIncludeParentObjects=1", "ExtractDDLPrompts=1"});
const QStringList viewDependents = prefs({"ExtractDDLViewTriggers=1", "ExtractDDLViewColComments=1"});

DDLRun entries(const char* fixture, const QStringList& args)
{
    return ddl(fixture, args + QStringList{QStringLiteral("--out"), QStringLiteral("entries")});
}

} // namespace

TEST(DDLViews, GoldenScripts)
{
    struct Case {
        const char* golden;
        const char* fixture;
        QStringList args;
    };
    const QList<Case> cases{
        {"view_standard", "views.json", object("ttView", "APP", "V") + noForce + prefs({"ExtractDDLViewComments=False"})},
        {"view_dependents", "views.json",
         object("ttView", "APP", "V") + viewDependents + prefs({"ExtractDDLPrompts=1"})},
        {"view_pk_inline", "views.json", object("ttView", "APP", "V_PK") + noForce + inlineConstraints},
        {"view_pk_after", "views.json", object("ttView", "APP", "V_PK") + noForce + withConstraints},
        {"view_check_option", "views.json", object("ttView", "APP", "V_CK") + noForce},
        {"view_object", "views.json", object("ttView", "APP", "EMP_V") + noForce + withConstraints},
        {"view_xmltype", "views.json", object("ttView", "APP", "EMP_X") + noForce + withConstraints},
        {"trigger_with_table", "triggers.json",
         object("ttTrigger", "APP", "TRG") + object("ttTrigger", "APP", "TRG2") + object("ttTrigger", "APP", "SCH_TRG") +
             parentsAndPrompts},
        {"constraints", "triggers.json",
         object("ttCheck", "APP", "SYS_C00123") + object("ttConstraint", "APP", "V_PK")},
        {"constraint_after_table", "triggers.json",
         object("ttPrimaryKey", "APP", "T_PK") + parentsAndPrompts + withConstraints + QStringList{"--slash"}},
    };
    for (const Case& c : cases) {
        const DDLRun r = entries(c.fixture, c.args);
        EXPECT_EQ(r.rc, 0) << c.golden << ": " << r.err.toStdString();
        ddltest::expectGoldenText(twtest::fixture(QStringLiteral("ddl/views/golden/%1.txt").arg(c.golden)), r.out);
    }
}

TEST(DDLViews, StatementShapes)
{
    // Each run's entries hold the whole expected run of lines, and none of the absent ones.
    struct Case {
        const char* what;
        const char* fixture;
        QStringList args;
        QStringList present; // consecutive entries
        QStringList absent;
    };
    const QList<Case> cases{
        {"standard view", "views.json", object("ttView", "APP", "V") + noForce,
         quoted({"CREATE OR REPLACE VIEW APP.V", "  (", "    A, B", "  )", "  AS", "select a, b", "from t", "/"}),
         {}},
        {"forced", "views.json", object("ttView", "APP", "V") + prefs({"ExtractDDLViewForce=True"}),
         quoted({"CREATE OR REPLACE FORCE VIEW APP.V"}), {}},
        {"columns not read", "views.json", object("ttView", "APP", "V_NOCOLS") + noForce,
         quoted({"  (", "    *", "  )"}), {}},
        {"owner needing quotes", "views.json", object("ttView", "Sales", "V") + noForce,
         quoted({"CREATE OR REPLACE VIEW \\\"Sales\\\".V"}), {}},
        {"inline key keeps the column comma", "views.json", object("ttView", "APP", "V_PK") + noForce + inlineConstraints,
         quoted({"    A,", "    CONSTRAINT V_PK ", "      PRIMARY KEY (A)", "      DISABLE", "      NOVALIDATE", "  )",
                 "  AS"}),
         quoted({"ALTER VIEW APP.V_PK"})},
        {"key after the statement", "views.json", object("ttView", "APP", "V_PK") + noForce + withConstraints,
         quoted({"    A", "  )", "  AS", "select a from t", "/", "ALTER VIEW APP.V_PK", "  ADD", "    CONSTRAINT V_PK",
                 "    PRIMARY KEY (A)", "    DISABLE", "    NOVALIDATE", "/"}),
         {}},
        {"object view without the option", "views.json", object("ttView", "APP", "EMP_V") + noForce + withConstraints,
         quoted({"  OF APP.EMP_T", "  WITH OBJECT IDENTIFIER (EMPNO)", "  (", "    CONSTRAINT EMP_V_PK ",
                 "      PRIMARY KEY (EMPNO)", "      DISABLE", "      NOVALIDATE", "  )", "  AS"}),
         {}},
        {"object view, no constraints", "views.json", object("ttView", "APP", "MGR_V") + noForce + withConstraints,
         quoted({"  OF APP.MGR_T", "  UNDER EMP_V", "  AS"}), quoted({"  (", "  )"})},
        {"oid at 8.0", "old.json", object("ttView", "APP", "EMP_V"),
         quoted({"  OF APP.EMP_T", "  WITH OBJECT OID DEFAULT", "  AS"}), {}},
        {"xmltype view", "views.json", object("ttView", "APP", "EMP_X") + noForce,
         quoted({"  OF XMLTYPE", "  XMLSCHEMA \\\"http://x.test/emp.xsd\\\"", "  ELEMENT \\\"emp\\\"",
                 "  WITH OBJECT IDENTIFIER DEFAULT"}),
         {}},
        {"xml views not readable", "views.json", object("ttView", "APP", "EMP_X2") + noForce,
         quoted({"  OF SYS.XMLTYPE", "  WITH OBJECT IDENTIFIER DEFAULT", "  AS"}), quoted({"  OF XMLTYPE"})},
        {"check option", "views.json", object("ttView", "APP", "V_CK") + noForce,
         quoted({"  AS", "select * from t where x > 0 with check option CONSTRAINT V_CK", "/"}), {}},
        {"phrase in a subquery, literal and comment", "views.json", object("ttView", "APP", "V_SUB") + noForce,
         quoted({"select * from t where x in (select x from u with check option)",
                 "  and y <> 'with check option' -- with check option", "/"}),
         {}},
        {"repository view", "views.json", object("ttRepositoryView", "APP", "V") + viewDependents,
         quoted({"FORCE VIEW APP.V", "  ("}),
         quoted({"CREATE OR REPLACE TRIGGER APP.V_IO", "COMMENT ON TABLE APP.V IS 'It''s a view'"})},
        {"check option without its constraint", "views.json", object("ttView", "APP", "V_NOCK") + noForce,
         quoted({"select * from t with check option", "/"}), {}},
    };
    for (const Case& c : cases) {
        const DDLRun r = entries(c.fixture, c.args);
        ASSERT_EQ(r.rc, 0) << c.what << ": " << r.err.toStdString();
        const QStringList lines = ddltest::entryLines(r.out);
        const qsizetype at = lines.indexOf(c.present.first());
        EXPECT_TRUE(at >= 0 && lines.mid(at, c.present.size()) == c.present) << c.what << ":\n" << r.out.toStdString();
        for (const QString& a : c.absent)
            EXPECT_FALSE(lines.contains(a)) << c.what << ": " << a.toStdString();
        EXPECT_EQ(r.out.count(QStringLiteral(" CONSTRAINT V_CK")), c.what == QLatin1String("check option") ? 1 : 0)
            << c.what;
    }
}

TEST(DDLViews, CompareNodes)
{
    const DDLRun r = ddl("views.json", object("ttView", "APP", "V_CK") + QStringList{"--migrate", "--out", "nodes"});
    ASSERT_EQ(r.rc, 0) << r.err.toStdString();
    const QStringList nodes = r.out.split(QLatin1Char('\n'));
    // The body leaves out the phrase that the constraint node stands for.
    EXPECT_TRUE(nodes.contains(QStringLiteral("BODY=select * from t where x > 0 [Different]"))) << r.out.toStdString();
    EXPECT_TRUE(nodes.contains(QStringLiteral("CONSTRAINT=V_CK [Different]")));
    EXPECT_TRUE(nodes.contains(QStringLiteral("OBJECT_TYPE=STANDART [Different]")));
    EXPECT_TRUE(nodes.contains(QStringLiteral("  X= [Different]")));

    // In migrate mode an inline key becomes its group node only.
    const DDLRun pk = ddl("views.json", object("ttView", "APP", "EMP_V") + withConstraints +
                                            QStringList{"--migrate", "--out", "nodes"});
    ASSERT_EQ(pk.rc, 0) << pk.err.toStdString();
    EXPECT_TRUE(pk.out.contains(QStringLiteral("CONSTRAINTS_CONSTRAINTS= [Different]\n  EMP_V_PK=APP [Different]\n")))
        << pk.out.toStdString();
    EXPECT_TRUE(pk.out.contains(QStringLiteral("SUPERVIEW=IDENTIFIER (EMPNO) [Different]")));
}

TEST(DDLViews, ClosingCheckOption)
{
    using tw::ddlreaders::FindClosingCheckOption;
    struct Case {
        const char* text;
        qsizetype start; // -1: not a closing phrase
        qsizetype end;
    };
    const Case cases[] = {
        {"select * from t where x > 0 with check option", 28, 45},
        {"select * from t WITH  Check\nOPTION \r\n", 16, 34},
        {"select * from t with check option -- keep", 16, 33},
        {"select * from t with check option /* c */", 16, 33},
        {"select * from t with check option constraint v_ck", -1, -1},
        {"select * from t where x in (select x from u with check option)", -1, -1},
        {"select 'with check option' from t", -1, -1},
        {"select 'it''s with check option' from t", -1, -1},
        {"select q'[with check option]' x from t", -1, -1},
        {"select \"with check option\" from t", -1, -1},
        {"select x from t -- with check option", -1, -1},
        {"select x from t /* with check option */", -1, -1},
        {"select x from t where y = 'a' with check option", 30, 47},
        {"select withcheck option from t", -1, -1},
        {"", -1, -1},
    };
    for (const Case& c : cases) {
        const auto found = FindClosingCheckOption(QString::fromUtf8(c.text));
        EXPECT_EQ(found.start, c.start) << c.text;
        if (c.start >= 0)
            EXPECT_EQ(found.end, c.end) << c.text;
    }
    EXPECT_EQ(tw::ddlreaders::ViewColumnNodeName(QStringLiteral(".ADDR.CITY")), QStringLiteral("ADDR.CITY"));
    EXPECT_EQ(tw::ddlreaders::ViewColumnNodeName(QStringLiteral("\"a\"")), QStringLiteral("\"a\""));
}

TEST(DDLTriggers, ParentTableAndPrompt)
{
    const DDLRun r = entries("triggers.json", object("ttTrigger", "APP", "TRG") + object("ttTrigger", "APP", "TRG2") +
                                                  parentsAndPrompts);
    ASSERT_EQ(r.rc, 0) << r.err.toStdString();
    const QStringList lines = ddltest::entryLines(r.out);
    const qsizetype table = lines.indexOf(q("CREATE TABLE APP.T"));
    const qsizetype prompt = lines.indexOf(q("PROMPT Creating Trigger APP.TRG on APP.T"));
    ASSERT_GE(table, 1);
    EXPECT_EQ(lines.at(table - 1), q("PROMPT Creating TABLE APP.T"));
    EXPECT_GT(prompt, table);
    EXPECT_EQ(lines.at(prompt - 1), q("/"));
    EXPECT_EQ(lines.at(prompt + 1), q("CREATE OR REPLACE TRIGGER APP.TRG"));
    // The second trigger of T does not write T again.
    EXPECT_EQ(r.out.count(QStringLiteral("CREATE TABLE APP.T")), 1);
    EXPECT_TRUE(lines.contains(q("PROMPT Creating Trigger APP.TRG2 on APP.T")));

    struct Case {
        const char* what;
        const char* fixture;
        QStringList args;
        bool table;
        bool prompt;
    };
    const QList<Case> cases{
        {"schema trigger", "triggers.json", object("ttTrigger", "APP", "SCH_TRG") + parentsAndPrompts, false, true},
        {"parents off", "triggers.json", object("ttTrigger", "APP", "TRG") + prefs({"ExtractDDLPrompts=1"}), false, true},
        {"prompts off", "triggers.json", object("ttTrigger", "APP", "TRG") + prefs({"ExtractDDLIncludeParentObjects=1"}),
         true, false},
    };
    for (const Case& c : cases) {
        const DDLRun o = entries(c.fixture, c.args);
        ASSERT_EQ(o.rc, 0) << c.what << ": " << o.err.toStdString();
        EXPECT_EQ(o.out.contains(QStringLiteral("CREATE TABLE")), c.table) << c.what;
        EXPECT_EQ(o.out.contains(QStringLiteral("PROMPT Creating Trigger")), c.prompt) << c.what;
        EXPECT_TRUE(o.out.contains(QStringLiteral("\"CREATE OR REPLACE TRIGGER APP."))) << c.what;
    }

    // Below 8.1 every trigger reads as one on a table.
    const DDLRun old = ddl("old.json", object("ttTrigger", "APP", "TRG") + QStringList{"--out", "trace"});
    ASSERT_EQ(old.rc, 0) << old.err.toStdString();
    EXPECT_TRUE(old.out.contains(QStringLiteral("TRIGGERING_EVENT, 'TABLE' BASE_OBJECT_TYPE, NULL ACTION_TYPE\n"
                                                "     FROM SYS.USER_TRIGGERS")))
        << old.out.toStdString();
}

TEST(DDLConstraints, StandaloneStatements)
{
    const DDLRun check = entries("triggers.json", object("ttCheck", "APP", "SYS_C00123"));
    ASSERT_EQ(check.rc, 0) << check.err.toStdString();
    // A system name gets no CONSTRAINT line; without the slash the last state line ends the statement.
    EXPECT_EQ(ddltest::entryLines(check.out),
              quoted({"ALTER TABLE APP.T", "  ADD", "    CHECK (x > 0)", "    NOT DEFERRABLE", "    INITIALLY IMMEDIATE",
                      "    NORELY", "    ENABLE", "    VALIDATE"}));

    const DDLRun view = entries("triggers.json", object("ttConstraint", "APP", "V_PK") + QStringList{"--slash"});
    ASSERT_EQ(view.rc, 0) << view.err.toStdString();
    EXPECT_EQ(ddltest::entryLines(view.out),
              quoted({"ALTER VIEW APP.V", "  ADD", "    CONSTRAINT V_PK", "    PRIMARY KEY (A)", "    DISABLE",
                      "    NOVALIDATE", "/"}));

    // The table's script already holds the key: it is not added a second time.
    const DDLRun pk = entries("triggers.json", object("ttPrimaryKey", "APP", "T_PK") + parentsAndPrompts +
                                                   withConstraints + QStringList{"--slash"});
    ASSERT_EQ(pk.rc, 0) << pk.err.toStdString();
    EXPECT_EQ(pk.out.count(QStringLiteral("\"    CONSTRAINT T_PK\"")), 1) << pk.out.toStdString();
    EXPECT_LT(pk.out.indexOf(QStringLiteral("CREATE TABLE APP.T")), pk.out.indexOf(QStringLiteral("CONSTRAINT T_PK")));
    // Without the table's constraints the standalone statement follows the table.
    const DDLRun alone =
        entries("triggers.json", object("ttPrimaryKey", "APP", "T_PK") + parentsAndPrompts + QStringList{"--slash"});
    ASSERT_EQ(alone.rc, 0) << alone.err.toStdString();
    const QStringList lines = ddltest::entryLines(alone.out);
    const qsizetype alter = lines.indexOf(q("PROMPT Creating PRIMARY KEY APP.T_PK"));
    EXPECT_GT(alter, lines.indexOf(q("CREATE TABLE APP.T")));
    EXPECT_EQ(lines.mid(alter + 1, 4), quoted({"ALTER TABLE APP.T", "  ADD", "    CONSTRAINT T_PK", "    PRIMARY KEY (X)"}));
}

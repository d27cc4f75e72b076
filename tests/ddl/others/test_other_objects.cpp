// Rules, rule sets, evaluation contexts, translation profiles, operators,
// editions, restore points, sequences, synonyms, database links and libraries.
#include "ddl/DDLTestRun.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

using ddltest::DDLRun;

QString fixturePath(const char* fixture)
{
    return twtest::fixture(QStringLiteral("ddl/others/fixtures/") + QString::fromLatin1(fixture));
}

QStringList object(const char* kind, const char* owner, const char* name)
{
    return ddltest::objectArgs(QString::fromLatin1(kind), owner, name);
}

DDLRun run(const QStringList& args, const char* fixture = "others.json")
{
    return ddltest::runDDL(fixturePath(fixture), args);
}

QStringList texts(const QStringList& args, const char* fixture = "others.json")
{
    const DDLRun r = run(args + QStringList{QStringLiteral("--out"), QStringLiteral("entries")}, fixture);
    EXPECT_EQ(r.rc, 0) << r.err.toStdString();
    return ddltest::entryTexts(r.out);
}

void expectGolden(const char* golden, const QStringList& args)
{
    const DDLRun r = run(args + QStringList{QStringLiteral("--out"), QStringLiteral("entries")});
    EXPECT_EQ(r.rc, 0) << golden << ": " << r.err.toStdString();
    ddltest::expectGoldenText(twtest::fixture(QStringLiteral("ddl/others/golden/%1.txt").arg(QLatin1String(golden))), r.out);
}

const QStringList kSlash{QStringLiteral("--slash")};
const QStringList kParents{QStringLiteral("--pref"), QStringLiteral("ExtractDDLIncludeParentObjects=1")};
const QStringList kPrompts{QStringLiteral("--pref"), QStringLiteral("ExtractDDLPrompts=1")};

} // namespace

TEST(DDLRuleObjects, RulesWithAndWithoutActionContext)
{
    EXPECT_EQ(texts(object("ttRule", "APP", "R1")),
              QStringList({"DECLARE", "  v_action_context SYS.RE$NV_LIST;", "BEGIN", "  v_action_context := SYS.RE$NV_LIST(NULL);",
                           "  v_action_context.ADD_PAIR('N1', SYS.ANYDATA.ConvertVarchar2('it''s'));",
                           "  v_action_context.ADD_PAIR('N2', SYS.ANYDATA.ConvertNumber('5'));", "",
                           "  SYS.DBMS_RULE_ADM.CREATE_RULE ( ", "    rule_name => 'APP.R1',", "    condition => 'tab.x = ''a''',",
                           "    evaluation_context => '',", "    action_context => v_action_context,",
                           "    rule_comment => '');", "END; "}));
    const QStringList r2 = texts(object("ttRule", "APP", "R2") + kSlash);
    EXPECT_EQ(r2.mid(0, 2), QStringList({"BEGIN", "  SYS.DBMS_RULE_ADM.CREATE_RULE ( "}));
    EXPECT_TRUE(r2.contains(QStringLiteral("    action_context => NULL,")));
    EXPECT_EQ(r2.last(), QStringLiteral("/"));

    // Compare nodes: the action context rebuilt alone; without one it is removed.
    const DDLRun n1 = run(object("ttRule", "APP", "R1") + QStringList{"--migrate", "--out", "nodes", "--with-ddl"});
    EXPECT_TRUE(n1.out.contains(QStringLiteral("  ddl:   DECLARE\\n    v_action_context SYS.RE$NV_LIST;\\n  BEGIN\\n")))
        << n1.out.toStdString();
    EXPECT_TRUE(n1.out.contains(QStringLiteral("    action_context => v_action_context);\\n  END;")));
    const DDLRun n2 = run(object("ttRule", "APP", "R2") + QStringList{"--migrate", "--out", "nodes", "--with-ddl"});
    EXPECT_TRUE(n2.out.contains(QStringLiteral("    remove_action_context => TRUE);"))) << n2.out.toStdString();
}

TEST(DDLRuleObjects, RuleSetsAndEvaluationContexts)
{
    expectGolden("rule_set_parents", object("ttRuleSet", "APP", "RS1") + kParents + kPrompts);
    const QStringList all = texts(object("ttRuleSet", "APP", "RS1") + kParents + kPrompts);
    QStringList prompts;
    for (const QString& l : all)
        if (l.startsWith(QLatin1String("PROMPT ")))
            prompts << l;
    EXPECT_EQ(prompts, QStringList({"PROMPT Creating RULE APP.R1", "PROMPT Creating RULE APP.R3",
                                    "PROMPT Creating EVALUATION CONTEXT APP.EC1", "PROMPT Creating RULE SET APP.RS1"}));
    // The rules' own evaluation context is not written from here: EC1 once.
    EXPECT_EQ(all.join(QLatin1Char('\n')).count(QStringLiteral("CREATE_EVALUATION_CONTEXT")), 1);
    EXPECT_TRUE(all.contains(QStringLiteral(
        "  SYS.DBMS_RULE_ADM.ADD_RULE (\\r\\n    rule_name => 'APP.R1',\\r\\n    rule_set_name => 'APP.RS1');")));

    const QStringList ec = texts(object("ttEvaluationContext", "APP", "EC1"));
    EXPECT_TRUE(ec.contains(QStringLiteral("    SYS.RE$TABLE_ALIAS('E', 'APP.EMP'),\\r\\n    SYS.RE$TABLE_ALIAS('D', 'APP.DEPT'));")));
    EXPECT_TRUE(ec.contains(QStringLiteral("    SYS.RE$VARIABLE_TYPE('V''1', 'NUMBER', NULL, NULL));")));
    EXPECT_TRUE(ec.contains(QStringLiteral("    evaluation_function => '',")));
    const DDLRun trace = run(object("ttEvaluationContext", "APP", "EC1") + kParents + QStringList{"--out", "trace"});
    EXPECT_TRUE(trace.out.contains(QStringLiteral("  :OBJECT_TYPE = EVALUATION CONTXT\n"))) << trace.out.toStdString();
}

TEST(DDLRuleObjects, TranslationProfilesAndOperators)
{
    EXPECT_EQ(texts(object("ttSQLTranslationProfile", "APP", "TP1")),
              QStringList({"BEGIN", "  SYS.DBMS_SQL_TRANSLATOR.CREATE_PROFILE ( ", "    profile_name => 'APP.TP1',",
                           "    editionable => FALSE);", "END; "}));
    const QString tp2 = texts(object("ttSQLTranslationProfile", "APP", "TP2")).join(QLatin1Char('\n'));
    EXPECT_TRUE(tp2.contains(QStringLiteral("    profile_name => 'APP.TP2');\n\n")));
    EXPECT_TRUE(tp2.contains(QStringLiteral("attribute_value => 'APP.TR''PKG');")));
    EXPECT_TRUE(tp2.contains(QStringLiteral("    sql_text => 'select ''x'' from t',\\r\\n    translated_text => 'select ''y'' from t',\\r\\n    enable => false);")));
    EXPECT_TRUE(tp2.contains(QStringLiteral("    error_code => '942',\\r\\n    translated_code => '1403');")));
    EXPECT_EQ(tp2.count(QStringLiteral("SET_ATTRIBUTE")), 3);

    EXPECT_EQ(texts(object("ttOperator", "APP", "OP1") + kSlash),
              QStringList({"CREATE OR REPLACE OPERATOR APP.OP1", "  BINDING", "    (NUMBER, NUMBER) RETURN NUMBER",
                           "  WITH INDEX CONTEXT, SCAN CONTEXT APP.IDX_T", "  USING APP.OP_FN,",
                           "    (NUMBER, NUMBER) RETURN NUMBER", "    ANCILLARY TO", "     APP.OP0(NUMBER, NUMBER)",
                           "  USING APP.OP_ANC", "/"}));
    const DDLRun four = run(object("ttOperator", "APP", "OP4"));
    EXPECT_EQ(four.rc, 2);
    EXPECT_TRUE(four.err.contains(QStringLiteral("Unexpected error."))) << four.err.toStdString();
}

TEST(DDLSchemaObjects, EditionsAndRestorePoints)
{
    EXPECT_EQ(texts(object("ttEdition", "SYS", "E2")),
              QStringList({"CREATE EDITION E2", "  AS CHILD OF E1", "/", "ALTER EDITION E2 UNUSABLE", "/",
                           "COMMENT ON EDITION E2 IS 'It''s'"}));
    EXPECT_EQ(texts(object("ttEdition", "SYS", "ORA$BASE") + kSlash), QStringList({"CREATE EDITION ORA$BASE", "/"}));
    EXPECT_EQ(texts(object("ttRestorePoint", "SYS", "RP1")),
              QStringList({"CREATE RESTORE POINT RP1", "  AS OF SCN 1234", "  GUARANTEE FLASHBACK DATABASE"}));
    EXPECT_EQ(texts(object("ttRestorePoint", "SYS", "RP2")),
              QStringList({"CREATE RESTORE POINT RP2",
                           "  AS OF TIMESTAMP TO_TIMESTAMP('05.03.2024 02:07:09,000000', 'DD.MM.YYYY HH:MI:SS,FF')",
                           "  PRESERVE"}));
    EXPECT_EQ(texts(object("ttRestorePoint", "SYS", "RP3")), QStringList({"CREATE RESTORE POINT RP3", "  AS OF SCN 99"}));
}

TEST(DDLSchemaObjects, Sequences)
{
    EXPECT_EQ(texts(object("ttSequence", "APP", "S1")),
              QStringList({"CREATE SEQUENCE APP.S1 \\r\\n\\tINCREMENT BY -1\\n\\tSTART WITH 41\\n\\tNOMINVALUE\\n\\tNOMAXVALUE"
                           "\\r\\n\\tNOCYCLE\\r\\n\\tNOORDER\\r\\n\\tCACHE 20;"}));
    struct Case {
        const char* name;
        const char* limits;
    };
    const QList<Case> cases{{"SA1", "\\n\\tNOMINVALUE\\n\\tNOMAXVALUE\\r\\n"},  // 1E27
                            {"SA2", "\\n\\tNOMINVALUE\\n\\tNOMAXVALUE\\r\\n"},  // 27 nines
                            {"SD1", "\\n\\tNOMINVALUE\\n\\tNOMAXVALUE\\r\\n"},  // -1E26
                            {"SD2", "\\n\\tNOMINVALUE\\n\\tNOMAXVALUE\\r\\n"},  // minus 26 nines
                            {"SA3", "\\n\\tMINVALUE 5\\n\\tMAXVALUE 1000\\r\\n\\tCYCLE\\r\\n\\tORDER\\r\\n"}};
    for (const Case& c : cases)
        EXPECT_TRUE(texts(object("ttSequence", "APP", c.name)).value(0).contains(QLatin1String(c.limits))) << c.name;
    EXPECT_TRUE(texts(object("ttSequence", "APP", "SC0")).value(0).endsWith(QStringLiteral("\\r\\n\\tNOCACHE ;")));
    const QStringList slash = texts(object("ttSequence", "APP", "SC0") + kSlash);
    ASSERT_GE(slash.size(), 2);
    EXPECT_TRUE(slash.at(slash.size() - 2).endsWith(QStringLiteral("NOCACHE"))) << slash.join('\n').toStdString();
    EXPECT_EQ(slash.last(), QStringLiteral("/"));

    // A session that used the sequence further than LAST_NUMBER: the next number it would get.
    EXPECT_TRUE(texts(object("ttSequence", "APP", "SA1"), "seq_currval.json").value(0).contains(QStringLiteral("START WITH 46")));
    EXPECT_TRUE(texts(object("ttSequence", "APP", "S1"), "seq_currval.json").value(0).contains(QStringLiteral("START WITH 41")));
    // The owner of DUAL must be a name: anything else asks nothing.
    const DDLRun bad = run(object("ttSequence", "APP", "S1") + QStringList{"--out", "trace"}, "seq_baddual.json");
    EXPECT_EQ(bad.rc, 0) << bad.err.toStdString();
    EXPECT_FALSE(bad.out.contains(QStringLiteral("DUAL")));
}

TEST(DDLSchemaObjects, LinksSynonymsAndLibraries)
{
    const QStringList l1{"ACCEPT pwd CHAR PROMPT 'Pwd for L1:' HIDE", "CREATE DATABASE LINK L1",
                         "  CONNECT TO SCOTT IDENTIFIED BY &pwd", "  USING 'ORCL'", "/", "  UNDEFINE pwd"};
    EXPECT_EQ(texts(object("ttDBLink", "APP", "L1")), l1);
    EXPECT_EQ(texts(object("ttDBLink", "APP", "L1") + kSlash), l1);
    EXPECT_EQ(texts(object("ttDBLink", "PUBLIC", "PL")), QStringList({"CREATE PUBLIC DATABASE LINK PL", "/"}));
    // The own link's password is read for comparisons only.
    const QStringList own = object("ttDBLink", "SCOTT", "L'2");
    EXPECT_EQ(texts(own).value(0), QStringLiteral("ACCEPT pwd CHAR PROMPT 'Pwd for \\\"L''2\\\":' HIDE"));
    for (const QStringList& mode : {QStringList{"--out", "entries"}, QStringList{"--out", "trace"},
                                    QStringList{"--migrate", "--out", "nodes", "--with-ddl"}, QStringList{"--out", "text"}}) {
        const DDLRun r = run(own + mode);
        EXPECT_FALSE(r.out.contains(QStringLiteral("s3cr3tpw")) || r.err.contains(QStringLiteral("s3cr3tpw"))) << mode.join(' ').toStdString();
    }

    EXPECT_EQ(texts(object("ttSynonym", "APP", "S")), QStringList({"CREATE OR REPLACE SYNONYM APP.S FOR \\\"PUBLIC\\\".X"}));
    EXPECT_EQ(texts(object("ttSynonym", "PUBLIC", "PS")), QStringList({"CREATE OR REPLACE PUBLIC SYNONYM PS FOR APP.T@REMOTE"}));
    EXPECT_EQ(texts(object("ttSynonym", "APP", "OWN") + QStringList{"--pref", "ExtractDDLSchemaName=0"}),
              QStringList({"CREATE OR REPLACE SYNONYM OWN FOR T"}));
    EXPECT_EQ(texts(object("ttSynonym", "APP", "OWN") + QStringList{"--migrate", "--target-owner", "APP2"}).last(),
              QStringLiteral("CREATE OR REPLACE SYNONYM APP2.OWN FOR APP2.T"));

    EXPECT_EQ(texts(object("ttLibrary", "APP", "L1")),
              QStringList({"CREATE OR REPLACE LIBRARY APP.L1", "  IS '/u01/lib/x.so'", "  AGENT 'AGT_LINK'"}));
}

#include "common/PlsqlCallTexts.h"

#include <gtest/gtest.h>

using namespace tw;

TEST(PlsqlCalls, SchedulerSetAttribute)
{
    EXPECT_EQ(BuildSchedulerSetAttribute("J", "max_runs", "5", false),
              (QStringList{"  SYS.DBMS_SCHEDULER.SET_ATTRIBUTE (", "    name => 'J',", "    attribute => 'max_runs',",
                           "    value => 5);"}));
    EXPECT_EQ(BuildSchedulerSetAttribute("J", "comments", "", true, "", true),
              (QStringList{"  SYS.DBMS_SCHEDULER.SET_ATTRIBUTE_NULL (", "    name => 'J',",
                           "    attribute => 'comments');"}));
    EXPECT_EQ(BuildSchedulerSetAttribute("J", "start_date", "a", true, "b", false).last(), "    value2 => b);");
}

TEST(PlsqlCalls, SingleQuotesAreDoubledInEveryLiteral)
{
    EXPECT_EQ(BuildSchedulerSetJobArgumentValue("J", "1", "O'Brien").last(), "    argument_value => 'O''Brien');");
    // Names as well: a quoted Oracle name may hold a single quote.
    EXPECT_EQ(BuildSchedulerDefineChainStep("C'1", "S", "P")[1], "    chain_name => 'C''1',");
    EXPECT_EQ(BuildSchedulerDisable("J'x", false, "ABSORB_ERRORS"),
              "  SYS.DBMS_SCHEDULER.DISABLE ('J''x', FALSE, 'ABSORB_ERRORS');");
    EXPECT_EQ(AnyDataConvertText("VARCHAR2", "it's"), "SYS.ANYDATA.ConvertVarchar2('it''s')");
    EXPECT_EQ(FormatNamedArg("x", "a'b", true), "    x => 'a''b'");
}

TEST(PlsqlCalls, OptionalAndUnquotedArguments)
{
    EXPECT_EQ(BuildSchedulerDefineChainEventStep("C", "S", "EV", ""),
              (QStringList{"  SYS.DBMS_SCHEDULER.DEFINE_CHAIN_EVENT_STEP (", "    chain_name => 'C',",
                           "    step_name => 'S',", "    event_schedule_name => 'EV');"}));
    EXPECT_EQ(BuildSchedulerDefineProgramArgument("P", "2", "", "VARCHAR2", "").join("|"),
              "  SYS.DBMS_SCHEDULER.DEFINE_PROGRAM_ARGUMENT (|    program_name => 'P',|"
              "    argument_position => 2,|    argument_type => 'VARCHAR2');");
    EXPECT_EQ(BuildSchedulerAlterChain("C", "S", "PAUSE", "", true).last(), "    char_value => NULL);");
    EXPECT_EQ(BuildSchedulerAlterChain("C", "S", "PAUSE", "TRUE", false).last(), "    value => TRUE);");
    EXPECT_EQ(FormatNamedArg("x", "", false), "");
    EXPECT_EQ(FormatNamedArg("x", "", true), "    x => ''");
    EXPECT_EQ(BuildSchedulerDisable("J", true), "  SYS.DBMS_SCHEDULER.DISABLE ('J', TRUE);");
    EXPECT_EQ(BuildSchedulerEnable("J"), "  SYS.DBMS_SCHEDULER.ENABLE ('J');");
}

TEST(PlsqlCalls, RuleAndTranslatorCalls)
{
    EXPECT_EQ(BuildAlterRuleCall("R", "condition", "", true),
              (QStringList{"  SYS.DBMS_RULE_ADM.ALTER_RULE (", "    rule_name => 'R',",
                           "    remove_condition => TRUE);"}));
    EXPECT_EQ(BuildAlterEvaluationContextCall("E", "evaluation_function", "F", false).join("|"),
              "  SYS.DBMS_RULE_ADM.ALTER_EVALUATION_CONTEXT (|    evaluation_context_name => 'E',|"
              "    evaluation_function => F);");
    EXPECT_EQ(BuildAddRuleCall("R", "RS", "", "c").last(), "    rule_comment => 'c');");
    EXPECT_EQ(BuildRegisterSQLTranslation("P", "select 1", "", false).join("|"),
              "  SYS.DBMS_SQL_TRANSLATOR.REGISTER_SQL_TRANSLATION (|    profile_name => 'P',|"
              "    sql_text => 'select 1',|    enable => false);");
    EXPECT_EQ(BuildRegisterErrorTranslation("P", "1", "2", "", true).last(), "    translated_code => '2');");
    EXPECT_EQ(BuildTranslatorSetAttribute("P", "SYS.DBMS_SQL_TRANSLATOR.ATTR_TRACE", "true", false, false).last(),
              "    attribute_value => true);");
    EXPECT_EQ(AnyDataConvertText("TIMESTAMP_WITH_LTZ", "x"), "SYS.ANYDATA.ConvertTimestampTZ('x')");
    EXPECT_EQ(AnyDataConvertText("timestamp_with_ltz", "x"), "SYS.ANYDATA.ConvertVarchar2('x')");
}

#include "common/PlsqlCallTexts.h"
#include "common/NameTextHelpers_p.h"

namespace tw {

using names_detail::doubleSingleQuotes;

namespace {

class Call {
public:
    explicit Call(const char* procedure)
    {
        m_lines << QLatin1String("  ") + QLatin1String(procedure) + QLatin1String(" (");
    }
    Call& q(const QString& name, const QString& value) { return add(name, value, true); }
    Call& u(const QString& name, const QString& value) { return add(name, value, false); }
    Call& arg(const QString& name, const QString& value, bool quoted) { return add(name, value, quoted); }
    Call& qIfGiven(const QString& name, const QString& value) { return value.isEmpty() ? *this : q(name, value); }
    QStringList done()
    {
        QString& last = m_lines.last();
        last.chop(1);
        last += QLatin1String(");");
        return m_lines;
    }

private:
    Call& add(const QString& name, const QString& value, bool quoted)
    {
        const QString line = FormatNamedArg(name, value, quoted);
        if (!line.isEmpty())
            m_lines << line + QLatin1Char(',');
        return *this;
    }
    QStringList m_lines;
};

QString literal(const QString& value)
{
    return QLatin1Char('\'') + doubleSingleQuotes(value) + QLatin1Char('\'');
}

} // namespace

QString FormatNamedArg(const QString& name, const QString& value, bool quoted)
{
    if (quoted)
        return QLatin1String("    ") + name + QLatin1String(" => ") + literal(value);
    if (value.isEmpty())
        return {};
    return QLatin1String("    ") + name + QLatin1String(" => ") + value;
}

QStringList BuildSchedulerSetAttribute(const QString& name, const QString& attribute, const QString& value,
                                       bool valueQuoted, const QString& value2, bool value2Quoted)
{
    if (value.isEmpty() && value2.isEmpty())
        return Call("SYS.DBMS_SCHEDULER.SET_ATTRIBUTE_NULL").q("name", name).q("attribute", attribute).done();
    Call c("SYS.DBMS_SCHEDULER.SET_ATTRIBUTE");
    c.q("name", name).q("attribute", attribute).arg("value", value, valueQuoted);
    if (!value2.isEmpty())
        c.arg("value2", value2, value2Quoted);
    return c.done();
}

QStringList BuildSchedulerDefineProgramArgument(const QString& programName, const QString& position,
                                                const QString& argumentName, const QString& argumentType,
                                                const QString& defaultValue)
{
    return Call("SYS.DBMS_SCHEDULER.DEFINE_PROGRAM_ARGUMENT")
        .q("program_name", programName)
        .u("argument_position", position)
        .qIfGiven("argument_name", argumentName)
        .qIfGiven("argument_type", argumentType)
        .qIfGiven("default_value", defaultValue)
        .done();
}

QStringList BuildSchedulerDefineMetadataArgument(const QString& programName, const QString& metadataAttribute,
                                                 const QString& position, const QString& argumentName)
{
    return Call("SYS.DBMS_SCHEDULER.DEFINE_METADATA_ARGUMENT")
        .q("program_name", programName)
        .q("metadata_attribute", metadataAttribute)
        .u("argument_position", position)
        .qIfGiven("argument_name", argumentName)
        .done();
}

QStringList BuildSchedulerSetJobArgumentValue(const QString& jobName, const QString& position, const QString& value)
{
    return Call("SYS.DBMS_SCHEDULER.SET_JOB_ARGUMENT_VALUE")
        .q("job_name", jobName)
        .u("argument_position", position)
        .q("argument_value", value)
        .done();
}

QString BuildSchedulerDisable(const QString& name, bool force, const QString& commitSemantics)
{
    QString line = QLatin1String("  SYS.DBMS_SCHEDULER.DISABLE (") + literal(name) + QLatin1String(", ") +
                   (force ? QLatin1String("TRUE") : QLatin1String("FALSE"));
    if (!commitSemantics.isEmpty())
        line += QLatin1String(", ") + literal(commitSemantics);
    return line + QLatin1String(");");
}

QString BuildSchedulerEnable(const QString& name, const QString& commitSemantics)
{
    QString line = QLatin1String("  SYS.DBMS_SCHEDULER.ENABLE (") + literal(name);
    if (!commitSemantics.isEmpty())
        line += QLatin1String(", ") + literal(commitSemantics);
    return line + QLatin1String(");");
}

QStringList BuildSchedulerDefineChainStep(const QString& chain, const QString& step, const QString& program)
{
    return Call("SYS.DBMS_SCHEDULER.DEFINE_CHAIN_STEP")
        .q("chain_name", chain)
        .q("step_name", step)
        .q("program_name", program)
        .done();
}

QStringList BuildSchedulerDefineChainEventStep(const QString& chain, const QString& step,
                                               const QString& eventSchedule, const QString& timeout)
{
    return Call("SYS.DBMS_SCHEDULER.DEFINE_CHAIN_EVENT_STEP")
        .q("chain_name", chain)
        .q("step_name", step)
        .q("event_schedule_name", eventSchedule)
        .u("timeout", timeout)
        .done();
}

QStringList BuildSchedulerDefineChainEventStepByQueue(const QString& chain, const QString& step,
                                                      const QString& eventCondition, const QString& queueSpec,
                                                      const QString& timeout)
{
    return Call("SYS.DBMS_SCHEDULER.DEFINE_CHAIN_EVENT_STEP")
        .q("chain_name", chain)
        .q("step_name", step)
        .q("event_condition", eventCondition)
        .q("queue_spec", queueSpec)
        .u("timeout", timeout)
        .done();
}

QStringList BuildSchedulerAlterChain(const QString& chain, const QString& step, const QString& attribute,
                                     const QString& value, bool charValue)
{
    Call c("SYS.DBMS_SCHEDULER.ALTER_CHAIN");
    c.q("chain_name", chain).q("step_name", step).q("attribute", attribute);
    if (!charValue)
        c.u("value", value);
    else if (value.isEmpty())
        c.u("char_value", QStringLiteral("NULL"));
    else
        c.q("char_value", value);
    return c.done();
}

QStringList BuildSchedulerDefineChainRule(const QString& chain, const QString& condition, const QString& action,
                                          const QString& ruleName, const QString& comments)
{
    return Call("SYS.DBMS_SCHEDULER.DEFINE_CHAIN_RULE")
        .q("chain_name", chain)
        .q("condition", condition)
        .q("action", action)
        .q("rule_name", ruleName)
        .q("comments", comments)
        .done();
}

QStringList BuildSchedulerAddJobEmailNotification(const QString& job, const QString& recipients,
                                                  const QString& events, const QString& subject,
                                                  const QString& body, const QString& sender,
                                                  const QString& filterCondition)
{
    return Call("SYS.DBMS_SCHEDULER.ADD_JOB_EMAIL_NOTIFICATION")
        .q("job_name", job)
        .q("recipients", recipients)
        .qIfGiven("events", events)
        .qIfGiven("subject", subject)
        .qIfGiven("body", body)
        .qIfGiven("sender", sender)
        .qIfGiven("filter_condition", filterCondition)
        .done();
}

namespace {

QStringList alterRuleObject(const char* procedure, const char* nameArg, const QString& objectName,
                            const QString& attribute, const QString& value, bool quoted)
{
    Call c(procedure);
    c.q(nameArg, objectName);
    if (!value.isEmpty())
        c.arg(attribute, value, quoted);
    else
        c.u(QLatin1String("remove_") + attribute, QStringLiteral("TRUE"));
    return c.done();
}

} // namespace

QStringList BuildAlterRuleCall(const QString& ruleName, const QString& attribute, const QString& value, bool quoted)
{
    return alterRuleObject("SYS.DBMS_RULE_ADM.ALTER_RULE", "rule_name", ruleName, attribute, value, quoted);
}

QStringList BuildAlterEvaluationContextCall(const QString& contextName, const QString& attribute,
                                            const QString& value, bool quoted)
{
    return alterRuleObject("SYS.DBMS_RULE_ADM.ALTER_EVALUATION_CONTEXT", "evaluation_context_name", contextName,
                           attribute, value, quoted);
}

QStringList BuildAddRuleCall(const QString& ruleName, const QString& ruleSet, const QString& evaluationContext,
                             const QString& comment)
{
    return Call("SYS.DBMS_RULE_ADM.ADD_RULE")
        .q("rule_name", ruleName)
        .q("rule_set_name", ruleSet)
        .qIfGiven("evaluation_context", evaluationContext)
        .qIfGiven("rule_comment", comment)
        .done();
}

QStringList BuildTranslatorSetAttribute(const QString& profile, const QString& attributeName,
                                        const QString& attributeValue, bool valueQuoted, bool nameQuoted)
{
    return Call("SYS.DBMS_SQL_TRANSLATOR.SET_ATTRIBUTE")
        .q("profile_name", profile)
        .arg("attribute_name", attributeName, nameQuoted)
        .arg("attribute_value", attributeValue, valueQuoted)
        .done();
}

QStringList BuildRegisterSQLTranslation(const QString& profile, const QString& sqlText,
                                        const QString& translatedText, bool enable)
{
    Call c("SYS.DBMS_SQL_TRANSLATOR.REGISTER_SQL_TRANSLATION");
    c.q("profile_name", profile).q("sql_text", sqlText).qIfGiven("translated_text", translatedText);
    if (!enable)
        c.u("enable", QStringLiteral("false")); // true is the package default
    return c.done();
}

QStringList BuildRegisterErrorTranslation(const QString& profile, const QString& errorCode,
                                          const QString& translatedCode, const QString& translatedSqlState,
                                          bool enable)
{
    Call c("SYS.DBMS_SQL_TRANSLATOR.REGISTER_ERROR_TRANSLATION");
    c.q("profile_name", profile)
        .q("error_code", errorCode)
        .qIfGiven("translated_code", translatedCode)
        .qIfGiven("translated_sqlstate", translatedSqlState);
    if (!enable)
        c.u("enable", QStringLiteral("false"));
    return c.done();
}

QString AnyDataConvertText(const QString& typeName, const QString& value)
{
    static const struct {
        const char* type;
        const char* function;
    } kConversions[] = {
        {"CHAR", "ConvertChar"},
        {"VARCHAR", "ConvertVarchar"},
        {"VARCHAR2", "ConvertVarchar2"},
        {"INTERVAL_DAY_SECOND", "ConvertIntervalDS"},
        {"INTERVAL_YEAR_MONTH", "ConvertIntervalYM"},
        {"NUMBER", "ConvertNumber"},
        {"DATE", "ConvertDate"},
        {"CLOB", "ConvertClob"},
        {"TIMESTAMP", "ConvertTimestamp"},
        {"TIMESTAMP_WITH_TIMEZONE", "ConvertTimestampTZ"},
        {"TIMESTAMP_WITH_LTZ", "ConvertTimestampTZ"},
    };
    const char* function = "ConvertVarchar2";
    for (const auto& c : kConversions)
        if (typeName == QLatin1String(c.type))
            function = c.function;
    return QLatin1String("SYS.ANYDATA.") + QLatin1String(function) + QLatin1Char('(') + literal(value) +
           QLatin1Char(')');
}

} // namespace tw

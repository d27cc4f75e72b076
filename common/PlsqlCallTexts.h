#pragma once
// Calls of the scheduler, rule and SQL-translator packages as script text,
// for objects whose definition DDL cannot express. One named argument per
// line; the caller places the lines inside its own block.
//
// Values are passed raw: every quoted value has its single quotes doubled
// here, so names and texts holding "'" still give valid literals. Unquoted
// values (numbers, TRUE/FALSE, NULL) are written as given and left out
// when empty.
#include <QString>
#include <QStringList>

namespace tw {

// One argument line without the trailing comma; empty for an empty unquoted value.
QString FormatNamedArg(const QString& name, const QString& value, bool quoted);

QStringList BuildSchedulerSetAttribute(const QString& name, const QString& attribute, const QString& value,
                                       bool valueQuoted, const QString& value2 = {}, bool value2Quoted = true);
QStringList BuildSchedulerDefineProgramArgument(const QString& programName, const QString& position,
                                                const QString& argumentName, const QString& argumentType,
                                                const QString& defaultValue);
QStringList BuildSchedulerDefineMetadataArgument(const QString& programName, const QString& metadataAttribute,
                                                 const QString& position, const QString& argumentName);
QStringList BuildSchedulerSetJobArgumentValue(const QString& jobName, const QString& position,
                                              const QString& value);
// Single lines with positional arguments.
QString BuildSchedulerDisable(const QString& name, bool force, const QString& commitSemantics = {});
QString BuildSchedulerEnable(const QString& name, const QString& commitSemantics = {});
QStringList BuildSchedulerDefineChainStep(const QString& chain, const QString& step, const QString& program);
QStringList BuildSchedulerDefineChainEventStep(const QString& chain, const QString& step,
                                               const QString& eventSchedule, const QString& timeout);
QStringList BuildSchedulerDefineChainEventStepByQueue(const QString& chain, const QString& step,
                                                      const QString& eventCondition, const QString& queueSpec,
                                                      const QString& timeout);
QStringList BuildSchedulerAlterChain(const QString& chain, const QString& step, const QString& attribute,
                                     const QString& value, bool charValue);
QStringList BuildSchedulerDefineChainRule(const QString& chain, const QString& condition, const QString& action,
                                          const QString& ruleName, const QString& comments);
QStringList BuildSchedulerAddJobEmailNotification(const QString& job, const QString& recipients,
                                                  const QString& events, const QString& subject,
                                                  const QString& body, const QString& sender,
                                                  const QString& filterCondition);
// An empty value removes the attribute (remove_<attribute> => TRUE).
QStringList BuildAlterRuleCall(const QString& ruleName, const QString& attribute, const QString& value,
                               bool quoted);
QStringList BuildAlterEvaluationContextCall(const QString& contextName, const QString& attribute,
                                            const QString& value, bool quoted);
QStringList BuildAddRuleCall(const QString& ruleName, const QString& ruleSet, const QString& evaluationContext,
                             const QString& comment);
QStringList BuildTranslatorSetAttribute(const QString& profile, const QString& attributeName,
                                        const QString& attributeValue, bool valueQuoted, bool nameQuoted);
QStringList BuildRegisterSQLTranslation(const QString& profile, const QString& sqlText,
                                        const QString& translatedText, bool enable);
QStringList BuildRegisterErrorTranslation(const QString& profile, const QString& errorCode,
                                          const QString& translatedCode, const QString& translatedSqlState,
                                          bool enable);

// SYS.ANYDATA.Convert...('value') chosen by the upper-case type name.
QString AnyDataConvertText(const QString& typeName, const QString& value);

} // namespace tw

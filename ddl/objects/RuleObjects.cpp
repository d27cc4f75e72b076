// Rules, rule sets and evaluation contexts of the rules engine, SQL translation
// profiles and operators.
#include "common/AppErrors.h"
#include "common/OracleNames.h"
#include "ddl/DDLHelpers.h"
#include "ddl/objects/Readers.h"
#include "ddl/objects/SchedulerParts.h"
#include "ddl/objects/TableParts.h"
#include "oracle/DictionaryLookups.h"

namespace tw::ddlreaders {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

bool creates(const TObjectDDL& o, const ReaderArgs& args)
{
    return o.LocalExtractDDLPreferencesRec().ExtractDDLCreate && args.lines;
}

// "FROM" and "WHERE" of a view read by an owner column, the USER_ view for the logon schema.
void fromOwned(TObjectDDL& o, OracleQuery& q, const QString& view, const QString& ownerColumn)
{
    if (!o.OwnerIsLogonSchema(o.SourceObjectOwner())) {
        q.SQL() << QStringLiteral("FROM SYS.") + o.SysViewPrefix() + QLatin1Char('_') + view
                << QStringLiteral("WHERE ") + ownerColumn + QStringLiteral(" = :OWNER AND");
        bindText(q, QStringLiteral("OWNER"), o.SourceObjectOwner());
    } else {
        q.SQL() << QStringLiteral("FROM SYS.USER_") + view << QStringLiteral("WHERE ");
    }
}

// The written name: the owner when schema names are written, then the quoted name.
QString writtenName(const TObjectDDL& o)
{
    return (o.LocalExtractDDLPreferencesRec().ExtractDDLSchemaName ? QuoteOracleName(o.ObjectOwner()) + QLatin1Char('.')
                                                                    : QString()) +
           QuoteOracleName(o.ObjectName());
}

// Named argument lines of one call; the last one closes the call.
class Params {
public:
    explicit Params(QStringList& lines) : m_lines(lines) {}
    // The value as the literal's content (quotes already doubled).
    void quoted(const QString& name, const QString& value)
    {
        m_lines << QStringLiteral("    ") + name + QStringLiteral(" => '") + value + QStringLiteral("',");
    }
    void bare(const QString& name, const QString& value)
    {
        if (!value.isEmpty())
            m_lines << QStringLiteral("    ") + name + QStringLiteral(" => ") + value + QLatin1Char(',');
    }
    void close()
    {
        QString& last = m_lines.last();
        last.chop(1);
        last += QStringLiteral(");");
    }

private:
    QStringList& m_lines;
};

void handled(const EOracleError& e, bool forceRaise)
{
    handleOracleError(e, forceRaise, true);
}

void node(TObjectDDL& o, const QString& field, const QString& value, const QString& description, const QString& alter,
          bool recreate = false)
{
    o.AddMigrateNode(nullptr, field, value, description, alter, true, recreate);
}

void endBlock(QStringList& lines, bool appendSlash)
{
    lines << QStringLiteral("END; ");
    if (appendSlash)
        TObjectDDL::AppendSlash(&lines, false);
}

// ---- rules -------------------------------------------------------------------------

void ruleBody(TObjectDDL& o, const ReaderArgs& args)
{
    QStringList& lines = *args.lines;
    auto q = o.NewQuery();
    q->SQL() << QStringLiteral("SELECT RULE_NAME, RULE_CONDITION, RULE_EVALUATION_CONTEXT_OWNER, "
                               "RULE_EVALUATION_CONTEXT_NAME, RULE_COMMENT ");
    fromOwned(o, *q, QStringLiteral("RULES"), QStringLiteral("RULE_OWNER"));
    q->SQL() << QStringLiteral("RULE_NAME = :RULE_NAME");
    bindText(*q, QStringLiteral("RULE_NAME"), o.ObjectName());
    q->Execute();
    if (q->Eof())
        return;
    const QString condition = q->Field(QStringLiteral("RULE_CONDITION")).toString().trimmed();
    const QString contextOwner = q->FieldAsString(QStringLiteral("RULE_EVALUATION_CONTEXT_OWNER"));
    const QString contextName = q->FieldAsString(QStringLiteral("RULE_EVALUATION_CONTEXT_NAME"));
    const QString comment = q->FieldAsString(QStringLiteral("RULE_COMMENT"));
    q.reset();
    if (o.LocalExtractDDLPreferencesRec().ExtractDDLIncludeParentObjects && !contextName.isEmpty())
        writeDependency(o, args, contextOwner, contextName, ttEvaluationContext);
    o.AddPrompt(o.ObjectType(), o.ObjectOwner(), o.ObjectName(), QString(), QString(), &lines,
                TDDLAction::daCreateObject);
    const QString name = writtenName(o);
    QString names, types, values;
    ReadRuleActionContext(o.OracleSessionPtr(), o.SysViewPrefix(), o.SourceObjectOwner(), o.ObjectName(), names, types,
                          values);
    const QStringList nameItems = SplitRuleActionItems(names);
    const QStringList typeItems = SplitRuleActionItems(types);
    const QStringList valueItems = SplitRuleActionItems(values);
    QStringList pairs;
    for (qsizetype i = 0; i < nameItems.size(); ++i)
        pairs << QStringLiteral("v_action_context.ADD_PAIR('") + doubled(nameItems.at(i)) + QStringLiteral("', ") +
                     AnyDataConvertText(typeItems.value(i).toUpper(), valueItems.value(i)) + QStringLiteral(");");
    const bool context = !pairs.isEmpty();
    if (context) {
        lines << QStringLiteral("DECLARE") << QStringLiteral("  v_action_context SYS.RE$NV_LIST;") << QStringLiteral("BEGIN")
              << QStringLiteral("  v_action_context := SYS.RE$NV_LIST(NULL);");
        for (const QString& p : pairs)
            lines << QStringLiteral("  ") + p;
        lines << QString();
    } else {
        lines << QStringLiteral("BEGIN");
    }
    lines << args.head + QStringLiteral(" ( ");
    const QString evaluationContext = QualifiedOracleName(contextOwner, contextName, true);
    Params p(lines);
    p.quoted(QStringLiteral("rule_name"), doubled(name));
    p.quoted(QStringLiteral("condition"), doubled(condition));
    p.quoted(QStringLiteral("evaluation_context"), doubled(evaluationContext));
    p.bare(QStringLiteral("action_context"), context ? QStringLiteral("v_action_context") : QStringLiteral("NULL"));
    p.quoted(QStringLiteral("rule_comment"), doubled(comment.left(kSchedulerCommentLimit)));
    p.close();

    if (o.MigrateMode()) {
        const auto alter = [&name](const QString& attribute, const QString& value, bool quoted) {
            return BuildAlterRuleCall(name, attribute, value, quoted).join(kCrLf);
        };
        QString block;
        if (context) {
            block = QStringLiteral("  DECLARE\r\n    v_action_context SYS.RE$NV_LIST;\r\n  BEGIN\r\n"
                                   "    v_action_context := SYS.RE$NV_LIST(NULL);\r\n");
            for (const QString& pair : pairs)
                block += QStringLiteral("    ") + pair + kCrLf;
            block += QStringLiteral("  ") + alter(QStringLiteral("action_context"), QStringLiteral("v_action_context"), false) +
                     kCrLf + QStringLiteral("  END;");
        }
        node(o, QStringLiteral("action_context"), pairs.join(kCrLf), QStringLiteral("action context"),
             context ? block : alter(QStringLiteral("action_context"), QString(), false));
        node(o, QStringLiteral("RULE_NAME"), name, QStringLiteral("rule name"), QString(), true);
        node(o, QStringLiteral("condition"), doubled(condition), QStringLiteral("condition"),
             alter(QStringLiteral("condition"), condition, true));
        node(o, QStringLiteral("evaluation_context"), evaluationContext, QStringLiteral("evaluation context"),
             alter(QStringLiteral("evaluation_context"), evaluationContext, true));
        node(o, QStringLiteral("rule_comment"), doubled(comment), QStringLiteral("comment"),
             alter(QStringLiteral("rule_comment"), comment, true));
    }
    endBlock(lines, args.appendSlash);
}

void rule(TObjectDDL& o, const ReaderArgs& args)
{
    if (!creates(o, args))
        return;
    DDLWaitCursor cursor(o.ChangeCursor());
    try {
        ruleBody(o, args);
    } catch (const EOracleError& e) {
        handled(e, args.forceRaiseError || args.migrate);
    }
}

// ---- rule sets ---------------------------------------------------------------------

struct SetRule {
    QString owner, name, contextOwner, contextName, comment;
};

QList<SetRule> ruleSetRules(TObjectDDL& o)
{
    auto q = o.NewQuery();
    q->SQL() << QStringLiteral("SELECT * ");
    fromOwned(o, *q, QStringLiteral("RULE_SET_RULES"), QStringLiteral("RULE_SET_OWNER"));
    q->SQL() << QStringLiteral("RULE_SET_NAME = :RULE_SET_NAME");
    bindText(*q, QStringLiteral("RULE_SET_NAME"), o.ObjectName());
    q->Execute();
    QList<SetRule> rules;
    const auto field = [&q](const char* c) { return FieldAsStringDef(*q, QLatin1String(c), QString()); };
    for (; !q->Eof(); q->Next())
        rules.append({field("RULE_OWNER"), field("RULE_NAME"), field("RULE_SET_RULE_EVAL_CTX_OWNER"),
                      field("RULE_SET_RULE_EVAL_CTX_NAME"), field("RULE_SET_RULE_COMMENT")});
    return rules;
}

void ruleSet(TObjectDDL& o, const ReaderArgs& args)
{
    if (!creates(o, args))
        return;
    QStringList& lines = *args.lines;
    const bool force = args.forceRaiseError || args.migrate;
    const bool parents = o.LocalExtractDDLPreferencesRec().ExtractDDLIncludeParentObjects;
    DDLWaitCursor cursor(o.ChangeCursor());
    if (parents) {
        try {
            for (const SetRule& r : ruleSetRules(o))
                writeDependency(o, args, r.owner, r.name, ttRule);
        } catch (const EOracleError& e) {
            handled(e, force);
        }
    }
    try {
        auto q = o.NewQuery();
        q->SQL() << QStringLiteral("SELECT * ");
        fromOwned(o, *q, QStringLiteral("RULE_SETS"), QStringLiteral("RULE_SET_OWNER"));
        q->SQL() << QStringLiteral("RULE_SET_NAME = :RULE_SET_NAME");
        bindText(*q, QStringLiteral("RULE_SET_NAME"), o.ObjectName());
        q->Execute();
        if (q->Eof())
            return;
        const QString contextOwner = q->FieldAsString(QStringLiteral("RULE_SET_EVAL_CONTEXT_OWNER"));
        const QString contextName = q->FieldAsString(QStringLiteral("RULE_SET_EVAL_CONTEXT_NAME"));
        const QString comment = q->FieldAsString(QStringLiteral("RULE_SET_COMMENT"));
        q.reset();
        if (parents && !contextName.isEmpty())
            writeDependency(o, args, contextOwner, contextName, ttEvaluationContext);
        o.AddPrompt(o.ObjectType(), o.ObjectOwner(), o.ObjectName(), QString(), QString(), &lines,
                    TDDLAction::daCreateObject);
        const QString name = writtenName(o);
        const QString context = QualifiedOracleName(contextOwner, contextName, true);
        lines << QStringLiteral("BEGIN") << args.head + QStringLiteral(" ( ");
        Params p(lines);
        p.quoted(QStringLiteral("rule_set_name"), doubled(name));
        p.quoted(QStringLiteral("evaluation_context"), doubled(context));
        p.quoted(QStringLiteral("rule_set_comment"), doubled(comment.left(kSchedulerCommentLimit)));
        p.close();
        node(o, QStringLiteral("RULE_SET_NAME"), name, QStringLiteral("rule set name"), QString(), true);
        node(o, QStringLiteral("evaluation_context"), context, QStringLiteral("evaluation context"), QString(), true);
        node(o, QStringLiteral("rule_set_comment"), doubled(comment), QStringLiteral("comment"), QString(), true);
        for (const SetRule& r : ruleSetRules(o)) {
            const QString ruleName = QualifiedOracleName(r.owner, r.name, true);
            const QString ruleContext = QualifiedOracleName(r.contextOwner, r.contextName, true);
            const QString call = BuildAddRuleCall(ruleName, name, ruleContext, r.comment).join(kCrLf);
            lines << QString() << call;
            node(o, QStringLiteral("RULE_|") + ruleName + QLatin1Char('|') + ruleContext + QLatin1Char('|'),
                 ruleName + QLatin1Char('|') + ruleContext,
                 QStringLiteral("rule ") + ruleName +
                     (r.contextName.isEmpty() ? QString() : QStringLiteral(" with eval. ctx ") + ruleContext),
                 call + kCrLf);
        }
        endBlock(lines, args.appendSlash);
    } catch (const EOracleError& e) {
        handled(e, force);
    }
}

// ---- evaluation contexts -----------------------------------------------------------

QString contextList(TObjectDDL& o, const QString& view, bool force, QString (*entry)(const OracleQuery&))
{
    QString text;
    try {
        auto q = o.NewQuery();
        q->SQL() << QStringLiteral("SELECT * ");
        fromOwned(o, *q, view, QStringLiteral("EVALUATION_CONTEXT_OWNER"));
        q->SQL() << QStringLiteral("EVALUATION_CONTEXT_NAME = :EVALUATION_CONTEXT_NAME") << QStringLiteral("ORDER BY 1, 2, 3");
        bindText(*q, QStringLiteral("EVALUATION_CONTEXT_NAME"), o.ObjectName());
        q->Execute();
        for (; !q->Eof(); q->Next()) {
            if (!text.isEmpty())
                text += QLatin1Char(',') + kCrLf;
            text += QStringLiteral("    ") + entry(*q);
        }
    } catch (const EOracleError& e) {
        handled(e, force);
    }
    return text;
}

QString literalOrNull(const QString& value)
{
    return value.isEmpty() ? QStringLiteral("NULL") : QLatin1Char('\'') + doubled(value) + QLatin1Char('\'');
}

QString aliasEntry(const OracleQuery& q)
{
    return QStringLiteral("SYS.RE$TABLE_ALIAS('") + doubled(q.FieldAsString(QStringLiteral("TABLE_ALIAS"))) +
           QStringLiteral("', '") + doubled(q.FieldAsString(QStringLiteral("TABLE_NAME"))) + QStringLiteral("')");
}

QString variableEntry(const OracleQuery& q)
{
    return QStringLiteral("SYS.RE$VARIABLE_TYPE('") + doubled(q.FieldAsString(QStringLiteral("VARIABLE_NAME"))) +
           QStringLiteral("', '") + doubled(q.FieldAsString(QStringLiteral("VARIABLE_TYPE"))) + QStringLiteral("', ") +
           literalOrNull(q.FieldAsString(QStringLiteral("VARIABLE_VALUE_FUNCTION"))) + QStringLiteral(", ") +
           literalOrNull(q.FieldAsString(QStringLiteral("VARIABLE_METHOD_FUNCTION"))) + QLatin1Char(')');
}

void evaluationContext(TObjectDDL& o, const ReaderArgs& args)
{
    if (!creates(o, args))
        return;
    QStringList& lines = *args.lines;
    const bool force = args.forceRaiseError || args.migrate;
    DDLWaitCursor cursor(o.ChangeCursor());
    const QString aliases = contextList(o, QStringLiteral("EVALUATION_CONTEXT_TABLES"), force, &aliasEntry);
    const QString variables = contextList(o, QStringLiteral("EVALUATION_CONTEXT_VARS"), force, &variableEntry);
    AddReferencedObjects(o, lines, true, args.appendSlash, o.SourceObjectOwner(), o.ObjectName(),
                         QStringLiteral("EVALUATION CONTXT"));
    try {
        auto q = o.NewQuery();
        q->SQL() << QStringLiteral("SELECT * ");
        fromOwned(o, *q, QStringLiteral("EVALUATION_CONTEXTS"), QStringLiteral("EVALUATION_CONTEXT_OWNER"));
        q->SQL() << QStringLiteral("EVALUATION_CONTEXT_NAME = :EVALUATION_CONTEXT_NAME");
        bindText(*q, QStringLiteral("EVALUATION_CONTEXT_NAME"), o.ObjectName());
        q->Execute();
        if (q->Eof())
            return;
        const QString function = q->FieldAsString(QStringLiteral("EVALUATION_FUNCTION"));
        const QString comment = q->FieldAsString(QStringLiteral("EVALUATION_CONTEXT_COMMENT"));
        q.reset();
        o.AddPrompt(o.ObjectType(), o.ObjectOwner(), o.ObjectName(), QString(), QString(), &lines,
                    TDDLAction::daCreateObject);
        const QString name = writtenName(o);
        if (!aliases.isEmpty() || !variables.isEmpty())
            lines << QStringLiteral("DECLARE");
        if (!aliases.isEmpty())
            lines << QStringLiteral("  v_table_aliases SYS.RE$TABLE_ALIAS_LIST;");
        if (!variables.isEmpty())
            lines << QStringLiteral("  v_variable_types SYS.RE$VARIABLE_TYPE_LIST;");
        lines << QStringLiteral("BEGIN");
        if (!aliases.isEmpty())
            lines << QStringLiteral("  v_table_aliases := SYS.RE$TABLE_ALIAS_LIST(") << aliases + QStringLiteral(");")
                  << QString();
        if (!variables.isEmpty())
            lines << QStringLiteral("  v_variable_types := SYS.RE$VARIABLE_TYPE_LIST(") << variables + QStringLiteral(");")
                  << QString();
        lines << args.head + QStringLiteral(" ( ");
        Params p(lines);
        p.quoted(QStringLiteral("evaluation_context_name"), doubled(name));
        p.bare(QStringLiteral("table_aliases"), aliases.isEmpty() ? QStringLiteral("NULL") : QStringLiteral("v_table_aliases"));
        p.bare(QStringLiteral("variable_types"),
               variables.isEmpty() ? QStringLiteral("NULL") : QStringLiteral("v_variable_types"));
        p.quoted(QStringLiteral("evaluation_function"), doubled(function));
        p.quoted(QStringLiteral("evaluation_context_comment"), doubled(comment.left(kSchedulerCommentLimit)));
        p.close();
        if (o.MigrateMode()) {
            const auto alter = [&name](const QString& attribute, const QString& value, bool quoted) {
                return BuildAlterEvaluationContextCall(name, attribute, value, quoted).join(kCrLf);
            };
            const auto listBlock = [&](const QString& variable, const QString& type, const QString& text,
                                       const QString& attribute) {
                return QStringLiteral("  DECLARE\r\n    ") + variable + QLatin1Char(' ') + type + QStringLiteral(";\r\n  BEGIN\r\n    ") +
                       variable + QStringLiteral(" := ") + type + QStringLiteral("(\r\n") + text + QStringLiteral(");\r\n  ") +
                       alter(attribute, variable, false) + QStringLiteral("\r\n  END;\r\n");
            };
            node(o, QStringLiteral("EVALUATION_CONTEXT_NAME"), name, QStringLiteral("evaluation context name"), QString(),
                 true);
            node(o, QStringLiteral("table_aliases"), aliases, QStringLiteral("table aliases"),
                 aliases.isEmpty() ? alter(QStringLiteral("table_aliases"), QString(), false)
                                   : listBlock(QStringLiteral("v_table_aliases"), QStringLiteral("SYS.RE$TABLE_ALIAS_LIST"),
                                               aliases, QStringLiteral("table_aliases")));
            node(o, QStringLiteral("variable_types"), variables, QStringLiteral("variable types"),
                 variables.isEmpty()
                     ? alter(QStringLiteral("variable_types"), QString(), false)
                     : listBlock(QStringLiteral("v_variable_types"), QStringLiteral("SYS.RE$VARIABLE_TYPE_LIST"), variables,
                                 QStringLiteral("variable_types")));
            node(o, QStringLiteral("evaluate_function"), doubled(function), QStringLiteral("evaluate function"),
                 alter(QStringLiteral("evaluation_function"), function, true));
            node(o, QStringLiteral("evaluation_context_comment"), doubled(comment), QStringLiteral("comment"),
                 alter(QStringLiteral("evaluation_context_comment"), comment, true));
        }
        endBlock(lines, args.appendSlash);
    } catch (const EOracleError& e) {
        handled(e, force);
    }
}

// ---- SQL translation profiles ------------------------------------------------------

void translationsOf(TObjectDDL& o, QStringList& lines, const QString& view, const QString& profile, bool errors)
{
    auto q = o.NewQuery();
    q->SQL() << QStringLiteral("SELECT * ");
    fromOwnerView(o, *q, view);
    q->SQL() << QStringLiteral("PROFILE_NAME = :PROFILE_NAME");
    bindText(*q, QStringLiteral("PROFILE_NAME"), o.ObjectName());
    q->Execute();
    for (; !q->Eof(); q->Next()) {
        const bool enabled = q->FieldAsString(QStringLiteral("ENABLED")) == u"TRUE";
        const QStringList call =
            errors ? BuildRegisterErrorTranslation(profile, q->FieldAsString(QStringLiteral("ERROR_CODE")),
                                                   q->Field(QStringLiteral("TRANSLATED_CODE")).toString(),
                                                   q->Field(QStringLiteral("TRANSLATED_SQLSTATE")).toString(), enabled)
                   : BuildRegisterSQLTranslation(profile, q->Field(QStringLiteral("SQL_TEXT")).toString(),
                                                 q->Field(QStringLiteral("TRANSLATED_TEXT")).toString(), enabled);
        lines << QString() << call.join(kCrLf);
    }
}

void translationProfileBody(TObjectDDL& o, const ReaderArgs& args)
{
    QStringList& lines = *args.lines;
    auto q = o.NewQuery();
    q->SQL() << QStringLiteral("SELECT P.*, O.EDITIONABLE ");
    if (!o.OwnerIsLogonSchema(o.SourceObjectOwner())) {
        q->SQL() << QStringLiteral("FROM SYS.") + o.SysViewPrefix() + QStringLiteral("_OBJECTS O, SYS.") + o.SysViewPrefix() +
                        QStringLiteral("_SQL_TRANSLATION_PROFILES P")
                 << QStringLiteral("WHERE O.OWNER = :OWNER AND") << QStringLiteral(" O.OWNER = P.OWNER AND");
        bindText(*q, QStringLiteral("OWNER"), o.SourceObjectOwner());
    } else {
        q->SQL() << QStringLiteral("FROM SYS.USER_OBJECTS O, SYS.USER_SQL_TRANSLATION_PROFILES P") << QStringLiteral("WHERE ");
    }
    q->SQL() << QStringLiteral("O.OBJECT_NAME = P.PROFILE_NAME AND ") << QStringLiteral("O.OBJECT_NAME = :PROFILE_NAME");
    bindText(*q, QStringLiteral("PROFILE_NAME"), o.ObjectName());
    q->Execute();
    if (q->Eof())
        return;
    const auto field = [&q](const char* c) { return FieldAsStringDef(*q, QLatin1String(c), QString()); };
    const bool editionable = field("EDITIONABLE") != u"N";
    const QString name = writtenName(o);
    o.AddPrompt(o.ObjectType(), o.ObjectOwner(), o.ObjectName(), QString(), QString(), &lines,
                TDDLAction::daCreateObject);
    lines << QStringLiteral("BEGIN") << args.head + QStringLiteral(" ( ");
    Params p(lines);
    p.quoted(QStringLiteral("profile_name"), doubled(name));
    if (!editionable)
        p.bare(QStringLiteral("editionable"), QStringLiteral("FALSE"));
    p.close();
    const QString valueFalse = QStringLiteral("DBMS_SQL_TRANSLATOR.ATTR_VALUE_FALSE");
    const QString valueTrue = QStringLiteral("DBMS_SQL_TRANSLATOR.ATTR_VALUE_TRUE");
    const auto attribute = [&](const char* constant, const QString& value, bool quoted) {
        lines << QString()
              << BuildTranslatorSetAttribute(name, QStringLiteral("DBMS_SQL_TRANSLATOR.") + QLatin1String(constant), value,
                                             quoted, false)
                     .join(kCrLf);
    };
    if (!field("TRANSLATOR").isEmpty())
        attribute("ATTR_TRANSLATOR", field("TRANSLATOR"), true);
    if (field("FOREIGN_SQL_SYNTAX") != u"TRUE")
        attribute("ATTR_FOREIGN_SQL_SYNTAX", valueFalse, false);
    if (field("TRANSLATE_NEW_SQL") != u"TRUE")
        attribute("ATTR_TRANSLATE_NEW_SQL", valueFalse, false);
    if (field("RAISE_TRANSLATION_ERROR") != u"FALSE")
        attribute("ATTR_RAISE_TRANSLATION_ERROR", valueTrue, false);
    if (field("LOG_TRANSLATION_ERROR") != u"FALSE")
        attribute("ATTR_LOG_TRANSLATION_ERROR", valueTrue, false);
    if (field("TRACE_TRANSLATION") != u"FALSE")
        attribute("ATTR_TRACE_TRANSLATION", valueTrue, false);
    q.reset();
    node(o, QStringLiteral("PROFILE_NAME"), name, QStringLiteral("profile name"), QString(), true);
    const QString editionValue = editionable ? valueTrue : valueFalse;
    node(o, QStringLiteral("editionable"), editionValue, QStringLiteral("editionable"),
         BuildTranslatorSetAttribute(name, QStringLiteral("DBMS_SQL_TRANSLATOR.ATTR_EDITIONABLE"), editionValue, false,
                                     false)
             .join(kCrLf));
    translationsOf(o, lines, QStringLiteral("SQL_TRANSLATIONS"), name, false);
    translationsOf(o, lines, QStringLiteral("ERROR_TRANSLATIONS"), name, true);
    endBlock(lines, args.appendSlash);
}

void translationProfile(TObjectDDL& o, const ReaderArgs& args)
{
    if (!creates(o, args))
        return;
    DDLWaitCursor cursor(o.ChangeCursor());
    try {
        translationProfileBody(o, args);
    } catch (const EOracleError& e) {
        handled(e, args.forceRaiseError || args.migrate);
    }
}

// ---- operators ---------------------------------------------------------------------

QStringList nameParts(const QString& name)
{
    QStringList parts = name.split(QLatin1Char('.'));
    for (QString& p : parts)
        p = IsQuotedName(p.trimmed()) ? StripDoubleQuotes(p) : p.trimmed();
    return parts;
}

class OperatorReader {
public:
    OperatorReader(TObjectDDL& o, const ReaderArgs& args) : m_o(o), m_args(args), m_lines(*args.lines) {}
    void read();

private:
    QString ownerPrefix(const QString& schema) const
    {
        if (!m_o.LocalExtractDDLPreferencesRec().ExtractDDLSchemaName)
            return {};
        return QuoteOracleName(schema == m_o.SourceObjectOwner() ? m_o.ObjectOwner() : schema) + QLatin1Char('.');
    }
    void bindingContext(int binding, const QString& typeSchema, const QString& type);
    QString functionNameForSQL(const QString& function) const;
    static QString bareFunctionName(const QString& function);

    TObjectDDL& m_o;
    const ReaderArgs& m_args;
    QStringList& m_lines;
    QString m_summary;
};

void OperatorReader::bindingContext(int binding, const QString& typeSchema, const QString& type)
{
    auto q = m_o.NewQuery();
    q->SQL() << QStringLiteral("SELECT OC.PRIMOP_OWNER, OC.PRIMOP_NAME, OA.ARGUMENT_TYPE, OA.BINDING#");
    if (!m_o.OwnerIsLogonSchema(m_o.SourceObjectOwner())) {
        const QString p = m_o.SysViewPrefix();
        q->SQL() << QStringLiteral("FROM SYS.") + p + QStringLiteral("_OPANCILLARY OC, SYS.") + p + QStringLiteral("_OPARGUMENTS OA")
                 << QStringLiteral("WHERE OC.OWNER = :OWNER AND") << QStringLiteral("OA.OWNER = OC.PRIMOP_OWNER AND")
                 << QStringLiteral("OC.OPERATOR_NAME = :OBJECT_NAME AND");
        bindText(*q, QStringLiteral("OWNER"), m_o.SourceObjectOwner());
    } else {
        q->SQL() << QStringLiteral("FROM SYS.USER_OPANCILLARY OC, SYS.USER_OPARGUMENTS OA")
                 << QStringLiteral("WHERE OC.OPERATOR_NAME = :OBJECT_NAME AND");
    }
    q->SQL() << QStringLiteral("OC.BINDING# = :BINDING AND") << QStringLiteral("OA.OPERATOR_NAME = OC.PRIMOP_NAME AND")
             << QStringLiteral("OA.BINDING# = OC.PRIMOP_BIND#")
             << QStringLiteral("ORDER BY OC.PRIMOP_OWNER, OC.PRIMOP_NAME, OA.BINDING#, OA.POSITION");
    bindText(*q, QStringLiteral("OBJECT_NAME"), m_o.ObjectName());
    q->DeclareVariable(QStringLiteral("BINDING"), OracleVarType::Integer);
    q->SetVariable(QStringLiteral("BINDING"), binding);
    q->Execute();
    const auto append = [this](const QString& item) {
        m_summary += (m_summary.isEmpty() ? QString() : QStringLiteral(", ")) + item;
    };
    if (q->Eof()) {
        if (!type.isEmpty()) {
            m_lines << QStringLiteral("  WITH INDEX CONTEXT, SCAN CONTEXT ") + ownerPrefix(typeSchema) + type;
            append(QStringLiteral("WITH INDEX CONTEXT, SCAN CONTEXT ") + type);
        }
        return;
    }
    m_lines << QStringLiteral("    ANCILLARY TO");
    struct Primary {
        QString owner, name, binding;
        QStringList arguments;
    };
    QList<Primary> primaries;
    for (; !q->Eof(); q->Next()) {
        const QString owner = q->FieldAsString(0);
        const QString name = q->FieldAsString(1);
        const QString bindingNo = q->FieldAsString(3);
        if (primaries.isEmpty() || primaries.last().owner != owner || primaries.last().name != name ||
            primaries.last().binding != bindingNo)
            primaries.append({owner, name, bindingNo, {}});
        primaries.last().arguments << q->FieldAsString(2);
    }
    for (qsizetype i = 0; i < primaries.size(); ++i) {
        const Primary& p = primaries.at(i);
        const QString call = QuoteOracleName(p.name) + QLatin1Char('(') + p.arguments.join(QStringLiteral(", ")) + QLatin1Char(')');
        m_lines << QStringLiteral("     ") + ownerPrefix(p.owner) + call + (i + 1 < primaries.size() ? QStringLiteral(",") : QString());
        append(call);
    }
}

QString OperatorReader::functionNameForSQL(const QString& function) const
{
    const QStringList parts = nameParts(function);
    if (!m_o.LocalExtractDDLPreferencesRec().ExtractDDLSchemaName) {
        QStringList quoted;
        for (const QString& p : parts)
            quoted << QuoteOracleName(p);
        return quoted.join(QLatin1Char('.'));
    }
    QString owner, package, name;
    if (parts.size() == 3) {
        owner = parts.at(0);
        package = parts.at(1);
        name = parts.at(2);
    } else if (parts.size() == 1) {
        owner = m_o.SourceObjectOwner();
        name = parts.at(0);
    } else if (parts.size() == 2) {
        auto q = m_o.NewQuery();
        q->SQL() << QStringLiteral("SELECT 1");
        if (!m_o.OwnerIsLogonSchema(m_o.SourceObjectOwner())) {
            q->SQL() << QStringLiteral("FROM SYS.") + m_o.SysViewPrefix() + QStringLiteral("_OBJECTS AO, ALL_ARGUMENTS AA")
                     << QStringLiteral("WHERE AO.OWNER = :OWNER AND");
            bindText(*q, QStringLiteral("OWNER"), m_o.SourceObjectOwner());
        } else {
            q->SQL() << QStringLiteral("FROM SYS.USER_OBJECTS AO, USER_ARGUMENTS AA") << QStringLiteral("WHERE");
        }
        q->SQL() << QStringLiteral("AO.OBJECT_NAME = :PACKAGE_NAME AND") << QStringLiteral("AO.OBJECT_TYPE = 'PACKAGE' AND")
                 << QStringLiteral("AA.OBJECT_ID = AO.OBJECT_ID AND") << QStringLiteral("AA.OBJECT_NAME = :OBJECT_NAME AND")
                 << QStringLiteral("AA.POSITION = 0 AND") << QStringLiteral("AA.DATA_LEVEL = 0");
        bindText(*q, QStringLiteral("PACKAGE_NAME"), parts.at(0));
        bindText(*q, QStringLiteral("OBJECT_NAME"), parts.at(1));
        q->Execute();
        if (!q->Eof()) {
            owner = m_o.SourceObjectOwner();
            package = parts.at(0);
        } else {
            owner = parts.at(0);
        }
        name = parts.at(1);
    } else {
        RaiseAppError(aekUnexpectedError);
    }
    return QuoteOracleName(owner == m_o.SourceObjectOwner() ? m_o.ObjectOwner() : owner) + QLatin1Char('.') +
           (package.isEmpty() ? QString() : QuoteOracleName(package) + QLatin1Char('.')) + QuoteOracleName(name);
}

QString OperatorReader::bareFunctionName(const QString& function)
{
    const QStringList parts = function.split(QLatin1Char('.'));
    QString name;
    if (parts.size() == 3 || parts.size() == 2)
        name = parts.last();
    else if (parts.size() == 1)
        name = QuoteOracleName(parts.first());
    else
        RaiseAppError(aekUnexpectedError);
    return IsQuotedName(name) ? name.mid(1).chopped(1) : name;
}

void OperatorReader::read()
{
    if (!creates(m_o, m_args))
        return;
    DDLWaitCursor cursor(m_o.ChangeCursor());
    const bool schemaName = m_o.LocalExtractDDLPreferencesRec().ExtractDDLSchemaName;
    auto q = m_o.NewQuery();
    q->SQL() << QStringLiteral("SELECT OB.BINDING#, OB.FUNCTION_NAME, OB.RETURN_SCHEMA, OB.RETURN_TYPE, "
                               "OB.IMPLEMENTATION_TYPE_SCHEMA, OB.IMPLEMENTATION_TYPE, OA.ARGUMENT_TYPE,")
             << (m_o.TargetOracleVersion() >= QLatin1String("9.2") ? QStringLiteral("OB.PROPERTY")
                                                                     : QStringLiteral("NULL PROPERTY"));
    if (!m_o.OwnerIsLogonSchema(m_o.SourceObjectOwner())) {
        const QString p = m_o.SysViewPrefix();
        q->SQL() << QStringLiteral("FROM SYS.") + p + QStringLiteral("_OPBINDINGS OB, SYS.") + p + QStringLiteral("_OPARGUMENTS OA")
                 << QStringLiteral("WHERE OB.OWNER = :OWNER AND") << QStringLiteral("OA.OWNER = :OWNER AND")
                 << QStringLiteral("OA.OPERATOR_NAME = :OBJECT_NAME AND");
        bindText(*q, QStringLiteral("OWNER"), m_o.SourceObjectOwner());
    } else {
        q->SQL() << QStringLiteral("FROM SYS.USER_OPBINDINGS OB, SYS.USER_OPARGUMENTS OA")
                 << QStringLiteral("WHERE OA.OPERATOR_NAME = :OBJECT_NAME AND");
    }
    q->SQL() << QStringLiteral("OB.OPERATOR_NAME = :OBJECT_NAME AND") << QStringLiteral("OB.BINDING# = OA.BINDING#")
             << QStringLiteral("ORDER BY OB.BINDING#, OA.POSITION");
    bindText(*q, QStringLiteral("OBJECT_NAME"), m_o.ObjectName());
    q->Execute();
    if (q->Eof())
        return;
    struct Binding {
        int number = 0;
        QString function, returnSchema, returnType, typeSchema, type;
        QStringList arguments;
    };
    QList<Binding> bindings;
    for (; !q->Eof(); q->Next()) {
        const int number = q->FieldAsString(0).toInt();
        if (bindings.isEmpty() || bindings.last().number != number)
            bindings.append({number, q->FieldAsString(1), q->FieldAsString(2), q->FieldAsString(3), q->FieldAsString(4),
                             q->FieldAsString(5), {}});
        bindings.last().arguments << q->FieldAsString(6);
    }
    q.reset();
    m_o.AddPrompt(m_o.ObjectType(), m_o.ObjectOwner(), m_o.ObjectName(), QString(), QString(), &m_lines,
                  TDDLAction::daCreateObject);
    m_lines << m_args.head + (schemaName ? QuoteOracleName(m_o.ObjectOwner()) + QLatin1Char('.') : QString()) +
                   QuoteOracleName(m_o.ObjectName());
    m_lines << QStringLiteral("  BINDING");
    QStringList summary;
    for (qsizetype i = 0; i < bindings.size(); ++i) {
        const Binding& b = bindings.at(i);
        const QString arguments = b.arguments.join(QStringLiteral(", "));
        m_lines << QStringLiteral("    (") + arguments + QStringLiteral(") RETURN ") +
                       (b.returnSchema.isEmpty() ? QString() : b.returnSchema + QLatin1Char('.')) + b.returnType;
        bindingContext(b.number, b.typeSchema, b.type);
        m_lines << QStringLiteral("  USING ") + functionNameForSQL(b.function) +
                       (i + 1 < bindings.size() ? QStringLiteral(",") : QString());
        const QString returnOwner =
            schemaName && !b.returnSchema.isEmpty()
                ? (b.returnSchema == m_o.SourceObjectOwner() ? m_o.ObjectOwner() : b.returnSchema) + QLatin1Char('.')
                : QString();
        summary << QLatin1Char('(') + arguments + QStringLiteral(") RETURN ") + returnOwner + b.returnType + m_summary +
                       QStringLiteral(" USING ") + (schemaName ? b.function : bareFunctionName(b.function));
    }
    m_o.AddMigrateNode(nullptr, QStringLiteral("BINDING"), summary.join(QStringLiteral(", ")),
                       QStringLiteral("operator bindings"), QString(), false, false);
    if (m_args.appendSlash)
        TObjectDDL::AppendSlash(&m_lines, false);
}

} // namespace

void ReadRules(TObjectDDL& object, const ReaderArgs& args)
{
    rule(object, args);
}

void ReadRuleSets(TObjectDDL& object, const ReaderArgs& args)
{
    ruleSet(object, args);
}

void ReadEvaluationContexts(TObjectDDL& object, const ReaderArgs& args)
{
    evaluationContext(object, args);
}

void ReadSQLTranslationProfiles(TObjectDDL& object, const ReaderArgs& args)
{
    translationProfile(object, args);
}

void ReadOperators(TObjectDDL& object, const ReaderArgs& args)
{
    OperatorReader(object, args).read();
}

} // namespace tw::ddlreaders

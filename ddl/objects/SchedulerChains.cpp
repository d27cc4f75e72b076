// Scheduler chains: the chain, its steps with their attributes, its rules.
#include "common/OracleNames.h"
#include "ddl/objects/SchedulerParts.h"
#include "ddl/objects/TableParts.h"

namespace tw::ddlreaders {

namespace {

void chainQuery(TObjectDDL& o, OracleQuery& q, const QString& view, const QString& order)
{
    q.SQL() << QStringLiteral("SELECT * ");
    fromOwnerView(o, q, view);
    q.SQL() << QStringLiteral("CHAIN_NAME = :CHAIN_NAME");
    if (!order.isEmpty())
        q.SQL() << order;
    bindText(q, QStringLiteral("CHAIN_NAME"), o.ObjectName());
    q.Execute();
}

QString joined(const QStringList& call)
{
    return call.join(QStringLiteral("\r\n"));
}

class ChainReader {
public:
    ChainReader(TObjectDDL& o, const ReaderArgs& args) : m_o(o), m_args(args), m_lines(args.lines) {}

    void read();

private:
    // Result: the chain was found and its call written.
    bool chain();
    void steps();
    void step(const OracleQuery& q);
    void attribute(const QString& s, const QString& attribute, const QString& value, bool charValue, bool written,
                   const QString& description, bool recreate);
    void rules();
    // An Oracle error of one query: passed over (reported) or raised again.
    template <typename F>
    bool guarded(F f)
    {
        try {
            f();
            return true;
        } catch (const EOracleError& e) {
            handleOracleError(e, m_args.migrate, true);
            return false;
        }
    }

    TObjectDDL& m_o;
    const ReaderArgs& m_args;
    QStringList* m_lines;
    QString m_n;
    bool m_enabled = false;
    bool m_userRuleSet = false;
};

void ChainReader::read()
{
    bool found = false;
    if (!guarded([&] { found = chain(); }) || !found)
        return;
    guarded([&] { steps(); });
    if (!m_userRuleSet)
        guarded([&] { rules(); });
    if (m_enabled) {
        const QString line = BuildSchedulerEnable(m_n);
        m_lines->append(QString());
        m_lines->append(line);
        m_o.AddMigrateNode(nullptr, QStringLiteral("ENABLED"), QStringLiteral("TRUE"), QStringLiteral("enabled"), line,
                           true, false);
    } else {
        m_o.AddMigrateNode(nullptr, QStringLiteral("ENABLED"), QStringLiteral("FALSE"), QStringLiteral("enabled"),
                           BuildSchedulerDisable(m_n, m_o.LocalExtractDDLPreferencesRec().ExtractDDLSchedulerForce),
                           true, false);
    }
    m_lines->append(QStringLiteral("END; "));
    if (m_args.appendSlash)
        TObjectDDL::AppendSlash(m_lines, false);
}

bool ChainReader::chain()
{
    auto q = m_o.NewQuery();
    chainQuery(m_o, *q, QStringLiteral("SCHEDULER_CHAINS"), QString());
    if (q->Eof())
        return false;
    m_n = ownedName(m_o);
    m_enabled = q->FieldAsString(QStringLiteral("ENABLED")) != u"FALSE";
    m_userRuleSet = q->FieldAsString(QStringLiteral("USER_RULE_SET")) == u"TRUE";
    const QString ruleSet = m_userRuleSet ? QualifiedOracleName(q->FieldAsString(QStringLiteral("RULE_SET_OWNER")),
                                                                q->FieldAsString(QStringLiteral("RULE_SET_NAME")), true)
                                          : QString();
    const QString interval = QStringLiteral("TO_DSINTERVAL('") + q->FieldAsString(QStringLiteral("EVALUATION_INTERVAL")) +
                             QStringLiteral("')");
    const bool noInterval = q->FieldIsNull(QStringLiteral("EVALUATION_INTERVAL"));
    const QString comments = q->FieldAsString(QStringLiteral("COMMENTS"));
    const QString cut = comments.left(kSchedulerCommentLimit);

    AddReferencedObjects(m_o, *m_lines, true, m_args.appendSlash, m_o.SourceObjectOwner(), m_o.ObjectName(),
                         QStringLiteral("CHAIN"));
    m_o.AddPrompt(m_o.ObjectType(), m_o.ObjectOwner(), m_o.ObjectName(), QString(), QString(), m_lines,
                  TDDLAction::daCreateObject);
    m_lines->append(m_args.head + QStringLiteral(" ( "));
    SchedulerBlock b(m_o, m_lines, m_n);
    b.quoted(QStringLiteral("chain_name"), doubled(m_n));
    b.node(QStringLiteral("CHAIN_NAME"), m_n, QStringLiteral("chain name"), QString(), true);
    b.quoted(QStringLiteral("rule_set_name"), doubled(ruleSet));
    b.node(QStringLiteral("RULE_SET_NAME"), ruleSet, QStringLiteral("rule set name"),
           b.setAttribute(QStringLiteral("RULE_SET_NAME"), ruleSet, true), true);
    b.plain(QStringLiteral("evaluation_interval"), noInterval ? QStringLiteral("NULL") : interval);
    b.node(QStringLiteral("EVALUATION_INTERVAL"), interval, QStringLiteral("evaluation interval"),
           b.setAttribute(QStringLiteral("EVALUATION_INTERVAL"), noInterval ? QString() : interval, false));
    b.quoted(QStringLiteral("comments"), doubled(cut));
    b.node(QStringLiteral("COMMENTS"), doubled(cut), QStringLiteral("comments"),
           b.setAttribute(QStringLiteral("COMMENTS"), comments, true));
    b.close();
    return true;
}

void ChainReader::steps()
{
    auto q = m_o.NewQuery();
    chainQuery(m_o, *q, QStringLiteral("SCHEDULER_CHAIN_STEPS"), QStringLiteral("  ORDER BY STEP_NAME"));
    for (; !q->Eof(); q->Next())
        step(*q);
}

void ChainReader::step(const OracleQuery& q)
{
    const auto column = [&q](const char* name) { return q.FieldAsString(QLatin1String(name)); };
    const QString s = column("STEP_NAME");
    const QString type = column("STEP_TYPE");
    const QString timeout = dsInterval(q, QStringLiteral("TIMEOUT"), QStringLiteral("NULL"));
    const QString description = QStringLiteral("step ") + s;
    m_lines->append(QString());
    QStringList call;
    QString value;
    if (type == u"PROGRAM" || type == u"SUBCHAIN") {
        const QString program = QualifiedOracleName(column("PROGRAM_OWNER"), column("PROGRAM_NAME"), true);
        call = BuildSchedulerDefineChainStep(m_n, s, program);
        value = program;
    } else if (type == u"EVENT_SCHEDULE") {
        const QString scheduleName =
            QualifiedOracleName(column("EVENT_SCHEDULE_OWNER"), column("EVENT_SCHEDULE_NAME"), true);
        call = BuildSchedulerDefineChainEventStep(m_n, s, scheduleName, timeout);
        value = scheduleName + column("TIMEOUT");
    } else if (type == u"INLINE_EVENT") {
        QString queueSpec = QualifiedOracleName(column("EVENT_QUEUE_OWNER"), column("EVENT_QUEUE_NAME"), true);
        if (!q.FieldIsNull(QStringLiteral("EVENT_QUEUE_AGENT")))
            queueSpec += QLatin1Char(',') + QuoteOracleName(column("EVENT_QUEUE_AGENT"));
        call = BuildSchedulerDefineChainEventStepByQueue(m_n, s, column("EVENT_CONDITION"), queueSpec, timeout);
        value = column("EVENT_CONDITION") + queueSpec;
    }
    if (!call.isEmpty()) {
        m_lines->append(call);
        m_o.AddMigrateNode(nullptr, QStringLiteral("STEP_") + s, value, description, joined(call), true, false);
    }

    attribute(s, QStringLiteral("PAUSE"), column("PAUSE"), false, true, description + QStringLiteral(" (pause)"), false);
    attribute(s, QStringLiteral("SKIP"), column("SKIP"), false, true, description + QStringLiteral(" (skip)"), false);
    attribute(s, QStringLiteral("RESTART_ON_RECOVERY"), FieldAsStringDef(q, QStringLiteral("RESTART_ON_RECOVERY"), QStringLiteral("FALSE")),
              false, true, description + QStringLiteral(" (restart on recovery)"), false);
    const QString tv = m_o.TargetOracleVersion();
    if (tv >= QLatin1String("B.2")) {
        // A source without the column: the server's default for the new one.
        const bool has = q.HasField(QStringLiteral("RESTART_ON_FAILURE"));
        attribute(s, QStringLiteral("RESTART_ON_FAILURE"), has ? column("RESTART_ON_FAILURE") : QStringLiteral("FALSE"),
                  false, true, description + QStringLiteral(" (restart on failure)"), !has);
    }
    if (tv >= QLatin1String("B.1")) {
        const bool hasCredential = q.HasField(QStringLiteral("CREDENTIAL_NAME"));
        const QString credential =
            hasCredential ? QualifiedOracleName(column("CREDENTIAL_OWNER"), column("CREDENTIAL_NAME"), true) : QString();
        attribute(s, QStringLiteral("CREDENTIAL_NAME"), credential, true, !hasCredential || !credential.isEmpty(),
                  description + QStringLiteral(" (credential)"), false);
        const bool hasDestination = q.HasField(QStringLiteral("DESTINATION"));
        const QString destination = hasDestination ? column("DESTINATION") : QString();
        attribute(s, QStringLiteral("DESTINATION"), destination, true, !hasDestination || !destination.isEmpty(),
                  description + QStringLiteral(" (destination)"), false);
    }
}

void ChainReader::attribute(const QString& s, const QString& attribute, const QString& value, bool charValue,
                            bool written, const QString& description, bool recreate)
{
    const QStringList call = BuildSchedulerAlterChain(m_n, s, attribute, value, charValue);
    if (written) {
        m_lines->append(QString());
        m_lines->append(call);
    }
    m_o.AddMigrateNode(nullptr, QStringLiteral("STEPATTR_") + s + QLatin1Char('_') + attribute, value, description,
                       joined(call), true, recreate);
}

void ChainReader::rules()
{
    auto q = m_o.NewQuery();
    chainQuery(m_o, *q, QStringLiteral("SCHEDULER_CHAIN_RULES"), QStringLiteral("  ORDER BY RULE_NAME"));
    for (; !q->Eof(); q->Next()) {
        const QString ruleName = q->FieldAsString(QStringLiteral("RULE_NAME"));
        const QString condition = q->FieldAsString(QStringLiteral("CONDITION"));
        const QString action = q->FieldAsString(QStringLiteral("ACTION"));
        const QString comments = q->FieldAsString(QStringLiteral("COMMENTS")).left(kSchedulerCommentLimit);
        m_lines->append(QString());
        m_lines->append(BuildSchedulerDefineChainRule(
            m_n, condition, action, QualifiedOracleName(q->FieldAsString(QStringLiteral("RULE_OWNER")), ruleName, true),
            comments));
        m_o.AddMigrateNode(nullptr, QStringLiteral("RULE_") + ruleName, condition + action + comments,
                           QStringLiteral("rule ") + ruleName,
                           joined(BuildSchedulerDefineChainRule(m_n, condition, action, QuoteOracleName(ruleName),
                                                                comments)),
                           true, false);
    }
}

void chain(TObjectDDL& o, const ReaderArgs& args)
{
    ChainReader(o, args).read();
}

} // namespace

void ReadSchedulerChains(TObjectDDL& object, const ReaderArgs& args)
{
    guardedRead(object, args, &chain);
}

} // namespace tw::ddlreaders

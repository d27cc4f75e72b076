// Unified audit policies: CREATE AUDIT POLICY with its sorted clause items,
// the AUDIT statements of its enablings and its comment; in migrate mode a
// node tree whose helper writes ALTER AUDIT POLICY instead of recreating.
#include "common/OracleNames.h"
#include "ddl/DDLHelpers.h"
#include "ddl/PromptsAndDrops.h"
#include "ddl/objects/Readers.h"
#include "ddl/objects/SchedulerParts.h"
#include "ddl/objects/TableParts.h"

#include <algorithm>

namespace tw::ddlreaders {

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QString kPolicyNode = QStringLiteral("AUDIT_POLICY");
const QString kClausesNode = QStringLiteral("AUDIT_POLICY.MAIN_CLAUSES");
const QString kConditionNode = QStringLiteral("AUDIT_POLICY.CONDITION");
const QString kUsersNode = QStringLiteral("AUDIT_POLICY.USERS");

class UnifiedAuditPolicyMigrateHelper : public TCustomMigrateHelper {
public:
    void DoMigrate(TMigrateNode* node, TCompareSide side, TMigrateDDL& ddl, PMigrateInfo info) override;
};

struct ActionInfo {
    QString key;       // the audit option
    QString value;     // the object it applies to
    QString subClause; // the component of a component action
};

void addAction(QList<ActionInfo>& list, const QString& key, const QString& value, const QString& subClause)
{
    list.append({key.trimmed(), value.trimmed(), subClause.trimmed()});
}

class AuditPolicyReader {
public:
    AuditPolicyReader(TObjectDDL& o, const ReaderArgs& args) : m_o(o), m_args(args), m_lines(*args.lines) {}
    void read();

private:
    void outClause(const QString& clause, QList<ActionInfo> list);
    void enablings(bool disableOnly);

    TObjectDDL& m_o;
    const ReaderArgs& m_args;
    QStringList& m_lines;
    TMigrateNodes* m_policy = nullptr;
    TMigrateNodes* m_clauses = nullptr;
};

void AuditPolicyReader::outClause(const QString& clause, QList<ActionInfo> list)
{
    if (list.isEmpty())
        return;
    std::stable_sort(list.begin(), list.end(), [](const ActionInfo& a, const ActionInfo& b) {
        if (a.subClause != b.subClause)
            return a.subClause < b.subClause;
        if (a.value != b.value)
            return a.value < b.value;
        return a.key < b.key;
    });
    QString prefix;
    TMigrateNodes* head = nullptr;
    for (qsizetype i = 0; i < list.size(); ++i) {
        const ActionInfo& item = list.at(i);
        if (i == 0 || item.subClause != list.at(i - 1).subClause) {
            if (!m_clauses)
                m_clauses = m_o.AddMigrateNodes(m_policy, kClausesNode, QString(), QString(), QString(), false, false);
            const QString h = clause + (item.subClause.isEmpty() ? QString() : QLatin1Char(' ') + item.subClause);
            prefix = QStringLiteral("  ") + h + QLatin1Char(' ');
            head = m_o.AddMigrateNodes(m_clauses, h, QString(), QString(), QString(), false, false);
        } else {
            prefix = TStrUtils::Spaces(int(prefix.size()));
        }
        const QString t = item.key + (item.value.isEmpty() ? QString() : QStringLiteral(" ON ") + item.value);
        const bool more = i + 1 < list.size() && list.at(i + 1).subClause == item.subClause;
        m_lines << prefix + t + (more ? QStringLiteral(",") : QString());
        m_o.AddMigrateNode(head, t, QString(), QString(), QString(), false, false);
    }
}

void AuditPolicyReader::enablings(bool disableOnly)
{
    const QString name = QuoteOracleName(m_o.ObjectName());
    auto q = m_o.NewQuery();
    q->SQL() << QStringLiteral("SELECT 0, USER_NAME,") << QStringLiteral("       ENABLED_OPT, SUCCESS, FAILURE")
             << QStringLiteral("FROM AUDIT_UNIFIED_ENABLED_POLICIES P") << QStringLiteral("WHERE POLICY_NAME = :OBJECT_NAME")
             << QStringLiteral("  AND USER_NAME = 'ALL USERS'") << QStringLiteral("UNION ALL")
             << QStringLiteral("SELECT 1, rtrim(xmlagg(xmlelement(e, user_name, ', ').extract('//text()')), ', ') user_name,")
             << QStringLiteral("       ENABLED_OPT, SUCCESS, FAILURE") << QStringLiteral("FROM AUDIT_UNIFIED_ENABLED_POLICIES P")
             << QStringLiteral("WHERE POLICY_NAME = :OBJECT_NAME") << QStringLiteral("  AND USER_NAME <> 'ALL USERS'")
             << QStringLiteral("GROUP BY ENABLED_OPT, SUCCESS, FAILURE")
             << QStringLiteral("ORDER BY 1, SUCCESS desc, FAILURE desc, 2");
    bindText(*q, QStringLiteral("OBJECT_NAME"), m_o.ObjectName());
    q->Execute();
    QStringList statements;
    QStringList users;
    for (; !q->Eof(); q->Next()) {
        const QString user = q->FieldAsString(QStringLiteral("USER_NAME"));
        statements << (disableOnly ? QStringLiteral("NOAUDIT POLICY ") : QStringLiteral("AUDIT POLICY ")) + name;
        if (user != u"ALL USERS") {
            statements << (disableOnly ? QStringLiteral("  BY ") + user
                                       : QStringLiteral("  ") + q->FieldAsString(QStringLiteral("ENABLED_OPT")) +
                                             QLatin1Char(' ') + user);
            users << user;
        } else {
            users << QString();
        }
        if (!disableOnly) {
            if (q->FieldAsString(QStringLiteral("SUCCESS")) == u"NO")
                statements << QStringLiteral("  WHENEVER NOT SUCCESSFUL");
            if (q->FieldAsString(QStringLiteral("FAILURE")) == u"NO")
                statements << QStringLiteral("  WHENEVER SUCCESSFUL");
        }
        TObjectDDL::AppendSlash(&statements, false);
    }
    if (statements.isEmpty())
        return;
    m_lines << statements;
    QStringList cut = statements;
    for (QString& l : cut)
        if (l.startsWith(QLatin1String("AUDIT POLICY ")))
            l = QStringLiteral("AUDIT POLICY ");
    if (TMigrateNode* n = m_o.AddMigrateNode(m_policy, kUsersNode, cut.join(kCrLf), QString(), QString(), false, false))
        n->fvExFields = users;
}

void AuditPolicyReader::read()
{
    if (!m_o.LocalExtractDDLPreferencesRec().ExtractDDLCreate || !m_args.lines)
        return;
    DDLWaitCursor cursor(m_o.ChangeCursor());
    if (TMigrateNode* node = m_o.AddMigrateNode(nullptr, kPolicyNode, QString(), QString(), QString(), false, false)) {
        node->fvMigrateHelper = std::make_unique<UnifiedAuditPolicyMigrateHelper>();
        m_policy = node->CreateChildren();
    }
    const bool disableOnly = m_o.Options().contains(TObjectDDL::TOption::DisableUnifiedAuditPolicyOnly);
    auto q = m_o.NewQuery();
    q->SQL() << QStringLiteral("SELECT POLICY_NAME, AUDIT_CONDITION, CONDITION_EVAL_OPT, AUDIT_OPTION,")
             << QStringLiteral("       AUDIT_OPTION_TYPE, OBJECT_SCHEMA, OBJECT_NAME, OBJECT_TYPE, COMMON")
             << QStringLiteral("FROM AUDIT_UNIFIED_POLICIES P") << QStringLiteral("WHERE POLICY_NAME = :OBJECT_NAME");
    bindText(*q, QStringLiteral("OBJECT_NAME"), m_o.ObjectName());
    q->Execute();
    if (!q->Eof() && !disableOnly) {
        m_o.AddPrompt(m_o.ObjectType(), QString(), m_o.ObjectName(), QString(), QString(), &m_lines,
                      TDDLAction::daCreateObject);
        // Quoted as needed: a name holding a quote still gives a statement that parses.
        m_lines << QStringLiteral("CREATE AUDIT POLICY ") + QuoteOracleName(m_o.ObjectName());
        QString condition, evaluate;
        const QString auditCondition = q->FieldAsString(QStringLiteral("AUDIT_CONDITION"));
        if (auditCondition.trimmed() != u"NONE") {
            condition = QLatin1Char('\'') + doubled(auditCondition) + QLatin1Char('\'');
            evaluate = QStringLiteral("EVALUATE PER ") + q->FieldAsString(QStringLiteral("CONDITION_EVAL_OPT"));
        }
        QList<ActionInfo> privileges, actions, components, roles;
        for (; !q->Eof(); q->Next()) {
            const QString type = q->FieldAsString(QStringLiteral("AUDIT_OPTION_TYPE"));
            const QString option = q->FieldAsString(QStringLiteral("AUDIT_OPTION"));
            const QString objectType = q->FieldAsString(QStringLiteral("OBJECT_TYPE"));
            const QString objectName = q->FieldAsString(QStringLiteral("OBJECT_NAME"));
            if (type.trimmed() == u"STANDARD ACTION") {
                addAction(actions, option, QString(), QString());
            } else if (type.trimmed() == u"OBJECT ACTION") {
                if (objectType == u"DIRECTORY" || objectType == u"MINING MODEL")
                    addAction(actions, option, objectType + QLatin1Char(' ') + QuoteOracleName(objectName), QString());
                else
                    addAction(actions, option,
                              QualifiedOracleName(q->FieldAsString(QStringLiteral("OBJECT_SCHEMA")), objectName, true),
                              QString());
            } else if (type.contains(QLatin1String("ACTION"))) {
                const QString object = QuoteOracleName(objectName);
                addAction(components, option, object == u"NONE" ? QString() : object,
                          type.trimmed().section(QLatin1Char(' '), 0, 0));
            } else if (type == u"SYSTEM PRIVILEGE") {
                addAction(privileges, option, QString(), QString());
            } else if (type == u"ROLE PRIVILEGE") {
                addAction(roles, option, QString(), QString());
            }
        }
        outClause(QStringLiteral("PRIVILEGES"), privileges);
        outClause(QStringLiteral("ACTIONS"), actions);
        outClause(QStringLiteral("ACTIONS COMPONENT ="), components);
        outClause(QStringLiteral("ROLES"), roles);
        if (!condition.isEmpty()) {
            m_lines << QStringLiteral("  WHEN ") + condition << QStringLiteral("  ") + evaluate;
            m_o.AddMigrateNode(m_policy, kConditionNode, condition + kCrLf + QStringLiteral("  ") + evaluate, QString(),
                               QString(), false, false);
        }
        if (m_args.appendSlash)
            TObjectDDL::AppendSlash(&m_lines, false);
    }
    q.reset();
    enablings(disableOnly);
    if (!disableOnly)
        AddObjectComments(m_o, m_lines, nullptr);
}

// ---- migration -------------------------------------------------------------------

void UnifiedAuditPolicyMigrateHelper::DoMigrate(TMigrateNode* node, TCompareSide side, TMigrateDDL& ddl,
                                                PMigrateInfo info)
{
    if (!node->fvChildren || side != TCompareSide::Left || !info || !info->NodesSides[0] || !info->NodesSides[1])
        return;
    const QString name = info->MigrateParams ? info->MigrateParams->ObjectName : QString();
    const QString target = info->MigrateParams ? info->MigrateParams->TargetOracleVersion : QString();
    const auto addPrompt = [&](TDDLAction action) {
        if (!info->PreferencesRec)
            return;
        const QString p = TDeprecated::GetPrompt(*info->PreferencesRec, ttUnifiedAuditPolicy, QString(), name, QString(),
                                                 name, action, target);
        if (!p.isEmpty())
            ddl.Append(p + kCrLf);
    };
    bool altering = false;
    const auto startAlter = [&] {
        if (altering)
            return;
        altering = true;
        addPrompt(TDDLAction::daAlter);
        ddl.Append(QStringLiteral("ALTER AUDIT POLICY ") + QuoteOracleName(name) + kCrLf);
    };

    for (int s = 0; s < 2; ++s) {
        TMigrateNode* clauses = info->NodesSides[s]->FindInDepth(kClausesNode);
        if (!clauses || !clauses->fvChildren)
            continue;
        QString verb = s == 0 ? QStringLiteral("  ADD") : QStringLiteral("  DROP");
        bool sideWritten = false;
        for (int h = 0; h < clauses->fvChildren->Count(); ++h) {
            TMigrateNode* head = clauses->fvChildren->At(h);
            if (!head->fvChildren)
                continue;
            bool headWritten = false;
            QString continuation;
            for (int i = 0; i < head->fvChildren->Count(); ++i) {
                TMigrateNode* item = head->fvChildren->At(i);
                if (item->fvMigrateStatus != TMigrateStatus::Different)
                    continue;
                item->fvMigrateStatus = TMigrateStatus::Migrated;
                if (headWritten) {
                    ddl.Append(QLatin1Char(',') + kCrLf + continuation);
                } else {
                    startAlter();
                    if (sideWritten)
                        verb = TStrUtils::Spaces(int(verb.size()));
                    const QString start = verb + QLatin1Char(' ') + head->fvFieldName + QLatin1Char(' ');
                    ddl.Append(start);
                    continuation = TStrUtils::Spaces(int(start.size()));
                    headWritten = sideWritten = true;
                }
                ddl.Append(item->fvFieldName);
            }
            if (headWritten)
                ddl.Append(kCrLf);
        }
    }

    // The condition: the left one, or DROP when only the right one has one.
    QString condition;
    if (TMigrateNode* left = info->NodesSides[0]->FindInDepth(kConditionNode)) {
        if (left->fvMigrateStatus == TMigrateStatus::Different) {
            left->fvMigrateStatus = TMigrateStatus::Migrated;
            condition = left->fvFieldValue;
        }
    } else if (TMigrateNode* right = info->NodesSides[1]->FindInDepth(kConditionNode)) {
        if (right->fvMigrateStatus == TMigrateStatus::Different) {
            right->fvMigrateStatus = TMigrateStatus::Migrated;
            condition = QStringLiteral("DROP");
        }
    }
    if (!condition.isEmpty()) {
        startAlter();
        ddl.Append(QStringLiteral("  CONDITION ") + condition + kCrLf);
    }
    if (altering)
        ddl.Append(QStringLiteral("/") + kCrLf);

    // Enablings: the right side's switched off, then the left side's switched on.
    const QString quotedName = QuoteOracleName(name);
    TMigrateNode* rightUsers = info->NodesSides[1]->FindInDepth(kUsersNode);
    if (rightUsers && rightUsers->fvMigrateStatus == TMigrateStatus::Different) {
        rightUsers->fvMigrateStatus = TMigrateStatus::Migrated;
        const QStringList& entries = rightUsers->fvExFields;
        for (qsizetype i = 0; i < entries.size(); ++i) {
            if (i > 0 && !entries.at(i).isEmpty() && !entries.at(i - 1).isEmpty()) {
                ddl.Append(QStringLiteral(", ") + entries.at(i));
                continue;
            }
            if (i > 0)
                ddl.Append(kCrLf + QStringLiteral("/") + kCrLf);
            else
                addPrompt(TDDLAction::daDisableObject);
            ddl.Append(QStringLiteral("NOAUDIT POLICY ") + quotedName);
            if (!entries.at(i).isEmpty())
                ddl.Append(kCrLf + QStringLiteral("  BY ") + entries.at(i));
        }
        if (!entries.isEmpty())
            ddl.Append(kCrLf + QStringLiteral("/") + kCrLf);
    }
    TMigrateNode* leftUsers = info->NodesSides[0]->FindInDepth(kUsersNode);
    if (leftUsers && leftUsers->fvMigrateStatus == TMigrateStatus::Different) {
        leftUsers->fvMigrateStatus = TMigrateStatus::Migrated;
        if (!leftUsers->fvFieldValue.isEmpty()) {
            addPrompt(TDDLAction::daEnableObject);
            QStringList lines = leftUsers->fvFieldValue.split(kCrLf);
            for (QString& l : lines)
                if (l.startsWith(QLatin1String("AUDIT POLICY ")))
                    l = QStringLiteral("AUDIT POLICY ") + quotedName + l.mid(13);
            ddl.Append(lines.join(kCrLf) + kCrLf);
        }
    }

    // The comment: the left one, or an empty one when only the right side has one.
    TMigrateNode* comment = nullptr;
    QString value;
    if (TMigrateNode* left = info->NodesSides[0]->FindInDepth(QStringLiteral("COMMENT"))) {
        if (left->fvMigrateStatus == TMigrateStatus::Different) {
            comment = left;
            value = left->fvFieldValue;
        }
    } else if (TMigrateNode* right = info->NodesSides[1]->FindInDepth(QStringLiteral("COMMENT"))) {
        if (right->fvMigrateStatus == TMigrateStatus::Different)
            comment = right;
    }
    if (comment) {
        comment->fvMigrateStatus = TMigrateStatus::Migrated;
        addPrompt(TDDLAction::daCreateObjectComments);
        ddl.Append(QStringLiteral("COMMENT ON AUDIT POLICY %1 IS '%2'").arg(quotedName, value) + kCrLf +
                   QStringLiteral("/") + kCrLf);
    }
}

} // namespace

void ReadUnifiedAuditPolicies(TObjectDDL& object, const ReaderArgs& args)
{
    AuditPolicyReader(object, args).read();
}

} // namespace tw::ddlreaders

#include "ddl/clauses/CustomClause.h"

#include "common/DDLText.h"
#include "ddl/MigrateModel.h"
#include "oracle/OracleSession.h"

namespace tw {

void TCustomOracleClause::TWhereClauseList::AppendClause(OracleQuery& query) const
{
    for (const QString& line : *this) {
        const QString text = clause::TrimmedLeft(line);
        if (text.toUpper().startsWith(QLatin1String("AND ")))
            query.SQL() << QStringLiteral("  ") + text;
        else
            query.SQL() << QStringLiteral("  AND ") + text;
    }
    for (const auto& b : m_binds)
        clause::BindString(query, b.first, b.second);
}

bool TCustomOracleClause::TAttributeParams::GetValue(const OracleQuery& query, const QString& fieldName,
                                                     QString& value) const
{
    const int index = query.FieldIndex(FieldPrefix + fieldName);
    if (index < 0) {
        value.clear();
        return false;
    }
    value = query.FieldAsString(index);
    return true;
}

bool TCustomOracleClause::TAttributeParams::GetValueArr(const OracleQuery& query, const QStringList& fieldNames,
                                                        QString& value) const
{
    for (const QString& name : fieldNames)
        if (GetValue(query, name, value))
            return true;
    value.clear();
    return false;
}

void TCustomOracleClause::TSpecBuilder::Add(int level, const TVariants& variants, bool required)
{
    m_specs.append({level, variants, required});
}

void TCustomOracleClause::TSpecBuilder::emitCombinations(int index, const QString& prefix, QStringList& items) const
{
    if (index >= m_specs.size()) {
        items << prefix;
        return;
    }
    const TSpecInfo& s = m_specs.at(index);
    if (!s.Required) {
        int next = index + 1;
        while (next < m_specs.size() && m_specs.at(next).Level > s.Level)
            ++next;
        emitCombinations(next, prefix, items);
    }
    for (const QString& v : s.Variants)
        emitCombinations(index + 1, prefix.isEmpty() ? v : prefix + QLatin1Char(' ') + v, items);
}

void TCustomOracleClause::TSpecBuilder::Build(QStringList& items)
{
    emitCombinations(0, QString(), items);
    Clear();
}

TCustomOracleClause::TCustomOracleClause(TObjectDDL& objectDDL) : m_objectDDL(objectDDL) {}

void TCustomOracleClause::Clear()
{
    m_whereClauses.clear();
    m_prepared = false;
}

void TCustomOracleClause::Prepare()
{
    if (m_prepared)
        return;
    DoPrepare();
    m_prepared = true;
}

QString TCustomOracleClause::FramingParentheses(const QString& params, TObjectType objectType)
{
    return tw::FramingParentheses(params, objectType);
}

namespace {

QString dequoted(const QString& part)
{
    if (part.size() >= 2 && part.startsWith(QLatin1Char('"')) && part.endsWith(QLatin1Char('"')))
        return part.mid(1, part.size() - 2).replace(QStringLiteral("\"\""), QStringLiteral("\""));
    return part;
}

} // namespace

bool TCustomOracleClause::DecodeFullNativeObjectName(const QString& fullName, QString& owner, QString& name,
                                                     bool canNameOnly)
{
    owner.clear();
    name.clear();
    if (fullName.isEmpty())
        return false;
    QStringList parts;
    QString current;
    bool quoted = false;
    for (QChar c : fullName) {
        if (c == u'"')
            quoted = !quoted;
        if (c == u'.' && !quoted) {
            parts << current;
            current.clear();
        } else {
            current += c;
        }
    }
    parts << current;
    if (parts.size() >= 2) {
        owner = dequoted(parts.at(0));
        name = dequoted(parts.at(1));
        return true;
    }
    if (!canNameOnly)
        return false;
    name = dequoted(parts.at(0));
    return true;
}

namespace clause {

void BindString(OracleQuery& query, const QString& name, const QString& value)
{
    query.DeclareVariable(name, OracleVarType::String);
    query.SetVariable(name, value);
}

void AppendKeyCondition(OracleQuery& query, const QString& name, const QString& value)
{
    query.SQL() << QStringLiteral("  AND %1 = :%1").arg(name);
    BindString(query, name, value);
}

bool IsWholeNumberAtLeast(const QString& text, qint64 minimum)
{
    bool ok = false;
    const qint64 v = text.trimmed().toLongLong(&ok);
    return ok && v >= minimum;
}

QString TrimmedLeft(const QString& line)
{
    qsizetype i = 0;
    while (i < line.size() && line.at(i) == u' ')
        ++i;
    return line.mid(i);
}

void AppendNamedAttribute(TMigrateDDL& ddl, const QString& name, TMigrateNodes* left, TMigrateNodes* right,
                          TMigrateInfo* info, int indent)
{
    TMigrateNode* l = left ? left->Find(name) : nullptr;
    TMigrateNode* r = right ? right->Find(name) : nullptr;
    if ((!l && !r) || (l && r && l->fvFieldValue == r->fvFieldValue))
        return;
    TMigrateNode* n = l ? l : r;
    ddl.Append(QStringLiteral("\r\n") + QString(qMax(0, indent), QLatin1Char(' ')) + name + QLatin1Char(' ') +
               n->fvFieldValue);
    if (info) {
        info->AddDiffersBy(n);
        if (n->fvRecreate)
            info->SetNeedRecreate();
    }
}

} // namespace clause
} // namespace tw

#include "oracle/OracleSession.h"

namespace tw {

namespace {

QString variableKey(const QString& name)
{
    QString key = name.startsWith(QLatin1Char(':')) ? name.mid(1) : name;
    for (QChar& c : key)
        c = c.toUpper();
    return key;
}

bool isPlaceholderChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'$' || c == u'#';
}

} // namespace

QString OracleQuery::ExecutableSQLText() const
{
    const QString sql = SQLText();
    bool any = false;
    for (const OracleVariable& v : m_variables)
        any = any || (!IsBind(v) && v.assigned);
    if (!any)
        return sql;
    QString out;
    out.reserve(sql.size());
    enum { Code, Literal, Quoted, LineComment, BlockComment } st = Code;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql.at(i);
        const QChar next = i + 1 < sql.size() ? sql.at(i + 1) : QChar();
        switch (st) {
        case Literal:
            if (c == u'\'')
                st = Code;
            break;
        case Quoted:
            if (c == u'"')
                st = Code;
            break;
        case LineComment:
            if (c == u'\n')
                st = Code;
            break;
        case BlockComment:
            if (c == u'*' && next == u'/') {
                out += c;
                out += next;
                st = Code;
                ++i;
                continue;
            }
            break;
        case Code:
            if (c == u'\'')
                st = Literal;
            else if (c == u'"')
                st = Quoted;
            else if (c == u'-' && next == u'-')
                st = LineComment;
            else if (c == u'/' && next == u'*')
                st = BlockComment;
            else if (c == u':' && next.isLetter()) {
                qsizetype e = i + 1;
                while (e < sql.size() && isPlaceholderChar(sql.at(e)))
                    ++e;
                const int v = variableIndex(sql.mid(i + 1, e - i - 1));
                if (v >= 0 && !IsBind(m_variables.at(v)) && m_variables.at(v).assigned) {
                    out += m_variables.at(v).value.toString();
                    i = e - 1;
                    continue;
                }
                out += sql.mid(i, e - i);
                i = e - 1;
                continue;
            }
            break;
        }
        out += c;
    }
    return out;
}

int OracleQuery::variableIndex(const QString& name) const
{
    const QString key = variableKey(name);
    for (int i = 0; i < m_variables.size(); ++i)
        if (m_variables.at(i).name == key)
            return i;
    return -1;
}

void OracleQuery::Describe()
{
    throw EOracleError(0, QStringLiteral("This session cannot describe a statement without running it"));
}

void OracleQuery::DeclareVariable(const QString& name, OracleVarType type)
{
    const int i = variableIndex(name);
    if (i >= 0) {
        m_variables[i].type = type;
        return;
    }
    m_variables.append({variableKey(name), type, QVariant()});
}

void OracleQuery::SetVariable(const QString& name, const QVariant& value)
{
    const int i = variableIndex(name);
    if (i < 0)
        throw EOracleError(0, QStringLiteral("Variable %1 is not declared").arg(name));
    m_variables[i].value = value;
    m_variables[i].assigned = true;
}

QVariant OracleQuery::GetVariable(const QString& name) const
{
    const int i = variableIndex(name);
    return i < 0 ? QVariant() : m_variables.at(i).value;
}

int OracleQuery::FieldIndex(const QString& name) const
{
    for (int i = 0; i < FieldCount(); ++i)
        if (FieldName(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QVariant OracleQuery::Field(const QString& name) const
{
    const int i = FieldIndex(name);
    if (i < 0)
        throw EOracleError(0, QStringLiteral("Field %1 does not exist").arg(name));
    return Field(i);
}

QString OracleQuery::FieldAsString(const QString& name) const
{
    const QVariant v = Field(name);
    return v.isNull() ? QString() : v.toString();
}

QString OracleQuery::FieldAsString(int index) const
{
    const QVariant v = Field(index);
    return v.isNull() ? QString() : v.toString();
}

void OracleSession::SetModule(const QString& module, const QString& action)
{
    auto q = NewQuery();
    q->SQL() << QStringLiteral("BEGIN DBMS_APPLICATION_INFO.SET_MODULE(:MODULE_NAME, :ACTION_NAME); END;");
    q->DeclareVariable(QStringLiteral("MODULE_NAME"), OracleVarType::String);
    q->DeclareVariable(QStringLiteral("ACTION_NAME"), OracleVarType::String);
    q->SetVariable(QStringLiteral("MODULE_NAME"), module);
    q->SetVariable(QStringLiteral("ACTION_NAME"), action);
    q->Execute();
}

void OracleSession::Commit()
{
    auto q = NewQuery();
    q->SQL() << QStringLiteral("COMMIT");
    q->Execute();
}

void OracleSession::Rollback()
{
    auto q = NewQuery();
    q->SQL() << QStringLiteral("ROLLBACK");
    q->Execute();
}

int OracleQuery::FieldAsInteger(const QString& name) const
{
    return int(FieldAsInt64(name));
}

qint64 OracleQuery::FieldAsInt64(const QString& name) const
{
    const QVariant v = Field(name);
    if (v.isNull())
        return 0;
    bool ok = false;
    const qint64 n = v.toString().trimmed().toLongLong(&ok);
    if (ok)
        return n;
    const double d = v.toString().trimmed().toDouble(&ok);
    return ok ? qint64(d) : 0;
}

double OracleQuery::FieldAsFloat(const QString& name) const
{
    const QVariant v = Field(name);
    return v.isNull() ? 0.0 : v.toString().trimmed().toDouble();
}

QDateTime OracleQuery::FieldAsDate(const QString& name) const
{
    const QVariant v = Field(name);
    if (v.isNull())
        return {};
    if (v.metaType().id() == QMetaType::QDateTime)
        return v.toDateTime();
    return QDateTime::fromString(v.toString().trimmed(), Qt::ISODate);
}

} // namespace tw

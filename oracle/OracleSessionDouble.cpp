#include "oracle/OracleSessionDouble.h"

namespace tw {

namespace {

QString squeezed(const QString& sql)
{
    return sql.simplified();
}

bool isNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'$' || c == u'#';
}

} // namespace

class OracleQueryDouble : public OracleQuery {
public:
    explicit OracleQueryDouble(OracleSessionDouble& session) : m_session(session) {}

    void Execute() override
    {
        m_columns.clear();
        m_rows.clear();
        m_row = 0;
        if (!m_session.m_connected)
            throw EOracleError(3114, QStringLiteral("ORA-03114: not connected to ORACLE"));
        const QString sql = SQLText();
        const QStringList used = OracleSessionDouble::placeholders(sql);
        QVariantMap binds;
        for (const OracleVariable& v : Variables()) {
            if (!used.contains(v.name))
                throw EOracleError(1036, QStringLiteral("ORA-01036: illegal variable name/number"));
            binds.insert(v.name, v.value);
        }
        for (const QString& name : used) {
            const int i = variableIndex(name);
            if (i < 0 || !Variables().at(i).assigned)
                throw EOracleError(1008, QStringLiteral("ORA-01008: not all variables bound"));
        }
        m_session.m_executions.append({sql, binds});
        const auto* answer = m_session.findAnswer(sql, binds);
        if (!answer)
            return;
        if (answer->isError)
            throw EOracleError(answer->errorCode, answer->message);
        m_columns = answer->columns;
        m_rows = answer->rows;
    }

    bool Eof() const override { return m_row >= m_rows.size(); }
    void Next() override
    {
        if (m_row < m_rows.size())
            ++m_row;
    }
    int FieldCount() const override { return int(m_columns.size()); }
    QString FieldName(int index) const override { return m_columns.value(index); }
    QVariant Field(int index) const override
    {
        if (Eof() || index < 0 || index >= m_columns.size())
            return {};
        return m_rows.at(m_row).value(index);
    }
    using OracleQuery::Field;

private:
    OracleSessionDouble& m_session;
    QStringList m_columns;
    QList<QVariantList> m_rows;
    qsizetype m_row = 0;
};

std::unique_ptr<OracleQuery> OracleSessionDouble::NewQuery()
{
    return std::make_unique<OracleQueryDouble>(*this);
}

void OracleSessionDouble::addResult(const QString& sqlFragment, const QStringList& columns,
                                    const QList<QVariantList>& rows, const QVariantMap& whenBinds)
{
    Answer a;
    a.fragment = squeezed(sqlFragment);
    a.whenBinds = whenBinds;
    a.columns = columns;
    a.rows = rows;
    m_answers.append(a);
}

void OracleSessionDouble::addError(const QString& sqlFragment, int errorCode, const QString& message,
                                   const QVariantMap& whenBinds)
{
    Answer a;
    a.fragment = squeezed(sqlFragment);
    a.whenBinds = whenBinds;
    a.isError = true;
    a.errorCode = errorCode;
    a.message = message;
    m_answers.append(a);
}

const OracleSessionDouble::Answer* OracleSessionDouble::findAnswer(const QString& sql, const QVariantMap& binds) const
{
    const QString text = squeezed(sql);
    for (const Answer& a : m_answers) {
        if (!text.contains(a.fragment, Qt::CaseInsensitive))
            continue;
        bool match = true;
        for (auto it = a.whenBinds.constBegin(); it != a.whenBinds.constEnd() && match; ++it)
            match = binds.value(it.key().toUpper()) == it.value();
        if (match)
            return &a;
    }
    return nullptr;
}

QStringList OracleSessionDouble::placeholders(const QString& sql)
{
    QStringList names;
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
                st = Code;
                ++i;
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
                while (e < sql.size() && isNameChar(sql.at(e)))
                    ++e;
                QString name = sql.mid(i + 1, e - i - 1);
                for (QChar& ch : name)
                    ch = ch.toUpper();
                if (!names.contains(name))
                    names << name;
                i = e - 1;
            }
            break;
        }
    }
    return names;
}

} // namespace tw

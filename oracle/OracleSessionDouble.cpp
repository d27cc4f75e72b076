#include "oracle/OracleSessionDouble.h"

#include <QFile>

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
        auto* answer = m_session.findAnswer(sql, binds);
        if (!answer) {
            if (m_session.dictionaryAnswer(sql, binds, m_columns, m_rows))
                return;
            if (m_session.m_strict) {
                m_session.m_unexpected << sql;
                throw EOracleError(20999, QStringLiteral("ORA-20999: unexpected statement: ") + squeezed(sql));
            }
            return;
        }
        if (answer->times > 0)
            --answer->times;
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

OracleSessionDouble::OracleSessionDouble()
{
    SetLogonUsername(QStringLiteral("SCOTT"));
}

void OracleSessionDouble::addResult(const QString& sqlFragment, const QStringList& columns,
                                    const QList<QVariantList>& rows, const QVariantMap& whenBinds, int times)
{
    Answer a;
    a.times = times;
    a.fragment = squeezed(sqlFragment);
    a.whenBinds = whenBinds;
    a.columns = columns;
    a.rows = rows;
    m_answers.append(a);
}

void OracleSessionDouble::addError(const QString& sqlFragment, int errorCode, const QString& message,
                                   const QVariantMap& whenBinds, int times)
{
    Answer a;
    a.times = times;
    a.fragment = squeezed(sqlFragment);
    a.whenBinds = whenBinds;
    a.isError = true;
    a.errorCode = errorCode;
    a.message = message;
    m_answers.append(a);
}

OracleSessionDouble::Answer* OracleSessionDouble::findAnswer(const QString& sql, const QVariantMap& binds)
{
    const QString text = squeezed(sql);
    for (Answer& a : m_answers) {
        if (a.times == 0 || !text.contains(a.fragment, Qt::CaseInsensitive))
            continue;
        bool match = true;
        for (auto it = a.whenBinds.constBegin(); it != a.whenBinds.constEnd() && match; ++it)
        {
            const QVariant bound = binds.value(it.key().toUpper());
            match = bound == it.value() ||
                    (bound.isValid() && !bound.isNull() && bound.toString() == it.value().toString());
        }
        if (match)
            return &a;
    }
    return nullptr;
}

bool OracleSessionDouble::dictionaryAnswer(const QString& sql, const QVariantMap& binds, QStringList& columns,
                                           QList<QVariantList>& rows) const
{
    if (binds.size() != 1)
        return false;
    const QString value = binds.first().toString().toUpper();
    const QString text = sql.toUpper();
    if (text.contains(QLatin1String("USER_ROLE_PRIVS"))) {
        columns = {QStringLiteral("1")};
        if (m_roles.contains(value))
            rows = {{1}};
        return true;
    }
    if (text.contains(QLatin1String("SESSION_PRIVS"))) {
        columns = {QStringLiteral("CNT")};
        rows = {{m_privileges.contains(value) ? 1 : 0}};
        return true;
    }
    return false;
}

void OracleSessionDouble::addUser(const QString& user, const QString& password, const QString& database)
{
    m_accounts.insert(user.toUpper(), Account{password, database});
}

void OracleSessionDouble::expirePassword(const QString& user)
{
    m_accounts[user.toUpper()].expired = true;
}

void OracleSessionDouble::setPasswordExpiring(const QString& user)
{
    m_accounts[user.toUpper()].expiring = true;
}

void OracleSessionDouble::queueLogonError(int errorCode, const QString& message)
{
    m_outcomes.append({false, errorCode, message});
}

void OracleSessionDouble::queueLogonSuccess()
{
    m_outcomes.append({true, 0, {}});
}

void OracleSessionDouble::LogOn()
{
    if (m_connected)
        LogOff();
    m_expirationMessage.clear();
    m_logons.append({LogonUsername(), LogonDatabase(), ConnectAs(), false});
    if (!m_outcomes.isEmpty()) {
        const Outcome o = m_outcomes.takeFirst();
        if (!o.ok)
            throw EOracleError(o.errorCode, o.message);
    } else if (!m_accounts.isEmpty()) {
        const auto it = m_accounts.constFind(LogonUsername().toUpper());
        if (it == m_accounts.constEnd() || it->password != LogonPassword())
            throw EOracleError(1017, QStringLiteral("ORA-01017: invalid username/password; logon denied"));
        if (!it->database.isEmpty() && it->database.compare(LogonDatabase(), Qt::CaseInsensitive) != 0)
            throw EOracleError(
                12154, QStringLiteral("ORA-12154: TNS:could not resolve the connect identifier specified"));
        if (it->expired)
            throw EOracleError(28001, QStringLiteral("ORA-28001: the password has expired"));
        if (it->expiring)
            m_expirationMessage = QStringLiteral("ORA-28002: the password will expire within 7 days");
    }
    m_connected = true;
    m_schema = LogonUsername().toUpper();
    m_logons.last().succeeded = true;
    runAfterLogOn();
}

void OracleSessionDouble::LogOff()
{
    m_connected = false;
}

void OracleSessionDouble::SetPassword(const QString& newPassword)
{
    m_passwordChanges << newPassword;
    const auto it = m_accounts.find(LogonUsername().toUpper());
    if (it != m_accounts.end()) {
        if (it->password != LogonPassword())
            throw EOracleError(1017, QStringLiteral("ORA-01017: invalid username/password; logon denied"));
        it->password = newPassword;
        it->expired = false;
        it->expiring = false;
    }
    SetLogonPassword(newPassword);
}

namespace {

[[noreturn]] void badLine(const QString& origin, int line, const QString& why)
{
    throw rtl::EFileError(QStringLiteral("%1, line %2: %3").arg(origin).arg(line).arg(why));
}

// "CODE TEXT" of an error directive.
void splitError(const QString& rest, const QString& origin, int line, int& code, QString& message)
{
    const qsizetype blank = rest.indexOf(QLatin1Char(' '));
    bool ok = false;
    code = rest.left(blank < 0 ? rest.size() : blank).toInt(&ok);
    if (!ok || blank < 0)
        badLine(origin, line, QStringLiteral("expected an error code and its text"));
    message = rest.mid(blank + 1).trimmed();
}

QVariantList cells(const QString& rest)
{
    QVariantList row;
    for (const QString& c : rest.split(QLatin1Char('|')))
        row << (c.isEmpty() ? QVariant() : QVariant(c));
    return row;
}

} // namespace

void OracleSessionDouble::loadFixture(const QString& fileName)
{
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly))
        throw rtl::EFileError(QStringLiteral("Cannot open the fixture %1: %2").arg(fileName, f.errorString()));
    loadFixtureText(QString::fromUtf8(f.readAll()), fileName);
}

void OracleSessionDouble::loadFixtureText(const QString& text, const QString& origin)
{
    Answer* current = nullptr;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int n = 0; n < lines.size(); ++n) {
        QString line = lines.at(n);
        if (line.endsWith(QLatin1Char('\n')))
            line.chop(1);
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char('#')))
            continue;
        const qsizetype blank = trimmed.indexOf(QLatin1Char(' '));
        const QString word = trimmed.left(blank < 0 ? trimmed.size() : blank).toLower();
        const QString rest = blank < 0 ? QString() : trimmed.mid(blank + 1).trimmed();
        const QStringList args = rest.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        const int lineNo = n + 1;
        if (word == QLatin1String("user")) {
            if (args.size() < 2 || args.size() > 3)
                badLine(origin, lineNo, QStringLiteral("expected: user NAME PASSWORD [DATABASE]"));
            addUser(args.at(0), args.at(1), args.value(2));
        } else if (word == QLatin1String("expired") && args.size() == 1) {
            expirePassword(args.at(0));
        } else if (word == QLatin1String("expiring") && args.size() == 1) {
            setPasswordExpiring(args.at(0));
        } else if (word == QLatin1String("logon") && rest == QLatin1String("ok")) {
            queueLogonSuccess();
        } else if (word == QLatin1String("logon") && args.value(0) == QLatin1String("error")) {
            int code = 0;
            QString message;
            splitError(rest.mid(5).trimmed(), origin, lineNo, code, message);
            queueLogonError(code, message);
        } else if (word == QLatin1String("role") && !rest.isEmpty()) {
            grantRole(rest);
        } else if (word == QLatin1String("privilege") && !rest.isEmpty()) {
            grantPrivilege(rest);
        } else if (word == QLatin1String("version") && args.size() == 1) {
            m_version = rest;
        } else if (word == QLatin1String("strict") && rest.isEmpty()) {
            m_strict = true;
        } else if (word == QLatin1String("query") && !rest.isEmpty()) {
            addResult(rest, {}, {});
            current = &m_answers.last();
        } else if (!current && (word == QLatin1String("bind") || word == QLatin1String("columns") ||
                                word == QLatin1String("row") || word == QLatin1String("error") ||
                                word == QLatin1String("times"))) {
            badLine(origin, lineNo, QStringLiteral("\"%1\" needs a query line before it").arg(word));
        } else if (word == QLatin1String("bind") && rest.contains(QLatin1Char('='))) {
            const qsizetype eq = rest.indexOf(QLatin1Char('='));
            current->whenBinds.insert(rest.left(eq).trimmed().toUpper(), rest.mid(eq + 1));
        } else if (word == QLatin1String("columns") && !rest.isEmpty()) {
            current->columns = rest.split(QLatin1Char('|'));
        } else if (word == QLatin1String("row")) {
            current->rows << cells(rest);
        } else if (word == QLatin1String("error")) {
            current->isError = true;
            splitError(rest, origin, lineNo, current->errorCode, current->message);
        } else if (word == QLatin1String("times") && args.size() == 1 && rest.toInt() > 0) {
            current->times = rest.toInt();
        } else {
            badLine(origin, lineNo, QStringLiteral("unknown directive \"%1\"").arg(trimmed));
        }
    }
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

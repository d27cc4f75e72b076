#include "oracle/OracleSessionDouble.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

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

    void Execute() override { run(false); }
    void Describe() override { run(true); }

    // A described statement is recorded like a run one, its trace starting with "describe".
    void run(bool describeOnly)
    {
        m_columns.clear();
        m_rows.clear();
        m_typeCodes.clear();
        m_row = 0;
        if (!m_session.m_connected)
            throw EOracleError(3114, QStringLiteral("ORA-03114: not connected to ORACLE"));
        const QString sql = ExecutableSQLText();
        const QStringList used = OracleSessionDouble::placeholders(sql);
        QVariantMap binds;
        for (const OracleVariable& v : Variables()) {
            if (!IsBind(v))
                continue; // replaced above, or left in place and unbound below
            if (!used.contains(v.name))
                throw EOracleError(1036, QStringLiteral("ORA-01036: illegal variable name/number"));
            binds.insert(v.name, v.value);
        }
        for (const QString& name : used) {
            const int i = variableIndex(name);
            if (i < 0 || !Variables().at(i).assigned)
                throw EOracleError(1008, QStringLiteral("ORA-01008: not all variables bound"));
        }
        m_session.m_executions.append({sql, binds, QString()});
        QString& trace = m_session.m_executions.last().answer;
        struct Prefix {
            QString& t;
            bool on;
            ~Prefix()
            {
                if (on)
                    t.prepend(QStringLiteral("describe: "));
            }
        } prefix{trace, describeOnly};
        const QString missing = m_session.missingSelectColumn(sql);
        if (!missing.isEmpty()) {
            const QString message = QStringLiteral("ORA-00904: \"%1\": invalid identifier").arg(missing);
            trace = QStringLiteral("server: ") + message;
            throw EOracleError(904, message);
        }
        auto* answer = m_session.findAnswer(sql, binds);
        if (!answer) {
            if (m_session.dictionaryAnswer(sql, binds, m_columns, m_rows)) {
                trace = QStringLiteral("dictionary privileges");
                return;
            }
            if (m_session.m_strict) {
                m_session.m_unexpected << sql;
                trace = QStringLiteral("unexpected");
                if (m_session.m_strictNoRows)
                    return;
                throw EOracleError(20999, QStringLiteral("ORA-20999: unexpected statement: ") + squeezed(sql));
            }
            trace = QStringLiteral("no rule");
            return;
        }
        if (answer->times > 0)
            --answer->times;
        if (answer->isError) {
            trace = QStringLiteral("rule %1: %2").arg(answer->index).arg(answer->message);
            throw EOracleError(answer->errorCode, answer->message);
        }
        m_columns = answer->columns;
        m_rows = answer->rows;
        m_typeCodes = answer->typeCodes;
        if (answer->fromSelect)
            shapeFromSelectList(sql, *answer);
        if (describeOnly) {
            m_rows.clear();
            trace = QStringLiteral("rule %1: %2 column(s)").arg(answer->index).arg(m_columns.size());
            return;
        }
        for (auto it = answer->out.constBegin(); it != answer->out.constEnd(); ++it)
            if (variableIndex(it.key()) >= 0)
                SetVariable(it.key(), it.value());
        trace = QStringLiteral("rule %1: %2 row(s)").arg(answer->index).arg(m_rows.size());
    }

    bool Eof() const override { return m_row >= m_rows.size(); }
    void Next() override
    {
        if (m_row < m_rows.size())
            ++m_row;
    }
    int FieldCount() const override { return int(m_columns.size()); }
    QString FieldName(int index) const override { return m_columns.value(index); }
    int FieldTypeCode(int index) const override { return m_typeCodes.value(index, 0); }
    QVariant Field(int index) const override
    {
        if (Eof() || index < 0 || index >= m_columns.size())
            return {};
        return m_rows.at(m_row).value(index);
    }
    using OracleQuery::Field;

private:
    // Columns named by the SELECT list, a star item standing for the rule's
    // columns that the server has; rows placed by position or by name.
    void shapeFromSelectList(const QString& sql, const OracleSessionDouble::Answer& answer)
    {
        const QList<OracleSessionDouble::SelectColumn> cols = OracleSessionDouble::selectColumns(sql);
        if (cols.isEmpty() || (cols.size() == 1 && cols.first().star && answer.starColumns.isEmpty())) {
            // "SELECT *" without columns: rows given by name bring their column names
            // (those of the first row); positional columns are named after their place.
            if (m_columns.isEmpty() && m_rows.isEmpty() && !answer.namedRows.isEmpty()) {
                m_columns = answer.namedRows.first().keys();
                for (const QVariantMap& named : answer.namedRows) {
                    QVariantList row;
                    for (const QString& c : std::as_const(m_columns))
                        row << named.value(c);
                    m_rows << row;
                }
            }
            if (m_columns.isEmpty() && !m_rows.isEmpty())
                for (int i = 0; i < m_rows.first().size(); ++i)
                    m_columns << QStringLiteral("COLUMN%1").arg(i + 1);
            return;
        }
        QString view = OracleSessionDouble::firstFromView(sql);
        view.remove(QLatin1Char('"'));
        struct Out {
            QString name;
            int position;       // in a row array
            const OracleSessionDouble::SelectColumn* item;
        };
        QList<Out> outs;
        int position = 0;
        for (const auto& c : cols) {
            if (!c.star) {
                outs.append({c.name, position++, &c});
                continue;
            }
            for (const QString& name : answer.starColumns) {
                if (m_session.missingColumn(view, name).isEmpty())
                    outs.append({name, position, nullptr});
                ++position;
            }
        }
        m_columns.clear();
        for (const Out& o : outs)
            m_columns << o.name;
        QList<QVariantList> rows;
        for (const QVariantList& r : answer.rows) {
            QVariantList row;
            for (const Out& o : outs)
                row << (o.item && o.item->constant ? o.item->value : r.value(o.position));
            rows << row;
        }
        for (const QVariantMap& named : answer.namedRows) {
            QVariantList row;
            for (const Out& o : outs) {
                QVariant v;
                for (auto it = named.constBegin(); it != named.constEnd(); ++it)
                    if (it.key().compare(o.name, Qt::CaseInsensitive) == 0)
                        v = it.value();
                row << (o.item && o.item->constant ? o.item->value : v);
            }
            rows << row;
        }
        m_rows = rows;
    }

    OracleSessionDouble& m_session;
    QStringList m_columns;
    QList<QVariantList> m_rows;
    QList<int> m_typeCodes;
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

void OracleSessionDouble::addDescription(const QString& sqlFragment, const QStringList& columns,
                                         const QList<int>& typeCodes, const QVariantMap& whenBinds, int times)
{
    addResult(sqlFragment, columns, {}, whenBinds, times);
    m_answers.last().typeCodes = typeCodes;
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
    QString view;
    bool viewKnown = false;
    const bool isBlock = text.startsWith(QLatin1String("begin"), Qt::CaseInsensitive) ||
                         text.startsWith(QLatin1String("declare"), Qt::CaseInsensitive);
    for (Answer& a : m_answers) {
        if (a.times == 0)
            continue;
        if (!a.view.isEmpty()) {
            if (!viewKnown) {
                view = firstFromView(sql);
                view.remove(QLatin1Char('"'));
                viewKnown = true;
            }
            if (view.compare(a.view, Qt::CaseInsensitive) != 0)
                continue;
        } else if (!a.block.isEmpty()) {
            if (!isBlock || !text.contains(a.block, Qt::CaseInsensitive))
                continue;
        } else if (!text.contains(a.fragment, Qt::CaseInsensitive)) {
            continue;
        }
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

void OracleSessionDouble::addRule(const Rule& rule)
{
    Answer a;
    a.view = rule.view.trimmed();
    a.view.remove(QLatin1Char('"'));
    a.block = squeezed(rule.block);
    a.fromSelect = true;
    for (auto it = rule.binds.constBegin(); it != rule.binds.constEnd(); ++it)
        a.whenBinds.insert(it.key().toUpper(), it.value());
    a.rows = rule.rows;
    for (const QString& c : rule.columns)
        a.starColumns << c.trimmed().toUpper();
    a.namedRows = rule.namedRows;
    a.out = rule.out;
    a.times = rule.times;
    if (rule.errorCode != 0) {
        a.isError = true;
        a.errorCode = rule.errorCode;
        a.message = rule.message.isEmpty()
                        ? QStringLiteral("ORA-%1: error").arg(rule.errorCode, 5, 10, QLatin1Char('0'))
                        : rule.message;
    }
    a.index = int(m_answers.size()) + 1;
    m_answers.append(a);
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

namespace {

// Tokens of a statement: words, literals, quoted names, single punctuation
// characters; blanks and comments become one blank token.
struct SqlToken {
    enum Kind { Word, Literal, Quoted, Punct, Space } kind;
    QString text;
};

QList<SqlToken> sqlTokens(const QString& sql)
{
    QList<SqlToken> out;
    const qsizetype n = sql.size();
    qsizetype i = 0;
    auto space = [&out] {
        if (out.isEmpty() || out.last().kind != SqlToken::Space)
            out.append({SqlToken::Space, QStringLiteral(" ")});
    };
    while (i < n) {
        const QChar c = sql.at(i);
        const QChar next = i + 1 < n ? sql.at(i + 1) : QChar();
        if (c.isSpace()) {
            space();
            ++i;
        } else if (c == u'-' && next == u'-') {
            while (i < n && sql.at(i) != u'\n')
                ++i;
            space();
        } else if (c == u'/' && next == u'*') {
            const qsizetype e = sql.indexOf(QLatin1String("*/"), i + 2);
            i = e < 0 ? n : e + 2;
            space();
        } else if (c == u'\'') {
            qsizetype e = i + 1;
            QString value;
            while (e < n) {
                if (sql.at(e) == u'\'') {
                    if (e + 1 < n && sql.at(e + 1) == u'\'') {
                        value += u'\'';
                        e += 2;
                        continue;
                    }
                    break;
                }
                value += sql.at(e++);
            }
            out.append({SqlToken::Literal, value});
            i = e + 1;
        } else if (c == u'"') {
            const qsizetype e = sql.indexOf(u'"', i + 1);
            const qsizetype end = e < 0 ? n : e + 1;
            out.append({SqlToken::Quoted, sql.mid(i, end - i)});
            i = end;
        } else if (isNameChar(c)) {
            qsizetype e = i;
            while (e < n && isNameChar(sql.at(e)))
                ++e;
            out.append({SqlToken::Word, sql.mid(i, e - i)});
            i = e;
        } else {
            out.append({SqlToken::Punct, QString(c)});
            ++i;
        }
    }
    return out;
}

QString unquotedName(QString text)
{
    if (text.startsWith(u'"'))
        text.remove(0, 1);
    if (text.endsWith(u'"'))
        text.chop(1);
    return text;
}

bool isWord(const SqlToken& t, const char* word)
{
    return t.kind == SqlToken::Word && t.text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

// Index of the top-level SELECT and its FROM (-1 when missing).
void selectAndFrom(const QList<SqlToken>& tokens, qsizetype& select, qsizetype& from)
{
    select = -1;
    from = -1;
    int depth = 0;
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        const SqlToken& t = tokens.at(i);
        if (t.kind == SqlToken::Punct && t.text == u"(")
            ++depth;
        else if (t.kind == SqlToken::Punct && t.text == u")")
            --depth;
        else if (select < 0 && isWord(t, "SELECT")) {
            if (depth != 0)
                continue;
            select = i;
        } else if (select >= 0 && depth == 0 && isWord(t, "FROM")) {
            from = i;
            return;
        }
    }
}

} // namespace

QString OracleSessionDouble::firstFromView(const QString& sql)
{
    const QList<SqlToken> tokens = sqlTokens(sql);
    qsizetype select = -1;
    qsizetype from = -1;
    selectAndFrom(tokens, select, from);
    if (from < 0)
        return {};
    QString view;
    for (qsizetype i = from + 1; i < tokens.size(); ++i) {
        const SqlToken& t = tokens.at(i);
        if (t.kind == SqlToken::Space) {
            if (view.isEmpty())
                continue;
            break;
        }
        if (view.isEmpty() && t.kind == SqlToken::Punct && t.text == u"(") {
            // A subquery in the FROM clause: the first view it names.
            QString inner;
            int depth = 0;
            for (qsizetype j = i; j < tokens.size(); ++j) {
                const SqlToken& u = tokens.at(j);
                if (u.kind == SqlToken::Punct && u.text == u"(")
                    ++depth;
                else if (u.kind == SqlToken::Punct && u.text == u")" && --depth == 0)
                    break;
                if (j > i)
                    inner += u.text;
            }
            return firstFromView(inner);
        }
        if (t.kind == SqlToken::Word || t.kind == SqlToken::Quoted ||
            (t.kind == SqlToken::Punct && (t.text == u"." || t.text == u"@")))
            view += t.text;
        else
            break;
    }
    return view;
}

QList<OracleSessionDouble::SelectColumn> OracleSessionDouble::selectColumns(const QString& sql)
{
    const QList<SqlToken> tokens = sqlTokens(sql);
    qsizetype select = -1;
    qsizetype from = -1;
    selectAndFrom(tokens, select, from);
    if (select < 0)
        return {};
    const qsizetype end = from < 0 ? tokens.size() : from;
    QList<QList<SqlToken>> items(1);
    int depth = 0;
    for (qsizetype i = select + 1; i < end; ++i) {
        const SqlToken& t = tokens.at(i);
        if (t.kind == SqlToken::Punct && t.text == u"(")
            ++depth;
        else if (t.kind == SqlToken::Punct && t.text == u")")
            --depth;
        if (depth == 0 && t.kind == SqlToken::Punct && t.text == u",") {
            items.append(QList<SqlToken>());
            continue;
        }
        if (t.kind != SqlToken::Space)
            items.last().append(t);
        else if (!items.last().isEmpty())
            items.last().append(t);
    }
    // Literals of a compound query differ from branch to branch: rows give them.
    bool compound = false;
    int level = 0;
    for (qsizetype i = end; i < tokens.size(); ++i) {
        const SqlToken& t = tokens.at(i);
        if (t.kind == SqlToken::Punct && t.text == u"(")
            ++level;
        else if (t.kind == SqlToken::Punct && t.text == u")")
            --level;
        else if (level == 0 && (isWord(t, "UNION") || isWord(t, "INTERSECT") || isWord(t, "MINUS")))
            compound = true;
    }
    QList<SelectColumn> columns;
    for (QList<SqlToken> item : items) {
        while (!item.isEmpty() && item.last().kind == SqlToken::Space)
            item.removeLast();
        while (!item.isEmpty() && (isWord(item.first(), "DISTINCT") || isWord(item.first(), "UNIQUE") ||
                                   item.first().kind == SqlToken::Space))
            item.removeFirst();
        if (item.isEmpty())
            continue;
        SelectColumn col;
        if (item.last().kind == SqlToken::Punct && item.last().text == u"*" &&
            (item.size() == 1 || (item.size() >= 3 && item.at(item.size() - 2).text == u"."))) {
            col.star = true;
            for (const SqlToken& t : item)
                col.name += t.text;
            columns << col;
            continue;
        }
        QList<SqlToken> expr = item;
        const SqlToken& last = item.last();
        if (item.size() >= 3 && (last.kind == SqlToken::Word || last.kind == SqlToken::Quoted) &&
            item.at(item.size() - 2).kind == SqlToken::Space) {
            col.name = last.kind == SqlToken::Word ? last.text.toUpper() : unquotedName(last.text);
            expr = item.mid(0, item.size() - 2);
            while (!expr.isEmpty() && (expr.last().kind == SqlToken::Space || isWord(expr.last(), "AS")))
                expr.removeLast();
        }
        if (col.name.isEmpty()) {
            bool dotted = true;
            for (const SqlToken& t : expr)
                dotted = dotted && (t.kind == SqlToken::Word || t.kind == SqlToken::Quoted ||
                                    (t.kind == SqlToken::Punct && t.text == u"."));
            if (dotted) {
                const SqlToken& t = expr.last();
                col.name = t.kind == SqlToken::Word ? t.text.toUpper() : unquotedName(t.text);
            } else {
                QString text;
                for (const SqlToken& t : expr)
                    text += t.kind == SqlToken::Literal ? QStringLiteral("'%1'").arg(t.text) : t.text;
                col.name = text.toUpper();
            }
        }
        for (const SqlToken& t : expr)
            if (t.kind == SqlToken::Word)
                col.words << t.text.toUpper();
            else if (t.kind == SqlToken::Quoted)
                col.words << unquotedName(t.text);
        if (compound) {
        } else if (expr.size() == 1 && expr.first().kind == SqlToken::Literal) {
            col.constant = true;
            col.value = expr.first().text;
        } else if (expr.size() == 1 && isWord(expr.first(), "NULL")) {
            col.constant = true;
        }
        columns << col;
    }
    return columns;
}

namespace {

QVariant jsonCell(const QJsonValue& v)
{
    if (v.isNull() || v.isUndefined())
        return {};
    if (v.isDouble()) {
        const double d = v.toDouble();
        if (d == double(qint64(d)))
            return QString::number(qint64(d));
        return QString::number(d, 'g', 17);
    }
    if (v.isBool())
        return v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    return v.toString();
}

} // namespace

void OracleSessionDouble::loadJsonFixture(const QString& fileName)
{
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly))
        throw rtl::EFileError(QStringLiteral("Cannot open %1").arg(fileName));
    loadJsonFixtureText(f.readAll(), fileName);
}

void OracleSessionDouble::loadJsonFixtureText(const QByteArray& json, const QString& origin)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
    if (doc.isNull() || !doc.isObject())
        throw rtl::EFileError(QStringLiteral("%1: not a JSON fixture: %2").arg(origin, error.errorString()));
    const QJsonObject root = doc.object();
    const QJsonObject session = root.value(QLatin1String("session")).toObject();
    if (session.contains(QLatin1String("schema"))) {
        m_schema = session.value(QLatin1String("schema")).toString().toUpper();
        SetLogonUsername(m_schema);
    }
    if (session.contains(QLatin1String("version")))
        m_version = session.value(QLatin1String("version")).toString();
    m_dbaRole = session.value(QLatin1String("dba")).toBool(m_dbaRole);
    if (m_dbaRole)
        grantRole(QStringLiteral("DBA"));
    m_exadata = session.value(QLatin1String("exadata")).toBool(m_exadata);
    const QJsonObject settings = session.value(QLatin1String("settings")).toObject();
    for (auto it = settings.constBegin(); it != settings.constEnd(); ++it)
        m_settings.insert(it.key().toUpper(), jsonCell(it.value()));
    if (session.contains(QLatin1String("clock")))
        m_clock = QDateTime::fromString(session.value(QLatin1String("clock")).toString(), Qt::ISODate);
    if (session.value(QLatin1String("strict")).toBool(false))
        setStrictNoRows(true);
    const QJsonObject catalogueAdds = session.value(QLatin1String("catalogue")).toObject();
    for (auto it = catalogueAdds.constBegin(); it != catalogueAdds.constEnd(); ++it)
        m_catalogue.insert(it.key().toUpper(), it.value().toString());
    const QJsonObject links = session.value(QLatin1String("links")).toObject();
    for (auto it = links.constBegin(); it != links.constEnd(); ++it) {
        m_linkVersions.insert(it.key().toUpper(), jsonCell(it.value()).toString());
        Rule r;
        r.view = QStringLiteral("V$VERSION@") + it.key();
        r.rows = {{jsonCell(it.value())}};
        addRule(r);
    }
    const QJsonArray rules = root.value(QLatin1String("rules")).toArray();
    for (int n = 0; n < rules.size(); ++n) {
        const QJsonObject o = rules.at(n).toObject();
        Rule r;
        r.view = o.value(QLatin1String("view")).toString();
        r.block = o.value(QLatin1String("block")).toString();
        for (const QJsonValue& c : o.value(QLatin1String("columns")).toArray())
            r.columns << c.toString();
        if (r.view.isEmpty() == r.block.isEmpty())
            throw rtl::EFileError(
                QStringLiteral("%1: rule %2 needs either \"view\" or \"block\"").arg(origin).arg(n + 1));
        const QJsonObject binds = o.value(QLatin1String("binds")).toObject();
        for (auto it = binds.constBegin(); it != binds.constEnd(); ++it)
            r.binds.insert(it.key(), jsonCell(it.value()));
        for (const QJsonValue& row : o.value(QLatin1String("rows")).toArray()) {
            if (row.isObject()) {
                QVariantMap named;
                const QJsonObject ro = row.toObject();
                for (auto it = ro.constBegin(); it != ro.constEnd(); ++it)
                    named.insert(it.key(), jsonCell(it.value()));
                r.namedRows << named;
            } else {
                QVariantList cellsOfRow;
                for (const QJsonValue& c : row.toArray())
                    cellsOfRow << jsonCell(c);
                r.rows << cellsOfRow;
            }
        }
        const QJsonObject out = o.value(QLatin1String("out")).toObject();
        for (auto it = out.constBegin(); it != out.constEnd(); ++it)
            r.out.insert(it.key(), jsonCell(it.value()));
        r.errorCode = o.value(QLatin1String("error")).toInt(0);
        r.message = o.value(QLatin1String("message")).toString();
        r.times = o.value(QLatin1String("times")).toInt(-1);
        addRule(r);
    }
}

const QMap<QString, QString>& OracleSessionDouble::catalogue()
{
    // Columns the readers test for on the result, with the first server
    // version whose dictionary has them.
    static const QMap<QString, QString> table{
        {QStringLiteral("TAB_COLUMNS.CHAR_USED"), QStringLiteral("9.0")},
        {QStringLiteral("TAB_COLUMNS.CHAR_LENGTH"), QStringLiteral("9.0")},
        {QStringLiteral("TABLES.COMPRESS_FOR"), QStringLiteral("B.1")},
        {QStringLiteral("TABLES.SEGMENT_CREATED"), QStringLiteral("B.2")},
        {QStringLiteral("TABLES.RESULT_CACHE"), QStringLiteral("B.2")},
        {QStringLiteral("SCHEDULER_JOBS.EVENT_QUEUE_OWNER"), QStringLiteral("A.2")},
        {QStringLiteral("SCHEDULER_JOBS.EVENT_QUEUE_NAME"), QStringLiteral("A.2")},
        {QStringLiteral("SCHEDULER_JOBS.EVENT_CONDITION"), QStringLiteral("A.2")},
        {QStringLiteral("SCHEDULER_JOBS.RAISE_EVENTS"), QStringLiteral("A.2")},
        {QStringLiteral("SCHEDULER_JOBS.CREDENTIAL_OWNER"), QStringLiteral("B.1")},
        {QStringLiteral("SCHEDULER_JOBS.CREDENTIAL_NAME"), QStringLiteral("B.1")},
        {QStringLiteral("SCHEDULER_JOBS.DESTINATION"), QStringLiteral("B.1")},
        {QStringLiteral("SCHEDULER_JOBS.INSTANCE_ID"), QStringLiteral("B.1")},
        {QStringLiteral("SCHEDULER_JOBS.JOB_STYLE"), QStringLiteral("B.2")},
        {QStringLiteral("SCHEDULER_JOBS.DESTINATION_OWNER"), QStringLiteral("B.2")},
        {QStringLiteral("SCHEDULER_JOBS.FILE_WATCHER_OWNER"), QStringLiteral("B.2")},
        {QStringLiteral("SCHEDULER_JOBS.FILE_WATCHER_NAME"), QStringLiteral("B.2")},
        {QStringLiteral("SCHEDULER_JOBS.NUMBER_OF_DESTINATIONS"), QStringLiteral("B.2")},
        {QStringLiteral("SCHEDULER_JOBS.ALLOW_RUNS_IN_RESTRICTED_MODE"), QStringLiteral("B.2")},
        {QStringLiteral("SCHEDULER_SCHEDULES.EVENT_QUEUE_NAME"), QStringLiteral("A.2")},
        {QStringLiteral("SCHEDULER_SCHEDULES.FILE_WATCHER_OWNER"), QStringLiteral("B.2")},
        {QStringLiteral("SCHEDULER_SCHEDULES.FILE_WATCHER_NAME"), QStringLiteral("B.2")},
        {QStringLiteral("SCHEDULER_CHAIN_STEPS.RESTART_ON_RECOVERY"), QStringLiteral("B.1")},
        {QStringLiteral("SCHEDULER_CHAIN_STEPS.RESTART_ON_FAILURE"), QStringLiteral("B.1")},
        {QStringLiteral("SCHEDULER_CHAIN_STEPS.DESTINATION_OWNER"), QStringLiteral("B.2")},
        {QStringLiteral("SCHEDULER_CHAIN_STEPS.DESTINATION"), QStringLiteral("B.2")},
        {QStringLiteral("SCHEDULER_CHAIN_STEPS.CREDENTIAL_OWNER"), QStringLiteral("B.2")},
        {QStringLiteral("SCHEDULER_CHAIN_STEPS.CREDENTIAL_NAME"), QStringLiteral("B.2")},
    };
    return table;
}

QString OracleSessionDouble::versionOfView(const QString& view) const
{
    const qsizetype at = view.indexOf(QLatin1Char('@'));
    if (at < 0)
        return m_version;
    return m_linkVersions.value(view.mid(at + 1).toUpper(), m_version);
}

QString OracleSessionDouble::missingColumn(const QString& view, const QString& column) const
{
    QString name = view.toUpper();
    name.remove(QLatin1Char('"'));
    const qsizetype at = name.indexOf(QLatin1Char('@'));
    if (at >= 0)
        name.truncate(at);
    name = name.mid(name.lastIndexOf(QLatin1Char('.')) + 1);
    for (const char* prefix : {"DBA_", "ALL_", "USER_", "CDB_"})
        if (name.startsWith(QLatin1String(prefix))) {
            name = name.mid(int(qstrlen(prefix)));
            break;
        }
    const QString key = name + QLatin1Char('.') + column.toUpper();
    const QString first = m_catalogue.value(key, catalogue().value(key));
    if (first.isEmpty() || versionOfView(view) >= first)
        return {};
    return column.toUpper();
}

QString OracleSessionDouble::missingSelectColumn(const QString& sql) const
{
    if (!sql.trimmed().startsWith(QLatin1String("select"), Qt::CaseInsensitive))
        return {};
    QString view = firstFromView(sql);
    view.remove(QLatin1Char('"'));
    if (view.isEmpty())
        return {};
    for (const SelectColumn& c : selectColumns(sql))
        for (const QString& word : c.words) {
            const QString missing = missingColumn(view, word);
            if (!missing.isEmpty())
                return missing;
        }
    return {};
}

} // namespace tw

#include "common/OracleNames.h"
#include "common/NameTextHelpers_p.h"

#include <QSet>

namespace tw {

using namespace names_detail;

namespace {

// The 111 reserved words that cannot stand unquoted.
const QSet<QString>& reservedWords()
{
    static const QSet<QString> words = [] {
        const QString list = QStringLiteral(
            "ACCESS ADD ALL ALTER AND ANY AS ASC AUDIT BETWEEN BY CHAR CHECK CLUSTER COLUMN COMMENT "
            "COMPRESS CONNECT CREATE CURRENT DATE DECIMAL DEFAULT DELETE DESC DISTINCT DROP ELSE "
            "EXCLUSIVE EXISTS FILE FLASHBACK FLOAT FOR FROM GRANT GROUP HAVING IDENTIFIED IMMEDIATE IN "
            "INCREMENT INDEX INITIAL INSERT INTEGER INTERSECT INTO IS LEVEL LIKE LOCK LONG MAXEXTENTS "
            "MINUS MLSLABEL MODE MODIFY NOAUDIT NOCOMPRESS NOT NOWAIT NULL NUMBER OF OFFLINE ON ONLINE "
            "OPTION OR ORDER PCTFREE PRIOR PRIVILEGES PUBLIC PURGE RAW RENAME RESOURCE REVOKE ROW ROWID "
            "ROWNUM ROWS SELECT SESSION SET SHARE SIZE SMALLINT START SUCCESSFUL SYNONYM SYSDATE TABLE "
            "THEN TO TRIGGER UID UNION UNIQUE UPDATE USER VALIDATE VALUES VARCHAR VARCHAR2 VIEW "
            "WHENEVER WHERE WITH");
        const QStringList w = list.split(QLatin1Char(' '));
        return QSet<QString>(w.begin(), w.end());
    }();
    return words;
}

} // namespace

bool IsPlainOracleName(const QString& name)
{
    if (name.isEmpty())
        return false;
    const QString upper = upperAscii(name);
    if (upper != QLatin1String("PUBLIC") && reservedWords().contains(upper))
        return false;
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t c = name.at(i).unicode();
        const bool letter = c >= 'A' && c <= 'Z';
        if (i == 0 ? !letter : !(letter || (c >= '0' && c <= '9') || c == '_' || c == '$' || c == '#'))
            return false;
    }
    return true;
}

bool IsQuotedName(const QString& text)
{
    return text.size() >= 2 && text.front() == u'"' && text.back() == u'"';
}

QString QuoteOracleName(const QString& name)
{
    if (name.isEmpty() || IsQuotedName(name) || IsPlainOracleName(name))
        return name;
    return QLatin1Char('"') + name + QLatin1Char('"');
}

QString QuoteDottedName(const QString& name)
{
    const QChar dot = QLatin1Char('.');
    const int n = fieldCount(name, dot);
    const QString withDot = name + dot;
    QString result;
    for (int i = 1; i <= n; ++i) {
        const QString part = QuoteOracleName(field(withDot, i, dot));
        if (!result.isEmpty())
            result += dot;
        result += part;
    }
    return result;
}

QString QualifiedOracleName(const QString& owner, const QString& name, bool withOwner)
{
    if (name.isEmpty())
        return {};
    if (withOwner && !owner.isEmpty())
        return QuoteOracleName(owner) + QLatin1Char('.') + QuoteOracleName(name);
    return QuoteOracleName(name);
}

QString StripDoubleQuotes(const QString& text)
{
    QString s = delphiTrim(text);
    // A lone double quote is left alone: it is both the first and the last character.
    if (s.size() >= 2) {
        if (s.front() == u'"')
            s[0] = QLatin1Char(' ');
        if (s.back() == u'"')
            s[s.size() - 1] = QLatin1Char(' ');
    }
    return delphiTrim(s);
}

} // namespace tw

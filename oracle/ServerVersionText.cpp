#include "oracle/ServerVersionText.h"

#include "oracle/OracleSession.h"

#include <QRegularExpression>

namespace tw {

QString ShortServerVersionText(const QString& version)
{
    static const QRegularExpression number(QStringLiteral("(\\d+)(\\.[0-9.]*)"));
    static const QRegularExpression shortForm(QStringLiteral("^[0-9A-Za-z]\\."));
    const QString text = version.trimmed();
    if (text.isEmpty())
        return {};
    if (shortForm.match(text).hasMatch())
        return text.left(11);
    const QRegularExpressionMatch m = number.match(text);
    QString major;
    QString rest;
    if (m.hasMatch()) {
        major = m.captured(1);
        rest = m.captured(2);
    } else {
        const int dot = text.indexOf(QLatin1Char('.'));
        major = dot < 0 ? text : text.left(dot);
        rest = dot < 0 ? QString() : text.mid(dot);
    }
    bool ok = false;
    const int n = major.toInt(&ok);
    QChar head = QLatin1Char('z');
    if (ok && n >= 0 && n < 10)
        head = QChar(u'0' + n);
    else if (ok && n >= 10 && n < 36)
        head = QChar(u'A' + (n - 10));
    return (QString(head) + rest).left(11);
}

bool IsPlainDBLinkName(const QString& link)
{
    static const QRegularExpression plain(
        QStringLiteral("^[A-Za-z0-9_$#]+(\\.[A-Za-z0-9_$#]+)*(@[A-Za-z0-9_$#]+)?$"));
    return plain.match(link).hasMatch();
}

QString OracleServerVersionText(OracleSession* session, const QString& dbLink)
{
    if (!session)
        return {};
    if (dbLink.isEmpty())
        return ShortServerVersionText(session->ServerVersionChar());
    // The link is written into the statement, so only a plain link name will do.
    if (!IsPlainDBLinkName(dbLink))
        return {};
    auto q = session->NewQuery();
    q->SQL() << QStringLiteral("select * from v$version@") + dbLink;
    q->Execute();
    if (q->Eof())
        return {};
    return ShortServerVersionText(q->FieldAsString(0));
}

} // namespace tw

#include "common/Escaping.h"

namespace tw {

namespace {

void rep(QString& s, const char* from, const char* to, Qt::CaseSensitivity cs = Qt::CaseSensitive)
{
    s.replace(QLatin1String(from), QLatin1String(to), cs);
}

} // namespace

QString XMLEscape(const QString& text)
{
    QString s = text;
    rep(s, "&", "&amp;");
    rep(s, "<", "&lt;");
    rep(s, ">", "&gt;");
    rep(s, "\"", "&quot;");
    rep(s, "'", "&apos;");
    return s;
}

QString XMLUnescape(const QString& text)
{
    QString s = text;
    rep(s, "&apos;", "'", Qt::CaseInsensitive);
    rep(s, "&quot;", "\"", Qt::CaseInsensitive);
    rep(s, "&gt;", ">", Qt::CaseInsensitive);
    rep(s, "&lt;", "<", Qt::CaseInsensitive);
    rep(s, "&amp;", "&", Qt::CaseInsensitive);
    return s;
}

QString HTMLEscape(const QString& text, bool blanksToo)
{
    QString s = text;
    rep(s, "&", "&amp;");
    rep(s, "<", "&lt;");
    rep(s, ">", "&gt;");
    rep(s, "\"", "&quot;");
    if (blanksToo)
        rep(s, " ", "&nbsp;");
    return s;
}

QString HTMLEscapeText(const QString& text)
{
    QString s = text;
    if (text.contains(QLatin1Char('&')))
        rep(s, "&", "&amp;");
    if (text.contains(QLatin1Char('<')))
        rep(s, "<", "&lt;");
    if (text.contains(QLatin1Char('>')))
        rep(s, ">", "&gt;");
    if (text.contains(QLatin1Char('"')))
        rep(s, "\"", "&quot;");
    return s;
}

QString HTMLUnescape(const QString& text)
{
    QString s = text;
    rep(s, "&quot;", "\"", Qt::CaseInsensitive);
    rep(s, "&apos;", "'", Qt::CaseInsensitive);
    rep(s, "&gt;", ">", Qt::CaseInsensitive);
    rep(s, "&lt;", "<", Qt::CaseInsensitive);
    rep(s, "&amp;", "&", Qt::CaseInsensitive);
    rep(s, "&nbsp;", " ", Qt::CaseInsensitive);
    rep(s, "&#9;", "\t", Qt::CaseInsensitive);
    return s;
}

QString HTMLCellText(const QString& text)
{
    for (QChar c : text)
        if (c.unicode() > 32)
            return text;
    return QStringLiteral("&nbsp;");
}

} // namespace tw

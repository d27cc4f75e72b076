#include "app/HtmlText.h"

#include <QRegularExpression>

namespace tw {

namespace {
const QString kCrLf = QStringLiteral("\r\n");

QString indent(int depth) { return QString(std::max(depth, 0) * 2, QLatin1Char(' ')); }

bool isHitBoundary(QChar c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }

bool isNameChar(QChar c) { return c.isLetterOrNumber() || c == u'-' || c == u'_' || c == u':' || c == u'.'; }

// The hits of one text token wrapped in the span; the token unchanged when none counts.
QString highlightToken(const QString& token, const QString& search, const QString& span, bool ignoreCase,
                       bool wholeWord) {
    if (token.isEmpty() || search.isEmpty())
        return token;
    const Qt::CaseSensitivity cs = ignoreCase ? Qt::CaseInsensitive : Qt::CaseSensitive;
    QString out;
    qsizetype from = 0;
    for (;;) {
        const qsizetype at = token.indexOf(search, from, cs);
        if (at < 0)
            break;
        const qsizetype end = at + search.size();
        bool counts = true;
        if (wholeWord)
            counts = (at == 0 || isHitBoundary(token[at - 1])) && (end == token.size() || isHitBoundary(token[end]));
        out += token.mid(from, at - from);
        if (counts)
            out += span + token.mid(at, search.size()) + QStringLiteral("</span>");
        else
            out += token.mid(at, search.size());
        from = end;
    }
    out += token.mid(from);
    return out;
}

QString decodeEntities(const QString& text) {
    static const QRegularExpression re(QStringLiteral("&(#[0-9]+|#[xX][0-9A-Fa-f]+|[A-Za-z][A-Za-z0-9]*);"));
    static const QHash<QString, QChar> named = {
        {QStringLiteral("amp"), u'&'},    {QStringLiteral("lt"), u'<'},     {QStringLiteral("gt"), u'>'},
        {QStringLiteral("quot"), u'"'},   {QStringLiteral("apos"), u'\''},  {QStringLiteral("nbsp"), QChar(0xA0)},
        {QStringLiteral("copy"), QChar(0xA9)}, {QStringLiteral("reg"), QChar(0xAE)},
        {QStringLiteral("laquo"), QChar(0xAB)}, {QStringLiteral("raquo"), QChar(0xBB)},
        {QStringLiteral("ndash"), QChar(0x2013)}, {QStringLiteral("mdash"), QChar(0x2014)},
    };
    QString out;
    qsizetype last = 0;
    auto it = re.globalMatch(text);
    while (it.hasNext()) {
        const auto m = it.next();
        const QString body = m.captured(1);
        QString repl;
        if (body.startsWith(u'#')) {
            bool ok = false;
            const uint code = (body.size() > 1 && (body[1] == u'x' || body[1] == u'X')) ? body.mid(2).toUInt(&ok, 16)
                                                                                          : body.mid(1).toUInt(&ok, 10);
            if (ok && code > 0 && code <= 0x10FFFF) {
                const char32_t c = code;
                repl = QString::fromUcs4(&c, 1);
            }
        } else if (named.contains(body)) {
            repl = named.value(body);
        }
        if (repl.isNull())
            continue;
        out += text.mid(last, m.capturedStart() - last) + repl;
        last = m.capturedEnd();
    }
    out += text.mid(last);
    return out;
}
} // namespace

QString StripHtmlTags(const QString& text, bool normalizeBlanks) {
    QString s = text;
    qsizetype at = s.indexOf(u'<');
    while (at >= 0) {
        const qsizetype close = s.indexOf(u'>', at + 1);
        if (close < 0)
            break;
        s.remove(at, close - at + 1);
        at = s.indexOf(u'<', at);
    }
    if (normalizeBlanks) {
        s.remove(u'\r');
        s.replace(u'\n', u' ');
        while (s.contains(QStringLiteral("  ")))
            s.replace(QStringLiteral("  "), QStringLiteral(" "));
    }
    return s;
}

QString HtmlFileLink(const QString& caption, const QString& fileName, const QString& align) {
    QString url = fileName;
    url.replace(u':', u'|').replace(u'\\', u'/').replace(u' ', QStringLiteral("%20"));
    const QString link = kCrLf + QStringLiteral("<a href=\"file:///") + url + QStringLiteral("\" target=\"_blank\">") +
                         caption + QStringLiteral("</a>");
    if (align.isEmpty())
        return link;
    return kCrLf + QStringLiteral("<div align=\"") + align + QStringLiteral("\">") + link + QStringLiteral("</div>") + kCrLf;
}

QString HtmlAnchor(const QString& name) {
    return kCrLf + QStringLiteral("<a name=\"") + name + QStringLiteral("\"></a>") + kCrLf;
}

void AppendHtmlElement(QString& html, const QString& tag, const QString& text) {
    html += u'<' + tag + u'>' + text + QStringLiteral("</") + tag + u'>' + kCrLf;
}

QString IndentHtmlTags(const QString& html) {
    QString s = html;
    s.remove(kCrLf);
    qsizetype pos = 0;
    int depth = 0;
    for (;;) {
        const qsizetype lt = s.indexOf(u'<', pos);
        if (lt < 0)
            break;
        const qsizetype gt = s.indexOf(u'>', lt + 1);
        if (gt < 0) {
            pos = lt + 1;
            continue;
        }
        const QString tag = s.mid(lt + 1, gt - lt - 1).toUpper();
        const qsizetype blank = tag.indexOf(u' ');
        const QString name = blank < 0 ? tag : tag.left(blank);
        QString repl;
        if (!tag.startsWith(u'/')) {
            if (!s.toUpper().contains(QStringLiteral("</") + name + u'>')) {
                pos = gt + 1;
                continue;
            }
            repl = kCrLf + indent(depth) + u'<' + tag + u'>' + kCrLf + indent(depth) + QStringLiteral("  ");
            ++depth;
        } else {
            repl = kCrLf + indent(depth - 1) + u'<' + tag + u'>' + kCrLf;
            --depth;
        }
        s.replace(lt, gt - lt + 1, repl);
        pos = lt + repl.indexOf(u'<') + 1;
    }
    return s;
}

QList<THtmlToken> TokenizeHtml(const QString& html) {
    QList<THtmlToken> tokens;
    bool inTag = false;
    qsizetype i = 0;
    const qsizetype n = html.size();
    auto push = [&](THtmlToken::Kind kind, qsizetype from, qsizetype to) {
        tokens.append({kind, html.mid(from, to - from)});
    };
    while (i < n) {
        const QChar c = html[i];
        if (c == u'<' || c == u'>') {
            push(THtmlToken::Symbol, i, i + 1);
            inTag = c == u'<';
            ++i;
            continue;
        }
        if (inTag) {
            qsizetype j = i + 1;
            if (c.isSpace()) {
                while (j < n && html[j].isSpace())
                    ++j;
                push(THtmlToken::Space, i, j);
            } else if (c == u'"' || c == u'\'') {
                while (j < n && html[j] != c && html[j] != u'>')
                    ++j;
                if (j < n && html[j] == c)
                    ++j;
                push(THtmlToken::String, i, j);
            } else if (isNameChar(c)) {
                while (j < n && isNameChar(html[j]))
                    ++j;
                push(THtmlToken::Identifier, i, j);
            } else {
                push(THtmlToken::Symbol, i, j);
            }
            i = j;
            continue;
        }
        if (c == u'&') {
            qsizetype j = i + 1;
            while (j < n && (html[j].isLetterOrNumber() || html[j] == u'#'))
                ++j;
            if (j < n && html[j] == u';' && j > i + 1) {
                push(THtmlToken::Entity, i, j + 1);
                i = j + 1;
                continue;
            }
        }
        qsizetype j = i + 1;
        while (j < n && html[j] != u'<' && html[j] != u'>' && html[j] != u'&')
            ++j;
        push(THtmlToken::Text, i, j);
        i = j;
    }
    return tokens;
}

bool HighlightTextInHtml(QString& html, const QString& searchText, TColor backColor, TColor textColor,
                         bool ignoreCase, bool wholeWord) {
    const QString span = QStringLiteral("<span style=\"background-color: #%1; color: #%2;\">")
                             .arg(ColorToHex(backColor).mid(1), ColorToHex(textColor).mid(1));
    QString out;
    bool inTag = false;
    bool found = false;
    for (const THtmlToken& t : TokenizeHtml(html)) {
        if (t.kind == THtmlToken::Symbol && (t.text == u"<" || t.text == u">")) {
            out += t.text;
            inTag = t.text == u"<";
            continue;
        }
        if (inTag || t.kind == THtmlToken::Entity) {
            out += t.text;
            continue;
        }
        const QString marked = highlightToken(t.text, searchText, span, ignoreCase, wholeWord);
        if (marked != t.text && !found) {
            out += QStringLiteral("<a name=\"first_found_entry\"></a>");
            found = true;
        }
        out += marked;
    }
    if (found)
        html = out;
    return found;
}

QString HtmlReplyToText(const QString& reply) {
    if (!reply.contains(QStringLiteral("<HTML"), Qt::CaseInsensitive))
        return decodeEntities(reply);
    using RE = QRegularExpression;
    const auto opts = RE::CaseInsensitiveOption | RE::DotMatchesEverythingOption;
    QString s = reply;
    s.remove(u'\r');
    s.replace(u'\n', u' ');
    static const RE title(QStringLiteral("<title[^>]*>.*?</title\\s*>"), opts);
    static const RE head(QStringLiteral("<head[^>]*>.*?</head\\s*>"), opts);
    static const RE script(QStringLiteral("<script[^>]*>.*?</script\\s*>"), opts);
    static const RE style(QStringLiteral("<style[^>]*>.*?</style\\s*>"), opts);
    s.replace(title, QStringLiteral("\n"));
    s.replace(head, QString());
    s.replace(script, QString());
    s.replace(style, QString());
    static const RE breaks(QStringLiteral("<(br|hr|p|div)(\\s[^>]*)?/?>|</(title|h1|h2|h3|p|div)\\s*>"), opts);
    s.replace(breaks, QStringLiteral("\n"));
    static const RE tags(QStringLiteral("<[^>]*>"), opts);
    s.replace(tags, QString());
    s = decodeEntities(s);
    s.replace(QChar(0xA0), u' ').replace(u'\t', u' ');
    QStringList lines;
    for (const QString& line : s.split(u'\n')) {
        const QString t = line.simplified();
        if (!t.isEmpty())
            lines.append(t);
    }
    return lines.join(QStringLiteral("\r\n"));
}

} // namespace tw

#include "common/HtmlText.h"

#include <QRegularExpression>
#include "common/TextFields.h"

namespace tw {

QString TextToHTML(const QString& text)
{
    QString t = text;
    t.replace(QLatin1Char('\t'), QString(8, QLatin1Char(' ')));
    QStringList lines;
    {
        qsizetype start = 0;
        const qsizetype n = t.size();
        for (qsizetype i = 0; i < n; ++i) {
            const QChar c = t.at(i);
            if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
                lines << t.mid(start, i - start);
                if (c == QLatin1Char('\r') && i + 1 < n && t.at(i + 1) == QLatin1Char('\n'))
                    ++i;
                start = i + 1;
            }
        }
        if (start < n)
            lines << t.mid(start);
    }
    QString r;
    for (QString line : lines) {
        qsizetype k = 0;
        while (k < line.size() && line.at(k).unicode() <= 32)
            ++k;
        if (k < line.size() && k > 0) { // blank lines stay as they are
            line.remove(0, k);
            QString pad;
            for (qsizetype j = 0; j < k; ++j)
                pad += QLatin1String("&nbsp;");
            line.prepend(pad);
        }
        r += line + QLatin1String("<br>");
    }
    for (QChar& c : r)
        if (c.unicode() >= 1 && c.unicode() <= 31)
            c = QLatin1Char(' ');
    return r;
}

QString ReplaceHTMLTag(const QString& text, const QString& tagName, const QString& replacement,
                       const QStringList& exceptions)
{
    const QString upper = UpperCodeUnits(text);
    for (const QString& e : exceptions)
        if (!e.isEmpty() && upper.contains(UpperCodeUnits(e)))
            return text;
    const QString open = QLatin1Char('<') + UpperCodeUnits(tagName);
    const QString full = open + QLatin1Char('>');
    const QString withBlank = open + QLatin1Char(' ');
    QString r = text;
    qsizetype p = UpperCodeUnits(r).indexOf(open);
    while (p >= 0) {
        // The first ">" outside quotes ends the tag.
        qsizetype e = -1;
        QChar quote;
        for (qsizetype i = p + 1; i < r.size(); ++i) {
            const QChar c = r.at(i);
            if (!quote.isNull()) {
                if (c == quote)
                    quote = QChar();
            } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
                quote = c;
            } else if (c == QLatin1Char('>')) {
                e = i;
                break;
            }
        }
        if (e < 0)
            break;
        const QString head = UpperCodeUnits(r.mid(p, tagName.size() + 2));
        qsizetype next;
        if (head == full || head == withBlank) {
            r.replace(p, e - p + 1, replacement);
            next = p + replacement.size();
        } else {
            next = p + 1;
        }
        p = UpperCodeUnits(r).indexOf(open, next);
    }
    return r;
}

QString ReplaceHTMLElement(const QString& text, const QString& tagName, const QString& replacement)
{
    const QString name = UpperCodeUnits(tagName);
    const QString open = QLatin1Char('<') + name;
    const QString close = QStringLiteral("</") + name + QLatin1Char('>');
    QString r = text;
    QString upper = UpperCodeUnits(r);
    qsizetype p = upper.indexOf(open);
    while (p >= 0) {
        const qsizetype e = r.indexOf(QLatin1Char('>'), p);
        if (e < 0)
            break;
        const QString head = upper.mid(p, name.size() + 2);
        qsizetype next = p + 1;
        if (head == open + QLatin1Char('>') || head == open + QLatin1Char(' ') || head == open + QLatin1Char('\t')) {
            const qsizetype q = upper.indexOf(close, e);
            if (q >= 0) {
                r.replace(p, q + close.size() - p, replacement);
                upper = UpperCodeUnits(r);
                next = p + replacement.size();
            }
        }
        p = upper.indexOf(open, next);
    }
    return r;
}

QString TreeLevelIndentHTML(int rowIndex, const std::function<int()>& rowCount,
                            const std::function<int(int)>& levelOfRow)
{
    const int level = levelOfRow(rowIndex);
    if (level <= 0)
        return QString();
    const int rows = rowCount();
    auto lineContinues = [&](int depth) {
        for (int k = rowIndex + 1; k < rows; ++k) {
            const int l = levelOfRow(k);
            if (l == depth)
                return true;
            if (l < depth)
                return false;
        }
        return false;
    };
    QString r;
    for (int i = 1; i <= level; ++i) {
        QString style = QStringLiteral("margin-left: %1px; background-position: left top; ").arg(15);
        if (lineContinues(i))
            style += QLatin1String("background-image: url('tree_i.gif'); background-repeat: repeat-y;");
        else if (i == level)
            style += QLatin1String("background-image: url('tree_i_half.gif'); background-repeat: no-repeat;");
        r += QStringLiteral("<span style=\"%1\">").arg(style);
    }
    r += QLatin1String("<span style=\"background-position: left -2px; background-image: "
                       "url('tree_expand_leaf.gif'); background-repeat: no-repeat; padding-right: 17px;\">");
    r += QLatin1String("&nbsp;");
    for (int i = 0; i <= level; ++i)
        r += QLatin1String("</span>");
    return r;
}

QString RemoveHTMLTags(const QString& text)
{
    static const QRegularExpression tags(QStringLiteral("<[\\/\\!]*?[^<>]*?>"));
    QString t = text;
    return t.remove(tags);
}

} // namespace tw

#include "diagrams/lists/SvgPostProcess.h"

#include "review/suppression/RegExpr.h"

#include <QStringList>

namespace tw {

namespace {

QString jsonString(const QString& s)
{
    QString r = QStringLiteral("\"");
    for (QChar c : s) {
        switch (c.unicode()) {
        case '"': r += QLatin1String("\\\""); break;
        case '\\': r += QLatin1String("\\\\"); break;
        case '\n': r += QLatin1String("\\n"); break;
        case '\r': r += QLatin1String("\\r"); break;
        case '\t': r += QLatin1String("\\t"); break;
        default:
            if (c.unicode() < 0x20)
                r += QStringLiteral("\\u%1").arg(int(c.unicode()), 4, 16, QLatin1Char('0'));
            else
                r += c;
        }
    }
    return r + QLatin1Char('"');
}

QString jsonArray(const QStringList& items)
{
    QStringList parts;
    for (const QString& s : items)
        parts << jsonString(s);
    return QLatin1Char('[') + parts.join(QLatin1Char(',')) + QLatin1Char(']');
}

QString sprintfLink(const QString& format, const QString& key, int line)
{
    QString r = format;
    r.replace(r.indexOf(QLatin1String("%s")), 2, key);
    r.replace(r.indexOf(QLatin1String("%d")), 2, QString::number(line));
    return r;
}

} // namespace

QString FirstQuotedValue(const QString& ALine)
{
    const int a = ALine.indexOf(QLatin1Char('"'));
    if (a < 0)
        return QString();
    const int b = ALine.indexOf(QLatin1Char('"'), a + 1);
    return b < 0 ? ALine.mid(a + 1) : ALine.mid(a + 1, b - a - 1);
}

QString BuildSvgObjectsJson(const rtl::StringList& ALines)
{
    static const QString arrow = QStringLiteral("&#45;&gt;");
    QStringList nodes, edges;
    bool inSvg = false;
    for (int i = 0; i < ALines.count() - 1; ++i) {
        const QString& line = ALines[i];
        if (!inSvg) {
            inSvg = line.contains(QLatin1String("<svg"));
            continue;
        }
        const QString lower = line.toLower();
        if (!lower.contains(QLatin1String("<!-- ")) || !lower.contains(QLatin1String(" -->")))
            continue;
        QString name = line;
        name.remove(QStringLiteral("<!-- ")).remove(QStringLiteral(" -->"));
        const QString id = FirstQuotedValue(ALines[i + 1]);
        if (name.contains(arrow))
            edges << name.replace(arrow, QStringLiteral("|")) + QLatin1Char('|') + id;
        else
            nodes << name + QLatin1Char('|') + id;
    }
    QStringList objects;
    for (const QString& n : std::as_const(nodes)) {
        const int bar = n.indexOf(QLatin1Char('|'));
        const QString objectId = n.left(bar), nodeId = n.mid(bar + 1);
        QStringList from, to;
        for (const QString& e : std::as_const(edges)) {
            const int b1 = e.indexOf(QLatin1Char('|'));
            const int b2 = e.indexOf(QLatin1Char('|'), b1 + 1);
            const QString src = e.left(b1), dst = e.mid(b1 + 1, b2 - b1 - 1), edgeId = e.mid(b2 + 1);
            if (src.compare(objectId, Qt::CaseInsensitive) == 0)
                from << edgeId;
            else if (dst.compare(objectId, Qt::CaseInsensitive) == 0)
                to << edgeId;
        }
        objects << QStringLiteral("{\"objectID\":") + jsonString(objectId) + QStringLiteral(",\"nodeID\":") +
                       jsonString(nodeId) + QStringLiteral(",\"arrowsFrom\":") + jsonArray(from) +
                       QStringLiteral(",\"arrowsTo\":") + jsonArray(to) + QLatin1Char('}');
    }
    return QLatin1Char('[') + objects.join(QLatin1Char(',')) + QLatin1Char(']');
}

void RewriteDiagramLinks(rtl::StringList& ALines, const TDiagramLinkKeys& AKeys, const QString& APattern,
                         const QString& AFormat, const QString& ANoLink)
{
    const TRegExpr re(APattern, true);
    for (int i = 0; i < ALines.count(); ++i) {
        const QString line = ALines[i];
        const QVector<TRegExpr::TMatch> matches = re.MatchAll(line);
        if (matches.isEmpty())
            continue;
        const TRegExpr::TMatch& m = matches.first();
        const int codeId = m.text(1).toInt();
        const int lineNo = m.text(2).toInt();
        const auto it = AKeys.constFind(codeId);
        const QString repl = it != AKeys.constEnd() ? sprintfLink(AFormat, it.value(), lineNo) : ANoLink;
        QString changed = line;
        changed.replace(m.text(0), repl);
        ALines.setStrings(i, changed);
    }
}

void RewriteSvgLinks(rtl::StringList& ALines, const TDiagramLinkKeys& AKeys)
{
    RewriteDiagramLinks(ALines, AKeys, QStringLiteral("<a xlink:href=\"#\\d+#(\\d+)#LINE_(\\d+)#.+\"[\\s]*>"),
                        QStringLiteral("<a xlink:href=\"%s_sc.html#line_%d\" target=\"src_code\">"),
                        QStringLiteral("<a style=\"cursor: default\">"));
}

// The link ends at its own closing quote: a greedy match would eat the area's
// coords and leave the map without its shapes.
void RewriteMapLinks(rtl::StringList& ALines, const TDiagramLinkKeys& AKeys)
{
    RewriteDiagramLinks(ALines, AKeys, QStringLiteral("href=\"#\\d+#(\\d+)#LINE_(\\d+)#[^\"]*\""),
                        QStringLiteral("href=\"%s_sc.html#line_%d\" target=\"src_code\""),
                        QStringLiteral("style=\"cursor: default\""));
}

void ConvertSvgTitles(rtl::StringList& ALines)
{
    static const QString attr = QStringLiteral("xlink:title");
    int i = 0;
    while (i < ALines.count()) {
        QString line = ALines[i];
        const int t = line.indexOf(QLatin1String("<title>"));
        if (t >= 0) {
            const int e = line.indexOf(QLatin1String("</title>"), t);
            line.remove(t, e < 0 ? line.size() - t : e + 8 - t);
            ALines.setStrings(i, line);
            ++i;
            continue;
        }
        const int a = line.indexOf(attr);
        if (a < 0) {
            ++i;
            continue;
        }
        const int q1 = line.indexOf(QLatin1Char('"'), a + attr.size());
        const int q2 = q1 < 0 ? -1 : line.indexOf(QLatin1Char('"'), q1 + 1);
        const QString value = q1 < 0 ? QString() : line.mid(q1 + 1, (q2 < 0 ? line.size() : q2) - q1 - 1);
        bool blank = true;
        for (QChar c : value)
            if (c.unicode() > 32) {
                blank = false;
                break;
            }
        line.remove(a, (q2 < 0 ? line.size() : q2 + 1) - a);
        ALines.setStrings(i, line);
        if (!blank) {
            ALines.insert(i + 1, QStringLiteral("<title  style=\"white-space:pre;\"><pre>") + value +
                                     QStringLiteral("</pre></title>"));
            ++i;
        }
        ++i;
    }
}

} // namespace tw

#include "ui/text/KvrShrink.h"

#include <QStringList>

namespace tw::ui {

namespace {

bool isSep(QChar c) { return c == u'/' || c == u'\\'; }

qsizetype lastSeparator(const QString& s)
{
    for (qsizetype i = s.size() - 1; i >= 0; --i)
        if (isSep(s.at(i)))
            return i;
    return -1;
}

} // namespace

int TCharCountMeasurer::width(const QString& text) const
{
    if (!FHtml)
        return int(text.size());
    int n = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'<') {
            const qsizetype close = text.indexOf(u'>', i);
            if (close < 0)
                break;
            i = close;
        } else if (c == u'&') {
            const qsizetype semi = text.indexOf(u';', i);
            if (semi > i && semi - i <= 10)
                i = semi;
            ++n;
        } else {
            ++n;
        }
    }
    return n;
}

const QString& TKvrShrink::Marker()
{
    static const QString m = QStringLiteral("...");
    return m;
}

QString TKvrShrink::TextToWidth(const QString& AText, const ITextMeasurer& ACanvas, int AWidth)
{
    if (ACanvas.width(AText) <= AWidth)
        return AText;
    QString kept = AText;
    while (!kept.isEmpty() && ACanvas.width(kept + Marker()) > AWidth)
        kept.chop(1);
    return kept + Marker();
}

QString TKvrShrink::FileNameToWidth(const QString& AFileName, const ITextMeasurer& ACanvas, int AWidth,
                                    TDirection AShrinkDirection)
{
    if (ACanvas.width(AFileName) <= AWidth)
        return AFileName;
    const qsizetype sep = lastSeparator(AFileName);
    if (sep < 0) {
        QString kept = AFileName;
        const int room = AWidth - ACanvas.width(Marker());
        while (!kept.isEmpty() && ACanvas.width(kept) > room)
            kept.chop(1);
        return AShrinkDirection == sdRight ? kept + Marker() : Marker() + kept;
    }
    const QString tail = AFileName.mid(sep);
    const QString head = AFileName.left(sep);
    const int room = AWidth - ACanvas.width(tail) - ACanvas.width(Marker());
    const int wWidth = qMax(1, ACanvas.width(QStringLiteral("W")));
    const int n = room / wWidth; // truncates toward zero
    QString kept = n > 0 ? head.left(n) : QString();
    QString pending = head.mid(kept.size());
    if (ACanvas.width(kept) < room) {
        while (!pending.isEmpty() && ACanvas.width(kept + u'W') < room) {
            kept += pending.front();
            pending.remove(0, 1);
        }
    } else {
        while (!kept.isEmpty() && ACanvas.width(kept) > room)
            kept.chop(1);
    }
    return kept + Marker() + tail;
}

QString TKvrShrink::FileNameToLength(const QString& AFileName, int ALength)
{
    if (AFileName.size() <= ALength)
        return AFileName;
    const qsizetype sep = lastSeparator(AFileName);
    const QString tail = sep < 0 ? AFileName : AFileName.mid(sep);
    const qsizetype count = ALength - tail.size() - 3;
    const QString head = count > 0 ? AFileName.left(count) : QString();
    return head + Marker() + tail;
}

QString TKvrShrink::FirstPartToWidth(const QString& ATextPart1, const QString& ATextPart2,
                                     const ITextMeasurer& ACanvas, int AWidth)
{
    if (ACanvas.width(ATextPart1 + ATextPart2) <= AWidth)
        return ATextPart1 + ATextPart2;
    QString first = ATextPart1;
    while (first.endsWith(u'.'))
        first.chop(1);
    const int room = AWidth - ACanvas.width(Marker() + ATextPart2);
    const int n = room / qMax(1, ACanvas.width(QStringLiteral("a")));
    QString kept = n > 0 ? first.left(n) : QString();
    while (!kept.isEmpty() && ACanvas.width(kept) > room)
        kept.chop(1);
    return kept + Marker() + ATextPart2;
}

QString TKvrShrink::HTMLTextToWidth(const QString& AText, const ITextMeasurer& AHtml, int AMaxWidth,
                                    int& ATextWidth, TDirection AShrinkDirection)
{
    ATextWidth = 0;
    int measured = AHtml.width(AText);
    if (measured <= AMaxWidth) {
        ATextWidth = measured;
        return AText;
    }
    QString s = AText;
    while (!s.isEmpty() && s != u"<html>" && measured > AMaxWidth) {
        if (s.endsWith(u'>')) {
            while (s.endsWith(u'>')) {
                const qsizetype open = s.lastIndexOf(u'<');
                s.truncate(open < 0 ? 0 : open);
            }
        } else {
            s.chop(1);
        }
        measured = AHtml.width(s + Marker());
    }
    const QString result = AShrinkDirection == sdRight ? s + Marker() : Marker() + s;
    ATextWidth = AHtml.width(result);
    return result;
}

QString TKvrShrink::HTMLTextToWidth(const QString& AText, const ITextMeasurer& AHtml, int AWidth,
                                    TDirection AShrinkDirection)
{
    int w = 0;
    return HTMLTextToWidth(AText, AHtml, AWidth, w, AShrinkDirection);
}

QString TKvrShrink::HTMLFileNameToWidth(const QString& AFileName, const ITextMeasurer& AHtml, int AMaxWidth,
                                        int& ATextWidth)
{
    ATextWidth = 0;
    const int full = AHtml.width(AFileName);
    if (full <= AMaxWidth) {
        ATextWidth = full;
        return AFileName;
    }
    qsizetype sep = -1;
    for (qsizetype i = AFileName.size() - 1; i >= 0; --i) {
        if (isSep(AFileName.at(i)) && !(i > 0 && AFileName.at(i - 1) == u'<')) {
            sep = i;
            break;
        }
    }
    const int markerWidth = AHtml.width(Marker());
    QString result;
    if (sep >= 0) {
        const QString tail = AFileName.mid(sep);
        const QString head = AFileName.left(sep);
        const int aWidth = qMax(1, AHtml.width(QStringLiteral("a")));
        const int room = AMaxWidth - AHtml.width(tail) - markerWidth;
        const int n = room / aWidth;
        QString kept = n > 0 ? head.left(n) : QString();
        QString pending = head.mid(kept.size());
        int keptWidth = AHtml.width(kept);
        if (keptWidth < room) {
            while (!pending.isEmpty() && keptWidth + aWidth < room) {
                kept += pending.front();
                pending.remove(0, 1);
                keptWidth = AHtml.width(kept);
            }
        } else {
            while (!kept.isEmpty() && keptWidth > room) {
                kept.chop(1);
                keptWidth = AHtml.width(kept);
            }
        }
        result = kept + Marker() + tail;
    } else {
        QString kept = AFileName;
        while (!kept.isEmpty() && kept != u"<html>" && AHtml.width(kept) > AMaxWidth - markerWidth)
            kept.chop(1);
        result = kept + Marker();
    }
    ATextWidth = AHtml.width(result);
    return result;
}

QString TKvrShrink::HTMLFileNameToWidth(const QString& AFileName, const ITextMeasurer& AHtml, int AWidth)
{
    int w = 0;
    return HTMLFileNameToWidth(AFileName, AHtml, AWidth, w);
}

QString TKvrShrink::HTMLTextToWidthClosingTags(const QString& AText, const ITextMeasurer& AHtml, int ARoom)
{
    QStringList closing;
    QString s = AText;
    int measured = 0;
    do {
        if (s.endsWith(u'>')) {
            const qsizetype open = s.lastIndexOf(u'<');
            const QString tag = open < 0 ? s : s.mid(open);
            if (tag.startsWith(QStringLiteral("</")))
                closing << tag;
            else
                closing.removeOne(QStringLiteral("</") + tag.mid(1));
            s.truncate(open < 0 ? 0 : open);
        } else {
            s.chop(1);
        }
        if (!s.isEmpty())
            measured = AHtml.width(s + Marker());
    } while (!s.isEmpty() && measured >= ARoom);
    return s + closing.join(QString()) + Marker();
}

int TKvrShrink::PanelWidth(const int* rightEdges, int partCount, int panelIndex, int clientWidth,
                           bool sizeGripValid, bool sizeGripShown)
{
    if (panelIndex < partCount - 1)
        return panelIndex == 0 ? rightEdges[0] : rightEdges[panelIndex] - rightEdges[panelIndex - 1];
    int w = clientWidth - (panelIndex > 0 ? rightEdges[panelIndex - 1] : 0);
    if (sizeGripValid && sizeGripShown)
        w -= 12;
    return w;
}

} // namespace tw::ui

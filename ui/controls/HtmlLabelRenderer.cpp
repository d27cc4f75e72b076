#include "ui/controls/HtmlLabelRenderer.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QPainter>
#include <QTextCursor>
#include <cmath>

namespace tw::ui {

HtmlLabelRenderer::HtmlLabelRenderer()
{
    FDoc.setDocumentMargin(0);
    FDoc.setUndoRedoEnabled(false);
}

void HtmlLabelRenderer::prepare(const QString& text, const QFont& defaultFont, int width, bool wrap)
{
    FDoc.setDefaultFont(defaultFont);
    QTextOption option = FDoc.defaultTextOption();
    option.setWrapMode(wrap ? QTextOption::WordWrap : QTextOption::NoWrap);
    FDoc.setDefaultTextOption(option);
    if (IsHtml(text))
        FDoc.setHtml(FTypograph.Process(text));
    else
        FDoc.setPlainText(text);
    FDoc.setTextWidth(wrap && width > 0 ? width : -1);
}

QSize HtmlLabelRenderer::size() const
{
    const QSizeF s = FDoc.size();
    const qreal w = FDoc.textWidth() < 0 ? FDoc.idealWidth() : s.width();
    return QSize(int(std::ceil(w - 0.01)), int(std::ceil(s.height() - 0.01)));
}

void HtmlLabelRenderer::draw(QPainter& painter, const QPoint& topLeft, const QColor& colorOverride, bool disabled,
                             const QPalette& palette) const
{
    QColor color = colorOverride;
    if (disabled)
        color = palette.color(QPalette::Disabled, QPalette::Text);
    QAbstractTextDocumentLayout::PaintContext ctx;
    ctx.palette = palette;
    painter.save();
    painter.translate(topLeft);
    if (color.isValid()) {
        std::unique_ptr<QTextDocument> copy(FDoc.clone());
        QTextCursor cursor(copy.get());
        cursor.select(QTextCursor::Document);
        QTextCharFormat format;
        format.setForeground(color);
        cursor.mergeCharFormat(format);
        ctx.palette.setColor(QPalette::Text, color);
        copy->documentLayout()->draw(&painter, ctx);
    } else {
        FDoc.documentLayout()->draw(&painter, ctx);
    }
    painter.restore();
}

QString HtmlLabelRenderer::plainText() const
{
    QString s = FDoc.toPlainText();
    s.replace(QChar(0x00A0), u' ');
    return s;
}

QString HtmlLabelRenderer::anchorAt(const QPoint& pos) const { return FDoc.documentLayout()->anchorAt(pos); }

int TFontTextMeasurer::width(const QString& text) const
{
    return int(std::ceil(QFontMetricsF(FFont).horizontalAdvance(text) - 0.01));
}

int THtmlTextMeasurer::width(const QString& text) const
{
    FRenderer.prepare(text, FFont);
    return FRenderer.size().width();
}

} // namespace tw::ui

#include "ui/dialogs/HtmlLabel.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace tw::ui {

THtmlLabel::THtmlLabel(QWidget* parent) : QWidget(parent) { setMouseTracking(true); }

void THtmlLabel::setCaption(const QString& caption)
{
    FCaption = caption;
    FLaidOutWidth = -2;
    updateGeometry();
    update();
}

void THtmlLabel::setWordWrap(bool on)
{
    FWrap = on;
    FLaidOutWidth = -2;
    update();
}

void THtmlLabel::setTextColor(const QColor& c)
{
    FColor = c;
    update();
}

QSize THtmlLabel::measure(int width) const
{
    FRenderer.prepare(FCaption, font(), width, FWrap && width > 0);
    FLaidOutWidth = -2;
    return FRenderer.size();
}

void THtmlLabel::relayout() const
{
    const int w = FWrap ? width() : -1;
    if (FLaidOutWidth == w)
        return;
    FRenderer.prepare(FCaption, font(), w, FWrap);
    FLaidOutWidth = w;
}

QSize THtmlLabel::sizeHint() const { return measure(FWrap ? width() : 0); }

void THtmlLabel::paintEvent(QPaintEvent*)
{
    relayout();
    QPainter p(this);
    FRenderer.draw(p, QPoint(0, 0), FColor, !isEnabled(), palette());
}

void THtmlLabel::mousePressEvent(QMouseEvent* e)
{
    relayout();
    const QString target = FRenderer.anchorAt(e->position().toPoint());
    if (e->button() == Qt::LeftButton && !target.isEmpty() && onLinkClicked)
        onLinkClicked(target);
    else
        QWidget::mousePressEvent(e);
}

void THtmlLabel::mouseMoveEvent(QMouseEvent* e)
{
    relayout();
    setCursor(FRenderer.anchorAt(e->position().toPoint()).isEmpty() ? Qt::ArrowCursor : Qt::PointingHandCursor);
    QWidget::mouseMoveEvent(e);
}

void THtmlLabel::resizeEvent(QResizeEvent*) { FLaidOutWidth = -2; }

void THtmlCheckBox::setCaption(const QString& caption)
{
    FCaption = caption;
    if (HtmlLabelRenderer::IsHtml(caption)) {
        FRenderer.prepare(caption, font());
        // The plain form sizes the box and serves accessibility.
        setText(FRenderer.plainText());
    } else {
        setText(caption);
    }
    update();
}

void THtmlCheckBox::paintEvent(QPaintEvent* e)
{
    if (!HtmlLabelRenderer::IsHtml(FCaption)) {
        QCheckBox::paintEvent(e);
        return;
    }
    QStylePainter p(this);
    QStyleOptionButton opt;
    initStyleOption(&opt);
    opt.text.clear();
    p.drawControl(QStyle::CE_CheckBox, opt);
    const QRect contents = style()->subElementRect(QStyle::SE_CheckBoxContents, &opt, this);
    FRenderer.prepare(FCaption, font());
    const int y = contents.top() + (contents.height() - FRenderer.size().height()) / 2;
    FRenderer.draw(p, QPoint(contents.left() + 2, y), QColor(), !isEnabled(), palette());
}

} // namespace tw::ui

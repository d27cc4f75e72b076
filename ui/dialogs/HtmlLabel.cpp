#include "ui/dialogs/HtmlLabel.h"

#include <QMouseEvent>
#include <QPainter>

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

} // namespace tw::ui

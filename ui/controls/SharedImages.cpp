#include "ui/controls/SharedImages.h"

#include <QPainter>
#include <QPainterPath>

namespace tw::ui {

namespace {

QPixmap picture(int which, int side)
{
    QPixmap pm(side, side);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal s = side;
    p.setPen(QPen(QColor(30, 30, 30), side > 12 ? 1.6 : 1.2));
    switch (which) {
    case TSharedImages::Refresh: {
        const QRectF r(s * 0.15, s * 0.15, s * 0.7, s * 0.7);
        p.drawArc(r, 60 * 16, 280 * 16);
        QPainterPath head;
        head.moveTo(s * 0.62, s * 0.05);
        head.lineTo(s * 0.9, s * 0.2);
        head.lineTo(s * 0.62, s * 0.38);
        head.closeSubpath();
        p.setBrush(QColor(30, 30, 30));
        p.drawPath(head);
        break;
    }
    case TSharedImages::Close:
        p.drawLine(QPointF(s * 0.2, s * 0.2), QPointF(s * 0.8, s * 0.8));
        p.drawLine(QPointF(s * 0.8, s * 0.2), QPointF(s * 0.2, s * 0.8));
        break;
    case TSharedImages::Pin:
        p.drawEllipse(QRectF(s * 0.3, s * 0.1, s * 0.4, s * 0.4));
        p.drawLine(QPointF(s * 0.5, s * 0.5), QPointF(s * 0.5, s * 0.95));
        break;
    }
    return pm;
}

} // namespace

TSharedImages& TSharedImages::Instance()
{
    static TSharedImages images;
    return images;
}

TSharedImages::TSharedImages()
{
    for (int i : {Refresh, Close, Pin}) {
        il11x11Buttons.Add(picture(i, 11));
        il16x16Buttons.Add(picture(i, 16));
    }
}

} // namespace tw::ui

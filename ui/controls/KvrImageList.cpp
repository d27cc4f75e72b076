#include "ui/controls/KvrImageList.h"

#include <QImage>
#include <QPainter>

namespace tw::ui {

QPixmap GrayedImage(const QPixmap& image)
{
    QImage img = image.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < img.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            const int g = qGray(line[x]);
            // lightened towards the face colour, as a greyed glyph looks
            const int v = 128 + g / 2;
            line[x] = qRgba(v, v, v, qAlpha(line[x]));
        }
    }
    return QPixmap::fromImage(img);
}

int TKvrImageList::Add(const QPixmap& image)
{
    FImages.append(image.size() == QSize(FWidth, FHeight)
                       ? image
                       : image.scaled(FWidth, FHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    changed();
    return int(FImages.size()) - 1;
}

void TKvrImageList::Replace(int index, const QPixmap& image)
{
    if (index < 0 || index >= Count())
        return;
    FImages[index] = image.scaled(FWidth, FHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    changed();
}

QPixmap TKvrImageList::Image(int index, bool enabled) const
{
    if (index < 0 || index >= Count())
        return QPixmap();
    return enabled ? FImages[index] : GrayedImage(FImages[index]);
}

void TKvrImageList::Draw(QPainter& painter, int x, int y, int index, bool enabled) const
{
    const QPixmap p = Image(index, enabled);
    if (!p.isNull())
        painter.drawPixmap(x, y, p);
}

void TKvrImageList::changed()
{
    const auto links = FLinks; // a handler may unregister
    for (const auto& [key, fn] : links)
        if (fn)
            fn();
}

} // namespace tw::ui

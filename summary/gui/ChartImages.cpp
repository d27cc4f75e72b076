#include "summary/gui/ChartImages.h"

#include "platform/rtl/Exception.h"
#include "summary/WidgetHTML.h"

#include <QDir>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace tw {

namespace {

QColor toQColor(TColor c)
{
    const auto v = std::uint32_t(ColorToRGB(c));
    return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}

void save(const QImage& AImage, const QString& AFileName)
{
    if (!AImage.save(AFileName, "PNG"))
        throw rtl::Exception(QStringLiteral("Cannot write the image file \"%1\"").arg(AFileName));
}

} // namespace

QImage MakeLegendImage(int AIndex)
{
    QImage img(LegendImageWidth, LegendImageHeight, QImage::Format_ARGB32);
    const TLegendColors c = LegendColors(AIndex);
    const QColor fill = toQColor(c.Fill), border = toQColor(c.Border);
    // Image 28 is opaque white all over; the others have a transparent ring.
    img.fill(AIndex == 28 ? fill : QColor(0, 0, 0, 0));
    for (int y = 1; y < LegendImageHeight - 1; ++y)
        for (int x = 1; x < LegendImageWidth - 1; ++x) {
            const bool ring = x == 1 || y == 1 || x == LegendImageWidth - 2 || y == LegendImageHeight - 2;
            img.setPixelColor(x, y, ring ? border : fill);
        }
    return img;
}

void SaveLegendImages(const QString& AFolder)
{
    QDir().mkpath(AFolder);
    for (int n = 0; n < LegendImageCount; ++n)
        save(MakeLegendImage(n), QDir(AFolder).filePath(LegendImageName(n)));
}

QImage DrawChartImage(const TChartContent& AChart, int AWidth, int AHeight)
{
    QImage img(qMax(1, AWidth), qMax(1, AHeight), QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, AChart.Kind != ckBar);
    const QRectF area(8, 8, img.width() - 16, img.height() - 16);
    if (AChart.Kind == ckPie) {
        const QList<TChartPoint> pts = AChart.Series.value(0).Points;
        double total = 0;
        for (const TChartPoint& pt : pts)
            total += qMax(0.0, pt.Y);
        const double side = qMin(area.width(), area.height());
        const QRectF pie(area.center().x() - side / 2, area.center().y() - side / 2, side, side);
        p.setPen(QPen(Qt::darkGray, 1));
        if (total <= 0)
            p.drawEllipse(pie);
        double start = 90 * 16;
        for (const TChartPoint& pt : pts) {
            if (pt.Y <= 0 || total <= 0)
                continue;
            const double span = -pt.Y / total * 360 * 16;
            p.setBrush(toQColor(pt.Color));
            if (pts.size() == 1 || std::abs(span) >= 360 * 16 - 0.5)
                p.drawEllipse(pie);
            else
                p.drawPie(pie, int(std::lround(start)), int(std::lround(span)));
            start += span;
        }
    } else if (AChart.Kind == ckBar) {
        const QList<TChartPoint> pts = AChart.Series.value(0).Points;
        double max = 0;
        for (const TChartPoint& pt : pts)
            max = qMax(max, pt.Y);
        const int n = int(pts.size());
        p.setPen(Qt::black);
        p.drawLine(area.bottomLeft(), area.bottomRight());
        if (n > 0 && max > 0) {
            const double slot = area.width() / n;
            for (int i = 0; i < n; ++i) {
                const double h = pts[i].Y / max * (area.height() - 1);
                const QRectF bar(area.left() + i * slot + slot * 0.15, area.bottom() - h, slot * 0.7, h);
                p.fillRect(bar, toQColor(pts[i].Color));
            }
        }
    } else {
        double minX = 0, maxX = 0, minY = 0, maxY = 0;
        bool any = false;
        for (const TChartSeries& s : AChart.Series)
            if (s.Active)
                for (const TChartPoint& pt : s.Points) {
                    if (!any) {
                        minX = maxX = pt.X;
                        minY = maxY = pt.Y;
                        any = true;
                    }
                    minX = qMin(minX, pt.X), maxX = qMax(maxX, pt.X);
                    minY = qMin(minY, pt.Y), maxY = qMax(maxY, pt.Y);
                }
        if (any) {
            const double dx = maxX > minX ? maxX - minX : 1, dy = maxY > minY ? maxY - minY : 1;
            auto at = [&](const TChartPoint& pt) {
                return QPointF(area.left() + (pt.X - minX) / dx * area.width(),
                               area.bottom() - (pt.Y - minY) / dy * area.height());
            };
            for (const TChartSeries& s : AChart.Series) {
                if (!s.Active || s.Points.isEmpty())
                    continue;
                // A smooth curve through the points (Catmull-Rom as cubic Béziers).
                QPainterPath path(at(s.Points[0]));
                for (qsizetype i = 0; i + 1 < s.Points.size(); ++i) {
                    const QPointF p0 = at(s.Points[qMax<qsizetype>(0, i - 1)]), p1 = at(s.Points[i]),
                                  p2 = at(s.Points[i + 1]), p3 = at(s.Points[qMin(s.Points.size() - 1, i + 2)]);
                    path.cubicTo(p1 + (p2 - p0) / 6, p2 - (p3 - p1) / 6, p2);
                }
                p.setPen(QPen(toQColor(s.Color), 2));
                p.setBrush(Qt::NoBrush);
                p.drawPath(path);
                for (const TChartPoint& pt : s.Points)
                    p.drawEllipse(at(pt), 2, 2);
            }
        }
    }
    p.end();
    return img;
}

void SaveChartImage(const TChartContent& AChart, const QString& AFileName, int AWidth, int AHeight)
{
    save(DrawChartImage(AChart, AWidth, AHeight), AFileName);
}

} // namespace tw

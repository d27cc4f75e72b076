#include "ui/controls/GControls.h"

#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

namespace tw::ui {

TQkProgress::TQkProgress(QWidget* parent) : QWidget(parent)
{
    resize(100, 20);
    FSurfaceBar.OnChange = [this](TSurface*) { update(BarRect()); };
}

int TQkProgress::PercentDone() const
{
    if (FMax == FMin)
        return 0;
    return RoundEven(double(FPosition - FMin) * 100.0 / double(FMax - FMin));
}

QString TQkProgress::DisplayText() const
{
    const int pct = PercentCalculate == TPercentCalculate::pcMaxtoMin ? 100 - PercentDone() : PercentDone();
    const QString p = QString::asprintf("%d%%", pct);
    switch (TextMode) {
    case TTextMode::tmPercent: return p;
    case TTextMode::tmText: return Text;
    case TTextMode::tmPercentText: return p + Text;
    case TTextMode::tmTextPercent: return Text + p;
    }
    return p;
}

void TQkProgress::setMin(int v)
{
    if (!FEnabled && !Loading)
        return;
    if (v > FMax && !Loading)
        throw EInvalidOperation(QStringLiteral("Out of range"));
    if (v == FMin)
        return;
    FMin = v;
    if (FPosition < FMin)
        FPosition = FMin;
    update();
}

void TQkProgress::setMax(int v)
{
    if (!FEnabled && !Loading)
        return;
    if (v < FMin && !Loading)
        throw EInvalidOperation(QStringLiteral("Out of range"));
    if (v == FMax)
        return;
    FMax = v;
    if (FPosition > FMax)
        FPosition = FMax;
    update();
}

void TQkProgress::setPosition(int v)
{
    if (!FEnabled && !Loading)
        return;
    v = std::clamp(v, FMin, std::max(FMin, FMax));
    if (v == FPosition)
        return;
    const int before = PercentDone();
    FPosition = v;
    if (FPosition == FMin && FMoveMode == TMoveMode::mmTrigger)
        FMoveInvert = !FMoveInvert;
    if (PercentDone() != before)
        update();
    if (OnChange)
        OnChange(this);
}

void TQkProgress::AddPosition(int value)
{
    if (!FEnabled && !Loading)
        return;
    const int sum = FPosition + value;
    setPosition(sum > FMax ? 0 : sum);
}

void TQkProgress::setOrientation(TProgressOrientation v)
{
    if (v != FOrientation) {
        FOrientation = v;
        update();
    }
}

void TQkProgress::setMoveMode(TMoveMode v)
{
    FMoveMode = v;
    FMoveInvert = false;
    update();
}

void TQkProgress::setEnabledState(bool v)
{
    FEnabled = v;
    setEnabled(v);
}

QRect TQkProgress::InnerRect() const
{
    QRect r = rect();
    if (r.width() <= 1 || r.height() <= 1)
        return r;
    r.adjust(BorderWidth, BorderWidth, -BorderWidth, -BorderWidth);
    if (BevelOuter != TBevelCut::bvNone)
        r.adjust(BevelWidth, BevelWidth, -BevelWidth, -BevelWidth);
    if (BevelInner != TBevelCut::bvNone)
        r.adjust(BevelWidth, BevelWidth, -BevelWidth, -BevelWidth);
    return r;
}

void TQkProgress::layoutRects(QRect& bar, QRect& back) const
{
    const QRect in = InnerRect();
    const bool horiz = FOrientation == TProgressOrientation::gkHorizontalBar;
    const int L = horiz ? in.width() : in.height();
    const int filled = std::min(L, RoundEven(double(L) * PercentDone() / 100.0));
    if (horiz) {
        QRect a(in.left(), in.top(), filled, in.height());
        QRect b(in.left() + filled, in.top(), in.width() - filled, in.height());
        if (FMoveInvert) {
            a = QRect(in.left() + in.width() - filled, in.top(), filled, in.height());
            b = QRect(in.left(), in.top(), in.width() - filled, in.height());
        }
        bar = a;
        back = b;
    } else {
        QRect a(in.left(), in.bottom() + 1 - filled, in.width(), filled);
        QRect b(in.left(), in.top(), in.width(), in.height() - filled);
        if (FMoveInvert) {
            a = QRect(in.left(), in.top(), in.width(), filled);
            b = QRect(in.left(), in.top() + filled, in.width(), in.height() - filled);
        }
        bar = a;
        back = b;
    }
}

QRect TQkProgress::BarRect() const
{
    QRect a, b;
    layoutRects(a, b);
    return a;
}

QRect TQkProgress::BackRect() const
{
    QRect a, b;
    layoutRects(a, b);
    return b;
}

namespace {
void drawBevel(QPainter& p, QRect& r, TBevelCut cut, int width)
{
    if (cut == TBevelCut::bvNone)
        return;
    const QColor shadow(160, 160, 160), light(255, 255, 255);
    const QColor tl = cut == TBevelCut::bvLowered ? shadow : light;
    const QColor br = cut == TBevelCut::bvLowered ? light : shadow;
    for (int i = 0; i < width; ++i) {
        p.fillRect(QRect(r.left(), r.top(), r.width(), 1), tl);
        p.fillRect(QRect(r.left(), r.top(), 1, r.height()), tl);
        p.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), br);
        p.fillRect(QRect(r.right(), r.top(), 1, r.height()), br);
        r.adjust(1, 1, -1, -1);
    }
}
} // namespace

void TQkProgress::PaintTo(QImage& image)
{
    QPainter p(&image);
    QRect bar, back;
    layoutRects(bar, back);
    if (!bar.isEmpty())
        FSurfaceBar.PaintSurface(p, bar);
    if (!BackTransparent && !back.isEmpty())
        p.fillRect(back, BackColor);
    QRect r = rect();
    drawBevel(p, r, BevelOuter, BevelWidth);
    for (int i = 0; i < BorderWidth; ++i) {
        p.setPen(palette().color(QPalette::Window));
        p.drawRect(r.adjusted(0, 0, -1, -1));
        r.adjust(1, 1, -1, -1);
    }
    drawBevel(p, r, BevelInner, BevelWidth);
    if (ShowText) {
        const QRect tr = TextAlignment == TTxtAlignment::txBar ? bar : TextAlignment == TTxtAlignment::txBack ? back : InnerRect();
        DrawShadowText(p, tr.adjusted(0, (tr.height() - fontMetrics().height()) / 2, 0, 0), DisplayText(), font(),
                       palette().color(QPalette::WindowText));
    }
}

void TQkProgress::paintEvent(QPaintEvent* e)
{
    // Painted off-screen first, then copied.
    QImage buffer(size(), QImage::Format_RGB32);
    buffer.fill(palette().color(QPalette::Window));
    PaintTo(buffer);
    QPainter p(this);
    p.drawImage(e->rect().topLeft(), buffer, e->rect());
}

} // namespace tw::ui

#include "ui/controls/GSurface.h"

#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cfenv>
#include <cmath>

namespace tw::ui {

// ---- colour routines --------------------------------------------------------

int GsMin(int a, int b) { return a < b ? a : b; }
int GsMax(int a, int b) { return a > b ? a : b; }

int RoundEven(double v)
{
    // rint rounds to nearest with halves to even in the default mode.
    return int(std::rint(v));
}

int ClampChannel(double v) { return std::clamp(RoundEven(v), 0, 255); }

QColor ColorFromReals(double r, double g, double b) { return QColor(ClampChannel(r), ClampChannel(g), ClampChannel(b)); }

QColor LightenColor(const QColor& c, int k)
{
    return QColor(ClampChannel(c.red() + k), ClampChannel(c.green() + k), ClampChannel(c.blue() + k));
}

QColor DarkenColor(const QColor& c, int k) { return LightenColor(c, -k); }

QColor GreyOf(const QColor& c)
{
    const int g = RoundEven((20.0 * c.red() + 50.0 * c.green() + 30.0 * c.blue()) / 100.0);
    return QColor(g, g, g);
}

bool IsLightColor(const QColor& c) { return GreyOf(c).red() >= 128; }

// ---- ThreadTimer ------------------------------------------------------------

ThreadTimer::ThreadTimer()
{
    QObject::connect(&FTimer, &QTimer::timeout, [this] {
        if (FEnabled && FOnTimer)
            FOnTimer(this);
    });
}

ThreadTimer::~ThreadTimer()
{
    FEnabled = false;
    FTimer.stop();
}

void ThreadTimer::setEnabled(bool v)
{
    if (v != FEnabled) {
        FEnabled = v;
        UpdateTimer();
    }
}

void ThreadTimer::setInterval(unsigned v)
{
    if (v != FInterval) {
        FInterval = v;
        UpdateTimer();
    }
}

void ThreadTimer::setOnTimer(std::function<void(ThreadTimer*)> handler)
{
    FOnTimer = std::move(handler);
    UpdateTimer();
}

void ThreadTimer::Assign(const ThreadTimer& other)
{
    FEnabled = other.FEnabled;
    FInterval = other.FInterval;
    UpdateTimer();
}

void ThreadTimer::UpdateTimer()
{
    FTimer.stop();
    // The next tick comes one full interval after the change.
    if (FEnabled && FInterval > 0 && FOnTimer)
        FTimer.start(int(FInterval));
}

// ---- TFontA -----------------------------------------------------------------

int StyleWeightValue(TStyleWeight w)
{
    static const int values[] = {0, 100, 200, 200, 300, 400, 400, 500, 600, 600, 700, 800, 800, 900, 900};
    return values[int(w)];
}

void TFontA::setAngle(int v)
{
    if (v == FAngle)
        return;
    FAngle = std::clamp(v, -3600, 3600);
    if (OnChange)
        OnChange();
}

int TFontA::LineHeight() const { return QFontMetrics(Font).height(); }

TFontSize TFontA::FontSizeFor(int w, int h, int angle)
{
    const double a = angle / 10.0 * M_PI / 180.0;
    const double sa = std::abs(std::sin(a)), ca = std::abs(std::cos(a));
    TFontSize r;
    r.Width = RoundEven(w * ca + h * sa);
    r.Height = RoundEven(w * sa + h * ca);
    if (angle >= 0 && angle <= 900) {
        r.TopRect = RoundEven(w * sa);
        r.LeftRect = 0;
    } else if (angle >= 901 && angle <= 1800) {
        r.TopRect = r.Height;
        r.LeftRect = RoundEven(w * ca);
    } else if (angle >= 1801 && angle <= 2699) {
        r.TopRect = RoundEven(h * ca);
        r.LeftRect = r.Width;
    } else if (angle >= 2700) {
        r.TopRect = 0;
        r.LeftRect = RoundEven(h * sa);
    } else if (angle >= -900) {
        r.TopRect = 0;
        r.LeftRect = RoundEven(h * sa);
    } else if (angle >= -1799) {
        r.TopRect = RoundEven(h * ca);
        r.LeftRect = r.Width;
    } else if (angle >= -2699) {
        r.TopRect = r.Height;
        r.LeftRect = RoundEven(w * ca);
    } else {
        r.TopRect = RoundEven(w * sa);
        r.LeftRect = 0;
    }
    return r;
}

TFontSize TFontA::FontSize(const QString& text) const
{
    const QFontMetrics fm(Font);
    return FontSizeFor(fm.horizontalAdvance(text), fm.height(), FAngle);
}

void TFontA::RotateText(QPainter& p, const QString& text, const QRect& rect) const
{
    const TFontSize fs = FontSize(text);
    QFont f = Font;
    // The style weight draws, not the Weight property.
    f.setWeight(QFont::Weight(std::max(1, StyleWeightValue(StyleWeight))));
    p.save();
    p.setFont(f);
    p.translate(rect.left() + fs.LeftRect, rect.top() + fs.TopRect);
    p.rotate(-FAngle / 10.0);
    p.drawText(QPoint(0, QFontMetrics(f).ascent()), text);
    p.restore();
}

// ---- TText ------------------------------------------------------------------

TText::TText()
{
    FFontA.OnChange = [this] {
        MaxWidth = computeMaxWidth();
        Changed();
    };
}

TText::~TText() { setAnimate(false); }

int TText::computeMaxWidth() const
{
    int m = 0;
    for (const QString& s : FItems)
        m = std::max(m, FFontA.FontSize(s).Width);
    return m;
}

void TText::setItems(const QStringList& items)
{
    FItems = items;
    MaxWidth = computeMaxWidth();
    Changed();
}

void TText::setAnSpeed(int v)
{
    if (v == FAnSpeed)
        return;
    FAnSpeed = v;
    if (FThreadTimer)
        FThreadTimer->setInterval(unsigned(v));
    Changed();
}

void TText::setAnimate(bool v)
{
    if (v && !FThreadTimer) {
        FThreadTimer = std::make_unique<ThreadTimer>();
        FThreadTimer->setInterval(unsigned(FAnSpeed));
        FThreadTimer->setOnTimer([this](ThreadTimer*) { Scroll(); });
    } else if (!v && FThreadTimer) {
        FThreadTimer.reset();
        Changed();
    }
}

void TText::setAnPause(bool v)
{
    if (FThreadTimer)
        FThreadTimer->setEnabled(!v);
}

void TText::Assign(const TText& other)
{
    FItems = other.FItems;
    Justify = other.Justify;
    FFontA.Font = other.FFontA.Font;
    FFontA.StyleWeight = other.FFontA.StyleWeight;
    FFontA.setAngle(other.FFontA.Angle());
    FAnSpeed = other.FAnSpeed;
    AnStyle = other.AnStyle;
    AnScrollPixels = other.AnScrollPixels;
    MaxWidth = computeMaxWidth();
    Changed();
}

void TText::Changed()
{
    if (OnChange)
        OnChange(this);
}

void TText::Scroll()
{
    const int px = AnScrollPixels;
    switch (AnStyle) {
    case TAnStyle::anUp: CurrLineY -= px; break;
    case TAnStyle::anDown: CurrLineY += px; break;
    case TAnStyle::anRight: CurrLineX += px; break;
    case TAnStyle::anLeft: CurrLineX -= px; break;
    case TAnStyle::anUpRight: CurrLineY -= px; CurrLineX += px; break;
    case TAnStyle::anUpLeft: CurrLineY -= px; CurrLineX -= px; break;
    case TAnStyle::anDownRight: CurrLineY += px; CurrLineX += px; break;
    case TAnStyle::anDownLeft: CurrLineY += px; CurrLineX -= px; break;
    }
    Changed();
}

void TText::PaintText(QPainter& p, const QRect& r)
{
    if (r.right() + 1 == 0 || r.bottom() + 1 == 0 || FItems.isEmpty())
        return;
    const int W = r.width(), H = r.height(), n = int(FItems.size());
    p.save();
    p.setFont(FFontA.Font);
    const int LH = QFontMetrics(FFontA.Font).height();
    if (MaxWidth == 0)
        MaxWidth = computeMaxWidth();
    const TFontSize first = FFontA.FontSize(FItems.first());
    const int dy = H / 2 - n * first.Height / 2;
    const int dx = W / 2 - first.Width / 2;
    if (!Animate()) {
        CurrLineX = -W;
        CurrLineY = -H;
    }
    const int x0 = CurrLineX + W;
    const int y0 = CurrLineY + H;
    if (Animate()) {
        const int px = AnScrollPixels;
        auto vertical = [&](bool up) {
            if (up && y0 < px - n * LH)
                CurrLineY = 0;
            if (!up && y0 > H - px)
                CurrLineY = -H - n * LH;
            CurrLineX = -W;
        };
        auto horizontal = [&](bool right) {
            CurrLineY = -H;
            if (right) {
                if (Justify == TJustification::tjCenter && x0 > W / 2 + MaxWidth / 2 - px)
                    CurrLineX = -W - MaxWidth - (W - MaxWidth) / 2;
                else if (Justify == TJustification::tjLeft && x0 > W - px)
                    CurrLineX = -W - MaxWidth;
                else if (Justify == TJustification::tjRight && x0 > MaxWidth)
                    CurrLineX = -2 * W;
            } else {
                if (Justify == TJustification::tjCenter && x0 < px - W / 2 - MaxWidth / 2)
                    CurrLineX = -(MaxWidth / 2);
                else if (Justify == TJustification::tjLeft && x0 < -MaxWidth)
                    CurrLineX = 0;
                else if (Justify == TJustification::tjRight && x0 < px - W)
                    CurrLineX = MaxWidth - W;
            }
        };
        switch (AnStyle) {
        case TAnStyle::anUp: vertical(true); break;
        case TAnStyle::anDown: vertical(false); break;
        case TAnStyle::anRight: horizontal(true); break;
        case TAnStyle::anLeft: horizontal(false); break;
        case TAnStyle::anUpRight: vertical(true); horizontal(true); break;
        case TAnStyle::anUpLeft: vertical(true); horizontal(false); break;
        case TAnStyle::anDownRight: vertical(false); horizontal(true); break;
        case TAnStyle::anDownLeft: vertical(false); horizontal(false); break;
        }
    }
    const int flag = Justify == TJustification::tjCenter ? Qt::AlignHCenter
                     : Justify == TJustification::tjLeft ? Qt::AlignLeft
                                                          : Qt::AlignRight;
    int y = y0;
    for (const QString& line : FItems) {
        if (FFontA.Angle() != 0)
            FFontA.RotateText(p, line, QRect(x0 + dx, y + dy, W, H));
        else
            p.drawText(QRect(QPoint(x0, y), QPoint(r.right() - 2 + x0, n * LH + 2 * H)), flag | Qt::AlignTop | Qt::TextSingleLine,
                       line);
        y += LH;
    }
    p.restore();
}

// ---- TGradient --------------------------------------------------------------

TGradient::TGradient() { FColors = {QColor(128, 128, 128), QColor(255, 255, 255), QColor(128, 128, 128)}; }

TGradient::~TGradient()
{
    if (FAnimate) {
        FAnimate = false;
        StopAnimation();
    }
}

void TGradient::Changed()
{
    if (OnChange)
        OnChange(this);
}

void TGradient::setGradientStyle(TGradientStyle v)
{
    if (v == FGradientStyle)
        return;
    FGradientStyle = v;
    if (v == TGradientStyle::gsWeb) {
        BuildWebColors();
        setAnimateWeb(true);
    } else {
        WebTimer.reset();
    }
    Changed();
}

void TGradient::setLineSize(int v)
{
    if (v != FLineSize) {
        FLineSize = v;
        Changed();
    }
}

void TGradient::setColors(const QList<QColor>& c)
{
    FColors = c;
    Changed();
    if (FAnimate) {
        setAnimate(false);
        setAnimate(true);
    }
    if (WebTimer)
        BuildWebColors();
}

void TGradient::Assign(const TGradient& other)
{
    FGradientStyle = other.FGradientStyle;
    FLineSize = other.FLineSize;
    FColors = other.FColors;
    if (!FAnimate) {
        Changed();
    } else {
        setAnimate(false);
        Changed();
        setAnimate(true);
    }
}

void TGradient::setAnimate(bool v)
{
    if (v == FAnimate)
        return;
    FAnimate = v;
    if (v) {
        ColorsAn = FColors;
        CurCol = 0;
        choosePair();
        FAnimTimer = std::make_unique<QTimer>();
        FAnimTimer->setInterval(AnimateSleep);
        QObject::connect(FAnimTimer.get(), &QTimer::timeout, [this] { AnimateStepOnce(); });
        FAnimTimer->start();
    } else {
        StopAnimation();
    }
    Changed();
}

void TGradient::StopAnimation()
{
    FAnimTimer.reset();
    ColorsAn.clear();
}

void TGradient::choosePair()
{
    const int last = int(ColorsAn.size()) - 1;
    if (last < 1)
        return; // nothing to exchange
    if (AnimateStyle == TAnimateStyle::anCicle) {
        Cur1 = CurCol;
        Cur2 = CurCol == last ? 0 : CurCol + 1;
        CurCol = Cur2;
    } else {
        if (CurCol == 0)
            AnRight = true;
        if (CurCol == last)
            AnRight = false;
        if (AnRight) {
            Cur1 = CurCol;
            Cur2 = CurCol + 1;
        } else {
            Cur1 = CurCol;
            Cur2 = CurCol - 1;
        }
        CurCol = Cur2;
    }
    Col1 = NewCol1 = ColorsAn[Cur1];
    Col2 = NewCol2 = ColorsAn[Cur2];
}

void TGradient::AnimateStepOnce()
{
    if (ColorsAn.size() < 2)
        return;
    auto toward = [](int v, int t) { return v < t ? v + 1 : v > t ? v - 1 : v; };
    bool done = false;
    for (int i = 0; i < AnSpeedColor; ++i) {
        if (NewCol1 == Col2 && NewCol2 == Col1) {
            done = true;
            break;
        }
        NewCol1 = QColor(toward(NewCol1.red(), Col2.red()), toward(NewCol1.green(), Col2.green()),
                         toward(NewCol1.blue(), Col2.blue()));
        NewCol2 = QColor(toward(NewCol2.red(), Col1.red()), toward(NewCol2.green(), Col1.green()),
                         toward(NewCol2.blue(), Col1.blue()));
    }
    if (!done && NewCol1 == Col2 && NewCol2 == Col1)
        done = true;
    ColorsAn[Cur1] = NewCol1;
    ColorsAn[Cur2] = NewCol2;
    Changed();
    if (done)
        choosePair();
}

void TGradient::setAnimateWeb(bool v)
{
    if (FGradientStyle != TGradientStyle::gsWeb || v == bool(WebTimer))
        return;
    if (v) {
        BuildWebColors();
        WebTimer = std::make_unique<ThreadTimer>();
        WebTimer->setInterval(unsigned(FWebSpeed));
        WebTimer->setOnTimer([this](ThreadTimer*) { WebStep(); });
    } else {
        WebTimer.reset();
    }
    Changed();
}

void TGradient::setWebSpeed(int v)
{
    if (v == FWebSpeed)
        return;
    FWebSpeed = v;
    if (WebTimer)
        WebTimer->setInterval(unsigned(v));
    Changed();
}

void TGradient::BuildWebColors()
{
    FStep = 0;
    WebColors.assign(33, QColor(0, 0, 0));
    if (FColors.size() < 2)
        return;
    const QColor a = FColors[0], b = FColors[1];
    auto ch = [](int c0, int c1, int i) {
        return c0 < c1 ? c0 + RoundEven((c1 - c0) / 32.0 * i) : c0 - RoundEven((c0 - c1) / 32.0 * i);
    };
    for (int i = 0; i < 33; ++i)
        WebColors[i] = QColor(ch(a.red(), b.red(), i), ch(a.green(), b.green(), i), ch(a.blue(), b.blue(), i));
}

void TGradient::WebStep()
{
    if (FMRight)
        FStep = FStep == -1 ? 1 : FStep + 1;
    else
        FStep = FStep == 1 ? -1 : FStep - 1;
    Changed();
}

namespace {

// The colour progression shared by bands, rectangles and diagonal lines.
struct Sweep {
    const QList<QColor>& C;
    int n, seg, s;
    int targetIdx = 1;
    double r, g, b;
    QColor origin, target;
    int pos = 0, next;

    Sweep(const QList<QColor>& colors, int axis, int lineSize) : C(colors), n(int(colors.size())), s(lineSize)
    {
        seg = std::max(1, n >= 2 ? axis / (n - 1) : axis);
        next = seg;
        origin = C[0];
        target = n >= 2 ? C[1] : QColor(0, 0, 0);
        r = origin.red();
        g = origin.green();
        b = origin.blue();
    }
    QColor colour() const { return ColorFromReals(r, g, b); }
    void step()
    {
        pos += s;
        if (pos >= next) {
            next += seg;
            origin = target;
            if (n >= 2) {
                targetIdx = std::min(targetIdx + 1, n - 1);
                target = C[targetIdx];
            }
        }
        r += double(target.red() - origin.red()) / seg * s;
        g += double(target.green() - origin.green()) / seg * s;
        b += double(target.blue() - origin.blue()) / seg * s;
    }
};

} // namespace

void TGradient::PaintGradient(QPainter& p, const QRect& rect)
{
    LastPaintRect = rect;
    if (rect.right() + 1 == 0 || rect.bottom() + 1 == 0 || rect.width() <= 0 || rect.height() <= 0 || FColors.isEmpty())
        return;
    const QList<QColor> c = FAnimate && !ColorsAn.isEmpty() ? ColorsAn : FColors;
    switch (FGradientStyle) {
    case TGradientStyle::gsLineHorizontal:
    case TGradientStyle::gsLineVertical: paintBands(p, rect, c); break;
    case TGradientStyle::gsDiagonal1:
    case TGradientStyle::gsDiagonal2: paintDiagonal(p, rect, c); break;
    case TGradientStyle::gsWeb: paintWeb(p, rect); break;
    default: paintRects(p, rect, c); break;
    }
}

void TGradient::paintBands(QPainter& p, const QRect& r, const QList<QColor>& c)
{
    const int s = std::max(1, FLineSize);
    const bool horiz = FGradientStyle == TGradientStyle::gsLineHorizontal;
    const int W = r.width(), H = r.height();
    // One narrow strip painted once, then copied over the rectangle.
    QImage strip(horiz ? 8 : W, horiz ? H : 8, QImage::Format_RGB32);
    {
        QPainter sp(&strip);
        Sweep sw(c, horiz ? H : W, s);
        for (int at = 0; at < (horiz ? H : W); at += s) {
            if (horiz)
                sp.fillRect(QRect(0, at, 8, s), sw.colour());
            else
                sp.fillRect(QRect(at, 0, s, 8), sw.colour());
            sw.step();
        }
    }
    for (int y = r.top(); y <= r.bottom(); y += strip.height()) {
        for (int x = r.left(); x <= r.right(); x += strip.width()) {
            const int cw = std::min(r.right() + 1 - x, strip.width());
            const int ch = std::min(r.bottom() + 1 - y, strip.height());
            p.drawImage(QPoint(x, y), strip, QRect(0, 0, cw, ch));
        }
    }
}

void TGradient::paintRects(QPainter& p, const QRect& r, const QList<QColor>& c)
{
    const int s = std::max(1, FLineSize);
    const int W = r.width(), H = r.height();
    const bool vd = W < H;
    int axis = vd ? H : W;
    if (FGradientStyle == TGradientStyle::gsRect5)
        axis /= 2;
    Sweep sw(c, axis, s);
    int left = 0, top = 0, right = W, bottom = H;
    const auto st = FGradientStyle;
    for (int guard = 0; guard < 4 * (W + H) + 8; ++guard) {
        if (right < left || bottom < top)
            break;
        p.fillRect(QRect(r.left() + left, r.top() + top, right - left, bottom - top), sw.colour());
        auto rule1 = [&] {
            left = vd ? top * W / H : left + s;
            top = vd ? top + s : left * H / W;
        };
        auto rule3 = [&] {
            right = vd ? bottom * W / H : right - s;
            bottom = vd ? bottom - s : right * H / W;
        };
        if (st == TGradientStyle::gsRect1) {
            rule1();
        } else if (st == TGradientStyle::gsRect2) {
            right = vd ? W - top * W / H : right - s;
            top = vd ? top + s : (W - right) * H / W;
        } else if (st == TGradientStyle::gsRect3) {
            rule3();
        } else if (st == TGradientStyle::gsRect4) {
            left = vd ? (H - bottom) * W / H : left + s;
            bottom = vd ? bottom - s : H - left * H / W;
        } else {
            rule1();
            rule3();
        }
        sw.step();
    }
}

void TGradient::paintDiagonal(QPainter& p, const QRect& r, const QList<QColor>& c)
{
    const int s = std::max(1, FLineSize);
    const int W = r.width(), H = r.height();
    const bool vd = W < H;
    Sweep sw(c, 2 * (vd ? H : W), s);
    const int end = vd ? H : W;
    const bool d1 = FGradientStyle == TGradientStyle::gsDiagonal1;
    int x1 = 0, x2 = 0, y1 = d1 ? 0 : H, y2 = d1 ? 0 : H;
    int pos = 0;
    p.save();
    for (int guard = 0; guard < 4 * (W + H) + 8; ++guard) {
        if (x1 > W || y2 > H)
            break;
        p.setPen(QPen(sw.colour(), s, Qt::SolidLine));
        p.drawLine(r.left() + x1, r.top() + y1, r.left() + x2, r.top() + y2);
        if (pos < end) {
            if (d1) {
                x2 = vd ? y1 * W / H : x2 + s;
                y1 = vd ? y1 + s : H * x2 / W;
            } else {
                x2 = vd ? W - y1 * W / H : x2 + s;
                y1 = vd ? y1 - s : H - H * x2 / W;
            }
        } else {
            x2 = W;
            if (d1) {
                y1 = H;
                x1 = vd ? y2 * W / H : x1 + s;
                y2 = vd ? y2 + s : H * x1 / W;
            } else {
                y1 = 0;
                x1 = vd ? W - y2 * W / H : x1 + s;
                y2 = vd ? y2 - s : H - H * x1 / W;
            }
        }
        pos += s;
        sw.step();
    }
    p.restore();
}

void TGradient::paintWeb(QPainter& p, const QRect& r)
{
    if (WebColors.size() != 33)
        BuildWebColors();
    const int W = r.width(), H = r.height();
    if (FStep == 0)
        FStep = (LastPaintRect.left() - (LastPaintRect.right() + 1)) / 2;
    p.fillRect(r, FColors[0]);
    p.save();
    for (int count = 0; count < W / 2 + 1; ++count) {
        const int x = count + FStep;
        if (x > W)
            break;
        if (x > 0) {
            const int t = std::clamp(int(count / (W / 2.0) * 32), 0, 32);
            p.setPen(FMRight ? WebColors[t] : WebColors[32 - t]);
            p.drawLine(r.left() + x, r.top(), r.left() + x, r.top() + H);
        }
    }
    p.restore();
    if (FStep > W - 2)
        FMRight = false;
    else if (FStep < -(W / 2))
        FMRight = true;
}

// ---- TSurface ---------------------------------------------------------------

std::vector<TTileBlock> TileBlocks(int sw, int sh, const QRect& target)
{
    std::vector<TTileBlock> out;
    if (sw <= 0 || sh <= 0)
        return out;
    const int L = target.left(), T = target.top(), R = target.right() + 1, B = target.bottom() + 1;
    for (int y = T; y < B;) {
        const int sy = y % sh;
        const int cy = std::min(B - y, sh - sy);
        for (int x = L; x < R;) {
            const int sx = x % sw;
            const int cx = std::min(R - x, sw - sx);
            out.push_back({QRect(sx, sy, cx, cy), QPoint(x, y)});
            x += cx;
        }
        y += cy;
    }
    return out;
}

TSurface::TSurface() : FGradient(std::make_unique<TGradient>())
{
    FGradient->OnChange = [this](TGradient*) {
        if (FSrStyle != TSrStyle::srGradient)
            FGradient->setAnimate(false);
        Changed();
    };
}

TSurface::~TSurface() = default;

void TSurface::Changed()
{
    if (OnChange)
        OnChange(this);
}

void TSurface::setStyle(TSrStyle v)
{
    if (v == FSrStyle)
        return;
    FSrStyle = v;
    if (v != TSrStyle::srGradient) {
        FGradient->setAnimate(false);
        FGradient->setAnimateWeb(false);
    } else {
        FGradient->setAnimateWeb(true);
    }
    Changed();
}

void TSurface::setColor(const QColor& c)
{
    if (c != FColor) {
        FColor = c;
        Changed();
    }
}

void TSurface::setParentColor(bool v)
{
    if (v == FParentColor)
        return;
    FParentColor = v;
    if (v)
        setColor(QColor(255, 255, 255)); // the button highlight
}

const QImage* TSurface::Picture() const
{
    return ImgIndex >= 0 && ImgIndex < Images.size() ? &Images[ImgIndex] : nullptr;
}

void TSurface::Assign(const TSurface& other)
{
    FGradient->Assign(*other.FGradient);
    Messages.clear();
    for (const auto& m : other.Messages) {
        auto t = std::make_unique<TText>();
        t->Assign(*m);
        Messages.push_back(std::move(t));
    }
    FSrStyle = other.FSrStyle;
    FColor = other.FColor;
    FParentColor = other.FParentColor;
    ImgIndex = other.ImgIndex;
    Images = other.Images;
    Changed();
}

void TSurface::PaintSurface(QPainter& p, const QRect& r)
{
    const QImage* pic = Picture();
    const bool hasPic = pic && !pic->isNull();
    switch (FSrStyle) {
    case TSrStyle::srSingleColor: p.fillRect(r, FColor); break;
    case TSrStyle::srGradient: FGradient->PaintGradient(p, r); break;
    case TSrStyle::srSingleBitmap:
        if (hasPic) {
            p.save();
            p.setClipRect(r);
            p.drawImage(r.topLeft(), *pic);
            p.restore();
        }
        break;
    case TSrStyle::srStretchBitmap:
        if (hasPic)
            p.drawImage(r, *pic);
        break;
    case TSrStyle::srTileBitmap:
        if (hasPic)
            for (const TTileBlock& b : TileBlocks(pic->width(), pic->height(), r))
                p.drawImage(b.Target, *pic, b.Source);
        break;
    }
    for (auto& m : Messages)
        m->PaintText(p, r);
}

void TSurface::PaintSurface(QImage* Main, const QImage* Semi, int SemiPercent)
{
    if (!Main || (SemiPercent != 0 && !Semi))
        return;
    if (SemiPercent != 128) {
        QPainter p(Main);
        PaintSurface(p, QRect(0, 0, Main->width(), Main->height()));
    }
    if (SemiPercent == 0)
        return;
    const int bpp = Main->depth() == 16 ? 2 : Main->depth() == 24 ? 3 : Main->depth() == 32 ? 4 : 1;
    for (int y = 0; y < Main->height(); ++y) {
        uchar* m = Main->scanLine(y);
        const uchar* s = Semi->constScanLine(y);
        for (int i = 0; i < Main->width() * bpp; ++i)
            m[i] = uchar(m[i] + (int(s[i]) - int(m[i])) * SemiPercent / 128);
    }
}

void TSurface::PaintTransparencyColor(QImage* Main, const QColor& SemiColor, int SemiPercent)
{
    if (!Main || SemiPercent == 0)
        return;
    if (SemiPercent == 100) {
        Main->fill(SemiColor);
        return;
    }
    const int kr = SemiColor.red(), kg = SemiColor.green(), kb = SemiColor.blue();
    for (int y = 0; y < Main->height(); ++y)
        for (int x = 0; x < Main->width(); ++x) {
            const QColor c = Main->pixelColor(x, y);
            auto mix = [&](int ch, int k) { return ((100 - SemiPercent) * ch + SemiPercent * k) / 100; };
            Main->setPixelColor(x, y, QColor(mix(c.red(), kr), mix(c.green(), kg), mix(c.blue(), kb)));
        }
}

void TSurface::PictureChange(QWidget* owner) const
{
    if (!owner || FSrStyle == TSrStyle::srSingleColor || FSrStyle == TSrStyle::srGradient)
        return;
    const QImage* pic = Picture();
    const bool opaque = pic && !pic->isNull() && !pic->hasAlphaChannel() && pic->width() >= owner->width() &&
                        pic->height() >= owner->height();
    owner->setAttribute(Qt::WA_OpaquePaintEvent, opaque);
}

QColor ShadowColorFor(const QColor& fontColor)
{
    return IsLightColor(fontColor) ? DarkenColor(fontColor, 150) : LightenColor(fontColor, 150);
}

void DrawShadowText(QPainter& p, const QRect& r, const QString& text, const QFont& font, const QColor& color)
{
    p.save();
    p.setFont(font);
    p.setPen(ShadowColorFor(color));
    p.drawText(QRect(QPoint(r.left() + 2, r.top() + 2), r.bottomRight()), Qt::AlignHCenter | Qt::AlignTop, text);
    p.setPen(color);
    p.drawText(r, Qt::AlignHCenter | Qt::AlignTop, text);
    p.restore();
}

TTransparentText::TTransparentText(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_NoSystemBackground);
    resize(100, 50);
}

void TTransparentText::setTxt(const QString& v)
{
    if (v == FTxt)
        return;
    FTxt = v;
    repaint();
}

void TTransparentText::paintEvent(QPaintEvent*)
{
    ++PaintCount;
    QPainter p(this);
    DrawShadowText(p, rect(), FTxt, font(), FontColor);
}

} // namespace tw::ui

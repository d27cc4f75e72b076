#include "ui/controls/KvrProgressBar.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace tw::ui {

TKvrCustomProgressBar::TKvrCustomProgressBar(QWidget* parent) : TKvrGraphicControl(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    FRenderer.setInterval(40);
    QObject::connect(&FRenderer, &QTimer::timeout, [this] { AnimationFrame(); });
    resize(150, 17);
    UpdateRects();
}

TKvrCustomProgressBar::~TKvrCustomProgressBar()
{
    FRenderer.stop();
    FTaskbar = nullptr;
}

void TKvrCustomProgressBar::setPosition(std::uint32_t p)
{
    if (p == FPosition)
        return;
    if (p > FMax) {
        if (FPosition == FMax)
            return;
        p = FMax;
    }
    FPosition = p;
    Changed(kChangePosition, true);
}

void TKvrCustomProgressBar::setMax(std::uint32_t m)
{
    if (m == 0)
        m = 1;
    if (m == FMax)
        return;
    FMax = m;
    if (FPosition > FMax)
        FPosition = FMax;
    Changed(kChangeMax, true);
}

void TKvrCustomProgressBar::setState(TTaskBarProgressState s)
{
    if (s == TTaskBarProgressState::None)
        s = TTaskBarProgressState::Normal;
    if (s == FState)
        return;
    FState = s;
    Changed(kChangeState, true);
}

std::uint32_t TKvrCustomProgressBar::StepBy(std::int32_t n)
{
    if (n == 0)
        return FPosition;
    if (n < 0) {
        const std::int64_t v = std::int64_t(FPosition) + n;
        setPosition(std::uint32_t(std::max<std::int64_t>(0, v)));
    } else {
        setPosition(std::uint32_t(std::min<std::uint64_t>(std::uint64_t(FPosition) + std::uint64_t(n), 0xFFFFFFFFu)));
    }
    return FPosition;
}

void TKvrCustomProgressBar::Reset()
{
    StopAnimation();
    FState = TTaskBarProgressState::Normal;
    FMax = 100;
    FPosition = 0;
    FAllowUpdateRects = true;
    Invalidate();
}

void TKvrCustomProgressBar::setTaskbar(TTaskbar* t)
{
    if (FTaskbar && t != FTaskbar)
        Reset();
    FTaskbar = t;
    if (FTaskbarSync)
        UpdateTaskbar();
}

void TKvrCustomProgressBar::setTaskbarSync(bool v)
{
    if (v == FTaskbarSync)
        return;
    FTaskbarSync = v;
    if (v) {
        // One bar per form mirrors its progress.
        QWidget* top = window();
        for (auto* other : top->findChildren<TKvrCustomProgressBar*>())
            if (other != this)
                other->setTaskbarSync(false);
    }
    if (FTaskbar) {
        if (v)
            UpdateTaskbar();
        else
            ClearTaskbar();
    }
}

void TKvrCustomProgressBar::UpdateTaskbar()
{
    if (!FTaskbar)
        return;
    const bool on = isEnabled();
    FTaskbar->ProgressMaxValue = on ? FMax : 0;
    FTaskbar->ProgressValue = on ? FPosition : 0;
    FTaskbar->ProgressState = on ? FState : TTaskBarProgressState::None;
    FTaskbar->ApplyProgressChanges();
}

void TKvrCustomProgressBar::ClearTaskbar()
{
    FTaskbar->ProgressState = TTaskBarProgressState::None;
    FTaskbar->ProgressValue = 0;
    FTaskbar->ProgressMaxValue = 0;
    FTaskbar->ApplyProgressChanges();
}

bool TKvrCustomProgressBar::CanInvalidate() const
{
    return !FInFrameInvalidate && !isLoading() && !hasState(KvrControlState::Destroying);
}

void TKvrCustomProgressBar::UpdateRects()
{
    const QRect whole(0, 0, width(), height());
    FControlRects[0] = whole;
    const QRect inner = whole.adjusted(1, 1, -1, -1);
    FControlRects[3] = inner;
    const int fill = int(std::trunc(double(inner.width()) * double(FPosition) / double(FMax)));
    FControlRects[1] = QRect(inner.left(), inner.top(), fill, inner.height());
    FControlRects[2] = QRect(inner.left() + fill, inner.top(), inner.width() - fill, inner.height());
}

void TKvrCustomProgressBar::Changed(int Kind, bool Inval)
{
    if (isLoading())
        return;
    switch (Kind) {
    case ChangeKind::ThemeAware:
    case ChangeKind::Bounds:
        StopAnimation();
        UpdateRects();
        break;
    case ChangeKind::Font: Colors.Caption = palette().color(QPalette::WindowText); break;
    case kChangePosition:
    case kChangeMax: FAllowUpdateRects = true; break;
    case kChangeState: StopAnimation(); break;
    default: break;
    }
    if (Inval)
        Invalidate();
    FAllowUpdateRects = false;
}

void TKvrCustomProgressBar::Invalidate()
{
    if (!CanInvalidate())
        return;
    if (FTaskbarSync)
        UpdateTaskbar();
    if (FAllowUpdateRects)
        UpdateRects();
    if (!isEnabled()) {
        StopAnimation();
    } else if (!FMovedLast) {
        if (FState == TTaskBarProgressState::Indeterminate ||
            (isThemedPaint() && FState == TTaskBarProgressState::Normal))
            StartAnimation();
    }
    update();
}

void TKvrCustomProgressBar::Loaded()
{
    TKvrGraphicControl::Loaded();
    UpdateRects();
}

void TKvrCustomProgressBar::StartAnimation()
{
    if (FRenderer.isActive())
        return;
    FControlRects[7] = FControlRects[1];
    FControlRects[7].setWidth(int(ChunkWidth));
    FControlRects[7].translate(-int(ChunkWidth), 0);
    FControlRects[6] = FControlRects[1];
    FRenderer.start();
}

void TKvrCustomProgressBar::StopAnimation()
{
    if (FRenderer.isActive()) {
        FRenderer.stop();
        FMovedLast = false;
    }
}

void TKvrCustomProgressBar::AnimationFrame()
{
    if (hasState(KvrControlState::Destroying))
        return;
    bool moved = false;
    const int speed = int(MoveOverlaySpeed);
    if (FState == TTaskBarProgressState::Indeterminate) {
        moved = true;
        FControlRects[7].translate(speed, 0);
        if (FControlRects[7].left() > FControlRects[0].right())
            FControlRects[7].moveRight(FControlRects[0].left() - 1);
    } else if (FState == TTaskBarProgressState::Normal && FPosition > 0 && FPosition < FMax && isThemedPaint()) {
        moved = true;
        FControlRects[6].setWidth(std::min(40, std::max(1, FControlRects[1].width())));
        FControlRects[6].translate(speed, 0);
        if (FControlRects[6].left() > FControlRects[1].right())
            FControlRects[6].moveRight(FControlRects[1].left() - 1);
    }
    FMovedLast = moved;
    if (moved) {
        FInFrameInvalidate = true;
        update();
        FInFrameInvalidate = false;
    }
}

QString TKvrCustomProgressBar::CaptionText() const
{
    if (!ShowCaption || FControlRects[3].width() < 16)
        return QString();
    const std::uint32_t percent = std::uint32_t(std::uint64_t(FPosition) * 100u / FMax);
    if (!Caption.isEmpty() || FState == TTaskBarProgressState::Indeterminate) {
        QString t = Caption;
        return t.replace(QStringLiteral("%d"), QString::number(percent));
    }
    return QString::number(percent) + QLatin1Char('%');
}

void TKvrCustomProgressBar::Paint(QPainter& p)
{
    const QColor fill = !isEnabled()                                 ? Colors.Disabled
                        : FState == TTaskBarProgressState::Error  ? Colors.Error
                        : FState == TTaskBarProgressState::Paused ? Colors.Paused
                                                                  : Colors.Normal;
    const QRect whole = FControlRects[0];
    if (!Transparent)
        p.fillRect(whole, Colors.Background);
    p.setPen(Colors.Border);
    p.drawRect(whole.adjusted(0, 0, -1, -1));
    if (FState == TTaskBarProgressState::Indeterminate) {
        if (isEnabled())
            p.fillRect(FControlRects[7].intersected(FControlRects[3]), Colors.Normal);
    } else {
        p.fillRect(FControlRects[1], fill);
        if (FMovedLast && isThemedPaint()) {
            // The highlight shows over the filled part only.
            p.fillRect(FControlRects[6].intersected(FControlRects[1]), QColor(255, 255, 255, 60));
        }
    }
    if (Colors.InnerBorder.isValid()) {
        p.setPen(Colors.InnerBorder);
        p.drawRect(whole.adjusted(1, 1, -2, -2));
    }
    const QString text = CaptionText();
    if (!text.isEmpty())
        DrawCaption(p, FControlRects[3], text);
}

void TKvrCustomProgressBar::DrawCaption(QPainter& p, QRect r, const QString& text)
{
    r.adjust(2, 0, -2, 0);
    const int align = Qt::AlignVCenter | Qt::TextSingleLine |
                      (CaptionHAlignment == HAlignment::Left    ? Qt::AlignLeft
                       : CaptionHAlignment == HAlignment::Right ? Qt::AlignRight
                                                                : Qt::AlignHCenter);
    const QString shown = QFontMetrics(font()).elidedText(text, Qt::ElideRight, r.width());
    const QColor tc = isEnabled() ? Colors.Caption : Colors.CaptionDisabled;
    p.setFont(font());
    if (CaptionShadow) {
        p.setPen(CaptionShadowBack ? Colors.CaptionShadow : tc);
        p.drawText(r.translated(1, 1), align, shown);
        p.setPen(CaptionShadowBack ? tc : Colors.CaptionShadow);
    } else {
        p.setPen(tc);
    }
    p.drawText(r, align, shown);
}

void TKvrCustomProgressBar::changeEvent(QEvent* e)
{
    TKvrGraphicControl::changeEvent(e);
    if (e->type() == QEvent::EnabledChange)
        Invalidate();
}

// ---- TTextProgressBar -------------------------------------------------------

TTextProgressBar::TTextProgressBar(QWidget* parent) : QProgressBar(parent)
{
    setTextVisible(false);
}

void TTextProgressBar::requestRepaint()
{
    ++RepaintRequests;
    update();
}

void TTextProgressBar::setShowPercentage(bool v)
{
    if (v != FShowPercentage) {
        FShowPercentage = v;
        requestRepaint();
    }
}

void TTextProgressBar::setShowUserText(bool v)
{
    if (v != FShowUserText) {
        FShowUserText = v;
        requestRepaint();
    }
}

void TTextProgressBar::setUserText(const QString& v)
{
    if (v == FUserText)
        return;
    FUserText = v;
    if (FShowUserText)
        requestRepaint();
}

QString TTextProgressBar::OverlayText() const
{
    QString t;
    if (FShowUserText)
        t = FUserText;
    if (FShowPercentage) {
        if (FShowUserText && !FUserText.isEmpty())
            t += QStringLiteral(" - ");
        if (maximum() == 0)
            t += QStringLiteral("0%");
        else
            t += QString::number(int(std::trunc(double(value()) / double(maximum()) * 100.0))) + QLatin1Char('%');
    }
    return t;
}

void TTextProgressBar::paintEvent(QPaintEvent* e)
{
    QProgressBar::paintEvent(e);
    QPainter p(this);
    const QString t = OverlayText();
    const QFontMetrics fm(font());
    const int bw = fm.horizontalAdvance(t) + 6, bh = fm.height();
    const int left = int(std::rint((width() - bw) / 2.0)), top = int(std::rint((height() - bh) / 2.0));
    p.setPen(palette().color(QPalette::WindowText));
    p.drawText(QRect(left + 3, top, bw, bh), Qt::AlignLeft | Qt::AlignVCenter, t);
}

} // namespace tw::ui

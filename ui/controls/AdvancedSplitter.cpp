#include "ui/controls/AdvancedSplitter.h"

#include "app/QkIniFile.h"
#include "app/StorageManager.h"
#include "platform/registry/Registry.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include <cstdlib>

namespace tw::ui {

// ---- the handle ------------------------------------------------------------------

TAdvancedSplitterHandle::TAdvancedSplitterHandle(Qt::Orientation o, TAdvancedSplitter* parent)
    : QSplitterHandle(o, parent), FSplitter(parent)
{
    setMouseTracking(true);
}

void TAdvancedSplitterHandle::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Window));
    if (!FSplitter->ShowButton || !FSplitter->isEnabled())
        return;
    const QColor face((palette().color(QPalette::Button).red() + palette().color(QPalette::Dark).red()) / 2,
                      (palette().color(QPalette::Button).green() + palette().color(QPalette::Dark).green()) / 2,
                      (palette().color(QPalette::Button).blue() + palette().color(QPalette::Dark).blue()) / 2);
    auto drawButton = [&](TButtonKind k) {
        const QRect r = FSplitter->GetButtonRect(k);
        if (r.isEmpty())
            return;
        const bool hot = FSplitter->Hovered() == k && k != FSplitter->Maximized();
        p.setPen(Qt::gray);
        p.drawRect(r.adjusted(0, 0, -1, -1));
        p.setPen(Qt::white);
        p.drawLine(r.left() + 1, r.top() + 1, r.left() + 1, r.bottom() - 1);
        p.drawLine(r.left() + 1, r.top() + 1, r.right() - 1, r.top() + 1);
        p.fillRect(r.adjusted(hot ? 2 : 1, hot ? 2 : 1, -1, -1), hot ? QColor(207, 207, 255) : face);
        if (k == TButtonKind::bkRestore && !FSplitter->SingleButton())
            return;
        // The arrow points where the splitter will move.
        const bool towardTop = k == TButtonKind::bkBottomMaximize || (FSplitter->SingleButton() && k == TButtonKind::bkRestore) ? false : true;
        const bool inverse = FSplitter->Align() == TSplitterAlign::alBottom || FSplitter->Align() == TSplitterAlign::alRight;
        const bool forward = towardTop != inverse; // down or right
        const int size = std::max(1, (FSplitter->handleWidth() / 2) | 1);
        p.setPen(k == FSplitter->Maximized() ? palette().color(QPalette::Dark) : QColor(0, 0, 128));
        const QPoint c = r.center();
        for (int row = 0; row < size; ++row) {
            const int half = forward ? size - 1 - row : row;
            if (FSplitter->IsHorizontalBar())
                p.drawLine(c.x() - half, c.y() - size / 2 + row, c.x() + half, c.y() - size / 2 + row);
            else
                p.drawLine(c.x() - size / 2 + row, c.y() - half, c.x() - size / 2 + row, c.y() + half);
        }
        if (FSplitter->IsCaptionDrawn()) {
            p.setPen(palette().color(QPalette::WindowText));
            p.drawText(r.adjusted(height() + 10, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
                       FSplitter->CaptionText());
        }
    };
    if (FSplitter->SingleButton()) {
        drawButton(FSplitter->Maximized() == TButtonKind::bkRestore ? TButtonKind::bkBottomMaximize : TButtonKind::bkRestore);
    } else {
        drawButton(TButtonKind::bkTopMaximize);
        drawButton(TButtonKind::bkBottomMaximize);
        drawButton(TButtonKind::bkRestore);
    }
}

void TAdvancedSplitterHandle::mousePressEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton)
        FSplitter->HandlePress(e->position().toPoint(), e->globalPosition().toPoint());
    QSplitterHandle::mousePressEvent(e);
}

void TAdvancedSplitterHandle::mouseReleaseEvent(QMouseEvent* e)
{
    QSplitterHandle::mouseReleaseEvent(e);
    if (e->button() == Qt::LeftButton)
        FSplitter->HandleRelease(e->position().toPoint(), e->globalPosition().toPoint());
}

void TAdvancedSplitterHandle::mouseMoveEvent(QMouseEvent* e)
{
    FSplitter->setHovered(FSplitter->ButtonAtPos(e->position().toPoint()));
    QSplitterHandle::mouseMoveEvent(e);
}

void TAdvancedSplitterHandle::leaveEvent(QEvent* e)
{
    FSplitter->setHovered(TButtonKind::bkNone);
    QSplitterHandle::leaveEvent(e);
}

// ---- the splitter ------------------------------------------------------------------

TAdvancedSplitter::TAdvancedSplitter(TSplitterAlign align, QWidget* parent)
    : QSplitter(align == TSplitterAlign::alTop || align == TSplitterAlign::alBottom ? Qt::Vertical : Qt::Horizontal, parent),
      FAlign(align)
{
    setHandleWidth(8);
    setChildrenCollapsible(false);
    connect(this, &QSplitter::splitterMoved, this, [this](int, int) {
        // Neither pane gets below MinSize by dragging.
        const int top = TopControlSize(), all = combinedSize();
        if (all <= 0)
            return;
        if (top < MinSize)
            SetTopControlSize(MinSize);
        else if (all - top < MinSize)
            SetTopControlSize(all - MinSize);
    });
}

QSplitterHandle* TAdvancedSplitter::createHandle() { return new TAdvancedSplitterHandle(orientation(), this); }

QString TAdvancedSplitter::StoragePositionName() const
{
    return ForcedStoragePositionName.isEmpty() ? StorageKeyName() + QStringLiteral("_Position") : ForcedStoragePositionName;
}

QString TAdvancedSplitter::StorageAlignName() const
{
    return ForcedStorageAlignName.isEmpty() ? StorageKeyName() + QStringLiteral("_Align") : ForcedStorageAlignName;
}

bool TAdvancedSplitter::IsCaptionDrawn() const { return !FCaptionText.isEmpty() && IsHorizontalBar() && ShowButton && FSingleButton; }

void TAdvancedSplitter::setButtonWidth(int v)
{
    if (IsCaptionDrawn())
        v = std::max(v, QFontMetrics(font()).horizontalAdvance(FCaptionText) + handleWidth() + 20);
    FButtonWidth = std::max(0, v);
    if (handle(1))
        handle(1)->update();
}

void TAdvancedSplitter::SetSingleButton(bool v)
{
    if (v == FSingleButton)
        return;
    FSingleButton = v;
    setCaptionText(FCaptionText);
}

void TAdvancedSplitter::setCaptionText(const QString& t)
{
    FCaptionText = t;
    if (IsCaptionDrawn())
        setHandleWidth(std::max(handleWidth(), QFontMetrics(font()).height() + 2));
    setButtonWidth(FButtonWidth);
}

QWidget* TAdvancedSplitter::TopControl() const
{
    if (count() < 2)
        return nullptr;
    return widget(FAlign == TSplitterAlign::alTop || FAlign == TSplitterAlign::alLeft ? 0 : 1);
}

QWidget* TAdvancedSplitter::BottomControl() const
{
    if (count() < 2)
        return nullptr;
    return widget(FAlign == TSplitterAlign::alTop || FAlign == TSplitterAlign::alLeft ? 1 : 0);
}

int TAdvancedSplitter::combinedSize() const
{
    const QList<int> s = sizes();
    return s.size() < 2 ? 0 : s[0] + s[1];
}

int TAdvancedSplitter::TopControlSize() const
{
    const QList<int> s = sizes();
    if (s.size() < 2)
        return 0;
    return FAlign == TSplitterAlign::alTop || FAlign == TSplitterAlign::alLeft ? s[0] : s[1];
}

void TAdvancedSplitter::SetTopControlSize(int size)
{
    const int all = combinedSize();
    if (all <= 0)
        return;
    size = std::clamp(size, 0, all);
    if (FAlign == TSplitterAlign::alTop || FAlign == TSplitterAlign::alLeft)
        setSizes({size, all - size});
    else
        setSizes({all - size, size});
}

void TAdvancedSplitter::applyState(TButtonKind k, bool force)
{
    if (k == FMaximized && !force)
        return;
    QWidget* top = TopControl();
    QWidget* bottom = BottomControl();
    if (FMaximized == TButtonKind::bkRestore && top)
        FRestorePos = TopControlSize();
    FMaximized = k;
    if (FSingleButton) {
        if (!top)
            return;
        if (k == TButtonKind::bkBottomMaximize) {
            SetTopControlSize(MinSize);
            if (OnMaximizeBottom)
                OnMaximizeBottom(this);
        } else if (k == TButtonKind::bkRestore) {
            SetTopControlSize(FRestorePos);
            if (OnRestore)
                OnRestore(this);
        }
    } else if (top && bottom) {
        if (k == TButtonKind::bkTopMaximize) {
            SetTopControlSize(combinedSize() - MinSize);
            if (OnMaximizeTop)
                OnMaximizeTop(this);
        } else if (k == TButtonKind::bkBottomMaximize) {
            SetTopControlSize(MinSize);
            if (OnMaximizeBottom)
                OnMaximizeBottom(this);
        } else if (k == TButtonKind::bkRestore) {
            SetTopControlSize(FRestorePos);
            if (TopControlSize() <= MinSize || combinedSize() - TopControlSize() <= MinSize) {
                FRestorePos = combinedSize() / 3;
                SetTopControlSize(FRestorePos);
            }
            if (OnRestore)
                OnRestore(this);
        }
    }
    if (handle(1))
        handle(1)->update();
}

void TAdvancedSplitter::ValidateButtons()
{
    if (!TopControl() || !BottomControl())
        return;
    TButtonKind k;
    if (TopControlSize() <= MinSize) {
        k = TButtonKind::bkBottomMaximize;
    } else if (!FSingleButton && combinedSize() - TopControlSize() <= MinSize) {
        k = TButtonKind::bkTopMaximize;
    } else {
        FRestorePos = TopControlSize();
        k = TButtonKind::bkRestore;
    }
    applyState(k, false);
}

void TAdvancedSplitter::CheckBounds()
{
    if (!TopControl() || !parentWidget())
        return;
    const int all = combinedSize();
    const int top = TopControlSize();
    if (FMaximized == TButtonKind::bkTopMaximize)
        SetTopControlSize(all - MinSize);
    else if (all - top < MinSize)
        SetTopControlSize(std::max(MinSize, all - MinSize));
    ValidateButtons();
}

void TAdvancedSplitter::resizeEvent(QResizeEvent* e)
{
    QSplitter::resizeEvent(e);
    if (NeedCheckBounds && FMaximized == TButtonKind::bkTopMaximize)
        SetTopControlSize(combinedSize() - MinSize);
}

QRect TAdvancedSplitter::GetButtonRect(TButtonKind kind) const
{
    const QSplitterHandle* h = handle(1);
    if (!h || kind == TButtonKind::bkNone)
        return {};
    const int length = IsHorizontalBar() ? h->width() : h->height();
    const int thick = IsHorizontalBar() ? h->height() : h->width();
    const int n = FSingleButton ? 1 : 3;
    int bl = FButtonWidth;
    if (length < n * bl + (n - 1) * ButtonSpace)
        bl = length / n - 1;
    if (bl <= 0)
        return {};
    const int mid = (length - bl) / 2;
    int start;
    if (FSingleButton) {
        const TButtonKind shown = FMaximized == TButtonKind::bkRestore ? TButtonKind::bkBottomMaximize
                                  : FMaximized == TButtonKind::bkBottomMaximize ? TButtonKind::bkRestore
                                                                                : TButtonKind::bkNone;
        if (kind != shown)
            return {};
        start = mid;
    } else {
        const bool normal = FAlign == TSplitterAlign::alTop || FAlign == TSplitterAlign::alLeft;
        if (kind == TButtonKind::bkRestore)
            start = mid;
        else if ((kind == TButtonKind::bkTopMaximize) == normal)
            start = mid - bl - ButtonSpace;
        else
            start = mid + bl + ButtonSpace;
    }
    QRect r = IsHorizontalBar() ? QRect(start, 0, bl, thick) : QRect(0, start, thick, bl);
    return r.intersected(h->rect());
}

TButtonKind TAdvancedSplitter::ButtonAtPos(const QPoint& pos)
{
    TButtonKind hit = TButtonKind::bkNone;
    for (TButtonKind k : {TButtonKind::bkTopMaximize, TButtonKind::bkBottomMaximize, TButtonKind::bkRestore})
        if (GetButtonRect(k).contains(pos))
            hit = k;
    QString hint = hit == TButtonKind::bkNone           ? SplitterHint
                   : hit == TButtonKind::bkTopMaximize    ? MaximizeFirstBtnHint
                   : hit == TButtonKind::bkBottomMaximize ? MaximizeSecondBtnHint
                                                          : RestoreBtnHint;
    if (hit != TButtonKind::bkNone && hit == FMaximized)
        hint.clear();
    FCurrentHint = hint;
    if (QSplitterHandle* h = handle(1))
        h->setCursor(hit != TButtonKind::bkNone ? Qt::ArrowCursor : IsHorizontalBar() ? Qt::SplitVCursor : Qt::SplitHCursor);
    return hit;
}

void TAdvancedSplitter::setHovered(TButtonKind k)
{
    if (k != FHovered) {
        FHovered = k;
        if (handle(1))
            handle(1)->update();
    }
    if (k == TButtonKind::bkNone && !handle(1)->underMouse())
        FGotMouseDownButton = TButtonKind::bkNone;
}

void TAdvancedSplitter::HandlePress(const QPoint& pos, const QPoint& global)
{
    if (!isEnabled())
        return;
    FGotMouseDownButton = ButtonAtPos(pos);
    if (FGotMouseDownButton != TButtonKind::bkNone)
        FDownPos = global;
}

void TAdvancedSplitter::HandleRelease(const QPoint& pos, const QPoint& global)
{
    TButtonKind b = ButtonAtPos(pos);
    if (FSingleButton && FMaximized == TButtonKind::bkRestore && b != TButtonKind::bkNone)
        b = TButtonKind::bkBottomMaximize;
    const bool click = FGotMouseDownButton != TButtonKind::bkNone && b != TButtonKind::bkNone && b != FMaximized;
    if (click) {
        auto& before = b == TButtonKind::bkTopMaximize ? BeforeMaximizeTop : b == TButtonKind::bkBottomMaximize ? BeforeMaximizeBottom : BeforeRestore;
        if (before)
            before(this);
        const int moved = IsHorizontalBar() ? std::abs(global.y() - FDownPos.y()) : std::abs(global.x() - FDownPos.x());
        if (moved > 5)
            ValidateButtons(); // a drag, not a click
        else
            setMaximized(b);
    } else {
        ValidateButtons();
    }
    FGotMouseDownButton = TButtonKind::bkNone;
    if (handle(1))
        handle(1)->update();
}

void TAdvancedSplitter::GetStoredState(int& position, TButtonKind& state) const
{
    position = 1;
    if (TopControl())
        position = FMaximized == TButtonKind::bkTopMaximize || FMaximized == TButtonKind::bkBottomMaximize ? FRestorePos : TopControlSize();
    if (position < 1)
        position = 1;
    state = FMaximized;
}

void TAdvancedSplitter::ApplySplitterState(int position, TButtonKind state)
{
    FMaximized = TButtonKind::bkRestore;
    if (TopControl())
        SetTopControlSize(std::max(1, position));
    if (state != TButtonKind::bkNone && state != FMaximized)
        applyState(state, false);
    if (NeedCheckBounds)
        CheckBounds();
}

// ---- stored state ----------------------------------------------------------------

namespace {
TButtonKind kindOf(int v) { return v >= 0 && v <= 3 ? TButtonKind(v) : TButtonKind::bkNone; }
} // namespace

void SplitterStateToIni(const TAdvancedSplitter& s, TQkIniFile& ini)
{
    int pos;
    TButtonKind st;
    s.GetStoredState(pos, st);
    ini.WriteInteger(s.StoragePositionName(), pos);
    ini.WriteInteger(s.StorageAlignName(), int(st));
}

bool SplitterStateFromIni(TAdvancedSplitter& s, TQkIniFile& ini)
{
    if (!ini.ValueExists(s.StoragePositionName()) || !ini.ValueExists(s.StorageAlignName()))
        return false;
    s.ApplySplitterState(ini.ReadInteger(s.StoragePositionName()), kindOf(ini.ReadInteger(s.StorageAlignName())));
    return true;
}

void SplitterStateToIniSection(const TAdvancedSplitter& s, TQkIniFile& ini, const QString& section)
{
    int pos;
    TButtonKind st;
    s.GetStoredState(pos, st);
    ini.WriteInteger(section, s.StoragePositionName(), pos);
    ini.WriteInteger(section, s.StorageAlignName(), int(st));
    ini.UpdateFile();
}

bool SplitterStateFromIniSection(TAdvancedSplitter& s, TQkIniFile& ini, const QString& section)
{
    if (!ini.ValueExists(section, s.StoragePositionName()) || !ini.ValueExists(section, s.StorageAlignName()))
        return false;
    s.ApplySplitterState(ini.ReadInteger(section, s.StoragePositionName(), 0),
                         kindOf(ini.ReadInteger(section, s.StorageAlignName(), 0)));
    return true;
}

void SplitterStateToStorage(const TAdvancedSplitter& s, TStorageManager& storage)
{
    int pos;
    TButtonKind st;
    s.GetStoredState(pos, st);
    storage.WriteInteger(s.StoragePositionName(), pos);
    storage.WriteInteger(s.StorageAlignName(), int(st));
}

bool SplitterStateFromStorage(TAdvancedSplitter& s, TStorageManager& storage)
{
    if (!storage.ValueExists(s.StoragePositionName()) || !storage.ValueExists(s.StorageAlignName()))
        return false;
    s.ApplySplitterState(storage.ReadInteger(s.StoragePositionName()), kindOf(storage.ReadInteger(s.StorageAlignName())));
    return true;
}

void SplitterStateToRegistry(const TAdvancedSplitter& s, reg::Registry& registry)
{
    int pos;
    TButtonKind st;
    s.GetStoredState(pos, st);
    registry.WriteInteger(s.StoragePositionName(), pos);
    registry.WriteInteger(s.StorageAlignName(), int(st));
}

bool SplitterStateFromRegistry(TAdvancedSplitter& s, reg::Registry& registry)
{
    if (!registry.ValueExists(s.StoragePositionName()) || !registry.ValueExists(s.StorageAlignName()))
        return false;
    s.ApplySplitterState(registry.ReadInteger(s.StoragePositionName()), kindOf(registry.ReadInteger(s.StorageAlignName())));
    return true;
}

} // namespace tw::ui

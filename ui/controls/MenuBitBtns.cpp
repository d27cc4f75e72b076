#include "ui/controls/MenuBitBtns.h"

#include <QMouseEvent>
#include <QPainter>

namespace tw::ui {

TUngroupedBitBtn::TUngroupedBitBtn(QWidget* parent) : QToolButton(parent)
{
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (!FInhibitClick)
            Click();
    });
}

void TUngroupedBitBtn::Click()
{
    if (OnClick)
        OnClick(this);
}

void TCustomMenuBitBtn::PopupAt(const QPoint& screenPoint)
{
    if (FActiveMenu)
        FActiveMenu->exec(screenPoint);
}

QPoint TCustomMenuBitBtn::GetMenuPoint() const { return MenuAnchor(MenuPlacing, geometry(), nullptr); }

void TCustomMenuBitBtn::mouseReleaseEvent(QMouseEvent* e)
{
    FInhibitClick = true;
    struct Clear {
        bool& f;
        ~Clear() { f = false; }
    } clear{FInhibitClick};
    const QPoint p = e->position().toPoint();
    if (p.x() < 0 || p.x() >= width() || p.y() < 0 || p.y() > height()) {
        TUngroupedBitBtn::mouseReleaseEvent(e);
        return;
    }
    const bool left = e->button() == Qt::LeftButton;
    if (left)
        Click();
    if (ReleaseButton)
        TUngroupedBitBtn::mouseReleaseEvent(e);
    if (left)
        PopupAt(mapToGlobal(GetMenuPoint()));
    if (!ReleaseButton)
        TUngroupedBitBtn::mouseReleaseEvent(e);
}

QPixmap DropDownArrowGlyph()
{
    QPixmap pm(5, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setPen(Qt::black);
    for (int row = 0; row < 3; ++row)
        p.drawLine(row, 7 + row, 4 - row, 7 + row);
    return pm;
}

// ---- arrow button

TLinkedMenuBitBtn::TLinkedMenuBitBtn(QWidget* parent) : TCustomMenuBitBtn(parent)
{
    setToolButtonStyle(Qt::ToolButtonIconOnly);
    resize(15, height());
    setUseDefaultGlyph(true);
}

void TLinkedMenuBitBtn::setUseDefaultGlyph(bool v)
{
    FUseDefaultGlyph = v;
    if (v) {
        setIcon(QIcon(DropDownArrowGlyph()));
        setIconSize(QSize(5, 16));
    } else {
        setIcon(QIcon());
    }
}

void TLinkedMenuBitBtn::SetMasterButton(TLinkedBitBtn* m)
{
    if (m == FMasterButton)
        return;
    TLinkedBitBtn* previous = FMasterButton;
    FMasterButton = m;
    if (previous && previous->MenuButton() == this)
        previous->setMenuButton(nullptr);
    if (!m)
        return;
    if (m->parentWidget() != parentWidget())
        setParent(m->parentWidget());
    Realign();
    if (!m->KeepMenuButtonEnabled())
        setEnabled(m->isEnabled());
    show();
}

void TLinkedMenuBitBtn::setControlCaptured(bool v)
{
    if (v == FControlCaptured)
        return;
    FControlCaptured = v;
    // While captured, the button's own click handler is held back.
    if (v) {
        FHeldClick = std::move(OnClick);
        OnClick = nullptr;
    } else {
        OnClick = std::move(FHeldClick);
        FHeldClick = nullptr;
    }
    setDown(v);
}

void TLinkedMenuBitBtn::Realign()
{
    if (!FMasterButton || FAligning)
        return;
    FAligning = true;
    const QRect m = FMasterButton->geometry();
    // The style services are always on: the arrow overlaps the main button by one pixel.
    setGeometry(m.left() + m.width() - 1, m.top(), width(), m.height());
    FAligning = false;
}

void TLinkedMenuBitBtn::PopupAt(const QPoint& screenPoint)
{
    if (!FControlCaptured)
        TCustomMenuBitBtn::PopupAt(screenPoint);
}

QPoint TLinkedMenuBitBtn::GetMenuPoint() const
{
    if (!FMasterButton)
        return TCustomMenuBitBtn::GetMenuPoint();
    const QRect m = FMasterButton->geometry();
    return MenuAnchor(MenuPlacing, geometry(), &m);
}

void TLinkedMenuBitBtn::changeEvent(QEvent* e)
{
    TCustomMenuBitBtn::changeEvent(e);
    if (e->type() == QEvent::EnabledChange && isEnabled() && FMasterButton && !FMasterButton->isEnabled() &&
        !FMasterButton->KeepMenuButtonEnabled())
        setEnabled(false);
}

void TLinkedMenuBitBtn::moveEvent(QMoveEvent* e)
{
    TCustomMenuBitBtn::moveEvent(e);
    Realign();
}

void TLinkedMenuBitBtn::resizeEvent(QResizeEvent* e)
{
    TCustomMenuBitBtn::resizeEvent(e);
    Realign();
}

// ---- main button

TLinkedBitBtn::~TLinkedBitBtn()
{
    if (FMenuButton)
        FMenuButton->SetMasterButton(nullptr);
}

void TLinkedBitBtn::setMenuButton(TLinkedMenuBitBtn* n)
{
    if (n == FMenuButton)
        return;
    TLinkedMenuBitBtn* previous = FMenuButton;
    FMenuButton = nullptr;
    if (previous)
        previous->SetMasterButton(nullptr);
    FMenuButton = n;
    if (!n)
        return;
    n->SetMasterButton(this);
    if (previous)
        previous->move(n->x() + n->width(), previous->y());
}

void TLinkedBitBtn::setKeepMenuButtonEnabled(bool v)
{
    FKeepMenuButtonEnabled = v;
    if (!FMenuButton)
        return;
    FMenuButton->setEnabled(v ? true : isEnabled());
}

void TLinkedBitBtn::mousePressEvent(QMouseEvent* e)
{
    TUngroupedBitBtn::mousePressEvent(e);
    if (FMenuButton && e->button() == Qt::LeftButton)
        FMenuButton->setControlCaptured(true);
}

void TLinkedBitBtn::mouseReleaseEvent(QMouseEvent* e)
{
    if (FMenuButton && e->button() == Qt::LeftButton)
        FMenuButton->setControlCaptured(false);
    TUngroupedBitBtn::mouseReleaseEvent(e);
    if (!FMenuButton || e->button() != Qt::LeftButton)
        return;
    const QPoint p = e->position().toPoint();
    const bool inCombined = p.x() >= 0 && p.x() < width() + FMenuButton->width() && p.y() >= 0 && p.y() <= height();
    if (inCombined && p.x() >= width())
        Click();
}

void TLinkedBitBtn::moveEvent(QMoveEvent* e)
{
    TUngroupedBitBtn::moveEvent(e);
    if (FMenuButton)
        FMenuButton->Realign();
}

void TLinkedBitBtn::resizeEvent(QResizeEvent* e)
{
    TUngroupedBitBtn::resizeEvent(e);
    if (FMenuButton)
        FMenuButton->Realign();
}

void TLinkedBitBtn::changeEvent(QEvent* e)
{
    TUngroupedBitBtn::changeEvent(e);
    if (e->type() == QEvent::EnabledChange && FMenuButton && !FKeepMenuButtonEnabled)
        FMenuButton->setEnabled(isEnabled());
}

} // namespace tw::ui

#include "ui/controls/KvrLinkedButton.h"
#include "ui/controls/KvrForms.h"
#include "ui/controls/KvrImageList.h"

#include "platform/rtl/Exception.h"

#include <QEnterEvent>
#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOption>

namespace tw::ui {

TKvrLinkedButton::TKvrLinkedButton(QWidget* parent) : QWidget(parent)
{
    setProperty(KvrAux::KvrGraphicControlProperty, true);
    setGeometry(0, 0, 15, 15);
    setAttribute(Qt::WA_Hover);
}

TKvrLinkedButton::~TKvrLinkedButton()
{
    if (FAssociate)
        FAssociate->removeEventFilter(this);
    if (FImages)
        FImages->RemoveChangeLink(this);
}

void TKvrLinkedButton::setAssociate(QWidget* a)
{
    if (a == this)
        throw rtl::Exception(
            QStringLiteral("You can not establish an association to itself. [%1]").arg(objectName()));
    if (a == FAssociate)
        return;
    if (FAssociate)
        FAssociate->removeEventFilter(this);
    FAssociate = a;
    if (a) {
        a->installEventFilter(this);
        Reposition();
    }
}

void TKvrLinkedButton::Reposition()
{
    if (!FAssociate)
        return;
    const QPoint p = LinkedButtonPosition(FAssociate->geometry(), size(), FAssociateSide, FAssociateAlign, FSpacing);
    move(p);
}

bool TKvrLinkedButton::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == FAssociate && (event->type() == QEvent::Move || event->type() == QEvent::Resize))
        Reposition();
    return false;
}

void TKvrLinkedButton::setAssociateAlign(TAssociateAlign v)
{
    FAssociateAlign = v;
    Reposition();
}

void TKvrLinkedButton::setAssociateSide(TAssociateSide v)
{
    FAssociateSide = v;
    Reposition();
}

void TKvrLinkedButton::setSpacing(int v)
{
    FSpacing = v;
    Reposition();
}

void TKvrLinkedButton::setFlat(bool v)
{
    FFlat = v;
    update();
}

void TKvrLinkedButton::setImageIndex(int v)
{
    FImageIndex = v;
    update();
}

void TKvrLinkedButton::setLayout(TImageLayout v)
{
    FLayout = v;
    update();
}

void TKvrLinkedButton::setMargin(int v)
{
    if (v < -1)
        return;
    FMargin = v;
    update();
}

void TKvrLinkedButton::setTransparent(bool v)
{
    FTransparent = v;
    setAttribute(Qt::WA_OpaquePaintEvent, !v);
    update();
}

void TKvrLinkedButton::setImages(TKvrImageList* v)
{
    if (v == FImages)
        return;
    if (FImages)
        FImages->RemoveChangeLink(this);
    FImages = v;
    if (FImages)
        FImages->AddChangeLink(this, [this] { update(); });
    update();
}

void TKvrLinkedButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const bool pressed = isPressed();
    const bool hot = FMouseInControl && isEnabled();
    QRect content = rect();
    if (!FTransparent)
        p.fillRect(rect(), palette().color(QPalette::Button));
    if (!FFlat || pressed || hot) {
        QStyleOptionToolButton opt;
        opt.initFrom(this);
        opt.rect = rect();
        opt.state = QStyle::State_None;
        if (isEnabled())
            opt.state |= QStyle::State_Enabled;
        if (pressed)
            opt.state |= QStyle::State_Sunken;
        else
            opt.state |= QStyle::State_Raised;
        if (hot)
            opt.state |= QStyle::State_MouseOver;
        if (FFlat)
            opt.state |= QStyle::State_AutoRaise;
        style()->drawPrimitive(FFlat ? QStyle::PE_PanelButtonTool : QStyle::PE_PanelButtonBevel, &opt, &p, this);
    }
    content.adjust(1, 1, -1, -1);
    if (!FImages)
        return;
    const int offset = pressed ? 1 : 0;
    const int iw = FImages->Width(), ih = FImages->Height();
    const int x = content.left() + offset + (FMargin == -1 ? (content.width() - iw + 1) / 2 : FMargin);
    int y = content.top() + offset;
    if (FLayout == TImageLayout::ImageCenter)
        y += (content.height() - ih + 1) / 2;
    else if (FLayout == TImageLayout::ImageBottom)
        y += content.height() - ih;
    FImages->Draw(p, x, y, FImageIndex, isEnabled());
}

void TKvrLinkedButton::mousePressEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton || !isEnabled())
        return;
    FDragging = true;
    FPressedLook = true;
    update();
}

void TKvrLinkedButton::mouseMoveEvent(QMouseEvent* e)
{
    if (!FDragging)
        return;
    const bool inside = rect().contains(e->position().toPoint());
    if (inside != FPressedLook) {
        FPressedLook = inside;
        update();
    }
}

void TKvrLinkedButton::mouseReleaseEvent(QMouseEvent* e)
{
    if (!FDragging || e->button() != Qt::LeftButton)
        return;
    FDragging = false;
    FPressedLook = false;
    update();
    if (rect().contains(e->position().toPoint()) && OnClick)
        OnClick(this);
}

void TKvrLinkedButton::enterEvent(QEnterEvent*)
{
    if (FFlat && isEnabled()) {
        FMouseInControl = true;
        update();
    }
}

void TKvrLinkedButton::leaveEvent(QEvent*)
{
    FMouseInControl = false;
    update();
}

void TKvrLinkedButton::changeEvent(QEvent* e)
{
    QWidget::changeEvent(e);
    if (e->type() == QEvent::EnabledChange) {
        FMouseInControl = isEnabled() && rect().contains(mapFromGlobal(QCursor::pos()));
        update();
    } else if (e->type() == QEvent::FontChange) {
        Reposition();
    }
}

} // namespace tw::ui

#include "ui/controls/KvrRadioButton.h"
#include "ui/controls/KvrStyles.h"

#include <QMouseEvent>
#include <QPainter>

namespace tw::ui {

using CT = TKvrCustomRadioButton::ControlType;

TKvrCustomRadioButton::TKvrCustomRadioButton(QWidget* parent) : TKvrGraphicControl(parent)
{
    setMouseTracking(true);
    resize(110, 14);
    FControlRect = QRect(0, 0, 110, 14);
    UpdateRects(true);
}

void TKvrCustomRadioButton::setCaption(const QString& v)
{
    if (v == FCaption)
        return;
    FCaption = v;
    if (!isLoading())
        Invalidate();
    applyAutoSize();
}

void TKvrCustomRadioButton::setChecked(bool v)
{
    if (v == FChecked)
        return;
    FChecked = v;
    Invalidate();
    if (FChecked)
        TKvrGroup::Notify(this, FGroupIndex, GNM_CHECKED, 0, nullptr);
}

void TKvrCustomRadioButton::setGroupIndex(TKvrGroupIndex v)
{
    FGroupIndex = v;
    if (FChecked)
        TKvrGroup::Notify(this, FGroupIndex, GNM_CHECKED, 0, nullptr);
}

void TKvrCustomRadioButton::setCaptionIdent(int v)
{
    FCaptionIdent = v;
    Invalidate();
    applyAutoSize();
}

void TKvrCustomRadioButton::setAutoSize(bool v)
{
    FAutoSize = v;
    applyAutoSize();
}

void TKvrCustomRadioButton::UpdateRects(bool takeFont)
{
    (void)takeFont; // the renderer takes the font on every preparation
    // An unlimited width: the caption breaks only where it has line breaks.
    FHTMLRender.prepare(FCaption, font());
    const KRect client = KRect::fromQRect(FControlRect);
    for (KRect& r : FControlRects)
        r = client;
    KRect& glyph = FControlRects[int(CT::RadioButton)];
    glyph.Right = glyph.Left + 13;
    glyph.Bottom = glyph.Top + 13;
    const QSize text = FCaption.isEmpty() ? QSize(0, 0) : FHTMLRender.size();
    KRect& cap = FControlRects[int(CT::Caption)];
    cap.Left = glyph.Right + FCaptionIdent;
    cap.Top = glyph.Top;
    cap.Right = cap.Left + text.width();
    cap.Bottom = cap.Top + text.height();
    VCenterPair(glyph, cap);
}

QSize TKvrCustomRadioButton::WishedSize() const
{
    const KRect& glyph = FControlRects[int(CT::RadioButton)];
    const KRect& cap = FControlRects[int(CT::Caption)];
    return QSize(cap.Right, std::max(cap.Height(), glyph.Height()));
}

void TKvrCustomRadioButton::applyAutoSize()
{
    if (!FAutoSize || isLoading())
        return;
    UpdateRects(false);
    const QSize s = WishedSize();
    if (s != size())
        SetBounds(x(), y(), s.width(), s.height());
}

void TKvrCustomRadioButton::Invalidate()
{
    if (!isLoading())
        UpdateRects(false);
    TKvrGraphicControl::Invalidate();
}

void TKvrCustomRadioButton::Loaded()
{
    TKvrGraphicControl::Loaded();
    UpdateRects(true);
    applyAutoSize();
}

void TKvrCustomRadioButton::Changed(int Kind, bool Inv)
{
    if (!isLoading()) {
        if (Kind == ChangeKind::Bounds)
            UpdateRects(false);
        else if (Kind == ChangeKind::Font) {
            UpdateRects(true);
            applyAutoSize();
        }
    }
    if (Inv)
        Invalidate();
}

std::intptr_t TKvrCustomRadioButton::GroupNotify(QWidget*, int Code, std::intptr_t p1, std::intptr_t* p2)
{
    switch (Code) {
    case GNM_CHECKED: setChecked(false); return 0;
    case GNM_SET_CHECKED:
        if (p1 == Tag()) {
            setChecked(true);
            return 1;
        }
        return 0;
    case GNM_GET_CHECKED:
        if (p2 && FChecked && Tag() >= 0) {
            *p2 = Tag();
            return 1;
        }
        return 0;
    default: return 0;
    }
}

void TKvrCustomRadioButton::Paint(QPainter& p)
{
    const bool hot = FControlOver != CT::Control;
    KvrElementStyle e;
    if (FChecked)
        e = !isEnabled() ? KvrElementStyle::RadioButtonCheckedDisabled
                         : hot ? KvrElementStyle::RadioButtonCheckedHot : KvrElementStyle::RadioButtonChecked;
    else
        e = !isEnabled() ? KvrElementStyle::RadioButtonUncheckedDisabled
                         : hot ? KvrElementStyle::RadioButtonUncheckedHot : KvrElementStyle::RadioButtonUnchecked;
    if (isThemedPaint())
        ThemedElements::Draw(e, p, FControlRects[int(CT::RadioButton)].toQRect(), nullptr, this);
    else
        NonThemedElements::Draw(e, p, FControlRects[int(CT::RadioButton)].toQRect(), nullptr, this);
    const KRect& cap = FControlRects[int(CT::Caption)];
    if (cap.Width() > 0) // the caption looks the same when disabled
        FHTMLRender.draw(p, QPoint(cap.Left, cap.Top), QColor(), false, palette());
}

void TKvrCustomRadioButton::setControlOver(ControlType t)
{
    if (t == FControlOver)
        return;
    FControlOver = t;
    update();
}

void TKvrCustomRadioButton::mouseMoveEvent(QMouseEvent* e)
{
    const QPoint P = e->position().toPoint();
    if (FControlRects[int(CT::RadioButton)].Contains(P))
        setControlOver(CT::RadioButton);
    else if (FControlRects[int(CT::Caption)].Contains(P))
        setControlOver(CT::Caption);
    else {
        setControlOver(CT::Control);
        TKvrGraphicControl::mouseMoveEvent(e);
    }
}

void TKvrCustomRadioButton::mousePressEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton) {
        mouseMoveEvent(e);
        FPressed = true;
    }
}

void TKvrCustomRadioButton::mouseReleaseEvent(QMouseEvent* e)
{
    const bool click = FPressed && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint());
    FPressed = false;
    if (click)
        this->click();
}

void TKvrCustomRadioButton::click()
{
    if (FControlOver == CT::Control || FChecked)
        return;
    bool newState = true;
    if (OnClick)
        OnClick(this, newState);
    setChecked(newState);
}

void TKvrCustomRadioButton::leaveEvent(QEvent* e)
{
    setControlOver(CT::Control);
    TKvrGraphicControl::leaveEvent(e);
}

} // namespace tw::ui

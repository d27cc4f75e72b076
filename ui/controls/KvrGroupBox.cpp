#include "ui/controls/KvrGroupBox.h"
#include "ui/controls/KvrForms.h"
#include "ui/controls/KvrImageList.h"
#include "ui/controls/KvrStyles.h"

#include "platform/rtl/Exception.h"

#include <QAction>
#include <QApplication>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOption>
#include <QToolTip>

namespace tw::ui {

using CT = TKvrCustomGroupBox::ControlType;

void TKvrCustomGroupBox::TCaptionButton::setAlwaysEnabled(bool v)
{
    if (v == FAlwaysEnabled)
        return;
    FAlwaysEnabled = v;
    Changed();
}

TKvrCustomGroupBox::TCaptionButton* TKvrCustomGroupBox::TCaptionButtons::GetButtonByAlias(const QString& AAlias) const
{
    if (!AAlias.isEmpty())
        for (int i = 0; i < Count(); ++i)
            if (ItemAt(i)->Alias() == AAlias)
                return static_cast<TCaptionButton*>(ItemAt(i));
    throw rtl::Exception(
        QStringLiteral("There is no such button with alias: \"%1\" in \"%2\" groupbox!").arg(AAlias, FBox->objectName()));
}

void TKvrCustomGroupBox::TCaptionButtons::Update(TButtonCollectionItem*) { FBox->Invalidate(); }

TKvrCustomGroupBox::TKvrCustomGroupBox(QWidget* parent) : TKvrWinControl(parent), FHeaderMargins(this)
{
    FHeaderMargins.SetDefault(0, 4);
    FHeaderMargins.SetDefault(2, 4);
    FHeaderMargins.OnChange = [this](TKvrCustomMargins*) { Invalidate(); };
    FButtons = std::make_unique<TCaptionButtons>(this);
    FBorderColor = palette().color(QPalette::WindowText);
    FWndProxy = new TKvrWndProcProxy(this);
    FWndProxy->OnMessage = [this](TKvrWndProcProxy*, QEvent* e) { watcherMessage(e); };
    setMouseTracking(true);
    resize(185, 100);
    PrepareCaption(true);
    UpdateRects();
    watchParent();
}

TKvrCustomGroupBox::~TKvrCustomGroupBox()
{
    if (FImages)
        FImages->RemoveChangeLink(this);
    FButtons.reset();
}

void TKvrCustomGroupBox::setCaption(const QString& v)
{
    if (v == FCaption)
        return;
    FCaption = v;
    PrepareCaption(false);
    Invalidate();
    Realign();
}

void TKvrCustomGroupBox::setImages(TKvrImageList* v)
{
    if (v == FImages)
        return;
    if (FImages)
        FImages->RemoveChangeLink(this);
    FImages = v;
    if (FImages)
        FImages->AddChangeLink(this, [this] {
            if (FButtons->Count() > 0)
                Invalidate();
        });
    if (!isLoading())
        Invalidate();
}

void TKvrCustomGroupBox::setButtonsIdent(int v)
{
    if (v == FButtonsIdent)
        return;
    FButtonsIdent = v;
    if (FButtons->Count() > 0)
        Invalidate();
}

void TKvrCustomGroupBox::setShowCheckbox(bool v)
{
    if (v == FShowCheckbox)
        return;
    FShowCheckbox = v;
    Invalidate();
    UpdateChildControlsEnabled();
}

void TKvrCustomGroupBox::setCheckboxState(TCheckBoxState v)
{
    if (v == FCheckboxState)
        return;
    FCheckboxState = TCheckBoxState(std::min(int(v), int(FCheckboxMaxState)));
    if (!FShowCheckbox)
        return;
    Invalidate();
    UpdateChildControlsEnabled();
    if (FCheckboxKind == TCheckboxKind::RadioButton && FCheckboxState == TCheckBoxState::cbChecked)
        notifyCheckedToGroup();
}

void TKvrCustomGroupBox::setCheckboxMaxState(TCheckBoxState v)
{
    v = GroupBoxRules::EffectiveMaxState(FCheckboxKind, v);
    if (v == FCheckboxMaxState)
        return;
    FCheckboxMaxState = v;
    if (int(FCheckboxState) > int(v))
        FCheckboxState = v;
    if (FShowCheckbox)
        Invalidate();
}

void TKvrCustomGroupBox::setCheckboxIdent(int v)
{
    if (v == FCheckboxIdent)
        return;
    FCheckboxIdent = v;
    if (FShowCheckbox)
        Invalidate();
}

void TKvrCustomGroupBox::setCaptionIdent(int v)
{
    if (v == FCaptionIdent)
        return;
    FCaptionIdent = v;
    Invalidate();
}

void TKvrCustomGroupBox::setCheckboxKind(TCheckboxKind v)
{
    if (v == FCheckboxKind)
        return;
    FCheckboxKind = v;
    if (v == TCheckboxKind::RadioButton && int(FCheckboxMaxState) > int(TCheckBoxState::cbChecked))
        setCheckboxMaxState(TCheckBoxState::cbChecked);
    else if (FShowCheckbox)
        Invalidate();
    if (FShowCheckbox && FCheckboxKind == TCheckboxKind::RadioButton && FCheckboxState == TCheckBoxState::cbChecked)
        notifyCheckedToGroup();
}

void TKvrCustomGroupBox::setBorderColor(const QColor& c)
{
    if (c == FBorderColor)
        return;
    FBorderColor = c;
    if (!(isThemedPaint() && FCtl3D))
        Invalidate();
}

void TKvrCustomGroupBox::setCtl3D(bool v)
{
    if (v == FCtl3D)
        return;
    FCtl3D = v;
    Invalidate();
    Realign();
}

void TKvrCustomGroupBox::setOptions(TOptions v)
{
    v &= AllOptions;
    if (v == FOptions)
        return;
    FOptions = v;
    if (!isLoading() && FShowCheckbox)
        UpdateChildControlsEnabled();
    Invalidate();
}

TKvrCustomGroupBox::TOptions TKvrCustomGroupBox::OptionsInclude(Option AOption, bool AValidateChilds)
{
    const TOptions before = FOptions;
    if (unsigned(AOption) <= 7)
        FOptions |= bit(AOption);
    if (AValidateChilds)
        UpdateChildControlsEnabled();
    return before;
}

TKvrCustomGroupBox::TOptions TKvrCustomGroupBox::OptionsExclude(Option AOption, bool AValidateChilds)
{
    const TOptions before = FOptions;
    if (unsigned(AOption) <= 7)
        FOptions &= TOptions(~bit(AOption));
    if (AValidateChilds)
        UpdateChildControlsEnabled();
    return before;
}

void TKvrCustomGroupBox::setGroupIndex(TKvrGroupIndex v)
{
    FGroupIndex = v;
    if (FShowCheckbox && FCheckboxKind == TCheckboxKind::RadioButton && FCheckboxState == TCheckBoxState::cbChecked)
        notifyCheckedToGroup();
}

void TKvrCustomGroupBox::setAction(QAction* action)
{
    if (action == FAction)
        return;
    QObject::disconnect(FActionConn);
    FAction = action;
    if (!action)
        return;
    FActionConn = connect(action, &QAction::changed, this, [this] {
        if (!FAction)
            return;
        setCaption(FAction->text());
        setChecked(FAction->isChecked());
        setEnabled(FAction->isEnabled());
        CheckboxHint = FAction->toolTip();
        setVisible(FAction->isVisible());
    });
}

void TKvrCustomGroupBox::notifyCheckedToGroup() { TKvrGroup::Notify(this, FGroupIndex, GNM_CHECKED, 0, nullptr); }

std::intptr_t TKvrCustomGroupBox::GroupNotify(QWidget*, int Code, std::intptr_t p1, std::intptr_t* p2)
{
    if (!FShowCheckbox || FCheckboxKind != TCheckboxKind::RadioButton)
        return 0;
    switch (Code) {
    case GNM_CHECKED: setCheckboxState(TCheckBoxState::cbUnchecked); return 0;
    case GNM_SET_CHECKED:
        if (p1 == Tag()) {
            setChecked(true);
            return 1;
        }
        return 0;
    case GNM_GET_CHECKED:
        if (p2 && Checked() && Tag() >= 0) {
            *p2 = Tag();
            return 1;
        }
        return 0;
    default: return 0;
    }
}

QRect TKvrCustomGroupBox::ControlRectOf(ControlType t) const
{
    switch (t) {
    case CT::Control: return FLayout.Control.toQRect();
    case CT::HeaderArea: return FLayout.HeaderArea.toQRect();
    case CT::Checkbox: return FLayout.Checkbox.toQRect();
    case CT::Caption: return FLayout.Caption.toQRect();
    case CT::Buttons: return FLayout.Buttons.toQRect();
    }
    return {};
}

bool TKvrCustomGroupBox::ButtonEffectivelyEnabled(int index) const
{
    if (index < 0 || index >= FButtons->Count())
        return false;
    const auto* b = FButtons->GetButtonByIndex(index);
    return isEnabled() ? b->Enabled() : b->Enabled() && b->AlwaysEnabled();
}

void TKvrCustomGroupBox::PrepareCaption(bool takeFont)
{
    (void)takeFont; // the renderer takes the font on every preparation
    FRender.prepare(FCaption, font());
}

void TKvrCustomGroupBox::UpdateRects()
{
    TGroupBoxLayoutInput in;
    in.Width = width();
    in.Height = height();
    if (FImages) {
        in.ImgW = FImages->Width();
        in.ImgH = FImages->Height();
    }
    const QSize text = FCaption.isEmpty() ? QSize(0, 0) : FRender.size();
    in.TextW = text.width();
    in.TextH = text.height();
    in.ShowCheckbox = FShowCheckbox;
    in.ButtonCount = FButtons ? FButtons->Count() : 0;
    in.ButtonHotTrack = hasOption(Option::ButtonHotTrack);
    in.MarginLeft = FHeaderMargins.Left();
    in.MarginRight = FHeaderMargins.Right();
    in.CheckboxIdent = FCheckboxIdent;
    in.CaptionIdent = FCaptionIdent;
    in.ButtonsIdent = FButtonsIdent;
    FLayout = UpdateGroupBoxRects(in);
}

void TKvrCustomGroupBox::Realign()
{
    const KRect area = GroupBoxClientArea(width(), height(), FLayout.HeaderH, FCtl3D);
    setContentsMargins(area.Left, area.Top, width() - area.Right, height() - area.Bottom);
}

void TKvrCustomGroupBox::Invalidate()
{
    if (!FDontUpdateRects && !isLoading())
        UpdateRects();
    update();
}

void TKvrCustomGroupBox::Loaded()
{
    TKvrWinControl::Loaded();
    PrepareCaption(true);
    UpdateRects();
    Realign();
    UpdateChildControlsEnabled();
}

void TKvrCustomGroupBox::Changed(int Kind, bool Inv)
{
    if (Kind == ChangeKind::Font) {
        PrepareCaption(true);
        UpdateRects();
        Realign();
    } else if (Kind == ChangeKind::Bounds) {
        UpdateRects();
        Realign();
    }
    if (Inv)
        Invalidate();
}

void TKvrCustomGroupBox::UpdateChildControlsEnabled()
{
    if (!FAcceptsControls || isLoading())
        return;
    bool state = isEnabled();
    if (FShowCheckbox) {
        if (!hasOption(Option::DisableChildControlsIfUnchecked))
            return;
        state = state && Checked();
    }
    KvrAux::EnableChildControls(this, state, true);
}

void TKvrCustomGroupBox::SetControlOver(ControlType t)
{
    if (t == FControlOver)
        return;
    FControlOver = t;
    FDontUpdateRects = true;
    struct Clear {
        bool& f;
        ~Clear() { f = false; }
    } clear{FDontUpdateRects};
    Invalidate();
}

void TKvrCustomGroupBox::SetHintText(const QString& text)
{
    if (!ShowHint || toolTip() == text)
        return;
    QToolTip::hideText();
    setToolTip(text);
}

QString TKvrCustomGroupBox::HintFor(int index) const
{
    if (!ShowHint)
        return QString();
    QString hint;
    if (index == -1)
        hint = hasOption(Option::HTMLHint) ? FCaption : FRender.plainText();
    else if (index == 0)
        hint = CheckboxHint;
    else if (index - 1 < FButtons->Count())
        hint = FButtons->GetButtonByIndex(index - 1)->Hint();
    if (hint.isEmpty() && OnGetCustomHint)
        OnGetCustomHint(const_cast<TKvrCustomGroupBox*>(this), index, hint);
    return hint;
}

void TKvrCustomGroupBox::HandleMouseMove(const QPoint& P)
{
    FButtonOver = -1;
    if (FLayout.HeaderArea.Contains(P)) {
        for (int i = 0; i < int(FLayout.ButtonRects.size()); ++i)
            if (FLayout.ButtonRects[size_t(i)].Contains(P)) {
                FButtonOver = i;
                break;
            }
        if (FButtonOver >= 0 && ButtonEffectivelyEnabled(FButtonOver)) {
            SetHintText(HintFor(FButtonOver + 1));
            SetControlOver(CT::Buttons);
            setCursor(FButtons->GetButtonByIndex(FButtonOver)->Cursor);
            update();
            return;
        }
        if (isEnabled() && FLayout.Caption.Width() > 2) {
            if (FShowCheckbox && FLayout.Checkbox.Contains(P)) {
                SetHintText(HintFor(0));
                SetControlOver(CT::Checkbox);
                return;
            }
            if (FLayout.Caption.Contains(P)) {
                if (FLayout.ShrinkCaptionArea)
                    SetHintText(HintFor(-1));
                SetControlOver(CT::Caption);
                return;
            }
        }
    }
    SetHintText(QString());
    SetControlOver(CT::Control);
    unsetCursor();
}

void TKvrCustomGroupBox::HandleClick()
{
    if (FLayout.Caption.Width() < 3)
        return;
    if ((FControlOver == CT::Checkbox || FControlOver == CT::Caption) && FShowCheckbox) {
        if (FCheckboxKind == TCheckboxKind::RadioButton && FCheckboxState == TCheckBoxState::cbChecked)
            return;
        TCheckBoxState next = GroupBoxRules::NextClickState(FCheckboxKind, FCheckboxState, FCheckboxMaxState);
        if (OnCheckboxClick)
            OnCheckboxClick(this, FCheckboxState, next);
        setCheckboxState(next);
        if (FAction)
            FAction->trigger();
        else if (OnCheckboxClickAfter)
            OnCheckboxClickAfter(this);
        return;
    }
    if (FControlOver == CT::Buttons && FButtons->Count() > 0 && FButtonOver != -1 &&
        ButtonEffectivelyEnabled(FButtonOver)) {
        TCaptionButton* b = FButtons->GetButtonByIndex(FButtonOver);
        if (!b->Click() && OnButtonClick)
            OnButtonClick(this, b);
    }
}

void TKvrCustomGroupBox::HandleMouseHover()
{
    SetHintText(QString());
    SetControlOver(CT::Control);
}

void TKvrCustomGroupBox::HandleMouseLeave()
{
    SetHintText(QString());
    SetControlOver(CT::Control);
    if (FButtonOver != -1) {
        FButtonOver = -1;
        update();
    }
    unsetCursor();
}

void TKvrCustomGroupBox::mouseMoveEvent(QMouseEvent* e)
{
    HandleMouseMove(e->position().toPoint());
    TKvrWinControl::mouseMoveEvent(e);
}

void TKvrCustomGroupBox::mousePressEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton) {
        HandleMouseMove(e->position().toPoint());
        FPressed = true;
    }
    TKvrWinControl::mousePressEvent(e);
}

void TKvrCustomGroupBox::mouseReleaseEvent(QMouseEvent* e)
{
    const bool click = FPressed && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint());
    FPressed = false;
    if (click)
        HandleClick();
    TKvrWinControl::mouseReleaseEvent(e);
}

void TKvrCustomGroupBox::enterEvent(QEnterEvent* e)
{
    HandleMouseHover();
    TKvrWinControl::enterEvent(e);
}

void TKvrCustomGroupBox::leaveEvent(QEvent* e)
{
    HandleMouseLeave();
    TKvrWinControl::leaveEvent(e);
}

void TKvrCustomGroupBox::changeEvent(QEvent* e)
{
    TKvrWinControl::changeEvent(e);
    if (e->type() == QEvent::EnabledChange) {
        PrepareCaption(false);
        Invalidate();
        UpdateChildControlsEnabled();
    } else if (e->type() == QEvent::ParentChange) {
        watchParent();
    }
}

void TKvrCustomGroupBox::watchParent()
{
    QWidget* p = parentWidget();
    if (p == FWatchedParent)
        return;
    FWndProxy->setProxyControl(p);
    FWatchedParent = p;
    FParentMouseCapture = false;
    if (!p)
        return;
    FWndProxy->FilterMode = TKvrWndProcProxy::TFilterMode::Whitelist;
    for (QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseMove, QEvent::Leave})
        FWndProxy->FilterAdd(int(t));
    // Moves without a button reach the parent's filter only with tracking on.
    p->setMouseTracking(true);
}

void TKvrCustomGroupBox::watcherMessage(QEvent* e)
{
    if (isEnabled())
        return;
    if (e->type() == QEvent::Leave) {
        if (FParentMouseCapture) {
            FParentMouseCapture = false;
            HandleMouseLeave();
        }
        return;
    }
    auto* me = static_cast<QMouseEvent*>(e);
    const QPoint inParent = me->position().toPoint();
    if (geometry().contains(inParent)) {
        if (!FParentMouseCapture) {
            FParentMouseCapture = true;
            HandleMouseHover();
        }
        const QPoint local = inParent - pos();
        switch (e->type()) {
        case QEvent::MouseMove: HandleMouseMove(local); break;
        case QEvent::MouseButtonPress:
            if (me->button() == Qt::LeftButton) {
                HandleMouseMove(local);
                FPressed = true;
            }
            break;
        case QEvent::MouseButtonRelease:
            if (FPressed && me->button() == Qt::LeftButton) {
                FPressed = false;
                HandleClick();
            }
            break;
        default: break;
        }
    } else if (FParentMouseCapture) {
        FParentMouseCapture = false;
        FPressed = false;
        HandleMouseLeave();
    }
}

void TKvrCustomGroupBox::Paint(QPainter& p)
{
    const bool themed = isThemedPaint();
    p.setFont(font());
    const QRect frame = FLayout.Control.toQRect();
    auto drawFrame = [&] {
        if (themed) {
            // The style's group frame brings its own title room; ours is only the line.
            p.save();
            p.setRenderHint(QPainter::Antialiasing);
            QColor line = palette().color(QPalette::Mid);
            if (!isEnabled())
                line = palette().color(QPalette::Disabled, QPalette::Mid).lighter(115);
            p.setPen(line);
            p.setBrush(Qt::NoBrush);
            p.drawRoundedRect(QRectF(frame).adjusted(0.5, 0.5, -0.5, -0.5), 2, 2);
            p.restore();
        } else if (FCtl3D) {
            p.setPen(palette().color(QPalette::Light));
            p.drawRect(frame.adjusted(1, 1, -1, -1));
            p.setPen(palette().color(QPalette::Dark));
            p.drawRect(frame.adjusted(0, 0, -2, -2));
        } else {
            p.setPen(FBorderColor);
            p.drawRect(frame.adjusted(0, 0, -1, -1));
        }
    };
    if (FLayout.Caption.Width() > 2) {
        // The frame line stops behind the header.
        p.save();
        p.setClipRegion(QRegion(rect()).subtracted(QRegion(FLayout.HeaderArea.toQRect())));
        drawFrame();
        p.restore();
    } else {
        drawFrame();
    }
    if (FLayout.Caption.Width() < 3)
        return;
    PaintHeaderBox(p);
    p.save();
    p.setClipRect(FLayout.Caption.toQRect());
    FRender.draw(p, FLayout.Caption.toQRect().topLeft(), QColor(), !isEnabled(), palette());
    p.restore();
    if (!FImages)
        return;
    for (int i = 0; i < FButtons->Count(); ++i) {
        const bool enabled = ButtonEffectivelyEnabled(i);
        const QRect r = FLayout.ButtonRects[size_t(i)].toQRect();
        if (enabled && FControlOver == CT::Buttons && FButtonOver == i) {
            QStyleOptionToolButton opt;
            opt.initFrom(this);
            opt.rect = r.adjusted(-2, -2, 2, 2);
            opt.state = QStyle::State_Enabled | QStyle::State_MouseOver | QStyle::State_Raised | QStyle::State_AutoRaise;
            style()->drawPrimitive(QStyle::PE_PanelButtonTool, &opt, &p, this);
        }
        FImages->Draw(p, r.left(), r.top(), FButtons->GetButtonByIndex(i)->ImageIndex(), enabled);
    }
}

void TKvrCustomGroupBox::PaintHeaderBox(QPainter& p)
{
    if (!FShowCheckbox)
        return;
    const bool hot = hasOption(Option::CheckboxHotTrack) && (FControlOver == CT::Checkbox || FControlOver == CT::Caption);
    const bool enabled = isEnabled();
    QStyleOptionButton opt;
    opt.initFrom(this);
    opt.rect = FLayout.Checkbox.toQRect();
    opt.state = QStyle::State_None;
    if (enabled)
        opt.state |= QStyle::State_Enabled;
    if (enabled && hot)
        opt.state |= QStyle::State_MouseOver;
    const bool radio = FCheckboxKind == TCheckboxKind::RadioButton;
    if (FCheckboxState == TCheckBoxState::cbUnchecked)
        opt.state |= QStyle::State_Off;
    else if (FCheckboxState == TCheckBoxState::cbChecked || radio)
        opt.state |= QStyle::State_On;
    else
        opt.state |= QStyle::State_NoChange;
    style()->drawPrimitive(radio ? QStyle::PE_IndicatorRadioButton : QStyle::PE_IndicatorCheckBox, &opt, &p, this);
}

} // namespace tw::ui

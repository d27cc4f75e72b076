#pragma once
// The program's group box: a frame whose top edge carries a header with an
// optional check box (or radio button), an HTML caption and a row of caption
// buttons. The header box can enable and disable the children; a radio
// header takes part in the group protocol.
#include "ui/controls/HtmlLabelRenderer.h"
#include "ui/controls/KvrClasses.h"
#include "ui/controls/KvrGrouping.h"

#include <QColor>
#include <QPointer>

#include <memory>

class QAction;

namespace tw::ui {

class TKvrImageList;

class TKvrCustomGroupBox : public TKvrWinControl, public IKvrGroup {
public:
    enum class ControlType { Control, HeaderArea, Checkbox, Caption, Buttons };
    enum class Option : std::uint8_t { DisableChildControlsIfUnchecked, ButtonHotTrack, CheckboxHotTrack, HTMLHint };
    using TOptions = std::uint8_t;
    static constexpr TOptions bit(Option o) { return TOptions(1u << unsigned(o)); }
    static constexpr TOptions AllOptions = 0x0F;

    class TCaptionButton : public TButtonCollectionItem {
    public:
        explicit TCaptionButton(TButtonCollection* c) : TButtonCollectionItem(c, QStringLiteral("TCaptionButton"))
        {
            setActionLinks(linkBit(ActionPropertyLink::Enabled) | linkBit(ActionPropertyLink::ImageIndex) |
                           linkBit(ActionPropertyLink::Hint));
        }
        bool AlwaysEnabled() const { return FAlwaysEnabled; }
        void setAlwaysEnabled(bool v);

    private:
        bool FAlwaysEnabled = false;
    };

    class TCaptionButtons : public TButtonCollection {
    public:
        explicit TCaptionButtons(TKvrCustomGroupBox* owner) : TButtonCollection(owner), FBox(owner) {}
        TCaptionButton* Add() { return TButtonCollection::Add<TCaptionButton>(); }
        TCaptionButton* GetButtonByIndex(int Index) const { return static_cast<TCaptionButton*>(ItemAt(Index)); }
        // Throws rtl::Exception when no item has the alias (or it is empty).
        TCaptionButton* GetButtonByAlias(const QString& AAlias) const;

    protected:
        void Update(TButtonCollectionItem*) override;

    private:
        TKvrCustomGroupBox* FBox;
    };

    using TCheckboxClickNotifyEvent = std::function<void(TKvrCustomGroupBox*, TCheckBoxState APrevState, TCheckBoxState& ANewState)>;
    using TButtonClickNotifyEvent = std::function<void(TKvrCustomGroupBox*, TCaptionButton*)>;
    using TControlCustomHintGetEvent = std::function<void(TKvrCustomGroupBox*, int AControlIndex, QString& AHint)>;

    explicit TKvrCustomGroupBox(QWidget* parent = nullptr);
    ~TKvrCustomGroupBox() override;

    QString Caption() const { return FCaption; }
    void setCaption(const QString& v);

    TKvrImageList* Images() const { return FImages; }
    void setImages(TKvrImageList* v);
    TCaptionButtons& Buttons() { return *FButtons; }

    int ButtonsIdent() const { return FButtonsIdent; }
    void setButtonsIdent(int v);
    bool ShowCheckbox() const { return FShowCheckbox; }
    void setShowCheckbox(bool v);
    TCheckBoxState CheckboxState() const { return FCheckboxState; }
    void setCheckboxState(TCheckBoxState v);
    TCheckBoxState CheckboxMaxState() const { return FCheckboxMaxState; }
    void setCheckboxMaxState(TCheckBoxState v);
    int CheckboxIdent() const { return FCheckboxIdent; }
    void setCheckboxIdent(int v);
    QString CheckboxHint;
    int CaptionIdent() const { return FCaptionIdent; }
    void setCaptionIdent(int v);
    TCheckboxKind CheckboxKind() const { return FCheckboxKind; }
    void setCheckboxKind(TCheckboxKind v);
    bool Checked() const { return FCheckboxState == TCheckBoxState::cbChecked; }
    void setChecked(bool v) { setCheckboxState(v ? TCheckBoxState::cbChecked : TCheckBoxState::cbUnchecked); }
    QColor BorderColor() const { return FBorderColor; }
    void setBorderColor(const QColor& c);
    bool Ctl3D() const { return FCtl3D; }
    void setCtl3D(bool v);
    TOptions Options() const { return FOptions; }
    void setOptions(TOptions v);
    bool hasOption(Option o) const { return FOptions & bit(o); }
    TOptions OptionsInclude(Option AOption, bool AValidateChilds);
    TOptions OptionsExclude(Option AOption, bool AValidateChilds);
    TKvrCustomMargins& HeaderMargins() { return FHeaderMargins; }
    TKvrGroupIndex GroupIndex() const { return FGroupIndex; }
    void setGroupIndex(TKvrGroupIndex v);
    bool ShowHint = true;
    // Executed on a header click instead of OnCheckboxClickAfter. The box
    // follows the action's text (caption), checked state, enabled state,
    // tool tip (check box hint) and visibility.
    QAction* Action() const { return FAction; }
    void setAction(QAction* action);

    TCheckboxClickNotifyEvent OnCheckboxClick;
    std::function<void(TKvrCustomGroupBox*)> OnCheckboxClickAfter;
    TButtonClickNotifyEvent OnButtonClick;
    TControlCustomHintGetEvent OnGetCustomHint;

    // Layout and state, as painting and the mouse see them.
    const TGroupBoxLayout& Layout() const { return FLayout; }
    QRect ControlRectOf(ControlType t) const;
    ControlType ControlOver() const { return FControlOver; }
    int ButtonOver() const { return FButtonOver; }
    bool ShrinkCaptionArea() const { return FLayout.ShrinkCaptionArea; }
    bool ButtonEffectivelyEnabled(int index) const;
    HtmlLabelRenderer& Render() { return FRender; }

    void Loaded() override;
    void Invalidate() override;
    void Changed(int Kind, bool Invalidate) override;
    TKvrGroupIndex GetGroupIndex() const override { return FGroupIndex; }
    std::intptr_t GroupNotify(QWidget* ASender, int Code, std::intptr_t p1, std::intptr_t* p2) override;

    // The mouse as the control handles it (also fed by the watcher while the box is disabled).
    virtual void HandleMouseMove(const QPoint& P);
    virtual void HandleClick();
    void HandleMouseHover();
    void HandleMouseLeave();

protected:
    void Paint(QPainter& Canvas) override;
    void PaintHeaderBox(QPainter& Canvas);
    void UpdateRects();
    void PrepareCaption(bool takeFont);
    void UpdateChildControlsEnabled();
    void SetControlOver(ControlType t);
    void SetHintText(const QString& text);
    QString HintFor(int index) const;
    // Realign: the aligned children's area below the header.
    void Realign();

    void mouseMoveEvent(QMouseEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void enterEvent(QEnterEvent*) override;
    void leaveEvent(QEvent*) override;
    void changeEvent(QEvent*) override;

private:
    void watchParent();
    void watcherMessage(QEvent* e);
    void notifyCheckedToGroup();

    TKvrImageList* FImages = nullptr;
    QPointer<QAction> FAction;
    QMetaObject::Connection FActionConn;
    std::unique_ptr<TCaptionButtons> FButtons;
    QString FCaption;
    TCheckBoxState FCheckboxState = TCheckBoxState::cbUnchecked;
    TCheckBoxState FCheckboxMaxState = TCheckBoxState::cbChecked;
    int FCaptionIdent = 4;
    bool FShowCheckbox = false;
    int FCheckboxIdent = 0;
    TGroupBoxLayout FLayout;
    int FButtonsIdent = 4;
    ControlType FControlOver = ControlType::Control;
    QColor FBorderColor;
    int FButtonOver = -1;
    TOptions FOptions = AllOptions;
    HtmlLabelRenderer FRender;
    TKvrCustomMargins FHeaderMargins;
    bool FDontUpdateRects = false;
    TCheckboxKind FCheckboxKind = TCheckboxKind::Default;
    TKvrGroupIndex FGroupIndex = 0;
    TKvrWndProcProxy* FWndProxy = nullptr;
    QPointer<QWidget> FWatchedParent;
    bool FParentMouseCapture = false;
    bool FCtl3D = true;
    bool FPressed = false;
protected:
    // The radio group has no child controls of its own.
    bool FAcceptsControls = true;
};

using TKvrGroupBox = TKvrCustomGroupBox;

} // namespace tw::ui

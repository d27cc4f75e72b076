#pragma once
// Buttons that open a popup menu when released over them, and the split
// button pair: a main button and a narrow arrow button to its right that
// opens the menu, kept aligned, enabled and pressed together.
#include "ui/text/KvrControlsCore.h"

#include <QMenu>
#include <QPointer>
#include <QToolButton>

#include <functional>

namespace tw::ui {

// A button outside any group: GroupIndex always reads 0.
class TUngroupedBitBtn : public QToolButton {
public:
    explicit TUngroupedBitBtn(QWidget* parent = nullptr);
    int GroupIndex() const { return 0; }
    void setGroupIndex(int) {}

    // The button's click; runs OnClick (and clicked()) unless clicks are held back.
    std::function<void(TUngroupedBitBtn*)> OnClick;
    virtual void Click();

protected:
    bool FInhibitClick = false;
};

class TCustomMenuBitBtn : public TUngroupedBitBtn {
public:
    explicit TCustomMenuBitBtn(QWidget* parent = nullptr) : TUngroupedBitBtn(parent) {}

    QMenu* ActiveMenu() const { return FActiveMenu; }
    void setActiveMenu(QMenu* m) { FActiveMenu = m; }
    TMenuPlacing MenuPlacing = TMenuPlacing::mpBottomLeft;
    bool ReleaseButton = false;

    // Opens the menu at a screen point; returns when it closes.
    virtual void PopupAt(const QPoint& screenPoint);
    // The anchor in client coordinates.
    virtual QPoint GetMenuPoint() const;

protected:
    void mouseReleaseEvent(QMouseEvent*) override;

private:
    QPointer<QMenu> FActiveMenu;
};

using TMenuBitBtn = TCustomMenuBitBtn;

class TLinkedBitBtn;

class TLinkedMenuBitBtn : public TCustomMenuBitBtn {
public:
    explicit TLinkedMenuBitBtn(QWidget* parent = nullptr);

    TLinkedBitBtn* MasterButton() const { return FMasterButton; }
    void SetMasterButton(TLinkedBitBtn* m);
    bool UseDefaultGlyph() const { return FUseDefaultGlyph; }
    void setUseDefaultGlyph(bool v);
    // The main button has the mouse: its events are held and no menu opens.
    void setControlCaptured(bool v);
    bool ControlCaptured() const { return FControlCaptured; }
    void Realign();

    void PopupAt(const QPoint& screenPoint) override;
    QPoint GetMenuPoint() const override;

protected:
    void changeEvent(QEvent*) override;
    void moveEvent(QMoveEvent*) override;
    void resizeEvent(QResizeEvent*) override;

private:
    QPointer<TLinkedBitBtn> FMasterButton;
    bool FControlCaptured = false;
    bool FUseDefaultGlyph = true;
    bool FAligning = false;
    std::function<void(TUngroupedBitBtn*)> FHeldClick;
};

class TLinkedBitBtn : public TUngroupedBitBtn {
public:
    explicit TLinkedBitBtn(QWidget* parent = nullptr) : TUngroupedBitBtn(parent) {}
    ~TLinkedBitBtn() override;

    TLinkedMenuBitBtn* MenuButton() const { return FMenuButton; }
    void setMenuButton(TLinkedMenuBitBtn* n);
    bool KeepMenuButtonEnabled() const { return FKeepMenuButtonEnabled; }
    void setKeepMenuButtonEnabled(bool v);

protected:
    void mousePressEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void moveEvent(QMoveEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void changeEvent(QEvent*) override;

private:
    QPointer<TLinkedMenuBitBtn> FMenuButton;
    bool FKeepMenuButtonEnabled = false;
};

// The arrow bitmap of the arrow button (5 x 16 pixels).
QPixmap DropDownArrowGlyph();

} // namespace tw::ui

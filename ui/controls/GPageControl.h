#pragma once
// The program's page control: caption buttons on every tab with a state per
// tab, hot tracking with delayed hints, HTML captions, a gradient behind
// inactive tabs, reordering by dragging a tab, and a hidden-tab mode.
#include "ui/controls/HtmlLabelRenderer.h"

#include <QPixmap>
#include <QPointer>
#include <QTabBar>
#include <QTabWidget>

#include <functional>
#include <memory>
#include <vector>

namespace tw::ui {

struct TTabButtonState {
    bool Down = false;
    bool Grayed = false;
    bool Enabled = true;
    bool Visible = true;
    bool operator==(const TTabButtonState&) const = default;
};
struct TTabButtonIndexes {
    int Tab = -1;
    int Button = -1;
};
struct TCountVisibleButtons {
    int Count = 0;
    bool TestButtonEnabled = true;
    bool TestButtonVisible = true;
};
enum class TButtonPosition { bpLeft, bpRight };

class TTabButton {
public:
    QString HintNormal, HintDown, HintDisabled;
    QPixmap ImageNormal, ImageNormalHot, ImageDown, ImageDownHot, ImageNormalDisable, ImageDownDisable;
    QPixmap ImageGrayed, ImageGrayedHot, ImageGrayedDisable;
    bool Stretch = false;
    // The widest of the six normal and down images.
    int ImageWidth() const;
    const QPixmap* ImageFor(const TTabButtonState& s, bool hot, bool held) const;
};

class TGPageControl;

class TGTabBar : public QTabBar {
public:
    explicit TGTabBar(TGPageControl* owner);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void leaveEvent(QEvent*) override;

private:
    TGPageControl* FOwner;
};

class TGPageControl : public QTabWidget {
public:
    explicit TGPageControl(QWidget* parent = nullptr);
    ~TGPageControl() override;

    // Adds a page with its own caption (the tab text is laid out from it).
    int AddPage(QWidget* page, const QString& caption);
    TGTabBar* Bar() const { return FBar; }

    std::vector<TTabButton>& Buttons() { return FButtons; }
    TButtonPosition ButtonPosition() const { return FButtonPosition; }
    void setButtonPosition(TButtonPosition v);
    int SpaceButtons = 0;
    QColor BackgroundTabColor() const { return FBackgroundTabColor; }
    void setBackgroundTabColor(const QColor& c);
    bool AutoDragDropPages = true;
    bool DrawButtonsOnActiveTabOnly = false;
    bool IsHTML() const { return FIsHTML; }
    void setIsHTML(bool v);
    bool HiddenTabMode() const { return FHiddenTabMode; }
    void setHiddenTabMode(bool v);
    bool HiddenBorders() const { return FHiddenBorders; }
    void setHiddenBorders(bool v);
    void setHTMLCaption(int pageIndex, const QString& html);
    QString HTMLCaption(int pageIndex) const;

    std::function<void(TGPageControl*, Qt::MouseButton, int tab, int button)> OnTabButtonMouseDown;
    std::function<void(TGPageControl*, Qt::MouseButton, int tab, int button)> OnTabButtonMouseUp;
    std::function<void(TGPageControl*, QString& hint, int tab, int button)> OnTabButtonOnHint;
    std::function<void(TGPageControl*, QString& hint, int tab)> OnTabHint;
    std::function<void(TGPageControl*, int newPageIndex, int oldPageIndex)> OnSwapPages;

    int GetPageIndexForTab(int ATabIndex) const;
    TTabButtonState GetButtonState(int ATabIndex, int AButtonIndex);
    bool GetButtonDown(int t, int b) { return GetButtonState(t, b).Down; }
    bool GetButtonGrayed(int t, int b) { return GetButtonState(t, b).Grayed; }
    bool GetButtonEnabled(int t, int b) { return GetButtonState(t, b).Enabled; }
    bool GetButtonVisible(int t, int b) { return GetButtonState(t, b).Visible; }
    int GetCountVisibleButtons(int ATabIndex);
    TCountVisibleButtons GetCountVisibleButtons(int ATabIndex, int ATestButtonIndex);
    TTabButtonIndexes FindFirstButtonDown();
    TTabButtonIndexes FindFirstButtonDisabled();
    void SetButtonDown(int t, int b, bool v);
    void SetButtonEnabled(int t, int b, bool v);
    void SetButtonGrayed(int t, int b, bool v);
    void SetButtonVisible(int t, int b, bool visible, bool down);
    void ValidateButtons();
    void PrepareCaption();
    void RefreshTabCaptions();
    QString TabButtonSpaces() const;
    int RecordCount() const { return int(FListTabButtonInfo.size()); }

    // The button's rectangle on a tab (tab-bar coordinates); empty without an image.
    QRect ButtonRect(int tab, int button, int visibleCount, bool hot);
    // The geometry alone: the tab rectangle, the button's place and the image size.
    static QRect ComputeButtonRect(const QRect& tabRect, bool active, int button, int visibleCount, int spaceButtons,
                                   TButtonPosition pos, bool stretch, const QSize& imageSize);
    // The visible button under a point of the tab bar, or -1.
    int ButtonAt(const QPoint& p, int tab);
    bool IsButtonRect(int x, int y);
    // The drop of a dragged tab on another tab.
    void DropOnTab(int tab);

    // Mouse handling of the tab bar (in its coordinates).
    bool HandlePress(QMouseEvent* e);
    void HandleMove(QMouseEvent* e);
    bool HandleRelease(QMouseEvent* e);
    void HandleLeave();
    void PaintTabs(QPainter& p);
    int HotTab() const { return FLastTabIndex; }
    int HotButton() const { return FLastButtonIndex; }
    bool Dragging() const { return FDragging; }

private:
    struct TTabButtonInfo {
        QPointer<QWidget> TabSheet;
        std::vector<TTabButtonState> ArrayTabButtons;
    };
    TTabButtonInfo* findRecord(int tab);
    TTabButtonInfo* findOrCreate(int tab, bool& created);
    std::vector<TTabButtonState> freshArray() const;
    void repaintTab(int tab);
    void requestButtonHint(int tab, int button);
    QString captionOf(int pageIndex) const;

    TGTabBar* FBar;
    std::vector<TTabButton> FButtons;
    std::vector<TTabButtonInfo> FListTabButtonInfo;
    TButtonPosition FButtonPosition = TButtonPosition::bpRight;
    QColor FBackgroundTabColor;
    bool FIsHTML = false;
    bool FHiddenTabMode = false;
    bool FHiddenBorders = false;
    QStringList FHTMLCaption; // laid out with the buttons' room
    QStringList FHTMLSource;  // as the caller gave it
    int FLastTabIndex = -1, FLastTabButton = -1, FLastTabHintIndex = -1, FLastButtonIndex = -1;
    int FLastTabIndexClick = -1;
    bool FClickedInButtonRect = false;
    bool FLButtonDown = false;
    bool FDragging = false;
    QPoint FPressPos;
    int FPressTab = -1;
    std::unique_ptr<HtmlLabelRenderer> FRender;
};

} // namespace tw::ui

#pragma once
// The common footing of the program's own controls: one change notification
// Changed(kind, invalidate) fed by size, position, font and style changes,
// theme awareness, painting through Paint; the caption-button items that can
// follow a QAction; and the event-filter proxy that reports chosen events.
#include "ui/text/KvrControlsCore.h"

#include <QCursor>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QAction;
class QPainter;

namespace tw::ui {

enum class KvrControlState : std::uint8_t { Creating, Destroying, Themed, InAutoSize, InSetBounds, InWindowPosChanged };

// The common part of both base classes. Themed is always set: the style
// services of our toolkit are always on.
class TKvrWinControl : public QWidget {
public:
    explicit TKvrWinControl(QWidget* parent = nullptr);

    bool ThemeAware() const { return FThemeAware; }
    void setThemeAware(bool v);
    std::uint8_t ControlStateEx() const { return FControlStateEx; }
    bool hasState(KvrControlState s) const { return FControlStateEx & (1u << unsigned(s)); }
    QRect ControlRect() const { return FControlRect; }
    QPoint ControlOrigin() const { return FControlOrigin; }
    // Themed painting: ThemeAware and the style services.
    bool isThemedPaint() const { return FThemeAware && hasState(KvrControlState::Themed); }

    // Tag of the group protocol (and of the callers that map values to controls).
    int Tag() const { return FTag; }
    void setTag(int v) { FTag = v; }

    // Building a form: between BeginLoading and Loaded the control counts as
    // loading (no bounds changes, no layout, no events).
    void BeginLoading() { FLoading = true; }
    virtual void Loaded() { FLoading = false; }
    bool isLoading() const { return FLoading; }

    // SetBounds with InSetBounds set while it runs.
    virtual void SetBounds(int left, int top, int width, int height);
    // Repaint request; descendants re-lay out first.
    virtual void Invalidate() { update(); }

    // The one change notification; empty here.
    virtual void Changed(int Kind, bool Invalidate);

protected:
    virtual void Paint(QPainter& Canvas) = 0;
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void moveEvent(QMoveEvent*) override;
    void changeEvent(QEvent*) override;

    void addState(KvrControlState s) { FControlStateEx |= std::uint8_t(1u << unsigned(s)); }
    void removeState(KvrControlState s) { FControlStateEx &= std::uint8_t(~(1u << unsigned(s))); }

    QRect FControlRect;
    QPoint FControlOrigin;

private:
    bool FThemeAware = true;
    std::uint8_t FControlStateEx = 0;
    int FTag = 0;
    bool FLoading = false;
};

// A painted control that parents none of its own; the enabling of child
// controls leaves it alone, and repaints asked during SetBounds are dropped.
class TKvrGraphicControl : public TKvrWinControl {
public:
    explicit TKvrGraphicControl(QWidget* parent = nullptr);
    void SetBounds(int left, int top, int width, int height) override;
    void Invalidate() override;

protected:
    void resizeEvent(QResizeEvent*) override;
    void moveEvent(QMoveEvent*) override;
};

class TButtonCollection;
class TButtonCollectionItem;

// The invisible control an item acts through (its name, enabled and visible
// state follow the item).
class TKvrAggregatedControl : public QWidget {
public:
    TKvrAggregatedControl(TButtonCollectionItem* controller, QWidget* parent);
    TButtonCollectionItem* Controller() const { return FController; }

private:
    TButtonCollectionItem* FController;
};

// A caption button or radio item, bindable to a QAction.
class TButtonCollectionItem {
public:
    enum class ActionPropertyLink { Enabled, ImageIndex, Hint, Checked, Visible };
    using ActionPropertyLinks = std::uint8_t; // bit n: link n
    static constexpr ActionPropertyLinks linkBit(ActionPropertyLink l) { return ActionPropertyLinks(1u << unsigned(l)); }

    // The class name is the middle part of the imposed control's name
    // ("GroupBox1_TCaptionButton_2"); TButtonCollection::Add puts the item in.
    explicit TButtonCollectionItem(TButtonCollection* collection,
                                   const QString& className = QStringLiteral("TButtonCollectionItem"));
    virtual ~TButtonCollectionItem();

    int Index() const;
    TButtonCollection* Collection() const { return FCollection; }
    QWidget* ControlImposer() const { return FControlImposer; }

    QString Caption() const { return FCaption; }
    void setCaption(const QString& v);
    bool Checked() const { return FChecked; }
    void setChecked(bool v);
    bool Enabled() const { return FEnabled; }
    void setEnabled(bool v);
    QString Hint() const { return FHint; }
    void setHint(const QString& v);
    int ImageIndex() const { return FImageIndex; }
    void setImageIndex(int v);
    bool Visible() const { return FVisible; }
    void setVisible(bool v);
    QString Alias() const { return FAlias; }
    void setAlias(const QString& v);
    ActionPropertyLinks ActionLinks() const { return FActionLinks; }
    void setActionLinks(ActionPropertyLinks v) { FActionLinks = v; }
    Qt::CursorShape Cursor = Qt::ArrowCursor;
    std::function<void(TButtonCollectionItem*)> OnClick;

    QAction* Action() const { return FAction; }
    void setAction(QAction* action);
    bool IsLinked(ActionPropertyLink l) const { return FActionLinks & linkBit(l); }

    // Runs the action, else OnClick; false when there is neither.
    virtual bool Click();

protected:
    // 2 Enabled, 3 Hint, 4 ImageIndex, 5 Caption, 6 Checked, 8 Alias, 9 Visible.
    virtual void PropertyChanged(int Code) { (void)Code; }
    // Tells the collection that this item changed.
    void Changed();

private:
    friend class TButtonCollection;
    void followAction();

    TButtonCollection* FCollection;
    QPointer<TKvrAggregatedControl> FControlImposer;
    QPointer<QAction> FAction;
    QMetaObject::Connection FActionConn;
    QMetaObject::Connection FActionGone;
    bool FEnabled = true;
    QString FHint;
    QString FAlias;
    int FImageIndex = -1;
    QString FCaption;
    bool FChecked = false;
    ActionPropertyLinks FActionLinks = 0;
    bool FVisible = true;
};

// An owned list of items with an update batch. Update(nullptr) is the update
// of the whole collection (batch end, an item added or removed).
class TButtonCollection {
public:
    explicit TButtonCollection(QWidget* owner) : FOwner(owner) {}
    virtual ~TButtonCollection();

    QWidget* Owner() const { return FOwner; }
    int Count() const { return int(FItems.size()); }
    // Throws rtl::EListError for a bad index.
    TButtonCollectionItem* ItemAt(int index) const;
    int IndexOf(const TButtonCollectionItem* item) const;
    // Makes an item of class T and adds it.
    template <class T>
    T* Add()
    {
        T* item = new T(this);
        insertItem(item);
        return item;
    }
    void Delete(int index);
    void Clear();
    void BeginUpdate() { ++FUpdateCount; }
    void EndUpdate();
    int UpdateCount() const { return FUpdateCount; }

    // Called by items when they change.
    void ItemChanged(TButtonCollectionItem* item);

protected:
    // Adds an item made by the descendant (its constructor has registered it).
    virtual void Update(TButtonCollectionItem* item) { (void)item; }
    virtual void Added(TButtonCollectionItem* item) { (void)item; }
    void WholeChanged();

private:
    friend class TButtonCollectionItem;
    void insertItem(TButtonCollectionItem* item);
    void removeItem(TButtonCollectionItem* item);

    QWidget* FOwner;
    std::vector<TButtonCollectionItem*> FItems;
    int FUpdateCount = 0;
    bool FClearing = false;
};

// Watches another widget's events through an event filter and reports the
// chosen ones to OnMessage; a handler that calls InterceptIt keeps the event
// from the widget.
class TKvrWndProcProxy : public QObject {
public:
    enum class TFilterMode { Blacklist, Whitelist };

    explicit TKvrWndProcProxy(QObject* owner = nullptr);
    ~TKvrWndProcProxy() override;

    void FilterAdd(int type);
    void FilterRemove(int type);
    const QList<int>& Filters() const { return FFilteredMsgs; }
    TFilterMode FilterMode = TFilterMode::Blacklist;
    std::function<void(TKvrWndProcProxy*, QEvent*)> OnMessage;
    void InterceptIt() { FDoIntercept = true; }

    QWidget* ProxyControl() const { return FProxyControl; }
    void setProxyControl(QWidget* control);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> FProxyControl;
    QMetaObject::Connection FGone;
    QList<int> FFilteredMsgs;
    bool FDoIntercept = false;
};

// The process-wide count of proxies made so far.
std::int64_t WndProcProxyCounter();

} // namespace tw::ui

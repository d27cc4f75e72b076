#include "ui/controls/KvrClasses.h"
#include "ui/controls/KvrForms.h"

#include "platform/rtl/Exception.h"

#include <QAction>
#include <QEvent>
#include <QPainter>
#include <QResizeEvent>

#include <algorithm>

namespace tw::ui {

namespace {
std::int64_t g_proxyCounter = 0;
}

std::int64_t WndProcProxyCounter() { return g_proxyCounter; }

// ---- base classes

TKvrWinControl::TKvrWinControl(QWidget* parent) : QWidget(parent)
{
    addState(KvrControlState::Themed);
    setProperty(KvrAux::KvrWinControlProperty, true);
    setAttribute(Qt::WA_Hover);
}

void TKvrWinControl::setThemeAware(bool v)
{
    if (v == FThemeAware)
        return;
    FThemeAware = v;
    Changed(ChangeKind::ThemeAware, true);
}

void TKvrWinControl::SetBounds(int left, int top, int width, int height)
{
    addState(KvrControlState::InSetBounds);
    struct Clear {
        TKvrWinControl* c;
        ~Clear() { c->removeState(KvrControlState::InSetBounds); }
    } clear{this};
    setGeometry(left, top, width, height);
}

void TKvrWinControl::Changed(int Kind, bool Invalidate)
{
    (void)Kind;
    (void)Invalidate;
}

void TKvrWinControl::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    Paint(p);
}

void TKvrWinControl::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    FControlRect = QRect(0, 0, e->size().width(), e->size().height());
    if (!isLoading())
        Changed(ChangeKind::Bounds, true);
}

void TKvrWinControl::moveEvent(QMoveEvent* e)
{
    QWidget::moveEvent(e);
    addState(KvrControlState::InWindowPosChanged);
    FControlOrigin = pos();
    if (!isLoading())
        Changed(ChangeKind::Bounds, false);
    removeState(KvrControlState::InWindowPosChanged);
    update();
}

void TKvrWinControl::changeEvent(QEvent* e)
{
    if (e->type() == QEvent::FontChange) {
        Changed(ChangeKind::Font, false);
        QWidget::changeEvent(e);
        return;
    }
    QWidget::changeEvent(e);
    if (e->type() == QEvent::StyleChange) {
        addState(KvrControlState::Themed);
        Changed(ChangeKind::Style, true);
    }
}

TKvrGraphicControl::TKvrGraphicControl(QWidget* parent) : TKvrWinControl(parent)
{
    setProperty(KvrAux::KvrWinControlProperty, QVariant());
    setProperty(KvrAux::KvrGraphicControlProperty, true);
}

void TKvrGraphicControl::SetBounds(int left, int top, int width, int height)
{
    addState(KvrControlState::InSetBounds);
    struct Clear {
        TKvrGraphicControl* c;
        ~Clear() { c->removeState(KvrControlState::InSetBounds); }
    } clear{this};
    FControlRect = QRect(0, 0, width, height);
    FControlOrigin = QPoint(left, top);
    if (!isLoading())
        Changed(ChangeKind::Bounds, false);
    setGeometry(left, top, width, height);
}

void TKvrGraphicControl::Invalidate()
{
    if (hasState(KvrControlState::InSetBounds))
        return;
    update();
}

void TKvrGraphicControl::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    if (hasState(KvrControlState::InSetBounds))
        return;
    FControlRect = QRect(0, 0, e->size().width(), e->size().height());
    if (!isLoading())
        Changed(ChangeKind::Bounds, false);
}

void TKvrGraphicControl::moveEvent(QMoveEvent* e)
{
    QWidget::moveEvent(e);
    if (hasState(KvrControlState::InSetBounds))
        return;
    FControlOrigin = pos();
    if (!isLoading())
        Changed(ChangeKind::Bounds, false);
}

// ---- items

TKvrAggregatedControl::TKvrAggregatedControl(TButtonCollectionItem* controller, QWidget* parent)
    : QWidget(parent), FController(controller)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(0, 0, 0, 0);
}

TButtonCollectionItem::TButtonCollectionItem(TButtonCollection* collection, const QString& className)
    : FCollection(collection)
{
    QWidget* owner = collection ? collection->Owner() : nullptr;
    if (!owner)
        throw rtl::Exception(QStringLiteral("Invalid class typecast"));
    FControlImposer = new TKvrAggregatedControl(this, owner);
    const QString cls = className.section(u'.', -1);
    FControlImposer->setObjectName(
        QStringLiteral("%1_%2_%3").arg(owner->objectName(), cls).arg(collection->Count()));
    FControlImposer->setVisible(true);
}

TButtonCollectionItem::~TButtonCollectionItem()
{
    setAction(nullptr);
    delete FControlImposer.data();
    if (FCollection)
        FCollection->removeItem(this);
}

int TButtonCollectionItem::Index() const { return FCollection ? FCollection->IndexOf(this) : -1; }

void TButtonCollectionItem::Changed()
{
    if (FCollection)
        FCollection->ItemChanged(this);
}

void TButtonCollectionItem::setCaption(const QString& v)
{
    if (v == FCaption)
        return;
    if (FControlImposer)
        FControlImposer->setWindowTitle(v);
    FCaption = v;
    PropertyChanged(5);
    Changed();
}

void TButtonCollectionItem::setChecked(bool v)
{
    if (v == FChecked)
        return;
    FChecked = v;
    PropertyChanged(6);
    Changed();
}

void TButtonCollectionItem::setEnabled(bool v)
{
    if (v == FEnabled)
        return;
    if (FControlImposer)
        FControlImposer->setEnabled(v);
    FEnabled = v;
    PropertyChanged(2);
    Changed();
}

void TButtonCollectionItem::setHint(const QString& v)
{
    if (v == FHint)
        return;
    FHint = v;
    if (FControlImposer)
        FControlImposer->setToolTip(v);
    PropertyChanged(3);
}

void TButtonCollectionItem::setImageIndex(int v)
{
    if (v == FImageIndex)
        return;
    FImageIndex = v;
    PropertyChanged(4);
    Changed();
}

void TButtonCollectionItem::setVisible(bool v)
{
    if (v == FVisible)
        return;
    if (FControlImposer)
        FControlImposer->setVisible(v);
    FVisible = v;
    PropertyChanged(9);
    Changed();
}

void TButtonCollectionItem::setAlias(const QString& v)
{
    if (v == FAlias)
        return;
    FAlias = v;
    PropertyChanged(8);
}

void TButtonCollectionItem::setAction(QAction* action)
{
    if (action == FAction)
        return;
    QObject::disconnect(FActionConn);
    QObject::disconnect(FActionGone);
    FAction = action;
    if (!action)
        return;
    // Nothing is copied now; later changes of the action reach the item.
    FActionConn = QObject::connect(action, &QAction::changed, FControlImposer.data(), [this] { followAction(); });
    FActionGone = QObject::connect(action, &QObject::destroyed, FControlImposer.data(), [this] { FAction = nullptr; });
}

void TButtonCollectionItem::followAction()
{
    if (!FAction)
        return;
    setChecked(FAction->isChecked());
    setEnabled(FAction->isEnabled());
    setHint(FAction->toolTip());
    const QVariant image = FAction->property("ImageIndex");
    if (image.isValid())
        setImageIndex(image.toInt());
    setVisible(FAction->isVisible());
}

bool TButtonCollectionItem::Click()
{
    if (FAction) {
        FAction->trigger();
        return true;
    }
    if (OnClick) {
        OnClick(this);
        return true;
    }
    return false;
}

TButtonCollection::~TButtonCollection() { Clear(); }

TButtonCollectionItem* TButtonCollection::ItemAt(int index) const
{
    if (index < 0 || index >= Count())
        throw rtl::EListError(QStringLiteral("List index out of bounds (%1)").arg(index));
    return FItems[size_t(index)];
}

int TButtonCollection::IndexOf(const TButtonCollectionItem* item) const
{
    const auto it = std::find(FItems.begin(), FItems.end(), item);
    return it == FItems.end() ? -1 : int(it - FItems.begin());
}

void TButtonCollection::Delete(int index) { delete ItemAt(index); }

void TButtonCollection::Clear()
{
    if (FItems.empty())
        return;
    BeginUpdate();
    FClearing = true;
    while (!FItems.empty())
        delete FItems.back();
    FClearing = false;
    EndUpdate();
}

void TButtonCollection::EndUpdate()
{
    if (FUpdateCount > 0 && --FUpdateCount == 0)
        Update(nullptr);
}

void TButtonCollection::ItemChanged(TButtonCollectionItem* item)
{
    if (FUpdateCount == 0)
        Update(item);
}

void TButtonCollection::WholeChanged()
{
    if (FUpdateCount == 0)
        Update(nullptr);
}

void TButtonCollection::insertItem(TButtonCollectionItem* item)
{
    FItems.push_back(item);
    Added(item);
    WholeChanged();
}

void TButtonCollection::removeItem(TButtonCollectionItem* item)
{
    const auto it = std::find(FItems.begin(), FItems.end(), item);
    if (it == FItems.end())
        return;
    FItems.erase(it);
    item->FCollection = nullptr;
    WholeChanged();
}

// ---- proxy

TKvrWndProcProxy::TKvrWndProcProxy(QObject* owner) : QObject(owner) { ++g_proxyCounter; }

TKvrWndProcProxy::~TKvrWndProcProxy() { setProxyControl(nullptr); }

void TKvrWndProcProxy::FilterAdd(int type)
{
    if (!FFilteredMsgs.contains(type))
        FFilteredMsgs.append(type);
}

void TKvrWndProcProxy::FilterRemove(int type) { FFilteredMsgs.removeAll(type); }

void TKvrWndProcProxy::setProxyControl(QWidget* control)
{
    if (control == FProxyControl)
        return;
    if (FProxyControl) {
        FProxyControl->removeEventFilter(this);
        QObject::disconnect(FGone);
        FProxyControl = nullptr;
        FFilteredMsgs.clear();
        FilterMode = TFilterMode::Blacklist;
        setObjectName(QString());
    }
    if (!control)
        return;
    FProxyControl = control;
    control->installEventFilter(this);
    FGone = QObject::connect(control, &QObject::destroyed, this, [this] {
        FProxyControl = nullptr;
        FFilteredMsgs.clear();
        FilterMode = TFilterMode::Blacklist;
        setObjectName(QString());
    });
    const QString ownerName = parent() ? parent()->objectName() : QString();
    if (!control->objectName().isEmpty() && !ownerName.isEmpty())
        setObjectName(QStringLiteral("wndProxy%1_on_%2_for_%3").arg(g_proxyCounter).arg(control->objectName(), ownerName));
    else
        setObjectName(QStringLiteral("wndProxy%1").arg(g_proxyCounter));
}

bool TKvrWndProcProxy::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != FProxyControl)
        return false;
    const bool listed = FFilteredMsgs.contains(int(event->type()));
    const bool report = FilterMode == TFilterMode::Blacklist ? !listed : listed;
    if (report && OnMessage) {
        OnMessage(this, event);
        if (FDoIntercept) {
            FDoIntercept = false;
            return true;
        }
    }
    return false;
}

} // namespace tw::ui

#include "ui/controls/ElTreeMethods.h"
#include "ui/controls/HtmlLabelRenderer.h"

#include "app/StorageManager.h"

#include <QApplication>
#include <QCursor>
#include <QDragEnterEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QMimeData>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QTableWidget>

namespace tw::ui {

const TTreeStyleColors& TreeStyleColors()
{
    static const TTreeStyleColors c = [] {
        const QPalette p = QApplication::palette();
        TTreeStyleColors s;
        s.TextColor = p.color(QPalette::WindowText);
        s.FocusedSelectTextColor = p.color(QPalette::WindowText);
        s.HideSelectTextColor = p.color(QPalette::WindowText);
        s.FocusedSelectColor = p.color(QPalette::Highlight);
        s.HideSelectColor = p.color(QPalette::Dark);
        s.LinkColor = p.color(QPalette::WindowText);
        s.VertDivLinesColor = p.color(QPalette::Button);
        s.HorzDivLinesColor = p.color(QPalette::Button);
        return s;
    }();
    return c;
}

std::vector<QPoint> DottedFramePoints(const QRect& r)
{
    std::vector<QPoint> pts;
    int x = r.left() + 2, y = r.top();
    const int L = r.left(), T = r.top(), R = r.right(), B = r.bottom();
    // Right along the top, down the right, left along the bottom, up the left.
    while (x <= R) {
        pts.push_back({x, y});
        x += 2;
    }
    x = R;
    y += 2;
    while (y <= B) {
        pts.push_back({x, y});
        y += 2;
    }
    y = B;
    x -= 2;
    while (x >= L) {
        pts.push_back({x, y});
        x -= 2;
    }
    x = L;
    y -= 2;
    while (y >= T) {
        pts.push_back({x, y});
        y -= 2;
    }
    return pts;
}

namespace {
// Draws the dotted frame of the focused, selected row across all columns,
// after the delegate that was there before (which keeps its own work).
class TreeFocusDelegate : public QStyledItemDelegate {
public:
    TreeFocusDelegate(QTreeView* tree, QAbstractItemDelegate* old) : QStyledItemDelegate(tree), FTree(tree), FOld(old) {}

    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem opt(option);
        opt.state &= ~QStyle::State_HasFocus;
        if (FOld)
            FOld->paint(p, opt, index);
        else
            QStyledItemDelegate::paint(p, opt, index);
        const QModelIndex cur = FTree->currentIndex();
        if (!cur.isValid() || cur.row() != index.row() || cur.parent() != index.parent() || !FTree->selectionModel() ||
            !FTree->selectionModel()->isSelected(cur))
            return;
        QRect r = FTree->visualRect(index.siblingAtColumn(0));
        int total = 0;
        for (int c = 0; c < FTree->header()->count(); ++c)
            total += FTree->header()->sectionSize(c);
        r.setLeft(-FTree->horizontalScrollBar()->value());
        r.setWidth(total);
        r.setTop(option.rect.top());
        r.setBottom(option.rect.bottom());
        r.adjust(0, 0, -1, -1);
        p->save();
        p->setClipRect(option.rect);
        p->setPen(Qt::black);
        for (const QPoint& pt : DottedFramePoints(r))
            if (option.rect.contains(pt))
                p->drawPoint(pt);
        p->restore();
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        return FOld ? FOld->sizeHint(option, index) : QStyledItemDelegate::sizeHint(option, index);
    }
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        return FOld ? FOld->createEditor(parent, option, index) : QStyledItemDelegate::createEditor(parent, option, index);
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        FOld ? FOld->setEditorData(editor, index) : QStyledItemDelegate::setEditorData(editor, index);
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        FOld ? FOld->setModelData(editor, model, index) : QStyledItemDelegate::setModelData(editor, model, index);
    }

private:
    QTreeView* FTree;
    QPointer<QAbstractItemDelegate> FOld;
};
} // namespace

ElTreeMethods::TAutoSizeOptions& ElTreeMethods::AutoSizeOptions()
{
    thread_local TAutoSizeOptions options;
    return options;
}

int ElTreeMethods::ApplyTreeStyle(QObject* control, const QList<QWidget*>& skip)
{
    if (auto* tree = qobject_cast<QTreeView*>(control)) {
        const TTreeStyleColors& c = TreeStyleColors();
        QPalette p = tree->palette();
        p.setColor(QPalette::Active, QPalette::Highlight, c.FocusedSelectColor);
        p.setColor(QPalette::Inactive, QPalette::Highlight, c.HideSelectColor);
        p.setColor(QPalette::Active, QPalette::HighlightedText, c.FocusedSelectTextColor);
        p.setColor(QPalette::Inactive, QPalette::HighlightedText, c.HideSelectTextColor);
        p.setColor(QPalette::Text, c.TextColor);
        tree->setPalette(p);
        tree->setSelectionBehavior(QAbstractItemView::SelectRows);
        tree->setAllColumnsShowFocus(true);
        if (!dynamic_cast<TreeFocusDelegate*>(tree->itemDelegate()))
            tree->setItemDelegate(new TreeFocusDelegate(tree, tree->itemDelegate()));
        return 0;
    }
    if (auto* w = qobject_cast<QWidget*>(control)) {
        for (QObject* child : w->children()) {
            auto* cw = qobject_cast<QWidget*>(child);
            if (!cw || skip.contains(cw) || cw->isWindow())
                continue;
            ApplyTreeStyle(cw, {});
        }
        return 0;
    }
    return 3;
}

bool ElTreeMethods::GetItemUnderCursor(QTreeWidget* tree, QTreeWidgetItem*& item)
{
    item = tree->itemAt(tree->viewport()->mapFromGlobal(QCursor::pos()));
    return item != nullptr;
}

void ElTreeMethods::ExpandCollapseAll(QTreeWidget* tree, bool expand)
{
    const int pos = tree->verticalScrollBar()->value();
    tree->setUpdatesEnabled(false);
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        ForEachItem(tree->topLevelItem(i), [expand](QTreeWidgetItem* it) {
            it->setExpanded(expand);
            return true;
        });
    tree->setUpdatesEnabled(true);
    tree->verticalScrollBar()->setValue(pos);
}

int ElTreeMethods::Level(const QTreeWidgetItem* item)
{
    int l = 0;
    for (const QTreeWidgetItem* p = item->parent(); p; p = p->parent())
        ++l;
    return l;
}

namespace {
QTreeWidgetItem* nextSibling(QTreeWidgetItem* item)
{
    QTreeWidgetItem* parent = item->parent();
    if (parent) {
        const int i = parent->indexOfChild(item);
        return i + 1 < parent->childCount() ? parent->child(i + 1) : nullptr;
    }
    QTreeWidget* tree = item->treeWidget();
    if (!tree)
        return nullptr;
    const int i = tree->indexOfTopLevelItem(item);
    return i + 1 < tree->topLevelItemCount() ? tree->topLevelItem(i + 1) : nullptr;
}
} // namespace

QTreeWidgetItem* ElTreeMethods::FindItem(QTreeWidgetItem* start, int level, const std::function<bool(QTreeWidgetItem*)>& pred)
{
    for (QTreeWidgetItem* it = start; it; it = nextSibling(it)) {
        if (level != -1) {
            const int l = Level(it);
            if (l > level)
                return nullptr;
            if (l == level)
                return it;
            return it->childCount() > 0 ? FindItem(it->child(0), level, pred) : nullptr;
        }
        if (it->childCount() > 0) {
            if (QTreeWidgetItem* r = FindItem(it->child(0), level, pred))
                return r;
        } else if (!pred || pred(it)) {
            return it;
        }
    }
    return nullptr;
}

void ElTreeMethods::ForEachItem(QTreeWidgetItem* item, const std::function<bool(QTreeWidgetItem*)>& visitor)
{
    if (!visitor(item))
        return;
    for (int i = 0; i < item->childCount(); ++i)
        ForEachItem(item->child(i), visitor);
}

void ElTreeMethods::CheckableItemCheckedSet(QTreeWidgetItem* item, bool checked)
{
    ForEachItem(item, [checked](QTreeWidgetItem* it) {
        if (!it->data(0, Qt::CheckStateRole).isValid())
            return false; // no check box shown
        it->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
        return true;
    });
}

int ElTreeMethods::CountSelectedLeaves(const QTreeWidgetItem* item)
{
    if (!item)
        return 0;
    int n = 0;
    for (int i = 0; i < item->childCount(); ++i) {
        const QTreeWidgetItem* c = item->child(i);
        if (c->childCount() > 0)
            n += CountSelectedLeaves(c);
        else if (c->isSelected())
            ++n;
    }
    return n;
}

void ElTreeMethods::CountCheckedItems(const QTreeWidgetItem* item, qint64& checkedCount, qint64& totalCount, bool recursive)
{
    if (!item)
        return;
    for (int i = 0; i < item->childCount(); ++i) {
        const QTreeWidgetItem* c = item->child(i);
        ++totalCount;
        if (c->data(0, Qt::CheckStateRole).isValid() && c->checkState(0) == Qt::Checked)
            ++checkedCount;
        if (recursive)
            CountCheckedItems(c, checkedCount, totalCount, true);
    }
}

QString ElTreeMethods::GetItemPath(const QTreeWidgetItem* item, const QString& separator, bool includeTopLevel)
{
    QString result = item->text(0);
    const QTreeWidgetItem* parent = item->parent();
    if (!parent || (!parent->parent() && !includeTopLevel))
        return result;
    if (separator != QString(QChar(0)))
        result = separator + result;
    return GetItemPath(parent, separator, includeTopLevel) + result;
}

int ElTreeMethods::GetTextOffset(const QTreeWidgetItem* item, int column)
{
    QTreeWidget* tree = item->treeWidget();
    const int ext = tree ? tree->indentation() : 20;
    if (column > 0)
        return ext * 3 / 5;
    int off = (tree && tree->rootIsDecorated()) ? ext : ext / 5;
    off += Level(item) * ext;
    if (item->data(0, Qt::CheckStateRole).isValid())
        off += QApplication::style()->pixelMetric(QStyle::PM_IndicatorWidth);
    if (!item->icon(0).isNull() && tree)
        off += tree->iconSize().width();
    return off + ext * 3 / 5;
}

std::vector<QTreeWidgetItem*> ElTreeMethods::Children(const QTreeWidgetItem* item)
{
    std::vector<QTreeWidgetItem*> out;
    for (int i = 0; i < item->childCount(); ++i)
        out.push_back(item->child(i));
    return out;
}

int ElTreeMethods::AutoSizeColumn(QObject* object, int column, int minWidth)
{
    if (column < 0)
        return 1;
    auto* tree = qobject_cast<QTreeWidget*>(object);
    if (!tree)
        return 2;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    TAutoSizeOptions& opt = AutoSizeOptions();
    const QFontMetrics fm(tree->font());
    const int ext = tree->indentation();
    int width = std::max(tree->header()->minimumSectionSize(),
                         fm.horizontalAdvance(tree->headerItem()->text(column)) + ext * 3 / 5);
    HtmlLabelRenderer renderer;
    QTreeWidgetItemIterator it(tree);
    for (; *it; ++it) {
        QTreeWidgetItem* item = *it;
        bool hidden = false;
        for (QTreeWidgetItem* p = item->parent(); p; p = p->parent())
            if (!p->isExpanded())
                hidden = true;
        if (hidden || item->isHidden())
            continue;
        QString text;
        if (!(opt.CustomTextProc && opt.CustomTextProc(item, text))) {
            if (column >= item->columnCount())
                continue;
            text = item->text(column);
        }
        if (text.isEmpty())
            continue;
        int w;
        if (HtmlLabelRenderer::IsHtml(text)) {
            renderer.prepare(text, tree->font());
            w = renderer.size().width();
        } else {
            w = fm.horizontalAdvance(text);
        }
        w += GetTextOffset(item, column) + opt.CustomSectionOffsets[column == 0 ? 1 : 0];
        width = std::max(width, w);
    }
    tree->header()->resizeSection(column, std::max(width, minWidth));
    opt = TAutoSizeOptions{};
    QApplication::restoreOverrideCursor();
    return 0;
}

// ---- TTreeView3 --------------------------------------------------------------

TTreeView3::TTreeView3(QWidget* parent) : QTreeWidget(parent) { setAcceptDrops(true); }

QMenu* TTreeView3::GetPopupMenu()
{
    QMenu* m = nullptr;
    if (OnGetPopupMenu && OnGetPopupMenu(this, m))
        return m;
    return PopupMenu;
}

void TTreeView3::leaveEvent(QEvent* e)
{
    QTreeWidget::leaveEvent(e);
    if (OnMouseLeave)
        OnMouseLeave(this);
}

void TTreeView3::dragEnterEvent(QDragEnterEvent* e)
{
    if (OnSystem2Drop && e->mimeData()->hasUrls())
        e->acceptProposedAction();
    else
        QTreeWidget::dragEnterEvent(e);
}

void TTreeView3::dragMoveEvent(QDragMoveEvent* e)
{
    if (OnSystem2Drop && e->mimeData()->hasUrls())
        e->acceptProposedAction();
    else
        QTreeWidget::dragMoveEvent(e);
}

void TTreeView3::dropEvent(QDropEvent* e)
{
    if (OnSystem2Drop && e->mimeData()->hasUrls()) {
        QStringList files;
        for (const QUrl& u : e->mimeData()->urls())
            if (u.isLocalFile())
                files << u.toLocalFile();
        OnSystem2Drop(this, files);
        e->acceptProposedAction();
        return;
    }
    QTreeWidget::dropEvent(e);
}

QString GetTreeItemColumnText(const QTreeWidgetItem* item, int column)
{
    if (auto* tree = dynamic_cast<TTreeView3*>(item->treeWidget()); tree && tree->OnVirtualTextNeeded) {
        QString t;
        tree->OnVirtualTextNeeded(item, column, t);
        return t;
    }
    if (column < 0 || column >= item->columnCount())
        return QString();
    return item->text(column);
}

void LoadGridColumnWidths(QTableWidget* grid, TStorageManager& storage)
{
    for (int c = 0; c < grid->columnCount(); ++c) {
        const QString name = grid->objectName() + QStringLiteral("_Col_") + QString::number(c);
        if (storage.ValueExists(name))
            grid->setColumnWidth(c, storage.ReadInteger(name));
    }
}

void SaveGridColumnWidths(QTableWidget* grid, TStorageManager& storage)
{
    for (int c = 0; c < grid->columnCount(); ++c)
        storage.WriteInteger(grid->objectName() + QStringLiteral("_Col_") + QString::number(c), grid->columnWidth(c));
}

} // namespace tw::ui

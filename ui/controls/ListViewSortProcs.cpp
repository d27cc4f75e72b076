#include "ui/controls/ListViewSortProcs.h"

#include "app/QkIniFile.h"
#include "app/StorageManager.h"
#include "platform/registry/Registry.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStyleOptionHeader>
#include <QTreeWidget>

namespace tw::ui {

void ListSortLoadFromRegistry(TSortList& list, reg::Registry& registry, const QString& valueName, const QString& defaultText)
{
    ListSortFromString(list, registry.ValueExists(valueName) ? registry.ReadString(valueName) : defaultText);
}

void ListSortSaveToRegistry(const TSortList& list, reg::Registry& registry, const QString& valueName)
{
    registry.WriteString(valueName, ListSortToString(list));
}

void ListSortLoadFromIni(TSortList& list, TQkIniFile& ini, const QString& section, const QString& valueName,
                         const QString& defaultText)
{
    ListSortFromString(list, ini.ValueExists(section, valueName) ? ini.ReadString(section, valueName, QString()) : defaultText);
}

void ListSortSaveToIni(const TSortList& list, TQkIniFile& ini, const QString& section, const QString& valueName)
{
    ini.WriteString(section, valueName, ListSortToString(list));
    ini.UpdateFile();
}

TSortRow SortRowOf(const QTreeWidgetItem* item, bool isHtml)
{
    TSortRow r;
    r.IsHTML = isHtml || item->data(0, Qt::UserRole + 77).toBool();
    for (int c = 0; c < item->columnCount(); ++c)
        r.Texts << item->text(c);
    return r;
}

namespace {
void sortChildren(QTreeWidgetItem* parent, const TSortList& list, const TElTreeTypeList& types, bool recursive)
{
    QList<QTreeWidgetItem*> kids = parent->takeChildren();
    std::vector<std::pair<TSortRow, QTreeWidgetItem*>> rows;
    rows.reserve(size_t(kids.size()));
    for (QTreeWidgetItem* k : kids)
        rows.push_back({SortRowOf(k), k});
    std::stable_sort(rows.begin(), rows.end(),
                     [&](const auto& a, const auto& b) { return ListSortCompareByTypes(list, a.first, b.first, types) < 0; });
    for (auto& r : rows) {
        parent->addChild(r.second);
        if (recursive)
            sortChildren(r.second, list, types, true);
    }
}
} // namespace

void ListSortTree(QTreeWidget* tree, const TSortList& list, const TElTreeTypeList& types, bool recursive)
{
    if (list.isEmpty())
        return;
    // Expansion is lost when items are taken out: keep it.
    QList<QTreeWidgetItem*> expanded;
    QTreeWidgetItemIterator it(tree);
    for (; *it; ++it)
        if ((*it)->isExpanded())
            expanded << *it;
    QTreeWidgetItem* root = tree->invisibleRootItem();
    QList<QTreeWidgetItem*> tops = root->takeChildren();
    std::vector<std::pair<TSortRow, QTreeWidgetItem*>> rows;
    for (QTreeWidgetItem* k : tops)
        rows.push_back({SortRowOf(k), k});
    std::stable_sort(rows.begin(), rows.end(),
                     [&](const auto& a, const auto& b) { return ListSortCompareByTypes(list, a.first, b.first, types) < 0; });
    for (auto& r : rows) {
        root->addChild(r.second);
        if (recursive)
            sortChildren(r.second, list, types, true);
    }
    for (QTreeWidgetItem* e : expanded)
        e->setExpanded(true);
}

bool ListSortToggleColumn(QTreeWidget* tree, TSortList& list, int column, bool sortNow, bool recursive,
                          const TElTreeTypeList& types, const QString& orderText)
{
    const bool removed = ListSortToggleEntry(list, column, orderText);
    if (tree) {
        tree->header()->viewport()->update();
        if (sortNow)
            ListSortTree(tree, list, types, recursive);
    }
    return removed;
}

QRect ListSortMarkRect(const QRect& cell, bool rightAligned, int numberWidth, int imageWidth, bool lockedHeight, bool styled)
{
    const int top = lockedHeight ? cell.bottom() + 1 - 16 - (styled ? 0 : 1) : cell.top() + 1 + (styled ? 0 : 1);
    const int w = numberWidth + imageWidth + 4;
    if (rightAligned)
        return QRect(cell.left(), top, w, 14);
    const int right = cell.right() + 1 - 1;
    return QRect(right - w, top, w, 14);
}

TSortHeaderView::TSortHeaderView(Qt::Orientation o, QWidget* parent) : QHeaderView(o, parent)
{
    setSectionsClickable(true);
    setSortIndicatorShown(false);
    // Plain arrows when the form gives none.
    auto arrow = [](bool up) {
        QPixmap p(9, 9);
        p.fill(Qt::transparent);
        QPainter g(&p);
        g.setRenderHint(QPainter::Antialiasing);
        g.setBrush(QColor(60, 60, 60));
        g.setPen(Qt::NoPen);
        const QPolygon tri = up ? QPolygon({QPoint(4, 1), QPoint(8, 7), QPoint(0, 7)})
                                : QPolygon({QPoint(0, 1), QPoint(8, 1), QPoint(4, 7)});
        g.drawPolygon(tri);
        return p;
    };
    ArrowAsc = arrow(true);
    ArrowDesc = arrow(false);
}

QRect TSortHeaderView::MarkRect(int logicalIndex) const
{
    if (!SortList)
        return {};
    const int rank = ListSortIndexOfColumn(*SortList, logicalIndex);
    if (rank < 0)
        return {};
    const QRect cell(sectionViewportPosition(logicalIndex), 0, sectionSize(logicalIndex), height());
    const QVariant a = model() ? model()->headerData(logicalIndex, orientation(), Qt::TextAlignmentRole) : QVariant();
    const bool right = a.isValid() && (Qt::Alignment(a.toInt()) & Qt::AlignRight);
    const int nw = QFontMetrics(font()).horizontalAdvance(QString::number(rank + 1));
    return ListSortMarkRect(cell, right, nw, ArrowAsc.width(), false);
}

void TSortHeaderView::paintSection(QPainter* p, const QRect& rect, int logicalIndex) const
{
    paintBase(p, rect, logicalIndex);
    paintMark(p, rect, logicalIndex);
}

void TSortHeaderView::paintBase(QPainter* p, const QRect& rect, int logicalIndex) const
{
    // The style leaves its clip on the painter.
    p->save();
    QHeaderView::paintSection(p, rect, logicalIndex);
    p->restore();
}

void TSortHeaderView::paintEmpty(QPainter* p, const QRect& rect, int logicalIndex) const
{
    QStyleOptionHeader opt;
    initStyleOption(&opt);
    opt.rect = rect;
    opt.section = logicalIndex;
    style()->drawControl(QStyle::CE_HeaderSection, &opt, p, this);
}

void TSortHeaderView::paintMark(QPainter* p, const QRect& rect, int logicalIndex) const
{
    if (!SortList)
        return;
    const int rank = ListSortIndexOfColumn(*SortList, logicalIndex);
    if (rank < 0)
        return;
    const QVariant a = model() ? model()->headerData(logicalIndex, orientation(), Qt::TextAlignmentRole) : QVariant();
    const bool right = a.isValid() && (Qt::Alignment(a.toInt()) & Qt::AlignRight);
    const QString num = QString::number(rank + 1);
    const int nw = QFontMetrics(font()).horizontalAdvance(num);
    const QRect m = ListSortMarkRect(rect, right, nw, ArrowAsc.width(), false);
    p->save();
    p->fillRect(m, palette().color(QPalette::Button));
    p->setPen(QColor(0, 0, 255));
    p->drawText(QRect(m.left() + 1, m.top(), m.width(), m.height()), Qt::AlignLeft | Qt::AlignVCenter, num);
    const bool asc = (*SortList)[rank].Order == QLatin1String("ASC");
    p->drawPixmap(m.left() + nw + 1, m.top() - 1 + (m.height() - ArrowAsc.height()) / 2, asc ? ArrowAsc : ArrowDesc);
    // A thin sunken frame round the mark.
    p->setPen(palette().color(QPalette::Dark));
    p->drawLine(m.topLeft(), m.topRight());
    p->drawLine(m.topLeft(), m.bottomLeft());
    p->setPen(palette().color(QPalette::Light));
    p->drawLine(m.bottomLeft(), m.bottomRight());
    p->drawLine(m.topRight(), m.bottomRight());
    p->restore();
}

// ---- list views ----------------------------------------------------------------

void ListViewSortReset(TListViewSortState& s)
{
    for (const TSortEntry& e : s.List)
        if (e.Column >= 0 && e.Column < s.ColumnImages.size())
            s.ColumnImages[e.Column] = -1;
    s.List.clear();
}

bool ListViewSortHasColumn(const TSortList& list, int column) { return ListSortIndexOfColumn(list, column) >= 0; }

void ListViewSortRemoveColumn(TListViewSortState& s, int column)
{
    const int at = ListSortIndexOfColumn(s.List, column);
    if (at < 0)
        return;
    s.List.removeAt(at);
    if (column < s.ColumnImages.size())
        s.ColumnImages[column] = -1;
}

QString ListViewSortToString(const QStringList& captions, const TSortList& list)
{
    QStringList parts;
    for (const TSortEntry& e : list)
        if (e.Column >= 0 && e.Column < captions.size())
            parts << captions[e.Column];
    return parts.join(QStringLiteral(", "));
}

bool ListViewSortToggleColumn(TListViewSortState& s, int column, int ascImage, int descImage)
{
    while (s.ColumnImages.size() <= column)
        s.ColumnImages << -1;
    const int at = ListSortIndexOfColumn(s.List, column);
    if (at < 0) {
        s.List.append({column, QStringLiteral("ASC")});
        s.ColumnImages[column] = ascImage;
        return false;
    }
    if (s.List[at].Order == QLatin1String("ASC")) {
        s.List[at].Order = QStringLiteral("DESC");
        s.ColumnImages[column] = descImage;
        return false;
    }
    s.List.removeAt(at);
    s.ColumnImages[column] = -1;
    return true;
}

void ListViewSortLoad(TListViewSortState& s, TStorageManager& storage, const QString& key, int ascImage, int descImage,
                      const QString& defaultText)
{
    if (!storage.OpenKey(key, true))
        return;
    const QString text = storage.ValueExists(QStringLiteral("ListSort")) ? storage.ReadString(QStringLiteral("ListSort")) : defaultText;
    ListSortFromString(s.List, text);
    for (const TSortEntry& e : s.List) {
        while (s.ColumnImages.size() <= e.Column)
            s.ColumnImages << -1;
        s.ColumnImages[e.Column] = e.Order == QLatin1String("ASC") ? ascImage : descImage;
    }
    storage.CloseKey();
}

void ListViewSortSave(const TListViewSortState& s, TStorageManager& storage, const QString& key)
{
    if (!storage.OpenKey(key, true))
        return;
    storage.WriteString(QStringLiteral("ListSort"), ListSortToString(s.List));
    storage.CloseKey();
}

} // namespace tw::ui

#pragma once
// Multi-column sorting on the widgets: the sort list kept in the registry or
// an INI file, the header view that paints the rank and direction marks, and
// the tree and list-view glue. The rules themselves live in ui/text/ListSort.
#include "ui/text/ListSort.h"

#include <QHeaderView>
#include <QPixmap>

class QTreeWidget;
class QTreeWidgetItem;

namespace reg {
class Registry;
}
namespace tw {
class TQkIniFile;
class TStorageManager;
} // namespace tw

namespace tw::ui {

void ListSortLoadFromRegistry(TSortList& list, reg::Registry& registry, const QString& valueName, const QString& defaultText);
void ListSortSaveToRegistry(const TSortList& list, reg::Registry& registry, const QString& valueName);
void ListSortLoadFromIni(TSortList& list, TQkIniFile& ini, const QString& section, const QString& valueName,
                         const QString& defaultText);
void ListSortSaveToIni(const TSortList& list, TQkIniFile& ini, const QString& section, const QString& valueName);

// The row of a tree item as the comparison sees it.
TSortRow SortRowOf(const QTreeWidgetItem* item, bool isHtml = false);
// Sorts the tree's items (every level when recursive) by the list, stable.
void ListSortTree(QTreeWidget* tree, const TSortList& list, const TElTreeTypeList& types, bool recursive);
// The header click: toggles the column, repaints and, when asked, sorts.
bool ListSortToggleColumn(QTreeWidget* tree, TSortList& list, int column, bool sortNow, bool recursive,
                          const TElTreeTypeList& types, const QString& orderText = QString());

// Where the mark of entry `rank` (0-based) goes in a header cell.
QRect ListSortMarkRect(const QRect& cell, bool rightAligned, int numberWidth, int imageWidth, bool lockedHeight,
                       bool styled = true);

// A header view that draws the sort marks over its sections.
class TSortHeaderView : public QHeaderView {
public:
    explicit TSortHeaderView(Qt::Orientation o, QWidget* parent = nullptr);
    const TSortList* SortList = nullptr;
    QPixmap ArrowDesc, ArrowAsc; // the images 0 and 1 of the sort list
    // The mark's rectangle of a section, empty when it is not sorted.
    QRect MarkRect(int logicalIndex) const;
    // The pieces of a section's painting, for views that paint more.
    void paintBase(QPainter* painter, const QRect& rect, int logicalIndex) const;
    void paintEmpty(QPainter* painter, const QRect& rect, int logicalIndex) const;
    void paintMark(QPainter* painter, const QRect& rect, int logicalIndex) const;

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
};

// The list-view variant: the sorted column's direction shows as its header image.
struct TListViewSortState {
    TSortList List;
    QList<int> ColumnImages; // per column: -1, or the image index
};
void ListViewSortReset(TListViewSortState& s);
bool ListViewSortHasColumn(const TSortList& list, int column);
void ListViewSortRemoveColumn(TListViewSortState& s, int column);
QString ListViewSortToString(const QStringList& captions, const TSortList& list);
bool ListViewSortToggleColumn(TListViewSortState& s, int column, int ascImage, int descImage);
void ListViewSortLoad(TListViewSortState& s, TStorageManager& storage, const QString& key, int ascImage, int descImage,
                      const QString& defaultText);
void ListViewSortSave(const TListViewSortState& s, TStorageManager& storage, const QString& key);

} // namespace tw::ui

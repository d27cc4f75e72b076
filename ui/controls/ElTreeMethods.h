#pragma once
// One look for every tree of the program and the small tree operations the
// forms need again and again: find, visit, check and count, item paths,
// expanding everything without losing the scroll position, fitting a
// column to its texts; the tree with its extra events; grid column widths.
#include <QColor>
#include <QPoint>
#include <QTreeWidget>

#include <functional>
#include <vector>

class QMenu;
class QTableWidget;
class QTreeView;

namespace tw {
class TStorageManager;
}

namespace tw::ui {

struct TTreeStyleColors {
    QColor TextColor;
    QColor FocusedSelectTextColor;
    QColor HideSelectTextColor;
    QColor FocusedSelectColor;
    QColor HideSelectColor;
    QColor LinkColor;
    QColor VertDivLinesColor;
    QColor HorzDivLinesColor;
};
const TTreeStyleColors& TreeStyleColors();

// The points of the dotted frame, two pixels apart round the rectangle.
std::vector<QPoint> DottedFramePoints(const QRect& r);

class ElTreeMethods {
public:
    using TElTreeItemTextGetProc = std::function<bool(const QTreeWidgetItem*, QString&)>;
    struct TAutoSizeOptions {
        TElTreeItemTextGetProc CustomTextProc;
        int CustomSectionOffsets[2] = {0, 0}; // [0] other columns, [1] column 0
    };
    // Tunes the next AutoSizeColumn on this thread.
    static TAutoSizeOptions& AutoSizeOptions();

    // 0 done, 3 neither a tree nor a container.
    static int ApplyTreeStyle(QObject* control, const QList<QWidget*>& skip = {});
    static bool GetItemUnderCursor(QTreeWidget* tree, QTreeWidgetItem*& item);
    static void ExpandAll(QTreeWidget* tree) { ExpandCollapseAll(tree, true); }
    static void CollapseAll(QTreeWidget* tree) { ExpandCollapseAll(tree, false); }
    static void ExpandCollapseAll(QTreeWidget* tree, bool expand);
    static QTreeWidgetItem* FindItem(QTreeWidgetItem* start, int level,
                                     const std::function<bool(QTreeWidgetItem*)>& predicate = {});
    static void ForEachItem(QTreeWidgetItem* item, const std::function<bool(QTreeWidgetItem*)>& visitor);
    static void CheckableItemCheckedSet(QTreeWidgetItem* item, bool checked);
    static int CountSelectedLeaves(const QTreeWidgetItem* item);
    static void CountCheckedItems(const QTreeWidgetItem* item, qint64& checkedCount, qint64& totalCount, bool recursive);
    static QString GetItemPath(const QTreeWidgetItem* item, const QString& separator, bool includeTopLevel);
    // 0 done, 1 negative column, 2 not a tree.
    static int AutoSizeColumn(QObject* tree, int column, int minWidth);
    static int GetTextOffset(const QTreeWidgetItem* item, int column);
    static std::vector<QTreeWidgetItem*> Children(const QTreeWidgetItem* item);
    static int Level(const QTreeWidgetItem* item);
};

// The tree with drop, mouse-leave and popup-menu events.
class TTreeView3 : public QTreeWidget {
public:
    explicit TTreeView3(QWidget* parent = nullptr);
    std::function<void(TTreeView3*, const QStringList& files)> OnSystem2Drop;
    std::function<void(TTreeView3*)> OnMouseLeave;
    std::function<bool(TTreeView3*, QMenu*& menu)> OnGetPopupMenu;
    QMenu* PopupMenu = nullptr;
    // The menu the tree shows: the event's when it gives one, else its own.
    QMenu* GetPopupMenu();
    // The text a virtual-text handler gives, when one is set.
    std::function<void(const QTreeWidgetItem*, int column, QString& text)> OnVirtualTextNeeded;

protected:
    void leaveEvent(QEvent*) override;
    void dragEnterEvent(QDragEnterEvent*) override;
    void dragMoveEvent(QDragMoveEvent*) override;
    void dropEvent(QDropEvent*) override;
};

QString GetTreeItemColumnText(const QTreeWidgetItem* item, int column);

// Widths stored as "<Grid>_Col_<n>" in the key the caller has opened.
void LoadGridColumnWidths(QTableWidget* grid, TStorageManager& storage);
void SaveGridColumnWidths(QTableWidget* grid, TStorageManager& storage);

} // namespace tw::ui

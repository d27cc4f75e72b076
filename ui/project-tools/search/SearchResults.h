#pragma once
// The result pages of the find-in-project search without widgets: pages that
// can be pinned, each with one flat result list (rows, column texts, the hit
// record of each row, the multi-column sort list), the search tab's state and
// its status panels, and the texts the pages show and export.
#include "project/model/ProjectAux.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

namespace tw {

class TMySQLTree;
class TProjectTreeItem;
struct TMSQLSearchRec;

struct TSearchResultColumn {
    QString Caption;
    int Width = 0;
    bool Numeric = false;  // "#", "Line" and "Pos" sort as whole numbers
    bool OwnerDrawn = false;
};

// The column layouts of a name-search list (4 columns) and a content-search
// list (7 columns).
const QList<TSearchResultColumn>& SearchResultColumns(bool contentList);

class TSearchResultRow {
public:
    QString Text;            // the row number, "%6.4d"
    // Column texts 1 to 6 (ColumnText(n)); name rows fill 1 to 3 and one blank for 4 to 6.
    QStringList Columns;
    int ImageIndex = 0;      // 0 folder or project, 1 script
    std::unique_ptr<TSPrimKeyItem> Key;

    QString ColumnText(int n) const { return n >= 1 && n <= Columns.size() ? Columns[n - 1] : QString(); }
    // Column 0 shows the row text, column n the column text n.
    QString CellText(int column) const { return column == 0 ? Text : ColumnText(column); }
    TProjectTreeItem* Item() const { return Key ? static_cast<TProjectTreeItem*>(Key->Data) : nullptr; }
};

using TSearchSortList = QList<QPair<QString, int>>; // "ASC"/"DESC" with the column index

class TSearchResultList {
public:
    QString Hint; // the searched text
    bool IsContentList() const { return FColumnCount > 4; }
    int ColumnCount() const { return FColumnCount; }
    const QList<TSearchResultColumn>& Columns() const { return SearchResultColumns(IsContentList()); }
    // Lays the columns out for a content or a name search and re-sorts the
    // rows by the sort list the list already holds.
    void SetupColumns(bool contentList);

    int Count() const { return int(Rows.size()); }
    TSearchResultRow& Row(int i) const { return *Rows.at(std::size_t(i)); }
    TSearchResultRow& AddRow();
    void Clear();
    void DeleteRows(QList<int> indexes);
    // Every row whose hit is the item (or lies below it with descendants set).
    void RemoveRowsOfItem(const TProjectTreeItem* item);

    TSearchSortList SortList;
    // Absent: "ASC" appended; "ASC" -> "DESC"; "DESC" removed. Re-sorts.
    void ToggleSortColumn(int column);
    // Key by key in sort-list order; numbers for the numeric columns.
    int Compare(const TSearchResultRow& a, const TSearchResultRow& b) const;
    void Sort();
    // "1-ASC~6-DESC~" and back.
    QString SortListText() const;
    void SetSortListText(const QString& text);

    std::vector<std::unique_ptr<TSearchResultRow>> Rows;
    // Called after rows were added, removed or reordered.
    std::function<void()> OnChanged;
    void Changed()
    {
        if (OnChanged)
            OnChanged();
    }

private:
    int FColumnCount = 4;
};

class TSearchResultPage {
public:
    QString Caption;
    bool Pinned = false; // tab button 0 down
    std::unique_ptr<TSearchResultList> List;
};

class TSearchResultPages {
public:
    int Count() const { return int(FPages.size()); }
    TSearchResultPage* Page(int i) const { return i >= 0 && i < Count() ? FPages[std::size_t(i)].get() : nullptr; }
    int IndexOf(const TSearchResultPage* page) const;
    int ActiveIndex() const { return FActive; }
    TSearchResultPage* ActivePage() const { return Page(FActive); }
    void SetActiveIndex(int index);
    bool TabVisible() const { return FTabVisible; }
    void ShowTab() { FTabVisible = true; notify(); }

    // A new page with a new list, pin button up unless pinned.
    TSearchResultPage* AddPage(const QString& caption, bool pinned);
    // The list a new search fills: the first unpinned page's (cleared, its sort
    // order kept) or a new page's; captioned after the text, hint, columns,
    // made active.
    TSearchResultList* CurrentSearchList(const TMSQLSearchRec& rec);
    // False for an index outside the pages; the only page stays unless forced.
    bool FreeSearchResultPage(int index, bool force);
    void CloseSearchResultPage(int index);
    // Hides the search tab and frees the unpinned pages, or every page.
    bool HideSearchResultsTab(bool closeAll);
    void RemoveSearchResultsOfItem(const TProjectTreeItem* item);

    // The three panels of the search tab's status bar.
    QString Status[3];
    // "Found: %d" for the active page's list (the page change of the main window).
    void RefreshCount();

    std::function<void()> OnChanged;

private:
    void notify()
    {
        if (OnChanged)
            OnChanged();
    }
    int successorOf(int index) const;
    std::vector<std::unique_ptr<TSearchResultPage>> FPages;
    int FActive = -1;
    bool FTabVisible = false;
};

// Search for "abcdefghij..." with twelve blanks after it; texts of more than
// ten characters are cut.
QString SearchPageCaption(const QString& text);
// "h:mm:ss" from an hour on, else "mm:ss".
QString ElapsedTimeText(qint64 milliseconds);
QString FoundCountText(int count);
QString ElapsedStatusText(const QString& time);
QString InterruptedStatusText();

// A blank text becomes "&nbsp;", otherwise each pair of blanks "&nbsp;&nbsp;".
QString EncodeNbsp(const QString& text);
QString DecodeNbsp(const QString& text);

// The HTML page of a list, line by line; nothing for a list without rows.
QStringList BuildSearchResultsHtml(const TSearchResultList& list, const QString& projectDisplayName);
QString SearchResultsHtmlTitle(const QString& projectDisplayName);

// "\Folder\script.sql": the captions below the project root down to the item.
QString ProjectItemFullPath(const TProjectTreeItem* item);

// The twelve separators of whole-word name searches and of the navigation.
QStringView WordSeparators();

// Where focusing a row puts the editor: line (1-based), caret column
// (1-based) and the number of characters selected from it.
struct TSearchNavigation {
    int Line = 1;
    int Column = 1;
    int SelectLength = 0;
};
// lineText: the text of line LineNo + 1 of the item.
TSearchNavigation SearchRowNavigation(const TSPrimKeyItem& key, const QString& lineText);

} // namespace tw

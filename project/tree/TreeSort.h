#pragma once
// The project tree's sort order: folders first, then by name, status and
// name, modification or analysis date, either way; the main window's choice
// is remembered under \Software\Tarnwell\Sort.
#include <QString>

namespace tw {

class TProjectTreeItem;

enum TProjTreeSortBy : quint8 { sbName, sbStatusAndName, sbModificationDate, sbAnalysisDate };
enum TProjTreeSortDir : quint8 { sdAscending, sdDescending };

struct TProjectTreeSortOpts {
    TProjTreeSortBy SortBy = sbName;
    TProjTreeSortDir SortDirection = sdAscending;
};

// The options of the sort in progress; the comparison reads them.
TProjectTreeSortOpts& ProjectTreeSortOpts();

// Ordinal, ignoring the case of ASCII letters only: <0, 0, >0.
int CompareText(const QString& a, const QString& b);

// Leaves result unchanged when either node carries no project item.
void CompareProjectTreeItems(const TProjectTreeItem* item1, const TProjectTreeItem* item2, int& result);

// Both indexes start at 0; the key is read when it exists, each value when present.
void LoadSortSettings(int& sortByIndex, int& directionIndex);
void SaveSortSettings(int sortByIndex, int directionIndex);

// The children of the start item sorted recursively with the indexes of the
// sort-by and direction choices.
void SortProjectTreeItems(TProjectTreeItem* start, int sortByIndex, int directionIndex);

} // namespace tw

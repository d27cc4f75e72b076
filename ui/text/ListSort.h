#pragma once
// Multi-column sorting of trees and lists, kept apart from any widget: the
// sort list and its text form ("0-ASC~3-DESC~"), the header-click rule, and
// the comparison of two rows by every key with its field type. The trees,
// the list views and `twtool list-sort` all use this one code.
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace tw::ui {

// The two field types that change a comparison; every other compares as text.
enum class TElFieldType { sftText, sftNumber, sftCurrency, sftCustom, sftDate, sftBool };
using TElTreeTypeList = std::vector<TElFieldType>;

struct TSortEntry {
    int Column = 0;
    QString Order; // "ASC" or "DESC"
    bool operator==(const TSortEntry&) const = default;
};
using TSortList = QList<TSortEntry>;

// One row as the comparison sees it: column 0 is the item's own text.
struct TSortRow {
    QStringList Texts;
    bool IsHTML = false;
    QString ColumnText(int column) const { return column >= 0 && column < Texts.size() ? Texts[column] : QString(); }
};

QString ListSortToString(const TSortList& list);
void ListSortFromString(TSortList& list, const QString& text);
// The leading number of a text, 0 when there is none (the lenient conversion).
int LenientIntValue(const QString& text);
// The first entry of the column, or -1.
int ListSortIndexOfColumn(const TSortList& list, int column);
// The header-click rule on the column's first entry; true when it was removed.
bool ListSortToggleEntry(TSortList& list, int column, const QString& orderText = QString());

int ListSortCompareColumn(const TSortRow& a, const TSortRow& b, int column, TElFieldType type, bool ascending);
int ListSortCompareByTypes(const TSortList& list, const TSortRow& a, const TSortRow& b, const TElTreeTypeList& types);
int ListSortCompareByText(const TSortList& list, const TSortRow& a, const TSortRow& b);
// Orders rows by the list (stable: rows equal on every key keep their order).
void ListSortRows(const TSortList& list, std::vector<TSortRow>& rows, const TElTreeTypeList& types);
// The same for any row type, through a compare function.
template <class Row>
void ListSortStable(std::vector<Row>& rows, const std::function<int(const Row&, const Row&)>& compare);

// A text with the HTML tags of the program's captions removed.
QString StripSortTags(const QString& text);

} // namespace tw::ui

#include <algorithm>

template <class Row>
void tw::ui::ListSortStable(std::vector<Row>& rows, const std::function<int(const Row&, const Row&)>& compare)
{
    std::stable_sort(rows.begin(), rows.end(), [&](const Row& a, const Row& b) { return compare(a, b) < 0; });
}

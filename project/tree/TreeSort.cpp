#include "project/tree/TreeSort.h"

#include "platform/registry/Registry.h"
#include "project/model/ProjectTree.h"
#include "project/model/SQLItem.h"
#include "project/tree/TreeStatus.h"

namespace tw {

namespace {

const QString kSortKey = QStringLiteral("\\Software\\Tarnwell\\Sort");
const QString kSortBy = QStringLiteral("Sort By");
const QString kDirection = QStringLiteral("Direction");

ushort foldAscii(ushort c)
{
    return c >= 'A' && c <= 'Z' ? ushort(c + ('a' - 'A')) : c;
}

int compareDates(double a, double b)
{
    return a > b ? 1 : (a < b ? -1 : 0);
}

} // namespace

TProjectTreeSortOpts& ProjectTreeSortOpts()
{
    static TProjectTreeSortOpts opts;
    return opts;
}

int CompareText(const QString& a, const QString& b)
{
    const int n = qMin(a.size(), b.size());
    for (int i = 0; i < n; ++i) {
        const int d = int(foldAscii(a.at(i).unicode())) - int(foldAscii(b.at(i).unicode()));
        if (d)
            return d;
    }
    return int(a.size()) - int(b.size());
}

void CompareProjectTreeItems(const TProjectTreeItem* item1, const TProjectTreeItem* item2, int& result)
{
    const TSQLItem* a = item1 ? item1->Data() : nullptr;
    const TSQLItem* b = item2 ? item2->Data() : nullptr;
    if (!a || !b)
        return;
    const bool fa = a->IsFolderType();
    const bool fb = b->IsFolderType();
    if (fa != fb) {
        // Folders first, whatever the direction.
        result = fa ? -1 : 1;
        return;
    }
    const TProjectTreeSortOpts& o = ProjectTreeSortOpts();
    if (fa)
        result = CompareText(item1->Text, item2->Text);
    else {
        switch (o.SortBy) {
        case sbName: result = CompareText(item1->Text, item2->Text); break;
        case sbStatusAndName:
            result = CompareText(CodeStatusText(GetItemCodeStatus(item1)), CodeStatusText(GetItemCodeStatus(item2)));
            if (result == 0)
                result = CompareText(item1->Text, item2->Text);
            break;
        case sbModificationDate: result = compareDates(a->LastModified(), b->LastModified()); break;
        case sbAnalysisDate: result = compareDates(a->LastAnalyzed(), b->LastAnalyzed()); break;
        default: result = 0;
        }
    }
    if (o.SortDirection == sdDescending)
        result = -result;
}

void LoadSortSettings(int& sortByIndex, int& directionIndex)
{
    sortByIndex = 0;
    directionIndex = 0;
    reg::Registry r;
    if (!r.OpenKey(kSortKey, false))
        return;
    if (r.ValueExists(kSortBy))
        sortByIndex = r.ReadInteger(kSortBy);
    if (r.ValueExists(kDirection))
        directionIndex = r.ReadInteger(kDirection);
}

void SaveSortSettings(int sortByIndex, int directionIndex)
{
    reg::Registry r;
    if (!r.OpenKey(kSortKey, true))
        return;
    r.WriteInteger(kSortBy, sortByIndex);
    r.WriteInteger(kDirection, directionIndex);
}

void SortProjectTreeItems(TProjectTreeItem* start, int sortByIndex, int directionIndex)
{
    if (!start)
        return;
    ProjectTreeSortOpts().SortBy = TProjTreeSortBy(quint8(sortByIndex));
    ProjectTreeSortOpts().SortDirection = TProjTreeSortDir(quint8(directionIndex));
    start->SortChildren(
        [](const TProjectTreeItem* x, const TProjectTreeItem* y) {
            int r = 0;
            CompareProjectTreeItems(x, y, r);
            return r < 0;
        },
        true);
}

} // namespace tw

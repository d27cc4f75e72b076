#include "project/model/ItemStatus.h"

#include "project/model/ProjectTree.h"
#include "project/model/SQLItem.h"

namespace tw {

QString MakeItemStatusCode(TSQLItemStatus status, bool flag)
{
    if (status == isWarningNoWarning)
        return {};
    const int code = status == isUndefined ? int(isNew) : int(status);
    return QStringLiteral("%1").arg(code, 2, 10, QLatin1Char('0')) + (flag ? QLatin1Char('Y') : QLatin1Char('N'));
}

TSQLItemStatus ParseItemStatusCode(const QString& text, bool fallback)
{
    if (text.isEmpty())
        return isUndefined;
    if (text.size() == 3 || text.size() == 6) {
        static const struct {
            const char* code;
            TSQLItemStatus status;
        } codes[] = {{"00", isOK},  {"01", isWarning},  {"02", isError},    {"06", isPreprocessorError},
                     {"03", isSkipped}, {"04", isNew}, {"05", isModified}, {"07", isNotAvail}};
        const QString two = text.left(2);
        for (const auto& c : codes)
            if (two == QLatin1String(c.code))
                return c.status;
        return isUndefined;
    }
    QString word = text.mid(31);
    const int end = word.indexOf(QLatin1String("</"));
    if (end >= 0)
        word = word.left(end);
    static const struct {
        const char* word;
        TSQLItemStatus status;
    } words[] = {{"OK", isOK},   {"Warning", isWarning},   {"Error", isError}, {"Skipped", isSkipped},
                 {"New", isNew}, {"Modified", isModified}, {"N/A", isNotAvail}};
    for (const auto& w : words)
        if (word == QLatin1String(w.word))
            return w.status;
    if (fallback) {
        if (text.contains(QLatin1String("OK")))
            return isOK;
        if (text.contains(QLatin1String("Failed")))
            return isError;
    }
    return isUndefined;
}

TSQLItemStatus GetItemCodeStatus(const TProjectTreeItem* item)
{
    if (!item || item->ColumnText.isEmpty())
        return isUndefined;
    return ParseItemStatusCode(item->ColumnText.first(), true);
}

void InitItemStatusColumn(TProjectTreeItem* item)
{
    item->IsHTML = false;
    if (item->ColumnText.isEmpty())
        item->ColumnText.append(MakeItemStatusCode(isNew, true));
}

void SetItemCodeStatus(TProjectTreeItem* item, TSQLItemStatus status, bool flag)
{
    InitItemStatusColumn(item);
    const QString code = MakeItemStatusCode(status, flag);
    const QString present = item->ColumnText.first();
    if (present.left(3) == code)
        return;
    QString kept;
    if (status == isModified && !present.startsWith(QLatin1String("05")))
        kept = present.left(3);
    item->ColumnText[0] = code + kept;
    if (TSQLItem* data = item->Data())
        data->SetPostedToDB(false);
}

} // namespace tw

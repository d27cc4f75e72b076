#include "project/tree/TreeStatus.h"

#include "project/model/ProjectTree.h"
#include "project/model/SQLItem.h"

namespace tw {

namespace {

struct StatusLook {
    const char* word;
    const char* colorY;
    const char* colorN;
    TColor color;
    const char* fontTag;
};

constexpr TColor rgb(int r, int g, int b)
{
    return TColor(r | (g << 8) | (b << 16));
}

// Indexed by TSQLItemStatus.
const StatusLook kLooks[] = {
    {"OK", "#0000FF", "#A0A0A0", rgb(0, 0, 255), "#000000"},
    {"OK", "#0000FF", "#A0A0A0", rgb(0, 0, 255), "#000000"},
    {"Error", "#FF0000", "#A0A0A0", rgb(255, 0, 0), "#FF0000"},
    {"Skipped", "#A0A0A0", "#A0A0A0", rgb(160, 160, 160), "#FF0000"},
    {"New", "#000000", "#A0A0A0", rgb(0, 0, 0), "#000000"},
    {"Modified", "#009933", "#A0A0A0", rgb(0, 153, 51), "#000000"},
    {"Error", "#FF0000", "#A0A0A0", rgb(255, 0, 0), "#FF8900"},
    {"N/A", "#D0D0D0", "#D0D0D0", rgb(208, 208, 208), "#000000"},
    {"New", "#000000", "#A0A0A0", rgb(0, 0, 0), "#FF0000"},
    {"", "", "", rgb(0, 0, 0), "#000000"},
};

const StatusLook* look(TSQLItemStatus s)
{
    const int i = int(s);
    return i >= 0 && i <= int(isWarningNoWarning) ? &kLooks[i] : nullptr;
}

QString fontTag(const QString& color)
{
    return QStringLiteral("<font name=\"Tahoma\" color=\"%1\">").arg(color);
}

} // namespace

TSQLItemStatus GetItemPreModifiedStatus(const TProjectTreeItem* item)
{
    if (!item || item->ColumnText.isEmpty())
        return isUndefined;
    return ParseItemStatusCode(item->ColumnText.first().mid(3, 3), true);
}

TSQLItemStatus GetItemEffectiveStatus(const TProjectTreeItem* item)
{
    const TSQLItemStatus s = GetItemCodeStatus(item);
    return s == isModified ? GetItemPreModifiedStatus(item) : s;
}

bool GetItemStatusFlag(const TProjectTreeItem* item)
{
    if (!item || item->ColumnText.isEmpty())
        return false;
    const QString& code = item->ColumnText.first();
    return code.size() >= 3 && code.at(2) == QLatin1Char('Y');
}

QString CodeStatusText(TSQLItemStatus status)
{
    const StatusLook* l = look(status);
    return l ? QString::fromLatin1(l->word) : QString();
}

QString CodeStatusColor(TSQLItemStatus status, bool flag)
{
    const StatusLook* l = look(status);
    return l ? QString::fromLatin1(flag ? l->colorY : l->colorN) : QString();
}

TColor CodeStatusTColor(TSQLItemStatus status)
{
    const StatusLook* l = look(status);
    return l ? l->color : rgb(0, 0, 0);
}

QString CodeStatusFontTag(TSQLItemStatus status, bool emphasis)
{
    const StatusLook* l = look(status);
    return fontTag(emphasis && l ? QString::fromLatin1(l->fontTag) : QStringLiteral("#A0A0A0"));
}

QString CodeStatusHtml(TSQLItemStatus status, bool flag)
{
    return QStringLiteral("<html><no_typography>") + fontTag(CodeStatusColor(status, flag)) + QStringLiteral("<b>") +
           CodeStatusText(status) + QStringLiteral("</b></font>");
}

quint8 ArtefactAvailState(bool present, bool invalid)
{
    if (!present)
        return 2;
    return invalid ? 3 : 1;
}

bool ProjectHasUnanalyzedScripts(const TProjectTreeView* tree)
{
    if (!tree)
        return false;
    for (const TProjectTreeItem* n : tree->AllItems()) {
        const TSQLItem* item = n->Data();
        if (!item || item->ItemType() != itSQLFile)
            continue;
        // An item without a code has never been analysed either.
        if (n->ColumnText.isEmpty() || ParseItemStatusCode(n->ColumnText.first(), false) == isUndefined)
            return true;
    }
    return false;
}

} // namespace tw

#include "ui/text/ListSort.h"

#include <QLocale>
#include <QRegularExpression>

namespace tw::ui {

QString ListSortToString(const TSortList& list)
{
    QString s;
    for (const TSortEntry& e : list)
        s += QString::number(e.Column) + QLatin1Char('-') + e.Order + QLatin1Char('~');
    return s;
}

int LenientIntValue(const QString& text)
{
    const QString t = text.trimmed();
    int i = 0;
    bool neg = false;
    if (i < t.size() && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+'))) {
        neg = t[i] == QLatin1Char('-');
        ++i;
    }
    qint64 v = 0;
    bool any = false;
    for (; i < t.size() && t[i].isDigit() && t[i].unicode() < 128; ++i) {
        v = v * 10 + (t[i].unicode() - '0');
        any = true;
        if (v > 0x7FFFFFFF)
            break;
    }
    if (!any)
        return 0;
    return int(std::clamp<qint64>(neg ? -v : v, -0x80000000LL, 0x7FFFFFFFLL));
}

void ListSortFromString(TSortList& list, const QString& text)
{
    list.clear();
    for (const QString& piece : text.split(QLatin1Char('~'))) {
        if (piece.trimmed().isEmpty())
            continue;
        const QStringList parts = piece.split(QLatin1Char('-'), Qt::SkipEmptyParts);
        if (parts.size() < 2)
            continue;
        const QString order = parts[1]; // untrimmed: a blank makes it invalid
        if (order != QLatin1String("ASC") && order != QLatin1String("DESC"))
            continue;
        list.append({LenientIntValue(parts[0].trimmed()), order});
    }
}

int ListSortIndexOfColumn(const TSortList& list, int column)
{
    for (int i = 0; i < list.size(); ++i)
        if (list[i].Column == column)
            return i;
    return -1;
}

bool ListSortToggleEntry(TSortList& list, int column, const QString& orderText)
{
    const int at = ListSortIndexOfColumn(list, column);
    if (orderText.isEmpty()) {
        if (at < 0) {
            list.append({column, QStringLiteral("ASC")});
        } else if (list[at].Order == QLatin1String("ASC")) {
            list[at].Order = QStringLiteral("DESC");
        } else if (list[at].Order == QLatin1String("DESC")) {
            list.removeAt(at);
            return true;
        }
        return false;
    }
    if (orderText == QLatin1String("ASC") || orderText == QLatin1String("DESC")) {
        if (at < 0)
            list.append({column, orderText});
        else
            list[at].Order = orderText;
        return false;
    }
    if (orderText == QLatin1String("RES") && at >= 0) {
        list.removeAt(at);
        return true;
    }
    return false;
}

QString StripSortTags(const QString& text)
{
    static const QRegularExpression tags(QStringLiteral("<[\\/\\!]*?[^<>]*?>"));
    QString t = text;
    return t.remove(tags);
}

namespace {
double currencyValue(const QString& text)
{
    const QLocale loc;
    QString t = text;
    t.replace(QLatin1Char('~'), loc.decimalPoint());
    bool ok = false;
    const double v = loc.toDouble(t.trimmed(), &ok);
    return ok ? v : 0.0;
}

int compareText(const QString& a, const QString& b)
{
    const QLocale loc;
    const QString ua = loc.toUpper(a), ub = loc.toUpper(b);
    const int n = int(std::min(ua.size(), ub.size()));
    for (int i = 0; i < n; ++i)
        if (ua[i] != ub[i])
            return int(ua[i].unicode()) - int(ub[i].unicode());
    return int(ua.size()) - int(ub.size());
}
} // namespace

int ListSortCompareColumn(const TSortRow& a, const TSortRow& b, int column, TElFieldType type, bool ascending)
{
    const QString ta = a.ColumnText(column), tb = b.ColumnText(column);
    int r;
    switch (type) {
    case TElFieldType::sftNumber: {
        const int x = LenientIntValue(ta), y = LenientIntValue(tb);
        r = x < y ? -1 : x > y ? 1 : 0;
        break;
    }
    case TElFieldType::sftCurrency: {
        const double x = currencyValue(ta), y = currencyValue(tb);
        r = x < y ? -1 : x > y ? 1 : 0;
        break;
    }
    default:
        r = compareText(a.IsHTML ? StripSortTags(ta) : ta, b.IsHTML ? StripSortTags(tb) : tb);
        break;
    }
    return ascending ? r : -r;
}

int ListSortCompareByTypes(const TSortList& list, const TSortRow& a, const TSortRow& b, const TElTreeTypeList& types)
{
    int r = 0;
    for (int i = 0; i < list.size() && r == 0; ++i) {
        const TSortEntry& e = list[i];
        const TElFieldType t = e.Column >= 0 && size_t(e.Column) < types.size() ? types[size_t(e.Column)] : TElFieldType::sftText;
        r = ListSortCompareColumn(a, b, e.Column, t, e.Order != QLatin1String("DESC"));
    }
    return r;
}

int ListSortCompareByText(const TSortList& list, const TSortRow& a, const TSortRow& b)
{
    int r = 0;
    for (int i = 0; i < list.size() && r == 0; ++i)
        r = ListSortCompareColumn(a, b, list[i].Column, TElFieldType::sftText, list[i].Order != QLatin1String("DESC"));
    return r;
}

void ListSortRows(const TSortList& list, std::vector<TSortRow>& rows, const TElTreeTypeList& types)
{
    if (list.isEmpty())
        return;
    ListSortStable<TSortRow>(rows, [&](const TSortRow& a, const TSortRow& b) { return ListSortCompareByTypes(list, a, b, types); });
}

} // namespace tw::ui

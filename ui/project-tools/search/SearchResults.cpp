#include "ui/project-tools/search/SearchResults.h"

#include "app/ProgramSettings.h"
#include "common/DisplayFormats.h"
#include "common/Escaping.h"
#include "common/LangText.h"
#include "common/TextFields.h"
#include "platform/rtl/DateTime.h"
#include "project/model/ProjectTree.h"

#include <QSet>
#include <algorithm>

namespace tw {

const QList<TSearchResultColumn>& SearchResultColumns(bool contentList)
{
    static const QList<TSearchResultColumn> names{
        {QStringLiteral("#"), 90, true, false},
        {QStringLiteral("Folder/Script"), 200, false, false},
        {QStringLiteral("Type/Status"), 90, false, true},
        {QStringLiteral("Path"), 200, false, false},
    };
    static const QList<TSearchResultColumn> contents{
        {QStringLiteral("#"), 90, true, false},
        {QStringLiteral("Folder/Script"), 200, false, false},
        {QStringLiteral("Type/Status"), 90, false, true},
        {QStringLiteral("Result String"), 400, false, false},
        {QStringLiteral("Line"), 50, true, false},
        {QStringLiteral("Pos"), 50, true, false},
        {QStringLiteral("Path"), 200, false, false},
    };
    return contentList ? contents : names;
}

// ---- list ------------------------------------------------------------------

void TSearchResultList::SetupColumns(bool contentList)
{
    FColumnCount = int(SearchResultColumns(contentList).size());
    // A reused page keeps its sort order; keys past the columns go.
    TSearchSortList kept;
    for (const auto& k : SortList)
        if (k.second >= 0 && k.second < FColumnCount)
            kept << k;
    SortList = kept;
    Sort();
}

TSearchResultRow& TSearchResultList::AddRow()
{
    Rows.push_back(std::make_unique<TSearchResultRow>());
    return *Rows.back();
}

void TSearchResultList::Clear()
{
    Rows.clear();
    Changed();
}

void TSearchResultList::DeleteRows(QList<int> indexes)
{
    std::sort(indexes.begin(), indexes.end(), std::greater<int>());
    indexes.erase(std::unique(indexes.begin(), indexes.end()), indexes.end());
    for (int i : indexes)
        if (i >= 0 && i < Count())
            Rows.erase(Rows.begin() + i);
    Changed();
}

void TSearchResultList::RemoveRowsOfItem(const TProjectTreeItem* item)
{
    if (!item)
        return;
    // Collected while the item still lives; the rows' own pointers are only compared.
    QSet<const TProjectTreeItem*> gone;
    std::vector<const TProjectTreeItem*> stack{item};
    while (!stack.empty()) {
        const TProjectTreeItem* n = stack.back();
        stack.pop_back();
        gone.insert(n);
        for (int i = 0; i < n->Count(); ++i)
            stack.push_back(n->Child(i));
    }
    const auto before = Rows.size();
    Rows.erase(std::remove_if(Rows.begin(), Rows.end(),
                              [&](const std::unique_ptr<TSearchResultRow>& r) { return gone.contains(r->Item()); }),
               Rows.end());
    if (Rows.size() != before)
        Changed();
}

void TSearchResultList::ToggleSortColumn(int column)
{
    if (column < 0 || column >= FColumnCount)
        return;
    int at = -1;
    for (int i = 0; i < SortList.size(); ++i)
        if (SortList[i].second == column)
            at = i;
    if (at < 0)
        SortList << qMakePair(QStringLiteral("ASC"), column);
    else if (SortList[at].first == QLatin1String("ASC"))
        SortList[at].first = QStringLiteral("DESC");
    else
        SortList.removeAt(at);
    Sort();
}

namespace {

qint64 wholeNumber(const QString& text)
{
    bool ok = false;
    const qint64 v = text.trimmed().toLongLong(&ok);
    return ok ? v : 0;
}

} // namespace

int TSearchResultList::Compare(const TSearchResultRow& a, const TSearchResultRow& b) const
{
    const auto& cols = Columns();
    for (const auto& key : SortList) {
        const int c = key.second;
        if (c < 0 || c >= cols.size())
            continue;
        int r = 0;
        if (cols[c].Numeric) {
            const qint64 x = wholeNumber(a.CellText(c));
            const qint64 y = wholeNumber(b.CellText(c));
            r = x < y ? -1 : (x > y ? 1 : 0);
        } else {
            r = QString::compare(a.CellText(c), b.CellText(c), Qt::CaseInsensitive);
            r = r < 0 ? -1 : (r > 0 ? 1 : 0);
        }
        if (key.first == QLatin1String("DESC"))
            r = -r;
        if (r != 0)
            return r;
    }
    return 0;
}

void TSearchResultList::Sort()
{
    if (!SortList.isEmpty())
        std::stable_sort(Rows.begin(), Rows.end(),
                         [this](const std::unique_ptr<TSearchResultRow>& a, const std::unique_ptr<TSearchResultRow>& b) {
                             return Compare(*a, *b) < 0;
                         });
    Changed();
}

QString TSearchResultList::SortListText() const
{
    QString s;
    for (const auto& k : SortList)
        s += QString::number(k.second) + QLatin1Char('-') + k.first + QLatin1Char('~');
    return s;
}

void TSearchResultList::SetSortListText(const QString& text)
{
    SortList.clear();
    for (const QString& part : text.split(QLatin1Char('~'), Qt::SkipEmptyParts)) {
        const int dash = part.indexOf(QLatin1Char('-'));
        bool ok = false;
        const int col = part.left(dash).toInt(&ok);
        const QString dir = part.mid(dash + 1);
        if (dash > 0 && ok && (dir == QLatin1String("ASC") || dir == QLatin1String("DESC")))
            SortList << qMakePair(dir, col);
    }
    Sort();
}

// ---- pages -----------------------------------------------------------------

int TSearchResultPages::IndexOf(const TSearchResultPage* page) const
{
    for (int i = 0; i < Count(); ++i)
        if (FPages[std::size_t(i)].get() == page)
            return i;
    return -1;
}

void TSearchResultPages::SetActiveIndex(int index)
{
    FActive = index >= 0 && index < Count() ? index : (Count() ? 0 : -1);
    notify();
}

TSearchResultPage* TSearchResultPages::AddPage(const QString& caption, bool pinned)
{
    auto page = std::make_unique<TSearchResultPage>();
    page->Caption = caption;
    page->Pinned = pinned;
    page->List = std::make_unique<TSearchResultList>();
    FPages.push_back(std::move(page));
    if (FActive < 0)
        FActive = 0;
    notify();
    return FPages.back().get();
}

TSearchResultList* TSearchResultPages::CurrentSearchList(const TMSQLSearchRec& rec)
{
    TSearchResultPage* page = nullptr;
    for (const auto& p : FPages)
        if (!p->Pinned) {
            page = p.get();
            break;
        }
    if (page)
        page->List->Clear();
    else
        page = AddPage(QString(), false);
    page->Caption = SearchPageCaption(rec.sText);
    page->List->Hint = rec.sText;
    page->List->SetupColumns(rec.sSrcAll);
    SetActiveIndex(IndexOf(page));
    return page->List.get();
}

int TSearchResultPages::successorOf(int index) const
{
    if (index != FActive)
        return FActive;
    return Count() > 1 ? (index + 1) % Count() : -1;
}

bool TSearchResultPages::FreeSearchResultPage(int index, bool force)
{
    if (index < 0 || index >= Count())
        return false;
    const TSearchResultPage* successor = Page(successorOf(index));
    if (Count() > 1 || force) {
        FPages.erase(FPages.begin() + index);
    }
    const int s = IndexOf(successor);
    FActive = s >= 0 ? s : (Count() ? std::min(index, Count() - 1) : -1);
    notify();
    return true;
}

void TSearchResultPages::CloseSearchResultPage(int index)
{
    if (Count() == 1)
        HideSearchResultsTab(true);
    else
        FreeSearchResultPage(index, true);
}

bool TSearchResultPages::HideSearchResultsTab(bool closeAll)
{
    FTabVisible = false;
    for (int i = Count() - 1; i >= 0; --i)
        if (closeAll || !Page(i)->Pinned)
            FreeSearchResultPage(i, true);
    notify();
    return true;
}

void TSearchResultPages::RemoveSearchResultsOfItem(const TProjectTreeItem* item)
{
    for (const auto& p : FPages)
        if (p->List)
            p->List->RemoveRowsOfItem(item);
}

void TSearchResultPages::RefreshCount()
{
    Status[0] = Status[1] = Status[2] = QString();
    if (const TSearchResultPage* p = ActivePage(); p && p->List)
        Status[0] = FoundCountText(p->List->Count());
    notify();
}

// ---- texts -----------------------------------------------------------------

QString SearchPageCaption(const QString& text)
{
    const QString shown = text.size() > 10 ? text.left(10) + QStringLiteral("...") : text;
    return QStringLiteral("Search for \"") + shown + QLatin1Char('"') + QString(12, QLatin1Char(' '));
}

QString ElapsedTimeText(qint64 milliseconds)
{
    const qint64 total = std::max<qint64>(0, milliseconds / 1000);
    const qint64 h = total / 3600;
    const int m = int((total / 60) % 60);
    const int s = int(total % 60);
    const QString mmss = QStringLiteral("%1:%2").arg(m, 2, 10, QLatin1Char('0')).arg(s, 2, 10, QLatin1Char('0'));
    return h > 0 ? QString::number(h) + QLatin1Char(':') + mmss : mmss;
}

QString FoundCountText(int count)
{
    return PickLangTextFmt(QStringLiteral("Found: %d/Найдено: %d/"), {count});
}

QString ElapsedStatusText(const QString& time)
{
    return PickLangTextFmt(QStringLiteral("Elapsed time: %s/Прошедшее время: %s/"), {time});
}

QString InterruptedStatusText()
{
    return PickLangText(QStringLiteral("Search has been interrupted/Поиск был прерван/"));
}

QString EncodeNbsp(const QString& text)
{
    if (text.trimmed().isEmpty())
        return QStringLiteral("&nbsp;");
    QString r = text;
    return r.replace(QLatin1String("  "), QLatin1String("&nbsp;&nbsp;"));
}

QString DecodeNbsp(const QString& text)
{
    QString r = text;
    return r.replace(QLatin1String("&nbsp;"), QLatin1String(" "));
}

QString SearchResultsHtmlTitle(const QString& projectDisplayName)
{
    return QStringLiteral("Search result - [") + projectDisplayName + QLatin1Char(']');
}

QStringList BuildSearchResultsHtml(const TSearchResultList& list, const QString& projectDisplayName)
{
    QStringList h;
    if (list.Count() == 0)
        return h;
    const bool content = list.IsContentList();
    h << QStringLiteral("<html>") << QString() << QStringLiteral("<head>");
    h << QStringLiteral("<title>") + XMLEscape(SearchResultsHtmlTitle(projectDisplayName)) + QStringLiteral("</title>");
    h << QStringLiteral("<style type=\"text/css\">") << QStringLiteral("<!--") << QStringLiteral("body, table {")
      << QStringLiteral("\tcolor: #000000;") << QStringLiteral("\tfont-family: Verdana;")
      << QStringLiteral("\tfont-size: 8pt;") << QStringLiteral("}") << QStringLiteral("body {")
      << QStringLiteral("\tbackground-color: #FFFFFF;") << QStringLiteral("}") << QStringLiteral("table {")
      << QStringLiteral("\tbackground-color: #FFFFFF;") << QStringLiteral("}") << QStringLiteral("th, td {")
      << QStringLiteral("\tborder-top: 1px solid #C8CDDE;") << QStringLiteral("\tborder-right: 1px solid #C8CDDE;")
      << QStringLiteral("\tborder-bottom: 1px solid #C8CDDE;") << QStringLiteral("\tborder-left: 1px solid #C8CDDE;")
      << QStringLiteral("\tpadding: 3px 5px 3px 5px;") << QStringLiteral("\tvertical-align: top;")
      << QStringLiteral("}") << QStringLiteral("-->") << QStringLiteral("</style>") << QStringLiteral("</head>")
      << QString() << QStringLiteral("<body>") << QString();
    h << QStringLiteral("<p>") << QStringLiteral("Searching for text: ") + XMLEscape(list.Hint) + QStringLiteral("<br>")
      << QStringLiteral("Occurrences found: ") + QString::number(list.Count()) << QStringLiteral("</p>") << QString();
    h << QStringLiteral("<table>") << QStringLiteral("  <tr>");
    const auto& cols = list.Columns();
    const int headers = content ? int(cols.size()) : 2;
    for (int c = 0; c < headers; ++c)
        h << QStringLiteral("    <th>") + cols[c].Caption + QStringLiteral("</th>");
    h << QStringLiteral("  </tr>");
    for (const auto& row : list.Rows) {
        h << QStringLiteral("  <tr>");
        h << QStringLiteral("    <td>") + XMLEscape(row->Text) + QStringLiteral("</td>");
        h << QStringLiteral("    <td>") + XMLEscape(row->ColumnText(1)) + QStringLiteral("</td>");
        if (content)
            for (int c = 2; c <= 6; ++c)
                h << QStringLiteral("    <td>") + EncodeNbsp(XMLEscape(row->ColumnText(c))) + QStringLiteral("</td>");
        h << QStringLiteral("  </tr>");
    }
    const QString now = rtl::FormatDateTime(GetSettingsDateTimeFormat(true, true, false), rtl::Now());
    h << QStringLiteral("</table>") << QString() << QStringLiteral("<p>Generated at: ") + XMLEscape(now) + QStringLiteral("</p>")
      << QString() << QStringLiteral("</body>") << QString() << QStringLiteral("</html>");
    return h;
}

QString ProjectItemFullPath(const TProjectTreeItem* item)
{
    QString path;
    for (const TProjectTreeItem* n = item; n && n->Parent(); n = n->Parent())
        path.prepend(QLatin1Char('\\') + n->Text);
    return path;
}

QStringView WordSeparators()
{
    static const QChar seps[] = {QChar(0),          QLatin1Char(' '), QLatin1Char('\t'), QLatin1Char('\r'),
                                 QLatin1Char('\n'), QLatin1Char(','), QLatin1Char('('),  QLatin1Char(')'),
                                 QLatin1Char('-'),  QLatin1Char('*'), QLatin1Char('.'),  QLatin1Char(';')};
    return QStringView(seps, 12);
}

TSearchNavigation SearchRowNavigation(const TSPrimKeyItem& key, const QString& lineText)
{
    TSearchNavigation n;
    n.Line = key.LineNo + 1;
    if (!key.IsRegExpr && !key.IsWildCard) {
        n.Column = key.ColNo + 1;
        n.SelectLength = key.TextLength;
    } else if (key.WholeWords) {
        int pos = key.ColNo + 1;
        n.Column = pos;
        n.SelectLength = int(NextToken(lineText, pos, WordSeparators()).size());
    } else {
        qsizetype end = lineText.size();
        while (end > 0 && lineText.at(end - 1).isSpace())
            --end;
        n.Column = 1;
        n.SelectLength = int(end);
    }
    return n;
}

} // namespace tw

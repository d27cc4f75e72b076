#include "project/tree/TreeTexts.h"

#include "app/ProgramSettings.h"
#include "common/LangText.h"
#include "project/model/MySQLTree.h"
#include "project/model/ProjectTree.h"
#include "project/tree/TreeStatus.h"

#include <QRegularExpression>

namespace tw {

namespace {

QSize defaultMeasure(const QString& html)
{
    QString s = html;
    s.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
    s.replace(QRegularExpression(QStringLiteral("&[#A-Za-z0-9]+;")), QStringLiteral(" "));
    return QSize(int(s.size()) * 7, 13);
}

THtmlTextMeasure& measureHook()
{
    static THtmlTextMeasure m;
    return m;
}

bool showTreeCounters()
{
    return AppRegistryOptionChecked(QStringLiteral("cbShowTreeCounters.Checked"));
}

QString ind(int width)
{
    return QStringLiteral("<ind width=\"%1\">").arg(width);
}

// The line split at its first colon, the part before it padded to the column.
QString alignedAtColon(const QString& line, int prefixWidth, int column, int minPad)
{
    const int colon = int(line.indexOf(QLatin1Char(':')));
    if (colon < 0)
        return ind(5) + line;
    return ind(5) + line.left(colon) + ind(qMax(minPad, column - prefixWidth + 4)) + line.mid(colon);
}

int prefixWidth(const QString& line)
{
    const int colon = int(line.indexOf(QLatin1Char(':')));
    return colon < 0 ? 0 : MeasureHtmlText(line.left(colon + 1)).width();
}

const QString kArrow = QStringLiteral("&#0187;&nbsp;&nbsp;&nbsp;");

} // namespace

void SetHtmlTextMeasure(THtmlTextMeasure measure)
{
    measureHook() = std::move(measure);
}

QSize MeasureHtmlText(const QString& html)
{
    return measureHook() ? measureHook()(html) : defaultMeasure(html);
}

QString GetProjectItemCaption(const TProjectTreeItem* item)
{
    if (!item)
        return {};
    QString s = item->Text;
    const TSQLItem* d = item->Data();
    if (!ShowFileExtensions() && !(d && d->IsContainerType())) {
        const int dot = int(s.lastIndexOf(QLatin1Char('.')));
        if (dot > 0)
            s = s.left(dot);
    }
    if (showTreeCounters()) {
        int scripts = 0, folders = 0;
        GetFolderItemCounts(item, scripts, folders);
        if (scripts != 0 || folders != 0)
            s += QStringLiteral(" - (%1/%2)").arg(folders).arg(scripts);
    }
    return s;
}

void GetFolderItemCounts(const TProjectTreeItem* item, int& scripts, int& folders)
{
    if (!item)
        return;
    if (const TSQLItem* d = item->Data()) {
        scripts = d->FileCount;
        folders = d->FolderCount;
        return;
    }
    scripts = 0;
    folders = 0;
    for (int i = 0; i < item->Count(); ++i) {
        const TProjectTreeItem* c = item->Child(i);
        const TSQLItem* cd = c->Data();
        if (c->Hidden || !cd)
            continue;
        if (cd->IsFileType())
            ++scripts;
        if (cd->IsContainerType()) {
            ++folders;
            scripts += cd->FileCount;
            folders += cd->FolderCount;
        }
    }
}

void CountItemsByType(const TProjectTreeItem* item, QVector<int>& counts)
{
    if (!item)
        return;
    if (counts.size() < int(itUnknown) + 1)
        counts.resize(int(itUnknown) + 1);
    for (int i = 0; i < item->Count(); ++i) {
        const TProjectTreeItem* c = item->Child(i);
        if (const TSQLItem* cd = c->Data()) {
            ++counts[int(cd->ItemType())];
            CountItemsByType(c, counts);
        }
    }
}

QString ArtefactStateText(bool present, quint8 state)
{
    if (state == 0)
        return PickLangText(present ? QStringLiteral("available/- доступно/")
                                    : QStringLiteral("not available/- не доступно/"));
    if (!present)
        return PickLangText(QStringLiteral("not detected/- не обнаружено/"));
    switch (state) {
    case 2: return PickLangText(QStringLiteral("detected/- обнаружено/"));
    case 1: return PickLangText(QStringLiteral("generated/- создано/"));
    case 3: return PickLangText(QStringLiteral("invalid/- не актуально/"));
    default: return QStringLiteral("???");
    }
}

QString BuildItemStatusHint(const TProjectTreeItem* item, bool haveOldStatuses)
{
    if (!item || item->ColumnText.isEmpty() || haveOldStatuses)
        return {};
    TSQLItem* d = item->Data();
    if (!d)
        return {};
    const TSQLItemType t = d->ItemType();
    if (t != itSQLFile && t != itOFProgUnit && t != itOFBlock && t != itOFTrigger)
        return {};
    const TSQLItemStatus status = GetItemCodeStatus(item);
    const TSQLItemStatus effective = GetItemEffectiveStatus(item);
    bool review = false, metrics = false;
    bool present[4] = {false, false, false, false};
    quint8 state[4] = {1, 1, 1, 1};
    if (effective == isOK || effective == isWarning) {
        if (!d->BitFlagsValid())
            d->ValidateBitFlags();
        review = d->CodeReviewAvail();
        metrics = d->FlaggedCodeMetricsAvail();
        present[0] = d->PseudocodeAvail();
        present[1] = d->CRUDAvail();
        present[2] = d->FlowchartAvail();
        present[3] = d->CallTreeAvail();
        state[0] = ArtefactAvailState(d->PseudocodeAvail(), false);
        state[1] = ArtefactAvailState(d->CRUDGenerated(), d->CRUDHaveInvalid());
        state[2] = ArtefactAvailState(d->FlowchartGenerated(), d->FlowchartHaveInvalid());
        state[3] = ArtefactAvailState(d->CallTreeGenerated(), d->CallTreeHaveInvalid());
    }
    QString what;
    switch (status) {
    case isOK: what = review ? QStringLiteral("Code Audit report available") : QStringLiteral("no Code Audit report"); break;
    case isWarning: what = QStringLiteral("Code Audit report available"); break;
    case isError: what = QStringLiteral("analysis stopped, parser ERRORS reported"); break;
    case isSkipped: what = QStringLiteral("analysis skipped, code not supported by parser"); break;
    case isModified: what = QStringLiteral("code modified, not analyzed"); break;
    case isPreprocessorError: what = QStringLiteral("analysis stopped, preprocessor ERRORS reported"); break;
    case isNotAvail: what = QStringLiteral("no code status available"); break;
    default: what = QStringLiteral("new file/script, not analyzed");
    }
    const QString yes = PickLangText(QStringLiteral("Yes/Да/")).toLower();
    const QString before =
        status == isModified
            ? PickLangText(QStringLiteral("&nbsp;&nbsp;&nbsp;(before modification!)/&nbsp;&nbsp;&nbsp;(до модификации!)/"))
            : QString();
    const QString br = QStringLiteral("<br>");
    QStringList lines;
    lines << QStringLiteral("Status: %1  ").arg(CodeStatusHtml(status, GetItemStatusFlag(item))) + kArrow +
                 QStringLiteral("  ") + what + br + br;
    lines << QStringLiteral("Autofix: ") +
                 (effective == isWarning ? yes + QStringLiteral(" ") + kArrow + QStringLiteral(" Parser recommendations")
                                         : QStringLiteral("--")) +
                 before + br;
    lines << QStringLiteral("Code Review: ") +
                 (review ? yes + QStringLiteral(" ") + kArrow + QStringLiteral(" Parser alerts") : QStringLiteral("--")) +
                 before + br;
    lines << QStringLiteral("Flagged Code Metrics: ") + (metrics ? yes : QStringLiteral("--")) + br + br;
    const char* names[4] = {"Pseudocode: ", "CRUD1 type matrix: ", "Flowchart: ", "Call Tree: "};
    for (int i = 0; i < 4; ++i)
        lines << QString::fromLatin1(names[i]) + ArtefactStateText(present[i], state[i]) + before + (i < 3 ? br : QString());
    int column = 0;
    QList<int> widths;
    for (const QString& l : lines) {
        widths << prefixWidth(l);
        column = qMax(column, widths.last());
    }
    QString out = QStringLiteral("<html>");
    for (int i = 0; i < lines.size(); ++i)
        out += alignedAtColon(lines.at(i), widths.at(i), column, -1000000);
    return out;
}

QString BuildLineHintHtml(const QString& title, const QString& text)
{
    const QStringList lines = text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    int wmax = 0, hmax = 0;
    QList<int> widths;
    for (const QString& l : lines) {
        widths << prefixWidth(l);
        if (l.contains(QLatin1Char(':')))
            wmax = qMax(wmax, widths.last());
        hmax = qMax(hmax, MeasureHtmlText(l).height());
    }
    const int lineHeight = hmax + 3;
    QString body;
    for (int i = 0; i < lines.size(); ++i)
        body += QStringLiteral("<p line-height=\"%1\">").arg(lineHeight) +
                alignedAtColon(lines.at(i), widths.at(i), wmax, -1000000) + QStringLiteral("</p>");
    if (!title.isEmpty()) {
        const QString head = QStringLiteral("<p line-height=\"%1\">").arg(MeasureHtmlText(title).height() + 3) +
                             alignedAtColon(title, prefixWidth(title), wmax, 1) + QStringLiteral("</p>");
        body = head + QStringLiteral("<br><br>") + body;
    }
    return QStringLiteral("<html><no_typography>") + body;
}

QString EmphasizeFileNameHtml(const QString& text)
{
    const int sep = int(qMax(text.lastIndexOf(QLatin1Char('/')), text.lastIndexOf(QLatin1Char('\\'))));
    if (sep < 0)
        return text;
    QString s = text.left(sep + 1) + QStringLiteral("<b>") + text.mid(sep + 1) + QStringLiteral("</b>");
    if (!s.startsWith(QLatin1String("<html>")))
        s = QStringLiteral("<html>") + s;
    return s;
}

} // namespace tw

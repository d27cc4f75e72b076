#include "ui/project-tools/search/FindInProject.h"

#include "app/ProgramSettings.h"
#include "common/AppErrors.h"
#include "common/LangText.h"
#include "common/TextFields.h"
#include "project/model/ItemStatus.h"
#include "project/model/MySQLTree.h"
#include "project/model/ProjectTree.h"
#include "project/model/SQLItem.h"
#include "project/model/ScriptVersions.h"
#include "project/tree/TreeStatus.h"
#include "ui/project-tools/search/SearchResults.h"
#include "ui/project-tools/search/WildcardMatch.h"

#include <QElapsedTimer>
#include <QFileInfo>

namespace tw {

namespace {

bool shown(const TProjectTreeItem* n)
{
    for (; n; n = n->Parent())
        if (n->Hidden)
            return false;
    return true;
}

bool isRoot(const TProjectTreeItem* item)
{
    return !item->Parent() || (item->Data() && item->Data()->ItemType() == itProject);
}

bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

QStringList splitLines(const QString& text)
{
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\n') || c == QLatin1Char('\r')) {
            lines << text.mid(start, i - start);
            if (c == QLatin1Char('\r') && i + 1 < n && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
            start = i + 1;
        }
    }
    if (start < n)
        lines << text.mid(start);
    return lines;
}

QString rowNumber(int n)
{
    // "%6.4d": at least four digits, right-aligned in six.
    return QStringLiteral("%1").arg(QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0')), 6);
}

// Columns 1 and 2 and the image, shared by name and content rows.
void fillCommon(TSearchResultRow& row, const TSearchResultList& list, TProjectTreeItem* item)
{
    row.Text = rowNumber(list.Count() - 1);
    const TSQLItem* data = item->Data();
    QString caption = item->Text;
    if (data && data->IsFileType() && !ShowFileExtensions()) {
        const int dot = caption.lastIndexOf(QLatin1Char('.'));
        if (dot > 0)
            caption.truncate(dot);
    }
    QString type;
    if (data && data->IsFileType())
        type = CodeStatusText(GetItemCodeStatus(item));
    else if (isRoot(item))
        type = QStringLiteral("Project");
    else
        type = QStringLiteral("Folder");
    row.Columns = QStringList{caption, type, QString(), QString(), QString(), QString()};
    const bool folderImage = isRoot(item) || (data && (data->ItemType() == itFolder || data->ItemType() == itProject));
    row.ImageIndex = folderImage ? 0 : 1;
}

std::unique_ptr<TSPrimKeyItem> makeKey(TProjectTreeItem* item, int absoluteIndex, const TMSQLSearchRec& rec)
{
    auto key = std::make_unique<TSPrimKeyItem>(absoluteIndex);
    key->Data = item;
    key->IsRegExpr = rec.sIsRegExpr;
    key->IsWildCard = rec.sIsWildCard;
    key->WholeWords = rec.sWholeWords;
    return key;
}

} // namespace

QString RegExprSyntaxErrorText(const QString& expression, const QString& engineMessage)
{
    return PickLangTextFmt(QStringLiteral("Incorrect syntax of the regular expression \"%s\". \r\nError: %s/"
                                          "Некорректный синтаксис регулярного выражения: %s\r\nОшибка: %s/"),
                           {expression, engineMessage});
}

QRegularExpression CompileSearchExpression(const QString& pattern, bool caseSensitive, bool fromWildcard)
{
    // "." stops at line breaks, "^" and "$" also match at them.
    QRegularExpression::PatternOptions options = QRegularExpression::MultilineOption;
    if (!caseSensitive)
        options |= QRegularExpression::CaseInsensitiveOption;
    QRegularExpression re(fromWildcard ? WildcardToRegEx(pattern) : pattern, options);
    if (!re.isValid())
        throw EIgnoreDebugLogError(RegExprSyntaxErrorText(
            pattern, QStringLiteral("%1 at offset %2").arg(re.errorString()).arg(re.patternErrorOffset())));
    re.optimize();
    return re;
}

bool TFindInProject::InScope(const TProjectTreeView* tree, const TProjectTreeItem* item, const TMSQLSearchRec& rec)
{
    if (rec.sScopeAll)
        return true;
    if (rec.sScopeSelected && item->Selected)
        return true;
    return rec.sScopeFiltered && tree && tree->FilteredVisibility && shown(item);
}

bool TFindInProject::NameMatches(const QString& caption, const QString& text, const TMSQLSearchRec& rec,
                                 const QRegularExpression* expression)
{
    if (text.isEmpty())
        return false;
    auto one = [&](const QString& field) {
        if (rec.sIsRegExpr)
            return expression && expression->match(field).hasMatch();
        if (rec.sIsWildCard)
            return WildcardMatch(text.constData(), field.constData()) == wmMatch;
        return field.contains(text);
    };
    if (!rec.sWholeWords)
        return one(caption);
    const int fields = GetFieldCount(caption, WordSeparators());
    for (int i = 1; i <= fields; ++i)
        if (one(GetNonEmptyField(i, caption, WordSeparators())))
            return true;
    return false;
}

const QRegularExpression& TFindInProject::expression(const TMSQLSearchRec& rec, bool fromWildcard)
{
    const QString key = QString::number(int(rec.sCaseSensitive) * 2 + int(fromWildcard)) + rec.sText;
    if (key != FExpressionKey || !FExpression.isValid()) {
        FExpression = CompileSearchExpression(rec.sText, rec.sCaseSensitive, fromWildcard);
        FExpressionKey = key;
    }
    return FExpression;
}

void TFindInProject::SearchTextInTree(const TMSQLSearchRec& rec, TSearchResultList& list, IFindProgress* progress,
                                      TSearchResultPages* pages)
{
    FBroken = false;
    auto finish = [&] {
        if (!pages)
            return;
        if (FBroken)
            pages->Status[2] = InterruptedStatusText();
        pages->Status[0] = FoundCountText(list.Count());
        if (pages->OnChanged)
            pages->OnChanged();
    };
    try {
        if (FTree) {
            const QList<TProjectTreeItem*> items = FTree->AllItems();
            for (int i = 0; i < items.size(); ++i) {
                TProjectTreeItem* item = items[i];
                if (!InScope(FTree, item, rec))
                    continue;
                if (progress)
                    progress->SetLabel(QStringLiteral("Item name:\r\n") + item->Text);
                SearchTreeItem(item, i, rec, list, progress);
                if (progress)
                    progress->Step();
                if (FBroken || (progress && progress->Broken())) {
                    FBroken = true;
                    break;
                }
            }
        }
    } catch (...) {
        finish();
        throw;
    }
    finish();
}

void TFindInProject::SearchTreeItem(TProjectTreeItem* item, int absoluteIndex, const TMSQLSearchRec& rec,
                                    TSearchResultList& list, IFindProgress* progress)
{
    if (rec.sSrcFNames) {
        // Case folding: upper case for occurrence and wildcard; the expression
        // ignores case itself, so that "\d" keeps its meaning.
        const bool fold = !rec.sCaseSensitive && !rec.sIsRegExpr;
        const QString text = fold ? rec.sText.toUpper() : rec.sText;
        const QString caption = fold ? item->Text.toUpper() : item->Text;
        const QRegularExpression* re =
            rec.sIsRegExpr && !rec.sText.isEmpty() ? &expression(rec, false) : nullptr;
        if (NameMatches(caption, text, rec, re))
            AddNameSearchHit(list, item, absoluteIndex, rec);
    }
    if (rec.sSrcAll && item->Data() && !isRoot(item))
        searchContent(item, absoluteIndex, rec, list, progress);
}

void TFindInProject::searchContent(TProjectTreeItem* item, int absoluteIndex, const TMSQLSearchRec& rec,
                                   TSearchResultList& list, IFindProgress* progress)
{
    if (rec.sText.isEmpty())
        return;
    const bool byExpression = rec.sIsRegExpr || rec.sIsWildCard;
    const QRegularExpression* re = byExpression ? &expression(rec, rec.sIsWildCard) : nullptr;
    const TSQLItem* data = item->Data();
    const QString text = data->LoadTextFromFile(data->VersionHolder().ActualVersionNo());
    if (text.isEmpty())
        return;
    const QStringList lines = splitLines(text);
    const Qt::CaseSensitivity cs = rec.sCaseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
    QElapsedTimer sinceMessages;
    sinceMessages.start();
    for (int ln = 0; ln < lines.size(); ++ln) {
        const QString& line = lines[ln];
        qsizetype from = 0;
        while (from <= line.size()) {
            qsizetype start = -1;
            qsizetype length = 0;
            if (byExpression) {
                const QRegularExpressionMatch m = re->match(line, from);
                if (!m.hasMatch())
                    break;
                start = m.capturedStart();
                length = m.capturedLength();
                if (length == 0) {
                    // An empty match selects nothing: look further on.
                    from = start + 1;
                    continue;
                }
            } else {
                start = line.indexOf(rec.sText, from, cs);
                if (start < 0)
                    break;
                length = rec.sText.size();
            }
            if (rec.sWholeWords) {
                const bool before = start == 0 || !isWordChar(line.at(start - 1));
                const bool after = start + length >= line.size() || !isWordChar(line.at(start + length));
                if (!before || !after) {
                    from = start + 1;
                    continue;
                }
            }
            AddContentSearchHit(list, item, absoluteIndex, ln, int(start), int(length), line, rec);
            from = start + length;
            if (progress && sinceMessages.elapsed() > 100) {
                progress->ProcessMessages();
                sinceMessages.restart();
            }
            if (progress && progress->Broken()) {
                FBroken = true;
                return;
            }
        }
    }
}

void TFindInProject::AddNameSearchHit(TSearchResultList& list, TProjectTreeItem* item, int absoluteIndex,
                                      const TMSQLSearchRec& rec)
{
    TSearchResultRow& row = list.AddRow();
    fillCommon(row, list, item);
    row.Columns[2] = ProjectItemFullPath(item);
    row.Columns[3] = row.Columns[4] = row.Columns[5] = QStringLiteral(" ");
    row.Key = makeKey(item, absoluteIndex, rec);
    list.Changed();
}

void TFindInProject::AddContentSearchHit(TSearchResultList& list, TProjectTreeItem* item, int absoluteIndex,
                                         int lineNo, int column, int length, const QString& lineText,
                                         const TMSQLSearchRec& rec)
{
    TSearchResultRow& row = list.AddRow();
    fillCommon(row, list, item);
    row.Key = makeKey(item, absoluteIndex, rec);
    const bool folder = item->Data() && item->Data()->ItemType() == itFolder;
    if (!folder) {
        row.ImageIndex = 1;
        row.Columns[2] = lineText.trimmed();
        row.Columns[3] = QString::number(lineNo + 1);
        row.Columns[4] = QString::number(column + 1);
        row.Key->LineNo = lineNo;
        row.Key->ColNo = column;
        row.Key->TextLength = length;
    } else {
        row.ImageIndex = 0;
        row.Columns[2] = row.Columns[3] = row.Columns[4] = QStringLiteral(" ");
    }
    row.Columns[5] = ProjectItemFullPath(item);
    list.Changed();
}

} // namespace tw

#include "project/tree/SyncFilters.h"

#include "app/Preferences.h"
#include "common/LangText.h"
#include "project/database/AnalysisDatabase.h"
#include "project/database/SQLiteDB.h"
#include "project/model/RefreshStatus.h"
#include "project/model/SQLItem.h"

namespace tw {

namespace {

const char* const kSourceCaptions[] = {
    "File source/Источник - файл/",
    "Database source/Источник - база данных/",
    "No filter/Без фильтра/",
};

const char* const kStatusCaptions[] = {
    "No filter/Без фильтра/",
    "Linked items/Связанные элементы/",
    "Non-linked items/Не связанные элементы/",
    "Link changes/Изменённые связи/",
    "Valid links/Присутствующие связи/",
    "Broken links/Отсутствующие связи/",
    "Added links/Добавленные связи/",
    "Updated scripts/Обновленные скрипты",
    "Up-to-date scripts/Не требующие обновления скрипты/",
    "Written back scripts/Удачно записанные обратно скрипты/",
    "Write failure scripts/Неудачно записанные обратно скрипты/",
    "Written back (compile error) scripts/Записанные обратно скрипты с ошибками компиляции/",
    "Written back (up-to-date) scripts/Не нуждающиеся в обратной записи скрипты/",
    "Modified scripts/Измененные скрипты/",
    "Formatted scripts/Форматированные скрипты/",
    "Folder link validated/Папки с проверенным источником/",
};

constexpr int kSourceCount = int(sizeof(kSourceCaptions) / sizeof(kSourceCaptions[0]));
constexpr int kStatusCount = int(sizeof(kStatusCaptions) / sizeof(kStatusCaptions[0]));

int valueOf(const QStringList& captions, const QString& text)
{
    return int(captions.indexOf(text));
}

bool linked(const TRefreshStatus& s)
{
    return IsLinkedSourceType(s.SourceType);
}

bool writtenBack(const TRefreshStatus& s, TRefreshResultType r)
{
    return linked(s) && s.Refresh_Status == rsWriteBack && s.RefreshStatusResult.srResultType == r;
}

// True when the item stays visible under the status filter.
bool visibleByStatus(const TRefreshStatus& s, int value)
{
    switch (value) {
    case 0: return true;
    case 1: return linked(s);
    case 2: return !linked(s);
    case 3: return s.SourceType == stDelete || s.Refresh_Type == rtManualRelink;
    case 4: return linked(s) && s.Refresh_Status != rsDel;
    case 5: return linked(s) && s.Refresh_Status == rsDel;
    case 6: return linked(s) && s.Refresh_Status == rsAdd;
    case 7: return linked(s) && s.Refresh_Status == rsUpdate;
    case 8: return linked(s) && s.Refresh_Status == rsUpToDate;
    case 9: return writtenBack(s, rrtWriteBackOk);
    case 10: return writtenBack(s, rrtWriteBackStatementError) || writtenBack(s, rrtWriteBackFileError);
    case 11: return writtenBack(s, rrtWriteBackCompileError);
    case 12: return writtenBack(s, rrtWriteBackUpToDate);
    case 13: return linked(s) && s.ScriptStatus == ssEdit;
    case 14: return linked(s) && s.ScriptStatus == ssEditFormat;
    case 15:
        return linked(s) && s.Refresh_Status == rsUpToDateSourcePath && s.Owner &&
               (s.Owner->ItemType() == itFolder || s.Owner->ItemType() == itProject);
    default: return true;
    }
}

} // namespace

QString SourceFilterCaption(int value)
{
    if (value < 0 || value >= kSourceCount)
        return {};
    return PickLangText(QString::fromUtf8(kSourceCaptions[value]));
}

QString StatusFilterCaption(int value)
{
    if (value < 0 || value >= kStatusCount)
        return {};
    return PickLangText(QString::fromUtf8(kStatusCaptions[value]));
}

QStringList SourceFilterCaptions()
{
    QStringList l;
    for (int i = 0; i < kSourceCount; ++i)
        l << SourceFilterCaption(i);
    return l;
}

QStringList StatusFilterCaptions()
{
    QStringList l;
    for (int i = 0; i < kStatusCount; ++i)
        l << StatusFilterCaption(i);
    return l;
}

void ReadSyncFilterCombos(const QString& sourceText, const QString& statusText, int& source, int& status)
{
    source = valueOf(SourceFilterCaptions(), sourceText);
    status = valueOf(StatusFilterCaptions(), statusText);
}

bool IsHiddenBySourceFilter(const TRefreshStatus* status, int value)
{
    if (!status)
        return false;
    if (value == 0)
        return status->SourceType != stFile;
    if (value == 1)
        return status->SourceType != stDB;
    return false;
}

bool IsHiddenByStatusFilter(const TRefreshStatus* status, int value)
{
    return status && !visibleByStatus(*status, value);
}

bool IsHiddenBySyncFilters(const TRefreshStatus* status, int source, int statusValue)
{
    return IsHiddenBySourceFilter(status, source) || IsHiddenByStatusFilter(status, statusValue);
}

QString SourceParagraphHtml(const QString& sourceName)
{
    if (sourceName.isEmpty())
        return {};
    return QStringLiteral("<p>") + PickLangText(QStringLiteral("Source/Источник/")) + QStringLiteral(": ") +
           sourceName + QStringLiteral("</p>");
}

rtl::TDateTime NormalizeDateTime(rtl::TDateTime value)
{
    int y, mo, d, h, mi, s, ms;
    rtl::DecodeDateTime(value, y, mo, d, h, mi, s, ms);
    return rtl::EncodeDateTime(y, mo, d, h, mi, s, ms);
}

void FillSyncHistory(TAnalysisDatabase* db, TSQLItem* item, TSyncHistoryList* list)
{
    if (!db || !item || !list)
        return;
    struct Bracket {
        TSyncHistoryList* l;
        Bracket(TSyncHistoryList* x) : l(x) { ++l->UpdateCount; }
        ~Bracket() { --l->UpdateCount; }
    } bracket(list);
    list->Rows.clear();
    list->Selected = -1;
    TASQLite3Query q(db->_DB, QStringLiteral("SELECT * FROM RefreshStatus\nWHERE CODEID = :CODEID\nORDER BY ID DESC"));
    q.ParamInt(QStringLiteral("CODEID"), item->CodeID());
    q.Open();
    if (!q.Eof()) {
        list->MultiSelect = true;
        const QString picture = GetPrefDateTimeFormat(true, true, QStringLiteral(" "));
        for (; !q.Eof(); q.Next()) {
            auto status = std::make_shared<TRefreshStatus>(item);
            status->LoadFromDB(int(q.FieldInt(QStringLiteral("ID"))), false);
            TSyncHistoryRow row;
            row.Caption = TRefreshStatus::SourceTypeStr(status->SourceType);
            row.ColumnText << status->RefreshStatusStr(status->Refresh_Status)
                           << status->ScriptStatusStrShort(status->ScriptStatus)
                           << rtl::FormatDateTime(picture, NormalizeDateTime(status->DateRefresh))
                           << TRefreshStatus::SourceVersionStr(status->SourceVersion);
            row.Status = status;
            list->Rows << row;
        }
        list->Selected = 0;
    }
    q.Close();
    if (list->OnChanging)
        list->OnChanging(list->Rows.isEmpty() ? nullptr : &list->Rows.first());
}

} // namespace tw

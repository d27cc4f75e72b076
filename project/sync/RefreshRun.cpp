#include "project/sync/RefreshRun.h"

#include "common/AppMessages.h"
#include "common/LangText.h"
#include "common/ObjectKindVocabulary.h"
#include "oracle/ConnectionOptions.h"
#include "oracle/DMod.h"
#include "platform/rtl/Format.h"
#include "project/database/AnalysisDatabase.h"
#include "project/database/SQLiteDB.h"
#include "project/model/MySQLTree.h"
#include "project/model/ProjectTree.h"
#include "project/model/RecycleBin.h"
#include "project/model/SQLItem.h"
#include "project/sync/DictionaryCache.h"
#include "project/sync/Discovery.h"
#include "project/sync/ItemRefresh.h"

#include <QFileInfo>

#include <cmath>

namespace tw {

TRefreshRunStats& RefreshRunStats()
{
    static TRefreshRunStats stats;
    return stats;
}

void TRefreshEnv::Label(const QString& text) const
{
    if (Progress)
        Progress->SetLabel(text);
}

bool TRefreshEnv::Broken() const { return Progress && Progress->Broken(); }

void TRefreshEnv::ProcessMessages() const
{
    if (Progress)
        Progress->ProcessMessages();
}

namespace {

qint64 milliseconds(rtl::TDateTime t) { return std::llround(t * 86400000.0); }

// A run knows its own additions by their time to the millisecond, so a run
// never starts in the millisecond of the one before it.
rtl::TDateTime newRunStart(rtl::TDateTime previous)
{
    const rtl::TDateTime now = rtl::Now();
    const qint64 last = milliseconds(previous);
    return milliseconds(now) > last ? now : double(last + 1) / 86400000.0;
}

bool isFolderLike(TSQLItemType t) { return IsFolderTypeValue(t) || t == itProject; }

bool canReceiveChildren(TSQLItemType t) { return t == itFolder || t == itProject; }

// Records the outcome on the item and its twin with the run's time.
void record(const TRefreshEnv& env, TSQLItem& item, TSQLItem* twin, TRefresh_Status status, TRefreshResultType type)
{
    const rtl::TDateTime at = RefreshRunStats().RunStarted;
    SetItemRefreshResult(item, status, type, QString(), at, env.Tree);
    if (twin)
        SetItemRefreshResult(*twin, status, type, QString(), at, env.Tree);
}

void linkChecked(const TRefreshEnv& env, TSQLItem& item, TSQLItem* twin, bool validateOnly)
{
    if (!validateOnly || item.RefreshStatus().Refresh_Status == rsDel) {
        record(env, item, twin, rsUpToDateSourcePath, rrtRefreshOk);
        ++RefreshRunStats().LinkCheckedCount;
    }
}

void compareScript(const TRefreshEnv& env, TSQLItem& item, TSQLItem* twin, bool update, bool validateOnly)
{
    TRefreshRunStats& stats = RefreshRunStats();
    if (update) {
        env.Label(QStringLiteral("Comparing sources"));
        bool encodingError = false;
        const bool same = RefreshItemFromLinkedSource(item, true, encodingError);
        const TRefreshResultType type = encodingError ? rrtRefreshEncodingError : rrtRefreshOk;
        if (same) {
            record(env, item, twin, rsUpToDate, type);
            ++stats.UpToDateCount;
        } else {
            record(env, item, twin, rsUpdate, type);
            ++stats.UpdatedCount;
        }
    } else {
        linkChecked(env, item, twin, validateOnly);
        ++stats.ExcludedCount;
    }
}

int refreshFileLinkedItem(const TRefreshEnv& env, TSQLItem& item, bool addNew, bool update, bool validateOnly,
                          TSQLItem* twin, bool recursive, const QString& filter, bool addEmpty)
{
    TRefreshStatus& st = item.RefreshStatus();
    if (!SourcePathExists(st.SourcePath, isFolderLike(item.ItemType()))) {
        record(env, item, twin, rsDel, rrtRefreshOk);
        ++RefreshRunStats().NoLongerExistCount;
        return 0;
    }
    const bool added = IsAddedInRefreshRun(st);
    if (canReceiveChildren(item.ItemType())) {
        if (!added)
            linkChecked(env, item, twin, validateOnly);
        if (addNew)
            return AddNewFileChildren(env, item, recursive, filter, addEmpty);
    } else if (item.ItemType() == itSQLFile && !added) {
        compareScript(env, item, twin, update, validateOnly);
    }
    return 0;
}

bool connectToItemSource(const TRefreshEnv& env, TSQLItem& item)
{
    TDM* dm = SyncDataModule();
    if (!dm)
        return false;
    TRefreshRunStats& stats = RefreshRunStats();
    const TOraConnection& c = item.RefreshStatus().SourceConnection;
    if (SameOraConnection(c, stats.LastConnection))
        return dm->osMain().Connected();
    env.Label(PickLangTextFmt(QStringLiteral("Connecting to Oracle %s as %s/Соединение с Oracle %s как %s/"),
                              {c.ocDatabase, c.ocUserName}));
    CopyOraConnection(stats.LastConnection, c);
    if (env.Cache)
        env.Cache->Clear();
    dm->DisconnectFromDatabase(true);
    SelectOracleClient(dm->client(), StartupOracleHomeName, StartupOCIDLL, c.ocOracleHome, c.ocOCIDLL);
    bool passwordFocus = false;
    TDBType type(c.ocDBType);
    if (c.ocClassDBType)
        type.Copy(*c.ocClassDBType);
    const bool ok = dm->DoConnect(c.ocUserName, c.ocPassword, c.ocDatabase, c.ocShortDatabase, c.ocConnectAs,
                                  c.ocOracleHome, type, passwordFocus, false);
    if (ok)
        LoadSchemaList(env);
    return ok;
}

void refreshDBLinkedItem(const TRefreshEnv& env, TSQLItem& item, bool addNew, bool update, bool validateOnly,
                         TSQLItem* twin, const QString& filter)
{
    if (!connectToItemSource(env, item) || !SyncDataModule()->osMain().Connected())
        return;
    TRefreshStatus& st = item.RefreshStatus();
    int count = 0;
    if (!FindObjectInCache(env, st.OraObject, filter, count)) {
        record(env, item, twin, rsDel, rrtRefreshOk);
        ++RefreshRunStats().NoLongerExistCount;
        return;
    }
    const bool added = IsAddedInRefreshRun(st);
    if (st.OraObject.ooIsFolder) {
        if (!added)
            linkChecked(env, item, twin, validateOnly);
        if (addNew && item.ProjectTreeItem())
            AddNewDBChildren(env, item.ProjectTreeItem(), st.SourceConnection, st.OraObject, filter);
    } else if (!added) {
        compareScript(env, item, twin, update, validateOnly);
    }
}

void refreshTreeNode(const TRefreshEnv& env, TProjectTreeItem* node, bool selected, bool parentRecursive,
                     bool parentAddEmpty)
{
    if (!node || env.Broken())
        return;
    TSQLItem* item = node->Data();
    const bool sel = selected || node->Selected;
    bool recursive = false, addEmpty = false;
    if (item) {
        TRefreshStatus& st = item->RefreshStatus();
        if (IsLinkedSourceType(st.SourceType) && sel) {
            const TCustomSyncSettings& s = item->SyncSettingsWithInheritance();
            recursive = IsAddedInRefreshRun(st) ? parentRecursive : s.Recursively;
            const bool addNew = s.CreateObject || recursive;
            const bool update = s.UpdateContent;
            addEmpty = parentAddEmpty || s.AddEmptyFolder;
            const QString filter = s.ObjectFilter;
            ++RefreshRunStats().ProcessedCount;
            env.Label(PickLangTextFmt(QStringLiteral("Refreshing %s\tобновление %s \t"), {node->Text}));
            if (st.SourceType == stFile)
                refreshFileLinkedItem(env, *item, addNew, update, false, nullptr, recursive, filter, addEmpty);
            else
                refreshDBLinkedItem(env, *item, addNew, update, false, nullptr, filter);
        }
    }
    for (int i = 0; i < node->Count(); ++i) {
        if (env.Broken())
            return;
        TProjectTreeItem* child = node->Child(i);
        if (child->Data())
            refreshTreeNode(env, child, sel, recursive, addEmpty);
        else
            refreshTreeNode(env, child, selected || child->Selected, parentRecursive, parentAddEmpty);
        env.ProcessMessages();
    }
}

// The recycle bin node of the tree, when the tree shows one.
TProjectTreeItem* recycleBinRoot(TProjectTreeView* view)
{
    for (int i = 0; view && i < view->TopCount(); ++i)
        if (TSQLItem* d = view->Top(i)->Data(); d && d->ItemType() == itRecycleBin)
            return view->Top(i);
    return nullptr;
}

// The script goes to the recycle bin: its row is marked deleted under the
// bin, where the bin finds it, and its node leaves the project tree.
void moveToRecycleBin(const TRefreshEnv& env, TProjectTreeItem* node)
{
    TSQLItem* item = node->Data();
    item->SetIsDeleted(true);
    if (TProjectTreeItem* bin = recycleBinRoot(node->TreeView())) {
        node->MoveTo(bin);
        node->Flat = true;
        node->ShowCheckBox = false;
        item->SetPostedToDB(false);
        item->UpdateItemInProjectDB();
        return;
    }
    if (env.Tree && env.Tree->AnalysisDatabase()) {
        TASQLite3Query& q =
            env.Tree->AnalysisDatabase()->Query(QStringLiteral("UPDATE FileTree SET PARENT_ROWID = -2 WHERE rowid = :CODEID"));
        q.ParamInt(QStringLiteral("CODEID"), item->CodeID());
        q.ExecSQL();
    }
    node->Delete();
}

QString pluralEnding(int count)
{
    // The Russian texts carry their own ending.
    return count >= 2 && currentLanguageIndex() != 1 ? QStringLiteral("s") : QString();
}

void emptyFolderWalk(const TRefreshEnv& env, TProjectTreeItem* node, bool counted, bool keeps)
{
    for (int i = node->Count() - 1; i >= 0; --i) {
        TProjectTreeItem* child = node->Child(i);
        TSQLItem* item = child->Data();
        if (!item) {
            emptyFolderWalk(env, child, counted, keeps);
            continue;
        }
        const bool sel = counted || child->Selected;
        const bool keep = (child->Selected && keeps) || item->RefreshPref().AddEmptyFolder;
        // Inner folders first, so that a folder holding only empty ones goes too.
        emptyFolderWalk(env, child, sel, keep);
        TRefreshStatus& st = item->RefreshStatus();
        if (sel && !keep && item->ItemType() == itFolder && IsLinkedSourceType(st.SourceType) && !child->HasChildren()
            && IsAddedInRefreshRun(st)) {
            env.Label(QStringLiteral("Deleting empty folder: ") + child->Text);
            TProjectRecycleBin::Purge(env.Tree, child);
            child->Delete();
            TRefreshRunStats& stats = RefreshRunStats();
            --stats.ProcessedCount;
            --stats.AddedFoldersCount;
        }
        env.ProcessMessages();
    }
}

} // namespace

bool IsAddedInRefreshRun(const TRefreshStatus& status)
{
    return status.Refresh_Status == rsAdd && status.Refresh_Type == rtRefresh
           && milliseconds(status.DateRefresh) == milliseconds(RefreshRunStats().RunStarted);
}

void RefreshSubtreeFromSources(TProjectTreeItem* start, bool all, const TRefreshEnv& env)
{
    TRefreshRunStats& stats = RefreshRunStats();
    const rtl::TDateTime previous = stats.RunStarted;
    stats = TRefreshRunStats();
    stats.RunStarted = newRunStart(previous);
    if (env.Cache)
        env.Cache->Clear();
    refreshTreeNode(env, start, all || (start && start->Selected), true, false);
    stats.Broken = env.Broken();
}

void DeleteBrokenLinkedScripts(const TRefreshEnv& env, TProjectTreeItem* node, bool all)
{
    if (!node || env.Broken())
        return;
    for (int i = node->Count() - 1; i >= 0; --i) {
        if (env.Broken())
            return;
        TProjectTreeItem* child = node->Child(i);
        TSQLItem* item = child->Data();
        if (!item) {
            DeleteBrokenLinkedScripts(env, child, all);
            continue;
        }
        const bool sel = all || node->Selected || child->Selected;
        TRefreshStatus& st = item->RefreshStatus();
        if (sel && !st.IsFolder() && item->SyncSettingsWithInheritance().ScriptDeleteFromProjectIfBroken
            && st.Refresh_Status == rsDel) {
            moveToRecycleBin(env, child);
        } else if (item->IsContainerType()) {
            DeleteBrokenLinkedScripts(env, child, sel);
        }
        env.ProcessMessages();
    }
}

void RemoveEmptyAddedFolders(const TRefreshEnv& env, TProjectTreeItem* node, bool all)
{
    if (!node)
        return;
    emptyFolderWalk(env, node, all || node->Selected, false);
}

QString FormatReportTitle(const QString& format, int count, bool broken)
{
    const QString state = broken ? PickLangText(QStringLiteral("broken/прервана/"))
                                 : PickLangText(QStringLiteral("completed/завершена/"));
    return rtl::Format(PickLangText(format), {state, QString::number(count), pluralEnding(count)});
}

QString FormatReportCountLine(const QString& format, int count)
{
    return rtl::Format(PickLangText(format), {QString::number(count), pluralEnding(count)});
}

QString FormatReportUpToDateLine(const QString& format, int count) { return FormatReportCountLine(format, count); }

QString FormatWriteBackCountLine(const QString& format, int count)
{
    const QString their = count >= 2 ? PickLangText(QStringLiteral("their//")) : PickLangText(QStringLiteral("its//"));
    return rtl::Format(PickLangText(format), {QString::number(count), pluralEnding(count), their,
                                              count >= 2 ? pluralEnding(count) : QString()});
}

QString BuildRefreshReport(bool broken)
{
    const TRefreshRunStats& s = RefreshRunStats();
    if (s.ProcessedCount > 0) {
        QStringList lines;
        lines << FormatReportTitle(
            QStringLiteral("The \"Refresh\" operation for \"linked source > selected project item(s)\" is "
                           "%s.\r\n\r\n%s item%s selected/Операция \"Обновления\" для \"присоединённый источник > "
                           "выбранные элемент(ы) проекта\" %s.\r\n\r\n%s элемент(ов)%s выбрано/"),
            s.ProcessedCount, broken);
        if (s.ExcludedCount > 0)
            lines << FormatReportCountLine(QStringLiteral("%s item%s excluded (individual settings)/%s элемент(ов)%s "
                                                          "исключено (инидивидуальные настройки)/"),
                                           s.ExcludedCount);
        lines << FormatReportCountLine(QStringLiteral("%s item%s processed/%s элемент(ов)%s обработано/"),
                                       s.ProcessedCount - s.ExcludedCount);
        if (s.NoLongerExistCount > 0)
            lines << FormatReportCountLine(QStringLiteral("%s item%s no longer exist at the linked source/Для %s "
                                                          "элемент(ов)%s больше не существует связанный источник/"),
                                           s.NoLongerExistCount);
        if (s.AddedItemsCount + s.AddedFoldersCount > 0)
            lines << FormatReportCountLine(QStringLiteral("%s item%s added to the project from the linked source/%s "
                                                          "элемент(ов)%s добавлено в проект из связанного источника/"),
                                           s.AddedItemsCount + s.AddedFoldersCount);
        if (s.UpdatedCount > 0)
            lines << FormatReportCountLine(QStringLiteral("%s item%s updated from the linked source/%s элемент(ов)%s "
                                                          "обновлено из связанного источника/"),
                                           s.UpdatedCount);
        if (s.UpToDateCount > 0)
            lines << FormatReportUpToDateLine(QStringLiteral("%s item%s up to date; no changes performed/%s "
                                                             "элемент(ов)%s не поменялись в процессе обновления/"),
                                              s.UpToDateCount);
        if (s.LinkCheckedCount > 0)
            lines << FormatReportCountLine(QStringLiteral("%s item link%s checked; no changes performed/%s "
                                                          "элемент(ов)%s не поменялись в процессе обновления/"),
                                           s.LinkCheckedCount);
        return lines.join(QStringLiteral("\r\n"));
    }
    if (broken)
        return PickLangText(QStringLiteral("The refresh process has been broken./Обновление было прервано./"));
    return PickLangText(QStringLiteral("There are no folders and scripts in your selection that are linked to original "
                                       "source./В Вашем выборе нет связанных ни папок не скриптов/"));
}

namespace {

// The host's progress window as the run's; it has no break button.
class HostProgress : public IRefreshProgress {
public:
    HostProgress(IProjectHost& host, std::unique_ptr<IProjectProgress> window) : m_host(host), m_window(std::move(window)) {}
    void SetLabel(const QString& text) override
    {
        if (m_window)
            m_window->SetLabel(text);
    }
    void ProcessMessages() override { m_host.ProcessMessages(); }

private:
    IProjectHost& m_host;
    std::unique_ptr<IProjectProgress> m_window;
};

} // namespace

QString RefreshLinkedItems(TMySQLTree& tree, bool all, bool silent, IRefreshProgress* progress)
{
    TDictionaryCache cache;
    std::unique_ptr<HostProgress> shown;
    if (!progress && !silent) {
        shown = std::make_unique<HostProgress>(
            tree.Host(), tree.Host().ShowProgress(PickLangText(QStringLiteral("Please Wait.../Подождите пожалуйста.../")),
                                                  QStringLiteral("Refreshing"), -1));
        progress = shown.get();
    }
    tree.Host().SetBusyCursor(true);
    struct Cursor {
        TMySQLTree& t;
        ~Cursor() { t.Host().SetBusyCursor(false); }
    } cursor{tree};
    TRefreshEnv env{&tree, &cache, progress};
    TProjectTreeView* view = tree.TreeView();
    TProjectTreeItem* first = view && view->TopCount() ? view->Top(0) : nullptr;
    if (view)
        view->BeginUpdate();
    struct EndUpdate {
        TProjectTreeView* v;
        ~EndUpdate()
        {
            if (v)
                v->EndUpdate();
        }
    } endUpdate{view};
    RefreshSubtreeFromSources(first, all, env);
    RemoveEmptyAddedFolders(env, first, all);
    DeleteBrokenLinkedScripts(env, first, all);
    const QString report = BuildRefreshReport(RefreshRunStats().Broken);
    if (view)
        tree.RefreshProjectTreeItemsDisplay(view, false);
    cache.Clear();
    shown.reset();
    if (!silent && !report.isEmpty())
        AppMessageBox(report, mtInformation, mbOKOnly);
    return report;
}

void ValidateItemLink(const TRefreshEnv& env, TSQLItem& item, TSQLItem* twin, int& brokenCount, int& restoredCount)
{
    TRefreshRunStats& stats = RefreshRunStats();
    stats.NoLongerExistCount = 0;
    stats.LinkCheckedCount = 0;
    brokenCount = restoredCount = 0;
    if (env.Cache)
        env.Cache->Clear();
    stats.RunStarted = newRunStart(stats.RunStarted);
    TRefreshStatus& st = item.RefreshStatus();
    if (st.SourceType == stFile) {
        env.Label(PickLangText(QStringLiteral("Validating/Проверка/")) + QStringLiteral(": ")
                  + QFileInfo(st.SourcePath).fileName());
        refreshFileLinkedItem(env, item, false, false, true, twin, false, QString(), false);
    } else if (st.SourceType == stDB) {
        env.Label(PickLangText(QStringLiteral("Validating oracle object/Проверка объекта Oracle/")) + QStringLiteral(": ")
                  + (st.OraObject.ooObjectName.isEmpty()
                         ? OraObjectTypeToCaption(st.OraObject.ooOraObjectType)
                         : st.OraObject.ooObjectOwner + QLatin1Char('.') + st.OraObject.ooObjectName));
        refreshDBLinkedItem(env, item, false, false, true, twin, QString());
    }
    brokenCount = stats.NoLongerExistCount;
    restoredCount = stats.LinkCheckedCount;
    if (env.Cache)
        env.Cache->Clear();
}

void ValidateLinksOfSubtree(const TRefreshEnv& env, TProjectTreeItem* node, int& brokenCount, int& restoredCount)
{
    brokenCount = restoredCount = 0;
    std::function<void(TProjectTreeItem*)> walk = [&](TProjectTreeItem* n) {
        if (!n || env.Broken())
            return;
        if (TSQLItem* item = n->Data(); item && item->IsLinked()) {
            int b = 0, r = 0;
            ValidateItemLink(env, *item, nullptr, b, r);
            brokenCount += b;
            restoredCount += r;
        }
        for (int i = 0; i < n->Count() && !env.Broken(); ++i)
            walk(n->Child(i));
    };
    walk(node);
    if (env.Cache)
        env.Cache->Clear();
}

QString LinkValidationReportText(int brokenCount, int restoredCount, bool askToFilter)
{
    if (brokenCount <= 0 && restoredCount <= 0)
        return {};
    QString text = QStringLiteral("<html>");
    if (brokenCount > 1)
        text += rtl::Format(PickLangText(QStringLiteral("%d source links have been broken.\t")), {brokenCount})
                + QStringLiteral("<br>");
    else if (brokenCount == 1)
        text += rtl::Format(PickLangText(QStringLiteral("%d source link has been broken.\t")), {brokenCount})
                + QStringLiteral("<br>");
    if (restoredCount > 1)
        text += rtl::Format(PickLangText(QStringLiteral("%d source links have been restored.\t")), {restoredCount})
                + QStringLiteral("<br>");
    else if (restoredCount == 1)
        text += rtl::Format(PickLangText(QStringLiteral("%d source link has been restored.\t")), {restoredCount})
                + QStringLiteral("<br>");
    if (askToFilter && brokenCount > 0)
        text += QStringLiteral("<br>")
                + PickLangTextFmt(QStringLiteral("Do you want to activate the \"%s\" filter to see the broken "
                                                 "links?/Вы хотите активировать фильтр \"%s\" для просмотра "
                                                 "потерянных сзязей?/"),
                                  {PickLangText(QStringLiteral("Broken links/Отсутствующие связи/"))});
    return text;
}

bool ShowLinkValidationReport(int brokenCount, int restoredCount, bool askToFilter)
{
    const QString text = LinkValidationReportText(brokenCount, restoredCount, askToFilter);
    if (text.isEmpty())
        return false;
    if (askToFilter && brokenCount > 0)
        return AppMessageBox(text, mtConfirmation, mbYesNo) == mrYes;
    AppMessageBox(text, mtInformation, mbOKOnly);
    return false;
}

} // namespace tw

// Opening a project: the file checks, the database, the upgrade and the tree
// of items read from FileTree; the display state of the tree's items.
#include "project/model/MySQLTree.h"

#include "app/GlobalsProject.h"
#include "common/AppErrors.h"
#include "common/AppMessages.h"
#include "common/LangText.h"
#include "platform/rtl/Format.h"
#include "project/database/AnalysisDatabase.h"
#include "project/database/DBUpdater.h"
#include "project/database/ProjectDBServices.h"
#include "project/model/ItemStatus.h"
#include "project/model/ProjectFileLock.h"
#include "project/model/ProjectTree.h"
#include "project/model/RefreshStatus.h"
#include "project/model/ScriptVersions.h"

#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>
#include <unistd.h>

namespace tw {

namespace {

const QString kNewerVersionText =
    QStringLiteral("This project created by newer version of Tarnwell. Current version cannot open this project.");

bool isReadOnlyFile(const QString& path)
{
    struct stat st {};
    const QByteArray p = QFile::encodeName(path);
    if (::stat(p.constData(), &st) != 0)
        return true;
    // access() alone says "writable" to root whatever the mode.
    if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
        return true;
    return ::access(p.constData(), W_OK) != 0;
}

bool tableExists(TASQLite3DB& db, const QString& name)
{
    TASQLite3Query q(db, QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = :name"));
    q.ParamText(QStringLiteral("name"), name);
    q.Open();
    return !q.Eof();
}

void applyPrefText(TSQLItem* item, const QString& text)
{
    try {
        item->RefreshPref().SetAsString(text);
    } catch (const rtl::Exception& e) {
        // A damaged value keeps the defaults rather than stopping the load.
        ProjectDBServices().LogInfo(QStringLiteral("Refresh preferences of item %1 ignored: %2")
                                        .arg(item->CodeID())
                                        .arg(e.message()));
    }
}

} // namespace

bool TMySQLTree::Open(const QString& fileName)
{
    Host().WriteStartupDebugLog(QStringLiteral("prj tree\\project db opening"));
    bool result = false;
    if (fileName.isEmpty()) {
        Host().WriteStartupDebugLog(QStringLiteral("prj tree\\project db opened"));
        return false;
    }
    Host().WriteStartupDebugLog(fileName);
    if (!Host().CloseCurrentProject())
        return false;
    // A container without a window closes its own project without saving.
    if (FAnalysisDatabase)
        CloseProject();
    Host().DeselectRecentProject();
    Host().OnProjectClosing();
    SetProjectName(fileName);
    UnnamedCounter = 0;
    std::unique_ptr<IProjectProgress> progress = Host().ShowProgress(
        PickLangText(QStringLiteral("Loading the project.../Загрузка проекта.../")), ProjectDisplayName(), 100);
    FProgress = progress.get();
    QString failure;
    try {
        FTreeView->BeginUpdate();
        struct End {
            TProjectTreeView* v;
            ~End() { v->EndUpdate(); }
        } end{FTreeView};
        Host().WriteStartupDebugLog(QStringLiteral("prj tree\\tree loading"));
        LoadProjectTree(FTreeView, false, true);
        Host().WriteStartupDebugLog(QStringLiteral("prj tree\\temp files processing"));
        CurrentProjectID = int(ProjectID);
        RestoreTempFiles();
        Host().WriteStartupDebugLog(QStringLiteral("prj tree\\done"));
        FTreeView->Visible = true;
        SetState(FDatabaseStructureUpdated ? tsDirty : tsSaved);
        result = true;
    } catch (const rtl::Exception& e) {
        failure = e.message();
    } catch (const std::exception& e) {
        failure = QString::fromLocal8Bit(e.what());
    }
    FProgress = nullptr;
    progress.reset();
    FLastOpenError = failure;
    if (!result) {
        // Nothing of a refused project stays open, and nothing is committed.
        FTreeView->Clear();
        FreeSQLiteDatabase();
        Close();
        if (!CommandLineJobState().Silent)
            AppMessageDlg(failure, mtError, mbOKOnly);
        if (CommandLineJobState().Active) {
            CommandLineJobState().ExitCode |= 0x8010;
            WriteAppLogClass(QStringLiteral("TMySQLTree"), failure, false);
        }
    }
    Host().WriteStartupDebugLog(QStringLiteral("prj tree\\project db opened"));
    return result;
}

void TMySQLTree::LoadProjectTree(TProjectTreeView* view, bool excludeCanvas, bool checkExclusive)
{
    Host().SetBusyCursor(true);
    auto leave = [this] {
        Host().SetAutosaveEnabled(true);
        Host().SetBusyCursor(false);
    };
    if (!QFileInfo::exists(FProjectName) || isReadOnlyFile(FProjectName)) {
        leave();
        throw EIgnoreDebugLogError(
            rtl::Format(QStringLiteral("Project file %s is readonly and cannot be opened"), {FProjectName}));
    }
    TProjectFileLock* lock = nullptr;
    const bool free = TProjectFileLock::TryAcquire(FProjectName, lock);
    FLock.reset(lock);
    if (checkExclusive) {
        if (!free) {
            leave();
            throw EIgnoreDebugLogError(PickLangTextFmt(
                QStringLiteral("<html><p>The project \"%s\" cannot be opened because it is currently loaded and used "
                               "in another instance of <font nowrap=\"yes\">Tarnwell</font>.</p>\t"),
                {ProjectDisplayName()}));
        }
        // No connection of ours is open on the file here (the previous project
        // was freed), so reading its header cannot drop SQLite's locks.
        QFile f(FProjectName);
        QByteArray head;
        if (f.open(QIODevice::ReadOnly))
            head = f.read(15);
        f.close();
        if (head.size() < 15 || head != QByteArrayLiteral("SQLite format 3")) {
            FLock.reset();
            leave();
            throw EIgnoreDebugLogError(QStringLiteral("Wrong project file format"));
        }
    }
    view->Clear();
    InitSQLiteDatabase(ProjectDBServices().ProgramFolder(), FProjectName, false);
    // A file of a newer program is refused before anything is upgraded.
    ReadProjectProperties();
    if (Version >= 3) {
        leave();
        throw EIgnoreDebugLogError(kNewerVersionText);
    }
    FAnalysisDatabase->CheckProjectVersion();
    InitSQLiteDatabase(ProjectDBServices().ProgramFolder(), FProjectName, true);
    ReadProjectProperties();

    if (FProgress) {
        FProgress->SetCaption(PickLangText(QStringLiteral("Loading the project.../Загрузка проекта.../")));
        FProgress->SetLabel(ProjectDisplayName());
        FProgress->SetMax(int(TreeItemCount));
        FProgress->Repaint();
    }
    view->BeginUpdate();
    auto expand = view->OnItemExpand;
    auto collapse = view->OnItemCollapse;
    view->OnItemExpand = nullptr;
    view->OnItemCollapse = nullptr;
    auto restore = [&] {
        view->OnItemExpand = expand;
        view->OnItemCollapse = collapse;
        Host().HideDetailedHint();
        view->EndUpdate();
    };
    try {
        PrepareProjectFolders();
        TProjectTreeItem* root = CreateProjectRootItem(view);
        ReadItemsFromProjectDB(view, root,
                               TreeExpandingMode() != 0 ? rmRecurseAllExpandAll : rmRecurseAllExpandAsSaved,
                               excludeCanvas);
        root->Expand(false);
        RefreshProjectTreeItemsDisplay(view, true);
    } catch (...) {
        restore();
        leave();
        throw;
    }
    restore();
    Host().ProcessMessages();
    leave();
}

void TMySQLTree::InitSQLiteDatabase(const QString& driverFolder, const QString& dbPath, bool upgrade)
{
    if (!FAnalysisDatabase)
        FAnalysisDatabase = std::make_unique<TAnalysisDatabase>(driverFolder, dbPath);
    if (!upgrade)
        return;
    FDatabaseStructureUpdated = false;
    QString caption;
    if (FProgress) {
        caption = FProgress->Caption();
        const TVersionValue v = GetProductVersion();
        FProgress->SetCaption(PickLangTextFmt(
            QStringLiteral("Updating the project to the version %s.../Обновление проекта до версии %s.../"),
            {rtl::Format(QStringLiteral("%0:d.%1:d.%2:d"), {int(v.Major), int(v.Minor), int(v.Release)})}));
    }
    try {
        FDatabaseStructureUpdated = TAnalysisDBUpdater::UpdateDatabaseStructureWithProgress(
            *FAnalysisDatabase, [this](int percent) {
                if (FProgress)
                    FProgress->SetPosition(percent);
            });
    } catch (...) {
        if (FProgress)
            FProgress->SetCaption(caption);
        throw;
    }
    if (FProgress)
        FProgress->SetCaption(caption);
}

void TMySQLTree::FreeSQLiteDatabase()
{
    FAnalysisDatabase.reset();
}

void TMySQLTree::ReadProjectProperties()
{
    TASQLite3DB& db = FAnalysisDatabase->_DB;
    if (tableExists(db, QStringLiteral("ProjectInfo"))) {
        TASQLite3Query q(db, QStringLiteral("SELECT PROJECT_VERSION FROM ProjectInfo"));
        q.Open();
        if (!q.Eof())
            Version = quint32(q.FieldInt(0));
    }
    ProjectID = 0;
    TreeItemCount = 0;
    if (tableExists(db, QStringLiteral("FileTree"))) {
        TASQLite3Query q(db, QStringLiteral("SELECT COUNT(1) FROM FileTree WHERE DELETED = 0 "));
        q.Open();
        if (!q.Eof())
            TreeItemCount = quint32(q.FieldInt(0));
    }
}

TMySQLTree::TFileTreeQueryOptions TMySQLTree::InitFileTreeQueryOptions() const
{
    TFileTreeQueryOptions o;
    o.SortBy = Host().SortBy();
    o.SortDir = Host().SortDirection();
    return o;
}

QString TMySQLTree::BuildFileTreeQuery(const TFileTreeQueryOptions& o)
{
    QString s = QStringLiteral(
        "SELECT NAME, EXPANDED, PARSER_STATUS, FILE_NAME, ITEM_TYPE, FILE_SEL_START, FILE_SEL_LENGTH, BLOCK_BEGIN_X, "
        "BLOCK_BEGIN_Y, BLOCK_END_X, BLOCK_END_Y, TOP_LINE, VER_INFO, LAST_ANALYZED, LAST_MODIFIED, CREATED, "
        "CR_BOOKLET_ID, rowid CUR_ROWID, STORED_FLAGS, PARSER_VERSION, APP_VERSION, REFRESH_STATUS_ID, "
        "SOURCE_REFRESH_PREF, FILEENCODING, OriginPath, Deleted, LINES_COUNT FROM FileTree INDEXED BY "
        "FileTree_ParentRowidDeleted_IDX ");
    if (!o.Parent)
        s += QStringLiteral("WHERE ( PARENT_ROWID = -1 ) ");
    else if (o.Parent->ItemType() == itProject)
        s += QStringLiteral("WHERE ( PARENT_ROWID = 0 ) ");
    else
        s += QStringLiteral("WHERE ( PARENT_ROWID = %1 ) ").arg(o.Parent->CodeID());
    if (o.Parent)
        s += (o.Parent->ItemType() == itRecycleBin || o.Parent->IsDeleted()) ? QStringLiteral("AND ( DELETED = 1 ) ")
                                                                            : QStringLiteral("AND ( DELETED = 0 ) ");
    if (o.ExcludeCanvas)
        s += QStringLiteral("AND ( ITEM_TYPE NOT IN (%1, %2) ) ").arg(5).arg(9);
    s += QStringLiteral("ORDER BY ITEM_TYPE, ");
    if (o.SortBy < 0 || o.SortDir < 0)
        s += QStringLiteral("NAME ASC");
    else {
        switch (o.SortBy) {
        case 1:
            s += QStringLiteral("CASE SUBSTR(PARSER_STATUS, 1, 2) WHEN '00' THEN 'OK' WHEN '01' THEN 'OK' WHEN '02' "
                                "THEN 'Error' WHEN '03' THEN 'Skipped' WHEN '04' THEN 'New' WHEN '05' THEN 'Modified' "
                                "WHEN '06' THEN 'Error' WHEN '07' THEN 'N/A' ELSE 'New' END, NAME");
            break;
        case 2: s += QStringLiteral("LAST_MODIFIED"); break;
        case 3: s += QStringLiteral("LAST_ANALYZED"); break;
        default: s += QStringLiteral("NAME"); break;
        }
        s += o.SortDir == 1 ? QStringLiteral(" DESC") : QStringLiteral(" ASC");
    }
    return s;
}

TProjectTreeItem* TMySQLTree::CreateProjectRootItem(TProjectTreeView* view)
{
    TProjectTreeItem* node = view->AddItem(nullptr, ProjectDisplayName());
    node->ShowCheckBox = true;
    node->ForceButtons = true;
    TSQLItem* item = TSQLItem::Create2(node, this, itProject);
    item->SetCodeID(0);
    item->LoadFileName(QStringLiteral("!project.txt"));
    item->SetPostedToDB(true);
    TASQLite3Query q(FAnalysisDatabase->_DB, BuildFileTreeQuery(InitFileTreeQueryOptions()));
    q.Open();
    if (q.Eof()) {
        q.Close();
        item->SetRefreshStatusID(0);
        item->SetPostedToDB(false);
        item->UpdateItemInProjectDB();
    } else {
        item->SetCodeID(int(q.FieldInt(QStringLiteral("CUR_ROWID"))));
        item->SetRefreshStatusID(int(q.FieldInt(QStringLiteral("REFRESH_STATUS_ID"))));
        applyPrefText(item, RefreshPrefStorageType == stSQLite ? q.FieldText(QStringLiteral("SOURCE_REFRESH_PREF"))
                                                               : item->LoadRefreshPrefFromXML(item->CodeID()));
        item->SetPostedToDB(true);
        q.Close();
    }
    UpdateProjectTreeItemDisplay(node);
    return node;
}

void TMySQLTree::ReadItemsFromProjectDB(TProjectTreeView* view, TProjectTreeItem* parent, TItemLoadRecurseMode mode,
                                        bool excludeCanvas)
{
    Host().SetBusyCursor(true);
    view->BeginUpdate();
    struct End {
        TProjectTreeView* v;
        IProjectHost& h;
        ~End()
        {
            v->EndUpdate();
            h.SetBusyCursor(false);
        }
    } end{view, Host()};
    TFileTreeQueryOptions o = InitFileTreeQueryOptions();
    o.Parent = parent->Data();
    o.ExcludeCanvas = excludeCanvas;
    struct Row {
        QString name, status, fileName, parserVersion, appVersion, pref, originPath, storedFlags;
        int expanded, type, selStart, selLength, bbx, bby, bex, bey, topLine, verInfo, booklet, codeId, refreshId,
            encoding, deleted, lines;
        double analyzed, modified, created;
    };
    QList<Row> rows;
    {
        TASQLite3Query q(FAnalysisDatabase->_DB, BuildFileTreeQuery(o));
        for (q.Open(); !q.Eof(); q.Next()) {
            Row r;
            r.name = q.FieldText(0);
            r.expanded = int(q.FieldInt(1));
            r.status = q.FieldText(2);
            r.fileName = q.FieldText(3);
            r.type = int(q.FieldInt(4));
            r.selStart = int(q.FieldInt(5));
            r.selLength = int(q.FieldInt(6));
            r.bbx = int(q.FieldInt(7));
            r.bby = int(q.FieldInt(8));
            r.bex = int(q.FieldInt(9));
            r.bey = int(q.FieldInt(10));
            r.topLine = int(q.FieldInt(11));
            r.verInfo = int(q.FieldInt(12));
            r.analyzed = q.FieldFloat(13);
            r.modified = q.FieldFloat(14);
            r.created = q.FieldFloat(15);
            r.booklet = q.FieldIsNull(16) ? -1 : int(q.FieldInt(16));
            r.codeId = int(q.FieldInt(17));
            r.storedFlags = q.FieldText(18);
            r.parserVersion = q.FieldText(19);
            r.appVersion = q.FieldText(20);
            r.refreshId = int(q.FieldInt(21));
            r.pref = q.FieldText(22);
            r.encoding = int(q.FieldInt(23));
            r.originPath = q.FieldText(24);
            r.deleted = int(q.FieldInt(25));
            r.lines = int(q.FieldInt(26));
            rows.append(r);
        }
    }
    for (const Row& r : rows) {
        // Leading and trailing blanks and control characters go.
        QString caption = r.name;
        int b = 0, e = int(caption.size());
        while (b < e && caption[b] <= QLatin1Char(' '))
            ++b;
        while (e > b && caption[e - 1] <= QLatin1Char(' '))
            --e;
        caption = caption.mid(b, e - b);
        if (caption.isEmpty()) {
            ++UnnamedCounter;
            caption = PickLangTextFmt(QStringLiteral("Unnamed %d\t"), {UnnamedCounter});
        }
        TProjectTreeItem* node = parent->AddChild(caption);
        node->HintIsHTML = true;
        const TSQLItemType type =
            (r.type >= 1 && r.type <= int(itUnknown) + 1) ? TSQLItemType(r.type - 1) : itUnknown;
        TSQLItem* item = TSQLItem::Create2(node, this, type);
        item->LoadOriginPath(r.originPath);
        item->LoadIsDeleted(r.deleted != 0);
        if (IsStatusColumnType(type)) {
            node->ColumnText.clear();
            node->ColumnText.append(r.status);
        } else
            node->ForceButtons = true;
        item->SetCodeID(r.codeId);
        item->LoadFileName(r.fileName);
        item->SetFileCaretXY({r.selStart, r.selLength});
        item->SetFileBlockBegin({r.bbx, r.bby});
        item->SetFileBlockEnd({r.bex, r.bey});
        item->SetFileTopLine(r.topLine);
        item->SetVerInfo(r.verInfo >= viOriginalOnly && r.verInfo <= viNotLastActual ? TVersionInfo(r.verInfo)
                                                                                     : viOriginalOnly);
        item->SetLastAnalyzed(r.analyzed);
        item->SetLastModified(r.modified);
        item->SetCreated(r.created);
        item->SetCRBookletID(r.booklet);
        item->SetAnalyzedByParserVersion(r.parserVersion);
        item->SetAnalyzedByAppVersion(r.appVersion);
        item->LoadStoredFlags(r.storedFlags);
        item->SetInternalEncodingId(r.encoding == sqlieAnsi ? sqlieAnsi : sqlieUtf8);
        if (item->VerInfo() != viOriginalOnly)
            item->VersionHolder().LoadFromDB();
        item->SetPostedToDB(true);
        item->SetRefreshStatusID(r.refreshId);
        applyPrefText(item, RefreshPrefStorageType == stSQLite ? r.pref : item->LoadRefreshPrefFromXML(r.codeId));
        item->SetLinesCount(r.lines);
        item->SetPostedToDB(true);
        UpdateProjectTreeItemDisplay(node);
        if (view->OnItemLoad)
            view->OnItemLoad(view, node);
        if (mode != rmNotRecurse && IsContainerTypeValue(type)) {
            ReadItemsFromProjectDB(view, node, mode, excludeCanvas);
            if (mode == rmRecurseAllExpandAll || r.expanded == 1)
                node->Expand(false);
        }
    }
    parent->ForceButtons = false;
}

// --- display ---------------------------------------------------------------------------

void TMySQLTree::UpdateProjectTreeItemDisplay(TProjectTreeItem* node)
{
    TSQLItem* item = node->Data();
    const TSQLItemType type = item ? item->ItemType() : itFolder;
    node->ShowCheckBox = IsContainerTypeValue(type);
    if (!node->ShowCheckBox && node->ColumnText.isEmpty()) {
        const bool posted = item ? item->PostedToDB() : true;
        SetItemCodeStatus(node, isNew, true);
        // Showing a status is no change of the row.
        if (item)
            item->SetPostedToDB(posted);
        node->IsHTML = true;
        node->HintIsHTML = true;
        node->Hidden = false;
        return;
    }
    if (!IsStatusColumnType(type))
        node->ColumnText.clear();
    node->IsHTML = true;
    node->HintIsHTML = true;
    node->Hidden = false;
}

void TMySQLTree::CountProjectTreeItems(TProjectTreeItem* node, TProjectTreeView* view)
{
    TSQLItem* item = node->Data();
    int folders = item && item->ItemType() == itProject ? 1 : 0;
    int files = 0;
    for (int i = 0; i < node->Count(); ++i) {
        TProjectTreeItem* c = node->Child(i);
        const bool filtered = c->Hidden && view && view->FilteredVisibility;
        if (filtered)
            continue;
        TSQLItem* ci = c->Data();
        const TSQLItemType t = ci ? ci->ItemType() : itFolder;
        if (IsContainerTypeValue(t)) {
            CountProjectTreeItems(c, view);
            ++folders;
        } else if (IsFileTypeValue(t))
            ++files;
        if (ci) {
            folders += ci->FolderCount;
            files += ci->FileCount;
        }
    }
    if (item) {
        item->FolderCount = folders;
        item->FileCount = files;
    }
}

void TMySQLTree::RefreshProjectTreeItemsDisplay(TProjectTreeView* view, bool useTimer)
{
    Host().SetBusyCursor(true);
    const bool was = Host().AutosaveEnabled();
    if (useTimer)
        Host().SetAutosaveEnabled(false);
    for (int i = 0; i < view->TopCount(); ++i)
        CountProjectTreeItems(view->Top(i), view);
    if (useTimer)
        Host().SetAutosaveEnabled(was);
    Host().SetBusyCursor(false);
}

int TMySQLTree::GetProjectItemImageIndex(TProjectTreeView* view, TProjectTreeItem* node)
{
    if (node->ImageIndex == 1)
        node->ImageIndex = -1;
    const bool e = view ? view->Enabled : true;
    TSQLItem* item = node->Data();
    const TSQLItemType t = item ? item->ItemType() : itFolder;
    if (t == itOFForm)
        return e ? 14 : 16;
    if (t == itPlsqlLibFile)
        return e ? 15 : 17;
    if (IsFolderTypeValue(t) || t == itProject)
        return node->Expanded ? (e ? 1 : 5) : (e ? 0 : 4);
    if (IsFileTypeValue(t)) {
        if (item && item->VerInfo() != viOriginalOnly && item->VersionHolder().VersionCount() > 1)
            return item->VerInfo() == viVersioned ? (e ? 3 : 7) : (e ? 12 : 13);
        return e ? 2 : 6;
    }
    if (t == itOFCanvas)
        return e ? 18 : 19;
    if (t == itRecycleBin)
        return node->HasChildren() ? 21 : 20;
    return node->ImageIndex;
}

} // namespace tw

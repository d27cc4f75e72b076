#include "project/model/MySQLTree.h"

#include "app/GlobalsProject.h"
#include "app/ProgramSettings.h"
#include "common/AppMessages.h"
#include "common/DiagramKeys.h"
#include "common/DiagramPages.h"
#include "common/LangText.h"
#include "project/database/AnalysisDatabase.h"
#include "project/model/BulkBitFlags.h"
#include "project/model/MRUList.h"
#include "project/model/PasswordProtection.h"
#include "project/model/ProjectFileLock.h"
#include "project/model/ProjectTree.h"
#include "project/model/RefreshStatus.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace tw {

int CurrentProjectID = 0;

IProjectHost& HeadlessProjectHost()
{
    static IProjectHost host;
    return host;
}

TCommandLineJobState& CommandLineJobState()
{
    static TCommandLineJobState s;
    return s;
}

namespace {

QString withDelimiter(const QString& folder)
{
    if (folder.isEmpty() || folder.endsWith(QLatin1Char('/')))
        return folder;
    return folder + QLatin1Char('/');
}

QStringList folderFiles(const QString& folder)
{
    if (folder.isEmpty())
        return {};
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace

QString ProjectDataFolder()
{
    QString data = GetUserDataFolder();
    if (data.isEmpty())
        data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Tarnwell");
    return withDelimiter(data) + QStringLiteral("Data/");
}

QString GetDefaultProjectFolder()
{
    return ProjectDataFolder() + QStringLiteral("DefaultPrj/");
}

int CountFolderFiles(const QString& folder)
{
    return int(folderFiles(folder).size());
}

int CountDiagramTempFiles()
{
    return CountFolderFiles(FlowchartTempFolder) + CountFolderFiles(CRUDTempFolder) +
           CountFolderFiles(CRUD2TempFolder) + CountFolderFiles(CallTreeTempFolder);
}

bool FindItemLastAnalyzedByCodeId(TProjectTreeView* tree, int codeId, rtl::TDateTime& lastAnalyzed)
{
    if (!tree || codeId <= 0)
        return false;
    for (TProjectTreeItem* n : tree->AllItems())
        if (TSQLItem* it = n->Data(); it && it->CodeID() == codeId) {
            lastAnalyzed = it->LastAnalyzed();
            return true;
        }
    return false;
}

bool ShowFileExtensions()
{
    return AppRegistryOptionChecked(QStringLiteral("cbShowFileExt.Checked"));
}

bool IncludeImportHeader()
{
    return AppRegistryOption(QStringLiteral("NewProjIncludeComments")) == QLatin1String("1");
}

int TreeExpandingMode()
{
    return AppRegistryOption(QStringLiteral("rgTreeExpandingMode.ItemIndex")).toInt();
}

// --- the container -------------------------------------------------------------

TMySQLTree::TMySQLTree(const QString& folder, TPreferencesRec* prefs)
    : TMySQLTree(folder, QStringLiteral("DefaultPrj"), prefs)
{
    OldFormatProject = false;
}

TMySQLTree::TMySQLTree(const QString& folder, const QString& baseName, TPreferencesRec* prefs)
    : FPrefs(prefs), FHost(&HeadlessProjectHost())
{
    InstallProjectPasswordProtection();
    FOwnView = std::make_unique<TProjectTreeView>();
    FTreeView = FOwnView.get();
    SetWorkDirectory(folder);
    FFileName = baseName + QStringLiteral(".tpj");
    FState = tsNew;
    ProjectID = 0;
    UseTmpCommentsFile = false;
    FBulkBitFlagsUpdater = std::make_unique<TBulkBitFlagsUpdater>(this);
}

TMySQLTree::~TMySQLTree()
{
    // The items of the own view refer to this container: free them first.
    if (FOwnView)
        FOwnView->Clear();
    FBulkBitFlagsUpdater.reset();
    FAnalysisDatabase.reset();
    FLock.reset();
}

void TMySQLTree::SetHost(IProjectHost* host)
{
    FHost = host ? host : &HeadlessProjectHost();
}

void TMySQLTree::Close()
{
    SetProjectName(QString());
    FLock.reset();
}

bool TMySQLTree::CreateNew(const QString& fileName)
{
    if (QFileInfo::exists(fileName) && QFileInfo(fileName).size() > 0)
        throw rtl::EFileError(QStringLiteral("The project file %1 already exists").arg(fileName));
    TAnalysisDatabase::PrepareNewProjectFile(fileName);
    if (!Open(fileName))
        return false;
    // The project's own row is part of the new file.
    return ForceSave();
}

void TMySQLTree::CloseProject()
{
    if (FAnalysisDatabase && FAnalysisDatabase->_DB.Connected())
        FAnalysisDatabase->RollbackProject();
    if (FTreeView)
        FTreeView->Clear();
    Host().OnProjectClosing();
    FreeSQLiteDatabase();
    Close();
}

void TMySQLTree::SetProjectName(const QString& path)
{
    FProjectName = path;
    if (path.isEmpty()) {
        FFileName.clear();
        FWorkDirectory.clear();
        return;
    }
    const QFileInfo fi(path);
    FFileName = fi.fileName();
    QString base = FFileName;
    const int dot = base.lastIndexOf(QLatin1Char('.'));
    if (dot > 0)
        base = base.left(dot);
    SetWorkDirectory(withDelimiter(fi.path()) + base);
}

QString TMySQLTree::ProjectDisplayName() const
{
    QString base = FFileName;
    const int dot = base.lastIndexOf(QLatin1Char('.'));
    return dot > 0 ? base.left(dot) : base;
}

void TMySQLTree::SetWorkDirectory(const QString& folder)
{
    QString f = folder.trimmed();
    if (f.size() >= 2 && f.startsWith(QLatin1Char('"')) && f.endsWith(QLatin1Char('"')))
        f = f.mid(1, f.size() - 2);
    if (f.isEmpty()) {
        FWorkDirectory.clear();
        return;
    }
    f = withDelimiter(f);
    FWorkDirectory = f;
    const QString last = QDir(f).dirName();
    if (last.compare(QLatin1String("DefaultPrj"), Qt::CaseInsensitive) != 0 && !QFileInfo(f).isDir())
        QDir().mkpath(f);
}

void TMySQLTree::SetState(TMySQLTreeState s)
{
    dropCache();
    FState = s;
}

void TMySQLTree::SetProjectModifiedFlag(bool force)
{
    if (force || FState == tsSaved)
        SetState(tsDirty);
    else
        dropCache();
}

bool TMySQLTree::HaveLinked()
{
    if (!FHaveLinkedValid) {
        FHaveLinkedValue = false;
        if (FTreeView)
            for (TProjectTreeItem* n : FTreeView->AllItems())
                if (TSQLItem* it = n->Data(); it && it->IsLinked()) {
                    FHaveLinkedValue = true;
                    break;
                }
        FHaveLinkedValid = true;
    }
    return FHaveLinkedValue;
}

bool TMySQLTree::Autosave()
{
    FAutoSaving = true;
    struct Reset {
        bool& f;
        ~Reset() { f = false; }
    } reset{FAutoSaving};
    return Save();
}

bool TMySQLTree::Save()
{
    if (FState == tsSaved)
        return true;
    Host().SetBusyCursor(true);
    if (OldFormatProject) {
        const QString n = ProjectDisplayName();
        const int answer = AppMessageDlg(
            PickLangTextFmt(
                QStringLiteral(
                    "The project \"%s\" was created by an older version of Tarnwell.\r\nIf you continue, the project "
                    "\"%s\" will be irreversibly upgraded to the new version and will not be backward compatible with "
                    "the older version.\r\nAre you sure you want to continue saving the project \"%s\"?./Проект \"%s\" "
                    "был создан предыдущей версией Tarnwell.\r\nЕсли вы продолжите, то проект \"%s\" будет необратимо "
                    "обновлен до новой версии и не будет обратно совместим со старой версией.\r\nВы уверены что хотите "
                    "продолжить сохранение проекта \"%s\"?/"),
                {n, n, n}),
            mtWarning, mbYesNo);
        if (answer != mrYes) {
            Host().SetBusyCursor(false);
            return false;
        }
        if (!FFileName.toLower().endsWith(QLatin1String(".tpj"))) {
            const int dot = FFileName.lastIndexOf(QLatin1Char('.'));
            FFileName = (dot > 0 ? FFileName.left(dot) : FFileName) + QStringLiteral(".tpj");
        }
        const QString selected = Host().SelectedRecentProject();
        if (!selected.isEmpty()) {
            TMRUList& mru = ProjectsMRUList();
            const int i = mru.indexOf(selected);
            if (i < 0) {
                mru.Add(FFileName);
                Host().RefillRecentProjects(FFileName);
            } else {
                mru.setStrings(i, FFileName);
                Host().ReplaceSelectedRecentProject(FFileName);
            }
        }
    }
    const QString caption = (FAutoSaving ? QStringLiteral("Auto saving") : QStringLiteral("Saving")) +
                            QStringLiteral(" project files and updating database entries...");
    std::unique_ptr<IProjectProgress> progress = Host().ShowProgress(caption, ProjectDisplayName(), -1);
    FProgress = progress.get();
    try {
        SaveProjectTree(FTreeView, progress.get());
        if (progress) {
            progress->SetPosition(0);
            progress->SetLabel(PickLangText(QStringLiteral("Counting files.../Подсчет количества файлов.../")));
            progress->SetMax(CountDiagramTempFiles());
            progress->SetCaption(PickLangText(QStringLiteral("Removing temporary files.../Удаление временных файлов.../")));
        }
        DeleteFolderFiles(FlowchartTempFolder, progress.get());
        DeleteFolderFiles(CRUDTempFolder, progress.get());
        DeleteFolderFiles(CRUD2TempFolder, progress.get());
        DeleteFolderFiles(CallTreeTempFolder, progress.get());
    } catch (...) {
        FProgress = nullptr;
        Host().SetBusyCursor(false);
        throw;
    }
    SetState(tsSaved);
    FProgress = nullptr;
    Host().SetBusyCursor(false);
    return true;
}

bool TMySQLTree::ForceSave()
{
    std::unique_ptr<IProjectProgress> progress = Host().ShowProgress(
        QStringLiteral("Saving project files and updating database entries..."), ProjectDisplayName(), -1);
    FProgress = progress.get();
    Host().SetBusyCursor(true);
    try {
        SaveProjectTree(FTreeView, progress.get());
        SetState(tsSaved);
    } catch (...) {
        FProgress = nullptr;
        Host().SetBusyCursor(false);
        throw;
    }
    FProgress = nullptr;
    Host().SetBusyCursor(false);
    return true;
}

void TMySQLTree::SaveProgress()
{
    if (FTreeView)
        for (TProjectTreeItem* node : FTreeView->AllItems())
            if (TSQLItem* it = node->Data(); it && it->ItemType() != itProject && it->ItemType() != itRecycleBin) {
                if (!it->PostedToDB())
                    it->UpdateItemInProjectDB();
                it->ApplyTmpScriptChanges();
            }
    DeletePendingFiles();
    // The backups in the Temp folders are what a reopening after a crash would
    // move back over the committed diagrams.
    DeleteFolderFiles(FlowchartTempFolder, nullptr);
    DeleteFolderFiles(CRUDTempFolder, nullptr);
    DeleteFolderFiles(CRUD2TempFolder, nullptr);
    DeleteFolderFiles(CallTreeTempFolder, nullptr);
    if (FAnalysisDatabase)
        FAnalysisDatabase->CommitProgress();
}

void TMySQLTree::SaveProjectTree(TProjectTreeView* view, IProjectProgress* progress)
{
    Host().SetAutosaveEnabled(false);
    if (UseTmpCommentsFile && QFileInfo::exists(FWorkDirectory + QStringLiteral("00000000.ucm.tmp"))) {
        UseTmpCommentsFile = false;
        const QString n = FWorkDirectory + QStringLiteral("00000000.ucm");
        bool moved = true;
        if (QFileInfo::exists(n)) {
            QFile::remove(n + QStringLiteral(".bak"));
            moved = QFile::rename(n, n + QStringLiteral(".bak"));
        }
        if (moved && QFile::rename(n + QStringLiteral(".tmp"), n))
            QFile::remove(n + QStringLiteral(".bak"));
        else if (!moved || QFileInfo::exists(n + QStringLiteral(".tmp")))
            AppMessageDlg(QStringLiteral("Cannot replace %1").arg(n), mtError, mbOKOnly);
    }
    const QList<TProjectTreeItem*> items = view ? view->AllItems() : QList<TProjectTreeItem*>();
    if (progress) {
        progress->SetMax(int(items.size()));
        progress->SetLabel(rtl::Format(QStringLiteral("%s      Items: %d"), {ProjectDisplayName(), int(items.size())}));
    }
    for (TProjectTreeItem* node : items) {
        if (TSQLItem* it = node->Data(); it && it->ItemType() != itProject && it->ItemType() != itRecycleBin) {
            if (it->RefreshStatus().SourceType == stDelete)
                it->RefreshStatus().SourceType = stNone;
            if (!it->PostedToDB())
                it->UpdateItemInProjectDB();
            it->ApplyTmpScriptChanges();
        }
        if (progress)
            progress->Step();
    }
    DeletePendingFiles();
    if (FAnalysisDatabase)
        FAnalysisDatabase->SaveProject();
    Host().SetAutosaveEnabled(true);
}

// --- the deletion queue ---------------------------------------------------------------

void TMySQLTree::AddFileToBeDeleted(const QString& fileName, int codeId, bool includeWorkingCopy)
{
    void* obj = reinterpret_cast<void*>(static_cast<quintptr>(quint32(codeId)));
    FDeletionQueue.addObject(fileName, obj);
    if (includeWorkingCopy)
        FDeletionQueue.addObject(fileName + QStringLiteral(".tmp"), obj);
}

void TMySQLTree::RemoveFromDeletionList(int codeId)
{
    void* obj = reinterpret_cast<void*>(static_cast<quintptr>(quint32(codeId)));
    for (int i = FDeletionQueue.count() - 1; i >= 0; --i)
        if (FDeletionQueue.objects(i) == obj)
            FDeletionQueue.remove(i);
}

void TMySQLTree::RemoveFromDeletionList(const QString& fileName)
{
    for (int i = 0; i < FDeletionQueue.count(); ++i)
        if (FDeletionQueue[i].compare(fileName, Qt::CaseInsensitive) == 0) {
            FDeletionQueue.remove(i);
            return;
        }
}

void TMySQLTree::DeletePendingFiles()
{
    for (int i = 0; i < FDeletionQueue.count(); ++i)
        if (QFileInfo::exists(FDeletionQueue[i]))
            QFile::remove(FDeletionQueue[i]);
    FDeletionQueue.clear();
}

void TMySQLTree::PrepareProjectFolders()
{
    const QString w = FWorkDirectory;
    FlowchartFolder = w + QStringLiteral("Flowchart/");
    FlowchartTempFolder = w + QStringLiteral("Flowchart/Temp/");
    CallTreeFolder = w + QStringLiteral("CallTree/");
    CallTreeTempFolder = w + QStringLiteral("CallTree/Temp/");
    CRUDFolder = w + QStringLiteral("CRUD/");
    CRUD2Folder = w + QStringLiteral("CRUD2/");
    CRUDTempFolder = w + QStringLiteral("CRUD/Temp/");
    CRUD2TempFolder = w + QStringLiteral("CRUD2/Temp/");
    PseudocodeFolder = w + QStringLiteral("Pseudocode/");
    for (const QString* f : {&FlowchartFolder, &FlowchartTempFolder, &CallTreeFolder, &CallTreeTempFolder, &CRUDFolder,
                             &CRUD2Folder, &CRUDTempFolder, &CRUD2TempFolder, &PseudocodeFolder})
        if (!QFileInfo(*f).isDir())
            QDir().mkpath(*f);
}

QString TMySQLTree::GetProjectLogsFolder() const
{
    return FWorkDirectory + QStringLiteral("Logs");
}

void TMySQLTree::DeleteFolderFiles(const QString& folder, IProjectProgress* progress)
{
    for (const QString& name : folderFiles(folder)) {
        QFile::remove(withDelimiter(folder) + name);
        if (progress) {
            progress->SetLabel(name);
            progress->Step();
        }
    }
}

void TMySQLTree::RestoreTempFiles()
{
    FDeletionQueue.clear();
    if (UseTmpCommentsFile && QFileInfo::exists(FWorkDirectory + QStringLiteral("00000000.ucm.tmp")))
        QFile::remove(FWorkDirectory + QStringLiteral("00000000.ucm.tmp"));
    const bool any = !folderFiles(FlowchartTempFolder).isEmpty() || !folderFiles(CRUDTempFolder).isEmpty() ||
                     !folderFiles(CRUD2TempFolder).isEmpty() || !folderFiles(CallTreeTempFolder).isEmpty();
    if (!any)
        return;
    const QString caption = PickLangText(QStringLiteral("Removing temporary files.../Удаление временных файлов.../"));
    std::unique_ptr<IProjectProgress> own;
    IProjectProgress* p = FProgress;
    if (p)
        p->SetCaption(caption);
    else {
        own = Host().ShowProgress(caption, ProjectDisplayName(), -1);
        p = own.get();
    }
    if (p) {
        p->SetPosition(0);
        p->SetLabel(PickLangText(QStringLiteral("Counting files.../Подсчет количества файлов.../")));
        p->SetMax(CountDiagramTempFiles());
    }
    MoveDiagramTempFiles(FlowchartTempFolder, FlowchartFolder, 0, p);
    MoveDiagramTempFiles(CRUDTempFolder, CRUDFolder, 2, p);
    MoveDiagramTempFiles(CRUD2TempFolder, CRUD2Folder, 3, p);
    MoveDiagramTempFiles(CallTreeTempFolder, CallTreeFolder, 1, p);
}

void TMySQLTree::MoveDiagramTempFiles(const QString& tempFolder, const QString& diagramFolder, int kind,
                                      IProjectProgress* progress)
{
    for (const QString& name : folderFiles(tempFolder)) {
        const QString target = withDelimiter(diagramFolder) + name;
        QFile::remove(target);
        if (QFile::rename(withDelimiter(tempFolder) + name, target)) {
            try {
                DeleteDiagramCompanionFiles(kind, target);
            } catch (const rtl::Exception&) {
                // An unreadable page keeps its companions.
            }
        }
        if (progress) {
            progress->SetLabel(name);
            progress->Step();
        }
    }
}

void TMySQLTree::DeleteDiagramCompanionFiles(int kind, const QString& pageFile)
{
    const QFileInfo fi(pageFile);
    if (fi.suffix().toUpper() != QLatin1String("HTML"))
        return;
    const QString stem = withDelimiter(fi.path()) + fi.completeBaseName();
    auto otherFormats = [&](int inUse, const QString& base) {
        for (int f = 0; f <= 2; ++f)
            if (f != inUse)
                QFile::remove(base + DiagramImageExt(f));
    };
    switch (kind) {
    case 0:
        otherFormats(DiagramImageFormat(pageFile), stem);
        break;
    case 1: {
        bool large = false;
        otherFormats(DiagramImageFormat(pageFile, &large), stem);
        if (!large)
            QFile::remove(stem + QStringLiteral("_l.gif"));
        break;
    }
    case 3: {
        rtl::StringList files;
        QString mainFile;
        int inUse = 0;
        ListCallTreePageFiles(pageFile, files, mainFile, &inUse);
        if (files.isEmpty())
            break;
        const QString folder = withDelimiter(fi.path());
        for (int i = 0; i + 1 < files.count(); ++i) {
            QString base = files[i];
            const int dot = base.lastIndexOf(QLatin1Char('.'));
            if (dot > 0)
                base = base.left(dot);
            otherFormats(inUse, folder + base);
        }
        if (mainFile.isEmpty())
            QFile::remove(folder + files[files.count() - 1]);
        break;
    }
    default:
        break;
    }
}

TSQLItem* TMySQLTree::IndexOf(int codeId, bool allowFolders) const
{
    if (codeId < 0 || !FTreeView)
        return nullptr;
    for (TProjectTreeItem* n : FTreeView->AllItems()) {
        TSQLItem* it = n->Data();
        if (!it || (!allowFolders && it->IsFolderType()))
            continue;
        if (it->CodeID() == codeId)
            return it;
    }
    return nullptr;
}

TProjectTreeItem* TMySQLTree::FindParentNodeByType(TProjectTreeItem* item, TSQLItemType type) const
{
    if (!item)
        return nullptr;
    for (TProjectTreeItem* p = item->Parent(); p; p = p->Parent()) {
        if (!p->Parent())
            return nullptr;
        if (p->Data() && p->Data()->ItemType() == type)
            return p;
    }
    return nullptr;
}

void TMySQLTree::LoadFromStream(QIODevice& stream)
{
    auto text256 = [&stream]() {
        QByteArray b = stream.read(256);
        const int zero = b.indexOf('\0');
        if (zero >= 0)
            b.truncate(zero);
        return QString::fromUtf8(b);
    };
    auto u32 = [&stream]() {
        const QByteArray b = stream.read(4);
        if (b.size() < 4)
            throw rtl::EFileError(QStringLiteral("Stream read error"));
        return quint32(quint8(b[0])) | quint32(quint8(b[1])) << 8 | quint32(quint8(b[2])) << 16 |
               quint32(quint8(b[3])) << 24;
    };
    FFileName = text256();
    SetWorkDirectory(text256());
    const QByteArray st = stream.read(1);
    if (st.size() < 1)
        throw rtl::EFileError(QStringLiteral("Stream read error"));
    SetState(TMySQLTreeState(quint8(st[0]) <= tsDirty ? quint8(st[0]) : quint8(tsDirty)));
    Version = u32();
    ProjectID = u32();
    TreeItemCount = u32();
    Spare1 = u32();
    Spare2 = u32();
}

} // namespace tw

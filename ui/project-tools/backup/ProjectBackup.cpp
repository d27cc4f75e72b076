#include "ui/project-tools/backup/ProjectBackup.h"

#include "app/AppFileRoutines.h"
#include "app/ProductInfo.h"
#include "app/ProgramSettings.h"
#include "common/AppMessages.h"
#include "common/LangText.h"
#include "common/ProtectPolicy.h"
#include "platform/files/Folders.h"
#include "platform/process/Processes.h"
#include "platform/registry/Registry.h"
#include "platform/sevenzip/SevenZip.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace tw {

namespace {

const QString kSettingsKey = QStringLiteral("\\Software\\Tarnwell\\ProjectBackup");
// Shorter than the policy allows, so no protected backup opens with it.
const QString kProbePassword = QStringLiteral("tw-probe");

const QString kFileNotFound = QStringLiteral("File %s not found/Файл %s не найден/");
const QString kCannotCreateFolder =
    QStringLiteral("Cannot create folder:\r\n\"%s\"\r\n%s/Ошибка создания папки:\r\n\"%s\"\r\n%s/");
const QString kCorrupted =
    QStringLiteral("The project backup file \"%s\" is corrupted!/Бэкап-файл проекта \"%s\" повреждён!");
const QString kInvalidPassword = QStringLiteral("Invalid password!/Неправильный пароль!");
const QString kBreakImport = QStringLiteral(
    "Are you sure you want to break this import?/Вы уверены что хотите прервать процесс импорта?/");
const QString kBreakExport = QStringLiteral(
    "Are you sure you want to break this export?/Вы уверены что хотите прервать процесс экспорта?/");

void showError(const QString& text)
{
    AppMessageDlg(text, mtError, mbOKOnly);
}

bool askYesNo(const QString& text)
{
    return AppMessageDlg(text, mtConfirmation, mbYesNo) == mrYes;
}

QString fmt(const QString& literal, const QVariantList& args)
{
    return PickLangTextFmt(literal, args);
}

QString lastErrorText(int err)
{
    return QString::fromLocal8Bit(std::strerror(err ? err : EIO));
}

// Creates the folder with its parents; false with errno's text in `error`.
bool makeFolder(const QString& folder, QString& error)
{
    errno = 0;
    if (QDir().mkpath(folder) && QFileInfo(folder).isDir())
        return true;
    error = lastErrorText(errno);
    return false;
}

bool reportFolderError(const QString& folder, const QString& error)
{
    showError(fmt(kCannotCreateFolder, {folder, error}));
    return false;
}

QString slashed(QString name)
{
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return name;
}

bool samePath(const QString& a, const QString& b)
{
    return !a.isEmpty() && QFileInfo(a).absoluteFilePath() == QFileInfo(b).absoluteFilePath();
}

QString baseNameOf(const QString& file)
{
    const QString name = QFileInfo(file).fileName();
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    return dot > 0 ? name.left(dot) : name;
}

// The project's database with its write-ahead log folded in, so that the
// backup holds every committed change.
void checkpointDatabase(const QString& file)
{
    if (!QFileInfo::exists(file + QStringLiteral("-wal")))
        return;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_busy_timeout(db, 500);
        sqlite3_exec(db, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr);
    }
    sqlite3_close(db);
}

void removeTree(const QString& path)
{
    QFileInfo fi(path);
    if (fi.isDir() && !fi.isSymLink())
        QDir(path).removeRecursively();
    else if (fi.exists() || fi.isSymLink())
        QFile::remove(path);
}

// The parts of a project a backup holds, in the order both ways walk them:
// the progress text, the folder below the work folder, and whether it is chosen.
struct ContentStep {
    QString text, sub;
    bool on;
};

QList<ContentStep> contentSteps(bool cruds, bool flowcharts, bool callTrees)
{
    return {
        {QStringLiteral("project files"), QString(), true},
        {QStringLiteral("Pseudocode"), QStringLiteral("Pseudocode/"), true},
        {PickLangText(QStringLiteral("CRUD matrices/CRUD матрицы/")), QStringLiteral("CRUD/"), cruds},
        {QStringLiteral("CRUD2 matrices"), QStringLiteral("CRUD2/"), cruds},
        {QStringLiteral("flowcharts"), QStringLiteral("Flowchart/"), flowcharts},
        {QStringLiteral("call trees"), QStringLiteral("CallTree/"), callTrees},
    };
}

} // namespace

QString NormalizeBackupFolder(const QString& path)
{
    QString t = path.trimmed();
    if (t.size() >= 2 && t.startsWith(QLatin1Char('"')) && t.endsWith(QLatin1Char('"')))
        t = t.mid(1, t.size() - 2);
    t = ExpandEnvironmentVars(t);
    if (!t.isEmpty() && !t.endsWith(QLatin1Char('/')))
        t += QLatin1Char('/');
    return t;
}

bool HasInvalidFileNameChars(const QString& name)
{
    static const QString bad = QStringLiteral("/\\?%*:|=\"<>");
    for (QChar c : name)
        if (bad.contains(c) || c.unicode() < 32)
            return true;
    return false;
}

bool IsSafeBackupMemberPath(const QString& path)
{
    const QString p = slashed(path);
    if (p.isEmpty() || p.startsWith(QLatin1Char('/')) || (p.size() >= 2 && p[1] == QLatin1Char(':')))
        return false;
    for (const QString& part : p.split(QLatin1Char('/')))
        if (part == QLatin1String(".."))
            return false;
    return true;
}

QString BackupFilesFilterName()
{
    QString major = QString::number(ExeVersion().Major);
    return fmt(QStringLiteral("Tarnwell %s project backup files/Бэкапы проектов Tarnwell %s/"), {major});
}

bool SendFileByMail(const QString& file)
{
    const platform::ProcessRun run = platform::RunProgramAndWaitFor(
        QStringLiteral("xdg-email"), {QStringLiteral("--utf8"), QStringLiteral("--attach"), file}, 60000);
    return run.started && !run.timedOut && run.exitCode == 0;
}

// ---- the model ------------------------------------------------------------

TProjectBackupModel::TProjectBackupModel(int mode, TBackupHost host, IBackupProgress* progress)
    : FMode(mode), FHost(std::move(host)), FProgress(progress)
{
}

TProjectBackupModel::~TProjectBackupModel()
{
    if (!FPrivateFolder.isEmpty())
        QDir(FPrivateFolder).removeRecursively();
}

QString TProjectBackupModel::privateFolder()
{
    if (!FPrivateFolder.isEmpty() && QFileInfo(FPrivateFolder).isDir())
        return FPrivateFolder;
    QString base = tw::PrivateTempFolder();
    if (base.isEmpty())
        base = QDir::tempPath();
    QByteArray tmpl = QFile::encodeName(QDir(base).filePath(QStringLiteral("TBK_XXXXXX")));
    // mkdtemp makes the folder 0700 under a name nobody can foresee.
    if (!::mkdtemp(tmpl.data()))
        return {};
    FPrivateFolder = QFile::decodeName(tmpl);
    return FPrivateFolder;
}

void TProjectBackupModel::FormCreate()
{
    BackupFolderName = ExportFolder;
    reg::Registry r;
    if (r.OpenKeyReadOnly(kSettingsKey)) {
        const bool create = !IsRestore();
        auto readBool = [&](const char* name, bool& v) {
            if (r.ValueExists(QString::fromLatin1(name)))
                v = r.ReadBool(QString::fromLatin1(name));
        };
        if (create) {
            readBool("CRUDs", CRUDs);
            readBool("Flowcharts", Flowcharts);
            readBool("CallTrees", CallTrees);
        }
        if (FMode == bmCreate)
            readBool("SendMailAfterCreation", SendMailAfterCreation);
        if (r.ValueExists(QStringLiteral("BackupFolderName")))
            BackupFolderName = r.ReadString(QStringLiteral("BackupFolderName"));
        r.CloseKey();
    }
    if (IsRestore()) {
        CRUDs = Flowcharts = CallTrees = false;
        CRUDsEnabled = FlowchartsEnabled = CallTreesEnabled = false;
        PasswordEnabled = false;
    }
    if (FMode == bmEmail)
        SendMailAfterCreation = true;
    RecentEnabled = !FHost.RecentProjects.isEmpty();
    if (!IsRestore()) {
        if (!RecentEnabled) {
            ProjectChoice = pcFileSystem;
        } else {
            ProjectChoice = pcRecent;
            RecentText = FHost.RecentProjects.contains(FHost.MainWindowProject) ? FHost.MainWindowProject
                                                                                : FHost.RecentProjects.first();
        }
    }
    ChangeBackupFileName();
}

void TProjectBackupModel::SaveSettings()
{
    reg::Registry r;
    if (!r.OpenKey(kSettingsKey, true))
        return;
    if (!IsRestore()) {
        r.WriteBool(QStringLiteral("CRUDs"), CRUDs);
        r.WriteBool(QStringLiteral("Flowcharts"), Flowcharts);
        r.WriteBool(QStringLiteral("CallTrees"), CallTrees);
    }
    if (FMode == bmCreate)
        r.WriteBool(QStringLiteral("SendMailAfterCreation"), SendMailAfterCreation);
    r.WriteString(QStringLiteral("BackupFolderName"), BackupFolderName);
    r.CloseKey();
}

QString TProjectBackupModel::SourceProjectFileName() const
{
    return ProjectChoice == pcRecent ? RecentText : ExportProjectName;
}

QString TProjectBackupModel::TargetProjectFileName() const
{
    switch (ProjectChoice) {
    case pcRecent:
        return RecentText;
    case pcFileSystem:
        return ExportProjectName;
    case pcNewProject: {
        if (NewProjectName.trimmed().isEmpty())
            return {};
        QString name = NewProjectName.trimmed();
        if (name.endsWith(QLatin1String(".tpj"), Qt::CaseInsensitive))
            name.chop(4);
        return NormalizeBackupFolder(NewProjectFolder) + name + QStringLiteral(".tpj");
    }
    default:
        return {};
    }
}

QString TProjectBackupModel::DefaultBackupFileName()
{
    FProjectFullName = SourceProjectFileName();
    FProjectDisplayName = FProjectFullName.isEmpty() ? QString() : baseNameOf(FProjectFullName);
    const QString name = FProjectDisplayName.isEmpty() ? QStringLiteral("TarnwellProjectBackup") : FProjectDisplayName;
    return name + QDateTime::currentDateTime().toString(QStringLiteral("_yyyyMMdd_HHmm")) + QStringLiteral(".tbk");
}

void TProjectBackupModel::ChangeBackupFileName()
{
    if (IsRestore())
        FProjectFullName = TargetProjectFileName();
    else
        BackupFileName = DefaultBackupFileName();
}

void TProjectBackupModel::UpdateActions()
{
    if (ProjectChoice == pcRecent || ProjectChoice == pcFileSystem || ProjectChoice == pcNewProject) {
        if (IsRestore())
            FProjectFullName = TargetProjectFileName();
        else
            FProjectFullName = SourceProjectFileName();
    }
}

bool TProjectBackupModel::ExportEnabled() const
{
    const bool project = (ProjectChoice == pcRecent && !RecentText.isEmpty()) ||
                         (ProjectChoice == pcFileSystem && !ExportProjectName.isEmpty());
    return project && !BackupFolderName.trimmed().isEmpty() && !BackupFileName.trimmed().isEmpty();
}

bool TProjectBackupModel::ImportEnabled() const
{
    return !FRestoreProjectNameWithExt.isEmpty() && !TargetProjectFileName().isEmpty();
}

bool TProjectBackupModel::EnterPasswordMark() const
{
    QString error;
    if (IsRestore())
        return TProtectPolicy::CheckPassword(Password, error);
    return PasswordOn && TProtectPolicy::CheckPassword(Password, error);
}

bool TProjectBackupModel::RetypePasswordMark() const
{
    return !IsRestore() && EnterPasswordMark() && RetypePassword == Password;
}

bool TProjectBackupModel::ValidateBackupPassword(const QString& password, const QString& retyped)
{
    QString error;
    if (!TProtectPolicy::CheckPassword(password, error)) {
        showError(error);
        return false;
    }
    if (retyped != password) {
        showError(PickLangText(QStringLiteral(
            "<html>The password you entered in the \"Retype password\" field is not same as in the \"Password\" "
            "field. Please retype the password correctly.</html>\t")));
        return false;
    }
    return true;
}

bool TProjectBackupModel::progressCallback(int percent, bool restore)
{
    if (!FProgress || !FProgressOpen)
        return true;
    if (!FBroken && FProgress->BreakPressed()) {
        if (askYesNo(PickLangText(restore ? kBreakImport : kBreakExport)))
            FBroken = true;
        else
            FProgress->ClearBreak();
    }
    if (FBroken) {
        FProgress->SetCaption(PickLangText(QStringLiteral("Breaking.../Прерывание.../")));
        return false;
    }
    // The program reports percentages: the total is 100.
    FProgressMax = 100;
    FProgress->SetMax(100);
    FProgress->SetPosition(percent);
    QCoreApplication::processEvents();
    return true;
}

bool TProjectBackupModel::addFolder(QStringList& members, const QString& baseFolder, const QString& folder)
{
    if (!QFileInfo(folder).isDir())
        return false;
    QDir dir(folder);
    const QFileInfoList files = dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    const QDir base(baseFolder);
    for (const QFileInfo& f : files) {
        if (f.isSymLink())
            continue; // a link's target is no part of the project
        members << base.relativeFilePath(f.absoluteFilePath());
    }
    return true;
}

bool TProjectBackupModel::aExportExecute()
{
    FOpenRequested = false;
    FLastBackupFile.clear();
    const QString project = FProjectFullName;
    if (project.isEmpty() || !QFileInfo(project).isFile()) {
        showError(fmt(kFileNotFound, {project}));
        return false;
    }
    const bool isOpen = FHost.OpenProjectFile && samePath(FHost.OpenProjectFile(), project);
    if (isOpen && FHost.OpenProjectSaved && !FHost.OpenProjectSaved()) {
        ++AutosaveSuspendCount;
        const bool save = askYesNo(fmt(QStringLiteral("Project \"%s\" has been changed. You must save changes before "
                                                      "backup. Save changes?/Проект \"%s\" изменен и дожен быть "
                                                      "сохранен перед созданием бэкапа. Сохранить проект?/"),
                                       {FProjectDisplayName}));
        --AutosaveSuspendCount;
        if (!save)
            return false;
        if (FHost.SaveOpenProject && !FHost.SaveOpenProject())
            return false;
    }
    const QString folder = NormalizeBackupFolder(BackupFolderName);
    QString error;
    if (!makeFolder(folder, error))
        return reportFolderError(folder, error);
    const QString typed = BackupFileName.trimmed();
    if (typed.isEmpty() || HasInvalidFileNameChars(typed)) {
        showError(fmt(QStringLiteral("The project backup file name must not contain the following characters: / \\ ? "
                                     "%% * : | = \" < >\tНаименование бэкап-файла проекта не должно содержать "
                                     "следующих символов: / \\ ? %% * : | = \" < >\t"),
                      {}));
        return false;
    }
    const int dot = typed.lastIndexOf(QLatin1Char('.'));
    const QString backupFile = folder + (dot > 0 ? typed.left(dot) : typed) + QStringLiteral(".tbk");
    if (QFileInfo::exists(backupFile) &&
        !askYesNo(fmt(QStringLiteral("File \"%s\" already exists. Overwrite?/Файл \"%s\" уже существует. "
                                     "Перезаписать?/"),
                      {backupFile})))
        return false;
    if (PasswordOn && !ValidateBackupPassword(Password, RetypePassword))
        return false;

    const QFileInfo projectInfo(project);
    const QString baseFolder = projectInfo.absolutePath();
    const QString name = baseNameOf(project);
    const QString workFolder = QDir(baseFolder).filePath(name) + QLatin1Char('/');
    QStringList members = {projectInfo.fileName()};
    if (FProgress) {
        FProgress->Open(FProjectDisplayName + QLatin1Char(' '), PickLangText(QStringLiteral("Preparing...")), 1);
        FProgressOpen = true;
    }
    auto closeProgress = [&] {
        if (FProgress && FProgressOpen)
            FProgress->Close();
        FProgressOpen = false;
    };
    const QList<ContentStep> steps = contentSteps(CRUDs, Flowcharts, CallTrees);
    for (const ContentStep& s : steps) {
        if (!s.on || !QFileInfo(workFolder + s.sub).isDir())
            continue;
        if (FProgress) {
            FProgress->SetLabel(fmt(QStringLiteral("Preparing for backup %s.../Подготовка к резервному копированию "
                                                   "%s.../"),
                                    {s.text}));
            FProgress->SetPosition(0);
        }
        addFolder(members, baseFolder, workFolder + s.sub);
    }
    if (FProgress) {
        FProgress->SetLabel(fmt(QStringLiteral("Backup %s.../Резервное копирование %s.../"), {FProjectDisplayName}));
        FProgress->SetPosition(0);
    }
    const QString priv = privateFolder();
    if (priv.isEmpty()) {
        closeProgress();
        return reportFolderError(QDir::tempPath(), lastErrorText(errno));
    }
    const QString tempArchive = QDir(priv).filePath(QStringLiteral("TBK_backup.tbk"));
    QFile::remove(tempArchive);
    FBroken = false;
    // The open project's database is closed while the archive is written;
    // any other project's write-ahead log is folded into its file first.
    if (isOpen && FHost.CloseOpenDatabase)
        FHost.CloseOpenDatabase();
    else
        checkpointDatabase(project);
    const platform::SevenZipResult r = platform::TSevenZip::Create(
        tempArchive, baseFolder, members, PasswordOn ? Password : QString(),
        [this](int percent) { return progressCallback(percent, false); });
    if (isOpen && FHost.ReopenOpenDatabase)
        FHost.ReopenOpenDatabase();
    if (!r.Ok) {
        QFile::remove(tempArchive);
        closeProgress();
        if (!FBroken && !r.Broken)
            showError(r.Error.isEmpty() ? QStringLiteral("The backup could not be written.") : r.Error);
        return false;
    }
    QFile::remove(backupFile);
    const bool copied = QFile::copy(tempArchive, backupFile);
    QFile::remove(tempArchive);
    closeProgress();
    if (!copied) {
        showError(fmt(QStringLiteral("Cannot create file \"%s\"./Невозможно создать файл \"%s\"./"), {backupFile}));
        return false;
    }
    FLastBackupFile = backupFile;
    if (SendMailAfterCreation) {
        const bool sent = FHost.SendMail ? FHost.SendMail(backupFile) : SendFileByMail(backupFile);
        if (sent)
            AppMessageDlg(fmt(QStringLiteral("The project \"%s\" was backed up successfully and sent by email./Бэкап "
                                             "проекта \"%s\" создан и отправлены по email./"),
                              {FProjectDisplayName}),
                          mtInformation, mbOKOnly);
        else
            AppMessageDlg(fmt(QStringLiteral("Cannot connect with your email client. The project \"%s\" was backed up "
                                             "successfully, but not sent by email./Невозможно соединиться с вашим "
                                             "email клиентом.Бэкап проекта \"%s\" создан но не отправлен по Email./"),
                              {FProjectDisplayName}),
                          mtWarning, mbOKOnly);
    } else {
        AppMessageDlg(fmt(QStringLiteral("The project \"%s\" was backed up successfully./Бэкап проекта \"%s\" создан./"),
                          {FProjectDisplayName}),
                      mtInformation, mbOKOnly);
    }
    return true;
}

QString TProjectBackupModel::FindProjectFileName(const QStringList& names)
{
    const int i = FindProjectFileIndex(names);
    return i < 0 ? QString() : names[i];
}

int TProjectBackupModel::FindProjectFileIndex(const QStringList& names)
{
    for (int i = 0; i < names.size(); ++i) {
        const QString& n = names[i];
        if (n.contains(QLatin1String(".tpj")) && !n.contains(QLatin1Char('\\')) && !n.contains(QLatin1Char('/')))
            return i;
    }
    return -1;
}

bool TProjectBackupModel::ArchiveHasFolder(const QStringList& names, const QString& projectName, const QString& folder)
{
    const QString needle = projectName + QLatin1Char('/') + folder + QLatin1Char('/');
    for (const QString& n : names)
        if (slashed(n).contains(needle, Qt::CaseInsensitive))
            return true;
    return false;
}

namespace {

// The member names, a folder as an empty name; false when a member is a
// link or its path leaves the folder it is extracted to.
bool listMembers(const QString& archive, QStringList& names, QList<platform::SevenZipMember>& members)
{
    names.clear();
    const platform::SevenZipResult r = platform::TSevenZip::List(archive, members);
    if (!r.Ok)
        return false;
    for (const platform::SevenZipMember& m : members) {
        if (m.IsLink || !IsSafeBackupMemberPath(m.Path))
            return false;
        names << (m.IsFolder ? QString() : m.Path);
    }
    return true;
}

} // namespace

bool TProjectBackupModel::TestArchivePassword(const QString& archive, const QString& password, bool showErrors)
{
    QStringList names;
    QList<platform::SevenZipMember> members;
    if (!listMembers(archive, names, members))
        return false;
    QString first;
    for (const QString& n : names)
        if (!n.isEmpty()) {
            first = n;
            break;
        }
    if (first.isEmpty())
        return true;
    const platform::SevenZipResult r = platform::TSevenZip::Test(archive, first, password);
    if (r.Ok)
        return true;
    if (showErrors)
        showError(r.WrongPassword ? PickLangText(kInvalidPassword) : r.Error);
    return false;
}

bool TProjectBackupModel::aAfterSelectBackupFileNameExecute()
{
    const QString archive = NormalizeBackupFolder(BackupFolderName) + BackupFileName;
    if (BackupFileName.isEmpty() || !QFileInfo(archive).isFile()) {
        showError(fmt(kFileNotFound, {archive}));
        return false;
    }
    FRestoreProjectNameWithExt.clear();
    FRestoreProjectDisplayName.clear();
    QStringList names;
    QList<platform::SevenZipMember> members;
    const bool listed = listMembers(archive, names, members);
    const int index = listed ? FindProjectFileIndex(names) : -1;
    if (index < 0) {
        showError(fmt(kCorrupted, {QFileInfo(archive).fileName()}));
        return false;
    }
    PasswordEnabled = !TestArchivePassword(archive, kProbePassword, false);
    FRestoreProjectNameWithExt = names[index];
    FRestoreProjectDisplayName = baseNameOf(FRestoreProjectNameWithExt);
    FDefaultRestoreProjectFullName = ProjectLocationFolder + FRestoreProjectNameWithExt;
    const bool crud = ArchiveHasFolder(names, FRestoreProjectDisplayName, QStringLiteral("CRUD")) ||
                      ArchiveHasFolder(names, FRestoreProjectDisplayName, QStringLiteral("CRUD2"));
    const bool flow = ArchiveHasFolder(names, FRestoreProjectDisplayName, QStringLiteral("Flowchart"));
    const bool calls = ArchiveHasFolder(names, FRestoreProjectDisplayName, QStringLiteral("CallTree"));
    CRUDs = CRUDsEnabled = crud;
    Flowcharts = FlowchartsEnabled = flow;
    CallTrees = CallTreesEnabled = calls;
    RecentEnabled = !FHost.RecentProjects.isEmpty();
    if (RecentEnabled) {
        if (FHost.RecentProjects.contains(FHost.MainWindowProject))
            RecentText = FHost.MainWindowProject;
        else if (FHost.RecentProjects.contains(FDefaultRestoreProjectFullName))
            RecentText = FDefaultRestoreProjectFullName;
        else
            RecentText = FHost.RecentProjects.first();
    }
    if (QFileInfo::exists(FDefaultRestoreProjectFullName))
        ExportProjectName = FDefaultRestoreProjectFullName;
    ProjectChoice = pcNewProject;
    NewProjectFolder = ProjectLocationFolder;
    NewProjectName = baseNameOf(archive);
    FProjectFullName = TargetProjectFileName();
    return true;
}

bool TProjectBackupModel::restoreFolder(const QString& text, const QString& memberFolder, QStringList& members,
                                        const QString& archive, const QString& password,
                                        const QString& tempProjectFolder, const QString& targetName)
{
    FBroken = false;
    // Only the leading project name maps to the target's: a project named
    // like one of its content folders keeps its pages where they belong.
    const QString prefix = FRestoreProjectDisplayName + QLatin1Char('/');
    const QString sub = memberFolder.mid(prefix.size());
    const QString targetFolder = tempProjectFolder + targetName + QLatin1Char('/') + sub;
    QString error;
    if (!makeFolder(targetFolder, error)) {
        reportFolderError(targetFolder, error);
        return false;
    }
    if (FProgress) {
        FProgress->SetLabel(
            fmt(QStringLiteral("Preparing for restore %s.../Подготовка к восстановлению %s.../"), {text}));
        FProgress->SetPosition(0);
    }
    QStringList taken, targets;
    for (int i = 0; i < members.size(); ++i) {
        if (FProgress && FProgress->BreakPressed()) {
            if (askYesNo(PickLangText(kBreakImport))) {
                FBroken = true;
                return false;
            }
            FProgress->ClearBreak();
        }
        const QString name = slashed(members[i]);
        if (name.isEmpty() || !name.startsWith(memberFolder, Qt::CaseInsensitive))
            continue;
        const QString rest = name.mid(memberFolder.size());
        if (rest.isEmpty() || HasInvalidFileNameChars(rest))
            continue;
        taken << members[i];
        targets << targetFolder + rest;
        members[i] = targetFolder + rest;
    }
    if (taken.isEmpty())
        return true;
    if (FProgress) {
        FProgress->SetLabel(fmt(QStringLiteral("Restoring %s.../Восстановление %s.../"), {text}));
        FProgress->SetPosition(0);
    }
    const QString extractDir = QDir(privateFolder()).filePath(QStringLiteral("x"));
    QDir(extractDir).removeRecursively();
    const platform::SevenZipResult r = platform::TSevenZip::Extract(
        archive, extractDir, taken, password, [this](int percent) { return progressCallback(percent, true); });
    if (!r.Ok) {
        QDir(extractDir).removeRecursively();
        if (!FBroken && !r.Broken)
            showError(r.WrongPassword ? PickLangText(kInvalidPassword) : r.Error);
        return false;
    }
    // The program may end before it reports again: a break pressed at its last
    // report still stops the restore before anything is moved in.
    if (!progressCallback(100, true)) {
        QDir(extractDir).removeRecursively();
        return false;
    }
    for (int i = 0; i < taken.size(); ++i) {
        QString from = QDir(extractDir).filePath(taken[i]);
        if (!QFileInfo::exists(from))
            from = QDir(extractDir).filePath(slashed(taken[i]));
        QFile::remove(targets[i]);
        if (!QFile::rename(from, targets[i])) {
            QDir(extractDir).removeRecursively();
            showError(fmt(QStringLiteral("Cannot create file \"%s\"./Невозможно создать файл \"%s\"./"), {targets[i]}));
            return false;
        }
    }
    QDir(extractDir).removeRecursively();
    return true;
}

namespace {

struct MoveLog {
    QStringList movedIn; // target paths, for the way back
};

bool moveRestoredFiles(const QString& text, const QString& source, const QString& target, IBackupProgress* progress,
                       bool& broken, MoveLog& log)
{
    QString error;
    if (!makeFolder(target, error))
        return reportFolderError(target, error);
    QDir src(source);
    const QFileInfoList entries = src.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    if (progress) {
        progress->SetLabel(fmt(QStringLiteral("Preparing for copy %s.../Подготовка к копированию %s.../"), {text}));
        int files = 0;
        for (const QFileInfo& e : entries)
            files += e.isFile() ? 1 : 0;
        progress->SetLabel(fmt(QStringLiteral("Copying %s.../Копирование %s.../"), {text}));
        progress->SetMax(qMax(1, files));
        progress->SetPosition(0);
    }
    int done = 0;
    for (const QFileInfo& e : entries) {
        if (progress && progress->BreakPressed()) {
            if (askYesNo(PickLangText(kBreakImport))) {
                broken = true;
                return false;
            }
            progress->ClearBreak();
        }
        const QString to = QDir(target).filePath(e.fileName());
        if (e.isDir()) {
            const bool existed = QFileInfo(to).isDir();
            if (!existed)
                log.movedIn << to;
            if (!moveRestoredFiles(text, e.absoluteFilePath(), to, progress, broken, log))
                return false;
            continue;
        }
        QFile::remove(to);
        if (!QFile::rename(e.absoluteFilePath(), to)) {
            showError(fmt(QStringLiteral("Cannot move file \"%s\" to \"%s\"./Невозможно переместить файл \"%s\" в "
                                         "\"%s\"./"),
                          {e.absoluteFilePath(), to}));
            return false;
        }
        log.movedIn << to;
        if (progress)
            progress->SetPosition(++done);
    }
    return true;
}

} // namespace

bool TProjectBackupModel::swapIntoPlace(const QString& tempProjectFolder, const QString& targetFile)
{
    const QFileInfo ti(targetFile);
    const QString targetDir = ti.absolutePath();
    const QString name = baseNameOf(targetFile);
    QString error;
    if (!makeFolder(targetDir, error))
        return reportFolderError(targetDir, error);
    // The old project goes aside first and comes back when the new copy
    // cannot be moved in: the user never ends up without a project.
    QByteArray tmpl = QFile::encodeName(QDir(targetDir).filePath(QStringLiteral(".restore-XXXXXX")));
    if (!::mkdtemp(tmpl.data()))
        return reportFolderError(targetDir, lastErrorText(errno));
    const QString aside = QFile::decodeName(tmpl);
    const QStringList oldParts = {ti.fileName(),
                                  ti.fileName() + QStringLiteral("-wal"),
                                  ti.fileName() + QStringLiteral("-shm"),
                                  ti.fileName() + QStringLiteral("-journal"),
                                  name};
    QStringList movedAside;
    auto putBack = [&] {
        for (const QString& part : movedAside)
            QFile::rename(QDir(aside).filePath(part), QDir(targetDir).filePath(part)) ||
                QDir().rename(QDir(aside).filePath(part), QDir(targetDir).filePath(part));
        QDir(aside).removeRecursively();
    };
    for (const QString& part : oldParts) {
        const QString path = QDir(targetDir).filePath(part);
        if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink())
            continue;
        if (!QDir().rename(path, QDir(aside).filePath(part))) {
            putBack();
            showError(fmt(QStringLiteral("Cannot move file \"%s\" to \"%s\"./Невозможно переместить файл \"%s\" в "
                                         "\"%s\"./"),
                          {path, aside}));
            return false;
        }
        movedAside << part;
    }
    MoveLog log;
    bool broken = false;
    if (!moveRestoredFiles(PickLangText(QStringLiteral("project files")), tempProjectFolder, targetDir, FProgress,
                           broken, log)) {
        for (auto it = log.movedIn.crbegin(); it != log.movedIn.crend(); ++it)
            removeTree(*it);
        putBack();
        FBroken = broken;
        return false;
    }
    QDir(aside).removeRecursively();
    return true;
}

bool TProjectBackupModel::aImportExecute()
{
    FOpenRequested = false;
    const QString archive = NormalizeBackupFolder(BackupFolderName) + BackupFileName;
    if (BackupFileName.isEmpty() || !QFileInfo(archive).isFile()) {
        showError(fmt(kFileNotFound, {archive}));
        return false;
    }
    FProjectFullName = TargetProjectFileName();
    const QString target = FProjectFullName;
    FProjectDisplayName = baseNameOf(target);
    if (target.isEmpty() || HasInvalidFileNameChars(FProjectDisplayName.trimmed())) {
        showError(fmt(QStringLiteral("Cannot rename project to \"%s\". The project file name must not contain the "
                                     "following characters: / \\ ? %% * : | = \" < >\tНе удалось переименовать проект "
                                     "в \"%s\". Наименование файла проекта не должно содержать следующих символов: / "
                                     "\\ ? %% * : | = \" < >\t"),
                      {FProjectDisplayName}));
        return false;
    }
    if (PasswordEnabled && Password.isEmpty()) {
        showError(PickLangText(QStringLiteral("Password cannot be empty./Пароль не может быть пустым./")));
        return false;
    }
    QStringList names;
    QList<platform::SevenZipMember> members;
    const bool listed = listMembers(archive, names, members);
    const int index = listed ? FindProjectFileIndex(names) : -1;
    if (index < 0) {
        showError(fmt(kCorrupted, {QFileInfo(archive).fileName()}));
        return false;
    }
    const QString password = PasswordEnabled ? Password : QString();
    if (!TestArchivePassword(archive, PasswordEnabled ? Password : kProbePassword, true))
        return false;
    FRestoreProjectNameWithExt = names[index];
    FRestoreProjectDisplayName = baseNameOf(FRestoreProjectNameWithExt);
    const QString targetName = FProjectDisplayName;
    const QString targetDir = QFileInfo(target).absolutePath();

    if (QFileInfo::exists(target)) {
        QString question =
            ProjectChoice == pcNewProject
                ? PickLangText(QStringLiteral(
                      "<html><p>The project\"%s\" already exists. Do you want to replace it with a backup project "
                      "\"%s\"?</p><p>Path: %s</p>\t<html>Проект <b><font size=\"+1\">%s<\\font><\\b> существует. "
                      "<b>Заменить<\\b> восстанавливаемым проектом <b><font size=\"+1\">%s<\\font><\\b><br><br>Путь: "
                      "%s\t"))
                : PickLangText(QStringLiteral(
                      "<html><p>The existing project \"%s\" will be overwritten by the backup project \"%s\".</p><p>Do "
                      "you really want to continue?</p><p>Path: %s</p>\t<html>Существующий проект <b><font "
                      "size=\"+1\">%s<\\font><\\b> будет <b>перезаписан<\\b> восстанавливаемым проектом <b><font "
                      "size=\"+1\">%s<\\font><\\b><br>Вы хотите продолжить?<br><br>Путь: %s\t"));
        question.replace(QLatin1Char('\\'), QLatin1Char('/'));
        question.replace(QStringLiteral("%s"), QStringLiteral("\x01"));
        const QStringList values = {targetName, FRestoreProjectDisplayName, targetDir};
        for (const QString& v : values)
            question.replace(question.indexOf(QChar(1)), 1, v);
        if (!askYesNo(question))
            return false;
        if (askYesNo(PickLangText(QStringLiteral("<html><p>Do you want to cancel the operation?</p>\t<html>Вы хотите "
                                                 "<b>отменить операцию<\\b>?\t"))
                         .replace(QLatin1Char('\\'), QLatin1Char('/'))))
            return false;
    }
    if (FHost.OpenProjectFile && samePath(FHost.OpenProjectFile(), target)) {
        ++AutosaveSuspendCount;
        const bool close = askYesNo(fmt(QStringLiteral("Project \"%s\" must be closed before restore. Close project?/"
                                                       "Проект  \"%s\" дожен быть закрыт перед восстановлением. "
                                                       "Закрыть проект?/"),
                                        {targetName}));
        if (close && FHost.CloseOpenProject)
            FHost.CloseOpenProject();
        --AutosaveSuspendCount;
        if (!close)
            return false;
    }
    CRUDs = CRUDs && (ArchiveHasFolder(names, FRestoreProjectDisplayName, QStringLiteral("CRUD")) ||
                      ArchiveHasFolder(names, FRestoreProjectDisplayName, QStringLiteral("CRUD2")));
    Flowcharts = Flowcharts && ArchiveHasFolder(names, FRestoreProjectDisplayName, QStringLiteral("Flowchart"));
    CallTrees = CallTrees && ArchiveHasFolder(names, FRestoreProjectDisplayName, QStringLiteral("CallTree"));

    const QString priv = privateFolder();
    QString error;
    if (priv.isEmpty())
        return reportFolderError(QDir::tempPath(), lastErrorText(errno));
    const QString tempProjectFolder = priv + QLatin1Char('/') + targetName + QLatin1Char('/');
    if (!makeFolder(tempProjectFolder, error))
        return reportFolderError(tempProjectFolder, error);
    auto dropTemp = [&] { QDir(tempProjectFolder).removeRecursively(); };
    auto closeProgress = [&] {
        if (FProgress && FProgressOpen)
            FProgress->Close();
        FProgressOpen = false;
    };
    // The project file first.
    {
        const QString extractDir = QDir(priv).filePath(QStringLiteral("x"));
        QDir(extractDir).removeRecursively();
        const platform::SevenZipResult r =
            platform::TSevenZip::Extract(archive, extractDir, {names[index]}, password, {});
        const QString tempProjectFile = tempProjectFolder + targetName + QStringLiteral(".tpj");
        if (!r.Ok || !QFile::rename(QDir(extractDir).filePath(names[index]), tempProjectFile)) {
            QDir(extractDir).removeRecursively();
            dropTemp();
            showError(r.WrongPassword ? PickLangText(kInvalidPassword)
                                      : (r.Error.isEmpty() ? fmt(kCorrupted, {QFileInfo(archive).fileName()}) : r.Error));
            return false;
        }
        QDir(extractDir).removeRecursively();
    }
    if (FProgress) {
        FProgress->Open(targetName + QLatin1Char(' '), PickLangText(QStringLiteral("Preparing...")), 1);
        FProgressOpen = true;
    }
    const QList<ContentStep> steps = contentSteps(CRUDs, Flowcharts, CallTrees);
    for (const ContentStep& s : steps) {
        if (!s.on)
            continue;
        if (!restoreFolder(s.text, FRestoreProjectDisplayName + QLatin1Char('/') + s.sub, names, archive, password,
                           tempProjectFolder, targetName) ||
            FBroken) {
            dropTemp();
            closeProgress();
            return false;
        }
    }
    if (!swapIntoPlace(tempProjectFolder, target)) {
        closeProgress();
        dropTemp();
        return false;
    }
    closeProgress();
    dropTemp();
    if (askYesNo(fmt(QStringLiteral("Project \"%s\" was restored successfully. Open project?/Бэкап восстановлен в "
                                    "проект \"%s\". Открыть проект?/"),
                     {targetName}))) {
        FOpenRequested = true;
        if (FHost.OpenProject)
            FHost.OpenProject(target);
    }
    return true;
}

void TProjectBackupModel::AfterClose()
{
    if (!IsRestore())
        return;
    const QString folder = NormalizeBackupFolder(NewProjectFolder);
    if (folder.isEmpty() || folder.compare(NormalizeBackupFolder(ProjectLocationFolder), Qt::CaseInsensitive) == 0)
        return;
    if (!askYesNo(fmt(QStringLiteral("Do you want to change Project Location Folder from \r\"%s\"\rto\r\"%s\" ?/Вы "
                                     "хотити изменить каталог Проектов с\r\"%s\"\rна\r\"%s\" ?/"),
                      {ProjectLocationFolder, folder})))
        return;
    QString error;
    if (!makeFolder(folder, error)) {
        showError(fmt(QStringLiteral("Project location folder \"%s\" cannot be created and will be not changed./Папка "
                                     "расположения проектов \"%s\" не может быть создана и изменена./"),
                      {folder}));
        return;
    }
    ProjectLocationFolder = folder;
    reg::Registry r;
    if (r.OpenKey(kProductRootKey, true)) {
        r.WriteString(QStringLiteral("Project Location Folder"), ProjectLocationFolder);
        r.CloseKey();
    }
    if (FHost.RefreshProjectList)
        FHost.RefreshProjectList();
}

} // namespace tw

#pragma once
// Project backup and restore: the state of the backup dialog and the three
// operations it runs (create, inspect a backup file, restore), display-free
// so that twtool and the tests drive them. The archive work goes through the
// 7-Zip program (platform/sevenzip); questions and errors through the
// program's message boxes; the progress window and the main window through
// the two interfaces below.
#include <QString>
#include <QStringList>

#include <functional>

namespace tw {

enum TBackupMode { bmCreate = 0, bmRestore = 1, bmEmail = 2 };

// The progress window with its break button.
class IBackupProgress {
public:
    virtual ~IBackupProgress() = default;
    virtual void Open(const QString& caption, const QString& label, int max) = 0;
    virtual void SetCaption(const QString& caption) = 0;
    virtual void SetLabel(const QString& label) = 0;
    virtual void SetMax(int max) = 0;
    virtual void SetPosition(int position) = 0;
    virtual bool BreakPressed() = 0;
    virtual void ClearBreak() = 0;
    virtual void Close() = 0;
};

// What the dialog needs of the main window and the open project.
struct TBackupHost {
    std::function<QString()> OpenProjectFile; // full path; empty without a project
    std::function<bool()> OpenProjectSaved;
    std::function<bool()> SaveOpenProject;
    std::function<void()> CloseOpenDatabase;
    std::function<void()> ReopenOpenDatabase;
    // Cancels pending saving, closes the project, clears the project list's selection.
    std::function<void()> CloseOpenProject;
    std::function<void(const QString&)> OpenProject;
    std::function<void()> RefreshProjectList;
    // Hands the file to the mail client; empty: xdg-email --attach.
    std::function<bool(const QString& file)> SendMail;
    QStringList RecentProjects;
    QString MainWindowProject; // the main window's project list selection
};

// Surrounding quotes removed, environment variables expanded, a trailing "/" unless empty.
QString NormalizeBackupFolder(const QString& path);
// A character that may not stand in a file name: / \ ? % * : | = " < >
bool HasInvalidFileNameChars(const QString& name);
// A member path that may be extracted: relative, no ".." part ("/" and "\" alike).
bool IsSafeBackupMemberPath(const QString& path);
// "Tarnwell 5 project backup files" in the current language.
QString BackupFilesFilterName();
// Sends the file with xdg-email as its only attachment.
bool SendFileByMail(const QString& file);

class TProjectBackupModel {
public:
    enum TProjectChoice { pcRecent, pcFileSystem, pcNewProject, pcNone };

    TProjectBackupModel(int mode, TBackupHost host, IBackupProgress* progress);
    ~TProjectBackupModel();
    TProjectBackupModel(const TProjectBackupModel&) = delete;
    TProjectBackupModel& operator=(const TProjectBackupModel&) = delete;

    int Mode() const { return FMode; }
    const TBackupHost& Host() const { return FHost; }
    bool IsRestore() const { return FMode == bmRestore; }

    // ---- controls -------------------------------------------------------
    TProjectChoice ProjectChoice = pcNone;
    bool RecentEnabled = true;
    QString RecentText;        // cbRecentProjects
    QString ExportProjectName; // eExportProjectName
    QString NewProjectFolder;  // eExportNewProjectFolder
    QString NewProjectName;    // eExportNewProjectName
    QString BackupFolderName;
    QString BackupFileName;
    bool SendMailAfterCreation = false;
    bool CRUDs = true, Flowcharts = true, CallTrees = true;
    bool CRUDsEnabled = true, FlowchartsEnabled = true, CallTreesEnabled = true;
    bool PasswordOn = false;       // the password group's check box (create modes)
    bool PasswordEnabled = true;   // restore: a protected backup was chosen
    QString Password, RetypePassword;

    // ---- fields ---------------------------------------------------------
    QString FProjectFullName;
    QString FDefaultRestoreProjectFullName;
    QString FProjectDisplayName;
    QString FRestoreProjectNameWithExt;
    QString FRestoreProjectDisplayName;
    bool FBroken = false;
    int FProgressMax = 0;

    // ---- dialog steps -----------------------------------------------------
    void FormCreate();   // settings, choices, default name
    void SaveSettings(); // also run by the destructor of the dialog
    void ChangeBackupFileName();
    QString DefaultBackupFileName();
    QString SourceProjectFileName() const;
    QString TargetProjectFileName() const;
    void UpdateActions();
    bool ExportEnabled() const;
    bool ImportEnabled() const;
    bool EnterPasswordMark() const;
    bool RetypePasswordMark() const;

    // ---- operations -----------------------------------------------------
    // Each returns true when it ran to its end.
    bool aExportExecute();
    bool aAfterSelectBackupFileNameExecute();
    bool aImportExecute();
    bool ValidateBackupPassword(const QString& password, const QString& retyped);
    bool TestArchivePassword(const QString& archive, const QString& password, bool showErrors);
    // Restore mode, after the dialog closed: the project-location question.
    void AfterClose();

    QString LastBackupFile() const { return FLastBackupFile; }
    bool OpenRequested() const { return FOpenRequested; }
    static QString FindProjectFileName(const QStringList& names);
    static int FindProjectFileIndex(const QStringList& names);
    static bool ArchiveHasFolder(const QStringList& names, const QString& projectName, const QString& folder);

private:
    bool progressCallback(int percent, bool restore);
    QString privateFolder();
    bool addFolder(QStringList& members, const QString& baseFolder, const QString& folder);
    bool restoreFolder(const QString& text, const QString& memberFolder, QStringList& members,
                       const QString& archive, const QString& password, const QString& tempProjectFolder,
                       const QString& targetName);
    bool swapIntoPlace(const QString& tempProjectFolder, const QString& targetFile);

    int FMode;
    TBackupHost FHost;
    IBackupProgress* FProgress;
    bool FProgressOpen = false;
    QString FPrivateFolder;
    QString FLastBackupFile;
    bool FOpenRequested = false;
};

} // namespace tw

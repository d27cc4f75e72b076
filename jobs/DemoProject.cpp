#include "jobs/DemoProject.h"

#include "app/ProductInfo.h"
#include "app/ProgramSettings.h"
#include "app/ZipArchive.h"
#include "common/AppMessages.h"
#include "common/LangText.h"
#include "jobs/JobRunner.h"
#include "platform/registry/Registry.h"
#include "platform/rtl/Format.h"
#include "project/database/AnalysisDatabase.h"
#include "project/model/MRUList.h"
#include "project/model/SQLItem.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <exception>

namespace tw {

namespace {

struct State {
    QString binDir;
    QString userDataDir;
    TMRUList* mru = nullptr;
    QString ext = QStringLiteral("tpj");
    QString dataDir; // with a trailing delimiter
    bool lastProjectChanged = false;
    int interactive = -1; // -1: not set, ask the session
};

State& state()
{
    static State s;
    return s;
}

const QStringList& olderNames()
{
    static const QStringList names = {
        QStringLiteral("Tarnwell 7 Demo Project v12"), QStringLiteral("Tarnwell 6 Demo Project v11"),
        QStringLiteral("Tarnwell 6 Demo Project v10"), QStringLiteral("Tarnwell 6 Demo Project v9"),
        QStringLiteral("Tarnwell 6 Demo Project v8"),  QStringLiteral("Tarnwell 6 Demo Project v7"),
        QStringLiteral("Tarnwell 6 Demo Project v6"),  QStringLiteral("Tarnwell 6 Demo Project v5"),
        QStringLiteral("Tarnwell 6 Demo Project"),     QStringLiteral("DemoProject")};
    return names;
}

QString withSlash(QString folder)
{
    if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

QString dataDir()
{
    const State& s = state();
    return s.dataDir.isEmpty() ? withSlash(s.userDataDir) + QStringLiteral("Data/") : s.dataDir;
}

QString workFolder() { return dataDir() + DemoProjectHandler::GetDisplayName(); }

QString errorText(const std::exception& e)
{
    if (auto* r = dynamic_cast<const rtl::Exception*>(&e))
        return r->message();
    return QString::fromUtf8(e.what());
}

QString fmt(const QString& pattern, const QVariantList& args) { return rtl::Format(pattern, args); }

// The folder the project database takes its template from.
QString templateFolder()
{
    const QString beside = withSlash(state().binDir) + QStringLiteral("trnw.db");
    if (QFileInfo::exists(beside))
        return state().binDir;
    return QFileInfo(FindProgramDataFile(QStringLiteral("trnw.db"))).absolutePath();
}

// A name stored in the project that is usable as one file name in a folder.
bool isPlainFileName(const QString& name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..")
           && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) && !name.contains(QChar(0));
}

} // namespace

void DemoProjectHandler::Init(const QString& ABinDir, const QString& AUserAppDataDir, TMRUList* AProjectMRUList,
                              const QString& ADefaultProjectExt)
{
    State& s = state();
    s.binDir = withSlash(ABinDir);
    s.userDataDir = withSlash(AUserAppDataDir);
    s.mru = AProjectMRUList;
    s.ext = ADefaultProjectExt.isEmpty() ? QStringLiteral("tpj") : ADefaultProjectExt;
    s.dataDir.clear();
    s.lastProjectChanged = false;
}

QString DemoProjectHandler::GetDisplayName()
{
    return fmt(QStringLiteral("Tarnwell 8 Demo Project v%d"), {DemoVersion});
}

QString DemoProjectHandler::GetDemoProjectName() { return workFolder() + QLatin1Char('.') + state().ext; }

bool DemoProjectHandler::AddDemoProjectToProjectMRUList(TMRUList* AProjectMRUList)
{
    const QString file = GetDemoProjectName();
    const bool exists = QFileInfo(file).isFile();
    if (exists && AProjectMRUList)
        AProjectMRUList->Add(file);
    return exists;
}

QString DemoProjectHandler::ArchivePath()
{
    const QString name = QStringLiteral("Projects/DemoProject.zip");
    const QString beside = state().binDir + name;
    if (QFileInfo::exists(beside))
        return beside;
    const QString shared = QDir::cleanPath(state().binDir + QStringLiteral("../share/tarnwell/") + name);
    return QFileInfo::exists(shared) ? shared : beside;
}

bool DemoProjectHandler::LastProjectChanged() { return state().lastProjectChanged; }

void DemoProjectHandler::SetInteractive(bool AInteractive) { state().interactive = AInteractive ? 1 : 0; }

bool DemoProjectHandler::Interactive()
{
    const int i = state().interactive;
    return i < 0 ? !IsNonInteractiveSession() : i == 1;
}

void DemoProjectHandler::UpgradeDemoProject(const QString& ADataDir)
{
    State& s = state();
    s.lastProjectChanged = false;
    s.dataDir = withSlash(ADataDir);
    int stored = 0;
    bool noticePending = false;
    {
        reg::Registry r(reg::HKEY_CURRENT_USER);
        if (r.OpenKeyReadOnly(kProductRootKey)) {
            if (r.ValueExists(kDemoProjectVersionValue))
                stored = r.ReadInteger(kDemoProjectVersionValue);
            noticePending = r.ValueExists(kDemoProjectNoticeValue);
        }
    }
    if (s.dataDir != s.userDataDir + QStringLiteral("Data/"))
        return;
    if (QFileInfo(workFolder()).isDir() && stored >= DemoVersion) {
        // An upgrade made by a run nobody watched is announced now.
        if (noticePending && Interactive()) {
            reg::Registry r(reg::HKEY_CURRENT_USER);
            if (r.OpenKey(kProductRootKey, true))
                r.DeleteValue(kDemoProjectNoticeValue);
            NotifyDemoProjectUpgraded();
        }
        return;
    }
    {
        reg::Registry r(reg::HKEY_CURRENT_USER);
        if (r.OpenKey(kProductRootKey, true)) {
            r.WriteInteger(kDemoProjectVersionValue, DemoVersion);
            // A job or a run without a display cannot answer a box.
            if (Interactive())
                r.DeleteValue(kDemoProjectNoticeValue);
            else
                r.WriteInteger(kDemoProjectNoticeValue, 1);
        }
    }
    ReplaceDemoProjectFiles();
    LinkDemoProjectItems(GetDemoProjectName(), workFolder());
    if (Interactive())
        NotifyDemoProjectUpgraded();
}

void DemoProjectHandler::ReplaceDemoProjectFiles()
{
    const QString folder = workFolder();
    const QString project = GetDemoProjectName();
    if (QFileInfo(folder).isDir() && QFileInfo(project).isFile()) {
        const QString backup = dataDir() + GetDisplayName() + QStringLiteral(" backup ")
                               + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd HHmmss"));
        // A failed move leaves the old files where they are.
        QDir().rename(folder, backup);
        QFile::rename(project, backup + QLatin1Char('.') + state().ext);
    }
    QDir().mkpath(folder);
    const QString archive = ArchivePath();
    if (!QFileInfo(archive).isFile())
        return;
    try {
        std::unique_ptr<TZipArchiveReader> reader = CreateZipArchiveReader();
        reader->OpenFile(archive);
        // Every entry is checked before the first is written.
        ExtractAllArchiveItems(*reader, dataDir());
    } catch (const std::exception& e) {
        WriteAppLog(nullptr,
                    fmt(QStringLiteral("Cannot extract the Demo Project archive \"%s\". Error: %s"),
                        {archive, errorText(e)}),
                    false);
    }
}

void DemoProjectHandler::LogDemoLinkError(const QString& AProject, const QString& AError)
{
    WriteAppLog(nullptr, fmt(QStringLiteral("Cannot link Demo Project items. Project: \"%s\". Error: %s"), {AProject, AError}),
                false);
}

void DemoProjectHandler::LinkDemoProjectItems(const QString& AProjectFile, const QString& AWorkFolder)
{
    // Opening a missing file would make an empty project of it.
    if (!QFileInfo(AProjectFile).isFile()) {
        LogDemoLinkError(AProjectFile, QStringLiteral("The project file does not exist"));
        return;
    }
    try {
        TAnalysisDatabase db(templateFolder(), AProjectFile);
        struct Commit {
            TAnalysisDatabase& db;
            ~Commit()
            {
                try {
                    if (db._DB.Connected() && db._DB.InTransaction())
                        db._DB.Commit();
                } catch (...) {
                }
            }
        } commit{db};
        const QString linked = withSlash(AWorkFolder) + QStringLiteral("Linked files");
        if (!QDir().mkpath(linked)) {
            LogDemoLinkError(AProjectFile, fmt(QStringLiteral("Cannot create a folder '%s'"), {linked}));
            return;
        }
        const QString samples = QStringLiteral("Samples from Oracle");
        qint64 samplesId = -1;
        {
            TASQLite3Query q(db._DB, QStringLiteral("SELECT FT.ROWID AS CODEID \nFROM FileTree FT \nWHERE FT.NAME = :ITEM_NAME"));
            q.ParamText(QStringLiteral("ITEM_NAME"), samples);
            q.Open();
            if (!q.Eof())
                samplesId = q.FieldInt(QStringLiteral("CODEID"));
            q.Close();
        }
        if (samplesId < 0) {
            LogDemoLinkError(AProjectFile, fmt(QStringLiteral("'%s' item not found"), {samples}));
            return;
        }
        TASQLite3Query update(db._DB,
                              QStringLiteral("UPDATE RefreshStatus SET SOURCE_PATH = :SOURCE_PATH WHERE CODEID = :CODEID "));
        auto setSourcePath = [&update](qint64 codeId, const QString& path) {
            update.ParamText(QStringLiteral("SOURCE_PATH"), path);
            update.ParamInt(QStringLiteral("CODEID"), codeId);
            update.ExecSQL();
        };
        setSourcePath(samplesId, linked + QLatin1Char('/'));
        QList<QPair<qint64, QString>> children;
        {
            TASQLite3Query q(db._DB, QStringLiteral("SELECT ROWID AS CODEID, NAME FROM FileTree WHERE PARENT_ROWID = :CODEID"));
            q.ParamInt(QStringLiteral("CODEID"), samplesId);
            q.Open();
            for (; !q.Eof(); q.Next())
                children.append({q.FieldInt(QStringLiteral("CODEID")), q.FieldText(QStringLiteral("NAME"))});
            q.Close();
        }
        for (const auto& [codeId, name] : children) {
            const QString source = withSlash(AWorkFolder) + CodeIdToFileName(int(codeId));
            const QString target = linked + QLatin1Char('/') + name;
            bool copied = false;
            if (isPlainFileName(name) && QFileInfo(source).isFile()) {
                QFile::remove(target);
                copied = QFile::copy(source, target);
            }
            if (copied)
                setSourcePath(codeId, target);
            else
                LogDemoLinkError(AProjectFile, fmt(QStringLiteral("Cannot copy file '%s' to '%s'"), {source, target}));
        }
    } catch (const std::exception& e) {
        LogDemoLinkError(AProjectFile, errorText(e));
    }
}

void DemoProjectHandler::SetLastOpenedProject(const QString& AProjectFile)
{
    {
        reg::Registry r(reg::HKEY_CURRENT_USER);
        if (r.OpenKey(kProductRootKey, true))
            r.WriteString(QStringLiteral("LastOpenedProject"), AProjectFile);
    }
    if (TMRUList* mru = state().mru) {
        mru->clear();
        mru->LoadFromReg();
        mru->Add(AProjectFile);
        mru->SaveToReg();
    }
    state().lastProjectChanged = true;
}

void DemoProjectHandler::NotifyDemoProjectUpgraded()
{
    QString last;
    {
        reg::Registry r(reg::HKEY_CURRENT_USER);
        if (!r.OpenKeyReadOnly(kProductRootKey) || !r.ValueExists(QStringLiteral("LastOpenedProject")))
            return;
        last = r.ReadString(QStringLiteral("LastOpenedProject"));
    }
    const QString project = GetDemoProjectName();
    for (const QString& old : olderNames()) {
        if (last.compare(dataDir() + old + QLatin1Char('.') + state().ext, Qt::CaseInsensitive) == 0) {
            SetLastOpenedProject(project);
            AppMessageDlg(PickLangText(QStringLiteral("<html>Tarnwell Demo Project has been updated to the newer "
                                                      "version.\t<html>Демо-проект Tarnwell обновлён до новой "
                                                      "версии.\t")),
                          mtInformation, mbOKOnly);
            return;
        }
    }
    const int answer = AppMessageDlg(
        PickLangText(QStringLiteral("<html>Tarnwell Demo Project has been updated to the newer version.<br>Do you want "
                                    "to open the Demo Project?\t<html>Демо-проект Tarnwell обновлён до новой "
                                    "версии.<br>Открыть демо-проект?\t")),
        mtConfirmation, mbYesNo);
    if (answer == mrYes)
        SetLastOpenedProject(project);
}

} // namespace tw

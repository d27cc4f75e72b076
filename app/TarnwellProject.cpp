#include "app/TarnwellProject.h"

#include "app/AppFolders.h"
#include "app/DBTypes.h"
#include "app/DataFile.h"
#include "app/DebugLog.h"
#include "app/FreeDiskSpaceHandler.h"
#include "app/OSDProjectInfo.h"
#include "app/Preferences.h"
#include "app/ProgramSettings.h"
#include "app/Site.h"
#include "app/TarnwellSettingsStub.h"
#include "common/AppMessages.h"
#include "common/LangText.h"
#include "common/ReportPieces.h"
#include "common/TextFileInfo.h"
#include "platform/files/TextEncoding.h"
#include "platform/files/TextFiles.h"
#include "platform/rtl/Format.h"
#include "platform/shm/SharedMapData.h"
#include "platform/shm/UsageLogLock.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

namespace tw::tarnwell {

namespace {

TStartRefusal g_refusal = TStartRefusal::None;
QString g_refusalText;

// The file routines of the shared procedures reach the disk-space handler
// and the program's message box through these.
void checkFreeSpace(const QString& path, qint64 required) { TOutOfFreeDiskSpaceHandler::CheckDiskFreeSpace(path, required); }

void raiseOutOfSpace() { TOutOfFreeDiskSpaceHandler::RaiseOutOfFreeDiskSpaceException(); }

bool askRetry(const QString& message)
{
    return AppMessageDlg(message, mtError, btnSet(mbRetry) | btnSet(mbIgnore)) == mrRetry;
}

QString documentsFolder()
{
    ComPtr<IProductInfo> info = Project::GetProductInfo();
    return info ? info->GetDocumentsFolder() : QString();
}

// The report pieces read the program's packed data file.
class PackedDataFile : public IDataFileRecords {
public:
    explicit PackedDataFile(const QString& fileName) : FFile(fileName, false) {}
    bool ValueExists(const QString& section, const QString& ident) override { return FFile.ValueExists(section, ident); }
    bool ReadRecord(const QString& section, const QString& ident, QByteArray& bytes) override
    {
        bool found = false;
        QByteArray data = FFile.ReadBytes(section, ident, &found);
        if (found)
            bytes = std::move(data);
        return found;
    }

private:
    TDataFile FFile;
};

std::unique_ptr<IDataFileRecords> openPackedDataFile(const QString& fileName)
{
    return std::make_unique<PackedDataFile>(fileName);
}

} // namespace

TStartupHooks& StartupHooks()
{
    static TStartupHooks hooks;
    return hooks;
}

TStartRefusal Project::StartRefusal() { return g_refusal; }

QString Project::StartRefusalText() { return g_refusalText; }

QString Project::DownloadedUpdatesListFile()
{
    return GetUserDataFolder() + QStringLiteral("Updates/DownloadedUpdatesList.upd");
}

QString Project::HelpFilePath() const { return GetProgramFolder() + FHelpFile; }

ComPtr<IProductInfo> TProperties::NewProductInfo() const { return MakeCom<IProductInfo, TProductInfo>(); }

ComPtr<IStorage> TProperties::NewSettings() const { return tarnwell::NewSettings(); }

const globals::TGlobalsProperties& Project::GetPropertiesClass() const
{
    static const TProperties properties;
    return properties;
}

void Project::LogStartupStep(const QString& step)
{
    if (!IsInitialized())
        return;
    if (GetCustomSettings()->GetOption(QStringLiteral("AppInitLog"), QStringLiteral("0")) != QLatin1String("1"))
        return;
    if (ComPtr<IDebugLog> log = GetDebugLog())
        log->Log(llInfo, rtl::Format(QStringLiteral("STARTUP\\PINIT\\%s"), QVariantList{step}));
}

void Project::LogStartupStage(const QString& group, const QString& step)
{
    if (!FStartupLogEnabled || !FDebugLog)
        return;
    FDebugLog->Log(llInfo, rtl::Format(QStringLiteral("STARTUP\\%s\\%s"), QVariantList{group, step}));
}

bool Project::IsRunningInServiceSession()
{
    return qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

QString Project::SessionLine()
{
    return IsRunningInServiceSession() ? QStringLiteral("Noninteractive: started by Windows service process")
                                       : QStringLiteral("Interactive: started as an Windows desktop application");
}

void Project::InitializeServices()
{
    globals::Project::InitializeServices();
    if (StartupHooks().StartOCIInitLog
        && GetCustomSettings()->GetOption(QStringLiteral("OCIInitLog"), QStringLiteral("0")) == QLatin1String("1"))
        StartupHooks().StartOCIInitLog(MainDebugLogPath(*FProductInfo),
                                       FProductInfo->GetProductPrefix() + QLatin1Char(' ')
                                           + VersionLongText(FProductInfo->GetVersion()));
    FApplicationTitle = FProductInfo->GetProductName();
    FHelpFile = QStringLiteral("Tarnwell.chm");
    if (QCoreApplication::instance())
        QCoreApplication::setApplicationName(FApplicationTitle);
    SetTextFileHooks(TextFileHooks{&checkFreeSpace, &raiseOutOfSpace, &askRetry});
    SetDocumentsFolderHook(&documentsFolder);
    setDataFileName(ProgramDataFileName());
    setDataFileOpener(&openPackedDataFile);
    // The ANSI code page of users' text files: custom.ini may name one, else the locale's.
    const QString codePage = GetCustomSettings()->GetOption(QStringLiteral("AnsiCodePage"), QString());
    if (!codePage.isEmpty() && !SetAnsiCodePage(codePage))
        FDebugLog->Log(llWarning, QStringLiteral("Unknown ANSI code page \"%1\" in custom.ini").arg(codePage));

    // The per-process block for modules loaded into the process.
    OpenSharedMapData();
    if (TSharedMapData* block = SharedMapData()) {
        block->Application = reinterpret_cast<quintptr>(QCoreApplication::instance());
        block->DecimalSeparator = rtl::formatSettings().decimalSeparator.unicode();
        block->ThousandSeparator = rtl::formatSettings().thousandSeparator.unicode();
    }
    if (StartupHooks().OpenActionStatisticsLock) {
        StartupHooks().OpenActionStatisticsLock();
    } else {
        // Without the lock nothing is counted; the program goes on.
        try {
            OpenUsageLogLock();
        } catch (const EOSError& e) {
            FDebugLog->Log(llWarning, e.message());
        }
    }
    TPreferencesRec::Init(GlobalPreferencesRec());
}

bool Project::StartApplication()
{
    g_refusal = TStartRefusal::None;
    g_refusalText.clear();
    if (!globals::Project::StartApplication())
        return false;
    TStartupHooks& hooks = StartupHooks();
    FStartupLogEnabled =
        GetCustomSettings()->GetOption(QStringLiteral("AppInitLog"), QStringLiteral("0")) == QLatin1String("1");
    LogStartupStage(QStringLiteral("ITS"), QStringLiteral("ipr"));
    const QString data = FProductInfo->GetUserDataFolder();
    InitAppFolders();
    // With folders that cannot be written the start ends below; nothing is opened first.
    if (AllFoldersWritable) {
        try {
            OpenDBTypesFile(data + QStringLiteral("Tw_DBTypes.sdf"));
        } catch (const std::exception& e) {
            FDebugLog->Log(llError, QString::fromUtf8(e.what()));
        }
        if (hooks.CreateDataModule)
            hooks.CreateDataModule();
        if (hooks.LoadPreferencesRec)
            hooks.LoadPreferencesRec();
        if (FSite)
            if (ComPtr<IBrowsers> browsers = FSite->Browsers())
                browsers->SetAppBrowser(GlobalPreferencesRec().Doc_ExternalBrowserExe);
    }

    LogStartupStage(QStringLiteral("ITS"), QStringLiteral("sm"));
    if (!AllFoldersWritable) {
        g_refusal = TStartRefusal::FoldersNotWritable;
        g_refusalText = FolderWriteDeniedText;
        AppMessageDlg(FolderWriteDeniedText, mtError, mbOKOnly);
        return false;
    }

    LogStartupStage(QStringLiteral("ITS"), QStringLiteral("upd"));
    const QString updates = DownloadedUpdatesListFile();
    if (QFileInfo::exists(updates)) {
        const int answer = AppMessageBox(
            PickLangText(QStringLiteral("<html><font nowrap=\"yes\">Tarnwell</font> update files detected, install them "
                                        "now?</html>\t<html>Обнаружены обновления <font nowrap=\"yes\">Tarnwell</font>, "
                                        "установить их сейчас?</html>\t")),
            mtConfirmation, mbYesNo);
        if (answer == mrYes) {
            if (hooks.InstallDownloadedUpdates && hooks.InstallDownloadedUpdates()) {
                g_refusal = TStartRefusal::InstallingUpdates;
                return false;
            }
        } else {
            QFile::remove(updates);
        }
    }

    LogStartupStage(QStringLiteral("ITS"), QStringLiteral("dph"));
    if (hooks.DemoProjectInit)
        hooks.DemoProjectInit(FProductInfo->GetProgramFolder(), data);
    const bool rebuild = hooks.RebuildDemoProjectRequested && hooks.RebuildDemoProjectRequested();
    if (!rebuild && hooks.UpgradeDemoProject)
        hooks.UpgradeDemoProject(ProjectLocationFolder);
    return true;
}

void Project::FinalizeServices()
{
    if (StartupHooks().CloseActionStatisticsLock)
        StartupHooks().CloseActionStatisticsLock();
    else
        CloseUsageLogLock();
    TPreferencesRec::Done(GlobalPreferencesRec());
    SetTextFileHooks(TextFileHooks{});
    SetDocumentsFolderHook(nullptr);
    setDataFileOpener(nullptr);
    setDataFileName(QString());
    globals::Project::FinalizeServices();
}

HRESULT Project::ServiceInstance(const TGUID& guid, void** obj)
{
    if (guid == IOSDProjectInfo::IID) {
        // A new object per request; the caller's reference is the only one.
        ComPtr<IOSDSystemInfo> info = MakeCom<IOSDSystemInfo, TOSDProjectInfo>();
        return info->QueryInterface(guid, obj);
    }
    return globals::Project::ServiceInstance(guid, obj);
}

} // namespace tw::tarnwell

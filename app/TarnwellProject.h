#pragma once
// The application object, product level: the product's service classes and
// its start-up and shutdown steps.
#include "app/GlobalsProject.h"

#include <functional>

namespace tw::tarnwell {

// The start-up work of other subsystems, registered before the start; an
// unset hook is skipped (a headless start has no data module, no
// preferences dialog code and no update installer of its own yet).
struct TStartupHooks {
    std::function<void()> CreateDataModule;        // the Oracle session's data module
    std::function<void()> LoadPreferencesRec;      // the preferences record from the registry
    std::function<bool()> InstallDownloadedUpdates; // true: installed, the program ends
    std::function<void(const QString& programFolder, const QString& userDataFolder)> DemoProjectInit;
    std::function<bool()> RebuildDemoProjectRequested; // the command line asks to rebuild it
    std::function<void(const QString& projectLocationFolder)> UpgradeDemoProject;
    // The Oracle client layer's initialisation log (custom.ini "OCIInitLog" = "1").
    std::function<void(const QString& logFile, const QString& versionText)> StartOCIInitLog;
    std::function<void()> OpenActionStatisticsLock;
    std::function<void()> CloseActionStatisticsLock;
};
TStartupHooks& StartupHooks();

// Why a start was refused.
enum class TStartRefusal { None, FoldersNotWritable, InstallingUpdates };

class TProperties : public globals::TGlobalsProperties {
public:
    ComPtr<IProductInfo> NewProductInfo() const override;
    ComPtr<IStorage> NewSettings() const override;
};

class Project : public globals::Project {
public:
    // Creates and starts the product's application object.
    static bool TryStart() { return TryStartAs<Project>(); }

    // "STARTUP\PINIT\<step>" at info level when custom.ini has AppInitLog=1
    // (read on every call).
    static void LogStartupStep(const QString& step);
    // True without a graphical session (neither DISPLAY nor WAYLAND_DISPLAY):
    // runs then go without windows, as in a service session.
    static bool IsRunningInServiceSession();
    // The session line the program entry writes.
    static QString SessionLine();

    HRESULT ServiceInstance(const TGUID& guid, void** obj) override;

    const QString& ApplicationTitle() const { return FApplicationTitle; }
    const QString& HelpFile() const { return FHelpFile; }
    // The help file's path: the program folder and the help file's name.
    QString HelpFilePath() const;

    // Why the last start returned false, and the text shown for it.
    static TStartRefusal StartRefusal();
    static QString StartRefusalText();
    // "<user data>Updates/DownloadedUpdatesList.upd"
    static QString DownloadedUpdatesListFile();

protected:
    const globals::TGlobalsProperties& GetPropertiesClass() const override;
    void InitializeServices() override;
    bool StartApplication() override;
    void FinalizeServices() override;

    // "STARTUP\<group>\<step>" at info level while the start-up log is on.
    void LogStartupStage(const QString& group, const QString& step);

private:
    bool FStartupLogEnabled = false;
    QString FApplicationTitle;
    QString FHelpFile;
};

} // namespace tw::tarnwell

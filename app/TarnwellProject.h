#pragma once
// The application object, product level: the product's service classes and
// its start-up and shutdown steps.
#include "app/GlobalsProject.h"

namespace tw::tarnwell {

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

#pragma once
// What the support desk asks the application object about the open project,
// the system and the user's settings.
#include "app/ComBase.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace tw {

class IOSDProjectInfo : public IInterface {
public:
    using Parent = IInterface;
    static constexpr TGUID IID = MakeGUID("{540606FC-23D8-465A-9164-93500C5BAEF4}");
    virtual QString GetProjectFileName() = 0;
};

class IOSDSystemInfo : public IOSDProjectInfo {
public:
    using Parent = IOSDProjectInfo;
    static constexpr TGUID IID = MakeGUID("{18436584-C94B-41B1-934B-E5318FE4D0FB}");
    virtual QString GetSystemInfoPage(bool application, bool os, bool oracleClient, bool withAliases, int format) = 0;
};

class IOSDPreferences : public IOSDProjectInfo {
public:
    using Parent = IOSDProjectInfo;
    static constexpr TGUID IID = MakeGUID("{DBFC1430-AD73-469E-8940-23C7DCB598B9}");
    // Copies of the user's settings files in the temporary folder, secrets left out.
    virtual QStringList GetPreferencesFiles() = 0;
};

// The file of the project the main window shows (empty with no project open).
// Set and read on the main thread.
QString& CurrentProjectFileName();

// The system-information report of the support desk (application, OS and
// Oracle client categories, rendered in the numbered format). Until the
// support desk installs its own, the report holds the program's version and
// the operating-system line.
using SystemInfoReportBuilder = std::function<QString(bool application, bool os, bool oracleClient,
                                                      bool withAliases, int format)>;
void SetSystemInfoReportBuilder(SystemInfoReportBuilder builder);
QString BuildSystemInfoReport(bool application, bool os, bool oracleClient, bool withAliases, int format);

// What an exported settings file leaves out: whole keys by name (at any
// depth) and values by name in every key.
struct PreferencesExportExclusions {
    QStringList keyNames;
    QStringList keyPaths; // relative to the exported branch
    QStringList valueNames;
};
PreferencesExportExclusions SupportPreferencesExclusions();
// The options' backup exclusions (connection list, Oracle home and client
// library values, proxy account), set by the options subsystem.
void SetPreferencesBackupExcludeKeys(const QStringList& keyPaths, const QStringList& valueNames);

// Exports a settings branch into a file with the given file identifier; true on success.
using PreferencesExporter = std::function<bool(const QString& branch, const QString& fileName,
                                               const QString& fileId, const PreferencesExportExclusions&)>;
void SetPreferencesExporter(PreferencesExporter exporter);

// The fixed page frame around the report text.
QString SystemInfoPageHead();

class TOSDProjectInfo : public TInterfacedObject<IOSDSystemInfo, IOSDPreferences> {
public:
    QString GetProjectFileName() override { return CurrentProjectFileName(); }
    QString GetSystemInfoPage(bool application, bool os, bool oracleClient, bool withAliases, int format) override;
    // Throws rtl::EFileError when a copy fails.
    QStringList GetPreferencesFiles() override;
};

} // namespace tw

#pragma once
// Product information: names, version, executable and per-user folders.
#include "app/ComBase.h"

#include <QString>

namespace tw {

enum class TApplicationVersionKind { Release, Beta, RC };

struct TVersionValue {
    quint16 Major = 0;
    quint16 Minor = 0;
    quint16 Release = 0;
    quint16 Build = 0;
    QString Stage;
    TApplicationVersionKind FKind = TApplicationVersionKind::Release;
    QString FPlatformBits;
    QString Year;
};

// "1.0 [Release 0 Build 0] (64-bit)", with the stage after the numbers of a beta.
QString VersionLongText(const TVersionValue& v);

class IProductInfo : public IInterface {
public:
    using Parent = IInterface;
    static constexpr TGUID IID = MakeGUID("{4EA4D258-C928-457B-92B5-4F158F19EB58}");
    virtual int GetProductId() = 0;
    virtual TVersionValue GetVersion() = 0;
    virtual QString GetProductName() = 0;
    virtual QString GetHTMLDisplayName() = 0;
    virtual QString GetProductPrefix() = 0;
    virtual QString GetShortName() = 0;
    virtual QString GetProgramFolder() = 0;
    virtual QString GetRegistryRoot() = 0;
    virtual QString GetUserDataFolder() = 0;
    virtual QString GetDocumentsFolder() = 0;
    virtual QString GetExeName() = 0;
    virtual QString GetErrorLogFileName() = 0;
};

class TProductInfo : public TInterfacedObject<IProductInfo> {
public:
    TProductInfo();
    int GetProductId() override { return 1; }
    TVersionValue GetVersion() override { return FVersion; }
    QString GetProductName() override;
    QString GetHTMLDisplayName() override;
    QString GetProductPrefix() override;
    QString GetShortName() override;
    QString GetProgramFolder() override;
    QString GetRegistryRoot() override;
    QString GetUserDataFolder() override;
    QString GetDocumentsFolder() override;
    QString GetExeName() override { return FExeName; }
    QString GetErrorLogFileName() override;

private:
    TVersionValue FVersion;
    QString FExeName;
};

// The version compiled into the running program.
TVersionValue ExeVersion();
// Full path of the running executable.
QString ExeFilePath();

// Folder path as the product hands it out: surrounding quotes removed,
// environment variables ($NAME, ${NAME}) expanded, a trailing "/" added
// unless empty.
QString PrepareFolderPath(const QString& path);
QString ExpandEnvironmentVars(const QString& text);
// folder + name with exactly one delimiter between them.
QString JoinFolder(const QString& folder, const QString& name);

// A file the program ships (template database, data file, templates): the
// program folder's copy, else the one in the data folder share/tarnwell
// beside the program folder (the build tree and the installation keep them
// there); the program folder's path when neither exists.
QString FindProgramDataFile(const QString& name);

// Base folders of the user, from the XDG variables (so tests can move them).
QString UserAppDataBase();
QString UserDocumentsBase();

} // namespace tw

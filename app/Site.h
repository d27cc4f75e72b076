#pragma once
// Web links and the installed browsers: the maker's addresses, opening pages,
// files and mail addresses in the browser of the user's choice. Browsers are
// the desktop entries (category WebBrowser) of the system data folders, then
// the user's; the default is the x-scheme-handler/http entry of mimeapps.list.
// Programs are always started with an argument vector.
#include "app/ComBase.h"
#include "app/ProductInfo.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace tw {

enum class TUrls { Project, Company, CompanyBackOffice, Feedback, FAQ, ReleaseHistory, OQkScripts, ProjectPage };
inline constexpr int kUrlCount = 8;
QString UrlName(TUrls url);

enum TBrowserKind : quint8 { bkSystem = 0, bkApplication = 1, bkViewer = 2 };

// The opening operations' results.
inline constexpr int kOpenStarted = 42;
inline constexpr int kOpenNothing = 10;

class IBrowser : public IInterface {
public:
    using Parent = IInterface;
    static constexpr TGUID IID = MakeGUID("{E5AE91AE-E833-4DBD-AFBF-330260EE64D4}");
    virtual QString GetDisplayName() = 0;
    virtual QString GetName() = 0;
    virtual QString GetPath() = 0;
    virtual TVersionValue GetVersion() = 0;
    virtual int GetIndex() = 0;
    virtual bool GetIsDefault() = 0;
};

class IBrowsers : public IInterface {
public:
    using Parent = IInterface;
    static constexpr TGUID IID = MakeGUID("{CDDDB69C-98AD-407D-B414-A78F4158F722}");
    virtual QList<ComPtr<IBrowser>> GetEnumerator() = 0;
    // Raises for an index outside the list.
    virtual ComPtr<IBrowser> getItem(int index) = 0;
    virtual int Count() = 0;
    virtual ComPtr<IBrowser> AppBrowser() = 0;
    virtual ComPtr<IBrowser> SysBrowser() = 0;
    virtual ComPtr<IBrowser> LVBrowser() = 0;
    virtual bool IsSameBrowser(const ComPtr<IBrowser>& a, const ComPtr<IBrowser>& b) = 0;
    virtual ComPtr<IBrowser> FindByName(const QString& name) = 0;
    virtual ComPtr<IBrowser> FindByPath(const QString& path) = 0;
    // An empty path, or one that names no listed browser, leaves SysBrowser in use.
    virtual void SetAppBrowser(const QString& path) = 0;
};

class ISite : public IInterface {
public:
    using Parent = IInterface;
    static constexpr TGUID IID = MakeGUID("{C9FEB5CB-67D4-4933-A91B-D6D55596234A}");
    virtual QString getUrls(TUrls index) = 0;
    virtual ComPtr<IBrowsers> Browsers() = 0;
    virtual int OpenUrl(const QString& url, const ComPtr<IBrowser>& browser) = 0;
    virtual int OpenUrl(const QString& url, int kind) = 0;
    virtual int OpenSiteUrl(TUrls index, const ComPtr<IBrowser>& browser) = 0;
    virtual int OpenSiteUrl(TUrls index, int kind) = 0;
    virtual int OpenFile(const QString& fileName, const ComPtr<IBrowser>& browser) = 0;
    virtual int OpenFile(const QString& fileName, int kind) = 0;
    virtual int SendMail(const QString& address) = 0;
};

class TBrowsers : public TInterfacedObject<IBrowsers> {
public:
    struct TBrowserData {
        QString DisplayName;
        QString Name;
        QString Path;
        TVersionValue Version;
        bool IsDefault = false;
    };

    TBrowsers();
    ~TBrowsers() override;

    QList<ComPtr<IBrowser>> GetEnumerator() override;
    ComPtr<IBrowser> getItem(int index) override;
    int Count() override { return FBrowsers.size(); }
    ComPtr<IBrowser> AppBrowser() override { return FAppDefault; }
    ComPtr<IBrowser> SysBrowser() override { return FSysDefault; }
    ComPtr<IBrowser> LVBrowser() override { return FLVBrowser; }
    bool IsSameBrowser(const ComPtr<IBrowser>& a, const ComPtr<IBrowser>& b) override;
    ComPtr<IBrowser> FindByName(const QString& name) override;
    ComPtr<IBrowser> FindByPath(const QString& path) override;
    void SetAppBrowser(const QString& path) override;

    void Refresh();
    void Clear();
    void BuildList();
    void AddBrowser(const QString& path, const QString& displayName, bool isDefault);
    // The default browser's executable and name from mimeapps.list.
    static void GetDefaultBrowser(QString& path, QString& friendlyName);
    // No legacy Edge on this system.
    static QString GetEdgeBrowserFileName() { return {}; }
    // "--allow-file-access-from-files" for the Chromium family, else empty.
    static QStringList BrowserSwitches(const QString& path);
    static bool DataEquals(const TBrowserData& a, const TBrowserData& b);
    // Where the companion viewer is looked for (LV/Leafview); empty: the program's folder.
    static void SetProgramFolder(const QString& folder);
    static QString ViewerProductName() { return QStringLiteral("Leafview"); }

private:
    ComPtr<IBrowser> view(int index);
    QList<TBrowserData> FBrowsers;
    ComPtr<IBrowser> FSysDefault, FAppDefault, FLVBrowser;
};

class TSite : public TInterfacedObject<ISite> {
public:
    TSite();
    ~TSite() override;
    QString getUrls(TUrls index) override;
    ComPtr<IBrowsers> Browsers() override { return FBrowsers; }
    int OpenUrl(const QString& url, const ComPtr<IBrowser>& browser) override;
    int OpenUrl(const QString& url, int kind) override;
    int OpenSiteUrl(TUrls index, const ComPtr<IBrowser>& browser) override;
    int OpenSiteUrl(TUrls index, int kind) override;
    int OpenFile(const QString& fileName, const ComPtr<IBrowser>& browser) override;
    int OpenFile(const QString& fileName, int kind) override;
    int SendMail(const QString& address) override;

private:
    ComPtr<IBrowser> ofKind(int kind, bool& known);
    ComPtr<IBrowsers> FBrowsers;
};

// The public host and the default back-office host of the maker.
inline const QString kCompanyHost = QStringLiteral("www.brindlemoor.example");
inline const QString kBackOfficeHost = QStringLiteral("office.brindlemoor.example");

// Starts the program with the arguments, detached; tests may put another starter in.
using ProgramStarter = bool (*)(const QString& program, const QStringList& args);
void SetSiteProgramStarter(ProgramStarter starter);

} // namespace tw

// Web links and browsers: the maker's addresses, the installed browsers and
// the opening operations, on the program's own TSite.
#include "tools/twtool/twtool.h"

#include "app/Site.h"

using namespace tw;

namespace {

ComPtr<ISite> makeSite(QStringList& args)
{
    const QString folder = twtool::takeOption(args, QStringLiteral("--program-folder"));
    if (!folder.isEmpty())
        TBrowsers::SetProgramFolder(folder);
    const QString app = twtool::takeOption(args, QStringLiteral("--app"));
    ComPtr<ISite> site = MakeCom<ISite, TSite>();
    if (!app.isEmpty())
        site->Browsers()->SetAppBrowser(app);
    return site;
}

int cmdUrls(const QStringList& argsIn)
{
    QStringList args = argsIn;
    ComPtr<ISite> site = makeSite(args);
    for (int i = 0; i < kUrlCount; ++i)
        twtool::out() << UrlName(TUrls(i)) << "=" << site->getUrls(TUrls(i)) << "\n";
    return 0;
}

int cmdBrowsers(const QStringList& argsIn)
{
    QStringList args = argsIn;
    ComPtr<ISite> site = makeSite(args);
    ComPtr<IBrowsers> b = site->Browsers();
    for (const ComPtr<IBrowser>& e : b->GetEnumerator()) {
        const TVersionValue v = e->GetVersion();
        twtool::out() << e->GetIndex() << "\t" << e->GetDisplayName() << "\t" << e->GetPath() << "\t"
                      << QStringLiteral("%1.%2.%3.%4").arg(v.Major).arg(v.Minor).arg(v.Release).arg(v.Build)
                      << (e->GetIsDefault() ? "\tdefault" : "") << "\n";
    }
    auto path = [](const ComPtr<IBrowser>& e) { return e ? e->GetDisplayName() + QStringLiteral(" ") + e->GetPath() : QStringLiteral("-"); };
    twtool::out() << "sys=" << path(b->SysBrowser()) << "\napp=" << path(b->AppBrowser()) << "\nviewer="
                  << path(b->LVBrowser()) << "\n";
    return 0;
}

int cmdOpen(const QStringList& argsIn, bool file)
{
    QStringList args = argsIn;
    const QString kind = twtool::takeOption(args, QStringLiteral("--kind"));
    ComPtr<ISite> site = makeSite(args);
    if (args.size() != 1) {
        twtool::err() << "usage: twtool " << (file ? "site-open-file" : "site-open-url")
                      << " [--kind N] [--app PATH] [--program-folder F] " << (file ? "FILE" : "URL") << "\n";
        return 2;
    }
    int r;
    if (kind.isEmpty())
        r = file ? site->OpenFile(args[0], ComPtr<IBrowser>()) : site->OpenUrl(args[0], ComPtr<IBrowser>());
    else
        r = file ? site->OpenFile(args[0], kind.toInt()) : site->OpenUrl(args[0], kind.toInt());
    twtool::out() << r << "\n";
    return 0;
}

int cmdOpenUrl(const QStringList& args) { return cmdOpen(args, false); }
int cmdOpenFile(const QStringList& args) { return cmdOpen(args, true); }

} // namespace

TW_COMMAND("site-urls", "the maker's addresses in TUrls order", cmdUrls);
TW_COMMAND("site-browsers", "[--program-folder F] [--app PATH]  the installed browsers", cmdBrowsers);
TW_COMMAND("site-open-url", "[--kind N] URL  opens an address; prints the result code", cmdOpenUrl);
TW_COMMAND("site-open-file", "[--kind N] FILE  opens a file in a browser; prints the result code", cmdOpenFile);

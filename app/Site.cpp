#include "app/Site.h"

#include <QFileInfo>

namespace tw {

namespace {
class TBrowsers : public TInterfacedObject<IBrowsers> {
public:
    void SetAppDefaultBrowser(const QString& path) override
    {
        if (path.isEmpty())
            return;
        const QFileInfo fi(path);
        FDefault = fi.isFile() && fi.isExecutable() ? fi.absoluteFilePath() : QString();
    }
    QString AppDefaultBrowser() override { return FDefault; }

private:
    QString FDefault; // empty: the system's default browser
};
} // namespace

TSite::TSite() : FBrowsers(MakeCom<IBrowsers, TBrowsers>()) {}

} // namespace tw

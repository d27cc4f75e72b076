#include "report/gui/ReportImages.h"

#include "report/ReportDashboard.h"
#include "summary/WidgetHTML.h"
#include "summary/gui/ChartImages.h"

#include "platform/rtl/Exception.h"

#include <QBuffer>
#include <QDir>
#include <QFile>

namespace tw {

namespace {

// The legend swatches are the same on every page: encoded once per program run.
const QList<QByteArray>& legendPngs()
{
    static const QList<QByteArray> pngs = [] {
        QList<QByteArray> l;
        for (int n = 0; n < LegendImageCount; ++n) {
            QByteArray bytes;
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            MakeLegendImage(n).save(&buffer, "PNG");
            l << bytes;
        }
        return l;
    }();
    return pngs;
}

void saveLegends(const QString& folder)
{
    QDir().mkpath(folder);
    const QList<QByteArray>& pngs = legendPngs();
    for (int n = 0; n < pngs.size(); ++n) {
        QFile f(QDir(folder).filePath(LegendImageName(n)));
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(pngs[n]) != pngs[n].size())
            throw rtl::EFileError(QStringLiteral("Cannot write file \"%1\". %2").arg(f.fileName(), f.errorString()));
    }
}

} // namespace

void InstallDashboardImageWriters()
{
    TDashboardImageWriters& w = DashboardImageWriters();
    w.LegendImages = saveLegends;
    w.ChartImage = [](const TChartContent& chart, const QString& file, int width, int height) {
        SaveChartImage(chart, file, width, height);
    };
}

} // namespace tw

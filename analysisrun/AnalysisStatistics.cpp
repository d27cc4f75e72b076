#include "analysisrun/AnalysisStatistics.h"

#include "platform/registry/Registry.h"

#include <QStringList>

namespace tw {

namespace {
const QString kKey = QStringLiteral("\\Software\\Tarnwell");
const QString kValue = QStringLiteral("as");
} // namespace

QString TAnalysisStatistics::ToString() const
{
    QString s = QString::number(FStartDate, 'g', 17) + QLatin1Char(';');
    for (qint64 v : {FScriptsManual, FScriptsJob, FLOCManual, FLOCJob, FCRAlerts, FSubprograms, FCM_CC, FCM_MI, FCM_HV})
        s += QString::number(v) + QLatin1Char(';');
    return s;
}

bool TAnalysisStatistics::FromString(const QString& AValue)
{
    const QStringList parts = AValue.split(QLatin1Char(';'));
    bool ok = false;
    const double start = parts.value(0).toDouble(&ok);
    if (!ok)
        return false;
    FStartDate = start;
    qint64* fields[] = {&FScriptsManual, &FScriptsJob, &FLOCManual, &FLOCJob, &FCRAlerts,
                        &FSubprograms,   &FCM_CC,      &FCM_MI,     &FCM_HV};
    for (int i = 0; i < 9; ++i) {
        const qint64 v = parts.value(i + 1).toLongLong(&ok);
        if (!ok)
            return false;
        *fields[i] = v;
    }
    return true;
}

bool TAnalysisStatistics::ReadFromRegistry()
{
    try {
        reg::Registry r;
        if (!r.OpenKeyReadOnly(kKey) || !r.ValueExists(kValue))
            return false;
        const QString v = r.ReadString(kValue);
        return !v.isEmpty() && FromString(v);
    } catch (const rtl::Exception&) {
        return false;
    }
}

void TAnalysisStatistics::WriteToRegistry() const
{
    reg::Registry r;
    if (r.OpenKey(kKey, true))
        r.WriteString(kValue, ToString());
}

bool LoadAnalysisStatistics(TAnalysisStatistics& ARec)
{
    TAnalysisStatistics copy = ARec;
    if (copy.ReadFromRegistry()) {
        ARec = copy;
        return true;
    }
    return false;
}

void SaveAnalysisStatistics(const TAnalysisStatistics& ARec)
{
    try {
        ARec.WriteToRegistry();
    } catch (const rtl::Exception&) {
        // The counters are a courtesy; a run never fails over them.
    }
}

} // namespace tw

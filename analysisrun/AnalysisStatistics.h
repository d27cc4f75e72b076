#pragma once
// The usage counters of analysis runs, kept between runs as one registry text.
#include "platform/rtl/DateTime.h"

#include <QString>

namespace tw {

struct TAnalysisStatistics {
    rtl::TDateTime FStartDate = 0;
    qint64 FLOCManual = 0;
    qint64 FScriptsManual = 0;
    qint64 FLOCJob = 0;
    qint64 FScriptsJob = 0;
    qint64 FCRAlerts = 0;
    qint64 FCM_CC = 0;
    qint64 FCM_MI = 0;
    qint64 FCM_HV = 0;
    qint64 FSubprograms = 0;

    void Clear() { *this = TAnalysisStatistics{}; }
    // Ten fields each followed by ";": the start date, then the scripts, LOC, alerts, subprograms and metric sums.
    QString ToString() const;
    // False at the first field that does not convert (the fields before it are set).
    bool FromString(const QString& AValue);
    // The value "as" under \Software\Tarnwell.
    bool ReadFromRegistry();
    void WriteToRegistry() const;
};

bool LoadAnalysisStatistics(TAnalysisStatistics& ARec);
void SaveAnalysisStatistics(const TAnalysisStatistics& ARec);

} // namespace tw

#pragma once
// A dashboard without widgets for exports: the content, the fill engine and
// the exporter over them, filled synchronously for a selection. The job
// export and twtool use it, with or without a display.
#include "summary/DashboardContent.h"
#include "summary/SummaryEngine.h"
#include "summary/SummaryExport.h"

#include <QStringList>

namespace tw {

class TDashboardModel : public TDashboardContent {
public:
    TDashboardModel();

    TSummaryEngine Engine;
    TSummaryExporter Exporter;
    QStringList Errors; // what the worker reported

    // Every grid on its start choices (no filter, by subprogram) and the row
    // limit of the preferences' choice (-1 all rows).
    void SetRowLimit(int AMaxRows);
    // Fills for the selection and waits; the exporter's project name is set.
    void Fill(TAnalysisDatabase* ADatabase, int AProjectID, const QList<ISummaryItem*>& ASelection,
              const QString& AProjectDisplayName, const TOptionRec& AOptions);

    void LogError(const QString& AMessage) override { Errors << AMessage; }
};

} // namespace tw

#include "summary/DashboardModel.h"

#include "project/model/MySQLTree.h"

namespace tw {

TDashboardModel::TDashboardModel() : Exporter(*this, Engine.RawData())
{
    Init();
    Engine.Init();
    Engine.Sink = this;
    SetRawData(&Engine.RawData());
    Exporter.SummarySorts = &Engine.SummarySorts;
    for (TSummarySort& s : Engine.SummarySorts) {
        s.FilterType = -1;
        s.GroupingMode = -1;
    }
}

void TDashboardModel::SetRowLimit(int AMaxRows)
{
    for (TSummarySort& s : Engine.SummarySorts)
        if (s.Name != QLatin1String("FParserErrorsOpts"))
            s.MaxRows = AMaxRows;
}

void TDashboardModel::Fill(TAnalysisDatabase* ADatabase, int AProjectID, const QList<ISummaryItem*>& ASelection,
                           const QString& AProjectDisplayName, const TOptionRec& AOptions)
{
    Grids.clear();
    Engine.ProjectID = AProjectID;
    Engine.Options = AOptions;
    Engine.ShowFileExtensions = ShowFileExtensions();
    Exporter.Options = AOptions;
    Exporter.ProjectDisplayName = AProjectDisplayName;
    Engine.CurSelectedItems = ASelection;
    Engine.DoExternalFill(ADatabase, ASelection);
}

} // namespace tw

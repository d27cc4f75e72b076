// The dashboard's spreadsheet exports: one grid, and all tables in one workbook.
#include "summary/SummaryExport.h"

#include "common/Escaping.h"
#include "common/LangText.h"
#include "summary/export/ExcelExporter.h"

namespace tw {

TSummaryExporter::~TSummaryExporter()
{
    delete FExcelExporter;
}

TExcelExporter* TSummaryExporter::CreateExcelExporter()
{
    if (FExcelExporter)
        return FExcelExporter;
    try {
        FExcelExporter = new TExcelExporter();
    } catch (const std::exception& e) {
        ReportExportFailure(Job, PickLangText(QStringLiteral("Cannot start the spreadsheet writer./Не удается "
                                                             "запустить модуль записи электронных таблиц./")),
                            QString::fromLocal8Bit(e.what()));
        return nullptr;
    }
    FExcelExporter->Job = Job;
    return FExcelExporter;
}

namespace {

void prepareFor(TExcelExporter& x, const QString& AGridName, const TOptionRec& AOptions)
{
    const bool cm = AGridName == QLatin1String("eltCodeMetricsByMethod");
    x.AccordionConductor = cm;
    x.InfoType = cm ? eitCodeMetrics : eitNotSpecific;
    x.Options = AOptions;
}

} // namespace

bool TSummaryExporter::MakeProjectExportExcelGrid(const QString& AGridName, const QString& AFileName,
                                                  const QString& ATitle, int AScriptFullPathColIdx,
                                                  const TarExportHeaderInfo& AHeader)
{
    TExcelExporter* x = CreateExcelExporter();
    if (!x)
        return false;
    x->Job = Job;
    prepareFor(*x, AGridName, Options);
    bool ok = false;
    try {
        x->ExportElTree(Grid(AGridName), true, HTMLUnescape(RemoveHTMLTags(ATitle)), AScriptFullPathColIdx, AHeader);
        ok = x->SaveFile(AFileName);
    } catch (...) {
        x->SaveFile(AFileName);
        x->Disconnect();
        throw;
    }
    // Every grid file is a workbook of its own: nothing stays open between grids.
    x->Disconnect();
    return ok;
}

void TSummaryExporter::ExportGridToWorkbook(const QString& AGridName, const QString& ATitle,
                                            int AScriptFullPathColIdx, const TarExportHeaderInfo& AHeader)
{
    TExcelExporter* x = CreateExcelExporter();
    if (!x)
        return;
    prepareFor(*x, AGridName, Options);
    x->ExportElTree(Grid(AGridName), true, HTMLUnescape(RemoveHTMLTags(ATitle)), AScriptFullPathColIdx, AHeader);
}

bool TSummaryExporter::SaveWorkbook(const QString& AFileName)
{
    TExcelExporter* x = CreateExcelExporter();
    if (!x)
        return false;
    const bool ok = x->SaveFile(AFileName);
    x->Disconnect();
    return ok;
}

int TSummaryExporter::ExportAllWidgetGridsToExcel()
{
    TExcelExporter* x = CreateExcelExporter();
    if (!x)
        return 0;
    TarExportHeaderInfo header =
        PrepareExportHeaderInfo({}, QString(), ProjectDisplayName, QString(), Job && Job->NeedExport, true);
    int count = 0;
    for (const TWidgetRecord& w : SummaryWidgets()) {
        if (!WidgetVisible(w.Container))
            continue;
        for (const QString& g : WidgetGrids(w.Container)) {
            prepareFor(*x, g, Options);
            x->ExportElTree(Grid(g), true, HTMLUnescape(RemoveHTMLTags(WidgetTitle(w.Container))), -1, header);
            header.clear();
        }
        if (header.isEmpty())
            ++count;
    }
    return count;
}

bool TSummaryExporter::MakeProjectExportExcel(const QString& AFileName)
{
    TExcelExporter* x = CreateExcelExporter();
    if (!x)
        return false;
    x->Job = Job;
    bool result = false;
    try {
        result = ExportAllWidgetGridsToExcel() != 0;
    } catch (...) {
        x->SaveFile(AFileName);
        x->Disconnect();
        throw;
    }
    x->SaveFile(AFileName);
    x->Disconnect();
    return result;
}

} // namespace tw

#include "ui/summary/SummaryExportActions.h"

#include "app/Preferences.h"
#include "app/ProgramSettings.h"
#include "app/QkIniFile.h"
#include "app/SmallRoutines.h"
#include "common/AppMessages.h"
#include "common/LangText.h"
#include "platform/files/Folders.h"

#include <QFileInfo>
#include <stdexcept>

namespace tw {

namespace {

const QString kExportKey = QStringLiteral("\\Software\\Tarnwell\\Summary\\Export");

QString changeFileExt(const QString& AFileName, const QString& AExt)
{
    const int slash = AFileName.lastIndexOf(QLatin1Char('/'));
    const int dot = AFileName.lastIndexOf(QLatin1Char('.'));
    return (dot > slash ? AFileName.left(dot) : AFileName) + AExt;
}

} // namespace

TSummaryExportActions::TSummaryExportActions(TSummaryExporter& AExporter)
    : Exporter(AExporter), OpenFile([](const QString& f) { OpenInBrowser(f); }), InitialDir(ExportFolder)
{
}

bool TSummaryExportActions::Ask(TSaveDialogRequest& r)
{
    r.InitialDir = InitialDir;
    if (!SaveDialog || !SaveDialog(r) || r.Chosen.isEmpty())
        return false;
    InitialDir = QFileInfo(r.Chosen).absolutePath();
    return true;
}

void TSummaryExportActions::ExportWidget(const QString& AContainer, TElTreeExportFormat AMode)
{
    ExportWidgets(QStringLiteral("Tarnwell - ") + Exporter.ProjectDisplayName + QStringLiteral(" - ")
                      + Exporter.WidgetTitle(AContainer),
                  {AContainer}, AMode);
}

void TSummaryExportActions::ExportWidgets(const QString& ATitle, const QStringList& AWidgetsList,
                                          TElTreeExportFormat AMode)
{
    auto header = [&](const QStringList& list) {
        return Exporter.PrepareExportHeaderInfo(list, QString(), Exporter.ProjectDisplayName, QString(), false, true);
    };
    const QString cleaned = StripInvalidFileNameChars(ATitle);
    switch (AMode) {
    case eefHTML: {
        TSaveDialogRequest r{QStringLiteral("HTML files (*.html)|*.html"), QStringLiteral(".html"),
                             cleaned + QStringLiteral(".html")};
        if (!Ask(r))
            return;
        Exporter.ReportDataSubdir = QFileInfo(changeFileExt(r.Chosen, QStringLiteral("_files"))).fileName();
        Exporter.ExportWidgetsToHTML(r.Chosen, ATitle, AWidgetsList, header(AWidgetsList));
        ShowExportFinished(r.Chosen);
        return;
    }
    case eefCSV: {
        TSaveDialogRequest r{QStringLiteral("CSV files (*.csv)|*.CSV"), QStringLiteral(".csv"),
                             cleaned + QStringLiteral(".csv")};
        if (!Ask(r))
            return;
        const QString base = changeFileExt(r.Chosen, QString());
        for (const TWidgetRecord& w : SummaryWidgets()) {
            if (!Exporter.WidgetVisible(w.Container)
                || (!AWidgetsList.isEmpty() && !AWidgetsList.contains(w.Container)))
                continue;
            const QStringList grids = TSummaryExporter::WidgetGrids(w.Container);
            if (grids.isEmpty())
                continue;
            QString file = changeFileExt(base, QStringLiteral(" - ") + RemoveHTMLTags(Exporter.WidgetTitle(w.Container))
                                                   + QStringLiteral(".csv"));
            if (QFileInfo::exists(file)) {
                TSaveDialogRequest again{r.Filter, r.DefaultExt, QFileInfo(file).fileName()};
                if (!Ask(again))
                    return;
                file = again.Chosen;
            }
            QStringList lines = WriteHeaderInfoCSV(header({w.Container}));
            lines << ExportElTreeToStrings(Exporter.Grid(grids.first()), eefCSV,
                                           Exporter.GetOnProcessFunction(grids.first()), -1);
            // UTF-8 with a byte-order mark, like the job's files: no code page loses characters.
            SaveExportFile(file, QByteArray("\xEF\xBB\xBF")
                                     + (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8());
        }
        AppMessageBox(PickLangText(QStringLiteral("Export finished successfully/Экспорт закончился успешно")),
                      mtInformation, mbOKOnly);
        return;
    }
    case eefExcel: {
        const TWidgetRecord* w = AWidgetsList.size() == 1 ? GetWidgetStruct(AWidgetsList[0]) : nullptr;
        if (!w || TSummaryExporter::WidgetGrids(w->Container).isEmpty())
            throw std::logic_error("Not implemented");
        const QString grid = TSummaryExporter::WidgetGrids(w->Container).first();
        ExportGridWithDialog(grid, ATitle, eefExcel, TSummaryExporter::GetFullScriptPathInd(grid),
                             header(AWidgetsList));
        return;
    }
    case eefXML: {
        TSaveDialogRequest r{QStringLiteral("XML files (*.xml)|*.XML"), Exporter.GetFileExtension(eefXML),
                             cleaned + Exporter.GetFileExtension(eefXML)};
        if (!Ask(r))
            return;
        Exporter.ExportWidgetsToXML(r.Chosen, AWidgetsList, header(AWidgetsList));
        ShowExportFinished(r.Chosen);
        return;
    }
    }
    throw std::logic_error("Not implemented");
}

void TSummaryExportActions::ExportAllTables(TElTreeExportFormat AMode)
{
    QStringList list;
    for (const TWidgetRecord& w : SummaryWidgets())
        if (!TSummaryExporter::WidgetGrids(w.Container).isEmpty())
            list << w.Container;
    if (AMode == eefXML)
        Exporter.MakeForReport = false;
    ExportWidgets(StripInvalidFileNameChars(Exporter.ProjectDisplayName + QStringLiteral(" - ")
                                            + PickLangText(QStringLiteral("Summary Tables/Таблицы сводки/"))),
                  list, AMode);
}

void TSummaryExportActions::ExportAllGraphs(TElTreeExportFormat AMode)
{
    QStringList list;
    for (const TWidgetRecord& w : SummaryWidgets())
        for (const QString& c : TSummaryExporter::WidgetCharts(w.Container)) {
            const auto it = Exporter.Content.Charts.constFind(c);
            if (it != Exporter.Content.Charts.cend() && it->Visible) {
                list << w.Container;
                break;
            }
        }
    ExportWidgets(StripInvalidFileNameChars(Exporter.ProjectDisplayName + QStringLiteral(" - ")
                                            + PickLangText(QStringLiteral("Summary Graphs/Диаграммы сводки/"))),
                  list, AMode);
}

void TSummaryExportActions::ExportAllXML()
{
    ExportWidgets(StripInvalidFileNameChars(Exporter.ProjectDisplayName + QStringLiteral(" - ")
                                            + PickLangText(QStringLiteral("Project Summary/Сводка проекта/"))),
                  {}, eefXML);
}

void TSummaryExportActions::ExportGridWithDialog(const QString& AGridName, const QString& ATitle,
                                                 TElTreeExportFormat AMode, int AScriptPathCol,
                                                 const TarExportHeaderInfo& AHeader)
{
    Exporter.MakeForReport = false;
    const QString ext = Exporter.GetFileExtension(AMode);
    if (ext.isEmpty())
        return;
    TSaveDialogRequest r;
    if (AMode == eefHTML)
        r.Filter = QStringLiteral("HTML files (*.html)|*.html");
    else if (AMode == eefCSV)
        r.Filter = QStringLiteral("CSV files (*.csv)|*.CSV");
    else if (AMode == eefExcel)
        r.Filter = QStringLiteral("Excel files (*%1)|*%1").arg(ext);
    r.DefaultExt = ext;
    r.FileName = RemoveHTMLTags(ATitle) + ext;
    if (!Ask(r))
        return;
    Exporter.MakeProjectExport(AGridName, r.Chosen, ATitle, AMode, false, AScriptPathCol, AHeader);
    ShowExportFinished(r.Chosen);
}

void TSummaryExportActions::ExportAllTablesToExcel()
{
    if (!Exporter.CreateExcelExporter())
        return;
    const QString ext = QStringLiteral(".xlsx");
    TSaveDialogRequest r{QStringLiteral("Excel files (*%1)|*%1").arg(ext), ext,
                         Exporter.ProjectDisplayName + QStringLiteral(" - ")
                             + PickLangText(QStringLiteral("Project Summary/Сводка проекта/")) + ext};
    if (!Ask(r))
        return;
    if (Exporter.MakeProjectExportExcel(r.Chosen) || QFileInfo::exists(r.Chosen))
        ShowExportFinished(r.Chosen);
}

void TSummaryExportActions::ShowExportFinished(const QString& AFileName)
{
    TPreferencesRec& prefs = GlobalPreferencesRec();
    if (prefs.SummaryOpenExportedFile == 0) {
        bool checked = false;
        const int answer = AppMessageDlgCheck(
            PickLangText(QStringLiteral("Export finished successfully.\r\nDo you want to open the file \"%1\"?/Экспорт "
                                        "закончился успешно. Вы хотите открыть файл \"%1\"?/"))
                .arg(QFileInfo(AFileName).fileName()),
            mtConfirmation, mbYesNo, 0, checked);
        if (checked) {
            prefs.SummaryOpenExportedFile = answer == mrYes ? 1 : 2;
            TQkIniFile ini(SettingsFile.isEmpty() ? ScrPreferencesFile : SettingsFile);
            ini.SetRootKey(reg::HKEY_CURRENT_USER);
            if (ini.OpenKey(QStringLiteral("\\Software\\Tarnwell\\Preferences\\Export"), true))
                ini.WriteInteger(QStringLiteral("OpenExportedFile"), prefs.SummaryOpenExportedFile);
            ini.UpdateFile();
        }
        if (answer == mrYes && OpenFile)
            OpenFile(AFileName);
    } else if (prefs.SummaryOpenExportedFile == 1) {
        if (OpenFile)
            OpenFile(AFileName);
    } else {
        AppMessageBox(PickLangText(QStringLiteral("Export finished successfully/Экспорт закончился успешно")),
                      mtInformation, mbOKOnly);
    }
}

void TSummaryExportActions::SaveLastDir(TQkIniFile& AIni) const
{
    AIni.WriteString(kExportKey, QStringLiteral("Last Dir"), InitialDir);
}

void TSummaryExportActions::RestoreLastDir(const TQkIniFile& AIni)
{
    if (AIni.ValueExists(kExportKey, QStringLiteral("Last Dir")))
        InitialDir = AIni.ReadString(kExportKey, QStringLiteral("Last Dir"), InitialDir);
}

} // namespace tw

#pragma once
// The dashboard's interactive exports: the per-widget and export-all actions,
// the save dialog steps, one CSV file per table and the closing question.
// The logic is headless; the save dialog and the file opener are handed in.
#include "summary/SummaryExport.h"

#include <functional>

namespace tw {

class TQkIniFile;

// What the save dialog is asked; Run returns false when cancelled.
struct TSaveDialogRequest {
    QString Filter;      // "CSV files (*.csv)|*.CSV"
    QString DefaultExt;  // ".csv"
    QString FileName;    // proposed, without folder
    QString InitialDir;
    QString Chosen;      // the answer
};
using TSaveDialogRunner = std::function<bool(TSaveDialogRequest&)>;

class TSummaryExportActions {
public:
    explicit TSummaryExportActions(TSummaryExporter& AExporter);

    TSummaryExporter& Exporter;
    TSaveDialogRunner SaveDialog;                // the widget layer puts QFileDialog here
    std::function<void(const QString&)> OpenFile; // OpenInBrowser by default
    QString InitialDir;                          // SaveDialog1's folder
    QString SettingsFile;                        // for "OpenExportedFile"; the program's by default

    // "Tarnwell - <project> - <widget title>".
    void ExportWidget(const QString& AContainer, TElTreeExportFormat AMode);
    // Raises std::logic_error("Not implemented") for a bad spreadsheet list or mode.
    void ExportWidgets(const QString& ATitle, const QStringList& AWidgetsList, TElTreeExportFormat AMode);
    // The export-all actions (tables: HTML, CSV, XML; graphs: HTML, XML; panels: XML).
    void ExportAllTables(TElTreeExportFormat AMode);
    void ExportAllGraphs(TElTreeExportFormat AMode);
    void ExportAllXML();
    void ExportAllTablesToExcel();
    void ExportGridWithDialog(const QString& AGridName, const QString& ATitle, TElTreeExportFormat AMode,
                              int AScriptPathCol, const TarExportHeaderInfo& AHeader);
    void ShowExportFinished(const QString& AFileName);

    // "\Software\Tarnwell\Summary\Export", "Last Dir" of the workspace.
    void SaveLastDir(TQkIniFile& AIni) const;
    void RestoreLastDir(const TQkIniFile& AIni);

private:
    bool Ask(TSaveDialogRequest& ARequest);
};

} // namespace tw

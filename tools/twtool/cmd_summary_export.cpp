// summary export: widget grids as CSV or HTML through the job runner's grid
// call, or the XML document; summary xlsx: dashboard tables in one workbook;
// summary sheet-names: the sheet names titles get in one workbook;
// crud-xlsx: a CRUD matrix as a workbook.
#include "twtool.h"
#include "shared_helpers.h"

#include "app/Preferences.h"
#include "common/LangText.h"
#include "diagrams/crud/CRUDGenerator.h"
#include "plsql/format/FormatState.h"
#include "project/model/SQLItem.h"
#include "project/model/MySQLTree.h"
#include "project/model/ProjectTree.h"
#include "summary/DashboardModel.h"
#include "summary/export/ExcelExporter.h"
#include "summary/export/XmlExport.h"

#include <QDateTime>
#include <QFileInfo>

int summaryExportCommand(const QString& sub, const QStringList& args);

namespace {

// The shared options: --no-header, --script-path, --time-stamp "yyyy-MM-dd hh:mm:ss".
struct Common {
    QStringList selects;
    QString stamp;
    bool allRows = false;
    bool ok = true;
    explicit Common(QStringList& args)
    {
        selects = twtool::takeOptions(args, QStringLiteral("--select"));
        tw::GlobalPreferencesRec().ExportIncludeHeader = !twtool::takeFlag(args, QStringLiteral("--no-header"));
        tw::GlobalPreferencesRec().IncludeScriptPath = twtool::takeFlag(args, QStringLiteral("--script-path"));
        stamp = twtool::takeOption(args, QStringLiteral("--time-stamp"));
        allRows = twtool::takeFlag(args, QStringLiteral("--all-rows"));
        if (!stamp.isEmpty() && !QDateTime::fromString(stamp, QStringLiteral("yyyy-MM-dd hh:mm:ss")).isValid()) {
            twtool::err() << "twtool summary: --time-stamp wants yyyy-MM-dd hh:mm:ss\n";
            ok = false;
        }
    }
};

struct Filled {
    std::unique_ptr<tw::TMySQLTree> tree;
    std::unique_ptr<tw::TProjectTreeSummaryItems> items;
    tw::TDashboardModel model;
};

bool fill(Filled& f, const QString& tpj, const Common& c)
{
    twtool::useProgramDataFile();
    f.tree = twtool::openProject(tpj);
    if (!f.tree)
        return false;
    f.items = std::make_unique<tw::TProjectTreeSummaryItems>(f.tree->TreeView());
    QList<tw::ISummaryItem*> selection;
    if (!twtool::selectSummaryItems(*f.tree, *f.items, c.selects, &selection))
        return false;
    if (c.allRows)
        f.model.SetRowLimit(-1);
    if (!c.stamp.isEmpty()) {
        const QDateTime t = QDateTime::fromString(c.stamp, QStringLiteral("yyyy-MM-dd hh:mm:ss"));
        f.model.Exporter.Now = [t] { return t; };
    }
    f.model.Fill(f.tree->AnalysisDatabase(), int(f.tree->ProjectID), selection, f.tree->ProjectDisplayName(),
                 tw::ProfileDefaultOptionRec());
    for (const QString& m : f.model.Errors)
        twtool::err() << m << "\n";
    return f.model.Errors.isEmpty();
}

int cmdExport(QStringList args)
{
    const char* usage = "usage: twtool summary export PROJECT.tpj OUT (--csv|--html|--xml) WIDGET... [--select PATH]... "
                        "[--job] [--no-header] [--script-path] [--time-stamp T]\n";
    Common c(args);
    const bool job = twtool::takeFlag(args, QStringLiteral("--job"));
    int modes = 0;
    tw::TElTreeExportFormat mode = tw::eefCSV;
    for (const auto& [flag, m] : {std::pair{"--csv", tw::eefCSV}, {"--html", tw::eefHTML}, {"--xml", tw::eefXML}})
        if (twtool::takeFlag(args, QLatin1String(flag))) {
            mode = m;
            ++modes;
        }
    if (!c.ok || modes != 1 || args.size() < 3) {
        twtool::err() << usage;
        return 2;
    }
    const QString tpj = args.takeFirst(), out = args.takeFirst();
    for (const QString& w : args)
        if (!tw::GetWidgetStruct(w) || (mode != tw::eefXML && tw::TSummaryExporter::WidgetGrids(w).isEmpty())) {
            twtool::err() << "twtool summary export: " << w << " is no widget" << (mode == tw::eefXML ? "" : " with a grid")
                          << "\n";
            return 2;
        }
    Filled f;
    if (!fill(f, tpj, c))
        return 1;
    tw::TSummaryExporter& x = f.model.Exporter;
    try {
        if (mode == tw::eefXML) {
            const QStringList list = args == QStringList{QStringLiteral("all")} ? QStringList() : args;
            x.ExportWidgetsToXML(out, list, x.PrepareExportHeaderInfo(list, QString(), x.ProjectDisplayName, QString(),
                                                                      job, true));
            return 0;
        }
        for (const QString& w : args) {
            const QString grid = tw::TSummaryExporter::WidgetGrids(w).first();
            QString file = out;
            if (args.size() > 1) {
                const QFileInfo fi(out);
                file = fi.path() + QLatin1Char('/') + fi.completeBaseName() + QStringLiteral(" - ")
                       + tw::RemoveHTMLTags(x.WidgetTitle(w)) + QLatin1Char('.') + fi.suffix();
            }
            x.MakeProjectExport(grid, file, x.WidgetTitle(w), mode, false, x.GetFullScriptPathInd(grid),
                                x.PrepareExportHeaderInfo({w}, QString(), x.ProjectDisplayName, QString(), job, true));
            twtool::out() << file << "\n";
        }
    } catch (const std::exception& e) {
        twtool::err() << "twtool summary export: " << e.what() << "\n";
        return 1;
    }
    return 0;
}

int cmdXlsx(QStringList args)
{
    Common c(args);
    if (!c.ok || args.size() < 2) {
        twtool::err() << "usage: twtool summary xlsx PROJECT.tpj OUT.xlsx [WIDGET...] [--select PATH]... "
                         "[--no-header] [--time-stamp T] [--all-rows]\n";
        return 2;
    }
    const QString tpj = args.takeFirst(), out = args.takeFirst();
    for (const QString& w : args)
        if (!tw::GetWidgetStruct(w)) {
            twtool::err() << "twtool summary xlsx: no widget " << w << "\n";
            return 2;
        }
    Filled f;
    if (!fill(f, tpj, c))
        return 1;
    tw::TSummaryExporter& x = f.model.Exporter;
    // No list: the default layout; a list: only the widgets named.
    x.ApplyDefaultLayoutVisibility();
    if (!args.isEmpty()) {
        x.HiddenWidgets.clear();
        for (const tw::TWidgetRecord& w : tw::SummaryWidgets())
            if (!args.contains(w.Container))
                x.HiddenWidgets.insert(w.Container);
    }
    tw::TExportJobContext job;
    int result = 0;
    job.Doit = true;
    job.HideApplication = true;
    job.Result = &result;
    job.LogErrorEntry = [](const QString& m) { twtool::err() << m << "\n"; };
    x.Job = &job;
    bool ok = false;
    try {
        ok = x.MakeProjectExportExcel(out);
    } catch (const std::exception& e) {
        twtool::err() << "twtool summary xlsx: " << e.what() << "\n";
        return 1;
    }
    if (result)
        twtool::err() << "job result bits: 0x" << QString::number(result, 16) << "\n";
    return ok && !result ? 0 : 1;
}

int cmdSheetNames(const QStringList& args)
{
    if (args.isEmpty()) {
        twtool::err() << "usage: twtool summary sheet-names TITLE...\n";
        return 2;
    }
    tw::TExcelExporter x;
    x.CreateFile();
    for (const QString& t : args) {
        x.StartWorksheet(t);
        twtool::out() << x.Workbook()->Sheets.last().Name << "\n";
    }
    return 0;
}

int cmdCrudXlsx(const QStringList& args)
{
    bool num = false;
    const int codeId = args.value(1).toInt(&num);
    if (args.size() != 3 || !num) {
        twtool::err() << "usage: twtool crud-xlsx PROJECT.tpj CODEID OUT.xlsx\n";
        return 2;
    }
    auto t = twtool::openProject(args[0]);
    if (!t)
        return 1;
    tw::CurrentOptions() = tw::ProfileDefaultOptionRec();
    tw::TCRUDGenerator g(t->AnalysisDatabase());
    g.FProjectID = 0;
    g.FCodeID = codeId;
    g.SetOptions(tw::CurrentOptions());
    tw::TCRUDDataForExport data(false);
    if (!g.GenCRUDExportData(&data, tw::etCRUD1)) {
        twtool::err() << tw::PickLangText(QStringLiteral(
                             "No CRUD1 type matrix possible, script does not contain data access statements!/Не "
                             "возможно получить CRUD матрицу, скрипт не содержит запросов данных!/"))
                      << "\n";
        return 1;
    }
    tw::TExportJobContext job;
    job.HideApplication = true;
    tw::TExcelExporter x;
    x.Job = &job;
    // The sheet is named after the matrix: the script's name.
    std::function<tw::TProjectTreeItem*(tw::TProjectTreeItem*)> find = [&](tw::TProjectTreeItem* n) -> tw::TProjectTreeItem* {
        if (!n)
            return nullptr;
        if (n->Data() && n->Data()->CodeID() == codeId)
            return n;
        for (int i = 0; i < n->Count(); ++i)
            if (tw::TProjectTreeItem* r = find(n->Child(i)))
                return r;
        return nullptr;
    };
    tw::TProjectTreeItem* node = find(t->TreeView()->Top(0));
    x.ExportCRUD(data, QStringLiteral("CRUD ") + (node ? node->Text : QString::number(codeId)));
    if (!x.SaveFile(args[2])) {
        twtool::err() << "twtool crud-xlsx: the workbook was not written\n";
        return 1;
    }
    return 0;
}

} // namespace

// Handles the export sub-commands of "summary"; -1 for any other.
int summaryExportCommand(const QString& sub, const QStringList& args)
{
    if (sub == QLatin1String("export"))
        return cmdExport(args);
    if (sub == QLatin1String("xlsx"))
        return cmdXlsx(args);
    if (sub == QLatin1String("sheet-names"))
        return cmdSheetNames(args);
    return -1;
}

TW_COMMAND("crud-xlsx", "PROJECT.tpj CODEID OUT.xlsx   the CRUD matrix of a script as a workbook", cmdCrudXlsx);

// What a script's report pages show, gathered per script into holders the
// run reuses, the page flags, the parser status cell and the run's writer.
#include "report/ScriptPages.h"

#include "analysis/CheckItems.h"
#include "app/ProgramSettings.h"
#include "common/ClusterTopics.h"
#include "platform/rtl/Format.h"
#include "plsql/format/FormatState.h"
#include "project/database/AnalysisDatabase.h"
#include "project/model/MySQLTree.h"
#include "project/model/ProjectTree.h"
#include "project/model/SQLItem.h"
#include "project/model/ScriptVersions.h"
#include "project/tree/TreeStatus.h"
#include "report/CRUDReportPages.h"
#include "report/ReportGenerator.h"
#include "report/ReportOptions.h"
#include "report/ReportRoutines.h"
#include "report/ReportToolkit.h"
#include "report/ReportTree.h"
#include "review/findings/ScriptAlerts.h"
#include "review/rules/CustomRules.h"
#include "review/rules/RuleTypes.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace tw {

namespace {

const QString kUnchecked = QStringLiteral("<img class=\"img_parser_stat\" src=\"radio_uncheck.gif\">");

// Names scripts in review texts by their report page keys.
class TReportProjectTreeWrapper : public TInterfacedObject<IProjectTreeWrapper> {
public:
    TReportProjectTreeWrapper(ComPtr<IProjectTreeWrapper> names, const QHash<int, QString>* keys)
        : FNames(std::move(names)), FKeys(keys)
    {
    }
    QString GetScriptName(int ACodeID) override
    {
        return FNames ? FNames->GetScriptName(ACodeID) : QStringLiteral("<i>deleted script</i>");
    }
    QString GetScriptFileName(int ACodeID) override { return FKeys ? FKeys->value(ACodeID) : QString(); }

private:
    ComPtr<IProjectTreeWrapper> FNames;
    const QHash<int, QString>* FKeys;
};

// The structure view's statistics clusters, in the order of its switches.
const QList<int> kStructureClusters = {ciDeclarations, ciDML,         ciCursors,     ciFlowOfControl,
                                       ciProcedures,   ciExceptions,  ciModules,     ciPackageSpec,
                                       ciPackageBody,  ciBuiltInProcs, ciBuiltInPkgs};

void copyStatisticsNode(const TReportTreeNode* from, TTree* to)
{
    for (int i = 0; i < from->Count(); ++i) {
        const TReportTreeNode* c = from->Child(i);
        auto* n = new TTree(to);
        n->SetText(c->Text);
        n->SetName(c->Name);
        n->SetData(c->Data.get());
        copyStatisticsNode(c, n);
    }
}

bool holdsOne(const QString& details)
{
    return details.split(QLatin1Char('~')).contains(QStringLiteral("1"));
}

void freeColumns(rtl::StringList& list)
{
    for (int i = 0; i < list.count(); ++i) {
        delete list.objectAs<QStringList>(i);
        list.setObjects(i, nullptr);
    }
    list.clear();
}

TMetricThresholds currentThresholds()
{
    const TOptionRec& o = CurrentOptions();
    TMetricThresholds t;
    t.M_Max_V_G = o.M_Max_V_G;
    t.M_Min_MI = o.M_Min_MI;
    t.M_Max_HVolume = o.M_Max_HVolume;
    t.M_Max_Interface_Cmplx = o.M_Max_Interface_Cmplx;
    return t;
}

void writeDiagramList(TProjectReportGenerator& g, const TDiagramListWriter& writer, const QString& sourceFolder,
                      const QString& folder, const QString& key, TSQLItem* item, const QString& pageFile, int& count)
{
    count = 0;
    if (!writer || !item)
        return;
    const TOptionRec& o = CurrentOptions();
    TDiagramListRequest r;
    r.Item = item;
    r.SourceFolder = sourceFolder;
    r.OutputFolder = folder;
    r.Key = key;
    r.Legend = o.FLOW_Legend;
    r.Header = o.FLOW_ShowHeader;
    r.PageKeys = &g.FReportFileNameList;
    rtl::StringList page;
    count = writer(page, r);
    SaveReportPage(page, folder + pageFile);
}

} // namespace

TScriptPageChoices& ScriptPageChoices()
{
    static TScriptPageChoices choices;
    return choices;
}

TScriptPageHooks& ScriptPageHooks()
{
    static TScriptPageHooks hooks;
    return hooks;
}

TScriptPageData::~TScriptPageData() { Clear(); }

void TScriptPageData::Clear()
{
    ScriptText.clear();
    // The review nodes' data belong to the loader, the structure nodes' to StructureSource.
    ReviewTree.Clear();
    StructureTree.Clear();
    StructureSource = TReportTreeNode();
    Metrics.Clear();
    freeColumns(Autofixes);
    freeColumns(Errors);
}

TScriptPageState::TScriptPageState() : FCodeReviewAlerts(new TCRScriptAlerts()) { PrepareCodeReviewLoader(); }

TScriptPageState::~TScriptPageState() = default;

void TScriptPageState::PrepareCodeReviewLoader()
{
    const TObjectOptionsRec& opt = ReportOptions();
    if (TCRCustomRuleDefinitionCollection* rules = ReportReviewRules())
        FCodeReviewLoader.Rules = ComPtr<ICRRuleDefinitionCollection>(rules);
    FCodeReviewLoader.Alerts = ComPtr<ICRAlertCollection>(FCodeReviewAlerts.get());
    FCodeReviewLoader.StatLevel = TCRStats::slGroupsRulesAlerts;
    FCodeReviewLoader.Grouping = TCRRulePropertyType::Objective;
    FCodeReviewLoader.LineNumbersAllowed = true;
    FCodeReviewLoader.HTMLNodeText = true;
    if (opt.CodeAudit_CodeReviewSort == TClusterSortOption::crsoName)
        FCodeReviewLoader.SetGroupsSortType(TCRStats::gstByName);
    else if (opt.CodeAudit_CodeReviewSort == TClusterSortOption::crsoIssuesName)
        FCodeReviewLoader.SetGroupsSortType(TCRStats::gstByViolations);
    FCROptNamedChecks.clear();
    FCROptChecks.clear();
    // Only TAB separates the names; a name may hold blanks and commas.
    for (const QString& n : opt.CodeAudit_CR_Names.split(QLatin1Char('\t')))
        FCROptNamedChecks.add(n);
    for (const QString& f : opt.CodeAudit_CR_Details.split(QLatin1Char('~')))
        FCROptChecks.add(f);
    static int on = 1, off = 0;
    for (int i = 0; i < FCROptNamedChecks.count() && i < FCROptChecks.count(); ++i)
        FCROptNamedChecks.setObjects(i, FCROptChecks[i] == QLatin1String("1") ? &on : &off);
    FCROptNamedChecks.sort();
}

bool TScriptPageState::IsCategorySwitchedOff(const QString& name) const
{
    for (int i = 0; i < FCROptNamedChecks.count(); ++i)
        if (FCROptNamedChecks[i] == name) {
            const int* flag = FCROptNamedChecks.objectAs<int>(i);
            return flag && *flag == 0;
        }
    return false;
}

bool TScriptPageState::LoadScriptCodeReviewTree(TAnalysisDatabase* db, int codeId, TTree* tree)
{
    FCodeReviewLoader.Clear();
    FCodeReviewAlerts->Clear();
    if (!db || !FCodeReviewLoader.Rules)
        return false;
    FCodeReviewAlerts->DB = &db->_DB;
    FCodeReviewAlerts->CodeId = codeId;
    FCodeReviewAlerts->Load();
    FCodeReviewLoader.LinkTemplate = QStringLiteral("%s_sc.html#line_%d");
    FCodeReviewLoader.ProjectTreeWrapper =
        MakeCom<IProjectTreeWrapper, TReportProjectTreeWrapper>(ProjectTreeWrapperOf(db), PageKeys);
    FCodeReviewLoader.GatherStats();
    auto& groups = FCodeReviewLoader.DisplayRuleGroupsStat;
    groups.erase(std::remove_if(groups.begin(), groups.end(),
                                [this](TCRStats::TRuleGroupStat* grp) {
                                    return IsCategorySwitchedOff(
                                        TCRStats::EmptyDisplayValuePlaceholder(ResolveRuleText(grp->DisplayName)));
                                }),
                 groups.end());
    FCodeReviewLoader.CopyToTree(tree);
    for (auto& a : FCodeReviewLoader.TakeAuxInfos())
        ReviewAux.push_back(std::move(a));
    return FCodeReviewAlerts->ItemCount() > 0;
}

void WriteScriptFlowchartList(TProjectReportGenerator& g, const QString& folder, const QString& key, TSQLItem* item,
                              int& count)
{
    writeDiagramList(g, ScriptPageHooks().Flowchart, FlowchartFolder, folder,
                     key, item, QStringLiteral("FlowChart.html"), count);
}

void WriteScriptCallTreeList(TProjectReportGenerator& g, const QString& folder, const QString& key, TSQLItem* item,
                             int& count)
{
    writeDiagramList(g, ScriptPageHooks().CallTree, CallTreeFolder, folder, key,
                     item, QStringLiteral("CallTree.html"), count);
}

void PrepareScriptPageData(TProjectReportGenerator& g, TScriptPageState& s, const QString& folder, const QString& key,
                           TProjectTreeItem* node, bool legend, bool withData, int& callTrees, int& flowcharts,
                           int& suppressed)
{
    TScriptPageData& d = s.Data;
    d.Clear();
    s.ReviewAux.clear();
    s.FCodeReviewLoader.Clear();
    s.FCodeReviewAlerts->Clear();
    callTrees = flowcharts = 0;
    suppressed = 0;

    const TObjectOptionsRec& o = ReportOptions();
    TScriptPageFlags& f = ScriptPageFlags();
    f = TScriptPageFlags{};
    if (withData) {
        const bool on = o.CodeAudit_Enable;
        f.HasCodeReview = on && o.CodeAudit_CodeReview && holdsOne(o.CodeAudit_CR_Details);
        f.HasStructureView = on && o.CodeAudit_StructureView && holdsOne(o.CodeAudit_SV_Details);
        f.HasCodeMetrics = on && o.CodeAudit_CodeMetrics;
        f.HasAutofix = on && o.CodeAudit_Autofix;
        f.HasFlowchart = on && o.CodeAudit_Flowchart;
        f.HasCallTree = on && o.CodeAudit_CallTree;
        f.HasCRUD = on && o.CodeAudit_CRUD;
        // Without a summary writer there is no summary page to link to.
        f.HasScriptSummary = o.SummaryForScript && bool(ScriptPageHooks().ScriptSummary);
    }
    TSQLItem* item = node ? node->Data() : nullptr;
    if (!item)
        return;
    item->LoadTextFromFile(d.ScriptText, item->VersionHolder().ActualVersionNo());

    TAnalysisDatabase* db = g.Project() ? g.Project()->AnalysisDatabase() : nullptr;
    const int codeId = item->CodeID();
    s.PageKeys = &g.FReportFileNameList;
    if (f.HasCodeReview) {
        f.HasCodeReview = s.LoadScriptCodeReviewTree(db, codeId, &d.ReviewTree);
        suppressed = s.FCodeReviewLoader.SuppressedAlertCount;
    }
    if (f.HasStructureView) {
        f.HasStructureView = db && db->CopyClusterToTree_2(CurrentProjectID, codeId, kStructureClusters,
                                                           &d.StructureSource, TClusterSortOption::crsoUndefined);
        copyStatisticsNode(&d.StructureSource, &d.StructureTree);
    }
    if (f.HasCodeMetrics && db) {
        const TScriptPageChoices& c = ScriptPageChoices();
        db->CopyMetricsToList(CurrentProjectID, codeId, nullptr, &d.Metrics, c.MetricsFilter, c.MetricsGrouping,
                              QString(), currentThresholds());
    }
    const TSQLItemStatus status = GetItemCodeStatus(node);
    if (f.HasAutofix && status == isWarning) {
        QList<QStringList> items;
        FillFormatCheckList(item->AutofixListFileName(), false, nullptr, &items);
        for (const QStringList& cols : std::as_const(items))
            d.Autofixes.addObject(cols.value(0), new QStringList(cols));
    }
    if ((status == isError || status == isPreprocessorError) && db)
        for (const TErrorDisplayRow& r : db->CopyErrorsToList(CurrentProjectID, codeId))
            d.Errors.addObject(r.Key, new QStringList{r.Line, r.Position, r.Actual, r.Expected});
    if (f.HasCRUD)
        WriteScriptCRUDPage(folder, key, ScriptSourceLinkTemplate(key), codeId, item->LastAnalyzed(), legend, CRUDFolder,
                            CallTreeFolder);
    if (f.HasCallTree)
        WriteScriptCallTreeList(g, folder, key, item, callTrees);
    if (f.HasFlowchart)
        WriteScriptFlowchartList(g, folder, key, item, flowcharts);

    f.HasCodeMetrics = f.HasCodeMetrics && d.Metrics.Count() > 0;
    f.HasAutofix = f.HasAutofix && d.Autofixes.count() > 0;
    f.HasFlowchart = f.HasFlowchart && QFileInfo::exists(folder + QStringLiteral("FlowChartList.lst"));
    f.HasCallTree = f.HasCallTree && QFileInfo::exists(folder + QStringLiteral("CallTreeList.lst"));
    f.HasCRUD = f.HasCRUD && QFileInfo::exists(folder + QStringLiteral("CRUD.html"));
}

QString ArtefactStateImageHtml(int state)
{
    switch (state) {
    case 0: return QStringLiteral("<img class=\"img_parser_stat\" src=\"radio_check_red.gif\">");
    case 1: return QStringLiteral("<img class=\"img_parser_stat\" src=\"radio_check.gif\">");
    case 2: return QStringLiteral("<img class=\"img_parser_stat\" src=\"radiooncirlegray.gif\">");
    case 3: return QStringLiteral("<img class=\"img_parser_stat\" src=\"radiooncirlered.gif\">");
    default: return QString();
    }
}

QString ParserStatusCellHtml(TProjectReportGenerator& g, TProjectTreeItem* node, bool folder, TSQLItemStatus status)
{
    if (folder)
        return QString();
    QString out = QStringLiteral("<span%s><span%s>") + CodeStatusLabelHtml(status, GetItemStatusFlag(node), -1) +
                  QStringLiteral("</span>");
    TSQLItem* item = node ? node->Data() : nullptr;
    if (item && !ScriptPageChoices().ProjectHasOldStatuses && (status == isOK || status == isWarning)) {
        if (!item->BitFlagsValid())
            item->ValidateBitFlags();
        const bool valid = item->BitFlagsValid();
        TReportCounters& c = g.Counters;
        if (status == isWarning) {
            // The attribute outside the style is the page's own markup, kept as it is.
            out += QStringLiteral("<img class=\"img_parser_stat\" margin-top: 2px; src=\"radio_check_red.gif\">");
            ++c.FWarningAvail;
        } else {
            out += kUnchecked;
        }
        out += valid && item->CodeReviewAvail() ? QStringLiteral("<img class=\"img_parser_stat\" src=\"radio_check_red.gif\">")
                                                : kUnchecked;
        out += valid && item->FlaggedCodeMetricsAvail()
                   ? QStringLiteral("<img class=\"img_parser_stat\" src=\"radio_check_red.gif\" style=\"margin-right: 4px;\">")
                   : QStringLiteral("<img class=\"img_parser_stat\" src=\"radio_uncheck.gif\" style=\"margin-right: 4px;\">");
        out += valid && item->PseudocodeAvail() ? ArtefactStateImageHtml(1) : kUnchecked;
        if (valid && item->CRUDAvail()) {
            out += ArtefactStateImageHtml(ArtefactAvailState(item->CRUDGenerated(), item->CRUDHaveInvalid()));
            ++c.FCRUDAvail;
            ++c.FScriptCRUD1Count;
        } else {
            out += kUnchecked;
        }
        if (valid && item->FlowchartAvail()) {
            out += ArtefactStateImageHtml(ArtefactAvailState(item->FlowchartGenerated(), item->FlowchartHaveInvalid()));
            ++c.FFlowchartAvail;
        } else {
            out += kUnchecked;
        }
        if (valid && item->CallTreeAvail()) {
            out += ArtefactStateImageHtml(ArtefactAvailState(item->CallTreeGenerated(), item->CallTreeHaveInvalid()));
            ++c.FCallTreeAvail;
        } else {
            out += kUnchecked;
        }
    }
    return out + QStringLiteral("</span>");
}

QString FillStatusCell(const QString& cell, const QString& first, const QString& second)
{
    QString out = cell;
    const qsizetype a = out.indexOf(QStringLiteral("%s"));
    if (a < 0)
        return out;
    out.replace(a, 2, first);
    const qsizetype b = out.indexOf(QStringLiteral("%s"), a + first.size());
    if (b >= 0)
        out.replace(b, 2, second);
    return out;
}

QString FormsItemIconClass(const TProjectTreeItem* node)
{
    const TSQLItem* item = node ? node->Data() : nullptr;
    switch (item ? item->ItemType() : itUnknown) {
    case itOFForm: return QStringLiteral("oracle_form_icon");
    case itPlsqlLibFile: return QStringLiteral("oracle_plsql_library_icon");
    default: return QString();
    }
}

void InstallScriptPageWriters(TReportStepWriters& w)
{
    w.ScriptPages = [](TProjectReportGenerator& g, TProjectTreeItem* node, const QString& key, const QString& caption,
                       const QString& statusCell, int statusCode, bool effectivelyOk, const QString& pathHtml) {
        if (!g.FScriptPageState)
            g.FScriptPageState = std::make_unique<TScriptPageState>();
        TScriptPageState& s = *g.FScriptPageState;
        int callTrees = 0, flowcharts = 0, suppressed = 0;
        s.FlaggedCount.clear(); // filled by the metrics page only
        PrepareScriptPageData(g, s, g.PageFolder(), key, node, true, effectivelyOk, callTrees, flowcharts, suppressed);
        s.DataKey = key;
        s.Flowcharts = flowcharts;
        s.CallTrees = callTrees;
        TScriptPageInput in;
        in.Project = g.Project();
        in.Node = node;
        in.Folder = g.PageFolder();
        in.Key = key;
        in.Caption = caption;
        in.ParserStatus = statusCell;
        in.Data = &s.Data;
        in.StatusCode = statusCode;
        in.Subtitle = pathHtml;
        in.Suppressed = suppressed;
        in.FlaggedCount = &s.FlaggedCount;
        return WriteScriptPages(&g, in);
    };
}

} // namespace tw

#include "report/ReportScope.h"

#include "project/model/ItemStatus.h"
#include "project/model/MySQLTree.h"
#include "project/model/ProjectTree.h"
#include "project/tree/TreeFilter.h"
#include "project/tree/TreeSort.h"

#include <QRegularExpression>

namespace tw {

namespace {

bool maskUsed(const QString& text)
{
    return !text.isEmpty() && text != QLatin1String("*");
}

} // namespace

QStringList RuleGUIDsOfCodeReviewCategories(const QString& stored)
{
    // Entries "<first column>;<second column>." in tree order; a rule's
    // second column is its GUID, a group's "-1".
    static const QRegularExpression guid(QStringLiteral(
        "^\\{[0-9A-Fa-f]{8}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{12}\\}$"));
    QStringList out;
    for (const QString& entry : stored.split(QLatin1Char('.'), Qt::SkipEmptyParts)) {
        const QString second = entry.section(QLatin1Char(';'), 1);
        if (guid.match(second).hasMatch() && !out.contains(second))
            out << second;
    }
    return out;
}

namespace {

} // namespace

void FillFilterDataFromReporter(const TReportSettings& s, TFilterData& f)
{
    const bool on = s.FilterUse;
    f.Active = on;
    f.StatusesUsed = on && (s.FilterOKAlert || s.FilterOKNoAlert || s.FilterSkipped || s.FilterError || s.FilterNew ||
                            s.FilterModified);
    for (bool& flag : f.StatusFlags)
        flag = !on;
    // The two OK boxes as the project tree's own filter reads them: OK with
    // alerts (warning), OK without, and both.
    const bool okAlert = !on || s.FilterOKAlert;
    const bool okNoAlert = !on || s.FilterOKNoAlert;
    f.StatusFlags[isOK] = okAlert || okNoAlert;
    f.StatusFlags[isWarning] = okAlert;
    f.StatusFlags[isWarningNoWarning] = okAlert && okNoAlert;
    f.StatusFlags[isError] = f.StatusFlags[isPreprocessorError] = !on || s.FilterError;
    f.StatusFlags[isSkipped] = !on || s.FilterSkipped;
    f.StatusFlags[isNew] = !on || s.FilterNew;
    f.StatusFlags[isModified] = !on || s.FilterModified;
    f.StatusFlags[isUndefined] = !on;
    f.OK_Autofix = s.FilterAutofix;
    f.OK_CodeReview = s.FilterCodeReview;
    f.OK_CodeMetrics = s.FilterCodeMetrics;
    f.OK_Pseudocode = s.FilterPseudocode;
    f.OK_CRUD = s.FilterCRUD;
    f.OK_Flowchart = s.FilterFlowchart;
    f.OK_CallTree = s.FilterCallTree;
    f.OK_OnlyInvalidDiagram = s.FilterOnlyInvalidDiagram;
    f.OK_OnlySuppressedCodeReview = s.FilterOnlySuppressedCodeReview;
    f.Mask = on ? s.FilterFileNameMask.trimmed() : QString();
    f.Content = on ? s.FilterContentMask.trimmed() : QString();
    f.MaskUsed = on && maskUsed(f.Mask);
    f.ContentUsed = on && maskUsed(f.Content);
    f.HideEmptyFolders = s.FilterHideEmptyFolders;
    f.SetCodeReviewGUIDs(RuleGUIDsOfCodeReviewCategories(s.FilterCodeReviewCat));
    f.CheckedOnly = false;
    // The lists as the project tree shows them: link type "No filter",
    // "File source", "Database source"; the status list with "No filter" first.
    const int link = s.FilterRefreshStatus_1;
    f.SyncFilter_Source = link == 1 ? 0 : link == 2 ? 1 : 2;
    f.SyncFilter_Status = s.FilterRefreshStatus_2 >= 0 && s.FilterRefreshStatus_2 <= 15 ? s.FilterRefreshStatus_2 : 0;
    f.RefreshStatusUsed = on && (f.SyncFilter_Source != 2 || f.SyncFilter_Status != 0);
}

void ApplyReportTreeFilterAndSort(TMySQLTree& project, TProjectTreeView* tree, const TReportSettings& s,
                                  bool selectedOnly)
{
    if (!tree)
        return;
    TFilterData filter;
    FillFilterDataFromReporter(s, filter);
    if (!filter.Active && selectedOnly) {
        filter.Clear();
        filter.Active = true;
    }
    filter.CheckedOnly = selectedOnly;
    if (filter.Active)
        FilterProjectTree(project, tree, filter, true);
    else
        tree->FilteredVisibility = false;
    if (tree->TopCount() > 0)
        SortProjectTreeItems(tree->Top(0), s.SortBy, s.SortDir);
}

TReportTreeStateGuard::TReportTreeStateGuard(TProjectTreeView* tree) : FTree(tree)
{
    if (!tree)
        return;
    FFilteredVisibility = tree->FilteredVisibility;
    for (TProjectTreeItem* n : tree->AllItems()) {
        FOrder.insert(n, n->Index());
        FHidden.insert(n, n->Hidden);
    }
}

TReportTreeStateGuard::~TReportTreeStateGuard()
{
    if (!FTree)
        return;
    for (auto it = FHidden.cbegin(); it != FHidden.cend(); ++it)
        it.key()->Hidden = it.value();
    FTree->FilteredVisibility = FFilteredVisibility;
    const auto byOrder = [this](const TProjectTreeItem* a, const TProjectTreeItem* b) {
        return FOrder.value(a) < FOrder.value(b);
    };
    for (int i = 0; i < FTree->TopCount(); ++i)
        FTree->Top(i)->SortChildren(byOrder, true);
}

} // namespace tw

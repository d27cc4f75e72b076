#include "report/Observations.h"

#include "common/Escaping.h"
#include "common/LangText.h"
#include "project/model/MySQLTree.h"
#include "project/model/ProjectTree.h"
#include "project/model/SQLItem.h"
#include "project/model/ScriptVersions.h"
#include "platform/rtl/Exception.h"
#include "project/tree/TreeStatus.h"
#include "review/rules/RuleTypes.h"

namespace tw {

namespace {

QString withoutExtension(const QString& name)
{
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot > 0 ? name.left(dot) : name;
}

QString scriptKey(const TObservationScript* s) { return s->Name + QLatin1Char('=') + s->Href; }

} // namespace

bool IsParserStatusObservation(TObservationType t) { return t <= ostStatusNew; }

bool ObservationHasIssueDetails(TObservationType t)
{
    return t == ostAutofix || t == ostCodeReviewGroup || t == ostMetric || t == ostSuppressedCodeReviewViolations;
}

TObservationScript* TObservationScriptCollection::AddScript(const QString& caption, const QString& nodePath,
                                                            const QString& href, TSQLItemStatus parserStatus,
                                                            const TSQLItem* item)
{
    auto s = std::make_unique<TObservationScript>();
    s->Owner = this;
    s->Name = ShowFileExtensions() ? caption : withoutExtension(caption);
    s->Path = nodePath;
    s->Href = href;
    s->Status = parserStatus;
    s->ActualVersionComment = PickLangText(QStringLiteral("Original version/Исходная версия/"));
    if (item) {
        s->DateCreated = item->Created();
        s->DateModified = item->LastModified();
        s->DateAnalyzed = item->LastAnalyzed();
        s->ActualVersion = item->VersionHolder().ActualVersionSeqNmb();
        if (item->VerInfo() != viOriginalOnly)
            s->ActualVersionComment = item->VersionHolder().ActualVersionComments();
    }
    FItems.push_back(std::move(s));
    return FItems.back().get();
}

TObservationType TObservationScriptIssueGroup::ObservationType() const { return FOwner->ObservationType(); }

void TObservationScriptIssueGroup::AddPlainColumnsIssues(const rtl::StringList& source)
{
    for (int i = 0; i < source.count(); ++i) {
        const QStringList* cols = source.objectAs<QStringList>(i);
        if (!cols || cols->isEmpty())
            continue;
        if (ObservationType() == ostMetric && cols->first() == QLatin1String("-1"))
            continue;
        FIssues.push_back({source[i], *cols, nullptr});
    }
}

void TObservationScriptIssueGroup::AddMetricsColumns(const TReportMetricList& metrics)
{
    for (int i = 0; i < metrics.Count(); ++i) {
        const TReportMetricItem& m = *metrics.Item(i);
        auto copy = std::make_unique<TReportMetricItem>();
        copy->AssignItem(m);
        FIssues.push_back({QString::number(m.F_start_line) + QLatin1Char('=') + m.F_ProcName, {}, std::move(copy)});
    }
}

void TObservationScriptIssueGroup::AddCodeReviewGroup(const TCRStats::TRuleGroupStat& group)
{
    for (const auto& [key, rule] : group.RulesStat) {
        (void)key;
        for (const auto& alert : rule->Alerts) {
            const QString title = rule->Rule ? rule->Rule->ReadHTMLTitle() : QString();
            const QString line = alert->Alert ? alert->Alert->GetCodeLineWithTokenHighlight() : QString();
            const int lineNo = alert->Alert ? alert->Alert->GetFinalLineNo() : 0;
            FIssues.push_back({QString::number(lineNo), {title, line}, nullptr});
        }
    }
}

TObservationScriptIssueGroup* TObservationIssueGroupCollection::AddScriptIssueGroup(TObservationScript* script,
                                                                                   int issueCount)
{
    auto g = std::make_unique<TObservationScriptIssueGroup>(this, script);
    g->IssuesCount = issueCount;
    FGroups.push_back(std::move(g));
    return FGroups.back().get();
}

int TObservationIssueGroupCollection::GetTotalIssueCount() const
{
    int total = 0;
    for (const auto& g : FGroups)
        total += FObservationType == ostMetric ? g->IssuesCount : int(g->IssuesList().size());
    return total;
}

TObservationEpicItem* TObservationEpic::Find(const QString& name) const
{
    const auto it = FIndex.constFind(name);
    return it == FIndex.constEnd() ? nullptr : FItems[size_t(*it)].get();
}

TObservationEpicItem* TObservationEpic::AddScriptIssues(const QString& groupName, int issueCount)
{
    if (TObservationEpicItem* item = Find(groupName)) {
        item->IssueCount += issueCount;
        return item;
    }
    auto item = std::make_unique<TObservationEpicItem>();
    item->DisplayName = groupName;
    item->ID = groupName;
    item->IssueCount = issueCount;
    item->ObservationGroupID = int(FItems.size());
    FIndex.insert(groupName, int(FItems.size()));
    FItems.push_back(std::move(item));
    return FItems.back().get();
}

int TObservationEpic::GetCategoryObservationGroupID(const QString& name) const
{
    const TObservationEpicItem* item = Find(name);
    return item ? item->ObservationGroupID : -1;
}

QString TObservationEpic::GetFilterJsonID(const QString& name) const
{
    const TObservationEpicItem* item = Find(name);
    return item ? QStringLiteral("cr_group_") + QString::number(item->ObservationGroupID) : QStringLiteral("cr_group");
}

const TObservationEpicItem* TCRObservationDict::ListBelongsToGroup(const TObservationIssueGroupCollection* list) const
{
    for (int i = 0; i < Count(); ++i)
        if (&Item(i)->Scripts() == list)
            return Item(i);
    return nullptr;
}

TObservationModel::TObservationModel()
    : FErrorScripts(ostStatusError),
      FSkippedScripts(ostStatusSkipped),
      FModifiedScripts(ostStatusModified),
      FNewScripts(ostStatusNew),
      FMetricsScripts_Flagged(ostMetric),
      FMetricsScripts_NotFlagged(ostMetric),
      FAutofixesScripts(ostAutofix),
      FSuppressedCRViolationsScripts(ostSuppressedCodeReviewViolations),
      FBrokenObjects(ostSync),
      FWriteBackError(ostSync),
      FWriteBackCompileError(ostSync)
{
}

void TObservationModel::ClearObservationGroups()
{
    for (TObservationIssueGroupCollection* c :
         {&FErrorScripts, &FSkippedScripts, &FModifiedScripts, &FNewScripts, &FMetricsScripts_Flagged,
          &FMetricsScripts_NotFlagged, &FAutofixesScripts, &FSuppressedCRViolationsScripts, &FBrokenObjects,
          &FWriteBackError, &FWriteBackCompileError})
        c->Clear();
}

void TObservationModel::CountInTotal(const TObservationScript* s) { FTotalCount.Add(scriptKey(s)); }

void TObservationModel::CountInParserStatusTotal(const TObservationScript* s)
{
    FParserStatusTotalCount.Add(scriptKey(s));
}

void TObservationModel::CountInCodeReviewTotal(const TObservationScript* s) { FCodeReviewTotalCount.Add(scriptKey(s)); }

TObservationScriptIssueGroup* TObservationModel::CountObservationScript(TObservationScriptIssueGroup* group)
{
    if (!group)
        return group;
    if (group->IssuesCount > 0)
        CountInTotal(group->Script());
    const TObservationType t = group->ObservationType();
    if (IsParserStatusObservation(t))
        CountInParserStatusTotal(group->Script());
    else if (t == ostCodeReviewGroup)
        CountInCodeReviewTotal(group->Script());
    return group;
}

int TObservationModel::CodeReviewObservationTotal() const
{
    int total = 0;
    for (int i = 0; i < FCodeReviewGroups.Count(); ++i)
        total += FCodeReviewGroups.Item(i)->Scripts().GetTotalIssueCount();
    return total;
}

int TObservationModel::SyncObservationScripts() const
{
    return FBrokenObjects.Count() + FWriteBackError.Count() + FWriteBackCompileError.Count();
}

bool ReadObservationNodeLink(TSQLItem* item, TObservationNodeLink& link)
{
    if (!item || item->RefreshStatusID() == 0)
        return false;
    const TRefreshStatus& rs = item->RefreshStatus();
    link.Status = rs.Refresh_Status;
    link.Result = rs.RefreshStatusResult.srResultType;
    link.StatusText = rs.RefreshStatusStr(rs.Refresh_Status);
    link.ScriptStatusText = rs.ScriptStatusStrShort(rs.ScriptStatus);
    link.Description = rs.RefreshStatusResult.srDescription;
    link.DateRefresh = rs.DateRefresh;
    return true;
}

QString ObservationNodePath(const TProjectTreeItem* node)
{
    QStringList parts;
    for (const TProjectTreeItem* n = node; n && n->Data(); n = n->Parent())
        parts.prepend(HTMLEscape(n->Text));
    return parts.isEmpty() && node ? HTMLEscape(node->Text) : parts.join(QStringLiteral(" &gt; "));
}

TObservationScript* AddNodeObservations(TObservationModel& m, const TObservationNodeInput& in)
{
    TObservationScript* s = m.FObservationScripts.AddScript(in.Caption, in.Path, in.Href, in.Status, in.Item);
    s->CountFlowChart = in.Flowcharts;
    s->CountCallTree = in.CallTrees;
    s->AutofixCount = in.Autofixes ? in.Autofixes->count() : 0;
    const QString statusText = CodeStatusText(in.Status);
    if (statusText == QLatin1String("OK") && in.Review) {
        for (const TCRStats::TRuleGroupStat* grp : in.Review->DisplayRuleGroupsStat)
            s->CountCodeReview += grp->AlertCount;
        s->CountSuppressedCodeReview = in.Review->SuppressedAlertCount;
    }
    // A list that does not start with a number ends the run, as any other broken page data would.
    if (in.FlaggedCount && in.FlaggedCount->count() > 0) {
        bool ok = false;
        s->CodeMetricsRedFlagCount = (*in.FlaggedCount)[0].trimmed().toInt(&ok);
        if (!ok)
            throw rtl::Exception(QStringLiteral("'%1' is not a valid integer value").arg((*in.FlaggedCount)[0]));
    }
    auto add = [&](TObservationIssueGroupCollection& c, int count) {
        return c.AddScriptIssueGroup(s, count);
    };
    if (!in.IsFolder) {
        if (statusText == QLatin1String("Error")) {
            s->ErrorCount = in.Errors ? in.Errors->count() : 0;
            TObservationScriptIssueGroup* g = add(m.FErrorScripts, s->ErrorCount);
            if (in.Errors)
                g->AddPlainColumnsIssues(*in.Errors);
            m.CountObservationScript(g);
        } else if (statusText == QLatin1String("Skipped")) {
            m.CountObservationScript(add(m.FSkippedScripts, 1));
        } else if (statusText == QLatin1String("Modified")) {
            m.CountObservationScript(add(m.FModifiedScripts, 1));
        } else if (statusText == QLatin1String("New")) {
            m.CountObservationScript(add(m.FNewScripts, 1));
        } else if (statusText == QLatin1String("OK")) {
            if (in.Review) {
                for (const TCRStats::TRuleGroupStat* grp : in.Review->DisplayRuleGroupsStat) {
                    if (grp->AlertCount <= 0)
                        continue;
                    const QString name =
                        TCRStats::EmptyDisplayValuePlaceholder(ResolveRuleText(grp->DisplayName));
                    TObservationEpicItem* item = m.FCodeReviewGroups.AddScriptIssues(name, grp->AlertCount);
                    item->ID = grp->ID;
                    TObservationScriptIssueGroup* g = item->Scripts().AddScriptIssueGroup(s, grp->AlertCount);
                    g->CategoryID = item->ObservationGroupID;
                    g->AddCodeReviewGroup(*grp);
                    m.CountObservationScript(g);
                }
                if (in.Review->SuppressedAlertCount > 0) {
                    TObservationScriptIssueGroup* g =
                        add(m.FSuppressedCRViolationsScripts, in.Review->SuppressedAlertCount);
                    for (const auto& [key, grp] : in.Review->FilteredOutRuleGroupsStat)
                        if (grp->AlertCount > 0)
                            g->AddCodeReviewGroup(*grp);
                    m.CountObservationScript(g);
                }
            }
            if (in.Metrics && in.Metrics->Count() > 0) {
                if (s->CodeMetricsRedFlagCount <= 0) {
                    m.CountObservationScript(add(m.FMetricsScripts_NotFlagged, 1));
                } else {
                    TObservationScriptIssueGroup* g = add(m.FMetricsScripts_Flagged, s->CodeMetricsRedFlagCount);
                    g->AddMetricsColumns(*in.Metrics);
                    m.CountObservationScript(g);
                }
            }
            if (s->AutofixCount > 0) {
                TObservationScriptIssueGroup* g = add(m.FAutofixesScripts, s->AutofixCount);
                g->AddPlainColumnsIssues(*in.Autofixes);
                m.CountObservationScript(g);
            }
        }
    }
    if (in.HasLink && (in.Link.Status == rsDel || in.Link.Status == rsWriteBack)) {
        s->LinkInfo = std::make_unique<TObservationScriptLinkInfo>();
        s->LinkInfo->IsFolder = in.IsFolder;
        s->LinkInfo->Refresh_Status = in.Link.StatusText;
        s->LinkInfo->ScriptStatus = in.Link.ScriptStatusText;
        s->LinkInfo->ErrorDescription = in.Link.Description;
        s->LinkInfo->DateSyncStatus = in.Link.DateRefresh;
        TObservationIssueGroupCollection* c = nullptr;
        if (in.Link.Status == rsDel)
            c = &m.FBrokenObjects;
        else if (in.Link.Result == rrtWriteBackStatementError || in.Link.Result == rrtWriteBackFileError)
            c = &m.FWriteBackError;
        else if (in.Link.Result == rrtWriteBackCompileError)
            c = &m.FWriteBackCompileError;
        if (c)
            m.CountObservationScript(add(*c, 1));
    }
    return s;
}

} // namespace tw

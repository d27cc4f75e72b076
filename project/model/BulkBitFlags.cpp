#include "project/model/BulkBitFlags.h"

#include "common/LangText.h"
#include "platform/rtl/Format.h"
#include "project/database/AnalysisDatabase.h"
#include "project/model/ProjectTree.h"

namespace tw {

void TMySQLTree::TBulkBitFlagsUpdater::TNodeIndexCodeId::Add(TSQLItem* item)
{
    if (m_items.contains(item->CodeID()))
        throw rtl::Exception(QStringLiteral("Duplicates not allowed"));
    if (!m_list.isEmpty())
        m_list += QLatin1Char(',');
    m_list += QString::number(item->CodeID());
    m_items.insert(item->CodeID(), item);
}

void TMySQLTree::TBulkBitFlagsUpdater::TNodeIndexCodeId::Clear()
{
    m_items.clear();
    m_list.clear();
}

QString TMySQLTree::TBulkBitFlagsUpdater::Query(int kind, const QString& list, const TMetricThresholds& m)
{
    switch (kind) {
    case 0:
        return rtl::Format(QStringLiteral("SELECT DISTINCT CodeID FROM CR_Alerts WHERE CodeID IN (%s) AND SUPPRESS = 0"), {list});
    case 1:
        return rtl::Format(QStringLiteral("SELECT DISTINCT CodeID FROM CR_Alerts WHERE CodeID IN (%s) AND SUPPRESS = 1"), {list});
    case 2:
        return rtl::Format(QStringLiteral("SELECT DISTINCT CodeID FROM Graph WHERE (ProjectID = :ProjectID) AND (CodeID IN "
                                          "(%s)) AND (Flag IN (0, 1, 2, 3))"),
                           {list});
    case 3:
        return rtl::Format(QStringLiteral("SELECT DISTINCT CodeID FROM CAMetrics WHERE (ProjectID = :ProjectID) AND (CodeID "
                                          "IN (%s)) AND (Vg > ") +
                               QString::number(m.M_Max_V_G) + QStringLiteral(" or MI < ") + QString::number(m.M_Min_MI) +
                               QStringLiteral(" or VOLUME > ") + QString::number(m.M_Max_HVolume) +
                               QStringLiteral(" or interface_comp > ") + QString::number(m.M_Max_Interface_Cmplx) +
                               QStringLiteral(") AND NOT ((ProcName = 'GLOBAL') AND (Root = '') AND (LOC = 0) AND "
                                              "(Comments = 0) AND (Blanks = 0))"),
                           {list});
    case 4:
        return rtl::Format(QStringLiteral("SELECT DISTINCT CodeID FROM Flowcharts WHERE (CodeID IN (%s))"), {list});
    default:
        return rtl::Format(
            QStringLiteral("SELECT DISTINCT a.CodeID FROM (SELECT DISTINCT g.CodeID FROM Graph g WHERE (g.ProjectID = "
                           ":ProjectID) AND (g.CodeID IN (%0:s)) UNION SELECT DISTINCT gld.TARGET_CODEID as CodeId FROM "
                           "GraphLines gld INDEXED BY GraphLines_TargetCodeId INNER JOIN Graph d ON d.ROWID = "
                           "gld.GRAPH_ROWID WHERE (gld.TARGET_CODEID IN (%0:s)) ) a"),
            {list});
    }
}

bool TMySQLTree::TBulkBitFlagsUpdater::Update(bool silent, int progressShare)
{
    const bool kinds[6] = {FetchCodeReview, FetchSuppressedCodeReview, FetchCRUD,
                           FetchFlaggedCodeMetrics, FetchFlowchart, FetchCallTree};
    const quint16 masks[6] = {TSQLItem::bfCodeReview, TSQLItem::bfSuppressedCodeReview, TSQLItem::bfCRUD,
                              TSQLItem::bfFlaggedCodeMetrics, TSQLItem::bfFlowchart, TSQLItem::bfCallTree};
    int enabled = 0;
    for (bool k : kinds)
        enabled += k ? 1 : 0;
    if (enabled == 0)
        return false;
    m_index.Clear();
    if (Tree->TreeView())
        for (TProjectTreeItem* n : Tree->TreeView()->AllItems()) {
            TSQLItem* it = n->Data();
            if (!it || it->BitFlagsValid())
                continue;
            m_index.Add(it);
            for (int k = 0; k < 6; ++k)
                if (kinds[k])
                    it->SetBitFlag(masks[k], false);
        }
    const int collected = m_index.Count();
    std::unique_ptr<IProjectProgress> progress;
    struct Cleanup {
        TNodeIndexCodeId& index;
        ~Cleanup() { index.Clear(); }
    } cleanup{m_index};
    if (!silent) {
        const int f = progressShare != 0 ? 100 / progressShare : 1;
        progress = Tree->Host().ShowProgress(PickLangText(QStringLiteral("Filtering.../Применение фильтра.../")),
                                             Tree->ProjectDisplayName(), enabled * collected * f);
    }
    TAnalysisDatabase* db = Tree->AnalysisDatabase();
    if (collected > 0 && db) {
        m_steps = 0;
        const TMetricThresholds m = Tree->Host().MetricThresholds();
        for (int k = 0; k < 6; ++k) {
            if (!kinds[k])
                continue;
            const QString sql = Query(k, m_index.AsString(), m);
            TASQLite3Query q(db->_DB, sql);
            if (sql.toUpper().contains(QLatin1String(":PROJECTID")))
                q.ParamInt(QStringLiteral("ProjectID"), Tree->ProjectID);
            for (q.Open(); !q.Eof(); q.Next()) {
                if (TSQLItem* it = m_index.Find(int(q.FieldInt(0))))
                    it->SetBitFlag(masks[k], true);
                if (progress)
                    progress->Step();
            }
            ++m_steps;
            if (progress)
                progress->SetPosition(m_steps * collected);
        }
    }
    return collected > 0;
}

} // namespace tw

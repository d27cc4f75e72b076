// The statistics trees: the view tree of one cluster and the report tree of
// several, and the hierarchy searches of the metrics lists.
#include "project/database/StatisticsTrees.h"

#include "common/LangText.h"
#include "project/database/AnalysisDatabase.h"

#include <QRegularExpression>
#include <algorithm>

namespace tw {

void TTreeAuxRec::MarkAsGroupItem(int AClusterID, int AID)
{
    _line1_origin = _line1_current = _line2_origin = _line2_current = -1;
    _NumInfo = -1;
    _ClusterID = AClusterID;
    _ID = AID;
}

TReportTreeNode* TReportTreeNode::AddChild(const QString& text)
{
    auto node = std::make_unique<TReportTreeNode>();
    node->Text = text;
    node->m_parent = this;
    m_children.push_back(std::move(node));
    return m_children.back().get();
}

void TReportTreeNode::MoveTo(TReportTreeNode* newParent)
{
    if (!m_parent || !newParent)
        return;
    auto& siblings = m_parent->m_children;
    const auto it = std::find_if(siblings.begin(), siblings.end(), [this](const auto& p) { return p.get() == this; });
    std::unique_ptr<TReportTreeNode> self = std::move(*it);
    siblings.erase(it);
    m_parent = newParent;
    newParent->m_children.push_back(std::move(self));
}

void TReportTreeNode::CustomSort(const std::function<int(const TReportTreeNode*, const TReportTreeNode*)>& compare)
{
    std::stable_sort(m_children.begin(), m_children.end(),
                     [&](const auto& a, const auto& b) { return compare(a.get(), b.get()) < 0; });
}

TDispLineRef* TLineRefCollection::Add()
{
    m_items.push_back(std::make_unique<TDispLineRef>());
    return m_items.back().get();
}

void TLineRefCollection::DeleteItems()
{
    for (auto& i : m_items)
        i->HasLineMark = i->HasLineMark2 = false;
}

TStatTreeNode* TStatTreeNode::AddChild(const QString& text)
{
    auto node = std::make_unique<TStatTreeNode>();
    node->Text = text;
    node->m_parent = this;
    m_children.push_back(std::move(node));
    return m_children.back().get();
}

bool IsMeasuredValueGroup(int clusterId, int groupId)
{
    const int key = clusterId * 65536 + groupId;
    for (const auto& p : {std::pair{1, 12}, std::pair{3, 0}, std::pair{3, 5}, std::pair{4, 0}, std::pair{4, 5}})
        if (key == p.first * 65536 + p.second)
            return true;
    return false;
}

namespace {

QString orderLine(TClusterSortOption sort, bool capitalName)
{
    const QString name = capitalName ? QStringLiteral("G.GroupName") : QStringLiteral("G.groupName");
    switch (sort) {
    case TClusterSortOption::crsoName: return QStringLiteral("order by ") + name;
    case TClusterSortOption::crsoIssuesName: return QStringLiteral("order by issues Desc, ") + name;
    default: return QStringLiteral("order by G.ClusterID, G.GroupID");
    }
}

int wholeNumber(const QString& text)
{
    bool ok = false;
    const int n = text.toInt(&ok);
    return ok ? n : 0;
}

} // namespace

void TAnalysisDatabase::CopyClusterToTree_2(int pProjectID, int pCodeID, int pClusterID, TStatTreeNode* pTree,
                                            TClusterSortOption ASort, bool AHideEmptyReports)
{
    if (!pTree)
        return;
    struct Group {
        int cluster, group, issues;
        QString name;
    };
    QStringList clusterNames;
    {
        TASQLite3Query q(_DB, QStringLiteral("SELECT 1, ClusterName FROM CAClusters WHERE ClusterID = :ClusterID"));
        q.ParamInt(QStringLiteral("ClusterID"), pClusterID);
        for (q.Open(); !q.Eof(); q.Next())
            clusterNames << q.FieldText(1);
    }
    for (const QString& clusterName : clusterNames) {
        QList<Group> groups;
        {
            TASQLite3Query q(_DB, QStringList{
                QStringLiteral("select G.ClusterID, G.GroupID, G.groupName, coalesce(T.Total, -1) T_Total, "
                               "IFNULL(count(1), 0) as issues from CAGroups G, CAItems2 I INDEXED BY Items2_IDX1      "
                               "left join CATotals2 T INDEXED BY CATotals2_IDX1 on T.ProjectID = I.ProjectID and "
                               "T.CodeID = I.CodeID and T.ClusterID = G.ClusterID and T.GroupID = G.GroupID where "
                               "G.ClusterID = :ClusterID and I.ProjectID = :ProjectID and I.CodeID = :CodeID and "
                               "I.ClusterID = G.ClusterID and I.GroupID = G.GroupID "),
                QStringLiteral("GROUP BY G.ClusterID, G.GroupID, G.groupName"), orderLine(ASort, false)}
                                      .join(QLatin1Char('\n')));
            q.ParamInt(QStringLiteral("ClusterID"), pClusterID);
            q.ParamInt(QStringLiteral("ProjectID"), pProjectID);
            q.ParamInt(QStringLiteral("CodeID"), pCodeID);
            for (q.Open(); !q.Eof(); q.Next())
                groups.append({int(q.FieldInt(0)), int(q.FieldInt(1)), int(q.FieldInt(4)), q.FieldText(2)});
        }
        if (AHideEmptyReports && groups.isEmpty())
            continue;
        TStatTreeNode* clusterNode = pTree->AddChild(clusterName);
        clusterNode->Columns << QString();
        TDispLineRef* cref = FDispLineRefs.Add();
        cref->_ClusterID = pClusterID;
        cref->_ID = -1;
        clusterNode->Data = cref;

        for (const Group& g : groups) {
            TStatTreeNode* groupNode = clusterNode->AddChild(g.name);
            groupNode->Columns << QString::number(g.issues) << QString();
            TDispLineRef* gref = FDispLineRefs.Add();
            gref->_ClusterID = g.cluster;
            gref->_ID = g.group;
            groupNode->Data = gref;
            const bool measured = IsMeasuredValueGroup(g.cluster, g.group);
            int maxValue = 0;
            TASQLite3Query q(_DB, QStringLiteral(
                "SELECT 1, I.obj_name, I.descr descr, I.LM_CurrLN, I.NumInfo1, I.obj_type FROM CAItems2 I INDEXED BY "
                "Items2_IDX1 WHERE I.ProjectID = :ProjectID AND I.CodeID = :CodeID AND I.ClusterID = :ClusterID AND "
                "I.GroupID = :GroupID ORDER BY I.LM_CurrLN"));
            q.ParamInt(QStringLiteral("ProjectID"), pProjectID);
            q.ParamInt(QStringLiteral("CodeID"), pCodeID);
            q.ParamInt(QStringLiteral("ClusterID"), g.cluster);
            q.ParamInt(QStringLiteral("GroupID"), g.group);
            for (q.Open(); !q.Eof(); q.Next()) {
                const int line = int(q.FieldInt(3));
                const int value = int(q.FieldInt(4));
                const QString descr = q.FieldText(2);
                bool html = false;
                const QString text =
                    MakeCRIssueItemHTMLText(g.cluster, g.group, line, descr, q.FieldText(1), value, QString(), html);
                TStatTreeNode* itemNode = groupNode->AddChild(text);
                itemNode->IsHtml = html;
                itemNode->WordWrap = itemNode->MultiLine = html;
                TDispLineRef* iref = FDispLineRefs.Add();
                iref->HasLineMark = true;
                iref->LineMarkOrigLN = 0;
                iref->LineMarkCurrLN = line;
                iref->_ClusterID = g.cluster;
                iref->_ID = g.group;
                iref->_obj_name = q.FieldText(1);
                iref->_obj_type = q.FieldText(5);
                iref->_descr = descr;
                itemNode->Data = iref;
                if (measured) {
                    itemNode->Columns << QString::number(value);
                    itemNode->Hint = PickLangTextFmt(QStringLiteral("<html>Value is <b>%d</b> in <b>line %d %s</b>\t"),
                                                     {value, line, descr});
                    maxValue = std::max(maxValue, value);
                }
            }
            if (g.issues != 0)
                groupNode->Columns[0] = QString::number(groupNode->Count());
            if (measured && maxValue > 0) {
                groupNode->Text =
                    PickLangTextFmt(QStringLiteral("<html>%s;  Max value: <b>%d</b>\t"), {g.name, maxValue});
                groupNode->IsHtml = true;
            }
        }

        if (pClusterID == 3 || pClusterID == 6) {
            TASQLite3Query q(_DB, QStringLiteral(
                "SELECT 1, G.ClusterID, G.GroupID, G.GroupName, T.Total T_Total, T.LineNo FROM CATotals2 T INDEXED BY "
                "CATotals2_IDX1, CAGroups G  WHERE G.ClusterID = :ClusterID AND T.ProjectID = :ProjectID AND T.CodeID = "
                ":CodeID AND T.ClusterID = G.ClusterID AND T.GroupID = G.GroupID "));
            q.ParamInt(QStringLiteral("ClusterID"), pClusterID);
            q.ParamInt(QStringLiteral("ProjectID"), pProjectID);
            q.ParamInt(QStringLiteral("CodeID"), pCodeID);
            for (q.Open(); !q.Eof(); q.Next()) {
                const QString name = q.FieldText(3);
                const int total = int(q.FieldInt(4));
                bool shown = false;
                for (int i = 0; i < clusterNode->Count(); ++i)
                    if (clusterNode->Child(i)->Text == name)
                        shown = true;
                if (!shown && total > 0)
                    clusterNode->AddChild(name)->Columns << QString::number(total);
            }
        }

        if (pClusterID > 11) {
            clusterNode->Text.clear();
        } else {
            int sum = 0;
            for (int i = 0; i < clusterNode->Count(); ++i) {
                TStatTreeNode* n = clusterNode->Child(i);
                if (n->Columns.isEmpty())
                    n->Columns << QString::number(n->Count());
                sum += wholeNumber(n->Columns.first());
            }
            clusterNode->Columns[0] = QString::number(sum);
        }
    }
}

bool TAnalysisDatabase::CopyClusterToTree_2(int pProjectID, int pCodeID, const QList<int>& pClusterID,
                                            TReportTreeNode* pTree, TClusterSortOption ASort)
{
    if (!pTree || pClusterID.isEmpty())
        return false;
    bool found = false;
    QStringList conditions;
    for (int c : pClusterID)
        conditions << QStringLiteral(" ClusterID = ") + QString::number(c);
    const QString clustersSql = QStringLiteral("SELECT 1, ClusterName, ClusterID FROM CAClusters WHERE ") +
                                QStringLiteral(" ( ") + conditions.join(QStringLiteral(" OR")) + QStringLiteral(" ) ") +
                                QStringLiteral(" order by ClusterID");
    QList<QPair<int, QString>> clusters;
    {
        TASQLite3Query q(_DB, clustersSql);
        for (q.Open(); !q.Eof(); q.Next())
            clusters.append({int(q.FieldInt(2)), q.FieldText(1)});
    }
    QList<TReportTreeNode*> clusterNodes;
    for (const auto& c : clusters) {
        TReportTreeNode* clusterNode = pTree->AddChild(c.second);
        clusterNode->Data = std::make_unique<TTreeAuxRec>();
        clusterNode->Data->MarkAsGroupItem(c.first, -1);
        clusterNodes << clusterNode;

        struct Group {
            int cluster, group, issues;
            QString name;
        };
        QList<Group> groups;
        {
            TASQLite3Query q(_DB, QStringList{
                QStringLiteral("select G.ClusterID, G.GroupID, G.GroupName, coalesce(T.Total, -1) T_Total, "
                               "IFNULL(count(1), 0) as issues from CAGroups G, CAItems2 I      left join CATotals2 T on "
                               "T.ProjectID = I.ProjectID and T.CodeID = I.CodeID and T.ClusterID = G.ClusterID and "
                               "T.GroupID = G.GroupID where I.ProjectID = :ProjectID and I.CodeID = :CodeID and "
                               "I.ClusterID = G.ClusterID and I.GroupID = G.GroupID and G.ClusterID = :ClusterID "),
                QStringLiteral("GROUP BY G.ClusterID, G.GroupID, G.GroupName"), orderLine(ASort, true)}
                                      .join(QLatin1Char('\n')));
            q.ParamInt(QStringLiteral("ProjectID"), pProjectID);
            q.ParamInt(QStringLiteral("CodeID"), pCodeID);
            q.ParamInt(QStringLiteral("ClusterID"), c.first);
            for (q.Open(); !q.Eof(); q.Next())
                groups.append({int(q.FieldInt(0)), int(q.FieldInt(1)), int(q.FieldInt(4)), q.FieldText(2)});
        }
        for (const Group& g : groups) {
            found = true;
            TReportTreeNode* groupNode = clusterNode->AddChild(g.name);
            groupNode->Name = QString::number(g.issues);
            groupNode->Data = std::make_unique<TTreeAuxRec>();
            groupNode->Data->MarkAsGroupItem(g.cluster, g.group);
            groupNode->Data->_HasMaxValue = IsMeasuredValueGroup(g.cluster, g.group);
            TASQLite3Query q(_DB, QStringLiteral(
                "SELECT 1, I.ProjectID, I.CodeID, I.ClusterID, I.GroupID, I.line_no, I.line_no2, I.descr descr, "
                "I.LM_OrigLN, I.LM_CurrLN, I.LM2_OrigLN, I.LM2_CurrLN, I.NumInfo1, I.AuxCount1, I.AuxCount2, "
                "I.AuxCount3, I.AuxCount4, I.overload_index, I.param_names, I.param_types, I.AuxStr2, I.AuxStr3, "
                "I.Aux_n1, I.Aux_n2, I.Aux_NN1, I.Aux_NN2, I.obj_name, I.obj_type FROM CAItems2 I WHERE I.ProjectID = "
                ":ProjectID AND I.CodeID = :CodeID AND I.ClusterID = :ClusterID AND I.GroupID = :GroupID"));
            q.ParamInt(QStringLiteral("ProjectID"), pProjectID);
            q.ParamInt(QStringLiteral("CodeID"), pCodeID);
            q.ParamInt(QStringLiteral("ClusterID"), g.cluster);
            q.ParamInt(QStringLiteral("GroupID"), g.group);
            for (q.Open(); !q.Eof(); q.Next()) {
                TReportTreeNode* itemNode = groupNode->AddChild(q.FieldText(QStringLiteral("descr")));
                const int value = int(q.FieldInt(QStringLiteral("NumInfo1")));
                itemNode->Name = value > 0 ? QString::number(value) : QString();
                itemNode->Data = std::make_unique<TTreeAuxRec>();
                itemNode->Data->_line1_current = int(q.FieldInt(QStringLiteral("LM_CurrLN")));
                itemNode->Data->_line1_origin = 0;
                itemNode->Data->_line2_origin = itemNode->Data->_line2_current = -1;
                itemNode->Data->_ClusterID = g.cluster;
                itemNode->Data->_ID = g.group;
                itemNode->Data->_NumInfo = value;
            }
        }
        if (c.first == 3 || c.first == 6) {
            TASQLite3Query q(_DB, QStringLiteral(
                "SELECT 1, G.ClusterID, G.GroupID, G.GroupName, T.Total T_Total, T.LineNo FROM CATotals2 T, CAGroups G  "
                "WHERE T.ProjectID = :ProjectID AND T.CodeID = :CodeID AND T.ClusterID = G.ClusterID AND T.GroupID = "
                "G.GroupID AND G.ClusterID = :ClusterID"));
            q.ParamInt(QStringLiteral("ProjectID"), pProjectID);
            q.ParamInt(QStringLiteral("CodeID"), pCodeID);
            q.ParamInt(QStringLiteral("ClusterID"), c.first);
            for (q.Open(); !q.Eof(); q.Next()) {
                const QString name = q.FieldText(3);
                const int total = int(q.FieldInt(4));
                bool shown = false;
                for (int i = 0; i < clusterNode->Count(); ++i)
                    if (clusterNode->Child(i)->Text == name)
                        shown = true;
                if (!shown && total > 0) {
                    clusterNode->AddChild(name)->Name = QString::number(total);
                    found = true;
                }
            }
        }
    }

    // Groups that the report shows under maintainability.
    static const int regroup[11][3] = {{12, 33, 14}, {12, 34, 14}, {12, 35, 14}, {12, 36, 14}, {13, 13, 14}, {14, 8, 14},
                                       {14, 9, 14},  {14, 10, 14}, {14, 11, 14}, {14, 13, 14}, {14, 14, 14}};
    for (TReportTreeNode* clusterNode : clusterNodes) {
        std::vector<TReportTreeNode*> snapshot;
        for (int i = 0; i < clusterNode->Count(); ++i)
            snapshot.push_back(clusterNode->Child(i));
        for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it) {
            TReportTreeNode* node = *it;
            if (!node->Data)
                continue;
            for (const auto& row : regroup) {
                if (node->Data->_ClusterID != row[0] || node->Data->_ID != row[1])
                    continue;
                for (TReportTreeNode* target : clusterNodes)
                    if (target->Data->_ClusterID == row[2]) {
                        node->MoveTo(target);
                        break;
                    }
            }
        }
    }
    for (TReportTreeNode* clusterNode : clusterNodes) {
        const int id = clusterNode->Data->_ClusterID;
        if (id >= 12 && id <= 14)
            clusterNode->Text.clear();
        if (ASort == TClusterSortOption::crsoUndefined)
            continue;
        clusterNode->CustomSort([ASort](const TReportTreeNode* a, const TReportTreeNode* b) {
            const bool groups = a->Data && b->Data && a->Data->IsGroupNode() && b->Data->IsGroupNode();
            if (!groups)
                return 0;
            if (ASort == TClusterSortOption::crsoIssuesName && a->Count() != b->Count())
                return a->Count() > b->Count() ? -1 : 1;
            return QString::localeAwareCompare(a->Text, b->Text);
        });
    }
    return found;
}

namespace {

QString displayName(const TStatTreeNode* n)
{
    QString text = n->Text;
    if (n->IsHtml)
        text.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
    const qsizetype paren = text.indexOf(QLatin1Char('('));
    if (paren >= 0)
        text = text.left(paren);
    return text.trimmed();
}

} // namespace

TStatTreeNode* TAnalysisDatabase::FindSubprogramHierarchyTreeParent(TStatTreeNode* AElTree, TStatTreeNode* AParentItem,
                                                                    const QString& AParentNames)
{
    TStatTreeNode* result = AParentItem;
    QString rest = AParentNames;
    while (!rest.isEmpty()) {
        const qsizetype dot = rest.indexOf(QLatin1Char('.'));
        if (dot < 0)
            break;
        const QString name = rest.left(dot);
        rest = rest.mid(dot + 1);
        TStatTreeNode* within = result ? result : AElTree;
        TStatTreeNode* next = nullptr;
        for (int i = 0; within && i < within->Count(); ++i)
            if (displayName(within->Child(i)) == name) {
                next = within->Child(i);
                break;
            }
        if (!next)
            break;
        result = next;
    }
    return result;
}

int TAnalysisDatabase::FindSubprogramHierarchyTreeParent(int AItemCount, const std::function<int(int)>& AItemLevel,
                                                         const std::function<QString(int)>& AProcName,
                                                         int ARootItemIndex, const QString&, const QString& AParentNames)
{
    int current = ARootItemIndex;
    int result = -1;
    QString rest = AParentNames;
    while (!rest.isEmpty()) {
        const qsizetype dot = rest.indexOf(QLatin1Char('.'));
        if (dot < 0)
            break;
        const QString name = rest.left(dot);
        rest = rest.mid(dot + 1);
        const int level = current >= 0 && current < AItemCount ? AItemLevel(current) : -1;
        int found = -1;
        for (int i = current + 1; i < AItemCount && AItemLevel(i) == level + 1; ++i) {
            QString proc = AProcName(i);
            const qsizetype paren = proc.indexOf(QLatin1Char('('));
            if (paren >= 0)
                proc = proc.left(paren);
            if (proc.trimmed() == name) {
                found = i;
                break;
            }
        }
        if (found < 0)
            break;
        result = current = found;
    }
    return result;
}

} // namespace tw

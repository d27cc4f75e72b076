#pragma once
// The trees the statistics views and the report are filled with: a headless
// view tree (text, columns, hint, a reference into DispLineRefs) that the
// widget layer wraps, the non-visual report tree with TTreeAuxRec data, and
// the display line references the view nodes point to.
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

namespace tw {

enum class TClusterSortOption { crsoName, crsoIssuesName, crsoUndefined };

// Data of a report tree node.
class TTreeAuxRec {
public:
    int _line1_origin = 0;
    int _line1_current = 0;
    int _line2_origin = 0;
    int _line2_current = 0;
    int _ClusterID = 0;
    int _ID = 0;
    int _NumInfo = 0;
    bool _HasMaxValue = false;
    void MarkAsGroupItem(int AClusterID, int AID);
    bool IsGroupNode() const { return _ClusterID != -1 && _ID != -1 && _line1_current == -1; }
};

// The non-visual tree of the reports.
class TReportTreeNode {
public:
    QString Text;
    QString Name;
    std::unique_ptr<TTreeAuxRec> Data;

    TReportTreeNode* AddChild(const QString& text);
    // Moves this node to the end of another node's children.
    void MoveTo(TReportTreeNode* newParent);
    int Count() const { return int(m_children.size()); }
    TReportTreeNode* Child(int i) const { return m_children.at(size_t(i)).get(); }
    TReportTreeNode* Parent() const { return m_parent; }
    void CustomSort(const std::function<int(const TReportTreeNode*, const TReportTreeNode*)>& compare);

private:
    TReportTreeNode* m_parent = nullptr;
    std::vector<std::unique_ptr<TReportTreeNode>> m_children;
};

// A display line reference: the part of a statistics item a view node needs.
struct TDispLineRef {
    bool HasLineMark = false;
    int LineMarkOrigLN = 0;
    int LineMarkCurrLN = 0;
    bool HasLineMark2 = false;
    int LineMark2OrigLN = 0;
    int LineMark2CurrLN = 0;
    int _ClusterID = 0;
    int _ID = 0;
    QString _obj_name;
    QString _obj_type;
    QString _descr;
};

class TLineRefCollection {
public:
    TDispLineRef* Add();
    int Count() const { return int(m_items.size()); }
    TDispLineRef* Item(int i) const { return m_items.at(size_t(i)).get(); }
    // Drops the line marks of every item; the items stay.
    void DeleteItems();

private:
    std::vector<std::unique_ptr<TDispLineRef>> m_items;
};

// One node of the statistics view tree (the widget layer shows it).
class TStatTreeNode {
public:
    QString Text;
    QStringList Columns;
    QString Hint;
    bool IsHtml = false;
    bool WordWrap = false;
    bool MultiLine = false;
    TDispLineRef* Data = nullptr; // not owned

    TStatTreeNode* AddChild(const QString& text = {});
    int Count() const { return int(m_children.size()); }
    TStatTreeNode* Child(int i) const { return m_children.at(size_t(i)).get(); }
    TStatTreeNode* Parent() const { return m_parent; }

private:
    TStatTreeNode* m_parent = nullptr;
    std::vector<std::unique_ptr<TStatTreeNode>> m_children;
};

// The (cluster, group) pairs whose items carry a measured value.
bool IsMeasuredValueGroup(int clusterId, int groupId);

} // namespace tw

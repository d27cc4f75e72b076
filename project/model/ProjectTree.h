#pragma once
// The project tree without widgets: nodes with a caption, column texts and
// the display state the project tree keeps (expanded, check box, hidden,
// forced expand button, HTML caption), owning their children and the project
// item they carry. Jobs and tests work on it directly; the tree view of the
// main window binds to it.
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

namespace tw {

class TSQLItem;
class TProjectTreeView;

class TProjectTreeItem {
public:
    TProjectTreeItem(const TProjectTreeItem&) = delete;
    TProjectTreeItem& operator=(const TProjectTreeItem&) = delete;
    // Frees the children and the project item this node carries.
    ~TProjectTreeItem();

    TProjectTreeView* TreeView() const { return m_view; }
    TProjectTreeItem* Parent() const { return m_parent; }
    int Count() const { return int(m_children.size()); }
    bool HasChildren() const { return !m_children.empty(); }
    TProjectTreeItem* Child(int i) const { return m_children.at(std::size_t(i)).get(); }
    int Index() const;
    // 0 for a top-level node.
    int Level() const;
    bool IsUnder(const TProjectTreeItem* ancestor) const;

    // Appends a child node with the caption.
    TProjectTreeItem* AddChild(const QString& caption);
    // Moves this node with its subtree to the end of the new parent's
    // children (nullptr: a top-level node).
    void MoveTo(TProjectTreeItem* newParent);
    // Removes the node from the tree and frees it.
    void Delete();
    // Sorts the children (not recursively) with a less-than predicate.
    void SortChildren(const std::function<bool(const TProjectTreeItem*, const TProjectTreeItem*)>& less,
                      bool recursive = false);

    // The project item; the node owns it (a new one frees the old one).
    TSQLItem* Data() const { return m_data.get(); }
    void SetData(TSQLItem* item);
    // Gives up ownership without freeing.
    TSQLItem* ReleaseData() { return m_data.release(); }

    QString Text;            // the caption
    QStringList ColumnText;  // column 0 holds the status code of scripts
    QString Hint;
    bool Expanded = false;
    bool ShowCheckBox = false;
    bool Checked = false;
    // The third check box state: some children checked (Checked is then false).
    bool Grayed = false;
    bool Hidden = false;
    bool ForceButtons = false;
    bool IsHTML = false;
    bool HintIsHTML = false;
    bool Flat = false;
    bool Selected = false;
    int ImageIndex = -1;

    void Expand(bool recursive);
    void Collapse(bool recursive);
    // Captions from the top-level node down to this one joined by the separator.
    QString FullNameEx(const QString& separator) const;

private:
    friend class TProjectTreeView;
    TProjectTreeItem(TProjectTreeView* view, TProjectTreeItem* parent, const QString& caption);
    std::unique_ptr<TProjectTreeItem> detach();

    TProjectTreeView* m_view;
    TProjectTreeItem* m_parent;
    std::vector<std::unique_ptr<TProjectTreeItem>> m_children;
    std::unique_ptr<TSQLItem, void (*)(TSQLItem*)> m_data;
};

class TProjectTreeView {
public:
    TProjectTreeView();
    ~TProjectTreeView();
    TProjectTreeView(const TProjectTreeView&) = delete;
    TProjectTreeView& operator=(const TProjectTreeView&) = delete;

    int TopCount() const { return int(m_top.size()); }
    TProjectTreeItem* Top(int i) const { return m_top.at(std::size_t(i)).get(); }
    TProjectTreeItem* AddItem(TProjectTreeItem* parent, const QString& caption);
    // Every node in tree order (pre-order, top-level nodes in order).
    QList<TProjectTreeItem*> AllItems() const;
    int ItemCount() const;
    void Clear();

    void BeginUpdate() { ++m_updates; }
    void EndUpdate()
    {
        if (m_updates > 0)
            --m_updates;
    }
    int UpdateCount() const { return m_updates; }

    bool Enabled = true;
    // Hidden nodes count as filtered out (the project tree's filter is on).
    bool FilteredVisibility = false;
    bool HasParentControl = true;
    bool Visible = true;
    TProjectTreeItem* Focused = nullptr;

    // Handlers: the project tree's lazy loading and expansion memory, and the
    // hook called for every item a project load creates.
    std::function<void(TProjectTreeItem*)> OnItemExpand;
    std::function<void(TProjectTreeItem*)> OnItemCollapse;
    std::function<void(TProjectTreeView*, TProjectTreeItem*)> OnItemLoad;

private:
    friend class TProjectTreeItem;
    static void appendItems(const std::vector<std::unique_ptr<TProjectTreeItem>>& AList,
                            QList<TProjectTreeItem*>& AOut);
    std::vector<std::unique_ptr<TProjectTreeItem>> m_top;
    int m_updates = 0;
};

} // namespace tw

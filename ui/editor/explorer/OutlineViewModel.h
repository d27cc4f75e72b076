#pragma once
// The outline as the explorer shows it: a plain tree of nodes that keep their
// identity while the outline thread merges new parses into it, with each
// node's text, image, data, expanded state and the one selection. The
// frame's item model wraps it; the engine and the tests work on it directly.
#include "ui/editor/explorer/ExplorerNodeData.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace tw {

class TOutlineViewModel;

class TOutlineViewNode {
public:
    const QString& Text() const { return m_text; }
    void SetText(const QString& t) { m_text = t; }
    int ImageIndex() const { return m_image; }
    void SetImageIndex(int i) { m_image = i; }
    bool Expanded() const { return m_expanded; }
    void SetExpanded(bool e) { m_expanded = e; }
    // Kept apart from real children, as a tree view's "has children" mark.
    bool HasChildren() const { return !m_children.empty() || m_hasChildrenMark; }
    void SetHasChildrenMark(bool v) { m_hasChildrenMark = v; }
    TExplorerNodeData* Data() const { return m_data.get(); }
    void SetData(std::unique_ptr<TExplorerNodeData> d);
    // Unique for the model's life: a merged-in node gets a new one.
    quint64 Id() const { return m_id; }

    // nullptr for a top-level node.
    TOutlineViewNode* Parent() const { return m_parent && m_parent->m_parent ? m_parent : nullptr; }
    int Count() const { return int(m_children.size()); }
    TOutlineViewNode* Child(int i) const { return m_children[size_t(i)].get(); }
    TOutlineViewNode* FirstChild() const { return m_children.empty() ? nullptr : m_children.front().get(); }
    int Index() const;
    int Level() const;
    TOutlineViewNode* NextSibling() const;
    TOutlineViewNode* PrevSibling() const;
    // The next node in tree order (a node, its subtree, its next sibling).
    TOutlineViewNode* GetNext() const;

private:
    friend class TOutlineViewModel;
    QString m_text;
    int m_image = -1;
    bool m_expanded = false;
    bool m_hasChildrenMark = false;
    std::unique_ptr<TExplorerNodeData> m_data;
    quint64 m_id = 0;
    TOutlineViewNode* m_parent = nullptr;
    TOutlineViewModel* m_model = nullptr;
    std::vector<std::unique_ptr<TOutlineViewNode>> m_children;
};

class TOutlineViewModel {
public:
    TOutlineViewModel();
    ~TOutlineViewModel();

    int TopCount() const { return m_top.Count(); }
    TOutlineViewNode* Top(int i) const { return m_top.Child(i); }
    TOutlineViewNode* First() const { return m_top.FirstChild(); }
    bool IsEmpty() const { return m_top.Count() == 0; }
    int Total() const;

    // Appended as last child of `parent` (top level for nullptr).
    TOutlineViewNode* AddChild(TOutlineViewNode* parent, const QString& text);
    TOutlineViewNode* AddChildFirst(TOutlineViewNode* parent, const QString& text);
    // Placed right before `sibling`, under the sibling's parent.
    TOutlineViewNode* Insert(TOutlineViewNode* sibling, const QString& text);
    // Removes the node and its subtree; the selection is cleared when inside.
    void Delete(TOutlineViewNode* node);
    void Clear();

    TOutlineViewNode* Selected() const { return m_selected; }
    void SetSelected(TOutlineViewNode* n) { m_selected = n; }

    // Nested update brackets; the change hook runs when the outermost ends.
    void BeginUpdate() { ++m_updates; }
    void EndUpdate();
    int UpdateCount() const { return m_updates; }
    void SetOnChanged(std::function<void()> f) { m_onChanged = std::move(f); }
    // Set by the frame while the user drags in the view.
    bool Dragging() const { return m_dragging; }
    void SetDragging(bool v) { m_dragging = v; }

private:
    TOutlineViewNode* place(TOutlineViewNode* parent, int index, const QString& text);
    bool contains(const TOutlineViewNode* subtree, const TOutlineViewNode* n) const;

    TOutlineViewNode m_top; // holds the top-level nodes
    TOutlineViewNode* m_selected = nullptr;
    quint64 m_nextId = 1;
    int m_updates = 0;
    bool m_dragging = false;
    std::function<void()> m_onChanged;
};

} // namespace tw

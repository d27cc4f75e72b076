#pragma once
// A check-box tree without widgets: nodes with a caption, column texts, a
// check state of three values, the check box shown or not, hidden, selected,
// image, colours and a data record the node owns. The schema object tree and
// the wizard's trees keep their state here; views only mirror it. Check
// states are never derived by the tree itself: hidden children count in the
// totals but never as checked, which a view's own tristate cannot express.
#include "common/ReportPieces.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

namespace tw {

namespace checktree {
// System colours in the 0xFF000000 | index form.
inline constexpr TColor clWindowText = TColor(0xFF000008);
inline constexpr TColor clWindow = TColor(0xFF000005);
inline constexpr TColor clBtnShadow = TColor(0xFF000010);
inline constexpr TColor clGrayText = TColor(0xFF000011);
} // namespace checktree

enum TCheckBoxState { cbUnchecked, cbChecked, cbGrayed };
enum TCheckBoxType { ectCheckBox, ect3SCheckBox };

// What a node carries; the node frees it with itself.
class TCheckTreeData {
public:
    virtual ~TCheckTreeData() = default;
};

class TCheckTree;

class TCheckTreeNode {
public:
    TCheckTreeNode(const TCheckTreeNode&) = delete;
    TCheckTreeNode& operator=(const TCheckTreeNode&) = delete;
    ~TCheckTreeNode();

    TCheckTree* Tree() const { return m_tree; }
    TCheckTreeNode* Parent() const { return m_parent; }
    int Count() const { return int(m_children.size()); }
    bool HasChildren() const { return !m_children.empty(); }
    TCheckTreeNode* Child(int i) const { return m_children.at(std::size_t(i)).get(); }
    TCheckTreeNode* FirstChild() const { return m_children.empty() ? nullptr : m_children.front().get(); }
    TCheckTreeNode* LastChild() const { return m_children.empty() ? nullptr : m_children.back().get(); }
    TCheckTreeNode* NextSibling() const;
    TCheckTreeNode* PrevSibling() const;
    int Index() const;
    int Level() const; // 0 for a top-level node
    bool IsUnder(const TCheckTreeNode* ancestor) const;
    // Children, their children and so on.
    int DescendantCount() const;
    // The next node in pre-order over the whole tree; nullptr after the last.
    TCheckTreeNode* GetNext() const;

    TCheckTreeNode* AddChild(const QString& caption);
    void Delete();
    void DeleteChildren();

    TCheckTreeData* Data() const { return m_data.get(); }
    void SetData(TCheckTreeData* data); // frees the previous record
    template <class T> T* DataAs() const { return dynamic_cast<T*>(m_data.get()); }

    const QString& Text() const { return m_text; }
    void SetText(const QString& v);
    QStringList ColumnText;

    TCheckBoxState CheckState() const { return m_state; }
    void SetCheckState(TCheckBoxState v);
    bool Checked() const { return m_state == cbChecked; }
    void SetChecked(bool v) { SetCheckState(v ? cbChecked : cbUnchecked); }
    TCheckBoxType CheckBoxType = ectCheckBox;
    bool ShowCheckBox = true;
    bool Hidden = false;
    bool Selected = false;
    bool Expanded = false;
    bool ForceButtons = false;
    int ImageIndex = -1;
    TColor Color = checktree::clWindowText;
    TColor BkColor = checktree::clWindow;
    TColor RowBkColor = checktree::clWindow;
    bool UseBkColor = false;
    bool ParentColors = true;
    QString Hint;

    // Shows an expand button: children, or a forced button.
    bool HasButton() const { return HasChildren() || ForceButtons; }
    // Runs the tree's expanding handler; opens the node when it lets it.
    void Expand(bool recursive = false);
    void Collapse(bool recursive = false);
    // Expands every ancestor.
    void MakeVisible();
    // Captions of the ancestors and the node joined by the separator.
    QString Path(const QString& separator) const;

private:
    friend class TCheckTree;
    TCheckTreeNode(TCheckTree* tree, TCheckTreeNode* parent, const QString& caption);
    std::unique_ptr<TCheckTreeNode> detach();

    TCheckTree* m_tree;
    TCheckTreeNode* m_parent;
    std::vector<std::unique_ptr<TCheckTreeNode>> m_children;
    std::unique_ptr<TCheckTreeData> m_data;
    QString m_text;
    TCheckBoxState m_state = cbUnchecked;
};

class TCheckTree {
public:
    TCheckTree() = default;
    ~TCheckTree();
    TCheckTree(const TCheckTree&) = delete;
    TCheckTree& operator=(const TCheckTree&) = delete;

    int TopCount() const { return int(m_top.size()); }
    TCheckTreeNode* Top(int i) const { return m_top.at(std::size_t(i)).get(); }
    TCheckTreeNode* First() const { return m_top.empty() ? nullptr : m_top.front().get(); }
    TCheckTreeNode* AddItem(TCheckTreeNode* parent, const QString& caption);
    // Every node in pre-order.
    QList<TCheckTreeNode*> AllItems() const;
    int ItemCount() const;
    void Clear();
    void DeselectAll();
    int SelectedCount() const;

    void BeginUpdate() { ++m_updates; }
    void EndUpdate();
    bool IsUpdating() const { return m_updates > 0; }
    int UpdateCount() const { return m_updates; }

    bool Enabled = true;
    bool Focused = false; // the control has the keyboard focus
    bool FilteredVisibility = false;
    TCheckTreeNode* FocusedNode() const { return m_focused; }
    void SetFocusedNode(TCheckTreeNode* n);
    TCheckTreeNode* SelectedNode() const { return m_selected; }
    void SetSelectedNode(TCheckTreeNode* n);

    // The node is about to open; clearing the flag keeps it closed.
    std::function<void(TCheckTreeNode* node, bool& canProcess)> OnExpanding;
    std::function<void(TCheckTreeNode* node)> OnExpanded;
    // The user toggled a check box (the state has already changed).
    std::function<void(TCheckTreeNode* node)> OnItemChecked;
    std::function<void(TCheckTreeNode* node)> OnItemFocused;
    std::function<void(TCheckTreeNode* node)> OnItemDeletion;
    // Views: the shape (true) or only the looks changed; sent when no update lock is held.
    std::function<void(bool structure)> OnChanged;

    // A user's click on the check box: toggles (grayed goes to checked) and
    // runs OnItemChecked.
    void ClickCheckBox(TCheckTreeNode* n);

    void NotifyChanged(bool structure);

private:
    friend class TCheckTreeNode;
    void forget(TCheckTreeNode* n);
    std::vector<std::unique_ptr<TCheckTreeNode>> m_top;
    int m_updates = 0;
    bool m_pendingStructure = false;
    bool m_pendingLooks = false;
    TCheckTreeNode* m_focused = nullptr;
    TCheckTreeNode* m_selected = nullptr;
    bool m_clearing = false;
};

} // namespace tw

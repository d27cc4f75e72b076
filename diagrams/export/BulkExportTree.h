#pragma once
// The item tree of the bulk export without widgets: a check tree over a copy
// of the project tree (script modes) or over the flowchart or call-tree
// object list (diagram modes). Checks spread to children and parents as the
// export wizard shows them, and every node keeps the counts of what is
// checked below it. The wizard's view binds to it; the run and the tests
// read it directly.
#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace tw {

class TDiagramRow;
class TDiagramRowTree;
class TMySQLTree;
class TProjectTreeItem;
class TProjectTreeView;
class TSQLItem;

enum class BulkExportMode : qint32 { Flowcharts = 0, CallTrees = 1, Project = 2, Pseudocode = 3 };

inline bool IsDiagramExportMode(BulkExportMode m)
{
    return m == BulkExportMode::Flowcharts || m == BulkExportMode::CallTrees;
}

enum class TExportCheckState { Unchecked, Checked, Grayed };

class TBulkExportItemTree;

class TBulkExportNode {
public:
    TBulkExportNode(const TBulkExportNode&) = delete;
    TBulkExportNode& operator=(const TBulkExportNode&) = delete;

    QString Text;
    TExportCheckState State = TExportCheckState::Unchecked;
    bool ShowCheckBox = true;
    bool Selected = false;
    bool Hidden = false;
    bool Expanded = false;
    bool ForceButtons = false;
    int ImageIndex = -1;
    // Script modes: the project item, shared with the project tree (not owned).
    TSQLItem* Item = nullptr;
    // Diagram modes: the object-list row (owned by the tree's row tree).
    TDiagramRow* Row = nullptr;
    // Checked leaves and checked or grayed containers below the node.
    int LeafCount = 0;
    int ContainerCount = 0;

    bool Checked() const { return State == TExportCheckState::Checked; }
    // nullptr for a top-level node.
    TBulkExportNode* Parent() const { return m_parent && m_parent->m_parent ? m_parent : nullptr; }
    int Count() const { return int(m_children.size()); }
    bool HasChildren() const { return !m_children.empty(); }
    TBulkExportNode* Child(int i) const { return m_children.at(std::size_t(i)).get(); }
    int Index() const;
    TBulkExportNode* AddChild(const QString& text);
    // Row kind in the diagram modes, -1 otherwise.
    int RowKind() const;
    // Captions from the top down, joined by the separator.
    QString FullPath(const QString& separator) const;

private:
    friend class TBulkExportItemTree;
    TBulkExportNode(TBulkExportItemTree* tree, TBulkExportNode* parent) : m_tree(tree), m_parent(parent) {}
    TBulkExportItemTree* m_tree;
    TBulkExportNode* m_parent;
    std::vector<std::unique_ptr<TBulkExportNode>> m_children;
};

class TBulkExportItemTree {
public:
    explicit TBulkExportItemTree(BulkExportMode mode = BulkExportMode::Project);
    ~TBulkExportItemTree();
    TBulkExportItemTree(const TBulkExportItemTree&) = delete;
    TBulkExportItemTree& operator=(const TBulkExportItemTree&) = delete;

    BulkExportMode Mode() const { return m_mode; }
    void SetMode(BulkExportMode mode) { m_mode = mode; }

    int TopCount() const { return m_root->Count(); }
    TBulkExportNode* Top(int i) const { return m_root->Child(i); }
    TBulkExportNode* AddNode(TBulkExportNode* parent, const QString& text);
    // Every node in tree order.
    QList<TBulkExportNode*> AllNodes() const;
    void Clear();

    TBulkExportNode* Focused = nullptr;
    // While on, hidden nodes are filtered out (neither counted nor exported).
    bool FilteredVisibility = false;
    // Told after every change of checks, so that a view can repaint.
    std::function<void()> OnChanged;
    // Whether Ctrl is held while a box is toggled (the view installs it).
    std::function<bool()> CtrlHeld;

    // --- classification (by mode) ----------------------------------------------
    bool IsContainerNode(const TBulkExportNode* node) const;
    bool IsExportableNode(const TBulkExportNode* node) const;
    // Checked exportable nodes; hidden ones only while the filter is off.
    int CountItemsToExport() const;
    // The relative folder of a node ("/"-separated, ending with "/", empty for
    // a top node without parts); as-folder false gives the matching key of a
    // diagram row (text, tab, code id, tab, occurrence). The project root
    // folder in front when asked. Path parts are file-name safe.
    // The folder a container node stands for: a group's kind name, else the safe caption.
    QString FolderPart(const TBulkExportNode* node) const;
    QString ItemPathKey(const TBulkExportNode* node, bool asFolder, bool projectRootFolder,
                        const QString& projectDisplayName) const;

    // --- filling -----------------------------------------------------------------
    // Script modes: a copy of the project tree with its checks and selection;
    // focused-only checks just the main tree's focused item. Returns the count
    // of selected scripts left out for want of pseudocode.
    int PopulateFromProjectTree(TProjectTreeView* source, bool focusedOnly);
    // Diagram modes: the project's object list. The rows live in RowTree().
    void FillDiagramTree(TMySQLTree* project);
    // Loads the children of a node that shows an expand button but has none yet.
    void ExpandNode(TBulkExportNode* node);
    TDiagramRowTree& RowTree() { return *m_rows; }
    TMySQLTree* Project() const { return m_project; }

    // --- preselection of the diagram modes ----------------------------------------
    bool SelectByCodeId(int codeId);
    bool SelectByFileName(const QString& fileName);
    void SelectFromDiagramTree(TDiagramRowTree& callerTree);

    // --- checks --------------------------------------------------------------------
    // The user toggled the node's box (its State already holds the new value).
    void ItemChecked(TBulkExportNode* node);
    // Sets the node's check and runs the check change for it.
    void SetChecked(TBulkExportNode* node, bool checked);
    void SetRootChecks(bool checked);
    void CheckAllChildren(TBulkExportNode* node);
    void RecountTree();
    // The selection-to-check link (after the selection timer fired).
    void SyncChecksWithSelection();
    void ExpandParents(TBulkExportNode* node);
    void ExpandAll(bool expand);

private:
    void CheckChildren(TBulkExportNode* node, TExportCheckState state);
    void UpdateParentCheckState(TBulkExportNode* node);
    void RecountNode(TBulkExportNode* node);
    void CopyProjectNode(TProjectTreeItem* source, TBulkExportNode* parent, int& withoutPseudocode);
    void MirrorRows(TDiagramRow* row, TBulkExportNode* parent);
    TBulkExportNode* FindReferenceChild(TBulkExportNode* node, const TDiagramRow* ref);
    TBulkExportNode* NodeOfRow(const TDiagramRow* row) const;
    void Changed();

    BulkExportMode m_mode;
    std::unique_ptr<TBulkExportNode> m_root;
    std::unique_ptr<TDiagramRowTree> m_rows;
    TMySQLTree* m_project = nullptr;
};

// The pseudocode file of a script (".tmp" appended while a working copy is in use).
QString ExportPseudocodeFile(const TSQLItem* item);
QString ExportScriptSourceFile(const TSQLItem* item);
// StripInvalidFileNameChars, and a part that is then empty, "." or ".." is
// replaced by "_" (counted as changed), so that no part climbs out of a folder.
QString SafeExportPathPart(const QString& text);

} // namespace tw

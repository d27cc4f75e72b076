#pragma once
// The rows of a diagram object list: the flowcharts of the project's
// Flowcharts table or the call-tree objects of its Graph table, grouped by
// kind, in a tree without widgets that the list frames, the bulk export and
// the pages of several diagrams read.
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

namespace tw {

class TAnalysisDatabase;
class TMySQLTree;
class TProjectTreeItem;
class TProjectTreeView;
class TSQLItem;

// Row kinds (the row's data value).
enum TDiagramRowKind : int {
    drkDatasetGroup = 0,
    drkStandaloneGroup = 1,
    drkPackageGroup = 2,
    drkTable = 3,
    drkStandalone = 4,
    drkPackage = 5,
    drkPackageMember = 6,
    drkReferences = 7,
    drkAnonymousGroup = 8,
    drkAnonymous = 9,
};

// Flowchart rows carry 13 column texts, call-tree rows 12.
constexpr int kFlowchartRowColumns = 13;
constexpr int kCallTreeRowColumns = 12;

class TDiagramRowTree;

class TDiagramRow {
public:
    TDiagramRow(const TDiagramRow&) = delete;
    TDiagramRow& operator=(const TDiagramRow&) = delete;

    QString Caption;
    int Kind = 0;
    QStringList Columns;
    int ImageIndex = -1;
    int StateImageIndex = -1;
    bool ForceButtons = false; // an expand button although there are no children yet
    bool Selected = false;
    bool Expanded = false;

    TDiagramRowTree* Tree() const { return m_tree; }
    // nullptr for a top-level row.
    TDiagramRow* Parent() const { return m_parent; }
    int Count() const { return int(m_children.size()); }
    bool HasChildren() const { return !m_children.empty(); }
    TDiagramRow* Child(int i) const { return m_children.at(std::size_t(i)).get(); }
    TDiagramRow* AddChild();
    // The column text, empty past the end.
    QString Column(int i) const { return i < Columns.size() ? Columns.at(i) : QString(); }
    void SetColumn(int i, const QString& text);
    // Kinds 3, 4, 6 and 9 own a diagram page.
    bool IsObjectRow() const { return IsObjectKind(Kind); }
    static bool IsObjectKind(int kind) { return kind == 3 || kind == 4 || kind == 6 || kind == 9; }
    // Stable sort of the direct children.
    void SortChildren(const std::function<bool(const TDiagramRow*, const TDiagramRow*)>& less);

private:
    friend class TDiagramRowTree;
    TDiagramRow(TDiagramRowTree* tree, TDiagramRow* parent) : m_tree(tree), m_parent(parent) {}
    TDiagramRowTree* m_tree;
    TDiagramRow* m_parent;
    std::vector<std::unique_ptr<TDiagramRow>> m_children;
};

class TDiagramRowTree {
public:
    TDiagramRowTree();
    ~TDiagramRowTree();
    TDiagramRowTree(const TDiagramRowTree&) = delete;
    TDiagramRowTree& operator=(const TDiagramRowTree&) = delete;

    int TopCount() const { return m_root->Count(); }
    TDiagramRow* Top(int i) const { return m_root->Child(i); }
    // A new row under the parent, or at the top level.
    TDiagramRow* AddRow(TDiagramRow* parent);
    void Clear();
    // Every row in tree order.
    std::vector<TDiagramRow*> AllRows() const;
    std::vector<TDiagramRow*> SelectedRows() const;
    void SortTopLevel() { m_root->SortChildren(Less); }

    void BeginUpdate() { ++m_updates; }
    void EndUpdate() { m_updates > 0 ? --m_updates : 0; }
    int UpdateCount() const { return m_updates; }

    TDiagramRow* Focused = nullptr;
    // The frame's handlers; the fills detach and restore them.
    std::function<void()> OnItemFocused;
    std::function<void(TDiagramRow*, bool&)> OnItemExpanding;
    // The sort order of the frame; by caption ignoring case unless it installs one.
    std::function<bool(const TDiagramRow*, const TDiagramRow*)> Less;

private:
    friend class TDiagramRow;
    std::unique_ptr<TDiagramRow> m_root;
    int m_updates = 0;
};

TDiagramRow* AddFlowchartDiagramRow(TDiagramRowTree& ATree, TDiagramRow* AParent, const QString& APackage,
                                    const QString& AName, const QString& ACodeId, int AKind, const QString& APage,
                                    const QString& ARowId);
TDiagramRow* AddCallTreeDiagramRow(TDiagramRowTree& ATree, TDiagramRow* AParent, const QString& APackage,
                                   const QString& AName, const QString& ACodeId, int AKind);
void SetDiagramRowImages(TDiagramRow* ARow);

// Without a parent row id (0) the top level of the given scripts (or all);
// with one the flowcharts nested in that Flowcharts row, under the row.
void FillFlowchartObjectList(TAnalysisDatabase* ADatabase, TDiagramRowTree& ATree, TDiagramRow* AParentRow,
                             int ACodeId, qint64 AParentRowId, TProjectTreeView* AProjectTree);
void FillCallTreeObjectList(TMySQLTree* AProject, TDiagramRowTree& ATree, bool AProjectLevel, bool ATablesOnly);
// The callers of the References row's object, once, under it.
void FillCallTreeReferences(TMySQLTree* AProject, TDiagramRowTree& ATree, TDiagramRow* AReferences);

void SelectPackageRowChildren(TDiagramRowTree& ATree);
void ExpandDiagramListAndFocusFirst(TDiagramRowTree& ATree);
void ExpandFirstDiagramGroup(TDiagramRowTree& ATree);
// The code ids of the selected scripts of the project tree (or its focused item).
QList<int> CollectSelectedScriptCodeIds(TProjectTreeView* AProjectTree);
bool IsScriptItem(const TSQLItem* AItem);

// Recompute whether a script has outdated diagrams (pages of the work folder,
// else their previous versions in Temp); a saved project becomes dirty on a change.
void UpdateFlowchartHaveInvalid(TMySQLTree* AProject, TProjectTreeItem* AItem);
void UpdateCallTreeHaveInvalid(TMySQLTree* AProject, TProjectTreeItem* AItem);

} // namespace tw

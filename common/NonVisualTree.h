#pragma once
// An n-ary tree kept in memory, independent of any control: a node has a
// name, a text, column texts and a data pointer the tree never frees, and
// owns its children. Outlines are built here before they go to views or files.
#include "platform/rtl/StringList.h"

#include <QList>
#include <QString>
#include <functional>
#include <memory>

namespace tw {

class TTree {
public:
    // Compares the items at two positions of the child list being sorted.
    using TTreeCompareEvent = std::function<int(const QList<TTree*>& items, int e1, int e2)>;

    // Visits a node's direct children as they were when it was made.
    class TTreeEnumerator {
    public:
        explicit TTreeEnumerator(const TTree* root) : m_root(root), m_count(root->Count()) {}
        bool MoveNext();
        TTree* Current() const { return m_root->Items(m_index); }

    private:
        const TTree* m_root;
        int m_index = -1;
        int m_count;
    };

    // Appended to `parent` (which then owns it) when one is given.
    explicit TTree(TTree* parent = nullptr);
    // Detaches itself and frees its children; Data is left alone.
    virtual ~TTree();
    TTree(const TTree&) = delete;
    TTree& operator=(const TTree&) = delete;

    // Moves `node` (with its subtree) to the end of this node's children.
    void Add(TTree* node);
    // Places `node` right before `before`, a child of this node; nullptr appends.
    // Throws rtl::EListError when `before` is not a child.
    void Insert(TTree* before, TTree* node);
    void Clear();

    // Visits the children of `root` (and, with includeChild, their subtrees in
    // pre-order; with includeRoot, root first); true once func returns true.
    static bool ForEach(TTree* root, const std::function<bool(TTree*)>& func, bool includeChild = false,
                        bool includeRoot = false);

    void SortByName();
    void CustomSort(const TTreeCompareEvent& compare);
    void SwapNodes(int i1, int i2);
    bool IsParentOfNode(const TTree* node) const;
    // Pre-order position of a descendant counting from 0 at the first child; -1 otherwise.
    int IndexOf(const TTree* node) const;

    TTree* GetFirstChild() const;
    TTree* GetLastChild() const;
    // nullptr without children; a position outside the list throws rtl::EListError.
    TTree* Items(int idx) const;
    TTree* GetItems(int idx) const { return Items(idx); }
    QList<TTree*> ToArray() const;
    bool HasChildList() const { return m_children != nullptr; }

    const QString& Name() const { return m_name; }
    void SetName(const QString& v) { m_name = v; }
    const QString& Text() const { return m_text; }
    void SetText(const QString& v) { m_text = v; }
    void* Data() const { return m_data; }
    void SetData(void* v) { m_data = v; }
    int Count() const;
    TTree* Parent() const { return m_parent; }
    // A new parent takes the node as its last child; nullptr detaches it.
    void SetParent(TTree* parent);
    int Index() const;
    TTree* GetPrevSibling() const { return m_prev; }
    TTree* GetNextSibling() const { return m_next; }
    TTree* Root() const;
    int Level() const;
    int Total() const;
    // Created empty on first use and kept.
    rtl::StringList& ColumnText();

    TTreeEnumerator GetEnumerator() const { return TTreeEnumerator(this); }

protected:
    void MoveToLast();

private:
    void Unlink();
    void ensureChildren();
    void relink();
    void quickSort(int l, int r, const TTreeCompareEvent& compare);

    TTree* m_parent = nullptr;
    std::unique_ptr<QList<TTree*>> m_children;
    TTree* m_prev = nullptr;
    TTree* m_next = nullptr;
    QString m_name;
    QString m_text;
    void* m_data = nullptr;
    std::unique_ptr<rtl::StringList> m_columnText;
};

} // namespace tw

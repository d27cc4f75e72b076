#include <gtest/gtest.h>
#include "common/PrintQt.h"
#include "common/NonVisualTree.h"
#include "platform/rtl/Exception.h"

using namespace tw;

namespace {

TTree* node(TTree* parent, const char* name)
{
    TTree* n = new TTree(parent);
    n->SetName(name);
    return n;
}

QString names(const TTree& t)
{
    QStringList r;
    for (TTree* c = t.GetFirstChild(); c; c = c->GetNextSibling())
        r << c->Name();
    // The sibling chain and the child list agree, in both directions.
    QStringList back;
    for (TTree* c = t.GetLastChild(); c; c = c->GetPrevSibling())
        back.prepend(c->Name());
    EXPECT_EQ(r, back);
    QStringList byIndex;
    for (int i = 0; i < t.Count(); ++i) {
        byIndex << t.Items(i)->Name();
        EXPECT_EQ(t.Items(i)->Index(), i);
        EXPECT_EQ(t.Items(i)->Parent(), &t);
    }
    EXPECT_EQ(r, byIndex);
    return r.join(',');
}

} // namespace

TEST(TTree, FreshNode)
{
    TTree t;
    EXPECT_EQ(t.Count(), 0);
    EXPECT_EQ(t.Level(), 0);
    EXPECT_EQ(t.Index(), -1);
    EXPECT_EQ(t.Root(), &t);
    EXPECT_EQ(t.Total(), 0);
    EXPECT_FALSE(t.HasChildList());
    EXPECT_EQ(t.Items(0), nullptr);
    rtl::StringList* first = &t.ColumnText();
    EXPECT_TRUE(first->isEmpty());
    EXPECT_EQ(&t.ColumnText(), first);
    TTree::TTreeEnumerator e = t.GetEnumerator();
    EXPECT_FALSE(e.MoveNext());
}

TEST(TTree, AddInsertMove)
{
    TTree root, other;
    TTree* a = node(&root, "A");
    node(&root, "B");
    TTree* c = node(&root, "C");
    EXPECT_EQ(names(root), "A,B,C");
    EXPECT_EQ(c->Index(), 2);
    TTree* x = new TTree;
    x->SetName("X");
    root.Insert(nullptr, x);
    EXPECT_EQ(names(root), "A,B,C,X");
    TTree* y = new TTree;
    y->SetName("Y");
    root.Insert(a, y);
    EXPECT_EQ(names(root), "Y,A,B,C,X");
    root.Insert(c, a);
    EXPECT_EQ(names(root), "Y,B,A,C,X");
    EXPECT_THROW(other.Insert(c, new TTree(&other)), rtl::EListError);

    // Moving keeps the subtree; the old parent drops its list with its last child.
    node(c, "C1");
    TTree lone;
    TTree* only = node(&lone, "only");
    other.Add(only);
    EXPECT_FALSE(lone.HasChildList());
    c->SetParent(&other);
    EXPECT_EQ(c->Count(), 1);
    EXPECT_EQ(names(root), "Y,B,A,X");
    EXPECT_EQ(c->Level(), 1);
    EXPECT_EQ(c->GetFirstChild()->Root(), &other);
    c->SetParent(nullptr);
    EXPECT_EQ(c->Parent(), nullptr);
    EXPECT_EQ(c->GetPrevSibling(), nullptr);
    delete c;
    // A node cannot be moved below itself.
    TTree* b = root.Items(1);
    TTree* b1 = node(b, "B1");
    EXPECT_THROW(b1->Add(b), rtl::EListError);
    EXPECT_EQ(b->Parent(), &root);
}

TEST(TTree, IndexOfTotalForEach)
{
    TTree r;
    TTree* a = node(&r, "A");
    TTree* a1 = node(a, "A1");
    TTree* a2 = node(a, "A2");
    TTree* b = node(&r, "B");
    EXPECT_EQ(r.IndexOf(a), 0);
    EXPECT_EQ(r.IndexOf(a1), 1);
    EXPECT_EQ(r.IndexOf(a2), 2);
    EXPECT_EQ(r.IndexOf(b), 3);
    EXPECT_EQ(r.IndexOf(&r), -1);
    EXPECT_EQ(a->IndexOf(b), -1);
    EXPECT_EQ(r.Total(), 4);
    EXPECT_TRUE(r.IsParentOfNode(a2));
    EXPECT_TRUE(a2->IsParentOfNode(a2));
    EXPECT_FALSE(a->IsParentOfNode(b));

    QStringList seen;
    auto visit = [&](TTree* n) { seen << n->Name(); return false; };
    EXPECT_FALSE(TTree::ForEach(&r, visit, true, false));
    EXPECT_EQ(seen, QStringList({"A", "A1", "A2", "B"}));
    seen.clear();
    TTree::ForEach(&r, visit, false, false);
    EXPECT_EQ(seen, QStringList({"A", "B"}));
    r.SetName("R");
    seen.clear();
    TTree::ForEach(&r, visit, true, true);
    EXPECT_EQ(seen, QStringList({"R", "A", "A1", "A2", "B"}));
    seen.clear();
    EXPECT_TRUE(TTree::ForEach(&r, [&](TTree* n) { seen << n->Name(); return n == a1; }, true));
    EXPECT_EQ(seen, QStringList({"A", "A1"}));
    EXPECT_FALSE(TTree::ForEach(nullptr, visit, true));

    QStringList children;
    TTree::TTreeEnumerator e = r.GetEnumerator();
    node(&r, "late");
    while (e.MoveNext())
        children << e.Current()->Name();
    EXPECT_EQ(children, QStringList({"A", "B"})) << "children added later are not visited";
}

TEST(TTree, SortingAndSwapping)
{
    TTree r;
    for (const char* n : {"delta", "alpha", "echo", "charlie", "bravo", "alpha"})
        node(&r, n);
    r.CustomSort([](const QList<TTree*>& items, int a, int b) {
        return QString::compare(items.at(a)->Name(), items.at(b)->Name());
    });
    EXPECT_EQ(names(r), "alpha,alpha,bravo,charlie,delta,echo");
    r.SwapNodes(0, 5);
    EXPECT_EQ(names(r), "echo,alpha,bravo,charlie,delta,alpha");
    r.SortByName();
    EXPECT_EQ(names(r), "alpha,alpha,bravo,charlie,delta,echo");
    EXPECT_THROW(r.SwapNodes(0, 6), rtl::EListError);
    EXPECT_THROW(r.Items(6), rtl::EListError);

    // Larger shuffled set: the quicksort ends in order.
    TTree big;
    for (int i = 0; i < 200; ++i)
        node(&big, "")->SetName(QString::number((i * 37) % 101).rightJustified(3, '0'));
    big.SortByName();
    for (int i = 1; i < big.Count(); ++i)
        EXPECT_LE(big.Items(i - 1)->Name(), big.Items(i)->Name());
    names(big);

    r.Clear();
    EXPECT_EQ(r.Count(), 0);
    EXPECT_FALSE(r.HasChildList());
}

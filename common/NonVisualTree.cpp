#include "common/NonVisualTree.h"
#include "platform/rtl/Exception.h"

namespace tw {

namespace {

[[noreturn]] void indexError(int i)
{
    throw rtl::EListError(QStringLiteral("List index out of bounds (%1)").arg(i));
}

} // namespace

bool TTree::TTreeEnumerator::MoveNext()
{
    if (m_index >= m_count - 1)
        return false;
    ++m_index;
    return true;
}

TTree::TTree(TTree* parent)
{
    if (parent)
        parent->Add(this);
}

TTree::~TTree()
{
    Unlink();
    Clear();
}

void TTree::ensureChildren()
{
    if (!m_children)
        m_children = std::make_unique<QList<TTree*>>();
}

void TTree::Unlink()
{
    if (m_prev)
        m_prev->m_next = m_next;
    if (m_next)
        m_next->m_prev = m_prev;
    if (m_parent && m_parent->m_children) {
        m_parent->m_children->removeOne(this);
        if (m_parent->m_children->isEmpty())
            m_parent->m_children.reset();
    }
    m_prev = m_next = m_parent = nullptr;
}

void TTree::Add(TTree* node)
{
    if (!node)
        return;
    if (node == this || node->IsParentOfNode(this))
        throw rtl::EListError(QStringLiteral("A node cannot become its own descendant"));
    node->Unlink();
    ensureChildren();
    if (!m_children->isEmpty()) {
        TTree* last = m_children->last();
        last->m_next = node;
        node->m_prev = last;
    }
    m_children->append(node);
    node->m_parent = this;
}

void TTree::Insert(TTree* before, TTree* node)
{
    if (!before) {
        Add(node);
        return;
    }
    if (!node || node == before)
        return;
    if (before->m_parent != this)
        indexError(-1);
    if (node == this || node->IsParentOfNode(this))
        throw rtl::EListError(QStringLiteral("A node cannot become its own descendant"));
    node->Unlink();
    ensureChildren();
    const int at = static_cast<int>(m_children->indexOf(before));
    m_children->insert(at, node);
    node->m_parent = this;
    node->m_prev = before->m_prev;
    node->m_next = before;
    if (before->m_prev)
        before->m_prev->m_next = node;
    before->m_prev = node;
}

void TTree::Clear()
{
    while (m_children && !m_children->isEmpty())
        delete m_children->last(); // its destructor takes it out of the list
}

bool TTree::ForEach(TTree* root, const std::function<bool(TTree*)>& func, bool includeChild, bool includeRoot)
{
    if (!root || !func)
        return false;
    if (includeRoot && func(root))
        return true;
    for (TTree* c = root->GetFirstChild(); c; c = c->m_next) {
        if (func(c))
            return true;
        if (includeChild && c->Count() > 0 && ForEach(c, func, true, false))
            return true;
    }
    return false;
}

void TTree::relink()
{
    if (!m_children)
        return;
    TTree* prev = nullptr;
    for (TTree* c : *m_children) {
        c->m_prev = prev;
        c->m_next = nullptr;
        if (prev)
            prev->m_next = c;
        prev = c;
    }
}

void TTree::quickSort(int l, int r, const TTreeCompareEvent& compare)
{
    QList<TTree*>& items = *m_children;
    int i;
    do {
        i = l;
        int j = r;
        int p = (l + r + 1) / 2;
        do {
            while (compare(items, i, p) < 0)
                ++i;
            while (compare(items, j, p) > 0)
                --j;
            if (i <= j) {
                if (i != j) {
                    items.swapItemsAt(i, j);
                    if (p == i)
                        p = j;
                    else if (p == j)
                        p = i;
                }
                ++i;
                --j;
            }
        } while (i <= j);
        if (l < j)
            quickSort(l, j, compare);
        l = i;
    } while (i < r);
}

void TTree::CustomSort(const TTreeCompareEvent& compare)
{
    if (Count() < 2 || !compare)
        return;
    quickSort(0, Count() - 1, compare);
    relink();
}

void TTree::SortByName()
{
    CustomSort([](const QList<TTree*>& items, int a, int b) {
        return QString::localeAwareCompare(items.at(a)->m_name, items.at(b)->m_name);
    });
}

void TTree::SwapNodes(int i1, int i2)
{
    const int n = Count();
    if (i1 < 0 || i1 >= n)
        indexError(i1);
    if (i2 < 0 || i2 >= n)
        indexError(i2);
    m_children->swapItemsAt(i1, i2);
    relink();
}

bool TTree::IsParentOfNode(const TTree* node) const
{
    for (const TTree* n = node; n; n = n->m_parent)
        if (n == this)
            return true;
    return false;
}

int TTree::IndexOf(const TTree* node) const
{
    if (!node || node == this || !IsParentOfNode(node))
        return -1;
    int r = -1;
    const TTree* cur = node;
    while (cur != this) {
        r += 1;
        for (const TTree* s = cur->m_prev; s; s = s->m_prev)
            r += s->Total() + 1;
        cur = cur->m_parent;
    }
    return r;
}

TTree* TTree::GetFirstChild() const { return Count() ? m_children->first() : nullptr; }

TTree* TTree::GetLastChild() const { return Count() ? m_children->last() : nullptr; }

TTree* TTree::Items(int idx) const
{
    if (!m_children)
        return nullptr;
    if (idx < 0 || idx >= m_children->size())
        indexError(idx);
    return m_children->at(idx);
}

QList<TTree*> TTree::ToArray() const { return m_children ? *m_children : QList<TTree*>(); }

int TTree::Count() const { return m_children ? static_cast<int>(m_children->size()) : 0; }

void TTree::SetParent(TTree* parent)
{
    if (parent == m_parent)
        return;
    if (parent)
        parent->Add(this);
    else
        Unlink();
}

int TTree::Index() const
{
    return m_parent && m_parent->m_children ? static_cast<int>(m_parent->m_children->indexOf(this)) : -1;
}

TTree* TTree::Root() const
{
    const TTree* n = this;
    while (n->m_parent)
        n = n->m_parent;
    return const_cast<TTree*>(n);
}

int TTree::Level() const
{
    int l = 0;
    for (const TTree* n = m_parent; n; n = n->m_parent)
        ++l;
    return l;
}

int TTree::Total() const
{
    int t = Count();
    for (TTree* c : ToArray())
        t += c->Total();
    return t;
}

rtl::StringList& TTree::ColumnText()
{
    if (!m_columnText)
        m_columnText = std::make_unique<rtl::StringList>();
    return *m_columnText;
}

void TTree::MoveToLast()
{
    if (m_parent)
        m_parent->Add(this);
}

} // namespace tw

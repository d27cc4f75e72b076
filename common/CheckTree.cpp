#include "common/CheckTree.h"

#include <algorithm>

namespace tw {

TCheckTreeNode::TCheckTreeNode(TCheckTree* tree, TCheckTreeNode* parent, const QString& caption)
    : m_tree(tree), m_parent(parent), m_text(caption)
{
}

TCheckTreeNode::~TCheckTreeNode()
{
    // Children first, so a deletion handler still finds the parent whole.
    while (!m_children.empty())
        m_children.pop_back();
    if (m_tree) {
        if (m_tree->OnItemDeletion && !m_tree->m_clearing)
            m_tree->OnItemDeletion(this);
        m_tree->forget(this);
    }
}

int TCheckTreeNode::Index() const
{
    const auto& list = m_parent ? m_parent->m_children : m_tree->m_top;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this)
            return int(i);
    return -1;
}

TCheckTreeNode* TCheckTreeNode::NextSibling() const
{
    const auto& list = m_parent ? m_parent->m_children : m_tree->m_top;
    const int i = Index();
    return i >= 0 && std::size_t(i + 1) < list.size() ? list[std::size_t(i + 1)].get() : nullptr;
}

TCheckTreeNode* TCheckTreeNode::PrevSibling() const
{
    const auto& list = m_parent ? m_parent->m_children : m_tree->m_top;
    const int i = Index();
    return i > 0 ? list[std::size_t(i - 1)].get() : nullptr;
}

int TCheckTreeNode::Level() const
{
    int l = 0;
    for (auto* p = m_parent; p; p = p->m_parent)
        ++l;
    return l;
}

bool TCheckTreeNode::IsUnder(const TCheckTreeNode* ancestor) const
{
    for (auto* p = m_parent; p; p = p->m_parent)
        if (p == ancestor)
            return true;
    return false;
}

int TCheckTreeNode::DescendantCount() const
{
    int n = 0;
    for (const auto& c : m_children)
        n += 1 + c->DescendantCount();
    return n;
}

TCheckTreeNode* TCheckTreeNode::GetNext() const
{
    if (!m_children.empty())
        return m_children.front().get();
    for (const TCheckTreeNode* n = this; n; n = n->m_parent)
        if (auto* s = n->NextSibling())
            return s;
    return nullptr;
}

TCheckTreeNode* TCheckTreeNode::AddChild(const QString& caption) { return m_tree->AddItem(this, caption); }

void TCheckTreeNode::Delete()
{
    auto self = detach();
    TCheckTree* t = m_tree;
    self.reset();
    t->NotifyChanged(true);
}

void TCheckTreeNode::DeleteChildren()
{
    if (m_children.empty())
        return;
    while (!m_children.empty()) {
        auto last = std::move(m_children.back());
        m_children.pop_back();
        last.reset();
    }
    m_tree->NotifyChanged(true);
}

std::unique_ptr<TCheckTreeNode> TCheckTreeNode::detach()
{
    auto& list = m_parent ? m_parent->m_children : m_tree->m_top;
    auto it = std::find_if(list.begin(), list.end(), [this](const auto& p) { return p.get() == this; });
    std::unique_ptr<TCheckTreeNode> self = std::move(*it);
    list.erase(it);
    return self;
}

void TCheckTreeNode::SetData(TCheckTreeData* data) { m_data.reset(data); }

void TCheckTreeNode::SetText(const QString& v)
{
    if (m_text == v)
        return;
    m_text = v;
    m_tree->NotifyChanged(false);
}

void TCheckTreeNode::SetCheckState(TCheckBoxState v)
{
    if (m_state == v)
        return;
    m_state = v;
    m_tree->NotifyChanged(false);
}

void TCheckTreeNode::Expand(bool recursive)
{
    if (!Expanded) {
        bool can = true;
        if (m_tree->OnExpanding)
            m_tree->OnExpanding(this, can);
        if (can && HasChildren()) {
            Expanded = true;
            if (m_tree->OnExpanded)
                m_tree->OnExpanded(this);
            m_tree->NotifyChanged(true);
        }
        if (!can)
            return;
    }
    if (recursive)
        for (int i = 0; i < Count(); ++i)
            Child(i)->Expand(true);
}

void TCheckTreeNode::Collapse(bool recursive)
{
    if (Expanded) {
        Expanded = false;
        m_tree->NotifyChanged(true);
    }
    if (recursive)
        for (const auto& c : m_children)
            c->Collapse(true);
}

void TCheckTreeNode::MakeVisible()
{
    for (auto* p = m_parent; p; p = p->m_parent)
        if (!p->Expanded)
            p->Expand(false);
}

QString TCheckTreeNode::Path(const QString& separator) const
{
    return m_parent ? m_parent->Path(separator) + separator + m_text : m_text;
}

TCheckTree::~TCheckTree()
{
    m_clearing = true;
    m_top.clear();
}

TCheckTreeNode* TCheckTree::AddItem(TCheckTreeNode* parent, const QString& caption)
{
    auto node = std::unique_ptr<TCheckTreeNode>(new TCheckTreeNode(this, parent, caption));
    TCheckTreeNode* raw = node.get();
    (parent ? parent->m_children : m_top).push_back(std::move(node));
    NotifyChanged(true);
    return raw;
}

QList<TCheckTreeNode*> TCheckTree::AllItems() const
{
    QList<TCheckTreeNode*> out;
    for (auto* n = First(); n; n = n->GetNext())
        out << n;
    return out;
}

int TCheckTree::ItemCount() const
{
    int n = 0;
    for (const auto& t : m_top)
        n += 1 + t->DescendantCount();
    return n;
}

void TCheckTree::Clear()
{
    if (m_top.empty())
        return;
    while (!m_top.empty()) {
        auto last = std::move(m_top.back());
        m_top.pop_back();
        last.reset();
    }
    m_focused = m_selected = nullptr;
    NotifyChanged(true);
}

void TCheckTree::DeselectAll()
{
    for (auto* n : AllItems())
        n->Selected = false;
    m_selected = nullptr;
    NotifyChanged(false);
}

int TCheckTree::SelectedCount() const
{
    int c = 0;
    for (auto* n : AllItems())
        c += n->Selected ? 1 : 0;
    return c;
}

void TCheckTree::EndUpdate()
{
    if (m_updates > 0)
        --m_updates;
    if (m_updates == 0 && (m_pendingStructure || m_pendingLooks)) {
        const bool s = m_pendingStructure;
        m_pendingStructure = m_pendingLooks = false;
        if (OnChanged)
            OnChanged(s);
    }
}

void TCheckTree::SetFocusedNode(TCheckTreeNode* n)
{
    if (m_focused == n)
        return;
    m_focused = n;
    if (OnItemFocused)
        OnItemFocused(n);
    NotifyChanged(false);
}

void TCheckTree::SetSelectedNode(TCheckTreeNode* n)
{
    m_selected = n;
    if (n)
        n->Selected = true;
    NotifyChanged(false);
}

void TCheckTree::ClickCheckBox(TCheckTreeNode* n)
{
    if (!n || !n->ShowCheckBox || !Enabled)
        return;
    n->SetCheckState(n->CheckState() == cbChecked ? cbUnchecked : cbChecked);
    if (OnItemChecked)
        OnItemChecked(n);
}

void TCheckTree::NotifyChanged(bool structure)
{
    if (m_clearing)
        return;
    if (m_updates > 0) {
        (structure ? m_pendingStructure : m_pendingLooks) = true;
        return;
    }
    if (OnChanged)
        OnChanged(structure);
}

void TCheckTree::forget(TCheckTreeNode* n)
{
    if (m_focused == n)
        m_focused = nullptr;
    if (m_selected == n)
        m_selected = nullptr;
}

} // namespace tw

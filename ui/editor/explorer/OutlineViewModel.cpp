#include "ui/editor/explorer/OutlineViewModel.h"

namespace tw {

void TOutlineViewNode::SetData(std::unique_ptr<TExplorerNodeData> d)
{
    m_data = std::move(d);
    if (m_data)
        m_data->TreeNode = this;
}

int TOutlineViewNode::Index() const
{
    if (!m_parent)
        return -1;
    for (size_t i = 0; i < m_parent->m_children.size(); ++i)
        if (m_parent->m_children[i].get() == this)
            return int(i);
    return -1;
}

int TOutlineViewNode::Level() const
{
    int l = -1; // the model's holder is above level 0
    for (const TOutlineViewNode* p = m_parent; p; p = p->m_parent)
        ++l;
    return l;
}

TOutlineViewNode* TOutlineViewNode::NextSibling() const
{
    if (!m_parent)
        return nullptr;
    const int i = Index();
    return i + 1 < m_parent->Count() ? m_parent->Child(i + 1) : nullptr;
}

TOutlineViewNode* TOutlineViewNode::PrevSibling() const
{
    if (!m_parent)
        return nullptr;
    const int i = Index();
    return i > 0 ? m_parent->Child(i - 1) : nullptr;
}

TOutlineViewNode* TOutlineViewNode::GetNext() const
{
    if (!m_children.empty())
        return m_children.front().get();
    for (const TOutlineViewNode* n = this; n && n->m_parent; n = n->m_parent)
        if (TOutlineViewNode* s = n->NextSibling())
            return s;
    return nullptr;
}

TOutlineViewModel::TOutlineViewModel() { m_top.m_model = this; }
TOutlineViewModel::~TOutlineViewModel() = default;

int TOutlineViewModel::Total() const
{
    int n = 0;
    for (TOutlineViewNode* p = First(); p; p = p->GetNext())
        ++n;
    return n;
}

TOutlineViewNode* TOutlineViewModel::place(TOutlineViewNode* parent, int index, const QString& text)
{
    TOutlineViewNode* p = parent ? parent : &m_top;
    auto n = std::make_unique<TOutlineViewNode>();
    n->m_text = text;
    n->m_id = m_nextId++;
    n->m_parent = p;
    n->m_model = this;
    TOutlineViewNode* raw = n.get();
    if (index < 0 || index >= p->Count())
        p->m_children.push_back(std::move(n));
    else
        p->m_children.insert(p->m_children.begin() + index, std::move(n));
    return raw;
}

TOutlineViewNode* TOutlineViewModel::AddChild(TOutlineViewNode* parent, const QString& text)
{
    return place(parent, -1, text);
}

TOutlineViewNode* TOutlineViewModel::AddChildFirst(TOutlineViewNode* parent, const QString& text)
{
    return place(parent, 0, text);
}

TOutlineViewNode* TOutlineViewModel::Insert(TOutlineViewNode* sibling, const QString& text)
{
    TOutlineViewNode* p = sibling->m_parent;
    return place(p == &m_top ? nullptr : p, sibling->Index(), text);
}

bool TOutlineViewModel::contains(const TOutlineViewNode* subtree, const TOutlineViewNode* n) const
{
    for (; n; n = n->m_parent)
        if (n == subtree)
            return true;
    return false;
}

void TOutlineViewModel::Delete(TOutlineViewNode* node)
{
    if (!node || !node->m_parent)
        return;
    if (contains(node, m_selected))
        m_selected = nullptr;
    auto& list = node->m_parent->m_children;
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->get() == node) {
            list.erase(it);
            return;
        }
}

void TOutlineViewModel::Clear()
{
    m_selected = nullptr;
    m_top.m_children.clear();
}

void TOutlineViewModel::EndUpdate()
{
    if (m_updates > 0 && --m_updates == 0 && m_onChanged)
        m_onChanged();
}

} // namespace tw

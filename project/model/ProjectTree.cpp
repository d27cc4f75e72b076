#include "project/model/ProjectTree.h"

#include "project/model/SQLItem.h"

#include <algorithm>

namespace tw {

namespace {

void deleteSQLItem(TSQLItem* item)
{
    delete item;
}

void clearFocus(TProjectTreeView* view, TProjectTreeItem* node)
{
    if (view && view->Focused && (view->Focused == node || view->Focused->IsUnder(node)))
        view->Focused = nullptr;
}

} // namespace

TProjectTreeItem::TProjectTreeItem(TProjectTreeView* view, TProjectTreeItem* parent, const QString& caption)
    : Text(caption), m_view(view), m_parent(parent), m_data(nullptr, &deleteSQLItem)
{
}

TProjectTreeItem::~TProjectTreeItem()
{
    // Children first: their items may still look at this node's item.
    m_children.clear();
    m_data.reset();
}

int TProjectTreeItem::Index() const
{
    const auto& list = m_parent ? m_parent->m_children : m_view->m_top;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this)
            return int(i);
    return -1;
}

int TProjectTreeItem::Level() const
{
    int n = 0;
    for (const TProjectTreeItem* p = m_parent; p; p = p->m_parent)
        ++n;
    return n;
}

bool TProjectTreeItem::IsUnder(const TProjectTreeItem* ancestor) const
{
    for (const TProjectTreeItem* p = m_parent; p; p = p->m_parent)
        if (p == ancestor)
            return true;
    return false;
}

TProjectTreeItem* TProjectTreeItem::AddChild(const QString& caption)
{
    return m_view->AddItem(this, caption);
}

std::unique_ptr<TProjectTreeItem> TProjectTreeItem::detach()
{
    auto& list = m_parent ? m_parent->m_children : m_view->m_top;
    auto it = std::find_if(list.begin(), list.end(), [this](const auto& p) { return p.get() == this; });
    std::unique_ptr<TProjectTreeItem> self = std::move(*it);
    list.erase(it);
    return self;
}

void TProjectTreeItem::MoveTo(TProjectTreeItem* newParent)
{
    if (newParent == this || (newParent && newParent->IsUnder(this)))
        return;
    std::unique_ptr<TProjectTreeItem> self = detach();
    m_parent = newParent;
    (newParent ? newParent->m_children : m_view->m_top).push_back(std::move(self));
}

void TProjectTreeItem::Delete()
{
    clearFocus(m_view, this);
    std::unique_ptr<TProjectTreeItem> self = detach();
    self.reset();
}

void TProjectTreeItem::SortChildren(
    const std::function<bool(const TProjectTreeItem*, const TProjectTreeItem*)>& less, bool recursive)
{
    std::stable_sort(m_children.begin(), m_children.end(),
                     [&less](const auto& a, const auto& b) { return less(a.get(), b.get()); });
    if (recursive)
        for (auto& c : m_children)
            c->SortChildren(less, true);
}

void TProjectTreeItem::SetData(TSQLItem* item)
{
    if (m_data.get() == item)
        return;
    m_data.reset(item);
}

void TProjectTreeItem::Expand(bool recursive)
{
    if (!Expanded) {
        Expanded = true;
        if (m_view->OnItemExpand)
            m_view->OnItemExpand(this);
    }
    if (recursive)
        for (auto& c : m_children)
            c->Expand(true);
}

void TProjectTreeItem::Collapse(bool recursive)
{
    if (Expanded) {
        Expanded = false;
        if (m_view->OnItemCollapse)
            m_view->OnItemCollapse(this);
    }
    if (recursive)
        for (auto& c : m_children)
            c->Collapse(true);
}

QString TProjectTreeItem::FullNameEx(const QString& separator) const
{
    QStringList parts;
    for (const TProjectTreeItem* p = this; p; p = p->m_parent)
        parts.prepend(p->Text);
    return parts.join(separator);
}

TProjectTreeView::TProjectTreeView() = default;

TProjectTreeView::~TProjectTreeView()
{
    Clear();
}

TProjectTreeItem* TProjectTreeView::AddItem(TProjectTreeItem* parent, const QString& caption)
{
    auto node = std::unique_ptr<TProjectTreeItem>(new TProjectTreeItem(this, parent, caption));
    TProjectTreeItem* raw = node.get();
    (parent ? parent->m_children : m_top).push_back(std::move(node));
    return raw;
}

void TProjectTreeView::appendItems(const std::vector<std::unique_ptr<TProjectTreeItem>>& AList,
                                   QList<TProjectTreeItem*>& AOut)
{
    for (const auto& n : AList) {
        AOut.append(n.get());
        if (!n->m_children.empty())
            appendItems(n->m_children, AOut);
    }
}

QList<TProjectTreeItem*> TProjectTreeView::AllItems() const
{
    QList<TProjectTreeItem*> out;
    appendItems(m_top, out);
    return out;
}

int TProjectTreeView::ItemCount() const
{
    return int(AllItems().size());
}

void TProjectTreeView::Clear()
{
    Focused = nullptr;
    // From the end, so that the recycle bin and the project go in a fixed order.
    while (!m_top.empty())
        m_top.pop_back();
}

} // namespace tw

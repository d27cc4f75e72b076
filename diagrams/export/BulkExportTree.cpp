#include "diagrams/export/BulkExportTree.h"

#include "common/LangText.h"
#include "diagrams/lists/DiagramPageHelpers.h"
#include "diagrams/lists/DiagramRows.h"
#include "platform/files/Folders.h"
#include "project/model/MySQLTree.h"
#include "project/model/ProjectTree.h"
#include "project/model/SQLItem.h"

#include <QFileInfo>
#include <QMap>

namespace tw {

namespace {

// Folders, Forms modules and their groups, the project.
bool IsScriptContainerType(TSQLItemType t) { return IsContainerTypeValue(t); }

bool IsScriptExportableType(TSQLItemType t)
{
    return t == itSQLFile || t == itOFProgUnit || t == itOFTrigger;
}

QString WithTmp(const TSQLItem* item, const QString& file)
{
    return item->UseTmpScriptFile() ? file + QStringLiteral(".tmp") : file;
}

} // namespace

QString ExportScriptSourceFile(const TSQLItem* item)
{
    return WithTmp(item, item->GetFileFullName());
}

QString ExportPseudocodeFile(const TSQLItem* item)
{
    return WithTmp(item, item->GetPseudocodeFileFullName());
}

QString SafeExportPathPart(const QString& text)
{
    const QString r = StripInvalidFileNameChars(text);
    const QString t = r.trimmed();
    if (t.isEmpty() || t == QLatin1String(".") || t == QLatin1String("..")) {
        if (r == text) // not yet counted by the stripping
            ++FileNameCharsRemovedCount();
        return QStringLiteral("_");
    }
    return r;
}

// ---- nodes ---------------------------------------------------------------------

int TBulkExportNode::Index() const
{
    if (!m_parent)
        return -1;
    for (int i = 0; i < m_parent->Count(); ++i)
        if (m_parent->Child(i) == this)
            return i;
    return -1;
}

TBulkExportNode* TBulkExportNode::AddChild(const QString& text)
{
    m_children.push_back(std::unique_ptr<TBulkExportNode>(new TBulkExportNode(m_tree, this)));
    m_children.back()->Text = text;
    return m_children.back().get();
}

int TBulkExportNode::RowKind() const
{
    return Row ? Row->Kind : -1;
}

QString TBulkExportNode::FullPath(const QString& separator) const
{
    QStringList parts;
    for (const TBulkExportNode* n = this; n && n->m_parent; n = n->m_parent)
        parts.prepend(n->Text);
    return parts.join(separator);
}

// ---- the tree -------------------------------------------------------------------

TBulkExportItemTree::TBulkExportItemTree(BulkExportMode mode)
    : m_mode(mode), m_root(new TBulkExportNode(this, nullptr)), m_rows(std::make_unique<TDiagramRowTree>())
{
}

TBulkExportItemTree::~TBulkExportItemTree() = default;

TBulkExportNode* TBulkExportItemTree::AddNode(TBulkExportNode* parent, const QString& text)
{
    return (parent ? parent : m_root.get())->AddChild(text);
}

QList<TBulkExportNode*> TBulkExportItemTree::AllNodes() const
{
    QList<TBulkExportNode*> r;
    std::function<void(TBulkExportNode*)> walk = [&](TBulkExportNode* n) {
        for (int i = 0; i < n->Count(); ++i) {
            r << n->Child(i);
            walk(n->Child(i));
        }
    };
    walk(m_root.get());
    return r;
}

void TBulkExportItemTree::Clear()
{
    Focused = nullptr;
    m_root->m_children.clear();
    m_rows->Clear();
}

void TBulkExportItemTree::Changed()
{
    if (OnChanged)
        OnChanged();
}

bool TBulkExportItemTree::IsContainerNode(const TBulkExportNode* node) const
{
    if (!node)
        return false;
    if (IsDiagramExportMode(m_mode)) {
        const int k = node->RowKind();
        return k == 0 || k == 1 || k == 2 || k == 5 || k == 8;
    }
    return !node->Item || IsScriptContainerType(node->Item->ItemType());
}

bool TBulkExportItemTree::IsExportableNode(const TBulkExportNode* node) const
{
    if (!node)
        return false;
    if (IsDiagramExportMode(m_mode)) {
        const int k = node->RowKind();
        return k == 3 || k == 4 || k == 5 || k == 6 || k == 9;
    }
    return node->Item && IsScriptExportableType(node->Item->ItemType());
}

int TBulkExportItemTree::CountItemsToExport() const
{
    int n = 0;
    for (const TBulkExportNode* node : AllNodes())
        if (node->Checked() && IsExportableNode(node) && (!node->Hidden || !FilteredVisibility))
            ++n;
    return n;
}

QString TBulkExportItemTree::FolderPart(const TBulkExportNode* node) const
{
    if (IsDiagramExportMode(m_mode)) {
        const int k = node->RowKind();
        if (k == 0 || k == 1 || k == 2 || k == 8) {
            TBulkExportItemTree one(m_mode);
            TBulkExportNode* n = one.AddNode(nullptr, node->Text);
            n->Row = node->Row;
            return ItemPathKey(n, true, false, QString()).chopped(1);
        }
    }
    return SafeExportPathPart(node->Text);
}

QString TBulkExportItemTree::ItemPathKey(const TBulkExportNode* node, bool asFolder, bool projectRootFolder,
                                         const QString& projectDisplayName) const
{
    QString r;
    for (const TBulkExportNode* n = node; n; n = n->Parent()) {
        QString part;
        if (IsDiagramExportMode(m_mode)) {
            switch (n->RowKind()) {
            case 0: part = PickLangText(QStringLiteral("Dataset Objects/Объекты данных/")); break;
            case 1: part = PickLangText(QStringLiteral("Standalone stored objects/Отдельные хранимые объекты/")); break;
            case 2: part = PickLangText(QStringLiteral("Packages/Пакеты/")); break;
            case 8: part = PickLangText(QStringLiteral("Anonymous blocks/Анонимные блоки/")); break;
            default:
                part = n->Text;
                if (!asFolder && n->Row)
                    part += QLatin1Char('\t') + n->Row->Column(2) + QLatin1Char('\t') + n->Row->Column(8);
                break;
            }
            // A matching key is compared, never written: only folders need the safe form.
            r.prepend((asFolder ? SafeExportPathPart(part) : StripInvalidFileNameChars(part)) + QLatin1Char('/'));
        } else if (n->Item && !n->Item->IsProjectType()) {
            r.prepend(SafeExportPathPart(n->Text) + QLatin1Char('/'));
        }
    }
    if (projectRootFolder)
        r.prepend(SafeExportPathPart(projectDisplayName) + QLatin1Char('/'));
    return r;
}

// ---- filling ---------------------------------------------------------------------

int TBulkExportItemTree::PopulateFromProjectTree(TProjectTreeView* source, bool focusedOnly)
{
    Clear();
    int withoutPseudocode = 0;
    if (!source || source->TopCount() == 0)
        return 0;
    FilteredVisibility = false;
    for (int i = 0; i < source->TopCount(); ++i)
        CopyProjectNode(source->Top(i), nullptr, withoutPseudocode);
    if (focusedOnly) {
        TBulkExportNode* hit = nullptr;
        for (TBulkExportNode* n : AllNodes()) {
            const bool match = !hit && n->Item && source->Focused && n->Item->ProjectTreeItem() == source->Focused;
            n->State = match ? TExportCheckState::Checked : TExportCheckState::Unchecked;
            n->Selected = match;
            if (match)
                hit = n;
        }
        withoutPseudocode = hit ? 0 : 1;
        if (hit) {
            ExpandParents(hit);
            Focused = hit;
        }
    }
    FilteredVisibility = source->FilteredVisibility;
    RecountTree();
    Changed();
    return withoutPseudocode;
}

void TBulkExportItemTree::CopyProjectNode(TProjectTreeItem* s, TBulkExportNode* parent, int& withoutPseudocode)
{
    TSQLItem* item = s->Data();
    if (m_mode == BulkExportMode::Pseudocode && item && !item->IsProjectType() &&
        !IsScriptContainerType(item->ItemType()) && !QFileInfo::exists(ExportPseudocodeFile(item))) {
        if (s->Selected)
            ++withoutPseudocode;
        return;
    }
    TBulkExportNode* n = AddNode(parent, s->Text);
    n->ShowCheckBox = true;
    const bool own = !item || item->ItemType() == itFolder || item->IsProjectType();
    n->State = own ? (s->Checked ? TExportCheckState::Checked
                                 : (s->Grayed ? TExportCheckState::Grayed : TExportCheckState::Unchecked))
                   : (s->Selected ? TExportCheckState::Checked : TExportCheckState::Unchecked);
    n->Selected = n->Checked();
    n->Item = item;
    n->Hidden = s->Hidden;
    n->Expanded = s->Expanded;
    n->ImageIndex = s->ImageIndex;
    if (s->TreeView() && s->TreeView()->Focused == s)
        Focused = n;
    for (int i = 0; i < s->Count(); ++i)
        CopyProjectNode(s->Child(i), n, withoutPseudocode);
}

void TBulkExportItemTree::MirrorRows(TDiagramRow* row, TBulkExportNode* parent)
{
    TBulkExportNode* n = AddNode(parent, row->Caption);
    n->Row = row;
    n->ShowCheckBox = true;
    n->ImageIndex = row->ImageIndex;
    n->ForceButtons = row->ForceButtons;
    n->Expanded = row->Expanded;
    for (int i = 0; i < row->Count(); ++i)
        MirrorRows(row->Child(i), n);
}

void TBulkExportItemTree::FillDiagramTree(TMySQLTree* project)
{
    Clear();
    m_project = project;
    if (!project)
        return;
    if (m_mode == BulkExportMode::Flowcharts)
        FillFlowchartObjectList(project->AnalysisDatabase(), *m_rows, nullptr, 0, 0, project->TreeView());
    else if (m_mode == BulkExportMode::CallTrees)
        FillCallTreeObjectList(project, *m_rows, true, false);
    for (int i = 0; i < m_rows->TopCount(); ++i)
        MirrorRows(m_rows->Top(i), nullptr);
    RecountTree();
    Changed();
}

void TBulkExportItemTree::ExpandNode(TBulkExportNode* node)
{
    if (!node)
        return;
    if (node->Row && !node->HasChildren() && node->ForceButtons && m_project) {
        const int before = node->Row->Count();
        if (m_mode == BulkExportMode::Flowcharts) {
            FillFlowchartObjectList(m_project->AnalysisDatabase(), *m_rows, node->Row, node->Row->Column(2).toInt(),
                                    node->Row->Column(4).toLongLong(), m_project->TreeView());
        } else if (m_mode == BulkExportMode::CallTrees) {
            bool allow = true;
            ExpandCallTreeRow(m_project, *m_rows, node->Row, allow);
        }
        for (int i = before; i < node->Row->Count(); ++i)
            MirrorRows(node->Row->Child(i), node);
        node->ForceButtons = false;
    }
    // A references group loads its callers on first expansion.
    if (node->Row && node->Row->Kind == drkReferences && !node->HasChildren() && m_project) {
        FillCallTreeReferences(m_project, *m_rows, node->Row);
        for (int i = 0; i < node->Row->Count(); ++i)
            MirrorRows(node->Row->Child(i), node);
    }
    node->Expanded = true;
}

TBulkExportNode* TBulkExportItemTree::NodeOfRow(const TDiagramRow* row) const
{
    for (TBulkExportNode* n : AllNodes())
        if (n->Row == row)
            return n;
    return nullptr;
}

// ---- preselection -------------------------------------------------------------------

bool TBulkExportItemTree::SelectByCodeId(int codeId)
{
    const QString id = QString::number(codeId);
    for (TBulkExportNode* n : AllNodes()) {
        if (n->Row && n->Row->Column(2) == id) {
            n->State = TExportCheckState::Checked;
            n->Selected = true;
            ExpandParents(n);
            Focused = n;
            CheckAllChildren(n);
            RecountTree();
            Changed();
            return true;
        }
    }
    return false;
}

bool TBulkExportItemTree::SelectByFileName(const QString& fileName)
{
    const QString name = QFileInfo(fileName).fileName();
    for (TBulkExportNode* n : AllNodes()) {
        if (n->Row && n->Row->Column(3).compare(name, Qt::CaseInsensitive) == 0) {
            n->State = TExportCheckState::Checked;
            n->Selected = true;
            ExpandParents(n);
            Focused = n;
            RecountTree();
            Changed();
            return true;
        }
    }
    return false;
}

void TBulkExportItemTree::CheckAllChildren(TBulkExportNode* node)
{
    for (int i = 0; i < node->Count(); ++i) {
        TBulkExportNode* c = node->Child(i);
        c->State = TExportCheckState::Checked;
        c->Selected = true;
        c->Expanded = true;
        CheckAllChildren(c);
    }
}

TBulkExportNode* TBulkExportItemTree::FindReferenceChild(TBulkExportNode* node, const TDiagramRow* ref)
{
    ExpandNode(node);
    if (!node->HasChildren() || node->Child(0)->RowKind() != drkReferences)
        return nullptr;
    TBulkExportNode* group = node->Child(0);
    ExpandNode(group);
    for (int i = 0; i < group->Count(); ++i) {
        TBulkExportNode* c = group->Child(i);
        if (c->Row && c->Row->Column(0) == ref->Column(0) && c->Row->Column(1) == ref->Column(1))
            return c;
    }
    return nullptr;
}

void TBulkExportItemTree::SelectFromDiagramTree(TDiagramRowTree& caller)
{
    // Keys of the caller's rows, computed by the same rule over a mirror of their ancestry.
    auto keyOf = [this](const TDiagramRow* row) {
        QString r;
        for (const TDiagramRow* x = row; x; x = x->Parent()) {
            TBulkExportItemTree tmp(m_mode);
            TBulkExportNode* n = tmp.AddNode(nullptr, x->Caption);
            n->Row = const_cast<TDiagramRow*>(x);
            r.prepend(tmp.ItemPathKey(n, false, false, QString()));
        }
        return r;
    };
    auto keyRowOf = [](TDiagramRow* r) {
        return r->Parent() && r->Parent()->Kind == drkReferences && r->Parent()->Parent() ? r->Parent()->Parent() : r;
    };
    QMultiMap<QString, TDiagramRow*> keys;
    for (TDiagramRow* r : caller.SelectedRows())
        keys.insert(keyOf(keyRowOf(r)), r);
    const QString focusKey = caller.Focused ? keyOf(keyRowOf(caller.Focused)) : QString();
    const QList<TBulkExportNode*> nodes = AllNodes();
    for (TBulkExportNode* n : nodes) {
        const QString k = ItemPathKey(n, false, false, QString());
        while (keys.contains(k)) {
            auto it = keys.find(k);
            TDiagramRow* r = it.value();
            TBulkExportNode* target = n;
            if (r->Parent()) {
                if (r->Parent()->Kind == drkReferences) {
                    if (TBulkExportNode* ref = FindReferenceChild(n, r))
                        target = ref;
                }
                if (r->Parent()->Expanded)
                    ExpandParents(n);
            }
            target->State = TExportCheckState::Checked;
            target->Selected = true;
            if (n->RowKind() == drkPackage && target == n) {
                bool any = false;
                for (int i = 0; i < n->Count(); ++i)
                    any = any || n->Child(i)->Checked();
                if (!any)
                    CheckAllChildren(n);
            }
            keys.erase(it);
        }
        if (!focusKey.isEmpty() && k == focusKey)
            Focused = n;
    }
    RecountTree();
    Changed();
}

// ---- checks ---------------------------------------------------------------------------

void TBulkExportItemTree::CheckChildren(TBulkExportNode* node, TExportCheckState state)
{
    for (int i = 0; i < node->Count(); ++i) {
        TBulkExportNode* c = node->Child(i);
        if (c->ShowCheckBox) {
            c->State = state;
            c->Selected = state == TExportCheckState::Checked;
        }
        if (IsContainerNode(c))
            CheckChildren(c, state);
    }
}

void TBulkExportItemTree::UpdateParentCheckState(TBulkExportNode* node)
{
    TBulkExportNode* p = node->Parent();
    if (!p)
        return;
    if (p->ShowCheckBox) {
        bool all = true, any = false;
        for (int i = 0; i < p->Count(); ++i) {
            const TExportCheckState s = p->Child(i)->State;
            all = all && s == TExportCheckState::Checked;
            any = any || s != TExportCheckState::Unchecked;
        }
        if (all && p->State == TExportCheckState::Grayed)
            p->State = TExportCheckState::Checked;
        else if (!any && p->State != TExportCheckState::Unchecked)
            p->State = TExportCheckState::Unchecked;
        else if (any && !all && p->State == TExportCheckState::Checked)
            p->State = TExportCheckState::Grayed;
    }
    p->Selected = p->Checked();
}

void TBulkExportItemTree::ItemChecked(TBulkExportNode* node)
{
    if (!node)
        return;
    const bool ctrl = CtrlHeld && CtrlHeld();
    if (node->State == TExportCheckState::Grayed)
        node->State = TExportCheckState::Checked;
    node->Selected = node->Checked();
    if (IsContainerNode(node) && !ctrl)
        CheckChildren(node, node->State);
    for (TBulkExportNode* n = node; n; n = n->Parent())
        UpdateParentCheckState(n);
    RecountTree();
    Changed();
}

void TBulkExportItemTree::SetChecked(TBulkExportNode* node, bool checked)
{
    node->State = checked ? TExportCheckState::Checked : TExportCheckState::Unchecked;
    ItemChecked(node);
}

void TBulkExportItemTree::SetRootChecks(bool checked)
{
    for (int i = 0; i < TopCount(); ++i)
        if (!Top(i)->Hidden)
            SetChecked(Top(i), checked);
}

void TBulkExportItemTree::RecountNode(TBulkExportNode* node)
{
    node->LeafCount = 0;
    node->ContainerCount = 0;
    for (int i = 0; i < node->Count(); ++i) {
        TBulkExportNode* c = node->Child(i);
        const bool container = IsContainerNode(c);
        if (container)
            RecountNode(c);
        if (c->State != TExportCheckState::Unchecked)
            ++(container ? node->ContainerCount : node->LeafCount);
        node->LeafCount += c->LeafCount;
        node->ContainerCount += c->ContainerCount;
    }
    if (node->Item) {
        node->Item->FileCount = node->LeafCount;
        node->Item->FolderCount = node->ContainerCount;
    } else if (node->Row) {
        node->Row->SetColumn(6, QString::number(node->LeafCount));
        node->Row->SetColumn(7, QString::number(node->ContainerCount));
    }
}

void TBulkExportItemTree::RecountTree()
{
    for (int i = 0; i < TopCount(); ++i)
        if (!Top(i)->Hidden)
            RecountNode(Top(i));
}

void TBulkExportItemTree::SyncChecksWithSelection()
{
    const QList<TBulkExportNode*> nodes = AllNodes();
    int selected = 0;
    for (const TBulkExportNode* n : nodes)
        selected += n->Selected ? 1 : 0;
    if (selected >= 2) {
        for (TBulkExportNode* n : nodes) {
            if (n->State == TExportCheckState::Grayed || n->Checked() == n->Selected)
                continue;
            SetChecked(n, n->Selected && n->ShowCheckBox);
        }
    } else {
        for (TBulkExportNode* n : nodes)
            if (n->Checked())
                SetChecked(n, false);
    }
}

void TBulkExportItemTree::ExpandParents(TBulkExportNode* node)
{
    for (TBulkExportNode* p = node ? node->Parent() : nullptr; p; p = p->Parent())
        p->Expanded = true;
}

void TBulkExportItemTree::ExpandAll(bool expand)
{
    if (TopCount() == 0)
        return;
    std::function<void(TBulkExportNode*)> walk = [&](TBulkExportNode* n) {
        n->Expanded = expand;
        for (int i = 0; i < n->Count(); ++i)
            walk(n->Child(i));
    };
    walk(Top(0));
    Changed();
}

} // namespace tw

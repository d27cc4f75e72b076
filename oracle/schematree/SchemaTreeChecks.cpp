// Check states of the schema object tree: the wizard's and the job's check
// handlers, the propagation up and down, folders saved as a whole, captions
// with counts, hidden schemas, the global actions and recent locations.
#include "oracle/schematree/SchemaObjectTree.h"

#include "app/ProgramSettings.h"
#include "app/SettingsHelpers.h"
#include "common/AppMessages.h"
#include "common/LangText.h"

namespace tw {

namespace {

const QString kFinished = QStringLiteral("Finished/Закончено/");

bool hasUnloadedBelow(const TCheckTreeNode* n)
{
    if (!n->HasChildren() && n->ForceButtons)
        return true;
    for (int i = 0; i < n->Count(); ++i)
        if (hasUnloadedBelow(n->Child(i)))
            return true;
    return false;
}

struct Lock {
    explicit Lock(TCheckTree& t) : tree(t) { tree.BeginUpdate(); }
    ~Lock() { tree.EndUpdate(); }
    TCheckTree& tree;
};

} // namespace

// The status line after a long tree action: the word, without a percentage.
void TSchemaObjectTree::showFinished()
{
    Progress.userText = PickLangText(kFinished);
    Progress.showUserText = true;
    Progress.showPercent = false;
    ClearProgressControls();
}

void TSchemaObjectTree::UseWizardCheckHandler()
{
    tvObjectsTree.OnItemChecked = [this](TCheckTreeNode* n) { ItemCheckedWithSelect(n); };
}

void TSchemaObjectTree::UseJobCheckHandler()
{
    tvObjectsTree.OnItemChecked = [this](TCheckTreeNode* n) { ItemCheckedWithoutSelect(n); };
}

void TSchemaObjectTree::countDescendants(const TCheckTreeNode* node, int& checked, int& total) const
{
    for (int i = 0; i < node->Count(); ++i) {
        auto* c = node->Child(i);
        ++total;
        if (c->ShowCheckBox && c->CheckState() == cbChecked)
            ++checked;
        countDescendants(c, checked, total);
    }
}

QString TSchemaObjectTree::countCaption(const QString& name, int c, int t) const
{
    return QStringLiteral("%1 [%2 of %3]").arg(name).arg(c).arg(t);
}

// A folder's box from its children: clear when none is checked or grayed,
// checked when all are, grayed otherwise. Returns the state it set.
TCheckBoxState TSchemaObjectTree::recheckFromChildren(TCheckTreeNode* a, int* checked)
{
    a->CheckBoxType = ectCheckBox;
    const int c = CountCheckedProcessable(a);
    const int g = CountGrayedProcessable(a);
    if (checked)
        *checked = c;
    if (c + g == 0) {
        a->SetCheckState(cbUnchecked);
        return cbUnchecked;
    }
    if (c == a->Count()) {
        a->SetCheckState(cbChecked);
        return cbChecked;
    }
    a->CheckBoxType = ect3SCheckBox;
    a->SetCheckState(cbGrayed);
    return cbGrayed;
}

void TSchemaObjectTree::SetParentChecked(TCheckTreeNode* node)
{
    for (auto* a = node ? node->Parent() : nullptr; a; a = a->Parent()) {
        int c = 0;
        recheckFromChildren(a, &c);
        auto* d = DictItem(a);
        if (!d || (d->ItemType != otConnection && !IsObjectKind(d->ItemType)))
            a->SetText(countCaption(StripBracketSuffix(a->Text()), c, a->DescendantCount()));
    }
}

void TSchemaObjectTree::MarkChildOfSaveFolder(TCheckTreeNode* parent, TCheckTreeNode* child)
{
    if (parent->ImageIndex == 0 || parent->ImageIndex == 1) {
        child->ImageIndex = 1;
        child->ShowCheckBox = false;
        child->Color = checktree::clBtnShadow;
        child->BkColor = child->RowBkColor = checktree::clWindow;
        child->ParentColors = false;
        child->UseBkColor = true;
    } else {
        child->ImageIndex = -1;
        child->ShowCheckBox = true;
        child->ParentColors = true;
        child->UseBkColor = parent->UseBkColor;
        child->BkColor = parent->BkColor;
        child->RowBkColor = parent->RowBkColor;
    }
    child->SetText(StripBracketSuffix(child->Text()));
}

void TSchemaObjectTree::SetChildrenChecked(TCheckTreeNode* node)
{
    for (int i = 0; i < node->Count(); ++i) {
        auto* child = node->Child(i);
        MarkChildOfSaveFolder(node, child);
        if (node->CheckState() == cbChecked)
            child->SetCheckState(cbChecked);
        else if (node->CheckState() == cbUnchecked)
            child->SetCheckState(cbUnchecked);
        if (node->CheckState() == cbChecked)
            PopulateNodeEx(child, false, true, true);
        else if (auto* d = DictItem(child))
            d->SetIsSaveFolder(false);
        if (auto* d = DictItem(child); !d || (d->ItemType != otConnection && !IsObjectKind(d->ItemType)))
            child->SetText(countCaption(StripBracketSuffix(child->Text()), CountCheckedProcessable(child),
                                        child->DescendantCount()));
        if (ObjectTreeIsBroken) {
            if (node->CheckState() == cbChecked) {
                for (int j = i; j < node->Count(); ++j) {
                    node->Child(j)->SetCheckState(cbUnchecked);
                    if (auto* d = DictItem(node->Child(j)))
                        d->SetIsSaveFolder(false);
                }
                node->CheckBoxType = ect3SCheckBox;
                node->SetCheckState(cbGrayed);
                SetParentChecked(node);
            }
            return;
        }
        if (child->HasChildren())
            SetChildrenChecked(child);
        if (ObjectTreeIsBroken)
            return;
    }
}

void TSchemaObjectTree::ItemCheckedWithoutSelect(TCheckTreeNode* item)
{
    const bool ctrl = ctrlDown();
    item->CheckBoxType = ectCheckBox;
    auto* d = DictItem(item);
    if (ctrl && item->Checked() && !d) {
        item->SetCheckState(cbUnchecked);
        AppMessageDlg(QStringLiteral("This node can not be selected as a folder."), mtWarning, mbOKOnly);
        return;
    }
    if (ctrl && item->CheckState() == cbUnchecked && (!d || !d->IsSaveFolder()))
        item->SetCheckState(cbChecked);
    bool started = false;
    if (!GlobalTreeActionIsRunning) {
        DisableTree();
        StartTreeProgress();
        ObjectTreeStarted = Now ? Now() : QDateTime::currentDateTime();
        started = true;
    }
    if (!ctrl) {
        if (d)
            d->SetIsSaveFolder(false);
        SetChildrenChecked(item);
    } else {
        const TCheckBoxState v = item->CheckState();
        if (d)
            d->SetIsSaveFolder(v == cbChecked);
        item->SetCheckState(cbUnchecked);
        SetChildrenChecked(item);
        item->SetCheckState(v);
    }
    SetParentChecked(item);
    if (!GlobalTreeActionIsRunning) {
        ObjectTreeIsBroken = false;
        if (started) {
            showFinished();
            EnableTree();
        }
        SetNodeText(tvObjectsTree.First());
    }
}

void TSchemaObjectTree::carryDown(TCheckTreeNode* node)
{
    if (node->Level() >= 2 && isHiddenForChecking(node)) {
        node->SetCheckState(cbUnchecked);
        return;
    }
    for (int i = 0; i < node->Count(); ++i) {
        auto* child = node->Child(i);
        if (node->CheckState() == cbChecked)
            child->SetCheckState(cbChecked);
        else if (node->CheckState() == cbUnchecked)
            child->SetCheckState(cbUnchecked);
        child->Selected = node->CheckState() == cbChecked;
        if (node->CheckState() == cbChecked)
            PopulateNodeEx(child, false, true, true);
        if (ObjectTreeIsBroken) {
            if (node->CheckState() == cbChecked) {
                for (int j = i; j < node->Count(); ++j) {
                    auto* c = node->Child(j);
                    c->SetCheckState(cbUnchecked);
                    c->Selected = false;
                    if (auto* d = DictItem(c))
                        d->SetIsSaveFolder(false);
                }
                node->Selected = false;
                node->CheckBoxType = ect3SCheckBox;
                node->SetCheckState(cbGrayed);
                bringAncestorsUpToDate(node);
            }
            return;
        }
        if (child->HasChildren())
            carryDown(child);
        if (ObjectTreeIsBroken)
            return;
    }
}

void TSchemaObjectTree::bringAncestorsUpToDate(TCheckTreeNode* node)
{
    for (auto* a = node->Parent(); a; a = a->Parent()) {
        a->Selected = recheckFromChildren(a) == cbChecked;
    }
}

void TSchemaObjectTree::ItemCheckedWithSelect(TCheckTreeNode* node)
{
    const bool ctrlUp = !ctrlDown();
    node->CheckBoxType = ectCheckBox;
    bool heavy = false;
    if (!GlobalTreeActionIsRunning) {
        if (!tvObjectsTree.SelectedNode())
            tvObjectsTree.SetFocusedNode(node);
        auto* d = DictItem(node);
        heavy = (!node->HasChildren() && node->ForceButtons) || node == gnode_Connection || node == gnode_AllSchemas ||
                (d && d->ItemType == otSchema && hasUnloadedBelow(node));
        if (heavy) {
            DisableTree();
            StartTreeProgress();
        }
        ObjectTreeStarted = Now ? Now() : QDateTime::currentDateTime();
    }
    if (!isHiddenForChecking(node)) {
        LoadSchemaIfEmpty(node, true);
        if (node->CheckState() == cbChecked)
            PopulateNodeEx(node, false, true, true);
        if (ObjectTreeIsBroken) {
            node->SetCheckState(cbUnchecked);
            node->Selected = false;
            if (auto* d = DictItem(node))
                d->SetIsSaveFolder(false);
        } else {
            node->Selected = node->CheckState() == cbChecked;
        }
        if (ctrlUp)
            carryDown(node);
        bringAncestorsUpToDate(node);
    }
    if (!GlobalTreeActionIsRunning) {
        ObjectTreeIsBroken = false;
        if (heavy) {
            showFinished();
            EnableTree();
        }
    }
    SetNodeText(node);
    tvObjectsTree.NotifyChanged(false);
}

void TSchemaObjectTree::SetNodeText(TCheckTreeNode* root)
{
    if (!root)
        return;
    Lock lock(tvObjectsTree);
    for (int i = 0; i < root->Count(); ++i) {
        auto* child = root->Child(i);
        if (IsContainerNode(child)) {
            int c = 0, t = 0;
            countDescendants(child, c, t);
            child->SetText(countCaption(DictItem(child)->ItemName, c, t));
        }
        SetNodeText(child);
    }
    const int level = root->Level();
    if (level == 2 || root == gnode_AllSchemas) {
        if (root == gnode_AllSchemas) {
            int t = root->Count();
            if (HideSystemSchemasAction)
                t -= int(FSystemSchemasList.size());
            if (HideSampleSchemasAction)
                t -= int(FSampleSchemasList.size());
            int c = 0;
            for (int i = 0; i < root->Count(); ++i)
                c += root->Child(i)->ShowCheckBox && root->Child(i)->Checked() ? 1 : 0;
            root->SetText(t > 0 ? countCaption(QStringLiteral("Schemas"), c, t) : QStringLiteral("Schemas"));
        }
    }
    auto recompute = [this](TCheckTreeNode* n) {
        int c = 0, t = 0;
        countDescendants(n, c, t);
        n->SetText(t > 0 ? countCaption(DictItem(n)->ItemName, c, t) : DictItem(n)->ItemName);
    };
    if (level >= 2 && IsContainerNode(root))
        recompute(root);
    else if (level >= 2 && IsObjectNode(root)) {
        if (!DictItem(root->Parent()))
            return;
        recompute(root->Parent());
    }
}

void TSchemaObjectTree::ApplySchemaHiding()
{
    Lock lock(tvObjectsTree);
    for (auto* n : FSystemSchemasList)
        n->Hidden = HideSystemSchemasAction;
    for (auto* n : FSampleSchemasList)
        n->Hidden = HideSampleSchemasAction;
    for (auto* n : FSystemSchemasList + FSampleSchemasList)
        if (n->Hidden)
            SetParentChecked(n);
    tvObjectsTree.NotifyChanged(true);
}

void TSchemaObjectTree::RefreshHiddenSchemas()
{
    if (!gnode_AllSchemas)
        return;
    Lock lock(tvObjectsTree);
    auto* focused = tvObjectsTree.FocusedNode();
    ApplySchemaHiding();
    tvObjectsTree.FilteredVisibility = HideSystemSchemasAction || HideSampleSchemasAction;
    if (!focused || focused->Hidden)
        tvObjectsTree.SetFocusedNode(gnode_AllSchemas);
    int c = 0, t = 0;
    for (int i = 0; i < gnode_AllSchemas->Count(); ++i) {
        auto* s = gnode_AllSchemas->Child(i);
        if (s->Hidden)
            continue;
        ++t;
        c += s->Checked() ? 1 : 0;
    }
    gnode_AllSchemas->SetText(t > 0 ? countCaption(QStringLiteral("Schemas"), c, t) : QStringLiteral("Schemas"));
}

void TSchemaObjectTree::ApplyPreferences(bool refreshSchemas)
{
    try {
        HideSystemSchemasAction = AppRegistryOptionChecked(QStringLiteral("cbNewProjHideSystemSchemas.Checked"));
        HideSampleSchemasAction = AppRegistryOptionChecked(QStringLiteral("cbNewProjHideDemoSchemas.Checked"));
    } catch (const std::exception&) {
    }
    if (refreshSchemas)
        RefreshHiddenSchemas();
}

void TSchemaObjectTree::HideSystemSchemasActionExecute()
{
    HideSystemSchemasAction = !HideSystemSchemasAction;
    const QString v = HideSystemSchemasAction ? QStringLiteral("1") : QStringLiteral("0");
    SetAppRegistryOption(QStringLiteral("cbNewProjHideSystemSchemas.Checked"), v);
    RegWriteString(kPrefKey, QStringLiteral("cbNewProjHideSystemSchemas.Checked"), v);
    ApplyPreferences(true);
}

void TSchemaObjectTree::HideSampleSchemasActionExecute()
{
    HideSampleSchemasAction = !HideSampleSchemasAction;
    const QString v = HideSampleSchemasAction ? QStringLiteral("1") : QStringLiteral("0");
    SetAppRegistryOption(QStringLiteral("cbNewProjHideDemoSchemas.Checked"), v);
    RegWriteString(kPrefKey, QStringLiteral("cbNewProjHideDemoSchemas.Checked"), v);
    ApplyPreferences(true);
}

void TSchemaObjectTree::ObjTreeUncheckAllActionExecute()
{
    if (!tvObjectsTree.OnItemChecked || !gnode_Connection)
        return;
    {
        Lock lock(tvObjectsTree);
        for (auto* n = gnode_Connection->FirstChild(); n && n->IsUnder(gnode_Connection); n = n->GetNext()) {
            n->CheckBoxType = ectCheckBox;
            n->SetCheckState(cbUnchecked);
        }
        gnode_Connection->SetCheckState(cbUnchecked);
    }
    tvObjectsTree.OnItemChecked(gnode_Connection);
}

void TSchemaObjectTree::startGlobalAction()
{
    GlobalTreeActionIsRunning = true;
    if (OnGlobalTreeActionTriggered)
        OnGlobalTreeActionTriggered(this);
    ObjectTreeStarted = Now ? Now() : QDateTime::currentDateTime();
    StartTreeProgress();
    DisableTree();
}

void TSchemaObjectTree::endGlobalAction()
{
    showFinished();
    ObjectTreeIsBroken = false;
    EnableTree();
    GlobalTreeActionIsRunning = false;
    if (OnGlobalTreeActionTriggered)
        OnGlobalTreeActionTriggered(this);
}

void TSchemaObjectTree::ObjTreeCheckAllActionExecute()
{
    if (!AllSchemasLoaded() &&
        AppMessageDlg(PickLangText(QStringLiteral(
                          "Checking all Schemas may take a longer time, because all object data of each schema will be "
                          "retrieved from the Database. Do you want to continue?/Чтобы поставить все отметки для ветки "
                          "Schemas, может понадобиться много времени, т. к. из базы будут загружены данные всех объектов "
                          "каждой схемы. Хотите продолжить?/")),
                      mtWarning, mbYesNoCancel) != mrYes)
        return;
    if (!gnode_AllSchemas)
        return;
    startGlobalAction();
    try {
        for (int i = 0; i < gnode_AllSchemas->Count(); ++i) {
            auto* s = gnode_AllSchemas->Child(i);
            if (!isHiddenForChecking(s)) {
                s->SetCheckState(cbChecked);
                if (tvObjectsTree.OnItemChecked)
                    tvObjectsTree.OnItemChecked(s);
            }
            if (ObjectTreeIsBroken)
                break;
        }
    } catch (...) {
        endGlobalAction();
        throw;
    }
    endGlobalAction();
}

void TSchemaObjectTree::ObjTreeExpandAllActionExecute()
{
    if (!AllSchemasLoaded() &&
        AppMessageDlg(PickLangText(QStringLiteral(
                          "Expanding all Schemas may take a longer time because all object data of each schema will be "
                          "retrieved from the Database. Do you want to continue?/Чтобы развернуть всю ветку Schemas, может "
                          "понадобиться много времени, т. к. из базы будут загружены данные всех объектов каждой схемы. "
                          "Хотите продолжить?/")),
                      mtWarning, mbYesNoCancel) != mrYes)
        return;
    if (!gnode_AllSchemas)
        return;
    startGlobalAction();
    try {
        for (int i = 0; i < gnode_AllSchemas->Count(); ++i) {
            gnode_AllSchemas->Child(i)->Expand(true);
            if (ObjectTreeIsBroken)
                break;
        }
        gnode_AllSchemas->Expand(false);
    } catch (...) {
        endGlobalAction();
        throw;
    }
    endGlobalAction();
    Progress.max = Progress.position = 0;
    Progress.label.clear();
    Progress.timeLabel.clear();
    Progress.breakEnabled = false;
    Progress.timerRunning = false;
    progressChanged();
}

void TSchemaObjectTree::ObjTreeCollapseAllActionExecute()
{
    if (!gnode_Connection)
        return;
    Lock lock(tvObjectsTree);
    gnode_Connection->Collapse(true);
    gnode_Connection->Expand(false);
}

void TSchemaObjectTree::ExpandConnectedSchema()
{
    TCheckTreeNode* s = nullptr;
    {
        Lock lock(tvObjectsTree);
        ObjTreeUncheckAllActionExecute();
        if (tvObjectsTree.OnItemChecked) {
            s = FindSchemaNode(Connection.userName());
            if (s) {
                s->MakeVisible();
                s->Expand(false);
                tvObjectsTree.DeselectAll();
                if (tvObjectsTree.FocusedNode()) {
                    tvObjectsTree.SetFocusedNode(s);
                    tvObjectsTree.SetSelectedNode(s);
                }
            }
        }
    }
}

TCheckTreeNode* TSchemaObjectTree::FindRecentLocationNode(const QString& text)
{
    const int dot = int(text.indexOf(QLatin1Char('.')));
    if (dot < 0 || !gnode_AllSchemas)
        return nullptr;
    Lock lock(tvObjectsTree);
    gnode_AllSchemas->Expand(false);
    auto* schema = FindSchemaNode(text.left(dot));
    if (!schema)
        return nullptr;
    schema->Expand(false);
    const TOraObjectType kind = KeywordToOraObjectTypeEx(SingularTypeKeyword(text.mid(dot + 1)), true);
    for (int i = 0; i < schema->Count(); ++i)
        if (auto* d = DictItem(schema->Child(i)); d && d->ItemType == kind)
            return schema->Child(i);
    return nullptr;
}

TCheckTreeNode* TSchemaObjectTree::SelectRecentLocation(const QString& text)
{
    tvObjectsTree.Focused = true;
    auto* f = FindRecentLocationNode(text);
    if (f) {
        tvObjectsTree.DeselectAll();
        f->MakeVisible();
        tvObjectsTree.SetFocusedNode(f);
    }
    return f;
}

TSchemaTreeActionState TSchemaObjectTree::UpdateActions() const
{
    TSchemaTreeActionState s;
    s.noConnectionVisible = !Connection.connected() && tvObjectsTree.TopCount() == 0;
    s.checkAllEnabled = !GlobalTreeActionIsRunning && tvObjectsTree.TopCount() > 0;
    s.changeConnectionEnabled = !GlobalTreeActionIsRunning;
    auto* f = tvObjectsTree.FocusedNode();
    const int level = f ? f->Level() : -1;
    s.editFilterEnabled = !GlobalTreeActionIsRunning && level >= 2 && level <= 4;
    auto text1 = [](const TCheckTreeNode* n) { return n && n->ColumnText.size() > 1 ? n->ColumnText[1] : QString(); };
    s.removeFilterEnabled = !GlobalTreeActionIsRunning &&
                            (((level == 2 || level == 3) && !text1(f).isEmpty()) || (level == 4 && !text1(f->Parent()).isEmpty()));
    if (s.editFilterEnabled) {
        const QString n = StripBracketSuffix((level == 4 ? f->Parent() : f)->Text());
        s.editFilterCaption = PickLangText(QStringLiteral("Edit filter for \"%s\"/Редактировать фильтр для \"%s\"/")).replace(QLatin1String("%s"), n);
        s.removeFilterCaption = PickLangText(QStringLiteral("Remove filter from \"%s\"/Убрать фильтр с \"%s\"/")).replace(QLatin1String("%s"), n);
    }
    s.editFilterVisible = s.editFilterEnabled;
    return s;
}

} // namespace tw

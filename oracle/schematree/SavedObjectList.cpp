// The saved object list of a database job: writing the checked part of the
// schema tree, rebuilding it without a database, and reconciling it with
// what the database holds.
#include "oracle/schematree/SchemaObjectTree.h"

#include "common/AppMessages.h"
#include "common/LangText.h"
#include "oracle/OracleSession.h"

namespace tw {

namespace {

const QString kCRLF = QStringLiteral("\r\n");

QString boolText(bool v) { return v ? QStringLiteral("-1") : QStringLiteral("0"); }

bool sameText(const QString& a, const QString& b) { return a.toUpper() == b.toUpper(); }

bool isObj(const TCheckTreeNode* n)
{
    const auto* d = DictItem(n);
    return d && IsObjectKind(d->ItemType);
}

bool isSaveFolder(const TCheckTreeNode* n)
{
    const auto* d = DictItem(n);
    return d && d->IsSaveFolder();
}

// Restores the tree's expanding handler, lock and nothing else whatever happens.
struct WalkGuard {
    WalkGuard(TCheckTree& t, std::function<void(TCheckTreeNode*, bool&)> during,
              std::function<void(TCheckTreeNode*, bool&)> after)
        : tree(t), restore(std::move(after))
    {
        tree.BeginUpdate();
        tree.OnExpanding = std::move(during);
    }
    ~WalkGuard()
    {
        tree.OnExpanding = restore;
        tree.EndUpdate();
    }
    TCheckTree& tree;
    std::function<void(TCheckTreeNode*, bool&)> restore;
};

// Opens a node for the walk and closes it again afterwards when it was closed.
struct ExpandedState {
    ExpandedState(TCheckTreeNode* node, bool expand) : n(node), was(node->Expanded)
    {
        if (expand)
            n->Expand(false);
    }
    ~ExpandedState() { n->Expanded = was; }
    TCheckTreeNode* n;
    bool was;
};

} // namespace

bool TSchemaObjectTree::SavedListCanCarry(const QString& name)
{
    return !name.isEmpty() && !name.contains(QLatin1Char('\\')) && !name.contains(QLatin1Char('[')) &&
           !name.startsWith(QLatin1Char('{'));
}

QString TSchemaObjectTree::nodeLine(TCheckTreeNode* n) const
{
    const QString partial = boolText(n->CheckState() == cbGrayed);
    QStringList f;
    if (auto* d = DictItem(n))
        f << QString::number(n->Level()) << QString::number(int(d->ItemType)) << d->StrType << d->OraUser
          << boolText(d->IsInvalid) << QString::number(int(d->CodeStatus)) << QString::number(d->AuxCount1)
          << QString::number(d->AuxCount2) << partial << boolText(d->IsSaveFolder());
    else
        f << QString::number(n->Level()) << QString() << QString() << QString() << QString() << QString() << QString()
          << QString() << partial << QString();
    return SavedListName(n->Text()) + QStringLiteral("\\{") + f.join(QLatin1Char('\\')) + QStringLiteral("\\}");
}

int TSchemaObjectTree::savePass1(TCheckTreeNode* first, bool needExpand, bool objectTypeFolder, bool& warned,
                                 TCheckTreeNode*& firstEmpty, bool& refused)
{
    int passed = 0;
    for (auto* n = first; n; n = n->NextSibling()) {
        if (n->CheckState() == cbUnchecked)
            continue;
        auto* d = DictItem(n);
        if (d && !SavedListCanCarry(d->ItemName)) {
            // The list format cannot hold such a name; saving it would corrupt the job.
            if (!refused)
                AppMessageDlg(PickLangText(QStringLiteral(
                                  "The name \"%s\" contains \"\\\" or \"[\" and cannot be saved to the job; it is not "
                                  "selected./Имя \"%s\" содержит \"\\\" или \"[\" и не может быть сохранено в задании; "
                                  "объект не выбран./"))
                                  .replace(QLatin1String("%s"), d->ItemName),
                              mtWarning, mbOKOnly);
            refused = true;
            n->SetCheckState(cbUnchecked);
            d->SetIsSaveFolder(false);
            SetParentChecked(n);
            continue;
        }
        int content = 0;
        {
            ExpandedState st(n, needExpand);
            content = (d && d->IsSaveFolder()) ? 1 : savePass1(n->FirstChild(), needExpand, objectTypeFolder, warned,
                                                              firstEmpty, refused);
        }
        if (isObj(n) || content > 0 || (d && d->IsSaveFolder())) {
            ++passed;
            continue;
        }
        if (!warned) {
            warned = true;
            AppMessageDlg(
                PickLangText(objectTypeFolder
                                 ? QStringLiteral("Empty object type folder cannot be saved to the job.\r\nSelect a tree node "
                                                  "by Ctrl+Click to ensure that the job content will be always up-to-date "
                                                  "if the folder that currently empty will have objects in the future./"
                                                  "\r\n\r\n\r\nКак вы хотите продолжить:/")
                                 : QStringLiteral("Some of subfolders contain no objects and they cannot be saved to the "
                                                  "job.\r\nSelect such tree nodes by Ctrl+Click to ensure that the job "
                                                  "content will be always up-to-date if the folder that currently empty "
                                                  "will have objects in the future./\r\n\r\n\r\nКак вы хотите продолжить:/")),
                mtWarning, mbOKOnly);
        }
        n->SetCheckState(cbUnchecked);
        SetParentChecked(n);
        if (d)
            d->SetIsSaveFolder(false);
        if (!firstEmpty)
            firstEmpty = n;
    }
    return passed;
}

void TSchemaObjectTree::savePass2(TCheckTreeNode* first, QString& text, int& objects, int& folders, bool needExpand,
                                  bool markSaved)
{
    for (auto* n = first; n; n = n->NextSibling()) {
        if (n->CheckState() == cbUnchecked)
            continue;
        if (!text.isEmpty())
            text += kCRLF;
        text += nodeLine(n);
        auto* d = DictItem(n);
        const bool saved = d && d->IsSaveFolder();
        if (n->Checked() && (saved || !HasCheckedChild(n))) {
            ++(saved ? folders : objects);
            if (markSaved && d)
                d->IsSavedToJob = true;
        }
        if (!saved) {
            ExpandedState st(n, needExpand);
            savePass2(n->FirstChild(), text, objects, folders, needExpand, markSaved);
        }
    }
}

void TSchemaObjectTree::SaveTreeToText(QString& ATree, int& AObjectCount, int& AFolderCount, bool ANeedExpand,
                                       bool IsObjectTypeFolder, bool SetIsSavedToJobTrue)
{
    ATree.clear();
    AObjectCount = AFolderCount = 0;
    TCheckTreeNode* firstEmpty = nullptr;
    {
        WalkGuard guard(tvObjectsTree, [this](TCheckTreeNode* n, bool& c) { ExpandingForWalk(n, c); },
                        [this](TCheckTreeNode* n, bool& c) { tvObjectsTreeItemExpanding(n, c); });
        bool warned = false, refused = false;
        savePass1(tvObjectsTree.First(), ANeedExpand, IsObjectTypeFolder, warned, firstEmpty, refused);
        savePass2(tvObjectsTree.First(), ATree, AObjectCount, AFolderCount, ANeedExpand, SetIsSavedToJobTrue);
        if (tvObjectsTree.First())
            SetNodeText(tvObjectsTree.First());
    }
    if (firstEmpty)
        firstEmpty->MakeVisible();
}

void TSchemaObjectTree::LoadTreeFromText(const QString& ATree)
{
    if (ATree.isEmpty())
        return;
    auto previous = tvObjectsTree.OnExpanding;
    WalkGuard guard(tvObjectsTree, nullptr, previous);
    tvObjectsTree.Clear();
    gnode_Connection = gnode_AllSchemas = nullptr;
    FSystemSchemasList.clear();
    FSampleSchemasList.clear();
    int prevLevel = -1;
    TCheckTreeNode* parent = nullptr;
    TCheckTreeNode* last = nullptr;
    TCheckTreeNode* toExpand = nullptr;
    QString schema, connUser;
    for (const QString& line : ATree.split(kCRLF)) {
        TNodeDataType rec;
        QString name;
        ReadSavedListLine(line, rec, name);
        if (name.isEmpty()) {
            prevLevel = rec.FItemLevel;
            continue;
        }
        const int level = rec.FItemLevel;
        if (level == 0) {
            auto* n = tvObjectsTree.AddItem(parent, name);
            auto* d = NewDictItem(n, otConnection, name);
            d->StrType = QStringLiteral("connection");
            d->OraUser = rec.FOraUser;
            connUser = rec.FOraUser;
            d->SetIsSaveFolder(rec.FIsSaveFolder);
            n->Expanded = true;
            n->SetCheckState(cbChecked);
            parent = last = gnode_Connection = n;
        } else if (level == 1) {
            auto* n = tvObjectsTree.AddItem(parent, name);
            InitFilterColumns(n);
            n->Expanded = true;
            n->SetCheckState(cbChecked);
            parent = last = gnode_AllSchemas = n;
        } else {
            if (rec.FItemType == otSchema)
                schema = StripBracketSuffix(name);
            if (level > prevLevel)
                parent = last;
            else if (level < prevLevel)
                while (parent && parent->Level() != level - 1)
                    parent = parent->Parent();
            auto* n = tvObjectsTree.AddItem(parent, name);
            auto* d = NewDictItem(n, rec.FItemType, name);
            InitFilterColumns(n);
            d->OraUser = schema;
            d->StrType = OraObjectTypeToKeyword(rec.FItemType);
            d->SetIsSaveFolder(rec.FIsSaveFolder);
            d->IsSavedToJob = true;
            if (rec.FIsSaveFolder)
                n->ForceButtons = true;
            if (rec.FItemType == otSchema && !rec.FIsSaveFolder && (!toExpand || sameText(schema, connUser)))
                toExpand = n;
            n->SetCheckState(cbChecked);
            last = n;
        }
        prevLevel = level;
    }
    if (auto* first = tvObjectsTree.First()) {
        tvObjectsTree.SetSelectedNode(first);
        SetNodeText(first);
        if (OnAfterSelectionChange)
            OnAfterSelectionChange();
    }
    if (toExpand)
        toExpand->Expand(false);
}

void TSchemaObjectTree::SynchronizationTreeFromText(const QString& ATree, int& AObjectCount, int& AFolderCount, bool ANeed)
{
    AObjectCount = AFolderCount = 0;
    if (ATree.isEmpty())
        return;
    WalkGuard guard(tvObjectsTree, [this](TCheckTreeNode* n, bool& c) { ExpandingForWalk(n, c); },
                    [this](TCheckTreeNode* n, bool& c) { tvObjectsTreeItemExpanding(n, c); });
    for (auto* n : tvObjectsTree.AllItems())
        if (auto* d = DictItem(n))
            d->SetExtNodeType(etNew);
    QString schema, folder;
    TCheckTreeNode* remembered = nullptr;
    for (const QString& line : ATree.split(kCRLF)) {
        TNodeDataType rec;
        QString raw;
        ReadSavedListLine(line, rec, raw);
        const QString name = StripBracketSuffix(raw);
        if (name.isEmpty())
            continue;
        const TOraObjectType kind = rec.FItemType;
        if (kind == otSchema && name != schema) {
            schema = name;
            remembered = nullptr;
        }
        if (kind >= otProcedures && kind <= otTriggers && name != folder) {
            folder = name;
            remembered = nullptr;
        }
        if (kind == otConnection) {
            for (int i = 0; i < tvObjectsTree.TopCount(); ++i) {
                auto* t = tvObjectsTree.Top(i);
                auto* d = DictItem(t);
                if (d && d->ItemType == otConnection && sameText(d->ItemName, name)) {
                    d->SetIsSaveFolder(rec.FIsSaveFolder);
                    t->Expand(false);
                    t->SetCheckState(cbChecked);
                    break;
                }
            }
            continue;
        }
        TCheckTreeNode* schemaNode = nullptr;
        for (auto* n = remembered ? remembered : tvObjectsTree.First(); n; n = n->GetNext()) {
            auto* d = DictItem(n);
            if (d && d->ItemType == otSchema && sameText(d->ItemName, schema)) {
                schemaNode = n;
                break;
            }
        }
        if (!schemaNode)
            continue;
        remembered = schemaNode;
        schemaNode->Expand(false);
        auto* sd = DictItem(schemaNode);
        if (kind == otSchema) {
            sd->SetIsSaveFolder(rec.FIsSaveFolder);
            schemaNode->SetCheckState(cbChecked);
            if (gnode_Connection) {
                gnode_Connection->SetCheckState(cbChecked);
                if (auto* s = gnode_Connection->FirstChild())
                    s->SetCheckState(cbChecked);
            }
            sd->SetExtNodeType(etNone);
            continue;
        }
        TCheckTreeNode* folderNode = nullptr;
        for (int i = 0; i < schemaNode->Count(); ++i) {
            auto* d = DictItem(schemaNode->Child(i));
            if (d && d->ItemType >= otProcedures && d->ItemType <= otTriggers && sameText(d->ItemName, folder)) {
                folderNode = schemaNode->Child(i);
                break;
            }
        }
        if (!folderNode)
            continue;
        folderNode->Expand(false);
        folderNode->SetCheckState(cbChecked);
        auto* fd = DictItem(folderNode);
        if (kind >= otProcedures && kind <= otTriggers) {
            fd->SetExtNodeType(etNone);
            fd->SetIsSaveFolder(rec.FIsSaveFolder);
            continue;
        }
        for (int i = 0; i < folderNode->Count(); ++i) {
            auto* o = folderNode->Child(i);
            auto* d = DictItem(o);
            if (d && d->ItemType == kind && sameText(d->ItemName, name)) {
                o->SetCheckState(cbChecked);
                d->SetExtNodeType(etNone);
                d->SetIsSaveFolder(rec.FIsSaveFolder);
                break;
            }
        }
    }
    // Below a saved folder everything the database holds now is taken: the
    // children a node loads when it expands are checked too, so a schema
    // saved as a folder reaches its objects through its type folders.
    std::function<void(TCheckTreeNode*, bool)> finalPass = [&](TCheckTreeNode* first, bool underSaved) {
        for (auto* n = first; n; n = n->NextSibling()) {
            if (n->CheckState() == cbUnchecked)
                continue;
            auto* d = DictItem(n);
            bool saved = underSaved;
            if (n->Checked() && !HasCheckedChild(n)) {
                if (d && d->IsSaveFolder()) {
                    ++AFolderCount;
                    saved = true;
                    if (ANeed)
                        for (int i = 0; i < n->Count(); ++i)
                            n->Child(i)->SetCheckState(cbChecked);
                } else if (isObj(n)) {
                    ++AObjectCount;
                }
            }
            n->Expand(false);
            if (ANeed && saved && n->Checked())
                for (int i = 0; i < n->Count(); ++i)
                    n->Child(i)->SetCheckState(cbChecked);
            finalPass(n->FirstChild(), saved);
            if (ANeed && !isObj(n) && (!n->HasChildren() || !HasCheckedChild(n))) {
                n->SetCheckState(cbUnchecked);
                if (d)
                    d->SetIsSaveFolder(false);
            }
        }
    };
    finalPass(tvObjectsTree.First(), false);
}

void TSchemaObjectTree::uncheckAbsentDescendants(TCheckTreeNode* node, ISchemaTreeWalkProgress* pr)
{
    for (int i = 0; i < node->Count(); ++i) {
        auto* c = node->Child(i);
        uncheckAbsentDescendants(c, pr);
        c->SetCheckState(cbUnchecked);
        if (auto* d = DictItem(c))
            d->SetExtNodeType(etSavedAbsent);
        if (pr) {
            pr->ProcessMessages();
            if (pr->Broken())
                return;
        }
    }
}

void TSchemaObjectTree::syncFromTreeWalk(TCheckTreeNode* first, int& objects, int& folders, QStringList* log,
                                         ISchemaTreeWalkProgress* pr, int& reported, QString& namesOwner,
                                         QString& namesKind, QStringList& names)
{
    const StoredSourceContext ctx = Connection.context();
    for (auto* n = first; n;) {
        auto* next = n->NextSibling();
        if (n->CheckState() == cbUnchecked) {
            n = next;
            continue;
        }
        auto* d = DictItem(n);
        const bool content = HasCheckedChild(n);
        const bool saved = d && d->IsSaveFolder();
        bool present = false;
        bool leaveAlone = false;
        QString report;
        if (!d) {
            if (n->Text().left(7).toUpper() == QLatin1String("SCHEMAS")) {
                present = true;
            } else {
                report = QStringLiteral("All objects");
            }
        } else if (d->ItemType == otConnection) {
            present = saved || lineCount(ctx, true, QString(), QString()) > 0;
            report = QStringLiteral("All objects");
        } else if (d->ItemType == otSchema) {
            present = saved || lineCount(ctx, false, d->OraUser, QString()) > 0;
            report = d->ItemName + QStringLiteral(" (Schema)");
        } else if (d->ItemType >= otProcedures && d->ItemType <= otTriggers) {
            present = saved || lineCount(ctx, false, d->OraUser, SingularTypeKeyword(d->ItemName)) > 0;
            report = d->OraUser + QStringLiteral(" -> ") + d->ItemName;
            leaveAlone = !present && !n->HasChildren();
        } else {
            auto* pd = DictItem(n->Parent());
            const QString kind = pd ? OraObjectTypeToKeyword(pd->ItemType) : d->StrType;
            if (!saved && (namesOwner != d->OraUser || namesKind != kind || names.isEmpty())) {
                namesOwner = d->OraUser;
                namesKind = kind;
                names.clear();
                auto q = Connection.session->NewQuery();
                BuildObjectListSQL(*q, ctx, d->OraUser, kind, QString(), false);
                q->Execute();
                for (; !q->Eof(); q->Next())
                    names << q->FieldAsString(QStringLiteral("NAME")).toUpper();
            }
            present = saved || names.contains(d->ItemName.toUpper());
            report = d->OraUser + QStringLiteral(" -> ") + (pd ? pd->ItemName : QString()) + QStringLiteral(" -> ") + d->ItemName;
        }
        if (leaveAlone) {
            // An empty type folder that is gone is neither reported nor unchecked.
        } else if (present) {
            const bool object = d && IsObjectKind(d->ItemType);
            if (object)
                ++(saved ? folders : objects);
            else if (saved)
                ++folders;
            else if (!content)
                ++objects;
            if (d && d->ExtNodeType() == etSavedAbsent)
                d->SetExtNodeType(etNone);
        } else {
            if (log)
                *log << report;
            ++reported;
            n->SetCheckState(cbUnchecked);
            if (d)
                d->SetExtNodeType(etSavedAbsent);
            const bool object = d && IsObjectKind(d->ItemType);
            if (!object)
                uncheckAbsentDescendants(n, pr);
            if (d && !(d->ItemType >= otProcedures && d->ItemType <= otTriggers))
                d->SetIsSaveFolder(false);
            SetParentChecked(n);
        }
        if (pr) {
            pr->ProcessMessages();
            if (pr->Broken())
                return;
            pr->SetLabelCaption(pr->StartLabelCaption() + kCRLF + GetNodePath(n->Parent()));
        }
        if (present && !saved)
            syncFromTreeWalk(n->FirstChild(), objects, folders, log, pr, reported, namesOwner, namesKind, names);
        n = next;
    }
}

void TSchemaObjectTree::SynchronizationTreeFromTree(int& AObjectCount, int& AFolderCount, QStringList* ALog,
                                                    ISchemaTreeWalkProgress* AProgress)
{
    AObjectCount = AFolderCount = 0;
    if (ALog)
        ALog->clear();
    struct Lock {
        explicit Lock(TCheckTree& t) : tree(t) { tree.BeginUpdate(); }
        ~Lock() { tree.EndUpdate(); }
        TCheckTree& tree;
    } lock(tvObjectsTree);
    int reported = 0;
    QString owner, kind;
    QStringList names;
    syncFromTreeWalk(tvObjectsTree.First(), AObjectCount, AFolderCount, ALog, AProgress, reported, owner, kind, names);
    if (tvObjectsTree.First())
        SetNodeText(tvObjectsTree.First());
    if (ALog && reported > 0 && !ALog->isEmpty())
        *ALog << QString() << QString(32, QLatin1Char('-'))
              << PickLangText(QStringLiteral("Total objects: %d/Всего объектов: %d/")).replace(QLatin1String("%d"), QString::number(reported))
              << QString()
              << PickLangText(QStringLiteral("These objects have been marked as removed in the job object list./Эти "
                                             "объекты были помечены как удаленные из списка объектов задания./"));
}

void TSchemaObjectTree::loadAndValidateWalk(TCheckTreeNode* node, bool inherited, bool schemas,
                                            ISchemaTreeWalkProgress* pr, bool& stop)
{
    if (!node || stop)
        return;
    if (auto* d = DictItem(node); d && d->ItemType == otConnection && !node->HasChildren()) {
        auto* s = node->AddChild(QStringLiteral("Schemas"));
        gnode_AllSchemas = s;
        s->ForceButtons = false;
        s->Expanded = true;
        node = s;
    }
    for (auto* n = node; n && !stop;) {
        loadAndValidateWalk(n->FirstChild(), inherited || n->Selected, schemas, pr, stop);
        if (stop)
            return;
        if (pr) {
            pr->ProcessMessages();
            if (pr->Broken()) {
                stop = true;
                return;
            }
        }
        auto* d = DictItem(n);
        const bool object = d && IsObjectKind(d->ItemType);
        TCheckTreeNode* next = n->NextSibling();
        if (inherited || n->Selected) {
            TCheckTreeNode* target = n;
            if (object || (schemas && d && d->ItemType == otSchema))
                target = n->Parent();
            if (pr)
                pr->SetLabelCaption(pr->StartLabelCaption() + kCRLF + GetNodePath(target));
            // The walked node may go away with the validation; its parent stays.
            TCheckTreeNode* from = target == n ? n : nullptr;
            TCheckTreeNode* parentOfN = n->Parent();
            PopulateNodeEx(target, true, false, true);
            for (auto* a = from ? from->Parent() : parentOfN; a; a = a->Parent()) {
                recheckFromChildren(a);
                if (pr) {
                    pr->ProcessMessages();
                    if (pr->Broken()) {
                        stop = true;
                        return;
                    }
                }
            }
        }
        if (object)
            return;
        n = next;
    }
}

void TSchemaObjectTree::LoadAndValidate(bool ASchemas, ISchemaTreeWalkProgress* AProgress)
{
    tvObjectsTree.BeginUpdate();
    bool stop = false;
    try {
        if (auto* first = tvObjectsTree.First())
            loadAndValidateWalk(first, first->Selected, ASchemas, AProgress, stop);
    } catch (...) {
        tvObjectsTree.EndUpdate();
        throw;
    }
    tvObjectsTree.EndUpdate();
}

} // namespace tw

#include "project/model/RecycleBin.h"

#include "common/AppMessages.h"
#include "common/Escaping.h"
#include "common/LangText.h"
#include "platform/rtl/Format.h"
#include "project/database/AnalysisDatabase.h"
#include "project/model/MySQLTree.h"
#include "project/model/ProjectTree.h"
#include "project/model/SQLItem.h"

namespace tw {

namespace {

void setDeleted(TProjectTreeItem* node, bool v)
{
    if (TSQLItem* it = node->Data())
        it->SetIsDeleted(v);
    for (int i = 0; i < node->Count(); ++i)
        setDeleted(node->Child(i), v);
}

TProjectRecycleBin::TNameConflictAnswer askByMessageBox(bool single, TProjectTreeItem* node)
{
    MessageBoxRequest r;
    r.text = PickLangTextFmt(QStringLiteral("<html><p>Item \"%s\" already exists in the destination</p>/<html><p>Элемент "
                                            "\"%s\" уже существует в месте назначения</p>/"),
                             {HTMLEscape(node->Text)});
    r.type = mtConfirmation;
    r.customCaptions = {PickLangText(QStringLiteral("Rename/Переименовать/")), PickLangText(QStringLiteral("Skip/Пропустить/")),
                        PickLangText(QStringLiteral("Cancel/Отмена/"))};
    r.escapeIndex = 2;
    r.showCheckBox = !single;
    r.checkBoxCaption = PickLangText(QStringLiteral("Apply to All/Применить ко всем/"));
    const int result = messagePresenter().present(r);
    const bool all = !single && r.checked;
    if (result == mrYes)
        return all ? TProjectRecycleBin::ncRenameAll : TProjectRecycleBin::ncRename;
    if (result == mrNo)
        return all ? TProjectRecycleBin::ncSkipAll : TProjectRecycleBin::ncSkip;
    return TProjectRecycleBin::ncCancel;
}

} // namespace

TProjectRecycleBin::TProjectRecycleBin(TProjectTreeView* tree) : FOwner(tree)
{
    AskNameConflict = askByMessageBox;
}

TProjectRecycleBin::~TProjectRecycleBin()
{
    FDestroying = true;
}

void TProjectRecycleBin::Initialize(TMySQLTree* project)
{
    FSQLTree = project;
    FOwner->BeginUpdate();
    FRoot = FOwner->AddItem(nullptr, PickLangText(QStringLiteral("Recycle Bin/Корзина/")));
    auto* item = TSQLItem::Create2(FRoot, nullptr, itRecycleBin);
    item->SetCodeID(-2);
    FRoot->ShowCheckBox = false;
    FRoot->Hidden = true;
    if (project && project->AnalysisDatabase()) {
        project->ReadItemsFromProjectDB(FOwner, FRoot, rmRecurseAllExpandAsSaved, false);
        // ReadItems gives every container a check box; the bin's items are flat.
        for (int i = 0; i < FRoot->Count(); ++i)
            if (FRoot->Child(i)->ShowCheckBox) {
                FRoot->Child(i)->Flat = true;
                FRoot->Child(i)->ShowCheckBox = false;
            }
        FRoot->Hidden = true;
    }
    FOwner->EndUpdate();
}

int TProjectRecycleBin::Count() const
{
    return FRoot ? FRoot->Count() : 0;
}

bool TProjectRecycleBin::IsEmpty() const
{
    if (FDestroying)
        throw EProgrammerNotFound(QStringLiteral("TProjectRecycleBin.IsEmpty is called while destroying!"));
    return Count() == 0;
}

void TProjectRecycleBin::Put(TProjectTreeItem* item)
{
    Put(TNodeList{item});
}

void TProjectRecycleBin::Put(const TNodeList& list)
{
    FOwner->BeginUpdate();
    struct End {
        TProjectTreeView* v;
        ~End() { v->EndUpdate(); }
    } end{FOwner};
    if (OnBeforePut)
        OnBeforePut(this, list);
    for (TProjectTreeItem* n : list) {
        if (n == FRoot)
            throw EProgrammerNotFound(QStringLiteral("You can not do anything with a recycle bin root item!"));
        bool stop = false;
        if (OnBeforeItemPut)
            OnBeforeItemPut(this, n, stop);
        if (stop)
            break;
        setDeleted(n, true);
        n->MoveTo(FRoot);
        if (n->ShowCheckBox) {
            n->Flat = true;
            n->ShowCheckBox = false;
        }
        if (OnAfterItemPut)
            OnAfterItemPut(this, n, stop);
        if (stop)
            break;
    }
    FRoot->SortChildren(
        [](const TProjectTreeItem* a, const TProjectTreeItem* b) {
            return a->Text.compare(b->Text, Qt::CaseInsensitive) < 0;
        },
        true);
    if (OnAfterPut)
        OnAfterPut(this);
}

TProjectTreeItem* TProjectRecycleBin::FindItemByPath(const QString& path) const
{
    const QStringList parts = path.split(QLatin1Char('\\'));
    if (path.isEmpty() || parts.isEmpty() || FOwner->TopCount() == 0)
        return nullptr;
    TProjectTreeItem* n = FOwner->Top(0);
    if (parts.first() != n->Text)
        return nullptr;
    for (int i = 1; i < parts.size(); ++i) {
        TProjectTreeItem* next = nullptr;
        for (int c = 0; c < n->Count() && !next; ++c)
            if (n->Child(c)->Text.compare(parts[i], Qt::CaseInsensitive) == 0)
                next = n->Child(c);
        if (!next)
            return nullptr;
        n = next;
    }
    return n;
}

void TProjectRecycleBin::Restore(const TNodeList& list, TProjectTreeItem* destination)
{
    int restored = 0, failed = 0;
    const bool single = list.size() == 1;
    TNameConflictAnswer remembered = ncCancel;
    bool haveRemembered = false;
    FOwner->BeginUpdate();
    if (OnBeforeRestore)
        OnBeforeRestore(this, list);
    for (int i = int(list.size()) - 1; i >= 0; --i) {
        TProjectTreeItem* n = list[i];
        bool stop = false;
        if (OnBeforeItemRestore)
            OnBeforeItemRestore(this, n, stop);
        if (stop)
            break;
        if (n->Parent() != FRoot) {
            ++failed;
        } else {
            TProjectTreeItem* target = destination;
            if (!target && n->Data())
                target = FindItemByPath(n->Data()->OriginPath());
            if (!target || !target->Data() || !target->Data()->IsContainerType()) {
                ++failed;
                continue;
            }
            auto taken = [target](const QString& name) {
                for (int c = 0; c < target->Count(); ++c)
                    if (target->Child(c)->Text == name)
                        return true;
                return false;
            };
            if (taken(n->Text)) {
                TNameConflictAnswer a = haveRemembered ? remembered : AskNameConflict(single, n);
                if (a == ncRenameAll || a == ncSkipAll) {
                    remembered = a;
                    haveRemembered = true;
                }
                if (a == ncSkip || a == ncSkipAll)
                    continue;
                if (a == ncCancel)
                    break;
                // The first free "name (k)", so that two restored items never share a name.
                int k = 1;
                while (taken(rtl::Format(QStringLiteral("%s (%d)"), {n->Text, k})))
                    ++k;
                n->Text = rtl::Format(QStringLiteral("%s (%d)"), {n->Text, k});
                if (n->Data())
                    n->Data()->SetPostedToDB(false);
            }
            n->MoveTo(target);
            n->Selected = false;
            n->Flat = false;
            n->ShowCheckBox = n->Data() && n->Data()->IsContainerType();
            setDeleted(n, false);
            ++restored;
        }
        if (OnAfterItemRestore)
            OnAfterItemRestore(this, n, stop);
        if (stop)
            break;
    }
    if (OnAfterRestore)
        OnAfterRestore(this);
    FOwner->EndUpdate();
    if (restored + failed > 0) {
        QString text = QStringLiteral("<html>");
        if (restored > 0)
            text += QStringLiteral("<p>") +
                    PickLangTextFmt(restored == 1 ? QStringLiteral("%d item has been restored successfully./%d элемент "
                                                                   "успешно восстановлен./")
                                                  : QStringLiteral("%d items have been restored successfully./%d "
                                                                   "элементов успешно восстановлено./"),
                                    {restored}) +
                    QStringLiteral("</p>");
        if (failed > 0)
            text += QStringLiteral("<p>") +
                    PickLangTextFmt(failed == 1 ? QStringLiteral("%d item has failed to restore./%d элемент не удалось "
                                                                 "восстановить./")
                                                : QStringLiteral("%d items have failed to restore./%d элементов не "
                                                                 "удалось восстановить./"),
                                    {failed}) +
                    QStringLiteral("</p>");
        AppMessageDlg(text, failed == 0 ? mtInformation : mtWarning, mbOKOnly);
    }
}

void TProjectRecycleBin::Empty()
{
    // The whole bin is emptied, and the question says so.
    if (AppMessageDlg(PickLangText(QStringLiteral(
                          "<html><p>Are you sure you want to permanently delete all items in the Recycle Bin?</p>/"
                          "<html><p>Вы уверены, что хотите окончательно удалить все элементы из корзины?</p>/")),
                      mtConfirmation, mbYesNo) != mrYes)
        return;
    if (OnBeforeEmpty)
        OnBeforeEmpty(this);
    FOwner->BeginUpdate();
    Purge(FSQLTree, FRoot);
    while (FRoot->Count() > 0)
        FRoot->Child(FRoot->Count() - 1)->Delete();
    FOwner->EndUpdate();
    if (OnAfterEmpty)
        OnAfterEmpty(this);
}

void TProjectRecycleBin::Purge(TMySQLTree* project, TProjectTreeItem* root)
{
    if (!root)
        return;
    if (TSQLItem* it = root->Data(); it && it->ItemType() != itRecycleBin) {
        it->RemoveAllStoredData();
        if (project && project->AnalysisDatabase())
            project->AnalysisDatabase()->DeleteProjectItemByCodeId(it->CodeID());
    }
    for (int i = 0; i < root->Count(); ++i)
        Purge(project, root->Child(i));
}

void TProjectRecycleBin::GetItemCounters(int& fileCount, int& folderCount) const
{
    fileCount = folderCount = 0;
    if (FRoot && FRoot->Data()) {
        fileCount = FRoot->Data()->FileCount;
        folderCount = FRoot->Data()->FolderCount;
    }
}

void TProjectRecycleBin::RootItemsSelectSet(bool selected)
{
    if (!FRoot)
        return;
    FRoot->Selected = false;
    for (int i = 0; i < FRoot->Count(); ++i)
        FRoot->Child(i)->Selected = selected;
}

void TProjectRecycleBin::SetFocus()
{
    if (!FRoot)
        return;
    FOwner->Focused = FRoot;
    FRoot->Selected = true;
    FRoot->Expand(false);
}

} // namespace tw

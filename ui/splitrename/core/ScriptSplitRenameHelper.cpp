#include "ui/splitrename/core/ScriptSplitRenameHelper.h"

#include "app/ProgramSettings.h"
#include "common/AppMessages.h"
#include "common/LangText.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exception.h"
#include "project/model/MySQLTree.h"
#include "project/model/ProjectTree.h"
#include "project/model/RecycleBin.h"
#include "project/model/RefreshStatus.h"
#include "project/model/SQLItem.h"
#include "project/sync/ItemRefresh.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace tw {

std::function<void()>& TScriptSplitRenameHelper::BeforeApplyHook()
{
    static std::function<void()> hook;
    return hook;
}

bool TScriptSplitRenameHelper::addScript(const TSplitterFileItem& r)
{
    TProjectTreeItem* parent = SQLItem->ProjectTreeItem()->Parent();
    TMySQLTree* project = SQLItem->Tree();
    if (!parent || !project)
        return false;
    TProjectTreeItem* node = parent->AddChild(r.FileName);
    auto* item = new TSQLItem(node, project, itSQLFile);
    TMySQLTree::UpdateProjectTreeItemDisplay(node);
    item->UpdateItemInProjectDB();
    const QString written = QDir(FWorkFolder).filePath(r.FileName);
    const QString target = item->GetFileFullName() + (item->UseTmpScriptFile() ? QStringLiteral(".tmp") : QString());
    QDir().mkpath(QFileInfo(target).path());
    QFile::remove(target);
    if (!QFile::copy(written, target))
        throw rtl::EFileError(PickLangText(QStringLiteral("Cannot write file \"%s\". \nError: \"%s\"\t"))
                                  .replace(QLatin1String("%s"), target));
    project->RemoveFromDeletionList(item->CodeID());
    if (FLinkedFileMode) {
        TRefreshStatus& st = item->RefreshStatus();
        st.SourceType = stFile;
        st.SourcePath = written;
        st.Refresh_Type = rtRefresh;
        SetItemRefreshResult(*item, rsAdd, rrtRefreshOk, QString(), rtl::Now(), project);
    }
    return true;
}

bool TScriptSplitRenameHelper::apply(const QString& results, bool renameMode)
{
    TSplitterFileCollection records;
    records.FromString(results);
    if (records.isEmpty())
        return false;
    TProjectTreeItem* node = SQLItem->ProjectTreeItem();
    bool ok = false;
    if (renameMode) {
        const QString n = records[0].FileName;
        if (n.compare(node->Text, Qt::CaseInsensitive) == 0)
            return false;
        if (FLinkedFileMode) {
            TRefreshStatus& st = SQLItem->RefreshStatus();
            const QString copy = QFileInfo(st.SourcePath).absolutePath() + QLatin1Char('/') + n;
            // The dialog has written the new name there; the linked file's own text wins.
            if (QFileInfo::exists(copy) && !QFile::remove(copy))
                return false;
            if (!QFile::copy(st.SourcePath, copy))
                return false; // the old file stays either way
            st.Refresh_Type = rtManualRelink;
            st.SourcePath = copy;
            st.SetNeedSave(true);
        }
        node->Text = n;
        SQLItem->SetPostedToDB(false);
        SQLItem->UpdateItemInProjectDB();
        ok = true;
    } else {
        int added = 0;
        for (const auto& r : records)
            added += addScript(r) ? 1 : 0;
        ok = added > 0;
    }
    if (node->Parent())
        node->Parent()->SortChildren([](const TProjectTreeItem* a, const TProjectTreeItem* b) {
            return a->Text.compare(b->Text, Qt::CaseInsensitive) < 0;
        });
    return ok;
}

bool TScriptSplitRenameHelper::Process(TSQLItem& item, const TDialog& dialog, TProjectRecycleBin* recycleBin)
{
    TScriptSplitRenameHelper h;
    h.SQLItem = &item;
    TRefreshStatus& st = item.RefreshStatus();
    h.FLinkedFileMode = st.SourceType == stFile && QFileInfo(st.SourcePath).isFile();
    std::unique_ptr<QTemporaryDir> temp;
    QString source;
    if (h.FLinkedFileMode) {
        source = st.SourcePath;
    } else {
        // A private folder of its own (0700), removed on every way out.
        temp = std::make_unique<QTemporaryDir>();
        if (!temp->isValid())
            throw rtl::EFileError(QStringLiteral("Cannot create a temporary folder"));
        source = temp->path() + QStringLiteral("/original_file.sql");
        const QString from = item.GetFileFullName() + (item.UseTmpScriptFile() ? QStringLiteral(".tmp") : QString());
        if (!QFile::copy(from, source))
            throw rtl::EFileError(PickLangText(QStringLiteral("Cannot write file \"%s\". \nError: \"%s\"\t"))
                                      .replace(QLatin1String("%s"), source));
    }
    h.FWorkFolder = QFileInfo(source).absolutePath();
    const QString path = item.ProjectItemPath();

    TScriptSplitRenameCore d;
    d.SourceFileName = source;
    d.SourceDisplayFileName = path;
    d.ProjectScriptMode = true;
    d.HasLinkedFile = h.FLinkedFileMode;
    d.WorkFolder = h.FWorkFolder;
    TProjectTreeItem* parent = item.ProjectTreeItem() ? item.ProjectTreeItem()->Parent() : nullptr;
    d.FileExistenceCheckCallback = [parent](const QString& name) {
        if (!parent)
            return false;
        for (int i = 0; i < parent->Count(); ++i)
            if (parent->Child(i)->Text.compare(name, Qt::CaseInsensitive) == 0)
                return true;
        return false;
    };
    if (!d.Init() || !dialog(d))
        return false;
    if (BeforeApplyHook())
        BeforeApplyHook()();
    const bool rename = d.RenameMode();
    if (!h.apply(d.GetResults(), rename))
        return false;
    if (item.Tree())
        item.Tree()->SetProjectModifiedFlag(false);
    if (!rename) {
        bool go = true;
        if (d.DeleteLinkedFile())
            go = QFile::remove(st.SourcePath);
        if (go && d.DeleteOriginal()) {
            if (d.MoveToRecycleBin() && recycleBin)
                recycleBin->Put(item.ProjectTreeItem());
            else {
                item.SetIsDeleted(true);
                item.ProjectTreeItem()->Delete();
            }
        }
    }
    const char* text = h.FLinkedFileMode
                           ? (rename ? "Script \"%s\" and its linked file have been renamed successfully/Скрипт \"%s\" и связанный с ним файл были успешно переименованы/"
                                     : "Script \"%s\" and its linked file have been split successfully/Скрипт \"%s\" и связанный с ним файл были успешно разделены/")
                           : (rename ? "Script \"%s\" has been renamed successfully/Скрипт \"%s\" был успешно переименован/"
                                     : "Script \"%s\" has been split successfully/Скрипт \"%s\" был успешно разделен/");
    AppMessageDlg(PickLangText(QString::fromUtf8(text)).replace(QLatin1String("%s"), path), mtInformation, mbOKOnly);
    return true;
}

} // namespace tw

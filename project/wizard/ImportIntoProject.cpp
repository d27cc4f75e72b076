// The import wizard and the Link Manager on the open project: its copy in the
// wizard tree, the sources of relinked scripts, and applying the tree.
#include "project/wizard/NewProjectWizard.h"

#include "common/LangText.h"
#include "oracle/schematree/SchemaObjectTree.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StringList.h"
#include "project/model/MySQLTree.h"
#include "project/model/ProjectTree.h"
#include "project/model/ScriptVersions.h"
#include "project/sync/ItemRefresh.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>

namespace tw {

namespace {

void copyNode(TNewProjectWizardModel& w, TProjectTreeItem* from, TCheckTreeNode* to)
{
    for (int i = 0; i < from->Count(); ++i) {
        TProjectTreeItem* c = from->Child(i);
        TSQLItem* item = c->Data();
        if (!item || (!item->IsContainerType() && !item->IsFileType()))
            continue;
        const bool folder = item->IsContainerType();
        const QString source = item->RefreshStatus().SourceType == stFile ? item->RefreshStatus().SourcePath : QString();
        TCheckTreeNode* n = folder ? w.AddFolderNode(to, c->Text, isExistent)
                                   : w.AddScriptNode(to, source, isExistent, c->Text);
        n->SetText(c->Text);
        auto* r = PrjItem(n);
        r->FDir = source;
        r->PrjNodeState = nsNone;
        r->RealProjItem = c;
        r->ImportItem->RefreshStatus().Assign(item->RefreshStatus());
        r->ImportItem->RefreshPref().Assign(item->RefreshPref());
        if (folder)
            copyNode(w, c, n);
    }
}

QStringList readTextFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw rtl::EFileError(QStringLiteral("Cannot open file \"%1\"").arg(path));
    const QByteArray bytes = f.readAll();
    QStringDecoder dec(QStringConverter::encodingForData(bytes).value_or(QStringConverter::Utf8));
    QString text = dec.decode(bytes);
    if (!text.isEmpty() && text.at(0) == QChar(0xFEFF))
        text.remove(0, 1);
    QStringList lines = text.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

} // namespace

void TNewProjectWizardModel::LoadCurrentProject(TMySQLTree& project)
{
    NewProjectTree.Clear();
    TProjectTreeView* view = project.TreeView();
    if (!view || view->TopCount() == 0)
        return;
    TProjectTreeItem* top = view->Top(0);
    auto* root = SetRoot(top->Text);
    auto* r = PrjItem(root);
    r->RealProjItem = top;
    r->PrjNodeState = nsNone;
    r->ImportSource = isExistent;
    if (top->Data()) {
        r->ImportItem->RefreshStatus().Assign(top->Data()->RefreshStatus());
        r->ImportItem->RefreshPref().Assign(top->Data()->RefreshPref());
    }
    NewProjectTree.BeginUpdate();
    copyNode(*this, top, root);
    NewProjectTree.EndUpdate();
}

bool TNewProjectWizardModel::LoadPendingSources()
{
    for (auto* n : NewProjectTree.AllItems()) {
        auto* r = PrjItem(n);
        if (!r || r->FType != pitFile)
            continue;
        if (r->ImportSource == isDatabase && !r->SourceLoaded && SchemaTree && SchemaTree->Connection.connected()) {
            if (Broken)
                return false;
            if (auto* d = DictItem(r->DBTreeItem)) {
                QStringList lines;
                ReadStoredObjectSource(SchemaTree->Connection.context(), d->OraUser, d->StrType, d->ItemName, lines);
                r->FSource = QStringList{QString()} + lines;
                r->SourceLoaded = true;
            }
            continue;
        }
        if (r->ImportSource != isExistent || r->PrjNodeState != nsRelink || r->SourceLoaded || !r->ImportItem ||
            !IsLinkedSourceType(r->ImportItem->RefreshStatus().SourceType) || !r->ImportItem->RefreshPref().UpdateContent)
            continue;
        if (Broken)
            return false;
        r->SourceLoaded = true;
        TRefreshStatus& st = r->ImportItem->RefreshStatus();
        if (st.SourceType == stFile) {
            r->FSource = readTextFile(r->FDir);
        } else if (auto* d = DictItem(r->DBTreeItem); d && SchemaTree && SchemaTree->Connection.connected()) {
            QStringList lines;
            ReadStoredObjectSource(SchemaTree->Connection.context(), d->OraUser, d->StrType, d->ItemName, lines);
            r->FSource = lines;
        } else {
            continue; // the schema node is gone: nothing to read the object from
        }
        TSQLItem* item = r->RealProjItem ? r->RealProjItem->Data() : nullptr;
        if (!item)
            continue;
        rtl::StringList current;
        current.setText(item->LoadTextFromFile(item->VersionHolder().ActualVersionNo()));
        QStringList cur;
        for (int i = 0; i < current.count(); ++i)
            cur << current[i];
        if (TSyncCodeComparer::Compare(r->FSource, cur, false)) {
            st.Refresh_Status = rsUpToDate;
        } else {
            st.Refresh_Status = rsUpdate;
            item->VersionHolder().AddNewVersion(QStringLiteral("Updated via relink"), r->FSource.join(QStringLiteral("\r\n")));
        }
        item->UpdateItemInProjectDB();
    }
    return true;
}

void TNewProjectWizardModel::CopyLinkToProjectItem(TCheckTreeNode* node, TProjectTreeItem* target)
{
    auto* r = PrjItem(node);
    TSQLItem* item = target ? target->Data() : nullptr;
    if (!r || !item)
        return;
    if (r->ImportItem && r->ImportItem->RefreshStatus().SourceType != stNone) {
        item->RefreshStatus().Assign(r->ImportItem->RefreshStatus());
        item->RefreshStatus().Owner = item;
        item->RefreshStatus().SetNeedSave(true);
        if (IsLinkedSourceType(item->RefreshStatus().SourceType))
            item->RefreshPref().Assign(r->ImportItem->RefreshPref());
    }
    item->UpdateItemInProjectDB();
}

void TNewProjectWizardModel::ApplyItemLinkChange(TCheckTreeNode* node, rtl::TDateTime now)
{
    auto* r = PrjItem(node);
    TSQLItem* item = r && r->RealProjItem ? r->RealProjItem->Data() : nullptr;
    if (!item)
        return;
    TRefreshStatus& st = item->RefreshStatus();
    const TSourceType oldSource = st.SourceType;
    const TRefresh_Type oldType = st.Refresh_Type;
    const rtl::TDateTime oldDate = st.DateRefresh;
    AssignSourceLink(*item, *r, rtImport, now, r->FType != pitFile);
    bool changed = true;
    if (oldSource == stNone && IsLinkedSourceType(st.SourceType))
        ++Counters.UpdatedAndLinked;
    else if (st.SourceType == stDelete && (oldSource != stDelete || oldDate != st.DateRefresh))
        ++Counters.LinksRemoved;
    else if (st.Refresh_Type == rtManualRelink && (oldType != rtManualRelink || oldDate != st.DateRefresh))
        ++Counters.Relinked;
    else
        changed = false;
    if (changed)
        item->UpdateItemInProjectDB();
}

TProjectTreeItem* TNewProjectWizardModel::importScript(TCheckTreeNode* child, TProjectTreeItem* parent, TMySQLTree& project,
                                                       rtl::TDateTime now)
{
    auto* r = PrjItem(child);
    if (r->CodeStatus == csForm || r->CodeStatus == csPlsqlLib) {
        TProjectTreeItem* node = Forms->ImportPrjItem(child->Text(), *r, parent, project);
        if (node && node->Data() && IsLinkedSourceType(node->Data()->RefreshStatus().SourceType))
            ++Counters.ImportedAndLinked;
        return node;
    }
    TProjectTreeItem* node = parent->AddChild(child->Text());
    auto* item = new TSQLItem(node, &project, itSQLFile);
    TMySQLTree::UpdateProjectTreeItemDisplay(node);
    item->UpdateItemInProjectDB();
    Forms->WriteLog(QStringLiteral("Importing file \"%1\" into \"%2\"...").arg(r->FDir, item->GetFileFullName() + QStringLiteral(".tmp")));
    if (r->ImportSource == isFileSystem && QFileInfo(r->FDir).isFile())
        item->ImportText(r->FDir, true);
    else
        item->SaveTextToFile(r->FSource.join(QStringLiteral("\r\n")));
    Forms->WriteLog(QStringLiteral("Done"));
    AssignSourceLink(*item, *r, rtImport, now, false);
    if (IsLinkedSourceType(item->RefreshStatus().SourceType)) {
        item->RefreshPref().Assign(r->ImportItem->RefreshPref());
        ++Counters.ImportedAndLinked;
    }
    item->UpdateItemInProjectDB();
    return node;
}

void TNewProjectWizardModel::applyLevel(TCheckTreeNode* wizardParent, TMySQLTree& project)
{
    const rtl::TDateTime now = rtl::Now();
    TProjectTreeItem* parent = PrjItem(wizardParent)->RealProjItem;
    for (int i = 0; i < wizardParent->Count(); ++i) {
        if (Broken)
            return;
        auto* c = wizardParent->Child(i);
        auto* r = PrjItem(c);
        if (!r)
            continue;
        if (r->FType == pitFolder) {
            if (r->RealProjItem) {
                ApplyItemLinkChange(c, now);
            } else if (parent) {
                TProjectTreeItem* node = parent->AddChild(c->Text());
                new TSQLItem(node, &project, itFolder);
                r->RealProjItem = node;
                TMySQLTree::UpdateProjectTreeItemDisplay(node);
                CopyLinkToProjectItem(c, node);
                ++Counters.ItemsAdded;
                ++Counters.FoldersCreated;
                if (IsLinkedSourceType(node->Data()->RefreshStatus().SourceType))
                    ++Counters.ImportedAndLinked;
            }
            applyLevel(c, project);
        } else if (r->FType == pitFile) {
            if (r->RealProjItem)
                ApplyItemLinkChange(c, now);
            else if (parent && !(Settings.IgnoreWrapped && r->CodeStatus == csWrapped)) {
                r->RealProjItem = importScript(c, parent, project, now);
                if (r->RealProjItem)
                    ++Counters.ItemsAdded;
            }
        }
    }
}

void TNewProjectWizardModel::ApplyWizardTreeToProject(TMySQLTree& project)
{
    if (auto* root = Root())
        applyLevel(root, project);
}

QString TNewProjectWizardModel::ApplyToOpenProject(TMySQLTree& project)
{
    Counters = TWizardCounters();
    Broken = false;
    auto* root = Root();
    if (!root)
        return {};
    if (auto* r = PrjItem(root); r && r->RealProjItem && r->RealProjItem->Data() &&
                                 r->RealProjItem->Data()->ItemType() == itProject)
        ApplyItemLinkChange(root, rtl::Now());
    Forms->BeginRun(project, Settings.WriteDebugLog);
    try {
        ApplyWizardTreeToProject(project);
    } catch (...) {
        Forms->EndRun();
        throw;
    }
    Forms->EndRun();
    project.SetProjectModifiedFlag(true);
    return BuildChangeReport(Counters, TypeWizard);
}

} // namespace tw

#include "project/wizard/NewProjectWizard.h"

#include "app/ProgramSettings.h"
#include "common/AppMessages.h"
#include "common/LangText.h"
#include "oracle/OracleSession.h"
#include "oracle/schematree/SchemaObjectTree.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exception.h"
#include "project/model/MySQLTree.h"
#include "project/model/ProjectTree.h"
#include "project/model/SQLItem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTemporaryDir>

namespace tw {

namespace {

bool sameName(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

QString fileNameOf(const QString& path) { return LastPathComponent(path); }

bool isContainerRecord(const TPrjItem* r) { return r && (r->FType == pitFolder || r->FType == pitRoot); }

QString prefText(const QString& name, const QString& def)
{
    try {
        return AppRegistryOption(name);
    } catch (const std::exception&) {
        return def;
    }
}

} // namespace

TNewProjectWizardModel::TNewProjectWizardModel(TImportWizardMode mode, TTypeWizard type) : WizardMode(mode), TypeWizard(type) {}

TNewProjectWizardModel::~TNewProjectWizardModel()
{
    // Source items point at wizard nodes; drop the links before either tree goes.
    for (auto* n : NewProjectTree.AllItems())
        if (auto* r = PrjItem(n))
            r->RealProjItem = nullptr;
    NewProjectTree.Clear();
}

// ---- sources ---------------------------------------------------------------------------

void TNewProjectWizardModel::loadFolder(TCheckTreeNode* node, const QString& path)
{
    for (const QFileInfo& fi : ShellFolderEntries(path)) {
        TCheckTreeNode* c = AddShellNode(node, fi);
        if (fi.isDir())
            loadFolder(c, fi.absoluteFilePath());
    }
}

TCheckTreeNode* TNewProjectWizardModel::LoadFileSystemSource(const QString& folder)
{
    FileTree.Clear();
    const QString abs = QFileInfo(folder).absoluteFilePath();
    auto* root = FileTree.AddItem(nullptr, abs);
    auto* s = new TShellItem;
    s->Path = abs;
    s->IsFolder = true;
    s->IsRoot = true;
    root->SetData(s);
    FileTree.BeginUpdate();
    loadFolder(root, abs);
    FileTree.EndUpdate();
    return root;
}

TCheckTreeNode* TNewProjectWizardModel::FindFileTreeNodeByPath(const QString& path) const
{
    const QString want = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    for (auto* n : FileTree.AllItems())
        if (auto* s = ShellItem(n); s && QDir::cleanPath(s->Path) == want)
            return n;
    return nullptr;
}

void TNewProjectWizardModel::RecomputeAncestors(TCheckTreeNode* node)
{
    for (auto* p = node ? node->Parent() : nullptr; p; p = p->Parent()) {
        int checked = 0, some = 0;
        for (int i = 0; i < p->Count(); ++i) {
            checked += p->Child(i)->CheckState() == cbChecked ? 1 : 0;
            some += p->Child(i)->CheckState() != cbUnchecked ? 1 : 0;
        }
        p->SetCheckState(checked == p->Count() && checked > 0 ? cbChecked : some > 0 ? cbGrayed : cbUnchecked);
        p->Selected = p->CheckState() == cbChecked;
    }
}

void TNewProjectWizardModel::CheckFileNode(TCheckTreeNode* node, bool checked)
{
    if (!node)
        return;
    std::function<void(TCheckTreeNode*)> down = [&](TCheckTreeNode* n) {
        n->SetCheckState(checked ? cbChecked : cbUnchecked);
        for (int i = 0; i < n->Count(); ++i)
            down(n->Child(i));
    };
    down(node);
    RecomputeAncestors(node);
    // The checked counts of every folder (RecountCheckedSourceItems).
    std::function<void(TCheckTreeNode*)> recount = [&](TCheckTreeNode* n) {
        auto* s = ShellItem(n);
        if (!s || !s->IsFolder)
            return;
        s->FileCount = s->FolderCount = 0;
        for (int i = 0; i < n->Count(); ++i) {
            auto* c = n->Child(i);
            auto* cs = ShellItem(c);
            if (!cs)
                continue;
            recount(c);
            if (c->Checked())
                ++(cs->IsFolder ? s->FolderCount : s->FileCount);
            s->FileCount += cs->FileCount;
            s->FolderCount += cs->FolderCount;
        }
    };
    for (int i = 0; i < FileTree.TopCount(); ++i)
        recount(FileTree.Top(i));
}

bool TNewProjectWizardModel::FileMatchesFilter(const QString& fileName, const QString& masks)
{
    const QStringList list = QString(masks).replace(QLatin1String("\r\n"), QLatin1String(";")).split(QRegularExpression(QStringLiteral("[;\n,]")), Qt::SkipEmptyParts);
    if (list.isEmpty())
        return true;
    for (const QString& m : list) {
        const QRegularExpression re(QRegularExpression::wildcardToRegularExpression(m.trimmed()),
                                    QRegularExpression::CaseInsensitiveOption);
        if (re.match(fileName).hasMatch())
            return true;
    }
    return false;
}

void TNewProjectWizardModel::RememberRecentLocation(const QString& location)
{
    RecentLocations.removeAll(location);
    RecentLocations.prepend(location);
}

// ---- the new project tree ----------------------------------------------------------------

TCheckTreeNode* TNewProjectWizardModel::SetRoot(const QString& projectName)
{
    NewProjectTree.Clear();
    auto* root = NewProjectTree.AddItem(nullptr, projectName);
    auto* r = new TPrjItem;
    r->FType = pitRoot;
    r->PrjNodeState = WizardMode == iwmNewProject ? nsAdd : nsNone;
    r->ImportSource = WizardMode == iwmNewProject ? isFileSystem : isExistent;
    r->NewProjTreeItem = root;
    r->ImportItem = std::make_unique<TSQLItem>(nullptr, nullptr, itProject);
    r->ImportItem->Temporary = true;
    root->SetData(r);
    root->ImageIndex = 0;
    return root;
}

TCheckTreeNode* TNewProjectWizardModel::AddFolderNode(TCheckTreeNode* target, const QString& dir, TImportSource source)
{
    auto* n = target->AddChild(LastPathComponent(dir));
    auto* r = new TPrjItem;
    r->FType = pitFolder;
    r->PrjNodeState = nsAdd;
    r->FDir = dir;
    r->ImportSource = source;
    r->NewProjTreeItem = n;
    r->ImportItem = std::make_unique<TSQLItem>(nullptr, nullptr, itFolder);
    r->ImportItem->Temporary = true;
    n->SetData(r);
    n->ImageIndex = 0;
    return n;
}

TCheckTreeNode* TNewProjectWizardModel::AddScriptNode(TCheckTreeNode* target, const QString& dir, TImportSource source,
                                                      const QString& caption)
{
    auto* n = target->AddChild(caption);
    auto* r = new TPrjItem;
    r->FType = pitFile;
    r->PrjNodeState = nsAdd;
    r->FDir = dir;
    r->ImportSource = source;
    r->NewProjTreeItem = n;
    r->ImportItem = std::make_unique<TSQLItem>(nullptr, nullptr, itSQLFile);
    r->ImportItem->Temporary = true;
    n->SetData(r);
    return n;
}

TCheckTreeNode* TNewProjectWizardModel::CreateNewFolder(TCheckTreeNode* target, const QString& caption)
{
    while (target && !isContainerRecord(PrjItem(target)))
        target = target->Parent();
    if (!target)
        target = Root();
    if (!target)
        return nullptr;
    auto* n = AddFolderNode(target, caption, isExistent);
    PrjItem(n)->FDir.clear();
    n->SetText(caption);
    FModified = true;
    return n;
}

bool TNewProjectWizardModel::RenameItem(TCheckTreeNode* node, const QString& caption)
{
    auto* r = PrjItem(node);
    if (!r || r->RealProjItem || caption.trimmed().isEmpty())
        return false;
    node->SetText(caption.trimmed());
    FModified = true;
    return true;
}

void TNewProjectWizardModel::RemoveItem(TCheckTreeNode* node)
{
    auto* r = PrjItem(node);
    if (!r || r->RealProjItem || r->FType == pitRoot)
        return;
    for (auto* n = node; n && (n == node || n->IsUnder(node)); n = n->GetNext())
        if (auto* d = PrjItem(n))
            d->DisconnectLeftItem();
    node->Delete();
    FModified = true;
}

void TNewProjectWizardModel::ClearAll()
{
    if (auto* root = Root()) {
        for (int i = root->Count() - 1; i >= 0; --i)
            RemoveItem(root->Child(i));
    }
}

// ---- adding ----------------------------------------------------------------------------------

bool TNewProjectWizardModel::HasCheckedSources(int kind) const
{
    if (kind == 2) {
        if (!SchemaTree)
            return false;
        for (auto* n : SchemaTree->tvObjectsTree.AllItems())
            if (n->Checked() && DictItem(n))
                return true;
        return false;
    }
    for (auto* n : FileTree.AllItems())
        if (n->CheckState() != cbUnchecked && !ShellItem(n)->IsRoot)
            return true;
    return FileTree.First() && FileTree.First()->Checked() && FileTree.First()->HasChildren();
}

TCheckTreeNode* TNewProjectWizardModel::findDuplicateFile(const QString& path, TCheckTreeNode* target) const
{
    for (auto* n : NewProjectTree.AllItems())
        if (auto* r = PrjItem(n); r && r->FType == pitFile && r->FDir == path)
            return n;
    const QString name = fileNameOf(path);
    for (auto* n = target ? target->FirstChild() : nullptr; n && n->IsUnder(target); n = n->GetNext())
        if (auto* r = PrjItem(n); r && r->FType == pitFile && sameName(fileNameOf(r->FDir), name))
            return n;
    return nullptr;
}

void TNewProjectWizardModel::linkAtAdd(TCheckTreeNode* node)
{
    auto* r = PrjItem(node);
    if (r && r->ImportItem)
        AssignSourceLink(*r->ImportItem, *r, rtImport, 0, true);
}

TCodeStatus TNewProjectWizardModel::loadFileSource(TCheckTreeNode* node, bool link)
{
    auto* r = PrjItem(node);
    QFile f(r->FDir);
    QString text;
    if (f.open(QIODevice::ReadOnly)) {
        const QByteArray bytes = f.readAll();
        auto enc = QStringConverter::encodingForData(bytes);
        QStringDecoder dec(enc.value_or(QStringConverter::Utf8));
        text = dec.decode(bytes);
        if (!text.isEmpty() && text.at(0) == QChar(0xFEFF))
            text.remove(0, 1);
    }
    r->FSource = text.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
    if (!r->FSource.isEmpty() && r->FSource.last().isEmpty())
        r->FSource.removeLast();
    r->SourceLoaded = true;
    TCodeStatus cs = csNA;
    if (!r->FSource.isEmpty())
        cs = DetectCodeStatus(r->FSource) == csWrapped ? csWrapped : csOpen;
    if (IncludeImportComments) {
        const QString linked = link ? QStringLiteral(" ") + PickLangText(QStringLiteral("(linked)/(связан)/")) : QString();
        const QString header =
            PickLangTextFmt(QStringLiteral("-- Imported from text file %s\r\n-- File name: %s\r\n-- Import timestamp: %s/-- "
                                           "Импортировано из файла %s\r\n-- Имя файла: %s\r\n-- Дата и время импорта: %s"),
                            {linked, r->FDir, rtl::FormatDateTime(QStringLiteral("yyyy-mm-dd hh:nn:ss"), rtl::Now())});
        r->FSource = header.split(QStringLiteral("\r\n")) + r->FSource;
    }
    return cs;
}

// Asks whether a second copy of an item already in the tree goes in; false
// when the user aborts the whole run.
bool TNewProjectWizardModel::askAddCopy(TCheckTreeNode* dup, const QString& kind, const QString& name, TAddRun& run, bool& add)
{
    QStringList path;
    for (auto* a = dup->Parent(); a; a = a->Parent())
        path.prepend(a->Text());
    QString text = PickLangText(QStringLiteral(
        "The %s \"%s\" already exists in the folder\r\n\"%s\"\r\n\r\nAre you sure you want to add its copy?/%s \"%s\" "
        "уже существует в папке\r\n\"%s\"\r\n\r\nВы уверены что хотите добавить его копию?/"));
    for (const QString& v : {kind, name, path.join(QLatin1Char('\\'))})
        text.replace(text.indexOf(QLatin1String("%s")), 2, v);
    const int a = AppMessageDlg(text, mtWarning, btnSet(mbYes) | btnSet(mbNo) | btnSet(mbAbort) | btnSet(mbNoToAll) | btnSet(mbYesToAll));
    if (a == mrYesToAll)
        run.yesToAll = true;
    else if (a == mrNoToAll)
        run.noToAll = true;
    else if (a == mrAbort) {
        Broken = true;
        return false;
    }
    add = a == mrYes || a == mrYesToAll;
    return true;
}

void TNewProjectWizardModel::addFileTreeChildren(TCheckTreeNode* source, TCheckTreeNode* target, bool force, TAddRun& run)
{
    const TAddMode m = Settings.AddMode;
    const bool faf = m == amFoldersAndFiles, fo = m == amFilesOnly, co = m == amCheckedOnly;
    for (int i = 0; i < source->Count(); ++i) {
        if (Broken)
            break;
        auto* child = source->Child(i);
        auto* s = ShellItem(child);
        if (!s)
            continue;
        const TCheckBoxState st = child->CheckState();
        if (s->IsFolder) {
            const bool makeFolder = (st == cbChecked && (faf || co)) || (st == cbGrayed && faf) || (st == cbUnchecked && force && faf);
            TCheckTreeNode* into = target;
            if (makeFolder) {
                into = nullptr;
                for (int j = 0; j < target->Count(); ++j)
                    if (auto* r = PrjItem(target->Child(j)); r && r->FType == pitFolder && target->Child(j)->Text() == child->Text())
                        into = target->Child(j);
                if (!into) {
                    into = AddFolderNode(target, s->Path, isFileSystem);
                    ++Counters.ItemsAdded;
                    if (run.link)
                        linkAtAdd(into);
                    if (!run.firstAdded)
                        run.firstAdded = into;
                }
            }
            addFileTreeChildren(child, into, force || st == cbChecked, run);
            child->SetCheckState(cbUnchecked);
            child->Selected = false;
            continue;
        }
        const bool qualifies = st == cbChecked || (st != cbChecked && force && (faf || fo));
        if (!qualifies)
            continue;
        RememberRecentLocation(QFileInfo(s->Path).absolutePath());
        run.reached = true;
        bool add = true;
        if (auto* dup = findDuplicateFile(s->Path, target)) {
            if (run.yesToAll)
                add = true;
            else if (run.noToAll || Unattended)
                add = false;
            else {
                if (!askAddCopy(dup, PickLangText(QStringLiteral("File/Файл")).toLower(), fileNameOf(PrjItem(dup)->FDir), run, add))
                    break;
            }
            if (add) {
                auto* n = AddScriptNode(target, s->Path, isFileSystem, dup->Text());
                dup = n; // the copy keeps the caption of the node it duplicates
            }
            if (add) {
                TCheckTreeNode* n = target->LastChild();
                PrjItem(n)->CodeStatus = loadFileSource(n, run.link);
                ++Counters.ItemsAdded;
                if (run.link)
                    linkAtAdd(n);
                if (!run.firstAdded)
                    run.firstAdded = n;
            }
        } else {
            const QString ext = QFileInfo(s->Path).suffix().toUpper();
            auto* n = AddScriptNode(target, s->Path, isFileSystem, fileNameOf(s->Path));
            auto* r = PrjItem(n);
            try {
                if (ext == QLatin1String("FMB") || ext == QLatin1String("PLL")) {
                    r->CodeStatus = ext == QLatin1String("FMB") ? csForm : csPlsqlLib;
                    if (FormsHome.isEmpty()) {
                        n->Delete();
                        n = nullptr;
                        if (!run.skipAllForms && !Unattended) {
                            const int a = AppMessageDlgButtons(
                                PickLangText(QStringLiteral("Oracle Form or Library \"%s\" cannot be imported because Oracle "
                                                            "Forms Home is not specified in Preferences./Форма или библиотека "
                                                            "Oracle \"%s\" не может быть импортирована, т.к. не выбран Oracle "
                                                            "Forms Home в настройках./"))
                                    .replace(QLatin1String("%s"), s->Path),
                                mtWarning,
                                {PickLangText(QStringLiteral("Skip This Form/Library\tПропустить эту форму/библиотеку\t")),
                                 PickLangText(QStringLiteral("Skip All Forms/Libraries\tПропустить все формы/библиотеку\t")),
                                 PickLangText(QStringLiteral("Break Import/Прервать импорт/"))});
                            if (a == mrNo)
                                run.skipAllForms = true;
                            else if (a == mrOk)
                                Broken = true;
                        }
                    }
                } else {
                    r->CodeStatus = loadFileSource(n, run.link);
                    if (run.link)
                        linkAtAdd(n);
                }
            } catch (...) {
                if (n)
                    n->Delete();
                throw;
            }
            if (n) {
                if (!(Settings.IgnoreWrapped && r->CodeStatus == csWrapped))
                    ++Counters.ItemsAdded;
                if (!run.firstAdded)
                    run.firstAdded = n;
            }
        }
        child->SetCheckState(cbUnchecked);
        child->Selected = false;
        RecomputeAncestors(child);
    }
    source->SetCheckState(cbUnchecked);
    source->Selected = false;
    RecomputeAncestors(source);
}

void TNewProjectWizardModel::addSchemaTreeChildren(TCheckTreeNode* source, TCheckTreeNode* target, bool force, TAddRun& run)
{
    const TAddMode m = Settings.AddMode;
    const bool faf = m == amFoldersAndFiles, fo = m == amFilesOnly, co = m == amCheckedOnly;
    for (int i = 0; i < source->Count() && !Broken; ++i) {
        auto* child = source->Child(i);
        if (!SchemaTree->ItemCanBeProcessed(child))
            continue;
        auto* d = DictItem(child);
        const TCheckBoxState st = child->CheckState();
        if (!d) {
            addSchemaTreeChildren(child, target, force || st == cbChecked, run);
            continue;
        }
        if (IsFolderLikeKind(d->ItemType)) {
            if (st == cbChecked || st == cbGrayed || (force && (faf || fo)))
                SchemaTree->PopulateNode(child, false, true);
            const bool makeFolder = (st == cbChecked && (faf || co)) || (st == cbGrayed && faf) || (st == cbUnchecked && force && faf);
            TCheckTreeNode* into = target;
            if (makeFolder) {
                into = AddFolderNode(target, d->ItemName, isDatabase);
                PrjItem(into)->DBTreeItem = child;
                ++Counters.ItemsAdded;
                if (run.link)
                    linkAtAdd(into);
                if (!run.firstAdded)
                    run.firstAdded = into;
            }
            addSchemaTreeChildren(child, into, force || st == cbChecked, run);
            child->SetCheckState(cbUnchecked);
            child->Selected = false;
            continue;
        }
        if (!(st == cbChecked || (force && (faf || fo))))
            continue;
        run.reached = true;
        if (child->Parent())
            if (auto* pd = DictItem(child->Parent()))
                RememberRecentLocation(pd->FullName());
        bool add = true;
        TCheckTreeNode* dup = nullptr;
        for (auto* n : NewProjectTree.AllItems()) {
            auto* r = PrjItem(n);
            if (!r || r->FType != pitFile)
                continue;
            auto* od = DictItem(r->DBTreeItem);
            if ((od && sameName(od->OraUser, d->OraUser) && od->ItemType == d->ItemType && sameName(od->ItemName, d->ItemName)) ||
                (!od && sameName(fileNameOf(r->FDir), d->FullName()))) {
                dup = n;
                break;
            }
        }
        if (dup) {
            if (run.yesToAll)
                add = true;
            else if (run.noToAll || Unattended)
                add = false;
            else {
                if (!askAddCopy(dup, PickLangText(QStringLiteral("Object/Объект")).toLower(), d->OraUser + QLatin1Char('.') + d->ItemName, run, add))
                    break;
            }
        }
        if (add) {
            auto* n = AddScriptNode(target, d->FullName(), isDatabase, dup ? dup->Text() : d->FullName());
            auto* r = PrjItem(n);
            r->DBTreeItem = child;
            r->ConnectLeftItem(child);
            r->CodeStatus = d->CodeStatus;
            if (d->CodeStatus == csWrapped)
                n->Hint = QStringLiteral("Code of object ") + n->Text() + QStringLiteral(" is wrapped");
            ++Counters.ItemsAdded;
            if (run.link)
                linkAtAdd(n);
            if (!run.firstAdded)
                run.firstAdded = n;
        }
        child->SetCheckState(cbUnchecked);
        child->Selected = false;
    }
}

void TNewProjectWizardModel::AddSelection(int kind, bool link)
{
    if (kind == 2 && SchemaTree && Settings.AddMode == amCheckedOnly &&
        ((SchemaTree->gnode_Connection && SchemaTree->gnode_Connection->Checked()) ||
         (SchemaTree->gnode_AllSchemas && SchemaTree->gnode_AllSchemas->Checked())))
        AppMessageDlg(PickLangText(QStringLiteral("<html><p>The root database object tree node and the \"Schemas\" node will "
                                                  "not be imported to the project. You can import items only from the schema "
                                                  "level and below.</p>\t")),
                      mtWarning, mbOKOnly);
    if (!HasCheckedSources(kind))
        return;
    TCheckTreeNode* target = NewProjectTree.FocusedNode();
    while (target && !isContainerRecord(PrjItem(target)))
        target = target->Parent();
    if (!target)
        target = NewProjectTree.First();
    if (!target)
        return;
    TAddRun run;
    run.link = link;
    Broken = false;
    NewProjectTree.BeginUpdate();
    try {
        if (kind == 1) {
            for (int i = 0; i < FileTree.TopCount(); ++i)
                if (!FileTree.Top(i)->Hidden)
                    addFileTreeChildren(FileTree.Top(i), target, FileTree.Top(i)->Checked(), run);
        } else if (SchemaTree && SchemaTree->tvObjectsTree.First()) {
            auto* first = SchemaTree->tvObjectsTree.First();
            addSchemaTreeChildren(first, target, first->Checked(), run);
            first->SetCheckState(cbUnchecked);
        }
        target->Expanded = true;
        if (!run.reached)
            AppMessageDlg(PickLangText(QStringLiteral("The selected folders are empty. No file or database object has been "
                                                      "imported to the project./Выбранные папки пустые. Ни один файл или объект "
                                                      "не был импортирован в проект./")),
                          mtInformation, mbOKOnly);
        FModified = true;
    } catch (...) {
        NewProjectTree.DeselectAll();
        NewProjectTree.EndUpdate();
        throw;
    }
    NewProjectTree.DeselectAll();
    NewProjectTree.EndUpdate();
    if (run.firstAdded) {
        run.firstAdded->MakeVisible();
        NewProjectTree.SetFocusedNode(run.firstAdded);
    }
}

// ---- links ---------------------------------------------------------------------------------

void TNewProjectWizardModel::AssignSourceLink(TSQLItem& item, TPrjItem& record, TRefresh_Type type, rtl::TDateTime date, bool force)
{
    if (!force && (!record.ImportItem || record.ImportItem->RefreshStatus().SourceType == stNone))
        return;
    TRefreshStatus& st = item.RefreshStatus();
    auto folderFilter = [&] {
        if (record.FType == pitFolder)
            item.RefreshPref().ObjectFilter = prefText(QStringLiteral("eNewProjFileTypes.Text"), QStringLiteral("*.sql\r\n*.txt"));
    };
    auto dbLink = [&] {
        auto* d = DictItem(record.DBTreeItem);
        if (!d)
            return;
        if (SchemaTree && SchemaTree->Connection.session) {
            st.SourceConnection.ocUserName = SchemaTree->Connection.userName();
            st.SourceConnection.ocDatabase = SchemaTree->Connection.session->LogonDatabase();
            st.SourceConnection.ocShortDatabase = st.SourceConnection.ocDatabase;
        }
        st.SetOraObject(d->OraUser, d->ItemName, d->ItemType, record.FType == pitFolder || record.FType == pitRoot);
        auto* n = record.DBTreeItem;
        if (n->ColumnText.size() > 1 && n->ColumnText.value(0) != QLatin1String("0") && n->ColumnText.size() > 2 &&
            n->ColumnText[2] == QLatin1String("1"))
            item.RefreshPref().ObjectFilter = n->ColumnText[1];
    };
    switch (record.ImportSource) {
    case isFileSystem:
        st.SourceType = stFile;
        st.Refresh_Status = rsAdd;
        st.Refresh_Type = type;
        st.DateRefresh = date;
        st.SourcePath = record.FDir;
        if (record.FType != pitFile && !st.SourcePath.endsWith(QLatin1Char('/')))
            st.SourcePath += QLatin1Char('/');
        st.ScriptStatus = ssNone;
        st.SetNeedSave(true);
        folderFilter();
        break;
    case isDatabase:
        st.SourceType = stDB;
        st.Refresh_Status = rsAdd;
        st.Refresh_Type = type;
        st.DateRefresh = date;
        st.ScriptStatus = ssNone;
        st.SetNeedSave(true);
        dbLink();
        break;
    case isExistent:
        if (record.ImportItem && (record.PrjNodeState == nsDeleteLink || record.PrjNodeState == nsRelink)) {
            st.Assign(record.ImportItem->RefreshStatus());
            item.RefreshPref().Assign(record.ImportItem->RefreshPref());
            st.DateRefresh = date;
            st.SetNeedSave(true);
            if (st.SourceType == stFile) {
                st.ScriptStatus = ssNone;
                folderFilter();
            } else if (st.SourceType == stDB) {
                st.ScriptStatus = ssNone;
                dbLink();
            }
        }
        break;
    }
}

bool TNewProjectWizardModel::SameDBObject(const TOraObject& stored, const TOraDictItem& item, bool isFolder)
{
    return sameName(stored.ooObjectOwner, item.OraUser) && sameName(stored.ooObjectName, item.ItemName) &&
           stored.ooOraObjectType == item.ItemType && stored.ooIsFolder == isFolder;
}

TCheckTreeNode* TNewProjectWizardModel::FindMatchingSourceChild(TCheckTreeNode* left, TCheckTreeNode* wizardChild) const
{
    if (!left || !wizardChild)
        return nullptr;
    const QString name = StripBracketSuffix(wizardChild->Text());
    for (int i = 0; i < left->Count(); ++i) {
        auto* c = left->Child(i);
        if (ShellItem(c)) {
            if (sameName(c->Text(), name))
                return c;
        } else if (auto* d = DictItem(c)) {
            const QString obj = d->ItemName;
            // "PKG.pkb" matches PKG, never "XPKG" or "PKG2".
            if (sameName(obj, name) || (name.size() > obj.size() && name.at(obj.size()) == QLatin1Char('.') &&
                                        sameName(name.left(obj.size()), obj)))
                return c;
        }
    }
    return nullptr;
}

bool TNewProjectWizardModel::CheckLinkRules(TPrjItem& s, TCheckTreeNode* w, const QString& sourceCaption,
                                            const QString& nodeCaption, TLinkRun& run)
{
    auto* wr = PrjItem(w);
    const bool nodeFolder = isContainerRecord(wr);
    const bool sourceFolder = s.FType != pitFile;
    auto warn = [&](const QString& text) {
        if (!run.silent)
            AppMessageDlg(PickLangText(text).replace(QLatin1String("%s"), nodeCaption), mtWarning, mbOKOnly);
    };
    if (sourceFolder != nodeFolder) {
        if (s.ImportSource == isFileSystem)
            warn(nodeFolder ? QStringLiteral("A file is selected as a source object.\r\nThe project folder \"%s\" can be linked with a folder only./Вы выбрали скрипт в качестве удаленного источника.\r\nПапка проекта \"%s\" может быть связана только с удаленной папкой./")
                            : QStringLiteral("A folder is selected as a source object.\r\nThe project script \"%s\" can be linked with a file only./Вы выбрали папку в качестве удаленного источника.\r\nСкрипт проекта \"%s\" может быть связан только с удаленным скриптом./"));
        else
            warn(nodeFolder ? QStringLiteral("A DB object is selected as a source object.\r\nThe project folder \"%s\" can be linked with a DB schema or DB type location only./Вы выбрали объект БД в качестве удаленного источника.\r\nПапка проекта \"%s\" может быть связана только с удаленной папкой БД./")
                            : QStringLiteral("A DB location is selected as a source object.\r\nThe project script \"%s\" can be linked with a DB object only./Вы выбрали папку в качестве удаленного источника.\r\nСкрипт проекта \"%s\" может быть связан только с удаленным скриптом./"));
        return false;
    }
    TRefreshStatus& cur = wr->ImportItem->RefreshStatus();
    const bool linked = IsLinkedSourceType(cur.SourceType);
    bool needsQuestion = false;
    if (linked) {
        const bool fromFiles = s.ImportSource == isFileSystem;
        if (wr->ImportSource != isExistent)
            needsQuestion = (cur.SourceType == stFile) != fromFiles;
        else
            needsQuestion = (cur.SourceType == stFile && !fromFiles) || (cur.SourceType == stDB && s.ImportSource != isDatabase);
    }
    if (needsQuestion) {
        if (run.silent)
            return false;
        QString current = cur.SourceType == stFile ? cur.SourcePath
                                                   : OraObjectTypeToKeyword(cur.OraObject.ooOraObjectType) + QLatin1Char(' ') +
                                                         cur.OraObject.ooObjectOwner + QLatin1Char('.') + cur.OraObject.ooObjectName +
                                                         QLatin1Char('@') + cur.SourceConnection.ocDatabase;
        QString fresh = s.FDir;
        if (auto* d = DictItem(s.DBTreeItem))
            fresh = d->StrType + QLatin1Char(' ') + d->OraUser + QLatin1Char('.') + d->ItemName + QLatin1Char('@') +
                    (SchemaTree && SchemaTree->Connection.session ? SchemaTree->Connection.session->DisplayDatabaseName() : QString());
        auto fill = [&](QString t) {
            for (const QString& v : {nodeCaption, current, fresh})
                if (int p = int(t.indexOf(QLatin1String("%s"))); p >= 0)
                    t.replace(p, 2, v);
            return t;
        };
        if (!nodeFolder) {
            const QString t = fill(PickLangText(QStringLiteral("Project script \"%s\" is already linked.\r\nAre you sure you want to replace the link?\r\n\r\nThe current link: %s\r\nNew link: %s/Скрипт проекта \"%s\" уже связан.\r\nВы уверены, что хотите заменить связь?/\r\n\r\nТекущая связь: %s\r\nНовая связь: %s")));
            if (AppMessageDlg(t, mtConfirmation, mbYesNo) != mrYes)
                return false;
        } else if (run.asking) {
            const QString t = fill(PickLangText(QStringLiteral("The project folder \"%s\" is already linked.\r\nAre you sure you want to replace the link?\r\n\r\nThe current link: %s\r\nNew link: %s/Папка проекта \"%s\" уже связана.\r\nВы уверены, что хотите заменить связь?/\r\n\r\nТекущая связь: %s\r\nНовая сзязь: %s")));
            const int a = AppMessageDlg(t, mtConfirmation, mbYesNoCancel | btnSet(mbNoToAll) | btnSet(mbYesToAll));
            if (a == mrYesToAll)
                run.asking = false;
            else if (a == mrNoToAll) {
                run.asking = false;
                run.noToAll = true;
                return false;
            } else if (a == mrCancel) {
                run.cancelled = true;
                return false;
            } else if (a != mrYes)
                return false;
        } else if (run.noToAll) {
            return false;
        }
    }
    // The same source as the stored link (also after a relink in this run).
    if (linked) {
        bool same = false;
        auto norm = [](QString p) {
            while (p.size() > 1 && p.endsWith(QLatin1Char('/')))
                p.chop(1);
            return p.toUpper();
        };
        if (s.ImportSource == isFileSystem && cur.SourceType == stFile)
            same = norm(s.FDir) == norm(cur.SourcePath);
        else if (s.ImportSource == isDatabase && cur.SourceType == stDB) {
            if (s.DBTreeItem && s.DBTreeItem == wr->DBTreeItem)
                same = true;
            else if (auto* d = DictItem(s.DBTreeItem))
                same = SameDBObject(cur.OraObject, *d, s.FType != pitFile);
        }
        if (same) {
            if (!run.silent) {
                QString t = PickLangText(nodeFolder ? QStringLiteral("The project folder \"%s\" is already linked to \"%s\"/Папка проекта \"%s\" уже связана с \"%s\"/")
                                                    : QStringLiteral("The project script \"%s\" is already linked to \"%s\"/Скрипт проекта \"%s\" уже связан с \"%s\"/"));
                t.replace(t.indexOf(QLatin1String("%s")), 2, nodeCaption);
                t.replace(t.indexOf(QLatin1String("%s")), 2, sourceCaption);
                AppMessageDlg(t, mtWarning, mbOKOnly);
            }
            return false;
        }
    }
    return true;
}

bool TNewProjectWizardModel::linkPair(TCheckTreeNode* left, TCheckTreeNode* w, TLinkRun& run)
{
    auto* wr = PrjItem(w);
    if (!left || !w || !wr || !wr->ImportItem || (!ShellItem(left) && !DictItem(left)))
        return false;
    TPrjItem s;
    if (auto* sh = ShellItem(left)) {
        s.FType = sh->IsFolder ? pitFolder : pitFile;
        s.FDir = sh->Path;
        s.ImportSource = isFileSystem;
    } else {
        auto* d = DictItem(left);
        s.FType = IsFolderLikeKind(d->ItemType) ? pitFolder : pitFile;
        s.FDir = s.FType == pitFolder ? d->ItemName : d->FullName();
        s.ImportSource = isDatabase;
        s.DBTreeItem = left;
    }
    s.ImportItem = std::make_unique<TSQLItem>(nullptr, nullptr, s.FType == pitFile ? itSQLFile : itFolder);
    if (!CheckLinkRules(s, w, left->Text(), w->Text(), run)) {
        if (wr->RealProjItem && wr->RealProjItem->Data()) {
            wr->ImportItem->RefreshStatus().Assign(wr->RealProjItem->Data()->RefreshStatus());
            wr->PrjNodeState = nsAdd;
        }
        return false;
    }
    wr->DisconnectLeftItem();
    if (s.ImportSource == isDatabase)
        wr->DBTreeItem = left;
    const TImportSource keep = wr->ImportSource;
    const QString keepDir = wr->FDir;
    wr->ImportSource = s.ImportSource;
    wr->FDir = s.FDir;
    AssignSourceLink(*wr->ImportItem, *wr, rtManualRelink, 0, true);
    if (keep == isExistent) {
        wr->ImportSource = isExistent;
        if (s.ImportSource == isDatabase)
            wr->FDir = keepDir;
    }
    wr->SourceLoaded = false;
    ++(isContainerRecord(wr) ? run.folders : run.scripts);
    ++run.pairs;
    if (!(wr->ImportSource != isExistent && wr->PrjNodeState == nsAdd))
        wr->PrjNodeState = nsRelink;
    wr->ConnectLeftItem(left);
    return true;
}

void TNewProjectWizardModel::linkWithChildren(TCheckTreeNode* left, TCheckTreeNode* w, TLinkRun& run)
{
    if (!left || !w)
        return;
    if (!linkPair(left, w, run) || run.cancelled)
        return;
    FModified = true;
    const bool leftContainer = (ShellItem(left) && ShellItem(left)->IsFolder) || (DictItem(left) && IsFolderLikeKind(DictItem(left)->ItemType));
    if (!run.childrenAsked && w->HasChildren() && leftContainer) {
        run.childrenAsked = true;
        run.silent = true;
        const QString q = PickLangText(QStringLiteral("Do you want to link all child items of the folder \"%s\" with matching names as well?/Вы хотите связать все дочерние элементы папки \"%s\" с такиме же именами?/"));
        if (AppMessageDlg(QString(q).replace(QLatin1String("%s"), w->Text()), mtConfirmation, mbYesNo) != mrYes)
            return;
    } else if (!run.childrenAsked || !leftContainer) {
        return;
    }
    if (DictItem(left) && SchemaTree)
        SchemaTree->PopulateNode(left, false, false);
    for (int i = 0; i < w->Count() && !run.cancelled; ++i)
        linkWithChildren(FindMatchingSourceChild(left, w->Child(i)), w->Child(i), run);
}

bool TNewProjectWizardModel::LinkSelection(TCheckTreeNode* left, TCheckTreeNode* node)
{
    TLinkRun run;
    auto* wr = PrjItem(node);
    run.wasLinked = wr && wr->ImportItem && IsLinkedSourceType(wr->ImportItem->RefreshStatus().SourceType);
    linkWithChildren(left, node, run);
    if (run.pairs > 0) {
        QString report = PickLangText(QStringLiteral("<html><p>Changes performed in the current project:</p>\t")) + QStringLiteral("<ul>");
        auto line = [&](int n, const char* one, const char* many) {
            if (n > 0)
                report += PickLangText(QString::fromUtf8(n == 1 ? one : many)).replace(QLatin1String("%d"), QString::number(n));
        };
        if (run.wasLinked) {
            line(run.folders, "<li>1 item relinked</li>\t", "<li>%d items relinked</li>\t");
            line(run.scripts, "<li>1 item relinked</li>\t", "<li>%d items relinked</li>\t");
        } else {
            line(run.folders, "<li>1 folder updated and linked</li>\t", "<li>%d folders updated and linked</li>\t");
            line(run.scripts, "<li>1 item updated and linked to its source</li>\t", "<li>%d items updated and linked to their sources</li>\t");
        }
        AppMessageDlg(report + QStringLiteral("</ul>"), mtInformation, mbOKOnly);
    }
    return run.pairs > 0;
}

void TNewProjectWizardModel::UndoLinkChanges(TCheckTreeNode* node)
{
    auto* r = PrjItem(node);
    // A node added in this run has no stored link to go back to.
    if (!r || !r->RealProjItem || !r->RealProjItem->Data() || !r->ImportItem)
        return;
    r->DisconnectLeftItem();
    r->ImportItem->RefreshStatus().Assign(r->RealProjItem->Data()->RefreshStatus());
    r->PrjNodeState = nsNone;
}

void TNewProjectWizardModel::ValidateLink(TCheckTreeNode* node)
{
    auto* r = PrjItem(node);
    if (!r || !r->ImportItem || !IsLinkedSourceType(r->ImportItem->RefreshStatus().SourceType))
        return; // nothing to validate on an unlinked node
    TRefreshStatus& st = r->ImportItem->RefreshStatus();
    if (st.SourceType == stFile && !QFileInfo::exists(st.SourcePath))
        st.Refresh_Status = rsDel;
}

void TNewProjectWizardModel::UnlinkItem(TCheckTreeNode* node)
{
    auto* r = PrjItem(node);
    if (!r || !r->ImportItem || !IsLinkedSourceType(r->ImportItem->RefreshStatus().SourceType))
        return;
    r->DisconnectLeftItem();
    TRefreshStatus& st = r->ImportItem->RefreshStatus();
    st.SourceType = r->RealProjItem ? stDelete : stNone;
    st.Refresh_Type = rtManualRelink;
    if (r->RealProjItem)
        r->PrjNodeState = nsDeleteLink;
}

// ---- creating the project --------------------------------------------------------------------

void TNewProjectWizardModel::importWizardItems(TCheckTreeNode* wizardParent, TProjectTreeItem* projectParent, TMySQLTree& project)
{
    const rtl::TDateTime now = rtl::Now();
    for (int i = 0; i < wizardParent->Count(); ++i) {
        if (Broken)
            break;
        auto* child = wizardParent->Child(i);
        auto* r = PrjItem(child);
        if (!r)
            continue;
        if (r->FType == pitFolder) {
            TProjectTreeItem* node = projectParent->AddChild(child->Text());
            auto* item = new TSQLItem(node, &project, itFolder);
            TMySQLTree::UpdateProjectTreeItemDisplay(node);
            item->UpdateItemInProjectDB();
            AssignSourceLink(*item, *r, rtImport, now, false);
            if (r->ImportItem && IsLinkedSourceType(item->RefreshStatus().SourceType))
                ++Counters.ImportedAndLinked;
            item->UpdateItemInProjectDB();
            r->RealProjItem = node;
            ++Counters.FoldersCreated;
            importWizardItems(child, node, project);
            continue;
        }
        if (Settings.IgnoreWrapped && r->CodeStatus == csWrapped)
            continue;
        r->RealProjItem = importScript(child, projectParent, project, now);
    }
}

QString TNewProjectWizardModel::CreateProject(const QString& folderIn, TPreferencesRec* prefs)
{
    auto* root = Root();
    if (!root)
        throw rtl::Exception(QStringLiteral("The project tree is empty"));
    QString folder = QDir::cleanPath(QFileInfo(folderIn).absoluteFilePath());
    if (folder.trimmed().isEmpty()) {
        AppMessageDlg(PickLangText(QStringLiteral("You have to specify a New Project Path\t")), mtError, mbOKOnly);
        return {};
    }
    const QString name = root->Text();
    const QString finalFile = folder + QLatin1Char('/') + name + QStringLiteral(".tpj");
    const QString finalWork = folder + QLatin1Char('/') + name;
    // Built beside the target and moved in only once it is saved: a failed
    // creation leaves an existing project of that name as it was.
    QDir().mkpath(folder);
    QTemporaryDir staging(folder + QStringLiteral("/.") + name + QStringLiteral(".new-XXXXXX"));
    if (!staging.isValid())
        throw rtl::EFileError(QStringLiteral("Cannot create a folder in %1").arg(folder));
    const QString stagedFile = staging.path() + QLatin1Char('/') + name + QStringLiteral(".tpj");
    {
        TMySQLTree project(staging.path() + QLatin1Char('/'), prefs);
        if (!project.CreateNew(stagedFile))
            throw rtl::EFileError(QStringLiteral("Cannot create the project %1").arg(finalFile));
        TProjectTreeView* view = project.TreeView();
        TProjectTreeItem* top = view->TopCount() > 0 ? view->Top(0) : view->AddItem(nullptr, name);
        if (!top->Data())
            new TSQLItem(top, &project, itProject);
        top->Text = name;
        if (auto* r = PrjItem(root); r && top->Data())
            AssignSourceLink(*top->Data(), *r, rtImport, rtl::Now(), false);
        Broken = false;
        // The new-project wizard never keeps the import debug log.
        Forms->BeginRun(project, false);
        try {
            importWizardItems(root, top, project);
        } catch (...) {
            Forms->EndRun();
            throw;
        }
        Forms->EndRun();
        project.SetProjectModifiedFlag(true);
        project.Save();
        for (auto* n : NewProjectTree.AllItems())
            if (auto* r = PrjItem(n))
                r->RealProjItem = nullptr;
        project.CloseProject();
    }
    if (QFileInfo::exists(finalFile) && !QFile::remove(finalFile))
        throw rtl::EFileError(QStringLiteral("Cannot replace the project %1").arg(finalFile));
    if (QFileInfo(finalWork).isDir())
        QDir(finalWork).removeRecursively();
    if (!QFile::rename(stagedFile, finalFile))
        throw rtl::EFileError(QStringLiteral("Cannot move the project to %1").arg(finalFile));
    const QString stagedWork = staging.path() + QLatin1Char('/') + name;
    if (QFileInfo(stagedWork).isDir() && !QDir().rename(stagedWork, finalWork))
        throw rtl::EFileError(QStringLiteral("Cannot move the project folder to %1").arg(finalWork));
    return finalFile;
}

} // namespace tw

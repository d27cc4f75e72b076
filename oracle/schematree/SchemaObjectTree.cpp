#include "oracle/schematree/SchemaObjectTree.h"

#include "app/ProgramSettings.h"
#include "app/QkIniFile.h"
#include "app/SettingsHelpers.h"
#include "common/AppMessages.h"
#include "common/LangText.h"
#include "common/OraSystemSchemas.h"
#include "oracle/OracleSession.h"
#include "platform/rtl/Exception.h"

#include <QElapsedTimer>
#include <exception>
#include <memory>

namespace tw {

namespace {

const char* const kFolderCaptions[] = {"Procedures", "Functions", "Packages", "Package Bodies",
                                       "Types",      "Type Bodies", "Triggers"};

bool rememberFilters()
{
    try {
        return AppRegistryOptionChecked(QStringLiteral("RememberDBFolderFilter"));
    } catch (const std::exception&) {
        return false;
    }
}

bool prefChecked(const QString& name, bool def)
{
    try {
        return AppRegistryOptionChecked(name);
    } catch (const std::exception&) {
        return def;
    }
}

bool sameText(const QString& a, const QString& b) { return a.toUpper() == b.toUpper(); }

bool isFolderKind(TOraObjectType t) { return t >= otProcedures && t <= otTriggers; }

// Splits a stored filter value: the switch character, then the text.
void applyStoredFilter(TCheckTreeNode* n, const QString& v)
{
    if (v.isEmpty())
        return;
    n->ColumnText[2] = v.left(1);
    n->ColumnText[1] = v.mid(1);
}

struct UpdateLock {
    explicit UpdateLock(TCheckTree& t, bool on = true) : tree(t), active(on)
    {
        if (active)
            tree.BeginUpdate();
    }
    ~UpdateLock()
    {
        if (active)
            tree.EndUpdate();
    }
    TCheckTree& tree;
    bool active;
};

} // namespace

// ---- connection -------------------------------------------------------------

bool TSchemaTreeConnection::connected() const { return session && session->Connected(); }

QString TSchemaTreeConnection::userName() const { return session ? session->LogonUsername() : QString(); }

StoredSourceContext TSchemaTreeConnection::context() const
{
    StoredSourceContext c;
    c.session = session;
    c.version = version;
    c.prefix = prefix;
    return c;
}

// ---- life cycle -------------------------------------------------------------

TSchemaObjectTree::TSchemaObjectTree()
{
    FRecentFolders.ListType = mltUndefined;
    tvObjectsTree.OnExpanding = [this](TCheckTreeNode* n, bool& can) { tvObjectsTreeItemExpanding(n, can); };
    tvObjectsTree.OnItemFocused = [this](TCheckTreeNode*) {
        if (OnItemFocused)
            OnItemFocused(&tvObjectsTree);
    };
    LoadRecentFilters();
}

TSchemaObjectTree::~TSchemaObjectTree()
{
    try {
        SaveRecentFilters();
    } catch (const std::exception& e) {
        WriteAppLogClass(QStringLiteral("TFDBSchemaObjectTree"), QString::fromUtf8(e.what()), false);
    }
    DBTreeInitialized = false;
}

void TSchemaObjectTree::Initialize()
{
    DBTreeInitialized = false;
    Progress.label.clear();
    Progress.timeLabel.clear();
    ClearProgressControls();
    GlobalTreeActionIsRunning = false;
    ObjectTreeIsBroken = false;
    FDisableCount = 0;
}

QString TSchemaObjectTree::settingsFile() const
{
    return SettingsFileName.isEmpty() ? WorkspaceTempFolder + QStringLiteral("Workspace.ini") : SettingsFileName;
}

QString TSchemaObjectTree::schemaFilterKey(const QString& schema) const
{
    return kFiltersKey + QLatin1Char('\\') + Connection.connectionString + QLatin1Char('\\') + schema;
}

void TSchemaObjectTree::pump()
{
    if (ProcessMessages)
        ProcessMessages();
}

void TSchemaObjectTree::progressChanged()
{
    if (OnProgressChanged)
        OnProgressChanged();
}

qint64 TSchemaObjectTree::tick() const
{
    static QElapsedTimer t;
    if (!t.isValid())
        t.start();
    return t.elapsed() + 1000; // the first refresh comes at once
}

void TSchemaObjectTree::InitializeDBTree()
{
    if (DBTreeInitialized)
        return;
    UpdateLock lock(tvObjectsTree);
    Progress.showPercent = false;
    Progress.showUserText = false;
    FRecentFolders.RootKey = kRecentDBFoldersKey + Connection.connectionString;
    FRecentFolders.LoadFromReg();
    FRecentFolders.FillComboBox();
    BuildTreeTop();
    for (int i = 0; i < tvObjectsTree.TopCount(); ++i)
        tvObjectsTree.Top(i)->Collapse(true);
    ApplyPreferences(true);
    if (prefChecked(QStringLiteral("ExpandConnectedSchema"), false)) {
        ExpandConnectedSchema();
    } else if (gnode_AllSchemas) {
        gnode_AllSchemas->Expand(false);
        if (auto* s = FindSchemaNode(Connection.userName())) {
            tvObjectsTree.SetFocusedNode(s);
            tvObjectsTree.SetSelectedNode(s);
        }
    }
    DBTreeInitialized = true;
}

void TSchemaObjectTree::ClearObjectTree()
{
    SaveSchemaFilters();
    gnode_Connection = gnode_AllSchemas = nullptr;
    DBTreeInitialized = false;
    ClearProgressControls();
    Progress.clearTimerRunning = false;
    Progress.showPercent = Progress.showUserText = false;
    Progress.userText.clear();
    UpdateLock lock(tvObjectsTree);
    tvObjectsTree.FilteredVisibility = false;
    tvObjectsTree.Clear();
    FSystemSchemasList.clear();
    FSampleSchemasList.clear();
}

TOraDictItem* TSchemaObjectTree::NewDictItem(TCheckTreeNode* node, TOraObjectType kind, const QString& name)
{
    auto* d = new TOraDictItem(node);
    d->SetName(name);
    d->ItemType = kind;
    d->DBSchemaObjectTree = this;
    if (node)
        node->SetData(d);
    return d;
}

void TSchemaObjectTree::InitFilterColumns(TCheckTreeNode* node)
{
    node->ColumnText = QStringList{QString(), QString(), QStringLiteral("0")};
}

void TSchemaObjectTree::BuildTreeTop()
{
    const int oldMax = Progress.max;
    Progress.label = QStringLiteral("Building object tree structure...");
    progressChanged();
    pump();
    tvObjectsTree.Clear();
    gnode_Connection = gnode_AllSchemas = nullptr;
    FSystemSchemasList.clear();
    FSampleSchemasList.clear();
    {
        UpdateLock lock(tvObjectsTree);
        gnode_Connection = tvObjectsTree.AddItem(nullptr, Connection.connectionString);
        gnode_Connection->ForceButtons = true;
        auto* d = NewDictItem(gnode_Connection, otConnection, Connection.connectionString);
        d->StrType = QStringLiteral("connection");
        d->OraUser = Connection.userName();
        gnode_AllSchemas = gnode_Connection->AddChild(QStringLiteral("Schemas"));
        gnode_AllSchemas->ForceButtons = true;
    }
    gnode_Connection->Expanded = true;
    gnode_AllSchemas->Expand(false);
    Progress.max = oldMax;
    Progress.position = 0;
    Progress.label.clear();
    progressChanged();
    pump();
}

// ---- loading ---------------------------------------------------------------

bool TSchemaObjectTree::PopulateNodeEx(TCheckTreeNode* node, bool validate, bool bracket, bool showProgress)
{
    if (!node)
        return false;
    auto* item = DictItem(node);
    if (gnode_AllSchemas && node->Parent() == gnode_AllSchemas && !ItemCanBeProcessed(node)) {
        node->SetCheckState(cbUnchecked);
        return node->HasChildren();
    }
    bool loaded = false;
    if (!node->HasChildren() || validate) {
        if (node == gnode_AllSchemas) {
            LoadSchemas(node, validate);
            loaded = true;
        } else if (gnode_AllSchemas && node->Parent() == gnode_AllSchemas) {
            AddTypeFolders(node, StripBracketSuffix(node->Text()), validate);
            loaded = true;
        } else if (gnode_AllSchemas && node->Parent() && node->Parent()->Parent() == gnode_AllSchemas && item) {
            LoadFolder(node->Parent(), node, validate, bracket, showProgress);
            loaded = true;
        } else if (validate && node == gnode_Connection && gnode_AllSchemas) {
            LoadSchemas(gnode_AllSchemas, true);
            loaded = true;
        }
    }
    if (loaded && !validate && node->Checked())
        SetNodeText(node);
    return node->HasChildren();
}

void TSchemaObjectTree::LoadSchemas(TCheckTreeNode* schemas, bool validate)
{
    UpdateLock lock(tvObjectsTree);
    FSystemSchemasList.clear();
    FSampleSchemasList.clear();
    auto q = Connection.session->NewQuery();
    BuildUserListSQL(*q, Connection.version, false);
    q->Execute();
    std::unique_ptr<TQkIniFile> ini;
    if (rememberFilters())
        ini = std::make_unique<TQkIniFile>(settingsFile());
    const QString user = Connection.userName();
    for (; !q->Eof(); q->Next()) {
        const QString name = q->FieldAsString(QStringLiteral("USERNAME"));
        if (validate && MarkChildPresent(schemas, name))
            continue;
        auto* node = schemas->AddChild(name);
        if (!sameText(name, user)) {
            if (OraSystemSchemas().SystemContains(name))
                FSystemSchemasList << node;
            else if (OraSystemSchemas().DemoContains(name))
                FSampleSchemasList << node;
        }
        InitFilterColumns(node);
        if (ini)
            applyStoredFilter(node, ini->ReadString(schemaFilterKey(name), QStringLiteral("SchemaFilter"), QString()));
        MarkChildOfSaveFolder(schemas, node);
        node->ForceButtons = true;
        auto* d = NewDictItem(node, otSchema, name);
        d->OraUser = user;
        d->StrType = QStringLiteral("schema");
        if (validate && !jobNew())
            d->SetExtNodeType(etNew);
        UpdateNodeColors(node, QStringLiteral("\t"));
    }
    if (ini)
        ini->SetNotNeedUpdate(true);
    SetNodeText(schemas);
}

void TSchemaObjectTree::AddTypeFolders(TCheckTreeNode* schema, const QString& schemaName, bool validate)
{
    if (schema->HasChildren() && !validate)
        return;
    std::unique_ptr<TQkIniFile> ini;
    if (rememberFilters()) {
        ini = std::make_unique<TQkIniFile>(settingsFile());
        ini->SetNotNeedUpdate(true);
    }
    auto* sd = DictItem(schema);
    for (int i = 0; i < 7; ++i) {
        const QString caption = QString::fromLatin1(kFolderCaptions[i]);
        if (validate && MarkChildPresent(schema, caption))
            continue;
        auto* f = schema->AddChild(caption);
        InitFilterColumns(f);
        if (ini)
            applyStoredFilter(f, ini->ReadString(schemaFilterKey(schemaName), caption, QString()));
        MarkChildOfSaveFolder(schema, f);
        auto* d = NewDictItem(f, TOraObjectType(otProcedures + i), caption);
        d->OraUser = schemaName;
        d->StrType = caption.toUpper();
        f->ForceButtons = true;
        if (validate && !jobNew())
            d->SetExtNodeType(etNew);
        else if (sd)
            d->SetExtNodeType(sd->ExtNodeType());
        UpdateNodeColors(f, QStringLiteral("\t"));
    }
    refreshFolderCaption(schema);
}

void TSchemaObjectTree::refreshFolderCaption(TCheckTreeNode* n)
{
    auto* d = DictItem(n);
    if (!d || !d->IsSaveFolder())
        SetNodeText(n);
    else if (n->Checked())
        n->SetText(StripBracketSuffix(n->Text()) + QStringLiteral(" [") + PickLangText(kIncludesAllNested) + QLatin1Char(']'));
    else
        n->SetText(StripBracketSuffix(n->Text()));
}

int TSchemaObjectTree::lineCount(const StoredSourceContext& ctx, bool users, const QString& owner, const QString& type)
{
    auto q = Connection.session->NewQuery();
    if (users)
        BuildUserListSQL(*q, ctx.version, true);
    else
        BuildObjectListSQL(*q, ctx, owner, type, QString(), true);
    q->Execute();
    return q->Eof() ? 0 : q->FieldAsInteger(QStringLiteral("LINE_COUNT"));
}

void TSchemaObjectTree::LoadFolder(TCheckTreeNode* schema, TCheckTreeNode* folder, bool validate, bool bracket,
                                   bool showProgress)
{
    auto* fd = DictItem(folder);
    if (!fd)
        return;
    const StoredSourceContext ctx = Connection.context();
    int count = 0;
    {
        auto q = Connection.session->NewQuery();
        BuildObjectListSQL(*q, ctx, fd->OraUser, OraObjectTypeToKeyword(fd->ItemType), GetFolderFilter(folder), true);
        q->Execute();
        count = q->Eof() ? 0 : q->FieldAsInteger(QStringLiteral("LINE_COUNT"));
    }
    for (int i = 0; i < folder->Count(); ++i)
        if (auto* d = DictItem(folder->Child(i)))
            d->IsPresentInDB = false;
    if (count <= 0) {
        handleAbsentChildren(folder);
        folder->ForceButtons = false;
        tvObjectsTree.NotifyChanged(false);
        return;
    }
    if (showProgress) {
        Progress.max = count;
        Progress.position = 0;
        Progress.label = StripBracketSuffix(folder->Text()) + QStringLiteral(" list retrieving... [0 of ") +
                         QString::number(count) + QLatin1Char(']');
        progressChanged();
        pump();
    }
    LoadFolderObjects(folder, count, validate, bracket, showProgress);
    // A break leaves what was not read as it was: nothing counts as gone.
    if (!ObjectTreeIsBroken)
        handleAbsentChildren(folder);
}

void TSchemaObjectTree::LoadFolderObjects(TCheckTreeNode* folder, int total, bool validate, bool bracket,
                                          bool showProgress)
{
    auto* fd = DictItem(folder);
    const StoredSourceContext ctx = Connection.context();
    const QString keyword = OraObjectTypeToKeyword(fd->ItemType);
    const TOraObjectType kind = FolderTypeToObjectType(fd->ItemType);
    auto q = Connection.session->NewQuery();
    BuildObjectListSQL(*q, ctx, fd->OraUser, keyword, GetFolderFilter(folder), false);
    q->Execute();
    std::vector<std::unique_ptr<TOraDictItem>> pending;
    int n = 0;
    auto showAt = [&](int pos) {
        if (!showProgress)
            return;
        Progress.position = pos;
        Progress.label = StripBracketSuffix(folder->Parent()->Text()) + QLatin1Char(' ') + folder->Text().toLower() +
                         QStringLiteral(" retrieving... [") + QString::number(pos) + QStringLiteral(" of ") +
                         QString::number(total) + QLatin1Char(']');
        progressChanged();
    };
    for (; !q->Eof(); q->Next()) {
        auto item = std::make_unique<TOraDictItem>();
        item->DBSchemaObjectTree = this;
        item->ItemType = kind;
        item->SetName(q->FieldAsString(QStringLiteral("NAME")));
        item->OraUser = q->FieldAsString(QStringLiteral("OWNER"));
        item->StrType = keyword;
        item->IsInvalid = q->FieldAsString(QStringLiteral("STATUS")) == QLatin1String("INVALID");
        if (kind >= otProcedure && kind <= otTypeBody) {
            QStringList lines;
            ReadTriggerTexts(ctx, item->OraUser, keyword, item->ItemName, lines, true);
            item->CodeStatus = DetectCodeStatus(lines);
        }
        if (!validate || !MarkChildPresent(folder, item->ItemName)) {
            pending.push_back(std::move(item));
            ++n;
        }
        if (tick() - FLastUpdate > 100) {
            showAt(n);
            pump();
            FLastUpdate = tick();
        }
        if (ObjectTreeIsBroken)
            return;
    }
    showAt(n);
    {
        UpdateLock lock(tvObjectsTree, bracket);
        for (auto& p : pending) {
            auto* node = folder->AddChild(p->ItemName);
            TOraDictItem* d = p.release();
            node->SetData(d);
            d->TreeItem = node;
            MarkChildOfSaveFolder(folder, node);
            if (validate && !jobNew())
                d->SetExtNodeType(etNew);
            else
                d->SetExtNodeType(fd->ExtNodeType());
            d->IsPresentInDB = true;
            UpdateNodeColors(node, QStringLiteral("\t"));
        }
    }
    // Kept as the stored lists have it: the rows added plus the children after adding.
    n += folder->Count();
    fd->AuxCount1 = n;
    refreshFolderCaption(folder);
}

void TSchemaObjectTree::handleAbsentChildren(TCheckTreeNode* folder)
{
    for (int i = folder->Count() - 1; i >= 0; --i) {
        auto* c = folder->Child(i);
        auto* d = DictItem(c);
        if (!d)
            continue;
        if (!d->IsPresentInDB) {
            if (d->IsSavedToJob)
                d->SetExtNodeType(etSavedAbsent);
            else
                c->Delete();
        } else if (d->ExtNodeType() == etSavedAbsent) {
            d->SetExtNodeType(etNone);
        }
    }
}

void TSchemaObjectTree::LoadSchemaObjects(TCheckTreeNode* schema, bool bracket, bool showProgress)
{
    AddTypeFolders(schema, StripBracketSuffix(schema->Text()), false);
    FLastUpdate = tick();
    if (!GlobalTreeActionIsRunning)
        StartTreeProgress();
    for (int i = 0; i < schema->Count(); ++i) {
        LoadFolder(schema, schema->Child(i), false, bracket, showProgress);
        if (ObjectTreeIsBroken && schema->Checked()) {
            for (int j = i; j < schema->Count(); ++j) {
                auto* f = schema->Child(j);
                f->SetCheckState(cbUnchecked);
                if (auto* d = DictItem(f))
                    d->SetIsSaveFolder(false);
                f->DeleteChildren();
                f->Expanded = false;
                f->ForceButtons = true;
            }
            break;
        }
    }
    pump();
}

void TSchemaObjectTree::LoadSchemaIfEmpty(TCheckTreeNode* node, bool bracket)
{
    auto* d = DictItem(node);
    if (d && d->ItemType == otSchema && !node->HasChildren())
        LoadSchemaObjects(node, bracket, true);
}

void TSchemaObjectTree::tvObjectsTreeItemExpanding(TCheckTreeNode* item, bool& canProcess)
{
    expandingImpl(item, canProcess, 0);
}

void TSchemaObjectTree::expandingImpl(TCheckTreeNode* item, bool& canProcess, int attempt)
{
    tvObjectsTree.SetSelectedNode(item);
    const bool heavy = (!item->HasChildren() && item->ForceButtons) || item == gnode_Connection || item == gnode_AllSchemas;
    if (!GlobalTreeActionIsRunning && heavy) {
        StartTreeProgress();
        ObjectTreeStarted = Now ? Now() : QDateTime::currentDateTime();
        DisableTree();
    }
    bool retried = false;
    try {
        PopulateNodeEx(item, false, true, true);
    } catch (const std::exception&) {
        // A handler that cannot restore the session must not make the
        // expansion retry for ever: one retry per expansion.
        if (OnErrorConnect && attempt == 0) {
            OnErrorConnect(this);
            expandingImpl(item, canProcess, attempt + 1);
            retried = true;
        }
    }
    if (!retried && ObjectTreeIsBroken)
        canProcess = false;
    if (!GlobalTreeActionIsRunning) {
        ObjectTreeIsBroken = false;
        if (heavy) {
            showFinished();
            SetNodeText(gnode_Connection);
            EnableTree();
        }
    }
}

void TSchemaObjectTree::ExpandingForWalk(TCheckTreeNode* item, bool& canProcess)
{
    if (!Connection.connected())
        return;
    PopulateNodeEx(item, false, false, true);
    if (ObjectTreeIsBroken)
        canProcess = false;
}

// ---- node queries -----------------------------------------------------------

bool TSchemaObjectTree::ItemCanBeProcessed(const TCheckTreeNode* item) const
{
    auto* n = const_cast<TCheckTreeNode*>(item);
    if (HideSystemSchemasAction && FSystemSchemasList.contains(n))
        return false;
    if (HideSampleSchemasAction && FSampleSchemasList.contains(n))
        return false;
    return true;
}

TCheckTreeNode* TSchemaObjectTree::FindSchemaNode(const QString& name) const
{
    if (!gnode_AllSchemas)
        return nullptr;
    for (int i = 0; i < gnode_AllSchemas->Count(); ++i) {
        auto* c = gnode_AllSchemas->Child(i);
        if (auto* d = DictItem(c); d && sameText(d->ItemName, name))
            return c;
    }
    return nullptr;
}

bool TSchemaObjectTree::MarkChildPresent(TCheckTreeNode* node, const QString& name)
{
    const QString want = StripBracketSuffix(name).toUpper();
    for (int i = 0; i < node->Count(); ++i) {
        auto* c = node->Child(i);
        if (StripBracketSuffix(c->Text()).toUpper() == want) {
            if (auto* d = DictItem(c))
                d->IsPresentInDB = true;
            return true;
        }
    }
    return false;
}

QString TSchemaObjectTree::GetNodePath(const TCheckTreeNode* node)
{
    if (!node)
        return {};
    const QString self = StripBracketSuffix(node->Text());
    return node->Parent() ? GetNodePath(node->Parent()) + QLatin1Char('\\') + self : self;
}

bool TSchemaObjectTree::HasCheckedChild(const TCheckTreeNode* node)
{
    for (int i = 0; i < node->Count(); ++i)
        if (node->Child(i)->CheckState() != cbUnchecked)
            return true;
    return false;
}

int TSchemaObjectTree::CountCheckedProcessable(const TCheckTreeNode* node) const
{
    int c = 0;
    for (int i = 0; i < node->Count(); ++i)
        c += node->Child(i)->CheckState() == cbChecked && ItemCanBeProcessed(node->Child(i)) ? 1 : 0;
    return c;
}

int TSchemaObjectTree::CountGrayedProcessable(const TCheckTreeNode* node) const
{
    int c = 0;
    for (int i = 0; i < node->Count(); ++i)
        c += node->Child(i)->CheckState() == cbGrayed && ItemCanBeProcessed(node->Child(i)) ? 1 : 0;
    return c;
}

void TSchemaObjectTree::DisconnectChildItems(TCheckTreeNode* node)
{
    if (OnBeforeChildItemsDisconnected)
        OnBeforeChildItemsDisconnected(node);
    for (int i = 0; i < node->Count(); ++i) {
        auto* d = DictItem(node->Child(i));
        if (d && d->RightTreeItem) {
            if (DisconnectLeftItem)
                DisconnectLeftItem(d->RightTreeItem, d);
            d->RightTreeItem = nullptr;
        }
    }
}

bool TSchemaObjectTree::IsFilterNode(const TCheckTreeNode* node) const { return IsFilterNodeOf(node); }

bool TSchemaObjectTree::AllSchemasLoaded() const
{
    if (!gnode_AllSchemas)
        return true;
    for (int i = 0; i < gnode_AllSchemas->Count(); ++i) {
        auto* s = gnode_AllSchemas->Child(i);
        if (!s->HasChildren() && s->ForceButtons)
            return false;
        for (auto* n = s->FirstChild(); n && n->IsUnder(s); n = n->GetNext())
            if (!n->HasChildren() && n->ForceButtons)
                return false;
    }
    return true;
}

// ---- progress ------------------------------------------------------------------

void TSchemaObjectTree::ClearProgressControls()
{
    Progress.max = Progress.position = 0;
    Progress.label.clear();
    Progress.timeLabel.clear();
    Progress.breakEnabled = false;
    Progress.timerRunning = false;
    Progress.clearTimerRunning = true;
    progressChanged();
}

void TSchemaObjectTree::StartTreeProgress()
{
    Progress.breakEnabled = true;
    Progress.timerRunning = true;
    Progress.showPercent = true;
    Progress.showUserText = false;
    progressChanged();
}

void TSchemaObjectTree::DisableTree()
{
    if (FDisableCount++ == 0)
        FTreeWasFocused = tvObjectsTree.Focused;
    tvObjectsTree.Enabled = false;
}

void TSchemaObjectTree::EnableTree()
{
    if (FDisableCount > 0)
        --FDisableCount;
    if (FDisableCount == 0) {
        tvObjectsTree.Enabled = true;
        if (FTreeWasFocused)
            tvObjectsTree.Focused = true;
        tvObjectsTree.NotifyChanged(false);
    }
}

QString TSchemaObjectTree::ElapsedText(qint64 s)
{
    const qint64 h = s / 3600, m = (s % 3600) / 60, sec = s % 60;
    const QString ms = QStringLiteral("%1:%2").arg(m, 2, 10, QLatin1Char('0')).arg(sec, 2, 10, QLatin1Char('0'));
    return h > 0 ? QString::number(h) + QLatin1Char(':') + ms : ms;
}

void TSchemaObjectTree::tObjectTreeTimer()
{
    const QDateTime now = Now ? Now() : QDateTime::currentDateTime();
    const qint64 s = ObjectTreeStarted.isValid() ? ObjectTreeStarted.secsTo(now) : 0;
    Progress.timeLabel = PickLangText(QStringLiteral("Elapsed time: %s/Прошедшее время: %s/")).replace(QLatin1String("%s"), ElapsedText(s));
    progressChanged();
}

void TSchemaObjectTree::tClearProgressTimer()
{
    Progress.clearTimerRunning = false;
    Progress.showPercent = false;
    Progress.showUserText = false;
    progressChanged();
}

} // namespace tw

#include "project/sync/Discovery.h"

#include "common/LangText.h"
#include "common/ObjectKindVocabulary.h"
#include "oracle/DMod.h"
#include "oracle/OracleClient.h"
#include "oracle/OracleErrors.h"
#include "oracle/StoredSource.h"
#include "project/model/MySQLTree.h"
#include "project/model/ProjectTree.h"
#include "project/model/SQLItem.h"
#include "project/sync/DictionaryCache.h"
#include "project/sync/ItemRefresh.h"
#include "project/sync/SyncTextFiles.h"
#include "platform/files/TextEncoding.h"

#include <QDir>
#include <QFileInfo>

#include <fnmatch.h>

namespace tw {

namespace {

class NoNetwork : public INetworkServerProbe {
public:
    bool ServerExists(const QString&) override { return false; }
};

INetworkServerProbe* g_probe = nullptr;

bool isDelimiter(QChar c) { return c == QLatin1Char('\\') || c == QLatin1Char('/'); }

QString withoutTrailingDelimiter(QString p)
{
    while (p.size() > 1 && isDelimiter(p.back()))
        p.chop(1);
    return p;
}

QString withTrailingDelimiter(const QString& p)
{
    return p.isEmpty() || isDelimiter(p.back()) ? p : p + QLatin1Char('/');
}

bool bareServerPath(const QString& path)
{
    if (!path.startsWith(QLatin1String("\\\\")))
        return false;
    QString rest = path.mid(2);
    while (!rest.isEmpty() && isDelimiter(rest.back()))
        rest.chop(1);
    if (rest.isEmpty())
        return false;
    for (QChar c : rest)
        if (isDelimiter(c))
            return false;
    return true;
}

bool matchesMask(const QString& name, const QString& mask)
{
    // "*.*" is every name, as the folder dialogs count it.
    const QString m = mask == QLatin1String("*.*") ? QStringLiteral("*") : mask;
    return ::fnmatch(QFile::encodeName(m).constData(), QFile::encodeName(name).constData(), FNM_CASEFOLD) == 0;
}

bool isChildLinkedToFile(const TRefreshEnv& env, TProjectTreeItem* node, const QString& path)
{
    const QString wanted = withoutTrailingDelimiter(path);
    for (int i = 0; i < node->Count(); ++i) {
        if (env.Broken())
            return false;
        TSQLItem* item = node->Child(i)->Data();
        if (item) {
            TRefreshStatus& st = item->RefreshStatus();
            if (st.SourceType == stFile
                && withoutTrailingDelimiter(st.SourcePath).compare(wanted, Qt::CaseInsensitive) == 0)
                return true;
        }
        env.ProcessMessages();
    }
    return false;
}

bool isChildLinkedToObject(const TRefreshEnv& env, TProjectTreeItem* node, const TOraConnection& connection,
                           const QString& owner, TOraObjectType kind, const QString& name)
{
    for (int i = 0; i < node->Count(); ++i) {
        if (env.Broken())
            return false;
        TSQLItem* item = node->Child(i)->Data();
        if (item) {
            TRefreshStatus& st = item->RefreshStatus();
            if (st.SourceType == stDB && SameOraConnection(st.SourceConnection, connection)
                && st.OraObject.ooObjectOwner == owner && st.OraObject.ooOraObjectType == kind
                && st.OraObject.ooObjectName == name)
                return true;
        }
        env.ProcessMessages();
    }
    return false;
}

TProjectTreeItem* newChild(const TRefreshEnv& env, TProjectTreeItem* folderNode, const QString& caption,
                           TSQLItemType type, TSQLItem*& item)
{
    TProjectTreeItem* node = folderNode->AddChild(caption);
    item = new TSQLItem(node, env.Tree, type);
    TMySQLTree::UpdateProjectTreeItemDisplay(node);
    node->Checked = folderNode->Checked;
    node->Selected = folderNode->Selected;
    return node;
}

void giveFolderSettings(TSQLItem& item, const QString& filter, bool recursive, bool addEmpty)
{
    TRefreshPref& p = item.RefreshPref();
    p.Inheritance = rpiUseLocal;
    p.ObjectFilter = filter;
    p.Recursively = recursive;
    p.AddEmptyFolder = addEmpty;
    p.CreateObject = recursive;
}

// The script text of a new item, as its working copy.
void writeWorkingCopy(TSQLItem& item, const QStringList& lines)
{
    rtl::StringList text(lines);
    const QString t = text.text();
    const QString path = item.GetFileFullName() + QStringLiteral(".tmp");
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw rtl::EFileError(QStringLiteral("Cannot create file \"%1\". %2").arg(path, f.errorString()));
    const QByteArray bytes = item.InternalEncoding()->GetBytes(t);
    if (f.write(bytes) != bytes.size())
        throw rtl::EFileError(QStringLiteral("Cannot write file \"%1\". %2").arg(path, f.errorString()));
    f.close();
    item.SetUseTmpScriptFile(true);
}

void addLinkedFileItem(const TRefreshEnv& env, TProjectTreeItem* folderNode, const QString& folderPath,
                       const QString& name, bool isFolder, const QString& filter, bool recursive, bool addEmpty)
{
    TSQLItem* item = nullptr;
    newChild(env, folderNode, name, isFolder ? itFolder : itSQLFile, item);
    TRefreshStatus& st = item->RefreshStatus();
    st.SourceType = stFile;
    st.SourcePath = folderPath + name;
    st.Refresh_Type = rtRefresh;
    if (isFolder)
        giveFolderSettings(*item, filter, recursive, addEmpty);
    const rtl::TDateTime started = RefreshRunStats().RunStarted;
    SetItemRefreshResult(*item, rsAdd, rrtRefreshOk, QString(), started, env.Tree);
    if (isFolder)
        return;
    try {
        // Read as a refresh reads it, so that the next refresh finds it equal.
        rtl::StringList lines;
        TSyncLoadResult r;
        LoadStringsFromExternalFile(item->SyncSettingsWithInheritance(), lines, st.SourcePath, r);
        QStringList text;
        for (int i = 0; i < lines.count(); ++i)
            text << lines[i];
        writeWorkingCopy(*item, text);
        if (r.EncodingError)
            SetItemRefreshResult(*item, rsAdd, rrtRefreshEncodingError, QString(), started, env.Tree);
    } catch (const std::exception& e) {
        SetItemRefreshResult(*item, rsAdd, rrtRefreshFileError, QString::fromUtf8(e.what()), started, env.Tree);
    }
}

int addScriptsFromFolder(const TRefreshEnv& env, TSQLItem& folder, const QString& path, const QString& filter,
                         bool recursive, bool addEmpty)
{
    TProjectTreeItem* node = folder.ProjectTreeItem();
    const QString folderPath = withTrailingDelimiter(path);
    env.Label(QStringLiteral("Adding scripts from file system: ") + folderPath);
    QStringList masks;
    SplitFileMasks(filter, masks);
    const QFileInfoList entries =
        QDir(folderPath).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                       QDir::Name);
    int added = 0;
    for (const QString& mask : masks) {
        if (env.Broken())
            break;
        for (const QFileInfo& e : entries) {
            if (env.Broken())
                break;
            if (e.isDir() || !matchesMask(e.fileName(), mask))
                continue;
            if (isChildLinkedToFile(env, node, folderPath + e.fileName()))
                continue;
            addLinkedFileItem(env, node, folderPath, e.fileName(), false, filter, recursive, addEmpty);
            ++RefreshRunStats().AddedItemsCount;
            ++added;
            env.ProcessMessages();
        }
    }
    if (recursive) {
        for (const QFileInfo& e : entries) {
            if (env.Broken())
                break;
            if (!e.isDir() || isChildLinkedToFile(env, node, folderPath + e.fileName()))
                continue;
            addLinkedFileItem(env, node, folderPath, e.fileName(), true, filter, recursive, addEmpty);
            ++RefreshRunStats().AddedFoldersCount;
        }
    }
    return added;
}

TDM& dataModule()
{
    TDM* dm = SyncDataModule();
    if (!dm)
        throw rtl::Exception(QStringLiteral("There is no Oracle session to read the data dictionary from."));
    return *dm;
}

void loadObjectList(const TRefreshEnv& env, const QString& owner, const QString& keyword, const QString& filter)
{
    env.Label(QStringLiteral("Collecting ") + owner + QLatin1Char(' ')
              + OraObjectTypeToCaption(KeywordToOraObjectType(keyword)) + QStringLiteral(" from oracle"));
    TDM& dm = dataModule();
    auto q = dm.osMain().NewQuery();
    BuildObjectListSQL(*q, StoredSourceContextOf(dm, false), owner, keyword, filter, false);
    q->Execute();
    int count = 0;
    for (; !q->Eof() && !env.Broken(); q->Next()) {
        env.Cache->AddObject(owner, keyword, filter, q->FieldAsString(QStringLiteral("NAME")));
        ++count;
        env.ProcessMessages();
    }
    TDictionaryCache::Row& header = env.Cache->Header(owner, keyword, filter);
    header.Loaded = true;
    header.Count = count;
}

QString upperKeyword(TOraObjectType kind)
{
    QString k = OraObjectTypeToKeyword(kind);
    for (QChar& c : k)
        c = c.toUpper();
    return k;
}

void addLinkedDBItem(const TRefreshEnv& env, TProjectTreeItem* folderNode, const QString& owner, TOraObjectType kind,
                     const QString& name, bool isFolder, const QString& filter)
{
    TSQLItem* item = nullptr;
    const QString caption = isFolder ? OraObjectTypeToCaption(kind) : name + QLatin1Char('.') + OraObjectTypeFileExt(kind);
    newChild(env, folderNode, caption, isFolder ? itFolder : itSQLFile, item);
    TRefreshStatus& st = item->RefreshStatus();
    st.SourceType = stDB;
    st.Refresh_Type = rtRefresh;
    if (isFolder)
        giveFolderSettings(*item, filter, true, false);
    TDM& dm = dataModule();
    OracleSession& s = dm.osMain();
    TOraSessionValues v{s.LogonUsername(), s.LogonDatabase(), s.DisplayDatabaseName(), ConnectAsText(s.ConnectAs()),
                        s.LogonPassword(), dm.client().currentHomeName(), dm.client().currentOCILibrary()};
    st.SetOraConnection(v, dm.DBType());
    st.SetOraObject(owner, name, kind, isFolder);
    const rtl::TDateTime started = RefreshRunStats().RunStarted;
    SetItemRefreshResult(*item, rsAdd, rrtRefreshOk, QString(), started, env.Tree);
    if (isFolder)
        return;
    QStringList lines;
    const QString keyword = OraObjectTypeToKeyword(kind);
    ReadStoredObjectSource(StoredSourceContextOf(dm, false), owner, keyword, name, lines);
    AddDatabaseImportHeader(lines, true, keyword, owner, name);
    writeWorkingCopy(*item, lines);
}

} // namespace

void SetNetworkServerProbe(INetworkServerProbe* probe) { g_probe = probe; }

INetworkServerProbe& NetworkServerProbe()
{
    static NoNetwork none;
    return g_probe ? *g_probe : none;
}

bool SourcePathExists(const QString& path, bool isDirectory)
{
    if (isDirectory && bareServerPath(path))
        return NetworkServerProbe().ServerExists(withoutTrailingDelimiter(path));
    const QFileInfo f(path);
    return isDirectory ? f.isDir() : f.isFile();
}

bool SplitFileMasks(const QString& filter, QStringList& masks)
{
    masks.clear();
    bool clean = true;
    QString f = filter;
    f.replace(QLatin1Char('\r'), QLatin1Char(';')).replace(QLatin1Char('\n'), QLatin1Char(';'));
    for (const QString& part : f.split(QLatin1Char(';'))) {
        const QString m = part.trimmed();
        if (m.isEmpty())
            continue;
        if (m.contains(QLatin1Char('/')) || m.contains(QLatin1Char('\\'))) {
            clean = false;
            continue;
        }
        if (!masks.contains(m))
            masks << m;
    }
    if (masks.isEmpty() && clean)
        masks << QStringLiteral("*.*");
    return clean;
}

int AddNewFileChildren(const TRefreshEnv& env, TSQLItem& folder, bool recursive, const QString& filter,
                       bool addEmpty)
{
    const int added =
        addScriptsFromFolder(env, folder, folder.RefreshStatus().SourcePath, filter, recursive, addEmpty);
    if (added > 0 && folder.ProjectTreeItem())
        folder.ProjectTreeItem()->SortChildren([](const TProjectTreeItem* a, const TProjectTreeItem* b) {
            return a->Text.compare(b->Text, Qt::CaseInsensitive) < 0;
        });
    return added;
}

void LoadSchemaList(const TRefreshEnv& env)
{
    env.Label(QStringLiteral("Collecting schemas from oracle"));
    TDM& dm = dataModule();
    auto q = dm.osMain().NewQuery();
    BuildUserListSQL(*q, dm.OracleVersion(), false);
    q->Execute();
    for (; !q->Eof() && !env.Broken(); q->Next()) {
        env.Cache->AddSchema(q->FieldAsString(QStringLiteral("USERNAME")));
        env.ProcessMessages();
    }
}

bool FindObjectInCache(const TRefreshEnv& env, const TOraObject& object, const QString& filter, int& count)
{
    count = 0;
    if (object.ooOraObjectType == otSchema) {
        if (env.Cache->IsEmpty())
            LoadSchemaList(env);
        return env.Cache->Find({object.ooObjectOwner, {}, {}, {}}) != nullptr;
    }
    const QString keyword = upperKeyword(object.ooOraObjectType);
    const TDictionaryCache::Row* header = env.Cache->Find({object.ooObjectOwner, keyword, filter, {}});
    if (!header || !header->Loaded)
        loadObjectList(env, object.ooObjectOwner, keyword, filter);
    const TDictionaryCache::Row* row =
        env.Cache->Find({object.ooObjectOwner, keyword, filter, object.ooIsFolder ? QString() : object.ooObjectName});
    if (row)
        count = row->Count;
    return row != nullptr;
}

void AddNewDBChildren(const TRefreshEnv& env, TProjectTreeItem* folderNode, const TOraConnection& connection,
                      const TOraObject& folder, const QString& filter)
{
    const QString owner = folder.ooObjectOwner;
    if (folder.ooOraObjectType == otSchema) {
        for (TOraObjectType kind : {otProcedure, otFunction, otPackage, otPkgBody, otType, otTypeBody, otTrigger}) {
            if (env.Broken())
                return;
            TOraObject typeFolder;
            typeFolder.ooIsFolder = true;
            typeFolder.ooObjectOwner = owner;
            typeFolder.ooOraObjectType = kind;
            int count = 0;
            if (FindObjectInCache(env, typeFolder, filter, count) && count > 0
                && !isChildLinkedToObject(env, folderNode, connection, owner, kind, QString())) {
                addLinkedDBItem(env, folderNode, owner, kind, QString(), true, filter);
                ++RefreshRunStats().AddedFoldersCount;
            }
        }
        return;
    }
    int count = 0;
    if (!FindObjectInCache(env, folder, filter, count) || count <= 0)
        return;
    const QString keyword = upperKeyword(folder.ooOraObjectType);
    for (const QString& name : env.Cache->Names(owner, keyword, filter)) {
        if (env.Broken())
            return;
        env.Label(PickLangTextFmt(QStringLiteral("Adding %s %s\tДобавление %s %s\t"),
                                  {keyword.toLower(), owner + QLatin1Char('.') + name}));
        if (!isChildLinkedToObject(env, folderNode, connection, owner, folder.ooOraObjectType, name)) {
            addLinkedDBItem(env, folderNode, owner, folder.ooOraObjectType, name, false, filter);
            ++RefreshRunStats().AddedItemsCount;
        }
    }
}

} // namespace tw

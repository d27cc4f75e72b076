#include "app/Workspaces.h"

#include "app/AppFileRoutines.h"
#include "app/ProductInfo.h"
#include "app/ProgramSettings.h"
#include "app/QkIniFile.h"
#include "app/XMLRegistryFile.h"
#include "platform/files/Folders.h"

#include <QDir>
#include <QFileInfo>

namespace tw {

namespace {

bool g_freshLayout = false;

QString userData()
{
    return TProductInfo().GetUserDataFolder();
}

bool fileExists(const QString& path) { return QFileInfo(path).isFile(); }

// A value list of the migration table: "I:name", "B:name" or "S:name".
struct LayoutKey {
    const char* key; // below the product root; empty for the root itself
    QStringList values;
};

QStringList numbered(const char* kind, const char* stem, int last)
{
    QStringList r;
    for (int i = 0; i <= last; ++i)
        r << QStringLiteral("%1:%2%3").arg(QLatin1String(kind), QLatin1String(stem)).arg(i);
    return r;
}

QList<LayoutKey> layoutTable()
{
    const QStringList placement = {"I:Left", "I:Top", "I:Height", "I:Width", "I:WindowState"};
    const QStringList viewText = {"I:Left", "I:Top", "I:Width", "I:Height", "B:Maximized"};
    return {
        {"",
         {"I:Left", "I:Width", "I:Top", "I:Height", "B:Maximized", "I:AnalysisView Panel Height",
          "I:asTreeFeatures_Position", "I:asTreeFeatures_Align", "I:asProjectTree_Position", "I:asProjectTree_Align",
          "I:asCallTreeObjects_Position", "I:asCallTreeObjects_Align", "I:asCRUD2_Position", "I:asCRUD2_Align",
          "I:CodeExplorerWidth", "I:asCodeExplorerAlign", "I:Project Tree 1st col width"}},
        {"MainForm\\Versions", {"*"}},
        {"HTML Viewer", placement},
        {"Export Wizard", {"I:Left", "I:Top", "I:Width", "I:Height"}},
        {"FOptionsForm",
         {"S:Panel2.Width", "I:Left", "S:.Left", "I:Width", "S:.Width", "I:Top", "S:.Top", "I:Height", "S:.Height"}},
        {"Preferences\\ViewText", viewText},
        {"ViewText", viewText},
        {"Updates and News",
         QStringList{"I:Left", "I:Top", "I:Width", "I:Height", "I:WindowState", "I:asMessagesUnderList_Align",
                     "I:asMessagesUnderList_Position", "I:asMessagesVert_Align", "I:asMessagesVert_Position"}
             + numbered("I", "xsgAdd_ons_Col_", 6) + numbered("I", "xsgFAdd_ons_Col_", 3)},
        {"Updates and News\\Sort v2", {"S:ListSort"}},
        {"Updates and News\\HTML Viewer", placement},
        {"Updates and News\\Message Form", placement},
    };
}

// Copies one value with its kind; a value of another kind is left out.
void copyValue(const reg::Registry& r, TQkIniFile& ini, QChar kind, const QString& name)
{
    const reg::DataType t = r.GetDataType(name);
    if (kind == u'S') {
        if (t == reg::DataType::String || t == reg::DataType::ExpandString)
            ini.WriteString(name, r.ReadString(name));
    } else if (t == reg::DataType::Integer) {
        if (kind == u'B')
            ini.WriteBool(name, r.ReadBool(name));
        else
            ini.WriteInteger(name, r.ReadInteger(name));
    }
}

} // namespace

QString WorkspaceFolder() { return WorkspacesFolder + CurrWorkSpace + QLatin1Char('/'); }

QString CurrentWorkspaceTempFolder() { return WorkspacesFolder + CurrWorkSpace + QStringLiteral("/Temp/"); }

void SetCurrWorkSpace(const QString& name)
{
    CurrWorkSpace = name;
    WorkspaceTempFolder = CurrentWorkspaceTempFolder();
}

bool FreshLayout() { return g_freshLayout; }

void SetFreshLayout(bool fresh) { g_freshLayout = fresh; }

bool ListWorkspaces(rtl::StringList* list)
{
    if (!list)
        return false;
    list->clear();
    const QDir dir(WorkspacesFolder);
    for (const QString& name : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Unsorted)) {
        const QString folder = WorkspacesFolder + name + QLatin1Char('/');
        if (fileExists(folder + kToolBarsIni) && fileExists(folder + kWorkspaceIni))
            list->add(name);
    }
    return true;
}

void CheckWorkspaces(reg::Registry& rootKey)
{
    WorkspacesFolder = userData() + QStringLiteral("Workspaces/");
    bool needDefault = false;
    if (!QFileInfo(WorkspacesFolder).isDir()) {
        QDir().mkpath(WorkspacesFolder);
        needDefault = true;
    }
    if (rootKey.ValueExists(QStringLiteral("CurrWorkSpace"))) {
        SetCurrWorkSpace(rootKey.ReadString(QStringLiteral("CurrWorkSpace")));
        if (CurrWorkSpace.isEmpty() || !QFileInfo(WorkspaceFolder()).isDir()) {
            QDir().mkdir(WorkspaceFolder());
            needDefault = true;
        }
    } else {
        SetCurrWorkSpace(QString());
        needDefault = true;
    }
    if (needDefault)
        CreateDefaultWorkspace(rootKey);
}

void CreateDefaultWorkspace(reg::Registry& rootKey)
{
    // Only the default workspace is made; the user's other workspaces stay.
    QDir().mkpath(WorkspacesFolder);
    SetCurrWorkSpace(g_freshLayout ? QStringLiteral("Default") : QStringLiteral("Current"));
    rootKey.WriteString(QStringLiteral("CurrWorkSpace"), CurrWorkSpace);
    QDir().mkpath(WorkspaceTempFolder);
    const QString folder = WorkspaceFolder();
    // An older version left its toolbar layout in the user data folder.
    CopyFileNoThrow(userData() + kToolBarsIni, folder + kToolBarsIni);
    if (!fileExists(folder + kToolBarsIni))
        CreateFileExclusive(folder + kToolBarsIni);
    if (!fileExists(folder + kWorkspaceXml)) {
        try {
            TXMLRegistryFile xml;
            xml.LoadFromFile(folder + kWorkspaceXml, QString());
            xml.SaveToFile(folder + kWorkspaceXml);
        } catch (const std::exception&) {
            // The main window makes the file when it first writes its layout.
        }
    }
    try {
        MigrateLayoutToWorkspace();
    } catch (const std::exception&) {
        // A folder that cannot be written is reported by the write check.
    }
}

void EnsureCurrentWorkspace(reg::Registry& rootKey)
{
    rtl::StringList list;
    ListWorkspaces(&list);
    if (list.isEmpty()) {
        CreateDefaultWorkspace(rootKey);
        ListWorkspaces(&list);
    }
    if (list.isEmpty())
        return;
    for (int i = 0; i < list.count(); ++i)
        if (list[i].compare(CurrWorkSpace, Qt::CaseInsensitive) == 0)
            return;
    SetCurrWorkSpace(list[0]);
    reg::Registry r(reg::HKEY_CURRENT_USER);
    if (r.OpenKey(kProductRootKey, true))
        r.WriteString(QStringLiteral("CurrWorkSpace"), CurrWorkSpace);
}

void CopyWorkspaceToTemp()
{
    const QString temp = CurrentWorkspaceTempFolder();
    QDir().mkpath(temp);
    for (const QString& name : {kToolBarsIni, kWorkspaceIni, kWorkspaceXml})
        CopyFileNoThrow(WorkspaceFolder() + name, temp + name);
}

bool CopyTempToWorkspace(const QString& name)
{
    const QString target = WorkspacesFolder + name + QLatin1Char('/');
    const QString targetTemp = target + QStringLiteral("Temp/");
    const QString temp = CurrentWorkspaceTempFolder();
    if (!QFileInfo(targetTemp).isDir())
        QDir().mkdir(targetTemp);
    const bool ok = CopyFileNoThrow(temp + kToolBarsIni, target + kToolBarsIni)
                    && CopyFileNoThrow(temp + kWorkspaceIni, target + kWorkspaceIni)
                    && CopyFileNoThrow(temp + kToolBarsIni, targetTemp + kToolBarsIni)
                    && CopyFileNoThrow(temp + kWorkspaceIni, targetTemp + kWorkspaceIni);
    if (fileExists(temp + kWorkspaceXml)) {
        CopyFileNoThrow(temp + kWorkspaceXml, target + kWorkspaceXml);
        CopyFileNoThrow(temp + kWorkspaceXml, targetTemp + kWorkspaceXml);
    }
    return ok;
}

void MigrateLayoutToWorkspace()
{
    TQkIniFile ini(WorkspaceFolder() + kWorkspaceIni);
    ini.SetRootKey(reg::HKEY_CURRENT_USER);
    for (const LayoutKey& k : layoutTable()) {
        QString path = kProductRootKey;
        if (*k.key)
            path += QLatin1Char('\\') + QString::fromLatin1(k.key);
        reg::Registry r(reg::HKEY_CURRENT_USER);
        if (!r.OpenKeyReadOnly(path))
            continue;
        ini.OpenKey(path, true);
        if (k.values == QStringList{QStringLiteral("*")}) {
            for (const QString& name : r.GetValueNames())
                copyValue(r, ini, u'I', name);
        } else {
            for (const QString& item : k.values)
                copyValue(r, ini, item.at(0), item.mid(2));
        }
        ini.CloseKey();
    }
    ini.Close();
}

} // namespace tw

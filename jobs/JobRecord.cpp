#include "jobs/JobRecord.h"

#include "app/ProductInfo.h"
#include "app/AppFolders.h"
#include "app/Preferences.h"
#include "app/ProgramSettings.h"
#include "app/QkIniFile.h"
#include "app/TarnwellProject.h"
#include "common/LangText.h"
#include "project/model/MySQLTree.h"
#include "project/model/PasswordProtection.h"

#include <QFileInfo>

namespace tw {

namespace {

const QString kOptions = QStringLiteral("Options");
const QString kExportOptions = QStringLiteral("Export Options");
// Longest path the unexpanded form may have; a longer one is stored as it is.
constexpr int kMaxUnexpandedPath = 260;

bool (*g_dbTypeLoader)(TDBType&) = &LoadDBTypeFromIni;

void createEmptyObjectTree(TCommandScript& job)
{
    job.csFDBSchemaObjectTree = std::make_unique<TDBSchemaObjectTree>();
}

void (*g_createObjectTree)(TCommandScript&) = &createEmptyObjectTree;

QString unassignedText()
{
    return QLatin1Char('(') + PickLangText(QStringLiteral("Unassigned/Неопределенный/")) + QLatin1Char(')');
}

QString unquote(const QString& s)
{
    if (s.size() >= 2 && s.startsWith(QLatin1Char('"')) && s.endsWith(QLatin1Char('"')))
        return s.mid(1, s.size() - 2);
    return s;
}

QString storedPath(const QString& path)
{
    const QString u = UnExpandEnvironmentPath(path);
    return u.size() < kMaxUnexpandedPath ? u : path;
}

QString readPath(const TQkIniFile& ini, const QString& name)
{
    QString p = ExpandEnvironmentVars(unquote(ini.ReadString(kOptions, name, QString())));
    while (p.size() > 1 && (p.endsWith(QLatin1Char('/')) || p.endsWith(QLatin1Char('\\'))))
        p.chop(1);
    return p;
}

// Each line of the folder list: quotes removed, variables expanded, one
// trailing "/"; never unexpanded.
QString expandedFolderList(const QString& text)
{
    if (text.isEmpty())
        return text;
    QStringList lines = text.split(QStringLiteral("\r\n"));
    for (QString& l : lines) {
        l = ExpandEnvironmentVars(unquote(l));
        if (!l.isEmpty() && !l.endsWith(QLatin1Char('/')))
            l += QLatin1Char('/');
    }
    return lines.join(QStringLiteral("\r\n"));
}

QString encodeUserName(const QString& name)
{
    return name.isEmpty() ? QString() : QString::fromLatin1(name.toUtf8().toBase64());
}

QString decodeUserName(const QString& stored)
{
    QByteArray b = stored.toLatin1();
    b.replace("\r", "").replace("\n", "").replace(" ", "");
    return QString::fromUtf8(QByteArray::fromBase64(b));
}

// The protected form of the per-user key file; an older plain Base64 value
// still reads. A value that cannot be unprotected (another user's key, a
// damaged text) reads as an empty password: the logon then fails.
QString decodePassword(const QString& stored)
{
    if (stored.isEmpty())
        return {};
    try {
        return UnprotectProjectPassword(stored);
    } catch (const std::exception&) {
        return {};
    }
}

void resetConnection(TOraConnection& c)
{
    c.ocUserName.clear();
    c.ocDatabase.clear();
    c.ocShortDatabase.clear();
    c.ocConnectAs.clear();
    c.ocDBType.clear();
    c.ocPassword.clear();
    c.ocSavePassword.clear();
    c.ocOracleHome.clear();
    c.ocOCIDLL.clear();
    c.ocTNSDBName.clear();
    c.ocConnectionType.clear();
    c.ocHostName.clear();
    c.ocPort.clear();
    c.ocSID.clear();
    c.ocServiceName.clear();
    c.ocLDAPServer.clear();
    c.ocContext.clear();
    c.ocDBService.clear();
    c.ocClassDBType = std::make_unique<TDBType>(QString());
}

struct Reader {
    const TQkIniFile& ini;
    const QString& section;
    bool has(const char* name) const { return ini.ValueExists(section, QLatin1String(name)); }
    QString str(const char* name, const QString& def = {}) const
    {
        return ini.ReadString(section, QLatin1String(name), def);
    }
    bool flag(const char* name, bool def = false) const { return ini.ReadBool(section, QLatin1String(name), def); }
    int num(const char* name, int def = 0) const
    {
        // A value that does not convert reads 0, an absent one the default.
        return has(name) ? ini.ReadInteger(section, QLatin1String(name), 0) : def;
    }
    double real(const char* name) const { return ini.ReadFloat(section, QLatin1String(name), 0); }
};

} // namespace

// ---- the schema object tree --------------------------------------------------

TDBSchemaObjectTree::Node* TDBSchemaObjectTree::Node::AddChild(const QString& name)
{
    Children.push_back(std::make_unique<Node>());
    Children.back()->Name = name;
    return Children.back().get();
}

TDBSchemaObjectTree::Node* TDBSchemaObjectTree::AddRoot(const QString& name)
{
    Roots.push_back(std::make_unique<Node>());
    Roots.back()->Name = name;
    return Roots.back().get();
}

int TDBSchemaObjectTree::NodeCount() const
{
    int n = 0;
    std::vector<const Node*> stack;
    for (const auto& r : Roots)
        stack.push_back(r.get());
    while (!stack.empty()) {
        const Node* x = stack.back();
        stack.pop_back();
        ++n;
        for (const auto& c : x->Children)
            stack.push_back(c.get());
    }
    return n;
}

// ---- the record ----------------------------------------------------------------

TCommandScript::TCommandScript()
{
    csOraConnection.ocClassDBType = std::make_unique<TDBType>(QString());
}

TCommandScript::~TCommandScript() = default;
TCommandScript::TCommandScript(TCommandScript&&) noexcept = default;
TCommandScript& TCommandScript::operator=(TCommandScript&&) noexcept = default;

void SetJobDBTypeLoader(bool (*loader)(TDBType&))
{
    g_dbTypeLoader = loader ? loader : &LoadDBTypeFromIni;
}

void SetCreateJobObjectTreeHook(void (*hook)(TCommandScript&))
{
    g_createObjectTree = hook ? hook : &createEmptyObjectTree;
}

void InitExportOptions(TExportOptions& o)
{
    o = TExportOptions{};
}

void InitJobRecord(TCommandScript& job, TPreferencesRec& prefs)
{
    TCommandScript fresh;
    fresh.csScriptFile = job.csScriptFile;
    fresh.csExportOptions = job.csExportOptions;
    resetConnection(fresh.csOraConnection);
    FreeJobRecord(job);
    job = std::move(fresh);
    job.csMySQLTree = std::make_unique<TMySQLTree>(ProjectLocationFolder, &prefs);
}

void FreeJobRecord(TCommandScript& job)
{
    if (job.csFDBSchemaObjectTree) {
        try {
            job.csFDBSchemaObjectTree->ClearObjectTree();
        } catch (...) {
            // Freeing goes on.
        }
        job.csFDBSchemaObjectTree.reset();
    }
    job.csMySQLTree.reset();
    job.csOraConnection.ocClassDBType.reset();
}

// ---- export options -----------------------------------------------------------

TElTreeExportFormat ExportFormatFromText(const QString& text)
{
    for (TElTreeExportFormat f : {eefHTML, eefCSV, eefExcel, eefXML})
        if (text.compare(ExportFormatName(f), Qt::CaseInsensitive) == 0)
            return f;
    return eefExcel;
}

QString ExportFormatName(TElTreeExportFormat format)
{
    switch (format) {
    case eefHTML:
        return QStringLiteral("eefHTML");
    case eefCSV:
        return QStringLiteral("eefCSV");
    case eefXML:
        return QStringLiteral("eefXML");
    default:
        return QStringLiteral("eefExcel");
    }
}

void ReadJobExportOptions(const TQkIniFile& ini, TExportOptions& o)
{
    InitExportOptions(o);
    if (!ini.SectionExists(kExportOptions))
        return;
    const Reader r{ini, kExportOptions};
    o.eoScriptLevel = r.flag("ScriptLevel");
    o.eoProjectLevel = r.flag("ProjectLevel");
    o.eoOutputFolder = expandedFolderList(r.str("OutputFolder"));
    o.eoOutputFolderInd = r.num("OutputFolderInd", -1);
    o.eoExportFormat = r.has("ExportFormat") ? ExportFormatFromText(r.str("ExportFormat")) : eefExcel;
    o.eoExelSheets = r.flag("ExelSheets");
    o.eoExportContent = r.str("ExportContent", QStringLiteral("wgCodeMetricsByMethod"));
}

void WriteJobExportOptions(TQkIniFile& ini, const TExportOptions& o)
{
    const QString& s = kExportOptions;
    ini.WriteBool(s, QStringLiteral("ScriptLevel"), o.eoScriptLevel);
    ini.WriteBool(s, QStringLiteral("ProjectLevel"), o.eoProjectLevel);
    ini.WriteString(s, QStringLiteral("OutputFolder"), expandedFolderList(o.eoOutputFolder));
    ini.WriteInteger(s, QStringLiteral("OutputFolderInd"), o.eoOutputFolderInd);
    ini.WriteString(s, QStringLiteral("ExportFormat"), ExportFormatName(o.eoExportFormat));
    ini.WriteBool(s, QStringLiteral("ExelSheets"), o.eoExelSheets);
    ini.WriteString(s, QStringLiteral("ExportContent"), o.eoExportContent);
}

// ---- the job file -------------------------------------------------------------

void ReadJobRecord(const TQkIniFile& ini, TCommandScript& job)
{
    if (ini.SectionExists(kOptions)) {
        const Reader r{ini, kOptions};
        if (r.has("ID"))
            job.csID = r.real("ID");
        if (r.has("Name"))
            job.csName = r.str("Name");
        const int type = r.num("Type");
        job.csType = type == 1 ? jtDB : type == 2 ? jtTempProject : jtProject;
        job.csProjectType = r.num("ProjectType") == 1 ? ptTemp : ptPermanent;
        job.csTemporaryProjectName = r.str("TemporaryProjectName", QStringLiteral("unnamed"));
        job.csProjectFile = readPath(ini, QStringLiteral("ProjectFile"));
        job.csAnalyzeOptionsFile = readPath(ini, QStringLiteral("AnalyzeOptionsFile"));
        job.csPreferencesFile = readPath(ini, QStringLiteral("PreferencesFile"));
        job.csNeedAnalyze = r.flag("NeedAnalyze");
        job.csNeedRefresh = r.flag("NeedRefresh");
        job.csNeedWriteBack = r.flag("NeedWriteBack");
        job.csNeedReport = r.flag("NeedReport");
        job.csNeedExport = r.flag("NeedExport");
        job.csPowerOff = r.flag("PowerOff");
        job.csAutoSave = r.flag("AutoSave");
        job.csChangeLastOpenedProject = r.flag("ChangeLastOpenedProject");
        job.csHideApplication = r.flag("HideApplication") || tarnwell::Project::IsRunningInServiceSession();
        job.csAutoClose = job.csHideApplication || r.flag("AutoClose");
        job.csSelectItems = r.str("SelectItems");
        job.csSelectItemsCount = r.num("SelectItemsCount");
        job.csSelectFolderCount = r.num("SelectFolderCount");
        job.csAllItemsSelected = r.flag("AllItemsSelected");
        job.csComment = r.str("Comment");
        job.csAuthor = r.str("Author");
        job.csDate = r.real("Date");
        job.csDateCreate = r.real("DateCreate");

        TOraConnection& c = job.csOraConnection;
        c.ocUserName = decodeUserName(r.str("ocUserName"));
        c.ocDatabase = r.str("ocDatabase");
        c.ocShortDatabase = r.str("ocShortDatabase");
        c.ocConnectAs = r.str("ocConnectAs", QStringLiteral("Normal"));
        c.ocDBType = r.str("ocDBType", unassignedText());
        if (c.ocClassDBType) {
            c.ocClassDBType->SetName(c.ocDBType);
            g_dbTypeLoader(*c.ocClassDBType);
        }
        c.ocPassword = decodePassword(r.str("ocPassword"));
        c.ocSavePassword = r.str("ocSavePassword");
        c.ocOracleHome = r.str("ocOracleHome", QStringLiteral("(Unassigned)"));
        c.ocOCIDLL = r.str("ocOCIDLL");
        c.ocTNSDBName = r.has("ocTNSDBName") ? r.str("ocTNSDBName") : r.str("Database");
        c.ocConnectionType = r.str("ocConnectionType", QStringLiteral("0"));
        c.ocHostName = r.str("ocHostName");
        c.ocPort = r.str("ocPort");
        c.ocSID = r.str("ocSID", QStringLiteral("0"));
        c.ocServiceName = r.str("ocServiceName");
        c.ocLDAPServer = r.str("ocLDAPServer");
        c.ocContext = r.str("ocContext");
        c.ocDBService = r.str("ocDBService");
        job.csRefreshPrefStorageFile = readPath(ini, QStringLiteral("RefreshPrefStorageFile"));
    }
    if (job.csType == jtDB)
        g_createObjectTree(job);
    ReadJobExportOptions(ini, job.csExportOptions);
}

void ReadJobFile(TCommandScript& job, TPreferencesRec& prefs)
{
    if (job.csScriptFile.isEmpty() || !QFileInfo(job.csScriptFile).isFile())
        return;
    InitJobRecord(job, prefs);
    TQkIniFile ini(job.csScriptFile, true);
    // Reading never stores the file.
    ini.SetNotNeedUpdate(true);
    ReadJobRecord(ini, job);
}

void WriteJobRecord(TQkIniFile& ini, const TCommandScript& job)
{
    // What may fail comes before the first value is written.
    const QString password = ProtectProjectPassword(job.csOraConnection.ocPassword);
    ini.OpenKey(kOptions, true);
    ini.WriteFloat(QStringLiteral("ID"), job.csID);
    ini.WriteString(QStringLiteral("Name"), job.csName);
    ini.WriteInteger(QStringLiteral("Type"), int(job.csType));
    ini.WriteInteger(QStringLiteral("ProjectType"), int(job.csProjectType));
    ini.WriteString(QStringLiteral("TemporaryProjectName"), job.csTemporaryProjectName);
    ini.WriteString(QStringLiteral("ProjectFile"), storedPath(job.csProjectFile));
    ini.WriteString(QStringLiteral("AnalyzeOptionsFile"), storedPath(job.csAnalyzeOptionsFile));
    ini.WriteString(QStringLiteral("PreferencesFile"), storedPath(job.csPreferencesFile));
    ini.WriteBool(QStringLiteral("NeedAnalyze"), job.csNeedAnalyze);
    ini.WriteBool(QStringLiteral("NeedRefresh"), job.csNeedRefresh);
    ini.WriteBool(QStringLiteral("NeedWriteBack"), job.csNeedWriteBack);
    ini.WriteBool(QStringLiteral("NeedReport"), job.csNeedReport);
    ini.WriteBool(QStringLiteral("NeedExport"), job.csNeedExport);
    ini.WriteBool(QStringLiteral("PowerOff"), job.csPowerOff);
    ini.WriteBool(QStringLiteral("AutoSave"), job.csAutoSave);
    ini.WriteBool(QStringLiteral("AutoClose"), job.csHideApplication || job.csAutoClose);
    ini.WriteBool(QStringLiteral("ChangeLastOpenedProject"), job.csChangeLastOpenedProject);
    ini.WriteBool(QStringLiteral("HideApplication"), job.csHideApplication);
    ini.WriteString(QStringLiteral("SelectItems"), job.csSelectItems);
    ini.WriteInteger(QStringLiteral("SelectItemsCount"), job.csSelectItemsCount);
    ini.WriteInteger(QStringLiteral("SelectFolderCount"), job.csSelectFolderCount);
    ini.WriteBool(QStringLiteral("AllItemsSelected"), job.csAllItemsSelected);
    ini.WriteString(QStringLiteral("Comment"), job.csComment);
    ini.WriteString(QStringLiteral("Author"), job.csAuthor);
    ini.WriteFloat(QStringLiteral("Date"), job.csDate);
    ini.WriteFloat(QStringLiteral("DateCreate"), job.csDateCreate);
    const TOraConnection& c = job.csOraConnection;
    ini.WriteString(QStringLiteral("ocUserName"), encodeUserName(c.ocUserName));
    ini.WriteString(QStringLiteral("ocDatabase"), c.ocDatabase);
    ini.WriteString(QStringLiteral("ocShortDatabase"), c.ocShortDatabase);
    ini.WriteString(QStringLiteral("ocConnectAs"), c.ocConnectAs);
    ini.WriteString(QStringLiteral("ocDBType"), c.ocDBType);
    ini.WriteString(QStringLiteral("ocPassword"), password);
    ini.WriteString(QStringLiteral("ocSavePassword"), c.ocSavePassword);
    ini.WriteString(QStringLiteral("ocOracleHome"), c.ocOracleHome);
    ini.WriteString(QStringLiteral("ocOCIDLL"), c.ocOCIDLL);
    ini.WriteString(QStringLiteral("ocTNSDBName"), c.ocTNSDBName);
    ini.WriteString(QStringLiteral("ocConnectionType"), c.ocConnectionType);
    ini.WriteString(QStringLiteral("ocHostName"), c.ocHostName);
    ini.WriteString(QStringLiteral("ocPort"), c.ocPort);
    ini.WriteString(QStringLiteral("ocSID"), c.ocSID);
    ini.WriteString(QStringLiteral("ocServiceName"), c.ocServiceName);
    ini.WriteString(QStringLiteral("ocLDAPServer"), c.ocLDAPServer);
    ini.WriteString(QStringLiteral("ocContext"), c.ocContext);
    ini.WriteString(QStringLiteral("ocDBService"), c.ocDBService);
    ini.WriteString(QStringLiteral("RefreshPrefStorageFile"), storedPath(job.csRefreshPrefStorageFile));
    ini.CloseKey();
    WriteJobExportOptions(ini, job.csExportOptions);
}

void WriteJobFile(const TCommandScript& job)
{
    TQkIniFile ini(job.csScriptFile, true);
    try {
        WriteJobRecord(ini, job);
    } catch (...) {
        // Nothing was written: the file stays as it is.
        ini.SetNotNeedUpdate(true);
        throw;
    }
    ini.Close();
}

// ---- names --------------------------------------------------------------------

QString JobIdText(rtl::TDateTime id)
{
    return rtl::FormatDateTime(QStringLiteral("yyyymmddhhnnsszzz"), id);
}

QString JobFolderPath(const QString& idText)
{
    QString root = CommandLineScriptsFolder;
    if (!root.isEmpty() && !root.endsWith(QLatin1Char('/')))
        root += QLatin1Char('/');
    return root + idText + QLatin1Char('/');
}

QString JobFilePath(const QString& idText)
{
    return JobFolderPath(idText) + idText + QStringLiteral(".scr");
}

QString JobFileBaseName(const QString& fileName)
{
    QString name = fileName;
    const qsizetype slash = std::max(name.lastIndexOf(QLatin1Char('/')), name.lastIndexOf(QLatin1Char('\\')));
    name = name.mid(slash + 1);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot >= 0 ? name.left(dot) : name;
}

QString GetJobProjectName(const TCommandScript& job)
{
    if (job.csProjectType == ptTemp)
        return job.csTemporaryProjectName;
    if (job.csProjectFile.isEmpty())
        return QStringLiteral("n/a");
    return JobFileBaseName(job.csProjectFile);
}

} // namespace tw

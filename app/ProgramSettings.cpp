#include "app/ProgramSettings.h"
#include "app/QkIniFile.h"

#include "platform/registry/Registry.h"
#include "platform/rtl/Exception.h"

#include <QDir>

#include <cstdlib>
#include <ctime>

namespace tw {

QString ProjectLocationFolder;
QString TmpFolder;
QString TemplatesFolder;
QString HTMLFolder;
QString ImportFolder;
QString ExportFolder;
QString SettingsFolder;
QString CodeAnalyzerOptionsFolder;
QString NamingRulesTemplatesSetsFolder;
QString WorkspacesFolder;
QString CommandLineScriptsFolder;
QString TemporaryProjectsReportsFolder;
QString ScrPreferencesFile;
QString CodeAnalyzerOptionsFile;
QString HelpCompilerPath;
QString FlowchartFolder;
QString FlowchartTempFolder;
QString CallTreeFolder;
QString CallTreeTempFolder;
QString CRUDFolder;
QString CRUDTempFolder;
QString CRUD2Folder;
QString CRUD2TempFolder;
QString PseudocodeFolder;
QString CurrWorkSpace;
QString WorkspaceTempFolder;

TMSQLSearchRec SearchRec;
bool ShowAnalysisView = true;
bool FirstRunAfterSetup = false;
QString BulkExportDir;
QString BulkImportDir;
QString SQLPlusPathList;
int SQLPlusPathIDX = -1;
bool DemoProjectJustAdded = false;
const QString LineCommentPrefix = QStringLiteral("--");
std::atomic<int> AutosaveSuspendCount{0};
TScrPreferences ScrPreferences;

namespace {

// The program's pseudo-random numbers differ from run to run.
[[maybe_unused]] const bool g_seeded = [] {
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    return true;
}();

// ---- registry helpers -----------------------------------------------------

// Part of the shared procedures: open (creating) a key below the user's root
// and write one value; nothing happens when the key cannot be opened.
void regWriteString(const QString& key, const QString& name, const QString& value)
{
    reg::Registry r(reg::HKEY_CURRENT_USER);
    if (r.OpenKey(key, true))
        r.WriteString(name, value);
}

void regWriteBool(const QString& key, const QString& name, bool value)
{
    reg::Registry r(reg::HKEY_CURRENT_USER);
    if (r.OpenKey(key, true))
        r.WriteBool(name, value);
}

// Reads that treat a value of another kind as absent.
bool readString(const reg::Registry& r, const QString& name, QString& out)
{
    const reg::DataType t = r.GetDataType(name);
    if (t != reg::DataType::String && t != reg::DataType::ExpandString)
        return false;
    out = r.ReadString(name);
    return true;
}

bool readInteger(const reg::Registry& r, const QString& name, int& out)
{
    if (r.GetDataType(name) != reg::DataType::Integer)
        return false;
    out = r.ReadInteger(name);
    return true;
}

bool readBool(const reg::Registry& r, const QString& name, bool& out)
{
    int v = 0;
    if (!readInteger(r, name, v))
        return false;
    out = v != 0;
    return true;
}

struct SearchField {
    const char* valueName;
    bool TMSQLSearchRec::*field;
};

// "SRFN2" to "SRFN10" in the order they are written.
const SearchField kSearchFields[] = {
    {"SRFN2", &TMSQLSearchRec::sCaseSensitive}, {"SRFN3", &TMSQLSearchRec::sWholeWords},
    {"SRFN4", &TMSQLSearchRec::sIsWildCard},    {"SRFN5", &TMSQLSearchRec::sSrcFNames},
    {"SRFN6", &TMSQLSearchRec::sSrcAll},        {"SRFN7", &TMSQLSearchRec::sScopeAll},
    {"SRFN8", &TMSQLSearchRec::sScopeSelected}, {"SRFN9", &TMSQLSearchRec::sScopeFiltered},
    {"SRFN10", &TMSQLSearchRec::sIsRegExpr},
};

// ---- option table ---------------------------------------------------------

const QList<QString> kKindKeyNames = {"Procedure", "Function", "Package", "PackageBody",
                                      "Type",      "TypeBody", "Trigger", "Others"};
const QList<QString> kKindExtensions = {"prc", "fnc", "pks", "pkb", "tps", "tpb", "trg", "sql"};

QList<TAppRegistryOption> buildTable()
{
    auto flag = [](const char* name, const char* initial) {
        return TAppRegistryOption{QString::fromLatin1(name), false, QString::fromLatin1(initial)};
    };
    auto boolean = [](const char* name, bool initial) {
        return TAppRegistryOption{QString::fromLatin1(name), true, initial ? QStringLiteral("1") : QStringLiteral("0")};
    };
    QList<TAppRegistryOption> t = {
        flag("DoCopy1CheckBox.Checked", "1"),
        flag("DoCopy2CheckBox.Checked", "1"),
        flag("DoCopy3CheckBox.Checked", "1"),
        flag("AutoSaveOnCheckBox.Checked", "0"),
        flag("eAutoSaveInterval.Text", "0"),
        flag("cb_FlatButtons.Checked", "0"),
        flag("rgTreeExpandingMode.ItemIndex", "0"),
        flag("cbShowTreeCounters.Checked", "1"),
        flag("rgProjectTreeHint.ItemIndex", "0"),
        flag("cbOpenLastProject.Checked", "1"),
        flag("cbNewProjShowHidden.Checked", "0"),
        flag("eNewProjFileTypes.Text", "*.sql\r\n*.txt"),
        flag("cbFastDBAccess.Checked", "1"),
        flag("cbSaveProjectAfterAnalysis.Checked", "0"),
        flag("cbShowFileExt.Checked", "1"),
        flag("cbAnalyseShowFastDBAccessWarning.Checked", "1"),
        flag("cbAutoSaveWorkspace.Checked", "1"),
        flag("cbProjectTreeAutofit.Checked", "0"),
        flag("cbProjectTreeSelectionValidation.Checked", "1"),
        flag("cbDontRefilterFiles.Checked", "0"),
        boolean("NewProjIncludeDBOwner", true),
        boolean("NewProjIncludeComments", false),
        boolean("UseDBAViews", true),
        boolean("SetRoleAll", false),
        boolean("RememberDBFolderFilter", true),
        boolean("ExpandConnectedSchema", false),
        flag("cbNewProjHideSystemSchemas.Checked", "1"),
        flag("cbNewProjHideDemoSchemas.Checked", "0"),
    };
    for (int k = 0; k < kKindKeyNames.size(); ++k)
        t.append(TAppRegistryOption{QStringLiteral("eExt%1.Text").arg(kKindKeyNames[k]), false, kKindExtensions[k]});
    return t;
}

const QList<TAppRegistryOption>& table()
{
    static const QList<TAppRegistryOption> t = buildTable();
    return t;
}

QList<QString>& optionValues()
{
    static QList<QString> values = [] {
        QList<QString> v;
        for (const auto& o : table())
            v.append(o.Initial);
        return v;
    }();
    return values;
}

int optionIndex(const QString& valueName)
{
    const auto& t = table();
    for (int i = 0; i < t.size(); ++i)
        if (t[i].ValueName.compare(valueName, Qt::CaseInsensitive) == 0)
            return i;
    throw rtl::Exception(QStringLiteral("Unknown option \"%1\"").arg(valueName));
}

} // namespace

void SuspendAutosave()
{
    ++AutosaveSuspendCount;
}

void ResumeAutosave()
{
    --AutosaveSuspendCount;
}

// ---- root values ------------------------------------------------------------

void ReadAppRegistryValues()
{
    reg::Registry r(reg::HKEY_CURRENT_USER);
    if (!r.OpenKey(kProductRootKey, false)) {
        CodeAnalyzerOptionsFile = CodeAnalyzerOptionsFolder + QLatin1Char('/') + QStringLiteral("CAO_default.xml");
        return;
    }
    QString s;
    if (readString(r, QStringLiteral("CodeAnalyzerOptions"), s) || readString(r, QStringLiteral("FormatOptions"), s))
        CodeAnalyzerOptionsFile = s;
    else
        CodeAnalyzerOptionsFile = CodeAnalyzerOptionsFolder + QLatin1Char('/') + QStringLiteral("CAO_default.xml");

    if (readString(r, QStringLiteral("SRFN1"), s))
        SearchRec.sText = s;
    for (const SearchField& f : kSearchFields)
        readBool(r, QString::fromLatin1(f.valueName), SearchRec.*f.field);
    if (!SearchRec.sSrcFNames && !SearchRec.sSrcAll)
        SearchRec.sSrcAll = true;
    if (!SearchRec.sScopeAll && !SearchRec.sScopeSelected && !SearchRec.sScopeFiltered)
        SearchRec.sScopeAll = true;

    readBool(r, QStringLiteral("opHLB1"), ShowAnalysisView);
    FirstRunAfterSetup = r.ValueExists(QStringLiteral("1STRUN"));
    readString(r, QStringLiteral("BulkExportDir"), BulkExportDir);
    readString(r, QStringLiteral("BulkImportDir"), BulkImportDir);
    readString(r, QStringLiteral("SQLPlusPathList"), SQLPlusPathList);
    readInteger(r, QStringLiteral("SQLPlusPathIDX"), SQLPlusPathIDX);
}

void WriteAppRegistryValues()
{
    reg::UpdateBatch batch; // one file write for the whole set
    reg::Registry r(reg::HKEY_CURRENT_USER);
    if (!r.OpenKey(kProductRootKey, true))
        return;
    r.WriteString(QStringLiteral("Project Location Folder"), ProjectLocationFolder);
    r.WriteString(QStringLiteral("CodeAnalyzerOptions"), CodeAnalyzerOptionsFile);
    r.WriteString(QStringLiteral("ScrPreferencesFile"), ScrPreferencesFile);
    r.WriteString(QStringLiteral("SRFN1"), SearchRec.sText);
    for (const SearchField& f : kSearchFields)
        r.WriteBool(QString::fromLatin1(f.valueName), SearchRec.*f.field);
    r.WriteBool(QStringLiteral("opHLB1"), ShowAnalysisView);
    if (r.ValueExists(QStringLiteral("1STRUN")))
        r.DeleteValue(QStringLiteral("1STRUN"));
    r.WriteString(QStringLiteral("BulkExportDir"), BulkExportDir);
    r.WriteString(QStringLiteral("BulkImportDir"), BulkImportDir);
    r.WriteString(QStringLiteral("SQLPlusPathList"), SQLPlusPathList);
    r.WriteInteger(QStringLiteral("SQLPlusPathIDX"), SQLPlusPathIDX);
}

// ---- options ----------------------------------------------------------------

const QList<TAppRegistryOption>& AppRegistryOptionTable()
{
    return table();
}

QString AppRegistryOption(const QString& valueName)
{
    return optionValues().at(optionIndex(valueName));
}

void SetAppRegistryOption(const QString& valueName, const QString& value)
{
    optionValues()[optionIndex(valueName)] = value;
}

bool AppRegistryOptionChecked(const QString& valueName)
{
    return AppRegistryOption(valueName) == QLatin1String("1");
}

void SetAppRegistryOptionChecked(const QString& valueName, bool checked)
{
    SetAppRegistryOption(valueName, checked ? QStringLiteral("1") : QStringLiteral("0"));
}

void ResetAppRegistryOptions()
{
    auto& v = optionValues();
    for (int i = 0; i < table().size(); ++i)
        v[i] = table()[i].Initial;
}

void ReadAppRegistryOptions()
{
    reg::Registry r(reg::HKEY_CURRENT_USER);
    if (!r.OpenKey(kPrefKey, false))
        return;
    auto& v = optionValues();
    for (int i = 0; i < table().size(); ++i) {
        const TAppRegistryOption& o = table()[i];
        if (o.IsBool) {
            bool b = false;
            if (readBool(r, o.ValueName, b))
                v[i] = b ? QStringLiteral("1") : QStringLiteral("0");
        } else {
            readString(r, o.ValueName, v[i]);
        }
    }
}

void WriteAppRegistryOptions()
{
    reg::UpdateBatch batch;
    const auto& v = optionValues();
    for (int i = 0; i < table().size(); ++i) {
        const TAppRegistryOption& o = table()[i];
        if (o.IsBool)
            regWriteBool(kPrefKey, o.ValueName, v[i] == QLatin1String("1"));
        else
            regWriteString(kPrefKey, o.ValueName, v[i]);
    }
}

const QList<QString>& ObjectKindKeyNames()
{
    return kKindKeyNames;
}

QString ObjectKindFileExtension(int kind)
{
    if (kind < 0 || kind >= kKindKeyNames.size())
        return {};
    return AppRegistryOption(QStringLiteral("eExt%1.Text").arg(kKindKeyNames[kind]));
}

// ---- script preferences -----------------------------------------------------

void WriteScrPreferences(const QString& fileName)
{
    TQkIniFile ini(fileName);
    ini.SetRootKey(reg::HKEY_CURRENT_USER);
    const TScrPreferences& p = ScrPreferences;
    auto flag = [](bool b) { return b ? QStringLiteral("1") : QStringLiteral("0"); };
    if (ini.OpenKey(kProductRootKey, true)) {
        ini.WriteBool(QStringLiteral("Analysis Make CRUDs"), p.AnalysisMakeCRUDs);
        ini.WriteBool(QStringLiteral("Analysis Make CRUDs2"), p.AnalysisMakeCRUDs2);
        ini.WriteBool(QStringLiteral("Analysis Make Flowcharts"), p.AnalysisMakeFlowcharts);
        ini.WriteBool(QStringLiteral("Analysis Make CallTrees"), p.AnalysisMakeCallTrees);
        ini.CloseKey();
    }
    if (ini.OpenKey(kPrefKey, true)) {
        ini.WriteString(QStringLiteral("PrepOnCheckBox.Checked"), flag(p.PrepOn));
        ini.WriteString(QStringLiteral("DetailsAboveMainEditor"), flag(p.DetailsAboveMainEditor));
        ini.CloseKey();
    }
    if (ini.OpenKey(kProductRootKey + QStringLiteral("\\Preferences\\Analysis\\Log"), true)) {
        ini.WriteBool(QStringLiteral("CreateNew"), p.LogCreateNew);
        ini.WriteInteger(QStringLiteral("FileNumberLimit"), p.LogFileNumberLimit);
        ini.WriteInteger(QStringLiteral("FileSizeLimit"), p.LogFileSizeLimit);
        ini.WriteString(QStringLiteral("SizeLimitUnits"), p.LogSizeLimitUnits);
        ini.WriteBool(QStringLiteral("EraseFirst"), p.LogEraseFirst);
        ini.CloseKey();
    }
    ini.Close();
}

namespace {

struct LegacyKey {
    const char* key; // below the product root; empty for the root itself
    const char* values; // "I:name" / "B:name" / "S:name", separated by "|"
};

const LegacyKey kLegacy[] = {
    {"Preferences\\HTMLStyle", "S:HTML_MetaCharset|B:HTML_SingleLineNoExistParts|B:FooterTextEnable|S:FooterText"},
    {"Preferences\\HTMLStyleBody", "I:Body_BgColor|I:Body_FontColor|S:Body_FontName|I:Body_FontSize|I:Table_BgColor"},
    {"Preferences\\HTMLStyleTH", "I:TH_BgColor|I:TH_FontColor|S:TH_FontName|I:TH_FontSize"},
    {"Preferences\\HTMLStyleTD", "I:TD_BgColorOdd|I:TD_BgColorEven|I:TD_FontColor|S:TD_FontName|I:TD_FontSize"},
    {"Preferences\\HTMLStyleCell",
     "I:Cell_BorderTop|I:Cell_BorderRight|I:Cell_BorderBottom|I:Cell_BorderLeft|I:Cell_BorderColor"},
    {"Preferences\\HTMLStyleH2", "I:H2_FontColor|S:H2_FontName|I:H2_FontSize"},
    {"Preferences\\HTMLStyleHREF", "I:HREF_FontColor|I:HREF_FontColorHover"},
    {"", "B:Analysis Make CRUDs|B:Analysis Make CRUDs2|B:Analysis Make Flowcharts|B:Analysis Make CallTrees"},
    {"Preferences\\Analysis\\Validation",
     "I:ValidateCRUD|I:ValidateCRUD2|I:ValidateFlowchart|I:ValidateCallTree|I:PreprocOffAction"},
    {"ProjectReporter",
     "S:DocTitle|S:DocAuthor|S:DocComments|I:DocTitleIndex|I:DocAuthorIndex|I:DocCommentsIndex|"
     "B:CodeAudit_Enable|B:CodeAudit_CodeMetrics|B:CodeAudit_Flowchart|B:CodeAudit_CallTree|B:CodeAudit_CRUD|"
     "B:CodeAudit_CRUD2|B:CodeAudit_AutoFix|B:CodeAudit_CodeReview|B:CodeAudit_StructureView|"
     "S:CodeAudit_CR_Details|S:CodeAudit_SV_Details|B:ShowMainTreeLegend|I:ExpandMainTree|I:CodeAudit_CodeReviewSort"},
    {"Pref", "S:PrepOnCheckBox.Checked"},
    {"Preferences\\Preprocessor", "I:SubstVarsInStrMode"},
    {"AnalyzeProject", "I:KeepLocalDiagramSettings"},
};

} // namespace

void CopyRegistryValuesToScrPreferences(TQkIniFile& ini)
{
    for (const LegacyKey& k : kLegacy) {
        QString path = kProductRootKey;
        if (*k.key)
            path += QLatin1Char('\\') + QString::fromLatin1(k.key);
        reg::Registry r(reg::HKEY_CURRENT_USER);
        if (!r.OpenKeyReadOnly(path))
            continue;
        ini.OpenKey(path, true);
        for (const QString& item : QString::fromLatin1(k.values).split(u'|')) {
            const QChar kind = item.at(0);
            const QString name = item.mid(2);
            if (kind == u'S') {
                QString s;
                if (readString(r, name, s))
                    ini.WriteString(name, s);
            } else if (kind == u'I') {
                int v = 0;
                if (readInteger(r, name, v))
                    ini.WriteInteger(name, v);
            } else {
                bool b = false;
                if (readBool(r, name, b))
                    ini.WriteBool(name, b);
            }
        }
        ini.CloseKey();
    }
}

} // namespace tw

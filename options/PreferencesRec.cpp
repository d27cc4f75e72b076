#include "options/PreferencesRec.h"

#include "common/AppHooks.h"
#include "options/HighlighterProcs.h"

#include "app/ProgramSettings.h"
#include "app/GlobalsProject.h"
#include "project/model/SyncSettingsText.h"
#include "platform/files/TextEncoding.h"
#include "platform/rtl/Format.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QUrl>

#include <mutex>

namespace tw {

namespace {

const QList<TPrefField>& buildFields()
{
    static const QList<TPrefField> fields = [] {
        QList<TPrefField> f;
#define TW_PT_B TPrefFieldType::Bool
#define TW_PT_I TPrefFieldType::Int
#define TW_PT_U TPrefFieldType::Byte
#define TW_PT_S TPrefFieldType::Str
#define TW_PS_N TPrefStore::None
#define TW_PS_F TPrefStore::File
#define TW_PS_R TPrefStore::Registry
#define TW_PR_REP(name) [](TPreferencesRec& r) -> void* { return &r.ReportPrefRec.name; }
#define TW_PR_REC(name) [](TPreferencesRec& r) -> void* { return &r.name; }
#define TW_PREF(SECT, T, NAME, PAGE, ST, KEY, VAL, DEF) \
    f.append({QStringLiteral(#NAME), TW_PT_##T, QStringLiteral(PAGE), TW_PS_##ST, QStringLiteral(KEY), \
              QStringLiteral(VAL), QStringLiteral(DEF), QStringLiteral(#SECT) == QLatin1String("REP"), TW_PR_##SECT(NAME)});
#include "options/PreferencesFields.def"
#undef TW_PREF
        return f;
    }();
    return fields;
}

// The enumerated fields are stored in 32 bits, the Byte ones (ColorSchema) in 8.
static_assert(sizeof(TShortCutSchema) == 1);

TPreferenceSystemSources defaultSources()
{
    TPreferenceSystemSources s;
    s.DefaultWebBrowser = [] {
        QProcess p;
        p.start(QStringLiteral("xdg-settings"), {QStringLiteral("get"), QStringLiteral("default-web-browser")});
        if (!p.waitForFinished(3000) || p.exitCode() != 0)
            return QString();
        const QString desktop = QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
        if (desktop.isEmpty())
            return QString();
        const QString file = QStandardPaths::locate(QStandardPaths::ApplicationsLocation, desktop);
        if (file.isEmpty())
            return QString();
        QFile in(file);
        if (!in.open(QIODevice::ReadOnly))
            return QString();
        while (!in.atEnd()) {
            const QString line = QString::fromUtf8(in.readLine()).trimmed();
            if (line.startsWith(QLatin1String("Exec="))) {
                const QString prog = line.mid(5).section(QLatin1Char(' '), 0, 0);
                const QString full = QStandardPaths::findExecutable(prog);
                return full.isEmpty() ? prog : full;
            }
        }
        return QString();
    };
    s.HttpProxy = [] { return qEnvironmentVariable("http_proxy"); };
    s.InstalledFonts = [] {
        QProcess p;
        p.start(QStringLiteral("fc-list"), {QStringLiteral(":"), QStringLiteral("family")});
        if (!p.waitForFinished(5000))
            return QStringList();
        QStringList r;
        for (const QString& l : QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            r << l.section(QLatin1Char(','), 0, 0).trimmed();
        return r;
    };
    s.SystemLocale = [] { return QLocale::system(); };
    return s;
}

// The editor colour schemes load into the record's highlighter and its eight
// line colours; tests may replace the hook.
void loadSchemeIntoRecord(TPreferencesRec& rec, TShortCutSchema schema, bool defaults)
{
    TSQLHighlighterSettings defaultsHighlighter;
    THighlighterLineColors c{rec.CodeEditorSelectionColorFG, rec.CodeEditorSelectionColorBG,
                             rec.CodeEditorSearchMatchColorFG, rec.CodeEditorSearchMatchColorBG,
                             rec.CodeEditorErrorColorFG, rec.CodeEditorErrorColorBG,
                             rec.CodeEditorHighlightColorFG, rec.CodeEditorHighlightColorBG};
    try {
        LoadHighlighterColors(rec.CodeSynSQLSyn.get(), &defaultsHighlighter, schema, c, defaults);
    } catch (const rtl::EConvertError& e) {
        // One unreadable stored colour would stop the preferences (and the
        // start) from loading; the scheme's defaults are taken instead.
        appLogSink().log(QStringLiteral("Preferences: colour scheme %1 holds an unreadable colour (%2), its defaults are used")
                             .arg(int(schema))
                             .arg(e.message()),
                         loglevel::Warning);
        LoadHighlighterColors(rec.CodeSynSQLSyn.get(), &defaultsHighlighter, schema, c, true);
    }
    rec.CodeEditorSelectionColorFG = c.SelectionFG;
    rec.CodeEditorSelectionColorBG = c.SelectionBG;
    rec.CodeEditorSearchMatchColorFG = c.SearchMatchFG;
    rec.CodeEditorSearchMatchColorBG = c.SearchMatchBG;
    rec.CodeEditorErrorColorFG = c.ErrorFG;
    rec.CodeEditorErrorColorBG = c.ErrorBG;
    rec.CodeEditorHighlightColorFG = c.HighlightFG;
    rec.CodeEditorHighlightColorBG = c.HighlightBG;
}

TLoadHighlighterColorsHook& highlighterHook()
{
    static TLoadHighlighterColorsHook hook = loadSchemeIntoRecord;
    return hook;
}

// Program-wide options kept under "Pref", with their page and default.
struct TPrefOptionDefault {
    const char* Page;
    const char* ValueName;
    const char* Default;
};
const TPrefOptionDefault kPrefOptionDefaults[] = {
    {"tsGeneral", "cbOpenLastProject.Checked", "1"},
    {"tsGeneral", "cbAutoSaveWorkspace.Checked", "1"},
    {"tsGeneral", "cb_FlatButtons.Checked", "1"},
    {"tsGeneral", "cbFastDBAccess.Checked", "1"},
    {"tsGeneral", "cbAnalyseShowFastDBAccessWarning.Checked", "1"},
    {"tsSession", "UseDBAViews", "0"},
    {"tsSession", "SetRoleAll", "0"},
    {"tsObjectTree", "RememberDBFolderFilter", "0"},
    {"tsObjectTree", "ExpandConnectedSchema", "0"},
    {"tsObjectTree", "cbNewProjHideSystemSchemas.Checked", "0"},
    {"tsObjectTree", "cbNewProjHideDemoSchemas.Checked", "0"},
    {"tsCodeGeneral", "DoCopy1CheckBox.Checked", "0"},
    {"tsCodeGeneral", "DoCopy2CheckBox.Checked", "0"},
    {"tsCodeGeneral", "DoCopy3CheckBox.Checked", "0"},
    {"tsProjectTree", "rgTreeExpandingMode.ItemIndex", "0"},
    {"tsProjectTree", "rgProjectTreeHint.ItemIndex", "0"},
    {"tsProjectTree", "cbShowFileExt.Checked", "1"},
    {"tsProjectTree", "cbProjectTreeAutofit.Checked", "1"},
    {"tsProjectTree", "AutoSaveOnCheckBox.Checked", "0"},
    {"tsProjectTree", "eAutoSaveInterval.Text", "5"},
    {"tsProjectTree", "cbSaveProjectAfterAnalysis.Checked", "0"},
    {"tsProjectTree", "cbDontRefilterFiles.Checked", "0"},
    {"tsProjectTree", "cbProjectTreeSelectionValidation.Checked", "0"},
    {"tsNewProject", "cbNewProjShowHidden.Checked", "0"},
    {"tsNewProject", "eNewProjFileTypes.Text", "*.*"},
    {"tsNewProject", "NewProjIncludeDBOwner", "1"},
    {"tsNewProject", "NewProjIncludeComments", "1"},
};

void resetPrefOptions(const QString& page)
{
    QSet<QString> known;
    for (const TAppRegistryOption& o : AppRegistryOptionTable())
        known.insert(o.ValueName.toLower());
    for (const TPrefOptionDefault& d : kPrefOptionDefaults) {
        const QString name = QString::fromLatin1(d.ValueName);
        if (page == QLatin1String(d.Page) && known.contains(name.toLower()))
            SetAppRegistryOption(name, QString::fromLatin1(d.Default));
    }
    if (page == QLatin1String("tsNewProject")) {
        const QList<QString>& kinds = ObjectKindKeyNames();
        for (int i = 0; i < kinds.size(); ++i) {
            const QString name = QStringLiteral("eExt%1.Text").arg(kinds[i]);
            for (const TAppRegistryOption& o : AppRegistryOptionTable())
                if (o.ValueName.compare(name, Qt::CaseInsensitive) == 0)
                    SetAppRegistryOption(o.ValueName, o.Initial);
        }
    }
    if (page == QLatin1String("tsProjectAnalysis")) {
        ScrPreferences.AnalysisMakeCallTrees = true;
        ScrPreferences.AnalysisMakeFlowcharts = true;
        ScrPreferences.AnalysisMakeCRUDs = true;
        ScrPreferences.AnalysisMakeCRUDs2 = true;
    } else if (page == QLatin1String("tsPreprocessor")) {
        ScrPreferences.PrepOn = false;
    } else if (page == QLatin1String("tsMainWindow")) {
        ScrPreferences.DetailsAboveMainEditor = false;
    } else if (page == QLatin1String("tsProjectAnalysisLog")) {
        ScrPreferences.LogCreateNew = true;
        ScrPreferences.LogFileNumberLimit = 10;
        ScrPreferences.LogFileSizeLimit = 50;
        ScrPreferences.LogSizeLimitUnits = QStringLiteral("MB");
        ScrPreferences.LogEraseFirst = false;
    }
}

void setFieldFromText(TPreferencesRec& rec, const TPrefField& f, const QString& text)
{
    void* p = f.Ref(rec);
    switch (f.Type) {
    case TPrefFieldType::Bool: *static_cast<bool*>(p) = text == QLatin1String("1"); break;
    case TPrefFieldType::Int: *static_cast<std::int32_t*>(p) = text.toInt(); break;
    case TPrefFieldType::Byte: *static_cast<std::uint8_t*>(p) = static_cast<std::uint8_t>(text.toInt()); break;
    case TPrefFieldType::Str: *static_cast<QString*>(p) = text; break;
    }
}

QChar firstSeparator(const QString& format, QChar fallback)
{
    bool quoted = false;
    for (int i = 0; i < format.size(); ++i) {
        const QChar c = format[i];
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            quoted = !quoted;
            continue;
        }
        if (quoted)
            continue;
        if (format.mid(i, 5).compare(QLatin1String("AM/PM"), Qt::CaseInsensitive) == 0) {
            i += 4;
            continue;
        }
        if (!c.isLetter())
            return c;
    }
    return fallback;
}

// Qt's date pictures in the run-time library's letters.
QString qtToRtlDate(QString f)
{
    f = f.toLower();
    f.replace(QRegularExpression(QStringLiteral("y+")), QStringLiteral("yyyy"));
    return f;
}

void resetGeneral(TPreferencesRec& rec)
{
    TPreferenceSystemSources& src = PreferenceSystemSources();
    const QLocale loc = src.SystemLocale ? src.SystemLocale() : QLocale::system();
    rtl::FormatSettings& fs = rtl::formatSettings();
    static const QChar startupTimeSep = fs.timeSeparator;
    rec.DateFormat.Date = qtToRtlDate(loc.dateFormat(QLocale::ShortFormat));
    QString time = loc.timeFormat(QLocale::LongFormat).toLower();
    time.remove(QRegularExpression(QStringLiteral("\\s*t+$"))); // zone names have no picture here
    time.replace(QLatin1String("ap"), QLatin1String("ampm"));
    rec.DateFormat.Time = NormalizeTimeFormat(time, startupTimeSep);
    fs.dateSeparator = firstSeparator(rec.DateFormat.Date, fs.dateSeparator);
    fs.timeSeparator = firstSeparator(rec.DateFormat.Time, fs.timeSeparator);
    rec.Doc_ExternalBrowserExe = src.DefaultWebBrowser ? src.DefaultWebBrowser() : QString();
    ProjectLocationFolder = QDir(GetUserDataFolder()).filePath(QStringLiteral("Data")) + QLatin1Char('/');
}

void resetProxy(TPreferencesRec& rec)
{
    TPreferenceSystemSources& src = PreferenceSystemSources();
    QString proxy = src.HttpProxy ? src.HttpProxy().trimmed() : QString();
    rec.InternetConnProxyHost.clear();
    rec.InternetConnProxyPort.clear();
    rec.InternetConnUseProxyServer = !proxy.isEmpty();
    if (proxy.isEmpty())
        return;
    if (!proxy.contains(QLatin1String("://")))
        proxy.prepend(QLatin1String("http://"));
    const QUrl url(proxy);
    rec.InternetConnProxyHost = url.host();
    if (url.port() > 0)
        rec.InternetConnProxyPort = QString::number(url.port());
}

void resetEditorFont(TPreferencesRec& rec)
{
    TPreferenceSystemSources& src = PreferenceSystemSources();
    const QLocale loc = src.SystemLocale ? src.SystemLocale() : QLocale::system();
    if (loc.language() != QLocale::Japanese) {
        rec.SQLFontName = QStringLiteral("Courier New");
        rec.SQLFontCharSet = 1;
        return;
    }
    rec.SQLFontCharSet = 128;
    rec.SQLFontName = QStringLiteral("Courier");
    const QStringList fonts = src.InstalledFonts ? src.InstalledFonts() : QStringList();
    static const QRegularExpression plain(QStringLiteral("^[ &@0-9A-Za-z]*$"));
    for (int i = fonts.size() - 1; i >= 0; --i)
        if (!plain.match(fonts[i]).hasMatch()) {
            rec.SQLFontName = fonts[i];
            break;
        }
}

void resetPage(TPreferencesRec& rec, const QString& page)
{
    for (const TPrefField& f : PreferenceFields())
        if (f.Page == page)
            setFieldFromText(rec, f, f.Default);
    resetPrefOptions(page);
    const QString dec = QString(rtl::formatSettings().decimalSeparator);
    if (page == QLatin1String("tsGeneral")) {
        resetGeneral(rec);
    } else if (page == QLatin1String("tsInternetConnection")) {
        resetProxy(rec);
    } else if (page == QLatin1String("tsHTMLStyle")) {
        rec.ReportPrefRec.HTML_MetaCharset = WebCharsetOfCodePage(AnsiCodePage(), CodePageInfoList());
    } else if (page == QLatin1String("tsMainWindow")) {
        rec.FeatureInfoPanelPages.clear();
        for (const QString& n : FeatureInfoPanelPageNames())
            rec.FeatureInfoPanelPages.append({n, true});
    } else if (page == QLatin1String("tsGlobalSyncSettingsFilesystem")) {
        if (rec.GlobalSyncSettingsFilesystem)
            rec.GlobalSyncSettingsFilesystem->ResetToDefault();
    } else if (page == QLatin1String("tsGlobalSyncSettingsDB")) {
        if (rec.GlobalSyncSettingsDB)
            rec.GlobalSyncSettingsDB->ResetToDefault();
    } else if (page == QLatin1String("tsCodeDisplay")) {
        resetEditorFont(rec);
    } else if (page == QLatin1String("tsCodeColor")) {
        LoadHighlighterColors(rec, rec.ColorSchema, true);
        rec.ColorSchema = ssQk;
    } else if (page == QLatin1String("tsPrint")) {
        rec.PrintLeft = QLatin1String("0") + dec + QLatin1String("5");
        rec.PrintRight = rec.PrintLeft;
    } else if (page == QLatin1String("tsCodeInsight")) {
        rec.CodeInsightIncludeDBObjects = QStringLiteral(";TABLE;VIEW;PROCEDURE;FUNCTION;PACKAGE;");
    }
}

} // namespace

const QList<TPrefField>& PreferenceFields() { return buildFields(); }

const TPrefField* FindPreferenceField(const QString& name)
{
    for (const TPrefField& f : PreferenceFields())
        if (f.Name == name)
            return &f;
    return nullptr;
}

const QStringList& PreferencePageNames()
{
    static const QStringList pages = {
        QStringLiteral("tsGeneral"), QStringLiteral("tsCheckUpdatesAndMessages"), QStringLiteral("tsInternetConnection"),
        QStringLiteral("tsOracleForms"), QStringLiteral("tsHTMLStyle"), QStringLiteral("tsBody"), QStringLiteral("tsTH"),
        QStringLiteral("tsTD"), QStringLiteral("tsCell"), QStringLiteral("tsH2"), QStringLiteral("tsHREF"),
        QStringLiteral("tsProjectAnalysis"), QStringLiteral("tsPreprocessor"), QStringLiteral("tsProjectAnalysisLog"),
        QStringLiteral("tsSQLPlus"), QStringLiteral("tsSession"), QStringLiteral("tsObjectTree"),
        QStringLiteral("tsMainWindow"), QStringLiteral("tsGlobalSyncSettingsInheritance"),
        QStringLiteral("tsGlobalSyncSettingsFilesystem"), QStringLiteral("tsGlobalSyncSettingsDB"),
        QStringLiteral("tsCodeGeneral"), QStringLiteral("tsCodeDisplay"), QStringLiteral("tsCodeColor"),
        QStringLiteral("tsCodeExplorer"), QStringLiteral("tsPrint"), QStringLiteral("tsCodeInsight"),
        QStringLiteral("tsCodeTemplates"), QStringLiteral("tsProjectTree"), QStringLiteral("tsSummary"),
        QStringLiteral("tsSummaryLimitation"), QStringLiteral("tsSummaryFilter"), QStringLiteral("tsNewProject"),
        QStringLiteral("tsNotifications")};
    return pages;
}

TPreferenceSystemSources& PreferenceSystemSources()
{
    static TPreferenceSystemSources s = defaultSources();
    return s;
}

void ResetPreferenceSystemSources() { PreferenceSystemSources() = defaultSources(); }

void SetLoadHighlighterColorsHook(TLoadHighlighterColorsHook hook) { highlighterHook() = std::move(hook); }

void LoadHighlighterColors(TPreferencesRec& rec, TShortCutSchema schema, bool defaults)
{
    if (highlighterHook())
        highlighterHook()(rec, schema, defaults);
}

const TCodePageInfoList& CodePageInfoList()
{
    // The browser code pages; no system service enumerates them here.
    static const TCodePageInfoList list = {
        {874, QStringLiteral("Thai (Windows)"), QStringLiteral("windows-874")},
        {932, QStringLiteral("Japanese (Shift-JIS)"), QStringLiteral("shift_jis")},
        {936, QStringLiteral("Chinese Simplified (GB2312)"), QStringLiteral("gb2312")},
        {949, QStringLiteral("Korean"), QStringLiteral("ks_c_5601-1987")},
        {950, QStringLiteral("Chinese Traditional (Big5)"), QStringLiteral("big5")},
        {1200, QStringLiteral("Unicode"), QStringLiteral("unicode")},
        {1250, QStringLiteral("Central European (Windows)"), QStringLiteral("windows-1250")},
        {1251, QStringLiteral("Cyrillic (Windows)"), QStringLiteral("windows-1251")},
        {1252, QStringLiteral("Western European (Windows)"), QStringLiteral("Windows-1252")},
        {1253, QStringLiteral("Greek (Windows)"), QStringLiteral("windows-1253")},
        {1254, QStringLiteral("Turkish (Windows)"), QStringLiteral("windows-1254")},
        {1255, QStringLiteral("Hebrew (Windows)"), QStringLiteral("windows-1255")},
        {1256, QStringLiteral("Arabic (Windows)"), QStringLiteral("windows-1256")},
        {1257, QStringLiteral("Baltic (Windows)"), QStringLiteral("windows-1257")},
        {1258, QStringLiteral("Vietnamese (Windows)"), QStringLiteral("windows-1258")},
        {20866, QStringLiteral("Cyrillic (KOI8-R)"), QStringLiteral("koi8-r")},
        {28591, QStringLiteral("Western European (ISO)"), QStringLiteral("iso-8859-1")},
        {28592, QStringLiteral("Central European (ISO)"), QStringLiteral("iso-8859-2")},
        {28595, QStringLiteral("Cyrillic (ISO)"), QStringLiteral("iso-8859-5")},
        {65001, QStringLiteral("Unicode (UTF-8)"), QStringLiteral("utf-8")},
    };
    return list;
}

QString WebCharsetOfCodePage(int codePage, const TCodePageInfoList& list)
{
    QString charset;
    for (const TCodePageInfo& i : list)
        if (i.CodePage == codePage)
            charset = i.WebCharset;
    if (charset.isEmpty())
        charset = QStringLiteral("windows-") + QString::number(codePage);
    return charset;
}

const QStringList& FeatureInfoPanelPageNames()
{
    static const QStringList names = {
        QStringLiteral("tsCRUD2"), QStringLiteral("tsFlowchart"), QStringLiteral("tsCallTree"),
        QStringLiteral("tsSummary"), QStringLiteral("tsProjectAnalysisHistory"), QStringLiteral("tsSearch"),
        QStringLiteral("tsErrors"), QStringLiteral("tsCodeReview"), QStringLiteral("tsAutofixes"),
        QStringLiteral("tsStructView"), QStringLiteral("tsCodeMetrics"), QStringLiteral("tsInstrCode"),
        QStringLiteral("tsCRUD1"), QStringLiteral("tsScriptFlowchart"), QStringLiteral("tsScriptCallTree"),
        QStringLiteral("tsVersions"), QStringLiteral("tsVariables"), QStringLiteral("tsOracleForm"),
        QStringLiteral("tsScriptAnalysisHistory"), QStringLiteral("tsPseudocode"),
        QStringLiteral("misc-modified-script"), QStringLiteral("tsExport"), QStringLiteral("tsScriptProperties"),
        QStringLiteral("tsSynchronizeHistory")};
    return names;
}

QString NormalizeTimeFormat(const QString& format, QChar timeSeparator)
{
    // Tokens split at "/", ".", " " and ":" keep their separators.
    QString out;
    QString token;
    auto flush = [&] {
        const QString t = token.toLower();
        if (t == QLatin1String("m") || t == QLatin1String("mm") || t == QLatin1String("n"))
            out += QLatin1String("nn");
        else if (t == QLatin1String("am/pm") || t == QLatin1String("ampm"))
            out += QLatin1String("AM/PM");
        else
            out += token.toLower();
        token.clear();
    };
    const QString f = format.toLower();
    for (int i = 0; i < f.size(); ++i) {
        const QChar c = f[i];
        if (f.mid(i, 5) == QLatin1String("am/pm")) {
            token += f.mid(i, 5);
            i += 4;
            continue;
        }
        if (c == QLatin1Char('/') || c == QLatin1Char('.') || c == QLatin1Char(' ') || c == QLatin1Char(':')) {
            flush();
            out += c == QLatin1Char(':') ? timeSeparator : c;
        } else {
            token += c;
        }
    }
    flush();
    return out;
}

void ResetPreferencesRec(TPreferencesRec& rec, bool allPages, const QString& pageName)
{
    for (const QString& page : PreferencePageNames())
        if (allPages || page == pageName)
            resetPage(rec, page);
}

bool IsSecretPreference(const QString& name)
{
    return name == QLatin1String("CheckForUpdatesSharePassword") || name == QLatin1String("InternetConnProxyServerPassword");
}

QStringList PreferenceDumpNames()
{
    QStringList r;
    for (const TPrefField& f : PreferenceFields())
        r << f.Name;
    r << QStringLiteral("DateFormat.Date") << QStringLiteral("DateFormat.Time") << QStringLiteral("FeatureInfoPanelPages")
      << QStringLiteral("GlobalSyncSettingsFilesystem") << QStringLiteral("GlobalSyncSettingsDB");
    return r;
}

QString PreferenceFieldText(const TPreferencesRec& rec, const QString& name, bool* found, bool showSecrets)
{
    if (found)
        *found = true;
    auto& r = const_cast<TPreferencesRec&>(rec);
    if (const TPrefField* f = FindPreferenceField(name)) {
        void* p = f->Ref(r);
        switch (f->Type) {
        case TPrefFieldType::Bool: return *static_cast<bool*>(p) ? QStringLiteral("true") : QStringLiteral("false");
        case TPrefFieldType::Int: return QString::number(*static_cast<std::int32_t*>(p));
        case TPrefFieldType::Byte: return QString::number(*static_cast<std::uint8_t*>(p));
        case TPrefFieldType::Str: {
            const QString& s = *static_cast<QString*>(p);
            if (IsSecretPreference(name) && !showSecrets)
                return s.isEmpty() ? QString() : QStringLiteral("(set)");
            return s;
        }
        }
    }
    if (name == QLatin1String("DateFormat.Date"))
        return rec.DateFormat.Date;
    if (name == QLatin1String("DateFormat.Time"))
        return rec.DateFormat.Time;
    if (name == QLatin1String("FeatureInfoPanelPages")) {
        QStringList l;
        for (const TBtmInfoPanelPage& p : rec.FeatureInfoPanelPages)
            l << p.FTabSheetName + (p.FEnabled ? QStringLiteral(":1") : QStringLiteral(":0"));
        return l.join(QLatin1Char(','));
    }
    if (name == QLatin1String("GlobalSyncSettingsFilesystem"))
        return rec.GlobalSyncSettingsFilesystem ? SyncSettingsToTaggedText(*rec.GlobalSyncSettingsFilesystem) : QString();
    if (name == QLatin1String("GlobalSyncSettingsDB"))
        return rec.GlobalSyncSettingsDB ? SyncSettingsToTaggedText(*rec.GlobalSyncSettingsDB) : QString();
    if (found)
        *found = false;
    return QString();
}

} // namespace tw

#include "options/PreferencesStorage.h"

#include "common/AppHooks.h"
#include "common/SubstVars.h"
#include "app/ProgramSettings.h"
#include "app/QkIniFile.h"
#include "options/HighlighterProcs.h"
#include "options/PreferencesRec.h"
#include "platform/registry/Registry.h"
#include "platform/rtl/Format.h"
#include "project/model/PasswordProtection.h"
#include "project/model/SyncSettingsText.h"

#include <QSet>

namespace tw {

namespace {

const QString kRoot = QStringLiteral("\\Software\\Tarnwell");

QString fullPath(const QString& key) { return key.isEmpty() ? kRoot : kRoot + QLatin1Char('\\') + key; }

const QSet<QString>& colorTextFields()
{
    static const QSet<QString> s = {QStringLiteral("CodeCurrentLineHighlightColor"), QStringLiteral("CodeModifiedLineColor"),
                                    QStringLiteral("CodeSavedLineColor"), QStringLiteral("CodeCRSuppRangeHighlightColor")};
    return s;
}

// Fields whose reading or writing the generic rows do not cover.
const QSet<QString>& specialFields()
{
    static const QSet<QString> s = {
        QStringLiteral("Style_H2_FontName"), QStringLiteral("Style_H2_FontSize"), QStringLiteral("Style_H2_FontColor"),
        QStringLiteral("CheckForUpdatesSharePassword"), QStringLiteral("InternetConnProxyServerPassword"),
        QStringLiteral("ColorSchema"), QStringLiteral("WarnOnFeatureInfoPanelClosing"),
        QStringLiteral("LastSaveFileRegistryPath"), QStringLiteral("SyncSettingsDefaultInheritance"),
        QStringLiteral("FTrayNotify")};
    return s;
}

// Registry values are read with the kind they have; a value of an unexpected
// kind is taken as text where that parses, else it is left as it was.
bool readRegistryField(reg::Registry& r, const TPrefField& f, TPreferencesRec& rec)
{
    if (!r.ValueExists(f.Value))
        return false;
    reg::RegDataInfo info;
    r.GetDataInfo(f.Value, info);
    void* p = f.Ref(rec);
    const bool isInt = info.RegData == reg::DataType::Integer;
    const QString text = isInt ? QString() : r.ReadString(f.Value);
    const qint32 num = isInt ? r.ReadInteger(f.Value) : 0;
    switch (f.Type) {
    case TPrefFieldType::Bool:
        *static_cast<bool*>(p) = isInt ? num != 0 : (text == QLatin1String("1") || text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0);
        break;
    case TPrefFieldType::Int:
    case TPrefFieldType::Byte: {
        std::int32_t v = num;
        if (!isInt) {
            bool ok = false;
            if (colorTextFields().contains(f.Name))
                ok = PrefTextToColor(text, v);
            else
                v = text.trimmed().toInt(&ok);
            if (!ok)
                return false;
        }
        if (f.Type == TPrefFieldType::Int)
            *static_cast<std::int32_t*>(p) = v;
        else
            *static_cast<std::uint8_t*>(p) = static_cast<std::uint8_t>(v);
        break;
    }
    case TPrefFieldType::Str: *static_cast<QString*>(p) = isInt ? QString::number(num) : text; break;
    }
    return true;
}

void writeRegistryField(reg::Registry& r, const TPrefField& f, const TPreferencesRec& rec)
{
    void* p = f.Ref(const_cast<TPreferencesRec&>(rec));
    switch (f.Type) {
    case TPrefFieldType::Bool: r.WriteBool(f.Value, *static_cast<bool*>(p)); break;
    case TPrefFieldType::Int:
        if (colorTextFields().contains(f.Name))
            r.WriteString(f.Value, PrefColorToText(*static_cast<std::int32_t*>(p)));
        else
            r.WriteInteger(f.Value, *static_cast<std::int32_t*>(p));
        break;
    case TPrefFieldType::Byte: r.WriteInteger(f.Value, *static_cast<std::uint8_t*>(p)); break;
    case TPrefFieldType::Str: r.WriteString(f.Value, *static_cast<QString*>(p)); break;
    }
}

void readFileField(const TQkIniFile& ini, const QString& section, const TPrefField& f, TPreferencesRec& rec)
{
    if (!ini.ValueExists(section, f.Value))
        return;
    void* p = f.Ref(rec);
    switch (f.Type) {
    case TPrefFieldType::Bool: *static_cast<bool*>(p) = ini.ReadBool(section, f.Value, *static_cast<bool*>(p)); break;
    case TPrefFieldType::Int: *static_cast<std::int32_t*>(p) = ini.ReadInteger(section, f.Value, *static_cast<std::int32_t*>(p)); break;
    case TPrefFieldType::Byte:
        *static_cast<std::uint8_t*>(p) = static_cast<std::uint8_t>(ini.ReadInteger(section, f.Value, *static_cast<std::uint8_t*>(p)));
        break;
    case TPrefFieldType::Str: *static_cast<QString*>(p) = ini.ReadString(section, f.Value, QString()); break;
    }
}

void writeFileField(TQkIniFile& ini, const QString& section, const TPrefField& f, const TPreferencesRec& rec)
{
    void* p = f.Ref(const_cast<TPreferencesRec&>(rec));
    switch (f.Type) {
    case TPrefFieldType::Bool: ini.WriteBool(section, f.Value, *static_cast<bool*>(p)); break;
    case TPrefFieldType::Int: ini.WriteInteger(section, f.Value, *static_cast<std::int32_t*>(p)); break;
    case TPrefFieldType::Byte: ini.WriteInteger(section, f.Value, *static_cast<std::uint8_t*>(p)); break;
    case TPrefFieldType::Str: ini.WriteString(section, f.Value, *static_cast<QString*>(p)); break;
    }
}

void loadSyncSection(TPreferencesRec& rec, const std::function<bool(const QString&)>& exists,
                     const std::function<QString(const QString&, const QString&)>& read, const QString& base)
{
    const QString fsKey = base + QStringLiteral("\\Filesystem");
    const QString dbKey = base + QStringLiteral("\\DB");
    const QString di = read(base, QStringLiteral("DefaultInheritance"));
    rec.SyncSettingsDefaultInheritance = di.isNull() ? 1 : di.toInt();
    auto apply = [](std::shared_ptr<TGlobalSyncSettings>& s, const QString& text) {
        if (s && !text.isNull())
            SyncSettingsFromTaggedText(*s, text);
    };
    if (exists(fsKey) && exists(dbKey)) {
        apply(rec.GlobalSyncSettingsFilesystem, read(fsKey, QStringLiteral("AsString")));
        apply(rec.GlobalSyncSettingsDB, read(dbKey, QStringLiteral("AsString")));
    } else {
        const QString parent = read(base, QStringLiteral("AsString"));
        apply(rec.GlobalSyncSettingsFilesystem, parent);
        apply(rec.GlobalSyncSettingsDB, parent);
    }
}

void readFromFile(TPreferencesRec& rec, TQkIniFile& ini)
{
    for (const TPrefField& f : PreferenceFields())
        if (f.Store == TPrefStore::File && !specialFields().contains(f.Name))
            readFileField(ini, fullPath(f.Key), f, rec);

    // Only the presence of the heading values counts: they read as the defaults.
    const QString h2 = fullPath(QStringLiteral("Preferences\\HTMLStyleH2"));
    if (ini.ValueExists(h2, QStringLiteral("H2_FontColor")))
        rec.ReportPrefRec.Style_H2_FontColor = 1844370;
    if (ini.ValueExists(h2, QStringLiteral("H2_FontName")))
        rec.ReportPrefRec.Style_H2_FontName = QStringLiteral("Verdana");
    if (ini.ValueExists(h2, QStringLiteral("H2_FontSize")))
        rec.ReportPrefRec.Style_H2_FontSize = 8;

    if (ini.SectionExists(fullPath(QStringLiteral("Preferences\\Preprocessor"))) && rec.SubstVarsInStrMode != svAllow &&
        rec.SubstVarsInStrMode != svIgnore)
        rec.SubstVarsInStrMode = svIgnore;

    const QString summary = fullPath(QStringLiteral("Preferences\\Summary"));
    if (rec.SummaryOpenExportedFile < 0 || rec.SummaryOpenExportedFile > 2)
        rec.SummaryOpenExportedFile = 0;
    Q_UNUSED(summary);
    for (std::int32_t* limit :
         {&rec.SummaryTopComplexPkgsByVgRows, &rec.SummaryTopComplexPkgsByMIRows, &rec.SummaryTopComplexPkgsByHVolumeRows,
          &rec.SummaryTopComplexPkgsByIntfCmpRows, &rec.SummaryTopAvgMethodComplexityRows, &rec.SummaryTopAvgMethodMIRows,
          &rec.SummaryTopAvgMethodHVolumeRows, &rec.SummaryTopAvgMethodIntfCmpRows, &rec.SummaryTopViolatedRulesRows,
          &rec.SummaryTopCodeMetricsByMethodRows})
        if (*limit <= 0 || *limit > 4)
            *limit = 1;
    const QString exportSection = fullPath(QStringLiteral("Preferences\\Export"));
    rec.ExportIncludeScriptPath = ini.ReadBool(exportSection, QStringLiteral("ExportIncludeScriptPath"), true);
    rec.ExportIncludeHeader = ini.ReadBool(exportSection, QStringLiteral("ExportIncludeHeader"), true);
}

void readFromRegistry(TPreferencesRec& rec, bool syncFromFile)
{
    reg::Registry r(reg::HKEY_CURRENT_USER);
    QString openKey;
    bool opened = false;
    auto open = [&](const QString& key) {
        if (opened && openKey == key)
            return true;
        r.CloseKey();
        openKey = key;
        opened = r.OpenKeyReadOnly(fullPath(key));
        return opened;
    };
    for (const TPrefField& f : PreferenceFields()) {
        if (f.Store != TPrefStore::Registry || specialFields().contains(f.Name))
            continue;
        if (open(f.Key)) {
            try {
                readRegistryField(r, f, rec);
            } catch (const rtl::Exception&) {
                // a value of another kind keeps the default
            }
        }
    }
    r.CloseKey();

    if (r.OpenKeyReadOnly(fullPath(QStringLiteral("Preferences")))) {
        if (r.ValueExists(QStringLiteral("DateFormat")))
            rec.DateFormat.Date = r.ReadString(QStringLiteral("DateFormat"));
        if (r.ValueExists(QStringLiteral("TimeFormat"))) {
            rec.DateFormat.Time = NormalizeTimeFormat(r.ReadString(QStringLiteral("TimeFormat")).toLower(),
                                                      rtl::formatSettings().timeSeparator);
            if (rec.DateFormat.Time.isEmpty())
                rec.DateFormat.Time = QStringLiteral(" ");
        }
        r.CloseKey();
    }

    if (r.OpenKeyReadOnly(fullPath(QStringLiteral("Preferences\\Updates and messages")))) {
        if (r.ValueExists(QStringLiteral("CheckForUpdatesSharePassword")))
            rec.CheckForUpdatesSharePassword = ReadSharePassword(r.ReadString(QStringLiteral("CheckForUpdatesSharePassword")));
        r.CloseKey();
    }
    if (r.OpenKeyReadOnly(fullPath(QStringLiteral("Preferences\\Internet Settings")))) {
        if (r.ValueExists(QStringLiteral("ProxyServerPassword")))
            rec.InternetConnProxyServerPassword = ReadProxyPassword(r.ReadString(QStringLiteral("ProxyServerPassword")));
        r.CloseKey();
    }

    // Print margins take the current decimal separator.
    const QChar dec = rtl::formatSettings().decimalSeparator;
    for (QString* m : {&rec.PrintLeft, &rec.PrintRight, &rec.PrintTop, &rec.PrintBottom})
        for (QChar& c : *m)
            if (!c.isDigit() && c != QLatin1Char('-'))
                c = dec;

    if (r.OpenKeyReadOnly(fullPath(QStringLiteral("Preferences\\Code Editors")))) {
        if (r.ValueExists(QStringLiteral("ColorSchema"))) {
            qint32 pos = -1;
            try {
                pos = r.ReadInteger(QStringLiteral("ColorSchema"));
            } catch (const rtl::Exception&) {
                pos = r.ReadString(QStringLiteral("ColorSchema")).toInt();
            }
            if (pos >= 0 && pos <= 3) {
                rec.ColorSchema = ColorSchemaIndexToKind(pos);
            } else {
                // An unknown scheme would stop start-up; the built-in one is taken instead.
                appLogSink().log(QStringLiteral("Preferences: colour scheme %1 is unknown, the default scheme is used").arg(pos), loglevel::Warning);
                rec.ColorSchema = ssQk;
            }
        }
        r.CloseKey();
    }
    if (rec.CodeExplorerSort < 1 || rec.CodeExplorerSort > 3)
        rec.CodeExplorerSort = 1;
    if (rec.CodeInsightIncludeDBObjects.trimmed().size() <= 1)
        rec.CodeInsightScanOracle = false;
    if (rec.CodeInsightDescribeContextChars == 0)
        rec.CodeInsightDescribeContextChars = 1;
    LoadHighlighterColors(rec, rec.ColorSchema, false);

    if (r.OpenKeyReadOnly(fullPath(QStringLiteral("Preferences\\Bottom Info Panel")))) {
        for (TBtmInfoPanelPage& p : rec.FeatureInfoPanelPages)
            if (r.ValueExists(p.FTabSheetName))
                p.FEnabled = r.ReadString(p.FTabSheetName) == QLatin1String("1");
        if (r.ValueExists(QStringLiteral("Closing confirmation")))
            rec.WarnOnFeatureInfoPanelClosing = r.ReadString(QStringLiteral("Closing confirmation")) == QLatin1String("0");
        r.CloseKey();
    }

    if (!syncFromFile) {
        const QString base = QStringLiteral("Preferences\\Global Sync Settings");
        loadSyncSection(
            rec, [](const QString& k) { return reg::Registry(reg::HKEY_CURRENT_USER).KeyExists(fullPath(k)); },
            [](const QString& k, const QString& v) {
                reg::Registry rr(reg::HKEY_CURRENT_USER);
                if (!rr.OpenKeyReadOnly(fullPath(k)) || !rr.ValueExists(v))
                    return QString();
                try {
                    return rr.ReadString(v);
                } catch (const rtl::Exception&) {
                    return QString::number(rr.ReadInteger(v));
                }
            },
            base);
    }

    rec.FTrayNotify = true;
    if (r.OpenKeyReadOnly(fullPath(QStringLiteral("Updates and News")))) {
        if (r.ValueExists(QStringLiteral("TrayNotify"))) {
            try {
                rec.FTrayNotify = r.ReadBool(QStringLiteral("TrayNotify"));
            } catch (const rtl::Exception&) {
                rec.FTrayNotify = r.ReadString(QStringLiteral("TrayNotify")) != QLatin1String("0");
            }
        }
        r.CloseKey();
    }
}

} // namespace

void LoadPreferencesRec(TPreferencesRec& rec)
{
    ResetPreferencesRec(rec, true, QString());
    bool syncFromFile = false;
    {
        TQkIniFile ini(ScrPreferencesFile);
        ini.SetNotNeedUpdate(true);
        readFromFile(rec, ini);
        const QString base = fullPath(QStringLiteral("Preferences\\Global Sync Settings"));
        const QSet<QString> sections = [&] {
            rtl::StringList l;
            ini.ReadSections(&l);
            QSet<QString> s;
            for (int i = 0; i < l.count(); ++i)
                s.insert(l[i].toLower());
            return s;
        }();
        if (sections.contains(base.toLower())) {
            syncFromFile = true;
            loadSyncSection(
                rec, [&](const QString& k) { return sections.contains(k.toLower()); },
                [&](const QString& k, const QString& v) {
                    return ini.ValueExists(k, v) ? ini.ReadString(k, v, QString()) : QString();
                },
                base);
        }
        ini.Close();
    }
    readFromRegistry(rec, syncFromFile);
}

void WritePreferencesRec(const TPreferencesRec& rec, bool withOptions)
{
    if (withOptions) {
        WriteScrPreferences(ScrPreferencesFile);
        WriteAppRegistryOptions();
    }
    {
        TQkIniFile ini(ScrPreferencesFile);
        for (const TPrefField& f : PreferenceFields())
            if (f.Store == TPrefStore::File && f.Name != QLatin1String("SyncSettingsDefaultInheritance"))
                writeFileField(ini, fullPath(f.Key), f, rec);
        const QString base = fullPath(QStringLiteral("Preferences\\Global Sync Settings"));
        ini.WriteInteger(base, QStringLiteral("DefaultInheritance"), rec.SyncSettingsDefaultInheritance);
        if (rec.GlobalSyncSettingsFilesystem)
            ini.WriteString(base + QStringLiteral("\\Filesystem"), QStringLiteral("AsString"),
                            SyncSettingsToTaggedText(*rec.GlobalSyncSettingsFilesystem));
        if (rec.GlobalSyncSettingsDB)
            ini.WriteString(base + QStringLiteral("\\DB"), QStringLiteral("AsString"),
                            SyncSettingsToTaggedText(*rec.GlobalSyncSettingsDB));
        ini.UpdateFile();
    }

    reg::UpdateBatch batch;
    reg::Registry r(reg::HKEY_CURRENT_USER);
    QString openKey;
    bool opened = false;
    auto open = [&](const QString& key) {
        if (opened && openKey == key)
            return;
        r.CloseKey();
        openKey = key;
        opened = r.OpenKey(fullPath(key), true);
    };
    for (const TPrefField& f : PreferenceFields()) {
        if (f.Store != TPrefStore::Registry)
            continue;
        open(f.Key);
        if (f.Name == QLatin1String("CheckForUpdatesSharePassword") || f.Name == QLatin1String("InternetConnProxyServerPassword"))
            r.WriteString(f.Value, ProtectPreferencePassword(*static_cast<QString*>(f.Ref(const_cast<TPreferencesRec&>(rec)))));
        else if (f.Name == QLatin1String("ColorSchema"))
            r.WriteInteger(f.Value, int(rec.ColorSchema) <= 3 ? ColorSchemaKindToIndex(rec.ColorSchema) : 0);
        else if (f.Name == QLatin1String("WarnOnFeatureInfoPanelClosing"))
            r.WriteString(f.Value, rec.WarnOnFeatureInfoPanelClosing ? QStringLiteral("0") : QStringLiteral("1"));
        else if (f.Name == QLatin1String("PrintNumberOfCopies"))
            r.WriteInteger(f.Value, rec.PrintNumberOfCopies <= 0 ? 1 : rec.PrintNumberOfCopies);
        else
            writeRegistryField(r, f, rec);
    }
    open(QStringLiteral("Preferences"));
    r.WriteString(QStringLiteral("DateFormat"), rec.DateFormat.Date);
    r.WriteString(QStringLiteral("TimeFormat"), rec.DateFormat.Time);
    open(QStringLiteral("Preferences\\Bottom Info Panel"));
    for (const TBtmInfoPanelPage& p : rec.FeatureInfoPanelPages)
        r.WriteString(p.FTabSheetName, p.FEnabled ? QStringLiteral("1") : QStringLiteral("0"));
    r.CloseKey();
}

void ReadRegistryOptions() { ReadAppRegistryOptions(); }

// ---- secrets ----------------------------------------------------------------

namespace {
// The older proxy scramble combined every character with this constant.
constexpr char16_t kLegacyProxyScramble = 0x5A;
} // namespace

QString ProtectPreferencePassword(const QString& plain) { return ProtectProjectPassword(plain); }

QString ReadSharePassword(const QString& stored, bool* legacy)
{
    if (legacy)
        *legacy = !stored.isEmpty() && !IsProtectedPasswordText(stored);
    try {
        return UnprotectProjectPassword(stored);
    } catch (const rtl::Exception&) {
        return QString();
    }
}

QString LegacyProxyScramble(const QString& plain)
{
    QString s = plain;
    for (QChar& c : s)
        c = QChar(char16_t(c.unicode() ^ kLegacyProxyScramble));
    return s;
}

QString LegacyProxyUnscramble(const QString& stored) { return LegacyProxyScramble(stored); }

QString ReadProxyPassword(const QString& stored, bool* legacy)
{
    if (legacy)
        *legacy = !stored.isEmpty() && !IsProtectedPasswordText(stored);
    if (stored.isEmpty())
        return QString();
    if (!IsProtectedPasswordText(stored))
        return LegacyProxyUnscramble(stored);
    try {
        return UnprotectProjectPassword(stored);
    } catch (const rtl::Exception&) {
        return QString();
    }
}

// ---- colour text ------------------------------------------------------------

namespace {
struct NamedColor {
    const char* Name;
    std::int32_t Value;
};
const NamedColor kNamedColors[] = {
    {"clBlack", 0x000000},   {"clMaroon", 0x000080}, {"clGreen", 0x008000},  {"clOlive", 0x008080},
    {"clNavy", 0x800000},    {"clPurple", 0x800080}, {"clTeal", 0x808000},   {"clGray", 0x808080},
    {"clSilver", 0xC0C0C0},  {"clRed", 0x0000FF},    {"clLime", 0x00FF00},   {"clYellow", 0x00FFFF},
    {"clBlue", 0xFF0000},    {"clFuchsia", 0xFF00FF}, {"clAqua", 0xFFFF00},  {"clWhite", 0xFFFFFF},
    {"clMoneyGreen", 0xC0DCC0}, {"clSkyBlue", 0xF0CAA6}, {"clCream", 0xF0FBFF}, {"clMedGray", 0xA4A0A0},
    {"clNone", 0x1FFFFFFF}, {"clDefault", 0x20000000},
    // System colours: 0xFF000000 with the system colour index.
    {"clScrollBar", std::int32_t(0xFF000000u)}, {"clBackground", std::int32_t(0xFF000001u)},
    {"clActiveCaption", std::int32_t(0xFF000002u)}, {"clInactiveCaption", std::int32_t(0xFF000003u)},
    {"clMenu", std::int32_t(0xFF000004u)}, {"clWindow", std::int32_t(0xFF000005u)},
    {"clWindowFrame", std::int32_t(0xFF000006u)}, {"clMenuText", std::int32_t(0xFF000007u)},
    {"clWindowText", std::int32_t(0xFF000008u)}, {"clCaptionText", std::int32_t(0xFF000009u)},
    {"clActiveBorder", std::int32_t(0xFF00000Au)}, {"clInactiveBorder", std::int32_t(0xFF00000Bu)},
    {"clAppWorkSpace", std::int32_t(0xFF00000Cu)}, {"clHighlight", std::int32_t(0xFF00000Du)},
    {"clHighlightText", std::int32_t(0xFF00000Eu)}, {"clBtnFace", std::int32_t(0xFF00000Fu)},
    {"clBtnShadow", std::int32_t(0xFF000010u)}, {"clGrayText", std::int32_t(0xFF000011u)},
    {"clBtnText", std::int32_t(0xFF000012u)}, {"clInactiveCaptionText", std::int32_t(0xFF000013u)},
    {"clBtnHighlight", std::int32_t(0xFF000014u)}, {"cl3DDkShadow", std::int32_t(0xFF000015u)},
    {"cl3DLight", std::int32_t(0xFF000016u)}, {"clInfoText", std::int32_t(0xFF000017u)},
    {"clInfoBk", std::int32_t(0xFF000018u)}, {"clHotLight", std::int32_t(0xFF00001Au)},
    {"clGradientActiveCaption", std::int32_t(0xFF00001Bu)}, {"clGradientInactiveCaption", std::int32_t(0xFF00001Cu)},
    {"clMenuHighlight", std::int32_t(0xFF00001Du)}, {"clMenuBar", std::int32_t(0xFF00001Eu)},
};
} // namespace

QString PrefColorToText(std::int32_t color)
{
    for (const NamedColor& c : kNamedColors)
        if (c.Value == color)
            return QString::fromLatin1(c.Name);
    return QStringLiteral("$%1").arg(quint32(color), 8, 16, QLatin1Char('0')).toUpper();
}

bool PrefTextToColor(const QString& text, std::int32_t& color)
{
    const QString t = text.trimmed();
    for (const NamedColor& c : kNamedColors)
        if (t.compare(QLatin1String(c.Name), Qt::CaseInsensitive) == 0) {
            color = c.Value;
            return true;
        }
    bool ok = false;
    const qint64 v = t.startsWith(QLatin1Char('$')) ? t.mid(1).toLongLong(&ok, 16) : t.toLongLong(&ok);
    if (ok)
        color = std::int32_t(quint32(v));
    return ok;
}

} // namespace tw

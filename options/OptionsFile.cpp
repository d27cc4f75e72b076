#include "options/OptionsFile.h"
#include "options/OptionsStorage.h"

#include "app/ProgramSettings.h"
#include "app/QkIniFile.h"
#include "app/XMLRegistryFile.h"
#include "app/XMLRegistryFile_p.h"
#include "common/AppMessages.h"
#include "common/LangText.h"
#include "platform/registry/Registry.h"
#include "platform/rtl/Format.h"
#include "plsql/format/FormatState.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <libxml/parser.h>
#include <openssl/evp.h>

#include <cmath>
#include <limits>

namespace tw {

namespace {

RTL_DECLARE_EXCEPTION(EOptionsFileError, rtl::Exception);

const QString kLineBreakMark = QStringLiteral("###LINE$BREAK###");
const QString kIniTaglineBreak = QStringLiteral("~/LBR/~");
const QString kPreferencesSection = QStringLiteral("\\Software\\Tarnwell\\Preferences");
constexpr int64_t kNoLineColour = 0x407EFF;

const TOptionRec& profileDefaults()
{
    static const TOptionRec defaults = ProfileDefaultOptionRec();
    return defaults;
}

QString baseName(const QString& fileName)
{
    return QFileInfo(fileName).fileName();
}

// What the XML reader gives back for a multi-line text: CDATA hands a line
// break back as LF; the record keeps CR LF.
QString withCrLf(const QString& text)
{
    if (!text.contains(u'\n'))
        return text;
    QString out;
    out.reserve(text.size() + 8);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'\n' && (i == 0 || text.at(i - 1) != u'\r'))
            out += u'\r';
        out += c;
    }
    return out;
}

// Leading and trailing blanks and control characters off.
QString trimControl(const QString& text)
{
    qsizetype b = 0, e = text.size();
    while (b < e && (text.at(b).unicode() <= 32 || text.at(b).isSpace()))
        ++b;
    while (e > b && (text.at(e - 1).unicode() <= 32 || text.at(e - 1).isSpace()))
        --e;
    return text.mid(b, e - b);
}

// "OptProtectTimestamp": the number with "#" for its decimal separator, so
// the text does not depend on the locale that wrote it.
QString timestampText(double value)
{
    QString t = rtl::FloatToStr(value, rtl::invariantFormatSettings());
    t.replace(u'.', u'#');
    return t;
}

double timestampValue(const QString& text)
{
    QString t = text.trimmed();
    t.replace(u'#', u'.');
    t.replace(u',', u'.');
    bool ok = false;
    const double v = t.toDouble(&ok); // C locale whatever the process locale is
    return ok && std::isfinite(v) ? v : 0.0;
}

int int32Checked(int64_t value, const TOptionStorageField& f)
{
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
        throw EOptionsFileError(QStringLiteral("The value %1 of \"%2\" does not fit a 32-bit integer")
                                    .arg(value)
                                    .arg(f.ValueName));
    return int(value);
}

int64_t integerOf(const TOptionRec& r, const TOptionStorageField& f)
{
    void* p = f.Address(const_cast<TOptionRec&>(r));
    switch (f.Kind) {
    case TOptionFieldKind::Int64: return *static_cast<int64_t*>(p);
    case TOptionFieldKind::Int32: return *static_cast<int32_t*>(p);
    case TOptionFieldKind::FontStyles: return *static_cast<TFontStyles*>(p);
    case TOptionFieldKind::WrapStyle: return int(*static_cast<TWrapStyle*>(p));
    case TOptionFieldKind::OperatorAlignment: return int(*static_cast<TOperatorAlignment*>(p));
    case TOptionFieldKind::Bool: return *static_cast<bool*>(p) ? 1 : 0;
    default: return 0;
    }
}

void setInteger(TOptionRec& r, const TOptionStorageField& f, int64_t v)
{
    void* p = f.Address(r);
    switch (f.Kind) {
    case TOptionFieldKind::Int64: *static_cast<int64_t*>(p) = v; break;
    case TOptionFieldKind::Int32: *static_cast<int32_t*>(p) = int32_t(v); break;
    case TOptionFieldKind::FontStyles: *static_cast<TFontStyles*>(p) = TFontStyles(v & 0x0F); break;
    // Beyond a byte: 255, which the range check after the read turns into the fallback.
    case TOptionFieldKind::WrapStyle: *static_cast<TWrapStyle*>(p) = TWrapStyle(v < 0 || v > 255 ? 255 : v); break;
    case TOptionFieldKind::OperatorAlignment:
        *static_cast<TOperatorAlignment*>(p) = TOperatorAlignment(v < 0 || v > 255 ? 255 : v);
        break;
    case TOptionFieldKind::Bool: *static_cast<bool*>(p) = v != 0; break;
    default: break;
    }
}

QString& stringOf(TOptionRec& r, const TOptionStorageField& f)
{
    return *static_cast<QString*>(f.Address(r));
}

double& doubleOf(TOptionRec& r, const TOptionStorageField& f)
{
    return *static_cast<double*>(f.Address(r));
}

void copyDefault(TOptionRec& r, const TOptionStorageField& f)
{
    TOptionRec& d = const_cast<TOptionRec&>(profileDefaults());
    switch (f.Kind) {
    case TOptionFieldKind::String: stringOf(r, f) = stringOf(d, f); break;
    case TOptionFieldKind::DateTime: doubleOf(r, f) = doubleOf(d, f); break;
    default: setInteger(r, f, integerOf(d, f)); break;
    }
}

const TOptionStorageField& field(const char* name)
{
    const TOptionStorageField* f = FindOptionStorageField(QString::fromLatin1(name));
    Q_ASSERT(f);
    return *f;
}

bool wellFormed(const QByteArray& bytes, const char* encoding)
{
    xmlDocPtr d = xmlReadMemory(bytes.constData(), int(bytes.size()), nullptr, encoding,
                                XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    if (!d)
        return false;
    xmlFreeDoc(d);
    return true;
}

QByteArray readAllBytes(const QString& fileName)
{
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly))
        throw rtl::EFileError(QStringLiteral("Cannot open file \"%1\". %2").arg(fileName, f.errorString()));
    return f.readAll();
}

// Loads a profile document. A file that is not well-formed is read once more
// from the 8-bit code page (older profiles were written in it while their
// declaration says UTF-8); failing that it is an error, never an empty profile.
void loadProfileDocument(TXMLRegistryFile& file, const QString& fileName)
{
    if (!QFileInfo::exists(fileName)) {
        file.LoadFromFile(fileName, kCodeAnalyzerKind);
        return;
    }
    const QByteArray bytes = readAllBytes(fileName);
    if (wellFormed(bytes, nullptr)) {
        file.LoadFromFile(fileName, kCodeAnalyzerKind);
        return;
    }
    const QString text = xmlfile::AnsiDecode(bytes);
    if (wellFormed(text.toUtf8(), "UTF-8")) {
        file.LoadFromString(text, kCodeAnalyzerKind);
        return;
    }
    throw EOptionsFileError(QStringLiteral("\"%1\" is not a well-formed XML file").arg(baseName(fileName)));
}

void showError(const QString& text)
{
    AppMessageDlg(text, mtError, mbOKOnly);
}

// ---- reading one value -------------------------------------------------

void readValue(TXMLRegistryFile& file, TOptionRec& r, const TOptionStorageField& f)
{
    TOptionRec& d = const_cast<TOptionRec&>(profileDefaults());
    switch (f.Xml) {
    case TOptionXmlType::String:
        if (f.Kind == TOptionFieldKind::DateTime)
            doubleOf(r, f) = timestampValue(file.ReadString(f.ValueName, timestampText(doubleOf(d, f))));
        else
            stringOf(r, f) = withCrLf(file.ReadString(f.ValueName, stringOf(d, f)));
        break;
    case TOptionXmlType::Int:
        setInteger(r, f, file.ReadInteger(f.ValueName, int(integerOf(d, f))));
        break;
    case TOptionXmlType::Bool:
        setInteger(r, f, file.ReadBool(f.ValueName, integerOf(d, f) != 0) ? 1 : 0);
        break;
    case TOptionXmlType::Double:
        doubleOf(r, f) = file.ReadFloat(f.ValueName, doubleOf(d, f));
        break;
    case TOptionXmlType::None:
        break;
    }
}

// Opens the key for reading; false (every value then its default) when missing.
bool openForRead(TXMLRegistryFile& file, const QString& key)
{
    if (file.OpenKey(key, false))
        return true;
    file.CloseKey();
    return false;
}

// ---- the INI form ------------------------------------------------------

QString iniSection(const TOptionStorageField& f)
{
    const QString& k = f.Key;
    const QString& v = f.ValueName;
    if (k == QLatin1String("/formatter/owner/information"))
        return QStringLiteral("OwnerInformation");
    if (k.startsWith(QLatin1String("/formatter/")) || k == QLatin1String("/lists/concatenation"))
        return QStringLiteral("FormatOptions");
    if (k == QLatin1String("/code_metrics"))
        return v.startsWith(QLatin1String("TD_")) ? QStringLiteral("ReviewOptions") : QStringLiteral("MetricsOptions");
    if (k == QLatin1String("/code_review") || k == QLatin1String("/code_review/severity") ||
        k == QLatin1String("/code_review/options/maintainability"))
        return QStringLiteral("ReviewOptions");
    if (k == QLatin1String("/autofixes"))
        return QStringLiteral("AutoCorrectOptions");
    if (k == QLatin1String("/code_review/naming_rules_templates"))
        return QStringLiteral("NameTemplates");
    if (k == QLatin1String("/diagram_options"))
        return QStringLiteral("Diagram");
    if (k == QLatin1String("/diagram_options/flowchart"))
        return QStringLiteral("FlowchartOption");
    if (k == QLatin1String("/diagram_options/call_tree"))
        return QStringLiteral("CallTreeOption");
    if (k == QLatin1String("/diagram_options/crud"))
        return QStringLiteral("CRUDOptions");
    return {}; // not in the INI form
}

// The format Booleans of the layout keys and "Opt426" were integers there:
// true only for 1.
bool iniStrictBool(const TOptionStorageField& f)
{
    return f.Key.startsWith(QLatin1String("/formatter/layout/")) || f.ValueName == QLatin1String("Opt426");
}

} // namespace

// ---- XML reader -----------------------------------------------------------

void ReadOptionsFromXml(TXMLRegistryFile& file, TOptionRec& r)
{
    QString openKey;
    bool keyOpen = false;
    for (const TOptionStorageField& f : OptionStorageFields()) {
        if (f.Mode == TOptionStoreMode::WrittenOnly) {
            copyDefault(r, f);
            continue;
        }
        if (!f.IsRead())
            continue;
        const QString key = f.ReaderKey();
        if (key != openKey || !keyOpen) {
            openKey = key;
            keyOpen = openForRead(file, key);
        }
        if (keyOpen)
            readValue(file, r, f);
        else
            copyDefault(r, f);
    }

    // Values whose reading the table alone does not give.
    if (openForRead(file, QStringLiteral("/code_metrics"))) {
        if (!file.ValueExists(QStringLiteral("MICommentsModel")) && file.ValueExists(QStringLiteral("Opt608")))
            r.M_MI_Comments_model = file.ReadInteger(QStringLiteral("Opt608"), 0);
        // A profile with metrics but no Halstead model predates Model 2.
        r.M_Halstead_Count_Model = file.ReadInteger(QStringLiteral("HalsteadCountModel"), 0);
    }
    r.TechDebtMetric.CurrencySymbol = trimControl(r.TechDebtMetric.CurrencySymbol);
    r.MA_Comment_Header_Template.replace(kLineBreakMark, QStringLiteral("\r\n"));
    if (openForRead(file, QStringLiteral("/diagram_options/flowchart"))) {
        if (!(file.ValueExists(QStringLiteral("NoLineFG_v2")) && file.ValueExists(QStringLiteral("NoLineBorder_v2")))) {
            auto older = [&file](const char* name) {
                const int64_t v = file.ReadInteger(QString::fromLatin1(name), int(kNoLineColour));
                return v == 255 ? kNoLineColour : v;
            };
            r.FLOW_NoLineFG = older("NoLineFG");
            r.FLOW_NoLineBorder = older("NoLineBorder");
        }
    }
    if (openForRead(file, QStringLiteral("/diagram_options/call_tree")) &&
        !file.ValueExists(QStringLiteral("Opt937_v1"))) {
        const int64_t v = file.ReadInteger(QStringLiteral("Opt937"), int(kNoLineColour));
        r.CALLTREE_SelectArrowColor = v == 0x9090FF ? kNoLineColour : v;
    }
    file.CloseKey();

    if (file.Encrypted()) {
        r.UserPasswordHash = file.UserPasswordHash();
        r.PasswordResetCode = file.PasswordResetCode();
    } else {
        r.UserPasswordHash.clear();
        r.PasswordResetCode.clear();
    }
    NormalizeAfterRead(r);
}

void ReadOptionsProcXML(const QString& fileName, TOptionRec& options)
{
    TXMLRegistryFile file;
    loadProfileDocument(file, fileName);
    ReadOptionsFromXml(file, options);
}

// ---- INI reader -----------------------------------------------------------

void ReadOptionsProcIni(const TQkIniFile& ini, TOptionRec& r)
{
    const TOptionRec& d = profileDefaults();
    for (const TOptionStorageField& f : OptionStorageFields()) {
        if (f.Mode == TOptionStoreMode::WrittenOnly) {
            copyDefault(r, f);
            continue;
        }
        if (!f.IsRead() || f.Key == QLatin1String("/file_extensions"))
            continue;
        const QString section = iniSection(f);
        if (section.isEmpty()) {
            copyDefault(r, f);
            continue;
        }
        QString name = f.ValueName;
        if (name == QLatin1String("NoLineFG_v2") || name == QLatin1String("NoLineBorder_v2"))
            name.chop(3);
        else if (name == QLatin1String("MICommentsModel"))
            name = QStringLiteral("Opt608");
        TOptionRec& dd = const_cast<TOptionRec&>(d);
        switch (f.Xml) {
        case TOptionXmlType::String:
            if (f.Kind == TOptionFieldKind::DateTime)
                doubleOf(r, f) = timestampValue(ini.ReadString(section, name, QStringLiteral("0")));
            else
                stringOf(r, f) = ini.ReadString(section, name, stringOf(dd, f));
            break;
        case TOptionXmlType::Int:
            setInteger(r, f, ini.ReadInteger(section, name, int(integerOf(d, f))));
            break;
        case TOptionXmlType::Bool:
            if (section == QLatin1String("FormatOptions") && iniStrictBool(f))
                setInteger(r, f, ini.ReadInteger(section, name, int(integerOf(d, f))) == 1 ? 1 : 0);
            else
                setInteger(r, f, ini.ReadBool(section, name, integerOf(d, f) != 0) ? 1 : 0);
            break;
        case TOptionXmlType::Double:
            doubleOf(r, f) = ini.ReadFloat(section, name, doubleOf(dd, f));
            break;
        case TOptionXmlType::None:
            break;
        }
    }

    r.TagLineText.replace(kIniTaglineBreak, QStringLiteral("\r\n"));
    r.MA_Comment_Header_Template.replace(kLineBreakMark, QStringLiteral("\r\n"));
    r.TechDebtMetric.CurrencySymbol = trimControl(r.TechDebtMetric.CurrencySymbol);
    r.M_Halstead_Count_Model = ini.ReadInteger(QStringLiteral("MetricsOptions"), QStringLiteral("HalsteadCountModel"), 0);

    // Naming patterns of the oldest form: one value each, blanks between patterns.
    static const char* const kNewer[] = {"Opt_NRT_PN", "Opt_NRT_PAR", "Opt_NRT_SUB", "Opt_NRT_IDN", "Opt_NRT_CUR",
                                         "Opt_NRT_TYP"};
    static const char* const kFields[] = {"NT_PackageNames", "NT_Parameter", "NT_SubprogramName", "NT_Identifier",
                                          "NT_Cursorname", "NT_PLSQLTypeName"};
    const QString names = QStringLiteral("NameTemplates");
    for (int i = 0; i < 6; ++i) {
        if (ini.ValueExists(names, QString::fromLatin1(kNewer[i])))
            continue;
        const QString older = QStringLiteral("Opt%1").arg(800 + i);
        if (ini.ValueExists(names, older)) {
            QString text = ini.ReadString(names, older, QString());
            text.replace(u' ', u';');
            stringOf(r, field(kFields[i])) = text;
        }
    }

    r.FLOW_HighLight = ini.ReadBool(QStringLiteral("FlowchartOption"), QStringLiteral("FlowChartHighlight"), true);
    r.CALLTREE_Highlight = ini.ReadBool(QStringLiteral("CallTreeOption"), QStringLiteral("CallTreeHighlight"), true);
    if (r.FLOW_NoLineFG == 255)
        r.FLOW_NoLineFG = kNoLineColour;
    if (r.FLOW_NoLineBorder == 255)
        r.FLOW_NoLineBorder = kNoLineColour;
    if (r.CALLTREE_SelectArrowColor == 0x9090FF)
        r.CALLTREE_SelectArrowColor = kNoLineColour;

    r.UserPasswordHash.clear();
    r.PasswordResetCode.clear();
    NormalizeAfterRead(r);
}

// ---- reading a profile file -------------------------------------------------

bool IsXmlOptionsFile(const QString& fileName)
{
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly))
        throw rtl::EFileError(QStringLiteral("Cannot open file \"%1\". %2").arg(fileName, f.errorString()));
    if (f.size() < 6)
        return false;
    // One byte is one character in the 8-bit code page: the start decides.
    return xmlfile::AnsiDecode(f.read(5)).toLower() == QLatin1String("<?xml");
}

bool ReadOptionsFile(const QString& fileName, TOptionRec& options, QString* error)
{
    TOptionRec read = options;
    try {
        if (!QFileInfo::exists(fileName) || IsXmlOptionsFile(fileName)) {
            ReadOptionsProcXML(fileName, read);
        } else {
            TQkIniFile ini(fileName);
            ini.SetNotNeedUpdate(true); // read only: never written back
            ReadOptionsProcIni(ini, read);
        }
    } catch (const rtl::Exception& e) {
        const QString text =
            PickLangTextFmt(QStringLiteral("Cannot open file: %s/Невозможно открыть файл: %s/"), {baseName(fileName)});
        if (error)
            *error = text + QStringLiteral(" (") + e.message() + QLatin1Char(')');
        showError(text);
        return false;
    }
    options = std::move(read);
    options.RebuildCaseDictionaries();
    options.ApplySeverityNames();
    return true;
}

bool ReadOptionsFile(const QString& fileName)
{
    return ReadOptionsFile(fileName, CurrentOptions());
}

// ---- writer -------------------------------------------------------------------

void WriteOptionsToXml(TXMLRegistryFile& file, const TOptionRec& options)
{
    TOptionRec& r = const_cast<TOptionRec&>(options);
    QString openKey;
    bool keyOpen = false;
    for (const TOptionStorageField* fp : OptionWriteOrder()) {
        const TOptionStorageField& f = *fp;
        if (f.Key != openKey) {
            openKey = f.Key;
            keyOpen = file.OpenKey(f.Key, true);
        }
        if (!keyOpen)
            continue; // a key that cannot be opened is skipped with its values
        switch (f.Xml) {
        case TOptionXmlType::String:
            if (f.Kind == TOptionFieldKind::DateTime)
                file.WriteString(f.ValueName, timestampText(doubleOf(r, f)));
            else
                file.WriteString(f.ValueName, stringOf(r, f));
            break;
        case TOptionXmlType::Int:
            file.WriteInteger(f.ValueName, int32Checked(integerOf(r, f), f));
            break;
        case TOptionXmlType::Bool:
            file.WriteBool(f.ValueName, integerOf(r, f) != 0);
            break;
        case TOptionXmlType::Double:
            file.WriteFloat(f.ValueName, doubleOf(r, f));
            break;
        case TOptionXmlType::None:
            break;
        }
        const QString older = OlderValueName(f.ValueName);
        if (!older.isEmpty())
            while (file.DeleteValue(older)) {
            }
    }
    file.CloseKey();
}

bool WriteOptionsProc(const QString& fileName, const TOptionRec& options, QString* error)
{
    try {
        TXMLRegistryFile file;
        const bool exists = QFileInfo::exists(fileName);
        // An existing XML profile that does not load is left alone: writing
        // would drop whatever else it holds. Any other file (an older INI
        // profile) is replaced.
        if (exists && IsXmlOptionsFile(fileName))
            loadProfileDocument(file, fileName);
        else if (!exists)
            file.LoadFromFile(fileName, kCodeAnalyzerKind);
        else
            file.LoadFromString(QString(), kCodeAnalyzerKind);
        file.SetEncrypted(!options.UserPasswordHash.isEmpty());
        file.SetUserPasswordHash(options.UserPasswordHash);
        file.SetPasswordResetCode(options.PasswordResetCode);

        WriteOptionsToXml(file, options);

        const QFileInfo info(fileName);
        if (!info.absoluteDir().exists()) {
            showError(PickLangTextFmt(QStringLiteral("The file \"%s\" cannot be found. A new file will be created with "
                                                     "default Code Analyzer settings and same file name.\t"),
                                      {info.fileName()}));
            if (!QDir().mkpath(info.absolutePath()))
                throw rtl::EFileError(QStringLiteral("Cannot create the folder \"%1\"").arg(info.absolutePath()));
        }
        if (exists) {
            // One copy of the file as it was before this save.
            const QString bak = fileName + QStringLiteral(".bak");
            QFile::remove(bak);
            if (!QFile::copy(fileName, bak))
                throw rtl::EFileError(QStringLiteral("Cannot create the backup file \"%1\"").arg(bak));
        }
        file.SaveToFile(fileName);
        return true;
    } catch (const rtl::Exception& e) {
        const QString text = PickLangTextFmt(QStringLiteral("Cannot save changes. Reason:\r%s\t"), {e.message()});
        if (error)
            *error = text;
        showError(text);
        return false;
    }
}

bool WriteOptionsProc(const QString& fileName)
{
    return WriteOptionsProc(fileName, CurrentOptions());
}

// ---- current profile, digest, migration, start-up ------------------------------

void SaveCodeAnalyzerOptionsPath(const QString& fileName)
{
    reg::Registry r(reg::HKEY_CURRENT_USER);
    r.OpenKey(kCurrentProfileKey, true);
    r.WriteString(kCurrentProfileValue, fileName);
}

QString ProfilePasswordHash(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    if (!EVP_Digest(bytes.constData(), size_t(bytes.size()), digest, &size, EVP_md5(), nullptr))
        throw EOptionsFileError(QStringLiteral("The MD5 digest is not available"));
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(digest), int(size)).toHex());
}

void MigratePreferencesSectionToXml(const QString& iniFileName, const QString& xmlFileName)
{
    if (!QFileInfo::exists(iniFileName))
        return;
    TQkIniFile ini(iniFileName);
    ini.SetNotNeedUpdate(true);
    if (!ini.SectionExists(kPreferencesSection))
        return;
    rtl::StringList names;
    ini.ReadSection(kPreferencesSection, &names);
    if (names.count() == 0)
        return;
    TXMLRegistryFile file;
    loadProfileDocument(file, xmlFileName);
    file.OpenKey(kPreferencesSection, true);
    for (int i = 0; i < names.count(); ++i)
        file.WriteBool(names[i], ini.ReadBool(kPreferencesSection, names[i], false));
    file.SaveToFile(xmlFileName);
}

QString OpenStartupOptionsProfile(const QString& fileName, bool firstRun, TOptionRec& options)
{
    const bool loaded = ReadOptionsFile(fileName, options);
    const bool ini = fileName.endsWith(QLatin1String(".ini"), Qt::CaseInsensitive);
    if (!firstRun && !ini)
        return fileName;
    if (!ini) {
        if (loaded)
            WriteOptionsProc(fileName, options);
        return fileName;
    }
    if (!loaded)
        return fileName; // converting would replace the user's settings by others
    const QString xml = fileName.left(fileName.size() - 4) + QStringLiteral(".xml");
    if (!WriteOptionsProc(xml, options))
        return fileName;
    try {
        MigratePreferencesSectionToXml(fileName, xml);
    } catch (const rtl::Exception& e) {
        showError(PickLangTextFmt(QStringLiteral("Cannot save changes. Reason:\r%s\t"), {e.message()}));
    }
    SaveCodeAnalyzerOptionsPath(xml);
    return xml;
}

void OpenStartupOptionsProfile()
{
    CodeAnalyzerOptionsFile = OpenStartupOptionsProfile(CodeAnalyzerOptionsFile, FirstRunAfterSetup, CurrentOptions());
}

} // namespace tw

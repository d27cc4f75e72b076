#include "app/TarnwellSettingsStub.h"

#include "app/ErrorLog.h"
#include "app/Preferences.h"
#include "common/LangText.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/Format.h"

#include <QHash>

#include <functional>

namespace tw::tarnwell {

namespace {

using Getter = std::function<QVariant(const TPreferencesRec&)>;

QString upperCase(const QString& s)
{
    QString r = s;
    for (QChar& c : r)
        c = c.toUpper();
    return r;
}

const QHash<QString, Getter>& keyTable()
{
    static const QHash<QString, Getter> table = [] {
        QHash<QString, Getter> t;
        // Fields of the preferences record, the key being the field's name upper-cased.
#define TW_PREF(FIELD) t.insert(upperCase(QStringLiteral(#FIELD)), [](const TPreferencesRec& p) { return QVariant(p.FIELD); })
#define TW_PREF_INT(FIELD) \
    t.insert(upperCase(QStringLiteral(#FIELD)), [](const TPreferencesRec& p) { return QVariant(int(p.FIELD)); })
        TW_PREF(SQLFontName);
        TW_PREF_INT(SQLFontSize);
        TW_PREF_INT(SQLFontCharSet);
        TW_PREF(InternetConnUseProxyServer);
        TW_PREF(InternetConnProxyServerAuthentication);
        TW_PREF(InternetConnProxyHost);
        TW_PREF(InternetConnProxyPort);
        TW_PREF(InternetConnProxyServerUsername);
        TW_PREF(InternetConnProxyServerPassword);
        TW_PREF_INT(CodeEditorSelectionColorFG);
        TW_PREF_INT(CodeEditorSelectionColorBG);
        TW_PREF_INT(CodeEditorSearchMatchColorFG);
        TW_PREF_INT(CodeEditorSearchMatchColorBG);
        TW_PREF_INT(CodeRightMargin);
        TW_PREF_INT(CodeGutterDigitCount);
        TW_PREF(CodeRightMarginChecked);
        TW_PREF(CodeGutter);
        TW_PREF_INT(CodeDragDrop);
        TW_PREF(PrintLeft);
        TW_PREF(PrintRight);
        TW_PREF(PrintTop);
        TW_PREF(PrintBottom);
        TW_PREF_INT(PrintUnits);
        TW_PREF(PrintOrientationPortrait);
        TW_PREF(PrintOrientationLandscape);
        TW_PREF(PrintLineNumbers);
        TW_PREF(PrintLineNumbersInMargin);
        TW_PREF(PrintWrap);
        TW_PREF(PrintColors);
        TW_PREF(PrintAutosaveProperty);
        TW_PREF_INT(PrintNumberOfCopies);
        TW_PREF_INT(ColorSchema);
        TW_PREF(CodeExplorerVisible);
        TW_PREF(CodeExplorerAutoLookup);
        TW_PREF_INT(CodeExplorerSort);
        TW_PREF_INT(CodeExplorerFontSize);
        TW_PREF_INT(CodeExplorerFontCharSet);
        TW_PREF(CodeExplorerFontName);
        TW_PREF(CodeInsightScanOracle);
        TW_PREF(CodeInsightEnabled);
        TW_PREF(CodeInsightArguments);
        TW_PREF(CodeInsightIncludeCodeAssistantData);
        TW_PREF(CodeInsightIncludeCodeExplorerData);
        TW_PREF(CodeInsightDescribeContext);
        TW_PREF(CodeInsightIncludeDBObjects);
        TW_PREF_INT(CodeInsightDescribeContextChars);
        TW_PREF(CheckForUpdatesKvrWebsite);
        TW_PREF(CheckForUpdatesFilesystemFolder);
        TW_PREF(CheckForUpdatesNetAuthentication);
        TW_PREF(CheckForUpdatesShareUserName);
        TW_PREF(CheckForUpdatesSharePassword);
#undef TW_PREF
#undef TW_PREF_INT
        // Constants.
        auto constant = [&](const char* key, QVariant v) {
            t.insert(QString::fromLatin1(key), [v](const TPreferencesRec&) { return v; });
        };
        constant("SESSIONDUALOWNER", QStringLiteral("SYS"));
        // The name of the file the main debug log really writes.
        constant("LOGFILENAME", MainLogFileName());
        constant("SHORTCUTSCHEMA", 0);
        constant("EXTRACTDDLINCLUDECHARSEMANTICS", true);
        constant("PREPARESCHEMASQUERY", 0);
        // File extensions of exported object kinds.
        const char* const ext[][2] = {
            {"FILEEXTTABLE", "TAB"},           {"FILEEXTVIEW", "VW"},
            {"FILEEXTPROCEDURE", "PRC"},       {"FILEEXTFUNCTION", "FNC"},
            {"FILEEXTPACKAGESPEC", "PKS"},     {"FILEEXTPACKAGEBODY", "PKB"},
            {"FILEEXTTYPESPEC", "TPS"},        {"FILEEXTTYPEBODY", "TPB"},
            {"FILEEXTJAVA", "JAVA"},           {"FILEEXTTRIGGER", "TRG"},
            {"FILEEXTINDEX", "IDX"},           {"FILEEXTSEQUENCE", "PRC"},
            {"FILEEXTCLUSTER", "CLU"},         {"FILEEXTMATERIALIZATIONVIEW", "MVW"},
            {"FILEEXTJOB", "JOB"},             {"FILEEXTNEWJOB", "SCHJOB"},
            {"FILEEXTSCHEDULE", "SCH"},        {"FILEEXTCHAIN", "CHN"},
            {"FILEEXTCREDENTIAL", "CRD"},      {"FILEEXTPROGRAM", "PRG"},
            {"FILEEXTFILEWATCHER", "FWT"},     {"FILEEXTDESTINATION", "DST"},
            {"FILEEXTJOBCLASS", "JBC"},        {"FILEEXTWINDOW", "WND"},
            {"FILEEXTWINDOWGROUP", "WNG"},     {"FILEEXTRULE", "RUL"},
            {"FILEEXTRULESET", "RSET"},        {"FILEEXTEVALUATIONCONTEXT", "ECTX"},
            {"FILEEXTEDITION", "EDT"},         {"FILEEXTRESTOREPOINT", "RPNT"},
            {"FILEEXTFLASHBACKARCHIVE", "FBA"}, {"FILEEXTSQLSCRIPT", "SQL"},
        };
        for (const auto& e : ext)
            constant(e[0], QString::fromLatin1(e[1]));
        return t;
    }();
    return table;
}

} // namespace

QString MainLogFileName() { return QStringLiteral("Tw") + QStringLiteral(".log"); }

const TTarnwellSettingsStub& TTarnwellSettingsStub::Instance()
{
    // Never destroyed: settings objects may outlive the program's static data.
    static const TTarnwellSettingsStub* instance = new TTarnwellSettingsStub();
    return *instance;
}

QString TTarnwellSettingsStub::FormatDate() const { return GlobalPreferencesRec().DateFormat.Date; }

QString TTarnwellSettingsStub::FormatTime() const { return GlobalPreferencesRec().DateFormat.Time; }

QChar TTarnwellSettingsStub::DecimalSeparator() const { return rtl::formatSettings().decimalSeparator; }

QChar TTarnwellSettingsStub::ThousandSeparator() const { return rtl::formatSettings().thousandSeparator; }

QVariant TTarnwellSettingsStub::GetValue(const QString& name) const
{
    const QString key = upperCase(name);
    const auto& table = keyTable();
    auto it = table.constFind(key);
    if (it != table.constEnd())
        return (*it)(GlobalPreferencesRec());
    const QString text = rtl::Format(QStringLiteral("Preferences parameter \"%s\" not found"), QVariantList{key})
                         + QStringLiteral("\r\n") + PickLangText(QStringLiteral("Ignored./Игнорирован./"));
    LogErrorEntry(nullptr, text);
    throw rtl::Exception(text);
}

TSettingsStub::TSettingsStub(const QString& name) : tw::TSettingsStub(name, &TTarnwellSettingsStub::Instance()) {}

ComPtr<ISettings> TSettingsStub::Create(const QString& name)
{
    return ComPtr<ISettings>(static_cast<IStorage*>(new TSettingsStub(name)));
}

void TSettingsStub::setValue(const TData& value)
{
    TPreferencesRec& p = GlobalPreferencesRec();
    // Exact, case-sensitive names: a child named "PrintLeft" is not writable.
    const QString& n = FName;
    if (n == QLatin1String("CODEEXPLORERSORT"))
        p.CodeExplorerSort = value.AsInteger();
    else if (n == QLatin1String("CODEEXPLORERFONTCHARSET"))
        p.CodeExplorerFontCharSet = value.AsInteger();
    else if (n == QLatin1String("CODEEXPLORERFONTSIZE"))
        p.CodeExplorerFontSize = value.AsInteger();
    else if (n == QLatin1String("PRINTUNITS"))
        p.PrintUnits = value.AsInteger();
    else if (n == QLatin1String("PRINTNUMBEROFCOPIES"))
        p.PrintNumberOfCopies = value.AsInteger();
    else if (n == QLatin1String("CODEEXPLORERVISIBLE"))
        p.CodeExplorerVisible = value.AsBoolean();
    else if (n == QLatin1String("CODEEXPLORERAUTOLOOKUP"))
        p.CodeExplorerAutoLookup = value.AsBoolean();
    else if (n == QLatin1String("PRINTORIENTATIONPORTRAIT"))
        p.PrintOrientationPortrait = value.AsBoolean();
    else if (n == QLatin1String("PRINTORIENTATIONLANDSCAPE"))
        p.PrintOrientationLandscape = value.AsBoolean();
    else if (n == QLatin1String("PRINTLINENUMBERS"))
        p.PrintLineNumbers = value.AsBoolean();
    else if (n == QLatin1String("PRINTLINENUMBERSINMARGIN"))
        p.PrintLineNumbersInMargin = value.AsBoolean();
    else if (n == QLatin1String("PRINTWRAP"))
        p.PrintWrap = value.AsBoolean();
    else if (n == QLatin1String("PRINTCOLORS"))
        p.PrintColors = value.AsBoolean();
    else if (n == QLatin1String("CODEEXPLORERFONTNAME"))
        p.CodeExplorerFontName = value.AsString();
    else if (n == QLatin1String("PRINTLEFT"))
        p.PrintLeft = value.AsString();
    else if (n == QLatin1String("PRINTRIGHT"))
        p.PrintRight = value.AsString();
    else if (n == QLatin1String("PRINTTOP"))
        p.PrintTop = value.AsString();
    else if (n == QLatin1String("PRINTBOTTOM"))
        p.PrintBottom = value.AsString();
    else
        tw::TSettingsStub::setValue(value);
}

ComPtr<IStorage> NewSettings() { return ComPtr<IStorage>(static_cast<IStorage*>(new TSettingsStub(QString()))); }

} // namespace tw::tarnwell

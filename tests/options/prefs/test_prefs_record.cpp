// The preferences record: defaults, page-wise reset, loading with its
// coercions and saving with protected passwords.
#include "app/ProgramSettings.h"
#include "app/QkIniFile.h"
#include "common/SubstVars.h"
#include "options/PreferencesRec.h"
#include "options/PreferencesStorage.h"
#include "platform/files/TextEncoding.h"
#include "platform/registry/Registry.h"
#include "platform/rtl/Format.h"
#include "project/model/PasswordProtection.h"
#include "project/model/SyncSettingsText.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

#include <gtest/gtest.h>

namespace {

using namespace tw;

QString field(const TPreferencesRec& rec, const QString& name) { return PreferenceFieldText(rec, name, nullptr, true); }

class Prefs : public ::testing::Test {
protected:
    void SetUp() override
    {
        reg::Registry r(reg::HKEY_CURRENT_USER);
        r.DeleteKey(QStringLiteral("\\Software\\Tarnwell"));
        static int n = 0;
        dir = twtest::scratchDir() + QStringLiteral("/prefs-%1").arg(++n);
        QDir().mkpath(dir);
        ScrPreferencesFile = dir + QStringLiteral("/ScrPreferences.ini");
        TPreferenceSystemSources& s = PreferenceSystemSources();
        s.DefaultWebBrowser = [] { return QStringLiteral("/usr/bin/browser"); };
        s.HttpProxy = [] { return QStringLiteral("http://proxy.example:3128/"); };
        s.InstalledFonts = [] { return QStringList{QStringLiteral("DejaVu Sans"), QStringLiteral("IPAゴシック"), QStringLiteral("Mono 2")}; };
        s.SystemLocale = [] { return QLocale(QLocale::English, QLocale::UnitedKingdom); };
        TPreferencesRec::Init(rec);
    }
    void TearDown() override
    {
        ResetPreferenceSystemSources();
        rtl::formatSettings().decimalSeparator = QLatin1Char('.');
    }
    void writeIni(const QString& text)
    {
        QFile f(ScrPreferencesFile);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text.toUtf8());
    }
    QString dir;
    TPreferencesRec rec;
};

TEST_F(Prefs, FullResetGivesTheDefaults)
{
    ResetPreferencesRec(rec, true, QString());
    const QString db = rec.CodeInsightIncludeDBObjects;
    EXPECT_EQ(db, QStringLiteral(";TABLE;VIEW;PROCEDURE;FUNCTION;PACKAGE;"));
    EXPECT_EQ(rec.SyncSettingsDefaultInheritance, 2);
    EXPECT_FALSE(rec.FTrayNotify);
    EXPECT_EQ(rec.Doc_ExternalBrowserExe, QStringLiteral("/usr/bin/browser"));
    EXPECT_TRUE(rec.InternetConnUseProxyServer);
    EXPECT_EQ(rec.InternetConnProxyHost, QStringLiteral("proxy.example"));
    EXPECT_EQ(rec.InternetConnProxyPort, QStringLiteral("3128"));
    EXPECT_EQ(rec.ReportPrefRec.Style_H2_FontColor, 0x1C2492);
    EXPECT_EQ(rec.ReportPrefRec.Doc_FooterText, QStringLiteral("Created by Tarnwell - Brindlemoor"));
    EXPECT_EQ(rec.PrintLeft, QStringLiteral("0.5"));
    EXPECT_EQ(rec.PrintTop, QStringLiteral("1"));
    EXPECT_EQ(rec.SQLFontName, QStringLiteral("Courier New"));
    EXPECT_EQ(rec.SQLFontCharSet, 1);
    EXPECT_EQ(rec.FeatureInfoPanelPages.size(), 24);
    EXPECT_EQ(rec.FeatureInfoPanelPages.first().FTabSheetName, QStringLiteral("tsCRUD2"));
    EXPECT_EQ(rec.ValidateCRUD, 1); // dvValidateAndMark
    EXPECT_EQ(rec.SubstVarsInStrMode, svIgnore);
    EXPECT_EQ(rec.SummaryCodeMetricsByMethodSorting, QStringLiteral("2-DESC~"));
    EXPECT_EQ(rec.DateFormat.Date, QStringLiteral("dd/mm/yyyy"));
    EXPECT_EQ(rec.DateFormat.Time, QStringLiteral("hh:nn:ss"));
}

TEST_F(Prefs, CodePageMissingFromTheListGivesAWindowsCharset)
{
    EXPECT_EQ(WebCharsetOfCodePage(1252, {}), QStringLiteral("windows-1252"));
    EXPECT_EQ(WebCharsetOfCodePage(1251, CodePageInfoList()), QStringLiteral("windows-1251"));
    TCodePageInfoList twice = {{1250, QStringLiteral("a"), QStringLiteral("first")}, {1250, QStringLiteral("b"), QStringLiteral("last")},
                               {1257, QStringLiteral("c"), QString()}};
    EXPECT_EQ(WebCharsetOfCodePage(1250, twice), QStringLiteral("last"));
    EXPECT_EQ(WebCharsetOfCodePage(1257, twice), QStringLiteral("windows-1257"));
}

TEST_F(Prefs, PageResetTouchesOnlyItsPageAndNeedsTheExactName)
{
    rec.Doc_ExternalBrowserExe = QStringLiteral("mine");
    rec.DateFormat.Date = QStringLiteral("yyyy-mm-dd");
    rec.PrintNumberOfCopies = 7;
    rec.PrintLeft = QStringLiteral("9");
    rec.CodeTabWidth = 8;
    TPreferencesRec before;
    TPreferencesRec::Init(before);
    TPreferencesRec::Assign(before, rec);

    ResetPreferencesRec(rec, false, QStringLiteral("TSPRINT"));
    for (const QString& n : PreferenceDumpNames())
        EXPECT_EQ(field(rec, n), field(before, n)) << n.toStdString();

    ResetPreferencesRec(rec, false, QStringLiteral("tsPrint"));
    EXPECT_EQ(rec.PrintNumberOfCopies, 1);
    EXPECT_EQ(rec.PrintLeft, QStringLiteral("0.5"));
    EXPECT_EQ(rec.PrintUnits, 2);
    for (const QString& n : PreferenceDumpNames()) {
        const TPrefField* f = FindPreferenceField(n);
        if (!f || f->Page != QLatin1String("tsPrint"))
            EXPECT_EQ(field(rec, n), field(before, n)) << n.toStdString();
    }
}

TEST_F(Prefs, JapaneseSystemTakesTheLastNativeFont)
{
    PreferenceSystemSources().SystemLocale = [] { return QLocale(QLocale::Japanese, QLocale::Japan); };
    ResetPreferencesRec(rec, false, QStringLiteral("tsCodeDisplay"));
    EXPECT_EQ(rec.SQLFontCharSet, 128);
    EXPECT_EQ(rec.SQLFontName, QStringLiteral("IPAゴシック"));
    PreferenceSystemSources().InstalledFonts = [] { return QStringList{QStringLiteral("Plain & Simple @1")}; };
    ResetPreferencesRec(rec, false, QStringLiteral("tsCodeDisplay"));
    EXPECT_EQ(rec.SQLFontName, QStringLiteral("Courier"));
}

TEST_F(Prefs, TimeFormatsAreNormalised)
{
    EXPECT_EQ(NormalizeTimeFormat(QStringLiteral("h:mm:ss ampm"), QLatin1Char('.')), QStringLiteral("h.nn.ss AM/PM"));
    EXPECT_EQ(NormalizeTimeFormat(QStringLiteral("HH:M"), QLatin1Char(':')), QStringLiteral("hh:nn"));
    EXPECT_EQ(NormalizeTimeFormat(QStringLiteral("hh:n am/pm"), QLatin1Char(':')), QStringLiteral("hh:nn AM/PM"));
}

TEST_F(Prefs, LoadingAppliesTheCoercions)
{
    TGlobalSyncSettings on;
    on.Recursively = true;
    const QString onText = SyncSettingsToTaggedText(on);
    writeIni(QStringLiteral("[\\Software\\Tarnwell\\Preferences\\Preprocessor]\nSubstVarsInStrMode=2\n\n"
                            "[\\Software\\Tarnwell\\Preferences\\Summary]\nOpenExportedFile=3\n\n"
                            "[\\Software\\Tarnwell\\Preferences\\SummaryLimitation]\nTopViolatedRulesRows_v1=5\nTopAvgMethodMIRows_v1=3\n\n"
                            "[\\Software\\Tarnwell\\Preferences\\HTMLStyleH2]\nH2_FontName=Arial\n\n"
                            "[\\Software\\Tarnwell\\Preferences\\Global Sync Settings]\nAsString=") + onText + QStringLiteral("\n\n"));
    {
        reg::Registry r(reg::HKEY_CURRENT_USER);
        ASSERT_TRUE(r.OpenKey(QStringLiteral("\\Software\\Tarnwell\\Preferences\\Code Editors\\Code Explorer"), true));
        r.WriteInteger(QStringLiteral("CodeExplorerSort"), 0);
        ASSERT_TRUE(r.OpenKey(QStringLiteral("\\Software\\Tarnwell\\Preferences\\Code Editors\\Insight"), true));
        r.WriteString(QStringLiteral("IncludeDBObjects"), QStringLiteral(";"));
        ASSERT_TRUE(r.OpenKey(QStringLiteral("\\Software\\Tarnwell\\Preferences\\General\\Print"), true));
        r.WriteString(QStringLiteral("Left"), QStringLiteral("0,5"));
        r.WriteString(QStringLiteral("Right"), QStringLiteral("-"));
        ASSERT_TRUE(r.OpenKey(QStringLiteral("\\Software\\Tarnwell\\Preferences\\Global Sync Settings\\DB"), true));
        r.WriteString(QStringLiteral("AsString"), QStringLiteral("<Recursively>0</Recursively>"));
    }
    LoadPreferencesRec(rec);
    EXPECT_EQ(rec.SubstVarsInStrMode, svIgnore);
    EXPECT_EQ(rec.SummaryOpenExportedFile, 0);
    EXPECT_EQ(rec.SummaryTopViolatedRulesRows, 1);
    EXPECT_EQ(rec.SummaryTopAvgMethodMIRows, 3);
    EXPECT_EQ(rec.CodeExplorerSort, 1);
    EXPECT_FALSE(rec.CodeInsightScanOracle);
    EXPECT_EQ(rec.PrintLeft, QStringLiteral("0.5"));
    EXPECT_EQ(rec.PrintRight, QStringLiteral("-"));
    EXPECT_EQ(rec.ReportPrefRec.Style_H2_FontName, QStringLiteral("Verdana"));
    EXPECT_TRUE(rec.FTrayNotify);
    EXPECT_EQ(rec.SyncSettingsDefaultInheritance, 1);
    // The file's one older text goes into both; the registry copy is not read.
    EXPECT_TRUE(rec.GlobalSyncSettingsFilesystem->Recursively);
    EXPECT_TRUE(rec.GlobalSyncSettingsDB->Recursively);
}

TEST_F(Prefs, UnknownColourSchemeReadsAsTheBuiltInOne)
{
    reg::Registry r(reg::HKEY_CURRENT_USER);
    ASSERT_TRUE(r.OpenKey(QStringLiteral("\\Software\\Tarnwell\\Preferences\\Code Editors"), true));
    r.WriteInteger(QStringLiteral("ColorSchema"), 7);
    EXPECT_NO_THROW(LoadPreferencesRec(rec));
    EXPECT_EQ(rec.ColorSchema, ssQk);
    r.WriteInteger(QStringLiteral("ColorSchema"), 2);
    LoadPreferencesRec(rec);
    EXPECT_EQ(rec.ColorSchema, ssSlate);
}

TEST_F(Prefs, SavedRecordLoadsBack)
{
    ResetPreferencesRec(rec, true, QString());
    rec.CodeTabWidth = 4;
    rec.ColorSchema = ssNavy;
    rec.WarnOnFeatureInfoPanelClosing = true;
    rec.FeatureInfoPanelPages[3].FEnabled = false;
    rec.ReportPrefRec.Style_Cell_BorderLeft = 3;
    rec.CodeModifiedLineColor = 0x123456;
    rec.ValidateFlowchart = 0;
    rec.SyncSettingsDefaultInheritance = 0;
    rec.GlobalSyncSettingsDB->Recursively = true;
    rec.DateFormat = {QStringLiteral("yyyy-mm-dd"), QStringLiteral("hh:nn")};
    rec.FTrayNotify = false;
    WritePreferencesRec(rec);
    TPreferencesRec back;
    TPreferencesRec::Init(back);
    LoadPreferencesRec(back);
    for (const QString& n : PreferenceDumpNames())
        EXPECT_EQ(field(back, n), field(rec, n)) << n.toStdString();
}

TEST_F(Prefs, PasswordsAreStoredProtected)
{
    const QString secret = QStringLiteral("s3cr3t!");
    ResetPreferencesRec(rec, true, QString());
    rec.InternetConnProxyServerPassword = secret;
    rec.CheckForUpdatesSharePassword = secret;
    WritePreferencesRec(rec);
    QDirIterator it(twtest::scratchDir(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString f = it.next();
        EXPECT_FALSE(twtest::readFile(f).contains("s3cr3t!")) << f.toStdString();
    }
    TPreferencesRec back;
    TPreferencesRec::Init(back);
    LoadPreferencesRec(back);
    EXPECT_EQ(back.InternetConnProxyServerPassword, secret);
    EXPECT_EQ(back.CheckForUpdatesSharePassword, secret);
    EXPECT_EQ(PreferenceFieldText(back, QStringLiteral("InternetConnProxyServerPassword")), QStringLiteral("(set)"));

    // Another user's key cannot decrypt it.
    const QString otherKey = dir + QStringLiteral("/other.key");
    SetProjectPasswordKeyFile(otherKey);
    LoadPreferencesRec(back);
    SetProjectPasswordKeyFile(QString());
    EXPECT_TRUE(back.InternetConnProxyServerPassword.isEmpty());
    EXPECT_TRUE(back.CheckForUpdatesSharePassword.isEmpty());
}

TEST_F(Prefs, OlderPasswordFormsReadAndAreRewrittenProtected)
{
    {
        reg::Registry r(reg::HKEY_CURRENT_USER);
        ASSERT_TRUE(r.OpenKey(QStringLiteral("\\Software\\Tarnwell\\Preferences\\Internet Settings"), true));
        r.WriteString(QStringLiteral("ProxyServerPassword"), LegacyProxyScramble(QStringLiteral("old proxy")));
        ASSERT_TRUE(r.OpenKey(QStringLiteral("\\Software\\Tarnwell\\Preferences\\Updates and messages"), true));
        r.WriteString(QStringLiteral("CheckForUpdatesSharePassword"), QString::fromLatin1(QByteArray("old share").toBase64()));
    }
    LoadPreferencesRec(rec);
    EXPECT_EQ(rec.InternetConnProxyServerPassword, QStringLiteral("old proxy"));
    EXPECT_EQ(rec.CheckForUpdatesSharePassword, QStringLiteral("old share"));
    WritePreferencesRec(rec);
    reg::Registry r(reg::HKEY_CURRENT_USER);
    ASSERT_TRUE(r.OpenKeyReadOnly(QStringLiteral("\\Software\\Tarnwell\\Preferences\\Internet Settings")));
    EXPECT_TRUE(IsProtectedPasswordText(r.ReadString(QStringLiteral("ProxyServerPassword"))));
}

TEST_F(Prefs, ColourTextRoundTrips)
{
    for (std::int32_t c : {0x00FFFF, 0x123456, std::int32_t(0x80000018u), 0})
    {
        std::int32_t back = -1;
        ASSERT_TRUE(PrefTextToColor(PrefColorToText(c), back));
        EXPECT_EQ(back, c);
    }
    EXPECT_EQ(PrefColorToText(0x00FFFF), QStringLiteral("clYellow"));
    EXPECT_EQ(PrefColorToText(0x123456), QStringLiteral("$00123456"));
}

} // namespace

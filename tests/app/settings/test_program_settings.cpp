#include <gtest/gtest.h>

#include "SettingsTestUtil.h"
#include "app/Preferences.h"
#include "app/ProgramSettings.h"
#include "app/QkIniFile.h"
#include "platform/registry/Registry.h"

using namespace tw;

namespace {

class ProgramSettingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = settingstest::freshDir("prog");
        reg::setHiveFile(reg::HKEY_CURRENT_USER, dir + QStringLiteral("/registry.xml"));
        ResetAppRegistryOptions();
        SearchRec = TMSQLSearchRec();
        ScrPreferences = TScrPreferences();
        CodeAnalyzerOptionsFolder = dir + QStringLiteral("/Settings/Code Analyzer Options");
    }
    void TearDown() override { reg::setHiveFile(reg::HKEY_CURRENT_USER, {}); }

    QString dir;
};

} // namespace

TEST_F(ProgramSettingsTest, OptionsOnAnEmptyRegistryAreTheInitialValues)
{
    WriteAppRegistryOptions();
    struct Row {
        const char* name;
        const char* text; // nullptr for a registry Boolean
        bool boolean;
    };
    const Row expected[] = {
        {"DoCopy1CheckBox.Checked", "1", false},
        {"DoCopy2CheckBox.Checked", "1", false},
        {"DoCopy3CheckBox.Checked", "1", false},
        {"AutoSaveOnCheckBox.Checked", "0", false},
        {"eAutoSaveInterval.Text", "0", false},
        {"cb_FlatButtons.Checked", "0", false},
        {"rgTreeExpandingMode.ItemIndex", "0", false},
        {"cbShowTreeCounters.Checked", "1", false},
        {"rgProjectTreeHint.ItemIndex", "0", false},
        {"cbOpenLastProject.Checked", "1", false},
        {"cbNewProjShowHidden.Checked", "0", false},
        {"eNewProjFileTypes.Text", "*.sql\r\n*.txt", false},
        {"cbFastDBAccess.Checked", "1", false},
        {"cbSaveProjectAfterAnalysis.Checked", "0", false},
        {"cbShowFileExt.Checked", "1", false},
        {"cbAnalyseShowFastDBAccessWarning.Checked", "1", false},
        {"cbAutoSaveWorkspace.Checked", "1", false},
        {"cbProjectTreeAutofit.Checked", "0", false},
        {"cbProjectTreeSelectionValidation.Checked", "1", false},
        {"cbDontRefilterFiles.Checked", "0", false},
        {"NewProjIncludeDBOwner", nullptr, true},
        {"NewProjIncludeComments", nullptr, false},
        {"UseDBAViews", nullptr, true},
        {"SetRoleAll", nullptr, false},
        {"RememberDBFolderFilter", nullptr, true},
        {"ExpandConnectedSchema", nullptr, false},
        {"cbNewProjHideSystemSchemas.Checked", "1", false},
        {"cbNewProjHideDemoSchemas.Checked", "0", false},
        {"eExtProcedure.Text", "prc", false},
        {"eExtFunction.Text", "fnc", false},
        {"eExtPackage.Text", "pks", false},
        {"eExtPackageBody.Text", "pkb", false},
        {"eExtType.Text", "tps", false},
        {"eExtTypeBody.Text", "tpb", false},
        {"eExtTrigger.Text", "trg", false},
        {"eExtOthers.Text", "sql", false},
    };
    reg::Registry r;
    ASSERT_TRUE(r.OpenKey(QStringLiteral("\\Software\\Tarnwell\\Pref"), false));
    QStringList names;
    for (const Row& row : expected) {
        const QString name = QString::fromLatin1(row.name);
        names << name;
        if (row.text) {
            EXPECT_EQ(r.GetDataType(name), reg::DataType::String) << row.name;
            EXPECT_EQ(r.ReadString(name), QString::fromLatin1(row.text)) << row.name;
        } else {
            EXPECT_EQ(r.GetDataType(name), reg::DataType::Integer) << row.name;
            EXPECT_EQ(r.ReadBool(name), row.boolean) << row.name;
        }
    }
    EXPECT_EQ(r.GetValueNames(), names); // nothing else, in this order
    EXPECT_EQ(ObjectKindFileExtension(3), QStringLiteral("pkb"));

    // What the registry holds is read back; absent values keep theirs.
    r.WriteString(QStringLiteral("eExtPackageBody.Text"), QStringLiteral("bdy"));
    r.WriteBool(QStringLiteral("UseDBAViews"), false);
    r.DeleteValue(QStringLiteral("eExtOthers.Text"));
    SetAppRegistryOption(QStringLiteral("eExtOthers.Text"), QStringLiteral("txt"));
    ReadAppRegistryOptions();
    EXPECT_EQ(ObjectKindFileExtension(3), QStringLiteral("bdy"));
    EXPECT_FALSE(AppRegistryOptionChecked(QStringLiteral("UseDBAViews")));
    EXPECT_EQ(AppRegistryOption(QStringLiteral("eExtOthers.Text")), QStringLiteral("txt"));
    EXPECT_THROW(AppRegistryOption(QStringLiteral("NoSuchOption")), rtl::Exception);
}

TEST_F(ProgramSettingsTest, RootValues)
{
    reg::Registry r;
    ASSERT_TRUE(r.OpenKey(kProductRootKey, true));
    r.WriteString(QStringLiteral("FormatOptions"), QStringLiteral("/old/profile.xml"));
    for (const char* v : {"SRFN5", "SRFN6", "SRFN7", "SRFN8", "SRFN9"})
        r.WriteBool(QString::fromLatin1(v), false);
    r.WriteBool(QStringLiteral("SRFN2"), true);
    r.WriteString(QStringLiteral("SRFN1"), QStringLiteral("needle"));
    r.WriteString(QStringLiteral("1STRUN"), QString());
    r.WriteString(QStringLiteral("SQLPlusPathIDX"), QStringLiteral("not a number")); // wrong kind: ignored
    ReadAppRegistryValues();
    EXPECT_EQ(CodeAnalyzerOptionsFile, QStringLiteral("/old/profile.xml"));
    EXPECT_EQ(SearchRec.sText, QStringLiteral("needle"));
    EXPECT_TRUE(SearchRec.sCaseSensitive);
    EXPECT_TRUE(SearchRec.sSrcAll);
    EXPECT_TRUE(SearchRec.sScopeAll);
    EXPECT_TRUE(FirstRunAfterSetup);
    EXPECT_EQ(SQLPlusPathIDX, -1);

    ProjectLocationFolder = QStringLiteral("/data/projects/");
    ScrPreferencesFile = QStringLiteral("/data/ScrPreferences.ini");
    r.DeleteValue(QStringLiteral("SQLPlusPathIDX"));
    r.DeleteValue(QStringLiteral("FormatOptions"));
    r.DeleteValue(QStringLiteral("SRFN1"));
    for (const char* v : {"SRFN2", "SRFN5", "SRFN6", "SRFN7", "SRFN8", "SRFN9"})
        r.DeleteValue(QString::fromLatin1(v));
    WriteAppRegistryValues();
    EXPECT_FALSE(r.ValueExists(QStringLiteral("1STRUN")));
    EXPECT_EQ(r.GetValueNames(),
              (QStringList{"Project Location Folder", "CodeAnalyzerOptions", "ScrPreferencesFile", "SRFN1", "SRFN2",
                           "SRFN3", "SRFN4", "SRFN5", "SRFN6", "SRFN7", "SRFN8", "SRFN9", "SRFN10", "opHLB1",
                           "BulkExportDir", "BulkImportDir", "SQLPlusPathList", "SQLPlusPathIDX"}));
    EXPECT_EQ(r.ReadInteger(QStringLiteral("SQLPlusPathIDX")), -1);
    EXPECT_TRUE(r.ReadBool(QStringLiteral("opHLB1")));
    EXPECT_EQ(r.ReadString(QStringLiteral("CodeAnalyzerOptions")), QStringLiteral("/old/profile.xml"));

    // Without either profile value: the default profile in the options folder.
    r.DeleteValue(QStringLiteral("CodeAnalyzerOptions"));
    ReadAppRegistryValues();
    EXPECT_EQ(CodeAnalyzerOptionsFile, CodeAnalyzerOptionsFolder + QStringLiteral("/CAO_default.xml"));
    EXPECT_FALSE(FirstRunAfterSetup);
}

TEST_F(ProgramSettingsTest, ScriptPreferencesFile)
{
    const QString file = dir + QStringLiteral("/ScrPreferences.ini");
    ScrPreferences.PrepOn = true;
    WriteScrPreferences(file);
    EXPECT_EQ(twtest::readFile(file), QByteArray("[\\Software\\Tarnwell]\r\n"
                                                 "Analysis Make CRUDs=0\r\n"
                                                 "Analysis Make CRUDs2=0\r\n"
                                                 "Analysis Make Flowcharts=0\r\n"
                                                 "Analysis Make CallTrees=0\r\n"
                                                 "\r\n"
                                                 "[\\Software\\Tarnwell\\Pref]\r\n"
                                                 "PrepOnCheckBox.Checked=1\r\n"
                                                 "DetailsAboveMainEditor=0\r\n"
                                                 "\r\n"
                                                 "[\\Software\\Tarnwell\\Preferences\\Analysis\\Log]\r\n"
                                                 "CreateNew=1\r\n"
                                                 "FileNumberLimit=10\r\n"
                                                 "FileSizeLimit=10\r\n"
                                                 "SizeLimitUnits=MB\r\n"
                                                 "EraseFirst=0\r\n"
                                                 "\r\n"));

    // Values of earlier versions move from the registry, each with its kind.
    reg::Registry r;
    ASSERT_TRUE(r.OpenKey(QStringLiteral("\\Software\\Tarnwell\\Preferences\\HTMLStyleTH"), true));
    r.WriteInteger(QStringLiteral("TH_FontSize"), 12);
    r.WriteString(QStringLiteral("TH_FontName"), QStringLiteral("Arial"));
    r.WriteString(QStringLiteral("Unlisted"), QStringLiteral("x"));
    ASSERT_TRUE(r.OpenKey(QStringLiteral("\\Software\\Tarnwell\\ProjectReporter"), true));
    r.WriteBool(QStringLiteral("CodeAudit_CRUD"), true);
    r.WriteString(QStringLiteral("DocComments"), QStringLiteral("a\r\nb"));
    const QString fresh = dir + QStringLiteral("/new/ScrPreferences.ini");
    {
        TQkIniFile ini(fresh);
        CopyRegistryValuesToScrPreferences(ini);
    }
    EXPECT_EQ(twtest::readFile(fresh), QByteArray("[\\Software\\Tarnwell\\Preferences\\HTMLStyleTH]\r\n"
                                                  "TH_FontName=Arial\r\n"
                                                  "TH_FontSize=12\r\n"
                                                  "\r\n"
                                                  "[\\Software\\Tarnwell\\ProjectReporter]\r\n"
                                                  "DocComments=a\x06\x05\x62\r\n"
                                                  "CodeAudit_CRUD=1\r\n"
                                                  "\r\n"));
}

TEST(ProgramSettings, AutosaveSuspension)
{
    const int before = AutosaveSuspendCount;
    SuspendAutosave();
    SuspendAutosave();
    EXPECT_EQ(AutosaveSuspendCount, before + 2);
    ResumeAutosave();
    ResumeAutosave();
    EXPECT_EQ(AutosaveSuspendCount, before);
    EXPECT_EQ(LineCommentPrefix, QStringLiteral("--"));
}

TEST(PreferencesRec, OwnedObjectsSurviveAssign)
{
    TPreferencesRec a, b;
    TPreferencesRec::Init(a);
    TPreferencesRec::Init(b);
    ASSERT_TRUE(a.CodeSynSQLSyn && a.GlobalSyncSettingsFilesystem && a.GlobalSyncSettingsDB);
    EXPECT_EQ(a.CodeSynSQLSyn->SQLDialect, TSQLHighlighterSettings::sqlOracle);
    EXPECT_NE(a.GlobalSyncSettingsFilesystem, a.GlobalSyncSettingsDB);

    a.SQLFontName = QStringLiteral("Mono");
    a.CodeSynSQLSyn->Attributes[QStringLiteral("Comment")].Italic = true;
    const auto bSyn = b.CodeSynSQLSyn;
    TPreferencesRec::Assign(b, a);
    EXPECT_EQ(b.SQLFontName, QStringLiteral("Mono"));
    EXPECT_EQ(b.CodeSynSQLSyn, bSyn); // its own object, with the source's settings
    EXPECT_TRUE(b.CodeSynSQLSyn->Attributes.value(QStringLiteral("Comment")).Italic);

    const auto aSyn = a.CodeSynSQLSyn;
    TPreferencesRec::Assign(a, a);
    EXPECT_EQ(a.CodeSynSQLSyn, aSyn);

    TPreferencesRec::Done(a);
    EXPECT_FALSE(a.CodeSynSQLSyn || a.GlobalSyncSettingsFilesystem || a.GlobalSyncSettingsDB);
    TPreferencesRec::Done(b);
}

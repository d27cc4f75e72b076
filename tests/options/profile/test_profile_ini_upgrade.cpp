// The older INI profile, its conversion at start-up, and the once-only
// upgrade offers with their markers.
#include "ProfileTestSupport.h"

#include "app/QkIniFile.h"
#include "options/OptionsFile.h"
#include "options/OptionsUpgrade.h"

using namespace tw;
using namespace profiletest;

namespace {

const QByteArray kIniProfile = "[OwnerInformation]\r\n"
                               "OptProfileLabel=Old team\r\n"
                               "OptProtectTimestamp=45292#5\r\n"
                               "[FormatOptions]\r\n"
                               "Opt1=100\r\n"
                               "Opt3=2\r\n"
                               "Opt4=1\r\n"
                               "Opt26=2\r\n"
                               "Opt62=2\r\n"
                               "Opt24=line one~/LBR/~line two\r\n"
                               "ConcatStyle=0\r\n"
                               "[MetricsOptions]\r\n"
                               "Opt608=0\r\n"
                               "[NameTemplates]\r\n"
                               "Opt800=a b\r\n"
                               "Opt_NRT_PAR=^p_.*$\r\n"
                               "Opt801=ignored\r\n"
                               "[FlowchartOption]\r\n"
                               "NoLineFG=255\r\n"
                               "[CallTreeOption]\r\n"
                               "Opt937_v1=9474303\r\n"
                               "[\\Software\\Tarnwell\\Preferences]\r\n"
                               "ShowHints=1\r\n"
                               "AutoSave=0\r\n";

} // namespace

using IniProfile = ProfileTest;

TEST_F(IniProfile, ReadsTheOlderForm)
{
    const QString file = writeFile(freshDir(QStringLiteral("ini")) + QStringLiteral("/old.prf"), kIniProfile);
    TOptionRec r = ProfileDefaultOptionRec();
    r.FileExtensions[0] = QStringLiteral("proc");
    r.UserPasswordHash = QStringLiteral("900150983cd24fb0d6963f7d28e17f72");
    ASSERT_TRUE(ReadOptionsFile(file, r));
    EXPECT_EQ(r.ProfileLabel, "Old team");
    EXPECT_DOUBLE_EQ(r.ProtectTimestamp, 45292.5);
    EXPECT_EQ(r.RightMargin, 100);
    EXPECT_FALSE(r.THEN_SameLine); // format switches of the layout: only 1 is true
    EXPECT_TRUE(r.LOOP_SameLine);
    EXPECT_TRUE(r.BracketsSpaceBetween); // INI Booleans: non-zero is true
    EXPECT_TRUE(r.CommentsRightJustify);
    EXPECT_EQ(r.TagLineText, "line one\r\nline two");
    EXPECT_EQ(r.ConcatStyle, wsWrapped);
    EXPECT_EQ(r.M_MI_Comments_model, 0);
    EXPECT_EQ(r.M_Halstead_Count_Model, 0);
    EXPECT_EQ(r.NT_PackageNames, "a;b");
    EXPECT_EQ(r.NT_Parameter, "^p_.*$");
    EXPECT_TRUE(r.FLOW_HighLight);
    EXPECT_TRUE(r.CALLTREE_Highlight);
    EXPECT_EQ(r.FLOW_NoLineFG, 0x407EFF);
    EXPECT_EQ(r.CALLTREE_SelectArrowColor, 0x407EFF);
    EXPECT_TRUE(r.CALLTREE_DoMake);
    EXPECT_EQ(r.FileExtensions[0], "proc");
    EXPECT_TRUE(r.UserPasswordHash.isEmpty());
    EXPECT_TRUE(messages.texts.isEmpty());
    // The file is only read.
    EXPECT_EQ(twtest::readFile(file), kIniProfile);
}

TEST_F(IniProfile, StartupTurnsAnIniProfileIntoTheCurrentXmlProfile)
{
    const QString dir = freshDir(QStringLiteral("startup"));
    const QString ini = writeFile(dir + QStringLiteral("/x.ini"), kIniProfile);
    QString out;
    ASSERT_EQ(twtool({"options", "startup", ini}, &out), 0);
    const QString xml = dir + QStringLiteral("/x.xml");
    EXPECT_EQ(out.trimmed(), xml);
    EXPECT_EQ(xpath(xml, "/options/formatter/layout/margins/Opt1"), "100");
    EXPECT_EQ(xpath(xml, "/options/Software/Tarnwell/Preferences/ShowHints"), "1");
    EXPECT_EQ(xpath(xml, "name(/options/Software/Tarnwell/Preferences/*[2])"), "AutoSave");
    EXPECT_EQ(xpath(xml, "/options/Software/Tarnwell/Preferences/AutoSave/@type"), "bool");
    reg::Registry r(reg::HKEY_CURRENT_USER);
    ASSERT_TRUE(r.OpenKey(QStringLiteral("\\Software\\Tarnwell"), false));
    EXPECT_EQ(r.ReadString(QStringLiteral("CodeAnalyzerOptions")), xml);
    // The converted profile reads back the same; the section is no option.
    TOptionRec fromIni = DefaultOptionRec(), fromXml = DefaultOptionRec();
    ASSERT_TRUE(ReadOptionsFile(ini, fromIni));
    ASSERT_TRUE(ReadOptionsFile(xml, fromXml));
    EXPECT_EQ(fromXml.RightMargin, fromIni.RightMargin);
    EXPECT_EQ(fromXml.NT_PackageNames, "a;b");
    EXPECT_EQ(fromXml.TagLineText, "line one\r\nline two");
}

TEST_F(IniProfile, StartupWritesOtherPathsOnlyOnTheFirstRun)
{
    const QString file = freshDir(QStringLiteral("firstrun")) + QStringLiteral("/CAO_default.xml");
    TOptionRec r = DefaultOptionRec();
    EXPECT_EQ(OpenStartupOptionsProfile(file, false, r), file);
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_EQ(r.RightMargin, 78);
    EXPECT_EQ(OpenStartupOptionsProfile(file, true, r), file);
    EXPECT_EQ(xpath(file, "//Opt1"), "78");
}

TEST_F(IniProfile, IniThatDoesNotLoadIsNotConverted)
{
    const QString dir = freshDir(QStringLiteral("noload"));
    const QString ini = dir + QStringLiteral("/y.ini");
    QDir().mkpath(ini); // a folder: it cannot be read
    TOptionRec r = DefaultOptionRec();
    EXPECT_EQ(OpenStartupOptionsProfile(ini, false, r), ini);
    EXPECT_FALSE(QFile::exists(dir + QStringLiteral("/y.xml")));
    EXPECT_EQ(messages.texts.value(0), "Cannot open file: y.ini");
}

// ---- upgrades ---------------------------------------------------------------

namespace {

class ScriptedNotices : public IOptionsNoticePresenter {
public:
    ScriptedNotices(TNoticeAnswer answer, bool tick) : answer(answer), tick(tick) { SetOptionsNoticePresenter(this); }
    ~ScriptedNotices() override { SetOptionsNoticePresenter(nullptr); }
    TNoticeAnswer Ask(const TOptionsNotice& notice, bool& dontAskAgain) override
    {
        shown << notice.Html;
        if (answer != TNoticeAnswer::Close)
            dontAskAgain = tick;
        return answer;
    }
    TNoticeAnswer answer;
    bool tick;
    QStringList shown;
};

bool markerWritten(const QString& marker)
{
    reg::Registry r(reg::HKEY_CURRENT_USER);
    return r.OpenKeyReadOnly(kUpgradesDoneKey) && r.ValueExists(marker);
}

TOptionRec modelTwo()
{
    TOptionRec r = ProfileDefaultOptionRec();
    r.M_MI_Comments_model = 1;
    r.M_Halstead_Count_Model = 1;
    return r;
}

} // namespace

using Upgrades = ProfileTest;

TEST_F(Upgrades, NothingStackedShowsNothing)
{
    const QString file = freshDir(QStringLiteral("wrapped")) + QStringLiteral("/p.xml");
    ScriptedNotices notices(TNoticeAnswer::Yes, true);
    TOptionRec r = modelTwo();
    UpgradeOptionDefaults(file, r, QStringLiteral("Tarnwell"));
    EXPECT_TRUE(notices.shown.isEmpty());
    EXPECT_FALSE(markerWritten(kStackedToWrappedMarker));
    EXPECT_FALSE(QFile::exists(file));
}

TEST_F(Upgrades, StackedListsBecomeWrappedOnYes)
{
    const QString file = freshDir(QStringLiteral("stacked")) + QStringLiteral("/p.xml");
    for (bool tick : {false, true}) {
        ScriptedNotices notices(TNoticeAnswer::Yes, tick);
        TOptionRec r = modelTwo();
        r.SelectWrapListsTOG = 1;
        UpgradeOptionDefaults(file, r, QStringLiteral("Tarnwell"));
        ASSERT_EQ(notices.shown.size(), 1);
        EXPECT_EQ(notices.shown[0],
                  "<html>Tarnwell has detected that the following <b>Code Analyzer Options</b> are set to "
                  "<b>Stacked</b>:<br><br>Specific Statements:<ul><li>SELECT; Style of TABLE, ORDER BY and GROUP BY "
                  "lists</li></ul><br>Do you agree if Tarnwell changes it to <b>Wrapped</b>?<br><br><a href=\"msg "
                  "1437\">Open Code Analyzer Options</a>&nbsp;&nbsp;&nbsp;<a href=\"ExpandCollapse\" "
                  "expanded=\"Hide Sample\" collapsed=\"Show Sample\">Show Sample</a>");
        EXPECT_EQ(r.SelectWrapListsTOG, 0);
        EXPECT_EQ(xpath(file, "//Opt51"), "0");
        ASSERT_TRUE(markerWritten(kStackedToWrappedMarker));
        EXPECT_EQ(UpgradeMarkerSet(kStackedToWrappedMarker), tick);
    }
}

TEST_F(Upgrades, AllNineStylesAreWrappedAndClosingChangesNothing)
{
    const QString file = freshDir(QStringLiteral("nine")) + QStringLiteral("/p.xml");
    TOptionRec r = modelTwo();
    r.ParamDeclStyle = r.PassedParmsStyle = r.AndOrStyle = r.SelectWrapListsSI = r.SelectWrapListsTOG = 2;
    r.InsertWrapListsCV = r.InsertWrapListsRI = r.DeleteWrapListsRI = r.UpdateWrapListsRI = 1;
    {
        ScriptedNotices notices(TNoticeAnswer::Close, true);
        UpgradeOptionDefaults(file, r, QStringLiteral("Tarnwell"));
        ASSERT_EQ(notices.shown.size(), 1);
        EXPECT_TRUE(notices.shown[0].contains("Lists and Operators:<ul><li>Parameter Declarations Style</li><li>"
                                              "Parameters Style</li><li>AND / OR Style</li></ul><br>Specific"));
        EXPECT_EQ(r.AndOrStyle, 2);
        EXPECT_FALSE(markerWritten(kStackedToWrappedMarker));
        EXPECT_FALSE(QFile::exists(file));
    }
    {
        ScriptedNotices notices(TNoticeAnswer::No, false);
        UpgradeOptionDefaults(file, r, QStringLiteral("Tarnwell"));
        EXPECT_EQ(r.AndOrStyle, 2);
        EXPECT_TRUE(markerWritten(kStackedToWrappedMarker));
        EXPECT_FALSE(UpgradeMarkerSet(kStackedToWrappedMarker)); // asked again next time
    }
    ScriptedNotices notices(TNoticeAnswer::Yes, false);
    UpgradeOptionDefaults(file, r, QStringLiteral("Tarnwell"));
    for (int64_t v : {r.ParamDeclStyle, r.PassedParmsStyle, r.AndOrStyle, r.SelectWrapListsSI, r.SelectWrapListsTOG,
                      r.InsertWrapListsCV, r.InsertWrapListsRI, r.DeleteWrapListsRI, r.UpdateWrapListsRI})
        EXPECT_EQ(v, 0);
}

TEST_F(Upgrades, ModelNoticesFollowTheirMarkers)
{
    const QString file = freshDir(QStringLiteral("models")) + QStringLiteral("/p.xml");
    {
        // Both on Model 1: one combined notice, the closing sentence once.
        ScriptedNotices notices(TNoticeAnswer::Yes, true);
        TOptionRec r = ProfileDefaultOptionRec();
        r.M_MI_Comments_model = 0;
        r.M_Halstead_Count_Model = 0;
        UpgradeOptionDefaults(file, r, QStringLiteral("Tarnwell"));
        ASSERT_EQ(notices.shown.size(), 1);
        EXPECT_TRUE(notices.shown[0].contains("Code Metrics Options:<ul><li>Maintainability Index</li><li>Halstead "
                                              "Complexity Measurement</li></ul>"));
        EXPECT_EQ(r.M_MI_Comments_model, 1);
        EXPECT_EQ(r.M_Halstead_Count_Model, 1);
        EXPECT_EQ(xpath(file, "//HalsteadCountModel"), "1");
        EXPECT_TRUE(UpgradeMarkerSet(kModel1ToModel2Marker));
        EXPECT_TRUE(UpgradeMarkerSet(kHalsteadModel1ToModel2Marker));
    }
    {
        // A set "Model 1 to Model 2" marker suppresses the combined notice.
        WriteUpgradeMarker(kHalsteadModel1ToModel2Marker, false);
        ScriptedNotices notices(TNoticeAnswer::Yes, true);
        TOptionRec r = ProfileDefaultOptionRec();
        r.M_MI_Comments_model = 0;
        r.M_Halstead_Count_Model = 0;
        UpgradeOptionDefaults(file, r, QStringLiteral("Tarnwell"));
        EXPECT_TRUE(notices.shown.isEmpty());
        EXPECT_EQ(r.M_Halstead_Count_Model, 0);
    }
    {
        // Only the Halstead model on Model 1: its own notice.
        ScriptedNotices notices(TNoticeAnswer::Yes, true);
        TOptionRec r = modelTwo();
        r.M_Halstead_Count_Model = 0;
        UpgradeOptionDefaults(file, r, QStringLiteral("Tarnwell"));
        ASSERT_EQ(notices.shown.size(), 1);
        EXPECT_TRUE(notices.shown[0].contains("<ul><li>Halstead Complexity Measurement</li></ul>"));
        EXPECT_EQ(r.M_Halstead_Count_Model, 1);
    }
    // The explanation names no version.
    const QString h = HalsteadModelExplanation(QStringLiteral("Tarnwell"));
    EXPECT_TRUE(h.contains("an earlier default") && h.contains("the current default"));
    EXPECT_FALSE(h.contains("6.9"));
}

TEST_F(Upgrades, HeadlessNoticeClosesThroughTwtool)
{
    const QString file = freshDir(QStringLiteral("headless")) + QStringLiteral("/p.xml");
    TOptionRec r = ProfileDefaultOptionRec();
    r.AndOrStyle = 1;
    ASSERT_TRUE(WriteOptionsProc(file, r));
    // Without a presenter nobody answers: nothing changes.
    UpgradeOptionDefaults(file, r, QStringLiteral("Tarnwell"));
    EXPECT_EQ(r.AndOrStyle, 1);
    EXPECT_FALSE(markerWritten(kStackedToWrappedMarker));

    QString out;
    ASSERT_EQ(twtool({"options", "upgrade", file, "--answer", "yes", "--tick"}, &out), 0);
    EXPECT_TRUE(out.contains("marker Stacked to Wrapped=true")) << out.toStdString();
    EXPECT_EQ(xpath(file, "//Opt43"), "0");
}

// The message box form of a notice: its buttons, check box and answers.
TEST_F(Upgrades, MessageBoxNoticeCarriesButtonsAndCheckBox)
{
    struct Box : IMessagePresenter {
        int result = mrYes;
        MessageBoxRequest last;
        int present(MessageBoxRequest& r) override
        {
            last = r;
            r.checked = true;
            return result;
        }
    } box;
    setMessagePresenter(&box);
    TMessageBoxNoticePresenter presenter;
    TOptionsNotice notice;
    notice.Html = QStringLiteral("<html>text");
    notice.YesCaption = QStringLiteral("Yes, change");
    notice.NoCaption = QStringLiteral("No, keep");
    notice.CheckBoxCaption = QStringLiteral("Don't ask me again");
    for (const auto& [result, answer] : {std::pair{int(mrYes), TNoticeAnswer::Yes}, std::pair{int(mrNo), TNoticeAnswer::No},
                                         std::pair{int(mrCancel), TNoticeAnswer::Close}}) {
        box.result = result;
        bool tick = false;
        EXPECT_EQ(presenter.Ask(notice, tick), answer);
        EXPECT_TRUE(tick);
    }
    setMessagePresenter(nullptr);
    EXPECT_EQ(box.last.customCaptions, (QStringList{"Yes, change", "No, keep"}));
    EXPECT_TRUE(box.last.showCheckBox);
    EXPECT_EQ(box.last.checkBoxCaption, "Don't ask me again");
    EXPECT_EQ(box.last.text, "<html>text");
}

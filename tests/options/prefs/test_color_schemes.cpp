// The editor colour schemes: default table, registry layout, loading into the
// highlighter and the record, the list positions, code as coloured HTML.
#include "app/ProgramSettings.h"
#include "options/HighlighterProcs.h"
#include "options/PreferencesRec.h"
#include "options/PreferencesStorage.h"
#include "platform/registry/Registry.h"
#include "support/TestSupport.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

using namespace tw;

const QString kSchemes = QStringLiteral("\\Software\\Tarnwell\\Preferences\\Code Editors");

class ColorSchemes : public ::testing::Test {
protected:
    void SetUp() override { reg::Registry(reg::HKEY_CURRENT_USER).DeleteKey(QStringLiteral("\\Software\\Tarnwell")); }
    void load(TShortCutSchema kind, bool defaultsOnly)
    {
        LoadHighlighterColors(&target, &defaults, kind, lines, defaultsOnly);
    }
    TSQLHighlighterAttribute attr(const QString& name) const { return target.Attributes.value(name); }
    TSQLHighlighterSettings target;
    TSQLHighlighterSettings defaults;
    THighlighterLineColors lines;
};

std::int32_t color(const char* text) { return StringToColor(QString::fromLatin1(text)); }

TEST_F(ColorSchemes, EmptyRegistryGetsTheWholeKeyTreeAndTheDefaults)
{
    load(ssNavy, false);
    reg::Registry r(reg::HKEY_CURRENT_USER);
    ASSERT_TRUE(r.OpenKeyReadOnly(kSchemes + QStringLiteral("\\ColorNavy\\Attributes")));
    const QStringList keys = r.GetKeyNames();
    ASSERT_EQ(keys.size(), 18);
    EXPECT_EQ(keys.first(), QStringLiteral("Comment"));
    EXPECT_TRUE(keys.contains(QStringLiteral("KeyAttri")));
    EXPECT_TRUE(keys.contains(QStringLiteral("SpaceAttri")));
    EXPECT_EQ(keys.last(), QStringLiteral("Highlight"));
    // Loading creates keys but writes no values.
    ASSERT_TRUE(r.OpenKeyReadOnly(kSchemes + QStringLiteral("\\ColorNavy\\Attributes\\Comment")));
    EXPECT_TRUE(r.GetValueNames().isEmpty());

    // The Navy column of the table, target and defaults alike.
    for (const TSQLHighlighterSettings* h : {&target, &defaults}) {
        const TSQLHighlighterAttribute dt = h->Attributes.value(QStringLiteral("DataType"));
        EXPECT_EQ(dt.Foreground, color("clNavy"));
        EXPECT_EQ(dt.Background, color("clNone"));
        EXPECT_TRUE(dt.Bold);
        EXPECT_FALSE(dt.Italic);
        EXPECT_EQ(h->Attributes.value(QStringLiteral("Comment")).Foreground, color("clRed"));
        EXPECT_TRUE(h->Attributes.value(QStringLiteral("Comment")).Italic);
    }
    EXPECT_EQ(target.Attributes.size(), 14);
    EXPECT_EQ(lines.SelectionFG, color("clHighlightText"));
    EXPECT_EQ(lines.SelectionBG, color("clHighlight"));
    EXPECT_EQ(lines.SearchMatchBG, color("clGrayText"));
    EXPECT_EQ(lines.ErrorBG, color("clRed"));
    EXPECT_EQ(lines.HighlightFG, color("clHighlightText"));
    EXPECT_EQ(lines.HighlightBG, color("clGrayText"));

    // The first scheme's key has no suffix; the Slate selection is aqua on gray.
    load(ssQk, false);
    EXPECT_TRUE(r.KeyExists(kSchemes + QStringLiteral("\\Color\\Attributes\\Variable")));
    EXPECT_EQ(attr(QStringLiteral("Comment")).Foreground, color("clGray"));
    load(ssSlate, false);
    EXPECT_EQ(lines.SelectionFG, color("clAqua"));
    EXPECT_EQ(lines.SelectionBG, color("clGray"));
    EXPECT_EQ(attr(QStringLiteral("String")).Foreground, color("clTeal"));
}

TEST_F(ColorSchemes, StoredValuesWinUnlessDefaultsOnly)
{
    reg::Registry r(reg::HKEY_CURRENT_USER);
    ASSERT_TRUE(r.OpenKey(kSchemes + QStringLiteral("\\ColorClassic\\Attributes\\Number"), true));
    r.WriteString(QStringLiteral("Foreground"), QStringLiteral("$00123456"));
    r.WriteString(QStringLiteral("Style"), QStringLiteral("1010"));
    r.WriteInteger(QStringLiteral("Text Case Conversion"), 2);
    ASSERT_TRUE(r.OpenKey(kSchemes + QStringLiteral("\\ColorClassic\\Attributes\\String"), true));
    r.WriteString(QStringLiteral("Style"), QStringLiteral("11")); // not four characters: ignored
    ASSERT_TRUE(r.OpenKey(kSchemes + QStringLiteral("\\ColorClassic\\Attributes\\Error"), true));
    r.WriteInteger(QStringLiteral("Background"), 0x00ABCDEF);
    r.CloseKey();

    load(ssClassic, false);
    TSQLHighlighterAttribute n = attr(QStringLiteral("Number"));
    EXPECT_EQ(n.Foreground, 0x123456);
    EXPECT_EQ(n.Background, color("clNone")); // missing: the default
    EXPECT_TRUE(n.Bold);
    EXPECT_FALSE(n.Italic);
    EXPECT_TRUE(n.Underline);
    EXPECT_FALSE(n.StrikeOut);
    EXPECT_EQ(n.TextCaseConversion, 2);
    EXPECT_EQ(attr(QStringLiteral("String")).Foreground, color("clRed"));
    EXPECT_EQ(AttributeToStyleText(attr(QStringLiteral("String"))), QStringLiteral("0000"));
    EXPECT_EQ(lines.ErrorBG, 0x00ABCDEF);
    EXPECT_EQ(lines.ErrorFG, color("clHighlightText"));
    // The defaults highlighter keeps the table's values.
    EXPECT_EQ(defaults.Attributes.value(QStringLiteral("Number")).Foreground, color("clMaroon"));

    load(ssClassic, true);
    n = attr(QStringLiteral("Number"));
    EXPECT_EQ(n.Foreground, color("clMaroon"));
    EXPECT_FALSE(n.Bold);
    EXPECT_EQ(n.TextCaseConversion, 0);
    EXPECT_EQ(lines.ErrorBG, color("clRed"));
}

TEST_F(ColorSchemes, UnreadableColourTextRaisesAndMissingHighlighterDoesNothing)
{
    reg::Registry r(reg::HKEY_CURRENT_USER);
    ASSERT_TRUE(r.OpenKey(kSchemes + QStringLiteral("\\Color\\Attributes\\Symbol"), true));
    r.WriteString(QStringLiteral("Foreground"), QStringLiteral("clNoSuchColour"));
    r.CloseKey();
    EXPECT_THROW(load(ssQk, false), rtl::EConvertError);
    EXPECT_NO_THROW(load(ssQk, true));

    r.DeleteKey(QStringLiteral("\\Software\\Tarnwell"));
    LoadHighlighterColors(&target, nullptr, ssQk, lines, false);
    LoadHighlighterColors(nullptr, &defaults, ssQk, lines, false);
    EXPECT_FALSE(r.KeyExists(kSchemes));
}

TEST_F(ColorSchemes, SavedSchemeLoadsBack)
{
    load(ssSlate, true);
    TSQLHighlighterAttribute& kw = target.Attributes[QStringLiteral("Key")];
    kw.Foreground = 0x0000AA;
    kw.Italic = true;
    kw.StrikeOut = true;
    kw.TextCaseConversion = 1;
    lines.HighlightBG = 0x00F0F0F0;
    SaveHighlighterColors(target, ssSlate, lines);
    reg::Registry r(reg::HKEY_CURRENT_USER);
    ASSERT_TRUE(r.OpenKeyReadOnly(kSchemes + QStringLiteral("\\ColorSlate\\Attributes\\KeyAttri")));
    EXPECT_EQ(r.ReadString(QStringLiteral("Foreground")), QStringLiteral("$000000AA"));
    EXPECT_EQ(r.ReadString(QStringLiteral("Style")), QStringLiteral("1101"));
    ASSERT_TRUE(r.OpenKeyReadOnly(kSchemes + QStringLiteral("\\ColorSlate\\Attributes\\Highlight")));
    EXPECT_EQ(r.GetDataType(QStringLiteral("Background")), reg::DataType::Integer);

    TSQLHighlighterSettings again;
    THighlighterLineColors againLines;
    LoadHighlighterColors(&again, &defaults, ssSlate, againLines, false);
    EXPECT_EQ(again.Attributes, target.Attributes);
    EXPECT_EQ(againLines.HighlightBG, 0x00F0F0F0);
}

TEST(ColorSchemaMaps, PositionsAndKeyNames)
{
    const struct { int index; TShortCutSchema kind; const char* suffix; } cases[] = {
        {0, ssQk, ""}, {1, ssClassic, "Classic"}, {2, ssSlate, "Slate"}, {3, ssNavy, "Navy"}};
    for (const auto& c : cases) {
        EXPECT_EQ(ColorSchemaIndexToKind(c.index), c.kind);
        EXPECT_EQ(ColorSchemaKindToIndex(c.kind), c.index);
        EXPECT_EQ(ColorSchemaKeyName(QStringLiteral("K\\Color"), c.kind), QStringLiteral("K\\Color") + QLatin1String(c.suffix));
    }
    EXPECT_EQ(int(ssSlate), 3);
    EXPECT_EQ(ColorSchemaKeyName(QStringLiteral("K\\Color"), 9), QStringLiteral("K\\Color"));
    for (int bad : {-1, 4}) {
        try {
            ColorSchemaIndexToKind(bad);
            ADD_FAILURE() << bad;
        } catch (const rtl::Exception& e) {
            EXPECT_EQ(e.message(), QStringLiteral("Unexpected error."));
        }
        EXPECT_THROW(ColorSchemaKindToIndex(bad), rtl::Exception);
    }
}

TEST(ColorSchemaMaps, ColourTextsIncludeTheSystemColours)
{
    EXPECT_EQ(StringToColor(QStringLiteral("clHighLight")), std::int32_t(0xFF00000Du));
    EXPECT_EQ(StringToColor(QStringLiteral("clGrayText")), std::int32_t(0xFF000011u));
    EXPECT_EQ(ColorToString(std::int32_t(0xFF00000Eu)), QStringLiteral("clHighlightText"));
    EXPECT_EQ(StringToColor(QStringLiteral("$00FF8000")), 0xFF8000);
    EXPECT_EQ(StringToColor(QStringLiteral("255")), 255);
    EXPECT_THROW(StringToColor(QStringLiteral("navy")), rtl::EConvertError);
}

// The preferences' reset and load go through the installed scheme loader.
TEST_F(ColorSchemes, PreferencesRecordGetsTheSchemeOfItsList)
{
    TPreferenceSystemSources& s = PreferenceSystemSources();
    s.DefaultWebBrowser = [] { return QString(); };
    s.HttpProxy = [] { return QString(); };
    s.InstalledFonts = [] { return QStringList{QStringLiteral("DejaVu Sans Mono")}; };
    s.SystemLocale = [] { return QLocale(QLocale::English, QLocale::UnitedKingdom); };
    TPreferencesRec rec;
    TPreferencesRec::Init(rec);
    reg::Registry r(reg::HKEY_CURRENT_USER);
    ASSERT_TRUE(r.OpenKey(kSchemes, true));
    r.WriteInteger(QStringLiteral("ColorSchema"), 2);
    ASSERT_TRUE(r.OpenKey(kSchemes + QStringLiteral("\\ColorSlate\\Attributes\\Selection"), true));
    r.WriteInteger(QStringLiteral("Foreground"), 0x010203);
    r.CloseKey();
    ScrPreferencesFile = twtest::scratchDir() + QStringLiteral("/none.ini");
    LoadPreferencesRec(rec);
    EXPECT_EQ(rec.ColorSchema, ssSlate);
    EXPECT_EQ(rec.CodeEditorSelectionColorFG, 0x010203);
    EXPECT_EQ(rec.CodeEditorSelectionColorBG, color("clGray"));
    EXPECT_EQ(rec.CodeSynSQLSyn->Attributes.value(QStringLiteral("SQLPlus-Command")).Foreground, color("clPurple"));

    // The colour page's reset returns to the first scheme and its defaults.
    ResetPreferencesRec(rec, false, QStringLiteral("tsCodeColor"));
    EXPECT_EQ(rec.ColorSchema, ssQk);
    EXPECT_EQ(rec.CodeEditorSelectionColorFG, color("clHighlightText"));
    EXPECT_EQ(rec.CodeEditorSelectionColorBG, color("clHighlight"));
    EXPECT_EQ(rec.CodeSynSQLSyn->Attributes.value(QStringLiteral("Comment")).Foreground, color("clGray"));

    // An unreadable stored colour does not stop the loading: the scheme's defaults apply.
    ASSERT_TRUE(r.OpenKey(kSchemes + QStringLiteral("\\ColorSlate\\Attributes\\Comment"), true));
    r.WriteString(QStringLiteral("Foreground"), QStringLiteral("not a colour"));
    r.CloseKey();
    ASSERT_NO_THROW(LoadPreferencesRec(rec));
    EXPECT_EQ(rec.ColorSchema, ssSlate);
    EXPECT_EQ(rec.CodeSynSQLSyn->Attributes.value(QStringLiteral("Comment")).Foreground, color("clGreen"));
    EXPECT_EQ(rec.CodeEditorSelectionColorFG, color("clAqua")); // the stored selection colour is passed over too
    TPreferencesRec::Done(rec);
    ResetPreferenceSystemSources();
}

TEST(CodeHtml, StatementBecomesColouredSpans)
{
    TSQLHighlighterSettings h;
    TSQLHighlighterSettings d;
    THighlighterLineColors l;
    reg::Registry(reg::HKEY_CURRENT_USER).DeleteKey(QStringLiteral("\\Software\\Tarnwell"));
    LoadHighlighterColors(&h, &d, ssClassic, l, true);

    QStringList code = {QStringLiteral("select 1 from dual; -- a < b"), QStringLiteral("v := 'it''s' || :bind;"),
                        QStringLiteral("/* open"), QStringLiteral("still */ x NUMBER"),
                        QStringLiteral("prompt done & gone"), QStringLiteral("raise no_data_found;")};
    CodeTextToHTML(code, h);
    ASSERT_EQ(code.size(), 6);
    const QString blue = QStringLiteral("<span style=\"color: #0000FF;\">");
    EXPECT_TRUE(code[0].startsWith(blue + QStringLiteral("select</span>"))) << code[0].toStdString();
    EXPECT_TRUE(code[0].contains(QStringLiteral("<span style=\"color: #800000;\">1</span>"))) << code[0].toStdString();
    EXPECT_TRUE(code[0].contains(QStringLiteral("<span style=\"color: #008000; font-style: italic;\">-- a &lt; b</span>"))) << code[0].toStdString();
    EXPECT_TRUE(code[1].contains(QStringLiteral("<span style=\"color: #FF0000;\">'it''s'</span>"))) << code[1].toStdString();
    EXPECT_TRUE(code[1].contains(blue + QStringLiteral(":bind</span>"))) << code[1].toStdString();
    // A block comment carried over the line break stays a comment.
    EXPECT_TRUE(code[3].startsWith(QStringLiteral("<span style=\"color: #008000; font-style: italic;\">still */</span>"))) << code[3].toStdString();
    EXPECT_TRUE(code[3].contains(QStringLiteral("<span style=\"color: #FF0000;\">NUMBER</span>"))) << code[3].toStdString();
    // A statement after ";" may be a SQL*Plus command (black in this scheme).
    EXPECT_TRUE(code[4].startsWith(QStringLiteral("<span style=\"color: #000000;\">prompt</span>"))) << code[4].toStdString();
    EXPECT_TRUE(code[5].contains(QStringLiteral("<span style=\"color: #FF0000;\">no_data_found</span>"))) << code[5].toStdString();
    for (const QString& line : code)
        EXPECT_EQ(QString(line).remove(QRegularExpression(QStringLiteral("<[^>]*>"))).isEmpty(), false);

    // The one-string form: spans only, no document around them.
    const QString html = CodeStringToHTML(QStringLiteral("select 1 from dual"));
    EXPECT_TRUE(html.contains(QStringLiteral("<span style=")));
    EXPECT_FALSE(html.contains(QStringLiteral("<html")));
    EXPECT_FALSE(html.contains(QStringLiteral("<head")));
    EXPECT_FALSE(html.contains(QLatin1Char('\n')));
    EXPECT_EQ(QString(html).remove(QRegularExpression(QStringLiteral("<[^>]*>"))), QStringLiteral("select 1 from dual"));
    EXPECT_EQ(CodeStringToHTML(QStringLiteral("a\nb")).count(QStringLiteral("\r\n")), 1);
}

} // namespace

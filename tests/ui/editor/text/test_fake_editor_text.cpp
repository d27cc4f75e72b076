#include "../EditorTextContract.h"

using namespace tw;

INSTANTIATE_TEST_SUITE_P(Fake, EditorTextContract,
                         ::testing::Values(EditorTextFactory([] { return std::make_unique<TFakeEditorText>(); })),
                         [](const auto&) { return std::string("Fake"); });

namespace {

TEST(FakeEditorText, CaretMarkGivesTheCaretAndLeavesTheText)
{
    const struct {
        const char16_t* Text;
        TEditorPoint Caret;
        const char* Word;
    } cases[] = {
        {u"SELECT em|p.name FROM emp", {10, 1}, "emp"},
        {u"BEGIN\n  x := v_su|", {12, 2}, "v_su"},
        {u"|", {1, 1}, ""},
        {u"no mark", {1, 1}, "no"},
    };
    for (const auto& c : cases) {
        auto e = TFakeEditorText::WithCaret(QString::fromUtf16(c.Text));
        EXPECT_FALSE(e->Lines().join(u'\n').contains(u'|'));
        EXPECT_EQ(e->Caret(), c.Caret) << QString::fromUtf16(c.Text).toStdString();
        EXPECT_EQ(e->WordAtCaret(), QString::fromLatin1(c.Word));
    }
}

TEST(TokenCase, ConversionsByAttribute)
{
    const struct {
        const char* Token;
        const char* Attr;
        int Conversion;
        const char* Result;
    } cases[] = {
        {"select", "ReservedWord", 1, "SELECT"},   {"VARCHAR2", "DataType", 2, "varchar2"},
        {"TO_CHAR", "Function", 3, "To_char"},     {"'abc'", "String", 3, "'Abc'"},
        {"'ab", "String", 3, "'ab"},               {":abc", "Variable", 3, ":Abc"},
        {"&&v", "Variable", 1, "&&V"},             {"\"MiXed\"", "DelimitedIdentifier", 1, "\"MiXed\""},
        {"abc", "Identifier", 0, "abc"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ConvertTokenCase(QString::fromLatin1(c.Token), QString::fromLatin1(c.Attr), c.Conversion),
                  QString::fromLatin1(c.Result))
            << c.Token << ' ' << c.Conversion;
}

// Typing a separator after a keyword upper-cases it in one undo step; the caret stays.
TEST(TokenCase, TypingConvertsTheTokenBeforeTheCaret)
{
    auto e = TFakeEditorText::WithCaret(QStringLiteral("select| x"));
    const auto keywordsUpper = [](const QString& attr) { return attr == u"ReservedWord" ? 1 : 0; };
    ASSERT_TRUE(ApplyTokenCaseConversion(*e, keywordsUpper));
    EXPECT_EQ(e->Line(1), QStringLiteral("SELECT x"));
    EXPECT_EQ(e->Caret(), (TEditorPoint{7, 1}));
    EXPECT_FALSE(ApplyTokenCaseConversion(*e, keywordsUpper)); // nothing left to change
    e->SetCaret({9, 1});
    EXPECT_FALSE(ApplyTokenCaseConversion(*e, keywordsUpper)); // an identifier keeps its case
    e->Undo();
    EXPECT_EQ(e->Line(1), QStringLiteral("select x"));
}

} // namespace

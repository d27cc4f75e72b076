#include "app/HtmlText.h"

#include <gtest/gtest.h>

using namespace tw;

namespace {
// Background yellow, text black: $00BBGGRR values.
constexpr TColor kBack = 0x0000FFFF;
constexpr TColor kText = 0x00000000;
const QString kSpan = QStringLiteral("<span style=\"background-color: #FFFF00; color: #000000;\">");
const QString kAnchor = QStringLiteral("<a name=\"first_found_entry\"></a>");
} // namespace

TEST(SupportDeskHtml, Routines) {
    struct Case {
        const char* what;
        QString got, expected;
    } cases[] = {
        {"tags inside a word, two blanks", StripHtmlTags("Hel<b>lo</b> big  \r\nworld", true), "Hello big world"},
        {"< without >", StripHtmlTags("a < b and c", true), "a < b and c"},
        {"tag then a lone <", StripHtmlTags("<i>x</i> 1 < 2", false), "x 1 < 2"},
        {"entities stay", StripHtmlTags("a&amp;<br>b", false), "a&amp;b"},
        {"file link", HtmlFileLink("Log", "C:\\My Logs\\a.log"),
         "\r\n<a href=\"file:///C|/My%20Logs/a.log\" target=\"_blank\">Log</a>"},
        {"aligned file link", HtmlFileLink("L", "/tmp/a b", "right"),
         "\r\n<div align=\"right\">\r\n<a href=\"file:////tmp/a%20b\" target=\"_blank\">L</a></div>\r\n"},
        {"anchor", HtmlAnchor("top"), "\r\n<a name=\"top\"></a>\r\n"},
        {"indent paragraph with br", IndentHtmlTags("<p>one<br>two</p>"), "\r\n<P>\r\n  one<br>two\r\n</P>\r\n"},
        {"indent nested", IndentHtmlTags("<div class=x><p>t</p></div>"),
         "\r\n<DIV CLASS=X>\r\n  \r\n  <P>\r\n    t\r\n  </P>\r\n\r\n</DIV>\r\n"},
        {"indent drops CR LF, keeps lone <", IndentHtmlTags("a\r\n< b"), "a< b"},
        {"reply text",
         HtmlReplyToText("<HTML><head><title>Err</title><script>var x=1;</script></head><body><h1>Bad&nbsp;"
                         "gateway</h1>\r\n\r\n<p>Try &amp; again&#33;</p><div>\tend</div></body></html>"),
         "Bad gateway\r\nTry & again!\r\nend"},
        {"plain reply decoded", HtmlReplyToText("ERR-1 a &lt; b"), "ERR-1 a < b"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.got, c.expected) << c.what;
    QString html = "<p>x</p>";
    AppendHtmlElement(html, "b", "y");
    EXPECT_EQ(html, "<p>x</p><b>y</b>\r\n");
}

TEST(SupportDeskHtml, TokenizerReportsTagBrackets) {
    const auto tokens = TokenizeHtml("a<b c=\"d>e\">f&amp;g");
    QStringList texts;
    for (const auto& t : tokens)
        texts << t.text;
    EXPECT_EQ(texts, (QStringList{"a", "<", "b", " ", "c", "=", "\"d", ">", "e\"", ">", "f", "&amp;", "g"}));
    EXPECT_EQ(tokens[1].kind, THtmlToken::Symbol);
}

TEST(SupportDeskHtml, HighlightTextInHtml) {
    struct Case {
        const char* what;
        QString html, search;
        bool ignoreCase, wholeWord, found;
        QString result;
    } cases[] = {
        {"whole word skips a longer word", "<p>cat concat cat</p>", "cat", false, true, true,
         "<p>" + kAnchor + kSpan + "cat</span> concat " + kSpan + "cat</span></p>"},
        {"only in a longer word", "<p>concat</p>", "cat", false, true, false, "<p>concat</p>"},
        {"without whole word", "<p>concat</p>", "cat", false, false, true, "<p>" + kAnchor + "con" + kSpan + "cat</span></p>"},
        {"only in an attribute", "<a href=\"cat.html\">dog</a>", "cat", false, false, false,
         "<a href=\"cat.html\">dog</a>"},
        {"ignore case keeps the letters", "<b>x</b>Cat", "cat", true, true, true,
         "<b>x</b>" + kAnchor + kSpan + "Cat</span>"},
        {"case matters", "Cat", "cat", false, false, false, "Cat"},
        {"anchor before the first token only", "a<br>a", "a", false, true, true,
         kAnchor + kSpan + "a</span><br>" + kSpan + "a</span>"},
    };
    for (const Case& c : cases) {
        QString html = c.html;
        EXPECT_EQ(HighlightTextInHtml(html, c.search, kBack, kText, c.ignoreCase, c.wholeWord), c.found) << c.what;
        EXPECT_EQ(html, c.result) << c.what;
    }
}

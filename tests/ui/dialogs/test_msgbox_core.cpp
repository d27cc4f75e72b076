#include "common/LangText.h"
#include "ui/text/MessageBoxCore.h"

#include <gtest/gtest.h>

using namespace tw;
using namespace tw::ui;

namespace {
int g_lang = 0;
int lang() { return g_lang; }
struct Russian {
    Russian() { g_lang = 1; setLanguageIndexHook(&lang); }
    ~Russian() { g_lang = 0; setLanguageIndexHook(nullptr); }
};
} // namespace

TEST(MessageBoxCore, StandardRolesAndResults)
{
    struct Case {
        TMsgDlgButtons set;
        int def;
        int esc;
    } cases[] = {
        {mbYesNoCancel, mbYes, mbCancel},
        {mbYesNo, mbYes, mbNo},
        {mbOKOnly, mbOK, mbOK},
        {mbAbortRetryIgnore, mbRetry, -1},
        {btnSet(mbHelp), -1, -1},
        {mbOKCancel, mbOK, mbCancel},
    };
    for (const Case& c : cases) {
        const MsgRoles r = StandardRoles(c.set);
        EXPECT_EQ(r.defaultKind, c.def) << c.set;
        EXPECT_EQ(r.escapeKind, c.esc) << c.set;
    }
    // Buttons in kind order with their results; Help does not close, Close has no caption.
    const QList<MsgButtonSpec> all = MessageButtons(0xFFFF);
    ASSERT_EQ(all.size(), 12);
    QList<int> results;
    for (const auto& b : all)
        results << PressResult(b.kind);
    EXPECT_EQ(results, (QList<int>{6, 7, 1, 2, 3, 4, 5, 12, 13, 14, -1, 8}));
    EXPECT_EQ(all[8].name, "NoToAll");
    EXPECT_EQ(all[8].caption, "N&o to All");
    EXPECT_EQ(all[11].caption, "");
}

TEST(MessageBoxCore, CustomCaptionsTakeTheKindsInOrder)
{
    const QStringList five{"One", "Two", "Three", "Four", "Five"};
    TMsgDlgButtons set = 0;
    for (int i = 0; i < 5; ++i)
        set |= btnSet(TMsgDlgBtn(i));
    const QList<MsgButtonSpec> b = MessageButtons(set, five);
    QList<int> results;
    for (const auto& s : b)
        results << s.result;
    EXPECT_EQ(results, (QList<int>{6, 7, 1, 2, 3}));
    EXPECT_EQ(b[2].caption, "Three");

    struct Case {
        int n, defIndex, escIndex, def, esc;
    } cases[] = {
        {5, -1, -1, 2, 3}, {4, -1, -1, 2, 3}, {3, -1, -1, 2, 1}, {2, -1, -1, 0, 1},
        {1, -1, -1, 0, -1}, {5, 4, 0, 4, 0}, {2, 7, -1, -1, 1},
    };
    for (const Case& c : cases) {
        const MsgRoles r = CustomRoles(c.n, c.defIndex, c.escIndex);
        EXPECT_EQ(r.defaultKind, c.def) << c.n << " " << c.defIndex;
        EXPECT_EQ(r.escapeKind, c.esc) << c.n << " " << c.escIndex;
    }
    // An eleventh caption lands on Help, which does not close.
    QStringList eleven;
    for (int i = 0; i < 11; ++i)
        eleven << QString::number(i);
    EXPECT_EQ(MessageButtons(0x07FF, eleven).last().kind, mbHelp);
    EXPECT_EQ(PressResult(mbHelp), -1);
}

TEST(MessageBoxCore, PlainTextBecomesEscapedParagraphs)
{
    const std::pair<QString, QString> cases[] = {
        {"a\r\n\r\nb<br>", "<html><p>a</p><br><p>b&lt;br&gt;</p>"},
        {"<HTML>x<br>y", "<HTML>x<br>y"},
        {"<hTmL><b>x</b>", "<hTmL><b>x</b>"},
        {"", ""},
        {"one\ntwo\rthree\r\n", "<html><p>one</p><p>two</p><p>three</p>"},
        {"\"q\" & <html>", "<html><p>&quot;q&quot; &amp; &lt;html&gt;</p>"},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(MessageLabelCaption(in), out) << in.toStdString();
}

TEST(MessageBoxCore, CopyTextOfTheWholeBox)
{
    const QString h(27, u'-');
    const QString expected = h + "\r\nWarning\r\n" + h + "\r\n<html><p>a&lt;b</p>\r\n" + h + "\r\nYes   No   \r\n" + h + "\r\n";
    EXPECT_EQ(MessageCopyText("Warning", MessageLabelCaption("a<b"), {"&Yes", "&No"}), expected);
}

TEST(MessageBoxCore, RussianCaptions)
{
    Russian ru;
    QStringList captions;
    for (const auto& b : MessageButtons(mbYesNoCancel))
        captions << b.caption;
    EXPECT_EQ(captions, (QStringList{"Да", "Нет", "Отмена"}));
    EXPECT_EQ(DefaultCheckBoxCaption(), "Больше не показывать это сообщение");
    EXPECT_EQ(MessageBoxTitle(mtWarning, "T"), "Внимание");
    EXPECT_EQ(MessageBoxTitle(mtCustom, "T"), "T");
}

TEST(MessageBoxCore, LinksPostOnlyListedMessages)
{
    const QStringList web{"https://tarnwell.example/", "https://office.example/"};
    struct Case {
        const char* target;
        MsgLinkKind kind;
        int id;
    } cases[] = {
        {"ExpandCollapse", MsgLinkKind::ExpandCollapse, 0},
        {"msg 1437", MsgLinkKind::PostMessage, 1437},
        {"msg 1439", MsgLinkKind::PostMessage, 1439},
        {"msg 16", MsgLinkKind::None, 0},       // a message outside the list (WM_CLOSE)
        {"msg 14x", MsgLinkKind::None, 0},      // malformed
        {"msg -1437", MsgLinkKind::None, 0},
        {"msg  1437", MsgLinkKind::None, 0},
        {"msg ", MsgLinkKind::None, 0},
        {"Msg 1437", MsgLinkKind::None, 0},
        {"https://tarnwell.example/buy", MsgLinkKind::WebLink, 0},
        {"HTTPS://tarnwell.example/buy", MsgLinkKind::None, 0},
        {"file:///etc/passwd", MsgLinkKind::None, 0},
    };
    for (const Case& c : cases) {
        const MsgLinkAction a = ClassifyMessageLink(QString::fromLatin1(c.target), web);
        EXPECT_EQ(a.kind, c.kind) << c.target;
        EXPECT_EQ(a.messageId, c.id) << c.target;
    }
}

TEST(MessageBoxCore, ExpandCollapseCaptionAndDetailsTitles)
{
    const QString msg = "<html>Text <a href=\"ExpandCollapse\" expanded=\"Hide Sample\" collapsed=\"Show Sample\">Show "
                        "Sample</a> end";
    const QString open = SwitchExpandCollapseCaption(msg, true);
    EXPECT_TRUE(open.endsWith(">Hide Sample</a> end")) << open.toStdString();
    EXPECT_EQ(SwitchExpandCollapseCaption(open, false), msg);
    const QString noAttr = "<html><a href=\"ExpandCollapse\">More</a>";
    EXPECT_EQ(SwitchExpandCollapseCaption(noAttr, true), noAttr);

    QString details = "before<title>Sample</title>after</title>";
    EXPECT_EQ(TakeDetailsTitle(details), "Sample");
    EXPECT_EQ(details, "beforeafter</title>");
    QString late = "</title>x<title>T</title>";
    EXPECT_EQ(TakeDetailsTitle(late), "");
    EXPECT_EQ(late, "</title>x<title>T</title>");
}

TEST(MessageBoxCore, HtmlMessageArgumentsAreEscaped)
{
    const QString s = FormatHtmlMessage("<html>The file <b>%s</b> is missing./<html>Файл <b>%s</b> не найден./",
                                        {"<img src=x>&\"a\".sql"});
    EXPECT_EQ(s, "<html>The file <b>&lt;img src=x&gt;&amp;&quot;a&quot;.sql</b> is missing.");
}

TEST(MessageBoxCore, ButtonWidthsAreMeasuredOncePerKind)
{
    ButtonWidthCache::resetForTests();
    int calls = 0;
    auto measure = [&calls](const QString& c) {
        ++calls;
        return int(c.size()) * 7;
    };
    EXPECT_EQ(ButtonWidthCache::width(mbNoToAll, measure, "N&o to All"), 78);
    // A later caption (another language) keeps the first width.
    EXPECT_EQ(ButtonWidthCache::width(mbNoToAll, measure, "Нет для всех"), 78);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(ButtonWidthCache::peek(mbYes), 0);
    ButtonWidthCache::resetForTests();
}

namespace {

// Measures an HTML text as a block of fixed area laid out at the width limit,
// or as one fixed box (a short message that never wraps).
class FakeMeasurer : public IMessageMeasurer {
public:
    QSize fixed;
    int area = 0;
    QList<int> limits;
    QSize measureHtml(const QString&, int limit) override
    {
        limits << limit;
        if (area == 0)
            return fixed;
        const int w = qMin(limit, 3000);
        return QSize(w, (area + w - 1) / w);
    }
    QSize measurePlain(const QString& t, const QSize&) override { return QSize(int(t.size()) * 6, 16); }
};

MsgSizeInput input()
{
    MsgSizeInput in;
    in.message = "word";
    in.hasIcon = true;
    in.buttonCount = 2;
    in.buttonWidth = 75;
    in.units.cx = 7;
    in.units.cy = 16;
    in.workArea = QRect(0, 0, 1600, 1000);
    return in;
}

} // namespace

TEST(MessageBoxCore, SizeSearchSettlesOnAOneWordMessage)
{
    FakeMeasurer m;
    m.fixed = QSize(30, 16);
    const MsgSizeInput in = input();
    const MsgSizeResult r = RunMessageSizeSearch(in, m);
    // Five passes without a change after the first, one direction throughout.
    EXPECT_EQ(r.passes, 6);
    EXPECT_EQ(r.percentages.first(), 51);
    EXPECT_DOUBLE_EQ(r.factors.first(), 1.5);
    for (int i = 1; i < r.percentages.size(); ++i)
        EXPECT_EQ(r.percentages[i] - r.percentages[i - 1], r.percentages[1] - r.percentages[0]);
    EXPECT_EQ(std::abs(r.percentages[1] - r.percentages[0]), 5);
    EXPECT_EQ(m.limits.first(), 816); // 51 % of 1600
    // As wide as the buttons: 2 x 75 + 7 spacing + 2 x 14 margins.
    EXPECT_EQ(r.buttonGroupWidth, 2 * 75 + 7);
    EXPECT_EQ(r.client.width(), 2 * 75 + 7 + 2 * 14);
    // Height: icon block 32, buttons 28, spacing 20, margins 2 x 16; the text centred on the icon.
    EXPECT_EQ(r.client.height(), 32 + 28 + 20 + 32);
    EXPECT_EQ(r.textOffset, 8);
}

TEST(MessageBoxCore, SizeSearchEndsAtTheFirstReversal)
{
    FakeMeasurer m;
    m.area = 400000; // a long text: wide limits give flat boxes
    const MsgSizeResult r = RunMessageSizeSearch(input(), m);
    ASSERT_GE(r.passes, 3);
    EXPECT_EQ(r.percentages.first(), 51);
    const int n = int(r.percentages.size());
    const int last = r.percentages[n - 1] - r.percentages[n - 2];
    const int before = r.percentages[n - 2] - r.percentages[n - 3];
    EXPECT_EQ(last, -before);
    EXPECT_EQ(std::abs(last), 5);
    // No reversal before the last step.
    for (int i = 2; i < n - 1; ++i)
        EXPECT_EQ(r.percentages[i] - r.percentages[i - 1], r.percentages[1] - r.percentages[0]);
    // The result is the last pass's measurement.
    EXPECT_EQ(m.limits.last(), MulDiv(1600, r.percentages.last(), 100));
}

TEST(MessageBoxCore, SizeSearchFactorFollowsTheRatio)
{
    FakeMeasurer tall;
    tall.fixed = QSize(60, 900);
    EXPECT_DOUBLE_EQ(RunMessageSizeSearch(input(), tall).factors.value(1), 1.2);
    FakeMeasurer flat;
    flat.fixed = QSize(1400, 16);
    EXPECT_DOUBLE_EQ(RunMessageSizeSearch(input(), flat).factors.value(1), 1.9);
    // A check box caption wider than the text widens the column.
    MsgSizeInput in = input();
    in.showCheckBox = true;
    in.checkBoxCaption = QString(100, u'x');
    in.checkBoxHeight = 20;
    FakeMeasurer small;
    small.fixed = QSize(30, 16);
    const MsgSizeResult r = RunMessageSizeSearch(in, small);
    EXPECT_EQ(r.textWidth, 600);
    EXPECT_EQ(r.client.height(), 32 + 28 + 20 + 32 + 24 + 20); // check box block: round(1.5 x 16) + 20
}

#include <gtest/gtest.h>
#include "common/PrintQt.h"
#include "common/AppErrors.h"
#include "common/AppMessages.h"
#include "common/FormatRoutines.h"
#include "common/HtmlText.h"
#include "common/OraSystemSchemas.h"
#include "common/ProtectPolicy.h"
#include "common/ShellChecks.h"
#include "platform/rtl/DateTime.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>

using namespace tw;

namespace {

struct CountingPresenter : IMessagePresenter {
    QStringList shown;
    int present(MessageBoxRequest& r) override
    {
        shown << r.text;
        return HeadlessMessagePresenter::safeResult(r);
    }
};

struct PresenterGuard {
    CountingPresenter p;
    PresenterGuard() { setMessagePresenter(&p); }
    ~PresenterGuard() { setMessagePresenter(nullptr); }
};

int g_lang = 0;
int language() { return g_lang; }

struct QuietSink : IAppLogSink {
    QStringList lines;
    void log(const QString& text, int) override { lines << text; }
};

} // namespace

TEST(AppErrors, RaiseAndPrivileges)
{
    try {
        RaiseAppError(aekUnexpectedError);
        FAIL();
    } catch (const EIgnoreDebugLogError&) {
        FAIL() << "the general class is expected without the flag";
    } catch (const rtl::Exception& e) {
        EXPECT_EQ(e.message(), "Unexpected error.");
    }
    setLanguageIndexHook(&language);
    g_lang = 1;
    try {
        RaiseAppError(aekInvalidMemoReference, true);
        FAIL();
    } catch (const EIgnoreDebugLogError& e) {
        EXPECT_EQ(e.message(), QString::fromUtf8("Неопределенная ссылка на редактор."));
        EXPECT_STREQ(e.className(), "EIgnoreDebugLogError");
    }
    g_lang = 0;
    setLanguageIndexHook(nullptr);
    EXPECT_THROW(RaiseAppError(24), rtl::Exception);
    try {
        RaiseAppError(255);
    } catch (const rtl::Exception& e) {
        EXPECT_EQ(e.message(), "Undefined error type.");
    }

    PresenterGuard g;
    EXPECT_TRUE(HandleDictionaryPrivilegeError(942, false));
    EXPECT_TRUE(g.p.shown.isEmpty());
    EXPECT_FALSE(HandleDictionaryPrivilegeError(904, true));
    EXPECT_FALSE(HandleDictionaryPrivilegeError(904, false));
    EXPECT_TRUE(HandleDictionaryPrivilegeError(1031, true));
    EXPECT_EQ(g.p.shown, QStringList({"Insufficient privileges."}));
    EXPECT_EQ(ShowPrivilegeError(aekDBAPrivileges, " Continue?"), mrNo);
    EXPECT_EQ(g.p.shown.last(), "You must have DBA privileges. Continue?");
    EXPECT_EQ(ShowPrivilegeError(aekInvalidPropertyValue), mrOk);
    EXPECT_THROW(ShowPrivilegeError(aekQueryInProgress), rtl::Exception);
}

TEST(OraSystemSchemas, Membership)
{
    const TOraSystemSchemas& s = OraSystemSchemas();
    EXPECT_EQ(s.SystemSet().size(), 82);
    EXPECT_EQ(s.DemoSet().size(), 12);
    EXPECT_TRUE(s.SystemContains(" sys "));
    EXPECT_TRUE(s.DemoContains("Scott"));
    EXPECT_TRUE(s.Contains("Scott"));
    EXPECT_FALSE(s.SystemContains("Scott"));
    EXPECT_TRUE(s.SystemContains("SH"));
    EXPECT_TRUE(s.DemoContains("SH"));
    EXPECT_FALSE(s.Contains(""));
    EXPECT_FALSE(s.Contains("SYS.DUAL"));
    const QString in = s.ToString();
    EXPECT_TRUE(in.startsWith("'AUDSYS', 'SYS', "));
    EXPECT_TRUE(in.endsWith("'SCOTT', 'SH'"));
    EXPECT_EQ(in.count(", ") + 1, 94) << "the four names in both sets appear twice";
}

TEST(ProtectPolicy, Passwords)
{
    QString err;
    EXPECT_TRUE(TProtectPolicy::CheckPassword("abcDEF1234", err));
    EXPECT_TRUE(err.isEmpty());
    EXPECT_FALSE(TProtectPolicy::CheckPassword("abcdef1234", err));
    EXPECT_TRUE(err.startsWith("<html><h5>Password must contain"));
    EXPECT_TRUE(err.endsWith("</ol></html>"));
    EXPECT_FALSE(TProtectPolicy::CheckPassword("abcDEF123", err));
    EXPECT_EQ(err, "Password should be at least 10 characters long.");
    EXPECT_FALSE(TProtectPolicy::CheckPassword(QString(26, 'a'), err));
    EXPECT_EQ(err, "Password should not be more than 25 characters long.");
    EXPECT_FALSE(TProtectPolicy::CheckPassword("          ", err));
    EXPECT_EQ(err, "Password cannot be empty.");
    EXPECT_FALSE(TProtectPolicy::CheckPassword("abc DEF1234", err));
    EXPECT_TRUE(err.startsWith("Password should not contains one of the next chars:  space & = *"));
    EXPECT_TRUE(err.endsWith("'  \" `"));
    EXPECT_FALSE(TProtectPolicy::CheckPassword(QString::fromUtf8("abcdefЖЖЖ1"), err)) << "Cyrillic counts in no category";
    EXPECT_TRUE(TProtectPolicy::CheckPassword("abcdef12#!", err));
    const QString help = TProtectPolicy::GetInstantHelp();
    EXPECT_TRUE(help.startsWith("<html><h4>Password Requirements</h4><h5>Password minimum length: "
                                "<font color=\"#0000FF\">10 characters</font></h5>"));
    EXPECT_TRUE(help.contains("! @ § $ % / ( ) ? [ ] \\ + / ~ # . , ; : - _ < >"));
    EXPECT_TRUE(help.contains("a b c d e f g h i j k l m n o p r q s t"));

    EXPECT_EQ(THTMLAux::MakeHTMLForPreview("one\r\ntwo"), "<p>one<br>two</p>");
    EXPECT_EQ(THTMLAux::MakeHTMLForPreview("a<BR>\r\nb"), "a<BR>b");
    EXPECT_EQ(THTMLAux::MakeHTMLForPreview(""), "<p>(Not specified)</p>");
    EXPECT_EQ(THTMLAux::EmptyDisplayValuePlaceholder("  ", "-"), "-");
    EXPECT_EQ(THTMLAux::EmptyDisplayValuePlaceholder(" x ", "-"), " x ");
}

TEST(ShellChecks, CodesMailFiltersNumbers)
{
    PresenterGuard g;
    EXPECT_TRUE(CheckShellExecResult(42, false));
    EXPECT_TRUE(CheckShellExecResult(1, false));
    EXPECT_TRUE(CheckShellExecResult(4, false));
    EXPECT_TRUE(g.p.shown.isEmpty());
    EXPECT_FALSE(CheckShellExecResult(2, true));
    EXPECT_TRUE(g.p.shown.isEmpty());
    EXPECT_FALSE(CheckShellExecResult(31, false));
    EXPECT_EQ(g.p.shown, QStringList({"There is no application associated with the given filename extension"}));

    EXPECT_EQ(ProgramFileOfCommand("\"/opt/my browser/run\" %u"), "/opt/my browser/run");
    EXPECT_EQ(ProgramFileOfCommand("firefox %u"), "firefox");
    EXPECT_EQ(ProgramFileOfCommand("firefox"), "");
    EXPECT_EQ(ProgramFileOfCommand("\"unclosed"), "");

    EXPECT_TRUE(IsValidEmail("john.smith@example.com"));
    EXPECT_TRUE(IsValidEmail("@example.com"));
    EXPECT_FALSE(IsValidEmail("john@.example"));
    EXPECT_FALSE(IsValidEmail("john@example."));
    EXPECT_FALSE(IsValidEmail("jo hn@example.com"));
    EXPECT_FALSE(IsValidEmail("a@b@example.com"));
    EXPECT_FALSE(IsValidEmail("john.example.com"));

    const QString filter = "HTML files (*.html)|*.html|Text files (*.txt)|*.txt|All files (*.*)|*.*";
    EXPECT_EQ(FilterIndexOfExtension(filter, "txt"), 2);
    EXPECT_EQ(FilterIndexOfExtension(filter, "html"), 0);
    EXPECT_EQ(FilterIndexOfExtension(filter, "xml"), 0);

    QuietSink sink;
    setAppLogSink(&sink);
    EXPECT_DOUBLE_EQ(TextToDateTimeValue("44197.5"), 44197.5);
    EXPECT_DOUBLE_EQ(TextToDateTimeValue("44197,5"), 44197.5);
    EXPECT_TRUE(sink.lines.isEmpty());
    const double before = rtl::Now();
    const double v = TextToDateTimeValue("");
    setAppLogSink(nullptr);
    EXPECT_GE(v, before);
    EXPECT_LT(v - before, 1.0 / 24);
    EXPECT_TRUE(sink.lines.contains("Cannot convert value  to date. Current separator: ."));
}

TEST(ShellChecks, DefaultBrowserFromDesktopSettings)
{
    const QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    const QString data = qEnvironmentVariable("XDG_DATA_HOME");
    ASSERT_TRUE(config.startsWith(twtest::scratchDir())) << "tests run with private XDG folders";
    const QString exe = twtest::scratchDir() + "/bin/my-browser";
    QDir().mkpath(twtest::scratchDir() + "/bin");
    QDir().mkpath(data + "/applications");
    QFile f(exe);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("#!/bin/sh\n");
    f.close();
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QFile d(data + "/applications/my-browser.desktop");
    ASSERT_TRUE(d.open(QIODevice::WriteOnly));
    d.write(("[Desktop Entry]\nName=My\nExec=\"" + exe + "\" %u\n").toUtf8());
    d.close();
    QFile m(config + "/mimeapps.list");
    ASSERT_TRUE(m.open(QIODevice::WriteOnly));
    m.write("[Default Applications]\nx-scheme-handler/http=my-browser.desktop;\n");
    m.close();
    EXPECT_EQ(DefaultBrowserPath(), exe);
    QFile::remove(config + "/mimeapps.list");
}

TEST(HtmlText, Routines)
{
    EXPECT_EQ(TextToHTML("abc"), "abc<br>");
    EXPECT_EQ(TextToHTML("  x\n\tend\r\n   \r\n"), "&nbsp;&nbsp;x<br>" + QString(8 * 6, ' ').replace("      ", "&nbsp;") + "end<br>   <br>");
    EXPECT_EQ(TextToHTML("a\x01" "b"), "a b<br>");

    EXPECT_EQ(ReplaceHTMLTag("a<br>b<BR>c<br class='x'>d<bread>e", "br", ""), "abcd<bread>e");
    EXPECT_EQ(ReplaceHTMLTag("<a title='x>y' href=z>t</a>", "a", "["), "[t</a>");
    EXPECT_EQ(ReplaceHTMLTag("<a href=z>t</A>", "/a", "]"), "<a href=z>t]");
    EXPECT_EQ(ReplaceHTMLTag("keep <br> NOBR here", "br", "", {"nobr"}), "keep <br> NOBR here");
    EXPECT_EQ(ReplaceHTMLTag("<b><b>", "b", "<b>"), "<b><b>") << "the replacement is not searched again";

    EXPECT_EQ(ReplaceHTMLElement("x<script type=\"t\">alert(1)</script>y", "script", ""), "xy");
    EXPECT_EQ(ReplaceHTMLElement("x<head><title>T</title></head>y", "title", ""), "x<head></head>y");
    EXPECT_EQ(ReplaceHTMLElement("x<script>never closed", "script", ""), "x<script>never closed");

    // Rows: 0:L0, 1:L1, 2:L2 (last child), 3:L1 (later sibling of row 1)
    const QList<int> levels{0, 1, 2, 1};
    auto count = [&] { return static_cast<int>(levels.size()); };
    auto level = [&](int i) { return levels.at(i); };
    EXPECT_EQ(TreeLevelIndentHTML(0, count, level), "");
    const QString row2 = TreeLevelIndentHTML(2, count, level);
    EXPECT_TRUE(row2.startsWith("<span style=\"margin-left: 15px; background-position: left top; background-image: "
                                "url('tree_i.gif'); background-repeat: repeat-y;\"><span style=\"margin-left: 15px; "
                                "background-position: left top; background-image: url('tree_i_half.gif');"))
        << row2.toStdString();
    EXPECT_TRUE(row2.endsWith("padding-right: 17px;\">&nbsp;</span></span></span>"));
    const QString row3 = TreeLevelIndentHTML(3, count, level);
    EXPECT_TRUE(row3.contains("tree_i_half.gif"));
}

TEST(FormatRoutines, Table)
{
    EXPECT_EQ(GetDateFormatSeparator("dd/mm/yyyy", '?'), '/');
    EXPECT_EQ(GetDateFormatSeparator("yyyy-mm-dd", '?'), '-');
    EXPECT_EQ(GetDateFormatSeparator("dd 'de' mmmm", '?'), '?');
    EXPECT_EQ(GetDateFormatSeparator("dd.mm.yyyy AM/PM", '?'), '.');
    EXPECT_EQ(NormalizeTimeFormat("h:m:s ampm"), "h:nn:s AM/PM");
    EXPECT_EQ(NormalizeTimeFormat("hh.mm"), "hh.nn");
    EXPECT_EQ(NormalizeTimeFormat("hh:MM am"), "hh:MM AM");

    struct W { const char* text; const char* mask; bool ic; bool r; };
    const W w[] = {{"ba", "b*ba", false, false}, {"b", "*ab", false, false}, {"abc", "a?c", false, true},
                   {"ABC", "a*", false, false},  {"ABC", "a*", true, true},  {"", "*", false, true},
                   {"", "**", false, true},      {"", "?", false, false},    {"", "", false, true},
                   {"x", "", false, false},      {"a*b", "a*b", false, true}, {"abcbc", "a*bc", false, true},
                   {"pkg_util.sql", "*.sql", false, true}};
    for (const auto& c : w)
        EXPECT_EQ(MatchesWildcard(c.text, c.mask, c.ic), c.r) << c.text << " ~ " << c.mask;

    EXPECT_EQ(HTMLColorToColor("#FF8000"), 0x000080FF);
    EXPECT_EQ(HTMLColorToColor("#FFF"), -1);
    EXPECT_THROW(HTMLColorToColor("#GG8000"), rtl::EConvertError);
    EXPECT_EQ(FillWidthWithChar(100, 7, '.'), QString(14, '.'));
    EXPECT_EQ(FillWidthWithChar(100, 0, '.'), "");
    const QStringList units{" s", " min", " h"};
    EXPECT_EQ(FormatSecondsWithUnits(3725, units), "1 h 2 min");
    EXPECT_EQ(FormatSecondsWithUnits(59, units), "59 s");
    EXPECT_EQ(FormatSecondsWithUnits(120, units), "2 min");
    EXPECT_EQ(FormatSecondsWithUnits(125, units), "2 min 5 s");
    EXPECT_EQ(DeleteHTMLTags("<p>a <b>b</b><!-- c --></p><br/>"), "a b");
    EXPECT_DOUBLE_EQ(RoundToDigits(2.5, 0), 2.0);
    EXPECT_DOUBLE_EQ(RoundToDigits(1.2345, 2), 1.23);
    EXPECT_TRUE(PrintMarginsInRange({0.17, 0.17, 0.24, 0.24}));
    EXPECT_FALSE(PrintMarginsInRange({0.1, 1, 1, 1}));
    EXPECT_EQ(PrintMarginText(0.17), "0.17");

    QString edit = "x12";
    EXPECT_EQ(FilterDecimalKey('5', edit, false), QChar('5'));
    EXPECT_EQ(edit, "") << "an edit that cannot start a number is cleared";
    edit = "1";
    EXPECT_EQ(FilterDecimalKey('-', edit, false), QChar());
    EXPECT_EQ(FilterDecimalKey('-', edit, true), QChar('-'));
    EXPECT_EQ(FilterDecimalKey('.', edit, false), QChar('.'));
    EXPECT_EQ(FilterDecimalKey('a', edit, true), QChar());
    EXPECT_EQ(FilterIntegerKey('0', edit, true, true), QChar());
    EXPECT_EQ(FilterIntegerKey('-', edit, true, true), QChar());
    EXPECT_EQ(FilterIntegerKey('0', edit, false, false), QChar('0'));
    EXPECT_EQ(FilterIntegerKey(QChar(8), edit, true, true), QChar(8));

    TCodeInsightData a, b;
    a.Topic = "t";
    a.DatabaseObject = true;
    b.Assign(a);
    EXPECT_EQ(b.Topic, "t");
    EXPECT_TRUE(b.DatabaseObject);
}

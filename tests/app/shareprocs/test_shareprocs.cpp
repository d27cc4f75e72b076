#include "app/Preferences.h"
#include "app/SettingsHelpers.h"
#include "app/SmallRoutines.h"
#include "app/SystemQueries.h"
#include "app/XMLIni.h"
#include "common/AppHooks.h"
#include "platform/clipboard/Clipboard.h"
#include "platform/process/Processes.h"
#include "platform/rtl/Format.h"
#include "platform/registry/Registry.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <QtEndian>

#include <gtest/gtest.h>

using namespace tw;

namespace {

QString writeFile(const QString& name, const QByteArray& bytes, bool executable = false)
{
    const QString path = twtest::scratchDir() + QLatin1Char('/') + name;
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(bytes);
    f.close();
    if (executable)
        f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
    return path;
}

// A Windows executable's headers: DOS header pointing at 128, signature, file
// header with the optional-header size, and an optional header.
QByteArray peImage(quint16 optionalSize, quint16 subsystem)
{
    QByteArray b(128 + 4 + 20 + 240, '\0');
    b[0] = 'M';
    b[1] = 'Z';
    qToLittleEndian<quint32>(128, b.data() + 60);
    b.replace(128, 4, QByteArray("PE\0\0", 4));
    qToLittleEndian<quint16>(optionalSize, b.data() + 132 + 16);
    qToLittleEndian<quint16>(subsystem, b.data() + 152 + 68);
    return optionalSize ? b : b.left(152);
}

// Writes "<argument count>|<first argument>" of its call to the log.
QString recorder(const QString& name, const QString& log)
{
    return writeFile(name, QStringLiteral("#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > '%1'\n").arg(log).toUtf8(), true);
}

QString waitForText(const QString& path)
{
    for (int i = 0; i < 250 && !QFileInfo::exists(path); ++i)
        QThread::msleep(20);
    QThread::msleep(50);
    return twtest::readText(path);
}

struct RegistryScope : ::testing::Test {
    void SetUp() override
    {
        static int n = 0;
        reg::setHiveFile(reg::HKEY_CURRENT_USER,
                         twtest::scratchDir() + QStringLiteral("/hive%1/Tarnwell/registry.xml").arg(++n));
    }
};

} // namespace

TEST(SystemQueries, ExeSubsystemReadsTheOptionalHeader)
{
    EXPECT_EQ(GetExeSubsystem(writeFile(QStringLiteral("console.exe"), peImage(240, 3))), 3);
    EXPECT_EQ(GetExeSubsystem(writeFile(QStringLiteral("gui.exe"), peImage(224, 2))), 2);
    EXPECT_EQ(GetExeSubsystem(writeFile(QStringLiteral("obj.exe"), peImage(0, 2))), 0);
    EXPECT_EQ(GetExeSubsystem(QStringLiteral("/bin/sh")), 3); // a Linux program runs in a terminal
    EXPECT_THROW(GetExeSubsystem(writeFile(QStringLiteral("short.exe"), peImage(240, 3).left(200))), rtl::EFileError);
    EXPECT_THROW(GetExeSubsystem(twtest::scratchDir() + QStringLiteral("/missing.exe")), rtl::EFileError);
}

TEST(SystemQueries, CommitLoadAndItsLimits)
{
    EXPECT_EQ(CommitLoadFromMeminfo("MemTotal: 100 kB\nCommitLimit:     1000000 kB\nCommitted_AS:   250000 kB\n"), 25);
    EXPECT_EQ(CommitLoadFromMeminfo("CommitLimit: 1000 kB\nCommitted_AS: 5000 kB\n"), 100); // over-committed
    EXPECT_EQ(CommitLoadFromMeminfo("MemTotal: 100 kB\n"), -1);
    EXPECT_FALSE(MemoryLoadAbove(100));
    EXPECT_TRUE(MemoryLoadAbove(0)); // a running system has commit in use
}

TEST(SystemQueries, LogLinesKeepTheirStyleAndBound)
{
    EXPECT_EQ(LogLineStyle(ltComment).TextColor, QStringLiteral("clActiveCaption"));
    EXPECT_TRUE(LogLineStyle(ltComment).Italic);
    EXPECT_TRUE(LogLineStyle(ltSpecific).Bold);
    EXPECT_EQ(LogLineStyle(ltError).TextColor, QStringLiteral("clRed"));
    EXPECT_EQ(LogLineStyle(ltWarning).TextColor, QStringLiteral("clFuchsia"));
    EXPECT_EQ(LogLineStyle(ltInformation).TextColor, QStringLiteral("clBlue"));
    EXPECT_FALSE(LogLineStyle(ltDebugger).Bold || LogLineStyle(ltDebugger).Italic);

    TLogLines log;
    bool memoryTight = false;
    log.MemoryLoadAbove = [&](int) { return memoryTight; };
    log.MaxLines = 3;
    log.PurgeLines = 2;
    for (int i = 1; i <= 5; ++i)
        AddLogLine(log, QString::number(i), ltNormal);
    ASSERT_EQ(log.Lines.size(), 3);
    EXPECT_EQ(log.Lines.first().Text, QStringLiteral("3"));
    memoryTight = true;
    AddLogLine(log, QStringLiteral("6"), ltError);
    ASSERT_EQ(log.Lines.size(), 2); // the two oldest were purged
    EXPECT_EQ(log.Lines.first().Text, QStringLiteral("5"));
    EXPECT_EQ(log.Lines.last().Kind, ltError);
    EXPECT_EQ(ToAnsiCodePageText(QStringLiteral("Größe")), QByteArray("Gr\xc3\xb6\xc3\x9f" "e"));
}

TEST_F(RegistryScope, RegistryValuesOfTheCurrentUser)
{
    const QString key = QStringLiteral("\\Software\\Tarnwell\\Test");
    EXPECT_TRUE(RegReadBool(key, QStringLiteral("Flag"), true));
    EXPECT_EQ(RegReadString(key, QStringLiteral("Name"), QStringLiteral("def")), QStringLiteral("def"));
    EXPECT_FALSE(reg::Registry(reg::HKEY_CURRENT_USER).KeyExists(key)); // reads create nothing

    RegWriteBool(key, QStringLiteral("Flag"), false);
    RegWriteString(key, QStringLiteral("Name"), QStringLiteral("Wert"));
    EXPECT_FALSE(RegReadBool(key, QStringLiteral("Flag"), true));
    EXPECT_EQ(RegReadString(key, QStringLiteral("Name"), QString()), QStringLiteral("Wert"));
    {
        reg::Registry r(reg::HKEY_CURRENT_USER);
        ASSERT_TRUE(r.OpenKey(key, false));
        r.WriteInteger(QStringLiteral("Flag"), 7);
    }
    EXPECT_TRUE(RegReadBool(key, QStringLiteral("Flag"), false)); // any value but 0 is true
    EXPECT_ANY_THROW(RegReadBool(key, QStringLiteral("Name"), false)); // a text is no Boolean
}

TEST(SettingsHelpers, XmlSettingsSectionsMoveWithTheirValues)
{
    const QString file = twtest::scratchDir() + QStringLiteral("/move.xml");
    WriteXMLIniString(file, QStringLiteral("Old"), QStringLiteral("a"), QStringLiteral("1"));
    WriteXMLIniString(file, QStringLiteral("Old"), QStringLiteral("b"), QStringLiteral("two <&>"));
    MoveXMLIniSection(file, QStringLiteral("Old"), QStringLiteral("Copy"), false);
    MoveXMLIniSection(file, QStringLiteral("Old"), QStringLiteral("New"), true);
    TXMLIni ini(file);
    for (const char* section : {"Copy", "New"}) {
        EXPECT_EQ(ini.ReadString(QLatin1String(section), QStringLiteral("a"), QString()), QStringLiteral("1"));
        EXPECT_EQ(ini.ReadString(QLatin1String(section), QStringLiteral("b"), QString()), QStringLiteral("two <&>"));
    }
    EXPECT_FALSE(ini.SectionExists(QStringLiteral("Old")));
}

TEST(SettingsHelpers, LogonNameKeysAndRankedLists)
{
    struct Case {
        const char* text;
        int selStart, selLength;
        char16_t key, expected;
    } cases[] = {
        {"scott", 5, 0, u'a', u'A'},
        {"\"scott", 6, 0, u'a', u'a'}, // a quoted name keeps its case
        {"\"scott", 0, 1, u'a', u'A'}, // the quote is selected: typing replaces it
        {"scott", 5, 0, u'1', u'1'},
        {"scott", 5, 0, u' ', u' '},
        {"", 0, 0, u'\b', u'\b'},
        {"", 0, 0, u'ß', u'ß'}, // upper case of two characters: unchanged
    };
    for (const Case& c : cases) {
        QChar key(c.key);
        UpperLogonNameKey(QString::fromUtf8(c.text), c.selStart, c.selLength, key);
        EXPECT_EQ(key, QChar(c.expected)) << c.text << " " << char(c.key);
    }

    rtl::StringList list;
    for (int v : {3, 10, 7})
        list.addObject(QString::number(v), ValueObject(v));
    list.customSort(CompareObjectValuesDesc);
    EXPECT_EQ(list.text(), QStringLiteral("10\r\n7\r\n3\r\n"));
}

TEST(Clipboard, NeedsAnInstalledBackend)
{
    InstallClipboardBackend(nullptr);
    try {
        CopyTextToClipboard(QStringLiteral("x"));
        FAIL() << "no clipboard expected";
    } catch (const EClipboardUnavailable& e) {
        EXPECT_EQ(e.message(), NoClipboardText());
    }
    EXPECT_FALSE(PutTextOnClipboard(QStringLiteral("x")));

    struct Memory : IClipboardBackend {
        QString text;
        bool fail = false;
        void SetText(const QString& t) override
        {
            if (fail)
                throw rtl::Exception(QStringLiteral("busy"));
            text = t;
        }
        QString Text() const override { return text; }
    };
    auto memory = std::make_shared<Memory>();
    InstallClipboardBackend(memory);
    EXPECT_TRUE(PutTextOnClipboard(QStringLiteral("one")));
    EXPECT_EQ(ClipboardText(), QStringLiteral("one"));
    memory->fail = true;
    EXPECT_FALSE(PutTextOnClipboard(QStringLiteral("two")));
    EXPECT_THROW(CopyTextToClipboard(QStringLiteral("two")), rtl::Exception);
    InstallClipboardBackend(nullptr);
}

TEST(Clipboard, ThroughQtGuiWithADisplayAndAClearErrorWithout)
{
    QByteArray out, err;
    ASSERT_EQ(twtest::runProgram(QStringLiteral("twtool"), {"clipboard", "a 'b' $(c)"}, &out, &err), 0) << err.data();
    EXPECT_EQ(out, "a 'b' $(c)\n");

    const QByteArray qpa = qgetenv("QT_QPA_PLATFORM"), display = qgetenv("DISPLAY"), wayland = qgetenv("WAYLAND_DISPLAY");
    qunsetenv("QT_QPA_PLATFORM");
    qunsetenv("DISPLAY");
    qunsetenv("WAYLAND_DISPLAY");
    const int rc = twtest::runProgram(QStringLiteral("twtool"), {"clipboard", "x"}, &out, &err);
    for (auto [name, value] : {std::pair{"QT_QPA_PLATFORM", qpa}, {"DISPLAY", display}, {"WAYLAND_DISPLAY", wayland}})
        if (!value.isEmpty())
            qputenv(name, value);
    EXPECT_EQ(rc, 1);
    EXPECT_EQ(err, "error: " + NoClipboardText().toUtf8() + "\n");
}

TEST(SmallRoutines, FitPanelControlsNarrowsTheGaps)
{
    TControlBox a{10, 50}, b{80, 40}, c{140, 60}; // right edge 200, gaps 21 and 21
    FitPanelControls({&c, &a, &b}, 300, 4);
    EXPECT_EQ(b.Left, 80); // they fit: nothing moves
    EXPECT_EQ(c.Left, 140);

    FitPanelControls({&c, &a, &b}, 190, 5); // excess 10, shrink 25, factor 17/42: gaps of 8
    EXPECT_EQ(a.Left, 10);
    EXPECT_EQ(b.Left, 60 + 8);
    EXPECT_EQ(c.Left, 108 + 8);

    TControlBox alone{5, 500};
    FitPanelControls({&alone}, 100, 4);
    EXPECT_EQ(alone.Left, 5);
}

TEST(SmallRoutines, ProxyListsAndTheEnvironment)
{
    struct Case {
        const char* list;
        bool ok;
        const char* server;
        const char* port;
    } cases[] = {
        {"ftp=f.local:21;http=proxy.local:8080;https=s.local:443", true, "proxy.local", "8080"},
        {"proxy.local:3128", true, "proxy.local", "3128"},
        {"http=p.local:80x", true, "p.local", "80"},
        {"proxy.local", false, "", ""},
        {"", false, "", ""},
    };
    for (const Case& c : cases) {
        QString server = QStringLiteral("old"), port = QStringLiteral("old");
        EXPECT_EQ(ParseProxyList(QLatin1String(c.list), server, port), c.ok) << c.list;
        EXPECT_EQ(server, QLatin1String(c.server)) << c.list;
        EXPECT_EQ(port, QLatin1String(c.port)) << c.list;
    }

    const QByteArray saved = qgetenv("http_proxy"), savedUpper = qgetenv("HTTP_PROXY");
    QString server, port;
    qputenv("http_proxy", "http://user:secret@gate.example:3128/");
    EXPECT_TRUE(ReadProxySettings(server, port));
    EXPECT_EQ(server + QLatin1Char('|') + port, QStringLiteral("gate.example|3128"));
    qunsetenv("http_proxy");
    qunsetenv("HTTP_PROXY");
    EXPECT_FALSE(ReadProxySettings(server, port));
    EXPECT_TRUE(server.isEmpty() && port.isEmpty());
    if (!saved.isEmpty())
        qputenv("http_proxy", saved);
    if (!savedUpper.isEmpty())
        qputenv("HTTP_PROXY", savedUpper);
}

TEST(SmallRoutines, BrowserFileManagerAndEmptyFiles)
{
    const QString dir = twtest::scratchDir() + QStringLiteral("/browse");
    const QString page = writeFile(QStringLiteral("browse/my page #1.html"), "<p/>");
    const QString text = writeFile(QStringLiteral("browse/notes.txt"), "x");
    const QString browserLog = dir + QStringLiteral("/browser.log"), openerLog = dir + QStringLiteral("/opener.log");
    GlobalPreferencesRec().Doc_ExternalBrowserExe = recorder(QStringLiteral("browse/browser.sh"), browserLog);
    platform::SetDesktopOpener(recorder(QStringLiteral("browse/opener.sh"), openerLog));

    OpenInBrowser(page);
    EXPECT_EQ(waitForText(browserLog), QStringLiteral("1|") + page);
    OpenInBrowser(text);
    EXPECT_EQ(waitForText(openerLog), QStringLiteral("1|file://") + dir + QStringLiteral("/notes.txt"));
    QFile::remove(openerLog);
    GlobalPreferencesRec().Doc_ExternalBrowserExe.clear();
    OpenInBrowser(page); // no browser set: a file URL with the "#" encoded
    EXPECT_EQ(waitForText(openerLog), QStringLiteral("1|file://") + dir + QStringLiteral("/my%20page%20%231.html"));

    QFile::remove(openerLog);
    EXPECT_TRUE(SelectFileInExplorer(text));
    EXPECT_EQ(waitForText(openerLog), QStringLiteral("1|") + dir);
    platform::SetDesktopOpener({});

    CreateEmptyTextFile(text);
    EXPECT_EQ(QFileInfo(text).size(), 0);
    CreateEmptyTextFile(dir + QStringLiteral("/new.txt"));
    EXPECT_TRUE(QFileInfo(dir + QStringLiteral("/new.txt")).isFile());
}

TEST_F(RegistryScope, SubstitutionVariablesInStringsAskOnlyWhenThereAreSome)
{
    struct Answering : IMessagePresenter {
        int asked = 0;
        int present(MessageBoxRequest& r) override
        {
            ++asked;
            EXPECT_TRUE(r.showCheckBox);
            EXPECT_EQ(r.checkBoxCaption, QStringLiteral("Don't show me again (Save in Preferences)"));
            r.checked = true;
            return mrYes;
        }
    } presenter;
    setMessagePresenter(&presenter);
    TPreferencesRec& prefs = GlobalPreferencesRec();

    prefs.SubstVarsInStrMode = svIgnore;
    EXPECT_EQ(AskSubstVarsInStrings(QStringLiteral("select '&&x' from dual")), svIgnore);
    prefs.SubstVarsInStrMode = svPrompt;
    EXPECT_EQ(AskSubstVarsInStrings(QStringLiteral("select &x, 'plain' from dual")), svAllow);
    EXPECT_EQ(presenter.asked, 0);

    EXPECT_EQ(AskSubstVarsInStrings(QStringLiteral("select 'a &&name b' from dual")), svAllow);
    EXPECT_EQ(presenter.asked, 1);
    EXPECT_EQ(prefs.SubstVarsInStrMode, svAllow); // the ticked box keeps the answer
    reg::Registry r(reg::HKEY_CURRENT_USER);
    ASSERT_TRUE(r.OpenKeyReadOnly(QStringLiteral("\\Software\\Tarnwell\\Preferences\\Preprocessor")));
    EXPECT_EQ(r.ReadInteger(QStringLiteral("SubstVarsInStrMode")), svAllow);
    setMessagePresenter(nullptr);
}

TEST(SystemQueries, PreferredDateTimeFormat)
{
    TPreferencesRec& p = GlobalPreferencesRec();
    const TDateFormat saved = p.DateFormat;
    const QString localeTime = rtl::formatSettings().longTimeFormat;
    p.DateFormat.Date = QStringLiteral("yyyy-mm-dd");
    p.DateFormat.Time = QStringLiteral("hh:nn");
    EXPECT_EQ(GetPrefDateTimeFormat(false, true, QStringLiteral(" ")), QStringLiteral("yyyy-mm-dd"));
    EXPECT_EQ(GetPrefDateTimeFormat(true, true, QStringLiteral(" ")), QStringLiteral("yyyy-mm-dd hh:nn"));
    p.DateFormat.Time = QStringLiteral("  ");
    EXPECT_EQ(GetPrefDateTimeFormat(true, false, QStringLiteral("T")), QStringLiteral("yyyy-mm-ddT"));
    EXPECT_EQ(GetPrefDateTimeFormat(true, true, QStringLiteral(" ")),
              QStringLiteral("yyyy-mm-dd ") + QString(localeTime).replace(QLatin1Char('m'), QLatin1Char('n')));
    p.DateFormat = saved;
}

#include <gtest/gtest.h>
#include "common/PrintQt.h"
#include "common/AppHooks.h"
#include "common/DisplayFormats.h"
#include "common/Escaping.h"
#include "common/TextUtils.h"
#include "platform/rtl/Format.h"

#include <QFile>
#include <QDir>
#include "support/TestSupport.h"

using namespace tw;

TEST(Escaping, PassOrder)
{
    EXPECT_EQ(XMLEscape("a<b>&\"c\"'"), "a&lt;b&gt;&amp;&quot;c&quot;&apos;");
    EXPECT_EQ(XMLEscape("plain"), "plain");
    EXPECT_EQ(XMLEscape(""), "");
    EXPECT_EQ(XMLEscape("&lt;"), "&amp;lt;");
    EXPECT_EQ(XMLUnescape("&amp;lt;"), "&lt;");
    EXPECT_EQ(XMLUnescape("&AMP;&Quot;&apos;"), "&\"'");
    EXPECT_EQ(HTMLEscape("it's <a b>"), "it's &lt;a b&gt;");
    EXPECT_EQ(HTMLEscape("a b", true), "a&nbsp;b");
    EXPECT_EQ(HTMLEscape("a b", false), "a b");
    for (const char* t : {"", "x", "<&>\"", "&amp; <b>", "a'b"})
        EXPECT_EQ(HTMLEscapeText(t), HTMLEscape(t)) << t;
    EXPECT_EQ(HTMLUnescape("&amp;nbsp;|&amp;#9;|&#160;|&LT;"), " |\t|&#160;|<");
    EXPECT_EQ(HTMLCellText("   "), "&nbsp;");
    EXPECT_EQ(HTMLCellText(" x "), " x ");
    EXPECT_EQ(HTMLCellText(""), "&nbsp;");
}

TEST(TextUtils, ReplaceAndCompare)
{
    EXPECT_EQ(ReplaceAllEx("a  b   c", "  ", " ", true, false), "a b c");
    EXPECT_EQ(ReplaceAllEx("a  b   c", "  ", " ", false, false), "a b  c");
    EXPECT_EQ(ReplaceAllEx("SELECT MAX", "max", "min", false, true), "SELECT min");
    EXPECT_EQ(ReplaceAllEx("SELECT M", "m", "n", false, false), "SELECT M");
    EXPECT_EQ(ReplaceAllEx("", "a", "b", true, false), "");
    EXPECT_EQ(ReplaceAllEx("abc", "", "x", true, false), "abc");
    EXPECT_EQ(ReplaceAllEx("aa", "a", "aa", true, false), "aaaa") << "a pattern that comes back is replaced once";
    EXPECT_EQ(PosFrom("b", "abcb", 3), 4);
    EXPECT_EQ(PosFrom("x", "abcb", 1), 0);
    struct V { const char* a; const char* b; int r; };
    const V cases[] = {{"11.2", "11.10", -1}, {"8", "8.1.7", 0}, {"", "1", 0}, {"10.2", "10.2.0.4", 0},
                       {"9.10", "9.9", 1},   {"12.1.0.2", "12.1.0.1", 1}, {"1.x", "1.0", 0}};
    for (const auto& c : cases)
        EXPECT_EQ(CompareVersionText(c.a, c.b), c.r) << c.a << " vs " << c.b;
}

TEST(TextUtils, MD5Keys)
{
    EXPECT_EQ(MD5HexOfText(""), "");
    // md5("abc") = 900150983cd24fb0d6963f7d28e17f72, each 4-byte group reversed.
    EXPECT_EQ(MD5HexOfText("abc"), "98500190B04FD23C7D3F96D6727FE128");
    // Non-ASCII names no longer collide: equal-length Cyrillic names get different keys.
    EXPECT_NE(MD5HexOfText(QString::fromUtf8("Таблица")), MD5HexOfText(QString::fromUtf8("Тоблица")));
    EXPECT_EQ(MD5HexOfText(QString::fromUtf8("Таблица")).size(), 32);
}

TEST(TextUtils, SizesAndDays)
{
    const QStringList units{"bytes", "KB", "MB", "GB", "TB"};
    EXPECT_EQ(FormatByteSize(1536, 2, units), "1.5 KB");
    EXPECT_EQ(FormatByteSize(1023, 2, {"bytes", "KB", "MB"}), "1023 bytes");
    EXPECT_EQ(FormatByteSize(5ULL << 30, 1, {"bytes", "KB", "MB"}), "5120 MB");
    EXPECT_EQ(FormatByteSize(5ULL << 30, 1, units), "5 GB");
    EXPECT_EQ(FormatByteSize(3ULL << 40, 0, units), "3 TB");
    EXPECT_EQ(FormatByteSize(1100000, 2, units), "1.05 MB");
    EXPECT_EQ(FormatByteSize(1536, 2, {"bytes", "KB"}), "");
    rtl::FormatSettings& fs = rtl::formatSettings();
    const QChar saved = fs.decimalSeparator;
    fs.decimalSeparator = QLatin1Char(',');
    EXPECT_EQ(FormatByteSize(1536, 2, units), "1,5 KB");
    fs.decimalSeparator = saved;

    EXPECT_EQ(FormatDaysAsYMD(400), "1 year 1 month 5 days");
    EXPECT_EQ(FormatDaysAsYMD(0), "");
    EXPECT_EQ(FormatDaysAsYMD(-5), "");
    EXPECT_EQ(FormatDaysAsYMD(365), "1 year");
    EXPECT_EQ(FormatDaysAsYMD(61), "2 months 1 day");
    EXPECT_EQ(FormatDaysAsYMD(800), "2 years 2 months 10 days");
}

TEST(TextUtils, FilesMonitorsAndVersions)
{
    const QString f = twtest::scratchDir() + "/size.bin";
    QFile file(f);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(1234, 'x'));
    file.close();
    EXPECT_EQ(FileSizeByName(f), 1234);
    EXPECT_EQ(FileSizeByName(f + ".missing"), 0);
    EXPECT_EQ(FileSizeByName(twtest::scratchDir()), 0);

    const QList<TRect> monitors{{0, 0, 1920, 1080}, {1920, 0, 3840, 1080}};
    EXPECT_TRUE(RectOnAnyMonitor({-500, -500, 100, 100}, monitors));
    EXPECT_FALSE(RectOnAnyMonitor({-500, -500, -100, 1079}, monitors));
    EXPECT_FALSE(RectOnAnyMonitor({-500, -500, 3840, 500}, monitors)) << "the right edge is outside";
    EXPECT_TRUE(RectOnAnyMonitor({1920, 0, 5000, 5000}, monitors)) << "the left edge is inside";

    EXPECT_EQ(ServerVersionShortText("9.2.0.8.0"), "9.2.0.8.0");
    EXPECT_EQ(ServerVersionShortText("11.2.0.4.0"), "B.2.0.4.0");
    EXPECT_EQ(ServerVersionShortText("19.3.0.0.0.123456"), "J.3.0.0.0.1");
    EXPECT_EQ(ServerVersionShortText("Oracle Database 12c Release 12.1.0.2.0 - Production"), "C.1.0.2.0");
    EXPECT_EQ(ServerVersionShortText("x.1"), "z.1");
    EXPECT_LT(ServerVersionShortText("9.2"), ServerVersionShortText("10.1"));
    EXPECT_TRUE(IsPlainDatabaseLinkName("REMOTE.WORLD@HR"));
    EXPECT_TRUE(IsPlainDatabaseLinkName("db$1"));
    EXPECT_FALSE(IsPlainDatabaseLinkName("x; drop table t"));
    EXPECT_FALSE(IsPlainDatabaseLinkName("a..b"));
    EXPECT_FALSE(IsPlainDatabaseLinkName(""));
}

namespace {
DisplayFormats g_formats{"dd.mm.yyyy", "hh:nn:ss"};
DisplayFormats currentFormats() { return g_formats; }
} // namespace

TEST(DisplayFormats, ComposeAndOracleMask)
{
    setDisplayFormatsHook(&currentFormats);
    EXPECT_EQ(GetSettingsDateTimeFormat(true, false, false), "dd.mm.yyyy hh:nn:ss");
    EXPECT_EQ(GetSettingsDateTimeFormat(true, false, true), "hh:nn:ss");
    EXPECT_EQ(GetSettingsDateTimeFormat(false, false, false), "dd.mm.yyyy");
    EXPECT_EQ(TimestampOracleMask(false), "DD.MM.YYYY HH:MI:SS,FF");
    EXPECT_EQ(TimestampOracleMask(true), "DD.MM.YYYY HH:MI:SS,FF TZH:TZM");
    g_formats = {"m/d/yyyy", "  "};
    rtl::FormatSettings& fs = rtl::formatSettings();
    const QString savedTime = fs.longTimeFormat;
    fs.longTimeFormat = "h:mm:ss";
    EXPECT_EQ(GetSettingsDateTimeFormat(true, true, false), "m/d/yyyy h:nn:ss");
    EXPECT_EQ(GetSettingsDateTimeFormat(true, false, false), "m/d/yyyy ");
    fs.longTimeFormat = savedTime;
    EXPECT_EQ(TimestampOracleMask(false), "MM/D/YYYY HH:MI:SS,FF");
    setDisplayFormatsHook(nullptr);

    struct M { const char* date; const char* time; const char* mask; };
    const M masks[] = {
        {"dd-mmm-yyyy", "hh:nn", "DD-MON-YYYY HH:MI,FF"},
        {"d mmmm yyyy", "h:nn AM/PM", "D MONTH YYYY HH:MI AM,FF"},
        {"d.m.yyyy", "h.nn.ss", "D.MM.YYYY HH.MI.SS,FF"},
        {"yyyy/m/d", "", "YYYY/MM/D HH:MI:SS,FF"},
    };
    for (const auto& m : masks)
        EXPECT_EQ(TimestampOracleMaskOf(m.date, m.time, false), m.mask) << m.date << " " << m.time;
}

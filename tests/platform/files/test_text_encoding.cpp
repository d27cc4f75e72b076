#include <gtest/gtest.h>

#include "platform/files/TextEncoding.h"

using namespace tw;

namespace {

struct AnsiPage {
    explicit AnsiPage(const char* name) : old(AnsiCodePageName()) { EXPECT_TRUE(SetAnsiCodePage(QString::fromLatin1(name))); }
    ~AnsiPage() { SetAnsiCodePage(old); }
    QString old;
};

} // namespace

TEST(TextEncoding, AnsiIsAnEightBitPageThatNeverFails)
{
    AnsiPage page("windows-1251");
    EXPECT_EQ(AnsiCodePage(), 1251);
    const QString text = QStringLiteral("Привет, мир");
    const QByteArray bytes = TEncoding::ANSI().GetBytes(text);
    EXPECT_EQ(bytes.size(), text.size());
    EXPECT_EQ(uchar(bytes[0]), 0xCF); // П
    EXPECT_EQ(TEncoding::ANSI().GetString(bytes), text);
    // Every byte reads as one character, the unassigned one as the character of its number.
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all += char(b);
    const QString decoded = TEncoding::ANSI().GetString(all);
    ASSERT_EQ(decoded.size(), 256);
    EXPECT_EQ(decoded.at(0x98).unicode(), 0x98);
    EXPECT_EQ(TEncoding::ANSI().GetBytes(decoded), all);
    // Characters the page lacks become "?", one per character.
    EXPECT_EQ(TEncoding::ANSI().GetBytes(QStringLiteral("a\u4E2D\U0001F600b")), QByteArray("a??b"));
    EXPECT_TRUE(TEncoding::ANSI().GetPreamble().isEmpty());
}

TEST(TextEncoding, CodePageNames)
{
    const QString old = AnsiCodePageName();
    EXPECT_FALSE(SetAnsiCodePage(QStringLiteral("utf-8")));
    EXPECT_FALSE(SetAnsiCodePage(QStringLiteral("65001")));
    EXPECT_FALSE(SetAnsiCodePage(QStringLiteral("no-such-page")));
    EXPECT_EQ(AnsiCodePageName(), old);
    for (const char* name : {"cp1250", "1252", "WINDOWS-1251", "iso8859-5", "koi8-r", "cp866", "cp874"})
        EXPECT_TRUE(SetAnsiCodePage(QString::fromLatin1(name))) << name;
    EXPECT_EQ(AnsiCodePageName(), QStringLiteral("windows-874"));
    SetAnsiCodePage(old);
}

TEST(TextEncoding, DefaultFromTheLocale)
{
    const QByteArray lang = qgetenv("LANG"), all = qgetenv("LC_ALL"), ctype = qgetenv("LC_CTYPE");
    qunsetenv("LC_ALL");
    qunsetenv("LC_CTYPE");
    qunsetenv("TW_ANSI_CODEPAGE");
    const struct {
        const char* lang;
        const char* page;
    } cases[] = {{"ru_RU.UTF-8", "windows-1251"}, {"uk_UA.UTF-8", "windows-1251"}, {"pl_PL.UTF-8", "windows-1250"},
                 {"de_DE.UTF-8", "windows-1252"}, {"C.UTF-8", "windows-1252"},     {"el_GR", "windows-1253"},
                 {"sr_RS.UTF-8@latin", "windows-1250"}};
    for (const auto& c : cases) {
        qputenv("LANG", c.lang);
        EXPECT_EQ(DefaultAnsiCodePageName(), QString::fromLatin1(c.page)) << c.lang;
    }
    qputenv("TW_ANSI_CODEPAGE", "cp1257");
    EXPECT_EQ(DefaultAnsiCodePageName(), QStringLiteral("windows-1257"));
    qunsetenv("TW_ANSI_CODEPAGE");
    qputenv("LANG", lang);
    if (!all.isNull())
        qputenv("LC_ALL", all);
    if (!ctype.isNull())
        qputenv("LC_CTYPE", ctype);
}

TEST(TextEncoding, UnicodeForms)
{
    const QString text = QStringLiteral("Aä€\U0001F600");
    EXPECT_EQ(TEncoding::UTF8().GetString(TEncoding::UTF8().GetBytes(text)), text);
    EXPECT_EQ(TEncoding::Unicode().GetBytes(QStringLiteral("A")), QByteArray("A\0", 2));
    EXPECT_EQ(TEncoding::BigEndianUnicode().GetBytes(QStringLiteral("A")), QByteArray("\0A", 2));
    EXPECT_EQ(TEncoding::Unicode().GetString(QByteArray("A\0B", 3)), QStringLiteral("A")); // odd byte dropped
    EXPECT_EQ(TEncoding::UTF8().GetString(QByteArray("\xEF\xBB\xBFx")), QStringLiteral("\uFEFFx"));
    EXPECT_THROW(TEncoding::UTF8().GetString(QByteArray("ab\xC3(")), EEncodingError);
    EXPECT_THROW(TEncoding::UTF8().GetString(QByteArray("\xED\xA0\x80")), EEncodingError); // a surrogate
    EXPECT_EQ(TEncoding::ASCII().GetString(QByteArray("a\xE9")), QStringLiteral("a?"));
    // UTF-7: direct characters stay, "+" is "+-", others go in Base64 runs.
    EXPECT_EQ(TEncoding::UTF7().GetBytes(QStringLiteral("1+1")), QByteArray("1+-1"));
    EXPECT_EQ(TEncoding::UTF7().GetBytes(QStringLiteral("Hi Мир")), QByteArray("Hi +BBwEOARA-"));
    EXPECT_EQ(TEncoding::UTF7().GetString(QByteArray("Hi +BBwEOARA-!")), QStringLiteral("Hi Мир!"));
    EXPECT_EQ(TEncoding::UTF7().GetString(TEncoding::UTF7().GetBytes(text)), text);

    int mark = -1;
    EXPECT_EQ(TEncoding::DetectBOM(QByteArray("\xFF\xFEx"), &mark), &TEncoding::Unicode());
    EXPECT_EQ(mark, 2);
    EXPECT_EQ(TEncoding::DetectBOM(QByteArray("\xEF\xBB\xBF"), &mark), &TEncoding::UTF8());
    EXPECT_EQ(mark, 3);
    EXPECT_EQ(TEncoding::DetectBOM(QByteArray("abc"), &mark), nullptr);
    EXPECT_EQ(mark, 0);
}

// UTF-8 bytes are made in pieces: the same bytes as one whole conversion, a
// pair cut at a piece's end and lone surrogates included, in a buffer of
// their own size rather than three bytes a character.
TEST(TextEncoding, Utf8BytesAreExactAndSizedToFit)
{
    const QString pair = QStringLiteral("\U0001F600");
    QString atPieceEnd(16383, QLatin1Char('a'));
    atPieceEnd += pair + QStringLiteral("ü");
    QString lone = QStringLiteral("a");
    lone += QChar(0xD800);
    lone += QStringLiteral("b");
    lone += QChar(0xDC00);
    QString endsHigh(40000, QChar(0x416));
    endsHigh += QChar(0xD83D);
    const QString texts[] = {QString(), QStringLiteral("plain ascii\r\n"), QStringLiteral("Привет, мир € ä"),
                             atPieceEnd, lone, endsHigh, QString(50000, QLatin1Char('x')) + pair.repeated(9000)};
    for (const QString& t : texts) {
        const QByteArray bytes = TEncoding::UTF8().GetBytes(t);
        EXPECT_EQ(bytes, t.toUtf8()) << t.size();
        EXPECT_LE(bytes.capacity(), bytes.size() + 16) << t.size();
    }
}

#include <gtest/gtest.h>
#include "common/PrintQt.h"
#include "common/DiagramKeys.h"
#include "common/TextCRC.h"
#include "support/TestSupport.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>

using namespace tw;

namespace {

// The key form written out independently: MD5 of the ASCII bytes, each
// 4-byte group reversed, lower-case hex.
QString keyOfAscii(const QByteArray& s)
{
    const QByteArray d = QCryptographicHash::hash(s, QCryptographicHash::Md5);
    QByteArray r;
    for (int g = 0; g < 16; g += 4)
        for (int i = 3; i >= 0; --i)
            r.append(d.at(g + i));
    return QString::fromLatin1(r.toHex());
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

} // namespace

TEST(DiagramFileKey, AsciiNamesKeepTheirKeys)
{
    EXPECT_EQ(DiagramFileKey("abc"), "1da93ff4e31a4eb89095c1c0a5202dff");
    EXPECT_EQ(DiagramFileKey("a1"), "f563e2a9db6d5d2c3ca06552ee66094a");
    EXPECT_EQ(NameHashKey("a1", false), keyOfAscii("2a1A"));
    EXPECT_EQ(DiagramFileKey("a1"), keyOfAscii("2a1A1"));
    EXPECT_EQ(DiagramFileKey(""), keyOfAscii("0"));
    EXPECT_EQ(DiagramFileKey("PKG_A.RUN"), keyOfAscii("9PKG_A.RUN"));
    EXPECT_NE(DiagramFileKey("abc"), DiagramFileKey("ABC"));
    EXPECT_NE(DiagramFileKey("Abc1"), DiagramFileKey("Abc2"));
    EXPECT_EQ(DiagramFileKey("abc"), DiagramFileKey(QStringLiteral("abc")));
}

TEST(DiagramFileKey, NonAsciiNamesWithTheSameCasePatternDiffer)
{
    // Same length and letter-case pattern: every such letter used to become '?'.
    const QString a = QString::fromUtf8("Пакет");
    const QString b = QString::fromUtf8("Отчёт");
    EXPECT_NE(DiagramFileKey(a), DiagramFileKey(b));
    EXPECT_NE(DiagramFileKey(QString::fromUtf8("ТАБ")), DiagramFileKey(QString::fromUtf8("ЛОГ")));
    EXPECT_EQ(DiagramFileKey(a), DiagramFileKey(QString::fromUtf8("Пакет")));
    EXPECT_EQ(DiagramFileKey(a).size(), 32);
}

TEST(DiagramFormats, TableAndHexCodes)
{
    EXPECT_EQ(DiagramImageExt(0), ".gif");
    EXPECT_EQ(DiagramImageExt(5), ".xml");
    EXPECT_EQ(DiagramImageExt(7), ".png");
    EXPECT_EQ(DiagramImageExt(-1), ".png");
    EXPECT_EQ(DefaultDiagramOutput(), 3);
    EXPECT_EQ(DiagramFormatTitles().at(5), "XML (eXtensible Markup Language)\t");
    EXPECT_EQ(TextToHexCodes(QString::fromUtf8("a\nЖ")), "610A416");
    EXPECT_EQ(TextToHexCodes(""), "");
}

TEST(TextCRC, StandardCrcOverUtf16Lines)
{
    const QByteArray check("123456789");
    EXPECT_EQ(CRC32Buffer(check.constData(), check.size()), 0xCBF43926u);
    EXPECT_EQ(CRC32Buffer(check.constData(), 0), 0u);

    rtl::StringList one(QStringList{"abc"});
    EXPECT_EQ(StringsCRC(one), 0xC984ED5Du);
    const QByteArray tenBytes("a\0b\0c\0\r\0\n\0", 10);
    EXPECT_EQ(CRC32Buffer(tenBytes.constData(), 10), 0xC984ED5Du);

    // The mask removes matching non-empty lines (case ignored) from the caller's list.
    rtl::StringList masked(QStringList{"    <td class=\"chdr_item_value\">12</td>", "KEEP", "",
                                       "    <TD class=\"CHDR_ITEM_VALUE\">7"});
    const std::uint32_t crc = StringsCRC(masked, "    <td class=\"chdr_item_value\">*");
    EXPECT_EQ(masked.toQStringList(), QStringList({"KEEP", ""}));
    rtl::StringList plain(QStringList{"KEEP", ""});
    EXPECT_EQ(crc, StringsCRC(plain));

    // "*" leaves only the empty lines, whose line breaks are all that is hashed.
    rtl::StringList all(QStringList{"x", "", "y", ""});
    const std::uint32_t breaks = StringsCRC(all, "*");
    EXPECT_EQ(all.count(), 2);
    const QByteArray twoBreaks("\r\0\n\0\r\0\n\0", 8);
    EXPECT_EQ(breaks, CRC32Buffer(twoBreaks.constData(), 8));
}

TEST(TextCRC, FileTextCrcIsTheCrcOfItsLinesAndZeroOnErrors)
{
    const QString dir = twtest::scratchDir() + "/crc";
    QDir().mkpath(dir);
    writeFile(dir + "/g.dot", "digraph G {\n  a -> b;\n}\n");
    rtl::StringList lines(QStringList{"digraph G {", "  a -> b;", "}"});
    EXPECT_EQ(FileTextCRC(dir + "/g.dot"), StringsCRC(lines));
    writeFile(dir + "/crlf.dot", "digraph G {\r\n  a -> b;\r\n}");
    EXPECT_EQ(FileTextCRC(dir + "/crlf.dot"), FileTextCRC(dir + "/g.dot"));
    EXPECT_EQ(FileTextCRC(dir + "/missing.dot"), 0u);
    EXPECT_EQ(FileTextCRC(dir), 0u);
}

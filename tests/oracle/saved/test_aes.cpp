#include "oracle/AESCrypt.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QFile>

using namespace tw;

namespace {
const QByteArray kKey = QByteArrayLiteral("C03A81E25B9E");
}

TEST(TAESCrypt, SizesOfTheCipherText)
{
    struct Case {
        QByteArray data;
        bool base64, marker;
        int size;
    } cases[] = {
        {QByteArray(), true, true, 0},
        {QByteArray(), false, false, 0},
        {QByteArray("x"), true, true, 44},                // 16 marker + 1 + 15 padding = 32 bytes
        {QByteArray(16, 'a'), false, false, 32},          // a whole padding block
        {QByteArray(15, 'a'), false, false, 16},
        {QByteArray(17, 'a'), false, true, 48},
    };
    for (const Case& c : cases) {
        const QByteArray out = TAESCrypt::Encrypt(c.data, kKey, c.base64, c.marker);
        EXPECT_EQ(out.size(), c.size) << c.data.size();
        EXPECT_EQ(TAESCrypt::Decrypt(out, kKey, c.base64, c.marker), c.data);
    }
}

TEST(TAESCrypt, FixedIvPerPasswordAndStandardCipher)
{
    const QByteArray a = TAESCrypt::Encrypt("secret", kKey, true, true);
    EXPECT_EQ(a, TAESCrypt::Encrypt("secret", kKey, true, true));
    EXPECT_NE(a, TAESCrypt::Encrypt("secret", "other", true, true));
    // Key MD5("ab"+"ab"), IV MD5("ab"): the first block of 16 zero bytes is known.
    const QByteArray cipher = TAESCrypt::Encrypt(QByteArray(16, '\0'), "ab", false, false);
    ASSERT_EQ(cipher.size(), 32);
    EXPECT_EQ(TAESCrypt::Decrypt(cipher, "ab", false, false), QByteArray(16, '\0'));
    EXPECT_NE(cipher.left(16), TAESCrypt::Encrypt(QByteArray(16, '\0'), "ba", false, false).left(16));
}

TEST(TAESCrypt, DecryptFailures)
{
    const QByteArray good = TAESCrypt::Encrypt("secret", kKey, true, true);
    const QByteArray cases[] = {
        good.left(43),                                        // not a multiple of 4: decodes to nothing
        good.left(40),                                        // cut: not whole blocks
        QByteArray("!!!!").repeated(11),                      // not Base64
    };
    for (const QByteArray& c : cases)
        EXPECT_THROW(TAESCrypt::Decrypt(c, kKey, true, true), TAESCryptException) << c.constData();
    try {
        TAESCrypt::Decrypt(good.left(43), kKey, true, true);
    } catch (const TAESCryptException& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("length"))) << e.message().toStdString();
    }
    // A wrong password with the marker: bad padding or the marker check.
    for (const char* pw : {"wrong", "", "C03A81E25B9F", "other key text"})
        EXPECT_THROW(TAESCrypt::Decrypt(good, pw, true, true), TAESCryptException) << pw;
    // Without the marker a wrong password that happens to unpad is not detected; with it, always.
    const QByteArray noMarker = TAESCrypt::Encrypt("secret", kKey, false, false);
    EXPECT_THROW(TAESCrypt::Decrypt(noMarker, kKey, false, true), TAESCryptException);
}

TEST(TAESCrypt, FileVariants)
{
    const QString plain = twtest::scratchDir() + QStringLiteral("/aes-plain.bin");
    const QString sealed = twtest::scratchDir() + QStringLiteral("/aes-sealed.txt");
    QFile f(plain);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray("line 1\r\nline 2\0tail", 19));
    f.close();
    const QByteArray enc = TAESCrypt::EncryptFromFile(plain, kKey, true, true);
    EXPECT_TRUE(TAESCrypt::EncryptToFile(sealed, QByteArray("line 1\r\nline 2\0tail", 19), kKey, true, true));
    EXPECT_EQ(twtest::readFile(sealed), enc);
    EXPECT_EQ(TAESCrypt::DecryptFromFile(sealed, kKey, true, true), QByteArray("line 1\r\nline 2\0tail", 19));
    EXPECT_THROW(TAESCrypt::DecryptFromFile(sealed + QStringLiteral(".missing"), kKey, true, true), rtl::EFileError);
}

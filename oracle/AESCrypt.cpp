#include "oracle/AESCrypt.h"

#include <QCryptographicHash>
#include <QFile>

#include <openssl/evp.h>


namespace tw {

const QByteArray TAESCrypt::ContentMarker = QByteArrayLiteral("TwAesContent1.0:");

namespace {

struct CipherCtx {
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    ~CipherCtx() { EVP_CIPHER_CTX_free(ctx); }
};

void deriveKey(const QByteArray& password, QByteArray& key, QByteArray& iv)
{
    key = QCryptographicHash::hash(password + password, QCryptographicHash::Md5);
    iv = QCryptographicHash::hash(password, QCryptographicHash::Md5);
}

// Throws a plain message; Decrypt turns it into its own exception.
QByteArray runCipher(const QByteArray& data, const QByteArray& password, bool encrypt)
{
    QByteArray key, iv;
    deriveKey(password, key, iv);
    CipherCtx c;
    if (!c.ctx)
        throw TAESCryptException(QStringLiteral("Cipher not available"));
    if (EVP_CipherInit_ex(c.ctx, EVP_aes_128_cbc(), nullptr, reinterpret_cast<const unsigned char*>(key.constData()),
                          reinterpret_cast<const unsigned char*>(iv.constData()), encrypt ? 1 : 0) != 1)
        throw TAESCryptException(QStringLiteral("Cipher not available"));
    EVP_CIPHER_CTX_set_padding(c.ctx, 1);
    QByteArray out(data.size() + 32, '\0');
    int n1 = 0, n2 = 0;
    auto* o = reinterpret_cast<unsigned char*>(out.data());
    if (EVP_CipherUpdate(c.ctx, o, &n1, reinterpret_cast<const unsigned char*>(data.constData()), int(data.size())) !=
        1)
        throw TAESCryptException(QStringLiteral("Invalid cipher data"));
    if (EVP_CipherFinal_ex(c.ctx, o + n1, &n2) != 1)
        throw TAESCryptException(QStringLiteral("Invalid padding"));
    out.truncate(n1 + n2);
    return out;
}

QByteArray readWholeFile(const QString& name)
{
    QFile f(name);
    if (!f.open(QIODevice::ReadOnly))
        throw rtl::EFileError(QStringLiteral("Cannot open file \"%1\". %2").arg(name, f.errorString()));
    return f.readAll();
}

} // namespace

QByteArray TAESCrypt::Encrypt(const QByteArray& AData, const QByteArray& APassword, bool AConvertToBase64,
                              bool AContentPrefix)
{
    if (AData.isEmpty())
        return {};
    const QByteArray plain = AContentPrefix ? ContentMarker + AData : AData;
    const QByteArray cipher = runCipher(plain, APassword, true);
    return AConvertToBase64 ? cipher.toBase64() : cipher;
}

QByteArray TAESCrypt::Decrypt(const QByteArray& AData, const QByteArray& APassword, bool AConvertFromBase64,
                              bool AContentPrefix)
{
    if (AData.isEmpty())
        return {};
    QByteArray cipher = AData;
    if (AConvertFromBase64) {
        // A length that is not a multiple of 4 decodes to nothing.
        if (AData.size() % 4 != 0)
            cipher.clear();
        else {
            auto r = QByteArray::fromBase64Encoding(AData, QByteArray::AbortOnBase64DecodingErrors);
            cipher = r ? *r : QByteArray();
        }
    }
    try {
        if (cipher.isEmpty() || cipher.size() % 16 != 0)
            throw TAESCryptException(QStringLiteral("Invalid data length"));
        QByteArray plain = runCipher(cipher, APassword, false);
        if (AContentPrefix) {
            if (!QString::fromLatin1(plain).startsWith(QString::fromLatin1(ContentMarker)))
                throw TAESCryptException(QStringLiteral("Decryption error"));
            plain.remove(0, ContentMarker.size());
        }
        return plain;
    } catch (const TAESCryptException& e) {
        throw TAESCryptException(e.message());
    }
}

QByteArray TAESCrypt::EncryptFromFile(const QString& AFilename, const QByteArray& APassword, bool AConvertToBase64,
                                      bool AContentPrefix)
{
    return Encrypt(readWholeFile(AFilename), APassword, AConvertToBase64, AContentPrefix);
}

bool TAESCrypt::EncryptToFile(const QString& AFilename, const QByteArray& AData, const QByteArray& APassword,
                              bool AConvertToBase64, bool AContentPrefix)
{
    const QByteArray data = Encrypt(AData, APassword, AConvertToBase64, AContentPrefix);
    QFile f(AFilename);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw rtl::EFileError(QStringLiteral("Cannot create file \"%1\". %2").arg(AFilename, f.errorString()));
    if (f.write(data) != data.size())
        throw rtl::EFileError(QStringLiteral("Cannot write file \"%1\". %2").arg(AFilename, f.errorString()));
    f.close();
    return true;
}

QByteArray TAESCrypt::DecryptFromFile(const QString& AFilename, const QByteArray& APassword, bool AConvertFromBase64,
                                      bool AContentPrefix)
{
    return Decrypt(readWholeFile(AFilename), APassword, AConvertFromBase64, AContentPrefix);
}

} // namespace tw

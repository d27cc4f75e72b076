#include "project/model/PasswordProtection.h"

#include "platform/registry/Registry.h"
#include "project/database/DBUpdater.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QStandardPaths>

#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tw {

namespace {

constexpr int kKeyBytes = 32;
constexpr int kNonceBytes = 12;
constexpr int kTagBytes = 16;
const QString kPrefix = QStringLiteral("TWP1:");

QMutex& keyMutex()
{
    static QMutex m;
    return m;
}

QString& keyFileOverride()
{
    static QString s;
    return s;
}

[[noreturn]] void fail(const QString& what)
{
    throw EPasswordProtectionError(QStringLiteral("Saved passwords cannot be protected: %1").arg(what));
}

QByteArray readKeyFile(const QString& path)
{
    const QByteArray p = QFile::encodeName(path);
    const int fd = ::open(p.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return {};
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) {
        ::close(fd);
        fail(QStringLiteral("the key file %1 is not a file of this user").arg(path));
    }
    // Keep the key private even when someone widened the mode.
    if ((st.st_mode & 077) != 0)
        ::fchmod(fd, 0600);
    QByteArray key(kKeyBytes, '\0');
    const ssize_t n = ::read(fd, key.data(), kKeyBytes);
    ::close(fd);
    if (n != kKeyBytes)
        fail(QStringLiteral("the key file %1 is damaged").arg(path));
    return key;
}

struct CachedKey {
    QString path;
    QByteArray key;
};

CachedKey& cachedKey()
{
    static CachedKey c;
    return c;
}

QByteArray masterKey()
{
    QMutexLocker lock(&keyMutex());
    const QString path = ProjectPasswordKeyFile();
    if (cachedKey().path == path && !cachedKey().key.isEmpty())
        return cachedKey().key;
    QByteArray key = readKeyFile(path);
    if (!key.isEmpty()) {
        cachedKey() = {path, key};
        return key;
    }
    QDir().mkpath(QFileInfo(path).absolutePath());
    key = QByteArray(kKeyBytes, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(key.data()), kKeyBytes) != 1)
        fail(QStringLiteral("no random numbers"));
    const QByteArray p = QFile::encodeName(path);
    const int fd = ::open(p.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        // Another process made it first.
        key = readKeyFile(path);
        if (key.isEmpty())
            fail(QStringLiteral("the key file %1 cannot be created").arg(path));
        return key;
    }
    const ssize_t n = ::write(fd, key.constData(), kKeyBytes);
    const bool ok = n == kKeyBytes && ::fsync(fd) == 0;
    ::close(fd);
    if (!ok) {
        ::unlink(p.constData());
        fail(QStringLiteral("the key file %1 cannot be written").arg(path));
    }
    cachedKey() = {path, key};
    return key;
}

QByteArray hmac(const QByteArray& key, const QByteArray& data)
{
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    if (!HMAC(EVP_sha256(), key.constData(), key.size(), reinterpret_cast<const unsigned char*>(data.constData()),
              std::size_t(data.size()), out, &len))
        fail(QStringLiteral("HMAC failed"));
    return QByteArray(reinterpret_cast<const char*>(out), int(len));
}

struct Keys {
    QByteArray enc;
    QByteArray nonce;
};

Keys derive()
{
    const QByteArray m = masterKey();
    return {hmac(m, QByteArrayLiteral("tarnwell project password encryption")),
            hmac(m, QByteArrayLiteral("tarnwell project password nonce"))};
}

} // namespace

QString ProjectPasswordKeyFile()
{
    if (!keyFileOverride().isEmpty())
        return keyFileOverride();
    try {
        reg::Registry r;
        if (r.OpenKeyReadOnly(QStringLiteral("\\Software\\Tarnwell\\Security"))) {
            const QString v = r.ReadString(QStringLiteral("Project Password Key File"));
            if (!v.trimmed().isEmpty())
                return v.trimmed();
        }
    } catch (const rtl::Exception&) {
        // A value of another kind reads as absent.
    }
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Tarnwell/project-passwords.key");
}

void SetProjectPasswordKeyFile(const QString& path)
{
    QMutexLocker lock(&keyMutex());
    keyFileOverride() = path;
}

bool IsProtectedPasswordText(const QString& stored)
{
    return stored.startsWith(kPrefix);
}

QString ProtectProjectPassword(const QString& plain)
{
    if (plain.isEmpty())
        return {};
    const Keys k = derive();
    const QByteArray data = plain.toUtf8();
    const QByteArray nonce = hmac(k.nonce, data).left(kNonceBytes);
    QByteArray cipher(data.size(), '\0');
    unsigned char tag[kTagBytes];
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    int len = 0, total = 0;
    bool ok = ctx && EVP_EncryptInit_ex(ctx, EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
              EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_SET_IVLEN, kNonceBytes, nullptr) == 1 &&
              EVP_EncryptInit_ex(ctx, nullptr, nullptr, reinterpret_cast<const unsigned char*>(k.enc.constData()),
                                 reinterpret_cast<const unsigned char*>(nonce.constData())) == 1 &&
              EVP_EncryptUpdate(ctx, reinterpret_cast<unsigned char*>(cipher.data()), &len,
                                reinterpret_cast<const unsigned char*>(data.constData()), data.size()) == 1;
    total = len;
    ok = ok && EVP_EncryptFinal_ex(ctx, reinterpret_cast<unsigned char*>(cipher.data()) + total, &len) == 1;
    total += len;
    ok = ok && EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_GET_TAG, kTagBytes, tag) == 1;
    EVP_CIPHER_CTX_free(ctx);
    if (!ok)
        fail(QStringLiteral("encryption failed"));
    cipher.truncate(total);
    const QByteArray blob = nonce + cipher + QByteArray(reinterpret_cast<const char*>(tag), kTagBytes);
    return kPrefix + QString::fromLatin1(blob.toBase64());
}

QString UnprotectProjectPassword(const QString& stored, bool* legacy)
{
    if (legacy)
        *legacy = false;
    if (stored.isEmpty())
        return {};
    if (!IsProtectedPasswordText(stored)) {
        if (legacy)
            *legacy = true;
        return QString::fromUtf8(QByteArray::fromBase64(stored.toLatin1()));
    }
    const QByteArray blob = QByteArray::fromBase64(stored.mid(kPrefix.size()).toLatin1());
    if (blob.size() < kNonceBytes + kTagBytes)
        fail(QStringLiteral("a stored password is damaged"));
    const Keys k = derive();
    const QByteArray nonce = blob.left(kNonceBytes);
    const QByteArray cipher = blob.mid(kNonceBytes, blob.size() - kNonceBytes - kTagBytes);
    QByteArray tag = blob.right(kTagBytes);
    QByteArray plain(cipher.size(), '\0');
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    int len = 0, total = 0;
    bool ok = ctx && EVP_DecryptInit_ex(ctx, EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
              EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_SET_IVLEN, kNonceBytes, nullptr) == 1 &&
              EVP_DecryptInit_ex(ctx, nullptr, nullptr, reinterpret_cast<const unsigned char*>(k.enc.constData()),
                                 reinterpret_cast<const unsigned char*>(nonce.constData())) == 1 &&
              EVP_DecryptUpdate(ctx, reinterpret_cast<unsigned char*>(plain.data()), &len,
                                reinterpret_cast<const unsigned char*>(cipher.constData()), cipher.size()) == 1;
    total = len;
    ok = ok && EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_SET_TAG, kTagBytes, tag.data()) == 1 &&
         EVP_DecryptFinal_ex(ctx, reinterpret_cast<unsigned char*>(plain.data()) + total, &len) == 1;
    EVP_CIPHER_CTX_free(ctx);
    if (!ok)
        fail(QStringLiteral("a stored password was protected with another key"));
    plain.truncate(total + len);
    return QString::fromUtf8(plain);
}

QString LegacyPasswordText(const QString& plain)
{
    const QString b64 = QString::fromLatin1(plain.toUtf8().toBase64());
    QString out;
    for (int i = 0; i < b64.size(); i += 76) {
        if (i > 0)
            out += QStringLiteral("\r\n");
        out += b64.mid(i, 76);
    }
    return out;
}

void InstallProjectPasswordProtection()
{
    SetProjectPasswordProtector([](const QString& plain) { return ProtectProjectPassword(plain); });
}

} // namespace tw

#pragma once
// AES-128-CBC with PKCS#7 padding over byte strings, key and IV derived from
// a password (key: MD5 of the password written twice; IV: MD5 of the
// password, not stored). The IV is fixed per password, so equal input gives
// equal output: the stored form this gives is obfuscation, not protection.
#include "platform/rtl/Exception.h"

#include <QByteArray>
#include <QString>

namespace tw {

RTL_DECLARE_EXCEPTION(TAESCryptException, rtl::Exception);

class TAESCrypt {
public:
    // The 16 characters put in front of the plain text when the marker flag is set.
    static const QByteArray ContentMarker;

    static QByteArray Encrypt(const QByteArray& AData, const QByteArray& APassword, bool AConvertToBase64,
                              bool AContentPrefix);
    // Throws TAESCryptException on any failure.
    static QByteArray Decrypt(const QByteArray& AData, const QByteArray& APassword, bool AConvertFromBase64,
                              bool AContentPrefix);

    // File variants; file errors raise rtl::EFileError.
    static QByteArray EncryptFromFile(const QString& AFilename, const QByteArray& APassword, bool AConvertToBase64,
                                      bool AContentPrefix);
    static bool EncryptToFile(const QString& AFilename, const QByteArray& AData, const QByteArray& APassword,
                              bool AConvertToBase64, bool AContentPrefix);
    static QByteArray DecryptFromFile(const QString& AFilename, const QByteArray& APassword,
                                      bool AConvertFromBase64, bool AContentPrefix);
};

} // namespace tw

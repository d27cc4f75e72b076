#pragma once
// Text encodings of users' files: the byte forms the program reads and
// writes, with their byte-order marks. "ANSI" is one configurable 8-bit
// legacy code page (never UTF-8), chosen from the locale unless set, so that
// the "read it again as ANSI" fallback for broken UTF-8 always succeeds:
// every byte of an 8-bit code page decodes to one character.
#include "platform/rtl/Exception.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace tw {

// Bytes that are not valid in the encoding.
RTL_DECLARE_EXCEPTION(EEncodingError, rtl::Exception);

class TEncoding {
public:
    enum class Kind { Ansi, Ascii, Utf7, Utf8, Utf16LE, Utf16BE };

    Kind kind() const { return m_kind; }
    // The code page number: the ANSI code page's own (1252, 1251 ...),
    // 20127 ASCII, 65000 UTF-7, 65001 UTF-8, 1200 UTF-16 LE, 1201 UTF-16 BE.
    int CodePage() const;
    QString EncodingName() const;
    // The byte-order mark; empty for the 8-bit encodings and UTF-7.
    QByteArray GetPreamble() const;
    // Characters the encoding lacks become "?".
    QByteArray GetBytes(const QString& text) const;
    // Throws EEncodingError for a malformed UTF-8 sequence; the others never
    // fail (ASCII turns bytes above 127 into "?", a last odd byte of UTF-16
    // is dropped).
    QString GetString(const QByteArray& bytes) const;

    static const TEncoding& ANSI();
    static const TEncoding& ASCII();
    static const TEncoding& UTF7();
    static const TEncoding& UTF8();
    static const TEncoding& Unicode(); // UTF-16 little endian
    static const TEncoding& BigEndianUnicode();

    // The encoding whose mark begins the bytes (UTF-8, UTF-16 LE, UTF-16 BE)
    // with the mark's length; nullptr when there is none.
    static const TEncoding* DetectBOM(const QByteArray& bytes, int* preambleLength = nullptr);

    TEncoding(const TEncoding&) = delete;
    TEncoding& operator=(const TEncoding&) = delete;

private:
    explicit TEncoding(Kind kind) : m_kind(kind) {}
    Kind m_kind;
};

// The message of a decoding error, as the platform words it.
extern const QString kNoMappingMessage;

// ---- the ANSI code page --------------------------------------------------

// The ANSI code page in use ("windows-1252" ...) and its number.
QString AnsiCodePageName();
int AnsiCodePage();
// Chooses the ANSI code page by name ("windows-1251", "cp1251", "1251",
// "iso-8859-5", "koi8-r" ...). False, and nothing changes, for an unknown
// name or one that is not an 8-bit code page (UTF-8 included).
bool SetAnsiCodePage(const QString& name);
// The code page the locale suggests (LC_ALL, LC_CTYPE, LANG): windows-1251
// for Cyrillic languages, windows-1250 for Central European ones and so on,
// windows-1252 otherwise. TW_ANSI_CODEPAGE, when set to a valid name, wins.
QString DefaultAnsiCodePageName();
// The names SetAnsiCodePage accepts in their canonical form.
QStringList KnownAnsiCodePages();

} // namespace tw

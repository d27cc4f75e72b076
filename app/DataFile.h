#pragma once
// The program's data file: named binary records (templates, images, help
// pages) grouped in sections, each record scrambled with one fixed key. The
// program opens it for reading; the writing operations build such files
// (tools/datapack packs the templates folder with them at build time).
//
// Layout: no file header; records to the end of the file, each a 152-byte
// header (signature 274, section and record name as 36 UTF-16 units each,
// data size; little-endian) followed by its data. Header and data are
// scrambled apart: byte 0 stays, byte k is combined with the key's
// character (k - 1) mod 29.
#include "platform/rtl/Exception.h"
#include "platform/rtl/StringList.h"

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QIODevice>
#include <QString>

#include <cstdint>

namespace tw {

RTL_DECLARE_EXCEPTION(EInvalidOperation, rtl::Exception);
RTL_DECLARE_EXCEPTION(ERangeError, rtl::Exception);

// The scramble key shared by the program and the packer (29 characters).
extern const QString kDataFileCodeKey;

class TDataFile {
public:
    static constexpr std::int32_t kSignature = 274;
    static constexpr int kHeaderSize = 152;
    static constexpr int kNameUnits = 36;

    // Opens the file for reading (others may read and write it meanwhile),
    // or with `create` makes it anew for reading and writing. A missing file
    // without `create` raises EInvalidOperation "File <name> not found.".
    TDataFile(const QString& fileName, bool create);
    ~TDataFile();
    TDataFile(const TDataFile&) = delete;
    TDataFile& operator=(const TDataFile&) = delete;

    const QString& FileName() const { return FFileName; }
    const QString& CodeKey() const { return FCodeKey; }
    void SetCodeKey(const QString& key) { FCodeKey = key; }
    // The number of records.
    int SectionCount();

    // Names compare without regard to the case of A to Z; a header with
    // another signature raises EInvalidOperation "Invalid file format.".
    bool SectionExists(const QString& section);
    // An empty ident matches any record of the section.
    bool ValueExists(const QString& section, const QString& ident);
    // Each section name once, in file order.
    void GetSectionNames(rtl::StringList& list);
    void GetValueNames(const QString& section, rtl::StringList& list);

    // The record's size, -1 when missing; at most `bufSize` bytes are copied.
    std::int32_t ReadData(const QString& section, const QString& ident, void* buf, std::int32_t bufSize);
    // The record's bytes; `found` tells a missing record from an empty one.
    QByteArray ReadBytes(const QString& section, const QString& ident, bool* found = nullptr);
    // Replaces the buffer's content with the record and rewinds it; -1 (the
    // buffer untouched) when missing.
    std::int32_t ReadStream(const QString& section, const QString& ident, QBuffer& stream);
    QString ReadString(const QString& section, const QString& ident, const QString& defaultValue);
    std::int32_t ReadInteger(const QString& section, const QString& ident, std::int32_t defaultValue);
    double ReadDouble(const QString& section, const QString& ident, double defaultValue);
    double ReadExtended(const QString& section, const QString& ident, double defaultValue);
    double ReadDateTime(const QString& section, const QString& ident, double defaultValue);
    bool ReadBoolean(const QString& section, const QString& ident, bool defaultValue);
    // Clears the list; loads it when the record exists (a byte-order mark
    // selects the encoding, else UTF-8, else the ANSI code page).
    void ReadStrings(const QString& section, const QString& ident, rtl::StringList& list);

    // Each write replaces a record of the same names, which then stands at
    // the end of the file. Names longer than 36 units raise EInvalidOperation.
    std::int32_t WriteData(const QString& section, const QString& ident, const void* buf, std::int32_t count);
    std::int32_t WriteBytes(const QString& section, const QString& ident, const QByteArray& bytes);
    // The stream's whole content; its position is kept.
    std::int32_t WriteStream(const QString& section, const QString& ident, QIODevice& stream);
    void WriteString(const QString& section, const QString& ident, const QString& value);
    void WriteInteger(const QString& section, const QString& ident, std::int32_t value);
    void WriteDouble(const QString& section, const QString& ident, double value);
    void WriteExtended(const QString& section, const QString& ident, double value);
    void WriteDateTime(const QString& section, const QString& ident, double value);
    void WriteBoolean(const QString& section, const QString& ident, bool value);
    // The lines, each ending with CR LF, as UTF-8.
    void WriteStrings(const QString& section, const QString& ident, const rtl::StringList& list);

    // Removes the first matching record / every record of the section.
    void Delete(const QString& section, const QString& ident);
    void DeleteSection(const QString& section);

    // Scrambling of one block (its own inverse).
    static void Scramble(QByteArray& block, const QString& key);

private:
    struct Header {
        std::int32_t signature = 0;
        QString section;
        QString ident;
        std::int32_t size = 0;
        qint64 position = 0; // of the header
    };
    // Reads the header at the file's position; false at the end (fewer than 152 bytes left).
    bool readHeader(Header& h);
    // Positions the file at the data of the first match.
    bool find(const QString& section, const QString& ident, Header* found = nullptr);
    QByteArray readDataBlock(const Header& h);
    QByteArray makeHeader(const QString& section, const QString& ident, std::int32_t size) const;
    void checkWritable();

    QFile FFile;
    QString FFileName;
    QString FCodeKey;
};

// The program's data file: beside the program under the program's name with
// the extension ".DTF", else "tarnwell.DTF" in the program's data folder
// (share/tarnwell next to the program folder's parent, where the build and
// the installation put it).
QString ProgramDataFileName();

// Base64 of the text's UTF-8 bytes in lines of 76 characters joined by CR LF,
// and back (line breaks skipped).
QString Base64EncodeText(const QString& input);
QString Base64DecodeText(const QString& input);

} // namespace tw

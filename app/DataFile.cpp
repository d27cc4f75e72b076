#include "app/DataFile.h"

#include "app/ProductInfo.h"
#include "common/TextFileInfo.h"
#include "platform/files/TextFiles.h"

#include <QFileInfo>
#include <QtEndian>

#include <cstring>
#include <limits>

namespace tw {

const QString kDataFileCodeKey = QStringLiteral("Tarnwell data file record key");
static_assert(sizeof("Tarnwell data file record key") - 1 == 29);

namespace {

const QString kInvalidFormat = QStringLiteral("Invalid file format.");

bool sameName(const QString& a, const QString& b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        char16_t x = a.at(i).unicode(), y = b.at(i).unicode();
        if (x >= 'a' && x <= 'z')
            x -= 32;
        if (y >= 'a' && y <= 'z')
            y -= 32;
        if (x != y)
            return false;
    }
    return true;
}

QString nameAt(const char* p)
{
    QString s;
    for (int i = 0; i < TDataFile::kNameUnits; ++i) {
        const char16_t c = qFromLittleEndian<quint16>(p + 2 * i);
        if (c == 0)
            break;
        s += QChar(c);
    }
    return s;
}

void putName(char* p, const QString& name)
{
    for (qsizetype i = 0; i < name.size(); ++i)
        qToLittleEndian<quint16>(name.at(i).unicode(), p + 2 * i);
}

void checkName(const QString& name)
{
    if (name.size() > TDataFile::kNameUnits)
        throw EInvalidOperation(QStringLiteral("Name longer than %1 characters: %2").arg(TDataFile::kNameUnits).arg(name));
}

template <class T>
QByteArray leBytes(T v)
{
    QByteArray b(sizeof(T), '\0');
    qToLittleEndian(v, b.data());
    return b;
}

} // namespace

TDataFile::TDataFile(const QString& fileName, bool create) : FFileName(fileName)
{
    if (!create && !QFileInfo::exists(fileName))
        throw EInvalidOperation(QStringLiteral("File ") + fileName + QStringLiteral(" not found."));
    FFile.setFileName(fileName);
    const bool ok = create ? FFile.open(QIODevice::ReadWrite | QIODevice::Truncate) : FFile.open(QIODevice::ReadOnly);
    if (!ok)
        throw EFOpenError(QStringLiteral("Cannot open file \"%1\". %2").arg(fileName, FFile.errorString()), 0);
    FCodeKey = kDataFileCodeKey;
}

TDataFile::~TDataFile() = default;

void TDataFile::Scramble(QByteArray& block, const QString& key)
{
    const qsizetype len = key.size();
    if (len == 0)
        return;
    char* p = block.data();
    for (qsizetype k = 1; k < block.size(); ++k)
        p[k] = char(uchar(p[k]) ^ uchar(key.at((k - 1) % len).unicode() & 0xFF));
}

bool TDataFile::readHeader(Header& h)
{
    h.position = FFile.pos();
    if (FFile.size() - h.position < kHeaderSize)
        return false;
    QByteArray b = FFile.read(kHeaderSize);
    if (b.size() < kHeaderSize)
        return false;
    Scramble(b, FCodeKey);
    h.signature = qFromLittleEndian<qint32>(b.constData());
    if (h.signature != kSignature)
        throw EInvalidOperation(kInvalidFormat);
    h.section = nameAt(b.constData() + 4);
    h.ident = nameAt(b.constData() + 76);
    h.size = qFromLittleEndian<qint32>(b.constData() + 148);
    // A size that points outside the file means the file is damaged.
    if (h.size < 0 || h.size > FFile.size() - FFile.pos())
        throw EInvalidOperation(kInvalidFormat);
    return true;
}

bool TDataFile::find(const QString& section, const QString& ident, Header* found)
{
    FFile.seek(0);
    Header h;
    while (readHeader(h)) {
        if (sameName(h.section, section) && (ident.isEmpty() || sameName(h.ident, ident))) {
            if (found)
                *found = h;
            return true;
        }
        FFile.seek(FFile.pos() + h.size);
    }
    return false;
}

QByteArray TDataFile::readDataBlock(const Header& h)
{
    FFile.seek(h.position + kHeaderSize);
    QByteArray data = FFile.read(h.size);
    if (data.size() != h.size)
        throw EInvalidOperation(kInvalidFormat);
    Scramble(data, FCodeKey);
    return data;
}

int TDataFile::SectionCount()
{
    FFile.seek(0);
    int n = 0;
    Header h;
    while (readHeader(h)) {
        ++n;
        FFile.seek(FFile.pos() + h.size);
    }
    return n;
}

bool TDataFile::SectionExists(const QString& section) { return find(section, QString()); }

bool TDataFile::ValueExists(const QString& section, const QString& ident) { return find(section, ident); }

void TDataFile::GetSectionNames(rtl::StringList& list)
{
    list.clear();
    FFile.seek(0);
    Header h;
    QStringList seen;
    while (readHeader(h)) {
        bool known = false;
        for (const QString& s : seen)
            known = known || sameName(s, h.section);
        if (!known) {
            seen << h.section;
            list.add(h.section);
        }
        FFile.seek(FFile.pos() + h.size);
    }
}

void TDataFile::GetValueNames(const QString& section, rtl::StringList& list)
{
    list.clear();
    FFile.seek(0);
    Header h;
    while (readHeader(h)) {
        if (sameName(h.section, section))
            list.add(h.ident);
        FFile.seek(FFile.pos() + h.size);
    }
}

QByteArray TDataFile::ReadBytes(const QString& section, const QString& ident, bool* found)
{
    Header h;
    const bool f = find(section, ident, &h);
    if (found)
        *found = f;
    return f ? readDataBlock(h) : QByteArray();
}

std::int32_t TDataFile::ReadData(const QString& section, const QString& ident, void* buf, std::int32_t bufSize)
{
    bool found = false;
    const QByteArray data = ReadBytes(section, ident, &found);
    if (!found)
        return -1;
    if (buf && bufSize > 0)
        std::memcpy(buf, data.constData(), size_t(std::min<qsizetype>(bufSize, data.size())));
    return std::int32_t(data.size());
}

std::int32_t TDataFile::ReadStream(const QString& section, const QString& ident, QBuffer& stream)
{
    bool found = false;
    const QByteArray data = ReadBytes(section, ident, &found);
    if (!found)
        return -1;
    const bool wasOpen = stream.isOpen();
    if (wasOpen)
        stream.close();
    stream.setData(data);
    stream.open(QIODevice::ReadWrite);
    stream.seek(0);
    return std::int32_t(data.size());
}

QString TDataFile::ReadString(const QString& section, const QString& ident, const QString& defaultValue)
{
    bool found = false;
    const QByteArray data = ReadBytes(section, ident, &found);
    if (!found)
        return defaultValue;
    QString s;
    for (qsizetype i = 0; i + 1 < data.size(); i += 2) {
        const char16_t c = qFromLittleEndian<quint16>(data.constData() + i);
        if (c == 0)
            break;
        s += QChar(c);
    }
    return s;
}

std::int32_t TDataFile::ReadInteger(const QString& section, const QString& ident, std::int32_t defaultValue)
{
    const QByteArray data = ReadBytes(section, ident);
    return data.size() < 4 ? defaultValue : qFromLittleEndian<qint32>(data.constData());
}

double TDataFile::ReadDouble(const QString& section, const QString& ident, double defaultValue)
{
    const QByteArray data = ReadBytes(section, ident);
    if (data.size() < 8)
        return defaultValue;
    const quint64 bits = qFromLittleEndian<quint64>(data.constData());
    double v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

double TDataFile::ReadExtended(const QString& section, const QString& ident, double defaultValue)
{
    return ReadDouble(section, ident, defaultValue);
}

double TDataFile::ReadDateTime(const QString& section, const QString& ident, double defaultValue)
{
    return ReadDouble(section, ident, defaultValue);
}

bool TDataFile::ReadBoolean(const QString& section, const QString& ident, bool defaultValue)
{
    const QByteArray data = ReadBytes(section, ident);
    return data.isEmpty() ? defaultValue : data.at(0) != 0;
}

void TDataFile::ReadStrings(const QString& section, const QString& ident, rtl::StringList& list)
{
    list.clear();
    bool found = false;
    const QByteArray data = ReadBytes(section, ident, &found);
    if (found)
        list.setText(DecodeSystemText(data));
}

void TDataFile::checkWritable()
{
    if (!FFile.isWritable())
        throw EStreamError(QStringLiteral("Stream write error"));
}

QByteArray TDataFile::makeHeader(const QString& section, const QString& ident, std::int32_t size) const
{
    QByteArray h(kHeaderSize, '\0');
    qToLittleEndian<qint32>(kSignature, h.data());
    putName(h.data() + 4, section);
    putName(h.data() + 76, ident);
    qToLittleEndian<qint32>(size, h.data() + 148);
    return h;
}

std::int32_t TDataFile::WriteData(const QString& section, const QString& ident, const void* buf, std::int32_t count)
{
    checkWritable();
    checkName(section);
    checkName(ident);
    if (count < 0)
        count = 0;
    Delete(section, ident);
    if (FFile.size() + kHeaderSize + qint64(count) > std::numeric_limits<qint32>::max())
        throw ERangeError(QStringLiteral("Range check error"));
    FFile.seek(FFile.size());
    QByteArray header = makeHeader(section, ident, count);
    Scramble(header, FCodeKey);
    QByteArray data(static_cast<const char*>(buf), count);
    Scramble(data, FCodeKey);
    if (FFile.write(header) != header.size() || FFile.write(data) != data.size())
        throw EStreamError(QStringLiteral("Stream write error"));
    FFile.flush();
    return count;
}

std::int32_t TDataFile::WriteBytes(const QString& section, const QString& ident, const QByteArray& bytes)
{
    if (bytes.size() > std::numeric_limits<qint32>::max())
        throw ERangeError(QStringLiteral("Range check error"));
    return WriteData(section, ident, bytes.constData(), std::int32_t(bytes.size()));
}

std::int32_t TDataFile::WriteStream(const QString& section, const QString& ident, QIODevice& stream)
{
    const qint64 pos = stream.pos();
    stream.seek(0);
    const QByteArray all = stream.readAll();
    stream.seek(pos);
    return WriteBytes(section, ident, all);
}

void TDataFile::WriteString(const QString& section, const QString& ident, const QString& value)
{
    QByteArray b(int(value.size() + 1) * 2, '\0');
    putName(b.data(), value); // the units, then the terminating zero unit
    WriteBytes(section, ident, b);
}

void TDataFile::WriteInteger(const QString& section, const QString& ident, std::int32_t value)
{
    WriteBytes(section, ident, leBytes<qint32>(value));
}

void TDataFile::WriteDouble(const QString& section, const QString& ident, double value)
{
    quint64 bits;
    std::memcpy(&bits, &value, sizeof bits);
    WriteBytes(section, ident, leBytes<quint64>(bits));
}

void TDataFile::WriteExtended(const QString& section, const QString& ident, double value)
{
    WriteDouble(section, ident, value);
}

void TDataFile::WriteDateTime(const QString& section, const QString& ident, double value)
{
    WriteDouble(section, ident, value);
}

void TDataFile::WriteBoolean(const QString& section, const QString& ident, bool value)
{
    WriteBytes(section, ident, QByteArray(1, value ? '\1' : '\0'));
}

void TDataFile::WriteStrings(const QString& section, const QString& ident, const rtl::StringList& list)
{
    QString text;
    for (int i = 0; i < list.count(); ++i)
        text += list[i] + QStringLiteral("\r\n");
    WriteBytes(section, ident, text.toUtf8());
}

void TDataFile::Delete(const QString& section, const QString& ident)
{
    Header h;
    if (!find(section, ident, &h))
        return;
    checkWritable();
    const qint64 after = h.position + kHeaderSize + h.size;
    FFile.seek(after);
    const QByteArray rest = FFile.readAll();
    FFile.seek(h.position);
    if (FFile.write(rest) != rest.size())
        throw EStreamError(QStringLiteral("Stream write error"));
    FFile.flush();
    FFile.resize(FFile.size() - kHeaderSize - h.size);
}

void TDataFile::DeleteSection(const QString& section)
{
    while (find(section, QString()))
        Delete(section, QString());
}

QString ProgramDataFileName()
{
    const QString exe = ExeFilePath();
    const QFileInfo fi(exe);
    const QString beside = fi.absolutePath() + QLatin1Char('/') + fi.completeBaseName() + QStringLiteral(".DTF");
    if (QFileInfo::exists(beside))
        return beside;
    const QString named = FindProgramDataFile(QStringLiteral("tarnwell.DTF"));
    return QFileInfo::exists(named) ? named : beside;
}

QString Base64EncodeText(const QString& input)
{
    const QByteArray b64 = input.toUtf8().toBase64();
    QString out;
    for (qsizetype i = 0; i < b64.size(); i += 76) {
        if (i > 0)
            out += QStringLiteral("\r\n");
        out += QString::fromLatin1(b64.mid(i, 76));
    }
    return out;
}

QString Base64DecodeText(const QString& input)
{
    QByteArray b = input.toLatin1();
    b.replace('\r', QByteArray()).replace('\n', QByteArray());
    return QString::fromUtf8(QByteArray::fromBase64(b));
}

} // namespace tw

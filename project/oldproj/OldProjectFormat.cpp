#include "project/oldproj/OldProjectFormat.h"

#include "project/model/SQLItem.h"

#include <QFile>
#include <QDir>
#include <QFileInfo>
#include <QtEndian>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace tw {

const char* const kOldProjectSignature1 = "ZARUVADOVUZEV35";
const char* const kOldProjectSignature2 = "TARNWELL_VER_50";

namespace {

QByteArray readExactly(QIODevice& s, qint64 n, const char* what)
{
    QByteArray b = s.read(n);
    if (b.size() != n)
        throw EOldProjectReadError(QStringLiteral("Stream read error (%1)").arg(QLatin1String(what)));
    return b;
}

quint32 readU32(QIODevice& s, const char* what)
{
    const QByteArray b = readExactly(s, 4, what);
    return qFromLittleEndian<quint32>(b.constData());
}

QString readUtf16(QIODevice& s)
{
    const quint32 len = readU32(s, "text length");
    if (len > 1u << 20)
        throw EOldProjectReadError(QStringLiteral("Stream read error (text length %1)").arg(len));
    const QByteArray b = readExactly(s, qint64(len) * 2, "text");
    QString t(int(len), Qt::Uninitialized);
    for (quint32 i = 0; i < len; ++i)
        t[int(i)] = QChar(qFromLittleEndian<quint16>(b.constData() + 2 * i));
    return t;
}

void writeU32(QByteArray& out, quint32 v)
{
    char b[4];
    qToLittleEndian(v, b);
    out.append(b, 4);
}

void writeUtf16(QByteArray& out, const QString& t)
{
    writeU32(out, quint32(t.size()));
    for (QChar c : t) {
        char b[2];
        qToLittleEndian(quint16(c.unicode()), b);
        out.append(b, 2);
    }
}

template <class T> T get(const QByteArray& b, int off)
{
    if (off + int(sizeof(T)) > b.size())
        return T(0);
    T v;
    std::memcpy(&v, b.constData() + off, sizeof(T));
    return qFromLittleEndian(v);
}

template <class T> void put(QByteArray& b, int off, T v)
{
    if (off + int(sizeof(T)) > b.size())
        return;
    T le = qToLittleEndian(v);
    std::memcpy(b.data() + off, &le, sizeof(T));
}

double getDouble(const QByteArray& b, int off)
{
    const quint64 bits = get<quint64>(b, off);
    double d;
    std::memcpy(&d, &bits, 8);
    return d;
}

void putDouble(QByteArray& b, int off, double d)
{
    quint64 bits;
    std::memcpy(&bits, &d, 8);
    put<quint64>(b, off, bits);
}

} // namespace

int TSQLItemDataRecord::SizeForVersion(quint32 version)
{
    return version == 0 ? 38 : version == 1 ? 46 : 70;
}

void TSQLItemDataRecord::Decode(const QByteArray& b)
{
    *this = TSQLItemDataRecord();
    aFileName = get<quint64>(b, 0);
    aFileState = get<quint8>(b, 8);
    aItemType = get<quint8>(b, 9);
    FFileSelStart = get<qint32>(b, 10);
    FFileSelLength = get<qint32>(b, 14);
    FSpare1 = get<qint32>(b, 18);
    FSpare2 = get<qint32>(b, 22);
    FSpare3 = get<qint32>(b, 26);
    FSpare4 = get<qint32>(b, 30);
    FSpare5 = get<qint32>(b, 34);
    FSpare6 = b.size() >= 46 ? getDouble(b, 38) : 0;
    FSpare7 = b.size() >= 54 ? getDouble(b, 46) : 0;
    FSpare8 = b.size() >= 62 ? getDouble(b, 54) : 0;
    FSpare9 = get<quint8>(b, 62);
    FSpare10 = get<quint8>(b, 63);
    FSpare11 = get<quint8>(b, 64);
    FSpare12 = get<quint8>(b, 65);
    FSpare19 = get<qint32>(b, 66);
}

QByteArray TSQLItemDataRecord::Encode(quint32 version) const
{
    QByteArray b(SizeForVersion(version), '\0');
    put<quint64>(b, 0, aFileName);
    put<quint8>(b, 8, aFileState);
    put<quint8>(b, 9, aItemType);
    put<qint32>(b, 10, FFileSelStart);
    put<qint32>(b, 14, FFileSelLength);
    put<qint32>(b, 18, FSpare1);
    put<qint32>(b, 22, FSpare2);
    put<qint32>(b, 26, FSpare3);
    put<qint32>(b, 30, FSpare4);
    put<qint32>(b, 34, FSpare5);
    if (b.size() >= 46)
        putDouble(b, 38, FSpare6);
    if (b.size() >= 70) {
        putDouble(b, 46, FSpare7);
        putDouble(b, 54, FSpare8);
        put<quint8>(b, 62, FSpare9);
        put<quint8>(b, 63, FSpare10);
        put<quint8>(b, 64, FSpare11);
        put<quint8>(b, 65, FSpare12);
        put<qint32>(b, 66, FSpare19);
    }
    return b;
}

void ReadOldItemRecord(TOldProjectItemData& item, TSQLItemDataRecord& record, quint32 version, QIODevice& stream)
{
    record.Decode(readExactly(stream, TSQLItemDataRecord::SizeForVersion(version), "item record"));
    // The file name is a reference only; the caller sets it from the caption.
    item.ItemType = record.aItemType;
    item.FileState = record.aFileState;
    item.Control1 = record.FSpare1;
    item.OldVerInfo = record.FSpare2;
    item.CodeID = record.FSpare3;
    item.FolderCount = record.FSpare4;
    item.FileCount = record.FSpare5;
    item.LastAnalyzed = record.FSpare6;
    item.LastModified = record.FSpare7;
    item.Created = record.FSpare8;
}

QString OldScriptFileName(const QString& caption)
{
    const int dot = caption.lastIndexOf(QLatin1Char('.'));
    return (dot > 0 ? caption.left(dot) : caption) + QStringLiteral(".txt");
}

QList<TOldTreeItem> ReadTreeSection(QIODevice& stream)
{
    const quint32 count = readU32(stream, "tree item count");
    QList<TOldTreeItem> items;
    QList<int> lastAtLevel; // index of the latest item per level
    for (quint32 i = 0; i < count; ++i) {
        TOldTreeItem it;
        it.Level = int(readU32(stream, "tree item level"));
        if (it.Level > lastAtLevel.size())
            throw EOldProjectReadError(QStringLiteral("Stream read error (tree item %1 has no parent)").arg(i));
        it.Caption = readUtf16(stream);
        const quint32 cols = readU32(stream, "column count");
        if (cols > 1024)
            throw EOldProjectReadError(QStringLiteral("Stream read error (column count %1)").arg(cols));
        for (quint32 c = 0; c < cols; ++c)
            it.Columns << readUtf16(stream);
        it.Expanded = readExactly(stream, 1, "expanded flag").at(0) != 0;
        const int idx = items.size();
        if (it.Level > 0) {
            it.Parent = lastAtLevel.at(it.Level - 1);
            items[it.Parent].Children << idx;
        }
        lastAtLevel.resize(it.Level);
        lastAtLevel << idx;
        items << it;
    }
    return items;
}

QByteArray WriteTreeSection(const QList<TOldTreeItem>& items)
{
    QByteArray out;
    writeU32(out, quint32(items.size()));
    for (const TOldTreeItem& it : items) {
        writeU32(out, quint32(it.Level));
        writeUtf16(out, it.Caption);
        writeU32(out, quint32(it.Columns.size()));
        for (const QString& c : it.Columns)
            writeUtf16(out, c);
        out.append(char(it.Expanded ? 1 : 0));
    }
    return out;
}

void TMySQLTreeOld::LoadFromStreamOld(QIODevice& s)
{
    readExactly(s, 256 + 256 + 1, "header");
    FSpare1 = readU32(s, "version");
    FSpare2 = readU32(s, "project id");
    TreeItemCount = readU32(s, "item count");
    readExactly(s, 8, "header");
}

struct TOldProjectFile::Impl {
    QFile file;
};

TOldProjectFile::TOldProjectFile(const QString& path) : d(new Impl)
{
    d->file.setFileName(path);
    if (!d->file.open(QIODevice::ReadOnly)) {
        const QString why = d->file.errorString();
        delete d;
        throw rtl::EFileError(QStringLiteral("Cannot open file \"%1\". %2").arg(path, why));
    }
    // Exclusive sharing: an advisory lock that other readers of the file respect.
    if (::flock(d->file.handle(), LOCK_EX | LOCK_NB) != 0) {
        delete d;
        throw rtl::EFileError(QStringLiteral("Cannot open file \"%1\". The file is in use.").arg(path));
    }
}

TOldProjectFile::~TOldProjectFile()
{
    ::flock(d->file.handle(), LOCK_UN);
    delete d;
}

QIODevice& TOldProjectFile::Stream()
{
    return d->file;
}

bool TOldProjectFile::Recognise()
{
    if (d->file.size() <= kOldSignatureSize)
        return false;
    const QByteArray sig = d->file.read(kOldSignatureSize);
    return sig == QByteArray(kOldProjectSignature1) || sig == QByteArray(kOldProjectSignature2);
}

quint32 CountOldProjectItems(const QString& folder, const QString& fileName)
{
    TOldProjectFile f(QFileInfo(QDir(folder), fileName).filePath());
    if (!f.Recognise())
        return 0;
    TMySQLTreeOld project(folder, fileName);
    project.LoadFromStreamOld(f.Stream());
    if (project.FSpare1 > 2)
        return 0;
    if (project.TreeItemCount != 0)
        return project.TreeItemCount;
    return quint32(ReadTreeSection(f.Stream()).size());
}

void RecountOldProjectItems(QList<TOldTreeItem>& items)
{
    // Children follow their parents in list order: walk backwards.
    for (int i = items.size() - 1; i >= 0; --i) {
        int folders = 0, files = 0;
        for (int c : items[i].Children) {
            const TOldTreeItem& ch = items[c];
            const auto t = ch.HasData ? TSQLItemType(ch.Data.ItemType) : itFolder;
            if (IsContainerTypeValue(t))
                ++folders;
            else if (IsFileTypeValue(t))
                ++files;
            folders += ch.Data.FolderCount;
            files += ch.Data.FileCount;
        }
        items[i].Data.FolderCount = folders;
        items[i].Data.FileCount = files;
    }
}

bool LoadOldProject(TMySQLTreeOld& project)
{
    TOldProjectFile f(QFileInfo(QDir(project.Folder()), project.FileName()).filePath());
    if (!f.Recognise())
        return false;
    project.LoadFromStreamOld(f.Stream());
    if (project.FSpare1 > 2)
        return false;
    project.Items = ReadTreeSection(f.Stream());
    int largest = 0;
    TSQLItemDataRecord rec;
    for (TOldTreeItem& it : project.Items) {
        if (it.Parent < 0)
            continue;
        it.HasData = true;
        ReadOldItemRecord(it.Data, rec, project.FSpare1, f.Stream());
        it.Data.FileName = OldScriptFileName(it.Caption);
        largest = qMax(largest, it.Data.CodeID);
    }
    for (TOldTreeItem& it : project.Items)
        if (it.HasData && it.Data.CodeID == 0)
            it.Data.CodeID = ++largest;
    RecountOldProjectItems(project.Items);
    return true;
}

} // namespace tw

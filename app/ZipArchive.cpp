#include "app/ZipArchive.h"

#include "platform/files/TextFiles.h"

#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <zip.h>

namespace tw {

namespace {

[[noreturn]] void raise(const QString& message) { throw ESevenZipException(message); }

[[noreturn]] void raiseZip(zip_t* z, const QString& what)
{
    raise(what + QStringLiteral(": ") + QString::fromUtf8(zip_strerror(z)));
}

QString normalized(const QString& path)
{
    QString p = path;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return p;
}

bool startsWithFolder(const QString& path, const QString& folder)
{
    return !folder.isEmpty() && path.startsWith(folder, Qt::CaseInsensitive);
}

void checkIndex(TZipArchiveReader& reader, qint64 index)
{
    const qint64 count = reader.ItemCount();
    if (index < 0 || index >= count)
        raise(QStringLiteral("Index out of range (%1).  Must be >= 0 and < %2").arg(index).arg(count));
}

void makeFolder(const QString& folder)
{
    if (!QDir().mkpath(folder))
        raise(QStringLiteral("Cannot create AFolder:\r") + folder);
}

void writeItem(TZipArchiveReader& reader, quint32 index, const QString& target)
{
    QFile out(target);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        raise(QStringLiteral("Cannot create file \"%1\". %2").arg(target, out.errorString()));
    reader.ExtractItem(index, out);
}

} // namespace

// ---- reader -----------------------------------------------------------------

TZipArchiveReader::TZipArchiveReader() = default;

TZipArchiveReader::~TZipArchiveReader() { Close(); }

void TZipArchiveReader::OpenFile(const QString& fileName)
{
    Close();
    int err = 0;
    m_zip = zip_open(QFile::encodeName(fileName).constData(), ZIP_RDONLY, &err);
    if (!m_zip) {
        zip_error_t e;
        zip_error_init_with_code(&e, err);
        const QString reason = QString::fromUtf8(zip_error_strerror(&e));
        zip_error_fini(&e);
        raise(QStringLiteral("Cannot open archive \"%1\": %2").arg(fileName, reason));
    }
}

void TZipArchiveReader::Close()
{
    if (m_zip) {
        zip_discard(m_zip);
        m_zip = nullptr;
    }
}

void TZipArchiveReader::SetPassword(const QString& password)
{
    if (m_zip)
        zip_set_default_password(m_zip, password.isEmpty() ? nullptr : password.toUtf8().constData());
}

quint32 TZipArchiveReader::ItemCount() const
{
    if (!m_zip)
        return 0;
    const zip_int64_t n = zip_get_num_entries(m_zip, 0);
    return n < 0 ? 0 : quint32(n);
}

QString TZipArchiveReader::ItemPath(quint32 index) const
{
    const char* name = m_zip ? zip_get_name(m_zip, index, ZIP_FL_ENC_GUESS) : nullptr;
    return name ? QString::fromUtf8(name) : QString();
}

quint32 TZipArchiveReader::ItemAttributes(quint32 index) const
{
    zip_uint8_t opsys = 0;
    zip_uint32_t attributes = 0;
    if (!m_zip || zip_file_get_external_attributes(m_zip, index, 0, &opsys, &attributes) != 0)
        return 0;
    return attributes;
}

bool TZipArchiveReader::ItemIsLink(quint32 index) const
{
    zip_uint8_t opsys = 0;
    zip_uint32_t attributes = 0;
    if (!m_zip || zip_file_get_external_attributes(m_zip, index, 0, &opsys, &attributes) != 0)
        return false;
    // The Unix mode sits in the upper half.
    return opsys == ZIP_OPSYS_UNIX && ((attributes >> 16) & 0170000) == 0120000;
}

bool TZipArchiveReader::ItemIsFolder(quint32 index) const
{
    const QString p = ItemPath(index);
    return p.endsWith(QLatin1Char('/')) || p.endsWith(QLatin1Char('\\'));
}

void TZipArchiveReader::ExtractItem(quint32 index, QIODevice& stream) const
{
    if (!m_zip)
        raise(QStringLiteral("The archive is not open"));
    zip_file_t* f = zip_fopen_index(m_zip, index, 0);
    if (!f)
        raiseZip(m_zip, QStringLiteral("Cannot extract \"%1\"").arg(ItemPath(index)));
    char buf[65536];
    for (;;) {
        const zip_int64_t n = zip_fread(f, buf, sizeof buf);
        if (n < 0) {
            const QString reason = QString::fromUtf8(zip_file_strerror(f));
            zip_fclose(f);
            raise(QStringLiteral("Cannot extract \"%1\": %2").arg(ItemPath(index), reason));
        }
        if (n == 0)
            break;
        if (stream.write(buf, n) != n) {
            zip_fclose(f);
            raise(QStringLiteral("Cannot write \"%1\": %2").arg(ItemPath(index), stream.errorString()));
        }
    }
    zip_fclose(f);
}

QByteArray TZipArchiveReader::ExtractItem(quint32 index) const
{
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    ExtractItem(index, buffer);
    return data;
}

// ---- writer --------------------------------------------------------------------

TZipArchiveWriter::TZipArchiveWriter() = default;
TZipArchiveWriter::~TZipArchiveWriter() = default;

void TZipArchiveWriter::SetPassword(const QString& password) { m_password = password; }

void TZipArchiveWriter::AddFile(const QString& fileName, const QString& entryName)
{
    m_entries.append(Entry{fileName, normalized(entryName)});
}

void TZipArchiveWriter::AddFiles(const QString& folder, const QString& mask, bool recursive, const QString& prefix)
{
    const QString base = QDir(folder).absolutePath();
    QStringList filters;
    if (!mask.isEmpty() && mask != QLatin1String("*.*") && mask != QLatin1String("*"))
        filters << mask;
    QDirIterator it(base, filters, QDir::Files | QDir::Hidden | QDir::NoSymLinks,
                    recursive ? QDirIterator::Subdirectories : QDirIterator::NoIteratorFlags);
    QString p = normalized(prefix);
    if (!p.isEmpty() && !p.endsWith(QLatin1Char('/')))
        p += QLatin1Char('/');
    QStringList files;
    while (it.hasNext())
        files << it.next();
    files.sort(); // the same folder gives the same archive
    for (const QString& file : files)
        AddFile(file, p + file.mid(base.size() + 1));
}

void TZipArchiveWriter::SaveToFile(const QString& archiveFile, bool update, const std::function<void(double)>& progress)
{
    (void)update; // an existing archive is always extended
    int err = 0;
    zip_t* z = zip_open(QFile::encodeName(archiveFile).constData(), ZIP_CREATE, &err);
    if (!z) {
        zip_error_t e;
        zip_error_init_with_code(&e, err);
        const QString reason = QString::fromUtf8(zip_error_strerror(&e));
        zip_error_fini(&e);
        raise(QStringLiteral("Cannot open archive \"%1\": %2").arg(archiveFile, reason));
    }
    const QByteArray password = m_password.toUtf8();
    for (const Entry& e : m_entries) {
        zip_source_t* src = zip_source_file(z, QFile::encodeName(e.fileName).constData(), 0, -1);
        if (!src) {
            const QString reason = QString::fromUtf8(zip_strerror(z));
            zip_discard(z);
            raise(QStringLiteral("Cannot add \"%1\": %2").arg(e.fileName, reason));
        }
        const zip_int64_t idx = zip_file_add(z, e.entryName.toUtf8().constData(), src, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
        if (idx < 0) {
            zip_source_free(src);
            const QString reason = QString::fromUtf8(zip_strerror(z));
            zip_discard(z);
            raise(QStringLiteral("Cannot add \"%1\": %2").arg(e.entryName, reason));
        }
        if (!password.isEmpty() && zip_file_set_encryption(z, zip_uint64_t(idx), ZIP_EM_AES_256, password.constData()) != 0) {
            const QString reason = QString::fromUtf8(zip_strerror(z));
            zip_discard(z);
            raise(QStringLiteral("Cannot encrypt \"%1\": %2").arg(e.entryName, reason));
        }
    }
    struct State {
        const std::function<void(double)>* fn;
    } state{&progress};
    if (progress)
        zip_register_progress_callback_with_state(
            z, 0.01, [](zip_t*, double p, void* ud) { (*static_cast<State*>(ud)->fn)(p); }, nullptr, &state);
    // libzip writes a temporary file beside the archive and renames it.
    if (zip_close(z) != 0) {
        const QString reason = QString::fromUtf8(zip_strerror(z));
        zip_discard(z);
        raise(QStringLiteral("Cannot write archive \"%1\": %2").arg(archiveFile, reason));
    }
    m_entries.clear();
}

std::unique_ptr<TZipArchiveReader> CreateZipArchiveReader() { return std::make_unique<TZipArchiveReader>(); }

std::unique_ptr<TZipArchiveWriter> CreateZipArchiveWriter() { return std::make_unique<TZipArchiveWriter>(); }

// ---- routines -------------------------------------------------------------------------

void AddFileToArchive(TZipArchiveWriter& writer, const QString& fileName, bool relative, const QString& baseFolder)
{
    QString entry;
    if (!relative)
        entry = QFileInfo(fileName).fileName();
    else if (startsWithFolder(fileName, baseFolder))
        entry = fileName.mid(baseFolder.size());
    else
        entry = fileName;
    writer.AddFile(fileName, entry);
}

void AddFolderToArchive(TZipArchiveWriter& writer, const QString& folder, const QString& mask, bool recursive,
                        bool relative, const QString& baseFolder)
{
    QString prefix;
    if (relative)
        prefix = startsWithFolder(folder, baseFolder) ? folder.mid(baseFolder.size()) : folder;
    writer.AddFiles(folder, mask, recursive, prefix);
}

void CompressFileToArchive(const QString& archiveFile, const QString& fileName, const QString& entryName, bool update)
{
    TZipArchiveWriter writer;
    writer.AddFile(fileName, entryName);
    writer.SaveToFile(archiveFile, update);
}

void SaveArchive(TZipArchiveWriter& writer, const QString& archiveFile, bool update,
                 const std::function<void(double)>& progress)
{
    writer.SaveToFile(archiveFile, update, progress);
}

void ListArchiveItems(TZipArchiveReader& reader, QList<TSevenZipFileInfo>& list, bool skipFolders)
{
    list.clear();
    const quint32 n = reader.ItemCount();
    for (quint32 i = 0; i < n; ++i) {
        TSevenZipFileInfo info;
        info.Index = i;
        info.Path = reader.ItemPath(i);
        info.Attributes = reader.ItemAttributes(i);
        info.IsFolder = reader.ItemIsFolder(i);
        if (skipFolders && info.IsFolder)
            continue;
        list.append(info);
    }
}

void ListArchiveFileNames(TZipArchiveReader& reader, rtl::StringList& list)
{
    list.clear();
    const quint32 n = reader.ItemCount();
    for (quint32 i = 0; i < n; ++i)
        if (!reader.ItemIsFolder(i))
            list.add(reader.ItemPath(i));
}

quint32 FindArchiveItem(TZipArchiveReader& reader, const QString& name)
{
    const QString wanted = normalized(name);
    const quint32 n = reader.ItemCount();
    for (quint32 i = 0; i < n; ++i)
        if (!reader.ItemIsFolder(i) && normalized(reader.ItemPath(i)).compare(wanted, Qt::CaseInsensitive) == 0)
            return i;
    raise(QStringLiteral("The specified file was not found\r") + name);
}

bool ArchiveContainsFile(TZipArchiveReader& reader, const QString& name)
{
    try {
        FindArchiveItem(reader, name);
        return true;
    } catch (const ESevenZipException&) {
        return false;
    }
}

bool IsSafeArchivePath(const QString& path)
{
    const QString p = normalized(path);
    if (p.isEmpty() || p.startsWith(QLatin1Char('/')) || p.contains(QChar(0)))
        return false;
    if (p.size() >= 2 && p.at(1) == QLatin1Char(':'))
        return false; // a drive
    for (const QString& part : p.split(QLatin1Char('/')))
        if (part == QLatin1String(".."))
            return false;
    return true;
}

namespace {

[[noreturn]] void raiseOutside(const QString& path, const QString& baseFolder)
{
    raise(QStringLiteral("The item \"%1\" would be written outside the folder \"%2\"").arg(path, baseFolder));
}

void refuseLink(TZipArchiveReader& reader, quint32 index)
{
    if (reader.ItemIsLink(index))
        raise(QStringLiteral("The item \"%1\" is a symbolic link; links are not extracted").arg(reader.ItemPath(index)));
}

// The target of an item below the real base folder; every part of the way
// that exists already is resolved, so that no link leads out of the folder.
// Creates nothing.
QString checkedTarget(TZipArchiveReader& reader, quint32 index, const QString& base, const QString& baseFolder)
{
    const QString path = reader.ItemPath(index);
    if (!IsSafeArchivePath(path))
        raiseOutside(path, baseFolder);
    refuseLink(reader, index);
    QString at = base;
    const QStringList parts = normalized(path).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (int i = 0; i < parts.size(); ++i) {
        at += QLatin1Char('/') + parts.at(i);
        const QFileInfo fi(at);
        if (!fi.exists() && !fi.isSymLink())
            break; // nothing below exists yet
        const QString real = fi.canonicalFilePath();
        // The file itself is never written through a link.
        if (fi.isSymLink() && i == parts.size() - 1)
            raiseOutside(path, baseFolder);
        if (real.isEmpty() || (real != base && !real.startsWith(base + QLatin1Char('/'))))
            raiseOutside(path, baseFolder);
    }
    return base + QLatin1Char('/') + parts.join(QLatin1Char('/'));
}

QString realBase(const QString& baseFolder)
{
    makeFolder(baseFolder);
    return QFileInfo(baseFolder).canonicalFilePath();
}

} // namespace

void ExtractArchiveItem(TZipArchiveReader& reader, qint64 index, const QString& targetFile)
{
    checkIndex(reader, index);
    if (targetFile.isEmpty())
        raise(QStringLiteral("No target folder for \"%1\"").arg(reader.ItemPath(quint32(index))));
    refuseLink(reader, quint32(index));
    makeFolder(QFileInfo(targetFile).absolutePath());
    writeItem(reader, quint32(index), targetFile);
}

QString ExtractArchiveItemToFolder(TZipArchiveReader& reader, qint64 index, const QString& baseFolder)
{
    checkIndex(reader, index);
    const QString path = reader.ItemPath(quint32(index));
    if (baseFolder.isEmpty())
        raise(QStringLiteral("No target folder for \"%1\"").arg(path));
    if (!IsSafeArchivePath(path))
        raiseOutside(path, baseFolder);
    const QString base = realBase(baseFolder);
    const QString target = checkedTarget(reader, quint32(index), base, baseFolder);
    makeFolder(QFileInfo(target).absolutePath());
    writeItem(reader, quint32(index), target);
    return target;
}

void ExtractAllArchiveItems(TZipArchiveReader& reader, const QString& baseFolder)
{
    const quint32 n = reader.ItemCount();
    if (n == 0)
        return;
    if (baseFolder.isEmpty())
        raise(QStringLiteral("No target folder for the archive"));
    // Every item is checked before the first one is written.
    for (quint32 i = 0; i < n; ++i)
        if (!reader.ItemIsFolder(i) && !IsSafeArchivePath(reader.ItemPath(i)))
            raiseOutside(reader.ItemPath(i), baseFolder);
    const QString base = realBase(baseFolder);
    for (quint32 i = 0; i < n; ++i)
        if (!reader.ItemIsFolder(i))
            checkedTarget(reader, i, base, baseFolder);
    for (quint32 i = 0; i < n; ++i)
        if (!reader.ItemIsFolder(i))
            ExtractArchiveItemToFolder(reader, i, baseFolder);
}

void ExtractArchiveItemToStream(TZipArchiveReader& reader, const QString& name, QIODevice& stream)
{
    reader.ExtractItem(FindArchiveItem(reader, name), stream);
}

QString ExtractArchiveItemToString(TZipArchiveReader& reader, const QString& name)
{
    return DecodeSystemText(reader.ExtractItem(FindArchiveItem(reader, name)));
}

QString ReadFileFromZip(const QString& zipFile, const QString& name)
{
    TZipArchiveReader reader;
    reader.OpenFile(zipFile);
    return ExtractArchiveItemToString(reader, name); // the reader closes with its end
}

} // namespace tw

#pragma once
// Zip archives (libzip): archive readers and writers with the program's
// rules for entry names, listing, finding an item by name, and extraction to
// a file, a stream or a string.
//
// Extraction never leaves the folder it is given: an item whose path is
// absolute or climbs with ".." is refused, and so is a path that would pass
// through a symbolic link out of that folder.
#include "platform/rtl/Exception.h"
#include "platform/rtl/StringList.h"

#include <QByteArray>
#include <QIODevice>
#include <QList>
#include <QString>

#include <functional>
#include <memory>

typedef struct zip zip_t;

namespace tw {

RTL_DECLARE_EXCEPTION(ESevenZipException, rtl::Exception);

struct TSevenZipFileInfo {
    quint32 Index = 0;
    QString Path;
    quint32 Attributes = 0; // the external attribute bits as stored in the archive
    bool IsFolder = false;
};

class TZipArchiveReader {
public:
    TZipArchiveReader();
    ~TZipArchiveReader();
    TZipArchiveReader(const TZipArchiveReader&) = delete;
    TZipArchiveReader& operator=(const TZipArchiveReader&) = delete;

    // Raises ESevenZipException for a missing or damaged archive.
    void OpenFile(const QString& fileName);
    void Close();
    bool IsOpen() const { return m_zip != nullptr; }
    void SetPassword(const QString& password);

    quint32 ItemCount() const;
    QString ItemPath(quint32 index) const;
    quint32 ItemAttributes(quint32 index) const;
    bool ItemIsFolder(quint32 index) const;
    // A symbolic link stored by a Unix archiver.
    bool ItemIsLink(quint32 index) const;
    // Writes the item's bytes into the stream; raises on a library error.
    void ExtractItem(quint32 index, QIODevice& stream) const;
    QByteArray ExtractItem(quint32 index) const;

private:
    zip_t* m_zip = nullptr;
};

class TZipArchiveWriter {
public:
    TZipArchiveWriter();
    ~TZipArchiveWriter();

    void SetPassword(const QString& password);
    const QString& Password() const { return m_password; }
    // Adds one file under the entry name (taken at save time).
    void AddFile(const QString& fileName, const QString& entryName);
    // The folder's files matching the mask ("*.*" and "*" take every file),
    // sub-folders too when recursive, under the entry-name prefix.
    void AddFiles(const QString& folder, const QString& mask, bool recursive, const QString& prefix);
    // Saves into the archive file; an existing archive keeps its items and
    // gets the added ones (an item of the same name is replaced).
    void SaveToFile(const QString& archiveFile, bool update, const std::function<void(double)>& progress = {});

    struct Entry {
        QString fileName;
        QString entryName;
    };
    const QList<Entry>& Entries() const { return m_entries; }

private:
    QList<Entry> m_entries;
    QString m_password;
};

std::unique_ptr<TZipArchiveReader> CreateZipArchiveReader();
std::unique_ptr<TZipArchiveWriter> CreateZipArchiveWriter();

// Entry name: without `relative` the file's name alone; with it, the part
// after the base folder when the file lies in it (letter case ignored),
// otherwise the full name as given.
void AddFileToArchive(TZipArchiveWriter& writer, const QString& fileName, bool relative, const QString& baseFolder);
void AddFolderToArchive(TZipArchiveWriter& writer, const QString& folder, const QString& mask, bool recursive,
                        bool relative, const QString& baseFolder);
void CompressFileToArchive(const QString& archiveFile, const QString& fileName, const QString& entryName, bool update);
void SaveArchive(TZipArchiveWriter& writer, const QString& archiveFile, bool update,
                 const std::function<void(double)>& progress = {});

void ListArchiveItems(TZipArchiveReader& reader, QList<TSevenZipFileInfo>& list, bool skipFolders);
void ListArchiveFileNames(TZipArchiveReader& reader, rtl::StringList& list);
// The first item that is not a folder whose path equals the name (letter
// case ignored, "/" and "\" alike); raises "The specified file was not found".
quint32 FindArchiveItem(TZipArchiveReader& reader, const QString& name);
bool ArchiveContainsFile(TZipArchiveReader& reader, const QString& name);

// Extracts the item into the target file, creating its folder. The index is
// checked first ("Index out of range (%d).  Must be >= 0 and < %d"). An empty
// target is refused: extraction by the item's own path needs a folder
// (ExtractArchiveItemToFolder).
void ExtractArchiveItem(TZipArchiveReader& reader, qint64 index, const QString& targetFile);
// Extracts the item under its own path below the folder; returns the file written.
QString ExtractArchiveItemToFolder(TZipArchiveReader& reader, qint64 index, const QString& baseFolder);
// Every item that is not a folder, below the folder.
void ExtractAllArchiveItems(TZipArchiveReader& reader, const QString& baseFolder);
void ExtractArchiveItemToStream(TZipArchiveReader& reader, const QString& name, QIODevice& stream);
// The item's text: a byte-order mark, else UTF-8, else the ANSI code page.
QString ExtractArchiveItemToString(TZipArchiveReader& reader, const QString& name);
QString ReadFileFromZip(const QString& zipFile, const QString& name);

// An item path that stays below a folder: relative, without "..", not empty.
bool IsSafeArchivePath(const QString& path);

} // namespace tw

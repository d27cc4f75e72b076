#pragma once
// Project files of versions 4.3 and older: one stream file (".twp" or ".kst")
// in the old projects folder beside a work folder of the same base name. The
// program only reads them, to convert them into new projects. The layout of
// the tree section is our own; see TreeSectionLayout.md beside this file.
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exception.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>

class QIODevice;

namespace tw {

RTL_DECLARE_EXCEPTION(EOldProjectReadError, rtl::Exception);

// The two signatures of the first 15 bytes.
extern const char* const kOldProjectSignature1; // "ZARUVADOVUZEV35"
extern const char* const kOldProjectSignature2; // "TARNWELL_VER_50"
constexpr int kOldSignatureSize = 15;
constexpr int kOldTreeSectionOffset = 548;

// TSQLItemDataRecord, 70 bytes in full; fields beyond a shorter record are 0.
struct TSQLItemDataRecord {
    quint64 aFileName = 0; // a reference to text kept elsewhere, never an address
    quint8 aFileState = 0;
    quint8 aItemType = 0;
    qint32 FFileSelStart = 0;
    qint32 FFileSelLength = 0;
    qint32 FSpare1 = 0; // Control1
    qint32 FSpare2 = 0; // OldVerInfo; bits 8..15: the script has versions
    qint32 FSpare3 = 0; // CodeID
    qint32 FSpare4 = 0; // FolderCount
    qint32 FSpare5 = 0; // FileCount
    double FSpare6 = 0; // LastAnalyzed
    double FSpare7 = 0; // LastModified
    double FSpare8 = 0; // Created
    quint8 FSpare9 = 0, FSpare10 = 0, FSpare11 = 0, FSpare12 = 0;
    qint32 FSpare19 = 0;

    // 38 for version 0, 46 for version 1, 70 for any other value.
    static int SizeForVersion(quint32 version);
    void Decode(const QByteArray& bytes); // bytes of one record, 38/46/70 long
    QByteArray Encode(quint32 version) const;
};

// The project item data taken from a record (what TSQLItem receives).
struct TOldProjectItemData {
    QString FileName;       // caption-derived script name (see below)
    int ItemType = 1;       // TSQLItemType ordinal
    int FileState = 0;
    int Control1 = 0;
    int OldVerInfo = 0;
    int CodeID = 0;
    int FolderCount = 0;
    int FileCount = 0;
    rtl::TDateTime LastAnalyzed = 0;
    rtl::TDateTime LastModified = 0;
    rtl::TDateTime Created = 0;
    bool HasVersions() const { return (OldVerInfo & 0xFF00) != 0; }
};

// One item of the tree section.
struct TOldTreeItem {
    int Level = 0;
    QString Caption;
    QStringList Columns;
    bool Expanded = false;
    int Parent = -1;          // index in the list; -1 for a top-level item
    QList<int> Children;      // indexes, in order
    bool HasData = false;     // items with a parent carry a record
    TOldProjectItemData Data;
};

// Reads ReadOldItemRecord's fields into the item data.
void ReadOldItemRecord(TOldProjectItemData& item, TSQLItemDataRecord& record, quint32 version, QIODevice& stream);

// The script file name the old work folder uses for an item: the record holds
// only a reference, so the caption with its extension set to ".txt" stands in.
QString OldScriptFileName(const QString& caption);

// The tree section: our own layout (TreeSectionLayout.md).
QList<TOldTreeItem> ReadTreeSection(QIODevice& stream);
QByteArray WriteTreeSection(const QList<TOldTreeItem>& items);

// The old-format project object: header fields and the loaded items.
class TMySQLTreeOld {
public:
    TMySQLTreeOld(const QString& oldFolder, const QString& fileName) : FFolder(oldFolder), FFileName(fileName) {}

    quint32 FSpare1 = 0;       // format version
    quint32 FSpare2 = 0;       // project id in the old database
    quint32 TreeItemCount = 0; // the header's item count

    // Reads the header from offset 15 and leaves the stream at the tree section.
    void LoadFromStreamOld(QIODevice& stream);

    QList<TOldTreeItem> Items; // list order
    QString Folder() const { return FFolder; }
    QString FileName() const { return FFileName; }

private:
    QString FFolder;
    QString FFileName;
};

// An old project file opened for reading under an exclusive advisory lock.
// Open failures raise rtl::EFileError.
class TOldProjectFile {
public:
    explicit TOldProjectFile(const QString& path);
    ~TOldProjectFile();
    TOldProjectFile(const TOldProjectFile&) = delete;
    TOldProjectFile& operator=(const TOldProjectFile&) = delete;
    QIODevice& Stream();
    // Longer than 15 bytes and one of the signatures; the stream then stands at 15.
    bool Recognise();

private:
    struct Impl;
    Impl* d;
};

// The number of items of an old project file; 0 when it is no readable one.
quint32 CountOldProjectItems(const QString& folder, const QString& fileName);

// Loads the project: false (nothing loaded) for an unrecognised file or a
// version above 2. Items with a parent get their record; code ids of 0 are
// numbered above the largest one, in list order; the folder and file counts
// are recomputed from the sub-items.
bool LoadOldProject(TMySQLTreeOld& project);

// Recomputes FolderCount and FileCount of every item from its sub-items.
void RecountOldProjectItems(QList<TOldTreeItem>& items);

} // namespace tw

#pragma once
// INI-file operations (sections of named keys with text values) over an XML
// file with root "xmlini". Section names, key names and values each sit in a
// CDATA section after XML escaping, so any text survives. Every write and
// every removal saves the file at once.
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StringList.h"

#include <QIODevice>
#include <QString>

#include <libxml/tree.h>

namespace tw {

class TXMLIni {
public:
    // Throws rtl::EFileError for a file that exists but cannot be read.
    explicit TXMLIni(const QString& fileName);
    // Saves a file that did not exist at creation; a failure there is only
    // logged, so call Save() first where it must be seen.
    ~TXMLIni();
    TXMLIni(const TXMLIni&) = delete;
    TXMLIni& operator=(const TXMLIni&) = delete;

    bool Backup() const { return FBackup; }
    void SetBackup(bool v) { FBackup = v; }
    QString Version() const { return QString(); }
    const QString& FileName() const { return FFileName; }

    // Writes the file when it did not exist at creation (after the ".bak"
    // copy when Backup is set). Throws rtl::EFileError.
    void Save();

    QString ReadString(const QString& section, const QString& key, const QString& defaultValue);
    void WriteString(const QString& section, const QString& key, const QString& value);
    // Text that does not convert throws rtl::EConvertError.
    int ReadInteger(const QString& section, const QString& key, int defaultValue);
    void WriteInteger(const QString& section, const QString& key, int value);
    bool ReadBool(const QString& section, const QString& key, bool defaultValue);
    void WriteBool(const QString& section, const QString& key, bool value);
    double ReadFloat(const QString& section, const QString& key, double defaultValue);
    void WriteFloat(const QString& section, const QString& key, double value);
    rtl::TDateTime ReadDate(const QString& section, const QString& key, rtl::TDateTime defaultValue);
    void WriteDate(const QString& section, const QString& key, rtl::TDateTime value);
    rtl::TDateTime ReadDateTime(const QString& section, const QString& key, rtl::TDateTime defaultValue);
    void WriteDateTime(const QString& section, const QString& key, rtl::TDateTime value);
    rtl::TDateTime ReadTime(const QString& section, const QString& key, rtl::TDateTime defaultValue);
    void WriteTime(const QString& section, const QString& key, rtl::TDateTime value);
    // The bytes go in at the stream's position, which is kept; the result is
    // the stream's size less that position (0 for an empty value).
    int ReadBinaryStream(const QString& section, const QString& key, QIODevice& value);
    // The bytes from the stream's position to its end, as hexadecimal text.
    void WriteBinaryStream(const QString& section, const QString& key, QIODevice& value);

    xmlNodePtr AddSection(const QString& section);
    void ReadSection(const QString& section, rtl::StringList* list);
    void ReadSections(rtl::StringList* list);
    void EraseSection(const QString& section);
    // Removes one key and saves; a missing key changes nothing.
    void DeleteKey(const QString& section, const QString& key);
    bool SectionExists(const QString& section);
    bool ValueExist(const QString& section, const QString& key);
    void UpdateFile() {}

    xmlDocPtr XMLDoc() const { return FXMLDoc; }

private:
    xmlNodePtr findSection(const QString& section);
    xmlNodePtr findKey(const QString& section, const QString& key);
    xmlNodePtr newNamed(xmlNodePtr parent, const char* element, const QString& name);
    void saveDocument();

    QString FFileName;
    bool FModified = false;
    xmlDocPtr FXMLDoc = nullptr;
    bool FBackup = false;
    xmlNodePtr FCurSectionNode = nullptr;
    QString FCurSection;
    bool FHaveCurSection = false;
};

} // namespace tw

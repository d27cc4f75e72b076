#pragma once
// The program's INI file: the whole file in memory, offered in the shape of
// the registry accessor (a current key opened and closed, reads and writes by
// value name alone), so registry key paths and value names move into INI
// files one to one: the key "\Software\Tarnwell\Pref" is the section of that
// very name. CR LF inside string values is stored as U+0006 U+0005; a file
// can be kept as one Base64 block. Names compare without regard to case.
#include "platform/registry/Registry.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StringList.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace tw {

// Runs `action`; on any error tries again after 50 ms, 50 attempts in all,
// then the last error propagates.
void RetryFileAction(const std::function<void()>& action);
// Pause between attempts (tests shorten it).
void SetRetryFileActionDelayMs(int ms);

class TQkIniFile {
public:
    // Loads the file (missing: empty); throws rtl::EFileError when it cannot
    // be read after the retries.
    explicit TQkIniFile(const QString& fileName, bool crypted = false);
    // Writes the file unless Close() did; an error there is only logged.
    ~TQkIniFile();
    TQkIniFile(const TQkIniFile&) = delete;
    TQkIniFile& operator=(const TQkIniFile&) = delete;

    // Writes the whole file (unless suppressed); throws rtl::EFileError.
    void UpdateFile();
    // UpdateFile now, with its error; the destructor then writes nothing,
    // whether or not this write succeeded.
    void Close();

    const QString& FileName() const { return m_fileName; }
    reg::HKEY RootKey() const { return FRootKey; }
    void SetRootKey(reg::HKEY key) { FRootKey = key; }
    bool Replace1310() const { return FReplace1310; }
    void SetReplace1310(bool v) { FReplace1310 = v; }
    bool Crypted() const { return FCrypted; }
    bool NotNeedUpdate() const { return FNotNeedUpdate; }
    void SetNotNeedUpdate(bool v) { FNotNeedUpdate = v; }
    const QString& CurrentKey() const { return FKey; }

    bool OpenKey(const QString& key, bool canCreate);
    bool OpenKeyReadOnly(const QString& key) { return OpenKey(key, false); }
    void CloseKey() { FKey.clear(); }

    // By value name, on the current key.
    bool ValueExists(const QString& name) const { return ValueExists(FKey, name); }
    QString ReadString(const QString& name) const { return ReadString(FKey, name, QString()); }
    void WriteString(const QString& name, const QString& value) { WriteString(FKey, name, value); }
    void ReadStrings(const QString& name, rtl::StringList* strings) const { ReadStrings(FKey, name, QString(), strings); }
    int ReadInteger(const QString& name) const { return ReadInteger(FKey, name, 0); }
    void WriteInteger(const QString& name, int value) { WriteInteger(FKey, name, value); }
    bool ReadBool(const QString& name) const { return ReadBool(FKey, name, false); }
    void WriteBool(const QString& name, bool value) { WriteBool(FKey, name, value); }
    rtl::TDateTime ReadDate(const QString& name) const { return ReadDate(FKey, name, 0); }
    rtl::TDateTime ReadDateTime(const QString& name) const { return ReadDateTime(FKey, name, 0); }
    rtl::TDateTime ReadTime(const QString& name) const { return ReadTime(FKey, name, 0); }
    void WriteDate(const QString& name, rtl::TDateTime v) { WriteDate(FKey, name, v); }
    void WriteDateTime(const QString& name, rtl::TDateTime v) { WriteDateTime(FKey, name, v); }
    void WriteTime(const QString& name, rtl::TDateTime v) { WriteTime(FKey, name, v); }
    double ReadFloat(const QString& name) const { return ReadFloat(FKey, name, 0); }
    void WriteFloat(const QString& name, double v) { WriteFloat(FKey, name, v); }

    // By section and name; the current key stays as it is.
    bool ValueExists(const QString& section, const QString& ident) const;
    QString ReadString(const QString& section, const QString& ident, const QString& defaultValue) const;
    void WriteString(const QString& section, const QString& ident, const QString& value);
    void ReadStrings(const QString& section, const QString& ident, const QString& defaultValue,
                     rtl::StringList* strings) const;
    int ReadInteger(const QString& section, const QString& ident, int defaultValue) const;
    void WriteInteger(const QString& section, const QString& ident, int value);
    bool ReadBool(const QString& section, const QString& ident, bool defaultValue) const;
    void WriteBool(const QString& section, const QString& ident, bool value);
    rtl::TDateTime ReadDate(const QString& section, const QString& name, rtl::TDateTime defaultValue) const;
    rtl::TDateTime ReadDateTime(const QString& section, const QString& name, rtl::TDateTime defaultValue) const;
    rtl::TDateTime ReadTime(const QString& section, const QString& name, rtl::TDateTime defaultValue) const;
    void WriteDate(const QString& section, const QString& name, rtl::TDateTime value);
    void WriteDateTime(const QString& section, const QString& name, rtl::TDateTime value);
    void WriteTime(const QString& section, const QString& name, rtl::TDateTime value);
    double ReadFloat(const QString& section, const QString& name, double defaultValue) const;
    void WriteFloat(const QString& section, const QString& name, double value);

    // The first character that is neither a digit nor "-" becomes the
    // locale's decimal separator (an exponent mark stays).
    static QString NormalizeFloatText(const QString& text);

    // The in-memory INI underneath.
    bool SectionExists(const QString& section) const; // only with a value
    void ReadSection(const QString& section, rtl::StringList* names) const;
    void ReadSections(rtl::StringList* sections) const;
    void ReadSectionValues(const QString& section, rtl::StringList* lines) const;
    void EraseSection(const QString& section);
    void DeleteKey(const QString& section, const QString& ident);
    void Clear();
    // The whole file as lines; "[name]", its lines, one empty line a section.
    QStringList GetStrings() const;
    void SetStrings(const QStringList& lines);

private:
    enum class FileEncoding { Utf8, Utf8Bom, Utf16LE, Utf16BE, Ansi };
    struct Section {
        QString name;
        QStringList lines; // "name=value", or a line without "=" kept whole
    };

    const Section* section(const QString& name) const;
    Section* section(const QString& name);
    int lineIndex(const Section& s, const QString& ident) const;
    // The plain string pair, without line-break pairing.
    QString baseRead(const QString& section, const QString& ident, const QString& defaultValue) const;
    void baseWrite(const QString& section, const QString& ident, const QString& value);

    QString m_fileName;
    FileEncoding m_encoding = FileEncoding::Utf8;
    std::vector<Section> m_sections;
    bool m_closed = false;

    QString FKey;
    reg::HKEY FRootKey = reg::HKEY_CURRENT_USER;
    bool FCrypted = false;
    bool FNotNeedUpdate = false;
    bool FReplace1310 = true;
};

} // namespace tw

#pragma once
// Registry-like settings in one XML document: keys are nested elements under
// the root "options", values are leaf elements with a "type" attribute
// ("string", "chars", "bool", "int", "dbl"). The document states its kind in
// the root's "type"; the sealed form wraps the whole document with the two
// texts of the options password feature into one Base64 block.
#include "platform/rtl/Exception.h"

#include <QByteArray>
#include <QString>

#include <libxml/tree.h>

namespace tw {

using Exception = rtl::Exception;
// Raised for a value element of another kind than the operation expects.
RTL_DECLARE_EXCEPTION(EXMLRegistryTypeMismatch, Exception);
// Raised for names the XML document cannot take and paths it cannot evaluate.
RTL_DECLARE_EXCEPTION(EXMLDOMError, Exception);

enum class TEncOptFilePartID : quint8 {
    epidXML = 0,
    epidCRC = 1,
    epidUserPasswordHash = 2,
    epidPasswordResetCode = 3,
};

// The encoding of the texts inside the sealed form. The file itself is
// always written as UTF-8, the encoding its declaration names.
enum class TXMLFileEncoding { Ansi, Utf8 };

class TXMLRegistryFile {
public:
    TXMLRegistryFile();
    ~TXMLRegistryFile();
    TXMLRegistryFile(const TXMLRegistryFile&) = delete;
    TXMLRegistryFile& operator=(const TXMLRegistryFile&) = delete;

    xmlDocPtr XMLDoc() const { return FXMLDoc; }
    xmlNodePtr GetCurrentKeyElement() const { return FCurrentNode; }
    void SetCurrentKeyElement(xmlNodePtr element) { FCurrentNode = element; }
    const QString& FileName() const { return FFileName; }

    const QString& UserPasswordHash() const { return FUserPasswordHash; }
    void SetUserPasswordHash(const QString& v) { FUserPasswordHash = v; }
    const QString& PasswordResetCode() const { return FPasswordResetCode; }
    void SetPasswordResetCode(const QString& v) { FPasswordResetCode = v; }
    bool Encrypted() const { return FEncrypted; }
    void SetEncrypted(bool v) { FEncrypted = v; }
    TXMLFileEncoding Encoding() const { return FEncoding; }
    void SetEncoding(TXMLFileEncoding v) { FEncoding = v; }

    // True when the document is of kind `type` (or new); the root becomes the
    // current key. A file that cannot be read after five attempts throws
    // rtl::EFileError.
    bool LoadFromFile(const QString& fileName, const QString& type);
    bool LoadFromString(const QString& xmlSource, const QString& type);
    // Throws rtl::EFileError; the file name stays as it was then.
    void SaveToFile(const QString& fileName);
    void UpdateFile();
    // The document's text, formatted one element a line (what SaveToFile
    // writes before sealing).
    QString FormattedXML() const;

    static void PrepareXMLDocument(xmlDocPtr doc, const QString& type);

    bool OpenKey(const QString& key, bool allowCreate);
    xmlNodePtr CreateKey(const QString& key);
    void CloseKey() { FCurrentNode = nullptr; }
    bool KeyExists(const QString& key) const;
    void DeleteKey(const QString& key);

    bool ValueExists(const QString& name) const;
    bool DeleteValue(const QString& name);

    QString ReadString(const QString& name, const QString& defaultValue) const;
    QString ReadSimpleString(const QString& name, const QString& defaultValue) const;
    bool ReadBool(const QString& name, bool defaultValue) const;
    int ReadInteger(const QString& name, int defaultValue) const;
    double ReadFloat(const QString& name, double defaultValue) const;

    void WriteString(const QString& name, const QString& value);
    void WriteSimpleString(const QString& name, const QString& value);
    void WriteBool(const QString& name, bool value);
    void WriteInteger(const QString& name, int value);
    void WriteFloat(const QString& name, double value);

    static QString RemoveTrailingKeyDelimiter(const QString& key);
    QString MakeEncodedData(const QString& xml) const;
    QString WrapIntoEncryptedXML(const QString& encodedData) const;
    void ParseEncryptedData(const QString& encryptedXMLText, bool utf8);

    // Pause between load attempts (500 ms; tests shorten it).
    static void SetLoadRetryDelayMs(int ms);

private:
    xmlNodePtr findKey(const QString& key) const;
    xmlNodePtr findValue(const QString& name, const char* kind, bool create);
    xmlNodePtr lookupValue(const QString& name, const char* kind) const;
    void replaceDocument(xmlDocPtr doc);
    bool checkKind(const QString& type);

    xmlDocPtr FXMLDoc = nullptr;
    xmlNodePtr FCurrentNode = nullptr;
    QString FFileName;
    QString FUserPasswordHash;
    QString FPasswordResetCode;
    bool FEncrypted = false;
    TXMLFileEncoding FEncoding = TXMLFileEncoding::Ansi;
};

} // namespace tw

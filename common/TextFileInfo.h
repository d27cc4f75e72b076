#pragma once
// A user's text file as the user chose it: full name, encoding, byte-order
// mark and line breaks. It runs the program's open and save dialogs (behind
// the dialog classes below, which the user interface implements), loads a
// file with mark detection and an optional second reading in the ANSI code
// page, saves lines with the chosen encoding, mark and line break, and keeps
// its four values in the registry or in a binary stream.
#include "platform/files/TextEncoding.h"
#include "platform/registry/Registry.h"
#include "platform/rtl/StringList.h"

#include <QIODevice>
#include <QList>
#include <QString>

#include <cstdint>
#include <memory>

namespace tw {

inline const QString kITextFileInfoIID = QStringLiteral("{0F7A4919-A7C6-4CDA-A161-427BD826852E}");
inline const QString kTextFileDefaultsProviderIID = QStringLiteral("{43ABF51B-D0BA-4D09-AC52-93DF22284617}");

// ---- the file dialogs ------------------------------------------------------

struct TFileTypeItem {
    QString DisplayName;
    QString FileMask;
    bool operator==(const TFileTypeItem&) const = default;
};

// The program's file dialog: the fields are what the caller sets before
// Execute and reads after it.
class TKvrFileDialog {
public:
    virtual ~TKvrFileDialog() = default;
    QString DefaultExt;
    QList<TFileTypeItem> FileTypes;
    QString DefaultFolder;
    QString Title;    // empty: the dialog's own
    QString FileName; // without folder before Execute, the chosen full path after OK
    // True for OK.
    virtual bool Execute() = 0;
};

// The open dialog with its encoding selector.
class TKvrFileOpenDialog : public TKvrFileDialog {
public:
    bool EncodingVisible = true;
    QString EncodingCaption;
    std::int32_t EncodingIdent = 10;
};

// The save dialog with the encoding selector and the two check boxes.
class TKvrFileSaveDialog : public TKvrFileDialog {
public:
    QString EncodingCaption;
    std::int32_t EncodingIdent = 10;
    QString BOMCaption;
    bool BOMChecked = true;
    QString UnixCaption;
    bool UnixChecked = false;
};

// Fills the types from a filter text "name|mask|name|mask".
void FillFileTypesFromFilter(QList<TFileTypeItem>& types, const QString& filter);

// ---- defaults -------------------------------------------------------------------

// An optional source of defaults; none is registered in this system, so the
// fixed defaults (mark on, CR LF, ANSI) apply.
class ITextFileDefaultsProvider {
public:
    virtual ~ITextFileDefaultsProvider() = default;
    virtual std::int32_t OpenEncodingIdent() = 0;
    virtual bool DefaultWriteBOM() = 0;
    virtual bool DefaultUnixFormat() = 0;
    virtual std::int32_t DefaultEncodingIdent() = 0;
    virtual QString DefaultFolder() = 0;
    virtual QString DefaultExtension() = 0;
    virtual void StoreLastFolder(const QString& folder) = 0;
};
// Not owned; nullptr for none.
void SetTextFileDefaultsProvider(ITextFileDefaultsProvider* provider);
ITextFileDefaultsProvider* TextFileDefaultsProvider();

// The product's documents folder, the dialogs' last resort (installed by the
// application services; the user's documents folder until then).
void SetDocumentsFolderHook(QString (*fn)());

// The folder of the last file chosen in any of these dialogs during this run.
QString& LastTextFileFolder();
// The program-wide file types; nullptr outside the shared procedures' start and end.
QList<TFileTypeItem>* DefaultTextFileTypes();
void CreateDefaultTextFileTypes();
void FreeDefaultTextFileTypes();

// ---- loading ------------------------------------------------------------------------

struct TLoadTextFileParams {
    rtl::StringList* Strings = nullptr; // null: the file is only examined
    bool AlwaysCheckBOM = true;
    bool FriendlyEncodingError = false;
    bool TryAnsiOnEncodingError = false;
    struct TResultParams {
        bool EncodingError = false;
        const TEncoding* Encoding = nullptr; // the encoding the text was read in
    } ResultParams;
};
void InitLoadTextFileParams(TLoadTextFileParams& params);

// ---- the object -------------------------------------------------------------------------

class ITextFileInfo;
using ITextFileInfoPtr = std::shared_ptr<ITextFileInfo>;

class ITextFileInfo {
public:
    virtual ~ITextFileInfo() = default;
    virtual QString GetFileName() const = 0;
    virtual bool GetWriteBOM() const = 0;
    virtual bool GetUnixFormat() const = 0;
    virtual std::int32_t GetEncodingIdent() const = 0;
    virtual void SetFileName(const QString& value) = 0;
    virtual void SetWriteBOM(bool value) = 0;
    virtual void SetUnixFormat(bool value) = 0;
    virtual void SetEncodingIdent(std::int32_t value) = 0;
    virtual void Init(const QString& fileName, bool forOpen) = 0;
    virtual void Assign(const ITextFileInfoPtr& source) = 0;
    virtual bool SameAs(const ITextFileInfoPtr& another) const = 0;
    virtual ITextFileInfoPtr Clone() const = 0;
    virtual ITextFileInfoPtr NewFileName(const QString& value) = 0;
    virtual ITextFileInfoPtr NewWriteBOM(bool value) = 0;
    virtual ITextFileInfoPtr NewUnixFormat(bool value) = 0;
    virtual ITextFileInfoPtr NewEncodingIdent(std::int32_t value) = 0;
    virtual bool ExecuteOpenDialog(TKvrFileOpenDialog& dialog, bool showEncoding) = 0;
    virtual bool ExecuteSaveDialog(TKvrFileSaveDialog& dialog, bool saveLastPath) = 0;
    // Never null.
    virtual const TEncoding* GetEncoding() const = 0;
    virtual QString GetLineBreak() const = 0;
    virtual void SaveStringsToFile(const rtl::StringList& strings) = 0;
    virtual void TryLoadFile(TLoadTextFileParams& params) = 0;
    virtual void LoadStringsFromFile(rtl::StringList& strings, bool alwaysCheckBOM) = 0;
    virtual void WriteToRegistry(reg::Registry& registry, const QString& prefix, const QString& suffix) const = 0;
    virtual bool ReadFromRegistry(reg::Registry& registry, const QString& prefix, const QString& suffix) = 0;
    virtual void WriteToStream(QIODevice& stream) const = 0;
    virtual void ReadFromStream(QIODevice& stream) = 0;
};

class TTextFileInfo : public ITextFileInfo, public std::enable_shared_from_this<TTextFileInfo> {
public:
    static ITextFileInfoPtr CreateInstance(const QString& fileName, bool forOpen);
    static ITextFileInfoPtr CreateInstanceForOpen(const QString& fileName);
    // Two types: "Text file" (*.txt) and "Any file" (*.*), in the current language.
    static void SetTextFileTypes(TKvrFileDialog& dialog);

    QString GetFileName() const override { return FFileName; }
    bool GetWriteBOM() const override { return FWriteBOM; }
    bool GetUnixFormat() const override { return FUnixFormat; }
    std::int32_t GetEncodingIdent() const override { return FEncodingIdent; }
    void SetFileName(const QString& value) override { FFileName = value; }
    void SetWriteBOM(bool value) override { FWriteBOM = value; }
    void SetUnixFormat(bool value) override { FUnixFormat = value; }
    void SetEncodingIdent(std::int32_t value) override { FEncodingIdent = value; }
    void Init(const QString& fileName, bool forOpen) override;
    void Assign(const ITextFileInfoPtr& source) override;
    bool SameAs(const ITextFileInfoPtr& another) const override;
    ITextFileInfoPtr Clone() const override;
    ITextFileInfoPtr NewFileName(const QString& value) override;
    ITextFileInfoPtr NewWriteBOM(bool value) override;
    ITextFileInfoPtr NewUnixFormat(bool value) override;
    ITextFileInfoPtr NewEncodingIdent(std::int32_t value) override;
    bool ExecuteOpenDialog(TKvrFileOpenDialog& dialog, bool showEncoding) override;
    bool ExecuteSaveDialog(TKvrFileSaveDialog& dialog, bool saveLastPath) override;
    const TEncoding* GetEncoding() const override;
    QString GetLineBreak() const override;
    void SaveStringsToFile(const rtl::StringList& strings) override;
    void TryLoadFile(TLoadTextFileParams& params) override;
    void LoadStringsFromFile(rtl::StringList& strings, bool alwaysCheckBOM) override;
    void WriteToRegistry(reg::Registry& registry, const QString& prefix, const QString& suffix) const override;
    bool ReadFromRegistry(reg::Registry& registry, const QString& prefix, const QString& suffix) override;
    void WriteToStream(QIODevice& stream) const override;
    void ReadFromStream(QIODevice& stream) override;

    bool SaveLastPath() const { return FSaveLastPath; }

protected:
    TTextFileInfo() = default;
    // The dialog run both dialogs share; a descendant may replace it.
    virtual bool ExecuteFileDialog(TKvrFileDialog& dialog);

private:
    ITextFileInfoPtr self();
    QString FFileName;
    bool FWriteBOM = true;
    bool FUnixFormat = false;
    std::int32_t FEncodingIdent = 10;
    bool FSaveLastPath = true;
};

// ---- stream text routines (a null encoding is ANSI) -----------------------------------------

// Raised when a stream ends early or refuses a write.
RTL_DECLARE_EXCEPTION(EStreamError, rtl::Exception);

void WriteStreamText(QIODevice& stream, const QString& text, const TEncoding* encoding);
QString ReadStreamText(QIODevice& stream, qint64 byteCount, const TEncoding* encoding);
void WriteStreamTextWithLength(QIODevice& stream, const QString& text, const TEncoding* encoding);
QString ReadStreamTextWithLength(QIODevice& stream, const TEncoding* encoding);

} // namespace tw

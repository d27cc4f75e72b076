#include "common/TextFileInfo.h"

#include "common/AppErrors.h"
#include "common/Encodings.h"
#include "common/LangText.h"
#include "platform/files/TextFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QtEndian>

namespace tw {

namespace {

using TCodePage = TKvrEncoding::TCodePage;

ITextFileDefaultsProvider* g_provider = nullptr;
QString (*g_documentsFolder)() = nullptr;
QList<TFileTypeItem>* g_defaultTypes = nullptr;

const QString kStreamReadError = QStringLiteral("Stream read error");
const QString kStreamWriteError = QStringLiteral("Stream write error");
const QString kEncodingCaption = QStringLiteral("Encoding:\tКодирование:\t");

QString documentsFolder()
{
    if (g_documentsFolder)
        return g_documentsFolder();
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

QString directoryOf(const QString& fileName)
{
    if (fileName.isEmpty())
        return QString();
    const int slash = fileName.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : fileName.left(slash + 1);
}

QString namePartOf(const QString& fileName)
{
    const int slash = fileName.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? fileName : fileName.mid(slash + 1);
}

void readExactly(QIODevice& stream, char* out, qint64 n)
{
    if (n > 0 && stream.read(out, n) != n)
        throw EStreamError(kStreamReadError);
}

template <class T>
T readLE(QIODevice& stream)
{
    char buf[sizeof(T)];
    readExactly(stream, buf, sizeof(T));
    return qFromLittleEndian<T>(buf);
}

template <class T>
void appendLE(QByteArray& out, T value)
{
    char buf[sizeof(T)];
    qToLittleEndian(value, buf);
    out.append(buf, sizeof(T));
}

const TEncoding& orAnsi(const TEncoding* e) { return e ? *e : TEncoding::ANSI(); }

} // namespace

void FillFileTypesFromFilter(QList<TFileTypeItem>& types, const QString& filter)
{
    types.clear();
    const QStringList parts = filter.split(QLatin1Char('|'));
    for (int i = 0; i + 1 < parts.size(); i += 2)
        types.append(TFileTypeItem{parts[i], parts[i + 1]});
}

void SetTextFileDefaultsProvider(ITextFileDefaultsProvider* provider) { g_provider = provider; }

ITextFileDefaultsProvider* TextFileDefaultsProvider() { return g_provider; }

void SetDocumentsFolderHook(QString (*fn)()) { g_documentsFolder = fn; }

QString& LastTextFileFolder()
{
    static QString folder;
    return folder;
}

QList<TFileTypeItem>* DefaultTextFileTypes() { return g_defaultTypes; }

void CreateDefaultTextFileTypes()
{
    if (!g_defaultTypes)
        g_defaultTypes = new QList<TFileTypeItem>();
}

void FreeDefaultTextFileTypes()
{
    delete g_defaultTypes;
    g_defaultTypes = nullptr;
}

void InitLoadTextFileParams(TLoadTextFileParams& params) { params = TLoadTextFileParams(); }

// ---- TTextFileInfo -------------------------------------------------------------

namespace {
// Makes the object through its protected constructor.
struct MadeTextFileInfo : TTextFileInfo {
    MadeTextFileInfo() = default;
};
} // namespace

ITextFileInfoPtr TTextFileInfo::CreateInstance(const QString& fileName, bool forOpen)
{
    auto p = std::make_shared<MadeTextFileInfo>();
    p->FSaveLastPath = true;
    p->Init(fileName, forOpen);
    return p;
}

ITextFileInfoPtr TTextFileInfo::CreateInstanceForOpen(const QString& fileName) { return CreateInstance(fileName, true); }

void TTextFileInfo::SetTextFileTypes(TKvrFileDialog& dialog)
{
    QList<TFileTypeItem> types;
    QList<TFileTypeItem> part;
    FillFileTypesFromFilter(part, PickLangText(QStringLiteral("Text file|*.txt/Текстовый файл|*.txt/")));
    types += part;
    FillFileTypesFromFilter(part, PickLangText(QStringLiteral("Any file|*.*/Все файлы|*.*/")));
    types += part;
    dialog.FileTypes = types;
}

ITextFileInfoPtr TTextFileInfo::self() { return shared_from_this(); }

void TTextFileInfo::Init(const QString& fileName, bool forOpen)
{
    FFileName = fileName;
    FWriteBOM = true;
    FUnixFormat = false;
    FEncodingIdent = TCodePage::IdentANSI;
    if (ITextFileDefaultsProvider* p = g_provider) {
        FWriteBOM = p->DefaultWriteBOM();
        FUnixFormat = p->DefaultUnixFormat();
        FEncodingIdent = p->DefaultEncodingIdent();
        if (forOpen)
            FEncodingIdent = p->OpenEncodingIdent();
    }
}

void TTextFileInfo::Assign(const ITextFileInfoPtr& source)
{
    if (!source)
        return;
    FFileName = source->GetFileName();
    FWriteBOM = source->GetWriteBOM();
    FUnixFormat = source->GetUnixFormat();
    FEncodingIdent = source->GetEncodingIdent();
}

bool TTextFileInfo::SameAs(const ITextFileInfoPtr& another) const
{
    if (!another)
        return false;
    return FFileName == another->GetFileName() && FWriteBOM == another->GetWriteBOM()
           && FUnixFormat == another->GetUnixFormat() && FEncodingIdent == another->GetEncodingIdent();
}

ITextFileInfoPtr TTextFileInfo::Clone() const
{
    ITextFileInfoPtr c = CreateInstance(QString(), false);
    c->Assign(std::const_pointer_cast<TTextFileInfo>(shared_from_this()));
    return c;
}

ITextFileInfoPtr TTextFileInfo::NewFileName(const QString& value)
{
    FFileName = value;
    return self();
}

ITextFileInfoPtr TTextFileInfo::NewWriteBOM(bool value)
{
    FWriteBOM = value;
    return self();
}

ITextFileInfoPtr TTextFileInfo::NewUnixFormat(bool value)
{
    FUnixFormat = value;
    return self();
}

ITextFileInfoPtr TTextFileInfo::NewEncodingIdent(std::int32_t value)
{
    FEncodingIdent = value;
    return self();
}

bool TTextFileInfo::ExecuteFileDialog(TKvrFileDialog& dialog)
{
    ITextFileDefaultsProvider* p = g_provider;
    if (dialog.DefaultExt.isEmpty() && p)
        dialog.DefaultExt = p->DefaultExtension();
    if (dialog.FileTypes.isEmpty() && g_defaultTypes && !g_defaultTypes->isEmpty())
        dialog.FileTypes = *g_defaultTypes;
    QString folder = directoryOf(FFileName);
    if (folder.isEmpty())
        folder = dialog.DefaultFolder;
    if (folder.isEmpty() && p)
        folder = p->DefaultFolder();
    if (folder.isEmpty())
        folder = LastTextFileFolder();
    if (folder.isEmpty())
        folder = documentsFolder();
    dialog.DefaultFolder = folder;
    dialog.FileName = namePartOf(FFileName);
    if (!dialog.Execute())
        return false;
    FFileName = dialog.FileName;
    const QString dir = directoryOf(FFileName);
    LastTextFileFolder() = dir;
    if (FSaveLastPath && p)
        p->StoreLastFolder(dir);
    return true;
}

bool TTextFileInfo::ExecuteOpenDialog(TKvrFileOpenDialog& dialog, bool showEncoding)
{
    dialog.EncodingVisible = showEncoding;
    dialog.EncodingCaption = PickLangText(kEncodingCaption);
    dialog.EncodingIdent = FEncodingIdent;
    if (g_provider)
        dialog.EncodingIdent = g_provider->OpenEncodingIdent();
    const bool ok = ExecuteFileDialog(dialog);
    if (ok)
        FEncodingIdent = dialog.EncodingIdent;
    return ok;
}

bool TTextFileInfo::ExecuteSaveDialog(TKvrFileSaveDialog& dialog, bool saveLastPath)
{
    FSaveLastPath = saveLastPath;
    if (FFileName.isEmpty())
        Init(QString(), false);
    dialog.BOMCaption = PickLangText(QStringLiteral("Add signature (BOM)\tДобавить сигнатуру (BOM)\t"));
    dialog.BOMChecked = FWriteBOM;
    dialog.UnixCaption = PickLangText(QStringLiteral("Unix line breaks\tЮникс формат\t"));
    dialog.UnixChecked = FUnixFormat;
    dialog.EncodingCaption = PickLangText(kEncodingCaption);
    dialog.EncodingIdent = FEncodingIdent;
    const bool ok = ExecuteFileDialog(dialog);
    if (ok) {
        FWriteBOM = dialog.BOMChecked;
        FUnixFormat = dialog.UnixChecked;
        FEncodingIdent = dialog.EncodingIdent;
    }
    return ok;
}

const TEncoding* TTextFileInfo::GetEncoding() const
{
    return TCodePage::IdentToStandardEncoding(FEncodingIdent, &TEncoding::ANSI());
}

QString TTextFileInfo::GetLineBreak() const { return TKvrEncoding::TUnixFormat::GetLineBreakText(FUnixFormat); }

void TTextFileInfo::SaveStringsToFile(const rtl::StringList& strings)
{
    TEncodedStringList tmp;
    tmp.addStrings(strings);
    tmp.setWriteBOM(FWriteBOM);
    tmp.setLineBreak(GetLineBreak());
    WriteFileExclusive(FFileName, tmp.SaveToBytes(GetEncoding()));
}

void TTextFileInfo::TryLoadFile(TLoadTextFileParams& params)
{
    params.ResultParams.EncodingError = false;
    const QByteArray bytes = ReadFileShared(FFileName);
    for (int attempt = 0; attempt < 2; ++attempt) {
        const TEncoding* encoding = attempt == 0 ? GetEncoding() : &TEncoding::ANSI();
        qsizetype skip = 0;
        if (attempt == 0) {
            int markLength = 0;
            const TEncoding* marked = params.AlwaysCheckBOM ? TEncoding::DetectBOM(bytes, &markLength) : nullptr;
            if (marked) {
                encoding = marked;
                skip = markLength;
            } else {
                const QByteArray own = encoding->GetPreamble();
                if (!own.isEmpty() && bytes.startsWith(own))
                    skip = own.size();
            }
        }
        QString text;
        try {
            text = encoding->GetString(skip ? bytes.mid(skip) : bytes);
        } catch (const EEncodingError& e) {
            params.ResultParams.EncodingError = true;
            QString message = e.message();
            if (!message.endsWith(QLatin1Char('.')))
                message += QLatin1Char('.');
            message += QStringLiteral("\rFile: ") + FFileName;
            if (!params.TryAnsiOnEncodingError || attempt == 1) {
                if (params.FriendlyEncodingError)
                    throw EIgnoreDebugLogError(message);
                throw EEncodingError(message);
            }
            continue;
        }
        if (params.Strings)
            params.Strings->setText(text);
        params.ResultParams.Encoding = encoding;
        FWriteBOM = skip > 0 || (FWriteBOM && encoding->GetPreamble().isEmpty());
        FUnixFormat = TKvrEncoding::TUnixFormat::IsUnixFormatText(text, FUnixFormat);
        FEncodingIdent = TCodePage::EncodingToIdent(encoding);
        return;
    }
}

void TTextFileInfo::LoadStringsFromFile(rtl::StringList& strings, bool alwaysCheckBOM)
{
    TLoadTextFileParams params;
    InitLoadTextFileParams(params);
    params.Strings = &strings;
    params.AlwaysCheckBOM = alwaysCheckBOM;
    TryLoadFile(params);
}

void TTextFileInfo::WriteToRegistry(reg::Registry& registry, const QString& prefix, const QString& suffix) const
{
    registry.WriteString(prefix + QStringLiteral("FileName") + suffix, FFileName);
    registry.WriteBool(prefix + QStringLiteral("WriteBOM") + suffix, FWriteBOM);
    registry.WriteBool(prefix + QStringLiteral("UnixFormat") + suffix, FUnixFormat);
    registry.WriteInteger(prefix + QStringLiteral("EncodingIdent") + suffix, FEncodingIdent);
}

bool TTextFileInfo::ReadFromRegistry(reg::Registry& registry, const QString& prefix, const QString& suffix)
{
    const QString nameValue = prefix + QStringLiteral("FileName") + suffix;
    if (!registry.ValueExists(nameValue))
        return false;
    FFileName = registry.ReadString(nameValue);
    const QString bom = prefix + QStringLiteral("WriteBOM") + suffix;
    if (registry.ValueExists(bom))
        FWriteBOM = registry.ReadBool(bom);
    const QString unixName = prefix + QStringLiteral("UnixFormat") + suffix;
    if (registry.ValueExists(unixName))
        FUnixFormat = registry.ReadBool(unixName);
    const QString ident = prefix + QStringLiteral("EncodingIdent") + suffix;
    if (registry.ValueExists(ident))
        FEncodingIdent = registry.ReadInteger(ident);
    return !FFileName.isEmpty();
}

void TTextFileInfo::WriteToStream(QIODevice& stream) const
{
    QByteArray out;
    appendLE<quint16>(out, 1);
    const QByteArray name = TEncoding::Unicode().GetBytes(FFileName);
    appendLE<qint32>(out, qint32(name.size()));
    out += name;
    out += char(FWriteBOM ? 1 : 0);
    out += char(FUnixFormat ? 1 : 0);
    appendLE<qint32>(out, FEncodingIdent);
    out += QByteArray(16, '\0');
    if (stream.write(out) != out.size())
        throw EStreamError(kStreamWriteError);
}

void TTextFileInfo::ReadFromStream(QIODevice& stream)
{
    (void)readLE<quint16>(stream); // the version is not checked
    const qint32 length = readLE<qint32>(stream);
    if (length < 0)
        throw EStreamError(kStreamReadError);
    QByteArray name(length, '\0');
    readExactly(stream, name.data(), length);
    FFileName = TEncoding::Unicode().GetString(name);
    FWriteBOM = readLE<quint8>(stream) != 0;
    FUnixFormat = readLE<quint8>(stream) != 0;
    FEncodingIdent = readLE<qint32>(stream);
    char reserved[16];
    readExactly(stream, reserved, sizeof reserved);
}

// ---- stream text routines ---------------------------------------------------------------

void WriteStreamText(QIODevice& stream, const QString& text, const TEncoding* encoding)
{
    stream.write(orAnsi(encoding).GetBytes(text));
}

QString ReadStreamText(QIODevice& stream, qint64 byteCount, const TEncoding* encoding)
{
    const QByteArray bytes = byteCount > 0 ? stream.read(byteCount) : QByteArray();
    return orAnsi(encoding).GetString(bytes);
}

void WriteStreamTextWithLength(QIODevice& stream, const QString& text, const TEncoding* encoding)
{
    const QByteArray bytes = orAnsi(encoding).GetBytes(text);
    QByteArray out;
    appendLE<qint32>(out, qint32(bytes.size()));
    out += bytes;
    if (stream.write(out) != out.size())
        throw EStreamError(kStreamWriteError);
}

QString ReadStreamTextWithLength(QIODevice& stream, const TEncoding* encoding)
{
    const qint32 length = readLE<qint32>(stream);
    if (length < 0)
        throw EStreamError(kStreamReadError);
    QByteArray bytes(length, '\0');
    readExactly(stream, bytes.data(), length);
    return orAnsi(encoding).GetString(bytes);
}

} // namespace tw

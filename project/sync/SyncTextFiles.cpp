#include "project/sync/SyncTextFiles.h"

#include "common/Encodings.h"
#include "common/TextFileInfo.h"
#include "platform/files/TextEncoding.h"
#include "platform/files/TextFiles.h"

#include <QFile>
#include <QFileInfo>

namespace tw {

namespace {

using Ids = TKvrEncoding::TCodePage;

QByteArray readAll(const QString& fileName)
{
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly))
        throw rtl::EFileError(QStringLiteral("Cannot open file \"%1\". %2").arg(fileName, f.errorString()));
    return f.readAll();
}

bool decodes(const TEncoding& e, const QByteArray& bytes, QString* text = nullptr)
{
    try {
        const QString s = e.GetString(bytes);
        if (text)
            *text = s;
        return true;
    } catch (const EEncodingError&) {
        return false;
    }
}

bool hasHighBytes(const QByteArray& bytes)
{
    for (char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80)
            return true;
    return false;
}

// The encoding a file without a chosen encoding is taken to have.
const TEncoding* detected(const QByteArray& bytes, int& markLength)
{
    markLength = 0;
    if (const TEncoding* marked = TEncoding::DetectBOM(bytes, &markLength))
        return marked;
    if (hasHighBytes(bytes) && decodes(TEncoding::UTF8(), bytes))
        return &TEncoding::UTF8();
    return &TEncoding::ANSI();
}

} // namespace

void SaveStringsToExternalFile(const TCustomSyncSettings& settings, const rtl::StringList& lines,
                               const QString& fileName)
{
    ITextFileInfoPtr info = TTextFileInfo::CreateInstance(fileName, false);
    info->SetFileName(fileName);
    info->SetEncodingIdent(settings.EncodingIdent);
    info->SetWriteBOM(settings.WriteBOM);
    info->SetUnixFormat(settings.UnixFormat);
    if (settings.EncodingIdent == Ids::IdentAutodetect && QFileInfo(fileName).isFile()) {
        // The file keeps what it has; a file that cannot be read keeps the settings.
        try {
            const QByteArray bytes = readAll(fileName);
            int mark = 0;
            const TEncoding* e = detected(bytes, mark);
            info->SetEncodingIdent(Ids::EncodingToIdent(e));
            info->SetWriteBOM(mark > 0);
            info->SetUnixFormat(LineBreakOf(bytes) == QLatin1String("\n"));
        } catch (const std::exception&) {
        }
    } else if (settings.EncodingIdent == Ids::IdentAutodetect) {
        info->SetEncodingIdent(Ids::IdentANSI);
    }
    info->SaveStringsToFile(lines);
}

void LoadStringsFromExternalFile(const TCustomSyncSettings& settings, rtl::StringList& lines,
                                 const QString& fileName, TSyncLoadResult& result)
{
    result = TSyncLoadResult();
    const QByteArray bytes = readAll(fileName);
    int mark = 0;
    const TEncoding* e = nullptr;
    if (settings.EncodingIdent == Ids::IdentAutodetect) {
        e = detected(bytes, mark);
    } else if (const TEncoding* marked = TEncoding::DetectBOM(bytes, &mark)) {
        e = marked;
    } else {
        e = Ids::IdentToStandardEncoding(settings.EncodingIdent, &TEncoding::ANSI());
    }
    QString text;
    if (!decodes(*e, bytes.mid(mark), &text)) {
        result.EncodingError = true;
        e = &TEncoding::ANSI();
        text = TEncoding::ANSI().GetString(bytes);
    }
    result.EncodingIdent = Ids::EncodingToIdent(e);
    lines.setText(text);
}

} // namespace tw

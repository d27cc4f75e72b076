#include "common/Encodings.h"

namespace tw {

namespace {

using TCodePage = TKvrEncoding::TCodePage;
using TKind = TCodePage::TKind;

struct Row {
    TKind kind;
    std::int32_t ident;
    const char* name;
    bool allowedWithoutForcing;
    const TEncoding* (*encoding)();
};

const Row kRows[] = {
    {TKind::Unknown, -1, "Unknown", false, [] { return static_cast<const TEncoding*>(nullptr); }},
    {TKind::Autodetect, 0, "Autodetect", false, [] { return static_cast<const TEncoding*>(nullptr); }},
    {TKind::ANSI, 10, "ANSI", true, [] { return &TEncoding::ANSI(); }},
    {TKind::ASCII, 11, "ASCII", false, [] { return &TEncoding::ASCII(); }},
    {TKind::UTF7, 65000, "UTF-7", false, [] { return &TEncoding::UTF7(); }},
    {TKind::UTF8, 65001, "UTF-8", true, [] { return &TEncoding::UTF8(); }},
    {TKind::UTF16, 1200, "UTF-16 (Little endian)", true, [] { return &TEncoding::Unicode(); }},
    {TKind::UTF16BE, 1201, "UTF-16 (Big endian)", true, [] { return &TEncoding::BigEndianUnicode(); }},
};

const Row* rowOfIdent(std::int32_t ident)
{
    for (const Row& r : kRows)
        if (r.ident == ident)
            return &r;
    return nullptr;
}

} // namespace

QString TKvrEncoding::TUnixFormat::GetLineBreakText(bool checked)
{
    return checked ? QStringLiteral("\n") : QStringLiteral("\r\n");
}

bool TKvrEncoding::TUnixFormat::IsUnixFormatText(const QString& text, bool defaultValue)
{
    if (!text.contains(QLatin1Char('\n')))
        return defaultValue;
    return !text.contains(QLatin1String("\r\n"));
}

std::int32_t TCodePage::Ident(TKind kind) { return kRows[int(kind)].ident; }

QString TCodePage::DisplayName(TKind kind) { return QString::fromLatin1(kRows[int(kind)].name); }

bool TCodePage::Allowed(TKind kind, TKinds forced)
{
    return (forced & (1u << int(kind))) != 0 || kRows[int(kind)].allowedWithoutForcing;
}

void TCodePage::FillItems(rtl::StringList& items, TKinds forced)
{
    items.clear();
    for (const Row& r : kRows)
        if (Allowed(r.kind, forced))
            items.addObject(QString::fromLatin1(r.name), reinterpret_cast<void*>(std::intptr_t(r.ident)));
}

std::int32_t TCodePage::ItemIdent(const rtl::StringList& items, int index)
{
    return static_cast<std::int32_t>(reinterpret_cast<std::intptr_t>(items.objects(index)));
}

std::int32_t TCodePage::GetValidIdent(std::int32_t ident, std::int32_t defaultIdent, TKinds forced)
{
    const Row* r = rowOfIdent(ident);
    return r && Allowed(r->kind, forced) ? ident : defaultIdent;
}

const TEncoding* TCodePage::IdentToStandardEncoding(std::int32_t ident, const TEncoding* defaultEncoding)
{
    const Row* r = rowOfIdent(ident);
    const TEncoding* e = r ? r->encoding() : nullptr;
    return e ? e : defaultEncoding;
}

const TEncoding* TCodePage::IdentPtrToStandardEncoding(std::int32_t ident)
{
    return IdentToStandardEncoding(ident, nullptr);
}

std::int32_t TCodePage::EncodingToIdent(const TEncoding* encoding)
{
    if (!encoding)
        return IdentANSI;
    switch (encoding->kind()) {
    case TEncoding::Kind::Utf8:
        return IdentUTF8;
    case TEncoding::Kind::Utf16LE:
        return IdentUTF16;
    case TEncoding::Kind::Utf16BE:
        return IdentUTF16BE;
    default:
        return IdentANSI;
    }
}

} // namespace tw

#pragma once
// The two attributes the program keeps for every text file it reads or
// writes: the line-break style and the encoding, with the one table of
// encodings offered to the user (a stable ident per encoding is stored in
// settings).
#include "platform/files/TextEncoding.h"
#include "platform/rtl/StringList.h"

#include <QString>

#include <cstdint>
#include <initializer_list>

namespace tw {

class TKvrEncoding {
public:
    class TCustomAttribute {};
    class TCustomBooleanAttribute : public TCustomAttribute {};

    // Checked means Unix line breaks.
    class TUnixFormat : public TCustomBooleanAttribute {
    public:
        static QString GetLineBreakText(bool checked);
        // True with a line feed and no CR LF pair, false with a CR LF pair,
        // the default without any line feed.
        static bool IsUnixFormatText(const QString& text, bool defaultValue);
    };

    class TCodePage : public TCustomAttribute {
    public:
        enum class TKind : int { Unknown, Autodetect, ANSI, ASCII, UTF7, UTF8, UTF16, UTF16BE };
        // A set of kinds, one bit per kind.
        using TKinds = std::uint32_t;
        static constexpr TKinds Kinds(std::initializer_list<TKind> kinds)
        {
            TKinds r = 0;
            for (TKind k : kinds)
                r |= 1u << int(k);
            return r;
        }

        static constexpr std::int32_t IdentUnknown = -1;
        static constexpr std::int32_t IdentAutodetect = 0;
        static constexpr std::int32_t IdentANSI = 10;
        static constexpr std::int32_t IdentASCII = 11;
        static constexpr std::int32_t IdentUTF7 = 65000;
        static constexpr std::int32_t IdentUTF8 = 65001;
        static constexpr std::int32_t IdentUTF16 = 1200;
        static constexpr std::int32_t IdentUTF16BE = 1201;

        static std::int32_t Ident(TKind kind);
        static QString DisplayName(TKind kind);
        // Allowed when forced or when the table allows it without forcing.
        static bool Allowed(TKind kind, TKinds forced);

        // Clears the list and adds, in kind order, the display name of every
        // allowed kind with its ident as the line's object.
        static void FillItems(rtl::StringList& items, TKinds forced);
        // The ident of a line FillItems added.
        static std::int32_t ItemIdent(const rtl::StringList& items, int index);
        static std::int32_t GetValidIdent(std::int32_t ident, std::int32_t defaultIdent, TKinds forced);
        // The standard encoding of the ident; the default for Unknown,
        // Autodetect and idents not in the table.
        static const TEncoding* IdentToStandardEncoding(std::int32_t ident, const TEncoding* defaultEncoding);
        static const TEncoding* IdentPtrToStandardEncoding(std::int32_t ident);
        // 65001, 1200, 1201 for the Unicode encodings, 10 (ANSI) for every other.
        static std::int32_t EncodingToIdent(const TEncoding* encoding);
    };
};

} // namespace tw

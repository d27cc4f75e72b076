// The keyword table as data: rows come from Keywords.def, in code order here,
// sorted by spelling once on first use (read-only afterwards, safe across threads).
#include "plsql/lexer/KeywordTable.h"
#include "plsql/lexer/TokenCodes.h"
#include "common/TextFields.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>

namespace tw {
namespace {

constexpr TKWRec kRowsInCodeOrder[] = {
#define TW_KEYWORD(name, spelling, code, kind) {u"" spelling, code, kind},
#include "plsql/lexer/Keywords.def"
#undef TW_KEYWORD
};
constexpr int kRowCount = int(std::size(kRowsInCodeOrder));

size_t hashUnits(const char16_t* AUnits, size_t ACount)
{
    uint32_t h = 2166136261u;
    for (size_t i = 0; i < ACount; ++i)
        h = (h ^ AUnits[i]) * 16777619u;
    return h & 2047;   // SortedTable::kSlots - 1
}

struct SortedTable {
    std::array<TKWRec, kRowCount> rows;
    // Index into rows by code, for GetTokenStr; -1 for a code without a row.
    std::array<short, TK_LAST_KEYWORD - TK_FIRST_KEYWORD + 1> byCode;
    // Every identifier of a script is looked up: rows by spelling in an open
    // table (at most a quarter full), each slot a row index or -1.
    static constexpr size_t kSlots = 2048;
    std::array<short, kSlots> bySpelling;
    std::array<unsigned char, kRowCount> lengths;
    static_assert(kSlots == 2048 && kRowCount * 4 <= int(kSlots));

    SortedTable()
    {
        std::copy(std::begin(kRowsInCodeOrder), std::end(kRowsInCodeOrder), rows.begin());
        std::sort(rows.begin(), rows.end(), [](const TKWRec& a, const TKWRec& b) {
            return std::u16string_view(a.spelling) < std::u16string_view(b.spelling);
        });
        byCode.fill(-1);
        bySpelling.fill(-1);
        for (int i = 0; i < kRowCount; ++i) {
            const std::u16string_view sp(rows[i].spelling);
            lengths[i] = static_cast<unsigned char>(sp.size());
            size_t k = hashUnits(sp.data(), sp.size());
            while (bySpelling[k] >= 0)
                k = (k + 1) & (kSlots - 1);
            bySpelling[k] = short(i);
        }
        for (int i = 0; i < kRowCount; ++i) {
            const int c = rows[i].code;
            if (c >= TK_FIRST_KEYWORD && c <= TK_LAST_KEYWORD && byCode[c - TK_FIRST_KEYWORD] < 0)
                byCode[c - TK_FIRST_KEYWORD] = short(i);
        }
    }
};

const SortedTable& table()
{
    static const SortedTable t;
    return t;
}

} // namespace

int KeywordTableCount() { return kRowCount; }

const TKWRec& KeywordTableRow(int index) { return table().rows.at(index); }

const TKWRec* FindKeywordUpper(QStringView word)
{
    const SortedTable& t = table();
    const auto* units = reinterpret_cast<const char16_t*>(word.utf16());
    const size_t n = size_t(word.size());
    for (size_t k = hashUnits(units, n);; k = (k + 1) & (SortedTable::kSlots - 1)) {
        const int i = t.bySpelling[k];
        if (i < 0)
            return nullptr;
        if (t.lengths[size_t(i)] == n && std::equal(units, units + n, t.rows[size_t(i)].spelling))
            return &t.rows[size_t(i)];
    }
}

QString UpperCodeUnits(QStringView text)
{
    QString r(text.size(), Qt::Uninitialized);
    QChar* d = r.data();
    for (qsizetype i = 0; i < text.size(); ++i)
        d[i] = QChar(UpperCodeUnit(text[i].unicode()));
    return r;
}

const TKWRec* FindKeyword(QStringView word)
{
    // No spelling is longer than this; spares the upper-casing of long names.
    constexpr qsizetype kLongest = 32;
    if (word.isEmpty() || word.size() > kLongest)
        return nullptr;
    char16_t buf[kLongest];
    for (qsizetype i = 0; i < word.size(); ++i)
        buf[i] = UpperCodeUnit(word[i].unicode());
    return FindKeywordUpper(QStringView(buf, word.size()));
}

QString KeywordSpelling(int code)
{
    if (code < TK_FIRST_KEYWORD || code > TK_LAST_KEYWORD)
        return {};
    const int i = table().byCode[code - TK_FIRST_KEYWORD];
    return i < 0 ? QString() : QString::fromUtf16(table().rows[i].spelling);
}

} // namespace tw

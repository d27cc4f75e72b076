// The keyword table as data: rows come from Keywords.def, in code order here,
// sorted by spelling once on first use (read-only afterwards, safe across threads).
#include "plsql/lexer/KeywordTable.h"
#include "plsql/lexer/TokenCodes.h"
#include "common/TextFields.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace tw {
namespace {

constexpr TKWRec kRowsInCodeOrder[] = {
#define TW_KEYWORD(name, spelling, code, kind) {u"" spelling, code, kind},
#include "plsql/lexer/Keywords.def"
#undef TW_KEYWORD
};
constexpr int kRowCount = int(std::size(kRowsInCodeOrder));

struct SortedTable {
    std::array<TKWRec, kRowCount> rows;
    // Index into rows by code, for GetTokenStr; -1 for a code without a row.
    std::array<short, TK_LAST_KEYWORD - TK_FIRST_KEYWORD + 1> byCode;

    SortedTable()
    {
        std::copy(std::begin(kRowsInCodeOrder), std::end(kRowsInCodeOrder), rows.begin());
        std::sort(rows.begin(), rows.end(), [](const TKWRec& a, const TKWRec& b) {
            return std::u16string_view(a.spelling) < std::u16string_view(b.spelling);
        });
        byCode.fill(-1);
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

// Ordinal comparison of 16-bit code units.
int compareUnits(QStringView a, const char16_t* b)
{
    const std::u16string_view bv(b);
    const qsizetype n = std::min<qsizetype>(a.size(), qsizetype(bv.size()));
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t x = a[i].unicode();
        if (x != bv[i])
            return x < bv[i] ? -1 : 1;
    }
    if (a.size() == qsizetype(bv.size()))
        return 0;
    return a.size() < qsizetype(bv.size()) ? -1 : 1;
}

} // namespace

int KeywordTableCount() { return kRowCount; }

const TKWRec& KeywordTableRow(int index) { return table().rows.at(index); }

const TKWRec* FindKeywordUpper(QStringView word)
{
    const auto& rows = table().rows;
    int low = 0;
    int high = kRowCount - 1;
    while (low <= high) {
        const int middle = low + (high - low) / 2;
        const int c = compareUnits(word, rows[middle].spelling);
        if (c == 0)
            return &rows[middle];
        if (c > 0)
            low = middle + 1;
        else
            high = middle - 1;
    }
    return nullptr;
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

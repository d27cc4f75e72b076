#pragma once
// The keyword table of the PL/SQL lexer, sorted by ordinal comparison of the
// spellings (16-bit code units) and searched by binary search.
#include <QString>
#include <QStringView>

namespace tw {

struct TKWRec {
    const char16_t* spelling;   // upper case; two-word spellings hold one blank
    int code;                   // token code
    int kind;                   // 0 keyword, 2 PL/SQL reserved word
};

enum : int { KW_KIND_KEYWORD = 0, KW_KIND_RESERVED = 2 };

// The rows in ascending spelling order (sorted once, on first use).
int KeywordTableCount();
const TKWRec& KeywordTableRow(int index);

// Binary search for an already upper-cased word; nullptr when absent.
const TKWRec* FindKeywordUpper(QStringView upperWord);
// Upper-cases per code unit, then searches.
const TKWRec* FindKeyword(QStringView word);
// The spelling of the row with that code; empty when no row has it.
QString KeywordSpelling(int code);

// Upper case per UTF-16 code unit, independent of the locale.
QString UpperCodeUnits(QStringView text);

} // namespace tw

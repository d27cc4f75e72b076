#pragma once
// The word tables that tools/wordgen/wordgen.py generates from
// analysis/wordlists at build time.
#include "analysis/SqlTokenizer.h"

namespace tw::sqlwords {

struct TWordRow {
    const char16_t* Word; // upper case, rows in ascending order of code units
    TSqlLineTokenizer::TokenKind Kind;
};

extern const TWordRow kWordRows[];
extern const int kWordRowCount;
extern const char16_t* const kOracleSQLFunctionNames[];
extern const int kOracleSQLFunctionNameCount;

} // namespace tw::sqlwords

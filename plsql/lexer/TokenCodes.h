#pragma once
// Token codes of the PL/SQL lexer: the terminal numbers of the grammar.
// Single characters are coded by their own character code (1..255).

namespace tw {

enum TokenCode : int {
    TK_EOF = 0,
    TK_ERROR = 256,            // the grammar's error token; never returned by the lexer
    TK_CHAR_LITERAL = 257,     // 'x' and ''''
    TK_DQ_STRING = 258,        // never returned by the lexer
    TK_SQ_STRING = 259,        // string literal: plain, national and q-quoted
    TK_NUMBER = 260,
    TK_IDENTIFIER = 261,       // also quoted identifiers, bind and substitution variables
    TK_PSEUDO_COMMENT = 262,   // --## line comment when pseudocode is recognised
    TK_SINGLE_QUOTE = 263,     // never returned by the lexer
    TK_DOTDOT = 264,           // ..
    TK_NE = 265,               // <>
    TK_POWER = 266,            // **
    TK_LLABEL = 267,           // <<
    TK_RLABEL = 268,           // >>
    TK_GE = 269,               // >=
    TK_LE = 270,               // <=
    TK_BANG_NE = 271,          // !=
    TK_CARET_NE = 272,         // ^=
    TK_TILDE_NE = 273,         // ~=
    TK_ASSIGN = 274,           // :=
    TK_ARROW = 275,            // =>
    TK_CONCAT = 276,           // ||
    TK_OUTER_JOIN = 277,       // (+)
    TK_SQLPLUS_COMMAND = 621,  // a whole SQL*Plus command line at a command start

    TK_FIRST_KEYWORD = 278,
    TK_LAST_KEYWORD = 727,

#define TW_KEYWORD(name, spelling, code, kind) KW_##name = code,
#include "plsql/lexer/Keywords.def"
#undef TW_KEYWORD
};

} // namespace tw

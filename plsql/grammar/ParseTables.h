#pragma once
// The generated LALR(1) tables of the PL/SQL grammar (ParseTables.cpp is written at build time
// from Bison's automaton by tools/grammar/lalr_tables.py).
#include <cstdint>

namespace tw::grammar {

struct ParseTables {
    int32_t states;
    int32_t rules;          // including the augmented rule 1
    int32_t actionEntries;
    int32_t gotoEntries;
    int32_t defaultStates;
    int32_t srStates;       // states with a shift/reduce conflict
    int32_t rrStates;       // states where two reductions compete and no shift wins
    int32_t nonterminals;
    // per state: 0, or -n to reduce by rule n without reading a token
    const int16_t* defaultAction;
    // entries of state s: pairs (terminal code, action) in action[2*actOffset[s] .. 2*actOffset[s+1]);
    // action > 0 shifts to that state, -n reduces by rule n, 0 accepts
    const int32_t* actOffset;
    const int16_t* action;
    // goto entries of state s: pairs (nonterminal, state), laid out the same way
    const int32_t* gotoOffset;
    const int16_t* gotos;
    const int16_t* ruleLength;  // indexed by rule number, 1..rules
    const int16_t* ruleLhs;
};

const ParseTables& parseTables();

} // namespace tw::grammar

#pragma once
// Halstead inputs of a subprogram: distinct and total operators and operands,
// collected in the four operator lists of the walk and stored into the
// subprogram's statistics entry when its end is written.
#include "plsql/lexer/TokenPosition.h"

namespace tw {

class TCodeObj;

class THalstead {
public:
    static void ClearLists();
    static void CountPrimitives(TCodeObj* ADestCObj, TTokenPosition APos);
};

} // namespace tw

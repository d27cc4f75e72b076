// The rule actions of the grammar with the factories called, for the tests of
// the trees the grammar builds. Linked before tw_plsql, it stands in for the
// actions there, which do not build nodes yet.
#include "plsql/grammar/Oracle7Parser.h"
#include "plsql/lexer/TokenCodes.h"
#include "plsql/tree/generated/Factories.h"

namespace tw {

void TOracle7Parser::yyaction(int yyn, YYSType* yyvsp)
{
#include "wired/plsql_actions.inc"
}

} // namespace tw

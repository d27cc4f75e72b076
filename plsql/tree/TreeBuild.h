#pragma once
// One parse of a script into a tree with an analyser's lexer and parser, and
// the outline of a tree (one node a line) for tests and diagnostics.
#include <QString>
#include <QStringList>
#include <vector>

namespace tw {

class TCustomSQLAnalyser;
class TSTNode;
class Tcompilation;

struct TTreeParse {
    int result = 0;               // of yyparse: 0 accepted, 1 abandoned
    Tcompilation* root = nullptr; // the caller's; nil in a syntax-only parse or without a tree
    int freedNodes = 0;           // nodes that error recovery dropped, freed at the end
    // WITH clauses declaring PL/SQL functions that stand inside PL/SQL code, in
    // tree order: Oracle refuses them at compile time, the grammar takes them.
    std::vector<const TSTNode*> plsqlWithClauses;
};

// Runs under the analyser's own node-module state; the parser's error lists
// hold the errors afterwards.
TTreeParse ParseScriptTree(TCustomSQLAnalyser& AAnalyser, const QString& AText, bool ASyntaxOnly,
                           bool APseudocode = false);

// "class [rule fields]" per node, indented two blanks per level, children in link order.
QStringList TreeOutline(const TSTNode* ARoot);

} // namespace tw

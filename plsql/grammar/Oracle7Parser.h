#pragma once
// The PL/SQL parser: an LALR(1) driver of our own over the tables generated from plsql.y,
// the syntax error list with the expected tokens of each error, error recovery, and the
// forgiving of a keyword that the script uses as a name.
#include "plsql/lexer/TokenPosition.h"
#include "plsql/lexer/YaccLib.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

namespace tw {

class TSTNode;
class TOracle7Lexer;
class TCustomSQLAnalyser;
class TParseTreeState;
class TTreeBuildHost;

// The value of one grammar symbol.
struct YYSType {
    TSTNode* node = nullptr;   // the node that the rule's factory built; nil when none
    QString text;              // a token's text, or the text a text-only rule passes up
    TTokenPosition pos;        // where the lexer stood after the token (kept like the text)
    int32_t yyinteger = 0;     // trigger timing point: BEFORE, AFTER or INSTEAD code
    int32_t yyinteger2 = 0;    // trigger timing point: STATEMENT or ROW code

    bool hasNode() const { return node != nullptr; }
};

class TOracle7Parser : public TCustomParser {
public:
    TOracle7Parser();
    ~TOracle7Parser() override;

    // A non-empty msg opens an error entry keyed by yynerrs; an empty msg with a token adds an
    // expected token to the last entry with that key. Does not change yynerrs.
    void yyerror(const QString& msg, const QString& token) override;
    QString yydisplay(int token) override;
    // 0 when the input was accepted (also after recovered errors), 1 when abandoned.
    int yyparse() override;
    void SetYylval(const QString& text) override { yylval.text = text; }

    // An error an action found after its tokens were accepted.
    void yyerror_postcheck(const QString& actual, const QString& expecting);
    // Moves the error just reported to the forgiven list and ends error recovery;
    // false when an error was already forgiven since the last reduction in another state.
    bool ForgiveLastError();
    bool TokenIsKeyword(const QString& word) const;
    bool TokenIsReservedWord(const QString& word) const;

    // The tree of the last parse; the parser owns it until the next parse or until a caller
    // takes it.
    TSTNode* RootStruct() const { return FRootStruct; }
    TSTNode* TakeRootStruct();
    TCustomSQLAnalyser* Owner() const { return FOwner; }
    void setOwner(TCustomSQLAnalyser* owner) { FOwner = owner; }

    // The node-module state that the parse builds under: the owner's, or the parser's own
    // when it has no owner. Its SyntaxCheckOnly switch makes the factories build nothing;
    // its statement hooks fire at every statement the grammar reduces.
    TParseTreeState& TreeStateOf();
    // What the factories reach of the lexer and the error list through this parser.
    TTreeBuildHost* TreeHost();
    bool SyntaxOnly();
    void setSyntaxOnly(bool v);
    // Nodes that the last parse built but no tree adopted (error recovery dropped them, or
    // the parse was abandoned); freed when the parse ended.
    int LastFreedNodes() const { return FLastFreedNodes; }

    TErrorList* yyErrorList = nullptr;       // owned
    TErrorList* yyForgottenErrors = nullptr; // owned

    // The stacks grow by this many entries; past the cap the parse is abandoned with an
    // error entry instead of exhausting memory on a pathological script.
    static constexpr int32_t kStackStep = 2048;
    static constexpr int32_t kStackCap = 2048 * 1024;
    int32_t stackCap() const { return FStackCap; }
    void setStackCap(int32_t cap) { FStackCap = cap < kStackStep ? kStackStep : cap; }
    // The deepest stack entry of the last parse.
    int32_t stackHighWater() const { return yyhighwater; }

private:
    void yyaction(int yyn, YYSType* yyvsp);
    void ReleaseTree();

    // Helpers of the rule actions.
    void yyNoNode(YYSType& v) { v.node = nullptr; }
    void yyTakeNode(YYSType& v, const YYSType& from) { v.node = from.node; }
    // A child of a node that a constructor made: that node's child list owns it.
    void yyAddChild(YYSType& v, const YYSType& child);
    void yyStart(int condition);
    void yyUnitParsed(TSTNode* units);
    void yyFixLexerPosition(YYSType& v);
    void yyForgiveIdentifier(YYSType& v);
    void yyForgiveSimpleName(YYSType& v);
    void yyPushBackBulkCollect();
    void yyIntoCheck(YYSType& v, const YYSType& withClause, bool bulkCollect);
    void yyTimingPoint(YYSType& v, int when, int ofWhat);
    void yyCheckTimingPoint(const YYSType& opening, const YYSType& closing);
    // A word the grammar takes as an identifier but Oracle fixes (HIDE DEFAULTS): any other
    // text there is a syntax error, counted like one.
    void yyExpectWord(const YYSType& word, const char16_t* expected);
    bool yyForgivingTest() const;

    TSTNode* FRootStruct = nullptr;
    TCustomSQLAnalyser* FOwner = nullptr;
    int32_t yyprevstate = -1;
    bool yyerrorforgotten = false;
    std::unique_ptr<TParseTreeState> FOwnState;
    std::unique_ptr<TTreeBuildHost> FOwnHost;
    int FLastFreedNodes = 0;

    YYSType yylval;   // the lexer hands token texts here
    YYSType yyval;    // value of the symbol shifted or reduced last
    int32_t yystate = 0;
    // Recovery bookkeeping: whether the error that the last error token stands for was
    // reported (so forgiving may move it), and whether yyval held a node when it was shifted.
    bool yylasterrorreported = false;
    bool yyerrvaluehadnode = false;
    // Tokens shifted so far, and how many of them the current error's recovery has dropped
    // (popped with their states or skipped): a name may be forgiven only when none was.
    int32_t yyshifted = 0;
    int32_t yyerrlost = 0;
    bool yyterminatorsupplied = false;   // the ";" after the last statement, once per parse
    int32_t yyhighwater = 0;
    int32_t FStackCap = kStackCap;
    std::vector<int16_t> FStateStack;
    std::vector<YYSType> FValueStack;
    std::vector<int32_t> FShiftedStack;   // yyshifted when each entry was pushed
};

} // namespace tw

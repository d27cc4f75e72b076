#include "plsql/grammar/Oracle7Parser.h"

#include "plsql/grammar/ParseTables.h"
#include "plsql/lexer/KeywordTable.h"
#include "plsql/lexer/Oracle7Lexer.h"
#include "plsql/tree/Analyser.h"
#include "plsql/tree/TreeState.h"
#include "plsql/tree/generated/Factories.h"
#include "platform/rtl/Format.h"

#include <algorithm>
#include <utility>

namespace tw {

namespace {

constexpr int kErrorToken = 256;

// The action of state s on terminal t; false when the state has none.
inline bool findAction(const grammar::ParseTables& t, int s, int sym, int& act)
{
    const int16_t* p = t.action + 2 * t.actOffset[s];
    const int16_t* e = t.action + 2 * t.actOffset[s + 1];
    for (; p != e; p += 2) {
        if (p[0] == sym) {
            act = p[1];
            return true;
        }
    }
    return false;
}

inline bool findGoto(const grammar::ParseTables& t, int s, int nt, int& target)
{
    const int16_t* p = t.gotos + 2 * t.gotoOffset[s];
    const int16_t* e = t.gotos + 2 * t.gotoOffset[s + 1];
    for (; p != e; p += 2) {
        if (p[0] == nt) {
            target = p[1];
            return true;
        }
    }
    return false;
}

QString timingPointText(int when, int ofWhat)
{
    QString s = KeywordSpelling(when);
    if (when == KW_INSTEAD)
        s += QStringLiteral(" ") + KeywordSpelling(KW_OF);
    // Both the ROW and the EACH code mean a row-level timing point.
    if (ofWhat == KW_ROW || ofWhat == KW_EACH)
        s += QStringLiteral(" ") + KeywordSpelling(KW_EACH) + QStringLiteral(" ") + KeywordSpelling(KW_ROW);
    else
        s += QStringLiteral(" ") + KeywordSpelling(ofWhat);
    return s;
}

// The factories' view of a parser that no analyser owns: its own lexer and error list.
class ParserTreeHost : public TTreeBuildHost {
public:
    explicit ParserTreeHost(TOracle7Parser& parser) : FParser(parser) {}
    TCustomSQLAnalyser* HostAnalyser() override { return nullptr; }
    void LexerStart(int startCondition) override
    {
        if (FParser.yyLexer)
            FParser.yyLexer->start(startCondition);
    }
    bool LexerKeepState() const override
    {
        auto* lexer = dynamic_cast<TOracle7Lexer*>(FParser.yyLexer);
        return lexer && lexer->_flag_keep_state;
    }
    void SetLexerKeepState(bool value) override
    {
        if (auto* lexer = dynamic_cast<TOracle7Lexer*>(FParser.yyLexer))
            lexer->_flag_keep_state = value;
    }
    TTokenPosition LexerPosition() const override
    {
        return FParser.yyLexer ? TTokenPosition{FParser.yyLexer->yycolno, FParser.yyLexer->yylineno}
                               : TTokenPosition{};
    }
    void ParserError(const QString& message) override { FParser.yyerror(message, QString()); }

private:
    TOracle7Parser& FParser;
};

} // namespace

TOracle7Parser::TOracle7Parser()
    : yyErrorList(new TErrorList(true)), yyForgottenErrors(new TErrorList(true))
{
}

TOracle7Parser::~TOracle7Parser()
{
    ReleaseTree();
    delete yyErrorList;
    delete yyForgottenErrors;
}

TSTNode* TOracle7Parser::TakeRootStruct()
{
    return std::exchange(FRootStruct, nullptr);
}

void TOracle7Parser::ReleaseTree()
{
    if (!FRootStruct)
        return;
    // Nodes report their end to the state they were built under.
    TParseTreeStateScope scope(TreeStateOf());
    delete std::exchange(FRootStruct, nullptr);
}

TParseTreeState& TOracle7Parser::TreeStateOf()
{
    if (FOwner)
        return FOwner->State();
    if (!FOwnState) {
        FOwnHost = std::make_unique<ParserTreeHost>(*this);
        FOwnState = std::make_unique<TParseTreeState>();
        FOwnState->Host = FOwnHost.get();
    }
    return *FOwnState;
}

TTreeBuildHost* TOracle7Parser::TreeHost()
{
    return TreeStateOf().Host;
}

void TOracle7Parser::yyUnitParsed(TSTNode* units)
{
    if (units)
        if (TTreeBuildHost* host = TreeHost())
            host->UnitParsed(units);
}

bool TOracle7Parser::SyntaxOnly()
{
    return TreeStateOf().SyntaxCheckOnly;
}

void TOracle7Parser::setSyntaxOnly(bool v)
{
    TreeStateOf().SyntaxCheckOnly = v;
}

void TOracle7Parser::yyerror(const QString& msg, const QString& token)
{
    yyErrorList->Report(msg, token, yynerrs, yyLexer);
}

void TOracle7Parser::yyerror_postcheck(const QString& actual, const QString& expecting)
{
    yyerror(QStringLiteral("-"), QStringLiteral("-"));
    if (yyErrorList->isEmpty())
        return;
    TErrorDescr* d = yyErrorList->Entry(yyErrorList->count() - 1);
    if (!d)
        return;
    d->setNearText(QString());
    d->setActualToken(actual);
    d->setErrMsg(QString());
    d->add(expecting);
}

namespace {

QString displayText(int token)
{
    switch (token) {
    case 0: return QStringLiteral("(end)");
    case 256: return QStringLiteral("(error)");
    case 257: return QStringLiteral("<character literal>");
    case 258: return QStringLiteral("<\"string\">");
    case 259: return QStringLiteral("<'string'>");
    case 260: return QStringLiteral("<numeric literal>");
    case 261: return QStringLiteral("<identifier>");
    case 264: return QStringLiteral("..");
    case 265: return QStringLiteral("<>");
    case 266: return QStringLiteral("**");
    case 267: return QStringLiteral("<<");
    case 268: return QStringLiteral(">>");
    case 269: return QStringLiteral(">=");
    case 270: return QStringLiteral("<=");
    case 271: return QStringLiteral("!=");
    case 274: return QStringLiteral(":=");
    case 275: return QStringLiteral("=>");
    case 276: return QStringLiteral("||");
    case 262: case 272: case 273: case 277:
        return QStringLiteral("(token) %1").arg(token);
    default:
        break;
    }
    if (token >= 1 && token <= 255)
        return QString(QChar(char16_t(token)));
    if (token >= 278 && token <= 726)
        return TOracle7Lexer::GetTokenStr(token);
    return QString();
}

constexpr int kTokenCodes = 728;

} // namespace

QString TOracle7Parser::yydisplay(int token)
{
    // A syntax error lists hundreds of expected tokens: build their texts once.
    static const std::vector<QString> texts = [] {
        std::vector<QString> v(kTokenCodes);
        for (int i = 0; i < kTokenCodes; ++i)
            v[size_t(i)] = displayText(i);
        return v;
    }();
    if (token < 0 || token >= kTokenCodes)
        return QString();
    return texts[size_t(token)];
}

bool TOracle7Parser::TokenIsKeyword(const QString& word) const
{
    int code = 0;
    return TOracle7Lexer::IsKeyword(word, code);
}

bool TOracle7Parser::TokenIsReservedWord(const QString& word) const
{
    return TOracle7Lexer::IsPLSQLReservedWord(word);
}

bool TOracle7Parser::ForgiveLastError()
{
    if (yyerrorforgotten)
        return false;
    // Only the error this recovery reported may be forgiven: an error that came while the
    // parser was still recovering was never entered, and moving the entry before it would
    // drop a real error.
    if (yylasterrorreported) {
        const int n = yyErrorList->count();
        if (n > 0) {
            const QString key = yyErrorList->strings(n - 1);
            TListObject* entry = yyErrorList->listObject(n - 1);
            yyErrorList->remove(n - 1);   // frees nothing
            yyForgottenErrors->addObject(key, entry);
        }
        if (yynerrs > 0)
            --yynerrs;
        yylasterrorreported = false;
    }
    yyerrok();
    yynone();
    yychar = -1;
    yyerrorforgotten = true;
    return true;
}

int TOracle7Parser::yyparse()
{
    const grammar::ParseTables& T = grammar::parseTables();

    // 1. Start. The factories build under this parse's tree state; the nodes that no tree
    // adopts by the end (dropped by error recovery, or all of an abandoned parse) are freed.
    TParseTreeState& treeState = TreeStateOf();
    ReleaseTree();
    TParseTreeStateScope treeScope(treeState);
    FLastFreedNodes = 0;
    treeState.BeginTreeBuild();
    yyerrorforgotten = false;
    yylasterrorreported = false;
    yyerrvaluehadnode = false;
    yyshifted = 0;
    yyerrlost = 0;
    yyterminatorsupplied = false;
    yystacksize = kStackStep;
    // The stacks' storage is kept between parses (allocating and zeroing it anew costs more
    // than a small script's parse); what they hold is released on every exit.
    std::vector<int16_t>& yys = FStateStack;
    std::vector<YYSType>& yyv = FValueStack;
    std::vector<int32_t>& yyt = FShiftedStack;
    yys.resize(size_t(yystacksize) + 1);
    yyv.resize(size_t(yystacksize) + 1);
    yyt.resize(size_t(yystacksize) + 1);
    struct Release {
        TOracle7Parser& p;
        TParseTreeState& st;
        ~Release()
        {
            const size_t used = std::min(p.FValueStack.size(), size_t(p.yyhighwater) + 1);
            for (size_t i = 0; i < used; ++i)
                p.FValueStack[i] = YYSType();
            p.yyval = YYSType();
            p.yylval = YYSType();
            if (p.FValueStack.size() > size_t(kStackStep) + 1) {
                // a deep parse does not keep its memory
                std::vector<YYSType>(size_t(kStackStep) + 1).swap(p.FValueStack);
                std::vector<int16_t>(size_t(kStackStep) + 1).swap(p.FStateStack);
                std::vector<int32_t>(size_t(kStackStep) + 1).swap(p.FShiftedStack);
            }
            p.FLastFreedNodes = st.EndTreeBuild(p.FRootStruct);
        }
    } release{*this, treeState};
    yystate = 0;
    yychar = -1;
    yynerrs = 0;
    yyerrflag = 0;
    int32_t yysp = 0;
    yyval = YYSType();
    yyhighwater = 0;

    int rule = 0;
    int act = 0;
    for (;;) {
        // 2. Push.
        ++yysp;
        if (yysp > yystacksize) {
            if (yystacksize >= FStackCap) {
                yyerror(QStringLiteral("parser stack overflow"), yyLexer ? yyLexer->yytext : QString());
                ++yynerrs;
                return 1;
            }
            yystacksize += kStackStep;
            yys.resize(size_t(yystacksize) + 1);
            yyv.resize(size_t(yystacksize) + 1);
            yyt.resize(size_t(yystacksize) + 1);
        }
        if (yysp > yyhighwater)
            yyhighwater = yysp;
        yys[yysp] = int16_t(yystate);
        yyv[yysp] = yyval;
        yyt[yysp] = yyshifted;

    next:
        // 3. Next token, unless the state reduces without looking.
        {
            const int def = T.defaultAction[yystate];
            if (def == 0 && yychar < 0) {
                yychar = yyLexer->yylex();
                if (yychar < 0)
                    yychar = 0;
            }
            // 4. Decide.
            if (def != 0) {
                rule = -def;
            } else if (!findAction(T, yystate, yychar, act)) {
                // A script's last statement may go without its terminator: at the end of the
                // input, where a ";" would be taken, the parser takes one the text leaves out.
                if (yychar == 0 && !yyterminatorsupplied && yyerrflag == 0 && findAction(T, yystate, ';', act)) {
                    yyterminatorsupplied = true;
                    yychar = ';';
                    yylval = YYSType();
                    goto next;
                }
                goto syntax_error;
            } else if (act > 0) {
                // 5. Shift.
                yystate = act;
                yychar = -1;
                ++yyshifted;
                yyval = yylval;
                yyval.pos = TTokenPosition{yyLexer->yycolno, yyLexer->yylineno};
                if (yyerrflag > 0)
                    --yyerrflag;
                continue;
            } else if (act < 0) {
                rule = -act;
            } else {
                return 0;   // 13. Accept.
            }
        }

        // 7. Reduce by rule.
        {
            yyflag = yyfnone;
            if (yyprevstate != yystate)
                yyerrorforgotten = false;
            yyprevstate = yystate;
            const int len = T.ruleLength[rule];
            if (rule == 1)
                FRootStruct = yyv[yysp].node;   // the augmented rule: compilation alone
            else
                yyaction(rule, yyv.data() + yysp);
            // 8. Pop and go to.
            yysp -= len;
            int target = 0;
            if (findGoto(T, yys[yysp], T.ruleLhs[rule], target))
                yystate = target;
            // 9. Act on the action's request.
            switch (yyflag) {
            case yyfaccept: return 0;
            case yyfabort: return 1;
            case yyferror: goto count_error;
            case yyfnone: break;
            }
            continue;
        }

    syntax_error:
        // 10. Report, unless still recovering from the previous error.
        if (yyerrflag == 0) {
            yyerror(QStringLiteral("syntax error"), yyLexer->yytext);
            const int16_t* p = T.action + 2 * T.actOffset[yystate];
            const int16_t* e = T.action + 2 * T.actOffset[yystate + 1];
            for (; p != e; p += 2)
                yyerror(QString(), yydisplay(p[0]));
            yylasterrorreported = true;
            yyerrlost = 0;
        } else {
            yylasterrorreported = false;
        }
    count_error:
        // 11. Count.
        if (yyerrflag == 0)
            ++yynerrs;
        // 12. Recover.
        if (yyerrflag <= 2) {
            yyerrflag = 3;
            int target = 0;
            const int32_t shiftedAtError = yyt[yysp];
            while (yysp > 0 && !(findAction(T, yys[yysp], kErrorToken, target) && target > 0))
                --yysp;
            if (yysp == 0)
                return 1;   // 14. Abandon.
            yyerrlost += shiftedAtError - yyt[yysp];
            yystate = target;
            // The error token carries no node, so no node gets a second parent; remember
            // whether the value it replaces had one (the forgiving of simple names asks).
            yyerrvaluehadnode = yyval.hasNode();
            yyval.node = nullptr;
            continue;
        }
        if (yychar == 0)
            return 1;   // 14. Abandon.
        yychar = -1;
        ++yyerrlost;
        goto next;
    }
}

// ---- helpers of the rule actions ----------------------------------------------------

void TOracle7Parser::yyStart(int condition)
{
    if (yyLexer)
        yyLexer->start(condition);
}

void TOracle7Parser::yyAddChild(YYSType& v, const YYSType& child)
{
    if (!v.node || !child.node)
        return;
    v.node->AddChildNode(child.node);
    child.node->FAdopted = true;
}

void TOracle7Parser::yyFixLexerPosition(YYSType& v)
{
    TSTNode::FixLexerPosition(v.node, this);
}

bool TOracle7Parser::yyForgivingTest() const
{
    const QString& t = yyLexer->yytext;
    return TokenIsKeyword(t) && !TokenIsReservedWord(t);
}

void TOracle7Parser::yyForgiveIdentifier(YYSType& v)
{
    // As for simple names, and the recovery must not have dropped a token on the way: in
    // DECLARE v NUMBER pivot; the error token replaces NUMBER, and forgiving pivot as the
    // type would lose it.
    if (yyForgivingTest() && !yyerrvaluehadnode && yyerrlost == 0 && ForgiveLastError()) {
        v.text = yyLexer->yytext;
        return;
    }
    v = YYSType();
}

void TOracle7Parser::yyForgiveSimpleName(YYSType& v)
{
    // A node built right before the error (by the operator in x := 1 + pivot) means the
    // keyword does not stand where a simple name began.
    if (yyForgivingTest() && !yyerrvaluehadnode && yyerrlost == 0 && ForgiveLastError()) {
        v = YYSType();
        v.node = NewSimpleName(Txt(yyLexer->yytext));
        yyFixLexerPosition(v);
        return;
    }
    v = YYSType();
}

void TOracle7Parser::yyPushBackBulkCollect()
{
    // BULK COLLECT was taken as a column alias: give both words back to the lexer so that
    // they complete the query's BULK COLLECT INTO.
    if (UpperCodeUnits(yyLexer->yytext) != QStringLiteral("COLLECT"))
        return;
    static const char16_t kText[] = u" BULK COLLECT ";
    for (int i = int(std::size(kText)) - 2; i >= 0; --i)
        yyLexer->unget_char(QChar(kText[i]));
}

void TOracle7Parser::yyIntoCheck(YYSType& v, const YYSType& withClause, bool bulkCollect)
{
    // Only with a WITH clause node, so never in a parse that only checks the syntax.
    auto* statement = node_cast<Tselect_statement>(v.node);
    if (!withClause.node || !statement)
        return;
    const int count = statement->IntoCount();
    if (!bulkCollect && count == 0)
        yyerror_postcheck(QStringLiteral("End of statement"), QStringLiteral("An INTO clause is expected in the statement"));
    else if (count > 1)
        yyerror_postcheck(QStringLiteral("End of statement"), QStringLiteral("Only one INTO clause is allowed in the statement"));
}

void TOracle7Parser::yyTimingPoint(YYSType& v, int when, int ofWhat)
{
    // Built in every kind of parse, like the other compound-trigger nodes.
    v.node = new Ttrigger_timing_point(when, ofWhat);
    v.yyinteger = when;
    v.yyinteger2 = ofWhat;
}

void TOracle7Parser::yyCheckTimingPoint(const YYSType& opening, const YYSType& closing)
{
    const QString open = timingPointText(opening.yyinteger, opening.yyinteger2);
    const QString close = timingPointText(closing.yyinteger, closing.yyinteger2);
    if (open != close)
        yyerror(rtl::FormatV(QStringLiteral("END timing point \"%s\" must match \"%s\""), close, open), QString());
}

void TOracle7Parser::yyExpectWord(const YYSType& word, const char16_t* expected)
{
    const QString want = QString::fromUtf16(expected);
    if (UpperCodeUnits(word.text) == want)
        return;
    yyerror(QStringLiteral("syntax error"), word.text);
    yyerror(QString(), want);
    ++yynerrs;
}

} // namespace tw

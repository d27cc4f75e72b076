#include "plsql/lexer/Oracle7Lexer.h"

#include <array>
#include <vector>

// The automaton is hand-written: every rule is a small deterministic matcher,
// and all rules that are alive read the input together. The scan reads while
// some live matcher can go on, exactly as far as the combined automaton would
// (the character that stops it is read and given back; a state without
// transitions reads nothing more), so line and column counts agree with the
// run time's give-back semantics. The token is the longest accepted prefix;
// among rules accepted at the same point the lowest number wins.

namespace tw {

namespace {

// Rule numbers of the actions.
enum : int {
    R_LAST_SINGLE = 24,
    R_NEW_PAREN = 39,
    R_IDENT = 40,
    R_CHAR_LIT = 41,
    R_QUOTED_IDENT = 42,
    R_STRING = 43,
    R_NUMBER = 44,   // one matcher serves both numeric rules
    R_PSEUDO = 46,
    R_LINE_COMMENT = 47,
    R_BLOCK_COMMENT = 48,
    R_SQLPLUS_FIRST = 49,
    R_SQLPLUS_LAST = 65,
    R_WHITE = 66,
    R_ILLEGAL = 67,
    R_COUNT = 67,
};

// Matcher states carry two flags: the rule accepts here, the state has no transitions.
constexpr int ACC = 0x100;
constexpr int NT = 0x200;
constexpr int MARK = 0x400;   // end of the token of a rule with trailing context
constexpr int ST = 0xFF;
constexpr int DEAD = -1;

constexpr char16_t kSingles[R_LAST_SINGLE + 1] = {
    0, u'.', u'<', u'(', u'+', u'|', u'&', u'*', u'?', u')', u';', u'-', u'/',
    u',', u'>', u':', u'=', u'@', u'[', u']', u'{', u'}', u'~', u'^', u'%'};

struct Pair {
    char16_t first, last;
    int code;
};
// Rules of the form: character, gap, character.
constexpr Pair kGapPairs[] = {
    {u'.', u'.', TK_DOTDOT},  {u'<', u'<', TK_LLABEL},   {u'<', u'>', TK_NE},
    {u'<', u'=', TK_LE},      {u'*', u'*', TK_POWER},    {u'!', u'=', TK_BANG_NE},
    {u'>', u'>', TK_RLABEL},  {u'>', u'=', TK_GE},       {0, 0, TK_ASSIGN} /* 33 is ":=" */,
    {u'=', u'>', TK_ARROW},   {u'|', u'|', TK_CONCAT},   {0, 0, TK_OUTER_JOIN} /* 36 */,
    {u'^', u'=', TK_CARET_NE}, {u'~', u'=', TK_TILDE_NE}};
constexpr int kFirstPairRule = 25;

// Prefixes of the SQL*Plus command lines, rules 49 to 65 in order.
constexpr const char* kSqlPlusPrefixes[] = {"ACCE", "ATTR", "COL", "CONN", "DEF", "DISC",
                                            "EXIT", "QUIT", "PAU",  "PROM", "REM", "R",
                                            "SET",  "SHO",  "SPO",  "STA",  "STORE"};
constexpr int kSqlPlusRest = 200;

inline bool isGap(char16_t c) { return c == u' ' || c == u'\t' || c == u'"'; }
inline bool isLetter(char16_t c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); }
inline bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
inline bool isHigh(char16_t c) { return c >= 128; }   // bytes 129..255
inline bool isIdentStart(char16_t c) { return c == u'$' || isLetter(c) || isHigh(c); }
inline bool isIdentChar(char16_t c)
{
    return c == u'#' || c == u'$' || c == u'?' || c == u'_' || isDigit(c) || isLetter(c) || isHigh(c);
}
inline bool isAny(char16_t c) { return c != 0; }
inline bool isNotLF(char16_t c) { return c != 0 && c != u'\n'; }
inline bool isE(char16_t c) { return c == u'E' || c == u'e'; }
inline bool isSuffix(char16_t c) { return c == u'D' || c == u'd' || c == u'F' || c == u'f'; }
inline bool isSign(char16_t c) { return c == u'+' || c == u'-'; }
inline bool isQ(QChar c) { return c == u'Q' || c == u'q'; }
inline bool isN(QChar c) { return c == u'N' || c == u'n'; }
inline char16_t asciiUpper(char16_t c) { return c >= u'a' && c <= u'z' ? char16_t(c - 32) : c; }

int stepNumber(int st, char16_t c)
{
    switch (st) {
    case 0:
        if (isDigit(c)) return 1 | ACC;
        if (c == u'.') return 2;
        if (isE(c)) return 3;
        return DEAD;
    case 1:                                   // digits
        if (isDigit(c)) return 1 | ACC;
        if (c == u'.') return 4 | ACC;
        if (isE(c)) return 5;
        if (isSuffix(c)) return 9 | ACC | NT;
        return DEAD;
    case 4:                                   // digits "." digits
    case 6:                                   // "." digits
        if (isDigit(c)) return st | ACC;
        if (isE(c)) return 5;
        if (isSuffix(c)) return 9 | ACC | NT;
        return DEAD;
    case 2:                                   // leading "."
        return isDigit(c) ? 6 | ACC : DEAD;
    case 5:                                   // exponent letter
        if (isSign(c)) return 7;
        if (isDigit(c)) return 8 | ACC;
        return DEAD;
    case 3:                                   // exponent without mantissa: sign required
        return isSign(c) ? 7 : DEAD;
    case 7:
        return isDigit(c) ? 8 | ACC : DEAD;
    case 8:
        if (isDigit(c)) return 8 | ACC;
        if (isSuffix(c)) return 9 | ACC | NT;
        return DEAD;
    }
    return DEAD;
}

int stepRule(int rule, int st, char16_t c)
{
    if (rule <= R_LAST_SINGLE)
        return st == 0 && c == kSingles[rule] ? 1 | ACC | NT : DEAD;
    if (rule == 33) {
        if (st == 0) return c == u':' ? 1 : DEAD;
        return c == u'=' ? 2 | ACC | NT : DEAD;
    }
    if (rule == 36) {
        switch (st) {
        case 0: return c == u'(' ? 1 : DEAD;
        case 1: return isGap(c) ? 1 : c == u'+' ? 2 : DEAD;
        case 2: return isGap(c) ? 2 : c == u')' ? 3 | ACC | NT : DEAD;
        }
        return DEAD;
    }
    if (rule >= kFirstPairRule && rule <= 38) {
        const Pair& p = kGapPairs[rule - kFirstPairRule];
        if (st == 0) return c == p.first ? 1 : DEAD;
        if (isGap(c)) return 1;
        return c == p.last ? 2 | ACC | NT : DEAD;
    }
    switch (rule) {
    case R_NEW_PAREN:
        switch (st) {
        case 0: return (c == u'N' || c == u'n') ? 1 : DEAD;
        case 1: return (c == u'E' || c == u'e') ? 2 : DEAD;
        case 2: return (c == u'W' || c == u'w') ? 3 | MARK : DEAD;
        case 3:
        case 5: return isGap(c) ? 5 : c == u'(' ? 4 | ACC | NT : DEAD;
        }
        return DEAD;
    case R_IDENT:
        switch (st) {
        case 0:
            if (isIdentStart(c)) return 1 | ACC;
            if (c == u':' || c == u'?') return 2;
            if (c == u'&') return 3;
            return DEAD;
        case 1: return isIdentChar(c) ? 1 | ACC : DEAD;
        case 2: return isIdentChar(c) ? 1 | ACC : DEAD;
        case 3:
            if (c == u'&') return 4;
            [[fallthrough]];
        case 4:
            return (c == u'$' || c == u':' || c == u'?' || isLetter(c) || isHigh(c)) ? 1 | ACC : DEAD;
        }
        return DEAD;
    case R_CHAR_LIT:
        switch (st) {
        case 0: return c == u'\'' ? 1 : DEAD;
        case 1: return c == u'\'' ? 4 : isNotLF(c) ? 2 : DEAD;
        case 2: return c == u'\'' ? 3 | ACC | NT : DEAD;
        case 4: return c == u'\'' ? 5 : DEAD;
        case 5: return c == u'\'' ? 6 | ACC | NT : DEAD;
        }
        return DEAD;
    case R_QUOTED_IDENT:
        switch (st) {
        case 0: return c == u'"' ? 1 : DEAD;
        case 1: return c == u'"' ? 2 | ACC : isNotLF(c) ? 1 : DEAD;
        case 2: return c == u'"' ? 1 : DEAD;   // a doubled double quote
        }
        return DEAD;
    case R_STRING:
        switch (st) {
        case 0:
            if (isN(QChar(c))) return 1;
            if (isQ(QChar(c))) return 4;
            return c == u'\'' ? 2 : DEAD;
        case 1:
            if (isQ(QChar(c))) return 4;
            return c == u'\'' ? 2 : DEAD;
        case 2: return c == u'\'' ? 3 | ACC : isAny(c) ? 2 : DEAD;   // line feeds included
        case 3: return c == u'\'' ? 2 : DEAD;                        // a doubled quote
        case 4: return c == u'\'' ? 5 : DEAD;
        case 5:
        case 6: return c == u'\'' ? 6 | ACC : isNotLF(c) ? 5 : DEAD;  // up to the last quote on the line
        }
        return DEAD;
    case R_NUMBER:
        return stepNumber(st, c);
    case R_PSEUDO:
        switch (st) {
        case 0:
        case 1: return c == u'-' ? st + 1 : DEAD;
        case 2:
        case 3: return c == u'#' ? st + 1 : DEAD;
        case 4: return isNotLF(c) ? 5 : DEAD;
        case 5: return c == u'\n' ? 6 | ACC | NT : isNotLF(c) ? 5 : DEAD;
        }
        return DEAD;
    case R_LINE_COMMENT:
        switch (st) {
        case 0:
        case 1: return c == u'-' ? st + 1 : DEAD;
        case 2: return c == u'\n' ? 3 | ACC | NT : isNotLF(c) ? 2 : DEAD;
        }
        return DEAD;
    case R_BLOCK_COMMENT:
        if (st == 0) return c == u'/' ? 1 : DEAD;
        return c == u'*' ? 2 | ACC | NT : DEAD;
    case R_WHITE:
        return st == 0 && (c == u' ' || c == u'\t' || c == u'\f' || c == u'\n') ? 1 | ACC | NT : DEAD;
    case R_ILLEGAL:
        return st == 0 && isAny(c) ? 1 | ACC | NT : DEAD;
    default:
        break;
    }
    if (rule >= R_SQLPLUS_FIRST && rule <= R_SQLPLUS_LAST) {
        if (st == kSqlPlusRest)
            return isNotLF(c) ? kSqlPlusRest | ACC : DEAD;
        const char* prefix = kSqlPlusPrefixes[rule - R_SQLPLUS_FIRST];
        if (st == 0 && isGap(c))
            return 0;
        if (asciiUpper(c) != char16_t(prefix[st]))
            return DEAD;
        return prefix[st + 1] == 0 ? kSqlPlusRest | ACC : st + 1;
    }
    return DEAD;
}

constexpr size_t kMaxLive = 32;

// The rules that can start with a character, ascending, per start state:
// [0] everywhere, [1] start condition 2 at the beginning of a line. Index 128
// stands for every code unit above 127.
struct FirstTable {
    std::array<std::vector<unsigned char>, 129> rules[2];
    FirstTable()
    {
        for (int sc2 = 0; sc2 < 2; ++sc2)
            for (int b = 1; b <= 128; ++b) {
                const char16_t c = b == 128 ? char16_t(0x100) : char16_t(b);
                for (int r = 1; r <= R_COUNT; ++r) {
                    if (r == 45)
                        continue;
                    if (!sc2 && r >= R_SQLPLUS_FIRST && r <= R_SQLPLUS_LAST)
                        continue;
                    if (stepRule(r, 0, c) != DEAD)
                        rules[sc2][size_t(b)].push_back((unsigned char)r);
                }
                Q_ASSERT(rules[sc2][size_t(b)].size() <= kMaxLive);
            }
    }
};

const FirstTable& firstTable()
{
    static const FirstTable t;
    return t;
}

bool isStatementKeyword(int code)
{
    switch (code) {
    case KW_CLOSE: case KW_COMMIT: case KW_DECLARE: case KW_DELETE: case KW_FETCH:
    case KW_INSERT: case KW_LOCK: case KW_OPEN: case KW_ROLLBACK: case KW_SAVEPOINT:
    case KW_SELECT: case KW_UPDATE: case KW_EXECUTE: case KW_FORALL: case KW_MERGE:
        return true;
    default:
        return false;
    }
}

// Delphi's Trim: drops characters up to the blank at both ends.
QString trimControls(const QString& s)
{
    qsizetype b = 0, e = s.size();
    while (b < e && s[b].unicode() <= u' ')
        ++b;
    while (e > b && s[e - 1].unicode() <= u' ')
        --e;
    return s.mid(b, e - b);
}

QString withCrLf(const QString& s)
{
    QString r;
    r.reserve(s.size() + 2);
    for (QChar c : s) {
        if (c == u'\n')
            r += QLatin1Char('\r');
        r += c;
    }
    return r;
}

} // namespace

QChar ClosingQuoteDelimiter(QChar delimiter)
{
    switch (delimiter.unicode()) {
    case u'(': return QChar(u')');
    case u'<': return QChar(u'>');
    case u'[': return QChar(u']');
    case u'{': return QChar(u'}');
    default: return delimiter;
    }
}

TOracle7Lexer::TOracle7Lexer() = default;
TOracle7Lexer::~TOracle7Lexer() = default;

bool TOracle7Lexer::IsKeyword(QStringView word, int& token)
{
    const TKWRec* r = FindKeyword(word);
    token = r ? r->code : TK_IDENTIFIER;
    return r != nullptr;
}

bool TOracle7Lexer::IsPLSQLReservedWord(QStringView word)
{
    const TKWRec* r = FindKeyword(word);
    return r && r->kind == KW_KIND_RESERVED;
}

QString TOracle7Lexer::GetTokenStr(int code) { return KeywordSpelling(code); }

int TOracle7Lexer::yylex()
{
    for (;;) {
        skipBlanks();
        int rule = 0;
        if (!scanToken(rule)) {
            // A NUL of the text is an illegal character, not the end of input:
            // the text after it is still read. (The end of input given back
            // sits at position 1, below every character of a line.)
            if (bufptr >= 2 && buf[size_t(bufptr)] == 0) {
                get_char();
                yylastchar = QChar(0);
                reportError(QStringLiteral("Illegal character on line %1").arg(yylineno));
                ++_error_count;
                continue;
            }
            if (!default_action() && yywrap()) {
                yyclear();
                returni(TK_EOF);
            }
        } else {
            runAction(rule);
        }
        if (yydone)
            return yyretval;
    }
}

// Blanks and tabs between tokens: each is a token of its own to the automaton,
// whose action does nothing, and formatted code holds a blank for every column
// of indentation. A run of them is taken here at once, leaving the state as the
// last of those tokens would. Not at the start of a line under the command
// start condition, where blanks may open a SQL*Plus command, nor after a
// yymore, whose text the next token carries on.
void TOracle7Lexer::skipBlanks()
{
    if (bufptr < 2 || !saved_text.isEmpty())
        return;
    const int lineStart = yylastchar.unicode() != 0 ? (yylastchar == u'\n' ? 1 : 0) : line_start_flag;
    if (start_condition == SC_COMMAND_START && lineStart == 1)
        return;
    char16_t last = 0;
    while (bufptr > 1) {
        const char16_t c = buf[size_t(bufptr)];
        if (c != u' ' && c != u'\t' && c != u'\f')
            break;
        last = c;
        --bufptr;
        ++yycolno;
    }
    if (!last)
        return;
    line_start_flag = 0;
    yylastchar = QChar(last);
}

// Takes the characters of the line that keep AKeep true into the token; the
// line's end stays for the automaton. Gives the best match's length: the new
// length when the state accepts, else the one before.
template <class TKeep>
int TOracle7Lexer::readRun(TKeep AKeep, int ABestLen, bool AAccepting)
{
    char16_t run[64];
    int k = 0;
    bool any = false;
    while (bufptr > 1 && AKeep(buf[size_t(bufptr)])) {
        run[k++] = buf[size_t(bufptr--)];
        ++yycolno;
        any = true;
        if (k == int(std::size(run))) {
            yytext.append(reinterpret_cast<const QChar*>(run), k);
            k = 0;
        }
    }
    if (k)
        yytext.append(reinterpret_cast<const QChar*>(run), k);
    return any && AAccepting ? int(yytext.size()) : ABestLen;
}

// One run of the automaton; leaves the token in yytext, the rest given back.
int TOracle7Lexer::scanToken(int& ruleOut)
{
    begin_token();
    const bool sc2 = start_condition == SC_COMMAND_START && line_start_flag == 1;

    struct Live {
        int rule;
        int st;
    };
    Live live[kMaxLive];
    int n = 0;
    int best = 0;
    int bestLen = 0;
    int mark39 = 0;

    // The start state always has transitions: read the first character.
    scan_char();
    char16_t c = yyactchar.unicode();
    if (c != 0) {
        const auto& first = firstTable().rules[sc2 ? 1 : 0][c < 128 ? c : 128];
        for (unsigned char r : first)
            live[n++] = Live{r, stepRule(r, 0, c)};
    }
    while (n > 0) {
        const int len = int(yytext.size());
        bool more = false;
        int here = 0;   // live[] is in ascending rule order: the first acceptor wins a tie
        for (int i = 0; i < n; ++i) {
            const Live& m = live[i];
            if ((m.st & MARK) && m.rule == R_NEW_PAREN)
                mark39 = len;
            if (!here && (m.st & ACC))
                here = m.rule;
            if (!(m.st & NT))
                more = true;
        }
        if (here) {
            best = here;
            bestLen = len;
        }
        if (!more)
            break;
        if (n == 1) {
            // One rule left in a state that loops on a class of characters (the
            // rest of a name, of a number, of a literal or of a line comment):
            // the run is read at once, with the state and the best match the
            // character-by-character steps would leave.
            const int rule = live[0].rule;
            const int st = live[0].st & ST;
            if (rule == R_IDENT && st == 1)
                bestLen = readRun([](char16_t ch) { return isIdentChar(ch); }, bestLen, true);
            else if (rule == R_NUMBER && st == 1)
                bestLen = readRun([](char16_t ch) { return isDigit(ch); }, bestLen, true);
            else if (rule == R_STRING && st == 2)
                bestLen = readRun([](char16_t ch) { return ch != u'\'' && ch != 0; }, bestLen, false);
            else if (rule == R_LINE_COMMENT && st == 2)
                bestLen = readRun([](char16_t ch) { return ch != u'\n' && ch != 0; }, bestLen, false);
        }
        scan_char();
        c = yyactchar.unicode();
        int k = 0;
        for (int i = 0; i < n; ++i) {
            if (live[i].st & NT)
                continue;
            const int s = stepRule(live[i].rule, live[i].st & ST, c);
            if (s != DEAD)
                live[k++] = Live{live[i].rule, s};
        }
        n = k;
    }

    // Hand the choice to the run time's match bookkeeping.
    match_count = 0;
    if (best) {
        rule_ends[best] = best == R_NEW_PAREN ? mark39 : bestLen;
        push_match(best);
    }
    if (!find_match(ruleOut))
        return 0;
    yyrule = ruleOut;
    return 1;
}

void TOracle7Lexer::handText()
{
    // A copy of its own size: the tree keeps it, and the lexer keeps its buffer
    // for the next token.
    if (_parser)
        _parser->SetYylval(yytext.isEmpty() ? QString() : QString(yytext.constData(), yytext.size()));
}

void TOracle7Lexer::reportError(const QString& message)
{
    if (!_parser)
        return;
    ++_parser->yynerrs;
    _parser->yyerror(message, QString());
    _parser->yyerror(QString(), QString());
}

// Reads one more character for an action; false at the end of input (a NUL
// read from the buffer is given back, so that it ends the token stream).
static bool readMore(TCustomLexer& lx, QChar& c)
{
    const bool pending = lx.bufptr > 0 || !StreamAtEnd(lx.yyinput);
    c = lx.get_char();
    if (c.unicode() != 0)
        return true;
    if (pending)
        lx.unget_char(c);
    return false;
}

int TOracle7Lexer::runAction(int rule)
{
    if (rule <= R_LAST_SINGLE) {
        _in_comments = false;
        returnc(yytext.at(0));
        return yyretval;
    }
    if (rule >= kFirstPairRule && rule <= 38) {
        _in_comments = false;
        returni(kGapPairs[rule - kFirstPairRule].code);
        return yyretval;
    }
    if (rule >= R_SQLPLUS_FIRST && rule <= R_SQLPLUS_LAST) {
        _in_comments = false;
        returni(TK_SQLPLUS_COMMAND);
        return yyretval;
    }
    switch (rule) {
    case R_NEW_PAREN:
        _in_comments = false;
        handText();
        returni(TK_IDENTIFIER);
        break;
    case R_IDENT:
        _in_comments = false;
        identifierAction();
        break;
    case R_CHAR_LIT:
        _in_comments = false;
        handText();
        returni(TK_CHAR_LITERAL);
        break;
    case R_QUOTED_IDENT:
        _in_comments = false;
        handText();
        returni(TK_IDENTIFIER);
        break;
    case R_STRING:
        _in_comments = false;
        stringAction();
        break;
    case R_NUMBER:
    case 45:
        _in_comments = false;
        numberAction();
        break;
    case R_PSEUDO:
        _in_comments = true;
        if (_recognize_pseudocode && !yytext.startsWith(QLatin1String("--###"))) {
            if (_parser)
                _parser->SetYylval(trimControls(yytext));
            returni(TK_PSEUDO_COMMENT);
            break;
        }
        [[fallthrough]];
    case R_LINE_COMMENT:
        _in_comments = true;
        if (yyStoreComments)
            yycomments += withCrLf(yytext);
        break;
    case R_BLOCK_COMMENT:
        _in_comments = true;
        blockComment();
        break;
    case R_WHITE:
        if (yytext == QLatin1String("\n") && _in_comments && yyStoreComments && !yycomments.isEmpty())
            yycomments += QStringLiteral("\r\n");
        break;
    case R_ILLEGAL:
    default:
        reportError(QStringLiteral("Illegal character on line %1").arg(yylineno));
        ++_error_count;
        break;
    }
    return yyretval;
}

int TOracle7Lexer::identifierAction()
{
    // q' or nq' (national) opens a q-quoted literal whose end lies on a later line.
    if ((yytext.size() == 1 && isQ(yytext[0])) || (yytext.size() == 2 && isN(yytext[0]) && isQ(yytext[1]))) {
        QChar c;
        const bool got = readMore(*this, c);
        _char = c;
        if (got && c == u'\'') {
            yytext += c;
            QChar d;
            if (readMore(*this, d)) {
                yytext += d;
                readQuotedRest(int(yytext.size()) - 1, ClosingQuoteDelimiter(d));
            } else {
                reportError(QStringLiteral("Illegal character on line %1").arg(yylineno));
                ++_error_count;
            }
            handText();
            returni(TK_SQ_STRING);
            return yyretval;
        }
        if (got)
            unget_char(c);
        handText();
        returni(TK_IDENTIFIER);
        return yyretval;
    }
    int code = TK_IDENTIFIER;
    if (IsKeyword(yytext, code) && (code != KW_LOG || isLogErrorsAhead())) {
        if (isStatementKeyword(code)) {
            // The reading lexer itself leaves the command start.
            start(SC_STATEMENT);
            _flag_keep_state = true;
        }
        code = joinCompoundKeyword(code);
        handText();
        returni(code);
        return yyretval;
    }
    handText();
    returni(TK_IDENTIFIER);
    return yyretval;
}

bool TOracle7Lexer::isLogErrorsAhead()
{
    QString read;
    QString letters;
    QChar c;
    bool got = readMore(*this, c);
    while (got && (c == u' ' || c == u'\t' || c == u'\r' || c == u'\n')) {
        read += c;
        got = readMore(*this, c);
    }
    while (got && isLetter(c.unicode())) {
        read += c;
        letters += c;
        got = readMore(*this, c);
    }
    if (got)
        read += c;
    _char = c;
    for (qsizetype i = read.size() - 1; i >= 0; --i)
        unget_char(read[i]);
    const TKWRec* r = FindKeyword(letters);
    return r && r->code == KW_ERRORS;
}

int TOracle7Lexer::joinCompoundKeyword(int code)
{
    int cand1 = 0, cand2 = 0;
    switch (code) {
    case KW_AFTER:
    case KW_BEFORE: cand1 = KW_STATEMENT; cand2 = KW_EACH; break;
    case KW_INSTEAD: cand1 = KW_OF; break;
    case KW_PARTITION: cand1 = KW_BY; break;
    default: return code;
    }
    QString read;
    QString letters;
    QChar c;
    bool got = readMore(*this, c);
    while (got && (c == u' ' || c == u'\t' || c == u'\r' || c == u'\n')) {
        read += c;
        got = readMore(*this, c);
    }
    while (got && isLetter(c.unicode())) {
        read += c;
        letters += c;
        got = readMore(*this, c);
    }
    _char = c;
    if (got)
        unget_char(c);   // the character that ends the letters
    const TKWRec* word = FindKeyword(letters);
    if (word && (word->code == cand1 || word->code == cand2)) {
        const QString spelling = UpperCodeUnits(yytext) + QLatin1Char(' ') + QString::fromUtf16(word->spelling);
        if (const TKWRec* two = FindKeywordUpper(spelling)) {
            yytext += read;
            return two->code;
        }
    }
    for (qsizetype i = read.size() - 1; i >= 0; --i)
        unget_char(read[i]);
    return code;
}

void TOracle7Lexer::readQuotedRest(int delimiterIndex, QChar closing)
{
    QChar c;
    while (readMore(*this, c)) {
        yytext += c;
        const qsizetype n = yytext.size();
        if (c == u'\'' && n - 2 > delimiterIndex && yytext[n - 2] == closing)
            return;
    }
    // An unterminated literal is an error, as it is for a plain quote: text
    // written after it would otherwise become part of the literal.
    reportError(QStringLiteral("Illegal character on line %1").arg(yylineno));
    ++_error_count;
}

int TOracle7Lexer::stringAction()
{
    int quote = -1;
    if (yytext.size() >= 4 && isQ(yytext[0]) && yytext[1] == u'\'')
        quote = 1;
    else if (yytext.size() >= 5 && isN(yytext[0]) && isQ(yytext[1]) && yytext[2] == u'\'')
        quote = 2;
    if (quote > 0) {
        const int delim = quote + 1;
        const QChar closing = ClosingQuoteDelimiter(yytext[delim]);
        int end = -1;
        for (int i = delim + 2; i < yytext.size(); ++i)
            if (yytext[i] == u'\'' && yytext[i - 1] == closing) {
                end = i;
                break;
            }
        if (end >= 0)
            yyless(end + 1);
        else
            readQuotedRest(delim, closing);
    }
    handText();
    returni(TK_SQ_STRING);
    return yyretval;
}

int TOracle7Lexer::numberAction()
{
    if (yytext.endsWith(QLatin1Char('.'))) {
        QChar c;
        if (readMore(*this, c)) {
            _char = c;
            unget_char(c);
            if (c == u'.')
                yyless(int(yytext.size()) - 1);   // "1..10": the range operator follows
        }
    }
    handText();
    returni(TK_NUMBER);
    return yyretval;
}

void TOracle7Lexer::blockComment()
{
    QString text = QStringLiteral("/*");
    QChar c;
    for (;;) {
        if (!readMore(*this, c)) {
            reportError(QStringLiteral("EOF inside comments"));
            return;
        }
        if (c == u'\n') {
            text += QStringLiteral("\r\n");
            continue;
        }
        text += c;
        if (c != u'*')
            continue;
        QChar next;
        if (!readMore(*this, next)) {
            reportError(QStringLiteral("EOF inside comments"));
            return;
        }
        if (next == u'/') {
            text += next;
            break;
        }
        unget_char(next);
    }
    if (yyStoreComments)
        yycomments += trimControls(text);
}

} // namespace tw

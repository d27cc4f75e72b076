#pragma once
#include "plsql/lexer/Oracle7Lexer.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace lextest {

struct Tok {
    int code;
    QString text;
    int line;
    int col;
    QString value;   // what the parser's token value received, empty when nothing
};

// Records what the lexer reports, as the PL/SQL parser does.
class RecordingParser : public tw::TCustomParser {
public:
    tw::TErrorList errors{true};
    QString lastValue;
    int valueCalls = 0;
    void yyerror(const QString& msg, const QString& token) override
    {
        errors.Report(msg, token, yynerrs, yyLexer);
    }
    void SetYylval(const QString& text) override
    {
        lastValue = text;
        ++valueCalls;
    }
    int yyparse() override { return 1; }
};

struct Options {
    int sc = 0;
    bool pseudocode = false;
    bool storeComments = false;
};

inline std::vector<Tok> lexAll(tw::TOracle7Lexer& lx, RecordingParser& p, const QString& text,
                               const Options& o = {})
{
    lx._parser = &p;
    p.yyLexer = &lx;
    lx.SetInputText(text);
    lx.start(o.sc);
    lx._recognize_pseudocode = o.pseudocode;
    lx.yyStoreComments = o.storeComments;
    std::vector<Tok> out;
    for (int guard = 0; guard < 1000000; ++guard) {
        const int before = p.valueCalls;
        const int code = lx.yylex();
        if (code == 0)
            break;
        out.push_back({code, lx.yytext, lx.yylineno, lx.yycolno,
                       p.valueCalls != before ? p.lastValue : QString()});
    }
    return out;
}

inline std::vector<Tok> lex(const QString& text, const Options& o = {})
{
    tw::TOracle7Lexer lx;
    RecordingParser p;
    return lexAll(lx, p, text, o);
}

inline std::vector<int> codes(const std::vector<Tok>& toks)
{
    std::vector<int> r;
    for (const auto& t : toks)
        r.push_back(t.code);
    return r;
}

inline QStringList texts(const std::vector<Tok>& toks)
{
    QStringList r;
    for (const auto& t : toks)
        r << t.text;
    return r;
}

} // namespace lextest

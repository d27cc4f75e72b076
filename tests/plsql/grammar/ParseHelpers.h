#pragma once
// Parses a script as the analyser does (lexer in command-start state, both error lists
// cleared) and gives the outcome in a form tests compare easily.
#include "plsql/grammar/Oracle7Parser.h"
#include "plsql/lexer/Oracle7Lexer.h"

#include <QString>
#include <QStringList>

namespace grammartest {

struct Entry {
    QString key;
    int no = 0;
    QString msg;
    QString actual;
    QString expecting;
};

struct Outcome {
    int result = 0;
    int nerrs = 0;
    QList<Entry> errors;
    QList<Entry> forgiven;
    int highWater = 0;
};

inline QList<Entry> entries(const tw::TErrorList& list)
{
    QList<Entry> out;
    for (int i = 0; i < list.count(); ++i) {
        const tw::TErrorDescr* d = list.Entry(i);
        out.append({list.strings(i), d->ErrNo(), d->ErrMsg(), d->ActualToken(), d->ExpectingTokens()});
    }
    return out;
}

struct Parse {
    tw::TOracle7Lexer lexer;
    tw::TOracle7Parser parser;

    Parse()
    {
        parser.yyLexer = &lexer;
        lexer._parser = &parser;
    }

    Outcome run(const QString& text, bool syntaxOnly = false, bool pseudocode = false)
    {
        parser.setSyntaxOnly(syntaxOnly);
        lexer._recognize_pseudocode = pseudocode;
        parser.yyErrorList->Clear();
        parser.yyForgottenErrors->Clear();
        lexer.SetInputText(text);
        lexer.start(tw::TOracle7Lexer::SC_COMMAND_START);
        lexer._flag_keep_state = false;
        Outcome o;
        o.result = parser.yyparse();
        o.nerrs = parser.yynerrs;
        o.errors = entries(*parser.yyErrorList);
        o.forgiven = entries(*parser.yyForgottenErrors);
        o.highWater = parser.stackHighWater();
        return o;
    }
};

inline Outcome parse(const QString& text, bool syntaxOnly = false)
{
    Parse p;
    return p.run(text, syntaxOnly);
}

} // namespace grammartest

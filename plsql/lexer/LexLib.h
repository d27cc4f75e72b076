#pragma once
// Run time of a table-driven lexer in class form: line-wise input into a
// give-back buffer, the current token with its line and column, and the
// operations an automaton and its actions use. Streams carry 16-bit text
// (little-endian); the owner provides them and keeps ownership.
#include <QChar>
#include <QString>
#include <memory>
#include <vector>

class QIODevice;
class QBuffer;

namespace tw {

// Stream helpers for 16-bit text.
bool StreamAtEnd(QIODevice* stream);
// Reads up to a line break (LF, CR LF, or a CR that ends the stream); a CR
// followed by anything else stays in the line together with that character.
QString StreamReadLine(QIODevice* stream);
void StreamWriteText(QIODevice* stream, const QString& text);
void StreamWriteLine(QIODevice* stream, const QString& text);   // text + CR LF

class TCustomLexer {
public:
    TCustomLexer();
    virtual ~TCustomLexer();
    TCustomLexer(const TCustomLexer&) = delete;
    TCustomLexer& operator=(const TCustomLexer&) = delete;

    // The next token's code, 0 at the end of input; its text is in yytext,
    // and yylineno/yycolno stand just after it.
    virtual int yylex() = 0;

    // The next character; the line's end gives '\n', the input's end #0.
    QChar get_char()
    {
        if (bufptr > 0) {
            ++yycolno;
            return QChar(buf[size_t(bufptr--)]);
        }
        return get_char_refill();
    }
    void unget_char(QChar c);
    void put_char(QChar c);
    void echo();
    void yymore();
    void yyless(int n);
    void reject();
    void returni(int n);
    void returnc(QChar c);
    void start(int state);
    bool yywrap();
    void yyclear();

    int startCondition() const { return start_condition; }
    bool atLineStart() const { return line_start_flag != 0; }

    // Convenience for owners and tests: makes text the input (a private memory
    // stream of 16-bit characters), sets yylineno to 0, clears the scanner and
    // empties yycomments. The start condition is 0 afterwards.
    void SetInputText(const QString& text);
    // Lets go of the text of its own input, of the last line read and of a
    // buffer grown for a long line; the comments read stay.
    void ReleaseInput();

    int yystate = 0;
    QChar yyactchar;
    QChar yylastchar;          // last character of the previous token; #0 when unknown
    int yyrule = 0;
    bool yyreject = false;
    bool yydone = false;
    int yyretval = 0;
    int bufptr = 0;            // characters waiting in buf, the next one at buf[bufptr]
    std::vector<char16_t> buf; // give-back buffer, used from index 1, in reverse order

    QIODevice* yyinput = nullptr;
    QIODevice* yyoutput = nullptr;
    QIODevice* yyerrorfile = nullptr;

    QString yyline;
    int yylineno = 0;
    int yycolno = 0;
    QString yytext;
    QString yycomments;
    bool yyStoreComments = false;

    // The single byte by which the automaton classifies a character: code
    // units below 128 are themselves, all others fall into 129..255.
    static unsigned char AnsiByte(QChar c)
    {
        const char16_t u = c.unicode();
        return u < 128 ? static_cast<unsigned char>(u) : static_cast<unsigned char>(129 + u % 127);
    }

    static constexpr int kMaxRules = 256;

protected:
    void begin_token();
    void scan_char()
    {
        yyactchar = get_char();
        yytext.append(yyactchar);
    }
    void mark_rule(int rule);
    void push_match(int rule);
    bool find_match(int& rule);
    bool default_action();
    void lex_fatal(const QString& message);
    // get_char when no character waits: reads the next line of the input.
    QChar get_char_refill();

    // Scanner state, one set per lexer.
    QString saved_text;
    int start_condition = 0;
    int line_start_flag = 1;
    int match_count = 0;
    // Grows as needed: a long SQL*Plus line or identifier pushes one entry per character.
    std::vector<int> match_stack;
    int rule_ends[kMaxRules + 1] = {};
    int rejected_length = 0;
    int buffer_block = 16384;

private:
    std::unique_ptr<QBuffer> m_ownInput;
};

} // namespace tw

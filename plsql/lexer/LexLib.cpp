#include "plsql/lexer/LexLib.h"

#include <QBuffer>
#include <QIODevice>

namespace tw {

// ---- stream helpers ------------------------------------------------------

namespace {

inline char16_t unitAt(const char* p, qsizetype i)
{
    return char16_t(uchar(p[2 * i]) | (uchar(p[2 * i + 1]) << 8));
}

bool readUnit(QIODevice* s, char16_t& u)
{
    char b[2];
    if (s->read(b, 2) != 2)
        return false;
    u = unitAt(b, 0);
    return true;
}

void writeUnits(QIODevice* s, const QChar* data, qsizetype n)
{
    if (!s || n <= 0)
        return;
    QByteArray bytes(n * 2, Qt::Uninitialized);
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = data[i].unicode();
        bytes[2 * i] = char(u & 0xFF);
        bytes[2 * i + 1] = char(u >> 8);
    }
    s->write(bytes);
}

} // namespace

bool StreamAtEnd(QIODevice* stream)
{
    return !stream || stream->atEnd();
}

namespace {

// A memory buffer: scan its bytes in place and move the position once, instead
// of peeking a block and copying it for every line.
QString bufferReadLine(QBuffer* b)
{
    const QByteArray& data = b->buffer();
    const qsizetype total = data.size() / 2;
    const qsizetype from = b->pos() / 2;
    const char* p = data.constData();
    qsizetype i = from;
    qsizetype end = total;   // the line's last unit + 1
    qsizetype next = total;  // where the next line starts
    QString line;
    for (; i < total; ++i) {
        const char16_t u = unitAt(p, i);
        if (u == u'\n') {
            end = i;
            next = i + 1;
            break;
        }
        if (u == u'\r') {
            if (i + 1 >= total) {   // the stream's last character ends the line
                end = i;
                next = total;
                break;
            }
            if (unitAt(p, i + 1) == u'\n') {
                end = i;
                next = i + 2;
                break;
            }
            // kept in the line, with the character after it
            ++i;
        }
    }
    if (i >= total) {
        end = total;
        next = total;
    }
    line.resize(end - from);
    QChar* d = line.data();
    for (qsizetype k = from; k < end; ++k)
        d[k - from] = QChar(unitAt(p, k));
    // An odd byte at the end of the stream belongs to no character.
    b->seek(next >= total ? data.size() : next * 2);
    return line;
}

} // namespace

QString StreamReadLine(QIODevice* s)
{
    QString line;
    if (!s)
        return line;
    if (auto* b = qobject_cast<QBuffer*>(s); b && b->isOpen() && !b->isSequential())
        return bufferReadLine(b);
    for (;;) {
        const QByteArray chunk = s->peek(16384);
        const qsizetype n = chunk.size() / 2;
        if (n == 0) {
            if (!chunk.isEmpty())
                s->skip(chunk.size());   // a lone odd byte at the end
            return line;
        }
        const char* p = chunk.constData();
        qsizetype i = 0;
        bool crAtEnd = false;
        for (; i < n; ++i) {
            const char16_t u = unitAt(p, i);
            if (u == u'\n') {
                s->skip((i + 1) * 2);
                return line;
            }
            if (u == u'\r') {
                if (i + 1 >= n) {
                    crAtEnd = true;
                    break;
                }
                const char16_t v = unitAt(p, i + 1);
                if (v == u'\n') {
                    s->skip((i + 2) * 2);
                    return line;
                }
                line.append(QChar(u));
                line.append(QChar(v));
                ++i;
                continue;
            }
            line.append(QChar(u));
        }
        if (!crAtEnd) {
            s->skip(n * 2);
            continue;
        }
        // A carriage return at the end of the block: look at the next unit alone.
        s->skip((i + 1) * 2);
        char16_t v;
        if (!readUnit(s, v))
            return line;             // the stream's last character ends the line
        if (v == u'\n')
            return line;
        line.append(QChar(u'\r'));
        line.append(QChar(v));
    }
}

void StreamWriteText(QIODevice* stream, const QString& text)
{
    constexpr qsizetype kBlock = 1024;
    for (qsizetype i = 0; i < text.size(); i += kBlock)
        writeUnits(stream, text.constData() + i, std::min(kBlock, text.size() - i));
}

void StreamWriteLine(QIODevice* stream, const QString& text)
{
    StreamWriteText(stream, text);
    StreamWriteText(stream, QStringLiteral("\r\n"));
}

// ---- TCustomLexer ----------------------------------------------------------

TCustomLexer::TCustomLexer()
{
    yylineno = 0;
    yyclear();
    yycomments.clear();
}

TCustomLexer::~TCustomLexer() = default;

void TCustomLexer::SetInputText(const QString& text)
{
    if (!m_ownInput)
        m_ownInput = std::make_unique<QBuffer>();
    m_ownInput->close();
    QByteArray bytes(text.size() * 2, Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text[i].unicode();
        bytes[2 * i] = char(u & 0xFF);
        bytes[2 * i + 1] = char(u >> 8);
    }
    m_ownInput->setData(bytes);
    m_ownInput->open(QIODevice::ReadOnly);
    yyinput = m_ownInput.get();
    yylineno = 0;
    yyclear();
    yycomments.clear();
}

void TCustomLexer::ReleaseInput()
{
    if (m_ownInput) {
        m_ownInput->close();
        m_ownInput->setData(QByteArray());
        m_ownInput->open(QIODevice::ReadOnly);
    }
    yyline = QString();
    buffer_block = std::min(buffer_block, 16384);
    std::vector<char16_t>(size_t(buffer_block), 0).swap(buf);
    bufptr = 0;
    yytext = QString();
    saved_text = QString();
}

QChar TCustomLexer::get_char_refill()
{
    if (bufptr == 0 && !StreamAtEnd(yyinput)) {
        yyline = StreamReadLine(yyinput);
        ++yylineno;
        yycolno = 1;
        const int len = int(yyline.size());
        if (len + 2 >= buffer_block) {
            buffer_block = len + 2;
            buf.assign(size_t(buffer_block), 0);
        }
        buf[1] = u'\n';
        const QChar* src = yyline.constData();
        for (int i = 0; i < len; ++i)
            buf[size_t(len + 1 - i)] = src[i].unicode();
        bufptr = len + 1;
    }
    if (bufptr < 1)
        return QChar(0);
    const QChar c(buf[size_t(bufptr)]);
    --bufptr;
    ++yycolno;
    return c;
}

void TCustomLexer::unget_char(QChar c)
{
    ++bufptr;
    if (size_t(bufptr) >= buf.size())
        buf.resize(buf.size() + size_t(buffer_block), 0);
    --yycolno;
    buf[size_t(bufptr)] = c.unicode();
}

void TCustomLexer::put_char(QChar c)
{
    if (c.unicode() == 0)
        return;
    if (c == u'\n')
        StreamWriteLine(yyoutput, QString());
    else
        writeUnits(yyoutput, &c, 1);
}

void TCustomLexer::echo()
{
    for (QChar c : std::as_const(yytext))
        put_char(c);
}

void TCustomLexer::yymore() { saved_text = yytext; }

void TCustomLexer::yyless(int n)
{
    if (n < 0)
        n = 0;
    for (int i = int(yytext.size()) - 1; i >= n; --i)
        unget_char(yytext[i]);
    if (n < yytext.size())
        yytext.truncate(n);
}

void TCustomLexer::reject()
{
    yyreject = true;
    for (int i = int(yytext.size()) + 1; i <= rejected_length; ++i)
        yytext.append(get_char());
    --match_count;
}

void TCustomLexer::returni(int n)
{
    yyretval = n;
    yydone = true;
}

void TCustomLexer::returnc(QChar c)
{
    yyretval = c.unicode() & 0xFF;
    yydone = true;
}

void TCustomLexer::start(int state) { start_condition = state; }

bool TCustomLexer::yywrap() { return true; }

void TCustomLexer::yyclear()
{
    buf.assign(size_t(buffer_block), 0);
    bufptr = 0;
    start_condition = 0;
    line_start_flag = 1;
    yylastchar = QChar(0);
    yytext.clear();
    saved_text.clear();
}

void TCustomLexer::begin_token()
{
    if (yylastchar.unicode() != 0)
        line_start_flag = yylastchar == u'\n' ? 1 : 0;
    yystate = start_condition + line_start_flag;
    if (saved_text.isEmpty()) {
        // Keeps the buffer: the parser gets copies of the token texts.
        yytext.truncate(0);
    } else {
        yytext = saved_text;
        saved_text.clear();
    }
    match_count = 0;
    yydone = false;
}

void TCustomLexer::mark_rule(int rule)
{
    if (rule < 1 || rule > kMaxRules) {
        lex_fatal(QStringLiteral("too many rules"));
        return;   // never write past rule_ends
    }
    rule_ends[rule] = int(yytext.size());
}

void TCustomLexer::push_match(int rule)
{
    ++match_count;
    if (size_t(match_count) >= match_stack.size())
        match_stack.resize(std::max<size_t>(1025, match_stack.size() * 2), 0);
    match_stack[size_t(match_count)] = rule;
}

bool TCustomLexer::find_match(int& rule)
{
    yyreject = false;
    auto endOf = [this](int r) { return r >= 1 && r <= kMaxRules ? rule_ends[r] : 0; };
    while (match_count > 0 && endOf(match_stack[size_t(match_count)]) == 0)
        --match_count;
    if (match_count > 0) {
        rejected_length = int(yytext.size());
        rule = match_stack[size_t(match_count)];
        yyless(rule_ends[rule]);
        rule_ends[rule] = 0;
        yylastchar = yytext.isEmpty() ? QChar(0) : yytext.back();
        return true;
    }
    yyless(0);
    yylastchar = QChar(0);
    return false;
}

bool TCustomLexer::default_action()
{
    yyreject = false;
    yyactchar = get_char();
    bool result;
    if (yyactchar.unicode() != 0) {
        put_char(yyactchar);
        result = true;
    } else {
        line_start_flag = 1;
        result = false;
    }
    yylastchar = yyactchar;
    return result;
}

void TCustomLexer::lex_fatal(const QString& message)
{
    StreamWriteLine(yyerrorfile, QStringLiteral("LexLib: ") + message);
}

} // namespace tw

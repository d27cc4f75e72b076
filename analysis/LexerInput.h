#pragma once
// Loading a script's lines into a PL/SQL lexer: the parse, the format checker
// and the comment merger read their texts this way.
#include "platform/rtl/StringList.h"

class QBuffer;

namespace tw {

class TCustomLexer;

// Writes the lines into AStream as UTF-16 little-endian text with its
// byte-order mark, every line followed by CR LF (and one more CR LF when the
// last line holds text), makes it the lexer's input and places the lexer
// after the byte-order mark, ready for its first token.
void LoadLexerInput(TCustomLexer& ALexer, QBuffer& AStream, const rtl::StringList& ALines);
// Places a stream after a UTF-8 or UTF-16 byte-order mark, else at its start.
void SkipByteOrderMark(QBuffer& AStream);

} // namespace tw

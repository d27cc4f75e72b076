#include "analysis/LexerInput.h"
#include "plsql/lexer/LexLib.h"

#include <QBuffer>

namespace tw {

void SkipByteOrderMark(QBuffer& AStream)
{
    const QByteArray head = AStream.data().left(3);
    if (head.startsWith("\xEF\xBB\xBF"))
        AStream.seek(3);
    else if (head.startsWith("\xFF\xFE") || head.startsWith("\xFE\xFF"))
        AStream.seek(2);
    else
        AStream.seek(0);
}

void LoadLexerInput(TCustomLexer& ALexer, QBuffer& AStream, const rtl::StringList& ALines)
{
    AStream.close();
    AStream.setData(QByteArray());
    // Sized once: doubling a buffer of a few megabytes kept up to twice that.
    const bool closingBreak = ALines.count() > 0 && !ALines[ALines.count() - 1].trimmed().isEmpty();
    qsizetype units = 1 + (closingBreak ? 2 : 0);
    for (int i = 0; i < ALines.count(); ++i)
        units += ALines[i].size() + 2;
    AStream.buffer().reserve(units * 2);
    AStream.open(QIODevice::ReadWrite);
    AStream.write("\xFF\xFE", 2);
    for (int i = 0; i < ALines.count(); ++i)
        StreamWriteLine(&AStream, ALines[i]);
    if (closingBreak)
        StreamWriteText(&AStream, QStringLiteral("\r\n"));
    AStream.seek(0);
    ALexer.yyinput = &AStream;
    ALexer.yylineno = 0;
    ALexer.yyclear();
    ALexer.yycomments.clear();
    SkipByteOrderMark(AStream);
}

} // namespace tw

#pragma once
// The comments of a source as the format checker gathers them for the
// comment merger: each with the token it precedes, where it stood in the
// source and where it belongs in the formatted text.
#include "plsql/lexer/TokenPosition.h"

#include <QList>
#include <QString>
#include <memory>

namespace tw {

enum TCommType { ctBeforeCode, ctLineTail, ctNewLine, ctSpecial, ctInside };

struct TTokenItem {
    int Token = 0;
    int TokenNoBefore = 0;         // the source token after the comment, from 1
    int TokenNoAfter = 0;          // the token the comment follows; 0 before the first
    QString TokenText;
    TTokenPosition NotFormattedPos;  // x column, y line of the comment in the source
    int LineNo = 0;                // formatted line and column where the preceding token ends
    int LinePosB = 0;
    int LinePosE = 0;
    QString comment_line;          // trimmed comment text
    int LineNoOut = 0;             // the anchor as found
    int PosOut = 0;
    TCommType CType = ctNewLine;
    int FNLines = 0;
    bool BreakBefore = false;
    bool BreakAfter = false;
    bool OraclePP = false;         // a conditional-compilation mark of the pre-filter
};

class TTokenCollection {
public:
    int Count() const { return int(FItems.size()); }
    TTokenItem& Item(int i) { return *FItems[i]; }
    const TTokenItem& Item(int i) const { return *FItems[i]; }
    TTokenItem& Add()
    {
        FItems.append(std::make_shared<TTokenItem>());
        return *FItems.back();
    }
    void Clear() { FItems.clear(); }

private:
    QList<std::shared_ptr<TTokenItem>> FItems;
};

} // namespace tw

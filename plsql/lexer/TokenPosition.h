#pragma once
// Positions of the parse tree and the formatter: a token position (column x,
// line y, both from 1), line marks kept in the object slots of string lists,
// and the map from formatted to unformatted token positions.
#include "plsql/lexer/YaccLib.h"
#include <QtGlobal>
#include <map>
#include <vector>

namespace rtl { class StringList; }

namespace tw {

struct TTokenPosition {
    int x = 0;   // column
    int y = 0;   // line
    bool operator==(const TTokenPosition&) const = default;
};

// The packed form: line in the high 32 bits, column in the low 32 bits.
// (-1, -1) packs to all bits set and means no position.
inline qint64 MakeTokenPosition(int x, int y)
{
    return qint64((quint64(quint32(y)) << 32) | quint64(quint32(x)));
}
inline qint64 PackTokenPosition(const TTokenPosition& p) { return MakeTokenPosition(p.x, p.y); }
inline TTokenPosition UnpackTokenPosition(qint64 packed)
{
    return TTokenPosition{int(quint32(quint64(packed) & 0xFFFFFFFFu)), int(quint32(quint64(packed) >> 32))};
}
inline void ClearTokenPosition(TTokenPosition& p) { p.x = 0; p.y = 0; }
inline bool IsEmptyTokenPosition(const TTokenPosition& p) { return p.x == 0 && p.y == 0; }
constexpr qint64 kNoTokenPosition = -1;

// Line number before formatting and current line number of one line of a list.
class TLineMark : public TListObject {
public:
    explicit TLineMark(int origLN = 0) : FOrigLN(origLN) {}
    // Marks line ALineNo (from 1; below 1 counts as 1) of ADst: reuses the line's
    // object when it has one, else stores a new mark. nullptr when the list is shorter.
    // Objects in the slots are TListObject; one that is not a TLineMark gives nullptr.
    static TLineMark* SetStringMark(rtl::StringList& ADst, int ALineNo);

    int FOrigLN = 0;
    int FCurrLN = 0;
};

// Which unformatted position each token of the formatted text came from.
class TTokensCorrespondence {
public:
    void Add(qint64 ANonFormattedPos, qint64 AFormattedPos);
    void Clear()
    {
        FEntries.clear();
        FLineCount = 0;
    }
    // The formatted lines that have an entry.
    int Count() const { return FLineCount; }
    TTokenPosition FmtToNonFmtPrecise(qint64 AFormattedPos) const;
    TTokenPosition FmtToNonFmt(qint64 AFormattedPos) const;

    struct TEntry {
        int Line;   // formatted
        int Col;
        TTokenPosition Pos;   // unformatted
    };

private:
    // In formatted order, one per position: the tokens come in that order, and
    // a node of a map of maps for each took three times the room.
    std::vector<TEntry> FEntries;
    int FLineCount = 0;
};

} // namespace tw

#include "plsql/lexer/TokenPosition.h"
#include "platform/rtl/StringList.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <iterator>

namespace tw {

TLineMark* TLineMark::SetStringMark(rtl::StringList& ADst, int ALineNo)
{
    if (ALineNo < 1)
        ALineNo = 1;
    if (ADst.count() < ALineNo)
        return nullptr;
    const int i = ALineNo - 1;
    if (void* slot = ADst.objects(i)) {
        // Never reuse or overwrite an object of another kind.
        auto* existing = dynamic_cast<TLineMark*>(static_cast<TListObject*>(slot));
        if (existing)
            existing->FOrigLN = ALineNo;
        return existing;
    }
    auto* mark = new TLineMark(ALineNo);
    ADst.setObjects(i, static_cast<TListObject*>(mark));
    return mark;
}

namespace {

using TEntry = TTokensCorrespondence::TEntry;

bool entryBefore(const TEntry& e, std::pair<int, int> key)
{
    return e.Line < key.first || (e.Line == key.first && e.Col < key.second);
}

// The first entry of the range nearest to the column; of two as near, the first.
const TEntry* nearestInLine(const TEntry* first, const TEntry* last, qint64 ACol)
{
    const int col = int(std::clamp<qint64>(ACol, INT_MIN, INT_MAX));
    const TEntry* hi = std::lower_bound(first, last, col, [](const TEntry& e, int c) { return e.Col < c; });
    if (hi == first)
        return hi;
    const TEntry* lo = hi - 1;
    if (hi == last)
        return lo;
    return ACol - qint64(lo->Col) <= qint64(hi->Col) - ACol ? lo : hi;
}

} // namespace

void TTokensCorrespondence::Add(qint64 ANonFormattedPos, qint64 AFormattedPos)
{
    const TTokenPosition fmt = UnpackTokenPosition(AFormattedPos);
    const TEntry e{fmt.y, fmt.x, UnpackTokenPosition(ANonFormattedPos)};
    if (FEntries.empty() || entryBefore(FEntries.back(), {fmt.y, fmt.x})) {
        if (FEntries.empty() || FEntries.back().Line != fmt.y)
            ++FLineCount;
        FEntries.push_back(e);
        return;
    }
    const auto it = std::lower_bound(FEntries.begin(), FEntries.end(), std::pair{fmt.y, fmt.x}, entryBefore);
    if (it != FEntries.end() && it->Line == fmt.y && it->Col == fmt.x)
        return;   // the first token wins
    const bool lineKnown =
        (it != FEntries.end() && it->Line == fmt.y) || (it != FEntries.begin() && std::prev(it)->Line == fmt.y);
    if (!lineKnown)
        ++FLineCount;
    FEntries.insert(it, e);
}

TTokenPosition TTokensCorrespondence::FmtToNonFmtPrecise(qint64 AFormattedPos) const
{
    const TTokenPosition fmt = UnpackTokenPosition(AFormattedPos);
    const auto it = std::lower_bound(FEntries.begin(), FEntries.end(), std::pair{fmt.y, fmt.x}, entryBefore);
    if (it != FEntries.end() && it->Line == fmt.y && it->Col == fmt.x)
        return it->Pos;
    return TTokenPosition{-1, -1};
}

TTokenPosition TTokensCorrespondence::FmtToNonFmt(qint64 AFormattedPos) const
{
    if (FEntries.empty())
        return TTokenPosition{-1, -1};
    const TTokenPosition fmt = UnpackTokenPosition(AFormattedPos);
    // Looked up in order, not scanned: every element of a script's XML form
    // asks, and a long line holds a column for each of its tokens.
    const TEntry* begin = FEntries.data();
    const TEntry* end = begin + FEntries.size();
    const TEntry* lineStart = std::lower_bound(begin, end, fmt.y, [](const TEntry& e, int y) { return e.Line < y; });
    const TEntry* lineEnd = std::upper_bound(lineStart, end, fmt.y, [](int y, const TEntry& e) { return y < e.Line; });
    if (lineStart != lineEnd)
        return nearestInLine(lineStart, lineEnd, fmt.x)->Pos;
    // No entry on the line: the first entry of the nearest line, the earlier of two as near.
    int line;
    if (lineStart == begin)
        line = lineStart->Line;
    else if (lineStart == end)
        line = (lineStart - 1)->Line;
    else
        line = qint64(fmt.y) - (lineStart - 1)->Line <= qint64(lineStart->Line) - fmt.y ? (lineStart - 1)->Line
                                                                                       : lineStart->Line;
    return std::lower_bound(begin, end, line, [](const TEntry& e, int y) { return e.Line < y; })->Pos;
}

} // namespace tw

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

void TTokensCorrespondence::Add(qint64 ANonFormattedPos, qint64 AFormattedPos)
{
    const TTokenPosition fmt = UnpackTokenPosition(AFormattedPos);
    auto& line = FLinesCache[fmt.y];
    line.emplace(fmt.x, UnpackTokenPosition(ANonFormattedPos));   // the first token wins
}

TTokenPosition TTokensCorrespondence::FmtToNonFmtPrecise(qint64 AFormattedPos) const
{
    const TTokenPosition fmt = UnpackTokenPosition(AFormattedPos);
    const auto line = FLinesCache.find(fmt.y);
    if (line != FLinesCache.end()) {
        const auto col = line->second.find(fmt.x);
        if (col != line->second.end())
            return col->second;
    }
    return TTokenPosition{-1, -1};
}

namespace {

// The first entry in key order among those nearest to the key: a scan keeps the
// first entry whose distance is strictly less, and the distances fall and then
// rise along the keys, so the nearest lies just below or at/above the key.
template <class Map>
typename Map::const_iterator nearestEntry(const Map& AMap, qint64 AKey)
{
    auto hi = AMap.lower_bound(int(std::clamp<qint64>(AKey, INT_MIN, INT_MAX)));
    if (hi == AMap.begin())
        return hi;
    auto lo = std::prev(hi);
    if (hi == AMap.end())
        return lo;
    return AKey - qint64(lo->first) <= qint64(hi->first) - AKey ? lo : hi;
}

} // namespace

TTokenPosition TTokensCorrespondence::FmtToNonFmt(qint64 AFormattedPos) const
{
    if (FLinesCache.empty())
        return TTokenPosition{-1, -1};
    const TTokenPosition fmt = UnpackTokenPosition(AFormattedPos);
    // Looked up in order, not scanned: every element of a script's XML form
    // asks, and a long line holds a column for each of its tokens.
    auto line = FLinesCache.find(fmt.y);
    if (line != FLinesCache.end() && !line->second.empty())
        return nearestEntry(line->second, fmt.x)->second;
    auto bestLine = nearestEntry(FLinesCache, fmt.y);
    if (bestLine->second.empty()) {
        // Lines without columns are never made; should one exist, the scan skips it.
        bestLine = FLinesCache.end();
        for (auto it = FLinesCache.begin(); it != FLinesCache.end(); ++it) {
            if (it->second.empty())
                continue;
            if (bestLine == FLinesCache.end()
                || std::llabs(qint64(it->first) - fmt.y) < std::llabs(qint64(bestLine->first) - fmt.y))
                bestLine = it;
        }
        if (bestLine == FLinesCache.end())
            return TTokenPosition{-1, -1};
    }
    return bestLine->second.begin()->second;
}

} // namespace tw

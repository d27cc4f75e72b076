#include "plsql/lexer/TokenPosition.h"
#include "platform/rtl/StringList.h"

#include <cstdlib>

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

TTokenPosition TTokensCorrespondence::FmtToNonFmt(qint64 AFormattedPos) const
{
    if (FLinesCache.empty())
        return TTokenPosition{-1, -1};
    const TTokenPosition fmt = UnpackTokenPosition(AFormattedPos);
    auto line = FLinesCache.find(fmt.y);
    if (line != FLinesCache.end() && !line->second.empty()) {
        const std::map<int, TTokenPosition>& cols = line->second;
        auto best = cols.begin();
        for (auto it = cols.begin(); it != cols.end(); ++it)
            if (std::llabs(qint64(it->first) - fmt.x) < std::llabs(qint64(best->first) - fmt.x))
                best = it;
        return best->second;
    }
    auto bestLine = FLinesCache.end();
    for (auto it = FLinesCache.begin(); it != FLinesCache.end(); ++it) {
        if (it->second.empty())
            continue;
        if (bestLine == FLinesCache.end()
            || std::llabs(qint64(it->first) - fmt.y) < std::llabs(qint64(bestLine->first) - fmt.y))
            bestLine = it;
    }
    if (bestLine == FLinesCache.end())
        return TTokenPosition{-1, -1};
    return bestLine->second.begin()->second;
}

} // namespace tw

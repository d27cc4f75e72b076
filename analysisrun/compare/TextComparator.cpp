#include "analysisrun/compare/TextComparator.h"

#include "common/TextFields.h"

namespace tw {

namespace {

// Control characters, the space and 18 punctuation characters: 51 in all.
const QString& TokenSeparators()
{
    static const QString s = [] {
        QString t;
        for (int c = 0; c < 32; ++c)
            t += QChar(c);
        t += QStringLiteral(" \"%'(),./:;=[\\]`{|}");
        return t;
    }();
    return s;
}

// The lines from `at` on, `count` of them, replaced by the block (moved out of it).
void ReplaceRange(TCompareList& list, int at, int count, TCompareList& block)
{
    const int n = int(block.size());
    if (n > count)
        list.insert(at + count, n - count, TCompareLine());
    else if (n < count)
        list.remove(at + n, count - n);
    for (int m = 0; m < n; ++m)
        list[at + m] = std::move(block[m]);
}

} // namespace

TTextComparator::~TTextComparator() = default;

QString TTextComparator::TrimLow(const QString& AText)
{
    qsizetype b = 0, e = AText.size();
    while (b < e && AText.at(b).unicode() <= 32)
        ++b;
    while (e > b && AText.at(e - 1).unicode() <= 32)
        --e;
    if (b == 0 && e == AText.size())
        return AText;
    return AText.mid(b, e - b);
}

bool TTextComparator::IsBlank(const QString& AText)
{
    for (QChar c : AText)
        if (c.unicode() > 32)
            return false;
    return true;
}

QStringList TTextComparator::SplitLines(const QString& AText)
{
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = AText.size();
    for (qsizetype p = 0; p < n; ++p) {
        const QChar c = AText.at(p);
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            lines << AText.mid(start, p - start);
            if (c == QLatin1Char('\r') && p + 1 < n && AText.at(p + 1) == QLatin1Char('\n'))
                ++p;
            start = p + 1;
        }
    }
    if (start < n)
        lines << AText.mid(start);
    return lines;
}

QStringList TTextComparator::LineTokens(const QString& ALine)
{
    QStringList items;
    if (ALine.isEmpty())
        return items;
    SplitQuoted(ALine, items, TokenSeparators(), true, true);
    QStringList tokens;
    tokens.reserve(items.size());
    for (const QString& t : items)
        if (!IsBlank(t))
            tokens << t;
    return tokens;
}

TTextComparator::TCompareResult TTextComparator::CompareByTokens(const QString& ALine1, const QString& ALine2)
{
    const QStringList t1 = LineTokens(ALine1.toUpper());
    const QStringList t2 = LineTokens(ALine2.toUpper());
    if (t1.isEmpty() && t2.isEmpty())
        return TCompareResult::Changed;
    qint64 total = 0, unmatched = 0;
    for (const QString& t : t1) {
        total += t.size();
        if (!t2.contains(t))
            unmatched += t.size();
    }
    for (const QString& t : t2) {
        total += t.size();
        if (!t1.contains(t))
            unmatched += t.size();
    }
    const bool sameEnds = t1.size() >= 2 && t2.size() >= 2 && t1.first() == t2.first() && t1.last() == t2.last();
    if (unmatched > 0 && total > 0 && double(unmatched) / double(total) >= 0.51 && !sameEnds)
        return TCompareResult::Different;
    return TCompareResult::Changed;
}

TTextComparator::TCompareResult TTextComparator::CompareLines(const QString& ALine1, const QString& ALine2) const
{
    QString a = CaseSensitive ? ALine1 : ALine1.toUpper();
    QString b = CaseSensitive ? ALine2 : ALine2.toUpper();
    if (IgnoreWhitespaces) {
        a = TrimLow(a);
        b = TrimLow(b);
    }
    if (a == b)
        return TCompareResult::Equal;
    if (a.isEmpty() || b.isEmpty())
        return TCompareResult::Different;
    if (IgnoreWhitespaces && QString(a).remove(QLatin1Char(' ')) == QString(b).remove(QLatin1Char(' ')))
        return TCompareResult::Equal;
    return CompareByTokens(a, b);
}

QString TTextComparator::Normalized(const QString& ALine) const
{
    // One left-to-right pass without rescanning: four spaces become two.
    return TrimLow(QString(ALine).replace(QStringLiteral("  "), QStringLiteral(" ")));
}

bool TTextComparator::LinesMatch(const QString& ALine1, const QString& ALine2, bool AStrict) const
{
    if (!AStrict) {
        const TCompareResult r = CompareLines(ALine1, ALine2);
        return r == TCompareResult::Equal || r == TCompareResult::Changed;
    }
    if (CaseSensitive) {
        if (ALine1 == ALine2)
            return true;
        return IgnoreWhitespaces && Normalized(ALine1) == Normalized(ALine2);
    }
    const QString a = ALine1.toUpper(), b = ALine2.toUpper();
    if (a == b)
        return true;
    return IgnoreWhitespaces && Normalized(a) == Normalized(b);
}

const TCompareLine& TTextComparator::Keyed(const TCompareLine& ALine) const
{
    const quint8 options = quint8(1 | (CaseSensitive ? 2 : 0));
    if (ALine.FKeyOptions != options) {
        ALine.FKey = CaseSensitive ? ALine.Text : ALine.Text.toUpper();
        ALine.FTrimmedKey = TrimLow(ALine.FKey);
        ALine.FFoldedKey = Normalized(ALine.FKey);
        ALine.FKeyOptions = options;
    }
    return ALine;
}

// CompareLines over the cached keys: trim(upper(x)) is upper(trim(x)).
TTextComparator::TCompareResult TTextComparator::CompareLineKeys(const TCompareLine& A, const TCompareLine& B) const
{
    const TCompareLine& a = Keyed(A);
    const TCompareLine& b = Keyed(B);
    const QString& x = IgnoreWhitespaces ? a.FTrimmedKey : a.FKey;
    const QString& y = IgnoreWhitespaces ? b.FTrimmedKey : b.FKey;
    if (x == y)
        return TCompareResult::Equal;
    if (x.isEmpty() || y.isEmpty())
        return TCompareResult::Different;
    if (IgnoreWhitespaces && QString(x).remove(QLatin1Char(' ')) == QString(y).remove(QLatin1Char(' ')))
        return TCompareResult::Equal;
    return CompareByTokens(x, y);
}

// LinesMatch over the cached keys. Folding the double spaces of a trimmed line
// gives what folding the untrimmed one does, since the pairs never cross the cut.
bool TTextComparator::LineKeysMatch(const TCompareLine& A, const TCompareLine& B, bool AStrict, bool ASecondTrimmed) const
{
    if (!AStrict) {
        const TCompareResult r = CompareLineKeys(A, B);
        return r == TCompareResult::Equal || r == TCompareResult::Changed;
    }
    const TCompareLine& a = Keyed(A);
    const TCompareLine& b = Keyed(B);
    if (a.FKey == (ASecondTrimmed ? b.FTrimmedKey : b.FKey))
        return true;
    return IgnoreWhitespaces && a.FFoldedKey == b.FFoldedKey;
}

TLineMatch TTextComparator::FindForward(const TCompareList& A, const TCompareList& B, int f, bool AStrict) const
{
    TLineMatch result;
    if (MaxForwardLookupLines < 0)
        return result;
    // The searched line stands trimmed when blanks are ignored.
    const TCompareLine& searched = B.at(f);
    const qint64 last = qint64(f) + MaxForwardLookupLines;
    for (int n = f; n <= last && n < A.size(); ++n) {
        if (!LineKeysMatch(A.at(n), searched, AStrict, IgnoreWhitespaces))
            continue;
        result.MatchIndex = n;
        result.MatchCount = 1;
        result.SourceIndex = f;
        for (int c = 1; n + c < A.size() && f + c < B.size() && LineKeysMatch(A.at(n + c), B.at(f + c), true, false);
             ++c)
            if (!IsBlank(A.at(n + c).Text))
                ++result.MatchCount;
        return result;
    }
    return result;
}

bool TTextComparator::IsBetterMatch(const TLineMatch& X, const TLineMatch& Y, bool AStrict) const
{
    return AStrict ? X.MatchCount > Y.MatchCount : X.MatchIndex < Y.MatchIndex;
}

void TTextComparator::FindSync(int s, bool AStrict, TLineMatch& AList2Match, TLineMatch& AList1Match) const
{
    const TCompareList& l1 = *FSourceList1;
    const TCompareList& l2 = *FSourceList2;
    AList2Match = TLineMatch();
    AList1Match = TLineMatch();
    const qint64 last = qint64(s) + MaxForwardLookupLines;
    for (int m = s; m < l2.size() && m < l1.size() && m <= last;) {
        if (!IsBlank(l2.at(m).Text)) {
            const TLineMatch r = FindForward(l1, l2, m, AStrict);
            if (AList2Match.IsEmpty() || (!r.IsEmpty() && IsBetterMatch(r, AList2Match, AStrict)))
                AList2Match = r;
        }
        if (!IsBlank(l1.at(m).Text)) {
            const TLineMatch r = FindForward(l2, l1, m, AStrict);
            if (AList1Match.IsEmpty() || (!r.IsEmpty() && IsBetterMatch(r, AList1Match, AStrict)))
                AList1Match = r;
        }
        ++m;
        if ((!AList2Match.IsEmpty() && m > AList2Match.MatchIndex)
            || (!AList1Match.IsEmpty() && m > AList1Match.MatchIndex))
            break;
    }
}

void TTextComparator::SetLineState(int i, TCompareResult R)
{
    TLineState s1 = lsEqual, s2 = lsEqual;
    if (R == TCompareResult::Changed) {
        s1 = s2 = lsChanged;
    } else if (R == TCompareResult::Different) {
        s1 = lsDeleted;
        s2 = lsInserted;
    }
    (*FSourceList1)[i].State = s1;
    (*FSourceList2)[i].State = s2;
}

int TTextComparator::Realign(TCompareList& APadded, TCompareList& AOther, int i, int j, int k, bool AStrict)
{
    if (AStrict && j > i)
        return RealignNested(APadded, AOther, i, j, k);
    return RealignByPadding(APadded, AOther, i, j, k);
}

int TTextComparator::RealignByPadding(TCompareList& APadded, TCompareList& AOther, int i, int j, int k)
{
    for (int m = i; m < j; ++m)
        SetLineState(m, CompareLineKeys(FSourceList1->at(m), FSourceList2->at(m)));
    const TLineState otherState = (&AOther == FSourceList1) ? lsDeleted : lsInserted;
    // All fillers at once: the same as one at every index from j to k - 1.
    if (k > j)
        APadded.insert(j, k - j, TCompareLine{QString(), lsFiller});
    for (int m = j; m < k; ++m)
        AOther[m].State = otherState;
    return k;
}

int TTextComparator::RealignNested(TCompareList& APadded, TCompareList& AOther, int i, int j, int k)
{
    const bool paddedIsFirst = (&APadded == FSourceList1);
    TCompareList blockPadded, blockOther;
    // The lines without their states (their cached keys go along).
    for (int m = i; m < j; ++m) {
        blockPadded.append(APadded.at(m));
        blockPadded.last().State = lsEqual;
    }
    for (int m = i; m < k; ++m) {
        blockOther.append(AOther.at(m));
        blockOther.last().State = lsEqual;
    }

    if (!FNestedComparator) {
        FNestedComparator = std::make_unique<TTextComparator>();
        FNestedComparator->MaxForwardLookupLines = MaxForwardLookupLines;
        FNestedComparator->CaseSensitive = CaseSensitive;
        FNestedComparator->IgnoreWhitespaces = IgnoreWhitespaces;
    }
    TCompareList& block1 = paddedIsFirst ? blockPadded : blockOther;
    TCompareList& block2 = paddedIsFirst ? blockOther : blockPadded;
    FNestedComparator->CompareDirect(block1, block2, TComparisonLevel::SecondNotStrict);

    const int N = int(block1.size());
    ReplaceRange(*FSourceList1, i, paddedIsFirst ? j - i : k - i, block1);
    ReplaceRange(*FSourceList2, i, paddedIsFirst ? k - i : j - i, block2);
    return i + N;
}

void TTextComparator::Compare(const QString& ASource1, const QString& ASource2)
{
    FOwned1 = std::make_unique<TCompareList>();
    FOwned2 = std::make_unique<TCompareList>();
    for (const QString& s : SplitLines(ASource1))
        FOwned1->append(TCompareLine{s, lsEqual});
    for (const QString& s : SplitLines(ASource2))
        FOwned2->append(TCompareLine{s, lsEqual});
    FSourceList1 = FOwned1.get();
    FSourceList2 = FOwned2.get();
    DoCompare(TComparisonLevel::FirstStrict);
}

void TTextComparator::Compare(const TCompareList& ASource1, const TCompareList& ASource2, TComparisonLevel ALevel)
{
    FOwned1 = std::make_unique<TCompareList>(ASource1);
    FOwned2 = std::make_unique<TCompareList>(ASource2);
    FSourceList1 = FOwned1.get();
    FSourceList2 = FOwned2.get();
    DoCompare(ALevel);
}

void TTextComparator::CompareDirect(TCompareList& ASource1, TCompareList& ASource2, TComparisonLevel ALevel)
{
    FOwned1.reset();
    FOwned2.reset();
    FSourceList1 = &ASource1;
    FSourceList2 = &ASource2;
    DoCompare(ALevel);
}

void TTextComparator::DoCompare(TComparisonLevel ALevel)
{
    TCompareList& l1 = *FSourceList1;
    TCompareList& l2 = *FSourceList2;
    FLastComparedLine = -1;
    FMaxWidth1 = FMaxWidth2 = 1;
    for (const TCompareLine& l : l1)
        FMaxWidth1 = std::max(FMaxWidth1, int(l.Text.size()));
    for (const TCompareLine& l : l2)
        FMaxWidth2 = std::max(FMaxWidth2, int(l.Text.size()));
    const bool strict = ALevel == TComparisonLevel::FirstStrict;

    int i = 0;
    while (i < l1.size() && i < l2.size()) {
        TCompareResult R = CompareLineKeys(l1.at(i), l2.at(i));
        if (R != TCompareResult::Equal) {
            TLineMatch m2, m1;
            FindSync(i, strict, m2, m1);
            bool realigned = false;
            if (!m2.IsEmpty() && (m1.IsEmpty() || IsBetterMatch(m2, m1, strict))) {
                i = Realign(l2, l1, i, m2.SourceIndex, m2.MatchIndex, strict);
                realigned = true;
            } else if (!m1.IsEmpty()) {
                i = Realign(l1, l2, i, m1.SourceIndex, m1.MatchIndex, strict);
                realigned = true;
            }
            if (realigned) {
                if (i >= l1.size() || i >= l2.size())
                    break;
                R = CompareLineKeys(l1.at(i), l2.at(i));
            }
        }
        SetLineState(i, R);
        FLastComparedLine = i;
        ++i;
        if (OnBlockCompared && i < l1.size() && i < l2.size()) {
            bool terminated = false;
            OnBlockCompared(l1, l2, FLastComparedLine, false, terminated);
            if (terminated)
                return;
        }
    }

    while (l1.size() < l2.size()) {
        l2[l1.size()].State = lsInserted;
        l1.append(TCompareLine{QString(), lsFiller});
    }
    while (l2.size() < l1.size()) {
        l1[l2.size()].State = lsDeleted;
        l2.append(TCompareLine{QString(), lsFiller});
    }
    FLastComparedLine = int(l2.size()) - 1;
    if (strict && OnBlockCompared) {
        bool terminated = false;
        OnBlockCompared(l1, l2, FLastComparedLine, true, terminated);
    }
}

} // namespace tw

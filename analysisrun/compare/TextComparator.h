#pragma once
// The program's own line aligner of two texts. It walks both texts in step;
// where a pair differs it looks a bounded number of lines ahead for a line
// that reappears in the other text, pads the other side with filler lines up
// to it and aligns the lines in between again, more leniently. Not a shortest
// edit script: a diff library would give other (and for reviewers unfamiliar)
// alignments.
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace tw {

enum TLineState : int { lsEqual = 0, lsInserted = 1, lsDeleted = 2, lsChanged = 3, lsFiller = 4 };

struct TCompareLine {
    QString Text;
    TLineState State = lsEqual;
    // Match keys the comparator caches for its options (0: none yet): the text
    // upper-cased unless case matters, that trimmed, and that with double
    // spaces folded and trimmed. Thousands of look-ahead matches per changed
    // line would otherwise upper-case the same lines again and again.
    mutable QString FKey, FTrimmedKey, FFoldedKey;
    mutable quint8 FKeyOptions = 0;
};
using TCompareList = QList<TCompareLine>;

} // namespace tw

// Strings and an enum: moved in memory as they are, so fillers go in by memmove.
Q_DECLARE_TYPEINFO(tw::TCompareLine, Q_RELOCATABLE_TYPE);

namespace tw {

// A forward search's hit: where the line was found, the non-blank length of
// the matching run behind it, and where the searched line stands itself.
struct TLineMatch {
    int MatchIndex = -1;
    int MatchCount = 0;
    int SourceIndex = -1;
    bool IsEmpty() const { return MatchIndex == -1; }
};

class TTextComparator {
public:
    enum class TComparisonLevel { FirstStrict, SecondNotStrict };
    enum class TCompareResult { Equal, Different, Changed };

    // Raised after every classified pair and once at the end of a top-level
    // comparison; setting ATerminated stops the comparison at once.
    using TBlockComparedEvent = std::function<void(const TCompareList& ACompareList1, const TCompareList& ACompareList2,
                                                   int ALastComparedLine, bool AFinished, bool& ATerminated)>;

    TTextComparator() = default;
    ~TTextComparator();
    TTextComparator(const TTextComparator&) = delete;
    TTextComparator& operator=(const TTextComparator&) = delete;

    bool CaseSensitive = false;
    bool IgnoreWhitespaces = true;
    int MaxForwardLookupLines = 1000;
    TBlockComparedEvent OnBlockCompared;

    void Compare(const QString& ASource1, const QString& ASource2);
    void Compare(const TCompareList& ASource1, const TCompareList& ASource2, TComparisonLevel ALevel);
    // In place on the caller's lists.
    void CompareDirect(TCompareList& ASource1, TCompareList& ASource2, TComparisonLevel ALevel);

    const TCompareList& Source1() const { return *FSourceList1; }
    const TCompareList& Source2() const { return *FSourceList2; }
    int MaxWidth1() const { return FMaxWidth1; }
    int MaxWidth2() const { return FMaxWidth2; }
    int LastComparedLine() const { return FLastComparedLine; }

    TCompareResult CompareLines(const QString& ALine1, const QString& ALine2) const;
    bool LinesMatch(const QString& ALine1, const QString& ALine2, bool AStrict) const;

    // Lines at CR LF, CR or LF; a final break adds no empty line.
    static QStringList SplitLines(const QString& AText);
    // The line's tokens: separator-free runs, non-blank separators, quoted parts.
    static QStringList LineTokens(const QString& ALine);
    // Both lines upper-cased and compared by their tokens: Different or Changed.
    static TCompareResult CompareByTokens(const QString& ALine1, const QString& ALine2);
    // Characters of code 32 or below removed at both ends.
    static QString TrimLow(const QString& AText);
    static bool IsBlank(const QString& AText);

private:
    void DoCompare(TComparisonLevel ALevel);
    TLineMatch FindForward(const TCompareList& A, const TCompareList& B, int f, bool AStrict) const;
    bool IsBetterMatch(const TLineMatch& X, const TLineMatch& Y, bool AStrict) const;
    void FindSync(int s, bool AStrict, TLineMatch& AList2Match, TLineMatch& AList1Match) const;
    void SetLineState(int i, TCompareResult R);
    int Realign(TCompareList& APadded, TCompareList& AOther, int i, int j, int k, bool AStrict);
    int RealignByPadding(TCompareList& APadded, TCompareList& AOther, int i, int j, int k);
    int RealignNested(TCompareList& APadded, TCompareList& AOther, int i, int j, int k);
    QString Normalized(const QString& ALine) const;
    const TCompareLine& Keyed(const TCompareLine& ALine) const;
    TCompareResult CompareLineKeys(const TCompareLine& A, const TCompareLine& B) const;
    // Strict: the second line stands trimmed when blanks are ignored (the searched line).
    bool LineKeysMatch(const TCompareLine& A, const TCompareLine& B, bool AStrict, bool ASecondTrimmed) const;

    std::unique_ptr<TCompareList> FOwned1, FOwned2;
    TCompareList FEmpty1, FEmpty2;
    TCompareList* FSourceList1 = &FEmpty1;
    TCompareList* FSourceList2 = &FEmpty2;
    int FLastComparedLine = -1;
    int FMaxWidth1 = 1;
    int FMaxWidth2 = 1;
    std::unique_ptr<TTextComparator> FNestedComparator;
};

} // namespace tw

#pragma once
// Suppression directives: "-- {CA- 12,15}" starts suppressing rules 12 and
// 15, "{CA-all}" every rule, "{CA+}" resumes. The directives of a script (and
// the ranges templates add for whole units) become line ranges with rule-ID
// lists, tested against each finding and stored per script.
#include "review/suppression/RegExpr.h"

#include <QList>
#include <QMap>
#include <QString>
#include <memory>
#include <vector>

namespace tw {

class TASQLite3DB;

class TSuppressedRuleIds : public QList<int> {
public:
    enum class TRangeType { All = 0, List = 1 };
    TRangeType RangeType = TRangeType::All;

    QString AsString() const;
    // "all" gives All; anything else a List of the IDs it holds, so an empty
    // or unreadable text suppresses nothing.
    void FromString(const QString& AValue);
    bool Covers(int ARuleID) const { return RangeType == TRangeType::All || contains(ARuleID); }
};

class TCommentDirectiveItem {
public:
    enum class TItemType { LineRange = 0, Template = 1, FullRange = 2 };

    // A range that a directive on its first line closed again holds no line.
    static constexpr int EmptyRangeTo = -1;

    int LineRangeFrom = 0; // 0: no lower bound
    int LineRangeTo = 0;   // 0: open to the end; EmptyRangeTo: no line at all
    TItemType ItemType = TItemType::LineRange;
    TSuppressedRuleIds RuleIds;
    QString Reason;

    bool LineInRange(int ALineNo) const;
    QString ReasonComment() const;
};

class TCommentDirectiveItemCollection {
public:
    virtual ~TCommentDirectiveItemCollection() = default;

    int Count() const { return int(FItems.size()); }
    TCommentDirectiveItem* Item(int AIndex) const { return FItems[size_t(AIndex)].get(); }
    void Clear();
    // Line number to error text; a second error of a line is appended after "; ".
    const QMap<int, QString>& ParseErrors() const { return FParseErrors; }

    TCommentDirectiveItem* AddItem(TCommentDirectiveItem::TItemType AItemType, int ALineRangeFrom, int ALineRangeTo,
                                   const QString& ARuleIDs, const QString& AReason);
    bool ParseComment(const QString& AValue, int ALineNumber);
    bool IsResumeLine(const QString& AValue) const;
    bool IsLineInRange(int ALineNo) const;
    void Load(int ACodeID, TASQLite3DB& ADB);
    void Save(int ACodeID, TASQLite3DB& ADB) const;

    virtual QVector<TRegExpr::TMatch> FindDirectives(const QString& ALine) const = 0;

protected:
    void addParseError(int ALine, const QString& AText);

    std::vector<std::unique_ptr<TCommentDirectiveItem>> FItems;
    QMap<int, QString> FParseErrors;
};

class TCRSuppressedViolationLineRanges : public TCommentDirectiveItemCollection {
public:
    QVector<TRegExpr::TMatch> FindDirectives(const QString& ALine) const override;
    // The first item whose range holds the line and whose rules take in the rule.
    TCommentDirectiveItem* CheckViolationSuppressed(int ALineNo, int ARuleID) const;
    static QString ComposeSuppressComment(const QString& ARuleIDs);
    static QString ComposeResumeComment();
    // The text FindDirectives searches: the line after its leading "--".
    static QString DirectiveSearchText(const QString& ALine, int* AOffset = nullptr);
};

} // namespace tw

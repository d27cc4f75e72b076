#pragma once
// Pattern sets: an ordered list of name patterns (regular expressions, or a
// prefix and a suffix) joined by OR and AND, each possibly negated, that
// decides whether a name fits. Stored as one line of text inside suppression
// templates, flowchart exclusions and the naming templates of the options.
#include "review/suppression/RegExpr.h"

#include <QString>
#include <functional>
#include <memory>
#include <vector>

namespace tw {

class TScopedPatternCollection;

class TScopedPatternItem {
public:
    enum class TRelationOperation { Or = 0, And = 1 };
    enum class THTMLStyle { Normal = 0, ForceBW = 1 };

    explicit TScopedPatternItem(TScopedPatternCollection* ACollection);
    TScopedPatternItem(TScopedPatternCollection* ACollection, const QString& ASerialized);
    ~TScopedPatternItem();
    TScopedPatternItem(const TScopedPatternItem&) = delete;
    TScopedPatternItem& operator=(const TScopedPatternItem&) = delete;

    QString Comments;
    QString FilterType;
    QString FilterMode;
    QString Prefix;
    QString Suffix;
    QString FilterScope;
    bool CaseIns = false;
    bool Enabled = false;
    TRelationOperation PRelation = TRelationOperation::Or;
    bool Excluding = false;
    int SeqNmb = 0;
    TScopedPatternCollection* Collection = nullptr;

    const QString& RegExpr() const { return FRegExpr; }
    void SetRegExpr(const QString& AValue);

    QString AsString() const;
    void SetAsString(const QString& AValue);
    QString FilterKey() const;

    bool SameGroupWith(const TScopedPatternItem& AItem) const { return ItemsOfSameGroup(*this, AItem); }
    static bool ItemsOfSameGroup(const TScopedPatternItem& AItem1, const TScopedPatternItem& AItem2);
    void GenerateSeqNmb();
    QString GetRelationOperationString() const;
    static TRelationOperation OperationFromString(const QString& AOperation);

    // ERegExprError for an expression the engine refuses.
    bool ValueFitsPattern(const QString& AValue) const;
    bool LegacyValidate(const QString& AValue) const;
    // The compiled expression, kept until the expression or the case flag changes.
    const TRegExpr& LegacyValidator() const;

    QString GetHTMLText(THTMLStyle AStyle) const;
    QString GetHTMLHint() const;
    QString FormatColorFontTag(bool AEnabled, const QString& AEnabledColor, const QString& AValue,
                               THTMLStyle AStyle) const;

    // The options profile's NT_CaseInsensitive: the case flag of a stored
    // pattern that has no field of its own (default: case-sensitive).
    static void SetDefaultCaseInsensitiveProvider(std::function<bool()> AProvider);

private:
    bool active() const;

    QString FRegExpr;
    mutable std::unique_ptr<TRegExpr> FValidator;
};

class TScopedPatternCollection {
public:
    explicit TScopedPatternCollection(bool AOwnsObjects = true);
    TScopedPatternCollection(bool AOwnsObjects, const QString& ASerialized);
    ~TScopedPatternCollection();
    TScopedPatternCollection(const TScopedPatternCollection&) = delete;
    TScopedPatternCollection& operator=(const TScopedPatternCollection&) = delete;

    struct TPatternSeqNmbComparer {
        static int Compare(const TScopedPatternItem& Left, const TScopedPatternItem& Right);
    };

    bool Enabled = true;
    int Mode = 0;

    int Count() const { return int(FItems.size()); }
    TScopedPatternItem* Item(int AIndex) const { return FItems[size_t(AIndex)]; }
    const std::vector<TScopedPatternItem*>& Items() const { return FItems; }
    // Appends an item (owned when the set owns its items); it joins this set.
    TScopedPatternItem* Add(TScopedPatternItem* AItem);
    TScopedPatternItem* AddNew();
    void Remove(int AIndex);
    void Move(int AFrom, int ATo);
    void Clear();

    QString AsString() const;
    void SetAsString(const QString& AValue);
    bool IsEmpty() const { return FItems.empty(); }
    bool ValueFitsPatterns(const QString& AValue) const;

    TScopedPatternItem* GetPriorTo(const TScopedPatternItem* APattern) const;
    TScopedPatternItem* GetNextTo(const TScopedPatternItem* APattern) const;
    bool ContainsPriorTo(const TScopedPatternItem* APattern) const { return GetPriorTo(APattern) != nullptr; }
    bool ContainsNextTo(const TScopedPatternItem* APattern) const { return GetNextTo(APattern) != nullptr; }
    void ReorderSequence();
    QString GetHTMLText(const QString& ASeparator, TScopedPatternItem::THTMLStyle AStyle) const;

private:
    bool FOwnsObjects;
    std::vector<TScopedPatternItem*> FItems;
};

} // namespace tw

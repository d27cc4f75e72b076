#pragma once
// Letter case of the tokens the formatter writes: one case code per token class
// (0 as written, 1 upper, 2 lower, 3 initial capital), and the user's
// case-exception dictionaries of exact spellings and '*' patterns. The keyword
// dictionary is applied here; the name nodes consult the other three.
#include "plsql/format/FormatState.h"
#include "plsql/tree/DoubleList.h"
#include "plsql/tree/OptionRec.h"
#include "plsql/tree/QuadraticHashTable.h"
#include <QString>
#include <array>
#include <functional>
#include <memory>

namespace tw {

enum TTokenClass { tcKeyword = 0, tcIdentifier = 1, tcBuiltIn = 2, tcBuiltInPackage = 3, tcDatatype = 4 };

// One '*' pattern: "*Client*" re-cases the first occurrence, "*ID" the end,
// "get*" the start of a name, letter case ignored; a '*' only inside never matches.
class TSimpleWildCard : public TDoubleListNode {
public:
    explicit TSimpleWildCard(const QString& AExpression = {}) : Expression(AExpression) {}

    QString Expression;
    QString InputString;

    // Matches InputString; on a match DestStr receives it with the matched
    // part spelled as in Expression.
    bool Replace(QString& DestStr) const { return ReplaceIn(InputString, DestStr); }
    // The same on a given name, leaving the pattern untouched.
    bool ReplaceIn(const QString& AInput, QString& DestStr) const;
};

// The patterns of one dictionary in the order of their source text; owns them.
class RegExprList : public TDoubleList {
public:
    bool IsEmpty() const { return dlSize == 0; }
};

// The kinds of naming-template texts of the profile.
enum TNamingTemplateKind {
    ntIdentifier,
    ntPackageNames,
    ntParameter,
    ntSubprogramName,
    ntCursorname,
    ntPLSQLTypeName,
    ntObjectTypeName,
    ntDataset,
    ntSequence
};
constexpr int kNamingTemplateKinds = 9;

// A naming-template pattern set as the naming checks use it. The sets belong to
// the review engine, which installs how one is made from its text.
class TNamingTemplatePatternSet {
public:
    virtual ~TNamingTemplatePatternSet() = default;
    virtual QString AsString() const = 0;
    virtual int Count() const = 0;
    virtual bool ValueFitsPatterns(const QString& AValue) const = 0;
};
using TNamingTemplateSetFactory = std::function<std::shared_ptr<TNamingTemplatePatternSet>(const QString& AsString)>;
void SetNamingTemplateSetFactory(TNamingTemplateSetFactory AFactory);

// The four dictionaries and the nine naming-template sets of one profile.
class TCaseDictionaries {
public:
    TCaseDictionaries();
    TCaseDictionaries(const TCaseDictionaries&) = delete;
    TCaseDictionaries& operator=(const TCaseDictionaries&) = delete;

    TQuadraticHashTable KeywordCaseTable;         // 127 slots
    TQuadraticHashTable IdentifierCaseTable;      // 997 slots
    TQuadraticHashTable BuiltInCaseTable;         // 127 slots
    TQuadraticHashTable BuiltInPackageCaseTable;  // 127 slots
    RegExprList KeywordCasePatterns;
    RegExprList IdentifierCasePatterns;
    RegExprList BuiltInCasePatterns;
    RegExprList BuiltInPackageCasePatterns;
    // Nil where no factory is installed.
    std::array<std::shared_ptr<TNamingTemplatePatternSet>, kNamingTemplateKinds> NamingTemplatePatterns;

    // The empty set, for a profile whose dictionaries were never built.
    static const TCaseDictionaries& Empty();
};

// The dictionaries of a profile (the empty set before RebuildCaseDictionaries).
const TCaseDictionaries& CaseDictionaries(const TOptionRec& Options = CurrentOptions());

QString ApplyTokenCase(const QString& Text, int TokenClass, const TOptionRec& Options = CurrentOptions());
QString ApplyKeywordCase(const QString& Text, const TOptionRec& Options = CurrentOptions());
QString ApplyIdentifierCase(const QString& Text, const TOptionRec& Options = CurrentOptions());
QString ApplyBuiltInCase(const QString& Text, const TOptionRec& Options = CurrentOptions());
QString ApplyBuiltInPackageCase(const QString& Text, const TOptionRec& Options = CurrentOptions());
QString ApplyDatatypeCase(const QString& Text, const TOptionRec& Options = CurrentOptions());

// True when the table holds the name; Name then becomes the stored spelling.
bool LookupCaseException(QString& Name, const TQuadraticHashTable& Table);
// The first pattern that matches re-cases Name; later ones are not tried.
bool MatchCaseExceptionPattern(QString& Name, const RegExprList& Patterns);
// Adds the words of a pattern-list text: words with '*' become patterns, the
// others exact spellings (the first spelling of a word wins).
void LoadCaseDictionary(const QString& Text, TQuadraticHashTable& Table, RegExprList& Patterns);

} // namespace tw

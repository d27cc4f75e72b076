#pragma once
// The naming-convention check: one ordered set of regular-expression patterns
// per kind of name. The review engine keeps the editable pattern sets; the
// walk reads the same stored texts of the options profile into these plain
// items, so that the check needs nothing above the language engine.
#include "plsql/format/TokenCase.h"
#include "plsql/tree/OptionRec.h"
#include <QString>
#include <vector>

namespace tw {

struct TNamingPatternItem {
    enum TRelation { rOr = 0, rAnd = 1 };
    QString RegExpr;
    QString FilterType;
    QString FilterMode;
    QString FilterScope;
    bool CaseIns = false;
    bool Enabled = true;
    TRelation PRelation = rOr;
    bool Excluding = false;
    int SeqNmb = 0;

    // Searches the name with the expression (PCRE syntax); negated for a NOT item.
    // An expression that does not compile never matches.
    bool LegacyValidate(const QString& AName) const;
};

using TNamingPatternSet = std::vector<TNamingPatternItem>;

// Items of a stored pattern-set text: items separated by ';', fields by ','
// (expression, comments, type, mode, prefix, suffix, scope, case, enabled,
// relation, excluding, order); an item without its case field takes
// ADefaultCaseIns. Items come in the order of their sequence numbers.
TNamingPatternSet ParseNamingPatternSet(const QString& AText, bool ADefaultCaseIns);

// The pattern set of a kind from the current options profile.
TNamingPatternSet NamingPatternsOf(TNamingTemplateKind AKind, const TOptionRec& AOptions = CurrentOptions());

// True when the name conforms. ASourceText receives the unquoted name, and
// APatternText has the patterns that took part appended (callers clear it).
bool ValidateNameAgainstPatterns(const QString& AName, const QString& ADataType, const QString& AMode,
                                 const QString& AScope, const TNamingPatternSet& APatterns, QString& ASourceText,
                                 QString& APatternText);

// The finding text: tab, kind, tab, ": ", tab, name, tab, ";   Pattern" and the pattern text.
QString FormatNamingViolationText(const QString& AKind, const QString& AName, const QString& APatternText);

} // namespace tw

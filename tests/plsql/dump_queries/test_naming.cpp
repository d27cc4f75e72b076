// The naming-convention check and its finding text.
#include "plsql/dump/NamingCheck.h"
#include <gtest/gtest.h>

using namespace tw;

namespace {
TNamingPatternItem item(const char* re, bool caseIns = false, TNamingPatternItem::TRelation rel = TNamingPatternItem::rOr,
                        bool excluding = false, const char* type = "")
{
    TNamingPatternItem i;
    i.RegExpr = QString::fromUtf8(re);
    i.CaseIns = caseIns;
    i.PRelation = rel;
    i.Excluding = excluding;
    i.FilterType = QString::fromUtf8(type);
    return i;
}
} // namespace

TEST(NamingCheck, ViolationTextHasTheColumnsOfTheReview)
{
    EXPECT_EQ(FormatNamingViolationText(QStringLiteral("Cursor Name"), QStringLiteral("c_emp"), QStringLiteral(": \t/^cur_/i")),
              QStringLiteral("\tCursor Name\t: \tc_emp\t;   Pattern: \t/^cur_/i"));
}

TEST(NamingCheck, OnePatternGivesItsTextAndResult)
{
    QString src, pat;
    EXPECT_FALSE(ValidateNameAgainstPatterns(QStringLiteral("c_emp"), {}, {}, {}, {item("^cur_", true)}, src, pat));
    EXPECT_EQ(src, QStringLiteral("c_emp"));
    EXPECT_EQ(FormatNamingViolationText(QStringLiteral("Cursor Name"), src, pat),
              QStringLiteral("\tCursor Name\t: \tc_emp\t;   Pattern: \t/^cur_/i"));
    src.clear();
    pat.clear();
    EXPECT_TRUE(ValidateNameAgainstPatterns(QStringLiteral("\"CUR_X\""), {}, {}, {}, {item("^cur_", true)}, src, pat));
    EXPECT_EQ(src, QStringLiteral("CUR_X"));   // checked without its quotes
}

TEST(NamingCheck, EmptySetConformsAndLeavesTextsAlone)
{
    QString src = QStringLiteral("s"), pat;
    EXPECT_TRUE(ValidateNameAgainstPatterns(QStringLiteral("x"), {}, {}, {}, {}, src, pat));
    EXPECT_EQ(src, QStringLiteral("s"));
    EXPECT_TRUE(pat.isEmpty());
}

TEST(NamingCheck, RelationsCombineLeftToRightWithEachItemsOwnRelation)
{
    using R = TNamingPatternItem;
    // P1, P2 (And), P3 (Or): P3 or (P2 and P1).
    struct Case {
        const char* name;
        bool expected;
    } cases[] = {{"abc", true},   // P1 and P2 hold
                 {"ab", false},   // only P1
                 {"zzz", true},   // only P3
                 {"c", false}};
    const TNamingPatternSet set{item("^a"), item("c$", false, R::rAnd), item("^z", false, R::rOr)};
    for (const Case& c : cases) {
        QString src, pat;
        EXPECT_EQ(ValidateNameAgainstPatterns(QString::fromUtf8(c.name), {}, {}, {}, set, src, pat), c.expected)
            << c.name;
        EXPECT_EQ(pat, QStringLiteral("s (3): \t/^a/ AND /c$/ OR /^z/"));
    }
}

TEST(NamingCheck, ExcludingItemShowsBlanksAndIsSatisfiedWithoutMatch)
{
    QString src, pat;
    EXPECT_TRUE(ValidateNameAgainstPatterns(QStringLiteral("xy"), {}, {}, {},
                                            {item("ab cd", false, TNamingPatternItem::rOr, true)}, src, pat));
    EXPECT_EQ(pat, QStringLiteral(": \tNOT /ab\\scd/"));
}

TEST(NamingCheck, SpecificFilterHidesGenericItems)
{
    const TNamingPatternSet set{item("^a_"), item("^n_", false, TNamingPatternItem::rOr, false, "NUMBER")};
    QString src, pat;
    EXPECT_TRUE(ValidateNameAgainstPatterns(QStringLiteral("n_x"), QStringLiteral("NUMBER"), {}, {}, set, src, pat));
    EXPECT_EQ(pat, QStringLiteral(": \t/^n_/"));
    pat.clear();
    EXPECT_TRUE(ValidateNameAgainstPatterns(QStringLiteral("a_x"), QStringLiteral("DATE"), {}, {}, set, src, pat));
    EXPECT_EQ(pat, QStringLiteral(": \t/^a_/"));
}

TEST(NamingCheck, StoredTextGivesItemsWithTheirFields)
{
    const TNamingPatternSet s = ParseNamingPatternSet(QStringLiteral("^t_;^v_,c,NUMBER,IN,,,SELECT,1,1,AND,1,2"), false);
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(s[0].RegExpr, QStringLiteral("^t_"));
    EXPECT_FALSE(s[0].CaseIns);
    EXPECT_TRUE(s[0].Enabled);
    EXPECT_EQ(s[1].FilterType, QStringLiteral("NUMBER"));
    EXPECT_EQ(s[1].FilterMode, QStringLiteral("IN"));
    EXPECT_EQ(s[1].FilterScope, QStringLiteral("SELECT"));
    EXPECT_TRUE(s[1].CaseIns);
    EXPECT_EQ(s[1].PRelation, TNamingPatternItem::rAnd);
    EXPECT_TRUE(s[1].Excluding);
}

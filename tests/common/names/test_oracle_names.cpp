#include "common/OracleNames.h"

#include <gtest/gtest.h>

using namespace tw;

TEST(OracleNames, QuoteOnlyWhatCannotStandPlain)
{
    const struct {
        const char* name;
        const char* quoted;
    } cases[] = {
        {"EMP", "EMP"},
        {"PUBLIC", "PUBLIC"},
        {"A$B#_1", "A$B#_1"},
        {"emp", "\"emp\""},
        {"MY TABLE", "\"MY TABLE\""},
        {"1ABC", "\"1ABC\""},
        {"TABLE", "\"TABLE\""},
        {"VARCHAR2", "\"VARCHAR2\""},
        {"_X", "\"_X\""},
        {"\"Mixed\"", "\"Mixed\""},
        {"", ""},
        {"\xc3\x84MT", "\"\xc3\x84MT\""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(QuoteOracleName(QString::fromUtf8(c.name)), QString::fromUtf8(c.quoted)) << c.name;
    EXPECT_FALSE(IsPlainOracleName("table")); // reserved whatever its case
    EXPECT_FALSE(IsPlainOracleName(""));
}

TEST(OracleNames, DottedAndQualifiedNames)
{
    EXPECT_EQ(QuoteDottedName("scott.Emp"), "\"scott\".\"Emp\"");
    EXPECT_EQ(QuoteDottedName("SCOTT.EMP"), "SCOTT.EMP");
    EXPECT_EQ(QuoteDottedName("A..B"), "A..B");
    EXPECT_EQ(QuoteDottedName(""), "");

    EXPECT_EQ(QualifiedOracleName("SCOTT", "emp", true), "SCOTT.\"emp\"");
    EXPECT_EQ(QualifiedOracleName("", "EMP", true), "EMP");
    EXPECT_EQ(QualifiedOracleName("SCOTT", "EMP", false), "EMP");
    EXPECT_EQ(QualifiedOracleName("SCOTT", "", true), "");
}

TEST(OracleNames, QuotedNamesAndStripping)
{
    EXPECT_TRUE(IsQuotedName("\"\""));
    EXPECT_FALSE(IsQuotedName("\""));
    EXPECT_FALSE(IsQuotedName("\"A"));
    EXPECT_EQ(StripDoubleQuotes("\""), "\"");
    EXPECT_EQ(StripDoubleQuotes("\"\""), "");
    EXPECT_EQ(StripDoubleQuotes("  \"My Pkg\" "), "My Pkg");
    EXPECT_EQ(StripDoubleQuotes("\"A"), "A");
}

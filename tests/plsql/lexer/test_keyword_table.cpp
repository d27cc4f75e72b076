#include "plsql/lexer/KeywordTable.h"
#include "plsql/lexer/Oracle7Lexer.h"
#include "plsql/lexer/TokenCodes.h"

#include <gtest/gtest.h>
#include <set>

using namespace tw;

TEST(KeywordTable, CountsCodesAndOrder)
{
    ASSERT_EQ(KeywordTableCount(), 447);
    std::set<int> codes;
    std::set<QString> spellings;
    int reserved = 0;
    for (int i = 0; i < KeywordTableCount(); ++i) {
        const TKWRec& r = KeywordTableRow(i);
        const QString s = QString::fromUtf16(r.spelling);
        EXPECT_TRUE(codes.insert(r.code).second) << r.code;
        EXPECT_TRUE(spellings.insert(s).second) << s.toStdString();
        EXPECT_GE(r.code, TK_FIRST_KEYWORD);
        EXPECT_LE(r.code, TK_LAST_KEYWORD);
        EXPECT_TRUE(r.kind == KW_KIND_KEYWORD || r.kind == KW_KIND_RESERVED);
        EXPECT_EQ(UpperCodeUnits(s), s);
        if (r.kind == KW_KIND_RESERVED)
            ++reserved;
        if (i > 0)   // ordinal order, so binary search finds every row
            EXPECT_LT(QString::fromUtf16(KeywordTableRow(i - 1).spelling), s);
        const TKWRec* found = FindKeyword(s.toLower());
        ASSERT_NE(found, nullptr) << s.toStdString();
        EXPECT_EQ(found->code, r.code);
        EXPECT_EQ(TOracle7Lexer::GetTokenStr(r.code), s);
    }
    EXPECT_EQ(reserved, 90);
    for (int absent : {292, 621, 727}) {
        EXPECT_EQ(codes.count(absent), 0u) << absent;
        EXPECT_TRUE(TOracle7Lexer::GetTokenStr(absent).isEmpty());
    }
    // Every code between the first and the last keyword but those three is used.
    EXPECT_EQ(codes.size() + 3, size_t(TK_LAST_KEYWORD - TK_FIRST_KEYWORD + 1));
}

TEST(KeywordTable, SpotChecks)
{
    EXPECT_EQ(TOracle7Lexer::GetTokenStr(419), QStringLiteral("INSTEAD OF"));
    EXPECT_EQ(TOracle7Lexer::GetTokenStr(KW_AFTER_EACH), QStringLiteral("AFTER EACH"));
    EXPECT_EQ(TOracle7Lexer::GetTokenStr(KW_PP_THEN), QStringLiteral("$THEN"));
    EXPECT_EQ(TOracle7Lexer::GetTokenStr(726), QStringLiteral("AUTO"));
    // RETURN UPDATED ROWS of the MODEL clause needs the word as a keyword.
    EXPECT_EQ(FindKeyword(u"updated")->code, 601);
    // So does the upper bound of VERSIONS BETWEEN ... AND MAXVALUE.
    EXPECT_EQ(FindKeyword(u"maxvalue")->code, 455);
    EXPECT_EQ(TOracle7Lexer::GetTokenStr(300), QStringLiteral("AUTONOMUS_TRANSACTION"));
    EXPECT_EQ(KW_SELECT, 553);
    EXPECT_EQ(KW_NULL, 479);
    EXPECT_TRUE(TOracle7Lexer::IsPLSQLReservedWord(u"size"));
    EXPECT_FALSE(TOracle7Lexer::IsPLSQLReservedWord(u"instead"));
    EXPECT_EQ(FindKeyword(u"LIKE2")->code, 442);
    EXPECT_EQ(FindKeyword(u""), nullptr);
}

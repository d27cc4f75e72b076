#include <gtest/gtest.h>
#include "common/PrintQt.h"
#include "common/TextFields.h"

#include <QRegularExpression>

using namespace tw;

TEST(Fields, SplitCountAndTokens)
{
    EXPECT_EQ(GetField("a//b", 1, u"/"), "a");
    EXPECT_EQ(GetField("a//b", 2, u"/"), "");
    EXPECT_EQ(GetField("a//b", 3, u"/"), "b");
    EXPECT_EQ(GetField("a//b", 4, u"/"), "");
    EXPECT_EQ(GetField("a//b", 0, u"/"), "");
    EXPECT_EQ(GetField("a;b,c", 3, u";,"), "c");
    EXPECT_EQ(GetFieldByChar("x|y", 2, QLatin1Char('|')), "y");
    EXPECT_EQ(GetFieldCount("a/b/", u"/"), 2);
    EXPECT_EQ(GetFieldCount("/a", u"/"), 2);
    EXPECT_EQ(GetFieldCount("", u"/"), 0);
    EXPECT_EQ(GetFieldCount("/", u"/"), 1);
    EXPECT_EQ(GetNonEmptyField(2, "a//b", u"/"), "b");
    EXPECT_EQ(GetNonEmptyField(3, "a//b", u"/"), "");

    int pos = 1;
    EXPECT_EQ(NextToken("ab,cd", pos, u","), "ab");
    EXPECT_EQ(pos, 4);
    EXPECT_EQ(NextToken("ab,cd", pos, u","), "cd");
    EXPECT_EQ(pos, 6);
}

TEST(Fields, SplitQuoted)
{
    QStringList r;
    SplitQuoted("x,\"y z\",w", r, u",", true, false);
    EXPECT_EQ(r, QStringList({"x", "", "\"y z\"", "w"}));
    SplitQuoted("a,b", r, u",", false, true);
    EXPECT_EQ(r, QStringList({"a", ",", "b"}));
    SplitQuoted("abc,d", r, u",", false, false, 0);
    EXPECT_EQ(r, QStringList({"a"})) << "maximum count 0 stops after the first character";
    SplitQuoted("a,b,c,d", r, u",", false, false, 2);
    EXPECT_EQ(r, QStringList({"a", ""}));
}

TEST(Fields, SearchAndCount)
{
    EXPECT_EQ(PosOfNth("aa", "aaaa", 2), 2);
    EXPECT_EQ(PosOfNth("aa", "aaaa", 3), 3);
    EXPECT_EQ(PosOfNth("aa", "aaaa", 4), 0);
    EXPECT_EQ(PosOfNth("", "aaaa", 1), 0);
    EXPECT_EQ(PosWholeWord("emp", "select * from EMP;"), 15);
    EXPECT_EQ(PosWholeWord("emp", "EMPLOYEE"), 0);
    EXPECT_EQ(PosWholeWord("emp", "scott.emp"), 0);
    EXPECT_EQ(PosWholeWord("emp", QString::fromUtf8("x emp\u0416")), 3) << "characters above 255 separate words";
    EXPECT_EQ(CountChar(QString::fromLatin1("a\0a", 3) + "a", QLatin1Char('a')), 1);
    EXPECT_TRUE(TextInArray("Begin", {"END", "BEGIN"}));
    EXPECT_FALSE(TextInArray("Beg", {"END", "BEGIN"}));
    for (const char* t : {"-12", "0", "9223372036854775807"})
        EXPECT_TRUE(IsNumberText(t)) << t;
    for (const char* t : {"1.5", "+5", " 5", "", "-", "1,000", "9223372036854775808"})
        EXPECT_FALSE(IsNumberText(t)) << t;
}

TEST(Fields, ChangingTexts)
{
    EXPECT_EQ(SqueezeSpaces("a   b  c\t\td"), "a b c\t\td");
    EXPECT_EQ(RemoveDoubleSpaces("a   b  c\t\td"), "a b c\t\td");
    EXPECT_EQ(RepeatChar('x', 3), "xxx");
    EXPECT_EQ(RepeatChar('x', -1), "");
    EXPECT_EQ(ReplaceNonDigits("1.5e-3", ','), "1,5,-3");
    EXPECT_EQ(ChangeCaseOutsideQuotes("select 'Abc' from \"T\" t", true, "'\""), "SELECT 'Abc' FROM \"T\" T");
    EXPECT_EQ(ChangeCaseOutsideQuotes("SELECT 'Abc' x", false, "'"), "select 'Abc' x");
    EXPECT_EQ(ChangeCaseOutsideQuotes("a 'open", true, "'"), "A 'open") << "an unclosed part runs to the end";
    EXPECT_EQ(InitCapOutsideQuotes("HELLO world(x) 'KEEP it'", "'"), "Hello World(X) 'KEEP it'");
    EXPECT_EQ(InitCapText("hELLO wORLD", true), "Hello world");
    EXPECT_EQ(InitCapText("hELLO wORLD.x", false), "Hello World.X");
    EXPECT_EQ(CapitalizeWords("hello WORLD"), "Hello World");
    EXPECT_EQ(CapitalizeWords("a  b"), "A B ");
    EXPECT_EQ(CapitalizeWords(" a"), "A ");
    EXPECT_EQ(TrimTrailingSlash("begin null; end;\n/\n", false), "begin null; end;\n");
    EXPECT_EQ(TrimTrailingSlash("select 1 from dual;  \r\n", true), "select 1 from dual;");
    EXPECT_EQ(TrimTrailingSlash("select 1 from dual;  \r\n", false), "select 1 from dual;  \r\n");
    EXPECT_EQ(TrimTrailingSlash("a/b", true), "a/b");
}

TEST(Fields, WildcardRegEx)
{
    EXPECT_EQ(WildcardToRegEx("a*b?.c"), "a.*b.\\.c");
    EXPECT_EQ(WildcardToRegEx("a+b"), "a\\+b");
    EXPECT_EQ(WildcardToRegEx("f(x) [1]"), "f\\(x\\)\\s\\[1\\]");
    EXPECT_TRUE(RegExFound(WildcardToRegEx("pkg_*"), "my pkg_util"));
    EXPECT_TRUE(RegExFound(WildcardToRegEx("PKG_*"), "pkg_util", true));
    // "+" is a literal character of the mask, also where it leads.
    EXPECT_TRUE(RegExFound(WildcardToRegEx("+x"), "+x"));
    EXPECT_TRUE(RegExFound(WildcardToRegEx("++"), "++"));
    EXPECT_TRUE(RegExFound(WildcardToRegEx("a+b"), "a+b"));
    EXPECT_FALSE(RegExFound(WildcardToRegEx("a+b"), "aab"));
    // An invalid pattern is still no match, never an error.
    EXPECT_FALSE(RegExFound("(", "("));
    std::bitset<256> set;
    set.set('c');
    set.set('a');
    set.set(200);
    EXPECT_EQ(CharSetToArray(set), QList<QChar>({QChar('a'), QChar('c'), QChar(char16_t(200))}));
}

TEST(Fields, SameUpperCodeUnitsAgreesWithComparingTheUpperCaseForms)
{
    // Latin and Cyrillic letters, a sign whose upper case is another letter,
    // ß (one unit upper-cased as itself), differing lengths and empty texts.
    const QStringList texts{QString(),          QStringLiteral("a"),        QStringLiteral("A"),
                            QStringLiteral("ab"), QStringLiteral("employees_Archive"),
                            QStringLiteral("EMPLOYEES_ARCHIVE"), QStringLiteral("имя"), QStringLiteral("ИМЯ"),
                            QStringLiteral("\u00b5"), QStringLiteral("\u039c"), QStringLiteral("stra\u00dfe"),
                            QStringLiteral("STRA\u00dfE"), QStringLiteral("STRASSE")};
    for (const QString& a : texts)
        for (const QString& b : texts)
            EXPECT_EQ(SameUpperCodeUnits(a, b), UpperCodeUnits(a) == UpperCodeUnits(b))
                << a.toStdString() << " / " << b.toStdString();
}

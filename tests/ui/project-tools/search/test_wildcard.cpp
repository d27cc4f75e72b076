#include "ui/project-tools/search/WildcardMatch.h"

#include <gtest/gtest.h>

#include <QString>

using tw::WildcardMatch;

TEST(WildcardMatch, ResultCodes)
{
    struct Case {
        const char* pattern;
        const char* text;
        int code;
    };
    const Case cases[] = {
        {"", "a", 2},       {"", "", 1},           {"*", "", 1},        {"*", "abc", 1},     {"**", "", 3},
        {"*?", "", 3},      {"a*", "a", 1},        {"a*", "abc", 1},    {"*abc", "xyzabc", 1}, {"*abc", "abcx", 3},
        {"a?c", "abc", 1},  {"a?c", "ac", 3},      {"[a-c]x", "bx", 1}, {"[c-a]x", "bx", 1}, {"[!a-c]x", "bx", 4},
        {"[!a-c]x", "dx", 1}, {"[^a-c]x", "dx", 1}, {"[]a]", "a", 6},   {"[!]", "a", 6},     {"[ab", "a", 6},
        {"[a-]", "a", 6},   {"[a-", "a", 6},       {"\\", "a", 6},       {"a\\", "ab", 6},     {"\\*", "*", 1},     {"\\*", "a", 5},
        {"[\\]]", "]", 1},  {"ABC", "abc", 5},     {"a*c", "abxc", 1},  {"*.pks", "pkg.pks", 1}, {"a[bc]*d", "acxxd", 1},
    };
    for (const Case& c : cases) {
        const QString p = QString::fromLatin1(c.pattern);
        const QString t = QString::fromLatin1(c.text);
        EXPECT_EQ(WildcardMatch(p.constData(), t.constData()), c.code) << "'" << c.pattern << "' vs '" << c.text << "'";
    }
}

TEST(WildcardMatch, ComparesUtf16CodeUnits)
{
    // A set range over code units; a character outside the BMP is two units.
    const QString cyr = QStringLiteral("заказ");
    EXPECT_EQ(WildcardMatch(QStringLiteral("[а-я]*").constData(), cyr.constData()), 1);
    EXPECT_EQ(WildcardMatch(QStringLiteral("??").constData(), QStringLiteral("😀").constData()), 1);
    EXPECT_EQ(WildcardMatch(QStringLiteral("?").constData(), QStringLiteral("😀").constData()), 2);
}

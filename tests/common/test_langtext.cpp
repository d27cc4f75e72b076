#include <gtest/gtest.h>
#include "common/PrintQt.h"
#include "common/LangText.h"

using tw::PickLangText;

TEST(PickLangText, CaseTable)
{
    struct Case { const char* literal; int index; const char* expected; };
    const Case cases[] = {
        {"Continue?/Продолжить?/", 0, "Continue?"},
        {"Continue?/Продолжить?/", 1, "Продолжить?"},
        {"Text/", 1, "Text"},
        {"Plain", 0, "Plain"},
        {"Plain", 1, "Plain"},
        {"PL/SQL", 0, "PL"},
        {"PL/SQL", 1, "SQL"},
        {"/Russian/", 0, ""},
        {"<b>Name</b>/<b>Имя</b>/", 0, "<b>Name</b>"},
        {"<b>Name</b>/<b>Имя</b>/", 1, "<b>Имя</b>"},
        {"a/b", 1, "b"},
        {"and/or\tи/или\t", 0, "and/or"},
        {"and/or\tи/или\t", 1, "и/или"},
        {"Continue?/Продолжить?/", 2, "Continue?"},
        {"", 1, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PickLangText(QString::fromUtf8(c.literal), c.index), QString::fromUtf8(c.expected))
            << c.literal << " @" << c.index;
}

TEST(PickLangText, CapitalizesFirst)
{
    EXPECT_EQ(tw::CapitalizeFirst(PickLangText(QString::fromUtf8("DATABASE/БАЗА ДАННЫХ/"), 0)), "Database");
    EXPECT_EQ(tw::CapitalizeFirst(QString()), QString());
}

#include <gtest/gtest.h>
#include "platform/rtl/StringList.h"
#include "platform/rtl/Exception.h"

using rtl::StringList;

TEST(StringList, TextUsesCrLfAndSplitsEveryBreak)
{
    StringList sl;
    sl.setText("a\r\nb\nc\rd\n");
    ASSERT_EQ(sl.count(), 4);
    EXPECT_EQ(sl[3], "d");
    EXPECT_EQ(sl.text(), "a\r\nb\r\nc\r\nd\r\n");
    sl.setText("x\n\ny");
    EXPECT_EQ(sl.count(), 3);
    EXPECT_EQ(sl[1], "");
}

TEST(StringList, SortedModesAndDuplicates)
{
    StringList sl;
    sl.setSorted(true);
    EXPECT_EQ(sl.add("b"), 0);
    EXPECT_EQ(sl.add("A"), 0);
    EXPECT_EQ(sl.add("a"), -1); // ignored: case-insensitive duplicate
    EXPECT_EQ(sl.indexOf("B"), 1);
    sl.setDuplicates(rtl::Duplicates::Error);
    EXPECT_THROW(sl.add("b"), rtl::EListError);
    sl.setDuplicates(rtl::Duplicates::Accept);
    sl.add("b");
    EXPECT_EQ(sl.count(), 3);

    StringList unsorted; // the error lists rely on "not sorted, duplicates kept"
    unsorted.add("x");
    unsorted.add("x");
    EXPECT_EQ(unsorted.count(), 2);
}

TEST(StringList, DelimitedTextQuotesAndBlanks)
{
    StringList sl;
    sl.setDelimiter(' ');
    sl.setDelimitedText("one \"two words\" \"say \"\"hi\"\"\"   three");
    ASSERT_EQ(sl.count(), 4);
    EXPECT_EQ(sl[1], "two words");
    EXPECT_EQ(sl[2], "say \"hi\"");
    EXPECT_EQ(sl.delimitedText(), "one \"two words\" \"say \"\"hi\"\"\" three");

    StringList c;
    c.setCommaText("a,b c,,\"d,e\"");
    ASSERT_EQ(c.count(), 5);
    EXPECT_EQ(c[1], "b");
    EXPECT_EQ(c[2], "c");
    EXPECT_EQ(c[3], "");
    EXPECT_EQ(c[4], "d,e");
}

TEST(StringList, NamesAndValues)
{
    StringList sl;
    sl.add("Key=Value=x");
    sl.setValues("Other", "1");
    EXPECT_EQ(sl.values("key"), "Value=x");
    EXPECT_EQ(sl.names(1), "Other");
    sl.setValues("Other", "");
    EXPECT_EQ(sl.count(), 1);
}

TEST(StringList, ObjectsTravelWithLines)
{
    int a = 1, b = 2;
    StringList sl;
    sl.addObject("b", &b);
    sl.addObject("a", &a);
    sl.setSorted(true);
    EXPECT_EQ(sl.objectAs<int>(0), &a);
    EXPECT_EQ(sl.indexOfObject(&b), 1);
    EXPECT_THROW(sl.objects(5), rtl::EListError);
}

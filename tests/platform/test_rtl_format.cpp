#include <gtest/gtest.h>
#include "platform/rtl/Format.h"
#include "platform/rtl/Exception.h"

using rtl::Format;

TEST(Format, DelphiDirectives)
{
    struct Case { const char* fmt; QVariantList args; const char* expected; };
    const Case cases[] = {
        {"%s=%d", {QString("a"), 5}, "a=5"},
        {"%1:s %0:s %s", {QString("x"), QString("y")}, "y x y"},
        {"%.4x", {255}, "00FF"},
        {"%x", {-1}, "FFFFFFFF"},
        {"%5d|%-5d|", {42, 42}, "   42|42   |"},
        {"%.3d", {-7}, "-007"},
        {"%*d", {4, 7}, "   7"},
        {"%.2f", {3.14159}, "3.14"},
        {"%f", {2.5}, "2.50"},
        {"%.1f", {0.25}, "0.3"},
        {"%n", {1234567.891}, "1,234,567.89"},
        {"%e", {1.5}, "1.50000000000000E+000"},
        {"%g", {0.1}, "0.1"},
        {"%.3s", {QString("abcdef")}, "abc"},
        {"100%%", {}, "100%"},
        {"%u", {-1}, "4294967295"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Format(c.fmt, c.args), QString::fromUtf8(c.expected)) << c.fmt;
}

TEST(Format, MismatchRaises)
{
    EXPECT_THROW(Format("%d", {QString("x")}), rtl::EConvertError);
    EXPECT_THROW(Format("%s %s", {QString("x")}), rtl::EConvertError);
    EXPECT_THROW(Format("%", {}), rtl::EConvertError);
}

TEST(Format, ShortestGeneralForm)
{
    struct Case { double v; const char* expected; };
    const Case cases[] = {{1.5, "1.5"}, {0.1, "0.1"}, {100, "100"}, {1e20, "1E20"}, {-2.5e-6, "-2.5E-6"},
                          {0.00001, "0.00001"}, {123456789012345.0, "123456789012345"},
                          {1.0 / 3.0, "0.333333333333333"}, {0, "0"}};
    for (const auto& c : cases)
        EXPECT_EQ(rtl::FloatToStr(c.v), QString::fromUtf8(c.expected)) << c.v;
}

TEST(Format, IntegerParsing)
{
    EXPECT_EQ(rtl::StrToInt(" -12 "), -12);
    EXPECT_EQ(rtl::StrToInt("$FF"), 255);
    EXPECT_THROW(rtl::StrToInt("12a"), rtl::EConvertError);
    EXPECT_EQ(rtl::StrToIntDef("x", 9), 9);
}

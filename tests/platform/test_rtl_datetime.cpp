#include <gtest/gtest.h>
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/FormatFloat.h"

using namespace rtl;

TEST(DateTime, EncodeDecodeRoundTrip)
{
    EXPECT_EQ(EncodeDate(1899, 12, 30), 0.0);
    EXPECT_EQ(EncodeDate(1900, 1, 1), 2.0);
    EXPECT_EQ(EncodeDate(2021, 11, 5), 44505.0);
    EXPECT_EQ(EncodeDate(1, 1, 1), -693593.0);
    EXPECT_DOUBLE_EQ(EncodeTime(12, 0, 0, 0), 0.5);
    int y, m, d, h, n, s, z;
    DecodeDateTime(44505.0 + EncodeTime(13, 7, 9, 250), y, m, d, h, n, s, z);
    EXPECT_EQ(QList<int>({y, m, d, h, n, s, z}), QList<int>({2021, 11, 5, 13, 7, 9, 250}));
    // Before day 0 the fraction is still the time of day, by its absolute value.
    DecodeDateTime(-1.25, y, m, d, h, n, s, z);
    EXPECT_EQ(QList<int>({y, m, d, h, n}), QList<int>({1899, 12, 29, 6, 0}));
    EXPECT_DOUBLE_EQ(ComposeDateTime(-1.0, 0.25), -1.25);
    EXPECT_EQ(DayOfWeek(EncodeDate(2021, 11, 5)), 6); // a Friday
    EXPECT_EQ(DayOfWeek(0), 7);                       // 1899-12-30 was a Saturday
    // Leap days
    EXPECT_NO_THROW(EncodeDate(2000, 2, 29));
    EXPECT_THROW(EncodeDate(1900, 2, 29), EConvertError);
    EXPECT_THROW(EncodeDate(2021, 13, 1), EConvertError);
    EXPECT_THROW(EncodeDate(2021, 4, 31), EConvertError);
    EXPECT_THROW(EncodeDate(0, 1, 1), EConvertError);
    try {
        EncodeTime(24, 0, 0, 0);
        FAIL();
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.message(), "Invalid argument to time encode");
    }
    const QDateTime q(QDate(2020, 2, 29), QTime(23, 59, 58, 999));
    EXPECT_EQ(DateTimeToQDateTime(QDateTimeToDateTime(q)), q);
    EXPECT_NEAR(Now(), QDateTimeToDateTime(QDateTime::currentDateTime()), 1.0 / SecsPerDay);
}

TEST(DateTime, FormatDateTimeTokens)
{
    FormatSettings fs; // dd.mm.yyyy / hh:nn:ss, "." and ":"
    const TDateTime dt = EncodeDateTime(2021, 3, 7, 14, 5, 9, 42);
    struct Case { const char* format; const char* expected; };
    const Case cases[] = {
        {"d dd ddd dddd", "7 07 Sun Sunday"},
        {"ddddd", "07.03.2021"},
        {"dddddd", "7 March 2021"},
        {"m mm mmm mmmm", "3 03 Mar March"},
        {"yy yyyy y", "21 2021 21"},
        {"h hh n nn s ss", "14 14 5 05 9 09"},
        {"z zzz", "42 042"},
        {"hh:mm", "14:05"},          // m after an hour token is the minute
        {"h:m:s", "14:5:9"},
        {"hh:nn mm", "14:05 03"},    // the next m is the month again
        {"mm/dd/yyyy", "03.07.2021"}, // "/" is the date separator
        {"t", "14:05"},
        {"tt", "14:05:09"},
        {"c", "07.03.2021 14:05:09"},
        {"h:nn am/pm", "2:05 pm"},
        {"h:nn AM/PM", "2:05 PM"},
        {"h:nn a/p", "2:05 p"},
        {"hh ampm", "02 PM"},
        {"'dd' \"mm\" yyyy", "dd mm 2021"},
        {"yyyy-mm-dd\"T\"hh:nn:ss.zzz", "2021-03-07T14:05:09.042"},
        {"x!", "x!"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatDateTime(QString::fromUtf8(c.format), dt, fs), QString::fromUtf8(c.expected)) << c.format;
    // No time part: "c" prints the date alone; an empty format means "c".
    EXPECT_EQ(FormatDateTime("c", EncodeDate(2021, 3, 7), fs), "07.03.2021");
    EXPECT_EQ(FormatDateTime("", EncodeDate(2021, 3, 7), fs), "07.03.2021");
    // Midnight and noon on a 12-hour clock.
    EXPECT_EQ(FormatDateTime("h am/pm", EncodeTime(0, 30, 0, 0), fs), "12 am");
    EXPECT_EQ(FormatDateTime("h am/pm", EncodeTime(12, 30, 0, 0), fs), "12 pm");
    // Separators come from the settings.
    fs.dateSeparator = QLatin1Char('/');
    fs.timeSeparator = QLatin1Char('.');
    EXPECT_EQ(FormatDateTime("dd/mm/yy hh:nn", dt, fs), "07/03/21 14.05");
}

TEST(FormatFloat, Pictures)
{
    FormatSettings fs;
    struct Case { const char* format; double value; const char* expected; };
    const Case cases[] = {
        {"#0.##;-#0.##;0", 1.5, "1.5"},
        {"#0.##;-#0.##;0", -1.5, "-1.5"},
        {"#0.##;-#0.##;0", 0, "0"},
        {"#0.##;-#0.##;0", -0.001, "0"},   // rounds to zero: the zero section
        {"#0.##;-#0.##;0", 2, "2"},
        {"#0.##;-#0.##;0", 0.125, "0.13"}, // half away from zero
        {"#0.##;-#0.##;0", 1234.567, "1234.57"},
        {"0.##;-0.##;0", 5120, "5120"},
        {"0.#", 0.96, "1"},
        {"0.00", 1, "1.00"},
        {"0.00", -0.001, "0.00"},
        {"#.##", 0.5, ".5"},
        {"#", 0, ""},
        {"000", 7, "007"},
        {"0", 1234.5, "1235"},
        {"#,##0.00", 1234567.891, "1,234,567.89"},
        {"#,##0", 999, "999"},
        {"#,##0", -1000, "-1,000"},
        {"$#,##0.00", -5, "-$5.00"},
        {"0.00;(0.00)", -5, "(5.00)"},
        {"0.00;;zero", -5, "-5.00"},       // an empty section falls back to the first
        {"0.00;-0.00;'zero'", 0, "zero"},
        {"0.00E+00", 1234.5, "1.23E+03"},
        {"0.00E-00", 0.000123, "1.23E-04"},
        {"0.###E+0", 1500000, "1.5E+6"},
        {"0\"%\"", 12.4, "12%"},
        {"0.0", 9.96, "10.0"},
        {"", 1.5, "1.5"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatFloat(QString::fromUtf8(c.format), c.value, fs), QString::fromUtf8(c.expected))
            << c.format << " " << c.value;
    fs.decimalSeparator = QLatin1Char(',');
    fs.thousandSeparator = QChar(0xA0);
    EXPECT_EQ(FormatFloat("#,##0.##", 12345.5, fs), QString::fromUtf8("12\u00A0345,5"));
}

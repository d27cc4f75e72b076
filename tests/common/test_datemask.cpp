#include <gtest/gtest.h>
#include "common/PrintQt.h"
#include "common/AppErrors.h"
#include "common/DateMask.h"

using namespace tw;
using namespace rtl;

namespace {

FormatSettings settings()
{
    FormatSettings fs; // English names, "." and ":", dd.mm.yyyy / hh:nn:ss
    return fs;
}

QString failure(const QString& mask, const QString& value, const FormatSettings& fs)
{
    try {
        ParseDateByMask(mask, value, fs);
    } catch (const EIgnoreDebugLogError& e) {
        return e.message();
    }
    return QStringLiteral("<no error>");
}

} // namespace

TEST(ParseDateByMask, CaseTable)
{
    const FormatSettings fs = settings();
    struct Case { const char* mask; const char* value; int y, m, d, h, n, s; };
    const Case cases[] = {
        {"DD.MM.YYYY", "05.11.2021", 2021, 11, 5, 0, 0, 0},
        {"dd.mm.yyyy", "05.11.2021", 2021, 11, 5, 0, 0, 0},
        {"yyyy-mm-dd hh:nn:ss", "2021-11-05 13:07:09", 2021, 11, 5, 13, 7, 9},
        {"D/M/YY", "5.11.21", 2021, 11, 5, 0, 0, 0},
        {"D/M/YY", "5.11.49", 2049, 11, 5, 0, 0, 0},
        {"D/M/YY", "5.11.50", 1950, 11, 5, 0, 0, 0},
        {"HH:NN AM/PM", "12:30 AM", 1899, 12, 30, 0, 30, 0},
        {"HH:NN AM/PM", "12:30 PM", 1899, 12, 30, 12, 30, 0},
        {"HH:NN AM/PM", "01:30 PM", 1899, 12, 30, 13, 30, 0},
        {"DD MMM YYYY", "05 NOV 2021", 2021, 11, 5, 0, 0, 0},
        {"DD MMMM YYYY", "05 november 2021", 2021, 11, 5, 0, 0, 0},
        {"DDD DD.MM.YYYY", "Fri 05.11.2021", 2021, 11, 5, 0, 0, 0},
        {"DD.MM.YYYY", "05.11", 1899, 11, 5, 0, 0, 0}, // the value ends early
        {"C", "05.11.2021 13:07:09", 2021, 11, 5, 13, 7, 9},
        {"\"on\" DD.MM.YYYY", "on 05.11.2021", 2021, 11, 5, 0, 0, 0},
        {"H:N AMPM", "1:5 PM", 1899, 12, 30, 13, 5, 0},
    };
    for (const auto& c : cases) {
        FormatSettings f = fs;
        if (QLatin1String(c.mask) == QLatin1String("D/M/YY"))
            f.dateSeparator = QLatin1Char('.');
        const TDateTime dt = ParseDateByMask(c.mask, c.value, f);
        int y, m, d, h, n, s, z;
        DecodeDateTime(dt, y, m, d, h, n, s, z);
        EXPECT_EQ(QList<int>({y, m, d, h, n, s}), QList<int>({c.y, c.m, c.d, c.h, c.n, c.s})) << c.mask << " / " << c.value;
    }
}

TEST(ParseDateByMask, InvalidValuesAndTheirMessage)
{
    FormatSettings fs = settings();
    fs.dateSeparator = QLatin1Char('.');
    EXPECT_EQ(failure("D/M/YY", "5.11.1921", fs),
              "Value \"5.11.1921\" is not a valid date\nCannot apply the format mask \"YY\" to \"1921\"");
    EXPECT_EQ(failure("HH:NN AM/PM", "01:30 xm", fs),
              "Value \"01:30 xm\" is not a valid date\nCannot apply the format mask \"AM/PM\" to \"XM\"");
    EXPECT_EQ(failure("dd mmm yyyy", "05 xyz 2021", fs),
              "Value \"05 xyz 2021\" is not a valid date\nCannot apply the format mask \"MMM YYYY\" to \"XYZ 2021\"");
    EXPECT_EQ(failure("", "05.11.2021", fs),
              "Value \"05.11.2021\" is not a valid date\nCannot apply the format mask \"\" to \"05.11.2021\"");
    EXPECT_EQ(failure("YYY", "2021", fs),
              "Value \"2021\" is not a valid date\nCannot apply the format mask \"\" to \"2021\"")
        << "an invalid token ends the expansion: nothing is left to read";

    TTimeStampRec r;
    r.year = 5;
    EXPECT_THROW(DecodeDateByMask(r, "DD.MM.YYYY", "05-11-2021", fs), EIgnoreDebugLogError);
    EXPECT_TRUE(r.isZero()) << "a failed decode leaves the record zeroed";
}

TEST(ParseDateByMask, DecodeEdgeCases)
{
    const FormatSettings fs = settings();
    TTimeStampRec r;
    DecodeDateByMask(r, "YYYY", "-0044", fs);
    EXPECT_EQ(r.year, -44);
    EXPECT_EQ(r.month, 12);
    EXPECT_EQ(r.day, 30);
    EXPECT_THROW(ParseDateByMask("YYYY", "-0044", fs), EConvertError) << "years before 1 cannot be encoded";
    EXPECT_THROW(ParseDateByMask("DD.MM.YYYY", "31.04.2021", fs), EConvertError);
    EXPECT_THROW(ParseDateByMask("DD.MM.YYYY HH", "01.04.2021 24", fs), EConvertError);
    EXPECT_EQ(ParseDateByMask("DD.MM.YYYY", "00.00.0000", fs), 0.0);
    DecodeDateByMask(r, "HH:NN:SS.ZZZ", "23:59:58.123", fs);
    EXPECT_EQ(r.fractions, 123u);
    // Runs: HHH reads HH then H.
    DecodeDateByMask(r, "HHH", "123", fs);
    EXPECT_EQ(r.hour, 15);
}

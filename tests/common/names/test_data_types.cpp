#include "common/DataTypeTexts.h"
#include "common/DDLText.h"
#include "oracle/OracleSessionDouble.h"
#include "oracle/SessionProcs.h"

#include <gtest/gtest.h>

using namespace tw;

TEST(DataTypes, FormatAsInColumnDefinitions)
{
    const struct {
        const char *type, *length, *precision, *scale, *result;
    } cases[] = {
        {"NUMBER", "22", "10", "2", "NUMBER(10,2)"},
        {"NUMBER", "22", "10", "", "NUMBER(10)"},
        {"NUMBER", "22", "", "0", "NUMBER"},
        {"FLOAT", "22", "", "", "FLOAT"},
        {"FLOAT", "22", "126", "", "FLOAT(126)"},
        {"VARCHAR2 (char)", "30", "", "", "VARCHAR2(30 CHAR)"},
        {"VARCHAR2 (byte)", "30", "", "", "VARCHAR2(30 BYTE)"},
        {"CHAR (byte)", "", "", "", "CHAR"},
        {"VARCHAR2", "30", "", "", "VARCHAR2(30)"},
        {"RAW", "16", "", "", "RAW(16)"},
        {"DATE", "7", "", "", "DATE"},
        {"CLOB", "4000", "", "", "CLOB"},
        {"TIMESTAMP", "11", "", "6", "TIMESTAMP(6)"},
        {"TIMESTAMP WITH TIME ZONE", "13", "", "3", "TIMESTAMP(3) WITH TIME ZONE"},
        {"TIMESTAMP WITH LOCAL TIME ZONE", "11", "", "", "TIMESTAMP WITH LOCAL TIME ZONE"},
        {"INTERVAL YEAR TO MONTH", "2", "", "", "INTERVAL YEAR(2) TO MONTH"},
        {"INTERVAL DAY TO SECOND", "2", "", "6", "INTERVAL DAY(2) TO SECOND(6)"},
        {"TIMESTAMP(6) WITH TIME ZONE", "13", "", "6", "TIMESTAMP(6) WITH TIME ZONE"},
        {"EMP_T", "1", "", "", "EMP_T"},
        {"number", "22", "10", "", "number"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatOracleDataType(c.type, c.length, c.precision, c.scale), QLatin1String(c.result)) << c.type;
}

TEST(DataTypes, FramingParentheses)
{
    EXPECT_EQ(FramingParentheses("", ttCheck), "");
    EXPECT_EQ(FramingParentheses("X > 0", ttCheck), "(X > 0)");
    EXPECT_EQ(FramingParentheses("X > 0\nAND Y", ttCheck), "\r\n(X > 0\nAND Y)");
    EXPECT_EQ(FramingParentheses("X > 0\nAND Y", ttUnknown), "(X > 0\nAND Y)");
}

TEST(DataTypes, TypeClasses)
{
    const struct {
        const char *name, *cls;
    } cases[] = {
        {"NCHAR", "CHAR"},
        {"VARCHAR", "VARCHAR2"},
        {"PLS_INTEGER", "NUMBER"},
        {"TIMESTAMP(6) WITH TIME ZONE", "TIMESTAMP"},
        {"INTERVAL YEAR(2) TO MONTH", "INTERVAL_YTM"},
        {"INTERVAL DAY(2) TO SECOND(6)", "INTERVAL_DTS"},
        {"PL/SQL BOOLEAN", "PLS_BOOLEAN"},
        {"PL/SQL TABLE", "PLS_TABLE"},
        {"ROWID", "LONG"},
        {"BFILE", "LOB"},
        {"TABLE", "USER_TYPE"},
        {"SYS_REFCURSOR", "REF CURSOR"},
        {"SPECIAL", "SPECIAL"},
        {"EMP_T", "USER_TYPE"},
        {"number", "USER_TYPE"},
        {"VARCHAR2(30)", "USER_TYPE"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NormalizeTypeName(c.name), QLatin1String(c.cls)) << c.name;
}

TEST(DataTypes, ExternalTypeCodes)
{
    EXPECT_EQ(OracleTypeCodeName(113, false), "BLOB");
    EXPECT_EQ(OracleTypeCodeName(113, true), "LOB");
    EXPECT_EQ(OracleTypeCodeName(112, false), "CLOB");
    EXPECT_EQ(OracleTypeCodeName(188, false), "TIMESTAMP WITH TIMEZONE");
    EXPECT_EQ(OracleTypeCodeName(232, true), "TIMESTAMP WITH LOCAL TIMEZONE");
    EXPECT_EQ(OracleTypeCodeName(3, false), "NUMBER");
    EXPECT_EQ(OracleTypeCodeName(9, false), "");
}

namespace {

// One row of ALL_TAB_COLUMNS, read through the session double.
QString columnType(const QStringList& columns, const QVariantList& row, bool semantics)
{
    OracleSessionDouble session;
    session.addResult("FROM ALL_TAB_COLUMNS", columns, {row});
    auto q = session.NewQuery();
    q->SQL() << "SELECT * FROM ALL_TAB_COLUMNS";
    q->Execute();
    return ColumnTypeFromQuery(*q, semantics);
}

const QStringList kColumns = {"DATA_TYPE", "DATA_LENGTH", "DATA_PRECISION", "DATA_SCALE", "CHAR_USED", "CHAR_LENGTH"};

} // namespace

TEST(DataTypes, ColumnTypeFromDictionaryRow)
{
    const QVariantList charCol = {"VARCHAR2", 120, QVariant(), QVariant(), "C", 30};
    EXPECT_EQ(columnType(kColumns, charCol, true), "VARCHAR2(30 CHAR)");
    EXPECT_EQ(columnType(kColumns, charCol, false), "VARCHAR2(30)");
    EXPECT_EQ(columnType(kColumns, {"CHAR", 10, QVariant(), QVariant(), "B", 10}, true), "CHAR(10 BYTE)");
    // National columns always use DATA_LENGTH.
    EXPECT_EQ(columnType(kColumns, {"NVARCHAR2", 60, QVariant(), QVariant(), "C", 30}, true), "NVARCHAR2(60)");
    EXPECT_EQ(columnType(kColumns, {"NUMBER", 22, 10, 2, QVariant(), 0}, true), "NUMBER(10,2)");
    // RAW has no length semantics: CHAR_LENGTH 0 must not replace its length.
    EXPECT_EQ(columnType(kColumns, {"RAW", 16, QVariant(), QVariant(), QVariant(), 0}, true), "RAW(16)");
    // Older dictionaries without the semantics columns.
    EXPECT_EQ(columnType({"DATA_TYPE", "DATA_LENGTH", "DATA_PRECISION", "DATA_SCALE"},
                         {"VARCHAR2", 30, QVariant(), QVariant()}, true),
              "VARCHAR2(30)");
}

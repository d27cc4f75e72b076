// The quadratic hash table, the built-in identifiers and the object kinds.
#include "plsql/tree/BuiltinIdentifiers.h"
#include "plsql/tree/ParserObjectType.h"
#include "plsql/tree/QuadraticHashTable.h"
#include <gtest/gtest.h>
#include <set>

using namespace tw;

TEST(QuadraticHashTable, CaseInsensitiveWithStoredSpelling)
{
    TQuadraticHashTable t;
    t.CreateTable(127);
    int probes = 0;
    TTableData item{QStringLiteral("ELSIF"), false};
    EXPECT_EQ(t.InsertItem(item, probes), qInserted);
    EXPECT_EQ(t.NumUnused, 126);
    TTableData again{QStringLiteral("ElsIf"), false};
    EXPECT_EQ(t.InsertItem(again, probes), qFound);
    EXPECT_EQ(t.NumUnused, 126);
    TTableData look{QStringLiteral("elsif"), false};
    EXPECT_EQ(t.LocateItem(look, probes), qFound);
    EXPECT_EQ(look.key, QStringLiteral("ELSIF"));
    t.ClearTable();
    EXPECT_EQ(t.LocateItem(look, probes), qNotFound);
    EXPECT_EQ(t.NumItems(), 127);
    EXPECT_EQ(TQuadraticHashTable::HashKey(QStringLiteral("a")) % 127, 65u);
}

TEST(QuadraticHashTable, ProbeSequenceOfSevenSlotsFillsFiveThenIsFull)
{
    TQuadraticHashTable t;
    t.CreateTable(7);
    // Keys of slot 0 in a table of 7: their hash is a multiple of 7.
    std::vector<QString> keys;
    for (char16_t c = u'0'; keys.size() < 6 && c < 0x3000; ++c)
        if (TQuadraticHashTable::HashKey(QString(QChar(c))) % 7 == 0)
            keys.push_back(QString(QChar(c)));
    ASSERT_EQ(keys.size(), 6u);
    std::vector<int> slotOrder;
    int probes = 0;
    for (int i = 0; i < 5; ++i) {
        TTableData d{keys[static_cast<size_t>(i)], false};
        ASSERT_EQ(t.InsertItem(d, probes), qInserted) << i;
        for (int s = 0; s < 7; ++s)
            if (!t.TableValue(s).empty && t.TableValue(s).key == keys[static_cast<size_t>(i)])
                slotOrder.push_back(s);
    }
    EXPECT_EQ(slotOrder, (std::vector<int>{0, 1, 5, 2, 6}));
    TTableData sixth{keys[5], false};
    EXPECT_EQ(t.InsertItem(sixth, probes), qTableFull);
    EXPECT_EQ(t.NumUnused, 2);
}

TEST(BuiltinIdentifiers, KindsAndResultTypes)
{
    EXPECT_EQ(TBuiltinIdentifiers::Count(), 645);
    // The data-mining functions are built-in functions without a result type.
    for (const char* name : {"prediction", "PREDICTION_COST", "Cluster_Set", "FEATURE_VALUE"}) {
        EXPECT_TRUE(TBuiltinIdentifiers::IsSubprogram(QString::fromUtf8(name))) << name;
        EXPECT_EQ(TBuiltinIdentifiers::GetFunctionResultType(QString::fromUtf8(name)), QString()) << name;
    }
    EXPECT_EQ(TBuiltinIdentifiers::GetType(QStringLiteral("dbms_output")), TBuiltinIdentifiers::itPackage);
    EXPECT_EQ(TBuiltinIdentifiers::GetType(QStringLiteral("no_data_found")), TBuiltinIdentifiers::itException);
    EXPECT_EQ(TBuiltinIdentifiers::GetType(QStringLiteral("varchar2")), TBuiltinIdentifiers::itType);
    EXPECT_TRUE(TBuiltinIdentifiers::IsSubprogram(QStringLiteral("substr")));
    EXPECT_EQ(TBuiltinIdentifiers::GetFunctionResultType(QStringLiteral("substr")), QStringLiteral("STRING"));
    EXPECT_EQ(TBuiltinIdentifiers::GetFunctionResultType(QStringLiteral("Length")), QStringLiteral("NUMBER"));
    EXPECT_EQ(TBuiltinIdentifiers::GetType(QStringLiteral("my_proc")), TBuiltinIdentifiers::itUnknown);
    EXPECT_TRUE(TBuiltinIdentifiers::IsUserDefined(QStringLiteral("my_proc")));
    EXPECT_EQ(TBuiltinIdentifiers::GetFunctionResultType(QStringLiteral("NVL")), QString());
    EXPECT_EQ(TBuiltinIdentifiers::GetFunctionResultType(QStringLiteral("unknown_fn")), QString());
    EXPECT_FALSE(TBuiltinIdentifiers::Contains(QString()));
    // The stored spellings are kept as they are.
    EXPECT_TRUE(TBuiltinIdentifiers::Contains(QStringLiteral("ADD_MONTH")));
    EXPECT_FALSE(TBuiltinIdentifiers::Contains(QStringLiteral("ADD_MONTHS")));
    EXPECT_TRUE(TBuiltinIdentifiers::IsException(QStringLiteral("CURSOR_ALLREADY_OPEN")));
    // Oracle's spelling is a built-in exception too.
    EXPECT_TRUE(TBuiltinIdentifiers::IsException(QStringLiteral("CURSOR_ALREADY_OPEN")));
    EXPECT_TRUE(TBuiltinIdentifiers::IsException(QStringLiteral("cursor_already_open")));
    EXPECT_TRUE(TBuiltinIdentifiers::IsSubprogram(QStringLiteral("TO_MULTY_BYTE")));
    EXPECT_TRUE(TBuiltinIdentifiers::IsSubprogram(QStringLiteral("RAWTONHE")));
}

TEST(BuiltinIdentifiers, StandardNames)
{
    EXPECT_EQ(StandardNamesCount(), 204);
    int rowid = 0;
    for (int i = 0; i < StandardNamesCount(); ++i) {
        if (i > 0)
            EXPECT_LE(StandardNamesLine(i - 1).compare(StandardNamesLine(i), Qt::CaseInsensitive), 0);
        rowid += StandardNamesLine(i) == QStringLiteral("ROWID");
    }
    EXPECT_EQ(rowid, 2);
    EXPECT_TRUE(IsStandardName(QStringLiteral("sqlerrm")));
    EXPECT_TRUE(IsStandardName(QStringLiteral("TIMESTAMP WITH LOCAL TIME ZONE")));
    EXPECT_TRUE(IsStandardName(QStringLiteral("ROWID")));
    EXPECT_TRUE(IsStandardName(QStringLiteral("add_months")));
    EXPECT_FALSE(IsStandardName(QStringLiteral("DBMS_OUTPUT")));
}

TEST(ParserObjectType, NamesTitlesExtensionsAndParsing)
{
    EXPECT_EQ(TParserObjectType::FromString(QStringLiteral("package body")), TParserObjectType::otPackageBody);
    EXPECT_EQ(TParserObjectType::FromString(QStringLiteral("PACKAGE")), TParserObjectType::otPackageSpecification);
    EXPECT_EQ(TParserObjectType::FromString(QStringLiteral("PACKAGE_BODY")), TParserObjectType::otNotSupported);
    EXPECT_EQ(TParserObjectType::FromString(QStringLiteral(" TYPE")), TParserObjectType::otNotSupported);
    EXPECT_EQ(TParserObjectType::FromString(QString()), TParserObjectType::otNotSupported);
    EXPECT_EQ(TParserObjectType::GetName(TParserObjectType::otNotSupported), QString());
    EXPECT_EQ(TParserObjectType::GetDisplayTitle(TParserObjectType::otNotSupported), QStringLiteral("Other"));
    EXPECT_EQ(TParserObjectType::GetDefaultFileExtension(TParserObjectType::otNotSupported), QStringLiteral("sql"));
    EXPECT_EQ(TParserObjectType::GetDefaultFileExtension(TParserObjectType::otObjectTypeBody), QStringLiteral("tpb"));
    EXPECT_EQ(TParserObjectType::GetName(static_cast<TParserObjectType::Types>(42)), QString());
    std::vector<TParserObjectType::Types> seen;
    TParserObjectType::Iterate([&](TParserObjectType::Types t) { seen.push_back(t); });
    ASSERT_EQ(seen.size(), 8u);
    EXPECT_EQ(seen.back(), TParserObjectType::otNotSupported);
    int calls = 0;
    TParserObjectType::Iterate([&](TParserObjectType::Types, bool& stop) { stop = ++calls == 3; });
    EXPECT_EQ(calls, 3);
}

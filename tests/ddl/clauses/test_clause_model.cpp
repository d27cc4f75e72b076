#include "ddl/ObjectDDL.h"
#include "ddl/core/Printers.h"
#include "ddl/clauses/ColumnClauses.h"
#include "ddl/clauses/Compression.h"
#include "ddl/clauses/Constraint.h"
#include "ddl/clauses/Storage.h"
#include "ddl/clauses/TableClauses.h"
#include "oracle/OracleSessionDouble.h"

#include <gtest/gtest.h>

using namespace tw;

TEST(ClauseModel, FramingAndNameDecoding)
{
    EXPECT_EQ(TCustomOracleClause::FramingParentheses(QString(), ttCheck), QString());
    EXPECT_EQ(TCustomOracleClause::FramingParentheses("a > 0", ttCheck), "(a > 0)");
    EXPECT_EQ(TCustomOracleClause::FramingParentheses("a > 0\nAND b", ttCheck), "\r\n(a > 0\nAND b)");
    EXPECT_EQ(TCustomOracleClause::FramingParentheses("a > 0\nAND b", ttPrimaryKey), "(a > 0\nAND b)");

    struct Case {
        QString text;
        bool nameOnly;
        bool result;
        QString owner, name;
    };
    const QList<Case> cases{
        {"SCOTT.\"my.tab\"", false, true, "SCOTT", "my.tab"},
        {"EMP", true, true, "", "EMP"},
        {"EMP", false, false, "", ""},
        {"A.B.C", false, true, "A", "B"},
        {"\"a\"\"b\".X", false, true, "a\"b", "X"},
        {"", true, false, "", ""},
    };
    for (const Case& c : cases) {
        QString owner = "junk", name = "junk";
        EXPECT_EQ(TCustomOracleClause::DecodeFullNativeObjectName(c.text, owner, name, c.nameOnly), c.result)
            << c.text.toStdString();
        EXPECT_EQ(owner, c.owner) << c.text.toStdString();
        EXPECT_EQ(name, c.name) << c.text.toStdString();
    }
}

TEST(ClauseModel, WhereLinesKeysAndCombinations)
{
    OracleSessionDouble session;
    auto q = session.NewQuery();
    TCustomOracleClause::TWhereClauseList where;
    where << "and x = 1" << "   y = 2";
    where.AppendClause(*q);
    EXPECT_EQ(q->SQL(), (QStringList{"  and x = 1", "  AND y = 2"}));

    TExtractDDLPreferencesRec prefs;
    TObjectDDL object(prefs, &session, true, "C.1", "DBA", "SCOTT", "EMP", QString(), ttTable);
    TStorageOracleClause storage(object);
    storage.WhereKeyFields().Add(TOracleStorageKey::SEGMENT_NAME, "EMP");
    storage.WhereKeyFields().Add(TOracleStorageKey::SEGMENT_TYPE, "TABLE");
    auto k = session.NewQuery();
    storage.WhereKeyFields().AppendClause(*k);
    EXPECT_EQ(k->SQL(), (QStringList{"  AND SEGMENT_NAME = :SEGMENT_NAME", "  AND SEGMENT_TYPE = :SEGMENT_TYPE"}));
    EXPECT_EQ(k->GetVariable("SEGMENT_TYPE").toString(), "TABLE");
    storage.WhereClauses() << "x = 1";
    storage.Clear();
    EXPECT_TRUE(storage.WhereKeyFields().isEmpty());
    EXPECT_TRUE(storage.WhereClauses().isEmpty());

    TCustomOracleClause::TSpecBuilder b;
    b.Add(0, {"LOW", "HIGH"}, false);
    QStringList items;
    b.Build(items);
    EXPECT_EQ(items, (QStringList{"", "LOW", "HIGH"}));
    EXPECT_TRUE(b.Specs().isEmpty());
}

TEST(ClauseModel, CompressionClausesByVersion)
{
    struct Case {
        const char* version;
        const char* compression;
        const char* compressFor;
        const char* expected;
    };
    const Case table[] = {
        {"C.1", "ENABLED", "BASIC", "ROW STORE COMPRESS BASIC"},
        {"B.2", "ENABLED", "BASIC", "COMPRESS BASIC"},
        {"C.1", "ENABLED", "ADVANCED", "ROW STORE COMPRESS ADVANCED"},
        {"C.1", "ENABLED", "QUERY HIGH", "COLUMN STORE COMPRESS FOR QUERY HIGH"},
        {"B.2", "ENABLED", "QUERY HIGH", "COMPRESS FOR QUERY HIGH"},
        {"C.1", "ENABLED", "OLTP", "COMPRESS FOR OLTP"},
        {"B.1", "ENABLED", "DIRECT LOAD ONLY", "COMPRESS FOR DIRECT_LOAD OPERATIONS"},
        {"B.1", "ENABLED", "FOR ALL OPERATIONS", "COMPRESS FOR ALL OPERATIONS"},
        {"A.2", "ENABLED", "FOR ALL OPERATIONS", "COMPRESS"},
        {"C.1", "ENABLED", "", "COMPRESS"},
        {"C.1", "ENABLED", "basic", "COMPRESS"},
        {"C.1", "DISABLED", "BASIC", "NOCOMPRESS"},
        {"C.1", "", "BASIC", ""},
    };
    for (const Case& c : table)
        EXPECT_EQ(TTableCompressionOracleClause::GetClause(c.version, c.compression, c.compressFor), c.expected)
            << c.version << " " << c.compression << " " << c.compressFor;

    struct TsCase {
        const char* version;
        const char* c;
        const char* cf;
        const char* ic;
        const char* icf;
        const char* expected;
    };
    const TsCase ts[] = {
        {"C.2", "ENABLED", "ARCHIVE LOW", "ENABLED", "ADVANCED LOW", "TABLE COMPRESS FOR ARCHIVE LOW INDEX COMPRESS ADVANCED LOW"},
        {"C.2", "ENABLED", "ARCHIVE LOW", "DISABLED", "", "COLUMN STORE COMPRESS FOR ARCHIVE LOW"},
        {"C.2", "ENABLED", "BASIC", "DISABLED", "", "ROW STORE COMPRESS BASIC"},
        {"C.2", "DISABLED", "", "ENABLED", "ADVANCED HIGH", "NOCOMPRESS INDEX COMPRESS ADVANCED HIGH"},
        {"C.2", "", "", "", "", "COMPRESS"},
        {"C.1", "ENABLED", "BASIC", "ENABLED", "ADVANCED LOW", "ROW STORE COMPRESS BASIC"},
    };
    for (const TsCase& c : ts)
        EXPECT_EQ(TTablespaceCompressionOracleClause::GetClause(c.version, c.c, c.cf, c.ic, c.icf), c.expected)
            << c.cf << " / " << c.icf;
}

TEST(ClauseModel, OfferedCompressionClauses)
{
    QStringList items;
    TTableCompressionOracleClause::AddSpecs(QString("C.1"), false, items);
    EXPECT_EQ(items, (QStringList{"NOCOMPRESS", "COMPRESS", "ROW STORE COMPRESS", "ROW STORE COMPRESS BASIC",
                                  "ROW STORE COMPRESS ADVANCED"}));
    items.clear();
    TTableCompressionOracleClause::AddSpecs(QString("C.1"), true, items);
    ASSERT_EQ(items.size(), 5 + 21);
    EXPECT_EQ(items.at(5), "COLUMN STORE COMPRESS");
    EXPECT_EQ(items.at(6), "COLUMN STORE COMPRESS NO ROW LEVEL LOCKING");
    EXPECT_EQ(items.last(), "COLUMN STORE COMPRESS FOR ARCHIVE HIGH ROW LEVEL LOCKING");
    EXPECT_EQ(items.removeDuplicates(), 0);
    items.clear();
    TTableCompressionOracleClause::AddSpecs(QString("B.2"), true, items);
    EXPECT_EQ(items, (QStringList{"NOCOMPRESS", "COMPRESS", "COMPRESS BASIC", "COMPRESS FOR OLTP", "COMPRESS FOR QUERY",
                                  "COMPRESS FOR QUERY LOW", "COMPRESS FOR QUERY HIGH", "COMPRESS FOR ARCHIVE",
                                  "COMPRESS FOR ARCHIVE LOW", "COMPRESS FOR ARCHIVE HIGH"}));
    items.clear();
    TTableCompressionOracleClause::AddSpecs(QString("B.1"), true, items);
    EXPECT_EQ(items.size(), 4);
    items.clear();
    TTableCompressionOracleClause::AddSpecs(static_cast<const OracleSession*>(nullptr), items);
    EXPECT_EQ(items, (QStringList{"NOCOMPRESS", "COMPRESS"}));
}

TEST(ClauseModel, SmallTextRules)
{
    EXPECT_EQ(TStorageOracleClause::GetSecureFileClause("YES"), "SECUREFILE");
    EXPECT_EQ(TStorageOracleClause::GetSecureFileClause("NO"), "BASICFILE");
    EXPECT_EQ(TStorageOracleClause::GetSecureFileClause(""), "");

    using T = TTablePartitionOracleClause::TPartitioningType;
    EXPECT_EQ(TTablePartitionOracleClause::GetHighValueSuffix(T::RANGE, "100"), " VALUES LESS THAN (100)");
    EXPECT_EQ(TTablePartitionOracleClause::GetHighValueSuffix(T::LIST, "'A', 'B'"), " VALUES ('A', 'B')");
    for (T t : {T::HASH, T::REFERENCE, T::SYSTEM, T::NONE})
        EXPECT_EQ(TTablePartitionOracleClause::GetHighValueSuffix(t, "100"), "");
    EXPECT_EQ(TTablePartitionOracleClause::GetHighValueSuffix(T::RANGE, ""), "");

    OracleSessionDouble session;
    TObjectDDL object(TExtractDDLPreferencesRec(), &session, false, "C.1", "ALL", "SCOTT", "T", QString(), ttTable);
    EXPECT_EQ(TSegmentOracleClause::deferred_segment_creation(object, "YES"), "SEGMENT CREATION IMMEDIATE");
    EXPECT_EQ(TSegmentOracleClause::deferred_segment_creation(object, "NO"), "SEGMENT CREATION DEFERRED");
    EXPECT_EQ(TSegmentOracleClause::deferred_segment_creation(object, "N/A"), "");

    EXPECT_EQ(TConstraintOracleClause::GetConstraintCode(ttCheckFolder, ttView), "V");
    EXPECT_EQ(TConstraintOracleClause::GetConstraintCode(ttCheckFolder, ttTable), "C");
    EXPECT_EQ(TConstraintOracleClause::GetConstraintCode(ttForeignKeyFolder, ttTable), "R");
    EXPECT_EQ(TConstraintOracleClause::GetConstraintCode(ttIndex, ttTable), "");
    EXPECT_EQ(TConstraintOracleClause::GetConstraintName(ttUniqueKeyFolder), "UNIQUE");
    EXPECT_EQ(TConstraintOracleClause::GetConstraintName(ttCheckFolder), "CHECK");

    EXPECT_TRUE(TConstraintOracleClause::HasCheckConditionIsNotNull("SYS_C0042", "\"ENAME\" IS NOT NULL"));
    EXPECT_FALSE(TConstraintOracleClause::HasCheckConditionIsNotNull("NN_ENAME", "\"ENAME\" IS NOT NULL"));
    EXPECT_FALSE(TConstraintOracleClause::HasCheckConditionIsNotNull("SYS_C0042", "E.ENAME IS NOT NULL"));
    EXPECT_FALSE(TConstraintOracleClause::HasCheckConditionIsNotNull("SYS_C0042", "ENAME is not null"));
}

TEST(ClauseModel, EncryptedColumnsAreKeptInOrder)
{
    TTableEncryptOracleClause::TRecordList list;
    EXPECT_EQ(list.Find("A"), nullptr);
    for (const char* n : {"M", "B", "Z", "a", "C"})
        list.Add(n)->Values[0] = QString::fromLatin1(n);
    ASSERT_EQ(list.Count(), 5);
    for (const char* n : {"M", "B", "Z", "a", "C"}) {
        ASSERT_NE(list.Find(n), nullptr) << n;
        EXPECT_EQ(list.Find(n)->Values.at(0), n);
    }
    EXPECT_EQ(list.Find("b"), nullptr);
    EXPECT_EQ(list.Find("D"), nullptr);
}

TEST(ClauseModel, WritersLeaveOtherLinesAloneAndTakeAConstraintOnce)
{
    OracleSessionDouble session;
    session.loadJsonFixtureText(R"({"session": {"schema": "SCOTT", "version": "C.1", "dba": true, "strict": true},
        "rules": [{"view": "ROWS.R", "rows": [{"INITIAL_EXTENT": "", "FREELISTS": "0", "MIN_EXTENTS": "0"}]},
                  {"view": "SYS.DBA_CONS_COLUMNS", "rows": [{"COLUMN_NAME": "ID"}]},
                  {"view": "SYS.DBA_CONSTRAINTS", "rows": [{"DEFERRABLE": "NOT DEFERRABLE", "DEFERRED": "IMMEDIATE",
                                                           "STATUS": "ENABLED", "VALIDATED": "VALIDATED"}]}]})");
    TRootMigrateNodes root;
    root.SourceObjectOwner = root.TargetObjectOwner = "SCOTT";
    TObjectDDL object(TExtractDDLPreferencesRec(), &session, true, "C.1", "DBA", "SCOTT", "T", QString(), ttTable,
                      &root);
    auto q = session.NewQuery();
    q->SQL() << "SELECT INITIAL_EXTENT, FREELISTS, MIN_EXTENTS FROM ROWS.R";
    q->Execute();
    QStringList lines{"CREATE TABLE T", "("};
    EXPECT_FALSE(TStorageOracleClause::AddClauseTo(lines, 2, object, *q, nullptr, nullptr));
    EXPECT_EQ(lines, (QStringList{"CREATE TABLE T", "("}));
    EXPECT_EQ(root.DumpNodes(), (QStringList{"STORAGE=  STORAGE\\n    (\\n [Different]"}));

    QStringList cons;
    EXPECT_TRUE(TConstraintOracleClause::AddClauseTo(cons, 0, object, "T", ttTable, "CK_X", ttUniqueKey, false, false,
                                                     false, false, nullptr, nullptr));
    const int written = cons.size();
    EXPECT_GT(written, 0);
    EXPECT_FALSE(TConstraintOracleClause::AddClauseTo(cons, 0, object, "T", ttTable, "CK_X", ttReferenceUniqueKey,
                                                      false, false, false, false, nullptr, nullptr));
    EXPECT_EQ(cons.size(), written);
    EXPECT_TRUE(session.unexpected().isEmpty()) << session.unexpected().join('\n').toStdString();
}

#include "Printers.h"
#include "ddl/DDLHelpers.h"
#include "ddl/MigrateModel.h"
#include "ddl/ObjectDDL.h"
#include "oracle/OracleSessionDouble.h"

#include <gtest/gtest.h>

using namespace tw;

namespace {

std::unique_ptr<TObjectDDL> objectOf(OracleSessionDouble& s, TObjectType kind, const QString& version,
                                     TRootMigrateNodes* root = nullptr, const QString& link = {})
{
    TExtractDDLPreferencesRec prefs;
    return std::make_unique<TObjectDDL>(prefs, &s, true, version, QStringLiteral("DBA"), QStringLiteral("SCOTT"),
                                        QStringLiteral("EMP"), link, kind, root);
}

} // namespace

TEST(DDLObjectCore, StatementHeads)
{
    OracleSessionDouble s;
    struct Case {
        TObjectType kind;
        const char* version;
        bool createOrReplace;
        bool extract;
        QString head;
    } cases[] = {
        {ttPackageBody, "C.1", false, true, "CREATE "},
        {ttPackageBody, "C.1", false, false, "CREATE OR REPLACE "},
        {ttTrigger, "C.1", true, true, "CREATE OR REPLACE TRIGGER "},
        {ttJavaSource, "C.1", true, true, "CREATE OR REPLACE AND COMPILE "},
        {ttSynonym, "9.0", true, true, "CREATE "},
        {ttSynonym, "9.2", true, true, "CREATE OR REPLACE "},
        {ttMaterializedView, "8.0", true, true, "CREATE SNAPSHOT "},
        {ttMaterializedViewLog, "8.1", true, true, "CREATE MATERIALIZED VIEW LOG ON "},
        {ttWindowGroup, "B.1", true, true, "BEGIN\r  SYS.DBMS_SCHEDULER.CREATE_WINDOW_GROUP"},
        {ttColumn, "C.1", true, true, ""},
    };
    for (const Case& c : cases) {
        auto o = objectOf(s, c.kind, QString::fromLatin1(c.version));
        o->ExtractDDLPreferencesRec()->ExtractDDLStoredCreateOrReplace = c.createOrReplace;
        EXPECT_EQ(o->CreateStatementHead(c.kind, c.extract), c.head) << ObjectTypeValueName(c.kind).toStdString();
    }
}

TEST(DDLObjectCore, ExtractedObjectsPromptsAndSlash)
{
    OracleSessionDouble s;
    auto o = objectOf(s, ttTable, QStringLiteral("C.1"));
    EXPECT_TRUE(o->TryToAddExtractedObjects("TABLE", "SCOTT", "EMP", ""));
    EXPECT_FALSE(o->TryToAddExtractedObjects("table", "scott", "emp", ""));
    TObjectDDL::TExtractedObjectList shared;
    auto other = objectOf(s, ttIndex, QStringLiteral("C.1"));
    o->SetExtractedObjects(&shared);
    other->SetExtractedObjects(&shared);
    EXPECT_TRUE(o->TryToAddExtractedObjects("INDEX", "SCOTT", "I1", ""));
    EXPECT_FALSE(other->TryToAddExtractedObjects("INDEX", "SCOTT", "I1", ""));

    o->ExtractDDLPreferencesRec()->ExtractDDLPrompts = true;
    QStringList lines{"a", "b", "c", "d"};
    o->AddPrompt(ttTable, "SCOTT", "EMP", {}, {}, &lines, TDDLAction::daCreateObject, 3);
    o->AddPrompt(ttTable, "SCOTT", "EMP", {}, {}, &lines, TDDLAction::daCreateObject, 0);
    EXPECT_EQ(lines, (QStringList{"a", "b", "c", "PROMPT Creating TABLE SCOTT.EMP", "d",
                                  "PROMPT Creating TABLE SCOTT.EMP"}));

    QStringList block{"", "END;", ""};
    TObjectDDL::AppendSlash(&block, false);
    EXPECT_EQ(block, (QStringList{"END;", "/"}));
    QStringList ended{"END;", "/ ", ""};
    TObjectDDL::AppendSlash(&ended, true);
    EXPECT_EQ(ended, (QStringList{"END;", "/"}));
    QStringList empty;
    TObjectDDL::AppendSlash(&empty, true);
    EXPECT_EQ(empty, QStringList{"/"});
    // The whole text is reassigned: a bare carriage return splits its line.
    QStringList scheduler{"BEGIN\r  SYS.DBMS_SCHEDULER.CREATE_JOB(", "END; "};
    TObjectDDL::AppendSlash(&scheduler, false);
    EXPECT_EQ(scheduler, (QStringList{"BEGIN", "  SYS.DBMS_SCHEDULER.CREATE_JOB(", "END;", "/"}));
}

TEST(DDLObjectCore, MigrateNodesAndSchemaNames)
{
    OracleSessionDouble s;
    auto plain = objectOf(s, ttTable, QStringLiteral("C.1"));
    EXPECT_EQ(plain->AddMigrateNode(nullptr, "PCTFREE", "10", "pctfree", "ALTER TABLE T PCTFREE ", false, false),
              nullptr);
    EXPECT_EQ(plain->ReplaceSchemaNames("A.T"), QStringLiteral("A.T"));
    EXPECT_EQ(plain->SourceDBLinkTableSuffix(), QString());

    TRootMigrateNodes root;
    root.SourceObjectOwner = QStringLiteral("A");
    root.TargetObjectOwner = QStringLiteral("B");
    root.MinOracleVersion = QStringLiteral("9.2");
    auto o = objectOf(s, ttTable, QStringLiteral("C.1"), &root);
    EXPECT_EQ(o->TargetOracleVersion(), QStringLiteral("9.2"));
    EXPECT_EQ(o->ObjectOwner(), QStringLiteral("B"));
    TMigrateNode* n = o->AddMigrateNode(nullptr, "PCTFREE", "10", "pctfree", "ALTER TABLE T PCTFREE ", false, false);
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->fvAlter, QStringLiteral("ALTER TABLE T PCTFREE 10"));
    EXPECT_EQ(o->AddMigrateNode(nullptr, "P2", "10", "", "ALTER X", true, false)->fvAlter, QStringLiteral("ALTER X"));
    EXPECT_TRUE(o->AddMigrateNode(nullptr, "P3", "10", "", "", false, false)->fvAlter.isEmpty());
    EXPECT_EQ(o->AddMigrateNode(nullptr, "  ", "10", "", "", false, false), nullptr);
    EXPECT_EQ(root.Count(), 3);

    o->ExtractDDLPreferencesRec()->CodeStoredEditorShemaName = true;
    EXPECT_EQ(o->ReplaceSchemaNames("SELECT * FROM A.T"), QStringLiteral("SELECT * FROM B.T"));
    o->ExtractDDLPreferencesRec()->CodeStoredEditorShemaName = false;
    EXPECT_EQ(o->ReplaceSchemaNames("A.T, B.T"), QStringLiteral("T, T"));
}

TEST(DDLObjectCore, QuotedNamesPolicyNamesAndLink)
{
    EXPECT_EQ(TObjectDDL::QuotedNameList("T", " A ,b , C1"), QStringLiteral("T.A, T.\"b\", T.C1"));
    EXPECT_EQ(TObjectDDL::QuotedNameList("T", ""), QString());
    EXPECT_EQ(TObjectDDL::GetPolicyNameForSQL("it's"), QStringLiteral("it''s"));
    OracleSessionDouble s;
    s.setStrict(true);
    s.addResult(QStringLiteral("v$version@SRC"), {QStringLiteral("BANNER")}, {{QStringLiteral("B.2")}});
    auto o = objectOf(s, ttTable, QStringLiteral("C.1"), nullptr, QStringLiteral("SRC"));
    EXPECT_EQ(o->SourceDBLinkTableSuffix(), QStringLiteral("@SRC"));
    EXPECT_EQ(o->SysViewPrefix(), QStringLiteral("ALL"));
    EXPECT_EQ(o->OracleVersion(), QStringLiteral("B.2"));
}

TEST(DDLMigrateModel, MatchingAndMigrationText)
{
    TRootMigrateNodes left, right;
    TMigrateNode* l = left.Add(nullptr, "INITIAL", "65536", "", "", "", true);
    right.Add(nullptr, "INITIAL", "131072", "", "", "", false);
    left.Add(nullptr, "ONLY_LEFT", "1", "", "", "", false);
    TMigrateParams params;
    QString text = QStringLiteral("kept");
    TExtractDDLPreferencesRec prefs;
    TCustomMigrateHelper::AddMigrateDDL(&left, &right, text, params, prefs);
    EXPECT_EQ(text, QStringLiteral("kept"));
    EXPECT_TRUE(params.NeedRecreate);
    EXPECT_EQ(params.DiffersBy, QStringLiteral("initial [recreate]"));
    EXPECT_EQ(l->fvMigrateStatus, TMigrateStatus::Different);
    EXPECT_FALSE(left.Find("ONLY_LEFT")->fvCompared);

    // A node procedure writes its change; the text follows after a line break.
    TRootMigrateNodes a, b;
    a.Add(nullptr, "PCTFREE", "10", "", "", "", false)->fvMigrateProc = [](TMigrateNode* n, TCompareSide side,
                                                                           TMigrateDDL& ddl, PMigrateInfo info) {
        if (side == TCompareSide::Left && n->fvMigrateStatus == TMigrateStatus::Different) {
            ddl.AppendClause(n, nullptr, info, 2);
            n->fvMigrateStatus = TMigrateStatus::Migrated;
        }
    };
    b.Add(nullptr, "PCTFREE", "20", "", "", "", false);
    params.Init();
    TCustomMigrateHelper::AddMigrateDDL(&a, &b, text, params, prefs);
    EXPECT_EQ(text, QStringLiteral("kept\r\n\r\n  10"));
    EXPECT_EQ(params.DiffersBy, QStringLiteral("pctfree"));

    TMigrateNode key;
    key.AddKeyValue("COLUMN", "A");
    key.AddKeyValue("POSITION", "1");
    EXPECT_EQ(key.fvKeyValue, QStringLiteral("COLUMN=A, POSITION=1"));
    key.fvFieldName = QStringLiteral("MAX_EXTENTS");
    EXPECT_EQ(key.GetDiffersBy(), QStringLiteral("max extents"));
}

TEST(DDLMigrateModel, PlaceholdersOfNames)
{
    using RL = TRootMigrateNodes::TReplaceList;
    EXPECT_EQ(RL::Encode("HR", "x"), QStringLiteral("H__R__X__34234"));
    RL list;
    TExtractDDLPreferencesRec prefs;
    TRootMigrateNodes::TReplaceInfo* owner = list.EncodeAndAdd("HR", "x", true, prefs);
    const QString text = owner->Code + QStringLiteral(".EMP and h__r__x__34234.DEPT");
    EXPECT_EQ(owner->Replace(text, "HR2"), QStringLiteral("HR2.EMP and HR2.DEPT"));
    EXPECT_EQ(owner->Replace(text, ""), QStringLiteral("EMP and DEPT"));
    TRootMigrateNodes root;
    root.DropScript = QStringLiteral("DROP TABLE ") + owner->Code + QStringLiteral(".EMP");
    root.ReplaceNames(&list, prefs);
    EXPECT_EQ(root.DropScript, QStringLiteral("DROP TABLE HR.EMP"));
}

TEST(DDLTextHelpers, NumbersSizesAndText)
{
    const struct {
        qint64 v;
        const char* s;
    } shorts[] = {{999, "999"}, {1000, "1k"}, {1250, "1.3k"}, {999999, "1,000k"},
                  {1000000, "1m"}, {2500000, "2.5m"}, {-5000, "-5000"}};
    for (const auto& c : shorts)
        EXPECT_EQ(TStrUtils::GetShortNumber(c.v), QString::fromLatin1(c.s)) << c.v;
    const struct {
        qint64 bytes;
        const char* version;
        const char* s;
    } sizes[] = {{1073741824, "A.0", "1G"}, {1073741824, "9.2", "1024M"}, {10485760, "C.1", "10M"},
                 {8192, "C.1", "8K"}, {1000, "C.1", "1000"}, {0, "A.0", "0G"}, {0, "9.2", "0M"}};
    for (const auto& c : sizes)
        EXPECT_EQ(FormatStorageSize(c.bytes, QString::fromLatin1(c.version)), QString::fromLatin1(c.s)) << c.bytes;
    EXPECT_EQ(TStrUtils::AdjustSingleQoutesForWhere("O'Hara"), QStringLiteral("O''Hara"));
    EXPECT_EQ(StripControlChars("a b\r\nc"), QStringLiteral("abc"));
    EXPECT_EQ(TStrUtils::Spaces(-3), QString());
    EXPECT_EQ(SplitTextLines("a\rb\r\nc\n"), (QStringList{"a", "b", "c"}));
}

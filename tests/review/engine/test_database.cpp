// What the review keeps in the project database: booklets, findings and
// suppression ranges.
#include "ReviewTestSupport.h"

#include "platform/rtl/StringList.h"
#include "review/findings/ScriptAlerts.h"
#include "review/rules/Booklet.h"
#include "review/rules/BuiltinRules.h"
#include "review/suppression/Suppression.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace tw;

namespace {

qint64 scalar(TAnalysisDatabase& db, const QString& sql)
{
    TASQLite3Query q(db._DB, sql);
    q.Open();
    return q.Eof() ? -1 : q.FieldInt(0);
}

// Row counts of the CR_Alerts inserts the connection runs.
struct InsertTrace {
    QList<int> rows;
    sqlite3* db;
    explicit InsertTrace(sqlite3* handle) : db(handle)
    {
        sqlite3_trace_v2(db, SQLITE_TRACE_STMT, &InsertTrace::callback, this);
    }
    ~InsertTrace() { sqlite3_trace_v2(db, 0, nullptr, nullptr); }
    static int callback(unsigned, void* ctx, void* p, void*)
    {
        auto* stmt = static_cast<sqlite3_stmt*>(p);
        if (QString::fromUtf8(sqlite3_sql(stmt)).startsWith(QLatin1String("INSERT INTO CR_Alerts")))
            static_cast<InsertTrace*>(ctx)->rows << sqlite3_bind_parameter_count(stmt) / 23;
        return 0;
    }
};

class ReviewDB : public ::testing::Test {
protected:
    void SetUp() override
    {
        rvtest::useBuiltinRules();
        db = rvtest::openProjectDB();
    }
    std::unique_ptr<TAnalysisDatabase> db;
};

} // namespace

TEST_F(ReviewDB, UnchangedRuleSetsShareOneBookletAndReadBackAsRegistered)
{
    auto rules = rvtest::newStorage();
    rules->PrepareForAnalysis();
    TCRBookletDBHelper first, second, third;
    first.DB = second.DB = third.DB = &db->_DB;
    first.AssignFromDefinitions(*rules);
    second.AssignFromDefinitions(*rules);
    EXPECT_EQ(first.ID, second.ID);
    EXPECT_EQ(scalar(*db, QStringLiteral("SELECT count(*) FROM CR_Booklet")), 1);
    EXPECT_EQ(scalar(*db, QStringLiteral("SELECT count(*) FROM CR_BookletRules")), rules->Count());

    TCRCustomRuleDefinition* r = rules->GetById(2);
    const QString title = r->Title();
    r->SetEnabled(false);
    rules->NotifyChange();
    third.AssignFromDefinitions(*rules);
    EXPECT_NE(third.ID, first.ID);
    EXPECT_EQ(scalar(*db, QStringLiteral("SELECT count(*) FROM CR_Booklet")), 2);
    EXPECT_EQ(scalar(*db, QStringLiteral("SELECT count(*) FROM CR_BookletRules")), 2 * rules->Count());

    auto loaded = rvtest::newStorage();
    TCRBookletDBHelper reader;
    reader.DB = &db->_DB;
    reader.ID = first.ID;
    reader.CopyToDefinitions(*loaded);
    ASSERT_EQ(loaded->Count(), rules->Count());
    TCRCustomRuleDefinition* back = loaded->GetByGUID(r->GUID());
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->Enabled());
    EXPECT_EQ(back->Title(), title);
    EXPECT_EQ(back->Package(), TCRRulePackage::Builtin);
    EXPECT_EQ(loaded->Rule(0)->ID(), 1000);
    reader.ID = -1;
    reader.CopyToDefinitions(*loaded);
    EXPECT_EQ(loaded->Count(), 0);
}

TEST_F(ReviewDB, FindingsAreSavedInBatchesOfAHundredAndReadBackAsWritten)
{
    TCRBookletDBHelper booklet;
    booklet.DB = &db->_DB;
    booklet.ID = 7;
    auto alerts = ComPtr<TCRScriptAlerts>(new TCRScriptAlerts());
    alerts->DB = &db->_DB;
    alerts->CodeId = 42;
    alerts->LinkedBooklet = &booklet;
    for (int i = 0; i < 250; ++i) {
        TCRAlert* a = alerts->Add();
        a->RuleGUID = QStringLiteral("{8EB497C9-0538-4B7F-8F9E-CAC66B7E43E1}");
        a->LineNo = i + 1;
        a->CharPos = 3;
        a->Token = QStringLiteral("it's");
    }
    TCRAlert* special = alerts->Item(0);
    special->SetComments(QStringLiteral("O'Brien said \"no\""));
    special->SetCodeLine(QStringLiteral("a") + QChar(0) + QStringLiteral("b"));
    special->SetMaxLimit(9);
    TCRAlert* measured = alerts->Item(1);
    measured->SetValue(12);
    measured->SetMinLimit(3);
    measured->PostprocessingData().CurObject() = {QStringLiteral("P1"), QStringLiteral("PROCEDURE")};
    measured->PostprocessingData().OverloadIndex = 2;
    measured->Suppressed = true;

    {
        TCRScriptAlerts earlier;
        EXPECT_EQ(alerts->GetMaxSavedAlertID(), 0);
    }
    InsertTrace trace(db->_DB.Handle());
    alerts->Save();
    EXPECT_EQ(trace.rows, (QList<int>{100, 100, 50}));
    EXPECT_EQ(alerts->Item(0)->AlertID, 1);
    EXPECT_EQ(alerts->Item(249)->AlertID, 250);
    EXPECT_EQ(scalar(*db, QStringLiteral("SELECT count(DISTINCT BOOKLET_ID) FROM CR_Alerts WHERE BOOKLET_ID = 7")), 1);

    auto back = ComPtr<TCRScriptAlerts>(new TCRScriptAlerts());
    back->DB = &db->_DB;
    back->CodeId = 42;
    back->Load();
    ASSERT_EQ(back->ItemCount(), 250);
    const TCRAlert& a0 = *back->Item(0);
    EXPECT_EQ(a0.Token, "it's");
    EXPECT_EQ(a0.Comments(), "O'Brien said \"no\"");
    EXPECT_EQ(a0.CodeLine().size(), 3);
    // A limit without a value is stored but not read back.
    EXPECT_FALSE(a0.ValueIsSet());
    EXPECT_FALSE(a0.MaxLimitIsSet());
    EXPECT_EQ(scalar(*db, QStringLiteral("SELECT MAX_LIMIT FROM CR_Alerts WHERE ALERT_ID = 1")), 9);
    EXPECT_FALSE(a0.PostprocessingUsed());
    EXPECT_EQ(a0.CodeTreeItemUID, 42);
    const TCRAlert& a1 = *back->Item(1);
    EXPECT_EQ(a1.Value(), 12);
    EXPECT_EQ(a1.MinLimit(), 3);
    EXPECT_FALSE(a1.MaxLimitIsSet());
    EXPECT_TRUE(a1.Suppressed);
    ASSERT_TRUE(a1.PostprocessingUsed());
    EXPECT_EQ(const_cast<TCRAlert&>(a1).ReadObjectName(), "P1");
    EXPECT_EQ(const_cast<TCRAlert&>(a1).PostprocessingData().OverloadIndex, 2);

    back->LoadByRule(QStringLiteral("{00000000-0000-0000-0000-000000000000}"));
    EXPECT_EQ(back->ItemCount(), 0);
    back->Remove();
    EXPECT_EQ(scalar(*db, QStringLiteral("SELECT count(*) FROM CR_Alerts")), 0);

    auto noBooklet = ComPtr<TCRScriptAlerts>(new TCRScriptAlerts());
    noBooklet->DB = &db->_DB;
    noBooklet->Add();
    EXPECT_THROW(noBooklet->Save(), EASQLite3Error);
}

TEST_F(ReviewDB, DuplicateFindingsGetTheOtherOccurrencesAsSubFindings)
{
    db->_DB.ExecSQL(QStringLiteral("INSERT INTO CRDuplicates (ID, LINES_CNT) VALUES (1, 12);"
                                   "INSERT INTO CRDupAddresses (ID, DUPLICATE_ID, CODE_ID, LINE_NO, REAL_LINES_CNT) "
                                   "VALUES (10, 1, 42, 5, 12), (11, 1, 43, 50, 12), (12, 1, 44, 70, 12)"));
    TCRBookletDBHelper booklet;
    booklet.DB = &db->_DB;
    auto alerts = ComPtr<TCRScriptAlerts>(new TCRScriptAlerts());
    alerts->DB = &db->_DB;
    alerts->CodeId = 42;
    alerts->LinkedBooklet = &booklet;
    TCRAlert* dup = alerts->Add();
    dup->RuleGUID = QString::fromLatin1(TBuiltinRuleGUID::DuplicateCode);
    dup->LineNo = 5;
    dup->SetValue(8);
    dup->DupAdressID = 10;
    TCRAlert* plain = alerts->Add();
    plain->RuleGUID = QString::fromLatin1(TBuiltinRuleGUID::DuplicateCode);
    plain->LineNo = 6;
    alerts->Save();

    alerts->Load();
    ASSERT_EQ(alerts->ItemCount(), 2);
    TCRAlertCollection& subs = alerts->Item(0)->SubAlerts();
    ASSERT_EQ(subs.ItemCount(), 3);
    int external = 0;
    for (const auto& s : subs.Items()) {
        external += s->IsExternalScript ? 1 : 0;
        EXPECT_EQ(s->Token, "<html><b>12</b> duplicated lines detected (<b><font color=\"red\">8</font></b> "
                            "significant lines)");
    }
    EXPECT_EQ(external, 2);
    EXPECT_EQ(alerts->Item(1)->SubAlerts().ItemCount(), 0);
}

TEST_F(ReviewDB, SuppressionRangesSurviveSaveAndReload)
{
    TCRSuppressedViolationLineRanges ranges;
    ranges.ParseComment(QStringLiteral("-- {CA- ,}"), 3);
    ranges.ParseComment(QStringLiteral("-- {CA- 4, 9}"), 5);
    ranges.ParseComment(QStringLiteral("-- {CA+}"), 8);
    ranges.AddItem(TCommentDirectiveItem::TItemType::Template, 20, 30, QStringLiteral("all"), QStringLiteral("T"));
    ranges.AddItem(TCommentDirectiveItem::TItemType::Template, 40, 50, QString(), QStringLiteral("none"));
    ranges.Save(42, db->_DB);

    TCRSuppressedViolationLineRanges back;
    back.Load(42, db->_DB);
    ASSERT_EQ(back.Count(), 4);
    // The directive that named no rule still suppresses nothing.
    EXPECT_EQ(back.Item(0)->RuleIds.AsString(), "");
    EXPECT_FALSE(back.CheckViolationSuppressed(3, 1));
    EXPECT_FALSE(back.CheckViolationSuppressed(45, 1));
    EXPECT_EQ(back.CheckViolationSuppressed(8, 9), back.Item(1));
    EXPECT_FALSE(back.CheckViolationSuppressed(9, 9));
    EXPECT_EQ(back.CheckViolationSuppressed(25, 123), back.Item(2));
    EXPECT_TRUE(back.ParseErrors().isEmpty());
}

// Finding numbers continue from the largest one stored, whatever happened to the
// table between two saves of the same connection.
TEST_F(ReviewDB, FindingNumbersFollowTheLargestStoredOne)
{
    TCRBookletDBHelper booklet;
    booklet.DB = &db->_DB;
    booklet.ID = 7;
    auto save = [&](int code, int count) {
        auto alerts = ComPtr<TCRScriptAlerts>(new TCRScriptAlerts());
        alerts->DB = &db->_DB;
        alerts->CodeId = code;
        alerts->LinkedBooklet = &booklet;
        for (int i = 0; i < count; ++i)
            alerts->Add()->RuleGUID = QStringLiteral("{8EB497C9-0538-4B7F-8F9E-CAC66B7E43E1}");
        alerts->Save();
        return alerts->Item(0)->AlertID;
    };
    const QString top = QStringLiteral("SELECT MAX(ALERT_ID) FROM CR_Alerts");
    EXPECT_EQ(save(1, 3), 1);
    EXPECT_EQ(save(2, 2), 4);
    // the script holding the largest numbers is analysed again: they are free again
    db->_DB.ExecSQL(QStringLiteral("DELETE FROM CR_Alerts WHERE CODEID = 2"));
    EXPECT_EQ(save(2, 2), 4);
    // a row stored around this save
    db->_DB.ExecSQL(QStringLiteral("INSERT INTO CR_Alerts (CODEID, ALERT_ID) VALUES (9, 40)"));
    EXPECT_EQ(save(3, 1), 41);
    // a save undone by its transaction leaves no gap
    db->_DB.Savepoint();
    EXPECT_EQ(save(4, 5), 42);
    db->_DB.RollbackToSavepoint();
    EXPECT_EQ(scalar(*db, top), 41);
    EXPECT_EQ(save(4, 1), 42);
    // everything gone
    db->_DB.ExecSQL(QStringLiteral("DELETE FROM CR_Alerts"));
    EXPECT_EQ(save(5, 1), 1);
    EXPECT_EQ(scalar(*db, QStringLiteral("SELECT COUNT(*) - COUNT(DISTINCT ALERT_ID) FROM CR_Alerts")), 0);
}

// Linked source files in their encodings, the comparison rule, the import
// headers and the refresh of one item with its recorded outcome.
#include "SyncTestSupport.h"

#include "project/model/ItemStatus.h"
#include "project/model/ScriptVersions.h"
#include "project/sync/SyncTextFiles.h"

#include <gtest/gtest.h>

using namespace tw;
using namespace synctest;

namespace {

QStringList L(const char* text) { return QString::fromUtf8(text).split(QLatin1Char('\n')); }

} // namespace

TEST(SyncTextFiles, Utf8WithMarkAndUnixBreaksRoundTrips)
{
    const QString file = newDir() + QStringLiteral("/u.sql");
    TCustomSyncSettings s;
    s.EncodingIdent = 65001;
    s.WriteBOM = true;
    s.UnixFormat = true;
    const QStringList lines{QStringLiteral("-- Привет"), QStringLiteral("SELECT 'ä' FROM dual;")};
    SaveStringsToExternalFile(s, rtl::StringList(lines), file);
    const QByteArray bytes = readBytes(file);
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    EXPECT_FALSE(bytes.contains("\r\n"));
    EXPECT_TRUE(bytes.contains("\n"));

    rtl::StringList back;
    TSyncLoadResult r;
    LoadStringsFromExternalFile(s, back, file, r);
    EXPECT_FALSE(r.EncodingError);
    ASSERT_EQ(back.count(), 2);
    EXPECT_EQ(back[0], lines[0]);
    EXPECT_EQ(back[1], lines[1]);
}

TEST(SyncTextFiles, UndecodableTextIsReadAsAnsiAndReported)
{
    const QString file = newDir() + QStringLiteral("/bad.sql");
    writeBytes(file, "SELECT '\xE9t\xE9' FROM dual;\r\n"); // Latin-1 bytes, no valid UTF-8
    TCustomSyncSettings s;
    s.EncodingIdent = 65001;
    rtl::StringList lines;
    TSyncLoadResult r;
    LoadStringsFromExternalFile(s, lines, file, r);
    EXPECT_TRUE(r.EncodingError);
    EXPECT_EQ(r.EncodingIdent, 10);
    ASSERT_EQ(lines.count(), 1);
    EXPECT_EQ(lines[0], TEncoding::ANSI().GetString("SELECT '\xE9t\xE9' FROM dual;"));
}

TEST(SyncTextFiles, AutodetectReadsUtf8WithoutMarkAndKeepsItOnWrite)
{
    const QString file = newDir() + QStringLiteral("/plain.sql");
    writeBytes(file, "-- \xD0\x9F\xD1\x80\xD0\xB8\n");
    TCustomSyncSettings s; // Autodetect, mark on, CR LF
    rtl::StringList lines;
    TSyncLoadResult r;
    LoadStringsFromExternalFile(s, lines, file, r);
    EXPECT_FALSE(r.EncodingError);
    EXPECT_EQ(lines[0], QStringLiteral("-- При"));

    lines.add(QStringLiteral("-- ещё"));
    SaveStringsToExternalFile(s, lines, file);
    // The file keeps its encoding, its missing mark and its line breaks.
    EXPECT_EQ(readBytes(file), QByteArray("-- \xD0\x9F\xD1\x80\xD0\xB8\n-- \xD0\xB5\xD1\x89\xD1\x91\n"));
}

TEST(SyncCodeComparer, Cases)
{
    const char* pkg = "CREATE OR REPLACE PACKAGE p AS\n  x NUMBER;\nEND;";
    const struct {
        const char* a;
        const char* b;
        bool strict;
        bool same;
    } table[] = {
        {pkg, "CREATE OR REPLACE PACKAGE p AS\n  x NUMBER;\nEND;\n\n  \n", false, true},
        {pkg, "-- Imported from text file (linked)\n-- File name: /x/p.sql\n-- Import timestamp: 2020-01-01\n\n"
              "CREATE OR REPLACE PACKAGE p AS\n  x NUMBER;\nEND;",
         false, true},
        {pkg, "/* comment */\nCREATE PACKAGE p AS\n  x NUMBER;\nEND;", false, true},
        {pkg, "CREATE OR REPLACE PACKAGE p AS\n  x NUMBER; \nEND;", false, false},
        {pkg, "CREATE OR REPLACE PACKAGE p AS\n  X NUMBER;\nEND;", false, false},
        {"-- one\nCREATE PACKAGE p AS\nEND;", "-- two\nCREATE PACKAGE p AS\nEND;", true, false},
        {"-- one\nCREATE PACKAGE p AS\nEND;", "-- one\nCREATE PACKAGE p AS\nEND;\n\n", true, true},
        // Plain scripts: the first line counts, a header of ours does not.
        {"select 1 from dual;\nselect 2 from dual;", "select 9 from dual;\nselect 2 from dual;", false, false},
        {"-- Imported from text file (linked)\n-- File name: /x/a.sql\n-- Import timestamp: 2020-01-01 10:00\n\n"
         "select 1 from dual;",
         "-- Imported from text file (linked)\n-- File name: /x/a.sql\n-- Import timestamp: 2024-05-05 11:11\n\n"
         "select 1 from dual;",
         false, true},
        {"-- Imported from text file (linked)\n-- File name: /x/a.sql\n-- Import timestamp: 1\n\nselect 1 from dual;",
         "select 1 from dual;", false, true},
        {"-- my own note\nselect 1 from dual;", "select 1 from dual;", false, false},
        {"", " \n\t\n", false, true},
    };
    for (const auto& row : table) {
        EXPECT_EQ(TSyncCodeComparer::Compare(L(row.a), L(row.b), row.strict), row.same) << row.a << " | " << row.b;
        EXPECT_EQ(TSyncCodeComparer::Compare(L(row.b), L(row.a), row.strict), row.same) << row.b << " | " << row.a;
    }
}

TEST(SyncImportHeaders, InsertedOnlyWhenSetAndInTheirOrder)
{
    QStringList lines{QStringLiteral("select 1 from dual;")};
    {
        ImportHeaders off(false);
        AddFileImportHeader(lines, true, QStringLiteral("/src/a.sql"));
        EXPECT_EQ(lines.size(), 1);
    }
    ImportHeaders on(true);
    AddFileImportHeader(lines, true, QStringLiteral("/src/a.sql"));
    ASSERT_EQ(lines.size(), 5);
    EXPECT_EQ(lines[0], QStringLiteral("-- Imported from text file (linked)"));
    EXPECT_EQ(lines[1], QStringLiteral("-- File name: /src/a.sql"));
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("-- Import timestamp: ")));
    EXPECT_EQ(lines[3], QString());
    EXPECT_EQ(lines[4], QStringLiteral("select 1 from dual;"));
    EXPECT_EQ(ImportHeaderLength(lines), 4);

    QStringList empty;
    AddDatabaseImportHeader(empty, false, QStringLiteral("PACKAGE BODY"), QStringLiteral("SCOTT"), QStringLiteral("P"));
    ASSERT_EQ(empty.size(), 7);
    EXPECT_EQ(empty[0], QStringLiteral("-- Imported from the database"));
    EXPECT_EQ(empty[2], QStringLiteral("-- Object type: PACKAGE BODY"));
    EXPECT_EQ(empty[6], QString());
}

TEST(SyncItemRefresh, ApplyAddsAVersionAndOnlyThen)
{
    Project p;
    const QString file = p.src + QStringLiteral("/a.sql");
    writeBytes(file, "select 2 from dual;\r\n");
    TSQLItem* item = p.addLinked(p.root(), QStringLiteral("a.sql"), itSQLFile, file);
    Project::setText(item, QStringLiteral("select 1 from dual;\r\n"));

    bool encodingError = true;
    EXPECT_FALSE(RefreshItemFromLinkedSource(*item, false, encodingError));
    EXPECT_FALSE(encodingError);
    EXPECT_FALSE(item->VersionHolder().HasVersions());
    EXPECT_EQ(Project::text(item), QStringLiteral("select 1 from dual;\r\n"));

    EXPECT_FALSE(RefreshItemFromLinkedSource(*item, true, encodingError));
    EXPECT_EQ(item->VersionHolder().ActualVersionComments(), QStringLiteral("Updated via refresh"));
    EXPECT_EQ(Project::text(item), QStringLiteral("select 2 from dual;\r\n"));
    EXPECT_TRUE(RefreshItemFromLinkedSource(*item, true, encodingError));
    EXPECT_EQ(item->VersionHolder().VersionCount(), 2);
}

TEST(SyncItemRefresh, LinkedHeaderIsStoredAndItsTimeStampIsNoChange)
{
    Project p;
    ImportHeaders on(true);
    const QString file = p.src + QStringLiteral("/a.sql");
    writeBytes(file, "select 1 from dual;\r\n");
    TSQLItem* item = p.addLinked(p.root(), QStringLiteral("a.sql"), itSQLFile, file);
    bool encodingError = false;
    EXPECT_FALSE(RefreshItemFromLinkedSource(*item, true, encodingError));
    EXPECT_TRUE(Project::text(item).startsWith(QStringLiteral("-- Imported from text file (linked)\r\n-- File name: ")
                                               + file));
    const QString before = GlobalPreferencesRec().DateFormat.Date;
    GlobalPreferencesRec().DateFormat.Date = QStringLiteral("yyyy-mm-dd hh:nn:ss.zzz");
    EXPECT_TRUE(RefreshItemFromLinkedSource(*item, true, encodingError));
    GlobalPreferencesRec().DateFormat.Date = before;
    EXPECT_EQ(item->VersionHolder().VersionCount(), 2);
}

TEST(SyncItemRefresh, RecordedOutcomeAndScriptStatus)
{
    Project p;
    TSQLItem* item = p.addLinked(p.root(), QStringLiteral("a.sql"), itSQLFile, p.src + QStringLiteral("/a.sql"));
    TRefreshStatus& st = item->RefreshStatus();
    SetItemScriptStatus(*item, ssEdit, 100);
    EXPECT_EQ(st.ScriptStatus, ssEdit);
    SetItemScriptStatus(*item, ssEditFormat, 200); // an edit is not downgraded
    EXPECT_EQ(st.ScriptStatus, ssEdit);
    EXPECT_EQ(st.ScriptStatusDate, 100);

    SetItemRefreshResult(*item, rsDel, rrtRefreshOk, QString(), 300, p.tree.get());
    EXPECT_EQ(st.ScriptStatus, ssEdit);
    EXPECT_EQ(st.ScriptStatusDate, 100);
    SetItemRefreshResult(*item, rsUpdate, rrtRefreshEncodingError, QStringLiteral("x"), 400, p.tree.get());
    EXPECT_EQ(st.ScriptStatus, ssNone);
    EXPECT_EQ(st.ScriptStatusDate, 400);
    EXPECT_EQ(st.RefreshStatusResult.srResultType, rrtRefreshEncodingError);
    EXPECT_EQ(GetItemCodeStatus(item->ProjectTreeItem()), isModified);

    // The row written is the item's current status.
    TRefreshStatus loaded(item);
    loaded.LoadFromDB(item->RefreshStatusID(), false);
    EXPECT_EQ(loaded.Refresh_Status, rsUpdate);

    TSQLItem* plain = p.add(p.root(), QStringLiteral("b.sql"), itSQLFile);
    SetItemScriptStatus(*plain, ssEdit, 500);
    EXPECT_EQ(plain->RefreshStatus().ScriptStatus, ssNone);
    EXPECT_FALSE(RemoveItemLink(*plain, p.tree.get()));

    EXPECT_TRUE(RemoveItemLink(*item, p.tree.get()));
    EXPECT_EQ(st.SourceType, stDelete);
    EXPECT_EQ(st.Refresh_Type, rtManualDelete);
    EXPECT_EQ(st.Refresh_Status, rsUpdate);
    EXPECT_FALSE(item->IsLinked());

    EXPECT_EQ(RemovedLinksReportText(0), QString());
    EXPECT_EQ(RemovedLinksReportText(1),
              QStringLiteral("<html><p>Changes performed in the current project:</p><ul><li>1 source link removed</li></ul>"));
    EXPECT_TRUE(RemovedLinksReportText(2).contains(QStringLiteral("<li>2 source links removed</li>")));
}

TEST(SyncItemRefresh, SameConnectionComparesFiveFields)
{
    auto make = [] {
        TOraConnection c;
        c.ocUserName = QStringLiteral("SCOTT");
        c.ocDatabase = QStringLiteral("DB1");
        c.ocConnectAs = QStringLiteral("NORMAL");
        c.ocOracleHome = QStringLiteral("h1");
        c.ocOCIDLL = QStringLiteral("libclntsh.so");
        c.ocPassword = QStringLiteral("tiger");
        return c;
    };
    TOraConnection a = make();
    QString TOraConnection::*fields[] = {&TOraConnection::ocUserName, &TOraConnection::ocDatabase,
                                         &TOraConnection::ocConnectAs, &TOraConnection::ocOracleHome,
                                         &TOraConnection::ocOCIDLL};
    for (auto f : fields) {
        TOraConnection b = make();
        b.*f = (b.*f).toLower() + QStringLiteral("x");
        EXPECT_FALSE(SameOraConnection(a, b));
    }
    TOraConnection b = make();
    b.ocPassword = QStringLiteral("other");
    b.ocShortDatabase = QStringLiteral("db");
    EXPECT_TRUE(SameOraConnection(a, b));
}

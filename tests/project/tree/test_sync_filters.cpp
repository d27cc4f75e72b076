// The synchronisation filters over a set of refresh states, the combo box
// reading and the history list.
#include "TreeTestSupport.h"

#include "common/LangText.h"
#include "project/model/RefreshStatus.h"
#include "project/tree/SyncFilters.h"

#include <gtest/gtest.h>

using namespace tw;

namespace {

struct State {
    char key;
    TSQLItemType type;
    TSourceType source;
    TRefresh_Status refresh;
    TRefreshResultType result = rrtNone;
    TRefresh_Type refreshType = rtRefresh;
    TScriptStatus script = ssNone;
};

} // namespace

TEST(SyncFilters, StatusAndSourceValuesOverRefreshStates)
{
    const State states[] = {
        {'a', itSQLFile, stNone, rsNone},
        {'b', itSQLFile, stFile, rsAdd},
        {'c', itSQLFile, stDB, rsDel},
        {'d', itSQLFile, stFile, rsWriteBack, rrtWriteBackStatementError},
        {'e', itSQLFile, stDB, rsWriteBack, rrtWriteBackFileError},
        {'f', itSQLFile, stFile, rsWriteBack, rrtWriteBackCompileError},
        {'g', itFolder, stFile, rsUpToDateSourcePath},
        {'h', itProject, stFile, rsUpToDateSourcePath},
        {'i', itSQLFile, stFile, rsUpToDateSourcePath},
        {'j', itSQLFile, stDelete, rsNone},
        {'k', itSQLFile, stDB, rsUpdate, rrtNone, rtManualRelink, ssEdit},
        {'l', itSQLFile, stFile, rsUpToDate, rrtNone, rtRefresh, ssEditFormat},
        {'m', itSQLFile, stDB, rsWriteBack, rrtWriteBackOk},
        {'n', itSQLFile, stFile, rsWriteBack, rrtWriteBackUpToDate},
    };
    // The visible states of status values 0 to 15.
    const char* visible[] = {
        "abcdefghijklmn", "bcdefghiklmn", "aj", "jk", "bdefghiklmn", "c", "b", "k",
        "l", "m", "de", "f", "n", "k", "l", "gh",
    };
    std::vector<std::unique_ptr<TSQLItem>> items;
    for (const State& s : states) {
        items.push_back(std::make_unique<TSQLItem>(nullptr, nullptr, s.type));
        TRefreshStatus& r = items.back()->RefreshStatusNoLoad();
        r.SourceType = s.source;
        r.Refresh_Status = s.refresh;
        r.Refresh_Type = s.refreshType;
        r.RefreshStatusResult.srResultType = s.result;
        r.ScriptStatus = s.script;
    }
    for (int value = 0; value <= 15; ++value)
        for (std::size_t i = 0; i < items.size(); ++i) {
            const TRefreshStatus* r = &items[i]->RefreshStatusNoLoad();
            const bool shown = QByteArray(visible[value]).contains(states[i].key);
            EXPECT_EQ(IsHiddenByStatusFilter(r, value), !shown) << value << " " << states[i].key;
            EXPECT_EQ(IsHiddenBySyncFilters(r, kSyncSourceNoFilter, value), !shown) << value << " " << states[i].key;
            // The source filter comes on top.
            const bool file = r->SourceType == stFile, dbs = r->SourceType == stDB;
            EXPECT_EQ(IsHiddenBySyncFilters(r, 0, value), !shown || !file);
            EXPECT_EQ(IsHiddenBySyncFilters(r, 1, value), !shown || !dbs);
        }
    EXPECT_FALSE(IsHiddenBySyncFilters(nullptr, 0, 5));
    EXPECT_FALSE(IsHiddenByStatusFilter(&items[0]->RefreshStatusNoLoad(), 16));
}

TEST(SyncFilters, CaptionsCombosAndTexts)
{
    EXPECT_EQ(SourceFilterCaption(1), "Database source");
    EXPECT_EQ(StatusFilterCaption(7), "Updated scripts");
    EXPECT_EQ(StatusFilterCaption(16), "");
    int source = 9, status = 9;
    ReadSyncFilterCombos(QStringLiteral("No filter"), QStringLiteral("Folder link validated"), source, status);
    EXPECT_EQ(source, 2);
    EXPECT_EQ(status, 15);
    const QString russian = PickLangText(QStringLiteral("Valid links/Присутствующие связи/"), 1);
    ASSERT_EQ(russian, QStringLiteral("Присутствующие связи"));
    ReadSyncFilterCombos(PickLangText(QStringLiteral("File source/Источник - файл/"), 1), russian, source, status);
    EXPECT_EQ(source, -1);
    EXPECT_EQ(status, -1);

    EXPECT_EQ(SourceParagraphHtml(QString()), "");
    EXPECT_EQ(SourceParagraphHtml(QStringLiteral("C:/src")), "<p>Source: C:/src</p>");

    const rtl::TDateTime t = rtl::EncodeDateTime(2024, 3, 5, 10, 20, 30, 400);
    EXPECT_EQ(NormalizeDateTime(t + 0.3 / 86400000.0), t);
}

TEST(SyncFilters, HistoryNewestFirstAndNoneForAnUnsyncedItem)
{
    ttest::Project p;
    ASSERT_TRUE(p.tree);
    TSQLItem* script = p.add(p.root(), QStringLiteral("pkg.sql"), itSQLFile)->Data();
    TSQLItem* other = p.add(p.root(), QStringLiteral("other.sql"), itSQLFile)->Data();
    TRefreshStatus& s = script->RefreshStatus();
    s.SourceType = stFile;
    s.SourcePath = QStringLiteral("/src/pkg.sql");
    s.Refresh_Type = rtImport;
    s.Refresh_Status = rsAdd;
    s.SaveToDB();
    s.Refresh_Type = rtRefresh;
    s.Refresh_Status = rsUpdate;
    s.SaveToDB();

    TSyncHistoryList list;
    int calls = 0;
    const TSyncHistoryRow* first = nullptr;
    list.OnChanging = [&](const TSyncHistoryRow* r) {
        ++calls;
        first = r;
    };
    FillSyncHistory(p.db(), script, &list);
    ASSERT_EQ(list.Rows.size(), 2);
    EXPECT_EQ(list.Rows[0].Status->Refresh_Status, rsUpdate);
    EXPECT_EQ(list.Rows[1].Status->Refresh_Status, rsAdd);
    EXPECT_EQ(list.Rows[0].Caption, TRefreshStatus::SourceTypeStr(stFile));
    EXPECT_EQ(list.Rows[0].ColumnText.size(), 4);
    EXPECT_EQ(list.Rows[0].ColumnText[0], list.Rows[0].Status->RefreshStatusStr(rsUpdate));
    EXPECT_TRUE(list.MultiSelect);
    EXPECT_EQ(list.Selected, 0);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(first, &list.Rows[0]);
    EXPECT_EQ(list.UpdateCount, 0);

    FillSyncHistory(p.db(), other, &list);
    EXPECT_TRUE(list.Rows.isEmpty());
    EXPECT_EQ(list.Selected, -1);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(first, nullptr);

    FillSyncHistory(nullptr, other, &list); // nothing without a database
    EXPECT_EQ(calls, 2);
}

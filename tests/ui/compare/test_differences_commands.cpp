#include "ui/main/model/MainDifferences.h"

#include "project/sync/SyncTestSupport.h"
#include "ui/main/model/MainFormModel.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace tw;
using namespace tw::ui;
using namespace synctest;

namespace {

struct Opened {
    QString title1, name1, text1, title2, name2, text2;
};

struct Windows {
    QList<Opened> opened;
    QStringList infos;
    QList<TSQLItem*> live;
    TDifferencesCommandServices services()
    {
        TDifferencesCommandServices s;
        s.ShowTextDifferences = [this](const QString& t1, const QString& n1, const QString& x1, const QString& t2,
                                       const QString& n2, const QString& x2) {
            opened << Opened{t1, n1, x1, t2, n2, x2};
        };
        s.ShowLiveScriptDifferences = [this](TSQLItem* item, const QString&) { live << item; };
        s.InfoBox = [this](const QString& text) { infos << text; };
        return s;
    }
};

// Orders.sql with versions up to 5, each text naming its version.
struct Versions {
    Project p;
    TSQLItem* item = p.add(p.root(), QStringLiteral("Orders.sql"), itSQLFile);
    QMap<int, QString> text;
    Versions()
    {
        Project::setText(item, QStringLiteral("select 1 from dual;\r\n"));
        while (item->VersionHolder().ActualVersionNo() < 5) {
            const int next = item->VersionHolder().ActualVersionNo() + 1;
            item->VersionHolder().AddNewVersion(QStringLiteral("v"), QStringLiteral("select %1\r\nfrom dual;\r\n").arg(next));
            text[item->VersionHolder().ActualVersionNo()] = QStringLiteral("select %1\r\nfrom dual;\r\n").arg(next);
        }
    }
};

} // namespace

TEST(DifferencesCommands, HistoryEntriesOpenTwoVersions)
{
    Versions v;
    ASSERT_EQ(v.item->VersionHolder().ActualVersionNo(), 5);
    EXPECT_EQ(LoadScriptVersionText(v.item, 3), v.text.value(3));
    EXPECT_EQ(LoadScriptVersionText(nullptr, 3), QString());

    TRefreshStatus e3(v.item), e5(v.item), e0(v.item), other3(v.item);
    e3.SourceVersion = 3;
    e5.SourceVersion = 5;
    e0.SourceVersion = 0;
    other3.SourceVersion = 3;

    Windows w;
    RefreshHistoryDiff({&e3, &e5}, QStringLiteral("Orders.sql"), true, w.services());
    ASSERT_EQ(w.opened.size(), 1);
    EXPECT_EQ(w.opened[0].name1, QStringLiteral("Orders.sql#3"));
    EXPECT_EQ(w.opened[0].name2, QStringLiteral("Orders.sql#5"));
    EXPECT_EQ(w.opened[0].text1, v.text.value(3));
    EXPECT_EQ(w.opened[0].text2, v.text.value(5));
    EXPECT_EQ(w.opened[0].title1, QStringLiteral("<html><font nowrap=\"yes\">Tarnwell</font> Project"));
    EXPECT_EQ(w.opened[0].title2, w.opened[0].title1);

    // In the list's order, extensions hidden.
    RefreshHistoryDiff({&e5, &e3}, QStringLiteral("Orders.sql"), false, w.services());
    ASSERT_EQ(w.opened.size(), 2);
    EXPECT_EQ(w.opened[1].name1, QStringLiteral("Orders#5"));
    EXPECT_EQ(w.opened[1].name2, QStringLiteral("Orders#3"));

    // Equal versions or one that produced none: the notice, no window.
    RefreshHistoryDiff({&e3, &other3}, QStringLiteral("Orders.sql"), true, w.services());
    RefreshHistoryDiff({&e0, &e5}, QStringLiteral("Orders.sql"), true, w.services());
    EXPECT_EQ(w.infos, QStringList(2, QStringLiteral("Please select two different version numbers")));
    // One or three entries: nothing at all.
    RefreshHistoryDiff({&e3}, QStringLiteral("Orders.sql"), true, w.services());
    RefreshHistoryDiff({&e3, &e5, &e0}, QStringLiteral("Orders.sql"), true, w.services());
    EXPECT_EQ(w.opened.size(), 2);
    EXPECT_EQ(w.infos.size(), 2);

    // A version whose file is gone gives an empty side.
    ASSERT_TRUE(QFile::remove(v.item->GetFileNameByVersionNo(5)));
    RefreshHistoryDiff({&e3, &e5}, QStringLiteral("Orders.sql"), true, w.services());
    ASSERT_EQ(w.opened.size(), 3);
    EXPECT_EQ(w.opened[2].text1, v.text.value(3));
    EXPECT_TRUE(w.opened[2].text2.isEmpty());
}

TEST(DifferencesCommands, MainWindowActions)
{
    Versions v;
    TSQLItem* linked = v.p.addLinked(v.p.root(), QStringLiteral("Linked.sql"), itSQLFile, v.p.src + QStringLiteral("/Linked.sql"));
    TRefreshStatus e3(v.item), e5(v.item);
    e3.SourceVersion = 3;
    e5.SourceVersion = 5;

    TMainFormModel m;
    m.AssignCaptionsAndHints();
    Windows w;
    TSQLItem* focused = linked;
    int selected = 1;
    QList<TRefreshStatus*> history{&e3, &e5};
    bool showExt = false;
    TMainDifferencesServices& s = m.DifferencesServices;
    s.ProjectTreeEnabled = [] { return true; };
    s.FocusedItem = [&] { return focused; };
    s.SelectedItemCount = [&] { return selected; };
    s.EditorText = [] { return QStringLiteral("select 2 from dual;"); };
    s.HistoryListEnabled = [] { return true; };
    s.SelectedHistoryEntries = [&] { return history; };
    s.ShowFileExt = [&] { return showExt; };
    s.Windows = w.services();

    EXPECT_EQ(m.Texts(QStringLiteral("aRefreshDifferences")).Caption, QStringLiteral("Differences Against Linked Source"));
    EXPECT_EQ(m.Texts(QStringLiteral("aRefreshHistoryDiff")).Caption, QStringLiteral("Differences in Selected Versions"));

    m.Action(QStringLiteral("aScriptDifferences")).Enabled = false;
    UpdateDifferencesActions(m);
    EXPECT_TRUE(m.Action(QStringLiteral("aRefreshDifferences")).Enabled);
    EXPECT_TRUE(m.Action(QStringLiteral("aRefreshHistoryDiff")).Enabled);
    EXPECT_TRUE(m.Action(QStringLiteral("aProjectScriptDifferences")).Enabled);
    EXPECT_EQ(m.Action(QStringLiteral("aProjectScriptDifferences")).Caption,
              QStringLiteral("Differences Against Linked Source"));
    m.ExecuteAction(QStringLiteral("aProjectScriptDifferences"));
    ASSERT_EQ(w.live.size(), 1);
    EXPECT_EQ(w.live[0], linked);

    // Two scripts selected: the scripts comparison's caption, and the linked one is off.
    selected = 2;
    m.Action(QStringLiteral("aScriptDifferences")).Enabled = true;
    UpdateDifferencesActions(m);
    EXPECT_FALSE(m.Action(QStringLiteral("aRefreshDifferences")).Enabled);
    EXPECT_EQ(m.Action(QStringLiteral("aProjectScriptDifferences")).Caption,
              QStringLiteral("Differences in Selected Scripts"));
    // An unlinked script, one selected: neither.
    selected = 1;
    focused = v.item;
    m.Action(QStringLiteral("aScriptDifferences")).Enabled = false;
    UpdateDifferencesActions(m);
    EXPECT_FALSE(m.Action(QStringLiteral("aRefreshDifferences")).Enabled);
    EXPECT_FALSE(m.Action(QStringLiteral("aProjectScriptDifferences")).Enabled);

    m.ExecuteAction(QStringLiteral("aRefreshHistoryDiff"));
    ASSERT_EQ(w.opened.size(), 1);
    EXPECT_EQ(w.opened[0].name1, QStringLiteral("Orders#3"));
    history.removeLast();
    UpdateDifferencesActions(m);
    EXPECT_FALSE(m.Action(QStringLiteral("aRefreshHistoryDiff")).Enabled);

    // Without a focused item the linked-source comparison does nothing.
    focused = nullptr;
    m.ExecuteAction(QStringLiteral("aRefreshDifferencesCurItem"));
    EXPECT_EQ(w.live.size(), 1);
}

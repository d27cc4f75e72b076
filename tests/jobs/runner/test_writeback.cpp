// Write back to files and database objects (on the session double) and the
// removal of source links, over a project opened in the test.
#include "app/Preferences.h"
#include "jobs/WriteBack.h"
#include "oracle/OracleSessionDouble.h"
#include "project/model/MySQLTree.h"
#include "project/model/ProjectHost.h"
#include "project/model/ProjectTree.h"
#include "project/model/SQLItem.h"
#include "tests/jobs/runner/RunnerSupport.h"

#include <gtest/gtest.h>

#include <QFileInfo>

using namespace tw;
using namespace runnertest;

namespace {

struct OpenProject {
    FixtureProject files;
    TPreferencesRec prefs;
    std::unique_ptr<TMySQLTree> tree;
    OpenProject()
    {
        TPreferencesRec::Init(prefs);
        CommandLineJobState().Active = true;
        tree = std::make_unique<TMySQLTree>(QFileInfo(files.tpj).absolutePath(), &prefs);
        EXPECT_TRUE(tree->Open(files.tpj));
    }
    ~OpenProject() { tree->CloseProject(); }
    TProjectTreeItem* node(const QString& caption) const
    {
        for (TProjectTreeItem* n : tree->TreeView()->AllItems())
            if (n->Text == caption)
                return n;
        return nullptr;
    }
    TSQLItem& item(const QString& caption) const { return *node(caption)->Data(); }
};

// The database side of the session code, scripted per test.
class FakeDatabase : public IWriteBackDatabase {
public:
    OracleSessionDouble session;
    QList<TScriptCommand> commands;
    QStringList executed;
    QString stored = QStringLiteral("old text");
    OracleSession& Session() override { return session; }
    void Connect(const TOraConnection&) override { ++connects; }
    QString SysViewPrefix() override { return QStringLiteral("ALL"); }
    QList<TScriptCommand> SplitCommands(const QString&) override { return commands; }
    bool GetObjectInfoFromSQL(const QString& command, QString& owner, QString& name, QString& type) override
    {
        // "OWNER.NAME TYPE" stands for the command's object here.
        const QStringList p = command.split(QLatin1Char(' '));
        owner = p.value(0).section(QLatin1Char('.'), 0, 0);
        name = p.value(0).section(QLatin1Char('.'), 1);
        type = p.mid(1).join(QLatin1Char(' '));
        return true;
    }
    QString ExecuteCommand(const QString& command) override
    {
        executed << command;
        return {};
    }
    QString ReadStoredObjectSource(const QString&, const QString&, const QString&) override { return stored; }
    int connects = 0;
};

void linkToObject(TSQLItem& item, const QString& owner, const QString& name)
{
    TRefreshStatus& s = item.RefreshStatus();
    s.SourceType = stDB;
    s.SourceConnection.ocUserName = QStringLiteral("SCOTT");
    s.SourceConnection.ocDatabase = QStringLiteral("ORCL");
    s.SetOraObject(owner, name, otProcedure, false);
}

} // namespace

TEST(WriteBackQuery, LinesFollowTheServerAndTheOwner)
{
    EXPECT_EQ(CompileErrorQueryLines(QStringLiteral("B.2"), true, QStringLiteral("ALL")),
              (QStringList{"SELECT LINE, POSITION, TEXT, ATTRIBUTE", "FROM SYS.ALL_ERRORS", "WHERE OWNER = :OWNER AND",
                           "NAME = :NAME AND", "TYPE = :TYPE", "ORDER BY ATTRIBUTE, SEQUENCE, LINE, POSITION"}));
    EXPECT_EQ(CompileErrorQueryLines(QStringLiteral("9.2"), false, QStringLiteral("ALL")),
              (QStringList{"SELECT LINE, POSITION, TEXT, 'ERROR' ATTRIBUTE", "FROM SYS.USER_ERRORS",
                           "WHERE NAME = :NAME AND", "TYPE = :TYPE", "ORDER BY ATTRIBUTE, SEQUENCE, LINE, POSITION"}));
    EXPECT_EQ(CompileErrorQueryLines(QStringLiteral("A.0"), false, QString()).first(),
              QStringLiteral("SELECT LINE, POSITION, TEXT, ATTRIBUTE"));
}

TEST(WriteBackQuery, WarningsAloneLeaveTheCheckPassed)
{
    OracleSessionDouble s;
    s.setServerVersionChar(QStringLiteral("B.2.0.4.0"));
    const QStringList cols = {"LINE", "POSITION", "TEXT", "ATTRIBUTE"};
    s.addResult(QStringLiteral("FROM SYS.ALL_ERRORS"), cols,
                {{1, 1, "PLW-05018: no AUTHID", "WARNING"}}, {{"NAME", "P_A"}});
    s.addResult(QStringLiteral("FROM SYS.ALL_ERRORS"), cols,
                {{1, 1, "PLW-1", "WARNING"}, {2, 3, "PLS-00103: bad\rsymbol\n\nhere", "ERROR"},
                 {4, 1, "PLW-2", "WARNING"}},
                {{"NAME", "P_B"}});
    EXPECT_FALSE(CheckCompileErrors(s, "HR", "P_A", "PROCEDURE", "ALL").Failed);
    const TCompileCheck bad = CheckCompileErrors(s, "HR", "P_B", "PROCEDURE", "ALL");
    EXPECT_TRUE(bad.Failed);
    EXPECT_EQ(bad.Lines, (QStringList{"PLS-00103: bad symbol", "here", "PLW-2"}));
    ASSERT_EQ(s.executions().size(), 2);
    EXPECT_EQ(s.executions()[1].binds.value("OWNER").toString(), QStringLiteral("HR"));
    EXPECT_EQ(s.executions()[1].binds.value("TYPE").toString(), QStringLiteral("PROCEDURE"));
    EXPECT_FALSE(s.executions()[1].sql.contains(QStringLiteral("P_B")));
}

TEST(WriteBackRun, FilesUpToDateAreNotRewritten)
{
    const OpenProject p;
    TSQLItem& a = p.item(QStringLiteral("a.sql"));
    const QString target = p.files.dir + QStringLiteral("/out/a.sql");
    a.RefreshStatus().SourceType = stFile;
    a.RefreshStatus().SourcePath = target;
    TWriteBackRun run;
    run.WriteToFile(a);
    EXPECT_EQ(a.RefreshStatus().RefreshStatusResult.srResultType, rrtWriteBackOk);
    EXPECT_EQ(a.RefreshStatus().Refresh_Status, rsWriteBack);
    const QByteArray written = twtest::readFile(target);
    EXPECT_TRUE(written.contains("PROCEDURE p_a")) << written.data();
    EXPECT_TRUE(written.contains("\r\n"));
    // The same lines with other line breaks count as equal: nothing is written.
    QByteArray lf = written;
    lf.replace("\r\n", "\n");
    writeText(target, lf);
    run.WriteToFile(a);
    EXPECT_EQ(a.RefreshStatus().RefreshStatusResult.srResultType, rrtWriteBackUpToDate);
    EXPECT_EQ(twtest::readFile(target), lf);

    // The walk over the whole project with the summary.
    TSQLItem& b = p.item(QStringLiteral("b.sql"));
    b.RefreshStatus().SourceType = stFile;
    b.RefreshStatus().SourcePath = p.files.dir + QStringLiteral("/out/F/b.sql");
    TWriteBackRun all;
    all.Run(*p.tree->TreeView(), true);
    EXPECT_EQ(all.Counts().Considered, 2);
    EXPECT_EQ(all.Counts().UpToDate, 1);
    EXPECT_EQ(all.Counts().Written, 1);
    const QString summary = all.SummaryText();
    EXPECT_TRUE(summary.contains(QStringLiteral("is completed.\r\n\r\n2 items selected"))) << summary.toStdString();
    EXPECT_TRUE(summary.contains(QStringLiteral("1 item written back to its linked source")));
    EXPECT_TRUE(summary.contains(QStringLiteral("1 item up to date; no changes performed")));
}

TEST(WriteBackRun, DatabaseObjectsOnTheSessionDouble)
{
    const OpenProject p;
    TSQLItem& a = p.item(QStringLiteral("a.sql"));
    linkToObject(a, QStringLiteral("HR"), QStringLiteral("P_A"));
    FakeDatabase db;
    db.session.setServerVersionChar(QStringLiteral("B.2"));
    TWriteBackRun run;
    run.Database = &db;

    // The object defined twice: nothing runs.
    db.commands = {{"HR.P_A PROCEDURE", true}, {"HR.P_X PROCEDURE", true}, {"HR.P_A PROCEDURE", true}};
    run.WriteToDatabase(a);
    EXPECT_EQ(a.RefreshStatus().RefreshStatusResult.srResultType, rrtWriteBackStatementError);
    EXPECT_EQ(a.RefreshStatus().RefreshStatusResult.srDescription,
              QStringLiteral("Multiple stored database objects found in the script. Cannot perform the operation."));
    EXPECT_TRUE(db.executed.isEmpty());
    EXPECT_EQ(db.connects, 1);

    // One match whose compile leaves warnings only: written back.
    db.commands = {{"HR.P_A PROCEDURE", true}, {"GRANT", false}};
    db.session.addResult(QStringLiteral("FROM SYS.ALL_ERRORS"), {"LINE", "POSITION", "TEXT", "ATTRIBUTE"},
                         {{1, 1, "PLW-05018", "WARNING"}});
    run.WriteToDatabase(a);
    EXPECT_EQ(a.RefreshStatus().RefreshStatusResult.srResultType, rrtWriteBackOk);
    EXPECT_EQ(db.executed, QStringList{QStringLiteral("HR.P_A PROCEDURE")});
    // The same connection is not logged on again.
    EXPECT_EQ(db.connects, 1);

    // No matching command.
    db.commands = {{"HR.OTHER PROCEDURE", true}};
    run.WriteToDatabase(a);
    EXPECT_TRUE(a.RefreshStatus().RefreshStatusResult.srDescription.startsWith(
        QStringLiteral("No stored database object found in the script")));
}

TEST(RemoveLinks, OneLinkRemoved)
{
    const OpenProject p;
    p.item(QStringLiteral("b.sql")).RefreshStatus().SourceType = stFile;
    int considered = 0;
    const int removed = RemoveSourceLinks(*p.tree->TreeView(), true, &considered);
    EXPECT_EQ(removed, 1);
    EXPECT_EQ(considered, 3);
    EXPECT_EQ(p.item(QStringLiteral("b.sql")).RefreshStatus().SourceType, stDelete);
    EXPECT_EQ(p.item(QStringLiteral("b.sql")).RefreshStatus().Refresh_Type, rtManualDelete);
    EXPECT_EQ(LinksRemovedSummary(removed),
              QStringLiteral("<html><p>Changes performed in the current project:</p>\t<ul><li>1 source link "
                             "removed</li>\t</ul>"));
    EXPECT_TRUE(LinksRemovedSummary(2).contains(QStringLiteral("<li>2 source links removed</li>")));
    EXPECT_TRUE(LinksRemovedSummary(0).isEmpty());
}

TEST(WriteBackRun, FilesKeepTheEncodingTheyHave)
{
    const OpenProject p;
    TSQLItem& a = p.item(QStringLiteral("a.sql"));
    const QString target = p.files.dir + QStringLiteral("/out/u.sql");
    a.RefreshStatus().SourceType = stFile;
    a.RefreshStatus().SourcePath = target;
    a.SaveTextToFile(QStringLiteral("-- Привет\r\nselect 1 from dual;\r\n"));
    // UTF-8 without a mark under Autodetect: read as UTF-8, so it is up to date.
    writeText(target, "-- \xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82\nselect 1 from dual;\n");
    TWriteBackRun run;
    run.WriteToFile(a);
    EXPECT_EQ(a.RefreshStatus().RefreshStatusResult.srResultType, rrtWriteBackUpToDate);
    // A change is written in the file's own encoding, mark and line breaks.
    a.SaveTextToFile(QStringLiteral("-- Привет\r\nselect 2 from dual;\r\n"));
    run.WriteToFile(a);
    EXPECT_EQ(a.RefreshStatus().RefreshStatusResult.srResultType, rrtWriteBackOk);
    EXPECT_EQ(twtest::readFile(target),
              QByteArray("-- \xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82\nselect 2 from dual;\n"));
}

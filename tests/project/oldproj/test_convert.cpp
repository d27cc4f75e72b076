#include "OldProjTestSupport.h"

#include "project/oldproj/OldProjectConvert.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace tw;
using namespace oldprojtest;

namespace {

// Old code ids 5, 3, 0 (-> 18) and 17 become 1, 2, 3 and 4 in walk order.
const char* kDemo = R"J({"file": "demo.twp", "projectId": 9, "items": [
  {"level": 0, "caption": "demo", "expanded": true},
  {"level": 1, "caption": "lib", "type": 0, "codeId": 5, "expanded": true, "columns": ["folder col"]},
  {"level": 2, "caption": "x.sql", "codeId": 3, "created": 45100.5},
  {"level": 2, "caption": "b.sql", "codeId": 0},
  {"level": 1, "caption": "pkg.sql", "codeId": 17, "verInfo": 256, "created": 45000.25,
   "lastAnalyzed": 45002.0, "columns": ["Parsed"]},
  {"level": 0, "caption": "second root"},
  {"level": 1, "caption": "never.sql", "codeId": 40}],
 "files": {
  "pkg.txt": "create package pkg",
  "pkg.001": "version one",
  "pkg.003": "version three",
  "b.txt": "b text",
  "Flowchart/00000017_pkg_proc.html": "<a href=\"#00000009#00000017\">x</a> 00000017\n<meta name=\"DESCRIPTION\" content=\"proc;PROCEDURE\">\n",
  "Flowchart/00000017_pkg_proc_a.html": "<html>\n<meta name=\"DESCRIPTION\" content=\"proc_a;PROCEDURE\">\n</html>\n",
  "Flowchart/00000017_pkg_proc_a.dot": "digraph 00000017 {}",
  "Flowchart/notes.txt": "no code id"},
 "oldDb": {"path": "trnw.db", "sql": [
  "CREATE TABLE CALog (ProjectID INTEGER, CodeID INTEGER, BaseName TEXT)",
  "INSERT INTO CALog VALUES (9, 17, '{dir}/demo/Flowchart/00000017_pkg_proc_a')",
  "INSERT INTO CALog VALUES (9, 17, '{dir}/demo/Flowchart/pkg_proc')",
  "INSERT INTO CAErrors (ProjectID, CodeID, ELINE, S1) VALUES (9, 17, 12, 'err of pkg')",
  "INSERT INTO CAErrors (ProjectID, CodeID, ELINE, S1) VALUES (9, 99, 1, 'unmapped')",
  "INSERT INTO CAErrors (ProjectID, CodeID, ELINE, S1) VALUES (8, 17, 1, 'other project')",
  "INSERT INTO CAItems2 (ProjectID, CodeID, ClusterID, GroupID, line_no, obj_name, descr) VALUES (9, 3, 1, 2, 7, NULL, 'd')",
  "INSERT INTO Graph (ProjectID, CodeID, Package1, Node1, Package2, Node2, Flag) VALUES (9, 17, 'P1', 'N1', 'P2', 'N2', 0)",
  "INSERT INTO GraphDomains (Domain, Node) VALUES ('dom', 'node')",
  "INSERT INTO GraphDomains (Domain, Node) VALUES (X'00FF', 2.5)"]}})J";

struct Converted {
    QString oldDir, newDir, tpj, work;
    QString output;
};

Converted convertDemo(const QJsonObject& spec)
{
    Converted c;
    c.oldDir = freshDir(QStringLiteral("old"));
    c.newDir = freshDir(QStringLiteral("new"));
    WriteOldProjectFixture(spec, c.oldDir);
    QByteArray out;
    EXPECT_EQ(twtest::runProgram(QStringLiteral("twtool"),
                                 {"oldproj", "convert", c.oldDir, "demo.twp", "--old-db",
                                  QDir(c.oldDir).filePath("trnw.db"), "--new", c.newDir},
                                 &out),
              0);
    c.output = QString::fromUtf8(out);
    c.tpj = QDir(c.newDir).filePath("demo.tpj");
    c.work = QDir(c.newDir).filePath("demo") + QLatin1Char('/');
    return c;
}

} // namespace

TEST(OldProjectConvert, ItemsScriptsAndVersionsGetNewIds)
{
    const Converted c = convertDemo(json(kDemo));
    EXPECT_TRUE(c.output.startsWith("converted\n")) << c.output.toStdString();
    EXPECT_EQ(rows(c.tpj, "SELECT ROWID, PARENT_ROWID, NAME, EXPANDED, PARSER_STATUS, FILE_NAME, ITEM_TYPE, VER_INFO, "
                          "FILE_COUNT, FOLDER_COUNT FROM FileTree ORDER BY ROWID"),
              QStringList({"1|0|lib|1|folder col|00000001.txt|1|0|2|0", "2|1|x.sql|0||00000002.txt|2|0|0|0",
                           "3|1|b.sql|0||00000003.txt|2|0|0|0", "4|0|pkg.sql|0|Parsed|00000004.txt|2|1|0|0"}));
    EXPECT_EQ(rows(c.tpj, "SELECT CREATED, LAST_ANALYZED FROM FileTree WHERE ROWID = 4"), QStringList{"45000.25|45002.0"});
    EXPECT_GT(rows(c.tpj, "SELECT CREATED FROM FileTree WHERE ROWID = 3").value(0).toDouble(), 46000.0); // now

    EXPECT_EQ(twtest::readText(c.work + "00000004.txt"), "create package pkg");
    EXPECT_EQ(twtest::readText(c.work + "00000003.txt"), "b text");
    EXPECT_FALSE(QFileInfo::exists(c.work + "00000002.txt")); // no script file: converted without text
    // .001 and .003: both converted in order, the last one actual.
    EXPECT_EQ(rows(c.tpj, "SELECT CODEID, VERSION_NO, ACTUAL, FILENAME FROM ScriptVersions ORDER BY VERSION_NO"),
              QStringList({"4|1|0|00000004.txt", "4|2|0|00000004.2", "4|3|1|00000004.3"}));
    EXPECT_EQ(twtest::readText(c.work + "00000004.2"), "version one");
    EXPECT_EQ(twtest::readText(c.work + "00000004.3"), "version three");
}

TEST(OldProjectConvert, AnalysisRowsAreFilteredAndMapped)
{
    const Converted c = convertDemo(json(kDemo));
    EXPECT_FALSE(c.output.contains("warning")) << c.output.toStdString();
    EXPECT_FALSE(c.output.contains("message")) << c.output.toStdString();
    EXPECT_EQ(rows(c.tpj, "SELECT ProjectID, CodeID, ELINE, S1 FROM CAErrors"), QStringList{"0|4|12|err of pkg"});
    EXPECT_EQ(rows(c.tpj, "SELECT ProjectID, CodeID, line_no, obj_name, descr FROM CAItems2"),
              QStringList{"0|2|7|NULL|d"});
    EXPECT_EQ(rows(c.tpj, "SELECT ProjectID, CodeID, Package1, Package1_Display = Package1, Node1_Display = Node1, "
                          "Package2_Display = Package2, Node2_Display = Node2 FROM Graph"),
              QStringList{"0|4|P1|1|1|1|1"});
    EXPECT_EQ(rows(c.tpj, "SELECT typeof(Domain), hex(Domain), typeof(Node), Node FROM GraphDomains ORDER BY ROWID"),
              QStringList({"text|646F6D|text|node", "blob|00FF|text|2.5"}));
}

TEST(OldProjectConvert, FlowchartPagesAreRenamedRewrittenAndRecorded)
{
    const Converted c = convertDemo(json(kDemo));
    const QString flow = c.work + "Flowchart/";
    const QString page = twtest::readText(flow + "00000004_pkg_proc.html");
    EXPECT_TRUE(page.contains("#00000000#00000004")) << page.toStdString();
    EXPECT_FALSE(page.contains("00000017")) << page.toStdString();
    EXPECT_EQ(twtest::readText(flow + "00000004_pkg_proc_a.dot"), "digraph 00000017 {}"); // copied as it is
    EXPECT_FALSE(QFileInfo::exists(flow + "notes.txt"));
    EXPECT_EQ(QDir(flow).entryList(QDir::Files).size(), 3);
    // Only the CALog row whose basename begins with a code id gives a row.
    EXPECT_EQ(rows(c.tpj, "SELECT CODEID, PARENT_ROWID, PACKAGE_NAME, SUBROUTINE_NAME, FILE_NAME, META_OBJ_NAME, "
                          "META_OBJ_TYPE FROM Flowcharts"),
              QStringList{"4|0|pkg|proc_a|00000004_pkg_proc_a.html|proc_a|PROCEDURE"});
}

TEST(OldProjectConvert, AColumnTheNewTableLacksFailsThatTableOnly)
{
    QJsonObject spec = json(kDemo);
    QJsonObject db = spec["oldDb"].toObject();
    QJsonArray sql = db["sql"].toArray();
    sql.prepend("ALTER TABLE CAErrors ADD COLUMN \"Odd\"\"Name\" TEXT");
    db["sql"] = sql;
    spec["oldDb"] = db;
    const Converted c = convertDemo(spec);
    EXPECT_TRUE(c.output.contains("warning: Error while copying the database table \"CAErrors\" of project \"demo\""))
        << c.output.toStdString();
    EXPECT_EQ(c.output.count("warning"), 1);
    EXPECT_TRUE(rows(c.tpj, "SELECT * FROM CAErrors").isEmpty());
    EXPECT_EQ(rows(c.tpj, "SELECT CodeID FROM CAItems2"), QStringList{"2"}); // the next table follows
    EXPECT_EQ(rows(c.tpj, "SELECT COUNT(*) FROM Flowcharts"), QStringList{"1"});
}

TEST(OldProjectConvert, NameQuestionAndTypedNames)
{
    const QString oldDir = freshDir(QStringLiteral("old"));
    const QString newDir = freshDir(QStringLiteral("new"));
    WriteOldProjectFixture(json(kDemo), oldDir);
    TOldConvertJob job{oldDir, QDir(oldDir).filePath("trnw.db"), newDir, "demo.twp", 7};
    QFile existing(QDir(newDir).filePath("demo.tpj"));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.close();
    QFile(QDir(newDir).filePath("demo copy.tpj")).open(QIODevice::WriteOnly);

    struct Case {
        bool yes;
        const char* typed; // nullptr: keep the proposal
        TOldConvertOutcome outcome;
        const char* made;
    } cases[] = {
        {false, nullptr, TOldConvertOutcome::Skipped, nullptr},
        {true, "bad/name", TOldConvertOutcome::Skipped, nullptr},
        {true, "demo", TOldConvertOutcome::Skipped, nullptr},
        {true, nullptr, TOldConvertOutcome::Converted, "demo copy 1.tpj"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.typed ? k.typed : "proposal");
        QString proposal, error;
        TOldConvertHooks hooks;
        hooks.AskYesNo = [&](const QString&) { return k.yes; };
        hooks.InputQuery = [&](const QString&, const QString&, QString& v) {
            proposal = v;
            if (k.typed)
                v = QString::fromUtf8(k.typed);
            return true;
        };
        hooks.Error = [&](const QString& t) { error = t; };
        TOldProjectConversion conv(job, hooks);
        QStringList files;
        EXPECT_EQ(conv.Run(files), k.outcome);
        EXPECT_EQ(QDir(newDir).entryList(QDir::Files).size(), k.made ? 3 : 2);
        if (k.made) {
            EXPECT_EQ(proposal, "demo copy 1");
            EXPECT_EQ(files, QStringList{QDir(newDir).filePath(k.made)});
            EXPECT_EQ(rows(files[0], "SELECT COUNT(*) FROM FileTree"), QStringList{"4"});
        } else {
            EXPECT_TRUE(files.isEmpty());
            EXPECT_EQ(error.isEmpty(), k.typed == nullptr);
        }
    }
}

TEST(OldProjectConvert, ABreakLeavesNoNewProject)
{
    const QString oldDir = freshDir(QStringLiteral("old"));
    const QString newDir = freshDir(QStringLiteral("new"));
    WriteOldProjectFixture(json(kDemo), oldDir);
    for (const char* breakAt : {"Stage 2 of", "Stage 5 of", "Stage 10 of"}) {
        SCOPED_TRACE(breakAt);
        bool broken = false;
        TOldConvertHooks hooks;
        hooks.StageText = [&](const QString& t) {
            if (t.contains(QLatin1String(breakAt)))
                broken = true;
        };
        hooks.Broken = [&] { return broken; };
        TOldProjectConversion conv({oldDir, QDir(oldDir).filePath("trnw.db"), newDir, "demo.twp", 7}, hooks);
        QStringList files;
        EXPECT_EQ(conv.Run(files), TOldConvertOutcome::Broken);
        EXPECT_EQ(files.size(), 1);
        EXPECT_TRUE(QDir(newDir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty())
            << QDir(newDir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).join(",").toStdString();
    }
}

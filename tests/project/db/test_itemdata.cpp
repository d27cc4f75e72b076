// Bookmarks, syntax errors, the flowchart log and the deletions with their files.
#include "DBTestSupport.h"

#include "project/database/DiagramFiles.h"

#include <gtest/gtest.h>

#include <QMap>

using namespace dbtest;
using namespace tw;

namespace {

struct FakeEditor : IBookmarkEditor {
    QMap<int, TEditorBookmark> marks;
    int suspended = 0;
    bool placedWhileLive = false;
    void SuspendMarkEvents() override { ++suspended; }
    void ResumeMarkEvents() override { --suspended; }
    void ClearBookmark(int id) override { marks.remove(id); }
    void SetBookmark(int id, int x, int y) override
    {
        if (!suspended)
            placedWhileLive = true;
        marks[id] = {id, x, y};
    }
    QList<TEditorBookmark> Bookmarks() const override { return marks.values(); }
};

class ItemData : public ::testing::Test {
protected:
    void SetUp() override { db = openFresh(); }
    int count(const QString& sql)
    {
        TASQLite3Query q(db->_DB, sql);
        q.Open();
        return int(q.FieldInt(0));
    }
    QStringList column(const QString& sql)
    {
        QStringList out;
        TASQLite3Query q(db->_DB, sql);
        for (q.Open(); !q.Eof(); q.Next())
            out << q.FieldText(0);
        return out;
    }
    static void write(const QString& path, const QByteArray& content = "x")
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    CapturedServices services;
    std::unique_ptr<TAnalysisDatabase> db;
};

} // namespace

TEST_F(ItemData, BookmarksOfTheActualVersion)
{
    EXPECT_EQ(db->GetScriptActualVersionNo(5), 1); // never versioned
    FakeEditor ed;
    ed.SetBookmark(3, 5, 10);
    ed.placedWhileLive = false;
    db->ScriptBookmarksSave(5, ed);
    FakeEditor shown;
    for (int i = 0; i < 10; ++i)
        shown.marks[i] = {i, 1, 1};
    db->ScriptBookmarksLoad(5, 1, shown);
    ASSERT_EQ(shown.marks.size(), 1);
    EXPECT_EQ(shown.marks.value(3).X, 5);
    EXPECT_EQ(shown.marks.value(3).Y, 10);
    EXPECT_FALSE(shown.placedWhileLive);
    EXPECT_EQ(shown.suspended, 0);

    // Formatting moved old line 10 to 12; a mark beyond the correspondence stays.
    ed.SetBookmark(4, 1, 30);
    db->ScriptBookmarksSave(5, ed);
    QList<int> corr;
    for (int i = 1; i <= 20; ++i)
        corr << (i < 10 ? i : i + 2);
    db->ScriptBookmarksUpdate(5, corr);
    EXPECT_EQ(column("SELECT BOOKMARK_ID || ':' || Y FROM ScriptBookmarks ORDER BY BOOKMARK_ID"),
              QStringList({"3:12", "4:30"}));

    // A new actual version gets the marks of the version it was made from.
    db->_DB.ExecSQL("INSERT INTO ScriptVersions (CODEID, VERSION_NO, ACTUAL) VALUES (5, 1, 0), (5, 2, 1)");
    EXPECT_EQ(db->GetScriptActualVersionNo(5), 2);
    db->ScriptBookmarksCopyFromVersion(5, 1);
    db->ScriptBookmarksCopyFromVersion(5, 7); // none there
    EXPECT_EQ(count("SELECT COUNT(*) FROM ScriptBookmarks WHERE VERSION_NO = 2"), 2);
    FakeEditor none;
    db->ScriptBookmarksSave(5, none);
    EXPECT_EQ(count("SELECT COUNT(*) FROM ScriptBookmarks WHERE VERSION_NO = 2"), 0);
    db->ScriptBookmarksDelete(5, -1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM ScriptBookmarks"), 0);
}

TEST_F(ItemData, ErrorsShowAndFollowEditedLines)
{
    db->SaveSyntaxError(0, 4, 0, "  0001", "syntax error", "3", "5 (near x)", "x", "BEGIN,  END");
    db->SaveSyntaxError(0, 4, 1, "  0002", "bad thing", "7", "1 (near y)", "y", " ");
    db->_DB.ExecSQL("INSERT INTO CAErrors (ProjectID, CodeID, ELINE, S1, S2, S3) VALUES (0, 4, 2, 'k', 'm', NULL)");
    QList<TErrorDisplayRow> rows = db->CopyErrorsToList(0, 4);
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows.at(0).Key, "  0001");
    EXPECT_EQ(rows.at(0).Actual, "x");
    EXPECT_EQ(rows.at(0).Expected, "BEGIN,  END");
    EXPECT_EQ(rows.at(1).Actual, "bad thing y");
    EXPECT_EQ(rows.at(2).Line, "NULL_STR");
    rows.removeLast();

    db->FixListErrorLines(0, 4, &rows, 5, 2);
    EXPECT_EQ(rows.at(0).Line, "3");
    EXPECT_EQ(rows.at(1).Line, "9");
    EXPECT_EQ(column("SELECT S3 FROM CAErrors WHERE S3 IS NOT NULL ORDER BY ELINE"), QStringList({"3", "9"}));
    db->FixListErrorLines(0, 4, &rows, 5, -2);
    EXPECT_EQ(column("SELECT S3 FROM CAErrors WHERE S3 IS NOT NULL ORDER BY ELINE"), QStringList({"3", "7"}));
    EXPECT_EQ(rows.at(1).Line, "7");
    db->DeleteSyntaxErrors(0, 4);
    EXPECT_EQ(count("SELECT COUNT(*) FROM CAErrors"), 0);
}

TEST_F(ItemData, FlowchartLogAndUniquePageNames)
{
    EXPECT_EQ(db->GetUniqueLogFileName(4, "Pkg.Proc.html"), "Pkg.Proc.html");
    const qint64 unit = db->LogFlowchartFileName(4, 0, "PKG", "", "Pkg.Proc.html", "PKG", "PACKAGE", 0, 0);
    EXPECT_EQ(db->GetUniqueLogFileName(4, "pkg.proc.HTML"), "pkg.proc_0.HTML");
    const qint64 sub = db->LogFlowchartFileName(4, 0, "PKG", "P", db->GetUniqueLogFileName(4, "Pkg.Proc.html"), "P",
                                                "PROCEDURE", 1, 3);
    EXPECT_EQ(db->GetUniqueLogFileName(4, "Pkg.Proc.html"), "Pkg.Proc_1.html");
    EXPECT_EQ(db->GetUniqueLogFileName(5, "Pkg.Proc.html"), "Pkg.Proc.html");
    db->AttachFlowchartHierarchy(sub, unit);
    EXPECT_EQ(column(QStringLiteral("SELECT FILE_NAME || ':' || PARENT_ROWID || ':' || SUBTYPE || ':' || "
                                    "EXCLUDED_CODE_LINES FROM Flowcharts WHERE ROWID = %1")
                         .arg(sub)),
              QStringList{QStringLiteral("Pkg.Proc_0.html:%1:1:3").arg(unit)});
}

TEST_F(ItemData, FlowchartDeletionSavesFilesIntoTemp)
{
    const QString F = newPath("fc") + "/";
    const QString T = F + "Temp/";
    QDir().mkpath(T);
    db->LogFlowchartFileName(4, 0, "PKG", "", "a.html", "", "", 0, 0);
    db->LogFlowchartFileName(4, 0, "PKG", "P", "b.html", "", "", 0, 0);
    write(F + "a.html", "<!--IMGFILE//a.png//ENDIMGFILE-->");
    write(F + "a.png");
    write(F + "a.dot");
    write(F + "b.html");
    write(F + "b.gif");
    write(T + "b.html", "saved"); // the last save's page

    db->DeleteFlowchartRecords(4, true, F, T);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Flowcharts"), 0);
    EXPECT_TRUE(QFile::exists(T + "a.html") && QFile::exists(T + "a.png") && QFile::exists(T + "a.dot"));
    EXPECT_FALSE(QFile::exists(F + "a.html") || QFile::exists(F + "a.png") || QFile::exists(F + "a.dot"));
    EXPECT_FALSE(QFile::exists(F + "b.html") || QFile::exists(F + "b.gif"));
    EXPECT_EQ(twtest::readFile(T + "b.html"), "saved");
    EXPECT_FALSE(QFile::exists(T + "b.gif"));

    // Copying keeps the working files.
    db->LogFlowchartFileName(6, 0, "PKG", "", "c.html", "", "", 0, 0);
    write(F + "c.html");
    write(F + "c.gif");
    write(F + "c.dot");
    db->DeleteFlowchartRecords(6, false, F, T);
    for (const char* n : {"c.html", "c.gif", "c.dot"}) {
        EXPECT_TRUE(QFile::exists(F + n)) << n;
        EXPECT_TRUE(QFile::exists(T + n)) << n;
    }
    // No rows: nothing to touch.
    write(F + "d.html");
    db->DeleteFlowchartRecords(7, true, F, T);
    EXPECT_TRUE(QFile::exists(F + "d.html"));
}

TEST_F(ItemData, CallTreeAndItemDeletion)
{
    const QString F = newPath("ct") + "/";
    const QString T = F + "Temp/";
    QDir().mkpath(T);
    TCallTreeDBRec r;
    r.CodeID = 4;
    r.Package1 = "NO_PACKAGE";
    r.NodeLabel1 = "P";
    r.Package2 = "NO_PACKAGE";
    r.NodeLabel2 = "NO_PACKAGE.Q";
    const qint64 edge = db->AddFanInRec(r);
    db->AddFanInPosition(4, edge, 1, 1, 0, "", "");
    db->StmtsCacheFlush();
    db->_DB.ExecSQL("INSERT INTO RefreshStatus (CODEID) VALUES (4)");
    const QString key = dbdetail::DiagramFileKey("P");
    for (const QString& n : {key + ".html", key + ".gif", key + "_l.png", key + ".dot"})
        write(F + n);

    db->DeleteCallTreeRecords(4, false, F, T);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Graph") + count("SELECT COUNT(*) FROM GraphLines") +
                  count("SELECT COUNT(*) FROM RefreshStatus"),
              0);
    EXPECT_TRUE(QFile::exists(F + key + ".html"));

    db->AddFanInRec(r);
    db->DeleteCallTreeRecords(4, true, F, T);
    for (const QString& n : {key + ".html", key + ".gif", key + "_l.png", key + ".dot"}) {
        EXPECT_FALSE(QFile::exists(F + n)) << n.toStdString();
        EXPECT_TRUE(QFile::exists(T + n)) << n.toStdString();
    }

    db->_DB.ExecSQL("INSERT INTO PseudoLineLinks (CODEID, VERSION_ID) VALUES (4, 3), (4, -1), (4, 2);"
                    "INSERT INTO ScriptVariables (CODEID, TYPE, NAME) VALUES (4, 0, 'A'), (4, 1, 'B');"
                    "INSERT INTO InstrCode (CODEID) VALUES (4)");
    db->DeletePseudoCodeLineLinks(4, 3);
    EXPECT_EQ(column("SELECT VERSION_ID FROM PseudoLineLinks"), QStringList{"2"});
    db->DeleteScriptSubstVars(4);
    EXPECT_EQ(column("SELECT NAME FROM ScriptVariables"), QStringList{"B"});
    db->DeleteInstrCodeRecords(4);
    EXPECT_EQ(count("SELECT COUNT(*) FROM InstrCode"), 0);

    db->_DB.ExecSQL("INSERT INTO FileTree (ROWID, PARENT_ROWID, NAME) VALUES (4, 0, 'a');"
                    "INSERT INTO RefreshStatus (CODEID) VALUES (4), (5);"
                    "INSERT INTO TM_CAMetrics (SNAPSHOT_NO, CodeID, ProcName) VALUES (1, 4, 'P')");
    db->AddFanInRec(r);
    db->MarkProjectItemDeleted(4, true);
    EXPECT_EQ(count("SELECT DELETED FROM FileTree WHERE ROWID = 4"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Graph"), 0);
    db->MarkProjectItemDeleted(4, false);
    EXPECT_EQ(count("SELECT DELETED FROM FileTree WHERE ROWID = 4"), 0);
    db->DeleteProjectItemByCodeId(4);
    EXPECT_EQ(count("SELECT COUNT(*) FROM FileTree"), 0);
    EXPECT_EQ(column("SELECT CODEID FROM RefreshStatus"), QStringList{"5"});
    EXPECT_EQ(count("SELECT COUNT(*) FROM TM_CAMetrics"), 0);
}

TEST(DiagramImageName, OnlyABareExistingNameIsTaken)
{
    const QString dir = newPath("img");
    QDir().mkpath(dir);
    const QString page = dir + "/p.html";
    auto put = [](const QString& path, const QByteArray& text) {
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(text);
    };
    EXPECT_EQ(dbdetail::ReadDiagramImageName(page), "p.gif");
    put(page, "<!--IMGFILE//q.png//ENDIMGFILE-->");
    EXPECT_EQ(dbdetail::ReadDiagramImageName(page), "p.gif"); // q.png does not exist
    put(dir + "/q.png", "x");
    EXPECT_EQ(dbdetail::ReadDiagramImageName(page), "q.png");
    put(page, "<!--IMGFILE//../q.png//ENDIMGFILE-->");
    EXPECT_EQ(dbdetail::ReadDiagramImageName(page), "p.gif");
}

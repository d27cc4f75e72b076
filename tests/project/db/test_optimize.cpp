// Optimization: backup, compaction on a second connection, reconnection.
#include "DBTestSupport.h"

#include "project/database/DBRebuild.h"

#include <gtest/gtest.h>

using namespace dbtest;
using namespace tw;

TEST(Optimize, CompactsKeepingRowsAndRowidsAndDropsTheBackup)
{
    CapturedServices services;
    QString path;
    auto db = openFresh("opt.tpj", &path);
    QString values;
    for (int i = 1; i <= 3000; ++i)
        values += QStringLiteral("%1(%2, 0, 'item %2', '%3')").arg(i > 1 ? "," : "").arg(i).arg(QString(200, 'x'));
    db->_DB.ExecSQL("INSERT INTO FileTree (ROWID, PARENT_ROWID, NAME, FILE_NAME) VALUES " + values);
    db->_DB.ExecSQL("DELETE FROM FileTree WHERE ROWID % 3 = 0");
    db->SaveProject();
    const qint64 before = QFileInfo(path).size();

    TProjectDBRebuildAux aux;
    QList<int> progress;
    aux.OnProgress = [&](int p) { progress << p; };
    EXPECT_EQ(aux.Optimize(db->_DB), TProjectDBRebuildAux::TRebuildResult::Success);
    EXPECT_FALSE(QFile::exists(path + ".7z"));
    EXPECT_TRUE(db->_DB.InTransaction());
    for (int p : progress)
        EXPECT_LE(p, 99);
    TASQLite3Query q(db->_DB, "SELECT COUNT(*), MIN(ROWID), MAX(ROWID), SUM(ROWID % 3 = 0) FROM FileTree");
    q.Open();
    EXPECT_EQ(q.FieldInt(0), 2000);
    EXPECT_EQ(q.FieldInt(1), 1);
    EXPECT_EQ(q.FieldInt(2), 2999);
    EXPECT_EQ(q.FieldInt(3), 0);
    q.Close();
    db.reset();
    EXPECT_LT(QFileInfo(path).size(), before);
}

TEST(Optimize, ALeftoverBackupStopsEveryOptimization)
{
    CapturedServices services;
    QString path;
    auto db = openFresh("left.tpj", &path);
    db->SaveProject();
    QFile f(path + ".7z");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("old");
    f.close();
    for (int i = 0; i < 2; ++i) {
        TProjectDBRebuildAux aux;
        EXPECT_EQ(aux.Optimize(db->_DB), TProjectDBRebuildAux::TRebuildResult::FailureBackupAlreadyExists);
        EXPECT_TRUE(db->_DB.InTransaction());
    }
    EXPECT_EQ(twtest::readFile(path + ".7z"), "old");
}

TEST(Optimize, FreeSpaceCheckAsksForTwiceTheFileInWholeMegabytes)
{
    QStringList asked;
    TProjectDBServices s;
    int answers = 1; // Retry once, then Cancel
    s.AskRetry = [&](const QString& text) {
        asked << text;
        return answers-- > 0;
    };
    SetProjectDBServices(s);
    const QString path = newPath("space.tpj");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(300 * 1024, 'x'));
    f.close();
    TProjectDBRebuildAux::SetFreeDiskSpaceProbe([](const QString&) { return qint64(500 * 1024); });
    EXPECT_FALSE(TProjectDBRebuildAux::CheckFreeDiskSpaceNeeded(path));
    ASSERT_EQ(asked.size(), 2);
    EXPECT_TRUE(asked.first().contains("at least 1MB are required")) << asked.first().toStdString();
    EXPECT_TRUE(asked.first().startsWith("<html>There is not enough space on the disk \""));
    TProjectDBRebuildAux::SetFreeDiskSpaceProbe([](const QString&) { return qint64(700 * 1024); });
    EXPECT_TRUE(TProjectDBRebuildAux::CheckFreeDiskSpaceNeeded(path));
    TProjectDBRebuildAux::SetFreeDiskSpaceProbe({});
    SetProjectDBServices(TProjectDBServices{});
    EXPECT_GT(TProjectDBRebuildAux::GetFreeDiskSpace(path), 0);
}

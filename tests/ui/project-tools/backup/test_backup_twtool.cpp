// twtool backup: the same code path as the dialog, with scripted answers.
#include "BackupFixture.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace {

TEST(BackupTwtool, CreateInspectRestore)
{
    QTemporaryDir dir;
    const QString root = dir.path();
    const QString tpj = backuptest::makeProject(root + QStringLiteral("/P"), QStringLiteral("demo"));
    QByteArray out;
    ASSERT_EQ(twtest::runProgram(QStringLiteral("twtool"),
                                 {QStringLiteral("backup"), QStringLiteral("create"), QStringLiteral("--project"), tpj,
                                  QStringLiteral("--folder"), root + QStringLiteral("/OUT"), QStringLiteral("--name"),
                                  QStringLiteral("demo"), QStringLiteral("--crud"), QStringLiteral("--flowcharts"),
                                  QStringLiteral("--no-calltrees"), QStringLiteral("--password-stdin")},
                                 &out, nullptr, "Backup-Pass-2026\nBackup-Pass-2026\n"),
              0)
        << out.toStdString();
    EXPECT_EQ(out, QByteArray("The project \"demo\" was backed up successfully.\n"));
    const QString tbk = root + QStringLiteral("/OUT/demo.tbk");
    out.clear();
    ASSERT_EQ(twtest::runProgram(QStringLiteral("twtool"), {QStringLiteral("backup"), QStringLiteral("inspect"), tbk}, &out), 0);
    EXPECT_EQ(out, QByteArray("protected=yes project=demo.tpj crud=yes flowcharts=yes calltrees=no\n"));
    out.clear();
    EXPECT_EQ(twtest::runProgram(QStringLiteral("twtool"),
                                 {QStringLiteral("backup"), QStringLiteral("restore"), tbk, QStringLiteral("--new-project"),
                                  root + QStringLiteral("/R/copy"), QStringLiteral("--password-stdin")},
                                 &out, nullptr, "Wrong-Pass-2026\n"),
              1);
    EXPECT_EQ(out, QByteArray("Invalid password!\n"));
    EXPECT_FALSE(QFileInfo::exists(root + QStringLiteral("/R")));
    out.clear();
    EXPECT_EQ(twtest::runProgram(QStringLiteral("twtool"),
                                 {QStringLiteral("backup"), QStringLiteral("restore"), tbk, QStringLiteral("--new-project"),
                                  root + QStringLiteral("/R/copy"), QStringLiteral("--password-stdin")},
                                 &out, nullptr, "Backup-Pass-2026\n"),
              0);
    EXPECT_EQ(backuptest::sha256(root + QStringLiteral("/R/copy.tpj")), backuptest::sha256(tpj));
    EXPECT_TRUE(QFileInfo::exists(root + QStringLiteral("/R/copy/CRUD2/c2.html")));
}

} // namespace

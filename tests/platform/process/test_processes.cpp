#include "platform/process/Processes.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <unistd.h>
#include <gtest/gtest.h>

using namespace tw::platform;

TEST(Processes, ExitCodeOfAStartedProgram)
{
    const ProcessRun run = RunProgramAndWaitFor(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("exit 3")});
    EXPECT_TRUE(run.started);
    EXPECT_FALSE(run.timedOut);
    EXPECT_EQ(run.exitCode, 3);

    int code = -1;
    EXPECT_TRUE(RunProgramAndWait(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("exit 5")}, code));
    EXPECT_EQ(code, 5);

    code = -1;
    EXPECT_FALSE(RunProgramAndWait(QStringLiteral("/no/such/program"), {}, code));
    EXPECT_EQ(code, 0);
}

TEST(Processes, TimeOutKillsTheProgram)
{
    QElapsedTimer clock;
    clock.start();
    const ProcessRun run = RunProgramAndWaitFor(QStringLiteral("sleep"), {QStringLiteral("30")}, 300);
    EXPECT_TRUE(run.started);
    EXPECT_TRUE(run.timedOut);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_LT(clock.elapsed(), 5000);
}

TEST(Processes, ArgumentsReachTheProgramUnchanged)
{
    const QString dir = twtest::scratchDir() + QStringLiteral("/args");
    QDir().mkpath(dir);
    const QString out = dir + QStringLiteral("/out.txt");
    const QString tricky = QStringLiteral("$(touch x); echo 'a' \"b\" `touch y` && x");
    // The script writes its first argument; the program runs in the script's folder.
    const QString script = dir + QStringLiteral("/echo.sh");
    {
        QFile f(script);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\nprintf '%s' \"$1\" > out.txt\nprintf '%s' \"$#\" >> out.txt\n");
        f.close();
        f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
    }
    const ProcessRun run = RunProgramAndWaitFor(script, {tricky});
    ASSERT_TRUE(run.started) << run.error.toStdString();
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(twtest::readText(out), tricky + QStringLiteral("1"));
    EXPECT_FALSE(QFileInfo::exists(dir + QStringLiteral("/x")));
    EXPECT_FALSE(QFileInfo::exists(dir + QStringLiteral("/y")));
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("x")));
}

TEST(Processes, FolderChecks)
{
    const QString dir = twtest::scratchDir() + QStringLiteral("/folders");
    QDir().mkpath(dir + QStringLiteral("/ro"));
    EXPECT_TRUE(CanWriteToFolder(dir + QLatin1Char('/')));
    EXPECT_FALSE(QFileInfo::exists(dir + QStringLiteral("/CheckFolder.tmp")));
    QFile::setPermissions(dir + QStringLiteral("/ro"), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    if (::geteuid() != 0)
        EXPECT_FALSE(CanWriteToFolder(dir + QStringLiteral("/ro/")));
    EXPECT_FALSE(QFileInfo::exists(dir + QStringLiteral("/ro/CheckFolder.tmp")));
    QFile::setPermissions(dir + QStringLiteral("/ro"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_FALSE(CanWriteToFolder(dir + QStringLiteral("/missing/")));

    EXPECT_GT(FreeDiskSpace(dir), 0);
    EXPECT_GT(FreeDiskSpace(dir + QStringLiteral("/not/yet/made")), 0);
    EXPECT_EQ(FreeDiskSpace(QString()), -1);
    EXPECT_TRUE(DriveExists(dir));
    EXPECT_FALSE(DriveExists(QString()));
    EXPECT_FALSE(DriveOfPathIsReady(QStringLiteral("//server/share/x")));
    EXPECT_TRUE(DriveOfPathIsReady(dir));

    EXPECT_FALSE(FileModifiedTime(dir + QStringLiteral("/none")).isValid());
    EXPECT_TRUE(FileModifiedTime(dir).isValid());
    EXPECT_EQ(SubfolderFilePath(QStringLiteral("/jobs/"), QStringLiteral("Daily"), QStringLiteral("ini")),
              QStringLiteral("/jobs/Daily/Daily.ini"));
    EXPECT_EQ(NetworkErrorText(2), QStringLiteral("No such file or directory (2)"));
}

TEST(Processes, ShellExecuteUsesTheOpenerWithOneArgument)
{
    const QString dir = twtest::scratchDir() + QStringLiteral("/opener");
    QDir().mkpath(dir);
    const QString log = dir + QStringLiteral("/opened.txt");
    const QString opener = dir + QStringLiteral("/opener.sh");
    {
        QFile f(opener);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > '%1'\n").arg(log).toUtf8());
        f.close();
        f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
    }
    const QString target = dir + QStringLiteral("/a file; $(touch z).txt");
    QFile(target).open(QIODevice::WriteOnly);
    SetDesktopOpener(opener);
    EXPECT_GT(ShellExecuteQuiet(target), 32);
    EXPECT_EQ(ShellExecuteQuiet(dir + QStringLiteral("/none.txt")), 2);
    SetDesktopOpener({});
    for (int i = 0; i < 100 && !QFileInfo::exists(log); ++i)
        QThread::msleep(20);
    QThread::msleep(50);
    EXPECT_EQ(twtest::readText(log), QStringLiteral("1|") + target);
    EXPECT_FALSE(QFileInfo::exists(dir + QStringLiteral("/z")));
}

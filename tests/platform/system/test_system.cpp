#include "platform/system/OSVersion.h"
#include "platform/threading/TaskController.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <QThreadPool>
#include <gtest/gtest.h>

#include <sys/utsname.h>

using namespace tw::platform;

TEST(OSVersion, NamesTheDistributionAndKernel)
{
    struct utsname u {};
    ASSERT_EQ(::uname(&u), 0);
    const QString text = GetOSVersionText();
    QFile f(QStringLiteral("/etc/os-release"));
    if (f.open(QIODevice::ReadOnly)) {
        const QString release = QString::fromUtf8(f.readAll());
        const int at = release.indexOf(QStringLiteral("PRETTY_NAME=\""));
        if (at >= 0) {
            const int from = at + 13;
            const QString pretty = release.mid(from, release.indexOf(QLatin1Char('"'), from) - from);
            EXPECT_TRUE(text.startsWith(pretty)) << text.toStdString();
        }
    }
    EXPECT_TRUE(text.contains(QString::fromUtf8(u.release))) << text.toStdString();

    const QString dir = twtest::scratchDir();
    const QString fake = dir + QStringLiteral("/os-release");
    QFile w(fake);
    ASSERT_TRUE(w.open(QIODevice::WriteOnly));
    w.write("# comment\nNAME=\"Some OS\"\nVERSION='7 (\\\"x\\\")'\nID=some\n");
    w.close();
    QString name, version, sp;
    ASSERT_TRUE(GetOSVersionInfo(name, version, sp, fake));
    EXPECT_TRUE(name.startsWith(QStringLiteral("Some OS 7 (\"x\") "))) << name.toStdString();
    EXPECT_EQ(GetOSVersionText(fake),
              QStringLiteral("%1 (Linux %2 %3)").arg(name, QString::fromUtf8(u.release), QString::fromUtf8(u.machine)));
}

TEST(TaskController, CancelsThreeRunningTasksAndWaits)
{
    QThreadPool pool;
    pool.setMaxThreadCount(4);
    TTaskController controller;
    std::atomic<int> started{0}, finished{0};
    QList<ITask> tasks;
    for (int i = 0; i < 3; ++i) {
        ITask t = TTask::Run(
            [&](TTask& self) {
                ++started;
                QElapsedTimer c;
                c.start();
                while (!self.IsCancelled() && c.elapsed() < 20000)
                    QThread::msleep(5);
                QThread::msleep(50); // finishing takes a moment
                ++finished;
            },
            &pool);
        controller.RegisterTask(t);
        tasks << t;
    }
    QElapsedTimer wait;
    wait.start();
    while (started < 3 && wait.elapsed() < 5000)
        QThread::msleep(5);
    ASSERT_EQ(started.load(), 3);
    EXPECT_EQ(controller.Count(), 3);

    QElapsedTimer clock;
    clock.start();
    EXPECT_TRUE(controller.CancelTasks(5000));
    EXPECT_LT(clock.elapsed(), 5000);
    EXPECT_EQ(finished.load(), 3);
    for (const ITask& t : tasks)
        EXPECT_EQ(t->Status(), TTaskStatus::Canceled);
    // Cancelled tasks stay registered; a second call returns at once.
    controller.UnregisterTask(tasks.first());
    EXPECT_EQ(controller.Count(), 3);
    EXPECT_TRUE(controller.CancelTasks(1000));
}

TEST(TaskController, RegisterAndUnregister)
{
    TTaskController controller;
    controller.CancelTasks(); // nothing registered: returns at once

    QThreadPool pool;
    ITask done = TTask::Run([](TTask&) {}, &pool);
    ASSERT_TRUE(done->Wait(5000));
    EXPECT_EQ(done->Status(), TTaskStatus::Completed);
    controller.RegisterTask(done);
    controller.RegisterTask(done);
    EXPECT_EQ(controller.Count(), 2);
    controller.UnregisterTask(done);
    EXPECT_EQ(controller.Count(), 1);
    controller.UnregisterTask(done);
    EXPECT_EQ(controller.Count(), 0);

    // A task that unregisters itself as its last step.
    std::atomic<bool> go{false};
    ITask self = TTask::Create([&](TTask&) {
        while (!go)
            QThread::msleep(2);
        controller.UnregisterCurrentTask();
    });
    controller.RegisterTask(self);
    self->Start(&pool);
    go = true;
    ASSERT_TRUE(self->Wait(5000));
    EXPECT_EQ(controller.Count(), 0);

    // A failing body ends in the exception state; a task cancelled before it starts never runs.
    ITask bad = TTask::Run([](TTask&) { throw std::runtime_error("x"); }, &pool);
    ASSERT_TRUE(bad->Wait(5000));
    EXPECT_EQ(bad->Status(), TTaskStatus::Exception);
    bool ran = false;
    ITask never = TTask::Create([&](TTask&) { ran = true; });
    never->Cancel();
    EXPECT_TRUE(never->Wait(0));
    never->Start(&pool);
    pool.waitForDone();
    EXPECT_FALSE(ran);
}

#include "StartupTestSupport.h"

#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString kProgram = QStringLiteral(TW_BINARY_DIR "/bin/tarnwell");

struct RunResult {
    int code = -1;
    QString err;
};

// Runs the program headless on the given XDG folders; as root, optionally as "nobody".
RunResult runProgram(const QString& dataHome, const QString& configHome, bool asNobody = false)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_DATA_HOME"), dataHome);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), configHome);
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    p.setProcessEnvironment(env);
    if (asNobody)
        p.setChildProcessModifier([] {
            if (::setgid(65534) != 0 || ::setuid(65534) != 0)
                ::_exit(99);
        });
    p.start(kProgram, {});
    RunResult r;
    if (!p.waitForFinished(60000))
        return r;
    r.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -3;
    r.err = QString::fromLocal8Bit(p.readAllStandardError());
    return r;
}

QStringList startupLines(const QString& log)
{
    QStringList r;
    for (const QString& line : log.split(QStringLiteral("\r\n")))
        if (line.trimmed().startsWith(QStringLiteral("STARTUP\\")))
            r << line.trimmed();
    return r;
}

} // namespace

TEST(ProgramStart, EmptyFoldersGetTheLayoutAndASecondStartChangesNothing)
{
    const QString base = starttest::freshDir(QStringLiteral("prog-first"));
    const QString data = base + QStringLiteral("/data"), config = base + QStringLiteral("/config");
    QDir().mkpath(data);
    QDir().mkpath(config);
    const RunResult first = runProgram(data, config);
    ASSERT_EQ(first.code, 0) << first.err.toStdString();
    const QString user = data + QStringLiteral("/Tarnwell/");
    for (const char* f : {"Data", "Tmp", "Templates", "HTML", "Import", "Export", "Updates",
                          "Settings/Code Analyzer Options", "Settings/Naming Rules Templates Sets",
                          "Command Line Scripts", "Temporary Projects Reports"})
        EXPECT_TRUE(QFileInfo(user + QLatin1String(f)).isDir()) << f;
    for (const char* f : {"Workspaces/Default/Workspace.ini", "Workspaces/Default/ToolBars.ini",
                          "Workspaces/Default/Workspace.xml", "Workspaces/Default/Temp/Workspace.ini",
                          "ScrPreferences.ini", "Tw_DBTypes.sdf"})
        EXPECT_TRUE(QFileInfo(user + QLatin1String(f)).isFile()) << f;
    const QString shipped = QStringLiteral(TW_BINARY_DIR "/share/tarnwell/trnw.db");
    if (QFileInfo::exists(shipped))
        EXPECT_EQ(twtest::readFile(user + QStringLiteral("trnw.db")), twtest::readFile(shipped));
    else
        GTEST_LOG_(INFO) << "no template database in the build tree yet";
    EXPECT_TRUE(twtest::readText(config + QStringLiteral("/Tarnwell/registry.xml")).contains(QStringLiteral("CurrWorkSpace")));

    const auto before = starttest::snapshot(base, {QStringLiteral("Tw.log")});
    const RunResult second = runProgram(data, config);
    ASSERT_EQ(second.code, 0) << second.err.toStdString();
    EXPECT_EQ(starttest::snapshot(base, {QStringLiteral("Tw.log")}), before);
}

TEST(ProgramStart, StartupLinesOnlyWithTheSwitch)
{
    const QString base = starttest::freshDir(QStringLiteral("prog-log"));
    const QString data = base + QStringLiteral("/data"), config = base + QStringLiteral("/config");
    starttest::writeFile(data + QStringLiteral("/Tarnwell/custom.ini"), "[Custom]\r\nAppInitLog=1\r\n");
    const RunResult on = runProgram(data, config);
    ASSERT_EQ(on.code, 0) << on.err.toStdString();
    const QStringList expected = {
        "STARTUP\\ITS\\ipr", "STARTUP\\ITS\\sm", "STARTUP\\ITS\\upd", "STARTUP\\ITS\\dph",
        "STARTUP\\PINIT\\Noninteractive: started by Windows service process",
        "STARTUP\\PINIT\\shi", "STARTUP\\PINIT\\mf", "STARTUP\\PINIT\\ft", "STARTUP\\PINIT\\id", "STARTUP\\PINIT\\pvl",
        "STARTUP\\PINIT\\tpl", "STARTUP\\PINIT\\er", "STARTUP\\PINIT\\ied", "STARTUP\\PINIT\\iwc",
        "STARTUP\\PINIT\\pacr", "STARTUP\\PINIT\\arn", "STARTUP\\PINIT\\sh"};
    EXPECT_EQ(startupLines(twtest::readText(data + QStringLiteral("/Tarnwell/Tw.log"))), expected);

    QFile::remove(data + QStringLiteral("/Tarnwell/custom.ini"));
    QFile::remove(data + QStringLiteral("/Tarnwell/Tw.log"));
    const RunResult off = runProgram(data, config);
    ASSERT_EQ(off.code, 0) << off.err.toStdString();
    EXPECT_TRUE(startupLines(twtest::readText(data + QStringLiteral("/Tarnwell/Tw.log"))).isEmpty());
}

TEST(ProgramStart, ReadOnlyUserDataFolderEndsTheStart)
{
    // A folder the child can traverse (the scratch folder is private to us).
    QTemporaryDir tmp(QDir::tempPath() + QStringLiteral("/tw-ro-XXXXXX"));
    ASSERT_TRUE(tmp.isValid());
    const QString base = tmp.path();
    const QString data = base + QStringLiteral("/data"), config = base + QStringLiteral("/config");
    QDir().mkpath(data + QStringLiteral("/Tarnwell"));
    QDir().mkpath(config);
    const bool root = ::geteuid() == 0;
    ::chmod(QFile::encodeName(base).constData(), 0755);
    ::chmod(QFile::encodeName(data).constData(), 0755);
    ::chmod(QFile::encodeName(data + QStringLiteral("/Tarnwell")).constData(), 0555);
    if (root)
        ASSERT_EQ(::chown(QFile::encodeName(config).constData(), 65534, 65534), 0);

    const RunResult r = runProgram(data, config, root);
    ::chmod(QFile::encodeName(data + QStringLiteral("/Tarnwell")).constData(), 0755);
    EXPECT_NE(r.code, 0);
    EXPECT_NE(r.code, 99) << "could not drop privileges";
    EXPECT_TRUE(r.err.contains(QStringLiteral("Directory write access denied:\n") + data + QStringLiteral("/Tarnwell/\n")))
        << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("Please check user access rights!"))) << r.err.toStdString();
}

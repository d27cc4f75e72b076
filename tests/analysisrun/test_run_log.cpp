#include "analysisrun/AnalysisLog.h"
#include "analysisrun/AnalysisStatistics.h"
#include "analysisrun/DiagramMarks.h"
#include "app/XMLIni.h"
#include "platform/rtl/StringList.h"
#include "support/TestSupport.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace tw;

namespace {

QString folder(const QString& name)
{
    const QString dir = twtest::scratchDir() + QStringLiteral("/runlog/") + name;
    QDir(dir).removeRecursively();
    QDir().mkpath(dir);
    return dir;
}

// Twelve run logs, one day apart, the oldest first.
QStringList oldLogs(const QString& dir, int count)
{
    QStringList names;
    const QDateTime base = QDateTime::currentDateTime().addDays(-count - 1);
    for (int i = 0; i < count; ++i) {
        const QString f = AnalysisLogFileName(dir, base.addDays(i), true);
        QFile file(f);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("old\r\n");
        file.setFileTime(base.addDays(i), QFileDevice::FileModificationTime);
        names << f;
    }
    return names;
}

int logCount(const QString& dir)
{
    return int(QDir(dir).entryList({QStringLiteral("Tarnwell Project Analysis*.log")}, QDir::Files).size());
}

} // namespace

TEST(RunLog, OutdatedLogsMakeRoomForTheNewOne)
{
    const QString dir = folder(QStringLiteral("limit"));
    const QStringList names = oldLogs(dir, 12);
    EXPECT_EQ(TProjectAnalysisLog::GetLastLogFileName(dir), names.last());
    TProjectAnalysisLog::RemoveOutdatedLogs(dir, 10);
    EXPECT_EQ(logCount(dir), 9);
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(QFileInfo::exists(names[i])) << i;
    EXPECT_TRUE(QFileInfo::exists(names[3]));

    // The run's own file makes ten.
    TAnalysisLogSettings s;
    const QString history = folder(QStringLiteral("limit-history")) + QStringLiteral("/AnalysisLogsHistory.xml");
    const QString log = OpenRunLog(dir, s, QStringLiteral("/p/Demo.tpj"), history, QString());
    WriteAnalysisLog(llInfo, QStringLiteral("100% done"));
    RunLog()->Flush();
    EXPECT_EQ(logCount(dir), 10);
    EXPECT_TRUE(QFileInfo(log).fileName().contains(
        QRegularExpression(QStringLiteral("^Tarnwell Project Analysis \\d{8} \\d{6}\\.log$"))));
    // The percent sign stays single; lines end in CR LF.
    EXPECT_TRUE(twtest::readFile(log).endsWith("100% done\r\n")) << twtest::readFile(log).constData();
}

TEST(RunLog, NoLimitAndNoFolder)
{
    const QString dir = folder(QStringLiteral("nolimit"));
    oldLogs(dir, 12);
    TProjectAnalysisLog::RemoveOutdatedLogs(dir, 0);
    TProjectAnalysisLog::RemoveOutdatedLogs(dir, -3);
    EXPECT_EQ(logCount(dir), 12);
    EXPECT_EQ(TProjectAnalysisLog::GetLastLogFileName(dir + QStringLiteral("/missing")), QString());
    EXPECT_EQ(TProjectAnalysisLog::GetLastLogFileName(folder(QStringLiteral("empty"))), QString());
    TProjectAnalysisLog::RemoveOutdatedLogs(dir + QStringLiteral("/missing"), 10);
}

TEST(RunLog, HistorySectionKeysInOrder)
{
    const QString dir = folder(QStringLiteral("history"));
    const QString history = dir + QStringLiteral("/AnalysisLogsHistory.xml");
    const QString log = dir + QStringLiteral("/Tarnwell Project Analysis 20240102 030405.log");
    {
        QFile f(log);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("12345");
    }
    // A folder of the log's name adds its files' sizes.
    QDir().mkpath(dir + QStringLiteral("/Tarnwell Project Analysis 20240102 030405"));
    {
        QFile f(dir + QStringLiteral("/Tarnwell Project Analysis 20240102 030405/x.bin"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("abc");
    }
    RegisterAnalysisLog(history, log, QStringLiteral("/work/My Project.tpj"));
    TXMLIni ini(history);
    rtl::StringList keys;
    ini.ReadSection(log, &keys);
    EXPECT_EQ(keys.text(), QStringLiteral("FileName\r\nFileSize\r\nFileDateTime\r\nFileDeleted\r\nProjectName\r\n"
                                          "Title\r\nHideItem\r\n"));
    EXPECT_EQ(ini.ReadString(log, QStringLiteral("FileName"), QString()), log);
    EXPECT_EQ(ini.ReadString(log, QStringLiteral("FileSize"), QString()), QStringLiteral("8"));
    const QString stamp = ini.ReadString(log, QStringLiteral("FileDateTime"), QString());
    EXPECT_TRUE(stamp.contains(QLatin1Char('~'))) << stamp.toStdString();
    EXPECT_FALSE(stamp.contains(QLatin1Char('.')));
    EXPECT_EQ(ini.ReadString(log, QStringLiteral("ProjectName"), QString()), QStringLiteral("My Project"));
    EXPECT_EQ(ini.ReadString(log, QStringLiteral("Title"), QString()),
              QStringLiteral("Tarnwell Project Analysis 20240102 030405.log"));
    EXPECT_FALSE(ini.ReadBool(log, QStringLiteral("FileDeleted"), true));
    EXPECT_FALSE(ini.ReadBool(log, QStringLiteral("HideItem"), true));
}

TEST(RunLog, SharedFileKeepsOneSectionAndIsEmptiedWhenAsked)
{
    const QString dir = folder(QStringLiteral("shared"));
    const QString history = dir + QStringLiteral("/AnalysisLogsHistory.xml");
    TAnalysisLogSettings s;
    s.CreateNew = false;
    const QString first = OpenRunLog(dir, s, QStringLiteral("/p/P.tpj"), history, QString());
    WriteAnalysisLog(llInfo, QStringLiteral("first run"));
    RunLog()->Flush();
    const QString second = OpenRunLog(dir, s, QStringLiteral("/p/P.tpj"), history, QString());
    WriteAnalysisLog(llInfo, QStringLiteral("second run"));
    RunLog()->Flush();
    EXPECT_EQ(first, second);
    EXPECT_EQ(QFileInfo(first).fileName(), QStringLiteral("Tarnwell Project Analysis.log"));
    EXPECT_EQ(logCount(dir), 1);
    rtl::StringList sections;
    TXMLIni(history).ReadSections(&sections);
    EXPECT_EQ(sections.count(), 1);
    EXPECT_TRUE(twtest::readText(first).contains(QStringLiteral("first run")));

    s.EraseFirst = true;
    OpenRunLog(dir, s, QStringLiteral("/p/P.tpj"), history, QString());
    WriteAnalysisLog(llInfo, QStringLiteral("third run"));
    RunLog()->Flush();
    const QString text = twtest::readText(first);
    EXPECT_FALSE(text.contains(QStringLiteral("first run"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("third run")));
}

TEST(RunLog, SizeLimitUnits)
{
    struct Case {
        int limit;
        const char* units;
        qint64 bytes;
    };
    const Case cases[] = {{10, "MB", 10485760LL}, {4, "GB", 4294967296LL}, {3, "KB", 3072}, {3, "mb", 3072},
                          {3, "", 3072}};
    for (const Case& c : cases) {
        TAnalysisLogSettings s;
        s.FileSizeLimit = c.limit;
        s.SizeLimitUnits = QString::fromLatin1(c.units);
        EXPECT_EQ(s.SizeLimitBytes(), c.bytes) << c.limit << c.units;
    }
}

TEST(RunLog, MemoryText)
{
    const QString t = ProcessMemoryText();
    EXPECT_TRUE(t.contains(QRegularExpression(
        QStringLiteral("^ \\(Memory: [0-9]+ bytes, [0-9.]+ (Bytes|KB|MB|GB)\\)$"))))
        << t.toStdString();
}

TEST(AnalysisStatistics, TextFormRoundTrip)
{
    TAnalysisStatistics a;
    a.FStartDate = 45000.5;
    a.FScriptsManual = 1;
    a.FScriptsJob = 2;
    a.FLOCManual = 3;
    a.FLOCJob = 4;
    a.FCRAlerts = 5;
    a.FSubprograms = 6;
    a.FCM_CC = 7;
    a.FCM_MI = 8;
    a.FCM_HV = 9;
    EXPECT_EQ(a.ToString(), QStringLiteral("45000.5;1;2;3;4;5;6;7;8;9;"));
    TAnalysisStatistics b;
    ASSERT_TRUE(b.FromString(a.ToString()));
    EXPECT_EQ(b.ToString(), a.ToString());
    // A field that does not convert stops there; the fields before it are set.
    TAnalysisStatistics c;
    EXPECT_FALSE(c.FromString(QStringLiteral("1.5;7;x;")));
    EXPECT_EQ(c.FScriptsManual, 7);
    EXPECT_EQ(c.FScriptsJob, 0);
    a.WriteToRegistry();
    TAnalysisStatistics d;
    ASSERT_TRUE(LoadAnalysisStatistics(d));
    EXPECT_EQ(d.FCM_HV, 9);
}

TEST(DiagramMarks, ValidityMarkAndPackagePrefix)
{
    const QString dir = folder(QStringLiteral("marks"));
    EXPECT_EQ(ReadDiagramValidityMark(dir + QStringLiteral("/none.html")), QStringLiteral("F"));
    QFile f(dir + QStringLiteral("/p.html"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<html><body>x</body></html>");
    f.close();
    EXPECT_EQ(ReadDiagramValidityMark(f.fileName()), QStringLiteral("V"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<html><body><div id=\"invalid-mark\">x</div></body></html>");
    f.close();
    EXPECT_EQ(ReadDiagramValidityMark(f.fileName()), QStringLiteral("I"));

    struct Case {
        const char *pkg, *node, *expected;
    };
    const Case cases[] = {{"NO_PACKAGE", "no_package.P1", "P1"},   {"Pkg", "PKG->X", "X"},
                          {"PKG", "pkg \\ Y", "Y"},                {"PKG", "PKGX.Z", "PKGX.Z"},
                          {"PKG", "OTHER.Z", "OTHER.Z"}};
    for (const Case& c : cases)
        EXPECT_EQ(StripPackagePrefix(QString::fromLatin1(c.pkg), QString::fromLatin1(c.node)),
                  QString::fromLatin1(c.expected))
            << c.node;
}

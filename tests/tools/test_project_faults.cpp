// Faults of the project file through twtool: an analysis killed at random
// moments, two analyses of one project at once, damaged or read-only files and
// a full disk. The file must stay sound, errors must be clear, nothing crashes.
#include "support/TestSupport.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <random>

namespace {

constexpr int kScripts = 12;

QString tool() { return QStringLiteral(TW_BINARY_DIR "/bin/twtool"); }

void writeText(const QString& path, const QByteArray& text)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    f.write(text);
}

// Package bodies enough for an analysis of a few seconds.
QString scriptsDir()
{
    const QString dir = QDir(twtest::scratchDir()).filePath(QStringLiteral("fault_scripts"));
    if (QDir(dir).exists())
        return dir;
    QDir().mkpath(dir);
    for (int s = 0; s < kScripts; ++s) {
        QByteArray text = "CREATE OR REPLACE PACKAGE BODY pk" + QByteArray::number(s) + " AS\n";
        for (int p = 0; p < 40; ++p)
            text += "  PROCEDURE p" + QByteArray::number(p) +
                    "(a IN NUMBER) IS\n    v NUMBER;\n  BEGIN\n    SELECT COUNT(*) INTO v FROM t WHERE c = a;\n"
                    "    IF v > 0 THEN\n      UPDATE t SET c = c + 1 WHERE c = a;\n    ELSE\n"
                    "      INSERT INTO t (c) VALUES (a);\n    END IF;\n  END;\n";
        text += "END;\n/\n";
        writeText(QDir(dir).filePath(QStringLiteral("pk%1.pkb").arg(s, 2, 10, QLatin1Char('0'))), text);
    }
    return dir;
}

QString freshDir(const QString& name)
{
    const QString dir = QDir(twtest::scratchDir()).filePath(name);
    QDir(dir).removeRecursively();
    QDir().mkpath(dir);
    return dir;
}

// "ok" for a sound file.
QString integrity(const QString& tpj)
{
    QProcess p;
    p.start(QStringLiteral("sqlite3"), {tpj, QStringLiteral("PRAGMA integrity_check")});
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError()).trimmed();
}

// The scripts with the status twtool analyze printed for them ("OK\tp\\x\\pk01.pkb").
QMap<QString, QString> printedStatuses(const QByteArray& out)
{
    QMap<QString, QString> m;
    static const QRegularExpression line(QStringLiteral("^(\\w[\\w ]*)\\t\\S*?(pk\\d+\\.pkb)"));
    for (const QByteArray& l : out.split('\n')) {
        const auto match = line.match(QString::fromUtf8(l));
        if (match.hasMatch())
            m.insert(match.captured(2), match.captured(1));
    }
    return m;
}

// The scripts of a project with the status column project-tree shows.
QMap<QString, QString> storedStatuses(const QString& tpj, int* rc)
{
    QByteArray out, err;
    *rc = twtest::runProgram(QStringLiteral("twtool"), {QStringLiteral("project-tree"), tpj}, &out, &err);
    QMap<QString, QString> m;
    for (const QByteArray& l : out.split('\n')) {
        const QList<QByteArray> f = l.trimmed().split('\t');
        if (f.size() >= 5 && f[0].endsWith(".pkb"))
            m.insert(QString::fromUtf8(f[0]), QString::fromUtf8(f[4]));
    }
    return m;
}

QByteArray sha(const QString& path) { return QCryptographicHash::hash(twtest::readFile(path), QCryptographicHash::Sha256); }

bool canUnshareMounts()
{
    return twtest::runProgram(QStringLiteral("/usr/bin/unshare"),
                              {QStringLiteral("-m"), QStringLiteral("sh"), QStringLiteral("-c"),
                               QStringLiteral("d=$(mktemp -d) && mount -t tmpfs -o size=1m tmpfs \"$d\" && umount "
                                              "\"$d\" && rmdir \"$d\"")}) == 0;
}

} // namespace

// Each script is committed when it is done: a kill -9 loses at most the script
// in progress, the file passes its integrity check, and the next analysis completes.
TEST(ProjectFaults, KilledAnalysisKeepsEveryFinishedScript)
{
    const QString scripts = scriptsDir();
    QElapsedTimer timer;
    timer.start();
    // What project-tree shows for each script after a whole analysis.
    QMap<QString, QString> analysed;
    {
        const QString tpj = freshDir(QStringLiteral("kill_baseline")) + QStringLiteral("/p.tpj");
        QByteArray out, err;
        ASSERT_EQ(twtest::runProgram(QStringLiteral("twtool"), {QStringLiteral("analyze"), tpj, scripts}, &out, &err), 0)
            << err.toStdString();
        ASSERT_EQ(printedStatuses(out).size(), kScripts) << out.toStdString();
        int rc = 0;
        analysed = storedStatuses(tpj, &rc);
        ASSERT_EQ(analysed.size(), kScripts);
    }
    const qint64 full = timer.elapsed();
    std::mt19937 random(104);
    int killed = 0;
    for (int k = 0; k < 10; ++k) {
        SCOPED_TRACE(k);
        const QString dir = freshDir(QStringLiteral("kill_%1").arg(k));
        const QString tpj = dir + QStringLiteral("/p.tpj");
        QProcess p;
        p.start(tool(), {QStringLiteral("analyze"), tpj, scripts});
        ASSERT_TRUE(p.waitForStarted(10000));
        const int delay = int(std::uniform_int_distribution<qint64>(0, full)(random));
        if (!p.waitForFinished(delay)) {
            p.kill();
            ++killed;
        }
        p.waitForFinished(30000);
        const QMap<QString, QString> printed = printedStatuses(p.readAllStandardOutput());
        if (QFile::exists(tpj) && QFileInfo(tpj).size() > 0) {
            EXPECT_EQ(integrity(tpj), QStringLiteral("ok")) << "killed after " << delay << " ms";
            int rc = 0;
            const QMap<QString, QString> stored = storedStatuses(tpj, &rc);
            if (!printed.isEmpty()) {
                EXPECT_EQ(rc, 0) << "killed after " << delay << " ms";
                for (auto it = printed.cbegin(); it != printed.cend(); ++it)
                    EXPECT_EQ(stored.value(it.key()), analysed.value(it.key()))
                        << it.key().toStdString() << ", killed after " << delay << " ms";
            }
        }
        QByteArray out, err;
        EXPECT_EQ(twtest::runProgram(QStringLiteral("twtool"), {QStringLiteral("analyze"), tpj, scripts}, &out, &err), 0)
            << "killed after " << delay << " ms: " << err.toStdString();
        EXPECT_EQ(printedStatuses(out).size(), kScripts) << out.toStdString();
        EXPECT_EQ(integrity(tpj), QStringLiteral("ok"));
        int rc = 0;
        EXPECT_EQ(storedStatuses(tpj, &rc), analysed);
    }
    // The moments fall within one analysis, so most of them find it running.
    RecordProperty("killed", killed);
    EXPECT_GE(killed, 5);
}

TEST(ProjectFaults, SecondAnalysisOfAnOpenProjectRefuses)
{
    const QString scripts = scriptsDir();
    const QString dir = freshDir(QStringLiteral("lock"));
    const QString tpj = dir + QStringLiteral("/p.tpj");
    ASSERT_EQ(twtest::runProgram(QStringLiteral("twtool"), {QStringLiteral("analyze"), tpj, scripts}), 0);
    QProcess first;
    first.start(tool(), {QStringLiteral("analyze"), tpj});
    ASSERT_TRUE(first.waitForStarted(10000));
    // Its first status line: the project is open.
    QByteArray firstOut;
    while (!firstOut.contains('\n') && first.waitForReadyRead(60000))
        firstOut += first.readAllStandardOutput();
    ASSERT_TRUE(firstOut.contains('\n'));
    QByteArray out, err;
    const int rc = twtest::runProgram(QStringLiteral("twtool"), {QStringLiteral("analyze"), tpj}, &out, &err);
    EXPECT_EQ(rc, 1) << out.toStdString();
    EXPECT_TRUE(err.contains("locked") || err.contains("in use") || err.contains("another")) << err.toStdString();
    ASSERT_TRUE(first.waitForFinished(120000));
    firstOut += first.readAllStandardOutput();
    EXPECT_EQ(first.exitCode(), 0) << first.readAllStandardError().toStdString();
    EXPECT_EQ(printedStatuses(firstOut).size(), kScripts);
    EXPECT_EQ(integrity(tpj), QStringLiteral("ok"));
    int treeRc = 0;
    EXPECT_EQ(storedStatuses(tpj, &treeRc).size(), kScripts);
}

// A damaged file: a clear error, no signal, and the file as it was.
TEST(ProjectFaults, DamagedProjectFileIsRefusedAndLeftAsItWas)
{
    const QString scripts = scriptsDir();
    const QString good = freshDir(QStringLiteral("damaged_good")) + QStringLiteral("/p.tpj");
    ASSERT_EQ(twtest::runProgram(QStringLiteral("twtool"), {QStringLiteral("analyze"), good, scripts}), 0);
    const QByteArray valid = twtest::readFile(good);
    ASSERT_GT(valid.size(), 8192);
    std::mt19937 random(7);
    QByteArray garbage(64 * 1024, '\0');
    for (char& c : garbage)
        c = char(random());
    QByteArray header = valid.left(100) + QByteArray(valid.size() - 100, '\0');
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"truncated", valid.left(valid.size() / 3)},
        {"first_page_only", valid.left(4096)},
        {"garbage", garbage},
        {"text", QByteArray("CREATE OR REPLACE PACKAGE x AS END;\n").repeated(200)},
        {"header_then_zeros", header},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString tpj = freshDir(QStringLiteral("damaged_%1").arg(c.name)) + QStringLiteral("/p.tpj");
        writeText(tpj, c.bytes);
        for (const QStringList& args : {QStringList{QStringLiteral("analyze"), tpj, scripts},
                                        QStringList{QStringLiteral("project-tree"), tpj}}) {
            QByteArray out, err;
            const int rc = twtest::runProgram(QStringLiteral("twtool"), args, &out, &err);
            EXPECT_EQ(rc, 1) << args.first().toStdString() << ": " << err.toStdString();
            EXPECT_FALSE(err.trimmed().isEmpty()) << args.first().toStdString();
            EXPECT_FALSE(err.contains("Sanitizer")) << err.toStdString();
        }
        EXPECT_EQ(twtest::readFile(tpj), c.bytes);
    }
}

// A read-only file system and a full one, each on a mount of the test's own.
TEST(ProjectFaults, ReadOnlyAndFullFileSystems)
{
    if (!canUnshareMounts())
        GTEST_SKIP() << "no private mounts here";
    const QString scripts = scriptsDir();
    const QString dir = freshDir(QStringLiteral("mounts"));
    const QString good = dir + QStringLiteral("/ro/p.tpj");
    QDir().mkpath(dir + QStringLiteral("/ro"));
    ASSERT_EQ(twtest::runProgram(QStringLiteral("twtool"), {QStringLiteral("analyze"), good, scripts}), 0);
    const QByteArray before = sha(good);
    const QString script = QStringLiteral(
        "set -u\n"
        "cd \"$1\"\n"
        "mount --bind ro ro && mount -o remount,bind,ro ro || exit 90\n"
        "\"$2\" analyze ro/p.tpj \"$3\" >ro.out 2>ro.err; echo $? >ro.rc\n"
        "\"$2\" project-tree ro/p.tpj >ro-tree.out 2>ro-tree.err; echo $? >ro-tree.rc\n"
        "for n in 1 2; do\n"
        "  if [ $n = 1 ]; then size=$4; else size=$5; fi\n"
        "  mkdir -p full$n && mount -t tmpfs -o size=$size tmpfs full$n || exit 91\n"
        "  cp ro/p.tpj full$n/p.tpj\n"
        "  \"$2\" analyze full$n/p.tpj \"$3\" >full$n.out 2>full$n.err; echo $? >full$n.rc\n"
        "  sqlite3 full$n/p.tpj 'PRAGMA integrity_check' >full$n-check.out 2>&1\n"
        "  \"$2\" project-tree full$n/p.tpj >full$n-tree.out 2>full$n-tree.err; echo $? >full$n-tree.rc\n"
        "done\n");
    // Room for the file and a little more: the copies of the scripts do not fit;
    // then room for them too: the database runs out of space.
    const qint64 file = QFileInfo(good).size();
    const QString tight = QString::number(file + 96 * 1024), roomier = QString::number(file + 640 * 1024);
    QByteArray out, err;
    ASSERT_EQ(twtest::runProgram(QStringLiteral("/usr/bin/unshare"),
                                 {QStringLiteral("-m"), QStringLiteral("sh"), QStringLiteral("-c"), script,
                                  QStringLiteral("sh"), dir, tool(), scripts, tight, roomier},
                                 &out, &err),
              0)
        << err.toStdString();
    const auto text = [&](const char* name) { return twtest::readText(dir + QLatin1Char('/') + QLatin1String(name)).trimmed(); };
    EXPECT_EQ(text("ro.rc"), QStringLiteral("1")) << text("ro.err").toStdString();
    EXPECT_TRUE(text("ro.err").contains(QStringLiteral("read"), Qt::CaseInsensitive)) << text("ro.err").toStdString();
    EXPECT_EQ(sha(good), before);
    for (const char* n : {"full1", "full2"}) {
        SCOPED_TRACE(n);
        const auto file = [&](const char* suffix) { return text((QByteArray(n) + suffix).constData()); };
        const QString err = file(".err");
        EXPECT_EQ(file(".rc"), QStringLiteral("1")) << file(".out").toStdString();
        EXPECT_TRUE(err.contains(QStringLiteral("space")) || err.contains(QStringLiteral("full")))
            << err.toStdString();
        EXPECT_FALSE(err.contains(QStringLiteral("Sanitizer"))) << err.toStdString();
        EXPECT_EQ(file("-check.out"), QStringLiteral("ok"));
        EXPECT_EQ(file("-tree.rc"), QStringLiteral("0")) << file("-tree.err").toStdString();
    }
}

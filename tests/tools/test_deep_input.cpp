// Long and deep code through the programs' own paths: the walks finish or stop
// with a clear error, never with a signal, and long chains format in linear time.
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

extern char** environ;

namespace {

QString writeScript(const QString& name, const QString& text)
{
    const QString path = QDir(twtest::scratchDir()).filePath(name);
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(text.toUtf8());
    return path;
}

QString repeatJoined(const QString& item, const QString& sep, int n)
{
    QStringList parts;
    parts.reserve(n);
    for (int i = 0; i < n; ++i)
        parts << item;
    return parts.join(sep);
}

struct DeepCase {
    const char* name;
    QString text;
};

std::vector<DeepCase> deepCases()
{
    return {
        {"plsql_100k_operands", "BEGIN\n  x := " + repeatJoined("a", " + ", 100000) + ";\nEND;\n/\n"},
        {"sql_100k_operands", "SELECT " + repeatJoined("a", " + ", 100000) + " FROM dual;\n"},
        {"parentheses_100k", "BEGIN\n  x := " + QString(100000, u'(') + "1" + QString(100000, u')') + ";\nEND;\n/\n"},
        {"nested_if_10k", "BEGIN\n" + QString("IF a = 1 THEN\n").repeated(10000) + "NULL;\n" +
                              QString("END IF;\n").repeated(10000) + "END;\n/\n"},
        {"nested_blocks_10k", "BEGIN\n" + QString("BEGIN\n").repeated(10000) + "NULL;\n" +
                                  QString("END;\n").repeated(10000) + "END;\n/\n"},
    };
}

// Exit 0, or exit 1 with the walk's "too deep" error; a signal is -3.
void expectFinishedOrTooDeep(const QStringList& args, const char* name)
{
    QByteArray out, err;
    const int rc = twtest::runProgram("twtool", args, &out, &err);
    EXPECT_TRUE(rc == 0 || rc == 1) << name << " " << args.first().toStdString() << ": exit " << rc;
    if (rc == 1)
        EXPECT_TRUE(err.contains("too deep")) << name << ": " << err.left(300).toStdString();
}

} // namespace

TEST(DeepInput, FormatXmlAndPseudocodeFinishOrStopClearly)
{
    for (const DeepCase& c : deepCases()) {
        SCOPED_TRACE(c.name);
        const QString path = writeScript(QString::fromLatin1(c.name) + ".sql", c.text);
        // The analysis path writes every nested level indented: its output grows
        // with the square of the nesting, so it runs on the operand cases.
        if (!QByteArray(c.name).startsWith("nested"))
            expectFinishedOrTooDeep({"format", path}, c.name);
        expectFinishedOrTooDeep({"xml", path}, c.name);
        expectFinishedOrTooDeep({"pseudo", path}, c.name);
    }
}

TEST(DeepInput, AnalysisReportsTooDeepCodeAsAnError)
{
    const QString dir = QDir(twtest::scratchDir()).filePath("deep_analysis");
    QDir(dir).removeRecursively();
    QDir().mkpath(dir + "/scripts");
    const QString deep = dir + "/scripts/parentheses.sql";
    QFile f(deep);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(("BEGIN\n  x := " + QString(100000, u'(') + "1" + QString(100000, u')') + ";\nEND;\n/\n").toUtf8());
    f.close();
    QFile ok(dir + "/scripts/plain.sql");
    ASSERT_TRUE(ok.open(QIODevice::WriteOnly));
    ok.write("BEGIN\n  x := (((1)));\nEND;\n/\n");
    ok.close();
    QByteArray out, err;
    ASSERT_EQ(twtest::runProgram("twtool", {"analyze", dir + "/p.tpj", dir + "/scripts"}, &out, &err), 0)
        << err.toStdString();
    EXPECT_TRUE(out.contains("Error\tp\\scripts\\parentheses.sql")) << out.toStdString();
    EXPECT_TRUE(out.contains("OK\tp\\scripts\\plain.sql")) << out.toStdString();
}

// CPU time of the finished children: wall time on a loaded machine says nothing.
static qint64 childCpuMs()
{
    rusage ru{};
    getrusage(RUSAGE_CHILDREN, &ru);
    return qint64(ru.ru_utime.tv_sec + ru.ru_stime.tv_sec) * 1000 + (ru.ru_utime.tv_usec + ru.ru_stime.tv_usec) / 1000;
}

// The sanitizer build runs the same work several times slower.
#if defined(__SANITIZE_ADDRESS__)
constexpr qint64 kChainLimitMs = 100000;
#else
constexpr qint64 kChainLimitMs = 20000;
#endif

// 40,000 terms of +, || and AND through the dump walk (formatted text and XML
// form): linear, not quadratic (a quadratic walk takes 16 times as long for
// four times the terms).
TEST(DeepInput, LongChainsFormatInLinearTime)
{
    for (const auto& [name, item, sep] : {std::tuple{"plus", "a", " + "}, std::tuple{"concat", "a", " || "},
                                          std::tuple{"and", "a = 1", " AND "}}) {
        SCOPED_TRACE(name);
        auto chain = [&](int n) {
            return QStringLiteral("BEGIN\n  y := ") + repeatJoined(item, sep, n) + QStringLiteral(";\nEND;\n/\n");
        };
        const QString small = writeScript(QStringLiteral("chain10k_%1.sql").arg(name), chain(10000));
        const QString large = writeScript(QStringLiteral("chain40k_%1.sql").arg(name), chain(40000));
        QByteArray out;
        const qint64 t0 = childCpuMs();
        ASSERT_EQ(twtest::runProgram("twtool", {"xml", small}, &out), 0);
        const qint64 t1 = childCpuMs();
        ASSERT_EQ(twtest::runProgram("twtool", {"xml", large}, &out), 0);
        const qint64 t10 = t1 - t0, t40 = childCpuMs() - t1;
        EXPECT_LT(t40, 8 * t10 + 1000) << "10,000 terms: " << t10 << " ms, 40,000 terms: " << t40 << " ms";
        EXPECT_LT(t40, kChainLimitMs) << t40 << " ms";
    }
}

namespace {

struct TRunFigures {
    int status = -1;
    qint64 cpuMs = 0;
    qint64 peakKB = 0;
};

// One twtool run, with its own CPU time and peak resident size.
TRunFigures runMeasured(const QStringList& args)
{
    TRunFigures r;
    std::vector<QByteArray> bytes{QByteArrayLiteral(TW_BINARY_DIR "/bin/twtool")};
    for (const QString& a : args)
        bytes.push_back(a.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& b : bytes)
        argv.push_back(b.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, argv[0], &fa, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&fa);
    if (rc != 0)
        return r;
    int status = 0;
    rusage ru{};
    if (wait4(pid, &status, 0, &ru) != pid)
        return r;
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -3;
    r.cpuMs = qint64(ru.ru_utime.tv_sec + ru.ru_stime.tv_sec) * 1000 + (ru.ru_utime.tv_usec + ru.ru_stime.tv_usec) / 1000;
    r.peakKB = ru.ru_maxrss;
    return r;
}

// One SELECT with an IN list of that many numbers, all on one line.
QString inListOnOneLine(int n)
{
    QString s = QStringLiteral("SELECT * FROM t WHERE id IN (");
    s.reserve(n * 8 + 40);
    for (int i = 0; i < n; ++i) {
        if (i)
            s += QStringLiteral(", ");
        s += QString::number(100000 + i);
    }
    return s + QStringLiteral(");\n");
}

} // namespace

// A script of a megabyte on one line: the whole analysis (parse, format,
// review, store) in time and memory proportional to its size. The list's
// numbers each raise two findings, which the analysis keeps until it stores them.
TEST(DeepInput, AMegabyteOnOneLineAnalysesInLinearTimeAndMemory)
{
    TRunFigures fig[2];
    const int counts[2] = {31250, 125000};
    for (int k = 0; k < 2; ++k) {
        const QString dir = QDir(twtest::scratchDir()).filePath(QStringLiteral("oneline%1").arg(k));
        QDir(dir).removeRecursively();
        QDir().mkpath(dir + QStringLiteral("/src"));
        writeScript(QStringLiteral("oneline%1/src/inlist.sql").arg(k), inListOnOneLine(counts[k]));
        ASSERT_GE(QFileInfo(dir + QStringLiteral("/src/inlist.sql")).size(), k ? 1000000 : 250000);
        fig[k] = runMeasured({QStringLiteral("analyze"), QStringLiteral("--quiet"), dir + QStringLiteral("/p.tpj"),
                              dir + QStringLiteral("/src")});
        ASSERT_EQ(fig[k].status, 0) << counts[k];
    }
    const QString figures = QStringLiteral("a quarter: %1 ms, %2 KB; the whole: %3 ms, %4 KB")
                                .arg(fig[0].cpuMs).arg(fig[0].peakKB).arg(fig[1].cpuMs).arg(fig[1].peakKB);
    // Four times the text: about four times the work and the memory beyond what
    // any run takes, never sixteen.
    EXPECT_LT(fig[1].cpuMs, 6 * fig[0].cpuMs + 2000) << figures.toStdString();
    EXPECT_LT(fig[1].peakKB, 5 * fig[0].peakKB) << figures.toStdString();
#if !defined(__SANITIZE_ADDRESS__)
    EXPECT_LT(fig[1].cpuMs, 30000) << figures.toStdString();
    EXPECT_LT(fig[1].peakKB, 400 * 1024) << figures.toStdString();  // KB of 1,024 bytes
    RecordProperty("figures", figures.toStdString());
#endif
}

// Status codes of the exports, the provider's ledger of loads, releases and
// property loops, and a failed write.
#include "BridgeHarness.h"
#include "support/TestSupport.h"

#include <QFile>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>

using namespace formsfixture;
using namespace formstest;

namespace {

constexpr int32_t kNoFile = 18;      // the fixture's status for a missing file
constexpr int32_t kNotAModule = 40;  // and for a file of another kind
constexpr int32_t kWriteFailed = 202;
constexpr int32_t kNotReady = 203;

Module smallForm()
{
    Module m = Module::standard();
    m.add(TypeForm, "F");
    const int32_t b = m.add(TypeBlock, "B");
    m.own(1, PropBlocks, {b});
    return m;
}

bool fileExists(const QString& p) { return QFile::exists(p); }

} // namespace

TEST(FormsStatus, LoadStatusDecidesTheResult)
{
    for (int version : {11, 12}) {
        const QString dir = testDir(QStringLiteral("status%1").arg(version));
        Module m = smallForm();
        m.loadStatus = 29;
        QByteArray xml;
        EXPECT_EQ(process(version, m, dir, &xml), 29);
        EXPECT_TRUE(xml.contains("<object name=\"F\""));

        // Not a module: the provider's status, and nothing new at the path.
        Bridge& b = bridge(version);
        const QByteArray junk = path8(dir + QStringLiteral("/junk.fmb"));
        const QByteArray fresh = path8(dir + QStringLiteral("/fresh.xml"));
        QFile j(QString::fromLocal8Bit(junk));
        ASSERT_TRUE(j.open(QIODevice::WriteOnly));
        j.write("not a module\n");
        j.close();
        EXPECT_EQ(b.fprocess(junk.constData(), fresh.constData()), kNotAModule);
        EXPECT_FALSE(fileExists(QString::fromLocal8Bit(fresh)));
        const QByteArray module = path8(dir + QStringLiteral("/module.twf"));
        EXPECT_EQ(b.lprocess(module.constData(), fresh.constData()), kNotAModule); // a form is no library
        EXPECT_FALSE(fileExists(QString::fromLocal8Bit(fresh)));

        // Version: a number of 256 or more, or the load status of a missing file.
        m.version = 1205;
        m.save(module.toStdString());
        EXPECT_EQ(b.getFormVersion(module.constData()), 1205);
        EXPECT_EQ(b.getFormVersion(path8(dir + QStringLiteral("/missing.fmb")).constData()), kNoFile);
        m.versionStatus = 7;
        m.save(module.toStdString());
        EXPECT_EQ(b.getFormVersion(module.constData()), 7);
    }
}

TEST(FormsStatus, FailingContextCreationBlocksEveryModule)
{
    Bridge& b = bridge(11);
    const QString dir = testDir(QStringLiteral("noctx"));
    const QByteArray module = path8(dir + QStringLiteral("/m.twf"));
    smallForm().save(module.toStdString());
    setContextStatus(77);
    EXPECT_EQ(b.initCtx(), 77);
    ledger(true);
    EXPECT_EQ(b.fprocess(module.constData(), path8(dir + QStringLiteral("/o.xml")).constData()), kNotReady);
    EXPECT_EQ(b.getFormVersion(module.constData()), kNotReady);
    EXPECT_EQ(ledger().loadCalls, 0);
    setContextStatus(0);
    EXPECT_EQ(b.initCtx(), 0);
    EXPECT_EQ(b.uniCtx(), 0);
    EXPECT_EQ(ledger().contexts, 0);
}

TEST(FormsStatus, LedgerBalancesOnEveryPath)
{
    for (int version : {11, 12}) {
        const int32_t last = version == 12 ? 616 : 581;
        const QString dir = testDir(QStringLiteral("ledger%1").arg(version));
        Module m = smallForm();
        Bridge& b = bridge(version);
        ledger(true);
        EXPECT_EQ(process(version, m, dir, nullptr), 0);
        const QByteArray module = path8(dir + QStringLiteral("/module.twf"));
        b.getFormVersion(module.constData());
        b.fprocess(module.constData(), "/no/such/folder/out.xml");
        Module lib = smallForm();
        lib.library = true;
        process(version, lib, testDir(QStringLiteral("ledgerlib%1").arg(version)), nullptr);
        Ledger& l = ledger();
        EXPECT_EQ(l.loads, 4);
        EXPECT_EQ(l.releases, l.loads);
        EXPECT_EQ(l.badReleases, 0);
        EXPECT_EQ(l.coordLive, 0);
        EXPECT_GT(l.textsHandedOut, 0);

        // The name test, then two loops over 0..last without 234.
        std::vector<int32_t> expected{154};
        for (int pass = 0; pass < 2; ++pass)
            for (int32_t n = 0; n <= last; ++n)
                if (n != 234)
                    expected.push_back(n);
        ledger(true);
        process(version, m, dir, nullptr);
        EXPECT_EQ(ledger().hasPropAsked[2], expected) << version;
    }
}

TEST(FormsStatus, FailedWriteRemovesTheOldFile)
{
    const QString dir = testDir(QStringLiteral("writefail"));
    Module m = smallForm();
    const QString out = dir + QStringLiteral("/out.xml");
    ASSERT_EQ(process(11, m, dir, nullptr), 0);
    ASSERT_TRUE(fileExists(out));
    Bridge& b = bridge(11);
    // A file size limit makes the write fail part-way.
    ::signal(SIGXFSZ, SIG_IGN);
    struct rlimit old {};
    ::getrlimit(RLIMIT_FSIZE, &old);
    struct rlimit small = old;
    small.rlim_cur = 64;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const int32_t st = b.fprocess(path8(dir + QStringLiteral("/module.twf")).constData(), path8(out).constData());
    ::setrlimit(RLIMIT_FSIZE, &old);
    EXPECT_EQ(st, kWriteFailed);
    EXPECT_FALSE(fileExists(out));
    // No folder to write in: the same status rather than the load status.
    EXPECT_EQ(b.fprocess(path8(dir + QStringLiteral("/module.twf")).constData(), "/no/such/folder/out.xml"),
              kWriteFailed);
    m.library = true;
    m.save(path8(dir + QStringLiteral("/lib.twf")).toStdString());
    EXPECT_EQ(b.lprocess(path8(dir + QStringLiteral("/lib.twf")).constData(), "/no/such/folder/out.xml"), kWriteFailed);
}

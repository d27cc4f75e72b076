// twtool forms: the same library through the diagnostic program.
#include "BridgeHarness.h"
#include "support/TestSupport.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace formsfixture;
using namespace formstest;

TEST(FormsTool, PrintsStatusesAndValueNames)
{
    if (!QFile::exists(QStringLiteral(TW_BINARY_DIR "/bin/twtool")))
        GTEST_SKIP() << "twtool is not built here";
    QByteArray out;
    ASSERT_EQ(twtest::runProgram(QStringLiteral("twtool"), {"forms", "value-name", "194", "2"}, &out), 0);
    EXPECT_EQ(out, "INCH\n");
    ASSERT_EQ(twtest::runProgram(QStringLiteral("twtool"), {"forms", "value-name", "194", "5"}, &out), 0);
    EXPECT_EQ(out, "");

    const QString dir = testDir(QStringLiteral("tool"));
    Module m = Module::standard();
    m.add(TypeForm, "F");
    m.loadStatus = 33;
    m.version = 1206;
    const QString module = dir + QStringLiteral("/m.twf");
    ASSERT_TRUE(m.save(path8(module).toStdString()));
    ASSERT_EQ(twtest::runProgram(QStringLiteral("twtool"), {"forms", "12", "fprocess", module, dir + "/o.xml"}, &out), 0);
    EXPECT_EQ(out, "33\n");
    EXPECT_TRUE(QFile::exists(dir + "/o.xml"));
    ASSERT_EQ(twtest::runProgram(QStringLiteral("twtool"), {"forms", "11", "version", module}, &out), 0);
    EXPECT_EQ(out, "1206\n");
    ASSERT_EQ(twtest::runProgram(QStringLiteral("twtool"), {"forms", "11", "lprocess", module, dir + "/l.xml"}, &out), 0);
    EXPECT_EQ(out, "40\n");
}

#pragma once
// A page test with one headless browser per test: skipped without chromium,
// failed by any script error the pages raised.
#include "support/HeadlessChromium.h"

#include <gtest/gtest.h>

namespace twtest {

class BrowserTest : public ::testing::Test {
protected:
    HeadlessChromium browser;
    // Runs before the browser starts: set options, prepare the test's data.
    virtual void prepare(HeadlessChromium::Options&) {}
    void SetUp() override
    {
        if (HeadlessChromium::executable().isEmpty())
            GTEST_SKIP() << "chromium is not installed (Debian package chromium, see scripts/deps.sh)";
        HeadlessChromium::Options o;
        o.name = QString::fromUtf8(::testing::UnitTest::GetInstance()->current_test_info()->name());
        prepare(o);
        ASSERT_TRUE(browser.start(o)) << browser.error().toStdString();
    }
    void TearDown() override
    {
        if (!HeadlessChromium::executable().isEmpty())
            EXPECT_EQ(browser.scriptErrors(), QStringList()) << browser.scriptErrors().join('\n').toStdString();
    }
};

} // namespace twtest

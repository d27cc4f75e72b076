// The shared test main, with a QGuiApplication (offscreen) for SVG to PNG.
#include <gtest/gtest.h>
#include <QGuiApplication>

#include "support/TestSupport.h"

int main(int argc, char** argv)
{
    twtest::prepareTestProcess(true);
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

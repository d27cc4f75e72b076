// The test main of the completion popup and context, with a QApplication (offscreen).
#include <gtest/gtest.h>
#include <QApplication>

#include "support/TestSupport.h"

int main(int argc, char** argv)
{
    twtest::prepareTestProcess(true);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

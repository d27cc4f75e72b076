// The shared test main, with a QApplication (offscreen) for the main window.
#include <gtest/gtest.h>
#include <QApplication>
#include <QFont>

#include "support/TestSupport.h"

int main(int argc, char** argv)
{
    twtest::prepareTestProcess(true);
    QApplication app(argc, argv);
    QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 10));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

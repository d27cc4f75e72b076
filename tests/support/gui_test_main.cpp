// The test main of the widget programs: a QApplication (offscreen) for the windows.
#include <gtest/gtest.h>
#include <QApplication>
#include <QFont>

#include "support/TestSupport.h"
#include "ui/dialogs/MessageForm.h"

int main(int argc, char** argv)
{
    twtest::prepareTestProcess(true);
    QApplication app(argc, argv);
    QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 10));
    // The boxes size themselves against a desktop monitor, not the square offscreen screen.
    tw::ui::messageBoxHost().workArea = [] { return QRect(0, 0, 1920, 1040); };
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

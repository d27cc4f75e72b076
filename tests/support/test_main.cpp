#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QDir>

#include "support/TestSupport.h"

int main(int argc, char** argv)
{
    // Keep every test away from the real user's folders.
    const QString scratch = twtest::scratchDir();
    for (const char* var : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"}) {
        const QString dir = scratch + QLatin1Char('/') + QString::fromLatin1(var).toLower();
        QDir().mkpath(dir);
        qputenv(var, dir.toLocal8Bit());
    }
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

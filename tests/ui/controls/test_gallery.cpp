// The gallery program draws every control it shows.
#include "support/TestSupport.h"

#include <QDir>
#include <QImage>
#include <gtest/gtest.h>

TEST(ControlsGallery, WritesOnePicturePerControlState)
{
    const QString out = twtest::scratchDir() + QStringLiteral("/gallery");
    QDir(out).removeRecursively();
    QByteArray stdoutText;
    ASSERT_EQ(twtest::runProgram(QStringLiteral("tw-controls-gallery"), {QStringLiteral("--out"), out}, &stdoutText), 0)
        << stdoutText.constData();
    const QStringList pngs = QDir(out).entryList({QStringLiteral("*.png")});
    EXPECT_EQ(pngs.size(), 11);
    for (const QString& name : pngs)
        EXPECT_FALSE(QImage(out + QLatin1Char('/') + name).isNull()) << name.toStdString();
    EXPECT_NE(twtest::runProgram(QStringLiteral("tw-controls-gallery"), {}), 0);
}

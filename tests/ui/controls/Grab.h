#pragma once
#include <QDir>
#include <QImage>
#include <QString>

// Pictures of the controls land here for a look by eye.
inline QString grabPath(const QString& name)
{
    const QString dir = QStringLiteral(TW_BINARY_DIR "/tests/ui_controls_png");
    QDir().mkpath(dir);
    return dir + QLatin1Char('/') + name + QStringLiteral(".png");
}

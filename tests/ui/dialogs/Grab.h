#pragma once
#include <QDir>
#include <QString>
#include <QWidget>

// Pictures of the dialogs land here for a look by eye.
inline QString grabPath(const QString& name)
{
    const QString dir = QStringLiteral(TW_BINARY_DIR "/tests/ui_dialogs_png");
    QDir().mkpath(dir);
    return dir + QLatin1Char('/') + name + QStringLiteral(".png");
}

// Shows the window (offscreen), lets it lay out and saves its picture.
inline bool grabWindow(QWidget& w, const QString& name)
{
    w.show();
    w.repaint();
    return w.grab().save(grabPath(name));
}

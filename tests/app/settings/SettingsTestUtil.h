#pragma once
#include "platform/rtl/Format.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QString>

namespace settingstest {

// Restores the process-wide format settings when a test changed them.
struct FormatSettingsGuard {
    rtl::FormatSettings saved = rtl::formatSettings();
    ~FormatSettingsGuard() { rtl::formatSettings() = saved; }
};

// A fresh folder per call inside the test program's scratch folder.
inline QString freshDir(const QString& tag)
{
    static int n = 0;
    const QString d = twtest::scratchDir() + QStringLiteral("/%1-%2").arg(tag).arg(++n);
    QDir().mkpath(d);
    return d;
}

} // namespace settingstest

#pragma once
#include "app/TarnwellProject.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QString>

namespace apptest {

// Starts the product's application object once per test program (the user
// data folder is the scratch XDG folder); it is released at program exit.
inline void ensureStarted()
{
    static const bool started = tw::tarnwell::Project::TryStart();
    (void)started;
}

// A fresh folder below the scratch folder.
inline QString freshDir(const QString& name)
{
    const QString d = twtest::scratchDir() + QLatin1Char('/') + name;
    QDir(d).removeRecursively();
    QDir().mkpath(d);
    return d;
}

} // namespace apptest

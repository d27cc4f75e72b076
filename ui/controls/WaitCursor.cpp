#include "ui/controls/WaitCursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace tw::ui {

TWaitCursor::TWaitCursor() { QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }

TWaitCursor::~TWaitCursor() { QGuiApplication::restoreOverrideCursor(); }

} // namespace tw::ui

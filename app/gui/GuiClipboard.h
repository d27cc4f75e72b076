#pragma once
// The clipboard backend over QtGui. It lives outside the engine libraries
// (its own small library that the programs link) so that they stay
// QtCore-only; a program calls InstallGuiClipboard() once at start-up.
namespace tw {

// Installs the backend. It reaches QGuiApplication's clipboard when the
// program runs one (a display exists); otherwise its uses fail with
// EClipboardUnavailable.
void InstallGuiClipboard();
// True when a display is there to run a QGuiApplication on: a Qt platform is
// named (QT_QPA_PLATFORM) or an X or Wayland display is set.
bool DisplayAvailable();

} // namespace tw

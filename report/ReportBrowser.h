#pragma once
#include <QString>

namespace tw {

// Opens a file (a path or a "file:///" address) in a browser: the external
// browser of the preferences when set and present, else the desktop's default
// (xdg-open), always with an argument vector. Mode 1 is the default browser.
// Returns the shell's code: 33 when started, 2 when the file does not exist,
// 10 when nothing could be started.
int OpenFileInBrowser(const QString& fileName, int mode);

} // namespace tw

#pragma once
// One value of a small sections-and-keys settings file, read without QSettings
// so that the updater program can use it with QtCore alone.
#include <QString>

namespace tw {

// The trimmed value of `key` in `[section]` of `file` (names compared without
// case); empty when the file, the section or the key is missing. `found`, when
// given, tells a missing key from an empty value.
QString readIniValue(const QString& file, const QString& section, const QString& key, bool* found = nullptr);

} // namespace tw

#pragma once
// Saved connection passwords of project items: AES-256-GCM under a per-user
// key kept in a key file of mode 0600 (generated on first use). The nonce is
// derived from the password with a second key, so one password always gives
// the same stored text: the history of RefreshStatus compares stored texts.
#include "platform/rtl/Exception.h"

#include <QString>

namespace tw {

RTL_DECLARE_EXCEPTION(EPasswordProtectionError, rtl::Exception);

// The key file: the setting "Project Password Key File" under
// \Software\Tarnwell\Security, else $XDG_CONFIG_HOME/Tarnwell/project-passwords.key.
QString ProjectPasswordKeyFile();
// Overrides the key file (tests, jobs); empty restores the setting.
void SetProjectPasswordKeyFile(const QString& path);

// "" for ""; otherwise the protected text ("TWP1:" + Base64).
QString ProtectProjectPassword(const QString& plain);
// The password of a stored text: the protected form, or the older plain
// Base64 form of the UTF-8 bytes. `legacy` tells which one it was.
QString UnprotectProjectPassword(const QString& stored, bool* legacy = nullptr);
bool IsProtectedPasswordText(const QString& stored);
// The older stored form (Base64 of the UTF-8 bytes, a CR LF after every 76 characters).
QString LegacyPasswordText(const QString& plain);
// Installs the protection for the upgrade of older project files.
void InstallProjectPasswordProtection();

} // namespace tw

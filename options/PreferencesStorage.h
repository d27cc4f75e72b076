#pragma once
// Reading and writing the preferences record: the preferences file (INI
// sections named by registry paths) and the registry under \Software\Tarnwell.
#include "app/Preferences.h"

#include <QString>

namespace tw {

// Resets all pages, then reads the current preferences file (ScrPreferencesFile)
// and the registry into the record.
void LoadPreferencesRec(TPreferencesRec& rec);
// Writes every group of the record (the save steps of the program-wide
// options included when `withOptions`).
void WritePreferencesRec(const TPreferencesRec& rec, bool withOptions = true);
// The program-wide options from the preferences file and the registry.
void ReadRegistryOptions();

// Secrets: the protected form of a password, and its reading, which also
// takes the older Base64 (share) and scramble (proxy) forms. A value that
// cannot be decrypted reads as "".
QString ProtectPreferencePassword(const QString& plain);
QString ReadSharePassword(const QString& stored, bool* legacy = nullptr);
QString ReadProxyPassword(const QString& stored, bool* legacy = nullptr);
// The older proxy scramble (read only; kept for tests of the upgrade).
QString LegacyProxyScramble(const QString& plain);
QString LegacyProxyUnscramble(const QString& stored);
// The passwords kept outside the logon store (the proxy's, those of job
// scripts): the protected form, and the clear text of either stored form.
inline QString EncodeStoredPassword(const QString& plain) { return ProtectPreferencePassword(plain); }
inline QString DecodeStoredPassword(const QString& stored) { return ReadProxyPassword(stored); }

// Colour text as stored in the registry ("clYellow", "$00BBGGRR").
QString PrefColorToText(std::int32_t color);
bool PrefTextToColor(const QString& text, std::int32_t& color);

} // namespace tw

#pragma once
// Pure helpers of the support desk window: absolute links in message HTML,
// the remaining time of a download, and the package versions of a folder source.
#include <QString>

#include <array>

namespace tw {

// Relative anchor and image links get the back-office address; anchors
// also open in a new window.
QString MakeLinksAbsolute(const QString& html, const QString& backOffice);
// "" when nothing is done yet; "N sec", "N min" or "Hh M".
QString FormatRemainingTime(qint64 elapsedMs, qint64 done, qint64 total);

// a*100000 + b*10000 + c*1000 + d, as shown and exchanged; throws for a
// missing or non-numeric part.
qint32 GetVersionNumber(const QString& a, const QString& b, const QString& c, const QString& d);
// The four parts, for ordering: the number above overlaps (5.12.0.0 = 6.2.0.0).
using TVersionParts = std::array<qint64, 4>;
bool ParseVersionParts(const QString& text, TVersionParts& parts);

// One decimal with the given separator; below 104858 bytes "0.1".
QString FormatPackageSizeMB(qint64 size, QChar decimalSeparator = u'.');

struct TPackageVersion {
    QString VersionText;
    qint32 VersionNumber = -1;
    TVersionParts Parts{};
    QString AgreementVersion;
};
// Usable: the package names the product, a version not older than the
// running one, and an agreement.
bool ReadPackageVersionInfo(const QString& packageFile, const QString& productId, const TVersionParts& running,
                            bool runningBeta, TPackageVersion& result);
// Highest version first.
bool ComparePackages(const TPackageVersion& a, const TPackageVersion& b);

} // namespace tw

#include <QStringList>
#include <functional>

namespace tw {

class IOSDPreferences;

// Writes the report into "<product> Exception Log yyyymmdd hhnnss.txt" in the
// folder Updates of the user data folder (appending), zips it beside it and
// returns the zip's name.
QString WriteExceptionLogFile(const QString& reportText, const QString& userDataFolder);
// Zips the temporary settings files of the preferences object (secrets are
// already left out of them) and deletes them; false without files.
bool ZipSettingsFiles(const QString& archiveFileName, IOSDPreferences* prefs);

// The main window's preferences dialog on a page ("epCheckUpdatesNews", "epInternetConnection").
using PreferencesPageOpener = std::function<void(const QString& page)>;
void SetPreferencesPageOpener(PreferencesPageOpener opener);
void OpenPreferencesPageByName(int ignored, const QString& pageName);

} // namespace tw

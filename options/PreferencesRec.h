#pragma once
// The preferences record's field table, defaults and page-wise reset.
#include "app/Preferences.h"

#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>

#include <functional>

namespace tw {

enum class TPrefFieldType { Bool, Int, Byte, Str };
enum class TPrefStore { None, File, Registry };

struct TPrefField {
    QString Name;
    TPrefFieldType Type;
    QString Page;   // page whose reset sets it; empty for none
    TPrefStore Store;
    QString Key;    // below \Software\Tarnwell; empty for the root
    QString Value;  // value name
    QString Default;
    bool Report;    // a field of ReportPrefRec
    void* (*Ref)(TPreferencesRec&);
};

// Every plain field in declaration order (report style first).
const QList<TPrefField>& PreferenceFields();
const TPrefField* FindPreferenceField(const QString& name);
// The page names the reset knows, in reset order.
const QStringList& PreferencePageNames();

// What the reset takes from the system; each part can be replaced (tests).
struct TPreferenceSystemSources {
    std::function<QString()> DefaultWebBrowser;   // program path, or empty
    std::function<QString()> HttpProxy;           // "host:port" or a URL, or empty
    std::function<QStringList()> InstalledFonts;  // family names in system order
    std::function<QLocale()> SystemLocale;
};
TPreferenceSystemSources& PreferenceSystemSources();
void ResetPreferenceSystemSources();

// Loads the highlighter colours of a scheme into the record: by default the
// editor colour schemes (HighlighterProcs) into CodeSynSQLSyn and the eight
// line colours; an empty hook leaves the colour fields as they are.
using TLoadHighlighterColorsHook = std::function<void(TPreferencesRec& rec, TShortCutSchema schema, bool defaults)>;
void SetLoadHighlighterColorsHook(TLoadHighlighterColorsHook hook);
void LoadHighlighterColors(TPreferencesRec& rec, TShortCutSchema schema, bool defaults);

// Browser code pages: number, description, web charset.
struct TCodePageInfo {
    int CodePage = 0;
    QString Description;
    QString WebCharset;
};
using TCodePageInfoList = QList<TCodePageInfo>;
const TCodePageInfoList& CodePageInfoList();
// The web charset of a code page: the last listed entry, else "windows-" + number.
QString WebCharsetOfCodePage(int codePage, const TCodePageInfoList& list);

// The 24 main-window tabs with a bottom information panel.
const QStringList& FeatureInfoPanelPageNames();

// Date and time pictures of the system (lower case, minutes as "nn").
QString NormalizeTimeFormat(const QString& format, QChar timeSeparator);

// Sets the fields and program-wide options of all pages, or of the page
// named exactly `pageName`, to their defaults; an unknown name changes nothing.
void ResetPreferencesRec(TPreferencesRec& rec, bool allPages, const QString& pageName);

// Field=Value text of a field; `found` tells whether the name is known.
// Secrets are never given in the clear unless `showSecrets`.
QString PreferenceFieldText(const TPreferencesRec& rec, const QString& name, bool* found = nullptr, bool showSecrets = false);
// Every field name PreferenceFieldText knows, in dump order.
QStringList PreferenceDumpNames();
bool IsSecretPreference(const QString& name);

} // namespace tw

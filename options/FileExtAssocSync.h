#pragma once
// Comparison of the two file-extension assignments (the options profile's and
// the preferences' own list) and the copy from one onto the other.
#include "plsql/tree/OptionRec.h"

#include <QString>

#include <functional>

namespace tw {

class TFileExtAssocSync {
public:
    enum TSyncFrom { asFromCAO, asFromPreferences };
    // Asks the confirmation; true for Yes. The default presents a message box.
    using TQuestion = std::function<bool(const QString& html)>;

    // "<li>KIND: .a &lt;&gt; .b</li>" per differing kind, Procedure to Trigger.
    static QString GetDifferentExts(const TOptionRec& options);
    static QString GetDifferentExts(const TOptionRec& options, const QList<QString>& prefsExts);
    // The profile's eight extensions into the preferences, saved.
    static void CopyToPrefs(const TOptionRec& options);
    // The preferences' eight extensions into the record, which is written to
    // the current profile path.
    static bool CopyToCAO(TOptionRec& options, QString* error = nullptr);
    // Compares, asks and copies in the given direction. True when copied.
    static bool Sync(TOptionRec& options, TSyncFrom from, const TQuestion& question = {});
    // The preferences' list (eExt%s.Text of the program-wide options).
    static QList<QString> PreferencesExts();
};

} // namespace tw

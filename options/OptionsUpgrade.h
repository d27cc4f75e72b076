#pragma once
// Once-only offers to move a profile to newer defaults: wrapped instead of
// stacked lists, Model 2 of the maintainability index and of the Halstead
// measures. Each offer is a notice with Yes / No and "Don't ask me again";
// its answer is kept as a marker under "\Software\Tarnwell\Preferences\Upgrades
// Done". The notices go through a presenter, so the decisions run headless.
#include "plsql/tree/OptionRec.h"

#include <QString>

namespace tw {

inline const QString kUpgradesDoneKey = QStringLiteral("\\Software\\Tarnwell\\Preferences\\Upgrades Done");
inline const QString kStackedToWrappedMarker = QStringLiteral("Stacked to Wrapped");
inline const QString kModel1ToModel2Marker = QStringLiteral("Model 1 to Model 2");
inline const QString kHalsteadModel1ToModel2Marker = QStringLiteral("Halstead Model 1 to Model 2");
// The window message the notices' first link posts (open the options dialog).
constexpr int kOpenCodeAnalyzerOptionsMessage = 1437;

enum class TNoticeAnswer { Yes, No, Close };

// One notice as the message box shows it; texts already in the current language.
struct TOptionsNotice {
    QString Caption;
    QString Html;
    QString YesCaption;
    QString NoCaption;
    QString CheckBoxCaption;
    QString Details;     // the expandable part: samples or explanations (HTML)
    QString DetailsHint; // empty for none
};

class IOptionsNoticePresenter {
public:
    virtual ~IOptionsNoticePresenter() = default;
    // `dontAskAgain` comes unchecked and carries the check box back.
    virtual TNoticeAnswer Ask(const TOptionsNotice& notice, bool& dontAskAgain) = 0;
};

// No user present: the notice is logged and closed (nothing changes, no marker).
class THeadlessNoticePresenter : public IOptionsNoticePresenter {
public:
    TNoticeAnswer Ask(const TOptionsNotice& notice, bool& dontAskAgain) override;
};

// Through the program's custom message box (first button Yes, second No).
class TMessageBoxNoticePresenter : public IOptionsNoticePresenter {
public:
    TNoticeAnswer Ask(const TOptionsNotice& notice, bool& dontAskAgain) override;
};

// The presenter the upgrades use; nullptr restores the headless one. Not owned.
void SetOptionsNoticePresenter(IOptionsNoticePresenter* presenter);
IOptionsNoticePresenter& OptionsNoticePresenter();

// Markers: Booleans under kUpgradesDoneKey of HKEY_CURRENT_USER, missing = false.
bool UpgradeMarkerSet(const QString& marker);
void WriteUpgradeMarker(const QString& marker, bool value);

// Runs the offers on the record and writes the profile to `fileName` after
// each accepted change. `productTitle` empty: the product's name.
void UpgradeOptionDefaults(const QString& fileName, TOptionRec& options, const QString& productTitle = {});
void UpgradeOptionDefaults(const QString& fileName);

// The model notice: nothing (false) when the first marker is set; the second
// item joins when a second marker is given and not set. True for Yes; the
// markers used are written with the check box on Yes and No.
bool AskModelUpgrade(const QString& firstMarker, const QString& secondMarker, const QString& firstItem,
                     const QString& secondItem, const QString& firstExplanation, const QString& secondExplanation,
                     const QString& productTitle);

// The two explanations of the model notice (HTML, English).
QString MaintainabilityModelExplanation();
QString HalsteadModelExplanation(const QString& productTitle);

} // namespace tw

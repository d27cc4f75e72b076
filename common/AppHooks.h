#pragma once
// Seams between the shared procedures and the application services. The
// application object installs them at start-up; until then (and in tests and
// unattended tools) the defaults are headless: log lines go to standard error
// and every message box is answered with its safe button without blocking.
// The third hook, the UI language index, is setLanguageIndexHook in LangText.h.
#include "common/LangText.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace tw {

// Log levels travel as the ordinals of the debug log's TLogLevel (declared
// with the debug log in app/): 1 error, 2 warning, 3 info, 4 debug, 5 trace.
namespace loglevel {
constexpr int Error = 1;
constexpr int Warning = 2;
constexpr int Info = 3;
constexpr int Debug = 4;
constexpr int Trace = 5;
} // namespace loglevel

// Where WriteAppLog and the headless message presenter write their lines.
class IAppLogSink {
public:
    virtual ~IAppLogSink() = default;
    virtual void log(const QString& text, int level) = 0;
    // True when the sink stamps the application version into its entries
    // itself (WriteAppLog then writes no "Version: " line).
    virtual bool addsAppVersion() const { return false; }
};

// nullptr restores the default sink (standard error). The sink is not owned.
void setAppLogSink(IAppLogSink* sink);
IAppLogSink& appLogSink();

// ---- message boxes -------------------------------------------------------

enum TMsgDlgType : int { mtWarning = 0, mtError = 1, mtInformation = 2, mtConfirmation = 3, mtCustom = 4 };

// Button kinds; a button set has bit `kind` set for each requested button.
enum TMsgDlgBtn : int {
    mbYes = 0, mbNo, mbOK, mbCancel, mbAbort, mbRetry, mbIgnore, mbAll, mbNoToAll, mbYesToAll, mbHelp, mbClose
};
using TMsgDlgButtons = quint16;
constexpr TMsgDlgButtons btnSet(TMsgDlgBtn b) { return static_cast<TMsgDlgButtons>(1u << b); }
constexpr TMsgDlgButtons mbOKOnly = btnSet(mbOK);
constexpr TMsgDlgButtons mbYesNo = btnSet(mbYes) | btnSet(mbNo);
constexpr TMsgDlgButtons mbYesNoCancel = mbYesNo | btnSet(mbCancel);
constexpr TMsgDlgButtons mbOKCancel = btnSet(mbOK) | btnSet(mbCancel);
constexpr TMsgDlgButtons mbCancelRetry = btnSet(mbCancel) | btnSet(mbRetry);
constexpr TMsgDlgButtons mbAbortRetryIgnore = btnSet(mbAbort) | btnSet(mbRetry) | btnSet(mbIgnore);
constexpr TMsgDlgButtons mbYesNoCancelAll = mbYesNoCancel | btnSet(mbNoToAll) | btnSet(mbYesToAll);

// Modal results, numbered as the platform numbers them.
enum TModalResult : int {
    mrNone = 0, mrOk = 1, mrCancel = 2, mrAbort = 3, mrRetry = 4, mrIgnore = 5, mrYes = 6, mrNo = 7,
    mrClose = 8, mrHelp = 9, mrTryAgain = 10, mrContinue = 11, mrAll = 12, mrNoToAll = 13, mrYesToAll = 14
};
// The modal result the button of that kind returns (Help returns 0: it does not close).
int ModalResultOfButton(TMsgDlgBtn kind);
// Bilingual caption of a standard button ("&Yes/Да/" ...).
QString ButtonCaptionLiteral(TMsgDlgBtn kind);
// Bilingual title of a dialog type ("Warning/Внимание/" ...); empty for mtCustom.
QString DialogTitleLiteral(TMsgDlgType type);

// Called when the user clicks a link in an HTML message; gets the link target.
using TMsgLinkRoutine = std::function<void(const QString& target)>;

// Everything a message box can be asked to show. Standard boxes have an empty
// customCaptions list; the custom box shows customCaptions on the buttons of
// kinds 0, 1, 2 ... (so they return 6, 7, 1, 2, 3 ...).
struct MessageBoxRequest {
    QString text;
    TMsgDlgType type = mtInformation;
    TMsgDlgButtons buttons = mbOKOnly;
    int helpContext = 0;
    QString caption;
    TMsgLinkRoutine link;
    int delaySeconds = 0;
    // Check box under the message; `checked` is in/out.
    bool showCheckBox = false;
    bool checked = false;
    QString checkBoxCaption;
    int left = -1;
    int top = -1;
    QString helpFile;
    // Custom box only.
    QStringList customCaptions;
    int escapeIndex = -1;
    int defaultIndex = -1;
    bool autoSizeButtons = false;
    QString details1;
    QString details2;
    QString detailsHint;
    bool locked = false;
};

// Shows a box and returns its modal result. The UI library installs one that
// shows real windows; the default is the headless presenter below.
class IMessagePresenter {
public:
    virtual ~IMessagePresenter() = default;
    virtual int present(MessageBoxRequest& request) = 0;
};

// Never blocks: writes the box to the log sink and answers the safe button
// (Cancel, else No, else OK, else the other harmless kinds); a custom box
// answers its Escape button. The check state is left as it came.
class HeadlessMessagePresenter : public IMessagePresenter {
public:
    int present(MessageBoxRequest& request) override;
    static int safeResult(const MessageBoxRequest& request);
};

// nullptr restores the headless presenter. The presenter is not owned.
void setMessagePresenter(IMessagePresenter* presenter);
IMessagePresenter& messagePresenter();

// ---- preferences the display formats read --------------------------------

// The user's date and time display formats of the preferences; installed by
// the settings facade. Default: "dd.mm.yyyy" and "hh:nn:ss".
struct DisplayFormats {
    QString date;
    QString time;
};
using DisplayFormatsFn = DisplayFormats (*)();
void setDisplayFormatsHook(DisplayFormatsFn fn);
DisplayFormats currentDisplayFormats();

} // namespace tw

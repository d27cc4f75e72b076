#pragma once
// The display-free part of the program's message box: the buttons with their
// captions, results and roles, the plain-to-HTML conversion, the copy text,
// link handling, the details titles and the balanced size search over an
// injected measurer. The window itself (ui/dialogs) and twtool share it.
#include "common/AppHooks.h"

#include <QList>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>

namespace tw::ui {

// The Windows rounding product: a * b / c, rounded to the nearest integer.
int MulDiv(int a, int b, int c);

// ---- buttons ---------------------------------------------------------------

struct MsgButtonSpec {
    TMsgDlgBtn kind = mbOK;
    QString name;    // "Yes", "NoToAll" ...
    QString caption; // language-selected, with its "&"
    int result = mrNone;
};

QString ButtonComponentName(TMsgDlgBtn kind);
// The requested kinds in kind order (bits 12 to 15 ignored). With custom
// captions, caption i goes on the button of kind i.
QList<MsgButtonSpec> MessageButtons(TMsgDlgButtons buttons, const QStringList& customCaptions = {});

// The kinds that carry the default and the Escape role; -1 for none.
struct MsgRoles {
    int defaultKind = -1;
    int escapeKind = -1;
};
// OK, else Yes, else Retry is the default; Cancel, else No, else OK presses on
// Escape; a role whose kind is not in the set falls on no button.
MsgRoles StandardRoles(TMsgDlgButtons buttons);
// Custom captions: the third (or with one or two the first) is the default,
// Escape the fourth (with two or three the second, with one none); indexes of
// 0 or more given by the caller win.
MsgRoles CustomRoles(int captionCount, int defaultIndex, int escapeIndex);
// What the box answers when the given kind is pressed; Help does not close (-1).
int PressResult(TMsgDlgBtn kind);

// Window title by dialog type; mtCustom gives the application title.
QString MessageBoxTitle(TMsgDlgType type, const QString& applicationTitle);
// The default check box caption, language-selected.
QString DefaultCheckBoxCaption();

// ---- text ------------------------------------------------------------------

// True when the first six characters are "<html>" in any case.
bool IsHtmlMessage(const QString& text);
// Each line "<p>" + escaped + "</p>", an empty line "<br>", "<html>" in front
// when there is a line; an empty text gives an empty text.
QString PlainMessageToHtml(const QString& text);
// The label caption: an HTML message unchanged, any other text converted.
QString MessageLabelCaption(const QString& text);
// An HTML message with its arguments (%1, %2 ...) escaped, so that names from
// outside (files, jobs, paths) cannot change the markup.
QString FormatHtmlMessage(const QString& format, const QStringList& args);

// Lines of 27 hyphens around caption, label caption and the button captions
// (each followed by three blanks, "&" removed); every line ends in CR LF.
QString MessageCopyText(const QString& windowCaption, const QString& labelCaption,
                        const QStringList& buttonCaptions);

// ---- links -----------------------------------------------------------------

enum class MsgLinkKind { None, ExpandCollapse, PostMessage, WebLink };
struct MsgLinkAction {
    MsgLinkKind kind = MsgLinkKind::None;
    int messageId = 0;
};
// The window messages a "msg N" link may post to the main window.
const QList<int>& MessageLinkIds();
// "ExpandCollapse"; "msg N" with N a decimal number of MessageLinkIds(); a
// target beginning with one of the web prefixes (case-sensitive); else None.
MsgLinkAction ClassifyMessageLink(const QString& target, const QStringList& webPrefixes);
// In the first <a href="ExpandCollapse" ...> the value of "expanded" (or
// "collapsed") replaces the link's text; the caption unchanged without it.
QString SwitchExpandCollapseCaption(const QString& caption, bool expanded);
bool HasExpandCollapseLink(const QString& caption);
// Removes the first "<title>...</title>" element (the title before the first
// closing tag) from the text and returns the title; empty when there is none.
QString TakeDetailsTitle(QString& text);

// ---- layout ----------------------------------------------------------------

// Dialog units of the box from the average character width and height.
struct MsgLayoutUnits {
    int cx = 0;
    int cy = 0;
    int hMargin() const { return MulDiv(8, cx, 4); }
    int vMargin() const { return MulDiv(8, cy, 8); }
    int hSpacing() const { return MulDiv(10, cx, 4); }
    int vSpacing() const { return MulDiv(10, cy, 8); }
    int buttonWidth() const { return MulDiv(50, cx, 4); }
    int buttonHeight() const { return MulDiv(14, cy, 8); }
    int buttonSpacing() const { return MulDiv(4, cx, 4); }
};
// The text of 52 letters whose extent gives cx (width / 52) and cy.
QString AverageCharSample();

// The process-wide width of each button kind's caption (its single-line
// extent plus 8), measured the first time the kind is laid out.
class ButtonWidthCache {
public:
    static int width(TMsgDlgBtn kind, const std::function<int(const QString&)>& measure, const QString& caption);
    static int peek(TMsgDlgBtn kind);
    static void resetForTests();
};

class IMessageMeasurer {
public:
    virtual ~IMessageMeasurer() = default;
    // An HTML caption laid out with word wrap at the width limit.
    virtual QSize measureHtml(const QString& html, int widthLimit) = 0;
    // Plain text word-wrapped inside the area.
    virtual QSize measurePlain(const QString& text, const QSize& area) = 0;
};

struct MsgSizeInput {
    QString message;          // as given: HTML or plain
    bool hasIcon = false;
    bool showCheckBox = false;
    QString checkBoxCaption;
    int checkBoxHeight = 0;
    int buttonCount = 0;
    int buttonWidth = 0;
    MsgLayoutUnits units;
    QRect workArea;
};

struct MsgSizeResult {
    QSize client;
    int textWidth = 0;      // the message column before the icon is added
    int textHeight = 0;     // as measured
    int textBlockHeight = 0; // raised to 32 with an icon
    int textOffset = 0;
    int buttonGroupWidth = 0;
    int passes = 0;
    QList<int> percentages; // the percentage of each pass
    QList<double> factors;  // the factor each pass's target used
};

MsgSizeResult RunMessageSizeSearch(const MsgSizeInput& input, IMessageMeasurer& measurer);

} // namespace tw::ui

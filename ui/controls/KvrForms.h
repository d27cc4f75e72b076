#pragma once
// Form placement, the owner kind of a control, enabling child controls, the
// program icon and clipping helpers of the program's controls.
#include <QIcon>
#include <QPoint>
#include <QRect>
#include <QString>

#include <functional>

class QPainter;
class QWidget;

namespace tw::ui::KvrAux {

// Dynamic properties that mark the program's own control kinds: a windowed
// control that looks after its own children, a painted control that is not
// enabled from outside, and a widget that stands for a frame.
inline constexpr const char* KvrWinControlProperty = "kvrWinControl";
inline constexpr const char* KvrGraphicControlProperty = "kvrGraphicControl";
inline constexpr const char* KvrFrameProperty = "kvrFrame";

// Sets Enabled of the direct children and counts them; with ARecursive also
// of the children's children, except below a control marked kvrWinControl.
// Children marked kvrGraphicControl are left alone and not counted; Qt's own
// inner widgets (object names beginning "qt_") are not counted, their children are.
int EnableChildControls(QWidget* AControl, bool AEnabled, bool ARecursive);

// Clears the rectangle from the painter's clip region; false when the painter
// is not active.
bool ExcludeRegion(QPainter& ADC, const QRect& ARect);
// Excludes the rectangle, runs the procedure and then removes all clipping,
// also when the procedure throws (clipping set before is lost as well).
void ExcludeRegion(QPainter& ADC, const QRect& ARect, const std::function<void()>& AProc);

// A mouse position in the parent's coordinates moved into the client's, each
// coordinate kept as a 16-bit value.
QPoint TranslateForeignMouseMsg(const QWidget* Client, const QPoint& Pos);

} // namespace tw::ui::KvrAux

namespace tw::ui::KvrAux::Icons {

// "MAINICON" (.png, .svg or .ico) below the resource root, ":" (the program's
// own resources) when empty; else the style's standard application icon.
QIcon LoadMainIcon(const QString& ResourceRoot = QString());

} // namespace tw::ui::KvrAux::Icons

namespace tw::ui::KvrAux::Forms {

enum class FormKind { Unknown, MainForm, SecondaryForm, StandaloneForm, Frame };

// The application's main form (none at first) and the forms the application
// owns: every top-level form is the application's unless made standalone.
void SetMainForm(QWidget* form);
QWidget* MainForm();
void SetStandalone(QWidget* form, bool standalone = true);

// By the control's owner: the nearest enclosing frame (a widget marked
// kvrFrame) or form (a window). A form with a parent widget has an owner
// other than the application and gives Unknown.
FormKind GetOwnerFormKind(const QWidget* AControl);

// The bounding rectangle of all screens.
QRect DesktopRect();
// Centres the form on the desktop unless Always is false and both its top-left
// and bottom-right corners lie inside (the right and bottom edges count as outside).
void ShowOnWorkArea(QWidget* AForm, bool Always);
void ShowOnWorkArea(QWidget* AForm, bool Always, const QRect& Desktop);

} // namespace tw::ui::KvrAux::Forms

#pragma once
// The check-box, radio-button and frame elements of the program's controls,
// drawn with QStyle primitives.
#include <QColor>
#include <QRect>
#include <QStyle>

class QPainter;
class QWidget;

namespace tw::ui {

enum class KvrElementStyle {
    RadioButtonUncheckedDisabled, RadioButtonUncheckedHot, RadioButtonUnchecked,
    RadioButtonCheckedDisabled, RadioButtonCheckedHot, RadioButtonChecked,
    CheckBoxUncheckedDisabled, CheckBoxUncheckedHot, CheckBoxUnchecked,
    CheckBoxCheckedDisabled, CheckBoxCheckedHot, CheckBoxChecked,
    CheckBoxGrayedDisabled, CheckBoxGrayedHot, CheckBoxGrayed,
    GroupBoxFrame, ProgressBarHFrame, ProgressBarVFrame
};

// The primitive and state that draw one element.
struct TElementDetails {
    QStyle::PrimitiveElement primitive;
    QStyle::State state;
    bool operator==(const TElementDetails&) const = default;
};

struct ThemedElements {
    // Throws rtl::Exception for the grayed check-box states.
    static TElementDetails GetItems(KvrElementStyle Element);
    // ClipR, when given, is left unpainted.
    static bool Draw(KvrElementStyle Element, QPainter& Canvas, const QRect& R, const QRect* ClipR = nullptr,
                     const QWidget* widget = nullptr);
};

struct NonThemedElements {
    // The classic frame-control flags; throws rtl::Exception for grayed states and frames.
    static unsigned GetItems(KvrElementStyle Element);
    static bool Draw(KvrElementStyle Element, QPainter& Canvas, const QRect& R, const QRect* ClipR = nullptr,
                     const QWidget* widget = nullptr);
};

// The channel-wise average of two colours, rounded down.
QColor AverageColor(const QColor& a, const QColor& b);
// State 0 checked, 1 unchecked, 2 checked and disabled, 3 unchecked and disabled.
void DrawCheckBoxState(QPainter& Canvas, const QRect& R, int State, const QWidget* widget = nullptr);

} // namespace tw::ui

#include "ui/controls/KvrStyles.h"
#include "common/ReportPieces.h"

#include "platform/rtl/Exception.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>
#include <QStyleOption>
#include <QWidget>

namespace tw::ui {

namespace {

using E = KvrElementStyle;

TElementDetails button(QStyle::PrimitiveElement pe, bool checked, bool disabled, bool hot)
{
    QStyle::State s = checked ? QStyle::State_On : QStyle::State_Off;
    if (!disabled)
        s |= QStyle::State_Enabled;
    if (hot)
        s |= QStyle::State_MouseOver;
    return {pe, s};
}

bool drawDetails(const TElementDetails& d, QPainter& p, const QRect& R, const QRect* ClipR, const QWidget* w)
{
    QStyle* style = w ? w->style() : QApplication::style();
    if (!style)
        return false;
    p.save();
    if (ClipR) {
        QPainterPath path;
        path.addRect(p.window());
        QPainterPath hole;
        hole.addRect(*ClipR);
        p.setClipPath(path.subtracted(hole));
    }
    if (d.primitive == QStyle::PE_FrameGroupBox) {
        QStyleOptionFrame opt;
        opt.rect = R;
        opt.state = d.state;
        opt.lineWidth = 1;
        style->drawPrimitive(d.primitive, &opt, &p, w);
    } else {
        QStyleOptionButton opt;
        opt.rect = R;
        opt.state = d.state;
        style->drawPrimitive(d.primitive, &opt, &p, w);
    }
    p.restore();
    return true;
}

} // namespace

TElementDetails ThemedElements::GetItems(KvrElementStyle Element)
{
    const auto radio = QStyle::PE_IndicatorRadioButton;
    const auto check = QStyle::PE_IndicatorCheckBox;
    switch (Element) {
    case E::RadioButtonUncheckedDisabled: return button(radio, false, true, false);
    case E::RadioButtonUncheckedHot: return button(radio, false, false, true);
    case E::RadioButtonUnchecked: return button(radio, false, false, false);
    case E::RadioButtonCheckedDisabled: return button(radio, true, true, false);
    case E::RadioButtonCheckedHot: return button(radio, true, false, true);
    case E::RadioButtonChecked: return button(radio, true, false, false);
    case E::CheckBoxUncheckedDisabled: return button(check, false, true, false);
    case E::CheckBoxUncheckedHot: return button(check, false, false, true);
    case E::CheckBoxUnchecked: return button(check, false, false, false);
    case E::CheckBoxCheckedDisabled: return button(check, true, true, false);
    case E::CheckBoxCheckedHot: return button(check, true, false, true);
    case E::CheckBoxChecked: return button(check, true, false, false);
    case E::GroupBoxFrame: return {QStyle::PE_FrameGroupBox, QStyle::State_Enabled};
    case E::ProgressBarHFrame: return {QStyle::PE_Frame, QStyle::State_Enabled | QStyle::State_Horizontal};
    case E::ProgressBarVFrame: return {QStyle::PE_Frame, QStyle::State_Enabled};
    default: break;
    }
    throw rtl::Exception(QStringLiteral("ThemedElements.GetItems: Such KvrElementStyle is not implemented!"));
}

bool ThemedElements::Draw(KvrElementStyle Element, QPainter& Canvas, const QRect& R, const QRect* ClipR,
                          const QWidget* widget)
{
    return drawDetails(GetItems(Element), Canvas, R, ClipR, widget);
}

unsigned NonThemedElements::GetItems(KvrElementStyle Element)
{
    switch (Element) {
    case E::RadioButtonUncheckedDisabled: return 0x104;
    case E::RadioButtonUncheckedHot:
    case E::RadioButtonUnchecked: return 0x4;
    case E::RadioButtonCheckedDisabled: return 0x504;
    case E::RadioButtonCheckedHot:
    case E::RadioButtonChecked: return 0x404;
    case E::CheckBoxUncheckedDisabled: return 0x100;
    case E::CheckBoxUncheckedHot:
    case E::CheckBoxUnchecked: return 0;
    case E::CheckBoxCheckedDisabled: return 0x500;
    case E::CheckBoxCheckedHot:
    case E::CheckBoxChecked: return 0x400;
    default: break;
    }
    throw rtl::Exception(QStringLiteral("NonThemedElements.GetItems: Such KvrElementStyle is not implemented!"));
}

bool NonThemedElements::Draw(KvrElementStyle Element, QPainter& Canvas, const QRect& R, const QRect* ClipR,
                             const QWidget* widget)
{
    const unsigned flags = GetItems(Element);
    const bool radio = flags & 0x4;
    return drawDetails(button(radio ? QStyle::PE_IndicatorRadioButton : QStyle::PE_IndicatorCheckBox, flags & 0x400,
                              flags & 0x100, false),
                       Canvas, R, ClipR, widget);
}

QColor AverageColor(const QColor& a, const QColor& b)
{
    const tw::TColor c =
        tw::AverageColor(tw::RGBColor(a.red(), a.green(), a.blue()), tw::RGBColor(b.red(), b.green(), b.blue()));
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

void DrawCheckBoxState(QPainter& Canvas, const QRect& R, int State, const QWidget* widget)
{
    static const E map[] = {E::CheckBoxChecked, E::CheckBoxUnchecked, E::CheckBoxCheckedDisabled,
                            E::CheckBoxUncheckedDisabled};
    if (State < 0 || State > 3)
        return;
    ThemedElements::Draw(map[State], Canvas, R, nullptr, widget);
}

} // namespace tw::ui

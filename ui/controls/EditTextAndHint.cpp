#include "ui/controls/EditTextAndHint.h"

#include "ui/controls/HtmlLabelRenderer.h"
#include "ui/text/KvrShrink.h"

#include <QLineEdit>
#include <QVariant>

namespace tw::ui {

void SetEditTextAndHint(QLineEdit* AEdit, const QString& AText, int AWidth, bool AIgnoreFocus)
{
    if (!AEdit)
        return;
    const TFontTextMeasurer measurer(AEdit->font());
    const int width = AWidth != 0 ? AWidth : AEdit->width();
    AEdit->setProperty("hint", AText);
    QString shown = AText;
    if (AIgnoreFocus || !AEdit->hasFocus()) {
        if (measurer.width(AText) > width - 2)
            shown = TKvrShrink::TextToWidth(AText, measurer, width - 2);
    }
    AEdit->setText(shown);
    const bool showHint = shown != AText;
    AEdit->setProperty("ShowHint", showHint);
    AEdit->setToolTip(showHint ? AText : QString());
}

bool EditShowsHint(const QLineEdit* AEdit) { return AEdit && AEdit->property("ShowHint").toBool(); }

} // namespace tw::ui

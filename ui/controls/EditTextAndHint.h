#pragma once
#include <QString>

class QLineEdit;

namespace tw::ui {

// Shows a text in an edit, shortened to the width unless the edit has the
// focus; the full text becomes the hint (tool tip), shown only when the
// visible text differs. width 0 means the edit's own width.
void SetEditTextAndHint(QLineEdit* AEdit, const QString& AText, int AWidth = 0, bool AIgnoreFocus = false);

// Whether the hint is shown ("ShowHint"), as the last call left it.
bool EditShowsHint(const QLineEdit* AEdit);

} // namespace tw::ui

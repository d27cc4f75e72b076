#pragma once
// The main window's "Import into Current Script...": the program's open-file
// dialog over the exchange of ui/wizard/forms/ImportIntoScript.h.
#include "ui/wizard/forms/ImportIntoScript.h"

class QWidget;

namespace tw {

// The host's dialog is ignored: the file dialog is owned by `owner`.
bool ImportFileIntoScript(QWidget* owner, TImportIntoScriptHost host);

} // namespace tw

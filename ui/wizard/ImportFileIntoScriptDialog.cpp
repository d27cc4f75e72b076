#include "ui/wizard/ImportFileIntoScriptDialog.h"

#include "ui/controls/KvrDialogs.h"

namespace tw {

bool ImportFileIntoScript(QWidget* owner, TImportIntoScriptHost host)
{
    ui::TQtFileOpenDialog dialog(owner);
    host.Dialog = &dialog;
    return ImportFileIntoScript(host);
}

} // namespace tw

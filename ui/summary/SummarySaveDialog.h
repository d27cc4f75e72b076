#pragma once
// The dashboard's export save dialog over QFileDialog.
#include "ui/summary/SummaryExportActions.h"

class QWidget;

namespace tw::ui {

// "CSV files (*.csv)|*.CSV" becomes the dialog's name filter; the default
// suffix, proposed name and folder are set; the overwrite question is the dialog's.
TSaveDialogRunner SummarySaveDialog(QWidget* AParent);

} // namespace tw::ui

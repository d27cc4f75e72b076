#include "ui/summary/SummarySaveDialog.h"

#include <QDir>
#include <QFileDialog>

namespace tw::ui {

TSaveDialogRunner SummarySaveDialog(QWidget* AParent)
{
    return [AParent](TSaveDialogRequest& r) {
        QFileDialog d(AParent);
        d.setAcceptMode(QFileDialog::AcceptSave);
        const QStringList parts = r.Filter.split(QLatin1Char('|'));
        QString filter = parts.value(0);
        if (!filter.contains(QLatin1Char('(')) && parts.size() > 1)
            filter += QStringLiteral(" (") + parts[1] + QLatin1Char(')');
        d.setNameFilter(filter);
        d.setDefaultSuffix(QString(r.DefaultExt).remove(0, r.DefaultExt.startsWith(QLatin1Char('.')) ? 1 : 0));
        if (!r.InitialDir.isEmpty())
            d.setDirectory(r.InitialDir);
        d.selectFile(r.FileName);
        if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty())
            return false;
        r.Chosen = d.selectedFiles().first();
        return true;
    };
}

} // namespace tw::ui

#include "ui/startup/FolderFileList.h"

#include <QApplication>
#include <QDir>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QLocale>
#include <QMimeDatabase>
#include <QRegularExpression>
#include <QStyle>
#include <QTreeWidget>

namespace tw::ui {

namespace {

QString timeText(const QDateTime& t)
{
    if (!t.isValid())
        return {};
    const QDateTime local = t.toLocalTime();
    return QLocale().toString(local.date(), QLocale::ShortFormat) + QStringLiteral("  ") +
           local.time().toString(QStringLiteral("hh:mm"));
}

QString attributes(const QFileInfo& fi)
{
    QString a;
    if (fi.isDir())
        a += QLatin1Char('D');
    a += QLatin1Char('A');
    if (!fi.isWritable())
        a += QLatin1Char('R');
    if (fi.fileName().startsWith(QLatin1Char('.')))
        a += QLatin1Char('H');
    return a;
}

} // namespace

void AssignSystemImageLists(QTreeWidget* list)
{
    if (!list)
        return;
    const int small = list->style()->pixelMetric(QStyle::PM_SmallIconSize);
    list->setIconSize(QSize(small, small));
}

void FillFolderListView(QTreeWidget* list, const QString& folder, const QString& mask, bool subFolders,
                        bool displayNames)
{
    QFileIconProvider icons;
    QMimeDatabase mime;
    const QIcon folderIcon = icons.icon(QFileIconProvider::Folder);
    const QString folderType = mime.mimeTypeForName(QStringLiteral("inode/directory")).comment();
    AssignSystemImageLists(list);
    list->setUpdatesEnabled(false);
    const QVariant viewStyle = list->property("ViewStyle");
    list->clear();
    list->setProperty("ViewStyle", QStringLiteral("icon"));
    list->setColumnCount(8);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QRegularExpression rx = mask.isEmpty() ? QRegularExpression()
                                                 : QRegularExpression(QRegularExpression::wildcardToRegularExpression(mask),
                                                                      QRegularExpression::CaseInsensitiveOption);
    try {
        const QFileInfoList entries =
            QDir(folder).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        for (const QFileInfo& fi : entries) {
            if (!mask.isEmpty() && !rx.match(fi.fileName()).hasMatch())
                continue;
            if (fi.isDir() && !subFolders)
                continue;
            auto* row = new QTreeWidgetItem(list);
            if (fi.isDir()) {
                row->setIcon(0, folderIcon);
                row->setText(0, fi.fileName());
                row->setText(2, folderType);
            } else {
                row->setIcon(0, icons.icon(fi));
                // The desktop shows a file by its name: both captions agree.
                row->setText(0, fi.fileName());
                row->setText(1, QString::asprintf("%10lld", static_cast<long long>(fi.size())));
                row->setTextAlignment(1, Qt::AlignRight);
                row->setText(2, mime.mimeTypeForFile(fi).comment());
            }
            row->setText(3, timeText(fi.lastModified()));
            row->setText(4, timeText(fi.birthTime().isValid() ? fi.birthTime() : fi.metadataChangeTime()));
            row->setText(5, attributes(fi));
            row->setText(6, fi.fileName());
            row->setText(7, QDir(folder).filePath(fi.fileName()));
            QCoreApplication::processEvents();
        }
    } catch (...) {
    }
    list->sortItems(0, Qt::AscendingOrder);
    list->setProperty("ViewStyle", viewStyle);
    list->setUpdatesEnabled(true);
    QApplication::restoreOverrideCursor();
}

} // namespace tw::ui

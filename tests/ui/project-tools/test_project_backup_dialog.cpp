// The backup dialog over its model: captions and arrangement by mode, the
// password marks, the main button's enabling, and a picture of each mode.
#include "ui/project-tools/ProjectBackupDialog.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace tw;
using namespace tw::ui;

namespace {

QString pngFolder()
{
    const QString png = QDir::currentPath() + QStringLiteral("/ui_project_tools_png");
    QDir().mkpath(png);
    return png;
}

TEST(ProjectBackupDialog, CreateModeMarksAndButton)
{
    TBackupHost host;
    host.RecentProjects = {QStringLiteral("/home/u/Projects/demo.tpj"), QStringLiteral("/srv/other/big.tpj")};
    host.MainWindowProject = QStringLiteral("/srv/other/big.tpj");
    TFProjectBackup w(bmCreate, host);
    w.show();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Create Project Backup"));
    EXPECT_EQ(w.bExport->text(), QStringLiteral("Back Up"));
    EXPECT_FALSE(w.rbExportNewProject->isVisible());
    EXPECT_TRUE(w.rbExportRecentProject->isChecked());
    EXPECT_EQ(w.cbRecentProjects->currentText(), QStringLiteral("/srv/other/big.tpj"));
    EXPECT_TRUE(w.eBackupFileName->text().startsWith(QStringLiteral("big_")));
    EXPECT_TRUE(w.eBackupFileName->text().endsWith(QStringLiteral(".tbk")));
    w.eBackupFolderName->setText(QStringLiteral("/tmp/backups/"));
    EXPECT_TRUE(w.bExport->isEnabled());
    w.eBackupFileName->clear();
    EXPECT_FALSE(w.bExport->isEnabled());
    w.eBackupFileName->setText(QStringLiteral("big.tbk"));

    w.gbPassword->setChecked(true);
    QTest::keyClicks(w.eEnterPassword, QStringLiteral("Abc-123456"));
    EXPECT_TRUE(w.imEnterPassword->isVisibleTo(&w));
    EXPECT_FALSE(w.imRetypePassword->isVisibleTo(&w));
    QTest::keyClicks(w.eRetypePassword, QStringLiteral("Abc-123456"));
    EXPECT_TRUE(w.imRetypePassword->isVisibleTo(&w));
    w.cbDisplayPassword->setChecked(true);
    EXPECT_EQ(w.eEnterPassword->echoMode(), QLineEdit::Normal);
    w.grab().save(pngFolder() + QStringLiteral("/project_backup_create.png"));
}

TEST(ProjectBackupDialog, RestoreModeWaitsForABackup)
{
    TFProjectBackup w(bmRestore, {});
    w.show();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Restore Project from Project Backup"));
    EXPECT_EQ(w.bExport->text(), QStringLiteral("Restore"));
    EXPECT_FALSE(w.cbSendMailAfterCreation->isVisible());
    EXPECT_TRUE(w.rbExportNewProject->isVisible());
    EXPECT_FALSE(w.gbPassword->isCheckable());
    EXPECT_FALSE(w.eEnterPassword->isEnabled());
    EXPECT_FALSE(w.cbCRUDs->isEnabled());
    EXPECT_FALSE(w.cbCRUDs->isChecked());
    EXPECT_TRUE(w.eBackupFileName->isReadOnly());
    EXPECT_FALSE(w.rbExportRecentProject->isEnabled());
    EXPECT_FALSE(w.bExport->isEnabled());
    w.grab().save(pngFolder() + QStringLiteral("/project_backup_restore.png"));
}

} // namespace

#include "OracleUiFixture.h"

#include "ui/controls/KvrEdits.h"
#include "ui/controls/ListViewSortProcs.h"
#include "ui/oracle/ConnectForm.h"
#include "ui/oracle/ConnectionOptionsForm.h"
#include "ui/oracle/SQLPlusConsole.h"
#include "oracle/sqlplus/SQLPlusService.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QSpinBox>
#include <QToolButton>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>

using namespace tw;
using namespace tw::ui;
using namespace oratest;

namespace {

void typeInto(QLineEdit* e, const QString& text)
{
    e->setFocus();
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Delete);
    QTest::keyClicks(e, text);
}

} // namespace

TEST(ConnectFormWindow, PanelListAndPicture)
{
    Env env;
    env.entry(0, "SCOTT", "DB1", {{"Password2", EncryptStoredPassword(ScramblePassword("tiger"))}, {"SavePassword", "-1"}},
              "2026121610000000000");
    env.entry(1, "HR", "DB2", {{"DBType", "Production"}, {"AutoLogin", "*"}}, "2026121609000000000");
    env.entry(2, "DIRECT", "h:1521/SN/ORCL",
              {{"ConnectionType", "1"}, {"HostName", "h"}, {"Port", "1521"}, {"SID", "1"}, {"ServiceName", "ORCL"},
               {"DBType", "Test"}},
              "2026121608000000000");
    TConnectForm form(env.dm);
    form.show();
    QApplication::processEvents();
    EXPECT_EQ(form.windowTitle(), "Oracle Database Connection");
    EXPECT_EQ(form.eltLastConnections->topLevelItemCount(), 3);
    EXPECT_EQ(form.Header->visualIndex(lsAuto), 0); // the Auto section comes first
    EXPECT_EQ(form.eLogonUsername->text(), "SCOTT");
    EXPECT_EQ(form.eLogonPassword->text(), "tiger");
    EXPECT_TRUE(form.eLogonPassword->Checked());
    EXPECT_TRUE(form.btn_Connect->isEnabled());
    grab(&form, "connect_form");

    // Blank user: Connect disabled; typed letters become upper case.
    typeInto(form.eLogonUsername, "   ");
    EXPECT_FALSE(form.btn_Connect->isEnabled());
    typeInto(form.eLogonUsername, "hr");
    EXPECT_EQ(form.eLogonUsername->text(), "HR");
    EXPECT_EQ(form.Model().Panel().UserName, "HR");
    EXPECT_TRUE(form.btn_Connect->isEnabled());
    // Direct without port: disabled.
    QTest::mouseClick(form.rbDirect, Qt::LeftButton);
    EXPECT_EQ(form.Model().Panel().ConnectionType, 1);
    typeInto(form.EHostName, "host");
    typeInto(form.eServiceName, "ORCL");
    EXPECT_FALSE(form.btn_Connect->isEnabled());
    typeInto(form.ePort, "1521");
    EXPECT_TRUE(form.btn_Connect->isEnabled());

    // Selecting the Direct row by mouse fills the panel with Service name chosen.
    QTreeWidget* t = form.eltLastConnections;
    QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, t->visualItemRect(t->topLevelItem(2)).center());
    EXPECT_EQ(form.Model().Focused(), 2);
    EXPECT_TRUE(form.rbDirect->isChecked());
    EXPECT_TRUE(form.rbServiceName->isChecked());
    EXPECT_EQ(form.EHostName->text(), "h");
    // A click in its Auto cell marks it alone; the panel's box follows.
    const QRect autoCell = t->visualRect(t->model()->index(2, lsAuto));
    QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, autoCell.center());
    EXPECT_EQ(form.Model().Rows()[2].column(lcAutoLogin), "*");
    EXPECT_EQ(form.Model().Rows()[1].column(lcAutoLogin), "");
    EXPECT_TRUE(form.cbAutoLogin->isChecked());
    QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, autoCell.center());
    EXPECT_EQ(form.Model().Rows()[2].column(lcAutoLogin), "");
    EXPECT_FALSE(form.cbAutoLogin->isChecked());

    // Type-ahead on the user names, even from the Auto cell.
    t->setFocus();
    QTest::keyClicks(t, "h");
    EXPECT_EQ(form.Model().Focused(), 1);
    EXPECT_EQ(form.eLogonUsername->text(), "HR");
    QTest::qWait(QApplication::keyboardInputInterval() + 50);

    // The row menu offers the DB types; the header menu sorts.
    form.BuildRowMenu();
    ASSERT_EQ(form.pmLastConnections->actions().size(), 2);
    EXPECT_EQ(form.pmLastConnections->actions()[0]->menu()->actions().size(), 3);
    form.BuildHeaderMenu(lsUser);
    ASSERT_EQ(form.pmHeaderELTree->actions().size(), 4);
    EXPECT_FALSE(form.pmHeaderELTree->actions()[0]->isEnabled());
    form.pmHeaderELTree->actions()[1]->trigger();
    EXPECT_EQ(t->topLevelItem(0)->text(lsUser), "DIRECT");
    EXPECT_EQ(t->topLevelItem(2)->text(lsUser), "SCOTT");
}

TEST(ConnectFormWindow, ReopeningRestoresColumnOrderWidthsAndSort)
{
    Env env;
    env.entry(0, "SCOTT", "DB1");
    {
        TConnectForm form(env.dm);
        form.show();
        QApplication::processEvents();
        form.Header->resizeSection(lsDatabase, 211);
        form.Header->moveSection(form.Header->visualIndex(lsOracleHome), 1);
        QTest::mouseClick(form.Header->viewport(), Qt::LeftButton, {},
                          QPoint(form.Header->sectionViewportPosition(lsUser) + 5, 5));
        form.reject();
    }
    TConnectForm form(env.dm);
    form.show();
    QApplication::processEvents();
    EXPECT_EQ(form.Header->sectionSize(lsDatabase), 211);
    EXPECT_EQ(form.Header->visualIndex(lsOracleHome), 1);
    EXPECT_EQ(form.Header->visualIndex(lsAuto), 0);
    EXPECT_EQ(ui::ListSortToString(form.Model().SortList()), "2-DESC~0-ASC~");
}

TEST(ConnectFormWindow, LastFailedAttemptShowsTheBoxAndCancels)
{
    Env env;
    TConnectForm form(env.dm);
    form.show();
    LogonOptions().LogonRetries = 2;
    typeInto(form.eLogonUsername, "scott");
    typeInto(form.eLogonPassword, "nope");
    form.cbLogonDatabase->setCurrentText("DB1");
    QTest::mouseClick(form.btn_Connect, Qt::LeftButton);
    ASSERT_EQ(env.presenter.texts.size(), 1);
    EXPECT_TRUE(env.presenter.texts[0].endsWith("\r\r1 attempt(s) left"));
    EXPECT_TRUE(form.isVisible());
    QTest::mouseClick(form.btn_Connect, Qt::LeftButton);
    ASSERT_EQ(env.presenter.texts.size(), 2);
    EXPECT_TRUE(env.presenter.texts[1].endsWith("\r\r0 attempt(s) left"));
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.result(), QDialog::Rejected);
}

TEST(ConnectionOptionsWindow, ControlsActionStatesAndPicture)
{
    Env env;
    TConnectForm logon(env.dm);
    TFConnectionOptions dialog(env.dm, StartupOracleHomeName, StartupOCIDLL);
    dialog.show();
    QApplication::processEvents();
    EXPECT_TRUE(dialog.windowTitle().startsWith("Connection Settings (OCI"));
    EXPECT_EQ(dialog.cbOracleHomeName->currentText(), "dbhome_1");
    EXPECT_EQ(dialog.lbAlias->count(), 2);
    EXPECT_EQ(dialog.cbDBType->count(), 3);
    EXPECT_FALSE(dialog.bOK->isEnabled());
    EXPECT_TRUE(dialog.sbDBTypeDelete->isEnabled());
    EXPECT_EQ(dialog.eSqlNet->text(), "(File not found)");
    EXPECT_FALSE(dialog.bViewSqlNet->isEnabled());
    grab(&dialog, "connection_options");
    // Ticking a confirmation modifies the dialog.
    dialog.cbDBType->setCurrentIndex(0);
    QTest::mouseClick(dialog.cbDBTypeConfirmDML, Qt::LeftButton);
    EXPECT_TRUE(dialog.Model().SelectedType()->ConfirmDML());
    EXPECT_TRUE(dialog.bOK->isEnabled());
    QTest::mouseClick(dialog.cbSaveLastConnections, Qt::LeftButton);
    EXPECT_FALSE(dialog.seLastConnectionCnt->isEnabled());
    env.session.setConnected(true);
    dialog.Refresh();
    EXPECT_FALSE(dialog.cbOracleHomeName->isEnabled());
    EXPECT_FALSE(dialog.cbOCIDLL->isEnabled());
    // OK applies and closes.
    QTest::mouseClick(dialog.bOK, Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(dialog.Model().Applied);
    EXPECT_FALSE(LogonOptions().SaveLastConnections);
    TQkIniFile ini(env.typesFile());
    ini.SetNotNeedUpdate(true);
    EXPECT_TRUE(ini.ReadBool(logon.Model().DBTypes()[0].Text, "ConfirmDML", false));
}

TEST(OracleDialogs, InstallSetsTheHooksOfTheDesktopProgram)
{
    SQLPlusService().onShow = {};
    ConnectionOptionsPresenter() = {};
    InstallOracleDialogs();
    EXPECT_TRUE(bool(SQLPlusService().onShow));
    EXPECT_TRUE(bool(ConnectionOptionsPresenter()));
    TSQLPlusConsole* console = ShowSQLPlusConsole();
    ASSERT_NE(console, nullptr);
    EXPECT_TRUE(console->isVisible());
    EXPECT_EQ(ShowSQLPlusConsole(), console); // one window
    console->hide();
    SQLPlusService().onShow = {};
    ConnectionOptionsPresenter() = {};
}

#include "ui/main/DesktopEntry.h"

#include "app/ProgramSettings.h"
#include "ui/dialogs/MessageForm.h"
#include "ui/main/MainForm.h"
#include "ui/oracle/ConnectForm.h"
#include "ui/oracle/SQLPlusConsole.h"

#include <QApplication>

namespace tw::ui {

TDesktopEntry::TDesktopEntry() = default;
TDesktopEntry::~TDesktopEntry() { FHost.Attach(nullptr); }

void TDesktopEntry::Install(TProgramEntryHooks& hooks)
{
    auto before = hooks.createStep;
    hooks.createStep = [this, before](const QString& code) {
        if (before)
            before(code);
        if (code == QLatin1String("mf")) {
            // From here on the boxes are windows.
            InstallWidgetMessagePresenter();
            // The logon dialog, the connection options and the SQL*Plus console are windows too.
            InstallOracleDialogs();
            FHost.LogonDialog = [](TDM& dm) { ShowConnectForm(dm); };
            FForm = std::make_unique<TForm1>();
            // A demo project just installed as the last project opens on this start.
            FForm->Model().DemoProjectJustInstalled = DemoProjectJustAdded;
            FHost.Attach(&FForm->Model());
        } else if (code == QLatin1String("iwc") && FForm) {
            FForm->AlignMainEditor();
            FForm->InitMainWindowState();
        }
    };
    hooks.runMessageLoop = [this] {
        if (!FForm)
            return 0;
        if (!FForm->Model().JobHidesApplication())
            FForm->show();
        const int rc = QApplication::exec();
        // The window's destruction saves its settings while the application object lives.
        FHost.Attach(nullptr);
        FForm.reset();
        return rc;
    };
}

} // namespace tw::ui

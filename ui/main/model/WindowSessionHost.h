#pragma once
// The Oracle session's host while the main window lives: the connection
// panel, its colours and the session's errors reach the window's model; the
// headless host's behaviour stands before and after.
#include "oracle/SessionHost.h"

#include <functional>

namespace tw::ui {

class TMainFormModel;

class TWindowSessionHost : public SessionHost {
public:
    // Null detaches.
    void Attach(TMainFormModel* model) { FModel = model; }
    void SetMainStatus(MainStatus panel, const QString& text) override;
    void SetStatusBarConnectionType(const TDBType* type) override;
    void HandleAppException(TDM& dm, const std::exception& e) override;
    // The logon dialog window (the desktop sets it); unset: the headless host's.
    std::function<void(TDM&)> LogonDialog;
    void ShowLogonDialog(TDM& dm) override;

private:
    TMainFormModel* FModel = nullptr;
};

} // namespace tw::ui

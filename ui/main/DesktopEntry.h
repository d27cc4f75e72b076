#pragma once
// The desktop program's share of the program entry: the main form at its
// step, the first window state, and the message loop.
#include "app/ProgramEntry.h"
#include "ui/main/model/WindowSessionHost.h"

#include <memory>

namespace tw::ui {

class TForm1;

class TDesktopEntry {
public:
    TDesktopEntry();
    ~TDesktopEntry();
    // Chains the window's work into the hooks (keeping what they do already).
    void Install(TProgramEntryHooks& hooks);
    TForm1* MainForm() const { return FForm.get(); }
    // The Oracle session's host: it reports to the window while the window lives.
    SessionHost* Host() { return &FHost; }

private:
    TWindowSessionHost FHost;
    std::unique_ptr<TForm1> FForm;
};

} // namespace tw::ui

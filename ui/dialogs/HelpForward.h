#pragma once
// The application's help event and its hand-over to the main window: small
// dialogs take the event over while they exist and send every help request
// to the main window (message 0x413) instead of calling help themselves.
#include <QtGlobal>
#include <functional>

namespace tw::ui {

constexpr int kMainWindowHelpMessage = 0x413;

// (help command, help data, out: call help) -> handled.
using AppHelpHandler = std::function<bool(quint16 command, qintptr data, bool& callHelp)>;
// Installs a handler and returns the one it replaces.
AppHelpHandler SetApplicationHelpHandler(AppHelpHandler handler);
// A help request of the application: true when a handler took it; callHelp
// tells whether the help system is still to be called.
bool ApplicationHelp(quint16 command, qintptr data, bool& callHelp);

// The main window's handler of message 0x413 (sent, so the command stays
// valid while it runs); installed by the main window, empty without one.
using MainWindowHelpSink = std::function<void(int message, quint16 command, qintptr data)>;
void SetMainWindowHelpSink(MainWindowHelpSink sink);

// Takes the help event over for its lifetime.
class THelpForwarder {
public:
    THelpForwarder();
    ~THelpForwarder();
    THelpForwarder(const THelpForwarder&) = delete;
    THelpForwarder& operator=(const THelpForwarder&) = delete;

private:
    AppHelpHandler FOldHelpEvent;
};

} // namespace tw::ui

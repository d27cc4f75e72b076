#include "ui/dialogs/HelpForward.h"

namespace tw::ui {

namespace {
AppHelpHandler& handler()
{
    static AppHelpHandler h;
    return h;
}
MainWindowHelpSink& sink()
{
    static MainWindowHelpSink s;
    return s;
}
} // namespace

AppHelpHandler SetApplicationHelpHandler(AppHelpHandler h)
{
    AppHelpHandler old = std::move(handler());
    handler() = std::move(h);
    return old;
}

bool ApplicationHelp(quint16 command, qintptr data, bool& callHelp)
{
    callHelp = true;
    return handler() ? handler()(command, data, callHelp) : false;
}

void SetMainWindowHelpSink(MainWindowHelpSink s) { sink() = std::move(s); }

THelpForwarder::THelpForwarder()
{
    FOldHelpEvent = SetApplicationHelpHandler([](quint16 command, qintptr data, bool& callHelp) {
        callHelp = false;
        if (!sink())
            return false;
        sink()(kMainWindowHelpMessage, command, data);
        return true;
    });
}

THelpForwarder::~THelpForwarder() { SetApplicationHelpHandler(std::move(FOldHelpEvent)); }

} // namespace tw::ui

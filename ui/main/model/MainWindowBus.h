#pragma once
// The window messages other units send or post to the main window. The
// numbers stay those the senders and the logs know; `post` queues the
// message for the window's thread and returns at once, `send` runs the
// handler directly on that thread and blocks a sender on any other thread
// until the handler has answered.
#include <QHash>
#include <QObject>
#include <QString>

#include <functional>

namespace tw::ui {

enum class TMainMessage : int {
    QueryEndSession = 0x11,      // the session ends (logoff, shutdown)
    MessengerUnread = 0x401,     // wParam: unread count or -1; lParam: non-zero for the worded caption
    SupportDeskRequest = 0x411,  // wParam 6: minimise the window in lParam
    HelpRequest = 0x413,         // wParam: the help command (sent only); lParam: help data
    SupportCheckFinished = 0x42E, // wParam: new messages; lParam: updates
    SupportNewMessages = 0x448,  // wParam: unread count or -1; lParam: with -1, the number read
    SupportHasUpdates = 0x449,   // wParam: 0 or 1
    ProjectOpenedNotice = 0x464, // wParam 0: scripts without parser status; 1: structure upgraded
    ProjectTreeDisabled = 0x465, // a click on the disabled project tree
    AfterShow = 0x466,           // the deferred start-up
    EditVariable = 0x468,        // edit the focused variable
    RefreshCaption = 0x4CE,      // the window title anew
    WordListsLoaded = 0x591,
    WordListTree = 0x592,
    CodeInsightRequest = 0x594,
    CodeExplorerFrame = 0x596,
    TriggerDetails = 0x597,      // lParam: a TTriggerReferencingDetails to fill
    MainSession = 0x598,
    OracleVersion = 0x599,       // wParam: a session; lParam: a buffer of 51 characters
    SysViewPrefix = 0x59A,       // as 0x599
    CodeInsightError = 0x59B,    // wParam: the sender; lParam: the error
    ToggleTitleFlag = 0x59C,     // lParam 1: the version in the title; 2: its beta word
    LastAnalyzerOptions = 0x59D, // the code analyzer options on the page opened last
    MailPasswordRequest = 0x59E, // the options profile to the support address by mail
    PostPasswordRequest = 0x59F, // the same through the support desk's compose window
    AliveProbe = 0x5A1,          // answers -1
    InitUsageStatId = 0x5A4,
};

// "0x466" and the message's name, for logs.
QString MainMessageName(TMainMessage msg);

// The per-user name under which the window answers other instances.
QString MainWindowEndpointName();

class MainWindowBus : public QObject {
public:
    using Handler = std::function<qintptr(qintptr wParam, qintptr lParam)>;

    explicit MainWindowBus(QObject* parent = nullptr);

    void setHandler(TMainMessage msg, Handler handler);
    bool hasHandler(TMainMessage msg) const;

    // Queued for the bus's thread; the result is dropped.
    void post(TMainMessage msg, qintptr wParam = 0, qintptr lParam = 0);
    // The handler's result; 0 for a message without a handler.
    qintptr send(TMainMessage msg, qintptr wParam = 0, qintptr lParam = 0);

    // Each delivered message, before its handler runs.
    std::function<void(TMainMessage, qintptr, qintptr)> trace;

private:
    qintptr deliver(TMainMessage msg, qintptr wParam, qintptr lParam);
    QHash<int, Handler> FHandlers;
};

} // namespace tw::ui

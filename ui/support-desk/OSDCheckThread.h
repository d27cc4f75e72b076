#pragma once
// The background check for messages, news and updates: one worker thread at
// a time. Its results reach the main window as posted events; its statuses
// are queued, never waited for.
#include <QEvent>
#include <QObject>
#include <QString>

#include <functional>

namespace tw {

// The main window's messages of the check.
enum TOSDCheckMessage : int {
    WM_OSD_NEW_MESSAGES = 0x448, // wParam unread count, lParam -1
    WM_OSD_UPDATES = 0x449,      // wParam 1 when an update is available, lParam -1
    WM_OSD_EXCEPTION = 0x40F,    // the run ended on an exception; text carries its message
    WM_OSD_CHECK_DONE = 0x42E,   // wParam unread so far, lParam updates flag; always last
};

struct TStatusRec {
    QString Text;
    bool Clear = false;
    int PanelIndex = 0;
    bool Error = false;
    bool InternetError = false;
};

// Posted to the main window object: a message of the table above, or a status.
class TOSDCheckEvent : public QEvent {
public:
    static QEvent::Type eventType();
    TOSDCheckEvent(int message, qint64 wParam, qint64 lParam, QString text = {})
        : QEvent(eventType()), Message(message), WParam(wParam), LParam(lParam), Text(std::move(text)) {}
    int Message;
    qint64 WParam;
    qint64 LParam;
    QString Text;
};
class TOSDStatusEvent : public QEvent {
public:
    static QEvent::Type eventType();
    TOSDStatusEvent(TStatusRec rec, bool showInternetError)
        : QEvent(eventType()), Status(std::move(rec)), ShowInternetError(showInternetError) {}
    TStatusRec Status;
    bool ShowInternetError;
};

// Where the check's events go (the main window); taken when a check starts.
void SetOQkMainWindow(QObject* window);

// The update check: whether a newer update exists; error set when it failed.
// The default asks the support server's update list.
using UpdateCheckRoutine = std::function<bool(bool& error)>;
void SetUpdateCheckRoutine(UpdateCheckRoutine routine);
// The refresh of the identity at the start of a run (nothing by default).
void SetSharedInfoLoader(std::function<void()> loader);

void StartOQkCheckThread(bool checkMessages, bool checkUpdates, bool showInternetError);
bool IsOQkCheckThreadRunning();
// Cancels the running requests and joins the thread.
void StopOQkCheckThread();

// The main window's text for a status of panel 4 or 5; empty for other panels.
QString UpdateCheckStatusText(const QString& text, int panel, bool error);

} // namespace tw

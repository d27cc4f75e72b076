#include "ui/support-desk/OSDCheckThread.h"
#include "ui/support-desk/UpdateList.h"

#include "ui/support-desk/SupportProtocol.h"

#include "common/LangText.h"

#include <QCoreApplication>
#include <QPointer>

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>

namespace tw {

namespace {

struct TOSDCheckThread {
    bool FCheckForMessages = false;
    bool FCheckForUpdates = false;
    bool FShowInternetError = false;
    QPointer<QObject> FMainForm;
    THttpCancelToken Cancel;
    std::atomic<bool> Terminated{false};
    std::atomic<bool> Finished{false};
    std::thread Thread;

    ~TOSDCheckThread() {
        if (Thread.joinable()) {
            Terminated.store(true);
            Cancel.cancel();
            Thread.join();
        }
    }
    void post(QEvent* e) {
        if (FMainForm)
            QCoreApplication::postEvent(FMainForm.data(), e);
        else
            delete e;
    }
    void SetStatus(const QString& text, bool clear, int panel, bool error, bool internetError) {
        post(new TOSDStatusEvent({text, clear, panel, error, internetError}, FShowInternetError));
    }
    void Execute();
};

std::mutex g_lock;
QPointer<QObject> g_mainWindow;
UpdateCheckRoutine g_updateCheck;
std::function<void()> g_infoLoader;
std::unique_ptr<TOSDCheckThread> g_thread;

bool defaultUpdateCheck(bool& error) {
    return CheckForNewUpdates(error) == 0;
}

void TOSDCheckThread::Execute() {
    const OQkStatusSink statusSink = [this](const QString& t, bool c, int p, bool e, bool i) { SetStatus(t, c, p, e, i); };
    SetThreadStatusSink(&statusSink);
    SetThreadCancelToken(&Cancel);
    int unread = 0;
    bool updates = false;
    std::function<void()> loader;
    UpdateCheckRoutine updateCheck;
    {
        std::lock_guard<std::mutex> g(g_lock);
        loader = g_infoLoader;
        updateCheck = g_updateCheck ? g_updateCheck : UpdateCheckRoutine(defaultUpdateCheck);
    }
    auto stop = [this] { return Terminated.load(); };
    try {
        [&] {
            if (loader)
                loader();
            if (stop())
                return;
            LoadWebMessageSender();
            if (stop())
                return;
            if (FCheckForMessages) {
                SetStatus(PickLangText(QStringLiteral("Checking for messages.../Проверка сообщений.../")), false, 4,
                          false, false);
                const bool registered = RegisterOrVerifySupportDeskUser(true);
                if (stop())
                    return;
                if (registered) {
                    bool error = false;
                    const int messages = CheckMessagesCount(error, true);
                    if (stop())
                        return;
                    const bool failed = messages < 0;
                    if (!failed) {
                        const int news = CheckNewsCount(error, true);
                        if (news < 0)
                            return;
                        unread = messages + std::max(news, 0);
                        // A failed count posts nothing: the window would raise its shown count.
                        post(new TOSDCheckEvent(WM_OSD_NEW_MESSAGES, unread, -1));
                        if (unread <= 0)
                            SetStatus(PickLangText(QStringLiteral("No new messages/Новых сообщений нет/")), true, 4,
                                      false, false);
                        else
                            SetStatus(PickLangTextFmt(QStringLiteral("%d New Message(s)/Новых сообщений: %d/"),
                                                      {unread}),
                                      false, 4, false, false);
                        WriteLastCheckDate(true);
                    }
                }
            }
            if (stop())
                return;
            if (FCheckForUpdates) {
                SetStatus(PickLangText(QStringLiteral("Checking for updates.../Проверка обновлений.../")), false, 5,
                          false, false);
                bool error = false;
                updates = updateCheck(error);
                if (stop())
                    return;
                post(new TOSDCheckEvent(WM_OSD_UPDATES, updates ? 1 : 0, -1));
                if (!error) {
                    if (updates)
                        SetStatus(PickLangText(QStringLiteral("New updates available/Доступны обновления/")), false,
                                  5, false, false);
                    else
                        SetStatus(PickLangTextFmt(QStringLiteral("No new updates (source: %s)/Новых обновлений нет "
                                                                 "(источник: %s)/"),
                                                  {OSDSharedInfo().FScriptsUrl}),
                                  true, 5, false, false);
                }
            }
        }();
    } catch (const std::exception& e) {
        post(new TOSDCheckEvent(WM_OSD_EXCEPTION, 0, 0, QString::fromUtf8(e.what())));
    }
    post(new TOSDCheckEvent(WM_OSD_CHECK_DONE, unread, updates ? 1 : 0));
    SetThreadCancelToken(nullptr);
    SetThreadStatusSink(nullptr);
    Finished.store(true);
}

} // namespace

QEvent::Type TOSDCheckEvent::eventType() {
    static const QEvent::Type t = QEvent::Type(QEvent::registerEventType());
    return t;
}

QEvent::Type TOSDStatusEvent::eventType() {
    static const QEvent::Type t = QEvent::Type(QEvent::registerEventType());
    return t;
}

void SetOQkMainWindow(QObject* window) {
    std::lock_guard<std::mutex> g(g_lock);
    g_mainWindow = window;
}

void SetUpdateCheckRoutine(UpdateCheckRoutine routine) {
    std::lock_guard<std::mutex> g(g_lock);
    g_updateCheck = std::move(routine);
}

void SetSharedInfoLoader(std::function<void()> loader) {
    std::lock_guard<std::mutex> g(g_lock);
    g_infoLoader = std::move(loader);
}

bool IsOQkCheckThreadRunning() {
    std::lock_guard<std::mutex> g(g_lock);
    return g_thread && !g_thread->Finished.load();
}

void StartOQkCheckThread(bool checkMessages, bool checkUpdates, bool showInternetError) {
    std::lock_guard<std::mutex> g(g_lock);
    if (g_thread) {
        if (!g_thread->Finished.load())
            return;
        g_thread->Thread.join();
        g_thread.reset();
    }
    LoadOSDUpdatePreferences();
    auto t = std::make_unique<TOSDCheckThread>();
    t->FCheckForMessages = checkMessages;
    t->FCheckForUpdates = checkUpdates;
    t->FShowInternetError = showInternetError;
    t->FMainForm = g_mainWindow;
    TOSDCheckThread* raw = t.get();
    g_thread = std::move(t);
    raw->Thread = std::thread([raw] { raw->Execute(); });
}

void StopOQkCheckThread() {
    std::unique_ptr<TOSDCheckThread> t;
    {
        std::lock_guard<std::mutex> g(g_lock);
        t = std::move(g_thread);
    }
    if (!t)
        return;
    t->Terminated.store(true);
    t->Cancel.cancel();
    t->Thread.join();
}

QString UpdateCheckStatusText(const QString& text, int panel, bool error) {
    if (panel != 4 && panel != 5)
        return {};
    const bool err = text.startsWith(QStringLiteral("ERR-"));
    if (!error && !err)
        return text;
    if (panel == 4)
        return PickLangText(QStringLiteral("Check for messages failed: No access to Brindlemoor server/Не удалось "
                                           "проверить сообщения: нет доступа к серверу Brindlemoor/"));
    if (!err)
        return PickLangText(QStringLiteral("Check for updates failed: No access to Brindlemoor server/Не удалось "
                                           "проверить обновления: нет доступа к серверу Brindlemoor/"));
    return PickLangText(QStringLiteral("Check for updates failed: No access to updates source/Не удалось проверить "
                                       "обновления: нет доступа к источнику обновлений/"));
}

} // namespace tw

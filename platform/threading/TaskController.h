#pragma once
// Background tasks with a status, cancellation and waiting, run on a thread
// pool, and the controller windows keep them in so that they can stop them
// all before they go away.
#include <QList>
#include <QMutex>
#include <QWaitCondition>

#include <atomic>
#include <functional>
#include <memory>

class QThreadPool;

namespace tw::platform {

enum class TTaskStatus { Created, WaitingToRun, Running, Completed, WaitingForChildren, Canceled, Exception };

class TTask;
using ITask = std::shared_ptr<TTask>;

class TTask : public std::enable_shared_from_this<TTask> {
public:
    using Body = std::function<void(TTask&)>;
    // A task not started yet; Start hands it to the pool (the global one when none is given).
    static ITask Create(Body body);
    static ITask Run(Body body, QThreadPool* pool = nullptr);
    ITask Start(QThreadPool* pool = nullptr);

    // Marks the task cancelled; its body notices through IsCancelled.
    void Cancel();
    bool IsCancelled() const { return m_cancelled.load(); }
    TTaskStatus Status() const;
    // True when the body has finished (or never will run); timeoutMs < 0 waits without limit.
    bool Wait(int timeoutMs = -1);
    // The task whose body runs on the calling thread, or none.
    static ITask CurrentTask();

private:
    explicit TTask(Body body) : m_body(std::move(body)) {}
    void execute();

    Body m_body;
    std::atomic<bool> m_cancelled{false};
    mutable QMutex m_mutex;
    QWaitCondition m_done;
    TTaskStatus m_status = TTaskStatus::Created;
    bool m_finished = false;
};

class TTaskController {
public:
    // Duplicates are allowed; each is removed by its own UnregisterTask.
    void RegisterTask(const ITask& task);
    // A cancelled task stays registered.
    void UnregisterTask(const ITask& task);
    void UnregisterCurrentTask();
    // Asks every registered task to cancel and waits until each has finished;
    // the list stays open meanwhile, so tasks can unregister themselves.
    void CancelTasks();
    // The same with a limit for the whole wait; false when a task is still running.
    bool CancelTasks(int timeoutMs);
    int Count() const;

private:
    mutable QMutex m_mutex;
    QList<ITask> m_tasks;
};

} // namespace tw::platform

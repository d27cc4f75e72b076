#include "platform/threading/TaskController.h"

#include <QDeadlineTimer>
#include <QRunnable>
#include <QThreadPool>

namespace tw::platform {

namespace {
thread_local std::weak_ptr<TTask> t_current;
}

ITask TTask::Create(Body body)
{
    return ITask(new TTask(std::move(body)));
}

ITask TTask::Run(Body body, QThreadPool* pool)
{
    return Create(std::move(body))->Start(pool);
}

ITask TTask::Start(QThreadPool* pool)
{
    ITask self = shared_from_this();
    {
        QMutexLocker lock(&m_mutex);
        if (m_status != TTaskStatus::Created)
            return self;
        m_status = TTaskStatus::WaitingToRun;
    }
    (pool ? pool : QThreadPool::globalInstance())->start([self] { self->execute(); });
    return self;
}

void TTask::execute()
{
    {
        QMutexLocker lock(&m_mutex);
        if (m_cancelled) {
            m_finished = true;
            m_done.wakeAll();
            return;
        }
        m_status = TTaskStatus::Running;
    }
    t_current = weak_from_this();
    bool failed = false;
    try {
        m_body(*this);
    } catch (...) {
        failed = true;
    }
    t_current.reset();
    QMutexLocker lock(&m_mutex);
    if (m_status != TTaskStatus::Canceled)
        m_status = failed ? TTaskStatus::Exception : TTaskStatus::Completed;
    m_finished = true;
    m_done.wakeAll();
}

void TTask::Cancel()
{
    QMutexLocker lock(&m_mutex);
    if (m_finished && m_status != TTaskStatus::Canceled)
        return;
    m_cancelled = true;
    const bool notStarted = m_status == TTaskStatus::Created;
    m_status = TTaskStatus::Canceled;
    if (notStarted) {
        // It never reaches the pool, so nobody would finish it.
        m_finished = true;
        m_done.wakeAll();
    }
}

TTaskStatus TTask::Status() const
{
    QMutexLocker lock(&m_mutex);
    return m_status;
}

bool TTask::Wait(int timeoutMs)
{
    QMutexLocker lock(&m_mutex);
    QDeadlineTimer deadline(timeoutMs < 0 ? QDeadlineTimer(QDeadlineTimer::Forever) : QDeadlineTimer(timeoutMs));
    while (!m_finished) {
        if (!m_done.wait(&m_mutex, deadline))
            return m_finished;
    }
    return true;
}

ITask TTask::CurrentTask()
{
    return t_current.lock();
}

void TTaskController::RegisterTask(const ITask& task)
{
    if (!task)
        return;
    QMutexLocker lock(&m_mutex);
    m_tasks.append(task);
}

void TTaskController::UnregisterTask(const ITask& task)
{
    if (!task || task->Status() == TTaskStatus::Canceled)
        return;
    QMutexLocker lock(&m_mutex);
    m_tasks.removeOne(task);
}

void TTaskController::UnregisterCurrentTask()
{
    UnregisterTask(TTask::CurrentTask());
}

void TTaskController::CancelTasks()
{
    CancelTasks(-1);
}

bool TTaskController::CancelTasks(int timeoutMs)
{
    QList<ITask> copy;
    {
        QMutexLocker lock(&m_mutex);
        copy = m_tasks;
        for (const ITask& t : copy)
            t->Cancel();
    }
    QDeadlineTimer deadline(timeoutMs < 0 ? QDeadlineTimer(QDeadlineTimer::Forever) : QDeadlineTimer(timeoutMs));
    bool all = true;
    for (const ITask& t : copy)
        all = t->Wait(timeoutMs < 0 ? -1 : int(qMax<qint64>(0, deadline.remainingTime()))) && all;
    return all;
}

int TTaskController::Count() const
{
    QMutexLocker lock(&m_mutex);
    return int(m_tasks.size());
}

} // namespace tw::platform

#pragma once
// A minimal host of the renderer protocol for tests: starts a renderer
// program as its child and drives it through the shared record directly.
#include "plotop/PlotoperatorAgentData.h"
#include "plotop/PlotoperatorIpc.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <string>
#include <sys/types.h>

namespace twtest {

class AgentHost {
public:
    // Starts `program` with the extra environment entries ("NAME=value").
    explicit AgentHost(const std::string& program, const QStringList& env = {});
    ~AgentHost();

    bool started() const { return m_record != nullptr; }
    pid_t agentPid() const { return m_pid; }
    tw::TPlotoperatorAgentDataRec* rec() const { return m_record ? m_record->data() : nullptr; }

    // One exchange; false when no answer came within `timeoutMs`.
    bool exchange(tw::TPlotoperatorAgentAction action, int timeoutMs = 20000);
    bool exchangeRaw(uint8_t action, int timeoutMs = 20000);
    void setGraph(const QString& layout, const QString& format, const QString& dot, const QString& target,
                  const QString& map, uint32_t timeoutMs = 30000);
    QString errorMessage() const;

    // Waits for the child to end; its exit code, or -1 for a signal or a time-out.
    int waitExit(int timeoutMs);
    // Sends the exit command and reaps the child.
    int stop();

    std::string sharedMemName() const { return tw::PlotoperatorSharedMemName(uint32_t(m_pid)); }
    std::string agentEventName() const { return tw::PlotoperatorAgentEventName(uint32_t(m_pid)); }
    std::string hostEventName() const;

    // Launch failures (exit before the event appeared) report the exit code here.
    int earlyExitCode() const { return m_earlyExit; }

private:
    pid_t m_pid = -1;
    bool m_reaped = false;
    int m_earlyExit = -100;
    std::unique_ptr<tw::plotipc::NamedEvent> m_host;
    std::unique_ptr<tw::plotipc::SharedRecord> m_record;
};

pid_t SpawnProgram(const std::string& program, const QStringList& env);
bool ObjectExists(const std::string& devShmPath);
unsigned ObjectMode(const std::string& devShmPath);
// True while the process runs (a zombie counts as ended).
bool ProcessRunning(pid_t pid);

} // namespace twtest

#include "AgentHost.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <fstream>
#include <vector>

extern char** environ;

namespace twtest {

pid_t SpawnProgram(const std::string& program, const QStringList& env)
{
    std::vector<std::string> envStore;
    for (char** e = environ; *e; ++e)
        envStore.emplace_back(*e);
    for (const QString& e : env)
        envStore.push_back(e.toStdString());
    std::vector<char*> envp;
    for (auto& s : envStore)
        envp.push_back(s.data());
    envp.push_back(nullptr);
    std::string prog = program;
    char* argv[] = {prog.data(), nullptr};
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const int rc = posix_spawn(&pid, prog.c_str(), &fa, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&fa);
    return rc == 0 ? pid : -1;
}

bool ObjectExists(const std::string& path)
{
    struct stat st{};
    return stat(path.c_str(), &st) == 0;
}

unsigned ObjectMode(const std::string& path)
{
    struct stat st{};
    if (stat(path.c_str(), &st) != 0)
        return 0;
    return st.st_mode & 07777;
}

bool ProcessRunning(pid_t pid)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string all;
    if (!std::getline(in, all))
        return false;
    const auto close = all.rfind(')');
    if (close == std::string::npos || close + 2 >= all.size())
        return false;
    const char state = all[close + 2];
    return state != 'Z' && state != 'X';
}

AgentHost::AgentHost(const std::string& program, const QStringList& env)
{
    m_pid = SpawnProgram(program, env);
    if (m_pid <= 0)
        return;
    std::unique_ptr<tw::plotipc::NamedEvent> agentEvent;
    for (int i = 0; i < 1000 && !agentEvent; ++i) {
        agentEvent = tw::plotipc::NamedEvent::Open(agentEventName());
        if (agentEvent)
            break;
        int status = 0;
        if (waitpid(m_pid, &status, WNOHANG) == m_pid) {
            m_reaped = true;
            m_earlyExit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            return;
        }
        tw::plotipc::SleepMs(10);
    }
    if (!agentEvent)
        return;
    m_host = tw::plotipc::NamedEvent::Create(hostEventName());
    m_record = tw::plotipc::SharedRecord::Open(sharedMemName());
}

AgentHost::~AgentHost()
{
    if (m_pid > 0 && !m_reaped) {
        kill(m_pid, SIGKILL);
        waitpid(m_pid, nullptr, 0);
    }
    m_record.reset();
    m_host.reset();
    if (m_pid > 0) {
        tw::plotipc::UnlinkEvent(hostEventName());
        tw::plotipc::UnlinkEvent(agentEventName());
        tw::plotipc::UnlinkSharedRecord(sharedMemName());
    }
}

std::string AgentHost::hostEventName() const
{
    return tw::PlotoperatorHostEventName(uint32_t(getpid()), uint32_t(m_pid));
}

bool AgentHost::exchange(tw::TPlotoperatorAgentAction action, int timeoutMs)
{
    return exchangeRaw(uint8_t(action), timeoutMs);
}

bool AgentHost::exchangeRaw(uint8_t action, int timeoutMs)
{
    if (!m_record || !m_host)
        return false;
    auto agent = tw::plotipc::NamedEvent::Open(agentEventName());
    if (!agent)
        return false;
    agent->Drain();
    rec()->Action = action;
    m_host->Signal();
    const uint32_t start = tw::plotipc::TickCount();
    while (tw::plotipc::TicksSince(start) < uint32_t(timeoutMs)) {
        const auto r = agent->Wait(100);
        if (r == tw::plotipc::NamedEvent::Signaled)
            return true;
        if (r == tw::plotipc::NamedEvent::Failed)
            return false;
    }
    return false;
}

void AgentHost::setGraph(const QString& layout, const QString& format, const QString& dot, const QString& target,
                         const QString& map, uint32_t timeoutMs)
{
    tw::WriteAnsiField(rec()->LayoutEngine, tw::kPlotoperatorFormatNameLen, layout.toStdString());
    tw::WriteAnsiField(rec()->RenderEngine, tw::kPlotoperatorFormatNameLen, format.toStdString());
    tw::WriteFileNameField(rec()->DotFileName, dot.toStdU16String());
    tw::WriteFileNameField(rec()->TargetFileName, target.toStdU16String());
    tw::WriteFileNameField(rec()->MapFileName, map.toStdU16String());
    rec()->MakeGraphTimeout = timeoutMs;
}

QString AgentHost::errorMessage() const
{
    return QString::fromStdString(tw::ReadAnsiField(rec()->ErrorMessage, tw::kPlotoperatorMessageLen));
}

int AgentHost::waitExit(int timeoutMs)
{
    if (m_reaped)
        return m_earlyExit;
    const uint32_t start = tw::plotipc::TickCount();
    int status = 0;
    while (tw::plotipc::TicksSince(start) < uint32_t(timeoutMs)) {
        if (waitpid(m_pid, &status, WNOHANG) == m_pid) {
            m_reaped = true;
            m_earlyExit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            return m_earlyExit;
        }
        tw::plotipc::SleepMs(5);
    }
    return -1;
}

int AgentHost::stop()
{
    exchange(tw::poActionExit, 2000);
    return waitExit(5000);
}

} // namespace twtest

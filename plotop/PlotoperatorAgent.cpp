#include "plotop/PlotoperatorAgent.h"

#include "plotop/PlotoperatorIpc.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tw {

namespace {

constexpr uint32_t kSourceWaitMs = 300000;
constexpr uint32_t kCommandWaitMs = 180000;
constexpr uint32_t kHostEventMissLimit = 60000;
constexpr uint32_t kWorkerPollMs = 100;

TEMakeGraphFn g_e_make_graph = nullptr;
TRecreateContextFn g_recreateContext = nullptr;

volatile sig_atomic_t g_terminate = 0;

// Paths unlinked by the fault handler; filled once, before any handler runs.
char g_faultPaths[3][256];

uint32_t EnvMs(const char* name, uint32_t fallback)
{
    const char* v = std::getenv(name);
    if (!v || !*v)
        return fallback;
    char* end = nullptr;
    const unsigned long n = std::strtoul(v, &end, 10);
    if (end == v || *end != 0 || n > 0xFFFFFFFFul)
        return fallback;
    return uint32_t(n);
}

void OnTerminate(int) { g_terminate = 1; }

// The unhandled-fault filter: the process ends without any report, and the
// names that would outlive it are removed first.
void AgentExceptionFilter(int sig)
{
    for (auto& p : g_faultPaths)
        if (p[0])
            unlink(p);
    _exit(1);
}

void InstallSignalHandlers()
{
    struct sigaction sa{};
    sigemptyset(&sa.sa_mask);
    sa.sa_handler = OnTerminate;
    sa.sa_flags = 0;   // no restart: waits end early and see the flag
    sigaction(SIGTERM, &sa, nullptr);
    sigaction(SIGINT, &sa, nullptr);
    sigaction(SIGHUP, &sa, nullptr);
    struct sigaction fault{};
    sigemptyset(&fault.sa_mask);
    fault.sa_handler = AgentExceptionFilter;
    fault.sa_flags = SA_RESETHAND;
    for (int s : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT})
        sigaction(s, &fault, nullptr);
    signal(SIGPIPE, SIG_IGN);
}

void RestoreDefaultSignals()
{
    for (int s : {SIGTERM, SIGINT, SIGHUP, SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGPIPE})
        signal(s, SIG_DFL);
}

void SetFaultPath(int i, const std::string& path)
{
    std::memset(g_faultPaths[i], 0, sizeof(g_faultPaths[i]));
    if (path.size() < sizeof(g_faultPaths[i]))
        std::memcpy(g_faultPaths[i], path.data(), path.size());
}

std::string ExecutableFolder()
{
    char buf[PATH_MAX + 1];
    const ssize_t n = readlink("/proc/self/exe", buf, PATH_MAX);
    if (n <= 0)
        return {};
    std::string path(buf, std::size_t(n));
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

std::string FolderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return {};
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

std::string BareName(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string Formatted(const char* pattern, uint32_t seconds)
{
    char buf[300];
    std::snprintf(buf, sizeof buf, pattern, int(seconds));
    return buf;
}

int PidFdOpen(pid_t pid)
{
#ifdef SYS_pidfd_open
    return int(syscall(SYS_pidfd_open, pid, 0));
#else
    errno = ENOSYS;
    return -1;
#endif
}

} // namespace

uint32_t SourceWaitTimeoutMs() { return EnvMs("TW_PLOTOP_SOURCE_WAIT_MS", kSourceWaitMs); }
uint32_t CommandWaitTimeoutMs() { return EnvMs("TW_PLOTOP_IDLE_MS", kCommandWaitMs); }

TPlotoperatorAgent::TPlotoperatorAgent()
{
    FProcessID = uint32_t(getpid());
    FParentProcessID = GetParentProcessID();
    FSharedMemName = PlotoperatorSharedMemName(FProcessID);
    FAgentEventName = PlotoperatorAgentEventName(FProcessID);
    FHostEventName = PlotoperatorHostEventName(FParentProcessID, FProcessID);
    SetFaultPath(0, plotipc::SharedRecordPath(FSharedMemName));
    SetFaultPath(1, plotipc::EventPath(FAgentEventName));
    SetFaultPath(2, {});
    InstallSignalHandlers();
    // End with the host: the kernel sends SIGTERM when the parent dies.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (GetParentProcessID() != FParentProcessID)
        g_terminate = 1;
}

TPlotoperatorAgent::~TPlotoperatorAgent()
{
    UnloadBridgeLibrary();
    CloseAgentEvent();
    CloseSharedMemory();
    // A dead host cannot remove the event it made; the survivor does.
    if (HostGone())
        plotipc::UnlinkEvent(FHostEventName);
}

bool TPlotoperatorAgent::HostGone() const { return GetParentProcessID() != FParentProcessID; }

bool TPlotoperatorAgent::Initialize()
{
    FInitialized = CreateSharedMemory() && CreateAgentEvent() && LoadBridgeLibrary();
    FInitialMemoryUsage = GetPrivateMemoryUsage();
    return FInitialized;
}

bool TPlotoperatorAgent::CreateSharedMemory()
{
    // Our pid may belong to a dead renderer's leftovers.
    plotipc::UnlinkSharedRecord(FSharedMemName);
    FSharedMemHandle = plotipc::SharedRecord::Create(FSharedMemName);
    FSharedMemData = FSharedMemHandle ? FSharedMemHandle->data() : nullptr;
    return FSharedMemData != nullptr;
}

void TPlotoperatorAgent::CloseSharedMemory()
{
    if (FSharedMemHandle) {
        FSharedMemHandle.reset();
        FSharedMemData = nullptr;
        plotipc::UnlinkSharedRecord(FSharedMemName);
    }
}

bool TPlotoperatorAgent::CreateAgentEvent()
{
    plotipc::UnlinkEvent(FAgentEventName);
    FAgentEventHandle = plotipc::NamedEvent::Create(FAgentEventName);
    return FAgentEventHandle != nullptr;
}

void TPlotoperatorAgent::CloseAgentEvent()
{
    if (FAgentEventHandle) {
        FAgentEventHandle.reset();
        plotipc::UnlinkEvent(FAgentEventName);
    }
}

bool TPlotoperatorAgent::LoadBridgeLibrary()
{
    try {
        // Only the bridge beside the program, never one found by a search path.
        const std::string folder = ExecutableFolder();
        if (folder.empty())
            return false;
        const std::string path = folder + "/libdotbridge.so";
        FDotbridgeDLLHandle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!FDotbridgeDLLHandle)
            return false;
        g_e_make_graph = reinterpret_cast<TEMakeGraphFn>(dlsym(FDotbridgeDLLHandle, "e_make_graph"));
        g_recreateContext = reinterpret_cast<TRecreateContextFn>(dlsym(FDotbridgeDLLHandle, "recreateContext"));
        return g_e_make_graph && g_recreateContext;
    } catch (...) {
        return false;
    }
}

void TPlotoperatorAgent::UnloadBridgeLibrary()
{
    if (FDotbridgeDLLHandle)
        dlclose(FDotbridgeDLLHandle);
    FDotbridgeDLLHandle = nullptr;
    g_e_make_graph = nullptr;
    g_recreateContext = nullptr;
}

void TPlotoperatorAgent::Run()
{
    uint32_t misses = 0;   // over the whole life: never reset
    bool end = false;
    while (FInitialized && !end && !g_terminate) {
        if (HostGone())
            break;
        auto host = plotipc::NamedEvent::Open(FHostEventName);
        if (!host) {
            plotipc::SleepMs(1);
            if (++misses >= kHostEventMissLimit)
                break;
            continue;
        }
        SetFaultPath(2, plotipc::EventPath(FHostEventName));
        const uint32_t timeout = CommandWaitTimeoutMs();
        const uint32_t start = plotipc::TickCount();
        plotipc::NamedEvent::WaitResult r = plotipc::NamedEvent::TimedOut;
        for (;;) {
            const uint32_t elapsed = plotipc::TicksSince(start);
            if (elapsed >= timeout) {
                r = plotipc::NamedEvent::TimedOut;
                break;
            }
            // Short slices, so that the end of the host is seen at once.
            r = host->Wait(std::min<uint32_t>(200, timeout - elapsed));
            if (r == plotipc::NamedEvent::Signaled || r == plotipc::NamedEvent::Failed)
                break;
            if (g_terminate || HostGone()) {
                r = plotipc::NamedEvent::Interrupted;
                break;
            }
        }
        if (r == plotipc::NamedEvent::Signaled) {
            SetErrorMessage({});
            switch (FSharedMemData->Action) {
            case poActionGetUsageInfo:
                DoGetUsageInfo();
                break;
            case poActionMakeGraph:
                DoMakeGraph();
                break;
            case poActionExit:
                end = true;
                break;
            default:
                break;
            }
            FAgentEventHandle->Signal();
        } else {
            end = true;
        }
        host.reset();
    }
}

void TPlotoperatorAgent::DoGetUsageInfo()
{
    FSharedMemData->MakeGraphCount = uint32_t(FMakeGraphCount);
    const uint32_t usage = GetPrivateMemoryUsage();
    FSharedMemData->MemoryUsage = usage;
    if (FInitialMemoryUsage == 0) {
        FSharedMemData->ActionResult = 0;
        return;
    }
    FSharedMemData->MemoryUsageGrowth = double(usage) / double(FInitialMemoryUsage);
    FSharedMemData->ActionResult = 1;
}

void TPlotoperatorAgent::DoMakeGraph()
{
    bool result = false;
    const std::string dot = plotipc::ToUtf8(ReadFileNameField(FSharedMemData->DotFileName));
    if (WaitForSourceFile(dot, SourceWaitTimeoutMs())) {
        std::fflush(nullptr);
        const pid_t pid = fork();
        if (pid == 0)
            _exit(MakeGraphThreadProc());
        if (pid > 0) {
            ++FMakeGraphCount;
            const uint32_t start = plotipc::TickCount();
            const uint32_t timeout = FSharedMemData->MakeGraphTimeout;
            const int pidfd = PidFdOpen(pid);
            int status = 0;
            bool done = false;
            while (plotipc::TicksSince(start) < timeout && !g_terminate) {
                if (waitpid(pid, &status, WNOHANG) == pid) {
                    done = true;
                    break;
                }
                const uint32_t left = timeout - plotipc::TicksSince(start);
                const uint32_t slice = std::min(kWorkerPollMs, left);
                if (pidfd >= 0) {
                    pollfd p{pidfd, POLLIN, 0};
                    poll(&p, 1, int(slice));
                } else {
                    plotipc::SleepMs(std::min<uint32_t>(slice, 5));
                }
            }
            if (!done && waitpid(pid, &status, WNOHANG) == pid)
                done = true;
            if (pidfd >= 0)
                close(pidfd);
            if (!done) {
                kill(pid, SIGKILL);
                while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
                }
                if (FSharedMemData->ErrorMessage[0] == 0)
                    SetErrorMessage(Formatted("Diagram generation terminated. The timeout period elapsed: %ds",
                                              plotipc::TicksSince(start) / 1000));
            } else if (WIFEXITED(status)) {
                result = WEXITSTATUS(status) == 1;
                if (!result && FSharedMemData->ErrorMessage[0] == 0)
                    SetErrorMessage("Griphviz failed to generate the diagram");
            } else {
                // A fault inside the bridge or Graphviz.
                if (FSharedMemData->ErrorMessage[0] == 0)
                    SetErrorMessage("Fatal error occured during diagram generation");
            }
        }
    }
    DoGetUsageInfo();
    FSharedMemData->ActionResult = result ? 1 : 0;
}

bool TPlotoperatorAgent::WaitForSourceFile(const std::string& fileName, uint32_t timeoutMs)
{
    const uint32_t start = plotipc::TickCount();
    bool ready = false;
    for (;;) {
        struct stat st{};
        if (!fileName.empty() && stat(fileName.c_str(), &st) == 0) {
            const int fd = open(fileName.c_str(), O_RDONLY | O_CLOEXEC);
            if (fd >= 0) {
                // The writer holds an exclusive lock while it writes.
                ready = flock(fd, LOCK_SH | LOCK_NB) == 0;
                close(fd);
            }
        }
        if (ready)
            break;
        plotipc::SleepMs(1);
        if (plotipc::TicksSince(start) >= timeoutMs || g_terminate)
            break;
    }
    if (ready)
        return true;
    const uint32_t seconds = plotipc::TicksSince(start) / 1000;
    struct stat st{};
    if (!fileName.empty() && stat(fileName.c_str(), &st) == 0)
        SetErrorMessage(Formatted("Source diagram file is locked by another process. The timeout period elapsed: %ds",
                                  seconds));
    else
        SetErrorMessage(Formatted("Source diagram file doesn't exist. The timeout period elapsed: %ds", seconds));
    return false;
}

void TPlotoperatorAgent::SetErrorMessage(const std::string& text)
{
    WriteAnsiField(FSharedMemData->ErrorMessage, kPlotoperatorMessageLen, text);
}

int TPlotoperatorAgent::MakeGraphThreadProc()
{
    RestoreDefaultSignals();
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // A crash inside Graphviz must not leave a core file in the diagram folder.
    const rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    if (uint32_t(getppid()) != FProcessID)
        return 0;
    try {
        if (sysconf(_SC_NPROCESSORS_ONLN) == 1)
            setpriority(PRIO_PROCESS, 0, 5);
        // Copies: the worker does not read the record while it renders.
        const std::string layout = ReadAnsiField(FSharedMemData->LayoutEngine, kPlotoperatorFormatNameLen);
        const std::string format = ReadAnsiField(FSharedMemData->RenderEngine, kPlotoperatorFormatNameLen);
        const std::u16string dot = ReadFileNameField(FSharedMemData->DotFileName);
        const std::string target = plotipc::ToUtf8(ReadFileNameField(FSharedMemData->TargetFileName));
        const std::string map = plotipc::ToUtf8(ReadFileNameField(FSharedMemData->MapFileName));
        const std::string folder = FolderOf(target);
        if (!folder.empty() && chdir(folder.c_str()) != 0)
            return 0;
        if (!g_e_make_graph)
            return 0;
        const int r = g_e_make_graph(layout.c_str(), format.c_str(), dot.c_str(), BareName(target).c_str(),
                                     BareName(map).c_str());
        std::fflush(nullptr);
        return r == 1 ? 1 : 0;
    } catch (...) {
        return 0;
    }
}

uint32_t TPlotoperatorAgent::GetPrivateMemoryUsage() { return plotipc::PrivateMemoryUsage(); }

uint32_t TPlotoperatorAgent::GetParentProcessID() { return uint32_t(getppid()); }

int RendererProcessMain()
{
    int exitCode = 1;
    try {
        TPlotoperatorAgent agent;
        if (agent.Initialize()) {
            agent.Run();
            exitCode = 0;
        }
    } catch (...) {
        exitCode = 1;
    }
    return exitCode;
}

} // namespace tw

#include "diagrams/render/Plotoperator.h"

#include "app/GlobalsProject.h"
#include "common/AppMessages.h"
#include "platform/rtl/Format.h"
#include "plotop/PlotoperatorAgentData.h"
#include "plotop/PlotoperatorIpc.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace tw {

namespace {

constexpr const char* kAgentProgram = "plotop";
constexpr int kStartRounds = 500;
constexpr uint32_t kUsageInfoTimeoutMs = 10000;

// The folder part with its trailing delimiter, empty for a bare name.
QString ExtractFilePath(const QString& name)
{
    const qsizetype slash = name.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : name.left(slash + 1);
}

QString SystemMessage(int error, const char* fallback)
{
    const QString text = error ? QString::fromLocal8Bit(std::strerror(error)) : QString();
    return text.isEmpty() ? QString::fromLatin1(fallback) : text;
}

QString ProgramFolder()
{
    const QString exe = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    return exe.isEmpty() ? QString() : QFileInfo(exe).absolutePath() + QLatin1Char('/');
}

std::string Std(const QString& s) { return s.toStdString(); }

} // namespace

TPlotoperator::TPlotoperator(const QString& AGeneratorAgentFolder)
{
    FProcessID = uint32_t(getpid());
    const QString program = QString::fromLatin1(kAgentProgram);
    if (AGeneratorAgentFolder.isEmpty()) {
        const QString base = ProgramFolder();
        FAgentFileName = program;
        if (!base.isEmpty()) {
            for (const QString& candidate : {base + QStringLiteral("Tarnwell/") + program,
                                             base + QStringLiteral("Graphviz/") + program, base + program}) {
                if (QFileInfo::exists(candidate)) {
                    FAgentFileName = candidate;
                    break;
                }
            }
        }
    } else {
        QString folder = AGeneratorAgentFolder;
        if (!folder.endsWith(QLatin1Char('/')))
            folder += QLatin1Char('/');
        FAgentFileName = folder + program;
    }
}

TPlotoperator::~TPlotoperator()
{
    try {
        UnInitialize();
    } catch (...) {
    }
}

// ---- start and stop ------------------------------------------------------

bool TPlotoperator::StartAgent()
{
    if (FAgentProcessID != 0)
        return true;
    // Only a renderer named by a full path is started, never one from the current folder.
    const QFileInfo file(FAgentFileName);
    if (!file.isAbsolute() || !file.exists() || file.isDir()) {
        FLastError = FAgentFileName + QStringLiteral(" not found");
        return false;
    }
    plotipc::SweepStaleObjects();

    const std::string path = Std(FAgentFileName);
    const std::string folder = Std(file.absolutePath());
    std::string arg0 = path;
    char* argv[] = {arg0.data(), nullptr};
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addchdir_np(&fa, folder.c_str());
    posix_spawn_file_actions_addopen(&fa, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclosefrom_np(&fa, 3);
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attr, &none);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGTERM);
    sigaddset(&defaults, SIGPIPE);
    sigaddset(&defaults, SIGCHLD);
    posix_spawnattr_setsigdefault(&attr, &defaults);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, path.c_str(), &fa, &attr, argv, environ);
    posix_spawnattr_destroy(&attr);
    posix_spawn_file_actions_destroy(&fa);
    if (rc != 0) {
        FLastError = SystemMessage(rc, "Failed to create agent process");
        return false;
    }
    FAgentProcessID = uint32_t(pid);
    FAgentProcessHandle = pid;
    FSharedMemName = QString::fromStdString(PlotoperatorSharedMemName(FAgentProcessID));
    FAgentEventName = QString::fromStdString(PlotoperatorAgentEventName(FAgentProcessID));
    FHostEventName = QString::fromStdString(PlotoperatorHostEventName(FProcessID, FAgentProcessID));

    // The agent is up when its event appears.
    for (int round = 0; round < kStartRounds; ++round) {
        if (plotipc::NamedEvent::Open(Std(FAgentEventName)))
            return true;
        int status = 0;
        for (int i = 0; i < 10; ++i) {
            if (waitpid(pid, &status, WNOHANG) == pid) {
                FAgentProcessID = 0;
                FAgentProcessHandle = 0;
                ReleaseObjects();
                FLastError = QStringLiteral("unexpected agent process terminating");
                return false;
            }
            plotipc::SleepMs(1);
        }
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    FAgentProcessID = 0;
    FAgentProcessHandle = 0;
    ReleaseObjects();
    FLastError = QStringLiteral("agent initialization timeout expired");
    return false;
}

bool TPlotoperator::CreateHostEvent()
{
    if (FHostEventHandle)
        return true;
    int error = 0;
    FHostEventHandle = plotipc::NamedEvent::Create(Std(FHostEventName), &error);
    if (!FHostEventHandle && error == EEXIST) {
        // Left by an earlier pair with the same pids.
        plotipc::UnlinkEvent(Std(FHostEventName));
        FHostEventHandle = plotipc::NamedEvent::Create(Std(FHostEventName), &error);
    }
    if (!FHostEventHandle) {
        FLastError = SystemMessage(error, "Failed to create event");
        return false;
    }
    return true;
}

bool TPlotoperator::AttachSharedMemory()
{
    int error = 0;
    FSharedMemHandle = plotipc::SharedRecord::Open(Std(FSharedMemName), &error);
    FSharedMemData = FSharedMemHandle ? FSharedMemHandle->data() : nullptr;
    if (!FSharedMemData) {
        FLastError = SystemMessage(error, "Failed to attach shared memory");
        return false;
    }
    return true;
}

void TPlotoperator::Initialize()
{
    FLastError.clear();
    FInitialized = false;
    if (StartAgent() && CreateHostEvent() && AttachSharedMemory()) {
        FInitialized = true;
        FInitialized = GetUsageInfo();
    }
    if (!FInitialized) {
        const QString error = FLastError;
        // Leave no half-started renderer behind.
        UnInitialize();
        FLastError = error;
        QString message = QStringLiteral("Failed to initialize graph generator");
        if (!error.isEmpty())
            message += QStringLiteral(": ") + error;
        throw EPlotoperatorException(message);
    }
}

void TPlotoperator::UnInitialize()
{
    StopAgent();
    ReleaseObjects();
    FInitialized = false;
}

void TPlotoperator::ReInitialize()
{
    UnInitialize();
    Initialize();
}

void TPlotoperator::StopAgent()
{
    if (FAgentProcessID == 0)
        return;
    const pid_t pid = FAgentProcessHandle;
    Exchange(poActionExit, 1);
    if (FAgentProcessID == 0)
        return;   // seen gone during the exchange
    bool ended = false;
    const uint32_t start = plotipc::TickCount();
    while (plotipc::TicksSince(start) < 500) {
        if (waitpid(pid, nullptr, WNOHANG) != 0) {
            ended = true;
            break;
        }
        plotipc::SleepMs(2);
    }
    if (!ended) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
    FAgentProcessID = 0;
    FAgentProcessHandle = 0;
    ReleaseObjects();
}

bool TPlotoperator::AgentAlive()
{
    if (FAgentProcessID == 0)
        return false;
    int status = 0;
    const pid_t r = waitpid(FAgentProcessHandle, &status, WNOHANG);
    if (r == 0)
        return true;
    AgentGone();
    return false;
}

void TPlotoperator::AgentGone()
{
    FAgentProcessID = 0;
    FAgentProcessHandle = 0;
    FInitialized = false;
    ReleaseObjects();
}

void TPlotoperator::ReleaseObjects()
{
    FSharedMemHandle.reset();
    FSharedMemData = nullptr;
    FHostEventHandle.reset();
    // The survivor removes every name of the pair: a dead renderer cannot.
    if (!FHostEventName.isEmpty())
        plotipc::UnlinkEvent(Std(FHostEventName));
    if (FAgentProcessID == 0) {
        if (!FAgentEventName.isEmpty())
            plotipc::UnlinkEvent(Std(FAgentEventName));
        if (!FSharedMemName.isEmpty())
            plotipc::UnlinkSharedRecord(Std(FSharedMemName));
        FSharedMemName.clear();
        FAgentEventName.clear();
        FHostEventName.clear();
    }
}

// ---- exchanges -----------------------------------------------------------

bool TPlotoperator::Exchange(uint8_t action, uint32_t timeoutMs)
{
    FAgentDiedInExchange = false;
    try {
        if (FAgentProcessID == 0 || !FSharedMemData || !FHostEventHandle)
            return false;
        if (!AgentAlive()) {
            FAgentDiedInExchange = true;
            return false;
        }
        auto agentEvent = plotipc::NamedEvent::Open(Std(FAgentEventName));
        if (!agentEvent)
            return false;
        // A late answer to an earlier command must not answer this one.
        agentEvent->Drain();
        FSharedMemData->Action = action;
        FHostEventHandle->Signal();
        const uint32_t start = plotipc::TickCount();
        bool result = false;
        while (plotipc::TicksSince(start) < timeoutMs && !FDoBreakGeneration) {
            const auto r = agentEvent->Wait(100);
            if (r == plotipc::NamedEvent::Signaled) {
                result = FSharedMemData->ActionResult != 0;
                return result;
            }
            if (r == plotipc::NamedEvent::Failed)
                return false;
            if (!AgentAlive()) {
                FAgentDiedInExchange = true;
                return false;
            }
            if (action == poActionMakeGraph && FDoBreakGeneration)
                return false;
            if (r == plotipc::NamedEvent::TimedOut && FDoProcessMessages) {
                FLastProcessMessagesCall = plotipc::TickCount();
                ProcessMessages();
            }
        }
        if (action == poActionMakeGraph && FDoProcessMessages &&
            plotipc::TicksSince(FLastProcessMessagesCall) > 100)
            ProcessMessages();
        return false;
    } catch (...) {
        return false;
    }
}

bool TPlotoperator::GetUsageInfo()
{
    try {
        if (!FInitialized)
            return false;
        if (!Exchange(poActionGetUsageInfo, kUsageInfoTimeoutMs)) {
            FLastError = QStringLiteral("failed to get agent's usage info");
            return false;
        }
        FMemoryUsage = FSharedMemData->MemoryUsage;
        FMemoryUsageGrowth = FSharedMemData->MemoryUsageGrowth;
        FMakeGraphUsageCount = FSharedMemData->MakeGraphCount;
        return true;
    } catch (...) {
        return false;
    }
}

bool TPlotoperator::RecycleRuleFires() const
{
    return (FMemoryUsageLimit != 0 && FMemoryUsage >= FMemoryUsageLimit) ||
           (FMemoryUsageGrowthLimit > 0 && FMemoryUsageGrowth >= FMemoryUsageGrowthLimit) ||
           (FMakeGraphUsageCountLimit != 0 && FMakeGraphUsageCount >= FMakeGraphUsageCountLimit);
}

bool TPlotoperator::Healthy() { return FInitialized && GetUsageInfo() && !RecycleRuleFires(); }

void TPlotoperator::ProcessMessages()
{
    if (QCoreApplication::instance())
        QCoreApplication::processEvents();
}

bool TPlotoperator::WaitForOutputFile(const QString& fileName, uint32_t timeoutMs)
{
    const QByteArray path = QFile::encodeName(fileName);
    const uint32_t start = plotipc::TickCount();
    for (;;) {
        const int fd = open(path.constData(), O_RDONLY | O_CLOEXEC);
        if (fd >= 0) {
            // Nobody else may hold the file: the Linux form of exclusive sharing.
            const bool free = flock(fd, LOCK_EX | LOCK_NB) == 0;
            close(fd);
            if (free)
                return true;
        }
        if (plotipc::TicksSince(start) >= timeoutMs)
            break;
        plotipc::SleepMs(1);
    }
    const int seconds = int(plotipc::TicksSince(start) / 1000);
    if (QFileInfo::exists(fileName))
        FLastError = rtl::FormatV(
            QStringLiteral("Output diagram file is locked by another process. The timeout period elapsed: %ds"),
            seconds);
    else
        FLastError = rtl::FormatV(
            QStringLiteral("Output diagram file doesn't exist. The timeout period elapsed: %ds"), seconds);
    return false;
}

// ---- MakeGraph -----------------------------------------------------------

bool TPlotoperator::MakeGraph(const QString& ALayoutEngine, const QString& ARenderEngine,
                              const QString& ADotFileName, const QString& ATargetFileName,
                              const QString& AMapFileName)
{
    // Messages pumped during the wait must not start a second rendering.
    if (FInMakeGraph)
        throw EPlotoperatorException(QStringLiteral("Graph generator is busy with another diagram"));
    struct Guard {
        bool& flag;
        explicit Guard(bool& f) : flag(f) { flag = true; }
        ~Guard() { flag = false; }
    } guard(FInMakeGraph);

    FLastGeneratingResult = false;
    FDoBreakGeneration = false;
    FLastError.clear();
    ++FConsecutiveErrorCount;

    if (ATargetFileName.trimmed().isEmpty())
        throw EPlotoperatorException(QStringLiteral("Output filename is empty"));
    for (const QString* name : {&ADotFileName, &ATargetFileName, &AMapFileName}) {
        if (name->size() > kPlotoperatorMaxFileName)
            throw EPlotoperatorException(rtl::FormatV(QStringLiteral("Length(%d) of filename \"%s\" exceeds maximum"),
                                                      int(name->size()), *name));
    }
    if (ExtractFilePath(ATargetFileName) != ExtractFilePath(AMapFileName))
        throw EPlotoperatorException(QStringLiteral("Target and Map file must be placed in the same folder"));
    if (!QFileInfo::exists(ADotFileName))
        throw EPlotoperatorException(rtl::FormatV(QStringLiteral("Source file doesn't exist: %s"), ADotFileName));

    // The renderer runs in its own folder: relative names are made absolute here.
    auto absolute = [](const QString& name) {
        return name.isEmpty() || QFileInfo(name).isAbsolute() ? name : QFileInfo(name).absoluteFilePath();
    };
    const QString dotFile = absolute(ADotFileName);
    const QString targetFile = absolute(ATargetFileName);
    const QString mapFile = absolute(AMapFileName);
    for (const QString* name : {&dotFile, &targetFile, &mapFile}) {
        if (name->size() > kPlotoperatorMaxFileName)
            throw EPlotoperatorException(rtl::FormatV(QStringLiteral("Length(%d) of filename \"%s\" exceeds maximum"),
                                                      int(name->size()), *name));
    }

    const bool wantMap = !AMapFileName.isEmpty() && ARenderEngine.compare(QLatin1String("vdx"), Qt::CaseInsensitive) != 0;
    uint32_t triesLeft = FMakeGraphTryCount;
    QString lastTryError;
    const uint32_t start = plotipc::TickCount();
    while (triesLeft > 0 && plotipc::TicksSince(start) / 1000 < FMakeGraphTimeout) {
        if (!Healthy())
            ReInitialize();

        auto* rec = FSharedMemData;
        QString layout = ALayoutEngine.toLower().left(10);
        QString render = ARenderEngine.toLower().left(10);
        WriteAnsiField(rec->LayoutEngine, kPlotoperatorFormatNameLen, layout.toStdString());
        WriteAnsiField(rec->RenderEngine, kPlotoperatorFormatNameLen, render.toStdString());
        WriteFileNameField(rec->DotFileName, dotFile.toStdU16String());
        WriteFileNameField(rec->TargetFileName, targetFile.toStdU16String());
        WriteFileNameField(rec->MapFileName, mapFile.toStdU16String());
        rec->MakeGraphTimeout = FMakeGraphTimeout * 1000u;

        bool ok = Exchange(poActionMakeGraph, FMakeGraphTimeout * 1000u + 1000u);
        if (ok) {
            ok = WaitForOutputFile(targetFile, FOutputWaitMs) && QFileInfo(targetFile).size() > 0 &&
                 (!wantMap || WaitForOutputFile(mapFile, FOutputWaitMs));
        } else if (FAgentDiedInExchange) {
            FLastError = QStringLiteral("unexpected agent process terminating");
        } else if (FSharedMemData) {
            FLastError = QString::fromStdString(ReadAnsiField(FSharedMemData->ErrorMessage, kPlotoperatorMessageLen));
        }
        FLastGeneratingResult = ok;
        if (ok) {
            FConsecutiveErrorCount = 0;
            // A renderer that passed a limit is replaced at once; the graph stands either way.
            try {
                if (!Healthy())
                    ReInitialize();
            } catch (const rtl::Exception&) {
            }
            break;
        }
        lastTryError = FLastError;
        --triesLeft;
        if (QFileInfo::exists(targetFile))
            QFile::remove(targetFile);
        if (FDoBreakGeneration) {
            UnInitialize();
            break;
        }
        ReInitialize();
    }
    if (!FLastGeneratingResult && triesLeft == 0) {
        QString message = QStringLiteral("An error occured in graph generator");
        if (!lastTryError.isEmpty())
            message += QStringLiteral(": ") + lastTryError;
        FLastError = lastTryError;
        if (FSaveFailedDotFiles && !FFailedDotFolder.isEmpty())
            BackupFailedDotFile(ADotFileName);
        throw EPlotoperatorException(message);
    }
    if (!FLastGeneratingResult && FLastError.isEmpty())
        FLastError = lastTryError;
    return FLastGeneratingResult;
}

void TPlotoperator::BackupFailedDotFile(const QString& dotFile)
{
    RotateFailedDotFiles();
    QDir().mkpath(FFailedDotFolder);
    if (!QFileInfo(FFailedDotFolder).isDir() || !QFileInfo::exists(dotFile))
        return;
    const QString target = QDir(FFailedDotFolder).filePath(QFileInfo(dotFile).completeBaseName() + QStringLiteral(".dot"));
    QFile::remove(target);
    QFile::copy(dotFile, target);
}

void TPlotoperator::RotateFailedDotFiles()
{
    if (FFailedDotFolder.isEmpty())
        return;
    const QDir dir(FFailedDotFolder);
    const QDateTime limit = QDateTime::currentDateTime().addMSecs(
        -qint64(double(FDeleteFailedDotFilesAfterDays) * 86400000.0));
    QStringList old;
    for (const QFileInfo& fi : dir.entryInfoList({QStringLiteral("*.dot")}, QDir::Files | QDir::Hidden | QDir::System)) {
        if (fi.lastModified() < limit)
            old << fi.absoluteFilePath();
    }
    for (const QString& f : old)
        QFile::remove(f);
}

// ---- the shared instance -------------------------------------------------

namespace {

std::unique_ptr<TPlotoperator>& SharedSlot()
{
    static std::unique_ptr<TPlotoperator> slot;
    return slot;
}

} // namespace

TPlotoperator& SharedPlotoperator()
{
    auto& slot = SharedSlot();
    if (!slot) {
        slot = std::make_unique<TPlotoperator>(QString());
        slot->setDoProcessMessages(true);
    }
    return *slot;
}

void InitializeSharedPlotoperator(const QString& agentFolder)
{
    auto& slot = SharedSlot();
    slot = std::make_unique<TPlotoperator>(agentFolder);
    slot->setDoProcessMessages(true);
}

void FinalizeSharedPlotoperator() { SharedSlot().reset(); }

bool RunDiagramRenderer(const QString& ALayoutEngine, const QString& ARenderFormat, const QString& ADotFileName,
                        const QString& ATargetFileName, const QString& AMapFileName)
{
    try {
        TPlotoperator& p = SharedPlotoperator();
        const QString userData = GetUserDataFolder();
        // Without a user data folder nothing is kept, rather than writing to the current folder.
        p.setFailedDotFolder(userData.isEmpty() ? QString() : userData + QStringLiteral("DOTFilesBackup"));
        p.setSaveFailedDotFiles(true);
        return p.MakeGraph(ALayoutEngine, ARenderFormat, ADotFileName, ATargetFileName, AMapFileName);
    } catch (const rtl::Exception& e) {
        WriteAppLog(nullptr, QStringLiteral("Graphviz failed while processing the file ") + ADotFileName +
                                 QStringLiteral("\r\n") + e.message(), true);
    } catch (const std::exception& e) {
        WriteAppLog(nullptr, QStringLiteral("Graphviz failed while processing the file ") + ADotFileName +
                                 QStringLiteral("\r\n") + QString::fromUtf8(e.what()), true);
    }
    return false;
}

} // namespace tw

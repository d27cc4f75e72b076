#pragma once
// The main program's client of the renderer process: starts it as its own
// child, feeds it one graph at a time through the shared record, times out,
// retries, recycles a renderer that grew too much, and keeps copies of DOT
// files that could not be rendered. Liveness of the renderer is its child
// process (waitpid), since its named objects outlive it.
#include "platform/rtl/Exception.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <sys/types.h>

namespace tw {

namespace plotipc {
class SharedRecord;
class NamedEvent;
}
struct TPlotoperatorAgentDataRec;

RTL_DECLARE_EXCEPTION(EPlotoperatorException, rtl::Exception);

class TPlotoperator {
public:
    // An empty folder searches the program folder; otherwise the renderer is that folder's.
    explicit TPlotoperator(const QString& AGeneratorAgentFolder = QString());
    ~TPlotoperator();
    TPlotoperator(const TPlotoperator&) = delete;
    TPlotoperator& operator=(const TPlotoperator&) = delete;

    void Initialize();
    void UnInitialize();
    void ReInitialize();
    bool MakeGraph(const QString& ALayoutEngine, const QString& ARenderEngine, const QString& ADotFileName,
                   const QString& ATargetFileName, const QString& AMapFileName);
    void BreakGenerating() { FDoBreakGeneration = true; }
    void ResetConsecutiveErrorCount() { FConsecutiveErrorCount = 0; }
    void RotateFailedDotFiles();

    uint32_t MemoryUsage() const { return FMemoryUsage; }
    double MemoryUsageGrowth() const { return FMemoryUsageGrowth; }
    uint32_t MakeGraphUsageCount() const { return FMakeGraphUsageCount; }
    uint32_t MemoryUsageLimit() const { return FMemoryUsageLimit; }
    void setMemoryUsageLimit(uint32_t v) { FMemoryUsageLimit = v; }
    double MemoryUsageGrowthLimit() const { return FMemoryUsageGrowthLimit; }
    void setMemoryUsageGrowthLimit(double v) { FMemoryUsageGrowthLimit = v; }
    uint32_t MakeGraphUsageCountLimit() const { return FMakeGraphUsageCountLimit; }
    void setMakeGraphUsageCountLimit(uint32_t v) { FMakeGraphUsageCountLimit = v; }
    uint32_t Timeout() const { return FMakeGraphTimeout; }
    void setTimeout(uint32_t seconds) { FMakeGraphTimeout = seconds; }
    uint32_t TryCount() const { return FMakeGraphTryCount; }
    void setTryCount(uint32_t v) { FMakeGraphTryCount = v == 0 ? 1 : v; }
    bool LastGeneratingResult() const { return FLastGeneratingResult; }
    const QString& LastError() const { return FLastError; }
    uint32_t ConsecutiveErrorCount() const { return FConsecutiveErrorCount; }
    bool DoProcessMessages() const { return FDoProcessMessages; }
    void setDoProcessMessages(bool v) { FDoProcessMessages = v; }
    bool Initialized() const { return FInitialized; }
    const QString& FailedDotFolder() const { return FFailedDotFolder; }
    void setFailedDotFolder(const QString& v) { FFailedDotFolder = v; }
    bool SaveFailedDotFiles() const { return FSaveFailedDotFiles; }
    void setSaveFailedDotFiles(bool v) { FSaveFailedDotFiles = v; }
    int32_t DeleteFailedDotFilesAfterDays() const { return FDeleteFailedDotFilesAfterDays; }
    void setDeleteFailedDotFilesAfterDays(int32_t v) { FDeleteFailedDotFilesAfterDays = v; }

    // For diagnostics and tests.
    const QString& AgentFileName() const { return FAgentFileName; }
    uint32_t AgentProcessID() const { return FAgentProcessID; }
    // Wait for output files, normally 60,000 ms.
    void setOutputWaitMs(uint32_t ms) { FOutputWaitMs = ms; }

private:
    bool StartAgent();
    bool CreateHostEvent();
    bool AttachSharedMemory();
    bool GetUsageInfo();
    bool Healthy();
    bool RecycleRuleFires() const;
    bool Exchange(uint8_t action, uint32_t timeoutMs);
    void StopAgent();
    bool AgentAlive();
    void AgentGone();
    void ReleaseObjects();
    bool WaitForOutputFile(const QString& fileName, uint32_t timeoutMs);
    void ProcessMessages();
    void BackupFailedDotFile(const QString& dotFile);

    uint32_t FProcessID = 0;
    uint32_t FAgentProcessID = 0;
    pid_t FAgentProcessHandle = 0;
    QString FAgentFileName;
    QString FSharedMemName;
    std::unique_ptr<plotipc::SharedRecord> FSharedMemHandle;
    TPlotoperatorAgentDataRec* FSharedMemData = nullptr;
    QString FHostEventName;
    std::unique_ptr<plotipc::NamedEvent> FHostEventHandle;
    QString FAgentEventName;
    uint32_t FMemoryUsage = 0;
    double FMemoryUsageGrowth = 0;
    uint32_t FMakeGraphUsageCount = 0;
    uint32_t FMemoryUsageLimit = 0;
    double FMemoryUsageGrowthLimit = 10.0;
    uint32_t FMakeGraphUsageCountLimit = 0;
    uint32_t FMakeGraphTimeout = 120;
    uint32_t FMakeGraphTryCount = 3;
    uint32_t FLastProcessMessagesCall = 0;
    bool FDoProcessMessages = false;
    bool FLastGeneratingResult = false;
    QString FLastError;
    uint32_t FConsecutiveErrorCount = 0;
    bool FDoBreakGeneration = false;
    bool FInitialized = false;
    QString FFailedDotFolder;
    bool FSaveFailedDotFiles = false;
    int32_t FDeleteFailedDotFilesAfterDays = 30;

    bool FInMakeGraph = false;
    bool FAgentDiedInExchange = false;
    uint32_t FOutputWaitMs = 60000;
};

// The program's one renderer client (created on first use, stopped at exit).
TPlotoperator& SharedPlotoperator();
// Replaces the shared client by one whose renderer lives in `agentFolder`
// (empty: the program folder search).
void InitializeSharedPlotoperator(const QString& agentFolder);
// Stops the shared renderer now (the program's shutdown calls it).
void FinalizeSharedPlotoperator();

// Every diagram image goes through here: failures become one application-log
// entry and the result False.
bool RunDiagramRenderer(const QString& ALayoutEngine, const QString& ARenderFormat, const QString& ADotFileName,
                        const QString& ATargetFileName, const QString& AMapFileName);

} // namespace tw

#pragma once
// The renderer's side of the protocol: creates the shared record and its
// event, loads the layout bridge and serves one command at a time. Each
// render runs in a forked child, so a crash or a time-out inside Graphviz is
// ended by killing that child while the agent goes on serving.
#include "plotop/PlotoperatorAgentData.h"

#include <cstdint>
#include <memory>
#include <string>

namespace tw {

namespace plotipc {
class SharedRecord;
class NamedEvent;
}

using TEMakeGraphFn = int (*)(const char* layout, const char* format, const char16_t* dotFile,
                              const char* imageFile, const char* mapFile);
using TRecreateContextFn = int (*)();

class TPlotoperatorAgent {
public:
    TPlotoperatorAgent();
    ~TPlotoperatorAgent();
    TPlotoperatorAgent(const TPlotoperatorAgent&) = delete;
    TPlotoperatorAgent& operator=(const TPlotoperatorAgent&) = delete;

    bool Initialize();
    void Run();
    bool Initialized() const { return FInitialized; }

    static uint32_t GetPrivateMemoryUsage();
    static uint32_t GetParentProcessID();

private:
    bool CreateSharedMemory();
    void CloseSharedMemory();
    bool CreateAgentEvent();
    void CloseAgentEvent();
    bool LoadBridgeLibrary();
    void UnloadBridgeLibrary();
    void DoGetUsageInfo();
    void DoMakeGraph();
    bool WaitForSourceFile(const std::string& fileName, uint32_t timeoutMs);
    void SetErrorMessage(const std::string& text);
    // Body of the forked worker; its result becomes the worker's exit code.
    int MakeGraphThreadProc();
    bool HostGone() const;

    uint32_t FProcessID = 0;
    uint32_t FParentProcessID = 0;
    std::string FSharedMemName;
    std::unique_ptr<plotipc::SharedRecord> FSharedMemHandle;
    TPlotoperatorAgentDataRec* FSharedMemData = nullptr;
    std::string FHostEventName;
    std::string FAgentEventName;
    std::unique_ptr<plotipc::NamedEvent> FAgentEventHandle;
    void* FDotbridgeDLLHandle = nullptr;
    uint32_t FInitialMemoryUsage = 0;
    int32_t FMakeGraphCount = 0;
    bool FInitialized = false;
};

// The program's main block: 0 after a served life, 1 when start-up failed.
int RendererProcessMain();

// Test overrides, read only when set: the source wait in milliseconds
// (TW_PLOTOP_SOURCE_WAIT_MS) and the idle wait for a command (TW_PLOTOP_IDLE_MS).
uint32_t SourceWaitTimeoutMs();
uint32_t CommandWaitTimeoutMs();

} // namespace tw

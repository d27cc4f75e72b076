#pragma once
// The record shared by the main program and the renderer, byte for byte, and
// the names of the three shared objects of one process pair. Both sides
// include this header, so they cannot disagree on a field.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>

namespace tw {

static_assert(std::endian::native == std::endian::little, "the shared record is little-endian");

enum TPlotoperatorAgentAction : uint8_t {
    poActionNone = 0,
    poActionGetUsageInfo = 1,
    poActionMakeGraph = 2,
    poActionExit = 3,
};

constexpr int kPlotoperatorFormatNameLen = 11;   // 10 characters and the NUL
constexpr int kPlotoperatorFileNameLen = 261;    // UTF-16 code units, 260 and the NUL
constexpr int kPlotoperatorMessageLen = 261;     // bytes, 260 and the NUL
constexpr int kPlotoperatorMaxFileName = kPlotoperatorFileNameLen - 1;

using TPlotoperatorFormatName = char[kPlotoperatorFormatNameLen];
using TPlotoperatorFileName = char16_t[kPlotoperatorFileNameLen];
using TPlotoperatorMessage = char[kPlotoperatorMessageLen];

#pragma pack(push, 1)
struct TPlotoperatorAgentDataRec {
    uint8_t Action;                  // TPlotoperatorAgentAction, written by the host
    uint8_t ActionResult;            // 0 or 1, written by the agent
    uint32_t MakeGraphTimeout;       // milliseconds
    uint32_t MemoryUsage;            // private bytes of the agent
    double MemoryUsageGrowth;        // now / after the agent's start-up
    uint32_t MakeGraphCount;
    TPlotoperatorFormatName LayoutEngine;
    TPlotoperatorFormatName RenderEngine;
    TPlotoperatorFileName DotFileName;
    TPlotoperatorFileName TargetFileName;
    TPlotoperatorFileName MapFileName;
    TPlotoperatorMessage ErrorMessage;
};
#pragma pack(pop)
using PPlotoperatorAgentDataRec = TPlotoperatorAgentDataRec*;

constexpr std::size_t kPlotoperatorRecordSize = 1871;
static_assert(sizeof(TPlotoperatorAgentDataRec) == kPlotoperatorRecordSize);
static_assert(offsetof(TPlotoperatorAgentDataRec, Action) == 0);
static_assert(offsetof(TPlotoperatorAgentDataRec, ActionResult) == 1);
static_assert(offsetof(TPlotoperatorAgentDataRec, MakeGraphTimeout) == 2);
static_assert(offsetof(TPlotoperatorAgentDataRec, MemoryUsage) == 6);
static_assert(offsetof(TPlotoperatorAgentDataRec, MemoryUsageGrowth) == 10);
static_assert(offsetof(TPlotoperatorAgentDataRec, MakeGraphCount) == 18);
static_assert(offsetof(TPlotoperatorAgentDataRec, LayoutEngine) == 22);
static_assert(offsetof(TPlotoperatorAgentDataRec, RenderEngine) == 33);
static_assert(offsetof(TPlotoperatorAgentDataRec, DotFileName) == 44);
static_assert(offsetof(TPlotoperatorAgentDataRec, TargetFileName) == 566);
static_assert(offsetof(TPlotoperatorAgentDataRec, MapFileName) == 1088);
static_assert(offsetof(TPlotoperatorAgentDataRec, ErrorMessage) == 1610);

// Names as the protocol fixes them; POSIX objects carry them behind a "/".
inline constexpr const char* kAgentObjectPrefix = "{F0417AE2-C51F-47FC-A5F1-330BB1A3E912}_";
inline constexpr const char* kHostEventPrefix = "{7EE02DA6-C6B7-4D63-A874-C2578459E578}_";

inline std::string PlotoperatorSharedMemName(uint32_t agentId)
{
    return std::string("/") + kAgentObjectPrefix + std::to_string(agentId) + "_sharedmem";
}
inline std::string PlotoperatorAgentEventName(uint32_t agentId)
{
    return std::string("/") + kAgentObjectPrefix + std::to_string(agentId) + "_event";
}
inline std::string PlotoperatorHostEventName(uint32_t hostId, uint32_t agentId)
{
    return std::string("/") + kHostEventPrefix + std::to_string(hostId) + "_" + std::to_string(agentId);
}

// Reads a NUL-terminated field without running past its end.
std::u16string ReadFileNameField(const TPlotoperatorFileName& field);
// Stores at most 260 code units and the NUL; false when the text was longer
// (the field is then left empty: a cut path names another file).
bool WriteFileNameField(TPlotoperatorFileName& field, const std::u16string& text);
std::string ReadAnsiField(const char* field, int size);
// Stores at most size-1 bytes of UTF-8, cut at a character boundary, and the NUL.
void WriteAnsiField(char* field, int size, const std::string& utf8);

} // namespace tw

#pragma once
// The per-process shared memory block that carries process-wide values to
// modules loaded into the process: POSIX shared memory named
// "/QkSharedMapData<pid>", 216 bytes in the fixed layout below. The name is
// created exclusively with mode 0600 (another user cannot slip in an object
// of that name first) and unlinked when the block is closed.
#include "platform/rtl/Exception.h"

#include <QString>

#include <cstddef>
#include <cstdint>

namespace tw {

// An operating-system error, with the system's message.
class EOSError : public rtl::Exception {
public:
    EOSError(const QString& message, int code) : rtl::Exception(message), m_code(code) {}
    int ErrorCode() const { return m_code; }
    const char* className() const noexcept override { return "EOSError"; }

private:
    int m_code;
};

#pragma pack(push, 1)
struct TSharedMapData {
    std::uint64_t Application;   // 0: address of the application object
    std::uint64_t Reserved8;     // 8
    std::uint64_t MainFormHandle; // 16: window handle of the main form
    std::uint8_t Reserved24[16]; // 24
    char16_t DecimalSeparator;   // 40
    char16_t ThousandSeparator;  // 42
    // 44: the main window's local endpoint name, UTF-16 ending in a zero; empty without a window
    char16_t MainWindowEndpoint[64];
    std::uint8_t Reserved172[44]; // 172
};
#pragma pack(pop)
static_assert(sizeof(TSharedMapData) == 216, "the block keeps its 216-byte layout");
static_assert(offsetof(TSharedMapData, MainFormHandle) == 16);
static_assert(offsetof(TSharedMapData, DecimalSeparator) == 40);
static_assert(offsetof(TSharedMapData, ThousandSeparator) == 42);
static_assert(offsetof(TSharedMapData, MainWindowEndpoint) == 44);

// Maps the block (nothing happens when it is open already); raises EOSError
// when it can be neither created nor mapped.
void OpenSharedMapData();
// Unmaps the block and unlinks its name; only when it is open.
void CloseSharedMapData();
// The mapped block, or nullptr.
TSharedMapData* SharedMapData();
// The name the block was created under ("/QkSharedMapData<pid>", or with a
// unique suffix when that name was taken by someone else); empty when closed.
QString SharedMapDataName();
// The name the block is asked for in this process.
QString SharedMapDataBaseName();

} // namespace tw

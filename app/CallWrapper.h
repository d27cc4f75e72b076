#pragma once
// Process-wide loader of shared libraries: each library is loaded once,
// exported functions are bound by name with a per-library cache, and a
// library is unloaded only by the thread that loaded it.
//
// Library names keep the form the program uses everywhere ("Core.dll"): a
// name ending in ".dll" stands for "lib<name>.so", and a name without an
// absolute folder is looked for in the program's own folder only, never
// along the loader's search path.
#include "app/ComBase.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

namespace tw {

class CallWrapper {
public:
    // Status codes: 0 found, 1 library loaded but function missing, negative
    // the failure of the load as 0x8007xxxx.
    static constexpr HRESULT kFunctionMissing = 1;
    static constexpr HRESULT kModNotFound = static_cast<HRESULT>(0x8007007Eu); // ERROR_MOD_NOT_FOUND
    static constexpr HRESULT kBadExeFormat = static_cast<HRESULT>(0x800700C1u); // ERROR_BAD_EXE_FORMAT

    class TLibrary {
    public:
        explicit TLibrary(const QString& name);
        ~TLibrary();
        const QString& Name() const { return FName; }
        void* Handle() const { return FHandle; }
        std::thread::id ThreadID() const { return FThreadID; }
        HRESULT ErrorCode() const { return FErrorCode; }
        HRESULT GetProcAddr(const QString& procName, void*& proc);

    private:
        friend class CallWrapper;
        void* FHandle = nullptr;
        HRESULT FErrorCode = 0;
        std::unique_ptr<std::unordered_map<QString, void*>> FProcs;
        QString FName;
        std::thread::id FThreadID;
        int FLookups = 0; // platform look-ups made (for the cache's tests)
    };

    static bool Load(const QString& libName, std::uint32_t* errorCode = nullptr);
    static void* Instance(const QString& libName, std::uint32_t* errorCode = nullptr);
    static void* Get(const QString& libName, const QString& procName, std::uint32_t* errorCode = nullptr);
    static bool IsLoad(const QString& libName);
    // Raises when called from a thread other than the loading one.
    static void Unload(const QString& libName);
    static void UnloadAll();

    // The file that a library name stands for (absolute path; empty for the main program).
    static QString ResolvePath(const QString& libName);
    // Platform look-ups made for the named library so far (0 when not loaded).
    static int LookupCount(const QString& libName);

private:
    struct Key {
        QString name;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const;
    };
    struct KeyEqual {
        bool operator()(const Key& a, const Key& b) const;
    };

    static CallWrapper& Self();
    HRESULT GetLibrary(const QString& libName, TLibrary*& lib);
    void FreeEntry(TLibrary* lib);

    std::recursive_mutex FSync;
    std::unordered_map<Key, TLibrary*, KeyHash, KeyEqual> FLibrarys;
    std::vector<Key> FOrder; // insertion order, for UnloadAll
};

} // namespace tw

#pragma once
// The state one refresh run or link validation shares: the counters, the
// run's start time (the date of every result written and the mark of the
// items the run adds), the connection last switched to, the project, the
// dictionary cache and the progress window.
#include "platform/rtl/DateTime.h"
#include "project/model/RefreshStatus.h"

#include <QString>

namespace tw {

class TMySQLTree;
class TDictionaryCache;

// The progress window of a run; the default shows nothing and never breaks.
class IRefreshProgress {
public:
    virtual ~IRefreshProgress() = default;
    virtual void SetLabel(const QString& text) { (void)text; }
    virtual bool Broken() const { return false; }
    virtual void ProcessMessages() {}
};

struct TRefreshRunStats {
    rtl::TDateTime RunStarted = 0;
    int NoLongerExistCount = 0;
    int AddedItemsCount = 0;
    int AddedFoldersCount = 0;
    int UpdatedCount = 0;
    int UpToDateCount = 0;
    int LinkCheckedCount = 0;
    int ExcludedCount = 0;
    int ProcessedCount = 0;
    bool Broken = false;
    TOraConnection LastConnection;
};
// The process-wide record of the run in progress (or the last one).
TRefreshRunStats& RefreshRunStats();

// What the operations of a run work with; none of it is owned.
struct TRefreshEnv {
    TMySQLTree* Tree = nullptr;
    TDictionaryCache* Cache = nullptr;
    IRefreshProgress* Progress = nullptr;

    void Label(const QString& text) const;
    bool Broken() const;
    void ProcessMessages() const;
};

// Whether a bare network server path ("\\server") is visible in the network.
class INetworkServerProbe {
public:
    virtual ~INetworkServerProbe() = default;
    virtual bool ServerExists(const QString& path) = 0;
};
// nullptr restores the default, which finds no server (no such network here).
void SetNetworkServerProbe(INetworkServerProbe* probe);
INetworkServerProbe& NetworkServerProbe();

} // namespace tw

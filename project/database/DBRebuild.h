#pragma once
// TProjectDBRebuildAux: compacts a project file. It backs the file up into a
// zip archive beside it ("<file>.7z"), runs VACUUM on a second connection
// while the project's own connection is closed, and reopens it.
#include "project/database/SQLiteDB.h"

#include <QString>
#include <atomic>
#include <functional>

namespace tw {

class TProjectDBRebuildAux {
public:
    enum class TRebuildResult { Success = 0, FailureBackupAlreadyExists = 1, UnexpectedFailure = 2 };

    static QString GetSourceDBFilename(const TASQLite3DB& ASourceDB);
    static QString GetBackupFilename(const TASQLite3DB& ASourceDB);
    // Twice the size of the file.
    static qint64 FreeDiskSpaceNeeded(const QString& AProjectDBFileName);
    // Bytes available to the user on the file system of APath; 2147483647 when unknown.
    static qint64 GetFreeDiskSpace(const QString& APath);
    // Asks Retry/Cancel while there is not room for the optimization.
    static bool CheckFreeDiskSpaceNeeded(const QString& APath);
    // Replaces GetFreeDiskSpace (tests); empty restores it.
    static void SetFreeDiskSpaceProbe(std::function<qint64(const QString&)> probe);

    // Runs the optimization; the connection is open with a new transaction afterwards.
    TRebuildResult Optimize(TASQLite3DB& ASourceDB);
    int ProgressPct() const;
    TRebuildResult Result() const { return m_result; }

    // Called from the waiting thread with ProgressPct (the progress window's position).
    std::function<void(int)> OnProgress;

private:
    void rebuild(const TASQLite3DB& source);
    void backup(const QString& file, const QString& archive);

    TASQLite3DB* m_source = nullptr;
    std::atomic<TRebuildResult> m_result{TRebuildResult::UnexpectedFailure};
    std::atomic<qint64> m_backupMs{0};
    std::atomic<qint64> m_compactStart{0};
    std::atomic<qint64> m_archiveTotal{0};
    std::atomic<int> m_progress{0};
};

} // namespace tw

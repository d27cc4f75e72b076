#pragma once
// The debug log: callers on any thread only queue entries; one writer thread
// formats them and appends them to their files (UTF-8 without BOM, CR LF).
#include "app/ComBase.h"
#include "platform/rtl/DateTime.h"

#include <QString>
#include <QVariantList>

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

namespace tw {

enum TLogLevel : std::int32_t { llNone = 0, llError = 1, llWarning = 2, llInfo = 3, llDebug = 4, ltTrace = 5 };

enum TLogType : std::uint8_t { ltFile = 0, ltODS = 1 };

// Set of output kinds; ltODS goes to standard error on this platform.
class TLogTypes {
public:
    constexpr TLogTypes() = default;
    constexpr TLogTypes(std::initializer_list<TLogType> kinds)
    {
        for (TLogType k : kinds)
            m_bits |= std::uint8_t(1u << k);
    }
    static constexpr TLogTypes FromBits(std::uint8_t bits)
    {
        TLogTypes t;
        t.m_bits = bits & 3u;
        return t;
    }
    constexpr bool Contains(TLogType k) const { return (m_bits >> k) & 1u; }
    constexpr bool IsEmpty() const { return m_bits == 0; }
    constexpr std::uint8_t Bits() const { return m_bits; }
    friend constexpr bool operator==(TLogTypes a, TLogTypes b) { return a.m_bits == b.m_bits; }

private:
    std::uint8_t m_bits = 0;
};

inline constexpr qint64 kDefaultLogMaxSize = 10485760; // 10 MB
inline const QString kDefaultLogDateTimeFormat = QStringLiteral("dd.mm.yyyy hh:nn:ss:zzz");

template <class TLevel, class TTypes>
class IBaseDebugLog : public IInterface {
public:
    using Parent = IInterface;
    static constexpr TGUID IID = MakeGUID("{13F23023-4B1A-4237-ACF4-F3BB0F67C67B}");
    virtual TLevel GetLevel() = 0;
    virtual TTypes GetTypes() = 0;
    virtual qint64 GetMaxSize() = 0;
    virtual QString GetAppVersion() = 0;
    virtual void SetAppVersion(const QString& value) = 0;
    virtual bool GetAddAppVersion() = 0;
    virtual void SetAddAppVersion(bool value) = 0;
    virtual void SetMaxSize(qint64 value) = 0;
    virtual QString GetDateTimeFormat() = 0;
    virtual void SetDateTimeFormat(const QString& value) = 0;
    virtual void LogFmt(TLevel level, const QString& pattern, const QVariantList& args) = 0;
    virtual void Log(TLevel level, const QString& text) = 0;
    virtual ComPtr<IBaseDebugLog> CreateLog(const QString& fileName, TLevel level, TTypes types) = 0;
    virtual ComPtr<IBaseDebugLog> CreateLog(const QString& fileName, TLevel level) = 0;
    // Empties the named log file once the entries queued before have been written.
    virtual void EraseLogFile(const QString& fileName) = 0;
    // Returns when every entry queued so far has been written.
    virtual void Flush() = 0;
};

class IDebugLog : public IBaseDebugLog<TLogLevel, TLogTypes> {
public:
    using Parent = IBaseDebugLog<TLogLevel, TLogTypes>;
    static constexpr TGUID IID = MakeGUID("{65F558F6-91DE-4036-BB5E-FB522E30A1FB}");
};

// One log file: appends entries, keeps the size limit. Owned by the writer.
class TLogFile {
public:
    TLogFile(const QString& fileName, std::int32_t level);
    ~TLogFile();

    const QString& FileName() const { return FFileName; }
    std::int32_t Level() const { return FLevel.load(); }
    void SetLevel(std::int32_t v) { FLevel = v; }
    TLogTypes Types() const { return TLogTypes::FromBits(FTypes.load()); }
    void SetTypes(TLogTypes v) { FTypes = v.Bits(); }
    rtl::TDateTime LastDate() const { return FLastDate; }
    void SetLastDate(rtl::TDateTime v) { FLastDate = v; }
    qint64 MaxSize() const { return FMaxSize.load(); }
    void SetMaxSize(qint64 value);

    bool CanWrite(std::int32_t level) const;
    // Appends text and CR LF (file kind) and sends the text to standard error (ltODS kind).
    void WriteLog(const QString& text);
    // Empties the file when it exists.
    void Truncate();

private:
    int BeginWrite();
    void EndWrite();
    void CheckSzieFile();
    int OpenFile(const QString& name);
    static void AppendText(const QByteArray& bytes, int handle);

    QString FFileName;
    std::atomic<std::int32_t> FLevel;
    std::atomic<std::uint8_t> FTypes{0};
    rtl::TDateTime FLastDate = 0;
    int FHandle = -1;
    std::atomic<qint64> FMaxSize{kDefaultLogMaxSize};
    std::int32_t FLock = 0;
    // File work happens on the writer thread, except the immediate size check
    // of SetMaxSize and Truncate: this keeps them apart.
    std::recursive_mutex FIoSync;
};

// The process-wide writer: the file table, the queue and the settings shared by all files.
class TDebugLogWriter {
public:
    using Clock = rtl::TDateTime (*)();

    static TDebugLogWriter& Instance();

    TLogFile* NeedLogFile(const QString& fileName, std::int32_t level, TLogTypes types);
    TLogFile* FindLogFile(const QString& fileName);
    void WriteLog(TLogFile* file, std::int32_t level, const QString& text);
    void Init() {}
    // Stops the thread after it has written every entry queued so far; later
    // entries are written on the caller's thread.
    void Done();
    void _Flash();

    QString AppVersion() const;
    void SetAppVersion(const QString& v);
    bool AddAppVersion() const { return FAddAppVersion.load(); }
    void SetAddAppVersion(bool v) { FAddAppVersion = v; }
    QString DateTimeFormat() const;
    void SetDateTimeFormat(const QString& v);

    // Time source of the entries; tests inject theirs. nullptr restores the local clock.
    static void SetClock(Clock clock);
    static rtl::TDateTime Now();

    // A writer of its own (tests of the shutdown path); the process-wide one
    // comes from Instance().
    TDebugLogWriter();
    ~TDebugLogWriter();
    TDebugLogWriter(const TDebugLogWriter&) = delete;
    TDebugLogWriter& operator=(const TDebugLogWriter&) = delete;

private:
    struct TData {
        rtl::TDateTime DateMsg;
        TLogFile* LogFile;
        QString Msg;
    };

    void Execute();
    void WriteEntry(const TData& entry);
    std::deque<TData> TakeQueue();

    std::map<QString, std::unique_ptr<TLogFile>> FFiles;
    std::deque<TData> FQueue;
    mutable std::recursive_mutex FSync;
    std::condition_variable_any FSignal;
    bool FSignalled = false;
    bool FStop = false;
    bool FStopped = false;
    std::atomic<bool> FWriteLogWorking{false};
    // Counts for Flush: entries queued and entries done (written or dropped).
    std::uint64_t FQueuedCount = 0;
    std::uint64_t FDoneCount = 0;
    std::condition_variable_any FDoneSignal;
    // Entries after Done are written by their caller, one at a time.
    std::mutex FDirectSync;

    mutable std::mutex FSettingsSync;
    QString FAppVersion;
    std::atomic<bool> FAddAppVersion{false};
    QString FDateTimeFormat = kDefaultLogDateTimeFormat;

    std::thread FThread;
};

template <class TLevel, class TTypes>
class TBaseDebugLog : public TInterfacedObject<IDebugLog> {
public:
    TBaseDebugLog(const QString& fileName, TLevel level, TTypes types, TDebugLogWriter& writer)
        : FWriter(writer), FLogFile(writer.NeedLogFile(fileName, level, types))
    {
        FWriter.SetDateTimeFormat(kDefaultLogDateTimeFormat);
    }

    TLevel GetLevel() override { return static_cast<TLevel>(FLogFile->Level()); }
    TTypes GetTypes() override { return FLogFile->Types(); }
    qint64 GetMaxSize() override { return FLogFile->MaxSize(); }
    QString GetAppVersion() override { return FWriter.AppVersion(); }
    void SetAppVersion(const QString& value) override { FWriter.SetAppVersion(value); }
    bool GetAddAppVersion() override { return FWriter.AddAppVersion(); }
    void SetAddAppVersion(bool value) override { FWriter.SetAddAppVersion(value); }
    void SetMaxSize(qint64 value) override { FLogFile->SetMaxSize(value); }
    QString GetDateTimeFormat() override { return FWriter.DateTimeFormat(); }
    void SetDateTimeFormat(const QString& value) override { FWriter.SetDateTimeFormat(value); }
    void LogFmt(TLevel level, const QString& pattern, const QVariantList& args) override;
    void Log(TLevel level, const QString& text) override { FWriter.WriteLog(FLogFile, level, text); }
    void EraseLogFile(const QString& fileName) override;
    void Flush() override { FWriter._Flash(); }

    TLogFile* LogFile() const { return FLogFile; }

protected:
    TDebugLogWriter& FWriter;
    TLogFile* FLogFile;
};

class TDebugLog : public TBaseDebugLog<TLogLevel, TLogTypes> {
public:
    using Base = TBaseDebugLog<TLogLevel, TLogTypes>;
    TDebugLog(const QString& fileName, TLogLevel level, TLogTypes types,
              TDebugLogWriter& writer = TDebugLogWriter::Instance())
        : Base(fileName, level, types, writer)
    {
    }
    ComPtr<IBaseDebugLog<TLogLevel, TLogTypes>> CreateLog(const QString& fileName, TLogLevel level,
                                                          TLogTypes types) override;
    ComPtr<IBaseDebugLog<TLogLevel, TLogTypes>> CreateLog(const QString& fileName, TLogLevel level) override;
};

// A new debug log object on the named file of the process-wide writer.
ComPtr<IDebugLog> NewDebugLog(const QString& fileName, TLogLevel level, TLogTypes types);

} // namespace tw

#include "app/DebugLog.h"

#include "platform/rtl/Format.h"

#include <QFile>

#include <chrono>
#include <cstdio>
#include <filesystem>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tw {

namespace {

// A tenth of a second as a fraction of a day: entries closer than this to the
// last stamped one of their file carry no stamp.
constexpr double kStampGap = 1.1574074074074074e-6;

std::atomic<TDebugLogWriter::Clock> g_clock{nullptr};

std::string nativePath(const QString& name) { return QFile::encodeName(name).toStdString(); }

// Every line break becomes CR LF followed by one blank, so continuation lines
// are indented. Lone LF and CR count as line breaks too: texts built on this
// platform often end their lines with LF only.
QString indentContinuationLines(const QString& text)
{
    if (!text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r')))
        return text;
    QString r;
    r.reserve(text.size() + 16);
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
            r += QStringLiteral("\r\n ");
        } else {
            r += c;
        }
    }
    return r;
}

} // namespace

// ---------------------------------------------------------------- TLogFile

TLogFile::TLogFile(const QString& fileName, std::int32_t level) : FFileName(fileName), FLevel(level) {}

TLogFile::~TLogFile()
{
    std::lock_guard<std::recursive_mutex> io(FIoSync);
    if (FHandle >= 0)
        ::close(FHandle);
}

bool TLogFile::CanWrite(std::int32_t level) const
{
    return level > llNone && FLevel.load() >= level && !Types().IsEmpty();
}

int TLogFile::BeginWrite()
{
    if (FLock == 0)
        FHandle = OpenFile(FFileName);
    ++FLock;
    return FHandle;
}

void TLogFile::EndWrite()
{
    if (FLock <= 0)
        return;
    if (--FLock == 0 && FHandle >= 0) {
        ::close(FHandle);
        FHandle = -1;
    }
}

int TLogFile::OpenFile(const QString& name)
{
    if (name.isEmpty())
        return -1;
    const std::string path = nativePath(name);
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) {
        const std::filesystem::path parent = std::filesystem::path(path).parent_path();
        if (!parent.empty()) {
            std::error_code ec;
            std::filesystem::create_directories(parent, ec);
            if (ec)
                return -1;
        }
    }
    for (int attempt = 0; attempt < 4; ++attempt) {
        const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
        if (fd >= 0)
            return fd;
        if (attempt < 3)
            std::this_thread::sleep_for(std::chrono::milliseconds(150));
    }
    return -1;
}

void TLogFile::AppendText(const QByteArray& bytes, int handle)
{
    const char* p = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(handle, p, size_t(left));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        p += n;
        left -= n;
    }
}

void TLogFile::CheckSzieFile()
{
    if (FMaxSize.load() <= 0)
        return;
    std::lock_guard<std::recursive_mutex> io(FIoSync);
    struct stat st;
    // Only a file that exists is checked; the check never creates one.
    if (FLock == 0 && ::stat(nativePath(FFileName).c_str(), &st) != 0)
        return;
    const int h = BeginWrite();
    if (h >= 0 && ::fstat(h, &st) == 0 && st.st_size > FMaxSize.load())
        (void)::ftruncate(h, 0);
    EndWrite();
}

void TLogFile::SetMaxSize(qint64 value)
{
    std::lock_guard<std::recursive_mutex> io(FIoSync);
    if (value == FMaxSize.load())
        return;
    FMaxSize = value < 0 ? 0 : value;
    CheckSzieFile();
}

void TLogFile::Truncate()
{
    std::lock_guard<std::recursive_mutex> io(FIoSync);
    const std::string path = nativePath(FFileName);
    if (::access(path.c_str(), F_OK) == 0)
        (void)::truncate(path.c_str(), 0);
}

void TLogFile::WriteLog(const QString& text)
{
    const TLogTypes types = Types();
    if (types.Contains(ltFile)) {
        std::lock_guard<std::recursive_mutex> io(FIoSync);
        const int h = BeginWrite();
        if (h >= 0) {
            CheckSzieFile();
            AppendText((text + QStringLiteral("\r\n")).toUtf8(), h);
        }
        EndWrite();
    }
    if (types.Contains(ltODS)) {
        const QByteArray line = text.toUtf8() + '\n';
        std::fwrite(line.constData(), 1, size_t(line.size()), stderr);
        std::fflush(stderr);
    }
}

// --------------------------------------------------------- TDebugLogWriter

TDebugLogWriter& TDebugLogWriter::Instance()
{
    // Never freed: entries logged by exit handlers after Done still find it.
    static TDebugLogWriter* writer = new TDebugLogWriter();
    return *writer;
}

namespace {
// The writer exists from the initialisation of this module; at its
// finalisation the queue is written out and the thread ends.
struct WriterLifetime {
    WriterLifetime()
    {
        // What the writer uses while it drains at exit is created first, so it is destroyed later.
        (void)rtl::formatSettings();
        TDebugLogWriter::Instance().Init();
    }
    ~WriterLifetime() { TDebugLogWriter::Instance().Done(); }
} g_writerLifetime;
} // namespace

TDebugLogWriter::TDebugLogWriter() { FThread = std::thread([this] { Execute(); }); }

TDebugLogWriter::~TDebugLogWriter() { Done(); }

void TDebugLogWriter::SetClock(Clock clock) { g_clock = clock; }

rtl::TDateTime TDebugLogWriter::Now()
{
    const Clock c = g_clock.load();
    return c ? c() : rtl::Now();
}

TLogFile* TDebugLogWriter::NeedLogFile(const QString& fileName, std::int32_t level, TLogTypes types)
{
    std::lock_guard<std::recursive_mutex> lock(FSync);
    TLogFile* f = FindLogFile(fileName);
    if (!f) {
        auto owned = std::make_unique<TLogFile>(fileName, level);
        f = owned.get();
        FFiles.emplace(fileName, std::move(owned));
    }
    f->SetLevel(level);
    f->SetTypes(types);
    return f;
}

TLogFile* TDebugLogWriter::FindLogFile(const QString& fileName)
{
    std::lock_guard<std::recursive_mutex> lock(FSync);
    auto it = FFiles.find(fileName);
    return it == FFiles.end() ? nullptr : it->second.get();
}

void TDebugLogWriter::WriteLog(TLogFile* file, std::int32_t level, const QString& text)
{
    if (!file || !file->CanWrite(level))
        return;
    TData entry{Now(), file, text};
    {
        std::unique_lock<std::recursive_mutex> lock(FSync);
        if (!FStop) {
            FQueue.push_back(std::move(entry));
            ++FQueuedCount;
            FSignalled = true;
            lock.unlock();
            FSignal.notify_one();
            return;
        }
        // The thread is writing its last batch: keep the order of entries.
        FDoneSignal.wait(lock, [this] { return FStopped; });
    }
    std::lock_guard<std::mutex> direct(FDirectSync);
    try {
        WriteEntry(entry);
    } catch (...) {
    }
}

std::deque<TDebugLogWriter::TData> TDebugLogWriter::TakeQueue()
{
    std::lock_guard<std::recursive_mutex> lock(FSync);
    std::deque<TData> taken;
    taken.swap(FQueue);
    return taken;
}

void TDebugLogWriter::Execute()
{
    for (;;) {
        std::deque<TData> batch;
        {
            std::unique_lock<std::recursive_mutex> lock(FSync);
            FSignal.wait(lock, [this] { return FSignalled || FStop; });
            FSignalled = false;
            batch = TakeQueue();
            // On stop the entries still queued form one last batch.
            if (batch.empty() && FStop)
                break;
            FWriteLogWorking = true;
        }
        try {
            for (const TData& entry : batch) {
                try {
                    WriteEntry(entry);
                } catch (...) {
                }
            }
        } catch (...) {
        }
        {
            std::lock_guard<std::recursive_mutex> lock(FSync);
            FDoneCount += batch.size();
            FWriteLogWorking = false;
        }
        FDoneSignal.notify_all();
    }
}

void TDebugLogWriter::WriteEntry(const TData& entry)
{
    if (!entry.LogFile)
        return;
    QString prefix = QStringLiteral(" ");
    if (entry.DateMsg - entry.LogFile->LastDate() > kStampGap) {
        entry.LogFile->SetLastDate(entry.DateMsg);
        const QString stamp = rtl::FormatDateTime(DateTimeFormat(), entry.DateMsg);
        if (AddAppVersion())
            prefix += AppVersion() + QStringLiteral("\r\n ");
        prefix = stamp + prefix;
    }
    entry.LogFile->WriteLog(prefix + indentContinuationLines(entry.Msg));
}

void TDebugLogWriter::Done()
{
    {
        std::unique_lock<std::recursive_mutex> lock(FSync);
        if (FStop) {
            // Someone else is stopping the thread: wait for the end.
            if (std::this_thread::get_id() != FThread.get_id())
                FDoneSignal.wait(lock, [this] { return FStopped; });
            return;
        }
        FStop = true;
        FSignalled = true;
    }
    FSignal.notify_one();
    if (FThread.joinable() && std::this_thread::get_id() != FThread.get_id())
        FThread.join();
    {
        std::lock_guard<std::recursive_mutex> lock(FSync);
        FStopped = true;
    }
    FDoneSignal.notify_all();
}

void TDebugLogWriter::_Flash()
{
    if (std::this_thread::get_id() == FThread.get_id())
        return;
    std::unique_lock<std::recursive_mutex> lock(FSync);
    const std::uint64_t target = FQueuedCount;
    FDoneSignal.wait(lock, [&] { return FDoneCount >= target || FStopped; });
}

QString TDebugLogWriter::AppVersion() const
{
    std::lock_guard<std::mutex> lock(FSettingsSync);
    return FAppVersion;
}

void TDebugLogWriter::SetAppVersion(const QString& v)
{
    std::lock_guard<std::mutex> lock(FSettingsSync);
    FAppVersion = v;
}

QString TDebugLogWriter::DateTimeFormat() const
{
    std::lock_guard<std::mutex> lock(FSettingsSync);
    return FDateTimeFormat;
}

void TDebugLogWriter::SetDateTimeFormat(const QString& v)
{
    std::lock_guard<std::mutex> lock(FSettingsSync);
    FDateTimeFormat = v;
}

// ------------------------------------------------------------ log objects

template <class TLevel, class TTypes>
void TBaseDebugLog<TLevel, TTypes>::LogFmt(TLevel level, const QString& pattern, const QVariantList& args)
{
    if (!FLogFile->CanWrite(level))
        return;
    QString text;
    try {
        text = rtl::Format(pattern, args);
    } catch (const std::exception&) {
        // The log never fails its caller: a bad pattern is logged as it stands.
        text = pattern;
    }
    Log(level, text);
}

template <class TLevel, class TTypes>
void TBaseDebugLog<TLevel, TTypes>::EraseLogFile(const QString& fileName)
{
    FWriter._Flash();
    if (TLogFile* f = FWriter.FindLogFile(fileName)) {
        f->Truncate();
        return;
    }
    const std::string path = nativePath(fileName);
    if (!fileName.isEmpty() && ::access(path.c_str(), F_OK) == 0)
        (void)::truncate(path.c_str(), 0);
}

template class TBaseDebugLog<TLogLevel, TLogTypes>;

ComPtr<IBaseDebugLog<TLogLevel, TLogTypes>> TDebugLog::CreateLog(const QString& fileName, TLogLevel level,
                                                                 TLogTypes types)
{
    return ComPtr<IBaseDebugLog<TLogLevel, TLogTypes>>(new TDebugLog(fileName, level, types, FWriter));
}

ComPtr<IBaseDebugLog<TLogLevel, TLogTypes>> TDebugLog::CreateLog(const QString& fileName, TLogLevel level)
{
    return CreateLog(fileName, level, GetTypes());
}

ComPtr<IDebugLog> NewDebugLog(const QString& fileName, TLogLevel level, TLogTypes types)
{
    return ComPtr<IDebugLog>(new TDebugLog(fileName, level, types));
}

} // namespace tw

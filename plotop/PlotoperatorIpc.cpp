#include "plotop/PlotoperatorIpc.h"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <semaphore.h>
#include <signal.h>
#include <string>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tw {

std::u16string ReadFileNameField(const TPlotoperatorFileName& field)
{
    int n = 0;
    while (n < kPlotoperatorFileNameLen && field[n] != 0)
        ++n;
    return std::u16string(field, field + n);
}

bool WriteFileNameField(TPlotoperatorFileName& field, const std::u16string& text)
{
    std::memset(field, 0, sizeof(TPlotoperatorFileName));
    if (text.size() > std::size_t(kPlotoperatorMaxFileName))
        return false;
    std::memcpy(field, text.data(), text.size() * sizeof(char16_t));
    return true;
}

std::string ReadAnsiField(const char* field, int size)
{
    int n = 0;
    while (n < size && field[n] != 0)
        ++n;
    return std::string(field, field + n);
}

void WriteAnsiField(char* field, int size, const std::string& utf8)
{
    std::memset(field, 0, std::size_t(size));
    std::size_t n = utf8.size();
    if (n > std::size_t(size - 1)) {
        n = std::size_t(size - 1);
        // Back up to the first byte of a character.
        while (n > 0 && (static_cast<unsigned char>(utf8[n]) & 0xC0) == 0x80)
            --n;
    }
    std::memcpy(field, utf8.data(), n);
}

namespace plotipc {

uint32_t TickCount()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return uint32_t(uint64_t(ts.tv_sec) * 1000u + uint64_t(ts.tv_nsec) / 1000000u);
}

void SleepMs(uint32_t ms)
{
    timespec ts{time_t(ms / 1000), long(ms % 1000) * 1000000L};
    nanosleep(&ts, nullptr);
}

namespace {

// Object names are "/" + a name without further slashes; anything else is refused.
bool ValidName(const std::string& name)
{
    return name.size() > 1 && name.size() < 200 && name[0] == '/' && name.find('/', 1) == std::string::npos;
}

void SetError(int* error, int value)
{
    if (error)
        *error = value;
}

} // namespace

SharedRecord::~SharedRecord()
{
    if (m_data)
        munmap(m_data, kPlotoperatorRecordSize);
    if (m_fd >= 0)
        close(m_fd);
}

std::unique_ptr<SharedRecord> SharedRecord::Create(const std::string& name, int* error)
{
    if (!ValidName(name)) {
        SetError(error, EINVAL);
        return nullptr;
    }
    const int fd = shm_open(name.c_str(), O_CREAT | O_EXCL | O_RDWR | O_CLOEXEC, 0600);
    if (fd < 0) {
        SetError(error, errno);
        return nullptr;
    }
    if (ftruncate(fd, off_t(kPlotoperatorRecordSize)) != 0) {
        SetError(error, errno);
        close(fd);
        shm_unlink(name.c_str());
        return nullptr;
    }
    void* p = mmap(nullptr, kPlotoperatorRecordSize, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (p == MAP_FAILED) {
        SetError(error, errno);
        close(fd);
        shm_unlink(name.c_str());
        return nullptr;
    }
    std::memset(p, 0, kPlotoperatorRecordSize);
    std::unique_ptr<SharedRecord> r(new SharedRecord);
    r->m_name = name;
    r->m_fd = fd;
    r->m_data = static_cast<TPlotoperatorAgentDataRec*>(p);
    return r;
}

std::unique_ptr<SharedRecord> SharedRecord::Open(const std::string& name, int* error)
{
    if (!ValidName(name)) {
        SetError(error, EINVAL);
        return nullptr;
    }
    const int fd = shm_open(name.c_str(), O_RDWR | O_CLOEXEC, 0);
    if (fd < 0) {
        SetError(error, errno);
        return nullptr;
    }
    struct stat st{};
    if (fstat(fd, &st) != 0 || st.st_uid != geteuid() || st.st_size != off_t(kPlotoperatorRecordSize)) {
        SetError(error, EACCES);
        close(fd);
        return nullptr;
    }
    void* p = mmap(nullptr, kPlotoperatorRecordSize, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (p == MAP_FAILED) {
        SetError(error, errno);
        close(fd);
        return nullptr;
    }
    std::unique_ptr<SharedRecord> r(new SharedRecord);
    r->m_name = name;
    r->m_fd = fd;
    r->m_data = static_cast<TPlotoperatorAgentDataRec*>(p);
    return r;
}

NamedEvent::~NamedEvent()
{
    if (m_sem)
        sem_close(static_cast<sem_t*>(m_sem));
}

std::unique_ptr<NamedEvent> NamedEvent::Create(const std::string& name, int* error)
{
    if (!ValidName(name)) {
        SetError(error, EINVAL);
        return nullptr;
    }
    sem_t* s = sem_open(name.c_str(), O_CREAT | O_EXCL, 0600, 0u);
    if (s == SEM_FAILED) {
        SetError(error, errno);
        return nullptr;
    }
    std::unique_ptr<NamedEvent> e(new NamedEvent);
    e->m_sem = s;
    return e;
}

std::unique_ptr<NamedEvent> NamedEvent::Open(const std::string& name, int* error)
{
    if (!ValidName(name)) {
        SetError(error, EINVAL);
        return nullptr;
    }
    // sem_open gives no descriptor to check, so the owner is checked on its file.
    struct stat st{};
    if (stat(EventPath(name).c_str(), &st) == 0 && st.st_uid != geteuid()) {
        SetError(error, EACCES);
        return nullptr;
    }
    sem_t* s = sem_open(name.c_str(), 0);
    if (s == SEM_FAILED) {
        SetError(error, errno);
        return nullptr;
    }
    std::unique_ptr<NamedEvent> e(new NamedEvent);
    e->m_sem = s;
    return e;
}

bool NamedEvent::Signal()
{
    auto* s = static_cast<sem_t*>(m_sem);
    int value = 0;
    if (sem_getvalue(s, &value) == 0 && value > 0)
        return true;   // already signalled: an auto-reset event keeps one wake-up
    return sem_post(s) == 0;
}

NamedEvent::WaitResult NamedEvent::Wait(uint32_t ms)
{
    auto* s = static_cast<sem_t*>(m_sem);
    timespec deadline{};
    clock_gettime(CLOCK_MONOTONIC, &deadline);
    deadline.tv_sec += time_t(ms / 1000);
    deadline.tv_nsec += long(ms % 1000) * 1000000L;
    if (deadline.tv_nsec >= 1000000000L) {
        deadline.tv_sec += 1;
        deadline.tv_nsec -= 1000000000L;
    }
    if (sem_clockwait(s, CLOCK_MONOTONIC, &deadline) == 0)
        return Signaled;
    if (errno == ETIMEDOUT)
        return TimedOut;
    if (errno == EINTR)
        return Interrupted;
    return Failed;
}

void NamedEvent::Drain()
{
    auto* s = static_cast<sem_t*>(m_sem);
    while (sem_trywait(s) == 0) {
    }
}

bool UnlinkSharedRecord(const std::string& name)
{
    return ValidName(name) && shm_unlink(name.c_str()) == 0;
}

bool UnlinkEvent(const std::string& name)
{
    return ValidName(name) && sem_unlink(name.c_str()) == 0;
}

std::string SharedRecordPath(const std::string& name)
{
    return "/dev/shm/" + name.substr(name.empty() ? 0 : 1);
}

std::string EventPath(const std::string& name)
{
    return "/dev/shm/sem." + name.substr(name.empty() ? 0 : 1);
}

uint32_t PrivateMemoryUsage(pid_t pid)
{
    const std::string base = pid > 0 ? "/proc/" + std::to_string(pid) : std::string("/proc/self");
    uint64_t kb = 0;
    bool found = false;
    {
        std::ifstream in(base + "/smaps_rollup");
        std::string key;
        uint64_t value = 0;
        std::string unit;
        while (in >> key >> value) {
            std::getline(in, unit);
            if (key == "Private_Clean:" || key == "Private_Dirty:") {
                kb += value;
                found = true;
            }
        }
    }
    if (!found) {
        // statm: resident minus shared pages.
        std::ifstream in(base + "/statm");
        uint64_t size = 0, resident = 0, shared = 0;
        if (!(in >> size >> resident >> shared))
            return 0;
        const long page = sysconf(_SC_PAGESIZE);
        const uint64_t bytes = (resident > shared ? resident - shared : 0) * uint64_t(page > 0 ? page : 4096);
        return uint32_t(bytes > 0xFFFFFFFFull ? 0xFFFFFFFFull : bytes);
    }
    const uint64_t bytes = kb * 1024u;
    return uint32_t(bytes > 0xFFFFFFFFull ? 0xFFFFFFFFull : bytes);
}

std::string ToUtf8(const std::u16string& text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        uint32_t c = text[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (uint32_t(text[i + 1]) - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = 0xFFFD;
        }
        if (c < 0x80) {
            out += char(c);
        } else if (c < 0x800) {
            out += char(0xC0 | (c >> 6));
            out += char(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += char(0xE0 | (c >> 12));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        } else {
            out += char(0xF0 | (c >> 18));
            out += char(0x80 | ((c >> 12) & 0x3F));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        }
    }
    return out;
}

std::u16string FromUtf8(const std::string& text)
{
    std::u16string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const unsigned char b = static_cast<unsigned char>(text[i]);
        uint32_t c = 0xFFFD;
        int len = 1;
        if (b < 0x80) {
            c = b;
        } else if ((b & 0xE0) == 0xC0) {
            len = 2;
        } else if ((b & 0xF0) == 0xE0) {
            len = 3;
        } else if ((b & 0xF8) == 0xF0) {
            len = 4;
        }
        if (len > 1) {
            if (i + std::size_t(len) > text.size()) {
                len = 1;
            } else {
                c = b & (0xFF >> (len + 1));
                for (int k = 1; k < len; ++k) {
                    const unsigned char t = static_cast<unsigned char>(text[i + std::size_t(k)]);
                    if ((t & 0xC0) != 0x80) {
                        c = 0xFFFD;
                        len = k;
                        break;
                    }
                    c = (c << 6) | (t & 0x3F);
                }
            }
        }
        if (c >= 0x10000 && c <= 0x10FFFF) {
            c -= 0x10000;
            out += char16_t(0xD800 + (c >> 10));
            out += char16_t(0xDC00 + (c & 0x3FF));
        } else {
            out += char16_t(c > 0x10FFFF ? 0xFFFD : c);
        }
        i += std::size_t(len);
    }
    return out;
}

namespace {

bool ProcessAlive(long pid)
{
    if (pid <= 0)
        return false;
    return kill(pid_t(pid), 0) == 0 || errno == EPERM;
}

// Reads a decimal pid at `pos`; sets `end` after it.
long ReadPid(const std::string& s, std::size_t pos, std::size_t& end)
{
    end = pos;
    long v = 0;
    while (end < s.size() && s[end] >= '0' && s[end] <= '9' && v < 100000000L) {
        v = v * 10 + (s[end] - '0');
        ++end;
    }
    return end > pos ? v : -1;
}

} // namespace

int SweepStaleObjects()
{
    DIR* dir = opendir("/dev/shm");
    if (!dir)
        return 0;
    const std::string agentPrefix = kAgentObjectPrefix;
    const std::string hostPrefix = kHostEventPrefix;
    int removed = 0;
    while (dirent* e = readdir(dir)) {
        std::string name = e->d_name;
        bool isSem = false;
        if (name.rfind("sem.", 0) == 0) {
            isSem = true;
            name = name.substr(4);
        }
        long deadPid = -1;
        std::size_t end = 0;
        if (name.rfind(agentPrefix, 0) == 0) {
            const long pid = ReadPid(name, agentPrefix.size(), end);
            const std::string rest = name.substr(end);
            if ((isSem && rest == "_event") || (!isSem && rest == "_sharedmem"))
                deadPid = pid;
        } else if (isSem && name.rfind(hostPrefix, 0) == 0) {
            const long host = ReadPid(name, hostPrefix.size(), end);
            if (host > 0 && end < name.size() && name[end] == '_') {
                std::size_t end2 = 0;
                const long agent = ReadPid(name, end + 1, end2);
                if (agent > 0 && end2 == name.size())
                    deadPid = ProcessAlive(host) ? agent : host;
            }
        }
        if (deadPid <= 0 || ProcessAlive(deadPid))
            continue;
        struct stat st{};
        const std::string path = std::string("/dev/shm/") + e->d_name;
        if (lstat(path.c_str(), &st) != 0 || st.st_uid != geteuid() || !S_ISREG(st.st_mode))
            continue;
        if (unlink(path.c_str()) == 0)
            ++removed;
    }
    closedir(dir);
    return removed;
}

} // namespace plotipc
} // namespace tw

#include "platform/files/TextFiles.h"

#include <QFile>
#include <QThread>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tw {

namespace {

TextFileHooks g_hooks;
std::atomic<int> g_retryingDelayMs{50};
std::atomic<int> g_promptDelayMs{100};

const QString kSharingViolationText =
    QStringLiteral("The process cannot access the file because it is being used by another process.");
const QString kDiskFullText = QStringLiteral("There is not enough space on the disk.");

int lastErrorOf(int err)
{
    if (err == EWOULDBLOCK || err == EAGAIN)
        return kErrorSharingViolation;
    if (err == ENOSPC || err == EDQUOT)
        return kErrorHandleDiskFull;
    return 0x10000 + err;
}

QString reasonOf(int err)
{
    const int code = lastErrorOf(err);
    if (code == kErrorSharingViolation)
        return kSharingViolationText;
    if (code == kErrorHandleDiskFull)
        return kDiskFullText;
    return QString::fromLocal8Bit(std::strerror(err));
}

template <class E>
[[noreturn]] void raise(const char* pattern, const QString& fileName, int err)
{
    throw E(QString::fromLatin1(pattern).arg(fileName, reasonOf(err)), lastErrorOf(err));
}

struct Fd {
    int fd = -1;
    ~Fd()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

bool isSharingViolation(const std::exception& e)
{
    auto* f = dynamic_cast<const EFileStreamError*>(&e);
    return f && f->LastError() == kErrorSharingViolation;
}

void sleepMs(int ms)
{
    if (ms > 0)
        QThread::msleep(static_cast<unsigned long>(ms));
}

QString decodeBytes(const QByteArray& bytes, const TEncoding* encoding, const TEncoding** used, bool* hadMark = nullptr)
{
    if (!encoding) {
        int markLength = 0;
        if (hadMark)
            *hadMark = TEncoding::DetectBOM(bytes, &markLength) != nullptr;
        return DecodeSystemText(bytes, used);
    }
    const QByteArray mark = encoding->GetPreamble();
    const bool marked = !mark.isEmpty() && bytes.startsWith(mark);
    if (hadMark)
        *hadMark = marked;
    *used = encoding;
    return encoding->GetString(marked ? bytes.mid(mark.size()) : bytes);
}

void loadInto(rtl::StringList& list, const QString& fileName, const TEncoding* encoding)
{
    const TEncoding* used = nullptr;
    list.setText(decodeBytes(ReadFileShared(fileName), encoding, &used));
}

template <class List>
void loadRetrying(List& list, const QString& fileName, const TEncoding* encoding)
{
    for (int attempt = 1;; ++attempt) {
        try {
            if constexpr (std::is_same_v<List, TEncodedStringList>)
                list.LoadFromBytes(ReadFileShared(fileName), encoding);
            else
                loadInto(list, fileName, encoding);
            return;
        } catch (const std::exception& e) {
            if (attempt >= 50 || !isSharingViolation(e))
                throw;
        }
        sleepMs(g_retryingDelayMs.load());
    }
}

// The length of the list's text, without making it.
qint64 textLength(const rtl::StringList& list)
{
    qint64 n = qint64(list.count()) * list.lineBreak().size();
    for (int i = 0; i < list.count(); ++i)
        n += list[i].size();
    return n;
}

void saveChecked(qint64 textLength, const QByteArray& bytes, const QString& fileName)
{
    if (g_hooks.checkFreeSpace)
        g_hooks.checkFreeSpace(fileName, 2 * textLength);
    try {
        WriteFileExclusive(fileName, bytes);
    } catch (const EFileStreamError& e) {
        if (e.LastError() != kErrorHandleDiskFull)
            throw;
        if (g_hooks.raiseOutOfSpace)
            g_hooks.raiseOutOfSpace();
        throw EOutOfDiskSpace(kDiskFullText);
    }
}

QByteArray bytesOf(const rtl::StringList& list, const TEncoding* encoding)
{
    TEncodedStringList tmp;
    tmp.assign(list); // lines and line break
    tmp.setWriteBOM(false);
    return tmp.SaveToBytes(encoding);
}

// Up to 11 attempts without asking, then Retry or Ignore after every failure.
template <class Fn>
void withPrompt(Fn attempt)
{
    int failures = 0;
    for (;;) {
        try {
            attempt();
            return;
        } catch (const std::exception& e) {
            ++failures;
            if (failures > 10) {
                const bool retry = g_hooks.askRetry && g_hooks.askRetry(QString::fromUtf8(e.what()));
                if (!retry)
                    throw;
                continue;
            }
        }
        sleepMs(g_promptDelayMs.load());
    }
}

} // namespace

// ---- TEncodedStringList -------------------------------------------------------

void TEncodedStringList::LoadFromBytes(const QByteArray& bytes, const TEncoding* encoding)
{
    const TEncoding* used = nullptr;
    bool marked = false;
    const QString text = decodeBytes(bytes, encoding, &used, &marked);
    m_encoding = used;
    m_writeBOM = marked;
    setText(text);
}

QByteArray TEncodedStringList::SaveToBytes(const TEncoding* encoding) const
{
    const TEncoding* e = encoding ? encoding : (m_encoding ? m_encoding : &TEncoding::UTF8());
    QByteArray out;
    if (m_writeBOM)
        out = e->GetPreamble();
    out += e->GetBytes(text());
    return out;
}

QString DecodeSystemText(const QByteArray& bytes, const TEncoding** used)
{
    int markLength = 0;
    const TEncoding* e = TEncoding::DetectBOM(bytes, &markLength);
    if (e) {
        if (used)
            *used = e;
        // A marked UTF-8 file with broken bytes is read in the ANSI code page, mark excluded.
        try {
            return e->GetString(bytes.mid(markLength));
        } catch (const EEncodingError&) {
            if (used)
                *used = &TEncoding::ANSI();
            return TEncoding::ANSI().GetString(bytes.mid(markLength));
        }
    }
    try {
        const QString s = TEncoding::UTF8().GetString(bytes);
        if (used)
            *used = &TEncoding::UTF8();
        return s;
    } catch (const EEncodingError&) {
        if (used)
            *used = &TEncoding::ANSI();
        return TEncoding::ANSI().GetString(bytes);
    }
}

// ---- whole files -----------------------------------------------------------------

QByteArray ReadFileShared(const QString& fileName)
{
    const QByteArray path = QFile::encodeName(fileName);
    Fd f;
    f.fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (f.fd < 0)
        raise<EFOpenError>("Cannot open file \"%1\". %2", fileName, errno);
    struct stat st {};
    if (::fstat(f.fd, &st) == 0 && S_ISDIR(st.st_mode))
        raise<EFOpenError>("Cannot open file \"%1\". %2", fileName, EISDIR);
    // Others may read meanwhile, nobody may write.
    if (::flock(f.fd, LOCK_SH | LOCK_NB) != 0)
        raise<EFOpenError>("Cannot open file \"%1\". %2", fileName, errno);
    QByteArray data;
    char buf[65536];
    for (;;) {
        const ssize_t n = ::read(f.fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            raise<EReadError>("Cannot read file \"%1\". %2", fileName, errno);
        }
        if (n == 0)
            break;
        data.append(buf, n);
    }
    return data;
}

void WriteFileExclusive(const QString& fileName, const QByteArray& bytes)
{
    const QByteArray path = QFile::encodeName(fileName);
    Fd f;
    // No O_TRUNC: the old content is cut only once the lock is ours.
    f.fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
    if (f.fd < 0)
        raise<EFCreateError>("Cannot create file \"%1\". %2", fileName, errno);
    if (::flock(f.fd, LOCK_EX | LOCK_NB) != 0)
        raise<EFCreateError>("Cannot create file \"%1\". %2", fileName, errno);
    struct stat st {};
    if (::fstat(f.fd, &st) == 0 && S_ISREG(st.st_mode) && ::ftruncate(f.fd, 0) != 0)
        raise<EWriteError>("Cannot write file \"%1\". %2", fileName, errno);
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(f.fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            raise<EWriteError>("Cannot write file \"%1\". %2", fileName, errno);
        }
        done += n;
    }
    if (::close(f.fd) != 0) {
        f.fd = -1;
        raise<EWriteError>("Cannot write file \"%1\". %2", fileName, errno);
    }
    f.fd = -1;
}

// ---- load and save routines ----------------------------------------------------------

void LoadStringsRetryingEnc(rtl::StringList& list, const QString& fileName, const TEncoding* encoding)
{
    loadRetrying(list, fileName, encoding);
}

void LoadStringsRetryingEnc(TEncodedStringList& list, const QString& fileName, const TEncoding* encoding)
{
    loadRetrying(list, fileName, encoding);
}

void LoadStringsRetrying(rtl::StringList& list, const QString& fileName)
{
    LoadStringsRetryingEnc(list, fileName, nullptr);
}

void LoadStringsRetrying(TEncodedStringList& list, const QString& fileName)
{
    LoadStringsRetryingEnc(list, fileName, nullptr);
}

void LoadStringsWithPrompt(rtl::StringList& list, const TEncoding* encoding, const QString& fileName)
{
    withPrompt([&] { LoadStringsRetryingEnc(list, fileName, encoding); });
}

void LoadStringsWithPrompt(TEncodedStringList& list, const TEncoding* encoding, const QString& fileName)
{
    withPrompt([&] { LoadStringsRetryingEnc(list, fileName, encoding); });
}

void LoadStringsWithPromptOwnEnc(TEncodedStringList& list, const QString& fileName)
{
    LoadStringsWithPrompt(list, list.encoding(), fileName);
}

void SaveStringsCheckedEnc(const rtl::StringList& list, const QString& fileName, const TEncoding* encoding)
{
    saveChecked(textLength(list), bytesOf(list, encoding), fileName);
}

QString LinesRejoined(const QString& text, const QString& lineBreak, int* lineCount)
{
    const qsizetype n = text.size();
    const QChar* c = text.constData();
    // Most texts already are: every break the given one, the last line ended.
    int lines = 0;
    bool same = true;
    for (qsizetype i = 0; i < n; ++i) {
        if (c[i] != u'\r' && c[i] != u'\n')
            continue;
        const qsizetype len = c[i] == u'\r' && i + 1 < n && c[i + 1] == u'\n' ? 2 : 1;
        if (same && QStringView(c + i, len) != lineBreak)
            same = false;
        ++lines;
        i += len - 1;
    }
    const bool openEnd = n > 0 && c[n - 1] != u'\r' && c[n - 1] != u'\n';
    if (openEnd)
        ++lines;
    if (lineCount)
        *lineCount = lines;
    if (same && !openEnd)
        return text;
    QString r;
    r.reserve(n + qsizetype(lines) * lineBreak.size());
    qsizetype start = 0;
    for (qsizetype i = 0; i < n; ++i) {
        if (c[i] != u'\r' && c[i] != u'\n')
            continue;
        r.append(QStringView(c + start, i - start));
        r.append(lineBreak);
        if (c[i] == u'\r' && i + 1 < n && c[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    if (openEnd) {
        r.append(QStringView(c + start, n - start));
        r.append(lineBreak);
    }
    return r;
}

int SaveTextCheckedEnc(const QString& text, const QString& lineBreak, const QString& fileName,
                       const TEncoding* encoding)
{
    int lines = 0;
    const QString joined = LinesRejoined(text, lineBreak, &lines);
    const TEncoding* e = encoding ? encoding : &TEncoding::UTF8();
    saveChecked(joined.size(), e->GetBytes(joined), fileName);
    return lines;
}

void SaveStringsCheckedEnc(const TEncodedStringList& list, const QString& fileName, const TEncoding* encoding)
{
    saveChecked(textLength(list), list.SaveToBytes(encoding), fileName);
}

void SaveStringsChecked(const rtl::StringList& list, const QString& fileName)
{
    SaveStringsCheckedEnc(list, fileName, &TEncoding::UTF8());
}

void SaveStringsChecked(const TEncodedStringList& list, const QString& fileName)
{
    SaveStringsCheckedEnc(static_cast<const rtl::StringList&>(list), fileName, &TEncoding::UTF8());
}

void SaveStringsWithPrompt(const rtl::StringList& list, const TEncoding* encoding, const QString& fileName)
{
    withPrompt([&] { SaveStringsCheckedEnc(list, fileName, encoding); });
}

void SaveStringsWithPrompt(const TEncodedStringList& list, const TEncoding* encoding, const QString& fileName)
{
    withPrompt([&] { SaveStringsCheckedEnc(list, fileName, encoding); });
}

void SaveStringsWithPromptOwnEnc(const TEncodedStringList& list, const QString& fileName)
{
    SaveStringsWithPrompt(list, list.encoding(), fileName);
}

void SetTextFileHooks(const TextFileHooks& hooks) { g_hooks = hooks; }

const TextFileHooks& GetTextFileHooks() { return g_hooks; }

void SetFileRetryDelays(int retryingMs, int promptMs)
{
    g_retryingDelayMs = retryingMs < 0 ? 50 : retryingMs;
    g_promptDelayMs = promptMs < 0 ? 100 : promptMs;
}

namespace {
template <class S, class C>
QString lineBreakOf(const S& text, C lf, C cr)
{
    const qsizetype at = text.indexOf(lf);
    if (at > 0 && text.at(at - 1) == cr)
        return QStringLiteral("\r\n");
    return at >= 0 ? QStringLiteral("\n") : QStringLiteral("\r\n");
}
} // namespace

QString LineBreakOf(const QString& text) { return lineBreakOf(text, QChar(u'\n'), QChar(u'\r')); }

QString LineBreakOf(const QByteArray& bytes) { return lineBreakOf(bytes, '\n', '\r'); }

QString FileLineBreak(const QString& fileName)
{
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("\r\n");
    return LineBreakOf(f.read(65536));
}

} // namespace tw

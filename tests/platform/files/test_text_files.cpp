#include <gtest/gtest.h>

#include "platform/files/TextFiles.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <atomic>
#include <fcntl.h>
#include <sys/file.h>
#include <thread>
#include <unistd.h>

using namespace tw;

namespace {

QString fresh(const QString& name)
{
    const QString d = twtest::scratchDir() + QLatin1Char('/') + name;
    QDir(d).removeRecursively();
    QDir().mkpath(d);
    return d + QLatin1Char('/');
}

void writeBytes(const QString& path, const QByteArray& b)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(b);
}

// Holds an exclusive lock on the file, as a writer in another process would.
class Locker {
public:
    explicit Locker(const QString& path)
    {
        fd = ::open(QFile::encodeName(path).constData(), O_RDWR);
        EXPECT_EQ(::flock(fd, LOCK_EX), 0);
    }
    void release()
    {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }
    ~Locker() { release(); }
    int fd = -1;
};

struct Delays {
    Delays(int a, int b) { SetFileRetryDelays(a, b); }
    ~Delays() { SetFileRetryDelays(-1, -1); }
};

int g_asked = 0;
int g_retries = 0;
bool askRetry(const QString&)
{
    ++g_asked;
    return g_asked <= g_retries;
}

qint64 g_required = -1;
void recordSpace(const QString&, qint64 required) { g_required = required; }

bool g_raised = false;
void raiseOutOfSpace()
{
    g_raised = true;
    throw rtl::Exception(QStringLiteral("out of space (hook)"));
}

} // namespace

TEST(TextFiles, LoadingWaitsForAWriterToLetGo)
{
    const QString dir = fresh(QStringLiteral("lock"));
    const QString file = dir + QStringLiteral("held.txt");
    writeBytes(file, "one\r\ntwo\r\n");

    Locker lock(file);
    std::thread releaser([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        lock.release();
    });
    QElapsedTimer t;
    t.start();
    rtl::StringList lines;
    LoadStringsRetrying(lines, file);
    releaser.join();
    EXPECT_GE(t.elapsed(), 250);
    ASSERT_EQ(lines.count(), 2);
    EXPECT_EQ(lines[1], QStringLiteral("two"));

    // A missing file fails at once, not after the retries.
    t.restart();
    try {
        LoadStringsRetrying(lines, dir + QStringLiteral("missing.txt"));
        ADD_FAILURE();
    } catch (const EFOpenError& e) {
        EXPECT_NE(e.LastError(), kErrorSharingViolation);
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Cannot open file \""))) << e.what();
    }
    EXPECT_LT(t.elapsed(), 200);
}

TEST(TextFiles, LockHeldLongerThanTheRetries)
{
    const QString file = fresh(QStringLiteral("lock2")) + QStringLiteral("held.txt");
    writeBytes(file, "x");
    Locker lock(file);
    Delays d(1, 1);
    rtl::StringList lines;
    try {
        LoadStringsRetrying(lines, file);
        ADD_FAILURE();
    } catch (const EFileStreamError& e) {
        EXPECT_EQ(e.LastError(), kErrorSharingViolation);
    }

    // The prompting load asks after the 11th failure; Retry once, then Ignore raises.
    g_asked = 0;
    g_retries = 1;
    SetTextFileHooks(TextFileHooks{nullptr, nullptr, &askRetry});
    EXPECT_THROW(LoadStringsWithPrompt(lines, nullptr, file), EFileStreamError);
    EXPECT_EQ(g_asked, 2);
    // Without a hook the headless answer is Ignore.
    SetTextFileHooks(TextFileHooks{});
    EXPECT_THROW(LoadStringsWithPrompt(lines, nullptr, file), EFileStreamError);
    // A writer is refused too, and the old content stays.
    rtl::StringList out;
    out.add(QStringLiteral("new"));
    EXPECT_THROW(SaveStringsChecked(out, file), EFileStreamError);
    lock.release();
    EXPECT_EQ(twtest::readFile(file), QByteArray("x"));
}

TEST(TextFiles, SaveChecksSpaceAndMapsAFullDisk)
{
    const QString file = fresh(QStringLiteral("save")) + QStringLiteral("out.txt");
    rtl::StringList list;
    list.add(QString(998, QLatin1Char('a'))); // 1,000 characters with the line break
    g_required = -1;
    SetTextFileHooks(TextFileHooks{&recordSpace, nullptr, nullptr});
    SaveStringsChecked(list, file);
    EXPECT_EQ(g_required, 2000);
    EXPECT_EQ(twtest::readFile(file).size(), 1000);

    if (QFile::exists(QStringLiteral("/dev/full"))) {
        EXPECT_THROW(SaveStringsChecked(list, QStringLiteral("/dev/full")), EOutOfDiskSpace);
        g_raised = false;
        SetTextFileHooks(TextFileHooks{nullptr, &raiseOutOfSpace, nullptr});
        EXPECT_THROW(SaveStringsChecked(list, QStringLiteral("/dev/full")), rtl::Exception);
        EXPECT_TRUE(g_raised);
    }
    SetTextFileHooks(TextFileHooks{});
}

TEST(TextFiles, ATextSavesAsTheListThatReadItWould)
{
    // The text saved line by line with its own break, as a list that read it
    // and wrote it back: breaks of another kind and an open last line too.
    const QString dir = fresh(QStringLiteral("text"));
    const char* texts[] = {"", "a", "a\n", "a\nb\n", "a\r\nb\r\n", "a\nb", "a\r\nb\nc\rd", "\n\n", "\r\n\r", "x\r"};
    for (const char* t : texts) {
        const QString text = QString::fromLatin1(t);
        SCOPED_TRACE(QString(text).replace(u'\r', u'R').replace(u'\n', u'N').toStdString());
        const QString lb = LineBreakOf(text);
        TEncodedStringList list;
        list.setText(text);
        list.setLineBreak(lb);
        list.setWriteBOM(false);
        g_required = -1;
        SetTextFileHooks(TextFileHooks{&recordSpace, nullptr, nullptr});
        SaveStringsCheckedEnc(list, dir + QStringLiteral("list.txt"), &TEncoding::UTF8());
        const qint64 listRequired = g_required;
        const int lines = SaveTextCheckedEnc(text, lb, dir + QStringLiteral("text.txt"), &TEncoding::UTF8());
        SetTextFileHooks(TextFileHooks{});
        EXPECT_EQ(g_required, listRequired);
        EXPECT_EQ(lines, list.count());
        EXPECT_EQ(twtest::readFile(dir + QStringLiteral("text.txt")), twtest::readFile(dir + QStringLiteral("list.txt")));
    }
}

TEST(TextFiles, EncodingsMarksAndOwnEncoding)
{
    const QString dir = fresh(QStringLiteral("enc"));
    TEncodedStringList list;
    list.add(QStringLiteral("Ä"));
    list.setLineBreak(QStringLiteral("\n"));
    SaveStringsCheckedEnc(list, dir + QStringLiteral("u16.txt"), &TEncoding::BigEndianUnicode());
    EXPECT_EQ(twtest::readFile(dir + QStringLiteral("u16.txt")), QByteArray("\xFE\xFF\x00\xC4\x00\n", 6));
    list.setWriteBOM(false);
    SaveStringsCheckedEnc(list, dir + QStringLiteral("u8.txt"), &TEncoding::UTF8());
    EXPECT_EQ(twtest::readFile(dir + QStringLiteral("u8.txt")), QByteArray("\xC3\x84\n"));

    // The system reading: a mark decides, else UTF-8, else the ANSI page.
    TEncodedStringList in;
    LoadStringsRetrying(in, dir + QStringLiteral("u16.txt"));
    EXPECT_EQ(in.encoding(), &TEncoding::BigEndianUnicode());
    EXPECT_EQ(in.toQStringList(), QStringList{QStringLiteral("Ä")});
    writeBytes(dir + QStringLiteral("ansi.txt"), "\xC4\r\n");
    LoadStringsRetrying(in, dir + QStringLiteral("ansi.txt"));
    EXPECT_EQ(in.encoding(), &TEncoding::ANSI());
    // The own-encoding save writes what was loaded, here the ANSI page.
    SaveStringsWithPromptOwnEnc(in, dir + QStringLiteral("again.txt"));
    EXPECT_EQ(twtest::readFile(dir + QStringLiteral("again.txt")), TEncoding::ANSI().GetBytes(QStringLiteral("\u00C4\r\n")));
    // A load and an own-encoding save keep the mark, or its absence, as the file had it.
    for (const QByteArray& bytes : {QByteArray("\xEF\xBB\xBF<html>\r\n"), QByteArray("<html>\r\n")}) {
        SCOPED_TRACE(bytes.constData());
        writeBytes(dir + QStringLiteral("page.html"), bytes);
        TEncodedStringList page;
        LoadStringsRetrying(page, dir + QStringLiteral("page.html"));
        EXPECT_EQ(page.encoding(), &TEncoding::UTF8());
        SaveStringsWithPromptOwnEnc(page, dir + QStringLiteral("page.html"));
        EXPECT_EQ(twtest::readFile(dir + QStringLiteral("page.html")), bytes);
    }

    // An explicit encoding skips only its own mark.
    writeBytes(dir + QStringLiteral("marked.txt"), "\xEF\xBB\xBFx\r\n");
    LoadStringsRetryingEnc(in, dir + QStringLiteral("marked.txt"), &TEncoding::UTF8());
    EXPECT_EQ(in[0], QStringLiteral("x"));
    EXPECT_THROW(LoadStringsRetryingEnc(in, dir + QStringLiteral("ansi.txt"), &TEncoding::UTF8()), EEncodingError);
}

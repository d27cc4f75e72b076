#include <gtest/gtest.h>

#include "common/FileVersion.h"
#include "TarnwellVersion.h"
#include "common/SharedProcsLifecycle.h"
#include "common/TextFileInfo.h"
#include "support/TestSupport.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace tw;

namespace {

QString writeFile(const QString& name, const QByteArray& bytes)
{
    const QString path = twtest::scratchDir() + QStringLiteral("/ver-") + name;
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
    return path;
}

QByteArray withBlock(const QMap<QString, QString>& values)
{
    return QByteArray(100, 'x') + MakeVersionBlock(values) + QByteArray(50, 'y');
}

} // namespace

TEST(FileVersion, PartsStageAndFlags)
{
    const QString beta = writeFile(QStringLiteral("beta"),
                                   withBlock({{"FileVersion", "5.2.1.345"}, {"Stage", "Beta 2"}, {"ProductVersion", "5.2"}}));
    QString mm, rel, build, stage;
    ASSERT_TRUE(GetFileVersionParts(beta, mm, rel, build, stage));
    EXPECT_EQ(mm, QStringLiteral("5.2"));
    EXPECT_EQ(rel, QStringLiteral("1"));
    EXPECT_EQ(build, QStringLiteral("345"));
    EXPECT_EQ(stage, QStringLiteral("beta 2"));
    bool isBeta = false, isRC = true;
    GetFileStageFlags(beta, isBeta, isRC);
    EXPECT_TRUE(isBeta);
    EXPECT_FALSE(isRC);

    const QString rc = writeFile(QStringLiteral("rc"), withBlock({{"FileVersion", "5.2.0.1"}, {"Stage", "RC1"}}));
    GetFileStageFlags(rc, isBeta, isRC);
    EXPECT_FALSE(isBeta);
    EXPECT_TRUE(isRC);

    // Without a Stage value: four characters after the first blank of ProductVersion.
    const QString pv = writeFile(QStringLiteral("pv"), withBlock({{"FileVersion", "5.2.0.1"}, {"ProductVersion", "5.2 beta1"}}));
    EXPECT_EQ(GetFileStage(pv), QStringLiteral("beta"));
    const QString plain = writeFile(QStringLiteral("plain"), withBlock({{"FileVersion", "5.2.0.1"}, {"ProductVersion", "5.2"}}));
    EXPECT_EQ(GetFileStage(plain), QString());
    EXPECT_EQ(GetFileVersionString(plain, QStringLiteral("ProductVersion")), QStringLiteral("5.2"));

    // No version information: false, outputs unchanged, no stage.
    const QString none = writeFile(QStringLiteral("none"), QByteArray(300, 'z'));
    mm = QStringLiteral("keep");
    EXPECT_FALSE(GetFileVersionParts(none, mm, rel, build, stage));
    EXPECT_EQ(mm, QStringLiteral("keep"));
    EXPECT_EQ(GetFileStage(none), QString());
    GetFileStageFlags(none, isBeta, isRC);
    EXPECT_FALSE(isBeta || isRC);

    // A versioned library name.
    const QString so = twtest::scratchDir() + QStringLiteral("/libfrmd.so.12.2.1");
    writeFile(QStringLiteral("unused"), {});
    QFile::remove(so);
    QFile(so).open(QIODevice::WriteOnly);
    QFile::link(so, twtest::scratchDir() + QStringLiteral("/libfrmd.so"));
    ASSERT_TRUE(GetFileVersionParts(twtest::scratchDir() + QStringLiteral("/libfrmd.so"), mm, rel, build, stage));
    EXPECT_EQ(mm, QStringLiteral("12.2"));
    EXPECT_EQ(rel, QStringLiteral("1"));
    EXPECT_EQ(build, QStringLiteral("0"));

    // The running program carries its block.
    const QString self = GetExeFileName();
    EXPECT_TRUE(GetFileVersionParts(self, mm, rel, build, stage));
    EXPECT_EQ(GetExeDir(), QFileInfo(self).absolutePath());
    EXPECT_FALSE(GetExeDir().endsWith(QLatin1Char('/')));
}

TEST(FileVersion, StreamMark)
{
    const struct {
        QByteArray bytes;
        const TEncoding* expected;
    } cases[] = {
        {QByteArray("\xFF\xFE", 2), nullptr}, // shorter than three bytes
        {QByteArray("\xFF\xFE" "A", 3), &TEncoding::Unicode()},
        {QByteArray("\xFE\xFF\x00", 3), &TEncoding::BigEndianUnicode()},
        {QByteArray("\xEF\xBB\xBFx", 4), &TEncoding::UTF8()},
        {QByteArray("abc"), nullptr},
    };
    for (const auto& c : cases) {
        QBuffer b;
        b.setData(c.bytes);
        b.open(QIODevice::ReadOnly);
        b.seek(1);
        EXPECT_EQ(DetectStreamBOM(b), c.expected) << c.bytes.toHex().constData();
        EXPECT_EQ(b.pos(), 1);
    }
}

TEST(SharedProcedures, StartAndEndOnce)
{
    EXPECT_EQ(DefaultTextFileTypes(), nullptr);
    SharedProceduresStart();
    SharedProceduresStart();
    ASSERT_NE(DefaultTextFileTypes(), nullptr);
    EXPECT_TRUE(DefaultTextFileTypes()->isEmpty());
    LastTextFileFolder() = QStringLiteral("/somewhere/");
    SharedProceduresEnd();
    EXPECT_NE(DefaultTextFileTypes(), nullptr); // the first start is not matched yet
    SharedProceduresEnd();
    EXPECT_EQ(DefaultTextFileTypes(), nullptr);
    EXPECT_TRUE(LastTextFileFolder().isEmpty());
    SharedProceduresEnd(); // an extra end does nothing
    EXPECT_EQ(SharedProceduresStartCount(), 0);
}

// The programs carry the version block of the build, so that their own
// version reads back (the block lives in a library unit nobody calls).
TEST(FileVersion, ProgramsCarryTheBuildsVersion)
{
    const QString bin = QStringLiteral(TW_BINARY_DIR) + QStringLiteral("/bin/");
    int checked = 0;
    for (const char* program : {"tarnwell", "twtool", "plotop"}) {
        const QString path = bin + QString::fromLatin1(program);
        if (!QFileInfo::exists(path))
            continue;
        SCOPED_TRACE(program);
        QString majorMinor, release, build, stage;
        ASSERT_TRUE(GetFileVersionParts(path, majorMinor, release, build, stage));
        EXPECT_EQ(majorMinor, QStringLiteral("%1.%2").arg(TW_VERSION_MAJOR).arg(TW_VERSION_MINOR));
        EXPECT_EQ(release, QString::number(TW_VERSION_RELEASE));
        EXPECT_EQ(build, QString::number(TW_VERSION_BUILD));
        ++checked;
    }
    EXPECT_GE(checked, 1);
}

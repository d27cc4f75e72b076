// The 7-Zip layer against the real program: AES-256 members, the password
// on standard input only, progress, listing of links and climbing paths.
#include "platform/sevenzip/SevenZip.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace tw::platform;

namespace {

const QString kPassword = QStringLiteral("Tw-Backup-2026!");

void writeFile(const QString& path, const QByteArray& data)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(data);
}

class SevenZipTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (TSevenZip::Program().isEmpty())
            GTEST_SKIP() << "no 7-Zip program";
        ASSERT_TRUE(dir.isValid());
        writeFile(dir.filePath(QStringLiteral("src/demo.tpj")), "db");
        writeFile(dir.filePath(QStringLiteral("src/demo/a file.txt")), "hello");
        writeFile(dir.filePath(QStringLiteral("src/demo/Flowchart/f*.png")), "png");
    }
    QString archive() const { return dir.filePath(QStringLiteral("out.tbk")); }
    QTemporaryDir dir;
};

TEST_F(SevenZipTest, EncryptedArchiveListsTestsAndExtracts)
{
    const QStringList members = {QStringLiteral("demo.tpj"), QStringLiteral("demo/a file.txt"),
                                 QStringLiteral("demo/Flowchart/f*.png")};
    int last = -1;
    const SevenZipResult made = TSevenZip::Create(archive(), dir.filePath(QStringLiteral("src")), members, kPassword,
                                                  [&](int p) { last = p; return true; });
    ASSERT_TRUE(made.Ok) << made.Output.toStdString();
    EXPECT_GE(last, 0);

    QList<SevenZipMember> list;
    ASSERT_TRUE(TSevenZip::List(archive(), list).Ok);
    ASSERT_EQ(list.size(), 3);
    QStringList paths;
    for (const SevenZipMember& m : list) {
        paths << m.Path;
        EXPECT_TRUE(m.Encrypted) << m.Path.toStdString();
        EXPECT_TRUE(m.Method.startsWith(QLatin1String("AES-256"))) << m.Method.toStdString();
        EXPECT_FALSE(m.IsLink);
    }
    // A "*" in a name is a character, not a wildcard.
    paths.sort();
    QStringList sorted = members;
    sorted.sort();
    EXPECT_EQ(paths, sorted);

    EXPECT_TRUE(TSevenZip::Test(archive(), members[1], kPassword).Ok);
    const SevenZipResult wrong = TSevenZip::Test(archive(), members[1], QStringLiteral("short"));
    EXPECT_FALSE(wrong.Ok);
    EXPECT_TRUE(wrong.WrongPassword);

    const QString out = dir.filePath(QStringLiteral("x"));
    ASSERT_TRUE(TSevenZip::Extract(archive(), out, {members[1]}, kPassword).Ok);
    EXPECT_EQ(twtest::readFile(out + QStringLiteral("/demo/a file.txt")), QByteArray("hello"));
    EXPECT_FALSE(QFileInfo::exists(out + QStringLiteral("/demo.tpj")));
}

TEST_F(SevenZipTest, UnprotectedArchiveIgnoresAProbePassword)
{
    ASSERT_TRUE(TSevenZip::Create(archive(), dir.filePath(QStringLiteral("src")), {QStringLiteral("demo.tpj")}, {}).Ok);
    QList<SevenZipMember> list;
    ASSERT_TRUE(TSevenZip::List(archive(), list).Ok);
    ASSERT_EQ(list.size(), 1);
    EXPECT_FALSE(list[0].Encrypted);
    EXPECT_TRUE(TSevenZip::Test(archive(), QStringLiteral("demo.tpj"), QStringLiteral("probe")).Ok);
}

TEST_F(SevenZipTest, PasswordNeverStandsInAnArgument)
{
    // A stand-in that records its arguments and its standard input.
    const QString fake = dir.filePath(QStringLiteral("fake7z"));
    writeFile(fake, QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$@\" > '%1'\ncat > '%2'\necho 'Everything is Ok'\n")
                        .arg(dir.filePath(QStringLiteral("argv")), dir.filePath(QStringLiteral("stdin")))
                        .toUtf8());
    QFile::setPermissions(fake, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    TSevenZip::SetProgram(fake);
    const SevenZipResult r =
        TSevenZip::Create(archive(), dir.filePath(QStringLiteral("src")), {QStringLiteral("demo.tpj")}, kPassword);
    TSevenZip::SetProgram({});
    ASSERT_TRUE(r.Ok) << r.Error.toStdString();
    const QString argv = twtest::readText(dir.filePath(QStringLiteral("argv")));
    EXPECT_FALSE(argv.contains(kPassword));
    const QStringList a = argv.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_GE(a.size(), 9);
    EXPECT_EQ(a.mid(0, 5), QStringList({QStringLiteral("a"), QStringLiteral("-tzip"), QStringLiteral("-mem=AES256"),
                                        QStringLiteral("-spd"), QStringLiteral("-bsp1")}));
    EXPECT_TRUE(a.contains(QStringLiteral("-p")));
    EXPECT_EQ(a.at(a.size() - 2), QStringLiteral("--"));
    EXPECT_EQ(a.last(), archive());
    EXPECT_TRUE(twtest::readText(dir.filePath(QStringLiteral("stdin"))).startsWith(kPassword + QLatin1Char('\n')));
}

TEST_F(SevenZipTest, BreakStopsTheProgram)
{
    QFile big(dir.filePath(QStringLiteral("src/demo/big.bin")));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    QByteArray block(1 << 20, '\0');
    for (int i = 0; i < 24; ++i) {
        for (int j = 0; j < block.size(); j += 4)
            *reinterpret_cast<quint32*>(block.data() + j) = quint32(i * 2654435761u + j * 40503u) ^ quint32(j << 7);
        big.write(block);
    }
    big.close();
    int calls = 0;
    const SevenZipResult r = TSevenZip::Create(archive(), dir.filePath(QStringLiteral("src")),
                                               {QStringLiteral("demo/big.bin")}, {}, [&](int) { return ++calls < 2; });
    EXPECT_TRUE(r.Broken);
    EXPECT_FALSE(r.Ok);
}

TEST(SevenZipListing, LinksFoldersAndPaths)
{
    const QString out = QStringLiteral(
        "Listing archive: a.zip\n--\nPath = a.zip\nType = zip\n\n----------\n"
        "Path = demo/link\nFolder = -\nSize = 11\nAttributes =  lrwxrwxrwx\nEncrypted = -\nMethod = Store\n\n"
        "Path = demo\nFolder = +\nSize = 0\nAttributes = D_ drwxr-xr-x\nEncrypted = -\n\n"
        "Path = ../x\nFolder = -\nSize = 1\nAttributes = A_ -rw-r--r--\nEncrypted = +\nMethod = AES-256 Deflate\n\n");
    const QList<SevenZipMember> m = ParseSevenZipListing(out);
    ASSERT_EQ(m.size(), 3);
    EXPECT_TRUE(m[0].IsLink);
    EXPECT_FALSE(m[0].IsFolder);
    EXPECT_TRUE(m[1].IsFolder);
    EXPECT_FALSE(m[1].IsLink);
    EXPECT_EQ(m[2].Path, QStringLiteral("../x"));
    EXPECT_TRUE(m[2].Encrypted);
    EXPECT_EQ(m[2].Size, 1);
}

} // namespace

#include <gtest/gtest.h>

#include "platform/registry/AtomicFile.h"
#include "platform/registry/Registry.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace reg;

namespace {

class RegistryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        static int n = 0;
        dir = twtest::scratchDir() + QStringLiteral("/reg%1").arg(++n);
        file = dir + QStringLiteral("/Tarnwell/registry.xml");
        setHiveFile(HKEY_CURRENT_USER, file);
    }
    void TearDown() override
    {
        setWriteStageHook({});
        setHiveFile(HKEY_CURRENT_USER, {});
    }
    // Forgets the tree in memory so the next access reads the file.
    void reread() { setHiveFile(HKEY_CURRENT_USER, file); }

    QString dir;
    QString file;
};

} // namespace

TEST_F(RegistryTest, TypedValuesSurviveTheFile)
{
    const QString awkward = QStringLiteral("line1\r\nline2\ttab \x06\x05 <&]]> ") + QChar(0xD800) + QStringLiteral("end  ");
    {
        Registry r;
        ASSERT_TRUE(r.OpenKey(QStringLiteral("\\Software\\Tarnwell\\Pref"), true));
        EXPECT_EQ(r.CurrentPath(), QStringLiteral("Software\\Tarnwell\\Pref"));
        r.WriteString(QStringLiteral("eNewProjFileTypes.Text"), QStringLiteral("*.sql\r\n*.txt"));
        r.WriteExpandString(QStringLiteral("Path"), QStringLiteral("%HOME%/x"));
        r.WriteInteger(QStringLiteral("Left"), -5);
        r.WriteBool(QStringLiteral("Flag"), true);
        r.WriteBinaryData(QStringLiteral("Bin"), QByteArray("\x00\x01\xff", 3));
        r.WriteFloat(QStringLiteral("F"), 2.5);
        r.WriteString(QStringLiteral("Odd \x01 name"), awkward);
        r.WriteString(QString(), QStringLiteral("default value"));
    }
    QFileInfo fi(file);
    ASSERT_TRUE(fi.exists());
    EXPECT_EQ(fi.permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther), 0);

    reread();
    Registry r;
    ASSERT_TRUE(r.OpenKey(QStringLiteral("\\SOFTWARE\\tarnwell\\pref"), false));
    EXPECT_EQ(r.ReadString(QStringLiteral("enewprojfiletypes.text")), QStringLiteral("*.sql\r\n*.txt"));
    EXPECT_EQ(r.GetDataType(QStringLiteral("Path")), DataType::ExpandString);
    EXPECT_EQ(r.ReadString(QStringLiteral("Path")), QStringLiteral("%HOME%/x"));
    EXPECT_EQ(r.ReadInteger(QStringLiteral("Left")), -5);
    EXPECT_TRUE(r.ReadBool(QStringLiteral("Flag")));
    EXPECT_EQ(r.ReadBinaryData(QStringLiteral("Bin")), QByteArray("\x00\x01\xff", 3));
    EXPECT_EQ(r.ReadFloat(QStringLiteral("F")), 2.5);
    EXPECT_EQ(r.ReadString(QStringLiteral("Odd \x01 name")), awkward);
    EXPECT_EQ(r.ReadString(QString()), QStringLiteral("default value"));
    EXPECT_EQ(r.GetDataSize(QStringLiteral("Left")), 4);
    EXPECT_EQ(r.GetDataSize(QStringLiteral("Path")), 18);
    EXPECT_EQ(r.GetDataSize(QStringLiteral("Missing")), -1);
    // Names keep the case they were created with, values the order of creation.
    EXPECT_EQ(r.GetValueNames(), (QStringList{"eNewProjFileTypes.Text", "Path", "Left", "Flag", "Bin", "F",
                                              "Odd \x01 name", ""}));
}

TEST_F(RegistryTest, ReadsOfMissingOrOtherKinds)
{
    Registry r;
    ASSERT_TRUE(r.OpenKey(QStringLiteral("\\Software\\Tarnwell"), true));
    r.WriteString(QStringLiteral("S"), QStringLiteral("1"));
    r.WriteInteger(QStringLiteral("I"), 0);
    EXPECT_EQ(r.ReadString(QStringLiteral("None")), QString());
    EXPECT_EQ(r.ReadInteger(QStringLiteral("I")), 0);
    struct Case {
        std::function<void()> read;
        const char* message;
    };
    const Case cases[] = {
        {[&] { r.ReadInteger(QStringLiteral("S")); }, "Invalid data type for 'S'"},
        {[&] { r.ReadString(QStringLiteral("I")); }, "Invalid data type for 'I'"},
        {[&] { r.ReadInteger(QStringLiteral("None")); }, "Failed to get data for 'None'"},
        {[&] { r.ReadBinaryData(QStringLiteral("S")); }, "Invalid data type for 'S'"},
    };
    for (const auto& c : cases) {
        try {
            c.read();
            ADD_FAILURE() << c.message;
        } catch (const ERegistryException& e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(c.message));
        }
    }
    // A write of another kind replaces the value.
    r.WriteInteger(QStringLiteral("S"), 7);
    EXPECT_EQ(r.ReadInteger(QStringLiteral("S")), 7);
    r.CloseKey();
    EXPECT_THROW(r.WriteString(QStringLiteral("X"), QStringLiteral("y")), ERegistryException);
    EXPECT_EQ(r.ReadString(QStringLiteral("S")), QString());
}

TEST_F(RegistryTest, KeysOpenRelativeCreateDeleteMove)
{
    Registry r;
    EXPECT_FALSE(r.OpenKey(QStringLiteral("\\Software\\Tarnwell"), false));
    EXPECT_FALSE(r.HasCurrentKey());
    ASSERT_TRUE(r.OpenKey(QStringLiteral("\\Software\\Tarnwell"), true));
    ASSERT_TRUE(r.OpenKey(QStringLiteral("B"), true));
    r.WriteString(QStringLiteral("v"), QStringLiteral("b"));
    EXPECT_EQ(r.CurrentPath(), QStringLiteral("Software\\Tarnwell\\B"));
    // A failed open keeps the open key.
    EXPECT_FALSE(r.OpenKey(QStringLiteral("Nope"), false));
    EXPECT_EQ(r.CurrentPath(), QStringLiteral("Software\\Tarnwell\\B"));
    ASSERT_TRUE(r.OpenKey(QStringLiteral("\\Software\\Tarnwell"), false));
    EXPECT_TRUE(r.CreateKey(QStringLiteral("A\\Deep")));
    EXPECT_EQ(r.GetKeyNames(), (QStringList{"B", "A"}));
    EXPECT_TRUE(r.HasSubKeys());

    EXPECT_TRUE(r.MoveKey(QStringLiteral("B"), QStringLiteral("_Backup"), true));
    EXPECT_FALSE(r.KeyExists(QStringLiteral("B")));
    EXPECT_FALSE(r.MoveKey(QStringLiteral("A"), QStringLiteral("_Backup"), true)); // target exists
    EXPECT_FALSE(r.MoveKey(QStringLiteral("A"), QStringLiteral("A\\Inner"), false)); // into itself
    EXPECT_TRUE(r.MoveKey(QStringLiteral("A"), QStringLiteral("\\Elsewhere\\A2"), false));
    EXPECT_TRUE(r.KeyExists(QStringLiteral("\\Elsewhere\\A2\\Deep")));
    EXPECT_TRUE(r.KeyExists(QStringLiteral("A\\Deep")));
    {
        Registry other;
        ASSERT_TRUE(other.OpenKey(QStringLiteral("\\Software\\Tarnwell\\_Backup"), false));
        EXPECT_EQ(other.ReadString(QStringLiteral("v")), QStringLiteral("b"));
    }
    EXPECT_TRUE(r.DeleteKey(QStringLiteral("A")));
    EXPECT_FALSE(r.DeleteKey(QStringLiteral("A")));
    EXPECT_EQ(r.GetKeyNames(), (QStringList{"_Backup"}));
    EXPECT_TRUE(r.DeleteValue(QStringLiteral("nothing")) == false);

    // A key deleted behind an open accessor no longer takes writes.
    Registry holder;
    ASSERT_TRUE(holder.OpenKey(QStringLiteral("\\Software\\Tarnwell\\_Backup"), false));
    EXPECT_TRUE(r.DeleteKey(QStringLiteral("_Backup")));
    EXPECT_THROW(holder.WriteString(QStringLiteral("x"), QStringLiteral("y")), ERegistryException);

    reread();
    Registry again;
    EXPECT_TRUE(again.KeyExists(QStringLiteral("\\Elsewhere\\A2\\Deep")));
    EXPECT_FALSE(again.KeyExists(QStringLiteral("\\Software\\Tarnwell\\A")));
}

TEST_F(RegistryTest, MachineRootIsReadOnlyAndEmptyWithoutSystemFile)
{
    setHiveFile(HKEY_LOCAL_MACHINE, dir + QStringLiteral("/none.xml"));
    Registry m(HKEY_LOCAL_MACHINE);
    EXPECT_FALSE(m.OpenKey(QStringLiteral("\\Software"), true));
    EXPECT_FALSE(m.KeyExists(QStringLiteral("\\Software")));

    // A system file is read, never written.
    QDir().mkpath(dir);
    const QString sys = dir + QStringLiteral("/machine.xml");
    {
        QFile f(sys);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<registry version=\"1\"><key name=\"Software\"><value name=\"Id\" type=\"REG_DWORD\">42</value>"
                "<value name=\"T\" type=\"REG_SZ\">a&#13;&#10;b</value></key></registry>");
    }
    const QByteArray before = twtest::readFile(sys);
    setHiveFile(HKEY_LOCAL_MACHINE, sys);
    ASSERT_TRUE(m.OpenKey(QStringLiteral("\\Software"), false));
    EXPECT_EQ(m.ReadInteger(QStringLiteral("Id")), 42);
    EXPECT_EQ(m.ReadString(QStringLiteral("T")), QStringLiteral("a\r\nb"));
    EXPECT_THROW(m.WriteInteger(QStringLiteral("Id"), 1), ERegistryException);
    EXPECT_FALSE(m.DeleteKey(QStringLiteral("\\Software")));
    EXPECT_EQ(twtest::readFile(sys), before);
    setHiveFile(HKEY_LOCAL_MACHINE, {});
}

TEST_F(RegistryTest, SnapshotRestoresTheWholeTree)
{
    Registry r;
    ASSERT_TRUE(r.OpenKey(QStringLiteral("\\Software\\Tarnwell"), true));
    r.WriteString(QStringLiteral("Keep"), QStringLiteral("old"));
    const TreeSnapshot snap = snapshotTree();
    r.WriteString(QStringLiteral("Keep"), QStringLiteral("new"));
    r.CreateKey(QStringLiteral("Added"));
    r.DeleteKey(QStringLiteral("\\Software\\Tarnwell\\Nothing"));
    restoreTree(snap);
    EXPECT_EQ(r.ReadString(QStringLiteral("Keep")), QStringLiteral("old"));
    EXPECT_FALSE(r.KeyExists(QStringLiteral("Added")));
    reread();
    EXPECT_EQ(r.ReadString(QStringLiteral("Keep")), QStringLiteral("old"));
    EXPECT_THROW(restoreTree(TreeSnapshot()), ERegistryException);
}

TEST_F(RegistryTest, BatchWritesTheFileOnce)
{
    Registry r;
    ASSERT_TRUE(r.OpenKey(QStringLiteral("\\Software\\Tarnwell"), true));
    const QByteArray before = twtest::readFile(file);
    {
        UpdateBatch batch;
        for (int i = 0; i < 50; ++i)
            r.WriteInteger(QStringLiteral("V%1").arg(i), i);
        EXPECT_EQ(twtest::readFile(file), before);
        EXPECT_EQ(r.ReadInteger(QStringLiteral("V49")), 49);
    }
    reread();
    EXPECT_EQ(r.ReadInteger(QStringLiteral("V49")), 49);
    EXPECT_EQ(r.GetValueNames().size(), 50);
}

// A writer killed at any point leaves the previous file whole; the stray
// temporary file is cleared by the next writer.
TEST_F(RegistryTest, InterruptedWriteNeverTruncates)
{
    Registry r;
    ASSERT_TRUE(r.OpenKey(QStringLiteral("\\Software\\Tarnwell"), true));
    r.WriteString(QStringLiteral("Stable"), QString(5000, u'x'));
    const QByteArray good = twtest::readFile(file);
    ASSERT_FALSE(good.isEmpty());

    for (WriteStage stage : {WriteStage::TempPartlyWritten, WriteStage::TempWritten}) {
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            setWriteStageHook([stage](WriteStage s, const QString&) {
                if (s == stage)
                    ::_exit(0);
            });
            Registry child;
            child.OpenKey(QStringLiteral("\\Software\\Tarnwell"), false);
            child.WriteString(QStringLiteral("Stable"), QString(9000, u'y'));
            ::_exit(3); // the hook should have ended us
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0);
        EXPECT_EQ(twtest::readFile(file), good);
        EXPECT_EQ(leftoverTempFiles(file).size(), 1);
        reread();
        EXPECT_EQ(r.ReadString(QStringLiteral("Stable")), QString(5000, u'x'));
        r.WriteInteger(QStringLiteral("After"), 1);
        EXPECT_TRUE(leftoverTempFiles(file).isEmpty());
        r.DeleteValue(QStringLiteral("After"));
        EXPECT_EQ(twtest::readFile(file), good);
    }
}

TEST_F(RegistryTest, ChangesOfAnotherProcessAreSeen)
{
    Registry r;
    ASSERT_TRUE(r.OpenKey(QStringLiteral("\\Software\\Tarnwell"), true));
    r.WriteString(QStringLiteral("Mine"), QStringLiteral("1"));
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        Registry child;
        child.OpenKey(QStringLiteral("\\Software\\Tarnwell"), false);
        child.WriteString(QStringLiteral("Theirs"), QStringLiteral("2"));
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_EQ(r.ReadString(QStringLiteral("Theirs")), QStringLiteral("2"));
    r.WriteString(QStringLiteral("Mine"), QStringLiteral("3"));
    reread();
    EXPECT_EQ(r.ReadString(QStringLiteral("Theirs")), QStringLiteral("2"));
    EXPECT_EQ(r.ReadString(QStringLiteral("Mine")), QStringLiteral("3"));
}

TEST_F(RegistryTest, UnreadableFileIsKeptAside)
{
    QDir().mkpath(QFileInfo(file).absolutePath());
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<registry><key name=\"x\">"); // cut short
    }
    reread();
    Registry r;
    EXPECT_FALSE(r.KeyExists(QStringLiteral("\\x")));
    const QStringList aside = QDir(QFileInfo(file).absolutePath()).entryList({"registry.xml.bad-*"});
    EXPECT_EQ(aside.size(), 1);
}

TEST(AtomicFile, FailureLeavesOldFile)
{
    const QString d = twtest::scratchDir() + QStringLiteral("/atomic");
    const QString f = d + QStringLiteral("/a/b/file.txt");
    ASSERT_TRUE(writeFileAtomically(f, "one", 0600));
    EXPECT_EQ(twtest::readFile(f), QByteArray("one"));
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(d + QStringLiteral("/a")).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    if (::geteuid() != 0) {
        ::chmod(QFile::encodeName(d + QStringLiteral("/a/b")).constData(), 0500);
        QString err;
        EXPECT_FALSE(writeFileAtomically(f, "two", 0600, &err));
        EXPECT_FALSE(err.isEmpty());
        ::chmod(QFile::encodeName(d + QStringLiteral("/a/b")).constData(), 0700);
        EXPECT_EQ(twtest::readFile(f), QByteArray("one"));
    }
    // A target that is a folder cannot be replaced: error, nothing left over.
    QDir().mkpath(d + QStringLiteral("/dirtarget"));
    QString err;
    EXPECT_FALSE(writeFileAtomically(d + QStringLiteral("/dirtarget"), "x", 0600, &err));
    EXPECT_TRUE(leftoverTempFiles(d + QStringLiteral("/dirtarget")).isEmpty());
}

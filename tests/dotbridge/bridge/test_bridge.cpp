// The bridge called directly, in this process: the formats, the map rule,
// unreadable input and a recreated context.
#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <dlfcn.h>
#include <unistd.h>

namespace {

using MakeGraph = int (*)(const char*, const char*, const char16_t*, const char*, const char*);
using Recreate = int (*)();

struct Bridge {
    void* handle = dlopen(TW_DOTBRIDGE, RTLD_NOW | RTLD_LOCAL);
    MakeGraph make = handle ? reinterpret_cast<MakeGraph>(dlsym(handle, "e_make_graph")) : nullptr;
    Recreate recreate = handle ? reinterpret_cast<Recreate>(dlsym(handle, "recreateContext")) : nullptr;
};

Bridge& TheBridge()
{
    static Bridge b;
    return b;
}

class BridgeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(TheBridge().make && TheBridge().recreate) << dlerror();
        dir = twtest::scratchDir() + QStringLiteral("/bridge");
        QDir(dir).removeRecursively();
        QDir().mkpath(dir);
        // Image and map names are relative to the current folder, as the renderer sets it.
        ASSERT_EQ(chdir(QFile::encodeName(dir).constData()), 0);
    }
    QString dot(const QString& name, const QByteArray& text)
    {
        QFile f(dir + "/" + name);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
        return f.fileName();
    }
    int make(const char* format, const QString& dotFile, const char* image, const char* map)
    {
        const std::u16string path = dotFile.toStdU16String();
        return TheBridge().make("dot", format, path.c_str(), image, map);
    }
    bool exists(const QString& name) const { return QFileInfo::exists(dir + "/" + name); }
    QString dir;
};

} // namespace

TEST_F(BridgeTest, FormatsAndTheMapRule)
{
    const QString g = dot("g.dot", "digraph G { a [URL=\"a.html\"]; a -> b }\n");
    EXPECT_EQ(make("png", g, "g.png", "g.map"), 1);
    EXPECT_TRUE(twtest::readFile(dir + "/g.png").startsWith("\x89PNG"));
    EXPECT_TRUE(twtest::readFile(dir + "/g.map").contains("href=\"a.html\""));

    const QString plain = dot("p.dot", "digraph P { x -> y }\n");
    EXPECT_EQ(make("vdx", plain, "p.vdx", "p.map"), 1);
    EXPECT_TRUE(exists("p.vdx"));
    EXPECT_FALSE(exists("p.map")) << "vdx writes no map";

    // Only the exact "vdx" skips the map; an unknown format fails after nothing was written.
    EXPECT_EQ(make("VDX", plain, "q.vdx", "q.map"), 0);
    EXPECT_FALSE(exists("q.map"));

    EXPECT_EQ(make("svg", plain, "p.svg", ""), 1);
    EXPECT_TRUE(exists("p.svg")) << "an empty map name asks for no map";
}

TEST_F(BridgeTest, UnreadableInputGivesZeroAndNoFiles)
{
    EXPECT_EQ(make("png", dir + "/missing.dot", "m.png", "m.map"), 0);
    const QString bad = dot("bad.dot", "digraph B { a -> ; }}}\n");
    EXPECT_EQ(make("png", bad, "bad.png", "bad.map"), 0);
    EXPECT_FALSE(exists("bad.png"));
    EXPECT_FALSE(exists("bad.map"));
    const QString g = dot("e.dot", "digraph E { a -> b }\n");
    EXPECT_EQ(TheBridge().make("nolayout", "png", g.toStdU16String().c_str(), "e.png", "e.map"), 0);
}

TEST_F(BridgeTest, WidePathAndRecreatedContext)
{
    const QString g = dot(QString::fromUtf8("схема-图.dot"), "digraph W { a -> b }\n");
    EXPECT_EQ(make("png", g, "w.png", "w.map"), 1);
    EXPECT_EQ(TheBridge().recreate(), 0);
    EXPECT_EQ(make("png", g, "w2.png", "w2.map"), 1);
    EXPECT_TRUE(exists("w2.png"));
}

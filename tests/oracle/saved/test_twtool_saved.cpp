#include "oracle/AESCrypt.h"
#include "oracle/SavedConnections.h"
#include "platform/registry/Registry.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>

using namespace tw;

namespace {

QString run(const QStringList& args, int* rc = nullptr)
{
    QByteArray out, err;
    const int code = twtest::runProgram("twtool", args, &out, &err);
    if (rc)
        *rc = code;
    return QString::fromUtf8(out + err);
}

} // namespace

TEST(TwtoolSaved, AesCommands)
{
    int rc = -1;
    const QString sealed = run({"aes", "encrypt", "x"}, &rc).trimmed();
    EXPECT_EQ(rc, 0);
    EXPECT_EQ(sealed.size(), 44);
    EXPECT_EQ(sealed, QString::fromLatin1(TAESCrypt::Encrypt("x", "C03A81E25B9E", true, true)));
    EXPECT_EQ(run({"aes", "decrypt", sealed}, &rc), "x\n");
    EXPECT_EQ(rc, 0);
    const QString bare = run({"aes", "encrypt", "--no-marker", "--key", "K", QString(16, 'a')}).trimmed();
    EXPECT_EQ(QByteArray::fromBase64(bare.toLatin1()).size(), 32);
    EXPECT_EQ(run({"aes", "decrypt", "--no-marker", "--key", "K", bare}), QString(16, 'a') + "\n");
    EXPECT_TRUE(run({"aes", "decrypt", "--key", "other", sealed}, &rc).startsWith("error: "));
    EXPECT_EQ(rc, 1);
    EXPECT_EQ(run({"aes", "encrypt", ""}, &rc), "\n");
    run({"aes", "rot13", "x"}, &rc);
    EXPECT_EQ(rc, 2);
}

TEST(TwtoolSaved, ConnectionsListAndTimeText)
{
    const QString folder = twtest::scratchDir() + QStringLiteral("/twtool-saved");
    QDir().mkpath(folder);
    const QString file = folder + QStringLiteral("/registry.xml");
    reg::setHiveFile(reg::HKEY_CURRENT_USER, file);
    {
        reg::Registry r;
        ASSERT_TRUE(r.OpenKey(kConnectionListKey + QStringLiteral("\\0"), true));
        r.WriteString("UserName", "SCOTT");
        r.WriteString("Database", "DB1");
        r.WriteFloat("Timestamp", TimeTextToDateTime("2024030914050600007"));
        r.WriteString("Password2", EncryptStoredPassword(ScramblePassword("tiger")));
        r.WriteString("AutoLogin", "*");
    }
    reg::setHiveFile(reg::HKEY_CURRENT_USER, QString());
    int rc = -1;
    const QString out = run({"connections", "list", file}, &rc);
    EXPECT_EQ(rc, 0);
    EXPECT_TRUE(out.startsWith("user=SCOTT\tdatabase=DB1\ttime=2024030914050600007\tas=Normal\tdbtype=(Unassigned)\t"
                               "home=(Unassigned)\tauto=*\tpassword=*\tsavepassword=-1\t"))
        << out.toStdString();
    EXPECT_FALSE(out.contains("tiger"));
    EXPECT_EQ(run({"connections", "timetext", "2024-03-09T14:05:06.007"}), "2024030914050600007\n2024-03-09T14:05:06.007\n");
    run({"connections", "timetext", "yesterday"}, &rc);
    EXPECT_EQ(rc, 1);
    run({"connections", "list", folder + "/missing.xml"}, &rc);
    EXPECT_EQ(rc, 1);
}

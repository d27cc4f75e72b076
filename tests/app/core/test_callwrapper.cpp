#include <gtest/gtest.h>

#include "AppTestSupport.h"
#include "app/CallWrapper.h"
#include "app/ModuleInterface.h"
#include "platform/rtl/Exception.h"

#include <QCoreApplication>

#include <thread>

using namespace tw;

// Found by the wrapper among the program's own exports.
extern "C" __attribute__((visibility("default"))) int tw_test_own_export() { return 7; }

TEST(CallWrapper, ModuleNamesMapToTheProgramFolder)
{
    const QString folder = QCoreApplication::applicationDirPath();
    EXPECT_EQ(CallWrapper::ResolvePath(QStringLiteral("Core.dll")), folder + QStringLiteral("/libCore.so"));
    EXPECT_EQ(CallWrapper::ResolvePath(QStringLiteral("sub\\Core.DLL")), folder + QStringLiteral("/sub/libCore.so"));
    EXPECT_EQ(CallWrapper::ResolvePath(QStringLiteral("/opt/x/libY.so")), QStringLiteral("/opt/x/libY.so"));
    EXPECT_EQ(CallWrapper::ResolvePath(QString()), QString());
}

TEST(CallWrapper, LoadsOnceBindsAndCachesMisses)
{
    CallWrapper::UnloadAll();
    std::uint32_t status = 99;
    using AnswerFn = int (*)();
    auto answer = reinterpret_cast<AnswerFn>(CallWrapper::Get(QStringLiteral("TwProbe.dll"), QStringLiteral("TwProbeAnswer"), &status));
    ASSERT_NE(answer, nullptr) << std::hex << status;
    EXPECT_EQ(status, 0u);
    EXPECT_EQ(answer(), 42);

    // Same file name in another folder and another case: the first entry, not a second load.
    void* h1 = CallWrapper::Instance(QStringLiteral("TwProbe.dll"));
    EXPECT_EQ(CallWrapper::Instance(QStringLiteral("elsewhere/TWPROBE.DLL")), h1);

    // A missing function: status 1, looked up once.
    const int before = CallWrapper::LookupCount(QStringLiteral("TwProbe.dll"));
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(CallWrapper::Get(QStringLiteral("TwProbe.dll"), QStringLiteral("NoSuchFunction"), &status), nullptr);
        EXPECT_EQ(status, 1u);
    }
    EXPECT_EQ(CallWrapper::LookupCount(QStringLiteral("TwProbe.dll")), before + 1);

    // The empty name is the program itself; unloading it frees nothing.
    EXPECT_NE(CallWrapper::Get(QString(), QStringLiteral("tw_test_own_export"), &status), nullptr);
    CallWrapper::Unload(QString());
    CallWrapper::UnloadAll();
    EXPECT_FALSE(CallWrapper::IsLoad(QStringLiteral("TwProbe.dll")));
}

TEST(CallWrapper, FailedLoadIsCachedUntilUnloadAll)
{
    CallWrapper::UnloadAll();
    std::uint32_t status = 0;
    EXPECT_FALSE(CallWrapper::Load(QStringLiteral("NoSuchModule.dll"), &status));
    EXPECT_EQ(status >> 16, 0x8007u);
    EXPECT_TRUE(CallWrapper::IsLoad(QStringLiteral("NoSuchModule.dll")));
    std::uint32_t again = 0;
    EXPECT_FALSE(CallWrapper::Load(QStringLiteral("NoSuchModule.dll"), &again));
    EXPECT_EQ(again, status);
    CallWrapper::Unload(QStringLiteral("NoSuchModule.dll"));
    EXPECT_TRUE(CallWrapper::IsLoad(QStringLiteral("NoSuchModule.dll"))); // a failed entry stays
    CallWrapper::UnloadAll();
    EXPECT_FALSE(CallWrapper::IsLoad(QStringLiteral("NoSuchModule.dll")));
}

TEST(CallWrapper, OnlyTheLoadingThreadUnloads)
{
    CallWrapper::UnloadAll();
    ASSERT_TRUE(CallWrapper::Load(QStringLiteral("TwProbe.dll")));
    QString error;
    std::thread([&] {
        try {
            CallWrapper::Unload(QStringLiteral("TwProbe.dll"));
        } catch (const rtl::Exception& e) {
            error = e.message();
        }
    }).join();
    EXPECT_EQ(error, QStringLiteral("The library should be unloaded in the same thread in which it was loaded."));
    EXPECT_TRUE(CallWrapper::IsLoad(QStringLiteral("TwProbe.dll")));
    CallWrapper::Unload(QStringLiteral("TwProbe.dll"));
    EXPECT_FALSE(CallWrapper::IsLoad(QStringLiteral("TwProbe.dll")));
}

TEST(CallWrapper, InterfaceLookupThroughAModule)
{
    ComPtr<IInterface> obj;
    EXPECT_EQ(Routines::TryGet(QStringLiteral("TwProbe.dll"), MakeGUID("{11111111-2222-3333-4444-555555555555}"), obj.out()),
              S_OK);
    EXPECT_TRUE(obj);
    EXPECT_EQ(Routines::TryGet(QStringLiteral("TwProbe.dll"), MakeGUID("{11111111-2222-3333-4444-000000000000}"), obj.out()),
              E_NOINTERFACE);
    EXPECT_EQ(Routines::TryGet(QStringLiteral("TwProbe.dll"), MakeGUID("{66666666-7777-8888-9999-AAAAAAAAAAAA}"), obj.out()),
              E_UNEXPECTED);
    EXPECT_EQ(Routines::TryGet(QStringLiteral("NoSuchModule.dll"), IInterface::IID, obj.out()), E_NOTIMPL);
    EXPECT_EQ(Routines::TryGet(QStringLiteral("TwProbe.dll"), IInterface::IID, nullptr), E_POINTER);
    obj = nullptr; // before the module goes
    CallWrapper::UnloadAll();
}

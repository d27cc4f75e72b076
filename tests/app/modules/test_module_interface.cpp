#include <gtest/gtest.h>

#include "app/CallWrapper.h"
#include "app/ModuleInterface.h"
#include "platform/rtl/Exception.h"
#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QFile>

#include <stdexcept>

using namespace tw;

namespace {
constexpr TGUID kAnswered = MakeGUID("{0A1B2C3D-0000-4000-8000-000000000001}");
constexpr TGUID kFalse = MakeGUID("{0A1B2C3D-0000-4000-8000-000000000002}");
constexpr TGUID kThrows = MakeGUID("{0A1B2C3D-0000-4000-8000-000000000003}");
constexpr TGUID kUnknown = MakeGUID("{0A1B2C3D-0000-4000-8000-000000000009}");
const QString kModule = QStringLiteral("TwInstanceModule.dll");

QString loadMessage(const QString& module, const TGUID& guid, void** obj)
{
    try {
        Routines::Get(module, guid, obj);
        return QString();
    } catch (const rtl::Exception& e) {
        return e.message();
    }
}
} // namespace

TEST(ModuleInterface, TryGetResults)
{
    CallWrapper::UnloadAll();
    ComPtr<IInterface> obj;
    EXPECT_EQ(Routines::TryGet(kModule, kAnswered, nullptr), E_POINTER);
    EXPECT_FALSE(CallWrapper::IsLoad(kModule)); // nothing loaded for a null out pointer

    EXPECT_EQ(Routines::TryGet(kModule, kAnswered, obj.out()), S_OK);
    EXPECT_TRUE(obj);
    EXPECT_EQ(Routines::TryGet(kModule, kUnknown, obj.out()), E_NOINTERFACE);
    EXPECT_FALSE(obj);
    EXPECT_EQ(Routines::TryGet(kModule, kFalse, obj.out()), S_FALSE);
    EXPECT_EQ(Routines::TryGet(kModule, kThrows, obj.out()), E_UNEXPECTED);

    void* raw = reinterpret_cast<void*>(0x1);
    EXPECT_EQ(Routines::TryGet("NoSuchModule.dll", kAnswered, &raw), E_NOTIMPL);
    EXPECT_EQ(raw, nullptr);
    raw = reinterpret_cast<void*>(0x1);
    EXPECT_EQ(Routines::TryGet("TwModuleWithoutEntry.dll", kAnswered, &raw), E_NOTIMPL);
    EXPECT_EQ(raw, nullptr);
    EXPECT_TRUE(CallWrapper::IsLoad("TwModuleWithoutEntry.dll"));
    obj = nullptr;
    CallWrapper::UnloadAll();
}

TEST(ModuleInterface, GetRaisesOnFailureAndPassesModuleExceptions)
{
    CallWrapper::UnloadAll();
    ComPtr<IInterface> obj;
    EXPECT_EQ(loadMessage(kModule, kAnswered, obj.out()), QString());
    EXPECT_TRUE(obj);
    EXPECT_EQ(loadMessage(kModule, kFalse, obj.out()), QString());
    EXPECT_EQ(loadMessage(kModule, kUnknown, obj.out()), "Can`t load instance");
    EXPECT_EQ(loadMessage("NoSuchModule.dll", kAnswered, obj.out()), "Can`t load instance");
    EXPECT_EQ(loadMessage(kModule, kAnswered, nullptr), "Can`t load instance");
    EXPECT_THROW(Routines::Get(kModule, kThrows, obj.out()), std::runtime_error);
    obj = nullptr;
    CallWrapper::UnloadAll();
}

TEST(ModuleInterface, ModulesComeFromTheProgramFolderOnly)
{
    CallWrapper::UnloadAll();
    const QString programFolder = QCoreApplication::applicationDirPath();
    // The same module copied elsewhere under another name is never loaded from there.
    const QString copy = twtest::scratchDir() + "/libTwElsewhereModule.so";
    QFile::remove(copy);
    ASSERT_TRUE(QFile::copy(programFolder + "/libTwInstanceModule.so", copy));
    ComPtr<IInterface> obj;
    for (const QString& name : {twtest::scratchDir() + "/TwElsewhereModule.dll", copy,
                                QString("../TwElsewhereModule.dll"), QString("sub/TwInstanceModule.dll")}) {
        EXPECT_EQ(Routines::TryGet(name, kAnswered, obj.out()), E_NOTIMPL) << name.toStdString();
        EXPECT_EQ(Routines::ModuleFileName(name), QString()) << name.toStdString();
    }
    EXPECT_FALSE(CallWrapper::IsLoad("TwElsewhereModule.dll"));
    EXPECT_FALSE(CallWrapper::IsLoad("libTwElsewhereModule.so"));

    // The program's own folder, written out or not, is accepted.
    EXPECT_EQ(Routines::ModuleFileName(programFolder + "/TwInstanceModule.dll"), "TwInstanceModule.dll");
    EXPECT_EQ(Routines::ModuleFileName("./TwInstanceModule.dll"), "TwInstanceModule.dll");
    EXPECT_EQ(Routines::TryGet(programFolder + "/TwInstanceModule.dll", kAnswered, obj.out()), S_OK);
    EXPECT_EQ(CallWrapper::ResolvePath(Routines::ModuleFileName(kModule)), programFolder + "/libTwInstanceModule.so");
    obj = nullptr;
    CallWrapper::UnloadAll();
}

TEST(ModuleInterface, SharedDeclarations)
{
    EXPECT_EQ(ICalltreeExtInfo::IID.ToString(), "{CBD83CD2-A52D-4D04-87AA-D164E57B5601}");
    EXPECT_EQ(int(dofVDX), 4);
}

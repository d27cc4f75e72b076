#include "app/StorageManager.h"

#include "app/StorageAdapters.h"

#include <dlfcn.h>

namespace tw {

using StorageInterface::IStorage;
using StorageInterface::TStorageMessage;

namespace {

std::intptr_t textParam(const QString& s) { return reinterpret_cast<std::intptr_t>(s.utf16()); }

QString textOf(std::intptr_t p) { return p ? QString::fromUtf16(reinterpret_cast<const char16_t*>(p)) : QString(); }

bool boolOf(std::intptr_t p) { return p && *reinterpret_cast<const std::uint8_t*>(p) != 0; }

} // namespace

TCreateStorageFunc FindStorageExport(const QString& name)
{
    // The main executable with the libraries it was linked with, whichever
    // module this manager was built into.
    void* self = ::dlopen(nullptr, RTLD_LAZY | RTLD_NOLOAD);
    if (!self)
        return nullptr;
    void* sym = ::dlsym(self, name.toUtf8().constData());
    ::dlclose(self);
    return reinterpret_cast<TCreateStorageFunc>(sym);
}

TStorageManager::TStorageManager() { bind(); }

TStorageManager::~TStorageManager() { FIStorage = nullptr; }

void TStorageManager::StorageManagerMessage(TStorageMessage&) {}

void TStorageManager::bind()
{
    TCreateStorageFunc create = FindStorageExport(FExportFuncName);
    if (!create)
        return;
    IStorage* raw = nullptr;
    create(&raw, this);
    FIStorage = ComPtr<IStorage>::Attach(raw);
    if (!FIStorage)
        return;
    const TStorageMessage answer = send(StorageMsg::Handshake);
    if (answer.Result != 1 || answer.WParam != 1 || answer.LParam != 0)
        FIStorage = nullptr;
}

TStorageMessage TStorageManager::send(std::uint32_t msg, std::intptr_t w, std::intptr_t l)
{
    TStorageMessage m{};
    m.Msg = msg;
    m.WParam = w;
    m.LParam = l;
    if (FIStorage)
        FIStorage->StorageMessage(m);
    return m;
}

QString TStorageManager::sendForText(std::uint32_t msg, const QString& arg)
{
    if (!FIStorage)
        return QString();
    const QString a = arg; // stays valid for the call
    return textOf(send(msg, a.isNull() ? 0 : textParam(a)).Result);
}

bool TStorageManager::sendForBool(std::uint32_t msg, const QString& arg, std::intptr_t l)
{
    if (!FIStorage)
        return false;
    const QString a = arg;
    return boolOf(send(msg, textParam(a), l).Result);
}

void TStorageManager::SetInterfaceLoaded(bool value)
{
    if (!value)
        FIStorage = nullptr;
    else if (!FIStorage)
        bind();
}

void TStorageManager::SetExportFuncName(const QString& name)
{
    if (name == FExportFuncName)
        return;
    FExportFuncName = name;
    bind();
}

reg::HKEY TStorageManager::RootKey()
{
    const std::intptr_t r = send(StorageMsg::GetRootKey).Result;
    return r ? *reinterpret_cast<const reg::HKEY*>(r) : 0;
}

void TStorageManager::SetRootKey(reg::HKEY key)
{
    const reg::HKEY k = key;
    send(StorageMsg::SetRootKey, reinterpret_cast<std::intptr_t>(&k));
}

bool TStorageManager::OpenKey(const QString& key, bool canCreate)
{
    const std::uint8_t c = canCreate ? 1 : 0;
    return sendForBool(StorageMsg::OpenKey, key, reinterpret_cast<std::intptr_t>(&c));
}

void TStorageManager::CloseKey() { send(StorageMsg::CloseKey); }

bool TStorageManager::ValueExists(const QString& name) { return sendForBool(StorageMsg::ValueExists, name); }

bool TStorageManager::DeleteValue(const QString& name) { return sendForBool(StorageMsg::DeleteValue, name); }

bool TStorageManager::ReadBool(const QString& name) { return sendForBool(StorageMsg::ReadBool, name); }

int TStorageManager::ReadInteger(const QString& name)
{
    const QString a = name;
    return static_cast<int>(send(StorageMsg::ReadInteger, textParam(a)).Result);
}

QString TStorageManager::ReadString(const QString& name) { return sendForText(StorageMsg::ReadString, name); }

void TStorageManager::WriteBool(const QString& name, bool value)
{
    const QString a = name;
    const std::uint8_t v = value ? 1 : 0;
    send(StorageMsg::WriteBool, textParam(a), reinterpret_cast<std::intptr_t>(&v));
}

void TStorageManager::WriteInteger(const QString& name, int value)
{
    const QString a = name;
    send(StorageMsg::WriteInteger, textParam(a), value);
}

void TStorageManager::WriteString(const QString& name, const QString& value)
{
    const QString a = name;
    const QString v = value;
    send(StorageMsg::WriteString, textParam(a), textParam(v));
}

QString TStorageManager::GetKey(const QString& moduleID) { return sendForText(StorageMsg::GetKey, moduleID); }

QString TStorageManager::GetValue(const QString& moduleID) { return sendForText(StorageMsg::GetValue, moduleID); }

QString TStorageManager::MainModuleID() { return sendForText(StorageMsg::MainModuleID, QString()); }

QString TStorageManager::MainFormHandle() { return sendForText(StorageMsg::MainFormHandle, QString()); }

quintptr TStorageManager::MainApplicationHandle()
{
    return static_cast<quintptr>(send(StorageMsg::MainApplicationHandle).Result);
}

void TStorageManager::SetFlag(int flag) { send(StorageMsg::SetFlag, 0, flag); }

} // namespace tw

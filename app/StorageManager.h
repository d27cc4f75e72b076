#pragma once
// The storage manager that windows and components create to keep small
// settings: it binds itself to an adapter made by one of the main program's
// exported factories ("CreateStorage", "CreateStorageXML",
// "CreateStorageReg", looked up in the main executable, not in the module
// that holds the manager) and talks to it only through TStorageMessage.
// Unbound, every operation is inert: false, 0 or empty text.
#include "app/StorageInterface.h"
#include "platform/registry/Registry.h"

#include <QString>

namespace tw {

class TStorageManager : public TInterfacedObject<StorageInterface::IStorageManager> {
public:
    // Binds at once through "CreateStorage".
    TStorageManager();
    // Releases the adapter with the manager.
    ~TStorageManager() override;

    // Adapters never send anything here; whatever arrives is ignored.
    void StorageManagerMessage(StorageInterface::TStorageMessage& msg) override;

    bool InterfaceLoaded() const { return static_cast<bool>(FIStorage); }
    // False releases the adapter; true binds when unbound.
    void SetInterfaceLoaded(bool value);
    const QString& ExportFuncName() const { return FExportFuncName; }
    // A different name is stored and bound; the same name does nothing. A
    // name the program does not export keeps the current binding.
    void SetExportFuncName(const QString& name);
    reg::HKEY RootKey();
    void SetRootKey(reg::HKEY key);

    bool OpenKey(const QString& key, bool canCreate);
    void CloseKey();
    bool ValueExists(const QString& name);
    bool DeleteValue(const QString& name);
    bool ReadBool(const QString& name);
    int ReadInteger(const QString& name);
    QString ReadString(const QString& name);
    void WriteBool(const QString& name, bool value);
    void WriteInteger(const QString& name, int value);
    void WriteString(const QString& name, const QString& value);
    QString GetKey(const QString& moduleID);
    QString GetValue(const QString& moduleID);
    QString MainModuleID();
    QString MainFormHandle();
    quintptr MainApplicationHandle();
    void SetFlag(int flag);

private:
    void bind();
    StorageInterface::TStorageMessage send(std::uint32_t msg, std::intptr_t w = 0, std::intptr_t l = 0);
    QString sendForText(std::uint32_t msg, const QString& arg);
    bool sendForBool(std::uint32_t msg, const QString& arg, std::intptr_t l = 0);

    ComPtr<StorageInterface::IStorage> FIStorage;
    QString FExportFuncName = QStringLiteral("CreateStorage");
};

// The factory signature of the three exports.
using TCreateStorageFunc = void (*)(StorageInterface::IStorage** slot, StorageInterface::IStorageManager* manager);
// The export of that name in the main executable, or nullptr.
TCreateStorageFunc FindStorageExport(const QString& name);

// The main program's exports (GetInstance and the three factories) live in
// the application library; a program that offers them calls this once so
// that the linker keeps them.
void KeepProgramExports();

} // namespace tw

#pragma once
// The storage adapters behind the main program's exports CreateStorage (INI),
// CreateStorageXML and CreateStorageReg. A storage manager in any module
// talks to them only through TStorageMessage; they decide where a setting
// goes: section aliases become key paths, and they name the files.
#include "app/StorageInterface.h"
#include "platform/registry/Registry.h"

#include <QString>

#include <memory>

namespace tw {

class TQkIniFile;
class TXMLRegistryFile;

namespace StorageMsg {
enum : std::uint32_t {
    Handshake = 1,
    GetRootKey = 2,
    SetRootKey = 3,
    GetKey = 4,
    OpenKey = 5,
    CloseKey = 6,
    ValueExists = 7,
    ReadBool = 8,
    ReadInteger = 9,
    ReadString = 10,
    WriteBool = 11,
    WriteInteger = 12,
    WriteString = 13,
    MainModuleID = 14,
    SetFlag = 15,
    DeleteValue = 16,
    GetValue = 17,
    MainFormHandle = 18,
    MainApplicationHandle = 19,
};
} // namespace StorageMsg

class TBaseStorage : public TInterfacedObject<StorageInterface::IStorage> {
public:
    // The manager is kept, never called; not counted, since the manager owns us.
    explicit TBaseStorage(StorageInterface::IStorageManager* storageManager);

    void StorageMessage(StorageInterface::TStorageMessage& msg) final;

    StorageInterface::IStorageManager* StorageManager() const { return FStorageManager; }
    int Flag() const { return FFlag; }

protected:
    // The base handler runs first, then the class's own for the same message.
    virtual void HandleMessage(StorageInterface::TStorageMessage& msg);
    virtual QString DoGetKey(const QString& alias) = 0;
    virtual QString DoGetValue(const QString& alias);
    virtual QString DoMainModuleID();
    virtual QString DoMainFormHandle();
    virtual quintptr DoMainApplicationHandle();

    // Answers that point into the adapter, valid until its next message.
    std::intptr_t answerText(const QString& text);
    std::intptr_t answerBool(bool value);
    static QString textArg(std::intptr_t p);
    // Messages that need a text ignore a null WParam; 5, 11 and 13 also a null LParam.
    static bool ignored(const StorageInterface::TStorageMessage& msg);

private:
    StorageInterface::IStorageManager* FStorageManager;
    int FFlag = 0;
    QString m_text;
    std::uint8_t m_bool = 0;
};

class TRegStorage : public TBaseStorage {
public:
    using TBaseStorage::TBaseStorage;
    reg::Registry& Registry() { return FRegistry; }

protected:
    void HandleMessage(StorageInterface::TStorageMessage& msg) override;

private:
    reg::Registry FRegistry{reg::HKEY_CURRENT_USER};
    reg::HKEY m_rootAnswer = 0;
};

class TIniStorage : public TBaseStorage {
public:
    explicit TIniStorage(StorageInterface::IStorageManager* storageManager);
    ~TIniStorage() override;
    TQkIniFile& MemIniFile();

protected:
    void HandleMessage(StorageInterface::TStorageMessage& msg) override;
    virtual std::unique_ptr<TQkIniFile> CreateMemIniFile() = 0;

private:
    void save();
    std::unique_ptr<TQkIniFile> FMemIniFile;
    QString FSection;
};

class TXMLStorage : public TBaseStorage {
public:
    explicit TXMLStorage(StorageInterface::IStorageManager* storageManager);
    ~TXMLStorage() override;
    TXMLRegistryFile& OptionsFile();

protected:
    void HandleMessage(StorageInterface::TStorageMessage& msg) override;
    virtual std::unique_ptr<TXMLRegistryFile> CreateOptionsFile() = 0;

private:
    std::unique_ptr<TXMLRegistryFile> FOptionsFile;
    QString FSection;
};

// The main program's three adapters.
class TTwRegStorage : public TXMLStorage {
public:
    using TXMLStorage::TXMLStorage;

protected:
    QString DoGetKey(const QString& alias) override;
    QString DoMainModuleID() override;
    QString DoMainFormHandle() override;
    quintptr DoMainApplicationHandle() override;
    // Flag 1: the current options profile; otherwise the working copy of the
    // current workspace's Workspace.xml.
    std::unique_ptr<TXMLRegistryFile> CreateOptionsFile() override;
};

class TTwRegStorageIni : public TIniStorage {
public:
    using TIniStorage::TIniStorage;

protected:
    QString DoGetKey(const QString& alias) override;
    QString DoMainModuleID() override;
    QString DoMainFormHandle() override;
    quintptr DoMainApplicationHandle() override;
    // The script preferences file.
    std::unique_ptr<TQkIniFile> CreateMemIniFile() override;
};

class TTwRegStorageReg : public TRegStorage {
public:
    using TRegStorage::TRegStorage;

protected:
    QString DoGetKey(const QString& alias) override;
    QString DoGetValue(const QString& alias) override;
    QString DoMainModuleID() override;
    QString DoMainFormHandle() override;
    quintptr DoMainApplicationHandle() override;
};

// The section alias map of the file adapters ("VIEWTEXT", "OSD",
// "PREFERENCES"; exact letter case); empty for any other alias.
QString TwStorageSectionKey(const QString& alias);

} // namespace tw

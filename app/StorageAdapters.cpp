#include "app/StorageAdapters.h"

#include "app/ProductMisc.h"
#include "app/ProgramSettings.h"
#include "app/QkIniFile.h"
#include "app/XMLRegistryFile.h"

namespace tw {

using StorageInterface::IStorage;
using StorageInterface::IStorageManager;
using StorageInterface::TStorageMessage;

// ---- base -------------------------------------------------------------------

TBaseStorage::TBaseStorage(IStorageManager* storageManager) : FStorageManager(storageManager) {}

void TBaseStorage::StorageMessage(TStorageMessage& msg)
{
    HandleMessage(msg);
}

std::intptr_t TBaseStorage::answerText(const QString& text)
{
    m_text = text;
    return reinterpret_cast<std::intptr_t>(m_text.utf16()); // null-terminated
}

std::intptr_t TBaseStorage::answerBool(bool value)
{
    m_bool = value ? 1 : 0;
    return reinterpret_cast<std::intptr_t>(&m_bool);
}

QString TBaseStorage::textArg(std::intptr_t p)
{
    return p ? QString::fromUtf16(reinterpret_cast<const char16_t*>(p)) : QString();
}

bool TBaseStorage::ignored(const TStorageMessage& msg)
{
    switch (msg.Msg) {
    case StorageMsg::OpenKey:
    case StorageMsg::WriteBool:
    case StorageMsg::WriteString:
        return msg.WParam == 0 || msg.LParam == 0;
    case StorageMsg::GetKey:
    case StorageMsg::ValueExists:
    case StorageMsg::ReadBool:
    case StorageMsg::ReadInteger:
    case StorageMsg::ReadString:
    case StorageMsg::WriteInteger:
    case StorageMsg::DeleteValue:
    case StorageMsg::GetValue:
        return msg.WParam == 0;
    default:
        return false;
    }
}

void TBaseStorage::HandleMessage(TStorageMessage& msg)
{
    switch (msg.Msg) {
    case StorageMsg::Handshake:
        msg.WParam = 1;
        msg.LParam = 0;
        msg.Result = 1;
        break;
    case StorageMsg::MainModuleID:
        msg.Result = answerText(DoMainModuleID());
        break;
    case StorageMsg::SetFlag:
        FFlag = static_cast<int>(msg.LParam);
        break;
    case StorageMsg::MainFormHandle:
        msg.Result = answerText(DoMainFormHandle());
        break;
    case StorageMsg::MainApplicationHandle:
        msg.Result = static_cast<std::intptr_t>(DoMainApplicationHandle());
        break;
    default:
        break;
    }
}

QString TBaseStorage::DoGetValue(const QString&)
{
    return {};
}

QString TBaseStorage::DoMainModuleID()
{
    return {};
}

QString TBaseStorage::DoMainFormHandle()
{
    return QStringLiteral("0");
}

quintptr TBaseStorage::DoMainApplicationHandle()
{
    return 0;
}

// ---- registry -----------------------------------------------------------------

void TRegStorage::HandleMessage(TStorageMessage& msg)
{
    TBaseStorage::HandleMessage(msg);
    if (ignored(msg))
        return;
    // Read only by the messages that carry a text (message 1 rewrites WParam).
    const auto name = [&msg] { return textArg(msg.WParam); };
    switch (msg.Msg) {
    case StorageMsg::GetRootKey:
        m_rootAnswer = FRegistry.RootKey();
        msg.Result = reinterpret_cast<std::intptr_t>(&m_rootAnswer);
        break;
    case StorageMsg::SetRootKey:
        if (msg.WParam)
            FRegistry.SetRootKey(*reinterpret_cast<const reg::HKEY*>(msg.WParam));
        break;
    case StorageMsg::GetKey:
        msg.Result = answerText(DoGetKey(name()));
        break;
    case StorageMsg::OpenKey:
        msg.Result = answerBool(FRegistry.OpenKey(name(), *reinterpret_cast<const std::uint8_t*>(msg.LParam) != 0));
        break;
    case StorageMsg::CloseKey:
        FRegistry.CloseKey();
        break;
    case StorageMsg::ValueExists:
        msg.Result = answerBool(FRegistry.ValueExists(name()));
        break;
    case StorageMsg::ReadBool:
        msg.Result = answerBool(FRegistry.ReadBool(name()));
        break;
    case StorageMsg::ReadInteger:
        msg.Result = FRegistry.ReadInteger(name());
        break;
    case StorageMsg::ReadString:
        msg.Result = answerText(FRegistry.ReadString(name()));
        break;
    case StorageMsg::WriteBool:
        FRegistry.WriteBool(name(), *reinterpret_cast<const std::uint8_t*>(msg.LParam) != 0);
        break;
    case StorageMsg::WriteInteger:
        FRegistry.WriteInteger(name(), static_cast<qint32>(msg.LParam));
        break;
    case StorageMsg::WriteString:
        FRegistry.WriteString(name(), textArg(msg.LParam));
        break;
    case StorageMsg::DeleteValue:
        msg.Result = answerBool(FRegistry.DeleteValue(name()));
        break;
    case StorageMsg::GetValue:
        msg.Result = answerText(DoGetValue(name()));
        break;
    default:
        break;
    }
}

// ---- INI ------------------------------------------------------------------------

TIniStorage::TIniStorage(IStorageManager* storageManager) : TBaseStorage(storageManager) {}

TIniStorage::~TIniStorage() = default;

TQkIniFile& TIniStorage::MemIniFile()
{
    if (!FMemIniFile) {
        FMemIniFile = CreateMemIniFile();
        // Written after each change only, never just for having been read.
        FMemIniFile->SetNotNeedUpdate(true);
    }
    return *FMemIniFile;
}

void TIniStorage::save()
{
    TQkIniFile& ini = MemIniFile();
    ini.SetNotNeedUpdate(false);
    try {
        ini.UpdateFile();
    } catch (...) {
        ini.SetNotNeedUpdate(true);
        throw;
    }
    ini.SetNotNeedUpdate(true);
}

void TIniStorage::HandleMessage(TStorageMessage& msg)
{
    TBaseStorage::HandleMessage(msg);
    if (ignored(msg))
        return;
    // Read only by the messages that carry a text (message 1 rewrites WParam).
    const auto name = [&msg] { return textArg(msg.WParam); };
    switch (msg.Msg) {
    case StorageMsg::GetKey:
        msg.Result = answerText(DoGetKey(name()));
        break;
    case StorageMsg::OpenKey:
        FSection = name();
        msg.Result = answerBool(true);
        break;
    case StorageMsg::CloseKey:
        FSection.clear();
        break;
    case StorageMsg::ValueExists:
        msg.Result = answerBool(MemIniFile().ValueExists(FSection, name()));
        break;
    case StorageMsg::ReadBool:
        msg.Result = answerBool(MemIniFile().ReadBool(FSection, name(), false));
        break;
    case StorageMsg::ReadInteger:
        msg.Result = MemIniFile().ReadInteger(FSection, name(), 0);
        break;
    case StorageMsg::ReadString:
        msg.Result = answerText(MemIniFile().ReadString(FSection, name(), QString()));
        break;
    case StorageMsg::WriteBool:
        MemIniFile().WriteBool(FSection, name(), *reinterpret_cast<const std::uint8_t*>(msg.LParam) != 0);
        save();
        break;
    case StorageMsg::WriteInteger:
        MemIniFile().WriteInteger(FSection, name(), static_cast<int>(msg.LParam));
        save();
        break;
    case StorageMsg::WriteString:
        MemIniFile().WriteString(FSection, name(), textArg(msg.LParam));
        save();
        break;
    case StorageMsg::DeleteValue:
        MemIniFile().DeleteKey(FSection, name());
        save();
        msg.Result = answerBool(true);
        break;
    case StorageMsg::GetValue:
        msg.Result = answerText(DoGetValue(name()));
        break;
    default:
        break;
    }
}

// ---- XML ------------------------------------------------------------------------

TXMLStorage::TXMLStorage(IStorageManager* storageManager) : TBaseStorage(storageManager) {}

TXMLStorage::~TXMLStorage() = default;

TXMLRegistryFile& TXMLStorage::OptionsFile()
{
    if (!FOptionsFile)
        FOptionsFile = CreateOptionsFile();
    return *FOptionsFile;
}

void TXMLStorage::HandleMessage(TStorageMessage& msg)
{
    TBaseStorage::HandleMessage(msg);
    if (ignored(msg))
        return;
    // Read only by the messages that carry a text (message 1 rewrites WParam).
    const auto name = [&msg] { return textArg(msg.WParam); };
    switch (msg.Msg) {
    case StorageMsg::GetKey:
        msg.Result = answerText(DoGetKey(name()));
        break;
    case StorageMsg::OpenKey:
        msg.Result =
            answerBool(OptionsFile().OpenKey(name(), *reinterpret_cast<const std::uint8_t*>(msg.LParam) != 0));
        break;
    case StorageMsg::CloseKey:
        OptionsFile().CloseKey();
        break;
    case StorageMsg::ValueExists:
        msg.Result = answerBool(OptionsFile().ValueExists(name()));
        break;
    case StorageMsg::ReadBool:
        msg.Result = answerBool(OptionsFile().ReadBool(name(), false));
        break;
    case StorageMsg::ReadInteger:
        msg.Result = OptionsFile().ReadInteger(name(), 0);
        break;
    case StorageMsg::ReadString:
        msg.Result = answerText(OptionsFile().ReadString(name(), QString()));
        break;
    case StorageMsg::WriteBool:
        OptionsFile().WriteBool(name(), *reinterpret_cast<const std::uint8_t*>(msg.LParam) != 0);
        OptionsFile().UpdateFile();
        break;
    case StorageMsg::WriteInteger:
        OptionsFile().WriteInteger(name(), static_cast<int>(msg.LParam));
        OptionsFile().UpdateFile();
        break;
    case StorageMsg::WriteString:
        OptionsFile().WriteString(name(), textArg(msg.LParam));
        OptionsFile().UpdateFile();
        break;
    case StorageMsg::DeleteValue: {
        const bool removed = OptionsFile().DeleteValue(name());
        OptionsFile().UpdateFile();
        msg.Result = answerBool(removed);
        break;
    }
    case StorageMsg::GetValue:
        msg.Result = answerText(DoGetValue(name()));
        break;
    default:
        break;
    }
}

// ---- the main program's adapters ------------------------------------------------

QString TwStorageSectionKey(const QString& alias)
{
    if (alias == QLatin1String("VIEWTEXT"))
        return QStringLiteral("\\Preferences\\ViewText");
    if (alias == QLatin1String("OSD"))
        return QStringLiteral("\\Software\\Tarnwell\\Updates and News");
    if (alias == QLatin1String("PREFERENCES"))
        return QStringLiteral("\\Software\\Tarnwell\\Preferences");
    return {};
}

namespace {

QString mainFormHandleText()
{
    const auto& hook = productMiscHooks().mainFormHandle;
    return QString::number(hook ? hook() : 0);
}

QString inFolder(const QString& folder, const QString& name)
{
    if (folder.isEmpty() || folder.endsWith(u'/'))
        return folder + name;
    return folder + QLatin1Char('/') + name;
}

} // namespace

QString TTwRegStorage::DoGetKey(const QString& alias)
{
    return TwStorageSectionKey(alias);
}

QString TTwRegStorage::DoMainModuleID()
{
    return QStringLiteral("Tw");
}

QString TTwRegStorage::DoMainFormHandle()
{
    return mainFormHandleText();
}

quintptr TTwRegStorage::DoMainApplicationHandle()
{
    return 0; // no application window on this platform
}

std::unique_ptr<TXMLRegistryFile> TTwRegStorage::CreateOptionsFile()
{
    auto f = std::make_unique<TXMLRegistryFile>();
    f->LoadFromFile(Flag() == 1 ? CodeAnalyzerOptionsFile : inFolder(WorkspaceTempFolder, QStringLiteral("Workspace.xml")),
                    QString());
    return f;
}

QString TTwRegStorageIni::DoGetKey(const QString& alias)
{
    return TwStorageSectionKey(alias);
}

QString TTwRegStorageIni::DoMainModuleID()
{
    return QStringLiteral("Tw");
}

QString TTwRegStorageIni::DoMainFormHandle()
{
    return mainFormHandleText();
}

quintptr TTwRegStorageIni::DoMainApplicationHandle()
{
    return 0;
}

std::unique_ptr<TQkIniFile> TTwRegStorageIni::CreateMemIniFile()
{
    return std::make_unique<TQkIniFile>(ScrPreferencesFile);
}

QString TTwRegStorageReg::DoGetKey(const QString& alias)
{
    return alias == QLatin1String("EURECALOG") ? QStringLiteral("\\Software\\Tarnwell\\Preferences") : QString();
}

QString TTwRegStorageReg::DoGetValue(const QString& alias)
{
    return alias == QLatin1String("SendErrorReportChecked") ? alias : QString();
}

QString TTwRegStorageReg::DoMainModuleID()
{
    return QStringLiteral("Tw");
}

QString TTwRegStorageReg::DoMainFormHandle()
{
    return mainFormHandleText();
}

quintptr TTwRegStorageReg::DoMainApplicationHandle()
{
    return 0;
}

} // namespace tw

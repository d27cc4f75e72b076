#include "app/DBTypes.h"
#include "app/QkIniFile.h"

#include <QDir>
#include <QFileInfo>

#include <memory>

namespace tw {

namespace {

std::unique_ptr<TQkIniFile>& iniSlot()
{
    static std::unique_ptr<TQkIniFile> ini;
    return ini;
}

// Every write goes to the file at once; otherwise the file is never
// rewritten, so one that was only read stays exactly as it is.
void saveNow(TQkIniFile& ini)
{
    ini.SetNotNeedUpdate(false);
    try {
        ini.UpdateFile();
    } catch (...) {
        ini.SetNotNeedUpdate(true);
        throw;
    }
    ini.SetNotNeedUpdate(true);
}

struct DefaultType {
    const char* name;
    TColor text;
    TColor bg;
    bool dml;
    bool ddl;
};

const DefaultType kDefaults[] = {
    {"Development", clWindowText, 13172680, false, false},
    {"Production", clWindowText, 16763135, true, true},
    {"Test", 6553610, 13172735, false, true},
};

} // namespace

TDBType::TDBType(const QString& name) : FName(name) {}

void TDBType::SetName(const QString& name)
{
    if (name == FName)
        return;
    FOldName = FName;
    FName = name;
    FRenamed = true;
}

void TDBType::SetTextColor(TColor c)
{
    if (c != FTextColor) {
        FTextColor = c;
        Modified = true;
    }
}

void TDBType::SetBGColor(TColor c)
{
    if (c != FBGColor) {
        FBGColor = c;
        Modified = true;
    }
}

void TDBType::SetConfirmDML(bool v)
{
    if (v != FConfirmDML) {
        FConfirmDML = v;
        Modified = true;
    }
}

void TDBType::SetConfirmDDL(bool v)
{
    if (v != FConfirmDDL) {
        FConfirmDDL = v;
        Modified = true;
    }
}

void TDBType::Copy(const TDBType& source)
{
    FName = source.FName;
    FTextColor = source.FTextColor;
    FBGColor = source.FBGColor;
    FConfirmDML = source.FConfirmDML;
    FConfirmDDL = source.FConfirmDDL;
    Modified = false;
}

void OpenDBTypesFile(const QString& fileName)
{
    QDir().mkpath(QFileInfo(fileName).absolutePath());
    auto ini = std::make_unique<TQkIniFile>(fileName);
    ini->SetNotNeedUpdate(true);
    rtl::StringList sections;
    ini->ReadSections(&sections);
    if (sections.isEmpty()) {
        for (const DefaultType& d : kDefaults) {
            const QString name = QString::fromLatin1(d.name);
            ini->WriteString(name, QStringLiteral("Name"), name);
            ini->WriteInteger(name, QStringLiteral("TextColor"), d.text);
            ini->WriteInteger(name, QStringLiteral("BGColor"), d.bg);
            ini->WriteBool(name, QStringLiteral("ConfirmDML"), d.dml);
            ini->WriteBool(name, QStringLiteral("ConfirmDDL"), d.ddl);
        }
        saveNow(*ini);
    }
    iniSlot() = std::move(ini);
}

TQkIniFile* DBTypesIniFile()
{
    return iniSlot().get();
}

void CloseDBTypesFile()
{
    iniSlot().reset();
}

void SaveDBTypesFile()
{
    if (TQkIniFile* ini = DBTypesIniFile())
        saveNow(*ini);
}

void SaveDBTypeToIni(const TDBType& type)
{
    TQkIniFile* ini = DBTypesIniFile();
    if (!ini)
        return;
    ini->WriteInteger(type.Name(), QStringLiteral("TextColor"), type.TextColor());
    ini->WriteInteger(type.Name(), QStringLiteral("BGColor"), type.BGColor());
    ini->WriteBool(type.Name(), QStringLiteral("ConfirmDML"), type.ConfirmDML());
    ini->WriteBool(type.Name(), QStringLiteral("ConfirmDDL"), type.ConfirmDDL());
    saveNow(*ini);
}

bool LoadDBTypeFromIni(TDBType& type)
{
    TQkIniFile* ini = DBTypesIniFile();
    if (!ini)
        return false;
    rtl::StringList sections;
    ini->ReadSections(&sections);
    for (int i = 0; i < sections.count(); ++i) {
        const QString& s = sections[i];
        if (ini->ReadString(s, QStringLiteral("Name"), QString()).compare(type.Name(), Qt::CaseInsensitive) != 0)
            continue;
        type.SetTextColor(ini->ReadInteger(s, QStringLiteral("TextColor"), clWindowText));
        type.SetBGColor(ini->ReadInteger(s, QStringLiteral("BGColor"), clWindow));
        type.SetConfirmDML(ini->ReadBool(s, QStringLiteral("ConfirmDML"), false));
        type.SetConfirmDDL(ini->ReadBool(s, QStringLiteral("ConfirmDDL"), false));
        return true;
    }
    return false;
}

} // namespace tw

#pragma once
// Connection types (Development, Production, Test ...): editor colours and
// whether DML and DDL need the user's confirmation. They live in the INI file
// "Tw_DBTypes.sdf" in the user data folder, one section per type.
#include <QString>

#include <cstdint>

namespace tw {

class TQkIniFile;

using TColor = std::int32_t;
inline constexpr TColor clWindowText = -16777208; // system colour 8
inline constexpr TColor clWindow = -16777211;     // system colour 5

inline const QString kDBTypesFileName = QStringLiteral("Tw_DBTypes.sdf");

class TDBType {
public:
    explicit TDBType(const QString& name);

    const QString& Name() const { return FName; }
    void SetName(const QString& name);
    const QString& OldName() const { return FOldName; }
    bool Renamed() const { return FRenamed; }
    TColor TextColor() const { return FTextColor; }
    void SetTextColor(TColor c);
    TColor BGColor() const { return FBGColor; }
    void SetBGColor(TColor c);
    bool ConfirmDML() const { return FConfirmDML; }
    void SetConfirmDML(bool v);
    bool ConfirmDDL() const { return FConfirmDDL; }
    void SetConfirmDDL(bool v);
    // Name, colours and flags; clears Modified, keeps OldName and Renamed.
    void Copy(const TDBType& source);

    bool Modified = false;

private:
    QString FName;
    QString FOldName;
    bool FRenamed = false;
    TColor FTextColor = clWindowText;
    TColor FBGColor = clWindow;
    bool FConfirmDML = false;
    bool FConfirmDDL = false;
};

// Opens the program-wide connection-types file (its folder made when
// missing) and writes the three default types when it has no section at all;
// a file with any section is left as it is. Throws rtl::EFileError.
void OpenDBTypesFile(const QString& fileName);
// The open file, or null.
TQkIniFile* DBTypesIniFile();
void CloseDBTypesFile();
// Writes the open file now (it is otherwise not written back); throws rtl::EFileError.
void SaveDBTypesFile();

// Writes the colours and flags of the type into the section of its name and
// saves the file at once (the "Name" key is not written).
void SaveDBTypeToIni(const TDBType& type);
// Applies the section whose "Name" equals the type's name (ignoring case),
// through the setters, with the defaults for missing keys; false when no
// section matches.
bool LoadDBTypeFromIni(TDBType& type);

} // namespace tw

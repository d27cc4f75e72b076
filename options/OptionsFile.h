#pragma once
// The code analyzer options profile on disk: the XML profile file (kind
// "code_analyzer", kept through TXMLRegistryFile), the older INI form that is
// still read, the registry value naming the current profile and the digest of
// a profile password. Where each field is kept comes from the field table
// (plsql/tree/OptionRec.def); see OptionsStorage.h for the table as data.
//
// Every routine acts on the record it is given; the overloads without one act
// on the current profile (CurrentOptions()). A failed read leaves the record
// as it was; a failed write leaves the file as it was.
#include "plsql/tree/OptionRec.h"

#include <QString>

namespace tw {

class TQkIniFile;
class TXMLRegistryFile;

// The kind of the profile document (the root's "type").
inline const QString kCodeAnalyzerKind = QStringLiteral("code_analyzer");
// The registry key and value of the current profile, and the older value.
inline const QString kCurrentProfileKey = QStringLiteral("\\Software\\Tarnwell");
inline const QString kCurrentProfileValue = QStringLiteral("CodeAnalyzerOptions");

// Reads a profile file into the record: the XML form when the file is XML
// (IsXmlOptionsFile) or does not exist (the default profile), else the INI
// form. The values are read into a copy that replaces the record only when
// the whole read succeeded; then the case dictionaries are rebuilt and the
// severity names applied. On failure "Cannot open file: %s" (the name without
// its folder) is shown in an error box and returned in `error`.
bool ReadOptionsFile(const QString& fileName, TOptionRec& options, QString* error = nullptr);
bool ReadOptionsFile(const QString& fileName);

// True when the file is at least 6 bytes long and its text, decoded in the
// 8-bit code page and lower-cased, begins with "<?xml" (no byte-order mark,
// no leading blank).
bool IsXmlOptionsFile(const QString& fileName);

// The XML reader proper: fills `options` from the file (a missing file gives
// the default profile). Throws rtl::Exception for a file that cannot be read,
// is not well-formed XML (also after a retry from the 8-bit code page), or
// holds a value of another type than the table's.
void ReadOptionsProcXML(const QString& fileName, TOptionRec& options);
// The same over a loaded document (the sealed part taken from `file`).
void ReadOptionsFromXml(TXMLRegistryFile& file, TOptionRec& options);

// The INI reader: fills `options` from an open INI profile. File extensions
// keep their values; the password part is cleared.
void ReadOptionsProcIni(const TQkIniFile& ini, TOptionRec& options);

// Writes the record into the file: values in the table's order, every other
// element of an existing file kept, older value names deleted, the sealed form
// when the record has a password digest. A missing folder is created after
// the message "The file \"%s\" cannot be found. ..."; an existing file is
// copied to "<file>.bak" first; an existing XML file that does not load is
// never written over. On failure "Cannot save changes. Reason:\r%s" is shown
// and returned in `error`; the result is false.
bool WriteOptionsProc(const QString& fileName, const TOptionRec& options, QString* error = nullptr);
bool WriteOptionsProc(const QString& fileName);
// The values of the record written into a loaded document (no save). Throws
// rtl::Exception for a type mismatch or a number beyond 32 bits.
void WriteOptionsToXml(TXMLRegistryFile& file, const TOptionRec& options);

// Stores the path as the current profile (registry value "CodeAnalyzerOptions"
// of "\Software\Tarnwell", key created when missing).
void SaveCodeAnalyzerOptionsPath(const QString& fileName);

// MD5 (RFC 1321) of the UTF-8 bytes of the text, 32 lower-case hex digits.
QString ProfilePasswordHash(const QString& text);

// Copies the Boolean switches of the INI profile's section
// "\Software\Tarnwell\Preferences" into the same key of the XML profile, in
// the section's order; nothing when the section has no value or the INI file
// does not exist. Errors (rtl::Exception) pass to the caller.
void MigratePreferencesSectionToXml(const QString& iniFileName, const QString& xmlFileName);

// The start-up rule for the current profile: reads `fileName` into the
// record; then, on the first run or for an ".ini" path (any case): a non-INI
// path is written back; an ".ini" path becomes the same name with ".xml",
// which is written, receives the INI file's preference switches and is stored
// as the current profile. An INI profile that did not load is not converted.
// Returns the path of the current profile afterwards.
QString OpenStartupOptionsProfile(const QString& fileName, bool firstRun, TOptionRec& options);
// The same for the program's current profile (CodeAnalyzerOptionsFile,
// FirstRunAfterSetup, CurrentOptions()); CodeAnalyzerOptionsFile is updated.
void OpenStartupOptionsProfile();

} // namespace tw

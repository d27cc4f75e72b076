#pragma once
// Single values of the current user's registry, two operations on the XML
// settings files, showing a file in the file manager, the upper-casing of a
// logon name while it is typed and the order of lists ranked by a number.
#include "platform/rtl/StringList.h"

#include <QChar>
#include <QString>

namespace tw {

// Below HKEY_CURRENT_USER. Reads never create the key and give the default
// when the key or the value is missing; a value of another kind throws the
// registry's error. Writes open the key, creating it, and do nothing when it
// cannot be opened.
bool RegReadBool(const QString& key, const QString& name, bool defaultValue);
void RegWriteBool(const QString& key, const QString& name, bool value);
QString RegReadString(const QString& key, const QString& name, const QString& defaultValue);
void RegWriteString(const QString& key, const QString& name, const QString& value);

void WriteXMLIniString(const QString& fileName, const QString& section, const QString& ident, const QString& text);
// Copies every value of the source section to the target, in order; then
// erases the source when asked.
void MoveXMLIniSection(const QString& fileName, const QString& source, const QString& target, bool eraseSource);

// Shows the file in the desktop's file manager: its folder is opened with
// the desktop's opener. False when the opener could not be started.
bool SelectFileInExplorer(const QString& fileName);

// The typed key of a logon name editor: upper case unless the text (without
// its selection, which starts from 0) holds a double quote; blanks, digits
// and control keys pass unchanged.
void UpperLogonNameKey(const QString& text, int selStart, int selLength, QChar& key);

// For a custom sort of a list whose objects hold integers: the largest first.
int CompareObjectValuesDesc(const rtl::StringList& list, int index1, int index2);
// The integer an entry's object holds, and the object for an integer.
inline qintptr ObjectValue(const rtl::StringList& list, int index) { return reinterpret_cast<qintptr>(list.objects(index)); }
inline void* ValueObject(qintptr value) { return reinterpret_cast<void*>(value); }

} // namespace tw

#pragma once
// Small text helpers shared by the XML settings files of this folder.
#include "common/Escaping.h"
#include "platform/rtl/DateTime.h"

#include <QByteArray>
#include <QString>

#include <libxml/tree.h>

namespace tw::xmlfile {

// The text of a CDATA section: XMLEscape, with every CR also written as
// "&#13;", since an XML reader turns a CR inside CDATA into a line feed.
QString CDataEscape(const QString& text);
QString CDataUnescape(const QString& text);

// Base64 of the UTF-8 bytes, in lines of 76 characters joined by CR LF.
QString Base64Lines(const QByteArray& bytes);
// Decodes Base64, skipping line breaks and other blanks; empty for text
// that is not Base64.
QByteArray FromBase64(const QString& text);

QString fromXml(const xmlChar* s);
QByteArray toXml(const QString& s);

// Detaches and frees a node.
void removeNode(xmlNodePtr n);

// Date and time texts in the format settings' short date and long time
// forms, as the run-time library reads them (the run-time layer has only the
// writers so far).
bool TryStrToDate(const QString& text, rtl::TDateTime& out, const rtl::FormatSettings& fs = rtl::formatSettings());
bool TryStrToTime(const QString& text, rtl::TDateTime& out, const rtl::FormatSettings& fs = rtl::formatSettings());
bool TryStrToDateTime(const QString& text, rtl::TDateTime& out,
                      const rtl::FormatSettings& fs = rtl::formatSettings());

// The 8-bit legacy code page of settings files: windows-1252, its five
// unassigned bytes standing for the C1 characters of the same number, so
// every byte maps to one character and back. Characters it lacks become "?".
QString AnsiDecode(const QByteArray& bytes);
QByteArray AnsiEncode(const QString& text);
bool AnsiCanEncode(const QString& text);

// Writes the file through a temporary file and a rename, keeping its mode;
// throws rtl::EFileError.
void SaveFileBytes(const QString& fileName, const QByteArray& bytes);

} // namespace tw::xmlfile

#pragma once
// Pieces of the files the program makes for itself (diagram and report
// pages, DOT files, style sheets) and their atomic replacement. Whole files
// are loaded with LoadStringsRetrying of platform/files/TextFiles.h.
#include "platform/rtl/StringList.h"

#include <QByteArray>
#include <QString>

namespace tw::ownfiles {

// At most maxBytes from the start (or, with fromEnd, the end) of the file;
// throws rtl::EFileError when it cannot be opened.
QByteArray ReadHead(const QString& fileName, qint64 maxBytes);
QByteArray ReadTail(const QString& fileName, qint64 maxBytes);
// UTF-8 unless a byte-order mark says otherwise; a sequence cut at either
// end of a piece becomes one replacement character, the rest stays readable.
QString DecodeText(const QByteArray& bytes);
// Throws rtl::EFileError when the file cannot be written; the old file then stays.
void SaveLines(const rtl::StringList& list, const QString& fileName);
void SaveBytes(const QByteArray& bytes, const QString& fileName);

// The folder of a path with a trailing "/" ("" for a bare name), its name part,
// and the name with its extension (from the last ".") replaced.
QString FolderOf(const QString& path);
QString NamePart(const QString& path);
QString ChangeExt(const QString& path, const QString& ext);
QString ExtOf(const QString& path);
// A bare file name: no folder separators, not "." or "..", not empty.
bool IsBareFileName(const QString& name);

} // namespace tw::ownfiles

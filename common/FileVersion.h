#pragma once
// Version information of executables and libraries, the encoding mark of a
// stream and the program's own folder.
//
// Linux files carry no version resource. Ours do: every program and library
// that links this unit holds a small block, "\0TWVERSIONINFO\0" followed by
// "Key=Value\0" pairs and an empty pair (FileVersion=1.2.3.4, Stage,
// ProductVersion), which is read back from the file's bytes. A shared
// library without it gives its version from its real file name
// ("libx.so.12.2.1" is 12.2, release 1, build 0).
#include "platform/files/TextEncoding.h"

#include <QByteArray>
#include <QIODevice>
#include <QMap>
#include <QString>

namespace tw {

// The version block of a file's bytes: the pairs, or an empty map.
QMap<QString, QString> ParseVersionBlock(const QByteArray& bytes);
// A version block for the values (what the build embeds; tests write files with it).
QByteArray MakeVersionBlock(const QMap<QString, QString>& values);

// True when the file has version information; the outputs keep their values otherwise.
bool GetFileVersionParts(const QString& fileName, QString& majorMinor, QString& release, QString& build,
                         QString& stage);
// The value of the key, lower-cased; empty when absent. Without a "Stage"
// the stage is the four characters after the first blank of ProductVersion.
QString GetFileVersionString(const QString& fileName, const QString& key);
QString GetFileStage(const QString& fileName);
void GetFileStageFlags(const QString& fileName, bool& isBeta, bool& isReleaseCandidate);

// The encoding whose mark begins the stream (at least 3 bytes long), or
// nullptr; the stream position is kept.
const TEncoding* DetectStreamBOM(QIODevice& stream);

// The running program's folder, without a trailing delimiter.
QString GetExeDir();
// The running program's file.
QString GetExeFileName();

} // namespace tw

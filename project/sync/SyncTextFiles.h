#pragma once
// Reading and writing a linked source file with the encoding, byte-order
// mark and line breaks of an item's synchronisation settings.
#include "app/ProgramSettings.h"
#include "platform/rtl/StringList.h"

#include <QString>

namespace tw {

struct TSyncLoadResult {
    // The text did not decode in the settings' encoding and was read as ANSI.
    bool EncodingError = false;
    // The ident of the encoding the text was read in.
    qint32 EncodingIdent = 0;
};

// Writes the lines with the settings' encoding, mark and line breaks. With
// Autodetect an existing file keeps the encoding, mark and breaks it has.
void SaveStringsToExternalFile(const TCustomSyncSettings& settings, const rtl::StringList& lines,
                               const QString& fileName);
// Reads the file into the lines. A byte-order mark wins; Autodetect without
// a mark takes UTF-8 when the bytes are valid UTF-8, else ANSI; a text that
// does not decode in the chosen encoding is read as ANSI and reported.
// File errors raise.
void LoadStringsFromExternalFile(const TCustomSyncSettings& settings, rtl::StringList& lines,
                                 const QString& fileName, TSyncLoadResult& result);

} // namespace tw

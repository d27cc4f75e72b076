#pragma once
// Routines at the border to the operating system and to text typed by users:
// shell "open" result codes in words, the default web browser, e-mail
// address checks, file-dialog filters and dates stored as numbers.
#include "platform/rtl/DateTime.h"

#include <QString>

namespace tw {

// False (with an error box unless silent) for the shell's failure codes.
bool CheckShellExecResult(int code, bool silent);
// The English text of a failure code; empty for codes that mean success.
QString ShellExecErrorText(int code);
// The program of a command line: the quoted first part, or the part before
// the first blank; empty when the command is empty, unquoted without a blank,
// or has no closing quote.
QString ProgramFileOfCommand(const QString& command);
// Full path of the default web browser, or "": the desktop default for
// http links (mimeapps.list and its desktop file), else $BROWSER, else a
// browser on the PATH. Nothing is started.
QString DefaultBrowserPath();
bool IsValidEmail(const QString& text);
// 1-based pair of "Name|*.ext|Name|*.ext" holding "*." + extension; 0 for
// the first pair or none.
int FilterIndexOfExtension(const QString& filter, const QString& extension);
// A date kept as a number ("44197.5", "44197,5"); the current date and time
// (with an application log entry) when the text is no number.
rtl::TDateTime TextToDateTimeValue(const QString& text);

} // namespace tw

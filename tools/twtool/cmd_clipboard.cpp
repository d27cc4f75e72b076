// The clipboard and the executable subsystem from the command line.
#include "tools/twtool/twtool.h"

#include "app/SystemQueries.h"
#include "platform/clipboard/Clipboard.h"

namespace {

// twtool clipboard TEXT: puts the text on the clipboard and prints what the
// clipboard then holds; without a display the clipboard's error.
int cmdClipboard(const QStringList& args)
{
    if (args.size() != 1) {
        twtool::err() << "usage: twtool clipboard TEXT\n";
        return 2;
    }
    try {
        tw::CopyTextToClipboard(args[0]);
        twtool::out() << tw::ClipboardText() << "\n";
        return 0;
    } catch (const rtl::Exception& e) {
        twtool::err() << "error: " << e.message() << "\n";
        return 1;
    }
}

int cmdExeSubsystem(const QStringList& args)
{
    if (args.size() != 1) {
        twtool::err() << "usage: twtool exe-subsystem FILE\n";
        return 2;
    }
    try {
        twtool::out() << tw::GetExeSubsystem(args[0]) << "\n";
        return 0;
    } catch (const rtl::Exception& e) {
        twtool::err() << "error: " << e.message() << "\n";
        return 1;
    }
}

} // namespace

TW_COMMAND("clipboard", "TEXT   put the text on the clipboard and print it back (needs a display)", cmdClipboard);
TW_COMMAND("exe-subsystem", "FILE   the subsystem of an executable (2 windowed, 3 console, 0 none)", cmdExeSubsystem);

#pragma once
// Small system queries and the log view's line kinds: the subsystem of an
// executable, the commit load of the memory, the colour and style of log
// lines with a bounded line store for the log views, and the UTF-8 bytes of
// a text.
#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>

namespace tw {

// The subsystem field of a Windows executable's optional header (2 windowed,
// 3 console); 0 without an optional header. A Linux ELF program is a
// console program here (3). Read errors throw rtl::EFileError.
int GetExeSubsystem(const QString& fileName);

// The percentage of the commit limit in use, from the text of /proc/meminfo
// (CommitLimit and Committed_AS); -1 when the text lacks them.
int CommitLoadFromMeminfo(const QByteArray& meminfo);
// True when the commit load of this machine exceeds the limit (0 to 255).
bool MemoryLoadAbove(int limitPercent);

enum TLineType { ltError, ltWarning, ltNormal, ltInformation, ltSpecific, ltComment, ltDebugger };

// How a log view shows a kind of line: a colour constant's name ("clRed",
// "clWindowText" ...) on the window colour.
struct TLogLineStyle {
    QString TextColor;
    bool Bold = false;
    bool Italic = false;
};
TLogLineStyle LogLineStyle(TLineType kind);

// The lines of a log view. Before each line is added the store purges its
// oldest PurgeLines lines when the memory load is above MaxPercMemory;
// otherwise it keeps at most MaxLines lines (when above 0).
struct TLogLines {
    struct Line {
        QString Text;
        TLineType Kind = ltNormal;
    };
    QList<Line> Lines;
    int MaxLines = 0;
    int PurgeLines = 0;
    int MaxPercMemory = 100;
    // The memory question; MemoryLoadAbove unless a test sets another.
    std::function<bool(int)> MemoryLoadAbove;
};
void AddLogLine(TLogLines& log, const QString& line, TLineType kind);

// The text's UTF-8 bytes, as an 8-bit string that callers hand on unchanged.
QByteArray ToAnsiCodePageText(const QString& text);

} // namespace tw

#pragma once
// Pattern replacement, version comparison, MD5 keys, byte sizes and day
// counts, file sizes, monitor tests and the short server-version text.
#include <QList>
#include <QString>
#include <QStringList>

namespace tw {

// 1-based position of the first occurrence at or after `offset`; 0 when none.
int PosFrom(const QString& sub, const QString& text, int offset);
// Replaces every occurrence; with `repeat` passes run until nothing changes.
// A new pattern that holds the old one would never settle: one pass is made.
QString ReplaceAllEx(const QString& text, const QString& oldPattern, const QString& newPattern, bool repeat,
                     bool ignoreCase);
// 1, -1 or 0 over the fields both texts have ("9.10" > "9.9", "10.2" == "10.2.0.4").
int CompareVersionText(const QString& first, const QString& second);
// 32 upper-case hex digits, each 4-byte group of the digest reversed; "" for "".
// ASCII texts hash their characters; a text with any code unit above 127
// hashes its UTF-8 bytes, so that names differing only there get other keys.
QString MD5HexOfText(const QString& text);
// "1.5 KB": the first name is the unit of the value, each next 1024 times larger;
// fewer than three names give "".
QString FormatByteSize(quint64 value, int decimals, const QStringList& unitNames);
// "1 year 1 month 5 days" with 365-day years and 30-day months; "" for 0 or less.
QString FormatDaysAsYMD(int days);
// Size in bytes of a file; 0 when it cannot be read or is a folder.
qint64 FileSizeByName(const QString& fileName);

struct TRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};
// True when the top-left or the bottom-right corner lies on one of the
// monitors (left and top edges inside, right and bottom edges outside).
bool RectOnAnyMonitor(const TRect& rect, const QList<TRect>& monitorBounds);

// Identifiers of letters, digits, "_", "$", "#" joined by ".", optionally "@" and one more.
bool IsPlainDatabaseLinkName(const QString& name);
// The version text of a server ("19.3.0.0.0", or a banner holding it) in the
// short form: the major version as one character ("9", "A" for 10, "B" for
// 11 ...), then the rest from its first ".", 11 characters at most; a major
// part that is no number gives "z".
QString ServerVersionShortText(const QString& version);

} // namespace tw

#pragma once
// Readers of the markers that diagram and report pages carry in HTML
// comments, and the lists of all files that belong to one diagram page.
// File names read from a page are used only when they are bare names: a page
// never leads a caller to a file outside the page's folder.
#include "platform/rtl/StringList.h"

#include <QString>

namespace tw {

// The CRC in the page's DOTCRC marker (within its first 200 bytes) as an
// unsigned 32-bit value; 0 when the page does not exist; -1 when the marker
// is missing or unreadable (kept apart from a stored CRC with all bits set).
qint64 ReadDiagramDotCRC(const QString& pageFile);
// The image file (bare name) the page names when that file is beside the
// page, else the page's name with ".gif". With `largeImage`, whether the
// page also refers to the large image ("<key>_l.png"). Read errors propagate.
QString ReadDiagramImageName(const QString& pageFile, bool* largeImage = nullptr);
// The page's folder followed by ReadDiagramImageName.
QString DiagramImagePath(const QString& pageFile, bool* largeImage = nullptr);
// Image-format index 0..4 of the image the page names (anything unknown 0).
int DiagramImageFormat(const QString& pageFile, bool* largeImage = nullptr);
// The extension of the page's image as written; ".gif" by default.
QString DiagramImageFileExt(const QString& pageFile);
// The index in an IMGTYPE marker of the page text; 0 when absent or no integer.
int ReadDiagramImageType(const rtl::StringList& page);
// The project name or author a report page carries; empty when absent.
QString ReadReportProjectName(const QString& pageFile);
QString ReadReportAuthor(const QString& pageFile);
// The large image of a diagram, from any file of it: "<folder>/<name>_l.png".
QString LargeImageFileName(const QString& fileName);

// Bare names of the files of every diagram a call-tree page links to; the
// legend page of the last link when it exists; with formatIndex, the page's
// IMGTYPE index. A missing page gives an empty list.
void ListCallTreePageFiles(const QString& pageFile, rtl::StringList& files, QString& legendFile,
                           int* formatIndex = nullptr);
// ListCallTreePageFiles and, with otherFormats, every entry also with the
// extensions .gif, .jpeg and .png other than the page's own format; then the
// legend file. Entries may repeat.
void ListDiagramFiles(const QString& pageFile, rtl::StringList& files, bool otherFormats);
// Writes the lines between the start line and the closing "</map>" of the
// source (both left out) to the target; no start line gives an empty target.
void ExtractImageMapFile(const QString& sourceFile, const QString& targetFile, const QString& startLine);

} // namespace tw

#pragma once
// Keys that name every diagram file and per-object report page, and the
// table of diagram image formats.
#include <QString>
#include <QStringList>

namespace tw {

// The four kinds of diagram.
enum TDiagramType : int { dtFlowChart, dtCallTree, dtCRUD1, dtCRUD2 };

// Diagram image formats; the ordinals are the image-format index.
enum TDiagramOutputFormat : int { dofGIF, dofJPEG, dofPNG, dofSVG, dofVDX };

// Image-format index 0..5: ".gif" ".jpeg" ".png" ".svg" ".vdx" ".xml".
const QStringList& DiagramFormatExts();
// Display names of the same indexes (the last one is a bilingual text).
const QStringList& DiagramFormatTitles();
// The extension of an index; ".png" for an index outside the table.
QString DiagramImageExt(int formatIndex);
// The default of the diagram output option (SVG).
int DefaultDiagramOutput();

// 32 lower-case hex digits: MD5 of the name's length, the name and its
// lower-case letters in upper case (and with markDigits its digits).
// ASCII names give the keys existing work folders were made with; a name
// holding any code unit above 127 hashes its UTF-8 bytes, so names that
// differ only in such characters never share a key.
QString NameHashKey(const QString& name, bool markDigits);
// NameHashKey with digits marked: the base name of an object's diagram files.
QString DiagramFileKey(const QString& name);

// Every UTF-16 code unit as upper-case hex of at least two digits.
QString TextToHexCodes(const QString& text);

} // namespace tw

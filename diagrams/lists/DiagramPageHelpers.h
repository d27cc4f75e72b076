#pragma once
// What the list frames, the bulk export and the diagram and CRUD views share
// about generated diagram pages: the validity mark of a row's page, the
// References row of a call-tree row, redrawing one flowchart, the local file
// behind a browser location, a CRUD page copy for an outside browser, SVG to
// PNG, the images of the selected rows and the page name of a call tree.
#include <QString>
#include <QStringList>

namespace tw {

class TDiagramRow;
class TDiagramRowTree;
class TMySQLTree;
struct TFlowchartLocalOptions;

// Column 5 of an object row caches its mark; "-" there makes it read the
// page (folder + column 3) once.
QString GetDiagramValidityMark(TDiagramRow* ARow, const QString& AFolder);
// Adds the References row under a call-tree object row that shows an expand
// button and has no children yet, fills and expands it. Always allows.
void ExpandCallTreeRow(TMySQLTree* AProject, TDiagramRowTree& ATree, TDiagramRow* ARow, bool& AAllowExpand);
// Renders the flowchart of the row again from its DOT file; false with the
// reason (the text of the error box) when the DOT file or the row is missing.
bool RedrawFlowchartRow(TMySQLTree* AProject, TDiagramRow* ARow, const TFlowchartLocalOptions& ASettings,
                        QString* AError = nullptr);
// A browser location as a local file name: decoded, without "file:///", with
// back slashes, cut after ".html" before an anchor.
QString BrowserUrlToFileName(const QString& AUrl);
// A copy of the page without its image map and with links as plain blue text;
// its bare-named images go beside the target.
void SaveCRUDPageForExternalView(const QString& ASourcePage, const QString& ATargetPage);
// The page name of a call tree: the numbered key, or the key of the name
// alone when only that page exists.
QString CallTreePageFileName(const QString& AObjectName, int ACodeId);
// The images of the selected object rows, else of the focused object row.
void CollectSelectedDiagramImages(TDiagramRowTree& ATree, const QString& AFolder, QStringList& AList);
// Renders the SVG into a PNG in the folder (a private one when empty); the
// copy and its wrapper page are removed again. False on any failure.
bool ConvertSvgToPng(const QString& ASvgFile, const QString& ATempFolder, QString& APngFile);
// The part after the last "/" or "\", the whole text without either.
QString ExtractFileNameAnySeparator(const QString& APath);
// The folder joined with "display" and a trailing separator, created on demand.
QString GetDiagramTmpDisplayPath(const QString& ATmpPath);
// The style block of diagram page headers, each line followed by a line break.
void DiagramHeaderStyles(QString& ABuffer);

} // namespace tw

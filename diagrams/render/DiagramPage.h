#pragma once
// The HTML page of a rendered diagram: head markers (DOT CRC and image file)
// that later runs read to decide whether to render again, the generation
// settings block, header, image or Visio viewer, image map and legend.
#include "common/DiagramKeys.h"
#include "project/database/DiagramSettings.h"

#include <QString>
#include <cstdint>

namespace tw {

// Flowchart page: written beside the image as image name + ".html"; the map file is deleted.
void WriteDiagramHTMLPage(const QString& AImageFile, const QString& AMapFile, bool AImageMapPresent,
                          const QString& ADescription, const QString& ALegendFile, const QString& AProjectName,
                          const QString& AObjectName, const QString& AAnalysisDate, int AFormatIndex,
                          const TFlowchartLocalOptions& ASettings, int ASubType, const QString& AScriptName,
                          const QString& AHeadComments, int AExcludedLines);

// Call-tree page; an empty legend file shows the two default legend images.
void WriteCallTreeHTMLPage(const QString& AImageFile, const QString& AMapFile, bool AImageMapPresent,
                           const QString& ADescription, const QString& ALegendFile, const QString& AProjectName,
                           const QString& AObjectName, const QString& AAnalysisDate, const QString& ADotFile,
                           int AFormatIndex, const TCallTreeLocalOptions& ASettings,
                           const QString& AHeadComments);

void DefaultDiagramGenerationSettings(TCRUDLocalOptions& AOptions);
bool ReadDiagramGenerationSettings(const QString& APageFile, TCRUDLocalOptions& AOptions);

// The report preferences the pages read. The pages are UTF-8, so is their charset.
struct TDiagramPreferences {
    QString HTML_MetaCharset = QStringLiteral("utf-8");
};
TDiagramPreferences& DiagramPreferences();

// "<!--DOTCRC//crc//ENDOFCRC-->\r\n<!--IMGFILE//image//ENDIMGFILE-->".
QString DiagramHeadComments(uint32_t ACRC, const QString& AImageFile);

enum class TDiagramTruncation { None, Truncated, Skipped };
// The truncation marks of a call-tree DOT file, read up to its first empty line.
TDiagramTruncation DiagramTruncationState(const QString& ADotFile);
// DOT escapes in the area titles of a map line, undone.
QString UnescapeImageMapTitle(const QString& ALine);

// Constants the pages carry; not part of any format.
extern const char* const kProductWebAddress;
extern const char* const kVisioViewerDownload;

} // namespace tw

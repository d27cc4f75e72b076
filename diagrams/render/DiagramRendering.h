#pragma once
// From a DOT file to what the user sees: image, image map, legend and page.
// The renderer's output is repaired here (tooltips of maps and SVG images,
// fonts of Visio drawings); Visio output never receives links or tooltips,
// which crash the Visio renderer of the Graphviz we ship with.
#include "common/DiagramKeys.h"
#include "project/database/DiagramSettings.h"
#include "platform/rtl/StringList.h"

#include <QString>
#include <cstdint>

namespace tw {

// The flowchart restyling (its own unit); the rewritten file is deleted after
// rendering when it differs from the input. Without a hook the DOT file is
// rendered as it stands.
using TRestyleFlowchartDotFn = QString (*)(const QString& ADotFile, int ALayoutType, int ACodeAbbr, bool ALinearOnly,
                                           bool AForVisio);
void SetRestyleFlowchartDotHook(TRestyleFlowchartDotFn fn);

void RenderFlowchartFiles(const QString& ADotFile, const QString& ATargetBase, const QString& AObjectName,
                          const QString& AObjectType, int AFormatIndex, uint32_t ACRC, const QString& AProjectName,
                          const QString& AObjectDisplayName, const QString& AAnalysisDate, const QString& AScriptName,
                          const TFlowchartLocalOptions& ASettings, int ASubType, int AExcludedLines,
                          bool ARestyle, bool AWritePage);

// True when the page was out of date, so the diagram was (or in check-only mode would be) rendered.
bool RenderCallTreeFiles(const QString& ADotFile, int AFormatIndex, const QString& ADescription, bool AWritePage,
                         const QString& AProjectName, const QString& AObjectName, const QString& AAnalysisDate,
                         const TCallTreeLocalOptions& ASettings, bool ACheckOnly);

void RenderCallTreeImage(const QString& ADotFile, const QString& AImageFile, int AFormatIndex,
                         const QString& ADescription, bool AWritePage, const QString& AProjectName,
                         const QString& AObjectName, const QString& AAnalysisDate,
                         const TCallTreeLocalOptions& ASettings);

// "dot" for the call-tree layout types 0 and 1, "twopi" for the others.
QString CallTreeLayoutEngine(int ADiagramType);

// The repairs, one routine each.
void RepairFlowchartMap(const QString& AMapFile);
void RepairSvgTooltips(rtl::StringList& ALines);
void RepairVisioFonts(rtl::StringList& ALines);
// The image map of an existing page, back into a map file.
void ExtractImageMapFromPage(const QString& APageFile, const QString& AMapFile);
// Copies (or moves) the page of a call tree, its image and legend into the Temp folder, once.
void SaveCallTreePreviousVersion(const QString& AImageFile, bool AMove);
// DOT text without URL, href and tooltip attributes (of any prefix: edgeURL, labeltooltip ...).
QString StripDotLinks(const QString& ADotText);

} // namespace tw

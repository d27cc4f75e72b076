#pragma once
// Text transformations of generated diagrams before they go into a page of
// several diagrams or a report: the node and arrow description of an SVG
// diagram for the page script, the rewriting of source-line links of SVG
// diagrams and image maps, and tooltips turned into title elements.
#include "platform/rtl/StringList.h"

#include <QHash>
#include <QString>

namespace tw {

// Code id of a script -> the key of its report pages ("<key>_sc.html").
using TDiagramLinkKeys = QHash<int, QString>;

// A compact JSON array, one object per node: objectID, nodeID, arrowsFrom, arrowsTo.
QString BuildSvgObjectsJson(const rtl::StringList& ALines);
// The first match of the pattern (case ignored) in each line: its code id
// (group 1) found in the dictionary gives the format filled with the key and
// the line (group 2), else the no-link text; every occurrence of the matched
// text in that line is replaced.
void RewriteDiagramLinks(rtl::StringList& ALines, const TDiagramLinkKeys& AKeys, const QString& APattern,
                         const QString& AFormat, const QString& ANoLink);
void RewriteSvgLinks(rtl::StringList& ALines, const TDiagramLinkKeys& AKeys);
void RewriteMapLinks(rtl::StringList& ALines, const TDiagramLinkKeys& AKeys);
// "xlink:title" attributes become title elements on their own line; the
// tooltips Graphviz writes as <title> elements go.
void ConvertSvgTitles(rtl::StringList& ALines);
// The text between the first and the second double quote of the line.
QString FirstQuotedValue(const QString& ALine);

} // namespace tw

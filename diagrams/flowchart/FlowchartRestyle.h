#pragma once
// Rewrites a flowchart .dot file for one rendering: rank direction, code
// abbreviation, tooltips, the current font and a plain form for Visio.
#include "plsql/tree/OptionRec.h"

#include <QString>
#include <QStringList>

namespace tw {

// Returns the rewritten copy (a new private temporary file; the caller
// deletes it), or ADotFile itself when that file does not exist.
QString RestyleFlowchartDot(const QString& ADotFile, int ALayoutType, int ACodeAbbr, bool ALinearOnly,
                            bool AForVisio);
QString ShortenFlowchartLabel(const QString& ALabel, int AMode);
QString CutDotLabel(const QString& ALabel, int ACount);
QString DotLabelToTooltip(const QString& ALabel);
void ReplaceDotAttrValue(QStringList& ALines, int AIndex, const QString& AStart, const QString& AAttr,
                         const QString& AValue);
int LastPos(const QString& ASub, const QString& AText);
bool IsFlowchartServiceNode(const QString& AName);

// Installs RestyleFlowchartDot as the renderer's restyling hook.
void InstallFlowchartRestyleHook();

} // namespace tw

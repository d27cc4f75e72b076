#pragma once
// Changes to diagram files after they were written: the banner of an
// invalid diagram, the code positions in the links of flowchart DOT files,
// and one formatted line appended to a list.
#include "platform/rtl/StringList.h"

#include <QString>
#include <QVariantList>

struct sqlite3;

namespace tw {

class TSourceLines;
class TTokensCorrespondence;

// -1 inserts after the body tag (or at the top without one).
bool InsertDiagramInvalidMark(rtl::StringList& ALines, int AIndex);
bool MarkDiagramFileInvalid(const QString& AFileName);

// The flowcharts of one script: "SELECT FILE_NAME FROM Flowcharts WHERE CODEID = ?".
void UpdateFlowchartLineNumbers(sqlite3* ADatabase, const QString& AFlowchartFolder, int ACodeID,
                                const TSourceLines* ASourceLines, const TTokensCorrespondence* ACorrespondence);
void FixDotLineNumbers(const QString& AFileName, const TSourceLines* ASourceLines,
                       const TTokensCorrespondence* ACorrespondence);
// (line, column) of the formatted text to the unformatted source.
void MapFormattedPosition(int& ALine, int& AColumn, const TSourceLines* ASourceLines,
                          const TTokensCorrespondence* ACorrespondence);

void AddFormattedLine(rtl::StringList& AList, const QString& APattern, const QVariantList& AArgs);

// The bilingual banner, both halves ended by a TAB.
QString DiagramInvalidMarkText();

} // namespace tw

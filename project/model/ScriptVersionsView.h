#pragma once
// Adding a version to a script: the logic behind the versions view that other
// parts of the program (the analysis, autofixes, pseudocode) call with their
// own caption.
#include <QString>

namespace tw {

class TAnalysisDatabase;
class TSQLItem;

// Adds a version with the caption and text (the actual version's text when
// empty) and makes it actual; copies the bookmarks of the version it was made
// from. Returns the new version number, 0 for items without versions.
int AddScriptVersion(TAnalysisDatabase* ADatabase, TSQLItem& AItem, const QString& ACaption, const QString& AText);

} // namespace tw

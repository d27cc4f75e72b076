#pragma once
// search.xml: the pinned result pages of a project, written when the project
// closes and rebuilt when it opens again.
#include <QString>

namespace tw {

class TMySQLTree;
class TSearchResultPages;

// The project's own work folder + "search.xml", so that two projects of one
// name in different folders keep apart.
QString SearchResultsFileName(const TMySQLTree& project);

// Writes the pinned pages; nothing when there is no pinned page or no open
// project database. A write failure goes to the application log; false then.
bool SaveSearchResults(const TSearchResultPages& pages, const TMySQLTree& project);
bool SaveSearchResultsTo(const TSearchResultPages& pages, const TMySQLTree& project, const QString& fileName);

// Rebuilds the pages from the file, pinned; a missing file or another version
// loads nothing. A malformed file: false and `error` holds the text to show
// ("Error while loading search results file: ..."), no page made.
bool LoadSearchResults(TSearchResultPages& pages, const TMySQLTree& project, QString* error = nullptr);
bool LoadSearchResultsFrom(TSearchResultPages& pages, const TMySQLTree& project, const QString& fileName,
                           QString* error = nullptr);

} // namespace tw

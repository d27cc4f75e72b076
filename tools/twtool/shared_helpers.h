#pragma once
// Helpers several sub-commands share: the preferences record and project
// opening of the project commands, and the "Field=Value" dump of an options
// profile.
#include <QString>
#include <QList>
#include <QStringList>

#include <memory>

namespace tw {
struct TPreferencesRec;
class TMySQLTree;
class TProjectTreeItem;
struct TOptionRec;
class TProjectTreeSummaryItems;
class ISummaryItem;
} // namespace tw

namespace twtool {

// The program's preferences record with its defaults, made on first use.
tw::TPreferencesRec& prefs();
// Opens the project file as a command-line job; says why on the error stream
// and returns nullptr when it cannot.
std::unique_ptr<tw::TMySQLTree> openProject(const QString& path);
// The node whose captions from the project down are the path ("Folder\Sub",
// "/" accepted too); the project's node for an empty path.
tw::TProjectTreeItem* findPath(tw::TMySQLTree& t, const QString& path);

// The summary items of the tree paths (the project's node when there are none);
// says which path is missing and returns false.
bool selectSummaryItems(tw::TMySQLTree& t, tw::TProjectTreeSummaryItems& items, QStringList paths,
                        QList<tw::ISummaryItem*>* selection);

// Points the report pieces at the program's packed data file when it exists.
void useProgramDataFile();

// One "Field=Value" line per named field (every field without names), line
// breaks written as \r and \n; 1 when a name is unknown, else 0.
int printOptionFields(const tw::TOptionRec& opt, QStringList names);

// The text in double quotes, with CR, LF, TAB, backslash and the quote escaped.
QString quoted(const QString& text);

// The named files, and every file below the named folders, sorted.
QStringList filesOf(const QStringList& args);

} // namespace twtool

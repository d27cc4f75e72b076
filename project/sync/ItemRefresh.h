#pragma once
// Refresh of one project item from its linked file or stored object: the
// comparison rule, the import headers, recording an outcome in the item's
// refresh status, link removal and the comparison of stored connections.
#include "platform/rtl/DateTime.h"
#include "project/model/RefreshStatus.h"

#include <QString>
#include <QStringList>

namespace tw {

class TMySQLTree;
class TSQLItem;
class TDM;

// One side of a code comparison.
struct TSyncCompareRange {
    int StartColumn = 1; // 1-based; below 2: the whole first line
    int StartLine = 0;   // 0-based
    int LastLine = -1;   // the last line with text; -1 for none
    int Span() const { return LastLine - StartLine; }
};

class TSyncCodeComparer {
public:
    // True when the two texts count as the same. Not strict: whatever stands
    // before the CREATE header of a stored unit is ignored, and a text
    // without one skips a leading import header block of ours; trailing
    // blank lines are ignored in both modes.
    static bool Compare(const QStringList& source1, const QStringList& source2, bool strict);
    static TSyncCompareRange Range(const QStringList& lines, bool strict);
};

// The number of leading lines that form an import header this program
// writes, with the empty line after it; 0 when the text does not start with one.
int ImportHeaderLength(const QStringList& lines);

// Put the import header on top when NewProjIncludeComments is set.
void AddFileImportHeader(QStringList& lines, bool linked, const QString& fileName);
void AddDatabaseImportHeader(QStringList& lines, bool linked, const QString& typeKeyword, const QString& owner,
                             const QString& name);
// The preferred date format and, when set, the preferred time format after a blank.
QString FormatCurrentSyncDateTime();

// The data module database sources are read through; DataModule() by default.
void SetSyncDataModule(TDM* dm);
TDM* SyncDataModule();

// Reads the linked source and tells whether it equals the item's current
// code; with apply a difference becomes a new version "Updated via refresh".
// Read errors reach the caller.
bool RefreshItemFromLinkedSource(TSQLItem& item, bool apply, bool& encodingError);
bool RefreshItemFromSource(TSQLItem& item, bool apply);
// The source text as a refresh reads it (with the import header when set).
QStringList ReadLinkedSourceText(TSQLItem& item, bool& encodingError);

void SetItemRefreshResult(TSQLItem& item, TRefresh_Status status, TRefreshResultType resultType,
                          const QString& description, rtl::TDateTime date, TMySQLTree* tree);
void SetItemScriptStatus(TSQLItem& item, TScriptStatus status, rtl::TDateTime date);
void SetItemScriptStatusModified(TSQLItem& item, TScriptStatus status, rtl::TDateTime date, TMySQLTree* tree);

// Equal user, database, connect-as mode, Oracle home and OCI library.
bool SameOraConnection(const TOraConnection& a, const TOraConnection& b);
void CopyOraConnection(TOraConnection& to, const TOraConnection& from);

bool RemoveItemLink(TSQLItem& item, TMySQLTree* tree);
// The message text; empty for a count of 0 or less.
QString RemovedLinksReportText(int count);
void ShowRemovedLinksReport(int count);

} // namespace tw

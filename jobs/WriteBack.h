#pragma once
// Write back of linked project items to their files and database objects,
// and the removal of source links, as drivers over the model tree. The
// window commands and the job's write-back step bind to them.
#include "project/model/RefreshStatus.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace tw {

class OracleSession;
class TProjectTreeItem;
class TProjectTreeView;
class TSQLItem;

// ---- the compile-error check ----------------------------------------------------

// The query lines for one object; serverVersion is the short text ("9.2",
// "A.0", "B.2"), otherOwner when the object's owner is not the session's user.
QStringList CompileErrorQueryLines(const QString& serverVersion, bool otherOwner, const QString& viewPrefix);

struct TCompileCheck {
    bool Failed = false;
    QStringList Lines; // the texts from the first error on
};
// Runs the query with bound OWNER, NAME and TYPE on the session.
TCompileCheck CheckCompileErrors(OracleSession& session, const QString& owner, const QString& name,
                                 const QString& typeKeyword, const QString& viewPrefix);

// ---- the database side -----------------------------------------------------------

// One command of a script as the script component splits it.
struct TScriptCommand {
    QString Text;
    bool IsPLSQL = false;
};

// What the write back needs of the Oracle session; the session code fills it
// (logon through DoConnect, the dictionary view prefix, the command parser).
class IWriteBackDatabase {
public:
    virtual ~IWriteBackDatabase() = default;
    virtual OracleSession& Session() = 0;
    // Logs the main session on for that connection; throws on failure.
    virtual void Connect(const TOraConnection& connection) = 0;
    virtual QString SysViewPrefix() = 0; // "ALL" or "DBA"
    virtual QList<TScriptCommand> SplitCommands(const QString& text) = 0;
    // Owner, name and type keyword of the object a command creates; false for none.
    virtual bool GetObjectInfoFromSQL(const QString& command, QString& owner, QString& name, QString& type) = 0;
    // Executes one command; returns its error message, empty on success.
    virtual QString ExecuteCommand(const QString& command) = 0;
    // The stored source of the object; empty when it does not exist.
    virtual QString ReadStoredObjectSource(const QString& owner, const QString& type, const QString& name) = 0;
};

// ---- the runs --------------------------------------------------------------------

struct TWriteBackCounts {
    int Considered = 0, Excluded = 0, Written = 0, WrittenWithError = 0, UpToDate = 0, CompileError = 0;
};

class TWriteBackRun {
public:
    IWriteBackDatabase* Database = nullptr; // not owned; without one, database items fail
    // The connection the main session is logged on with.
    TOraConnection Current;
    bool HasCurrent = false;
    rtl::TDateTime StartTime = 0;
    bool Broken = false;
    std::function<void(const QString&)> Progress;
    std::function<bool()> BreakRequested;

    // Walks the tree from its first node; All counts every item as selected.
    void Run(TProjectTreeView& view, bool all);

    // Single items.
    void EnsureFolder(TSQLItem& item);
    void WriteToFile(TSQLItem& item);
    void WriteToDatabase(TSQLItem& item);

    const TWriteBackCounts& Counts() const { return FCounts; }
    // The summary text (lines joined by CR LF).
    QString SummaryText() const;

private:
    void walk(TProjectTreeItem* node, bool parentCounted);
    void store(TSQLItem& item, TRefreshResultType type, const QString& text);
    void progress(const QString& text);

    TWriteBackCounts FCounts;
};

// Removes the links of the selected items (all with All); returns the number removed.
int RemoveSourceLinks(TProjectTreeView& view, bool all, int* considered = nullptr);
// The summary of removed links; empty when none was removed.
QString LinksRemovedSummary(int removed);

} // namespace tw

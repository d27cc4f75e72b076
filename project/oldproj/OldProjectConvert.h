#pragma once
// Conversion of one old project into a new project: its tree of items with
// their scripts and versions, its rows of the old database and its flowchart
// pages, every item renumbered by the new database. The user interface is
// reached only through the hooks, so the same code runs headless.
#include "project/oldproj/OldProjectFormat.h"

#include <QElapsedTimer>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace tw {

class TAnalysisDatabase;
class TASQLite3DB;

struct TOldConvertHooks {
    // A warning with Yes and No; true for Yes.
    std::function<bool(const QString& text)> AskYesNo;
    // The input box; false when cancelled.
    std::function<bool(const QString& title, const QString& prompt, QString& value)> InputQuery;
    std::function<void(const QString& text)> Error;      // error dialog, OK
    std::function<void(const QString& text)> Warning;    // warning dialog, OK
    std::function<void(const QString& text)> PlainBox;   // the plain message box
    std::function<void(const QString& html)> StageText;  // the stage line
    std::function<void(int max)> StageStart;             // stage bar to 0 with the maximum
    std::function<void()> StageStep;                     // stage bar by one
    std::function<void(int by)> RunStep;                 // run bar by a share
    std::function<void()> ProcessMessages;               // let queued window messages through
    std::function<bool()> Broken;                        // a break was confirmed
};

// Fills every empty member with a headless default (No, cancel, silent, never broken).
TOldConvertHooks CompleteOldConvertHooks(TOldConvertHooks hooks);

enum class TOldConvertOutcome {
    Converted, // ended without a break; the new project stays
    Skipped,   // the name question was declined or the name refused; nothing was made
    Broken,    // broken off; the partial project was deleted
};

struct TOldConvertJob {
    QString OldPath;   // old projects folder
    QString OldDBPath; // the old database
    QString NewPath;   // new projects folder
    QString FileName;  // old project file name with extension
    int ItemCount = 0; // the list's item count
};

class TOldProjectConversion {
public:
    TOldProjectConversion(TOldConvertJob job, TOldConvertHooks hooks);
    ~TOldProjectConversion();

    // ConvertOldProject: errors of the file, stream and database layers
    // propagate (the caller records the project as failed). The new project
    // file is appended to newFiles once its name is settled.
    TOldConvertOutcome Run(QStringList& newFiles);

    // The id map of stage 2.
    int MapCodeId(int oldCodeId) const;
    void AddMapping(int oldCodeId, int newRowId);
    // The target folder, the mapped id as eight digits and the rest of the old
    // file name from its ninth character; empty when the id does not map.
    QString RemapCodeFileName(const QString& oldPath, const QString& targetFolder) const;
    // A Flowcharts row from the page's description line.
    void AddFlowchartRecord(const QString& oldPage, const QString& newPageFileName);
    static void RewriteFlowchartPage(const QString& oldPage, const QString& newPage, quint32 projectId);
    // One table of the old database into the new one; a failure warns and returns.
    void CopyAnalysisTable(TASQLite3DB& oldDb, const QString& table, bool filtered);
    // Removes the new project file and its work folder.
    void DeletePartialProject();

    // Set when the conversion works on an open new database (tests).
    void AttachNewDatabase(TAnalysisDatabase* db, const QString& newWorkFolder, const QString& oldBase,
                           quint32 projectId);

    QString NewFileName() const { return FNewFile; }

private:
    bool settleTargetName(QStringList& newFiles);
    void copyProjectItems(TMySQLTreeOld& project);
    void copyProjectItem(TMySQLTreeOld& project, int index);
    void copyAnalysisData();
    void copyFlowcharts(const QString& oldFolder, const QString& newFolder);
    void stage(const QString& literal, int stageNo = 0);
    void breathe();
    bool broken() const { return FHooks.Broken(); }

    TOldConvertJob FJob;
    TOldConvertHooks FHooks;
    QString FOldBase, FNewBase, FNewFile, FOldWork, FNewWork;
    quint32 FProjectId = 0;
    int FShare = 0;
    int FStageCounter = 3;
    QList<int> FOldIds, FNewIds;
    std::unique_ptr<TAnalysisDatabase> FOwnedDb;
    TAnalysisDatabase* FDb = nullptr;
    QElapsedTimer FBreath;
};

} // namespace tw

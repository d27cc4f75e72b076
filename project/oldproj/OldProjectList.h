#pragma once
// The logic of the old project converter window without widgets: the list of
// old projects with their states, the filter, sorting, ticks, the conversion
// and deletion runs, the stored results and the recent projects. The window
// shows the rows and plugs its dialogs into the hooks.
#include "project/oldproj/OldProjectConvert.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace tw {

enum TConversionState { csNotConverted, csFailed, csAborted, csConverted };
enum class TRowColour { Default, Red, Blue };

// From a row's result column.
TConversionState GetConversionStateOf(const QString& result);
TRowColour ColourOfState(TConversionState state);

struct TOldProjectRow {
    QString Caption;       // the base name
    QStringList Columns;   // 0 items, 1 size text, 2 result, 3 file name, 4 bytes, 5 file count
    bool Checked = false;
    bool Hidden = false;
    TConversionState State() const { return GetConversionStateOf(Columns.value(2)); }
};

extern const QString kOldVerProjectConvKey; // "\Software\Tarnwell\Old Ver Project Conv"

class TOldProjectListModel {
public:
    QString FOldPath, FOldDBPath, FNewPath;
    bool FBroken = false;
    bool FConversionProcess = false;
    int FProjectsConverted = 0;
    bool AddToRecent = false;
    bool ListEnabled = true;

    QList<TOldProjectRow> Rows;

    // The conversion's dialogs and progress (the window fills them).
    TOldConvertHooks ConvertHooks;
    // Confirmation questions of the deletion run; true for Yes.
    std::function<bool(const QString& text)> Confirm;
    // The finished message with its check box; returns the box's state.
    std::function<bool(const QString& text)> FinishedBox;
    // The row being handled (selection); the run bar.
    std::function<void(int row)> SelectRow;
    std::function<void(int max)> RunStart;
    std::function<void()> RunStepOne;
    // The recent-projects list of the main window, when it exists.
    std::function<void(const QString& file)> AddRecentToMainWindow;

    void BuildProjectList();
    void ScanOldProjects(const QString& extension);
    static void SumFolderFiles(const QString& folder, qint64& size, int& files);
    int FindProjectRow(const QString& baseName) const;
    void AddOldProjectRow(const QString& fileName, quint32 itemCount, qint64 size, int fileCount);
    void ApplyProjectFilter(int index);
    int GetCheckedProjectCount() const;
    void CheckAll(bool checked);
    // Rows by column (0 caption, 1 items, 2 size by the byte count, 3 result).
    void Sort(int column, bool ascending);
    static int CompareRows(const TOldProjectRow& a, const TOldProjectRow& b, int column);

    void StoreConversionResult(int row, const QString& outcome);
    QString ReadConversionResult(const QString& caption) const;
    void ReadAddToRecent();
    void WriteAddToRecent() const;
    void AddToRecentProjects(const QStringList& files);
    void ShowFinishedMessage(const QString& text);

    // The runs; the finished message goes through FinishedBox.
    void ConvertActionExecute();
    void DeleteOldProjectsActionExecute();
    void DeleteFolderWithProgress(const QString& folder);

private:
    void ensureHooks();
};

} // namespace tw

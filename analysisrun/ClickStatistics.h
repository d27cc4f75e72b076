#pragma once
// Usage statistics: how often each action runs, per form and action, in one
// log file of the user data folder that every running instance shares under
// the usage lock, and the upload of those counts with the analysis counters.
#include "platform/rtl/DateTime.h"

#include <QObject>
#include <QString>

#include <atomic>
#include <functional>

namespace tw {

struct TActionLog {
    bool alResult = false;
    int alClicks = 0;
    rtl::TDateTime alLastClicks = 0;
};

class TExecutedActionLog {
public:
    // The log file is folder/"ExecutedAction64.Log" (default: the user data folder).
    explicit TExecutedActionLog(const QString& folder = {});
    ~TExecutedActionLog();

    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool value) { FEnabled = value; }
    QString FileName() const { return FFileName; }

    // Counts one execution; nothing when the lock cannot be had.
    void Write(const QString& moduleName, const QString& actionName);
    TActionLog Read(const QString& moduleName, const QString& actionName);
    // The whole log as compact JSON in key order; empty without the lock.
    QString GetJSONStat();

private:
    struct Row;
    bool load(QList<Row>& rows) const;
    bool save(const QList<Row>& rows) const;

    QString FFileName;
    bool FEnabled = true;
};

// The clock of the log (local time); tests fix it.
void SetUsageClock(std::function<rtl::TDateTime()> clock);
// The date-time as Unix seconds with the local time counted as UTC, rounded.
qint64 UsageUnixSeconds(rtl::TDateTime dt);

// The component an action is counted under: a frame's owner, except for the
// frames of class TFDatasetManager; otherwise the action's owner. Frames are
// the objects whose "tw_frame" property is true.
QObject* GetForm(const QObject* action);
QString GetFormName(const QObject* action);
// The class name without its namespace.
QString UsageClassName(const QObject* object);
// The main window's action hook: counts the action under its form.
void WriteActionExecute(TExecutedActionLog* log, const QObject* action, bool writeExecutedActionLog);
// The action names counted under another name.
QString UsageActionName(const QString& actionName);


// HMAC-SHA256 of the UTF-8 text under the statistics key, 64 lower-case hex digits.
QString StatisticsHash(const QString& text);
// The key: a setting whose default is fixed at build time; tests set their own.
void SetStatisticsHashKey(const QString& key);
QString StatisticsHashKey();

// Logs the errors a statistics reply names; an empty reply is fine.
void CheckStatisticsReply(const QString& reply);

struct TVralUpload {
    QString ScriptsUrl; // the maker's script folder, ending in "/"
    QString CustomerID;
    QString GUID;
    QString ProductID = QStringLiteral("1");
    QString ProductVersion; // "Major.Minor.Release.Build"
};
// One upload of the log and the analysis counters; returns the reply.
QString SendVralStatistics(TExecutedActionLog* log, const TVralUpload& upload);

// The installation's usage identifier: "StatGUID" under \Software\Tarnwell\Preferences,
// a braced GUID made the first time it is asked for.
QString InitUsageStatId();
// The main window's upload at start-up and on request: only with the preference
// to send statistics on and no sender running. Counting does not depend on it.
bool StartUsageUpload(TExecutedActionLog* log, const TVralUpload& upload, bool sendClickStatistics);

// The sender thread: one at a time in the process; it ends by itself.
class TSendVralStatThread {
public:
    // False when a sender is still running.
    static bool Start(TExecutedActionLog* log, const TVralUpload& upload);
    static bool Running();
    static void WaitForEnd();
};

} // namespace tw

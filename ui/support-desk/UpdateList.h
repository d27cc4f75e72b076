#pragma once
// The update list: its format checks, the folder source that builds one from
// the packages of a folder, and the check for a newer version of the program.
// Lines: a header of column names, one package a line, "Finished;" last;
// every value followed by ";". The folder source adds the column SHA256
// after Name, so that a package is checked before it is staged.
#include "ui/support-desk/SupportProtocol.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace tw {

// Where the update code writes its debug-log entries; empty: the program's debug log.
using UpdatesLogSink = std::function<void(int level, const QString& text)>;
void SetUpdatesLogSink(UpdatesLogSink sink);
void UpdatesLog(int level, const QString& text);

void SplitUpdateListLine(QStringList& fields, const QString& line);
// The named column's value (name compared ignoring case); empty when missing.
QString GetUpdateListField(const QStringList& header, const QStringList& fields, const QString& name);
bool ValidateUpdateList(const QStringList& lines, QString& errorText);

// The update source of the preferences.
struct TUpdateSource {
    bool FromWebSite = true;
    QString Folder;
    QString ShareUser; // a share is used only when it is already reachable or mounted
};
TUpdateSource LoadUpdateSource();

// a*100000 + b*10000 + c*1000 + d over the four groups of the version pattern.
qint64 ComputeVersionNumber(const QString& a, const QString& b, const QString& c, const QString& d);
// "12.3": one decimal, "." as separator.
QString FormatSizeMB(qint64 bytes);

void BuildUpdateListFromFolder(QString& listText, const QString& currentVersion, const QString& productId,
                               const QString& folder, const QString& shareUser, QString& packagePath,
                               QString& packageMajorMinor);

// 0: a newer version is listed; 3: nothing newer; 1: the check failed.
int CheckForNewUpdates(bool& failed);
// The same with an explicit source and identity (twtool, tests).
int CheckForNewUpdates(bool& failed, const TOSDSharedInfo& info, const TUpdateSource& source);
// The full path of the package the folder source chose at the last check.
QString ChosenFolderPackage();
void WriteLastCheckTime();

} // namespace tw

#pragma once
// The program's standard message boxes and the application error log. The
// texts handed in are already language-selected (PickLangText by the caller).
#include "common/AppHooks.h"

#include <QObject>
#include <QString>
#include <QStringList>

namespace tw {

// Shows the box through the installed presenter; with `log` set, writes the
// text to the application log after the box was closed.
int AppMessageBox(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons, int helpContext = 0,
                  bool log = false, const QObject* sender = nullptr, const QString& caption = QString(),
                  const TMsgLinkRoutine& link = {}, int delaySeconds = 0);
int AppMessageDlg(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons, int helpContext = 0,
                  const QString& caption = QString(), const TMsgLinkRoutine& link = {}, int delaySeconds = 0);
// `checked` is in/out: the check box's final state is written back.
int AppMessageDlgCheck(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons, int helpContext,
                       bool& checked, const QString& checkBoxCaption = QString(),
                       const QString& caption = QString(), const TMsgLinkRoutine& link = {});
int AppMessageDlgEx(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons, int helpContext,
                    bool& checked, int left, int top, const QString& helpFile,
                    const QString& checkBoxCaption, bool showCheckBox, const QString& caption = QString(),
                    const TMsgLinkRoutine& link = {});
// Custom captions: the first returns 6, the second 7, the third 1, the fourth 2 ...
// `options` carries the further settings (check box, roles, details, locked).
int AppMessageDlgButtons(const QString& text, TMsgDlgType type, const QStringList& captions,
                         MessageBoxRequest options = {});

// Writes an application log entry through the log sink at the error level: a
// "Version: " line unless the sink stamps versions itself, the trimmed text
// ("Unknown error." when empty) and "Object class name: " for a sender.
void WriteAppLog(const QObject* sender, const QString& text, bool showError);
// The same for a sender that is not a QObject: its class name is given.
void WriteAppLogClass(const QString& senderClassName, const QString& text, bool showError);

// "5.2 [Release 3 Build 1204]" for version 5.2.3.1204 of the running program.
QString GetExeVersionText();
// The text for explicit version parts (what GetExeVersionText prints).
QString ExeVersionText(int major, int minor, int release, int build);

} // namespace tw

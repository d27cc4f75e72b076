#pragma once
// The application error entry that the user interface writes into the
// program's debug log when it catches an error.
#include <QString>

class QObject;

namespace tw {

// Dash line, "Version: ", "Error: ", "Time: " and, with a component,
// "Object class name: "; one entry at level llInfo.
void LogErrorEntry(const QObject* component, const QString& message);

// The text of that entry (without the debug log's stamp).
QString ErrorEntryText(const QObject* component, const QString& message);

// Class name reported for a sender: the form that owns a control, else the
// object's own class, without namespace qualifiers.
QString SenderClassName(const QObject* component);

// "1.0" (+ " stage") + with release: " [Release 0 Build 0]" (bilingual words).
QString GetExeReleaseText(bool withReleaseAndBuild);

} // namespace tw

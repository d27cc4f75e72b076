#pragma once
// Finds, without a full parse, which stored object one CREATE command of a
// script makes: its kind, owner and name, and where its header starts.
#include <QString>

namespace tw {

// objectType is one of "VIEW", "TRIGGER", "PACKAGE BODY", "PACKAGE",
// "TYPE BODY", "OBJECT_TYPE", "COLLECTION_TYPE", "PROCEDURE", "FUNCTION",
// "LIBRARY", "JAVA SOURCE", "JAVA CLASS", "JAVA RESOURCE" or "UNKNOWN".
// line is 0-based, column 1-based; both 0 unless a header was found.
// A PROMPT command returns False and leaves every output as it was.
// What the scan worked on: the text after the header cut, and the anchor
// (1-based, may be 0 or below) from which the header position is counted.
struct ScriptHeaderScan {
    bool scanned = false; // false for a PROMPT command
    QString text;
    int anchor = 0;
};
bool ParseScriptObjectHeader(const QString& script, QString& owner, QString& name, QString& objectType,
                             int& line, int& column, ScriptHeaderScan* scan = nullptr);
bool GetScriptObjectInfo(const QString& script, QString& owner, QString& name, QString& objectType);

} // namespace tw

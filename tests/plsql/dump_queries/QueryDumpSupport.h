#pragma once
// Runs one query through the dump walk with a recording review engine and
// project database, and hands back the text, the XML form, the findings and
// the table references.
#include "plsql/tree/Analyser.h"
#include "project/database/ProjectDBRecords.h"
#include "plsql/tree/OptionRec.h"
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace tw { class Tcompilation; }

namespace twdumpq {

struct Finding {
    QString guid;
    int line = 0;
    int pos = 0;
    QString token;
};

struct QueryDump {
    QString error;
    QString text;   // lines joined by LF
    QString xml;
    std::vector<Finding> findings;
    QStringList references;   // "flag target"
    QStringList sqlOperators;  // Halstead SQL operators as "text:count" (query dumps only)
    QStringList sqlOperands;
    int count(const char* guid) const;
};

// Profile defaults; keywords upper, identifiers lower; then the caller's changes.
QueryDump DumpQuery(const QString& sql, const std::function<void(tw::TOptionRec&)>& options = {},
                    const QStringList& enabledRules = {});
// The same through the whole walk of the script (statements and all).
QueryDump DumpScript(const QString& sql, const std::function<void(tw::TOptionRec&)>& options = {},
                     const QStringList& enabledRules = {});

QStringList AllQueryRules();

} // namespace twdumpq

namespace twdumpq {
// Parses the text and hands the tree to the visitor inside the walk's state.
void VisitTree(const QString& sql, const std::function<void(tw::Tcompilation*)>& visit);
} // namespace twdumpq

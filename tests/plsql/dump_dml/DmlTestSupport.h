#pragma once
// Runs the dump walk over a script with recording stand-ins for the review
// engine, the statistics, the project database and the flowchart builder,
// and reads back what the DML statements wrote and registered.
#include "plsql/tree/OptionRec.h"
#include "plsql/walk/RecordingDoubles.h"
#include "plsql/walk/RecordingFlowchart.h"
#include "plsql/walk/WalkRunner.h"
#include "plsql/dumpsupport/DumpTestSupport.h"
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <ostream>

namespace tw { class Tcompilation; }

namespace dmltest {

struct Walk {
    // Profile defaults with upper-case keywords and lower-case names; then the caller's changes.
    std::function<void(tw::TOptionRec&)> options;
    // A flowchart of one subprogram is open during the walk.
    bool flowchart = false;
    // Called inside the walk's state before the main dump, after the stand-ins are attached.
    std::function<void(tw::Tcompilation*)> before;
};

// The walk, the stand-ins, the flowchart log, the lines and the XML come from the shared run.
struct Run : dumptest::RecordedRun {
    int findings(const char* guid) const;
    QString findingToken(const char* guid) const;
    // Statistics entries of one cluster and topic.
    int stats(int cluster, int topic) const;
    // "flag table" rows of the table references (flag 0 select .. 3 delete).
    QStringList references() const;
};

std::unique_ptr<Run> Dump(const QString& sql, const Walk& how = {});

using dumptest::FindFirst;

inline const char* kNoWhere = "{E799A4E1-6769-4702-A8CF-8D31F9D61295}";
inline const char* kDynamicSql = "{B45B050C-CD01-4C71-A3BC-0CE2CFAC3414}";

} // namespace dmltest

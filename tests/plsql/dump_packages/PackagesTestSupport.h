#pragma once
// Runs the dump walk over a script with recording stand-ins for the review
// engine, the statistics and the flowchart builder, and reads back what the
// package, exception, cursor and transaction dumps wrote and registered.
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

namespace pkgtest {

struct Walk {
    // Profile defaults with upper-case keywords and lower-case names; then the caller's changes.
    std::function<void(tw::TOptionRec&)> options;
    // Flowcharts are built; the tests' own flowchart is open around the walk
    // when openFlowchart is set.
    bool flowchart = false;
    bool openFlowchart = true;
    bool analysis = true;
    bool instrumented = false;
    bool pseudocode = false;  // "--##" comments and the second walk
    QString scriptName;
    // Statistics clusters that count only with the analysis on.
    QList<int> codeReviewClusters;
    std::function<void(tw::Tcompilation*)> before;
};

// The walk, the stand-ins, the flowchart log, the lines and the XML come from the shared run.
struct Run : dumptest::RecordedRun {
    // All lines as written, right-trimmed: their numbers are those of the findings.
    QStringList rawLines() const;
    QStringList pseudocode() const;
    std::vector<tw::TRecordedAlert*> alerts(const char* guid) const;
    int findings(const char* guid) const { return int(alerts(guid).size()); }
    // Statistics entries of one cluster and topic: their object names.
    QStringList stats(int cluster, int topic) const;
    int total(int cluster, int topic) const { return doubles.Statistics.Total(cluster, topic); }
};

std::unique_ptr<Run> Dump(const QString& sql, const Walk& how = {});

using dumptest::FindFirst;

} // namespace pkgtest

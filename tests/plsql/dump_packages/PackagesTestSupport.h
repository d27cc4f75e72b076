#pragma once
// Runs the dump walk over a script with recording stand-ins for the review
// engine, the statistics and the flowchart builder, and reads back what the
// package, exception, cursor and transaction dumps wrote and registered.
#include "plsql/tree/OptionRec.h"
#include "plsql/walk/RecordingDoubles.h"
#include "plsql/walk/RecordingFlowchart.h"
#include "plsql/walk/WalkRunner.h"
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <ostream>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}
QT_END_NAMESPACE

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

struct Run {
    std::unique_ptr<tw::TWalkRun> walk;
    tw::TRecordingDoubles doubles;
    tw::TRecordingFlowchartStack* flow = nullptr;  // owned by the tree
    QString error() const { return walk ? walk->Error : QStringLiteral("no walk"); }
    // The formatted lines, right-trimmed, without blank lines at both ends.
    QStringList lines() const;
    // All lines as written, right-trimmed: their numbers are those of the findings.
    QStringList rawLines() const;
    QString text() const { return lines().join(u'\n'); }
    QString xml() const { return walk ? walk->XmlText() : QString(); }
    QStringList pseudocode() const;
    std::vector<tw::TRecordedAlert*> alerts(const char* guid) const;
    int findings(const char* guid) const { return int(alerts(guid).size()); }
    // Statistics entries of one cluster and topic: their object names.
    QStringList stats(int cluster, int topic) const;
    int total(int cluster, int topic) const { return doubles.Statistics.Total(cluster, topic); }
    // The flowchart calls whose names start with the prefix.
    QStringList flowCalls(const QString& prefix) const;
};

std::unique_ptr<Run> Dump(const QString& sql, const Walk& how = {});

// The first node of class T in the tree.
template <class T>
T* FindFirst(tw::TSTNode* n)
{
    if (!n)
        return nullptr;
    if (auto* t = dynamic_cast<T*>(n))
        return t;
    if (n->ChildNodes())
        for (tw::TSTNode* c : *n->ChildNodes())
            if (T* t = FindFirst<T>(c))
                return t;
    return nullptr;
}

} // namespace pkgtest

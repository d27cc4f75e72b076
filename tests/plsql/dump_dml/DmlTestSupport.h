#pragma once
// Runs the dump walk over a script with recording stand-ins for the review
// engine, the statistics, the project database and the flowchart builder,
// and reads back what the DML statements wrote and registered.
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

namespace dmltest {

struct Walk {
    // Profile defaults with upper-case keywords and lower-case names; then the caller's changes.
    std::function<void(tw::TOptionRec&)> options;
    // A flowchart of one subprogram is open during the walk.
    bool flowchart = false;
    // Called inside the walk's state before the main dump, after the stand-ins are attached.
    std::function<void(tw::Tcompilation*)> before;
};

struct Run {
    std::unique_ptr<tw::TWalkRun> walk;
    tw::TRecordingDoubles doubles;
    tw::TRecordingFlowchartStack* flow = nullptr;  // owned by the tree
    QString error() const { return walk ? walk->Error : QStringLiteral("no walk"); }
    // The formatted lines, right-trimmed, without blank lines at both ends.
    QStringList lines() const;
    QString text() const { return lines().join(u'\n'); }
    QString xml() const { return walk ? walk->XmlText() : QString(); }
    int findings(const char* guid) const;
    QString findingToken(const char* guid) const;
    // Statistics entries of one cluster and topic.
    int stats(int cluster, int topic) const;
    // "flag table" rows of the table references (flag 0 select .. 3 delete).
    QStringList references() const;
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

inline const char* kNoWhere = "{E799A4E1-6769-4702-A8CF-8D31F9D61295}";
inline const char* kDynamicSql = "{B45B050C-CD01-4C71-A3BC-0CE2CFAC3414}";

} // namespace dmltest

#pragma once
// What the dump test programs share: QString values printed by GoogleTest, the
// first node of a class, the formatted lines, the test profile, a run with the
// recording stand-ins attached, and the token round trip over a folder of scripts.
#include "plsql/dump/RoundTrip.h"
#include "plsql/tree/OptionRec.h"
#include "plsql/walk/RecordingDoubles.h"
#include "plsql/walk/RecordingFlowchart.h"
#include "plsql/walk/WalkRunner.h"
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <cstdio>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <string>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}
QT_END_NAMESPACE

namespace dumptest {

// The first node of class T in the tree, depth first.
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

inline QString RightTrimmed(QString l)
{
    while (!l.isEmpty() && l.back().isSpace())
        l.chop(1);
    return l;
}

// The lines of the text, right-trimmed, without blank lines at both ends.
inline QStringList TrimmedLines(const QString& text)
{
    QStringList out;
    for (const QString& l : text.split(u'\n'))
        out << RightTrimmed(l);
    while (!out.isEmpty() && out.first().isEmpty())
        out.removeFirst();
    while (!out.isEmpty() && out.last().isEmpty())
        out.removeLast();
    return out;
}

// The lines of the text that are not blank, right-trimmed.
inline QStringList NonBlankLines(const QString& text)
{
    QStringList out;
    for (const QString& l : text.split(u'\n')) {
        const QString t = RightTrimmed(l);
        if (!t.isEmpty())
            out.append(t);
    }
    return out;
}

// Profile defaults with upper-case keywords and lower-case names; then the caller's changes.
inline void ApplyTestProfile(tw::TOptionRec& o, const std::function<void(tw::TOptionRec&)>& changes)
{
    o = tw::ProfileDefaultOptionRec();
    o.KeywordCase = 1;
    o.VariableCase = 2;
    if (changes)
        changes(o);
    o.RebuildCaseDictionaries();
}

// One walk with the recording stand-ins, read back after it ended.
struct RecordedRun {
    std::unique_ptr<tw::TWalkRun> walk;
    tw::TRecordingDoubles doubles;
    tw::TRecordingFlowchartStack* flow = nullptr;  // owned by the tree
    QString error() const { return walk ? walk->Error : QStringLiteral("no walk"); }
    // The formatted lines, right-trimmed, without blank lines at both ends.
    QStringList lines() const { return walk ? TrimmedLines(walk->FormattedText()) : QStringList(); }
    QString text() const { return lines().join(u'\n'); }
    QString xml() const { return walk ? walk->XmlText() : QString(); }
    // The flowchart calls whose names start with the prefix.
    QStringList flowCalls(const QString& prefix) const
    {
        QStringList out;
        if (!flow)
            return out;
        for (const QString& l : flow->Log)
            if (l.trimmed().startsWith(prefix))
                out << l.trimmed();
        return out;
    }
    // Flowcharts on, drawn into the recording builder the run keeps.
    void RecordFlowcharts(tw::TWalkOptions& o)
    {
        o.Options.FLOW_DoMake = true;
        o.MakeFlowchartBuilder = [this]() -> tw::TCCollectionStack* {
            flow = new tw::TRecordingFlowchartStack;
            return flow;
        };
    }
    // The tests' own flowchart of one subprogram, open around the walk.
    void OpenTestFlowchart()
    {
        if (flow)
            flow->StartSubprogram(nullptr, QStringLiteral("P"), 0, 1, QString(), QString(), nullptr);
    }
};

// What a round trip over a folder compared and what it had to leave.
struct RoundTripTally {
    int files = 0;
    int compared = 0;
    QStringList waiting;  // scripts with a class whose dump another part of the tree still has to provide
};

// Walks every *.sql script of the folder and checks that the formatted text
// holds the script's tokens in order; prints the scripts left waiting.
inline void RoundTripFolder(const QString& folder, const tw::TWalkOptions& walk, RoundTripTally& tally)
{
    const QDir dir(folder);
    const QStringList files = dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
    tally.files = int(files.size());
    ASSERT_FALSE(files.isEmpty()) << folder.toStdString();
    for (const QString& name : files) {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
        const QString source = QString::fromUtf8(f.readAll());
        auto run = tw::RunWalk(source, walk);
        if (!run->Ok()) {
            ASSERT_TRUE(run->Error.startsWith(QStringLiteral("Calling 'Dump' abstract method of ")))
                << name.toStdString() << ": " << run->Error.toStdString();
            tally.waiting << name + QStringLiteral(": ") + run->Error;
            continue;
        }
        const tw::TRoundTripResult r = tw::CompareRoundTrip(source, run->FormattedText());
        EXPECT_TRUE(r.equal) << name.toStdString() << ": " << r.Describe().toStdString();
        ++tally.compared;
    }
    if (!tally.waiting.isEmpty())
        std::printf("not compared yet:\n  %s\n", tally.waiting.join(QStringLiteral("\n  ")).toUtf8().constData());
}

// The queries of fixture files, one a line; blank lines (and "--" lines when
// asked) are no queries.
inline QStringList ReadQueryLines(const QStringList& paths, bool skipComments)
{
    QStringList queries;
    for (const QString& path : paths) {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            continue;
        for (const QString& line : QString::fromUtf8(f.readAll()).split(u'\n'))
            if (!line.trimmed().isEmpty() && !(skipComments && line.startsWith(QStringLiteral("--"))))
                queries << line.trimmed();
    }
    return queries;
}

// The formatted query holds the tokens of the fixture's query (whose ";" ends
// the statement, not the query).
inline void ExpectQueryKeepsTokens(const QString& query, const QString& formatted, const std::string& style)
{
    QString source = query;
    source.chop(1);
    const tw::TRoundTripResult rt = tw::CompareRoundTrip(source, formatted);
    EXPECT_TRUE(rt.equal) << style << ": " << query.toStdString() << "\n"
                          << rt.Describe().toStdString() << "\n" << formatted.toStdString();
}

} // namespace dumptest

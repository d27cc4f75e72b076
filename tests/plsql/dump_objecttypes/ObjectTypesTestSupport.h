#pragma once
// Runs the dump walk over a script with recording doubles of the review
// engine, the statistics, the project database and the flowchart builder,
// and reads back the formatted lines and the XML form.
#include "plsql/tree/Analyser.h"
#include "plsql/tree/CodeObj.h"
#include "plsql/tree/generated/Nodes.h"
#include "plsql/walk/RecordingDoubles.h"
#include "plsql/walk/RecordingFlowchart.h"
#include "plsql/walk/WalkRunner.h"
#include "plsql/dumpsupport/DumpTestSupport.h"
#include <QString>
#include <QStringList>
#include <QUuid>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

namespace objtest {

inline const QUuid kEndLabelRule{QStringLiteral("{47042C16-B5A8-483E-A22C-9926544BC99A}")};
inline const QUuid kNamingRule{QStringLiteral("{D7D98121-2105-4BC3-88A2-6CF8C501DE9E}")};
inline const QUuid kUnreferencedParamRule{QStringLiteral("{5E5967AA-D799-483F-9AB0-D883BB3B10C5}")};

class ObjectTypesTest : public ::testing::Test {
protected:
    ObjectTypesTest()
    {
        for (const QUuid& g : {kEndLabelRule, kNamingRule, kUnreferencedParamRule})
            doubles.Engine.SetRule(g, true);
        walk.ReviewEngine = &doubles.Engine;
        walk.BeforeDump = [this](tw::Tcompilation* root) {
            if (tw::TCustomSQLAnalyser* a = root->Analyser())
                doubles.Attach(*a);
        };
    }
    // Flowcharts on, drawn into the recording builder.
    void RecordFlowcharts()
    {
        walk.Options.FLOW_DoMake = true;
        walk.MakeFlowchartBuilder = [this]() -> tw::TCCollectionStack* {
            flow = new tw::TRecordingFlowchartStack;
            return flow;
        };
    }
    std::unique_ptr<tw::TWalkRun> Run(const QString& text)
    {
        auto run = tw::RunWalk(text, walk);
        EXPECT_TRUE(run->Ok()) << run->Error.toStdString();
        return run;
    }
    // The formatted lines that are not blank, right-trimmed.
    static QStringList Lines(const tw::TWalkRun& run) { return dumptest::NonBlankLines(run.FormattedText()); }
    // Statistics entries of one cluster and group.
    std::vector<tw::TRecordedStat*> Stats(int cluster, int group) { return doubles.Statistics.Entries(cluster, group); }
    // The flowchart log without indentation.
    QStringList FlowLog() const
    {
        QStringList out;
        if (flow)
            for (const QString& l : flow->Log)
                out << l.trimmed();
        return out;
    }

    tw::TWalkOptions walk;
    tw::TRecordingDoubles doubles;
    tw::TRecordingFlowchartStack* flow = nullptr;  // owned by the tree
};

// The formatted lines, right-trimmed, blank ones kept (the layout rules place them).
inline QStringList RawLines(const tw::TWalkRun& run)
{
    QStringList out;
    for (QString l : run.Output.toQStringList()) {
        while (!l.isEmpty() && l.back().isSpace())
            l.chop(1);
        out << l;
    }
    return out;
}

// The pseudocode lines that are not blank, trimmed at both ends.
inline QStringList PseudocodeLines(const tw::TWalkRun& run)
{
    QStringList lines;
    for (const QString& l : run.Pseudocode.toQStringList())
        if (!l.trimmed().isEmpty())
            lines << l.trimmed();
    return lines;
}

// True when the XML text holds the fragment.
inline ::testing::AssertionResult XmlHas(const tw::TWalkRun& run, const QString& fragment)
{
    const QString xml = run.XmlText();
    if (xml.contains(fragment))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "no " << fragment.toStdString() << " in\n" << xml.toStdString();
}

} // namespace objtest

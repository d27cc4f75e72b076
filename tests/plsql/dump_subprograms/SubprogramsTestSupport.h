#pragma once
// Runs the dump walk over a script with the recording review engine and
// statistics attached, and reads back the text, the XML form and the findings.
#include "plsql/tree/Analyser.h"
#include "plsql/tree/TreeState.h"
#include "plsql/tree/generated/Nodes.h"
#include "plsql/walk/RecordingDoubles.h"
#include "plsql/walk/WalkRunner.h"
#include "plsql/dumpsupport/DumpTestSupport.h"
#include <QRegularExpression>
#include <QStringList>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

namespace subprogtest {

template <class T>
T* findFirst(tw::TSTNode* n)
{
    return dumptest::FindFirst<T>(n);
}

// The GUIDs of the rules these dumps report.
inline const QUuid kDefaultBeforeNonDefault(QStringLiteral("{582E3E56-790F-4D02-8152-4A94AEFE719B}"));
inline const QUuid kNamingConvention(QStringLiteral("{D7D98121-2105-4BC3-88A2-6CF8C501DE9E}"));
inline const QUuid kTooManyParameters(QStringLiteral("{43AADFB1-9849-45BD-B509-F0B3CA551C8B}"));
inline const QUuid kUnreferencedParameter(QStringLiteral("{5E5967AA-D799-483F-9AB0-D883BB3B10C5}"));
inline const QUuid kEndLabelMissing(QStringLiteral("{47042C16-B5A8-483E-A22C-9926544BC99A}"));
inline const QUuid kDynamicSQL(QStringLiteral("{B45B050C-CD01-4C71-A3BC-0CE2CFAC3414}"));

class SubprogramsTest : public ::testing::Test {
protected:
    SubprogramsTest()
    {
        for (const QUuid& g : {kDefaultBeforeNonDefault, kNamingConvention, kTooManyParameters,
                               kUnreferencedParameter, kEndLabelMissing, kDynamicSQL})
            doubles.Engine.SetRule(g, true);
        walk.Options.KeywordCase = 1;
        walk.Options.IndentSize = 2;
    }

    std::unique_ptr<tw::TWalkRun> Run(const QString& text)
    {
        walk.ReviewEngine = &doubles.Engine;
        walk.BeforeDump = [this](tw::Tcompilation* root) { doubles.Attach(*root->Analyser()); };
        auto run = tw::RunWalk(text, walk);
        EXPECT_TRUE(run->Ok()) << run->Error.toStdString();
        return run;
    }

    // The formatted lines that are not blank, right-trimmed.
    static QStringList Lines(const tw::TWalkRun& run) { return dumptest::NonBlankLines(run.FormattedText()); }

    // The start tags of the elements named ATag.
    static QStringList Elements(const tw::TWalkRun& run, const QString& tag)
    {
        QRegularExpression re(QStringLiteral("<%1( [^>]*)?/?>").arg(tag));
        QStringList out;
        for (auto it = re.globalMatch(run.XmlText()); it.hasNext();)
            out << it.next().captured(0);
        return out;
    }

    std::vector<tw::TRecordedAlert*> Alerts(const QUuid& guid) const { return doubles.Engine.AlertsOf(guid); }

    tw::TWalkOptions walk;
    tw::TRecordingDoubles doubles;
};

} // namespace subprogtest

// The special functions register their names as built-in references once, in
// the main dump, however often the layout measures them.
#include "plsql/tree/Analyser.h"
#include "plsql/tree/generated/Nodes.h"
#include "plsql/walk/RecordingDoubles.h"
#include "plsql/walk/WalkRunner.h"
#include <gtest/gtest.h>

using namespace tw;

namespace {
class NamesStatistics : public TRecordingStatistics {
public:
    QStringList names;
    TCodeObj* CheckAndRegisterBuiltinIdentifier(const QString& AIdentifier, TTokenPosition APos) override
    {
        names << AIdentifier;
        return TRecordingStatistics::CheckAndRegisterBuiltinIdentifier(AIdentifier, APos);
    }
};
} // namespace

TEST(SpecialFunctions, BuiltinNamesRegisteredOnceInTheMainDump)
{
    TRecordingDoubles doubles;
    NamesStatistics stats;
    TWalkOptions o;
    o.Options = ProfileDefaultOptionRec();
    o.Options.RightMargin = 30;   // narrow: the lists and calls are measured before they are written
    o.ReviewEngine = &doubles.Engine;
    o.BeforeDump = [&](Tcompilation* root) {
        doubles.Attach(*root->Analyser());
        root->Analyser()->setWalkStatistics(&stats);
    };
    auto run = RunWalk(QStringLiteral("select trim(a), treat(b as t), chr(65 using nchar_cs), extract(year from d), "
                                      "max(x) keep (dense_rank first order by y) from t;"),
                       o);
    ASSERT_TRUE(run->Ok()) << run->Error.toStdString();
    for (const char* n : {"TRIM", "TREAT", "CHR", "EXTRACT", "DENSE_RANK"})
        EXPECT_EQ(stats.names.count(QString::fromUtf8(n)), 1) << n << ": " << stats.names.join(u' ').toStdString();
}

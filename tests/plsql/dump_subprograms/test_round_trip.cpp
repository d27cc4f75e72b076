// The formatted text of the subprogram fixtures holds their tokens in order.
#include "SubprogramsTestSupport.h"

using namespace tw;
using namespace subprogtest;

TEST_F(SubprogramsTest, TokenRoundTripOfTheSubprogramCorpus)
{
    // Keep the END labels as written, so that the labels of the source are compared too.
    walk.Options.ACO_CR_Pkg_END_Label = false;
    walk.Options.ACO_CR_END_Labeled_Block = false;
    dumptest::RoundTripTally tally;
    dumptest::RoundTripFolder(QStringLiteral(TW_SOURCE_DIR) + QStringLiteral("/tests/plsql/dump_subprograms/corpus"),
                              walk, tally);
    EXPECT_GE(tally.compared, 3);
}

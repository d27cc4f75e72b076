// The formatted text of the type, trigger and directive fixtures holds their
// tokens in order.
#include "ObjectTypesTestSupport.h"

using namespace tw;
using namespace objtest;

TEST_F(ObjectTypesTest, TokenRoundTripOfTheTypeAndTriggerCorpus)
{
    dumptest::RoundTripTally tally;
    dumptest::RoundTripFolder(QStringLiteral(TW_SOURCE_DIR) + QStringLiteral("/tests/plsql/dump_objecttypes/corpus"),
                              walk, tally);
    EXPECT_GE(tally.compared, tally.files / 2);
}

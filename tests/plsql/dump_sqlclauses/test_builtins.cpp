// The special functions register their names as built-in references once, in
// the main dump, however often the layout measures them.
#include "SqlFunctionsSupport.h"
#include <gtest/gtest.h>

using namespace tw;

TEST(SpecialFunctions, BuiltinNamesRegisteredOnceInTheMainDump)
{
    const twsqlf::Dumped r = twsqlf::Dump(
        QStringLiteral("select trim(a), treat(b as t), chr(65 using nchar_cs), extract(year from d), "
                       "max(x) keep (dense_rank first order by y) from t;"),
        // Narrow: the lists and calls are measured before they are written.
        [](TOptionRec& o) { o.RightMargin = 30; });
    ASSERT_TRUE(r.error.isEmpty()) << r.error.toStdString();
    for (const char* n : {"TRIM", "TREAT", "CHR", "EXTRACT", "DENSE_RANK"})
        EXPECT_EQ(r.builtins.count(QString::fromUtf8(n)), 1) << n << ": " << r.builtins.join(u' ').toStdString();
}

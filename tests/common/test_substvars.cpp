#include <gtest/gtest.h>
#include "common/PrintQt.h"
#include "common/SubstVars.h"

using namespace tw;

namespace {

struct Found {
    QStringList names;
    QList<int> positions;
    bool lastDoubled = false;
    QString textAfter;
};

Found scan(const QString& text, TSubstVarInStrMode mode = svAllow, bool stopAtFirst = false)
{
    Found f;
    f.textAfter = text;
    const rtl::StringList vars = ExtractSubstVars(f.textAfter, f.lastDoubled, mode, stopAtFirst);
    for (int i = 0; i < vars.count(); ++i) {
        f.names << vars[i];
        f.positions << SubstVarPosition(vars, i);
    }
    return f;
}

} // namespace

TEST(ExtractSubstVars, CaseTable)
{
    struct Case {
        const char* text;
        TSubstVarInStrMode mode;
        QStringList names;
        QList<int> positions;
        bool lastDoubled;
    };
    const Case cases[] = {
        {"&tab_name", svAllow, {"TAB_NAME"}, {1}, false},
        {"select * from &&owner..t", svAllow, {"OWNER"}, {16}, true},
        {"x &&&v y", svAllow, {"V"}, {5}, false},
        {"select '&nbsp; &#160;' from dual", svAllow, {}, {}, false},
        {"select '&&nbsp;' from dual", svAllow, {"NBSP"}, {10}, true},
        {"select &nbsp from dual", svAllow, {"NBSP"}, {8}, false},
        {"a &out '&in' b", svIgnore, {"OUT"}, {3}, false},
        {"a &out '&in' b", svOnly, {"IN"}, {9}, false},
        {"a &out '&in' b", svPrompt, {"OUT", "IN"}, {3, 9}, false},
        {"-- &c1\n/* &c2 */ '--' &v", svAllow, {"V"}, {23}, false},
        {"x & name y", svAllow, {" NAME"}, {3}, false},
        {QT_TR_NOOP("&ab\xd0\x96"), svAllow, {"AB"}, {1}, false},
        {"&a, &a", svAllow, {"A", "A"}, {1, 5}, false},
        {"& ;", svAllow, {}, {}, false},
    };
    for (const auto& c : cases) {
        const Found f = scan(QString::fromUtf8(c.text), c.mode);
        EXPECT_EQ(f.names, c.names) << c.text;
        EXPECT_EQ(f.positions, c.positions) << c.text;
        EXPECT_EQ(f.lastDoubled, c.lastDoubled) << c.text;
    }
}

TEST(ExtractSubstVars, EscapedAmpersandLosesItsBackslash)
{
    Found f = scan("select 'a\\&b', &v from dual");
    EXPECT_EQ(f.names, QStringList({"V"}));
    EXPECT_EQ(f.textAfter, "select 'a&b', &v from dual");
    EXPECT_EQ(f.positions, QList<int>({15})) << "positions are those of the changed text";

    f = scan("x \\&a &b &c", svAllow, true);
    EXPECT_EQ(f.names, QStringList({"B"}));
    EXPECT_EQ(f.textAfter, "x \\&a &b &c") << "an early stop leaves the text as it was";
}

TEST(ExtractSubstVars, LineCommentsEndAtBareLineFeeds)
{
    const Found f = scan("-- note\nselect &v from dual");
    EXPECT_EQ(f.names, QStringList({"V"}));
}

// Statistics entries of units and pragmas, recorded through the walk.
#include "DumpUnitsSupport.h"
#include "plsql/tree/CodeObj.h"
#include "plsql/walk/Registrations.h"
#include <gtest/gtest.h>
#include <memory>
#include <vector>

using namespace tw;
using namespace dumpunits;

namespace {

struct Entry {
    int cluster, group;
    QString name, text;
    std::unique_ptr<TCodeObj> obj;
};

class Stats : public TWalkStatistics {
public:
    TCodeObj* AddAnalysisStat(int c, int g, TTokenPosition, const QString& name, const QString& text, int) override
    {
        entries.push_back({c, g, name, text, std::make_unique<TCodeObj>()});
        return entries.back().obj.get();
    }
    bool IsStructureView(int) const override { return false; }
    int Total(int, int) const override { return 0; }
    void AddToTotal(int, int, int) override {}
    TCodeObj* CheckAndRegisterBuiltinIdentifier(const QString& name, TTokenPosition) override
    {
        builtins << name;
        return nullptr;
    }
    QStringList builtins;
    QStringList names(int c, int g) const
    {
        QStringList r;
        for (const Entry& e : entries)
            if (e.cluster == c && e.group == g)
                r << e.name;
        return r;
    }
    std::vector<Entry> entries;
};

} // namespace

TEST(DumpStatistics, AnonymousBlocksAreNumberedFromTheSecond)
{
    Script s(QStringLiteral("begin null; end;\n/\nbegin null; end;\n/\nbegin null; end;\n/\n"));
    Stats stats;
    s.analyser.setWalkStatistics(&stats);
    s.dumpAll();
    const QStringList expected{QStringLiteral("ANONYMOUS BLOCK"), QStringLiteral("ANONYMOUS BLOCK #2"),
                               QStringLiteral("ANONYMOUS BLOCK #3")};
    EXPECT_EQ(stats.names(wcModule, 12), expected);
    EXPECT_EQ(stats.names(wcProcsBounds, 0), expected);
    EXPECT_TRUE(s.analyser.State().ProcDeclStack.Empty());
}

TEST(DumpStatistics, SingleBlockAndGroupName)
{
    Script s(QStringLiteral("begin null; end;\n/\n"));
    Stats stats;
    s.analyser.setWalkStatistics(&stats);
    s.tree.root->groupobject_name_override = QStringLiteral("G");
    s.dumpAll();
    EXPECT_EQ(stats.names(wcModule, 12), QStringList{QStringLiteral("G \\ ANONYMOUS BLOCK")});
}

TEST(DumpStatistics, ExceptionInitCountsTwice)
{
    Script s(QStringLiteral("declare pragma exception_init(e, -20001); pragma autonomous_transaction; "
                            "begin null; end;"));
    Stats stats;
    s.analyser.setWalkStatistics(&stats);
    s.dumpAll();
    EXPECT_EQ(stats.names(wcException, 1), QStringList{QStringLiteral("EXCEPTION_INIT")});
    EXPECT_EQ(stats.names(wcModule, 9),
              (QStringList{QStringLiteral("EXCEPTION_INIT"), QStringLiteral("AUTONOMOUS_TRANSACTION")}));
}

TEST(DumpStatistics, TreatIsABuiltinReference)
{
    Script s(QStringLiteral("declare o t; begin o := treat(x as t); end;"));
    Stats stats;
    s.analyser.setWalkStatistics(&stats);
    s.dumpAll();
    EXPECT_TRUE(stats.builtins.contains(QStringLiteral("TREAT"))) << stats.builtins.join(u' ').toStdString();
}

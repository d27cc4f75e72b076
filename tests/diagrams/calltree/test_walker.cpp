// The call walker over fixture graphs.
#include "GraphFixture.h"
#include "diagrams/calltree/CallWalker.h"

#include <gtest/gtest.h>

using namespace tw;

namespace {

struct Walk {
    QStringList edges;
    QStringList run(TAnalysisDatabase& db, const QString& start, TCallTreeRelations rel, int depth,
                    std::function<void(TCallWalker&)> setup = {}, int overload = -1)
    {
        TCallWalker w;
        w.AnalysisDatabase = &db;
        w.MaxNestingLevel = depth;
        w.IncludeDatasets = true;
        w.IncludeSystemObjects = true;
        if (setup)
            setup(w);
        TCallSideObject s;
        s.ParseNode(start);
        s.DataflowType = dftSubprogramCall;
        if (overload >= 0)
            s.SetOverloadIndex(overload);
        edges.clear();
        w.Go(s,
             [this](const TCallSideObject& p, const TCallSideObject& c, bool in, TCallWalkAction&) {
                 edges << (in ? c.GvID() + QStringLiteral("<-") + p.GvID() : p.GvID() + QStringLiteral("->") + c.GvID());
             },
             rel);
        return edges;
    }
};

} // namespace

TEST(CallWalker, WalksTheFixtureGraph)
{
    ctfix::Graph g;
    g.call(1, "K.A", "K.B", 3);
    g.call(1, "K.B", "K.A", 7);
    g.access(1, "K.B", "SCHEMA:T1", 0, 8);
    g.call(2, "NO_PACKAGE.X", "K.A", 2, 2);  // calls overload 2 of K.A
    g.call(2, "NO_PACKAGE.Y", "K.A", 4, 1);
    g.call(3, "NO_PACKAGE.Z", "S.K.A", 5);   // a schema-qualified call

    struct Case {
        const char* name;
        QString start;
        TCallTreeRelations rel;
        int depth;
        int overload;
        QStringList expected;
    } cases[] = {
        {"level 0 makes no calls", "K.A", ctrBoth, 0, -1, {}},
        {"level 1 only direct callees", "K.A", ctrOutgoingCallsOnly, 1, -1, {"K.A->K.B"}},
        {"cycle A-B-A: B and A expanded once each", "K.A", ctrOutgoingCallsOnly, 10, -1,
         {"K.A->K.B", "K.B->K.A", "K.A->K.B", "K.B->SCHEMA:T1"}},
        {"overload index 2 reads only its own callers", "K.A", ctrIncomingCallsOnly, 1, 2, {"NO_PACKAGE.X<-K.A#2"}},
        {"overload 0 reads callers of 0 and 1", "K.A", ctrIncomingCallsOnly, 1, 0,
         {"K.B<-K.A", "NO_PACKAGE.Y<-K.A"}},
        {"three-part start node matches its last two parts", "S.K.A", ctrIncomingCallsOnly, 1, -1,
         {"K.B<-S.K.A", "NO_PACKAGE.Y<-S.K.A", "NO_PACKAGE.Z<-S.K.A"}},
    };
    for (const Case& c : cases) {
        Walk w;
        QStringList got = w.run(*g.db, c.start, c.rel, c.depth, {}, c.overload);
        QStringList expected = c.expected;
        // The row order of one level is the database's; compare within levels only where it is not fixed.
        if (QString(c.name).startsWith("cycle")) {
            EXPECT_EQ(got.mid(0, 3), expected.mid(0, 3)) << c.name;
            EXPECT_TRUE(got.contains("K.B->SCHEMA:T1")) << c.name;
            EXPECT_EQ(got.size(), 4) << c.name;
        } else {
            got.sort();
            expected.sort();
            EXPECT_EQ(got, expected) << c.name;
        }
    }
}

TEST(CallWalker, DatasetsAreReportedButNeverExpandedAndStopEndsAllLevels)
{
    ctfix::Graph g;
    g.call(1, "K.A", "K.B");
    g.call(1, "K.B", "K.C");
    g.call(1, "K.C", "K.D");
    g.call(1, "K.A", "K.E");
    g.access(1, "K.A", "T1", 2);
    g.access(5, "T1", "T9", 0);  // would be reached only if a dataset were expanded

    Walk w;
    QStringList noData = w.run(*g.db, "K.A", ctrOutgoingCallsOnly, 5, [](TCallWalker& x) { x.IncludeDatasets = false; });
    EXPECT_FALSE(noData.join(' ').contains("T1"));
    QStringList withData = w.run(*g.db, "K.A", ctrOutgoingCallsOnly, 5);
    EXPECT_TRUE(withData.contains("K.A->T1"));
    EXPECT_FALSE(withData.join(' ').contains("T9"));

    // cwaStop at level 3 ends every level: no later edge is offered.
    TCallWalker x;
    x.AnalysisDatabase = g.db.get();
    x.MaxNestingLevel = 10;
    TCallSideObject s;
    s.ParseNode("K.A");
    s.DataflowType = dftSubprogramCall;
    QStringList seen;
    x.Go(s,
         [&](const TCallSideObject& p, const TCallSideObject& c, bool, TCallWalkAction& a) {
             seen << c.Node();
             if (c.Node() == "K.D")
                 a = cwaStop;
             (void)p;
         },
         ctrOutgoingCallsOnly);
    EXPECT_TRUE(x.Broken());
    EXPECT_EQ(seen.last(), "K.D");
    EXPECT_FALSE(seen.mid(seen.indexOf("K.D") + 1).size());
}

TEST(CallWalker, SystemObjectsAndParsing)
{
    EXPECT_TRUE(IsSystemObject("DBMS_OUTPUT.PUT_LINE"));
    EXPECT_TRUE(IsSystemObject("SYS.ANYTHING"));
    EXPECT_FALSE(IsSystemObject("MY_PKG.PROC"));

    TCallSideObject o;
    o.ParseNode("PKG.PROC (3)");
    EXPECT_EQ(o.Node(), "PKG.PROC");
    EXPECT_EQ(o.OverloadIndex(), 3);
    EXPECT_EQ(o.GvID(), "PKG.PROC#3");
    EXPECT_EQ(o.DisplayLabel(), "PKG.PROC (3)");
    EXPECT_EQ(o.Package, "PKG");
    o.SetOverloadIndex(1);
    EXPECT_EQ(o.GvID(), "PKG.PROC");
    EXPECT_EQ(TCallSideObject::ExtractPackageName("PROC"), "NO_PACKAGE");
}

#include "diagrams/calltree/CallTreeProduction.h"

TEST(CallTargets, ResolvesPackageAndSchemaTags)
{
    ctfix::Graph g;
    g.edge(1, "PKG", "PKG.MAIN", "<CHECK_IN_PACKAGE>", "<CHECK_IN_PACKAGE>.PROC", -1);
    g.edge(1, "PKG", "PKG.MAIN", "<CHECK_IN_PACKAGE>", "<CHECK_IN_PACKAGE>.SOLO", -1);
    g.edge(2, "NO_PACKAGE", "NO_PACKAGE.SCOTT.P", "<CHECK_IN_SAME_SCHEMA>", "NO_PACKAGE.Q", -1);
    g.edge(2, "NO_PACKAGE", "NO_PACKAGE.SCOTT.P", "<CHECK_IN_SAME_SCHEMA>", "NO_PACKAGE.NOPE", -1);
    g.item(3, 11, 0, "Q", "PROCEDURE", 1, 5, "", "", "SCOTT.Q", "Q");
    ResolvePackageCallTargets(*g.db, 0, 1, "<CHECK_IN_PACKAGE>", {{"PKG###body", "proc"}, {"PKG", "MAIN"}});
    ResolvePackageCallTargets(*g.db, 0, 2, "<CHECK_IN_SAME_SCHEMA>");
    tw::TASQLite3Query q(g.db->_DB, "SELECT Package2 || '|' || Node2 FROM Graph ORDER BY ROWID");
    QStringList rows;
    for (q.Open(); !q.Eof(); q.Next())
        rows << q.FieldText(0);
    EXPECT_EQ(rows, QStringList({"PKG|PKG.PROC", "NO_PACKAGE|NO_PACKAGE.SOLO", "NO_PACKAGE|NO_PACKAGE.SCOTT.Q",
                                 "NO_PACKAGE|NO_PACKAGE.NOPE"}));
}

// The call-tree DOT and XML writers and the mutating-table trigger detector.
#include "GraphFixture.h"
#include "diagrams/calltree/CallTreeDot.h"
#include "diagrams/calltree/CallTreeProduction.h"
#include "diagrams/calltree/CallTreeXml.h"
#include "diagrams/calltree/MutatingTriggers.h"
#include "review/findings/Alerts.h"
#include "support/TestSupport.h"

#include <tinyxml2.h>
#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

using namespace tw;

namespace {

int countLines(const rtl::StringList& l, const QString& part)
{
    int n = 0;
    for (int i = 0; i < l.count(); ++i)
        if (l[i].contains(part))
            ++n;
    return n;
}

// Ten callees of K.START, or as many as asked.
void fan(ctfix::Graph& g, int n)
{
    for (int i = 1; i <= n; ++i)
        g.call(1, "K.START", QStringLiteral("K.C%1").arg(i, 2, 10, QLatin1Char('0')));
}

rtl::StringList dotBody(ctfix::Graph& g, int maxNodes, int action = 0)
{
    ctfix::ProfileScope p;
    p->CALLTREE_Limit = true;
    p->CALLTREE_LimitMaxNodes = maxNodes;
    p->CALLTREE_LimitAction = action;
    TCallTreeDotFileGenerator gen;
    gen.AnalysisDatabase = g.db.get();
    gen.SetStartNode("K.START");
    gen.MaxNestingLevel = 3;
    gen.Relations = ctrOutgoingCallsOnly;
    gen.Generate();
    return gen.OutputLines();
}

} // namespace

TEST(CallTreeDot, NodeLimitTruncatesOnlyWhenAnEdgeIsLost)
{
    {
        ctfix::Graph g;
        fan(g, 10);
        const rtl::StringList body = dotBody(g, 5);
        EXPECT_EQ(body[0], "comment=\"DIAGRAM TRUNCATED\";");
        EXPECT_EQ(countLines(body, "\" -> \""), 4);
    }
    {
        // Exactly the limit: four callees and the start node make five; nothing is lost.
        ctfix::Graph g;
        fan(g, 4);
        const rtl::StringList body = dotBody(g, 5);
        EXPECT_EQ(body[0], "");
        EXPECT_EQ(countLines(body, "\" -> \""), 4);
        EXPECT_EQ(countLines(body, "TRUNCATED"), 0);
    }
    {
        // An excluded callee beyond the limit is not a lost edge.
        ctfix::Graph g;
        fan(g, 4);
        g.call(1, "K.START", "K.GONE");
        ctfix::ProfileScope p;
        p->CALLTREE_Limit = true;
        p->CALLTREE_LimitMaxNodes = 5;
        TCallTreeDotFileGenerator gen;
        gen.AnalysisDatabase = g.db.get();
        gen.SetStartNode("K.START");
        gen.MaxNestingLevel = 3;
        gen.ExcludedObjects() << "k.gone";
        gen.Generate();
        EXPECT_FALSE(gen.Truncated());
        EXPECT_EQ(countLines(gen.OutputLines(), "K.GONE"), 0);
    }
    {
        ctfix::Graph g;
        fan(g, 10);
        const rtl::StringList body = dotBody(g, 5, 1);
        ASSERT_EQ(body.count(), 2);
        EXPECT_TRUE(body[0].startsWith("LIMIT_LABEL [shape=doubleoctagon"));
        EXPECT_EQ(body[1], "comment=\"DIAGRAM DENERATION SKIPPED\";");
    }
}

TEST(CallTreeDot, FileShapeNodesEdgesAndCalls)
{
    ctfix::Graph g;
    g.call(1, "K.START", "K.P");
    g.call(1, "K.Q", "K.P");
    g.access(1, "K.P", "SCHEMA:T1", 1);
    ctfix::ProfileScope p;
    const QString file = twtest::scratchDir() + "/tree.dot";
    bool contains = false;
    InstallCallTreeServices();
    const auto crc = g.db->MakeFanInDOTFile2(file, "K.P", true, false, 0, 0, false, 3, QString(), "C", ctrBoth, {}, 1,
                                             contains);
    EXPECT_TRUE(contains);
    EXPECT_NE(crc, 0u);
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(text.startsWith("digraph G {\r\ncomment=\"C\";\r\nrankdir=LR;\r\n"));
    EXPECT_TRUE(text.contains("\"K.P\" -> \"SCHEMA:T1\" [color=\"#90ff90\", dir=forward, arrowhead=normal"));
    EXPECT_TRUE(text.contains("\"K.START\" -> \"K.P\" [color=\"#000000\"];"));
    EXPECT_TRUE(text.contains("\"K.Q\" -> \"K.P\""));
    EXPECT_TRUE(text.contains("subgraph \"cluster_K\""));

    // A start object without callees or callers: no calls.
    contains = true;
    g.db->MakeFanInDOTFile2(file, "K.NONE", true, false, 0, 0, false, 3, QString(), "C", ctrBoth, {}, 1, contains);
    EXPECT_FALSE(contains);

    rtl::StringList objects;
    g.db->FillCallTreeObjectList(objects, "K.P", true, 0, false, 3, ctrBoth, false, false);
    EXPECT_EQ(objects.count(), 3);  // SCHEMA:T1, K.START, K.Q
    EXPECT_GE(objects.indexOf("K.START"), 0);
}

TEST(CallTreeDot, NamesWithBackslashesAndQuotesGiveValidDot)
{
    ctfix::Graph g;
    g.call(1, "K.START", "K.P\\");
    g.call(1, "K.START", "K\"Q.R\"S");
    g.call(1, "K.START", "NO_PACKAGE.T\\");
    g.call(1, "K\\.U\\\"", "K.START");
    ctfix::ProfileScope p;
    const QString file = twtest::scratchDir() + "/odd.dot";
    bool contains = false;
    InstallCallTreeServices();
    g.db->MakeFanInDOTFile2(file, "K.START", true, false, 0, 0, false, 3, QString(), "C", ctrBoth, {}, 1, contains);
    ASSERT_TRUE(contains);
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(text.contains("\"K.START\" -> \"K.P\\\\\"")) << text.toStdString();
    EXPECT_TRUE(text.contains("subgraph \"cluster_K\\\"Q\"")) << text.toStdString();

    QProcess dot;
    dot.start("dot", {"-Tsvg", file});
    ASSERT_TRUE(dot.waitForFinished(30000));
    const QByteArray svg = dot.readAllStandardOutput();
    EXPECT_EQ(dot.exitCode(), 0) << dot.readAllStandardError().constData() << "\n" << text.toStdString();
    EXPECT_TRUE(dot.readAllStandardError().isEmpty());
    EXPECT_EQ(svg.count("class=\"node\""), 5) << svg.constData();
}

TEST(CallTreeDot, BackslashesAndColours)
{
    EXPECT_EQ(EscapeBackslashes("ANONYMOUS BLOCK\\X"), "ANONYMOUS BLOCK&#0092;&#0092;X");
    EXPECT_EQ(EscapeBackslashes("K.\\nP"), "K.\\nP");
    EXPECT_EQ(QString::fromUtf16(CalltreeColorTable[0].Background), "CD5C5C");
    EXPECT_EQ(QString::fromUtf16(CalltreeColorTable[9].Background), "FFC0CB");
    EXPECT_EQ(QString::fromUtf16(CalltreeColorTable[140].Background), "2F4F4F");
}

TEST(CallTreeXml, ProcedureInsertingIntoATable)
{
    ctfix::Graph g;
    g.access(1, "K.P", "SCHEMA:<S>.T", 1);
    ctfix::ProfileScope p;
    TCallTreeXmlFileGenerator x;
    x.AnalysisDatabase = g.db.get();
    x.IncludeCodeId = true;
    x.IncludeDatasets = true;
    x.MaxNestingLevel = 3;
    x.Relations = ctrOutgoingCallsOnly;
    EXPECT_FALSE(x.Generate("\t\t"));
    ASSERT_TRUE(x.Generate("\tK.P"));
    using tinyxml2::XMLElement;
    tinyxml2::XMLDocument d;
    ASSERT_EQ(d.Parse(x.XmlDoc().constData(), size_t(x.XmlDoc().size())), tinyxml2::XML_SUCCESS);
    auto text = [](const XMLElement* e, const char* child) {
        const XMLElement* c = e ? e->FirstChildElement(child) : nullptr;
        return QString::fromUtf8(c && c->GetText() ? c->GetText() : "");
    };
    const XMLElement* root = d.RootElement();
    ASSERT_TRUE(root);
    EXPECT_STREQ(root->Name(), "calltree");
    const XMLElement* blocks = root->FirstChildElement("blocks");
    ASSERT_TRUE(blocks);
    int nBlocks = 0;
    for (const XMLElement* b = blocks->FirstChildElement("block"); b; b = b->NextSiblingElement("block"))
        ++nBlocks;
    EXPECT_EQ(nBlocks, 2);
    EXPECT_EQ(text(blocks->FirstChildElement("block"), "type"), "subprogram");
    EXPECT_EQ(text(blocks->FirstChildElement("block"), "object"), "K.P");
    const XMLElement* link = root->FirstChildElement("links")->FirstChildElement("link");
    ASSERT_TRUE(link);
    EXPECT_STREQ(link->Attribute("type"), "dataflow");
    EXPECT_STREQ(link->Attribute("dml"), "INSERT");
    EXPECT_EQ(text(link->FirstChildElement("left"), "object"), "SCHEMA:<S>.T");
    EXPECT_EQ(text(link->FirstChildElement("right"), "object"), "K.P");
    const XMLElement* group = root->FirstChildElement("groups")->FirstChildElement("group");
    ASSERT_TRUE(group);
    EXPECT_EQ(text(group, "label"), "K");
    EXPECT_EQ(text(group->FirstChildElement("objects"), "object"), "K.P");
    ASSERT_TRUE(group->NextSiblingElement("group"));
    EXPECT_FALSE(group->NextSiblingElement("group")->NextSiblingElement("group"));

    // Incoming from the table: the caller is a subprogram block, not a dataset.
    x.Relations = ctrIncomingCallsOnly;
    ASSERT_TRUE(x.Generate("<table>\tSCHEMA:<S>.T"));
    tinyxml2::XMLDocument d2;
    ASSERT_EQ(d2.Parse(x.XmlDoc().constData(), size_t(x.XmlDoc().size())), tinyxml2::XML_SUCCESS);
    QStringList types;
    for (const XMLElement* b = d2.RootElement()->FirstChildElement("blocks")->FirstChildElement("block"); b;
         b = b->NextSiblingElement("block"))
        types << text(b, "object") + "=" + text(b, "type");
    types.sort();
    EXPECT_EQ(types, QStringList({"K.P=subprogram", "SCHEMA:<S>.T=dataset"}));

    const QString file = twtest::scratchDir() + "/tree.xml";
    EXPECT_TRUE(x.SaveToFile(file));
    TCallTreeXmlFileGenerator empty;
    empty.AnalysisDatabase = g.db.get();
    EXPECT_FALSE(empty.Generate("K.NOTHING"));
    EXPECT_FALSE(empty.SaveToFile(file + "2"));
    EXPECT_FALSE(QFile::exists(file + "2"));
}

namespace {

struct MutatingFixture {
    ctfix::Graph g;
    TCRAlertCollection alerts;
    MutatingFixture(bool autonomous)
    {
        // Row trigger TRG on EMP (lines 1-20) calls PKG.PROC at line 12; PROC updates EMP at line 40.
        g.item(7, 11, 0, "TRG", "TRIGGER", 1, 20, "BEFORE", "ROW");
        g.access(7, "NO_PACKAGE.TRG", "SCHEMA:EMP", 4, 1);
        g.call(7, "NO_PACKAGE.TRG", "PKG.PROC", 12);
        g.access(8, "PKG.PROC", "SCHEMA:EMP", 2, 40);
        // PKG (lines 30-60) holds PROC (lines 35-50).
        g.item(8, 6, 6, "PKG", "PACKAGE BODY", 30, 60, "", "", "PKG");
        g.item(8, 11, 0, "PROC", "PROCEDURE", 35, 50, "", "", "PROC", "PKG");
        if (autonomous)
            g.item(8, 6, 9, "AUTONOMOUS_TRANSACTION", "PRAGMA", 36, 36);
    }
    bool detect(TMutatingTriggerDetector& d)
    {
        d.SetAnalysisDatabase(g.db.get());
        d.AlertRuleGUID = "{0275B2D3-A9DA-450E-BA14-7837F531AD0C}";
        d.CreateAlert = [this] { return alerts.Add(); };
        return d.Detect(7);
    }
};

} // namespace

TEST(MutatingTriggers, RowTriggerReachingItsTableThroughAProcedure)
{
    MutatingFixture f(false);
    TMutatingTriggerDetector d;
    EXPECT_TRUE(f.detect(d));
    ASSERT_EQ(f.alerts.ItemCount(), 1);
    TCRAlert* a = f.alerts.Item(0);
    EXPECT_EQ(a->RuleGUID, "{0275B2D3-A9DA-450E-BA14-7837F531AD0C}");
    EXPECT_EQ(a->LineNo, 12);
    EXPECT_EQ(a->CharPos, 1);
    EXPECT_EQ(a->Token, "The \"TRG\" trigger may potentially cause a mutating table error. \r\nMutating table: \"EMP\". "
                        "\r\nCall stack that possibly causes the mutation: \"TRG (line 12) -> PKG.PROC (line 40) -> EMP\".");
    EXPECT_EQ(a->PostprocessingData().CurObject().Name, "TRG");
}

TEST(MutatingTriggers, AutonomousTransactionAndStatementTriggersGiveNone)
{
    {
        MutatingFixture f(true);
        TMutatingTriggerDetector d;
        EXPECT_FALSE(f.detect(d));
        EXPECT_EQ(f.alerts.ItemCount(), 0);
    }
    {
        ctfix::Graph g;
        g.item(7, 11, 0, "TRG", "TRIGGER", 1, 20, "BEFORE", "STATEMENT");
        g.access(7, "NO_PACKAGE.TRG", "SCHEMA:EMP", 5, 1);
        g.access(7, "NO_PACKAGE.TRG", "SCHEMA:EMP", 2, 5);
        TMutatingTriggerDetector d;
        d.SetAnalysisDatabase(g.db.get());
        EXPECT_FALSE(d.Detect(7));
        EXPECT_TRUE(d.ScriptTriggers().isEmpty());
    }
}

#pragma once
// A project made from the template with a few items, filled by plain INSERTs
// on the project's own connection, and a sink that records every call.
#include "project/database/AnalysisDatabase.h"
#include "project/model/MySQLTree.h"
#include "project/model/ProjectTree.h"
#include "project/model/SQLItem.h"
#include "summary/SummaryEngine.h"
#include "support/ProjectTestSupport.h"
#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QThread>
#include <gtest/gtest.h>

namespace stest {

struct Project {
    twtest::ProjectServices services;
    std::unique_ptr<tw::TMySQLTree> tree;
    std::unique_ptr<tw::TProjectTreeSummaryItems> items;

    Project()
    {
        static int n = 0;
        const QString dir = twtest::scratchDir() + QStringLiteral("/summary%1").arg(++n);
        QDir().mkpath(dir);
        tree = twtest::newProject(dir + QStringLiteral("/p.tpj"));
        items = std::make_unique<tw::TProjectTreeSummaryItems>(tree->TreeView());
    }
    tw::TProjectTreeItem* root() const { return tree->TreeView()->Top(0); }
    tw::TAnalysisDatabase& db() const { return *tree->AnalysisDatabase(); }
    // Adds an item and writes its row; returns the node.
    tw::TProjectTreeItem* add(tw::TProjectTreeItem* parent, const QString& name, tw::TSQLItemType type)
    {
        tw::TProjectTreeItem* node = parent->AddChild(name);
        auto* item = new tw::TSQLItem(node, tree.get(), type);
        tw::TMySQLTree::UpdateProjectTreeItemDisplay(node);
        item->UpdateItemInProjectDB();
        return node;
    }
    static int id(tw::TProjectTreeItem* node) { return node->Data()->CodeID(); }
    void exec(const QString& sql) { db()._DB.ExecSQL(sql); }
    tw::ISummaryItem* item(tw::TProjectTreeItem* node) { return items->Item(node); }
};

// Records every call; checks it runs on the main thread while the worker waits.
struct RecordingSink : tw::ISummarySink {
    tw::TSummaryEngine* engine = nullptr;
    QStringList calls;
    QStringList errors;
    int offThread = 0;
    int notBlocked = 0;
    int progressMax = -1;
    bool ended = false;
    void check(const char* what)
    {
        calls << QString::fromLatin1(what);
        if (QThread::currentThread() != QCoreApplication::instance()->thread())
            ++offThread;
        if (engine && engine->SummaryThread() && !engine->SummaryThread()->WaitingOnMainThread())
            ++notBlocked;
    }
    void InitProgress(int max) override { progressMax = max; }
    void AdvanceProgress() override { check("progress"); }
    void RenderQualityTrend(const tw::TSummaryThread&) override { check("qtrend"); }
    void RenderDiagrams(const tw::TSummaryThread&) override { check("diagrams"); }
    void RenderCodeLines(const tw::TSummaryThread&) override { check("codelines"); }
    void RenderErrorsAutofixes(const tw::TSummaryThread&) override { check("problems"); }
    void RenderSync(const tw::TSummaryThread&) override { check("sync"); }
    // Batches of the list steps: each call's rows, in call order.
    QList<QList<QStringList>> dataBatches;
    QList<tw::TTopComplexRow> topRows;
    QList<tw::TWidgetGroup> topGroups;
    void RenderCodeMetricsByMethod(const tw::TSummaryThread& t) override
    {
        check("cmm");
        dataBatches << t.FDataRows;
    }
    void RenderParserErrors(const tw::TSummaryThread& t) override
    {
        check("parsererrors");
        dataBatches << t.FDataRows;
    }
    void RenderTopList(tw::TWidgetGroup g, const tw::TSummaryThread& t) override
    {
        check("toplist");
        topGroups << g;
        topRows = QList<tw::TTopComplexRow>(t.FTopComplexRows.begin(), t.FTopComplexRows.end());
    }
    void RenderTopViolatedRules(const tw::TSummaryThread& t) override
    {
        check("violatedrules");
        topRows = QList<tw::TTopComplexRow>(t.FTopComplexRows.begin(), t.FTopComplexRows.end());
    }
    QList<int> batchSizes() const
    {
        QList<int> l;
        for (const auto& b : dataBatches)
            l << int(b.size());
        return l;
    }
    void FillEnded() override { ended = true; }
    void LogError(const QString& m) override { errors << m; }
    int count(const char* what) const { return int(calls.count(QString::fromLatin1(what))); }
};

struct Engine {
    tw::TSummaryEngine e;
    RecordingSink sink;
    explicit Engine(Project& p)
    {
        e.Init();
        e.Sink = &sink;
        sink.engine = &e;
        e.ProjectID = 0;
    }
    void fill(Project& p, const QList<tw::TProjectTreeItem*>& nodes, tw::TWidgetGroups groups = tw::TWidgetGroups::All())
    {
        QList<tw::ISummaryItem*> sel;
        for (auto* n : nodes)
            sel << p.item(n);
        e.RequestedGroups = groups;
        e.CurSelectedItems = sel;
        e.DoExternalFill(&p.db(), sel);
    }
};

} // namespace stest

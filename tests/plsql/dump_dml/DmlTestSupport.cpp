#include "DmlTestSupport.h"
#include "plsql/tree/generated/Nodes.h"
#include <QUuid>

using namespace tw;

namespace dmltest {

QStringList Run::lines() const
{
    QStringList out;
    if (!walk)
        return out;
    for (QString l : walk->FormattedText().split(u'\n')) {
        while (!l.isEmpty() && l.back().isSpace())
            l.chop(1);
        out << l;
    }
    while (!out.isEmpty() && out.first().isEmpty())
        out.removeFirst();
    while (!out.isEmpty() && out.last().isEmpty())
        out.removeLast();
    return out;
}

int Run::findings(const char* guid) const
{
    return int(doubles.Engine.AlertsOf(QUuid(QString::fromLatin1(guid))).size());
}

QString Run::findingToken(const char* guid) const
{
    const auto a = doubles.Engine.AlertsOf(QUuid(QString::fromLatin1(guid)));
    return a.empty() ? QString() : a.front()->Token;
}

int Run::stats(int cluster, int topic) const
{
    return int(doubles.Statistics.Entries(cluster, topic).size());
}

QStringList Run::references() const
{
    QStringList out;
    for (const TCallTreeDBRec& r : doubles.Database.Rows)
        out << QString::number(r.Flag) + u' ' + r.NodeLabel2;
    return out;
}

QStringList Run::flowCalls(const QString& prefix) const
{
    QStringList out;
    if (!flow)
        return out;
    for (const QString& l : flow->Log)
        if (l.trimmed().startsWith(prefix))
            out << l.trimmed();
    return out;
}

std::unique_ptr<Run> Dump(const QString& sql, const Walk& how)
{
    auto r = std::make_unique<Run>();
    r->doubles.Engine.SetRule(QUuid(QString::fromLatin1(kNoWhere)), true);
    r->doubles.Engine.SetRule(QUuid(QString::fromLatin1(kDynamicSql)), true);
    TWalkOptions o;
    o.Options = ProfileDefaultOptionRec();
    o.Options.KeywordCase = 1;
    o.Options.VariableCase = 2;
    if (how.options)
        how.options(o.Options);
    o.Options.RebuildCaseDictionaries();
    o.ReviewEngine = &r->doubles.Engine;
    Run* run = r.get();
    if (how.flowchart) {
        o.Options.FLOW_DoMake = true;
        o.MakeFlowchartBuilder = [run]() -> TCCollectionStack* {
            run->flow = new TRecordingFlowchartStack;
            return run->flow;
        };
    }
    o.BeforeDump = [run, &how](Tcompilation* root) {
        run->doubles.Attach(*root->Analyser());
        if (run->flow)
            run->flow->StartSubprogram(nullptr, QStringLiteral("P"), 0, 1, QString(), QString(), nullptr);
        if (how.before)
            how.before(root);
    };
    r->walk = RunWalk(sql, o);
    return r;
}

} // namespace dmltest

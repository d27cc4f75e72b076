#include "DmlTestSupport.h"
#include "plsql/tree/generated/Nodes.h"
#include <QUuid>

using namespace tw;

namespace dmltest {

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

std::unique_ptr<Run> Dump(const QString& sql, const Walk& how)
{
    auto r = std::make_unique<Run>();
    r->doubles.Engine.SetRule(QUuid(QString::fromLatin1(kNoWhere)), true);
    r->doubles.Engine.SetRule(QUuid(QString::fromLatin1(kDynamicSql)), true);
    TWalkOptions o;
    dumptest::ApplyTestProfile(o.Options, how.options);
    o.ReviewEngine = &r->doubles.Engine;
    Run* run = r.get();
    if (how.flowchart)
        run->RecordFlowcharts(o);
    o.BeforeDump = [run, &how](Tcompilation* root) {
        run->doubles.Attach(*root->Analyser());
        run->OpenTestFlowchart();
        if (how.before)
            how.before(root);
    };
    r->walk = RunWalk(sql, o);
    return r;
}

} // namespace dmltest

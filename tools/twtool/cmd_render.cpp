// Diagram rendering through the renderer process: one diagram, or a
// throughput measurement over generated graphs.
#include "tools/twtool/twtool.h"

#include "diagrams/render/Plotoperator.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

// A graph shaped like a flowchart: a chain of statements with decisions,
// links and tooltips on every node.
QByteArray FlowchartLikeDot(int nodes, int seed)
{
    QByteArray d = "digraph G {\nnode [shape=box, fontname=\"DejaVu Sans\", fontsize=9];\n";
    for (int i = 0; i < nodes; ++i) {
        const bool decision = i % 5 == 2;
        d += QStringLiteral("  n%1 [%2label=\"statement %1 of %3\\nx := x + %1;\", URL=\"#00000001#%4#LINE_%5#n%1\", "
                            "tooltip=\"line %1\"];\n")
                 .arg(i)
                 .arg(decision ? QStringLiteral("shape=diamond, ") : QString())
                 .arg(seed)
                 .arg(i + 1, 8, 10, QLatin1Char('0'))
                 .arg(i + 10, 8, 10, QLatin1Char('0'))
                 .toUtf8();
    }
    for (int i = 0; i + 1 < nodes; ++i) {
        d += QStringLiteral("  n%1 -> n%2;\n").arg(i).arg(i + 1).toUtf8();
        if (i % 5 == 2 && i + 3 < nodes)
            d += QStringLiteral("  n%1 -> n%2 [label=\"No\"];\n").arg(i).arg(i + 3).toUtf8();
    }
    return d + "}\n";
}

int cmdRender(const QStringList& argsIn)
{
    QStringList args = argsIn;
    const QString agent = twtool::takeOption(args, QStringLiteral("--agent"));
    const QString layout = twtool::takeOption(args, QStringLiteral("--layout"), QStringLiteral("dot"));
    const QString format = twtool::takeOption(args, QStringLiteral("--format"), QStringLiteral("png"));
    if (args.size() < 2 || args.size() > 3) {
        twtool::err() << "usage: twtool render [--agent DIR] [--layout dot] [--format png] DOT TARGET [MAP]\n";
        return 2;
    }
    try {
        tw::TPlotoperator p(agent);
        const QString dot = QFileInfo(args[0]).absoluteFilePath();
        const QString target = QFileInfo(args[1]).absoluteFilePath();
        // The renderer wants the map beside the target; without a MAP argument
        // one is made there for the call and removed after it.
        const bool ownMap = args.size() < 3;
        const QString map = ownMap ? target + QStringLiteral(".twtool-map") : QFileInfo(args[2]).absoluteFilePath();
        const bool mapExisted = ownMap && QFileInfo::exists(map);
        const bool ok = p.MakeGraph(layout, format, dot, target, map);
        if (ownMap && !mapExisted)
            QFile::remove(map);
        twtool::out() << (ok ? "rendered" : "not rendered") << "\n";
        if (!ok && !p.LastError().isEmpty())
            twtool::out() << p.LastError() << "\n";
        return ok ? 0 : 1;
    } catch (const rtl::Exception& e) {
        twtool::out() << e.message() << "\n";
        return 1;
    }
}

int cmdRenderBench(const QStringList& argsIn)
{
    QStringList args = argsIn;
    const QString agent = twtool::takeOption(args, QStringLiteral("--agent"));
    const int count = twtool::takeOption(args, QStringLiteral("--count"), QStringLiteral("100")).toInt();
    const int nodes = twtool::takeOption(args, QStringLiteral("--nodes"), QStringLiteral("40")).toInt();
    const QString format = twtool::takeOption(args, QStringLiteral("--format"), QStringLiteral("png"));
    if (!args.isEmpty() || count <= 0 || nodes <= 0) {
        twtool::err() << "usage: twtool render-bench [--agent DIR] [--count N] [--nodes K] [--format png]\n";
        return 2;
    }
    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;
    try {
        tw::TPlotoperator p(agent);
        p.Initialize();
        // Distinct texts, written before the clock starts.
        QStringList dots;
        for (int i = 0; i < count; ++i) {
            const QString name = dir.filePath(QStringLiteral("g%1.dot").arg(i));
            QFile f(name);
            if (!f.open(QIODevice::WriteOnly))
                return 1;
            f.write(FlowchartLikeDot(nodes, i));
            dots << name;
        }
        QElapsedTimer t;
        t.start();
        int ok = 0;
        for (int i = 0; i < count; ++i) {
            const QString base = dir.filePath(QStringLiteral("g%1").arg(i));
            ok += p.MakeGraph(QStringLiteral("dot"), format, dots[i], base + QLatin1Char('.') + format,
                              base + QStringLiteral(".map"));
        }
        const double seconds = double(t.nsecsElapsed()) / 1e9;
        twtool::out() << QStringLiteral("%1 diagrams of %2 nodes (%3) in %4 s: %5 diagrams/s, %6 rendered\n")
                             .arg(count)
                             .arg(nodes)
                             .arg(format)
                             .arg(seconds, 0, 'f', 2)
                             .arg(count / seconds, 0, 'f', 1)
                             .arg(ok);
        twtool::out() << QStringLiteral("renderer: %1 bytes private, growth %2\n")
                             .arg(p.MemoryUsage())
                             .arg(p.MemoryUsageGrowth(), 0, 'f', 2);
        return ok == count ? 0 : 1;
    } catch (const rtl::Exception& e) {
        twtool::out() << e.message() << "\n";
        return 1;
    }
}

} // namespace

TW_COMMAND("render", "[--agent DIR] [--layout dot] [--format png] DOT TARGET [MAP]   render one diagram through plotop",
           cmdRender);
TW_COMMAND("render-bench", "[--agent DIR] [--count N] [--nodes K] [--format png]   diagrams per second through plotop",
           cmdRenderBench);

#include "tools/twtool/twtool.h"
#include "diagrams/flowchart/FlowchartRestyle.h"
#include "platform/rtl/Exception.h"
#include "plsql/format/FormatState.h"

#include <QFile>

// Prints a flowchart .dot file as the renderer would receive it.
static int cmdFlowchartRestyle(const QStringList& argsIn)
{
    QStringList args = argsIn;
    const int layout = twtool::takeOption(args, QStringLiteral("--layout"), QStringLiteral("-1")).toInt();
    const int abbr = twtool::takeOption(args, QStringLiteral("--abbr"), QStringLiteral("0")).toInt();
    if (args.size() != 1) {
        twtool::err() << "usage: twtool flowchart-restyle [--layout -1|0|1] [--abbr 0|1|2] FILE.dot\n";
        return 2;
    }
    // No profile is read here: the profile defaults' font.
    tw::CurrentOptions() = tw::ProfileDefaultOptionRec();
    try {
        const QString out = tw::RestyleFlowchartDot(args.first(), layout, abbr, false, false);
        if (out == args.first()) {
            twtool::err() << "no such file: " << args.first() << "\n";
            return 1;
        }
        QFile f(out);
        if (f.open(QIODevice::ReadOnly))
            twtool::out() << QString::fromUtf8(f.readAll());
        f.close();
        QFile::remove(out);
    } catch (const rtl::Exception& e) {
        twtool::err() << e.message() << "\n";
        return 1;
    }
    return 0;
}

TW_COMMAND("flowchart-restyle", "[--layout N] [--abbr N] FILE.dot   a flowchart DOT file restyled for rendering",
           cmdFlowchartRestyle);

#include "tools/twtool/twtool.h"

#include "plsql/tree/OptionRec.h"
#include "plsql/tree/StackGuard.h"
#include "platform/files/TextFiles.h"

#include <QCoreApplication>
#include <QFile>
#ifdef HAVE_TW_DIAGRAMS
#include <QGuiApplication>
#endif
#ifdef HAVE_TW_GUI_CLIPBOARD
#include "app/gui/GuiClipboard.h"
#endif
#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

namespace twtool {

static std::map<std::string, Command>& registry()
{
    static std::map<std::string, Command> r;
    return r;
}

bool registerCommand(const Command& cmd)
{
    registry()[cmd.name] = cmd;
    return true;
}

QByteArray readInputBytes(const QString& arg)
{
    QFile f;
    if (arg == QLatin1String("-")) {
        if (!f.open(stdin, QIODevice::ReadOnly))
            throw std::runtime_error("cannot read standard input");
    } else {
        f.setFileName(arg);
        if (!f.open(QIODevice::ReadOnly))
            throw std::runtime_error(("cannot open " + arg.toStdString()).c_str());
    }
    return f.readAll();
}

// As the program reads users' text files: a byte-order mark decides, else
// UTF-8, else the legacy code page.
QString readInput(const QString& arg) { return tw::DecodeSystemText(readInputBytes(arg)); }

QTextStream& out()
{
    static QTextStream s(stdout);
    return s;
}

QTextStream& err()
{
    static QTextStream s(stderr);
    return s;
}

QString takeOption(QStringList& args, const QString& name, const QString& def)
{
    const int i = args.indexOf(name);
    if (i < 0 || i + 1 >= args.size())
        return def;
    const QString v = args.at(i + 1);
    args.remove(i, 2);
    return v;
}

bool takeFlag(QStringList& args, const QString& name) { return args.removeAll(name) > 0; }

QStringList takeOptions(QStringList& args, const QString& name)
{
    QStringList values;
    for (QString v = takeOption(args, name); !v.isNull(); v = takeOption(args, name))
        values << v;
    return values;
}

bool takeOptionAssignments(QStringList& args, tw::TOptionRec& options, const QString& command)
{
    for (const QString& a : takeOptions(args, QStringLiteral("--option"))) {
        QString error;
        if (!tw::ApplyOptionAssignment(options, a, &error)) {
            err() << "twtool " << command << ": " << error << "\n";
            return false;
        }
    }
    return true;
}

} // namespace twtool

static void usage()
{
    auto& e = twtool::err();
    e << "usage: twtool COMMAND [ARGS]\ncommands:\n";
    for (const auto& [name, cmd] : twtool::registry())
        e << "  " << QString::fromStdString(name) << " " << cmd.usage << "\n";
    e.flush();
}

int main(int argc, char** argv)
{
    std::unique_ptr<QCoreApplication> application;
#ifdef HAVE_TW_GUI_CLIPBOARD
    tw::InstallGuiClipboard();
    // The clipboard belongs to a GUI application, which needs a display.
    if (argc > 1 && std::string(argv[1]) == "clipboard" && tw::DisplayAvailable())
        application = std::make_unique<QGuiApplication>(argc, argv);
#endif
#ifdef HAVE_TW_DIAGRAMS
    // The analysis and the report's CRUD pages draw diagram legends, whose fonts exist only in a GUI
    // application (offscreen is enough).
    if (argc > 1 && (std::string(argv[1]) == "analyze" || std::string(argv[1]) == "report" ||
                     std::string(argv[1]) == "bulk-export")) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        application = std::make_unique<QGuiApplication>(argc, argv);
    }
#endif
    if (!application)
        application = std::make_unique<QCoreApplication>(argc, argv);
    QCoreApplication& app = *application;
    QStringList args = app.arguments().mid(1);
    if (args.isEmpty() || args.first() == QLatin1String("--help")) {
        usage();
        return args.isEmpty() ? 2 : 0;
    }
    const std::string name = args.takeFirst().toStdString();
    auto it = twtool::registry().find(name);
    if (it == twtool::registry().end()) {
        twtool::err() << "twtool: unknown command " << QString::fromStdString(name) << "\n";
        usage();
        return 2;
    }
    int rc = 1;
    try {
        // Commands parse and walk code; deep code needs a deep stack.
        tw::RunWithLargeStack([&] { rc = it->second.run(args); });
    } catch (const std::exception& ex) {
        twtool::err() << "twtool " << QString::fromStdString(name) << ": " << ex.what() << "\n";
        rc = 1;
    }
    twtool::out().flush();
    twtool::err().flush();
    return rc;
}

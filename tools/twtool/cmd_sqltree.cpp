// twtool sqltree: the statement tree of one SQL statement, the tables in
// scope at an offset, and the rewrites over the tree.
#include "tools/twtool/twtool.h"
#include "tools/twtool/shared_helpers.h"
#include "analysis/ScriptSplitter.h"
#include "ui/editor/sqltree/SqlParserTree.h"
#include "ui/editor/text/EditorText.h"

#include <QElapsedTimer>
#include <QFileInfo>

#include <stdexcept>

namespace {

using tw::TFSQLParserTree;

QString textArg(const QString& a)
{
    return a == QLatin1String("-") || QFileInfo(a).isFile() ? twtool::readInput(a) : a;
}

QString escaped(QString s)
{
    s.replace(u'\\', QLatin1String("\\\\"));
    s.replace(u'\r', QLatin1String("\\r"));
    s.replace(u'\n', QLatin1String("\\n"));
    s.replace(u'\t', QLatin1String("\\t"));
    return s;
}

void dumpNode(const TFSQLParserTree& t, const tw::TTreeNode* n, int depth)
{
    twtool::out() << QString(depth * 2, u' ') << escaped(TFSQLParserTree::Data(n)->Caption()) << '\n';
    for (const tw::TTree* c = n->GetFirstChild(); c; c = c->GetNextSibling())
        dumpNode(t, c, depth + 1);
}

int usage()
{
    twtool::err() << "usage: twtool sqltree dump TEXT\n"
                     "       twtool sqltree scope [--except LIST] TEXT [OFFSET]\n"
                     "       twtool sqltree remove-unknown [--known NAME,...] TEXT\n"
                     "       twtool sqltree plsql-call TEXT\n"
                     "       twtool sqltree remark [--recursive] KIND TEXT\n"
                     "       twtool sqltree remove-column [--alias NAME]... POS... TEXT\n"
                     "       twtool sqltree bench [--invalid] FILE|FOLDER...\n"
                     "TEXT is the statement itself, a file or - for standard input.\n";
    return 2;
}

// The SQL commands of every script, as the script runner cuts them.
int bench(QStringList args)
{
    // --invalid: also print every DML statement whose tree does not hold its whole text, and
    // every statement whose nodes do not hold the text's beginning in order.
    const bool listInvalid = twtool::takeFlag(args, QStringLiteral("--invalid"));
    QStringList statements;
    for (const QString& f : twtool::filesOf(args)) {
        tw::TOracleScript script;
        script.setLines(tw::SplitEditorLines(twtool::readInput(f)));
        for (const tw::TOracleCommand& c : script.Commands())
            if (c.CommandType == tw::ctSQL)
                statements.append(c.Text);
    }
    qint64 chars = 0;
    int valid = 0;
    int inOrder = 0;
    // Only the building of the trees is timed.
    qint64 nsecs = 0;
    QElapsedTimer timer;
    for (const QString& s : std::as_const(statements)) {
        chars += s.size();
        timer.start();
        auto t = tw::CreateSQLParserTree(s);
        nsecs += timer.nsecsElapsed();
        if (t->Valid())
            ++valid;
        else if (listInvalid && t->RootSQLStructureType() != tw::sstUnknown)
            twtool::out() << "invalid: " << escaped(s) << '\n';
        // What the nodes hold is the text's beginning, each character once and in order.
        QString all;
        for (const tw::TTreeNode* n = t->FirstNode(); n; n = t->GetNext(n))
            all += TFSQLParserTree::Token(n);
        if (tw::NormalizeSQLText(s).startsWith(tw::NormalizeSQLText(all).trimmed()))
            ++inOrder;
        else if (listInvalid)
            twtool::out() << "out of order: " << escaped(s) << '\n';
    }
    const double secs = std::max(1e-9, nsecs / 1e9);
    twtool::out() << "statements " << statements.size() << " valid " << valid << " in order " << inOrder
                  << " characters " << chars
                  << " seconds " << QString::number(secs, 'f', 3) << " trees/s "
                  << qint64(statements.size() / secs) << "\n";
    return 0;
}

int cmdSqlTree(const QStringList& argsIn)
{
    QStringList args = argsIn;
    if (args.isEmpty())
        return usage();
    const QString action = args.takeFirst();
    auto& out = twtool::out();
    if (action == QLatin1String("bench"))
        return args.isEmpty() ? usage() : bench(args);
    if (action == QLatin1String("dump")) {
        if (args.size() != 1)
            return usage();
        auto t = tw::CreateSQLParserTree(textArg(args.first()));
        for (const tw::TTreeNode* n : t->TopLevelNodes())
            dumpNode(*t, n, 0);
        out << (t->Valid() ? "valid\n" : "not valid\n");
        return 0;
    }
    if (action == QLatin1String("scope")) {
        const QString except = twtool::takeOption(args, QStringLiteral("--except"));
        if (args.isEmpty() || args.size() > 2)
            return usage();
        const QString text = textArg(args.first());
        bool ok = true;
        const int offset = args.size() == 2 ? args.at(1).toInt(&ok) : int(text.size());
        if (!ok) {
            twtool::err() << "twtool sqltree scope: the offset is not a number: " << args.at(1) << '\n';
            return 2;
        }
        auto t = tw::CreateSQLParserTree(text);
        QString nested;
        QString result;
        if (tw::TTreeNode* n = t->FindNodeByCharPosition(offset))
            result = t->GetFromClauseForNode(n, except, nested);
        out << result << '\n';
        for (const QString& line : nested.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
            out << escaped(line) << '\n';
        return 0;
    }
    if (action == QLatin1String("remove-unknown")) {
        const QStringList known =
            twtool::takeOption(args, QStringLiteral("--known")).split(u',', Qt::SkipEmptyParts);
        if (args.size() != 1)
            return usage();
        auto t = tw::CreateSQLParserTree(textArg(args.first()));
        auto check = [&](QObject*, const QString&, const QString& column, const QString&, const QString&,
                         const QString&) { return known.contains(column, Qt::CaseInsensitive); };
        t->RemoveUnknownIdentifiers(check, {}, nullptr, QString());
        out << t->GetSQLFromTree(tw::rcNone) << '\n';
        return 0;
    }
    if (action == QLatin1String("plsql-call")) {
        if (args.size() != 1)
            return usage();
        auto t = tw::CreateSQLParserTree(textArg(args.first()));
        out << t->ParsePLSQLSubroutineCall() << '\n';
        return 0;
    }
    if (action == QLatin1String("remark")) {
        const bool recursive = twtool::takeFlag(args, QStringLiteral("--recursive"));
        if (args.size() != 2)
            return usage();
        tw::TSQLStructureType kind;
        if (!tw::SQLStructureTypeFromName(args.at(0), kind)) {
            twtool::err() << "twtool sqltree remark: unknown kind: " << args.at(0) << '\n';
            return 2;
        }
        auto t = tw::CreateSQLParserTree(textArg(args.at(1)));
        t->RemarkSQLStructures(kind, nullptr, recursive);
        out << t->GetSQLFromTree(tw::rcNone) << '\n';
        return 0;
    }
    if (action == QLatin1String("remove-column")) {
        QStringList aliases = twtool::takeOptions(args, QStringLiteral("--alias"));
        if (args.size() < 2)
            return usage();
        const QString text = textArg(args.takeLast());
        tw::TFieldIndex positions;
        for (const QString& a : std::as_const(args)) {
            bool ok = false;
            positions.append(a.toInt(&ok));
            if (!ok) {
                twtool::err() << "twtool sqltree remove-column: not a position: " << a << '\n';
                return 2;
            }
        }
        // Without aliases, one empty alias per position.
        if (aliases.isEmpty())
            aliases = QStringList(positions.size());
        auto t = tw::CreateSQLParserTree(text);
        try {
            t->RemoveColumnFromTree(positions, aliases);
        } catch (const std::runtime_error& e) {
            twtool::err() << "twtool sqltree remove-column: " << QString::fromUtf8(e.what()) << '\n';
            return 1;
        }
        out << t->GetSQLFromTree(tw::rcNone) << '\n';
        return 0;
    }
    return usage();
}

} // namespace

TW_COMMAND("sqltree", "statement tree of one SQL statement: dump, scope, rewrites, bench", cmdSqlTree);

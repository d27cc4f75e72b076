// twtool insight: the code insight parsers and the caret's clause context.
#include "tools/twtool/twtool.h"
#include "ui/editor/codeinsight/CaretContext.h"
#include "ui/editor/codeinsight/CodeInsightThread.h"
#include "ui/editor/codeinsight/CodeParsers.h"
#include "oracle/OracleSessionDouble.h"

#include <QEventLoop>
#include <QTimer>

#include <QFileInfo>

namespace {

using namespace tw;

QString textArg(const QString& a)
{
    return a == QLatin1String("-") || QFileInfo(a).isFile() ? twtool::readInput(a) : a;
}

int usage()
{
    twtool::err() << "usage: twtool insight specparse FILE|TEXT\n"
                     "       twtool insight triggerparse FILE|TEXT\n"
                     "       twtool insight context TEXT   (the caret is the first \"|\")\n"
                     "       twtool insight list --session FIXTURE [--version TEXT] TEXT\n"
                     "       twtool insight hint \"NAME MODE TYPE [OVERLOAD];...\" ARGNO\n";
    return 2;
}

struct ListSink : ICompletionSink {
    QList<TCodeInsightData> items;
    bool ready = false;
    void LoadItems(const QList<TCodeInsightData>& a) override { items = a; }
    void ListReady() override { ready = true; }
    void SetProcessing(bool) override {}
};

struct ToolOwner : IOwnerRequests {
    QString version;
    QString ServerVersionText(OracleSession*) override { return version; }
};

QString bindText(const QVariantMap& binds)
{
    QStringList l;
    for (auto it = binds.begin(); it != binds.end(); ++it)
        l << it.key() + u'=' + it.value().toString();
    return l.join(QStringLiteral(", "));
}

// List mode on the dictionary double: each statement with its binds, then the entries.
int list(QStringList args)
{
    const QString fixture = twtool::takeOption(args, QStringLiteral("--session"));
    const QString version = twtool::takeOption(args, QStringLiteral("--version"), QStringLiteral("A.2"));
    if (fixture.isEmpty() || args.size() != 1)
        return usage();
    OracleSessionDouble s;
    if (fixture.endsWith(QLatin1String(".json")))
        s.loadJsonFixture(fixture);
    else
        s.loadFixture(fixture);
    if (s.LogonUsername().isEmpty())
        s.SetLogonUsername(s.LogonUserSchemaName());
    auto ed = TFakeEditorText::WithCaret(textArg(args[0]));
    QString from;
    const TCICursorContextAttr c = GetCursorContext(*ed, ed->Caret(), from);
    QString nested, fromClause = from;
    if (c != cicPLSQL && c != cicUnknown) {
        const QString more = GetFromClauses(*ed, ed->Caret(), from, nested);
        if (!more.isEmpty())
            fromClause += (fromClause.isEmpty() ? QString() : QStringLiteral(", ")) + more;
    }
    // The value before the caret: the dotted name ending there.
    const QString line = ed->Line(ed->Caret().Line).left(ed->Caret().Column - 1);
    int k = int(line.size());
    while (k > 0 && (ed->IsIdentChar(line.at(k - 1)) || line.at(k - 1) == u'.' || line.at(k - 1) == u'"'))
        --k;
    const QString value = line.mid(k);
    // Commands run on a thread of their own: it answers the worker's requests.
    QEventLoop loop;
    QObject main;
    SetCodeInsightMainObject(&main);
    ListSink sink;
    ToolOwner owner;
    owner.version = version;
    TCodeInsightThread::StartList(&sink, &owner, value, &s, c, fromClause, false, nested);
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        auto r = RunningCodeInsightThreads();
        QMutexLocker l(&r->Lock);
        if (r->List.isEmpty())
            loop.quit();
    });
    poll.start(5);
    loop.exec();
    SetCodeInsightMainObject(nullptr);
    QTextStream& o = twtool::out();
    o << "context " << CursorContextName(c) << "\nvalue " << value << "\nfrom " << fromClause << '\n';
    for (const auto& e : s.executions())
        o << "statement\n" << e.sql << "\nbinds " << bindText(e.binds) << '\n';
    o << "entries\n";
    for (const TCodeInsightData& d : sink.items)
        o << d.CaptionText << " | " << d.Value << " | " << d.Comments << '\n';
    return 0;
}

// ROWS: "NAME MODE TYPE [OVERLOAD];..." as argument rows of one subprogram.
int hint(const QStringList& args)
{
    if (args.size() != 3)
        return usage();
    QList<QVariantList> rows;
    for (const QString& r : args[1].split(u';', Qt::SkipEmptyParts)) {
        const QStringList f = r.split(u' ', Qt::SkipEmptyParts);
        rows << QVariantList{QStringLiteral("P"), f.value(0), f.value(1), 1, 1, 0, f.value(2),
                             f.size() > 3 ? QVariant(f[3].toInt()) : QVariant()};
    }
    twtool::out() << QString(BuildArgumentHint(rows, args[2].toInt())).replace(u'\r', QLatin1String("\\r")) << '\n';
    return 0;
}

int run(const QStringList& argsIn)
{
    QStringList args = argsIn;
    if (!args.isEmpty() && args[0] == QLatin1String("list"))
        return list(args.mid(1));
    if (!args.isEmpty() && args[0] == QLatin1String("hint"))
        return hint(args);
    if (args.size() != 2)
        return usage();
    const QString what = args[0];
    if (what == QLatin1String("specparse")) {
        TSpecParser p;
        p.ParseSource(textArg(args[1]));
        twtool::out() << "type " << ObjectTypeValueName(p.DetectedObjectType()) << '\n';
        for (const QString& e : p.ParsedStructList())
            twtool::out() << e << '\n';
        return 0;
    }
    if (what == QLatin1String("triggerparse")) {
        TTriggerParser p;
        p.ParseSource(textArg(args[1]));
        const TTriggerTableData& d = p.ParsedTableData();
        twtool::out() << "owner " << d.TableOwner << "\ntable " << d.TableName << "\nnew " << d.NewAlias << "\nold "
                      << d.OldAlias << "\nvalid " << (d.Valid ? "true" : "false") << '\n';
        return 0;
    }
    if (what == QLatin1String("context")) {
        auto ed = TFakeEditorText::WithCaret(textArg(args[1]));
        QString from;
        const TCICursorContextAttr c = GetCursorContext(*ed, ed->Caret(), from);
        twtool::out() << CursorContextName(c) << '\n' << "from " << from << '\n';
        if (c != cicPLSQL && c != cicUnknown) {
            QString nested;
            const QString more = GetFromClauses(*ed, ed->Caret(), from, nested);
            const TEditorPoint s = GetQueryStart(*ed, ed->Caret());
            twtool::out() << "start " << s.Line << ' ' << s.Column << '\n'
                          << "clauses " << more << '\n';
            if (!nested.isEmpty())
                twtool::out() << "nested " << QString(nested).replace(u'\t', QLatin1String("\\t")).replace(u'\n', QLatin1String(" | ")) << '\n';
        }
        return 0;
    }
    return usage();
}

} // namespace

TW_COMMAND("insight", "code insight parsers and caret context", run);

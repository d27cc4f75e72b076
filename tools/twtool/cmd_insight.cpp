// twtool insight: the code insight parsers and the caret's clause context.
#include "tools/twtool/twtool.h"
#include "ui/editor/codeinsight/CaretContext.h"
#include "ui/editor/codeinsight/CodeParsers.h"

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
                     "       twtool insight context TEXT   (the caret is the first \"|\")\n";
    return 2;
}

int run(const QStringList& argsIn)
{
    QStringList args = argsIn;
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

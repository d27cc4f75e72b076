// twtool outline: the code explorer's outline of a PL/SQL text, its stream
// form read back, and the matching block pair at a caret.
#include "tools/twtool/twtool.h"
#include "platform/rtl/Exception.h"
#include "ui/editor/explorer/CodeExplorer.h"
#include "ui/editor/explorer/MatchingPair.h"
#include "ui/editor/text/EditorText.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QEventLoop>

namespace {

using namespace tw;

void printNode(const TOutlineViewNode* n, int depth, const TOutlineViewModel& v)
{
    const TExplorerNodeData* d = n->Data();
    QTextStream& o = twtool::out();
    o << QString(depth * 2, u' ') << n->Text();
    if (d) {
        o << " | " << StructureTypeName(d->StructureType) << " | " << ObjectTypeValueName(d->ObjectType) << " | lines "
          << d->LinesFrom << '-' << d->LinesTo << " | pos " << d->FromPos << '-' << d->ToPos;
        if (d->Invalid())
            o << " | Invalid";
        if (d->Wrapped)
            o << " | Wrapped";
        if (!d->ObjectOwner.isEmpty())
            o << " | owner " << d->ObjectOwner;
        if (d->SubroutineOverload)
            o << " | overload " << d->SubroutineOverload;
        if (d->ForwardDeclaration)
            o << " | forward";
        if (d->SpecDeclaration)
            o << " | spec";
    }
    o << " | image " << n->ImageIndex();
    if (n->Expanded())
        o << " | expanded";
    if (v.Selected() == n)
        o << " | selected";
    o << '\n';
    for (int i = 0; i < n->Count(); ++i)
        printNode(n->Child(i), depth + 1, v);
}

void printView(const TOutlineViewModel& v)
{
    for (int i = 0; i < v.TopCount(); ++i)
        printNode(v.Top(i), 0, v);
}

int usage()
{
    twtool::err() << "usage: twtool outline [--sort 1|2|3] [--cond-defines] FILE\n"
                     "       twtool outline --stream-roundtrip FILE\n"
                     "       twtool outline --bench [--edit-line N] FILE\n"
                     "       twtool matchpair FILE LINE COL\n";
    return 2;
}

// The background run as the change timer starts it, waited for here.
void runQueued(TCodeExplorerModel& m)
{
    m.ChangeTimer().stop();
    QEventLoop loop;
    m.OnThreadFinished = [&loop] { loop.quit(); };
    m.StartBackgroundRun();
    if (m.ThreadRunning())
        loop.exec();
}

int bench(const QString& text, int editLine)
{
    TFakeEditorText ed(text);
    TCodeExplorerModel m;
    m.SetObjectBodyEditor(&ed);
    QElapsedTimer t;
    t.start();
    m.FirstStart();
    const qint64 whole = t.nsecsElapsed();
    int line = editLine;
    if (line <= 0) {
        // A line in the middle of the last subprogram body of the first unit.
        TOutlineViewNode* unit = m.View().First() ? m.View().First()->FirstChild() : nullptr;
        for (int i = unit ? unit->Count() - 1 : -1; i >= 0 && line <= 0; --i) {
            const TExplorerNodeData* d = unit->Child(i)->Data();
            if (d->StructureType == stStructure && d->LinesTo > d->LinesFrom + 2)
                line = (d->LinesFrom + d->LinesTo) / 2 + 1;
        }
        if (line <= 0)
            line = ed.LineCount() / 2 + 1;
    }
    const QString old = ed.Line(line);
    ed.ReplaceRange({1, line}, {int(old.size()) + 1, line}, old + QStringLiteral(" "));
    m.AddChangeToQueue(&ed, 0, line - 1, line - 1);
    t.restart();
    runQueued(m);
    const qint64 incr = t.nsecsElapsed();
    twtool::out() << "lines " << ed.LineCount() << " nodes " << m.View().Total() << '\n'
                  << "whole " << QString::number(whole / 1e6, 'f', 2) << " ms\n"
                  << "edit line " << line << ' ' << QString::number(incr / 1e6, 'f', 2) << " ms\n";
    return 0;
}

int runOutline(const QStringList& argsIn)
{
    // Commands run on a thread of their own: give it an event dispatcher for the outline thread's hand-over.
    QEventLoop dispatcher;
    QStringList args = argsIn;
    const QString sort = twtool::takeOption(args, QStringLiteral("--sort"), QStringLiteral("1"));
    const bool roundtrip = twtool::takeFlag(args, QStringLiteral("--stream-roundtrip"));
    const bool doBench = twtool::takeFlag(args, QStringLiteral("--bench"));
    const int editLine = twtool::takeOption(args, QStringLiteral("--edit-line"), QStringLiteral("0")).toInt();
    const bool cond = twtool::takeFlag(args, QStringLiteral("--cond-defines"));
    if (args.size() != 1)
        return usage();
    const QString text = twtool::readInput(args[0]);
    if (doBench)
        return bench(text, editLine);
    TFakeEditorText ed(text);
    TCodeExplorerModel m;
    m.SetObjectBodyEditor(&ed);
    m.SortMode = sort.toInt();
    m.RecogizeCondDefines = cond;
    m.FirstStart();
    if (!roundtrip) {
        printView(m.View());
        return 0;
    }
    QByteArray bytes;
    m.SaveToStream(bytes);
    TCodeExplorerModel back;
    try {
        back.LoadFromStream(&ed, bytes);
    } catch (const rtl::Exception& e) {
        twtool::err() << "twtool outline: " << e.message() << '\n';
        return 1;
    }
    twtool::out() << "bytes " << bytes.size() << '\n';
    printView(back.View());
    return 0;
}

int runMatchPair(const QStringList& args)
{
    if (args.size() != 3)
        return usage();
    TFakeEditorText ed(twtool::readInput(args[0]));
    ed.SetCaret({args[2].toInt(), args[1].toInt()});
    const TSynEditStructRange r = FindEnclosingBlock(ed);
    twtool::out() << "block " << (r.StructureType == stStructure ? "found" : "none") << " lines " << r.LinesFrom << '-'
                  << r.LinesTo << " from " << r.PosFrom << '-' << r.PosFromWordEnd << " to " << r.PosToWordStart
                  << '-' << r.PosTo << '\n';
    GotoMatchingPair(&ed);
    twtool::out() << "caret " << ed.Caret().Line << ' ' << ed.Caret().Column << '\n';
    return 0;
}

} // namespace

TW_COMMAND("outline", "code explorer outline of a PL/SQL text", runOutline);
TW_COMMAND("matchpair", "the matching block pair at a caret", runMatchPair);

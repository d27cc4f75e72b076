// twtool commands of the script text pipeline: preprocessor, command
// splitter, pre-filter and support test, format check, check-items files
// and comment merging.
#include "tools/twtool/twtool.h"
#include "analysis/CheckItems.h"
#include "analysis/CommentMerger.h"
#include "analysis/FormatChecker.h"
#include "analysis/PreFilter.h"
#include "analysis/Preprocessor.h"
#include "analysis/ScriptSplitter.h"
#include "platform/rtl/Exception.h"

#include <QElapsedTimer>

namespace {

rtl::StringList ReadLines(const QString& arg)
{
    rtl::StringList lines;
    QString text = twtool::readInput(arg);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    lines.setText(text);
    return lines;
}

void Print(const rtl::StringList& lines)
{
    for (int i = 0; i < lines.count(); ++i)
        twtool::out() << lines[i] << "\n";
}

const QStringList kModes = {"allow", "ignore", "prompt", "only"};

// twtool preprocess [--mode M] [--var NAME=VALUE]... [--numbers] [--list] FILE|-
int cmdPreprocess(const QStringList& argsIn)
{
    QStringList args = argsIn;
    const QString mode = twtool::takeOption(args, QStringLiteral("--mode"), QStringLiteral("ignore"));
    const bool numbers = twtool::takeFlag(args, QStringLiteral("--numbers"));
    const bool list = twtool::takeFlag(args, QStringLiteral("--list"));
    QStringList vars;
    for (QString v; !(v = twtool::takeOption(args, QStringLiteral("--var"))).isEmpty();)
        vars << v;
    if (args.size() != 1 || !kModes.contains(mode)) {
        twtool::err() << "usage: twtool preprocess [--mode allow|ignore|prompt|only] [--var NAME=VALUE]... "
                         "[--numbers] [--list] FILE|-\n";
        return 2;
    }
    const rtl::StringList lines = ReadLines(args.first());
    tw::TSourceLines src(true);
    for (int i = 0; i < lines.count(); ++i)
        src.AddLine(lines[i], i);
    tw::TPreprocessor pp;
    pp.setSubstVarInStrMode(static_cast<tw::TSubstVarInStrMode>(kModes.indexOf(mode)));
    for (const QString& v : std::as_const(vars)) {
        const int eq = int(v.indexOf(QLatin1Char('=')));
        pp.VarAddValue(eq < 0 ? v : v.left(eq), eq < 0 ? QString() : v.mid(eq + 1));
    }
    if (list) {
        pp.ListVariables(src);
        rtl::StringList table;
        pp.GetVarTable(table);
        Print(table);
    } else {
        pp.Preprocess(src);
        for (int i = 0; i < pp._buffer().count(); ++i) {
            if (numbers)
                twtool::out() << pp._buffer().Info(i)->LineNo() + 1 << ": ";
            twtool::out() << pp._buffer()[i] << "\n";
        }
    }
    if (pp.ErrorFlag()) {
        twtool::err() << "error at line " << pp.ErrorPos().y << ", column " << pp.ErrorPos().x << ": "
                      << pp.ErrorMessage() << "\n";
        return 1;
    }
    return 0;
}

// twtool split [--omit-create] [--all-sql] [--keep-semicolon] FILE|-
int cmdSplit(const QStringList& argsIn)
{
    QStringList args = argsIn;
    tw::TOracleScript script;
    script.OmitCreateAllowed = twtool::takeFlag(args, QStringLiteral("--omit-create"));
    script.AllSQLCommands = twtool::takeFlag(args, QStringLiteral("--all-sql"));
    script.RemoveSQLSemicolon = !twtool::takeFlag(args, QStringLiteral("--keep-semicolon"));
    if (args.size() != 1) {
        twtool::err() << "usage: twtool split [--omit-create] [--all-sql] [--keep-semicolon] FILE|-\n";
        return 2;
    }
    script.setLines(ReadLines(args.first()).toQStringList());
    static const char* names[] = {"SQL", "PLSQL", "NonSQL"};
    for (const tw::TOracleCommand& c : script.Commands()) {
        twtool::out() << names[c.CommandType] << " line " << c.ScriptLine + 1 << " pos " << c.ScriptPos << "\n";
        for (const QString& l : c.Text.split(QStringLiteral("\r\n")))
            twtool::out() << "  | " << l << "\n";
    }
    return 0;
}

// twtool prefilter [--remark CODE] [--no-format] [--restore] [--indent N] FILE|-
int cmdPrefilter(const QStringList& argsIn)
{
    QStringList args = argsIn;
    const QString remark = twtool::takeOption(args, QStringLiteral("--remark"), QStringLiteral("0123456789ABCDEF"));
    const bool noFormat = twtool::takeFlag(args, QStringLiteral("--no-format"));
    const bool restore = twtool::takeFlag(args, QStringLiteral("--restore"));
    const int indent = twtool::takeOption(args, QStringLiteral("--indent"), QStringLiteral("3")).toInt();
    if (args.size() != 1) {
        twtool::err() << "usage: twtool prefilter [--remark CODE] [--no-format] [--restore] [--indent N] FILE|-\n";
        return 2;
    }
    rtl::StringList lines = ReadLines(args.first());
    const bool parsable = tw::IsParsableScript(lines);
    const bool changed = tw::CommentOutUnsupportedStatements(lines, remark, !noFormat);
    if (changed && restore) {
        tw::TLinesCorrespondence map;
        tw::RestoreUnsupportedStatements(lines, remark, map, nullptr, indent);
    }
    Print(lines);
    twtool::err() << "changed " << (changed ? "yes" : "no") << ", supported code " << (parsable ? "yes" : "no")
                  << "\n";
    return 0;
}

// twtool parsable FILE|-: the support test and the words it read.
int cmdParsable(const QStringList& args)
{
    if (args.size() != 1) {
        twtool::err() << "usage: twtool parsable FILE|-\n";
        return 2;
    }
    const rtl::StringList lines = ReadLines(args.first());
    twtool::out() << (tw::IsParsableScript(lines) ? "true" : "false") << "\n"
                  << tw::ParsableScriptWords(lines.toQStringList()).join(QLatin1Char(' ')) << "\n";
    return 0;
}

// twtool formatcheck [--save FILE.afx] [--apply] SOURCE FORMATTED
int cmdFormatCheck(const QStringList& argsIn)
{
    QStringList args = argsIn;
    const QString save = twtool::takeOption(args, QStringLiteral("--save"));
    const bool apply = twtool::takeFlag(args, QStringLiteral("--apply"));
    if (args.size() != 2) {
        twtool::err() << "usage: twtool formatcheck [--save FILE.afx] [--apply] SOURCE FORMATTED\n";
        return 2;
    }
    const rtl::StringList source = ReadLines(args.at(0));
    const rtl::StringList formatted = ReadLines(args.at(1));
    tw::TFormatChecker checker;
    checker.SetSources(source, formatted, false);
    checker.SetCommentStorageMode(tw::csmOff);
    const bool same = checker.Check();
    for (int i = 0; i < checker.CheckResults.Count(); ++i) {
        tw::TCheckItem* it = checker.CheckResults.Item(i);
        QStringList cols;
        it->ToStrings(cols, false, i);
        twtool::out() << cols.join(QStringLiteral(" | ")) << " | token \"" << it->yyFmt.NotMatchingToken << "\""
                      << (it->Valid() ? "" : " invalid") << (it->AutofixedLabelTypo() ? " replaced" : "") << "\n";
    }
    QStringList map;
    for (int v : std::as_const(checker.LinesCorrespondence))
        map << QString::number(v);
    twtool::out() << "lines " << map.join(QLatin1Char(' ')) << "\n";
    try {
        if (!save.isEmpty())
            checker.CheckResults.SaveToXMLFile(save, formatted, true);
        if (apply) {
            // The fixes go to the source, found by their source positions.
            for (int i = 0; i < checker.CheckResults.Count(); ++i)
                checker.CheckResults.Item(i)->yyFmt.Pos = checker.CheckResults.Item(i)->yyNonFmt.Pos;
            rtl::StringList fixed = source;
            const bool all = checker.CheckResults.ApplyAutofixes(fixed);
            Print(fixed);
            if (!all)
                twtool::err() << "some fixes could not be applied\n";
        }
    } catch (const rtl::Exception& e) {
        twtool::err() << e.message() << "\n";
        return 1;
    }
    return same ? 0 : 3;
}

// twtool afx [--source FILE] [--apply FILE] FILE.afx: reads a check-items file.
int cmdAfx(const QStringList& argsIn)
{
    QStringList args = argsIn;
    const QString sourceArg = twtool::takeOption(args, QStringLiteral("--source"));
    const QString applyArg = twtool::takeOption(args, QStringLiteral("--apply"));
    if (args.size() != 1) {
        twtool::err() << "usage: twtool afx [--source FILE] [--apply FILE] FILE.afx\n";
        return 2;
    }
    tw::TCheckCollection col;
    if (!sourceArg.isEmpty())
        col.setSourceCode(ReadLines(sourceArg).toQStringList());
    try {
        if (!col.loadXMLFile(args.first())) {
            twtool::err() << "not loaded (" << col.XMLErrorCode() << "): "
                          << (col.XMLError().isEmpty() ? QStringLiteral("checksum differs") : col.XMLError()) << "\n";
            return 1;
        }
        twtool::out() << "valid " << (col.Valid() ? "yes" : "no") << ", outdated " << (col.Outdated() ? "yes" : "no")
                      << ", items " << col.Count() << "\n";
        for (int i = 0; i < col.Count(); ++i) {
            QStringList cols;
            col.Item(i)->ToStrings(cols, false, i);
            twtool::out() << cols.join(QStringLiteral(" | ")) << " | token \"" << col.Item(i)->yyFmt.NotMatchingToken
                          << "\"\n";
        }
        if (!applyArg.isEmpty()) {
            rtl::StringList text = ReadLines(applyArg);
            if (col.Outdated())
                col.ProcessOutdatedAutofixes(text);
            const bool all = col.ApplyAutofixes(text);
            Print(text);
            if (!all)
                twtool::err() << "some fixes could not be applied\n";
        }
    } catch (const rtl::Exception& e) {
        twtool::err() << e.message() << "\n";
        return 1;
    }
    return 0;
}

// twtool comments [--header TEXT] [--margin N] [--right] SOURCE FORMATTED: merges the comments.
int cmdComments(const QStringList& argsIn)
{
    QStringList args = argsIn;
    tw::TCommentMergerOptions opt;
    const QString header = twtool::takeOption(args, QStringLiteral("--header"), QStringLiteral("\x01"));
    if (header != QLatin1String("\x01")) {
        opt.TagLine = 1;
        opt.TagLineText = header;
    }
    opt.RightMargin = twtool::takeOption(args, QStringLiteral("--margin"), QStringLiteral("90")).toInt();
    opt.CommentsRightJustify = twtool::takeFlag(args, QStringLiteral("--right"));
    if (args.size() != 2) {
        twtool::err() << "usage: twtool comments [--header TEXT] [--margin N] [--right] SOURCE FORMATTED\n";
        return 2;
    }
    const rtl::StringList source = ReadLines(args.at(0));
    const rtl::StringList formattedLines = ReadLines(args.at(1));
    tw::TSourceLines formatted(true);
    for (int i = 0; i < formattedLines.count(); ++i)
        formatted.AddLine(formattedLines[i], i);
    tw::TFormatChecker checker;
    tw::TCommentMerger merger(nullptr, opt);
    checker.GetComments(source, formatted, merger.SourceTokens, false, QString());
    tw::TSourceLines merged(true);
    merger.Merge_v2(formatted, merged);
    Print(merged);
    return 0;
}

// twtool textpipe-bench FILE...: times splitting and the pre-filter over files.
int cmdTextpipeBench(const QStringList& args)
{
    if (args.isEmpty()) {
        twtool::err() << "usage: twtool textpipe-bench FILE...\n";
        return 2;
    }
    QList<rtl::StringList> texts;
    qint64 lines = 0;
    for (const QString& a : args) {
        texts.append(ReadLines(a));
        lines += texts.back().count();
    }
    QElapsedTimer t;
    t.start();
    qint64 commands = 0;
    for (const rtl::StringList& l : std::as_const(texts)) {
        tw::TOracleScript s;
        s.OmitCreateAllowed = true;
        s.setLines(l.toQStringList());
        commands += s.CommandCount();
    }
    const double split = t.nsecsElapsed() / 1e9;
    t.restart();
    for (const rtl::StringList& l : std::as_const(texts)) {
        rtl::StringList copy = l;
        tw::CommentOutUnsupportedStatements(copy, QStringLiteral("0123456789ABCDEF"), true);
        tw::IsParsableScript(copy);
    }
    const double filter = t.nsecsElapsed() / 1e9;
    twtool::out() << "files " << texts.size() << " lines " << lines << " commands " << commands << " split s "
                  << QString::number(split, 'f', 3) << " prefilter s " << QString::number(filter, 'f', 3) << "\n";
    return 0;
}

} // namespace

TW_COMMAND("preprocess", "[--mode M] [--var N=V]... [--numbers] [--list] FILE|-   the preprocessed script", cmdPreprocess);
TW_COMMAND("split", "[--omit-create] [--all-sql] [--keep-semicolon] FILE|-   the commands of a script", cmdSplit);
TW_COMMAND("prefilter", "[--remark R] [--no-format] [--restore] [--indent N] FILE|-   unsupported statements commented out", cmdPrefilter);
TW_COMMAND("parsable", "FILE|-   the support test of a script that failed to parse", cmdParsable);
TW_COMMAND("formatcheck", "[--save F.afx] [--apply] SOURCE FORMATTED   token differences as fixes", cmdFormatCheck);
TW_COMMAND("afx", "[--source F] [--apply F] FILE.afx   a check-items file", cmdAfx);
TW_COMMAND("comments", "[--header T] [--margin N] [--right] SOURCE FORMATTED   comments merged into formatted text", cmdComments);
TW_COMMAND("textpipe-bench", "FILE...   times the splitter and the pre-filter", cmdTextpipeBench);

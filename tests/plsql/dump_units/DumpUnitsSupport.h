#pragma once
// Parses a script and dumps one node of it on its own, under a profile the
// test sets, so a class is checked without the statements around it.
#include "plsql/dumpsupport/DumpTestSupport.h"
#include "plsql/format/FormatState.h"
#include "plsql/grammar/Oracle7Parser.h"
#include "plsql/tree/Analyser.h"
#include "plsql/tree/TreeBuild.h"
#include "plsql/tree/TreeState.h"
#include "plsql/tree/generated/Nodes.h"
#include "platform/rtl/StringList.h"
#include <QStringList>
#include <functional>
#include <memory>

namespace dumpunits {

class Analyser : public tw::TCustomSQLAnalyser {
public:
    tw::TCustomCodeReviewEngine* ReadCodeReviewEngine() override { return nullptr; }
    void PerformPostprocessing() override {}
};

template <class T>
T* findFirst(tw::TSTNode* n)
{
    return dumptest::FindFirst<T>(n);
}

// One parsed script with its profile current while it lives.
class Script {
public:
    explicit Script(const QString& text, std::function<void(tw::TOptionRec&)> setup = {})
    {
        options = tw::ProfileDefaultOptionRec();
        if (setup)
            setup(options);
        tree = tw::ParseScriptTree(analyser, text, false);
        scope = std::make_unique<tw::TParseTreeStateScope>(analyser.State());
        analyser.State().CurrentOptions = &options;
    }
    ~Script()
    {
        scope.reset();
        delete tree.root;
    }

    // The lines that the first node of class T writes as the main dump of a list.
    template <class T>
    QStringList dumpFirst(int ident = 0)
    {
        T* n = findFirst<T>(tree.root);
        if (!n)
            return {QStringLiteral("<no node>")};
        rtl::StringList out;
        tw::TContextRec ctx;
        ctx.gDst = &out;
        ctx.gIdent = ident;
        out.add(QString());
        n->Dump(out, ctx);
        QStringList lines;
        for (int i = 0; i < out.count(); ++i)
            lines << out[i];
        while (!lines.isEmpty() && lines.first().trimmed().isEmpty())
            lines.removeFirst();
        while (!lines.isEmpty() && lines.last().trimmed().isEmpty())
            lines.removeLast();
        return lines;
    }

    // The main dump of the whole tree with the analysis on; the formatted lines.
    QStringList dumpAll()
    {
        if (!tree.root)
            return {QStringLiteral("<no tree>")};
        analyser.State().AnalysisEnabled = true;
        rtl::StringList out;
        tw::TContextRec ctx;
        ctx.gDst = &out;
        tree.root->Dump(out, ctx);
        QStringList lines;
        for (int i = 0; i < out.count(); ++i)
            lines << out[i];
        return lines;
    }

    Analyser analyser;
    tw::TOptionRec options;
    tw::TTreeParse tree;
    std::unique_ptr<tw::TParseTreeStateScope> scope;
};

inline void lowerKeywords(tw::TOptionRec& o) { o.KeywordCase = 2; }

} // namespace dumpunits

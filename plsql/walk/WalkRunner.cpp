#include "plsql/walk/WalkRunner.h"
#include "plsql/format/FormatState.h"
#include "plsql/grammar/Oracle7Parser.h"
#include "plsql/tree/Analyser.h"
#include "plsql/tree/FlowchartInfo.h"
#include "plsql/tree/TreeBuild.h"
#include "plsql/tree/generated/Nodes.h"
#include "plsql/walk/XmlForm.h"

#include <libxml/tree.h>

namespace tw {

class TWalkAnalyser : public TCustomSQLAnalyser {
public:
    TCustomCodeReviewEngine* Engine = nullptr;
    TCustomCodeReviewEngine* ReadCodeReviewEngine() override { return Engine; }
    void PerformPostprocessing() override {}
};

TWalkRun::TWalkRun() = default;

TWalkRun::~TWalkRun()
{
    if (FRoot) {
        TParseTreeStateScope scope(FAnalyser->State());
        delete FRoot;
    }
    if (FEmptyDoc)
        xmlFreeDoc(FEmptyDoc);
}

QString TWalkRun::FormattedText() const
{
    QString s;
    for (int i = 0; i < Output.count(); ++i)
        s += Output[i] + u'\n';
    return s;
}

_xmlDoc* TWalkRun::XmlDoc() const
{
    return FRoot && FRoot->XMLDoc() ? FRoot->XMLDoc() : FEmptyDoc;
}

QString TWalkRun::XmlText() const
{
    return XMLDocumentText(XmlDoc());
}

std::unique_ptr<TWalkRun> RunWalk(const QString& AText, const TWalkOptions& AOptions)
{
    auto run = std::make_unique<TWalkRun>();
    run->FAnalyser = std::make_unique<TWalkAnalyser>();
    TWalkAnalyser& analyser = *run->FAnalyser;
    analyser.Engine = AOptions.ReviewEngine;
    analyser.FAnalysisDatabase = AOptions.AnalysisDatabase;
    analyser.setWalkStatistics(AOptions.Statistics);
    analyser.setWalkDatabase(AOptions.WalkDatabase);
    run->FOptions = AOptions.Options;

    TParseTreeState& st = analyser.State();
    TParseTreeStateScope stateScope(st);
    st.CurrentOptions = &run->FOptions;
    st.AnalysisEnabled = AOptions.AnalysisEnabled;
    st.InstrumentedCodeMode = AOptions.InstrumentedCodeMode;
    st.ScriptName = AOptions.ScriptName;

    TTreeParse parsed;
    try {
        parsed = ParseScriptTree(analyser, AText, false, AOptions.Pseudocode || AOptions.RecognizePseudocode);
    } catch (const std::exception& e) {
        run->Error = QStringLiteral("parse failed: ") + QString::fromUtf8(e.what());
        return run;
    }
    run->ParseResult = parsed.result;
    run->FRoot = parsed.root;
    const TErrorList& errors = *analyser.SQLParser()->yyErrorList;
    for (int i = 0; i < errors.count(); ++i)
        if (const TErrorDescr* d = errors.Entry(i))
            run->SyntaxErrors << QStringLiteral("line %1, column %2: %3").arg(d->LineNo()).arg(d->ColNo()).arg(d->ErrMsg());
    if (!run->SyntaxErrors.isEmpty() || parsed.result != 0) {
        run->Error = run->SyntaxErrors.isEmpty() ? QStringLiteral("the text does not parse")
                                                 : QStringLiteral("syntax error: ") + run->SyntaxErrors.first();
        return run;
    }
    if (st.TreeIncomplete) {
        run->Error = QStringLiteral("the tree is incomplete: ") + st.FactoryFailures.join(QStringLiteral("; "));
        return run;
    }
    if (!run->FRoot) {
        // Nothing to walk: the form of an empty script.
        run->FEmptyDoc = NewXMLDocument(QStringLiteral("code"));
        return run;
    }
    Tcompilation* root = run->FRoot;
    root->groupobject_name_override = AOptions.GroupObjectName;
    root->groupobject_type_override = AOptions.GroupObjectType;
    if (AOptions.MakeFlowchartBuilder)
        root->FFlowchartDotGenerator.reset(AOptions.MakeFlowchartBuilder());

    TXMLFormatterServices services(AOptions.Services);
    TFormatterServicesScope servicesScope(services);
    TStructureViewScope structureScope(AOptions.StructureView ? AOptions.StructureView : &run->Structure);
    TContextRec ctx;
    ctx.gDst = &run->Output;
    try {
        // The root's Dump makes the document too; made here first, a walk that
        // stops early still leaves the form of what it reached.
        root->XMLCreateDoc();
        if (AOptions.BeforeDump)
            AOptions.BeforeDump(root);
        root->Dump(run->Output, ctx);
    } catch (const rtl::Exception& e) {
        run->Error = e.message();
    } catch (const std::exception& e) {
        run->Error = QString::fromUtf8(e.what());
    }
    st.EstimationDepth = 0;
    if (run->Error.isEmpty() && AOptions.Pseudocode) {
        TContextRec psCtx;
        psCtx.gDst = &run->Pseudocode;
        try {
            root->SC_Dump(run->Pseudocode, psCtx);
        } catch (const rtl::Exception& e) {
            run->PseudocodeError = e.message();
        } catch (const std::exception& e) {
            run->PseudocodeError = QString::fromUtf8(e.what());
        }
    }
    return run;
}

} // namespace tw

#include "analysis/InstrumentedCodeGeneration.h"
#include "analysis/InstrumentedCode.h"
#include "analysis/ScriptAnalyzer.h"

namespace tw {

namespace {
QString failure(const TScriptAnalyzer& a)
{
    if (!a.LastError().isEmpty())
        return a.LastError();
    const QStringList e = a.SyntaxErrors();
    return e.isEmpty() ? QStringLiteral("the script was not analysed") : e.first();
}
} // namespace

TInstrumentedCodeResult GenerateInstrumentedCode(const rtl::StringList& ASource, bool AInsertDefine,
                                                 bool APreprocessorActive)
{
    // The registry is process-wide.
    std::lock_guard<std::recursive_mutex> lock(AnalysisLock());
    TInstrumentedCodeResult r;
    TScriptAnalyzer a;
    a.AnalysisEnabled = false;
    a.FormattingEnabled = true;
    a.PreprocessorActive = APreprocessorActive;
    a.InsertInstrumentedCodeDebugStmts = true;
    a.UnsupportedStatementsCheckActive = true;
    if (!a.SyntaxCheck(ASource) || !a.AnalyzeCode(ASource)) {
        r.Error = failure(a);
        return r;
    }
    StripInstrMarkers(a.Output(), 1);
    if (AInsertDefine)
        r.Lines.add(QStringLiteral("{$DEFINE DEBUG}"));
    for (int i = 0; i < a.Output().count(); ++i)
        r.Lines.add(a.Output()[i]);
    r.Ok = true;
    return r;
}

bool RegisterAllTraces(const rtl::StringList& ASource, QString* AError)
{
    std::lock_guard<std::recursive_mutex> lock(AnalysisLock());
    TInstrCodeTraceSubprograms& reg = TInstrCodeTraceSubprograms::Instance();
    reg.Clear();
    TScriptAnalyzer a;
    a.AnalysisEnabled = true;
    a.FormattingEnabled = true;
    a.UnsupportedStatementsCheckActive = true;
    if (!a.AnalyzeCode(ASource)) {
        if (AError)
            *AError = failure(a);
        return false;
    }
    for (TInstrCodeSubprogramData* d : reg.Items()) {
        d->FTraceEntry = d->FTraceInputParameters = d->FTraceDML = d->FTraceProcedureCalls = d->FTraceExitPoints =
            true;
        // Entries must not keep the statistics of an analysis that is gone.
        d->Data = nullptr;
        for (const QString& v : d->VariableNames())
            d->SetVariableTraceEnabled(v, true);
    }
    return true;
}

} // namespace tw

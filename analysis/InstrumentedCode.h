#pragma once
// Instrumented code: the tracing lines the walk writes into the output (as
// marked comments), the pass that turns the marked lines into code, and the
// storage of the traceable subprograms of a script (table InstrCode).
#include "plsql/walk/DmlBase.h"
#include "plsql/walk/RegistrationsInstrumentation.h"
#include "platform/rtl/StringList.h"

#include <QList>
#include <QString>

namespace tw {

class TAnalysisDatabase;
class TOwnerStringList;
struct TContextRec;

// Every generated line starts, after its indentation, with "--" and this marker.
inline const QString kInstrMarker = QStringLiteral("%@dG&4Jw#^");

void AddInstrIfdefDebugLine(rtl::StringList& Dst, const TContextRec& Ctx);
void AddInstrEndifLine(rtl::StringList& Dst, const TContextRec& Ctx);
void AddInstrShowParamLine(rtl::StringList& Dst, const TContextRec& Ctx, const QString& AName, const QString& AValue);
void AddInstrShowValueLine(rtl::StringList& Dst, const TContextRec& Ctx, const QString& AText1, const QString& AText2,
                           const QString& ACaption);
// AValue and AExtra may be empty (left out). Apostrophes in AText and AExtra are doubled.
void AddInstrTraceCall(rtl::StringList& Dst, const TContextRec& Ctx, const QString& AProc, const QString& AText,
                       const QString& AValue, const QString& AExtra, bool AWrap);
void AddInstrTraceCall(rtl::StringList& Dst, int AIndent, const QString& AProc, const QString& AText,
                       const QString& AValue, const QString& AExtra, bool AWrap);

// Activates the marked lines; runs of blank lines longer than AMaxBlankLines are cut.
void StripInstrMarkers(TOwnerStringList& ALines, int AMaxBlankLines);
void StripInstrMarkers(rtl::StringList& ALines, int AMaxBlankLines);

// The DML statements' tracing lines, indented like the statement they wrap.
class TInstrumentedCodeTraceSink : public TDMLTraceSink {
public:
    bool TraceDML(TSTNode* ANode) override;
    void AddInstrIfdefDebugLine(rtl::StringList& ADst) override;
    void AddInstrTraceCall(rtl::StringList& ADst, const QString& AKind, const QString& AMessage) override;
    void AddInstrShowValueLine(rtl::StringList& ADst, const QString& ACaption, const QString& AName,
                               const QString& AValue) override;
    void AddInstrEndifLine(rtl::StringList& ADst) override;

private:
    int indent(const rtl::StringList& ADst);
    int FIndent = -1;  // of the trace being written
    bool FPendingIfdef = false;
    QList<int> FBeforeIndents;  // of the statements whose AFTER trace is still to come
};

// The traceable subprograms of a script and their storage; no tree here.
class TInstrCodeTraceSubprogramsUI {
public:
    TAnalysisDatabase* AnalysisDatabase = nullptr;          // not owned
    TInstrCodeTraceSubprograms* Subprograms = nullptr;      // not owned
    void UpdateLineNumbers(bool AFormattingDone);
    void SaveToDB(int ACodeID);
    void LoadFromDB(int ACodeID);
};

// Saves the trace data of each analysed script.
class TInstrCodeCollector {
public:
    TAnalysisDatabase* AnalysisDatabase = nullptr;
    int CodeId = 0;
    void Initialize() { TInstrCodeTraceSubprograms::Instance().Clear(); }
    void Finalize() { TInstrCodeTraceSubprograms::Instance().Clear(); }
    void SaveToDB(bool AFormattingPerformed);
};

} // namespace tw

#pragma once
// What the DML statement base hands to instrumented code: the trace lines
// around a statement. The instrumentation of the analysis installs the sink.
#include "platform/rtl/StringList.h"
#include <QString>

namespace tw {

class TSTNode;

class TDMLTraceSink {
public:
    virtual ~TDMLTraceSink() = default;
    // The current subprogram's trace settings ask for DML traces.
    virtual bool TraceDML(TSTNode* ANode) = 0;
    virtual void AddInstrIfdefDebugLine(rtl::StringList& ADst) = 0;
    virtual void AddInstrTraceCall(rtl::StringList& ADst, const QString& AKind, const QString& AMessage) = 0;
    virtual void AddInstrShowValueLine(rtl::StringList& ADst, const QString& ACaption, const QString& AName,
                                       const QString& AValue) = 0;
    virtual void AddInstrEndifLine(rtl::StringList& ADst) = 0;
};

// The sink of this thread's walk; nil without one.
TDMLTraceSink* DMLTraceSink();

class TDMLTraceScope {
public:
    explicit TDMLTraceScope(TDMLTraceSink* ASink);
    ~TDMLTraceScope();
    TDMLTraceScope(const TDMLTraceScope&) = delete;
    TDMLTraceScope& operator=(const TDMLTraceScope&) = delete;

private:
    TDMLTraceSink* FPrevious;
};

// "BEFORE INSERT STATEMENT; Datasets: DEPT,EMP": the element name of the
// statement upper-cased with blanks for "_"; no dataset part when there are none.
QString DMLTraceMessage(bool ABefore, const QString& AElementName, const QString& ADatasets);

} // namespace tw

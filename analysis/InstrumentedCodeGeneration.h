#pragma once
// Instrumented code of a script: an analysis with the tracing statements on,
// the marked lines activated, and "{$DEFINE DEBUG}" in front when asked. The
// registry must hold the subprograms with their trace flags (a normal analysis
// of the script fills it; the user's choices or a profile set the flags).
#include "platform/rtl/StringList.h"

#include <QString>

namespace tw {

struct TInstrumentedCodeResult {
    bool Ok = false;
    QString Error;          // what stopped the analysis
    rtl::StringList Lines;  // the instrumented text
};

TInstrumentedCodeResult GenerateInstrumentedCode(const rtl::StringList& ASource, bool AInsertDefine,
                                                 bool APreprocessorActive);

// Registers the script's subprograms by a normal analysis and switches every
// trace on (tools and tests; the program takes the user's choices instead).
bool RegisterAllTraces(const rtl::StringList& ASource, QString* AError = nullptr);

} // namespace tw

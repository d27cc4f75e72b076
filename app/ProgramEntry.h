#pragma once
// The main program's entry: the start of the application object, the
// session line, the start-up steps in their fixed order, the message loop
// and the shutdown mark. The user interface registers what each step
// creates (the forms); a headless start runs the steps with nothing to
// create and no message loop.
#include <QString>
#include <QStringList>

#include <functional>

namespace tw {

// The step codes of the entry in their order.
const QStringList& ProgramEntryStepCodes(); // "shi" ... "pacr", "arn"

struct TProgramEntryHooks {
    // Per step code (except "arn"): what the step creates.
    std::function<void(const QString& stepCode)> createStep;
    // The message loop ("arn"); its result is the exit code. Unset: 0.
    std::function<int()> runMessageLoop;
    // The command-line mode, before the main form ("mf") is created: true
    // ends the program at once with exitStatus; false starts normally and a
    // non-zero exitStatus is returned when the loop ends.
    std::function<bool(int& exitStatus)> commandLine;
};

// Runs the whole entry and returns the program's exit code: 1 when the start
// was refused (the reason on standard error as well) or a step raised.
int RunProgramEntry(const TProgramEntryHooks& hooks = {});

} // namespace tw

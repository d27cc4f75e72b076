#pragma once
// What the project database asks of the application: the run log, the
// warning box, the fast-access preference, the product number and the folder
// of the template database. The application installs its own at start-up;
// until then a headless default answers (log to stderr, safe answers).
#include <QString>
#include <functional>

namespace tw {

struct TProjectDBServices {
    // One information entry of the debug log (a plain text, not a format).
    std::function<void(const QString& text)> LogInfo;
    // A warning box with an OK button (the busy warning).
    std::function<void(const QString& text)> Warning;
    // A warning with Retry and Cancel; true for Retry (the free-space check).
    std::function<bool(const QString& text)> AskRetry;
    // Lets the user interface breathe while a long task runs on another thread.
    std::function<void()> ProcessMessages;
    // The preference "Fast access to internal database (not safe on power loss!)".
    std::function<bool()> FastDBAccess;
    // The running product's number (1 in this program).
    std::function<int()> ProductId;
    // The folder that holds "trnw.db", with a trailing "/".
    std::function<QString()> ProgramFolder;
};

// The process-wide services; never empty members (defaults fill the gaps).
const TProjectDBServices& ProjectDBServices();
// Installs the application's services; members left empty keep the default.
void SetProjectDBServices(const TProjectDBServices& services);
// The headless defaults (also what SetProjectDBServices falls back to).
TProjectDBServices DefaultProjectDBServices();

} // namespace tw

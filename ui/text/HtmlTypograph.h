#pragma once
// Keeps the last two words of every paragraph, heading, list item and line of
// an HTML caption together, so a renderer never leaves one word alone on the
// last line of a block.
#include <QString>

namespace tw::ui {

class THTMLTypograph {
public:
    THTMLTypograph() = default;
    THTMLTypograph(const THTMLTypograph&) = delete;
    THTMLTypograph& operator=(const THTMLTypograph&) = delete;

    // The text with the typography applied, or AHTML unchanged. Never throws.
    QString Process(const QString& AHTML);

    // The cached pair can be switched off (measuring the pass itself).
    void setCacheEnabled(bool on) { FCacheEnabled = on; }
    // How many documents this typograph has built (a cache hit builds none).
    int documentsBuilt() const { return FDocumentsBuilt; }

    // True when the text holds one of the block tags the pass works on.
    static bool HasBlockTag(const QString& AHTML);

    // Process-wide failure state: once a pass failed, every later call in the
    // process returns its input unchanged.
    static bool TypographFailed();
    static QString TypographErrorLog();
    // The start-up log line, or empty when no pass failed.
    static QString InitializationFailureMessage();
    // For tests: make the next document load fail, or clear the failure state.
    static void FailNextLoadForTest();
    static void ResetFailureForTest();

private:
    QString FCachedSourceHTML;
    QString FCachedResult;
    bool FHasCache = false;
    bool FCacheEnabled = true;
    int FDocumentsBuilt = 0;
};

} // namespace tw::ui

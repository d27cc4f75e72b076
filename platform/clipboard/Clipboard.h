#pragma once
// The system clipboard as the engine sees it. The engine links QtCore only,
// so the clipboard itself is a backend that the program installs at start-up
// (the graphical one in app/gui reaches QtGui's clipboard when a display
// exists). Without a backend every use fails with EClipboardUnavailable.
#include "platform/rtl/Exception.h"

#include <QString>

#include <memory>

namespace tw {

RTL_DECLARE_EXCEPTION(EClipboardUnavailable, rtl::Exception);

class IClipboardBackend {
public:
    virtual ~IClipboardBackend() = default;
    // Throws EClipboardUnavailable (or another error) when the text cannot be set.
    virtual void SetText(const QString& text) = 0;
    virtual QString Text() const = 0;
};

// Replaces the installed backend (nullptr: none).
void InstallClipboardBackend(std::shared_ptr<IClipboardBackend> backend);
std::shared_ptr<IClipboardBackend> ClipboardBackend();

// The text of EClipboardUnavailable without a backend.
QString NoClipboardText();

// Clears the clipboard and puts the text on it; throws EClipboardUnavailable
// without a clipboard.
void CopyTextToClipboard(const QString& text);
// The same; false instead of any error.
bool PutTextOnClipboard(const QString& text);
// The clipboard's text; throws EClipboardUnavailable without a clipboard.
QString ClipboardText();

} // namespace tw

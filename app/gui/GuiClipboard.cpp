#include "app/gui/GuiClipboard.h"

#include "platform/clipboard/Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace tw {

namespace {

class GuiClipboard : public IClipboardBackend {
public:
    void SetText(const QString& text) override
    {
        QClipboard* c = clipboard();
        c->clear();
        c->setText(text);
    }
    QString Text() const override { return clipboard()->text(); }

private:
    static QClipboard* clipboard()
    {
        // Only a GUI application owns a clipboard; a core one has no display.
        if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
            throw EClipboardUnavailable(NoClipboardText());
        QClipboard* c = QGuiApplication::clipboard();
        if (!c)
            throw EClipboardUnavailable(NoClipboardText());
        return c;
    }
};

} // namespace

void InstallGuiClipboard() { InstallClipboardBackend(std::make_shared<GuiClipboard>()); }

bool DisplayAvailable()
{
    return !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

} // namespace tw

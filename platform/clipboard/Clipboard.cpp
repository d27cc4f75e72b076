#include "platform/clipboard/Clipboard.h"

#include <QMutex>

namespace tw {

namespace {
QMutex g_lock;
std::shared_ptr<IClipboardBackend> g_backend;

std::shared_ptr<IClipboardBackend> required()
{
    std::shared_ptr<IClipboardBackend> b = ClipboardBackend();
    if (!b)
        throw EClipboardUnavailable(NoClipboardText());
    return b;
}
} // namespace

void InstallClipboardBackend(std::shared_ptr<IClipboardBackend> backend)
{
    QMutexLocker lock(&g_lock);
    g_backend = std::move(backend);
}

std::shared_ptr<IClipboardBackend> ClipboardBackend()
{
    QMutexLocker lock(&g_lock);
    return g_backend;
}

QString NoClipboardText()
{
    return QStringLiteral("The clipboard is not available: the program runs without a display");
}

void CopyTextToClipboard(const QString& text) { required()->SetText(text); }

bool PutTextOnClipboard(const QString& text)
{
    try {
        CopyTextToClipboard(text);
        return true;
    } catch (...) {
        return false;
    }
}

QString ClipboardText() { return required()->Text(); }

} // namespace tw

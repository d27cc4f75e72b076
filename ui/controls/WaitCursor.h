#pragma once
// The hourglass while a scope object is referenced. Kept on the application's
// override-cursor stack, so nested cursors end with the one shown before the first.
#include <memory>

namespace tw::ui {

class TWaitCursor {
public:
    TWaitCursor();
    ~TWaitCursor();
    TWaitCursor(const TWaitCursor&) = delete;
    TWaitCursor& operator=(const TWaitCursor&) = delete;
};

using IWaitCursor = std::shared_ptr<TWaitCursor>;
inline IWaitCursor WaitCursor() { return std::make_shared<TWaitCursor>(); }

} // namespace tw::ui

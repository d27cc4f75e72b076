#pragma once
// What a worker thread hands the main thread through Qt's event queue. The
// queue orders the post before the delivery under Qt's own lock, which the
// thread sanitizer cannot see in the uninstrumented Qt library; these two
// calls state that order to it, at the two ends. Nothing outside such a
// build.
#include <QEvent>
#include <QObject>
#if defined(__SANITIZE_THREAD__)
#include <sanitizer/tsan_interface.h>
#endif

namespace tw {

// The worker, right before it posts what it built.
inline void HandOffPosted(const void* AChannel)
{
#if defined(__SANITIZE_THREAD__)
    __tsan_release(const_cast<void*>(AChannel));
#else
    (void)AChannel;
#endif
}

// The main thread, before it reads what was posted on the channel.
inline void HandOffReceived(const void* AChannel)
{
#if defined(__SANITIZE_THREAD__)
    __tsan_acquire(const_cast<void*>(AChannel));
#else
    (void)AChannel;
#endif
}

// Runs the posted events of one type, each through its own Run(), on the
// thread the receiver lives in.
template <class TEvent, QEvent::Type AType>
class THandOffReceiver : public QObject {
public:
    using QObject::QObject;
    bool event(QEvent* e) override
    {
        HandOffReceived(this);
        if (e->type() != AType)
            return QObject::event(e);
        static_cast<TEvent*>(e)->Run();
        return true;
    }
};

} // namespace tw

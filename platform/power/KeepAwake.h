#pragma once
// Keeps the machine from sleeping while a long run goes on: a logind
// "sleep:idle" inhibitor lock when a system bus answers, else nothing.
#include <QString>

namespace tw {

class TKeepAwake {
public:
    TKeepAwake() = default;
    ~TKeepAwake() { Release(); }
    TKeepAwake(const TKeepAwake&) = delete;
    TKeepAwake& operator=(const TKeepAwake&) = delete;

    // True when a lock is held (false without a system bus or logind).
    bool Acquire(const QString& AWhy);
    void Release();
    bool Held() const { return FFd >= 0; }

private:
    int FFd = -1;
};

} // namespace tw

#include "plsql/tree/NodeSupport.h"

#include <QHash>
#include <atomic>
#include <mutex>
#include <stdexcept>

namespace tw {

namespace {

// Single ASCII characters are their own numbers; longer texts (a grammar word
// as written, "=>" ...) are numbered from 128 as they first come. Slots are
// written once and never freed, so readers need no lock.
constexpr int kSingles = 128;
constexpr int kSlots = 65536;

struct TSingles {
    QString Text[kSingles];
    TSingles()
    {
        for (int c = 1; c < kSingles; ++c)
            Text[c] = QString(QChar(char16_t(c)));
    }
};

const TSingles& Singles()
{
    static const TSingles s;
    return s;
}

std::atomic<const QString*> gSlots[kSlots];
std::mutex gMutex;
int gNext = kSingles;

} // namespace

uint16_t LitField::LitTextId(const QString& s)
{
    if (s.isEmpty())
        return 0;
    if (s.size() == 1 && s.at(0).unicode() < kSingles)
        return s.at(0).unicode();
    std::lock_guard lock(gMutex);
    static QHash<QString, uint16_t> ids;
    if (auto it = ids.constFind(s); it != ids.constEnd())
        return it.value();
    if (gNext >= kSlots)
        throw std::length_error("too many distinct punctuation texts in parse trees");
    const auto id = uint16_t(gNext++);
    gSlots[id].store(new QString(s), std::memory_order_release);
    ids.insert(s, id);
    return id;
}

const QString& LitField::LitText(uint16_t id)
{
    static const QString empty;
    if (id == 0)
        return empty;
    if (id < kSingles)
        return Singles().Text[id];
    const QString* t = gSlots[id].load(std::memory_order_acquire);
    return t ? *t : empty;
}

} // namespace tw

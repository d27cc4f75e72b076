#include "ui/dialogs/ProgressCore.h"

#include "common/FormatRoutines.h"
#include "common/LangText.h"

#include <QElapsedTimer>

namespace tw::ui {

namespace {
TickSource& tickSource()
{
    static TickSource source;
    return source;
}
} // namespace

void SetProgressTickSource(TickSource source) { tickSource() = std::move(source); }

quint32 ProgressTicks()
{
    if (tickSource())
        return tickSource()();
    static QElapsedTimer clock = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    // Never 0, so that the first refresh after creation counts as late.
    return static_cast<quint32>(clock.elapsed()) + 1000;
}

bool TProgressThrottle::refreshBar(quint32 now)
{
    if (quint32(now - lastUpdate) > 50 || curPos == barMax) {
        lastUpdate = now;
        return true;
    }
    return false;
}

TProgressThrottle::LabelAction TProgressThrottle::labelChange(const QString& text, QString& current, quint32 now)
{
    if (text == current)
        return LabelAction::Unchanged;
    current = text;
    if (quint32(now - lastUpdate) > 100) {
        lastUpdate = now;
        return LabelAction::Refresh;
    }
    return LabelAction::TextOnly;
}

QString ElapsedTimeText(int seconds)
{
    const QString units = FormatSecondsWithUnits(seconds, {QStringLiteral("s"), QStringLiteral("m"), QStringLiteral("h")});
    return PickLangTextFmt(QStringLiteral("Elapsed time: %s/Прошедшее время: %s/"), {units});
}

} // namespace tw::ui

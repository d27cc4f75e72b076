#pragma once
// The display-free side of the progress windows: the tick source, the refresh
// throttle of the open-project progress window and the elapsed-time line.
#include <QString>
#include <QtGlobal>
#include <functional>

namespace tw::ui {

// Milliseconds of a steady clock; tests install their own.
using TickSource = std::function<quint32()>;
void SetProgressTickSource(TickSource source); // empty: the steady clock
quint32 ProgressTicks();

// When the bar of the open-project progress window shows the position kept
// by the window: at most every 50 ms, and always at the maximum.
class TProgressThrottle {
public:
    int curPos = 0;
    quint32 lastUpdate = 0;
    int barMax = 100;

    // The bar refresh after Step and a new position: true when the bar
    // shows curPos now (lastUpdate is then the tick count).
    bool refreshBar(quint32 now);
    enum class LabelAction { Unchanged, TextOnly, Refresh };
    // A label text change: Unchanged for the same text; Refresh when more
    // than 100 ms passed since the last refresh (lastUpdate moves), else TextOnly.
    LabelAction labelChange(const QString& text, QString& current, quint32 now);
};

// "Elapsed time: 1m 5s" (language-selected) for the whole seconds.
QString ElapsedTimeText(int seconds);

} // namespace tw::ui

#pragma once
// A multi-line hint shown near the cursor after a delay, hidden again after
// the hint pause; the page control shows its tab and button hints through
// the one GlobalHintWindow.
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace tw::ui {

class TQkHintWindow : public QWidget {
public:
    using TGetHint = std::function<QString()>;
    explicit TQkHintWindow(QWidget* parent = nullptr);

    void ShowHint(const QString& AHint);
    void ShowHintAfterDelay(const QString& AHint, int ADelay);
    void ShowHintAfterDelay(TGetHint AGetHint, int ADelay);
    // Hides at once (what moving the mouse away does).
    void ReleaseHandle();

    QStringList Lines() const { return FHints; }
    bool Waiting() const { return FShowTimer.isActive(); }
    int ShowCount() const { return FShowCount; }
    // The hint pause of the application.
    int HideTimeout = 2500;

    // The short hint cut into lines by the separators "&#13;", CR LF, LF CR, CR, LF.
    static QStringList SplitLines(const QString& hint);
    // Where a window of this size opens for a cursor inside a work area.
    static QPoint Placement(const QPoint& cursor, const QSize& size, const QRect& workArea);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QStringList FHints;
    QTimer FHintTimer;
    QTimer FShowTimer;
    QString SaveHint;
    TGetHint FGetHint;
    int FShowCount = 0;
};

TQkHintWindow& GlobalHintWindow();

} // namespace tw::ui

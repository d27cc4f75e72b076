#include "ui/controls/QkHintWindow.h"

#include <QCursor>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

#include <algorithm>

namespace tw::ui {

TQkHintWindow::TQkHintWindow(QWidget* parent) : QWidget(parent, Qt::ToolTip | Qt::FramelessWindowHint)
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    FHintTimer.setSingleShot(true);
    FShowTimer.setSingleShot(true);
    QObject::connect(&FHintTimer, &QTimer::timeout, this, [this] {
        FShowTimer.stop();
        ReleaseHandle();
    });
    QObject::connect(&FShowTimer, &QTimer::timeout, this, [this] {
        if (FGetHint)
            SaveHint = FGetHint();
        ShowHint(SaveHint);
    });
}

QStringList TQkHintWindow::SplitLines(const QString& hint)
{
    QString rest = hint.section(QLatin1Char('|'), 0, 0).trimmed();
    static const QString seps[] = {QStringLiteral("&#13;"), QStringLiteral("\r\n"), QStringLiteral("\n\r"),
                                   QStringLiteral("\r"), QStringLiteral("\n")};
    QStringList lines;
    for (;;) {
        int at = -1, len = 0;
        // The first kind found anywhere wins, even when another stands earlier.
        for (const QString& s : seps) {
            at = rest.indexOf(s);
            if (at >= 0) {
                len = int(s.size());
                break;
            }
        }
        if (at < 0) {
            lines << rest;
            break;
        }
        lines << rest.left(at);
        rest = rest.mid(at + len);
    }
    return lines;
}

QPoint TQkHintWindow::Placement(const QPoint& cursor, const QSize& size, const QRect& work)
{
    int x = cursor.x(), y = cursor.y() + 25;
    if (x + size.width() > work.right() + 1)
        x = cursor.x() - size.width() - 10;
    if (y + size.height() > work.bottom() + 1)
        y = y - size.height() - 35;
    x = std::max(x, work.left() + 1);
    y = std::max(y, work.top() + 1);
    return QPoint(x, y);
}

void TQkHintWindow::ShowHint(const QString& AHint)
{
    FShowTimer.stop();
    if (AHint.isEmpty())
        return;
    FHints = SplitLines(AHint);
    const QFontMetrics fm(font());
    int w = 0, h = 5;
    for (const QString& l : FHints) {
        w = std::max(w, fm.horizontalAdvance(l));
        h += fm.height() + 1;
    }
    w += 6;
    const QPoint cursor = QCursor::pos();
    QScreen* screen = QGuiApplication::screenAt(cursor);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    const QRect work = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    setWindowTitle(AHint);
    setGeometry(QRect(Placement(cursor, QSize(w, h), work), QSize(w, h)));
    ++FShowCount;
    show();
    update();
    FHintTimer.start(HideTimeout);
}

void TQkHintWindow::ShowHintAfterDelay(const QString& AHint, int ADelay)
{
    SaveHint = AHint;
    FShowTimer.start(ADelay);
}

void TQkHintWindow::ShowHintAfterDelay(TGetHint AGetHint, int ADelay)
{
    FGetHint = std::move(AGetHint);
    FShowTimer.start(ADelay);
}

void TQkHintWindow::ReleaseHandle()
{
    FHintTimer.stop();
    hide();
}

void TQkHintWindow::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::ToolTipBase));
    p.setPen(palette().color(QPalette::ToolTipText));
    const QFontMetrics fm(font());
    int y = 2;
    const int step = (FHints.isEmpty() ? fm.height() : fm.height()) + 1;
    for (const QString& l : FHints) {
        // No prefix processing: an ampersand stays as it is.
        p.drawText(QPoint(2, y + fm.ascent()), l);
        y += step;
    }
}

TQkHintWindow& GlobalHintWindow()
{
    static TQkHintWindow* w = new TQkHintWindow();
    return *w;
}

} // namespace tw::ui

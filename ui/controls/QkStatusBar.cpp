#include "ui/controls/QkStatusBar.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QStyleOption>

#include <cstdlib>

namespace tw::ui {

TQkStatusBar::TQkStatusBar(QWidget* parent) : QWidget(parent)
{
    setFixedHeight(QFontMetrics(font()).height() + 6);
}

int TQkStatusBar::AddPanel(const QString& text, int width)
{
    if (FPanels.size() >= size_t(kMaxPanels))
        return -1;
    FPanels.push_back({text, width});
    const int i = int(FPanels.size()) - 1;
    if (width < 0)
        AutoSizePanels[size_t(i)] = true;
    UpdatePanel(i);
    UpdateAutoSizeParts();
    return i;
}

void TQkStatusBar::setPanelText(int i, const QString& text)
{
    FPanels.at(size_t(i)).Text = text;
    UpdatePanel(i);
    UpdateAutoSizeParts();
}

void TQkStatusBar::setPanelWidth(int i, int width)
{
    FPanels.at(size_t(i)).Width = width;
    UpdatePanel(i);
    UpdateAutoSizeParts();
}

void TQkStatusBar::ClearPanels()
{
    FPanels.clear();
    UpdateAutoSizeParts();
}

int TQkStatusBar::layoutWidth(int i) const
{
    const TQkStatusPanel& p = FPanels[size_t(i)];
    if (!p.Text.isEmpty() && (p.Width < 0 || AutoSizePanels[size_t(i)]))
        return QFontMetrics(font()).horizontalAdvance(p.Text) + 12;
    return std::abs(p.Width);
}

void TQkStatusBar::UpdatePanel(int i)
{
    TQkStatusPanel& p = FPanels[size_t(i)];
    if (p.Width < 0 || AutoSizePanels[size_t(i)]) {
        AutoSizePanels[size_t(i)] = true;
        if (!p.Text.isEmpty())
            p.Width = QFontMetrics(font()).horizontalAdvance(p.Text) + 12;
        else if (p.Width < 0)
            p.Width = -p.Width;
    }
}

void TQkStatusBar::UpdateAutoSizeParts()
{
    FEdges.clear();
    int x = 0;
    const int n = std::min(int(FPanels.size()), kMaxPanels);
    for (int i = 0; i < n; ++i) {
        if (i == n - 1) {
            FEdges.push_back(-1);
        } else {
            x += layoutWidth(i);
            FEdges.push_back(x);
        }
    }
    if (n == 0)
        FEdges.push_back(-1);
    update();
}

QRect TQkStatusBar::PartRect(int i) const
{
    const int left = i == 0 ? 0 : FEdges.at(size_t(i - 1));
    const int right = FEdges.at(size_t(i)) < 0 ? width() : FEdges[size_t(i)];
    return QRect(left, 0, right - left, height());
}

QString TQkStatusBar::PartText(int i) const
{
    return FPanels.empty() ? QString() : FPanels.at(size_t(i)).Text;
}

void TQkStatusBar::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Window));
    for (int i = 0; i < int(FEdges.size()); ++i) {
        const QRect r = PartRect(i);
        p.setPen(palette().color(QPalette::Mid));
        p.drawLine(r.right(), r.top() + 2, r.right(), r.bottom() - 2);
        p.setPen(palette().color(QPalette::WindowText));
        p.drawText(r.adjusted(4, 0, -2, 0), Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, PartText(i));
    }
}

void TQkStatusBar::changeEvent(QEvent* e)
{
    QWidget::changeEvent(e);
    if (e->type() == QEvent::FontChange) {
        for (int i = 0; i < int(FPanels.size()); ++i)
            UpdatePanel(i);
        UpdateAutoSizeParts();
    }
}

void TQkStatusBar::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    update();
}

} // namespace tw::ui

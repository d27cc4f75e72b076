#pragma once
// A status bar whose panels of negative width size themselves to their text.
#include <QString>
#include <QWidget>

#include <array>
#include <vector>

namespace tw::ui {

class TQkStatusBar;

struct TQkStatusPanel {
    QString Text;
    int Width = 50;
};

class TQkStatusBar : public QWidget {
public:
    static constexpr int kMaxPanels = 128;
    explicit TQkStatusBar(QWidget* parent = nullptr);

    int PanelCount() const { return int(FPanels.size()); }
    int AddPanel(const QString& text, int width);
    const TQkStatusPanel& Panel(int i) const { return FPanels.at(size_t(i)); }
    void setPanelText(int i, const QString& text);
    void setPanelWidth(int i, int width);
    void ClearPanels();
    // The right edges handed to the painting; the last is -1 (to the end).
    std::vector<int> PartEdges() const { return FEdges; }
    QRect PartRect(int i) const;
    QString PartText(int i) const;

protected:
    void paintEvent(QPaintEvent*) override;
    void changeEvent(QEvent*) override;
    void resizeEvent(QResizeEvent*) override;

private:
    int layoutWidth(int i) const;
    void UpdatePanel(int i);
    void UpdateAutoSizeParts();
    std::vector<TQkStatusPanel> FPanels;
    std::array<bool, kMaxPanels> AutoSizePanels{};
    std::vector<int> FEdges{-1};
};

} // namespace tw::ui

#pragma once
// The windowless progress bar with task-bar states, own colours, an optional
// percentage caption and a marquee; and the system progress bar with a text.
#include "ui/controls/KvrClasses.h"

#include <QColor>
#include <QProgressBar>
#include <QTimer>

#include <array>
#include <cstdint>

namespace tw::ui {

enum class TTaskBarProgressState { None, Indeterminate, Normal, Error, Paused };
enum class HAlignment { Left, Center, Right };

// The task-bar button's progress: this desktop has none to drive, so the
// values are only kept (the bar behaves the same with or without it).
class TTaskbar {
public:
    std::uint32_t ProgressMaxValue = 0;
    std::uint32_t ProgressValue = 0;
    TTaskBarProgressState ProgressState = TTaskBarProgressState::None;
    int Applied = 0;
    void ApplyProgressChanges() { ++Applied; }
};

class TKvrCustomProgressBar : public TKvrGraphicControl {
public:
    struct TProgressColors {
        QColor Border = QColor(192, 192, 192);
        QColor InnerBorder; // invalid: no inner frame
        QColor CaptionShadow = QColor(255, 251, 240);
        QColor Normal = QColor(0, 120, 215);
        QColor Error = QColor(230, 0, 0);
        QColor Background = QColor(240, 240, 240);
        QColor Paused = QColor(230, 230, 0);
        QColor Disabled = QColor(160, 160, 160);
        QColor Caption = QColor(0, 0, 0);
        QColor CaptionDisabled = QColor(67, 78, 84);
    };
    static constexpr int kChangePosition = 1025, kChangeMax = 1026, kChangeState = 1027;

    explicit TKvrCustomProgressBar(QWidget* parent = nullptr);
    ~TKvrCustomProgressBar() override;

    std::uint32_t Position() const { return FPosition; }
    void setPosition(std::uint32_t p);
    std::uint32_t Max() const { return FMax; }
    void setMax(std::uint32_t m);
    TTaskBarProgressState State() const { return FState; }
    void setState(TTaskBarProgressState s);
    std::uint32_t StepBy(std::int32_t n);
    void Reset();

    QString Caption;
    HAlignment CaptionHAlignment = HAlignment::Center;
    bool CaptionShadow = false;
    bool CaptionShadowBack = true;
    bool ShowCaption = true;
    bool Transparent = false;
    std::uint32_t MoveOverlaySpeed = 8;
    std::uint32_t ChunkWidth = 150;
    TProgressColors Colors;

    TTaskbar* Taskbar() const { return FTaskbar; }
    void setTaskbar(TTaskbar* t);
    bool TaskbarSync() const { return FTaskbarSync; }
    void setTaskbarSync(bool v);

    // 0 whole, 1 filled, 2 unfilled, 3 caption, 6 highlight, 7 marquee chunk.
    QRect ControlRectAt(int i) const { return FControlRects[size_t(i)]; }
    bool Animating() const { return FRenderer.isActive(); }
    // The caption text shown now; empty when none is drawn.
    QString CaptionText() const;
    void AnimationFrame();

    void Changed(int Kind, bool Invalidate) override;
    void Invalidate() override;
    void Loaded() override;

protected:
    void Paint(QPainter& Canvas) override;
    virtual void DrawCaption(QPainter& Canvas, QRect Rect, const QString& Text);
    void changeEvent(QEvent*) override;

private:
    bool CanInvalidate() const;
    void UpdateRects();
    void StartAnimation();
    void StopAnimation();
    void UpdateTaskbar();
    void ClearTaskbar();

    TTaskbar* FTaskbar = nullptr;
    bool FTaskbarSync = false;
    TTaskBarProgressState FState = TTaskBarProgressState::Normal;
    std::uint32_t FMax = 100;
    std::uint32_t FPosition = 0;
    std::array<QRect, 8> FControlRects{};
    bool FAllowUpdateRects = true;
    bool FInFrameInvalidate = false;
    bool FMovedLast = false;
    QTimer FRenderer;
};

// The system progress bar with a user text, a percentage, or both over its middle.
class TTextProgressBar : public QProgressBar {
public:
    explicit TTextProgressBar(QWidget* parent = nullptr);
    bool ShowPercentage() const { return FShowPercentage; }
    void setShowPercentage(bool v);
    bool ShowUserText() const { return FShowUserText; }
    void setShowUserText(bool v);
    QString UserText() const { return FUserText; }
    void setUserText(const QString& v);
    QString OverlayText() const;
    int RepaintRequests = 0;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    void requestRepaint();
    bool FShowPercentage = true;
    bool FShowUserText = false;
    QString FUserText;
};

} // namespace tw::ui

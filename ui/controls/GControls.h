#pragma once
// The older progress control: a bar filled with a painting surface, frames,
// and a percentage or fixed text drawn with a shadow.
#include "ui/controls/GSurface.h"
#include "platform/rtl/Exception.h"

#include <QWidget>

namespace tw::ui {

RTL_DECLARE_EXCEPTION(EInvalidOperation, rtl::Exception);

enum class TProgressOrientation { gkHorizontalBar, gkVerticalBar };
enum class TTxtAlignment { txCenter, txBar, txBack };
enum class TTxtSize { tsFixed, tsAuto };
enum class TPercentCalculate { pcMintoMax, pcMaxtoMin };
enum class TMoveMode { mmNormal, mmTrigger };
enum class TTextMode { tmPercent, tmText, tmPercentText, tmTextPercent };
enum class TBevelCut { bvNone, bvLowered, bvRaised, bvSpace };

class TQkProgress : public QWidget {
public:
    explicit TQkProgress(QWidget* parent = nullptr);

    int Min() const { return FMin; }
    void setMin(int v);
    int Max() const { return FMax; }
    void setMax(int v);
    int Position() const { return FPosition; }
    void setPosition(int v);
    void AddPosition(int value);
    int PercentDone() const;
    QString DisplayText() const;

    TProgressOrientation Orientation() const { return FOrientation; }
    void setOrientation(TProgressOrientation v);
    TTxtAlignment TextAlignment = TTxtAlignment::txCenter;
    TPercentCalculate PercentCalculate = TPercentCalculate::pcMintoMax;
    TTextMode TextMode = TTextMode::tmPercent;
    QString Text;
    bool ShowText = true;
    QColor BackColor = QColor(240, 240, 240);
    bool BackTransparent = false;
    TBevelCut BevelInner = TBevelCut::bvNone;
    TBevelCut BevelOuter = TBevelCut::bvLowered;
    int BevelWidth = 1;
    int BorderWidth = 0;
    TMoveMode MoveMode() const { return FMoveMode; }
    void setMoveMode(TMoveMode v);
    bool Enabled() const { return FEnabled; }
    void setEnabledState(bool v);
    // While a form loads, a Min above Max raises nothing.
    bool Loading = false;
    TSurface& SurfaceBar() { return FSurfaceBar; }
    std::function<void(TQkProgress*)> OnChange;

    // Geometry of the last layout.
    QRect InnerRect() const;
    QRect BarRect() const;
    QRect BackRect() const;
    bool FillFlipped() const { return FMoveInvert; }

    void PaintTo(QImage& image);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    void layoutRects(QRect& bar, QRect& back) const;
    int FMin = 0, FMax = 100, FPosition = 0;
    TProgressOrientation FOrientation = TProgressOrientation::gkHorizontalBar;
    TMoveMode FMoveMode = TMoveMode::mmNormal;
    bool FMoveInvert = false;
    bool FEnabled = true;
    TSurface FSurfaceBar;
};

} // namespace tw::ui

#pragma once
// The painting kit behind the older progress control: a timer, a font that
// measures and draws rotated text, scrolling text blocks, multi-colour
// gradients and the painting surface with its blends and shadowed text.
// Everything paints through QPainter or straight into QImage bytes, so the
// results can be checked pixel by pixel.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QObject>
#include <QPixmap>
#include <QRect>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class QPainter;

namespace tw::ui {

// ---- colour routines --------------------------------------------------------

int GsMin(int a, int b);
int GsMax(int a, int b);
// Round half to even, then limited to 0..255.
int ClampChannel(double v);
QColor ColorFromReals(double r, double g, double b);
QColor LightenColor(const QColor& c, int k);
QColor DarkenColor(const QColor& c, int k);
QColor GreyOf(const QColor& c);
bool IsLightColor(const QColor& c);
// Round half to even (the rounding of every measure in this kit).
int RoundEven(double v);

// ---- ThreadTimer ------------------------------------------------------------
// Ticks on the GUI thread; the program starts none of the animations, so a
// QTimer serves where a worker thread once did.
class ThreadTimer {
public:
    ThreadTimer();
    ~ThreadTimer();
    bool Enabled() const { return FEnabled; }
    void setEnabled(bool v);
    unsigned Interval() const { return FInterval; }
    void setInterval(unsigned v);
    void setOnTimer(std::function<void(ThreadTimer*)> handler);
    void Assign(const ThreadTimer& other);
    bool isRunning() const { return FTimer.isActive(); }

private:
    void UpdateTimer();
    bool FEnabled = true;
    unsigned FInterval = 1000;
    std::function<void(ThreadTimer*)> FOnTimer;
    QTimer FTimer;
};

// ---- TFontA -----------------------------------------------------------------
enum class TStyleWeight { DONTCARE, THIN, EXTRALIGHT, ULTRALIGHT, LIGHT, NORMAL, REGULAR, MEDIUM, SEMIBOLD, DEMIBOLD, BOLD,
                          EXTRABOLD, ULTRABOLD, HEAVY, BLACK };
int StyleWeightValue(TStyleWeight w);

struct TFontSize {
    int Width = 0;
    int Height = 0;
    int TopRect = 0;
    int LeftRect = 0;
};

class TFontA {
public:
    QFont Font;
    int Angle() const { return FAngle; }
    void setAngle(int v);
    TStyleWeight StyleWeight = TStyleWeight::NORMAL;
    int Weight = 400;
    std::function<void()> OnChange;

    // The box of the text rotated by Angle, from its width w and line height h.
    static TFontSize FontSizeFor(int w, int h, int angle);
    TFontSize FontSize(const QString& text) const;
    // Draws the text rotated so that its box starts at the rectangle's top left.
    void RotateText(QPainter& p, const QString& text, const QRect& rect) const;
    int LineHeight() const;

private:
    int FAngle = 0;
};

// ---- TText ------------------------------------------------------------------
enum class TJustification { tjCenter, tjLeft, tjRight };
enum class TAnStyle { anUp, anDown, anRight, anLeft, anUpRight, anUpLeft, anDownRight, anDownLeft };

class TText {
public:
    TText();
    ~TText();
    QStringList Items() const { return FItems; }
    void setItems(const QStringList& items);
    TFontA& Font() { return FFontA; }
    TJustification Justify = TJustification::tjCenter;
    TAnStyle AnStyle = TAnStyle::anUp;
    int AnScrollPixels = 1;
    int AnSpeed() const { return FAnSpeed; }
    void setAnSpeed(int v);
    bool Animate() const { return bool(FThreadTimer); }
    void setAnimate(bool v);
    bool AnPause() const { return FThreadTimer && !FThreadTimer->Enabled(); }
    void setAnPause(bool v);
    std::function<void(TText*)> OnChange;
    void Assign(const TText& other);
    void Changed();
    void Scroll();
    void PaintText(QPainter& p, const QRect& r);
    int CurrLineX = 0;
    int CurrLineY = 0;

private:
    int computeMaxWidth() const;
    QStringList FItems;
    TFontA FFontA;
    int FAnSpeed = 50;
    int MaxWidth = 0;
    std::unique_ptr<ThreadTimer> FThreadTimer;
};

// ---- TGradient --------------------------------------------------------------
enum class TGradientStyle { gsLineHorizontal, gsLineVertical, gsRect1, gsRect2, gsRect3, gsRect4, gsRect5, gsDiagonal1,
                            gsDiagonal2, gsWeb };
enum class TAnimateStyle { anCicle, anSidetoSide };

class TGradient {
public:
    TGradient();
    ~TGradient();
    TGradientStyle GradientStyle() const { return FGradientStyle; }
    void setGradientStyle(TGradientStyle v);
    int LineSize() const { return FLineSize; }
    void setLineSize(int v);
    QList<QColor> Colors() const { return FColors; }
    void setColors(const QList<QColor>& c);
    TAnimateStyle AnimateStyle = TAnimateStyle::anCicle;
    int AnSpeedColor = 20;
    int AnimateSleep = 20;
    bool Animate() const { return FAnimate; }
    void setAnimate(bool v);
    bool AnimateWeb() const { return bool(WebTimer); }
    void setAnimateWeb(bool v);
    int WebSpeed() const { return FWebSpeed; }
    void setWebSpeed(int v);
    std::function<void(TGradient*)> OnChange;

    void Assign(const TGradient& other);
    void Changed();
    void PaintGradient(QPainter& p, const QRect& rect);
    // The web band's state, for the owner and the tests.
    int WebStepValue() const { return FStep; }
    bool WebMovesRight() const { return FMRight; }
    void WebStep();
    // One exchange step of the colour animation (the timer's work).
    void AnimateStepOnce();
    QList<QColor> AnimatedColors() const { return ColorsAn; }

private:
    void BuildWebColors();
    void StopAnimation();
    void choosePair();
    void paintBands(QPainter& p, const QRect& r, const QList<QColor>& c);
    void paintRects(QPainter& p, const QRect& r, const QList<QColor>& c);
    void paintDiagonal(QPainter& p, const QRect& r, const QList<QColor>& c);
    void paintWeb(QPainter& p, const QRect& r);

    TGradientStyle FGradientStyle = TGradientStyle::gsLineHorizontal;
    int FLineSize = 1;
    QList<QColor> FColors;
    bool FAnimate = false;
    QList<QColor> ColorsAn;
    std::unique_ptr<QTimer> FAnimTimer;
    int CurCol = 0, Cur1 = 0, Cur2 = 0;
    bool AnRight = true;
    QColor Col1, Col2, NewCol1, NewCol2;
    bool FMRight = true;
    int FStep = 0;
    std::vector<QColor> WebColors;
    std::unique_ptr<ThreadTimer> WebTimer;
    int FWebSpeed = 50;
    QRect LastPaintRect;
};

// ---- TSurface ---------------------------------------------------------------
enum class TSrStyle { srSingleColor, srGradient, srSingleBitmap, srStretchBitmap, srTileBitmap };

// One block copy of a tiling: the part of the source and where it goes.
struct TTileBlock {
    QRect Source;
    QPoint Target;
};
std::vector<TTileBlock> TileBlocks(int sw, int sh, const QRect& target);

class TSurface {
public:
    TSurface();
    ~TSurface();
    TSrStyle Style() const { return FSrStyle; }
    void setStyle(TSrStyle v);
    QColor Color() const { return FColor; }
    void setColor(const QColor& c);
    bool ParentColor() const { return FParentColor; }
    void setParentColor(bool v);
    TGradient& Gradient() { return *FGradient; }
    QList<QImage> Images;
    int ImgIndex = 0;
    std::vector<std::unique_ptr<TText>> Messages;
    std::function<void(TSurface*)> OnChange;

    const QImage* Picture() const;
    void Assign(const TSurface& other);
    void Changed();
    void PaintSurface(QPainter& p, const QRect& r);
    // Paints onto the whole of Main, then moves every byte toward Semi by SemiPercent/128.
    void PaintSurface(QImage* Main, const QImage* Semi, int SemiPercent);
    static void PaintTransparencyColor(QImage* Main, const QColor& SemiColor, int SemiPercent);
    // Opaque exactly when a non-transparent picture covers the control.
    void PictureChange(QWidget* owner) const;

private:
    QColor FColor = QColor(0, 0, 128);
    TSrStyle FSrStyle = TSrStyle::srGradient;
    std::unique_ptr<TGradient> FGradient;
    bool FParentColor = true;
};

// The colour of the shadow of a text in this font colour.
QColor ShadowColorFor(const QColor& fontColor);
// The text centred with its shadow 2 px right and down.
void DrawShadowText(QPainter& p, const QRect& r, const QString& text, const QFont& font, const QColor& color);

// A see-through caption with a shadow.
class TTransparentText : public QWidget {
public:
    explicit TTransparentText(QWidget* parent = nullptr);
    QString Txt() const { return FTxt; }
    void setTxt(const QString& v);
    QColor FontColor = Qt::black;
    int PaintCount = 0;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString FTxt;
};

} // namespace tw::ui

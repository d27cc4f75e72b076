#pragma once
// Display-free rules of the program's own controls: change kinds, margins with
// their update bracket, the header layout and check-box cycle of the group
// box, the item layout of the radio group, the linked button's place beside
// its associate, the menu anchor of the menu buttons and the source of a
// password edit's text. The widgets in ui/controls sit on top of these.
#include <QPoint>
#include <QRect>
#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

namespace tw::ui {

// Change kinds of Changed(kind, invalidate); controls number their own from 1025.
namespace ChangeKind {
inline constexpr int ThemeAware = 1;
inline constexpr int Style = 2;
inline constexpr int Bounds = 3;
inline constexpr int Font = 4;
inline constexpr int ControlBase = 1025;
} // namespace ChangeKind

// A rectangle with exclusive right and bottom edges, as the layouts count them.
struct KRect {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
    int Width() const { return Right - Left; }
    int Height() const { return Bottom - Top; }
    bool Contains(const QPoint& p) const { return p.x() >= Left && p.x() < Right && p.y() >= Top && p.y() < Bottom; }
    QRect toQRect() const { return QRect(Left, Top, Right - Left, Bottom - Top); }
    static KRect fromQRect(const QRect& r) { return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()}; }
    bool operator==(const KRect&) const = default;
};

// Moves the shorter rectangle's top to centre it on the taller one.
void VCenterPair(KRect& a, KRect& b);
// Centres r vertically on base (base stays).
void VCenterOn(const KRect& base, KRect& r);

// Four margins with a change event. BeginUpdate does not nest: the first
// EndUpdate ends the bracket and reports the changes made inside it once.
class TKvrCustomMargins {
public:
    explicit TKvrCustomMargins(const void* AControl = nullptr) : FControl(AControl) {}
    virtual ~TKvrCustomMargins() = default;

    int Left() const { return FMargins[0]; }
    int Top() const { return FMargins[1]; }
    int Right() const { return FMargins[2]; }
    int Bottom() const { return FMargins[3]; }
    void setLeft(int v) { WriteMargin(0, v); }
    void setTop(int v) { WriteMargin(1, v); }
    void setRight(int v) { WriteMargin(2, v); }
    void setBottom(int v) { WriteMargin(3, v); }
    void WriteMargin(int Index, int Value);
    // Sets without a change notification (declared defaults of descendants).
    void SetDefault(int Index, int Value) { FMargins[Index] = Value < 0 ? 0 : Value; }

    void BeginUpdate() { FIsUpdating = true; }
    void EndUpdate();

    const void* Control() const { return FControl; }
    std::function<void(TKvrCustomMargins*)> OnChange;

protected:
    virtual void Changed();

private:
    const void* FControl;
    int FMargins[4] = {0, 0, 0, 0};
    bool FIsUpdating = false;
    int FUpdateCount = 0;
};

enum class TCheckBoxState { cbUnchecked = 0, cbChecked = 1, cbGrayed = 2 };
enum class TCheckboxKind { Default, RadioButton };

namespace GroupBoxRules {
// The state a header click sets: Default cycles up to the maximum and wraps,
// RadioButton checks (and stays checked).
TCheckBoxState NextClickState(TCheckboxKind kind, TCheckBoxState current, TCheckBoxState maxState);
// The maximum actually stored for a requested one.
TCheckBoxState EffectiveMaxState(TCheckboxKind kind, TCheckBoxState requested);
} // namespace GroupBoxRules

// Inputs and result of the group box's header layout.
struct TGroupBoxLayoutInput {
    int Width = 0, Height = 0; // client size
    int ImgW = 12, ImgH = 12;  // image list size (12 x 12 without one)
    int TextW = 0, TextH = 0;  // prepared caption
    bool ShowCheckbox = false;
    int ButtonCount = 0;
    bool ButtonHotTrack = false;
    int MarginLeft = 4, MarginRight = 4;
    int CheckboxIdent = 0, CaptionIdent = 4, ButtonsIdent = 4;
};

struct TGroupBoxLayout {
    int HeaderH = 0;
    KRect Control, HeaderArea, Checkbox, Caption, Buttons;
    std::vector<KRect> ButtonRects;
    bool ShrinkCaptionArea = false;
};

TGroupBoxLayout UpdateGroupBoxRects(const TGroupBoxLayoutInput& in);
// The area aligned children (and radio items) are placed in.
KRect GroupBoxClientArea(int width, int height, int headerH, bool ctl3D);

// Radio group item layout.
enum class VAlignment { Top, Center, Bottom };

struct TRadioItemRects {
    KRect Control, Button, Caption;
    bool Visible = false;
};

struct TRadioLayoutInput {
    KRect Area;
    int Count = 0;
    int Columns = 1;
    int MarginLeft = 10, MarginTop = 10;
    int CaptionIdent = 4;
    VAlignment VAlign = VAlignment::Top;
    bool RowVisibilityTop = false, RowVisibilityBottom = true;
    // Height of item i's caption prepared (with word wrap) for a width.
    std::function<int(int index, int width)> CaptionHeight;
};

struct TRadioLayout {
    int ColumnsWidth = 0;
    std::vector<TRadioItemRects> Items;
    std::vector<std::vector<int>> Rows;       // item indexes per row
    std::vector<KRect> RowTallest;            // tallest control rectangle per row
};

TRadioLayout LayoutRadioItems(const TRadioLayoutInput& in);
// The wished height, or -1 when the group reports no auto size.
int RadioGroupAutoHeight(const TRadioLayout& layout, const TRadioLayoutInput& in, bool ctl3D);

// The linked button's top-left beside its associate.
enum class TAssociateSide { asLeft, asRight };
enum class TAssociateAlign { aaTop, aaCenter, aaBottom };
QPoint LinkedButtonPosition(const QRect& associate, const QSize& button, TAssociateSide side, TAssociateAlign align,
                            int spacing);

// The menu buttons' anchor, in the button's client coordinates; master is the
// main button of a split pair (null without one).
enum class TMenuPlacing { mpTopLeft, mpBottomLeft, mpTopRight, mpBottomRight };
QPoint MenuAnchor(TMenuPlacing placing, const QRect& self, const QRect* master);

// Where a password edit's text came from, and whether the eye may show it.
class TPasswordSource {
public:
    enum class State { None, FromKB, FromProp };
    State state() const { return FState; }
    // The program set the text.
    void TextSetByProgram();
    // A key went down: V counts only with Ctrl.
    void KeyDown(bool isV, bool ctrl, bool wholeTextSelected);
    // A key came up; backspaceLeftEmpty: Backspace that left the text empty.
    void KeyUp(bool backspaceLeftEmpty);
    bool EyeVisible(bool focused, bool textEmpty) const { return focused && FState == State::FromKB && !textEmpty; }

private:
    State FState = State::None;
};

// A tool tip's rectangle below the edit, kept on the screen: moved left by
// what passes the right edge, shown 4 pixels above the edit when it passes the bottom.
QRect PlaceHintBelow(const QRect& editOnScreen, const QSize& hint, const QRect& screen);

} // namespace tw::ui

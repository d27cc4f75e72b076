#include "ui/text/KvrControlsCore.h"

#include <algorithm>
#include <cstdlib>

namespace tw::ui {

void VCenterOn(const KRect& base, KRect& r)
{
    const int h = r.Height();
    r.Top = base.Top + std::abs(base.Height() - h) / 2;
    r.Bottom = r.Top + h;
}

void VCenterPair(KRect& a, KRect& b)
{
    if (a.Height() >= b.Height())
        VCenterOn(a, b);
    else
        VCenterOn(b, a);
}

void TKvrCustomMargins::WriteMargin(int Index, int Value)
{
    if (Index < 0 || Index > 3)
        return;
    if (Value < 0)
        Value = 0;
    if (FMargins[Index] == Value)
        return;
    FMargins[Index] = Value;
    Changed();
}

void TKvrCustomMargins::Changed()
{
    if (FIsUpdating) {
        ++FUpdateCount;
        return;
    }
    if (OnChange)
        OnChange(this);
}

void TKvrCustomMargins::EndUpdate()
{
    if (!FIsUpdating)
        return;
    FIsUpdating = false;
    if (FUpdateCount > 0) {
        FUpdateCount = 0;
        Changed();
    }
}

namespace GroupBoxRules {

TCheckBoxState NextClickState(TCheckboxKind kind, TCheckBoxState current, TCheckBoxState maxState)
{
    if (kind == TCheckboxKind::RadioButton)
        return TCheckBoxState::cbChecked;
    const int next = int(current) + 1;
    return next > int(maxState) ? TCheckBoxState::cbUnchecked : TCheckBoxState(next);
}

TCheckBoxState EffectiveMaxState(TCheckboxKind kind, TCheckBoxState requested)
{
    if (kind == TCheckboxKind::RadioButton || requested == TCheckBoxState::cbUnchecked)
        return TCheckBoxState::cbChecked;
    return requested;
}

} // namespace GroupBoxRules

TGroupBoxLayout UpdateGroupBoxRects(const TGroupBoxLayoutInput& in)
{
    TGroupBoxLayout L;
    const int cb = in.ShowCheckbox ? 1 : 0;
    const int bt = in.ButtonCount > 0 ? 1 : 0;
    const int hot = in.ButtonHotTrack ? 1 : 0;
    const int tx = in.TextW > 0 ? 1 : 0;
    const int n = in.ButtonCount;

    int headerH = std::max({cb * 13, in.TextH, bt * (in.ImgH + 4 * hot)});
    if (headerH % 2)
        ++headerH;
    L.HeaderH = headerH;
    const int gap = 4 + 2 * hot;
    const int buttonsW = bt * (n * in.ImgW + (n - 1) * gap + 4 * hot);

    L.Control = {0, headerH / 2, in.Width, in.Height};
    int needW = in.MarginLeft + in.MarginRight + cb * (in.CheckboxIdent + 13) + tx * (in.TextW + cb * in.CaptionIdent) +
                bt * in.ButtonsIdent + buttonsW;
    L.ShrinkCaptionArea = needW > in.Width - 16;
    if (L.ShrinkCaptionArea)
        needW = in.Width - 16;
    L.ButtonRects.resize(std::max(n, 0));
    L.HeaderArea = {8, 0, 8 + needW, headerH};

    L.Checkbox.Left = 8 + in.MarginLeft + cb * in.CheckboxIdent;
    L.Checkbox.Right = L.Checkbox.Left + cb * 13;
    L.Checkbox.Top = std::abs(headerH - 13) / 2 + 1;
    L.Checkbox.Bottom = L.Checkbox.Top + 13;

    L.Caption.Left = L.Checkbox.Right + cb * in.CaptionIdent;
    L.Caption.Top = std::abs(headerH - in.TextH) / 2;
    L.Caption.Bottom = L.Caption.Top + in.TextH;
    if (!L.ShrinkCaptionArea) {
        L.Caption.Right = L.Caption.Left + in.TextW;
        L.Buttons = {L.Caption.Right + bt * in.ButtonsIdent, 0, L.Caption.Right + bt * in.ButtonsIdent + buttonsW, headerH};
    } else {
        L.Buttons.Right = L.HeaderArea.Right - in.MarginRight;
        L.Buttons.Left = L.Buttons.Right - buttonsW;
        L.Buttons.Bottom = headerH;
        L.Caption.Right = L.Buttons.Left - bt * in.ButtonsIdent;
    }
    for (int i = 0; i < n; ++i) {
        KRect& r = L.ButtonRects[i];
        r.Left = L.Buttons.Left + 2 + i * (in.ImgW + gap);
        r.Right = r.Left + in.ImgW;
        r.Top = L.Buttons.Top + std::abs(headerH - in.ImgH) / 2;
        r.Bottom = r.Top + in.ImgH;
    }
    return L;
}

KRect GroupBoxClientArea(int width, int height, int headerH, bool ctl3D)
{
    const int inset = 1 + (ctl3D ? 1 : 0);
    return {inset, headerH + inset, width - inset, height - inset};
}

namespace {

int rowHeight(int textH) { return std::max(13, textH); }

// Glyph and caption of an item whose control rectangle has its left, right and top.
void placeItem(TRadioItemRects& it, const TRadioLayoutInput& in, int index)
{
    it.Button = {it.Control.Left, it.Control.Top, it.Control.Left + 13, it.Control.Top + 13};
    it.Caption = {it.Button.Right + in.CaptionIdent, it.Control.Top, it.Control.Right, it.Control.Top};
    const int textH = it.Caption.Width() > 0 && in.CaptionHeight ? in.CaptionHeight(index, it.Caption.Width()) : 0;
    it.Caption.Bottom = it.Caption.Top + textH;
    it.Control.Bottom = it.Control.Top + rowHeight(textH);
}

void centreInControl(TRadioItemRects& it)
{
    VCenterOn(it.Control, it.Button);
    VCenterOn(it.Control, it.Caption);
}

} // namespace

TRadioLayout LayoutRadioItems(const TRadioLayoutInput& in)
{
    TRadioLayout L;
    const int columns = std::max(1, in.Columns);
    L.ColumnsWidth = in.Area.Width() / columns;
    if (in.Count <= 0)
        return L;
    L.Items.resize(in.Count);
    const int lm = in.MarginLeft, tm = in.MarginTop;

    if (columns == 1) {
        // Heights first: the centred start offset needs their sum.
        std::vector<int> heights(in.Count);
        for (int i = 0; i < in.Count; ++i) {
            TRadioItemRects& it = L.Items[i];
            it.Control = {in.Area.Left + lm, 0, in.Area.Right - lm, 0};
            placeItem(it, in, i);
            heights[i] = it.Control.Height();
        }
        int offset = tm;
        if (in.VAlign == VAlignment::Center) {
            int total = tm * (in.Count + 1);
            for (int h : heights)
                total += h;
            if (in.Area.Height() > total)
                offset = std::max(std::abs(in.Area.Height() - total) / 2, tm);
        }
        for (int k = 0; k < in.Count; ++k) {
            const int idx = in.VAlign == VAlignment::Bottom ? in.Count - 1 - k : k;
            TRadioItemRects& it = L.Items[idx];
            const int h = heights[idx];
            const int shiftFrom = it.Control.Top;
            int top;
            if (in.VAlign == VAlignment::Bottom) {
                const int bottom = in.Area.Bottom - k * tm - offset;
                top = bottom - h;
            } else {
                top = in.Area.Top + offset + k * tm;
            }
            const int dy = top - shiftFrom;
            for (KRect* r : {&it.Control, &it.Button, &it.Caption}) {
                r->Top += dy;
                r->Bottom += dy;
            }
            centreInControl(it);
            offset += h;
            it.Visible = in.VAlign == VAlignment::Bottom ? it.Control.Top - tm >= in.Area.Top
                                                          : in.Area.Bottom >= it.Control.Bottom + tm;
        }
        for (int i = 0; i < in.Count; ++i) {
            L.Rows.push_back({i});
            L.RowTallest.push_back(L.Items[i].Control);
        }
        return L;
    }

    const int cw = L.ColumnsWidth;
    int rowTop = in.Area.Top + tm;
    KRect tallest;
    bool haveTallest = false;
    std::vector<int> row;
    for (int i = 0; i < in.Count; ++i) {
        const int column = i % columns;
        const bool lastInRow = column == columns - 1;
        TRadioItemRects& it = L.Items[i];
        it.Control.Left = in.Area.Left + column * cw + lm;
        it.Control.Right = it.Control.Left + cw - lm - (lastInRow ? lm : 0);
        it.Control.Top = rowTop;
        placeItem(it, in, i);
        if (!haveTallest || it.Control.Height() > tallest.Height()) {
            tallest = it.Control;
            haveTallest = true;
        }
        row.push_back(i);
        if (lastInRow || i == in.Count - 1) {
            L.Rows.push_back(row);
            L.RowTallest.push_back(tallest);
            rowTop += tallest.Height() + tm;
            row.clear();
            haveTallest = false;
        }
    }
    for (size_t r = 0; r < L.Rows.size(); ++r) {
        const KRect& t = L.RowTallest[r];
        const bool hidden = (in.RowVisibilityTop && t.Top > in.Area.Bottom - tm) ||
                            (in.RowVisibilityBottom && t.Bottom > in.Area.Bottom - tm);
        for (int i : L.Rows[r]) {
            TRadioItemRects& it = L.Items[i];
            const int oldTop = it.Control.Top;
            VCenterOn(t, it.Control);
            const int dy = it.Control.Top - oldTop;
            for (KRect* rr : {&it.Button, &it.Caption}) {
                rr->Top += dy;
                rr->Bottom += dy;
            }
            centreInControl(it);
            it.Visible = !hidden;
        }
    }
    return L;
}

int RadioGroupAutoHeight(const TRadioLayout& layout, const TRadioLayoutInput& in, bool ctl3D)
{
    if (in.Count <= 0 || layout.ColumnsWidth <= 35)
        return -1;
    int h = in.Area.Top + in.MarginTop + (ctl3D ? 4 : 2);
    for (const KRect& t : layout.RowTallest)
        h += t.Height() + in.MarginTop;
    return h;
}

QPoint LinkedButtonPosition(const QRect& a, const QSize& b, TAssociateSide side, TAssociateAlign align, int spacing)
{
    const int left = side == TAssociateSide::asLeft ? a.left() - b.width() - spacing : a.left() + a.width() + spacing;
    int top = a.top();
    if (align == TAssociateAlign::aaCenter)
        top = a.top() - (b.height() - a.height() + 1) / 2; // C++ division truncates towards zero
    else if (align == TAssociateAlign::aaBottom)
        top = a.top() + a.height() - b.height();
    return {left, top};
}

QPoint MenuAnchor(TMenuPlacing placing, const QRect& s, const QRect* m)
{
    if (!m) {
        switch (placing) {
        case TMenuPlacing::mpTopLeft: return {0, 0};
        case TMenuPlacing::mpBottomLeft: return {0, s.height()};
        case TMenuPlacing::mpTopRight: return {s.width(), 0};
        case TMenuPlacing::mpBottomRight: return {s.width(), s.height()};
        }
        return {};
    }
    switch (placing) {
    case TMenuPlacing::mpTopLeft: return {m->left() - s.left(), m->top() - s.top()};
    case TMenuPlacing::mpBottomLeft: return {m->left() - s.left(), m->top() + m->height() - s.top()};
    case TMenuPlacing::mpTopRight: return {s.width(), m->top() - s.top()};
    case TMenuPlacing::mpBottomRight: return {m->left() + m->width() - s.left(), m->top() + m->height() - s.top()};
    }
    return {};
}

void TPasswordSource::TextSetByProgram()
{
    if (FState == State::None)
        FState = State::FromProp;
}

void TPasswordSource::KeyDown(bool isV, bool ctrl, bool wholeTextSelected)
{
    if (FState != State::FromProp || !wholeTextSelected)
        return;
    if (isV && !ctrl)
        return;
    FState = State::FromKB;
}

void TPasswordSource::KeyUp(bool backspaceLeftEmpty)
{
    if (FState == State::None)
        FState = State::FromKB;
    else if (FState == State::FromProp && backspaceLeftEmpty)
        FState = State::FromKB;
}

QRect PlaceHintBelow(const QRect& e, const QSize& hint, const QRect& screen)
{
    QRect r(QPoint(e.left(), e.top() + e.height()), hint);
    const int overRight = r.left() + r.width() - (screen.left() + screen.width());
    if (overRight > 0)
        r.moveLeft(r.left() - overRight);
    if (r.top() + r.height() > screen.top() + screen.height())
        r.moveTop(e.top() - 4 - r.height());
    return r;
}

} // namespace tw::ui

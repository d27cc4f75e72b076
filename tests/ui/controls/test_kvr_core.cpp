// The display-free rules under the program's own controls.
#include "ui/text/KvrControlsCore.h"

#include <gtest/gtest.h>

using namespace tw::ui;

TEST(KvrMargins, UpdateBracketReportsOnceAndDoesNotNest)
{
    TKvrCustomMargins m;
    int fired = 0;
    m.OnChange = [&](TKvrCustomMargins*) { ++fired; };

    m.BeginUpdate();
    m.setLeft(1);
    m.setTop(2);
    m.setRight(3);
    EXPECT_EQ(fired, 0);
    m.EndUpdate();
    EXPECT_EQ(fired, 1);

    fired = 0;
    m.BeginUpdate();
    m.BeginUpdate();
    m.setBottom(7);
    m.EndUpdate();
    EXPECT_EQ(fired, 1);
    m.EndUpdate(); // the first one ended the bracket
    EXPECT_EQ(fired, 1);

    m.setBottom(7); // same value
    m.EndUpdate();  // without a bracket
    EXPECT_EQ(fired, 1);
    m.setBottom(8);
    EXPECT_EQ(fired, 2);
}

TEST(GroupBoxRules, ClickCycleAndMaximum)
{
    using S = TCheckBoxState;
    using K = TCheckboxKind;
    EXPECT_EQ(GroupBoxRules::EffectiveMaxState(K::Default, S::cbUnchecked), S::cbChecked);
    EXPECT_EQ(GroupBoxRules::EffectiveMaxState(K::Default, S::cbGrayed), S::cbGrayed);
    EXPECT_EQ(GroupBoxRules::EffectiveMaxState(K::RadioButton, S::cbGrayed), S::cbChecked);

    S s = S::cbUnchecked;
    std::vector<S> seen;
    for (int i = 0; i < 4; ++i) {
        s = GroupBoxRules::NextClickState(K::Default, s, S::cbGrayed);
        seen.push_back(s);
    }
    EXPECT_EQ(seen, (std::vector<S>{S::cbChecked, S::cbGrayed, S::cbUnchecked, S::cbChecked}));
    EXPECT_EQ(GroupBoxRules::NextClickState(K::Default, S::cbChecked, S::cbChecked), S::cbUnchecked);
    EXPECT_EQ(GroupBoxRules::NextClickState(K::RadioButton, S::cbUnchecked, S::cbChecked), S::cbChecked);
}

TEST(GroupBoxLayout, HeaderThatFitsAndOneThatIsShrunk)
{
    TGroupBoxLayoutInput in;
    in.Width = 185;
    in.Height = 100;
    in.ImgW = in.ImgH = 12;
    in.TextW = 40;
    in.TextH = 15;
    in.ShowCheckbox = true;
    in.ButtonCount = 2;
    in.ButtonHotTrack = true;
    TGroupBoxLayout L = UpdateGroupBoxRects(in);
    // max(13, 15, 12 + 4) = 16, already even
    EXPECT_EQ(L.HeaderH, 16);
    EXPECT_EQ(L.Control, (KRect{0, 8, 185, 100}));
    EXPECT_FALSE(L.ShrinkCaptionArea);
    EXPECT_EQ(L.Checkbox, (KRect{12, 2, 25, 15}));
    EXPECT_EQ(L.Caption, (KRect{29, 0, 69, 15}));
    // buttons: 2 x 12 + 1 gap of 6 + 4
    EXPECT_EQ(L.Buttons, (KRect{73, 0, 107, 16}));
    ASSERT_EQ(L.ButtonRects.size(), 2u);
    EXPECT_EQ(L.ButtonRects[0], (KRect{75, 2, 87, 14}));
    EXPECT_EQ(L.ButtonRects[1], (KRect{93, 2, 105, 14}));
    EXPECT_EQ(L.HeaderArea, (KRect{8, 0, 8 + 4 + 4 + 13 + 44 + 4 + 34, 16}));

    // odd heights round up; a too wide caption is narrowed, the buttons keep their width at the right
    in.TextW = 400;
    in.TextH = 17;
    in.ButtonHotTrack = false;
    L = UpdateGroupBoxRects(in);
    EXPECT_EQ(L.HeaderH, 18);
    EXPECT_TRUE(L.ShrinkCaptionArea);
    EXPECT_EQ(L.HeaderArea.Right, 185 - 8);
    EXPECT_EQ(L.Buttons.Right, 177 - 4);
    EXPECT_EQ(L.Buttons.Width(), 2 * 12 + 4);
    EXPECT_EQ(L.Caption.Right, L.Buttons.Left - 4);

    // no caption, no box, no buttons: a zero-width caption (nothing of the header is drawn)
    L = UpdateGroupBoxRects(TGroupBoxLayoutInput{185, 100});
    EXPECT_EQ(L.HeaderH, 0);
    EXPECT_EQ(L.Caption.Width(), 0);
    EXPECT_EQ(L.Control.Top, 0);
}

TEST(RadioLayout, SevenItemsInThreeColumns)
{
    TRadioLayoutInput in;
    in.Area = {2, 18, 302, 200};
    in.Count = 7;
    in.Columns = 3;
    in.CaptionHeight = [](int i, int) { return i == 4 ? 30 : 15; };
    const TRadioLayout L = LayoutRadioItems(in);
    EXPECT_EQ(L.ColumnsWidth, 100);
    ASSERT_EQ(L.Rows.size(), 3u);
    EXPECT_EQ(L.Rows[0], (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(L.Rows[1], (std::vector<int>{3, 4, 5}));
    EXPECT_EQ(L.Rows[2], (std::vector<int>{6}));
    // the last column loses the left margin once more on its right
    EXPECT_EQ(L.Items[0].Control.Right, 2 + 10 + 100 - 10);
    EXPECT_EQ(L.Items[2].Control.Right, 2 + 200 + 10 + 100 - 20);
    EXPECT_EQ(L.Items[5].Control.Right, L.Items[2].Control.Right);
    EXPECT_EQ(L.Items[6].Control.Right, L.Items[0].Control.Right);
    // row 1 is as tall as its tallest item; the others are centred on it
    EXPECT_EQ(L.RowTallest[1].Height(), 30);
    EXPECT_EQ(L.Items[3].Control.Top, L.RowTallest[1].Top + 7);
    EXPECT_EQ(L.Items[0].Control.Top, 28);
    EXPECT_EQ(L.Items[3].Control.Top - 7, 28 + 15 + 10);
    EXPECT_EQ(L.Items[6].Control.Top, 28 + 15 + 10 + 30 + 10);
    EXPECT_EQ(L.Items[0].Caption.Left, L.Items[0].Button.Right + 4);
    EXPECT_TRUE(L.Items[6].Visible);
    EXPECT_EQ(RadioGroupAutoHeight(L, in, true), 18 + 10 + 4 + (15 + 10) + (30 + 10) + (15 + 10));

    // a row below the area bottom less the margin is hidden
    in.Area.Bottom = 90;
    const TRadioLayout cut = LayoutRadioItems(in);
    EXPECT_TRUE(cut.Items[0].Visible);
    EXPECT_FALSE(cut.Items[3].Visible); // bottom 83 > 90 - 10
    EXPECT_FALSE(cut.Items[6].Visible);
}

TEST(RadioLayout, SingleColumnAlignments)
{
    TRadioLayoutInput in;
    in.Area = {0, 0, 100, 100};
    in.Count = 2;
    in.CaptionHeight = [](int, int) { return 17; };
    TRadioLayout L = LayoutRadioItems(in);
    EXPECT_EQ(L.Items[0].Control, (KRect{10, 10, 90, 27}));
    EXPECT_EQ(L.Items[1].Control.Top, 10 + 17 + 10);
    EXPECT_EQ(L.Items[0].Button.Top, 12); // 13 high glyph centred on 17

    in.VAlign = VAlignment::Center; // total 3 x 10 + 34 = 64, offset (100 - 64) / 2 = 18
    L = LayoutRadioItems(in);
    EXPECT_EQ(L.Items[0].Control.Top, 18);

    in.VAlign = VAlignment::Bottom; // the last item sits lowest
    L = LayoutRadioItems(in);
    EXPECT_EQ(L.Items[1].Control.Bottom, 90);
    EXPECT_EQ(L.Items[0].Control.Bottom, 100 - 10 - 10 - 17);

    // wider captions wrap: the measurer sees the caption width
    int seenWidth = 0;
    in.CaptionHeight = [&](int, int w) { seenWidth = w; return 10; };
    LayoutRadioItems(in);
    EXPECT_EQ(seenWidth, 90 - (10 + 13 + 4));
}

TEST(LinkedButtonPosition, SidesAndAlignments)
{
    struct Case {
        QRect associate;
        QSize button;
        TAssociateSide side;
        TAssociateAlign align;
        QPoint expected;
    } cases[] = {
        {{100, 50, 120, 21}, {15, 15}, TAssociateSide::asRight, TAssociateAlign::aaCenter, {224, 52}},
        {{100, 50, 120, 15}, {15, 20}, TAssociateSide::asRight, TAssociateAlign::aaCenter, {224, 47}},
        {{100, 50, 120, 21}, {15, 15}, TAssociateSide::asLeft, TAssociateAlign::aaTop, {81, 50}},
        {{100, 50, 120, 21}, {15, 15}, TAssociateSide::asLeft, TAssociateAlign::aaBottom, {81, 56}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LinkedButtonPosition(c.associate, c.button, c.side, c.align, 4), c.expected)
            << c.associate.height() << " " << c.button.height();
}

TEST(MenuAnchor, PlacingTable)
{
    const QRect self(100, 10, 15, 25);
    const QRect master(20, 10, 81, 25);
    struct Case {
        TMenuPlacing placing;
        QPoint alone, withMaster;
    } cases[] = {
        {TMenuPlacing::mpTopLeft, {0, 0}, {-80, 0}},
        {TMenuPlacing::mpBottomLeft, {0, 25}, {-80, 25}},
        {TMenuPlacing::mpTopRight, {15, 0}, {15, 0}},
        {TMenuPlacing::mpBottomRight, {15, 25}, {1, 25}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MenuAnchor(c.placing, self, nullptr), c.alone) << int(c.placing);
        EXPECT_EQ(MenuAnchor(c.placing, self, &master), c.withMaster) << int(c.placing);
    }
}

TEST(PasswordSource, WhereTheTextCameFrom)
{
    using St = TPasswordSource::State;
    // typed into an empty edit: the first key release makes it the user's
    TPasswordSource typed;
    typed.KeyDown(false, false, false);
    typed.KeyUp(false);
    EXPECT_EQ(typed.state(), St::FromKB);
    EXPECT_TRUE(typed.EyeVisible(true, false));
    EXPECT_FALSE(typed.EyeVisible(false, false));
    EXPECT_FALSE(typed.EyeVisible(true, true));

    struct Case {
        const char* what;
        bool isV, ctrl, whole, backspaceLeftEmpty;
        St expected;
    } cases[] = {
        {"a key with part selected", false, false, false, false, St::FromProp},
        {"a key with all selected", false, false, true, false, St::FromKB},
        {"V alone with all selected", true, false, true, false, St::FromProp},
        {"Ctrl+V with all selected", true, true, true, false, St::FromKB},
        {"Backspace that empties", false, false, false, true, St::FromKB},
    };
    for (const Case& c : cases) {
        TPasswordSource s;
        s.TextSetByProgram();
        ASSERT_EQ(s.state(), St::FromProp);
        s.KeyDown(c.isV, c.ctrl, c.whole);
        s.KeyUp(c.backspaceLeftEmpty);
        EXPECT_EQ(s.state(), c.expected) << c.what;
    }
}

TEST(HintPlacement, StaysOnTheScreen)
{
    const QRect screen(0, 0, 800, 600);
    EXPECT_EQ(PlaceHintBelow(QRect(100, 100, 120, 21), QSize(300, 20), screen), QRect(100, 121, 300, 20));
    EXPECT_EQ(PlaceHintBelow(QRect(700, 100, 80, 21), QSize(300, 20), screen).left(), 500);
    // at the bottom it goes 4 pixels above the edit
    EXPECT_EQ(PlaceHintBelow(QRect(100, 570, 120, 21), QSize(300, 20), screen), QRect(100, 546, 300, 20));
}

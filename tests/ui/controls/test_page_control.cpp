// The page control: per-tab button states, caption layout, button geometry,
// presses, hints and dragging a tab onto another.
#include "Grab.h"
#include "ui/controls/GPageControl.h"
#include "ui/controls/QkHintWindow.h"

#include <QLabel>
#include <QPainter>
#include <QTest>
#include <gtest/gtest.h>

using namespace tw::ui;

namespace {
QPixmap square(int side, QColor c)
{
    QPixmap p(side, side);
    p.fill(c);
    return p;
}

struct Pages {
    TGPageControl pc;
    explicit Pages(int buttons = 2, int pages = 3)
    {
        pc.resize(420, 160);
        for (int b = 0; b < buttons; ++b) {
            TTabButton tb;
            tb.ImageNormal = square(12, b == 0 ? Qt::darkRed : Qt::darkBlue);
            tb.ImageNormalHot = square(12, Qt::red);
            tb.ImageDown = square(12, Qt::darkGreen);
            tb.ImageNormalDisable = square(12, Qt::gray);
            tb.ImageGrayed = square(12, Qt::lightGray);
            tb.HintNormal = QStringLiteral("Close|the page");
            tb.HintDisabled = QStringLiteral("Cannot close");
            pc.Buttons().push_back(tb);
        }
        for (int i = 0; i < pages; ++i)
            pc.AddPage(new QLabel(QStringLiteral("Page %1").arg(i)), QStringLiteral("Search %1").arg(i));
    }
    void show()
    {
        pc.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&pc));
    }
    QPoint buttonCentre(int tab, int button) { return pc.ButtonRect(tab, button, pc.GetCountVisibleButtons(tab), false).center(); }
};
} // namespace

TEST(PageControl, ButtonStatesPerTab)
{
    Pages f;
    EXPECT_EQ(f.pc.GetButtonState(0, 0), TTabButtonState{});
    EXPECT_EQ(f.pc.GetButtonState(9, 0), TTabButtonState{});
    EXPECT_EQ(f.pc.RecordCount(), 0);

    f.pc.SetButtonGrayed(1, 0, true);
    f.pc.SetButtonDown(1, 0, true);
    EXPECT_TRUE(f.pc.GetButtonDown(1, 0));
    EXPECT_FALSE(f.pc.GetButtonGrayed(1, 0));
    f.pc.SetButtonGrayed(1, 0, true);
    EXPECT_FALSE(f.pc.GetButtonDown(1, 0));
    EXPECT_TRUE(f.pc.GetButtonGrayed(1, 0));

    f.pc.SetButtonEnabled(1, 1, false);
    EXPECT_EQ(f.pc.FindFirstButtonDisabled().Tab, 1);
    EXPECT_EQ(f.pc.FindFirstButtonDisabled().Button, 1);
    // Asking for button 2 of a two-entry array resets the tab.
    EXPECT_EQ(f.pc.GetButtonState(1, 2), TTabButtonState{});
    EXPECT_FALSE(f.pc.GetButtonGrayed(1, 0));
    EXPECT_TRUE(f.pc.GetButtonEnabled(1, 1));

    f.pc.SetButtonDown(-1, 0, true);
    EXPECT_EQ(f.pc.FindFirstButtonDown().Tab, -1);

    f.pc.SetButtonVisible(2, 1, false, false);
    EXPECT_EQ(f.pc.GetCountVisibleButtons(2), 1);
    EXPECT_EQ(f.pc.GetCountVisibleButtons(0), 2);

    // In HTML mode a new state array starts with every button invisible.
    Pages h;
    h.pc.setIsHTML(true);
    h.pc.SetButtonEnabled(0, 0, true);
    EXPECT_TRUE(h.pc.GetButtonVisible(0, 0));
    EXPECT_FALSE(h.pc.GetButtonVisible(0, 1));
}

TEST(PageControl, ButtonGeometryFromTheRight)
{
    // Tab 100..199 by 0..19: shrunk by 1 it is 18 high.
    const QRect tab(100, 0, 100, 20);
    const QSize img(18, 18);
    auto r = [&](int b) {
        return TGPageControl::ComputeButtonRect(tab, true, b, 3, 2, TButtonPosition::bpRight, false, img);
    };
    const int innerRight = tab.right() - 1;
    EXPECT_EQ(r(2).right(), innerRight - 2);
    EXPECT_EQ(r(1).right(), r(2).right() - 20);
    EXPECT_EQ(r(0).right(), r(1).right() - 20);
    EXPECT_EQ(r(2).top(), 0); // the active tab's buttons move up 1
    const QRect left = TGPageControl::ComputeButtonRect(tab, false, 2, 3, 2, TButtonPosition::bpLeft, false, img);
    EXPECT_EQ(left.left(), tab.left() + 1 + 2); // mirrored: the last button stands at the left edge
    EXPECT_EQ(TGPageControl::ComputeButtonRect(tab, false, 0, 3, 2, TButtonPosition::bpLeft, false, img).left(), left.left() + 40);
    EXPECT_EQ(left.top(), 2);
    // A smaller image is centred in its square.
    const QRect small = TGPageControl::ComputeButtonRect(tab, true, 2, 3, 2, TButtonPosition::bpRight, false, QSize(12, 12));
    EXPECT_EQ(small.size(), QSize(12, 12));
    EXPECT_EQ(small.left(), r(2).left() + 3);
}

TEST(PageControl, CaptionsMakeRoomAndDoubleAmpersands)
{
    Pages f(1, 2);
    f.pc.AddPage(new QLabel("x"), "Find & replace");
    f.pc.SetButtonVisible(2, 0, true, false);
    const QString t = f.pc.tabText(2);
    EXPECT_TRUE(t.startsWith("Find && replace")) << t.toStdString();
    EXPECT_TRUE(t.endsWith(' '));
    // Laying out twice gives the same caption.
    f.pc.SetButtonVisible(2, 0, true, false);
    EXPECT_EQ(f.pc.tabText(2), t);
    f.pc.SetButtonVisible(2, 0, false, false);
    EXPECT_EQ(f.pc.tabText(2), "Find && replace");
}

TEST(PageControl, PressesDragsAndHints)
{
    Pages f;
    for (int t = 0; t < 3; ++t)
        f.pc.SetButtonVisible(t, 0, true, false), f.pc.SetButtonVisible(t, 1, true, false);
    f.show();
    std::vector<std::pair<int, int>> downs, swaps;
    f.pc.OnTabButtonMouseDown = [&](TGPageControl*, Qt::MouseButton, int tab, int button) { downs.push_back({tab, button}); };
    f.pc.OnSwapPages = [&](TGPageControl*, int n, int o) { swaps.push_back({n, o}); };
    auto* bar = f.pc.Bar();

    const QPoint b1 = f.buttonCentre(1, 1);
    ASSERT_TRUE(f.pc.ButtonRect(1, 1, 2, false).isValid());
    EXPECT_TRUE(f.pc.IsButtonRect(b1.x(), b1.y()));
    QTest::mousePress(bar, Qt::LeftButton, Qt::NoModifier, b1);
    QTest::mouseRelease(bar, Qt::LeftButton, Qt::NoModifier, b1);
    ASSERT_EQ(downs.size(), 1u);
    EXPECT_EQ(downs[0], std::make_pair(1, 1));
    EXPECT_EQ(f.pc.currentIndex(), 0); // a button press does not change the page

    f.pc.SetButtonEnabled(2, 0, false);
    const QPoint b0 = f.buttonCentre(2, 0);
    QTest::mousePress(bar, Qt::LeftButton, Qt::NoModifier, b0);
    QTest::mouseRelease(bar, Qt::LeftButton, Qt::NoModifier, b0);
    EXPECT_EQ(downs.size(), 1u);
    EXPECT_EQ(f.pc.currentIndex(), 0);

    // Beside the buttons a press changes the page.
    const QPoint text2(bar->tabRect(2).left() + 8, bar->tabRect(2).center().y());
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, text2);
    EXPECT_EQ(f.pc.currentIndex(), 2);
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, QPoint(bar->tabRect(0).left() + 8, text2.y()));
    ASSERT_EQ(f.pc.currentIndex(), 0);

    // Drag the active tab: onto itself nothing, onto the third tab a swap.
    const QPoint from(bar->tabRect(0).left() + 8, text2.y());
    QTest::mousePress(bar, Qt::LeftButton, Qt::NoModifier, from);
    QMouseEvent move(QEvent::MouseMove, QPointF(from + QPoint(10, 0)), bar->mapToGlobal(QPointF(from + QPoint(10, 0))),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(bar, &move); // the first rest asks for the tab's hint
    QMouseEvent move2(QEvent::MouseMove, QPointF(from + QPoint(12, 0)), bar->mapToGlobal(QPointF(from + QPoint(12, 0))),
                      Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(bar, &move2);
    EXPECT_TRUE(f.pc.Dragging());
    QTest::mouseRelease(bar, Qt::LeftButton, Qt::NoModifier, from + QPoint(10, 0));
    EXPECT_TRUE(swaps.empty());
    f.pc.DropOnTab(2);
    ASSERT_EQ(swaps.size(), 1u);
    EXPECT_EQ(swaps[0], std::make_pair(2, 0));
    EXPECT_EQ(f.pc.currentIndex(), 2);
    EXPECT_EQ(f.pc.tabText(2).trimmed(), "Search 0");

    // A hot button shows its hint after the delay.
    GlobalHintWindow().ReleaseHandle();
    const QPoint hot = f.buttonCentre(0, 0); // tab 0 now shows page 1, whose buttons are enabled
    QMouseEvent over(QEvent::MouseMove, QPointF(hot), bar->mapToGlobal(QPointF(hot)), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(bar, &over);
    EXPECT_EQ(f.pc.HotButton(), 0);
    EXPECT_TRUE(GlobalHintWindow().Waiting());
    // The disabled button of the moved page offers its own hint.
    const QPoint off = f.buttonCentre(1, 0);
    QMouseEvent over2(QEvent::MouseMove, QPointF(off), bar->mapToGlobal(QPointF(off)), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(bar, &over2);
    QTest::qWait(600);
    EXPECT_EQ(GlobalHintWindow().Lines(), QStringList({"Cannot close"}));
    QApplication::sendEvent(bar, &over);
    QTest::qWait(600);
    EXPECT_EQ(GlobalHintWindow().Lines(), QStringList({"Close"}));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(bar, &leave);
    EXPECT_FALSE(GlobalHintWindow().isVisible());
    EXPECT_EQ(f.pc.HotButton(), -1);
}

TEST(PageControl, PictureWithGradientAndHtmlCaption)
{
    Pages f;
    f.pc.setBackgroundTabColor(QColor(90, 140, 200));
    f.pc.setIsHTML(true);
    f.pc.setHTMLCaption(1, "<html><b>Bold</b> tab");
    for (int t = 0; t < 3; ++t)
        for (int b = 0; b < 2; ++b)
            f.pc.SetButtonVisible(t, b, true, false);
    f.pc.SetButtonDown(2, 1, true);
    f.show();
    const QImage img = f.pc.grab().toImage();
    img.save(grabPath("pagecontrol"));
    // Inside an inactive tab the gradient runs from near white down to the colour.
    const QRect t1 = f.pc.Bar()->tabRect(1).translated(f.pc.Bar()->pos());
    const QColor top = img.pixelColor(t1.left() + 3, t1.top() + 3);
    const QColor bottom = img.pixelColor(t1.left() + 3, t1.bottom() - 3);
    EXPECT_GT(top.red(), bottom.red());
    f.pc.setHiddenTabMode(true);
    EXPECT_FALSE(f.pc.Bar()->isVisible());
}

// The painting kit: gradients, the surface's backgrounds and blends, shadowed
// text and the rotated-font arithmetic, checked on image pixels.
#include "Grab.h"
#include "ui/controls/GSurface.h"

#include <QPainter>
#include <QTest>
#include <gtest/gtest.h>

using namespace tw::ui;

namespace {
QImage blank(int w, int h, QColor c = Qt::magenta)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(c);
    return img;
}
} // namespace

TEST(Gradient, DefaultBandsFollowTheColourProgression)
{
    TGradient g;
    QImage img = blank(100, 20);
    {
        QPainter p(&img);
        g.PaintGradient(p, QRect(0, 0, 100, 20));
    }
    const int expected[] = {128, 141, 153, 166, 179, 191, 204, 217, 230, 242, 230, 217, 204, 191, 179, 166, 153, 141, 128, 115};
    for (int y = 0; y < 20; ++y) {
        for (int x : {0, 7, 8, 50, 99}) {
            const QColor c = img.pixelColor(x, y);
            EXPECT_EQ(c.red(), expected[y]) << "row " << y << " col " << x;
            EXPECT_EQ(c.green(), expected[y]);
            EXPECT_EQ(c.blue(), expected[y]);
        }
    }
    img.save(grabPath("gradient_default"));
}

TEST(Gradient, EmptyRectanglesAndVerticalOffsets)
{
    TGradient g;
    QImage img = blank(40, 40);
    {
        QPainter p(&img);
        g.PaintGradient(p, QRect(QPoint(0, 0), QPoint(-1, 30))); // right of 0 (exclusive)
        g.PaintGradient(p, QRect(QPoint(0, 0), QPoint(30, -1))); // bottom of 0
    }
    EXPECT_EQ(img.pixelColor(0, 0), QColor(Qt::magenta));

    g.setGradientStyle(TGradientStyle::gsLineVertical);
    {
        QPainter p(&img);
        g.PaintGradient(p, QRect(10, 0, 20, 10));
    }
    // Every row of strips starts at the rectangle's left edge.
    EXPECT_EQ(img.pixelColor(10, 0).red(), 128);
    EXPECT_EQ(img.pixelColor(10, 9).red(), 128);
    EXPECT_EQ(img.pixelColor(9, 0), QColor(Qt::magenta));
    EXPECT_GT(img.pixelColor(19, 5).red(), 200);
}

TEST(Gradient, WebBandStartsAtMinusHalfWidthAndTurns)
{
    TGradient g;
    g.setColors({Qt::black, Qt::white});
    g.setGradientStyle(TGradientStyle::gsWeb);
    EXPECT_TRUE(g.AnimateWeb());
    QImage img = blank(100, 10);
    auto paint = [&] {
        QPainter p(&img);
        g.PaintGradient(p, QRect(0, 0, 100, 10));
    };
    paint();
    EXPECT_EQ(g.WebStepValue(), -50);
    EXPECT_EQ(img.pixelColor(5, 5), QColor(Qt::black)); // the band is still left of the image
    g.WebStep();
    EXPECT_EQ(g.WebStepValue(), -49);
    while (g.WebStepValue() <= 98) {
        g.WebStep();
        paint();
    }
    EXPECT_FALSE(g.WebMovesRight());
    g.setGradientStyle(TGradientStyle::gsLineHorizontal);
    EXPECT_FALSE(g.AnimateWeb());
}

TEST(Gradient, ColourExchangeAndRectangles)
{
    TGradient g;
    g.setColors({Qt::red, Qt::green, Qt::blue});
    g.AnSpeedColor = 256;
    g.setAnimate(true);
    g.AnimateStepOnce();
    const QList<QColor> c = g.AnimatedColors();
    EXPECT_EQ(c[0], QColor(Qt::green));
    EXPECT_EQ(c[1], QColor(Qt::red));
    g.setAnimate(false);
    EXPECT_TRUE(g.AnimatedColors().isEmpty());

    // gsRect5: concentric squares toward the centre.
    TGradient r;
    r.setColors({Qt::black, Qt::white});
    r.setGradientStyle(TGradientStyle::gsRect5);
    QImage img = blank(40, 40);
    {
        QPainter p(&img);
        r.PaintGradient(p, QRect(0, 0, 40, 40));
    }
    EXPECT_EQ(img.pixelColor(0, 0), QColor(Qt::black));
    EXPECT_EQ(img.pixelColor(0, 0), img.pixelColor(39, 39));
    EXPECT_GT(img.pixelColor(19, 19).red(), 200);
    img.save(grabPath("gradient_rect5"));
}

TEST(Surface, BlendsShadowsAndTiles)
{
    TSurface s;
    EXPECT_EQ(s.Style(), TSrStyle::srGradient);
    EXPECT_EQ(s.Color(), QColor(0, 0, 128));
    EXPECT_TRUE(s.ParentColor());

    s.setStyle(TSrStyle::srSingleColor);
    s.setColor(Qt::white);
    QImage main = blank(4, 4), semi = blank(4, 4, Qt::black);
    s.PaintSurface(&main, &semi, 64);
    EXPECT_EQ(main.pixelColor(1, 1), QColor(128, 128, 128));

    QImage white = blank(3, 3, Qt::white);
    TSurface::PaintTransparencyColor(&white, Qt::black, 25);
    EXPECT_EQ(white.pixelColor(0, 0), QColor(191, 191, 191));
    TSurface::PaintTransparencyColor(&white, Qt::black, 100);
    EXPECT_EQ(white.pixelColor(0, 0), QColor(Qt::black));

    EXPECT_EQ(ShadowColorFor(Qt::white), QColor(105, 105, 105));
    EXPECT_EQ(ShadowColorFor(Qt::black), QColor(150, 150, 150));

    s.setColor(QColor(0, 0, 128));
    int changed = 0;
    s.OnChange = [&](TSurface*) { ++changed; };
    s.setParentColor(false);
    s.setParentColor(true);
    EXPECT_EQ(s.Color(), QColor(Qt::white));
    EXPECT_GE(changed, 1);
}

TEST(Surface, TileLandsAtTheSixPositions)
{
    const auto blocks = TileBlocks(16, 16, QRect(0, 0, 40, 20));
    std::vector<QPoint> at;
    for (const auto& b : blocks)
        at.push_back(b.Target);
    const std::vector<QPoint> expected = {{0, 0}, {16, 0}, {32, 0}, {0, 16}, {16, 16}, {32, 16}};
    EXPECT_EQ(at, expected);
    EXPECT_EQ(blocks[2].Source.width(), 8);
    EXPECT_EQ(blocks[3].Source.height(), 4);

    TSurface s;
    QImage tile(16, 16, QImage::Format_RGB32);
    tile.fill(Qt::blue);
    tile.setPixelColor(0, 0, Qt::red);
    s.Images << tile;
    s.setStyle(TSrStyle::srTileBitmap);
    QImage img = blank(40, 20);
    {
        QPainter p(&img);
        s.PaintSurface(p, QRect(0, 0, 40, 20));
    }
    for (const QPoint& pt : expected)
        EXPECT_EQ(img.pixelColor(pt), QColor(Qt::red)) << pt.x() << "," << pt.y();
    EXPECT_EQ(img.pixelColor(39, 19), QColor(Qt::blue));

    // Opaque only while a covering picture is current.
    QWidget w;
    w.resize(10, 10);
    s.PictureChange(&w);
    EXPECT_TRUE(w.testAttribute(Qt::WA_OpaquePaintEvent));
    s.ImgIndex = 5;
    s.PictureChange(&w);
    EXPECT_FALSE(w.testAttribute(Qt::WA_OpaquePaintEvent));
}

TEST(FontA, AngleClampAndRotatedBox)
{
    TFontA f;
    f.setAngle(5000);
    EXPECT_EQ(f.Angle(), 3600);
    f.setAngle(-4000);
    EXPECT_EQ(f.Angle(), -3600);
    const TFontSize a0 = TFontA::FontSizeFor(40, 12, 0);
    EXPECT_EQ(a0.Width, 40);
    EXPECT_EQ(a0.Height, 12);
    EXPECT_EQ(a0.TopRect, 0);
    EXPECT_EQ(a0.LeftRect, 0);
    const TFontSize a90 = TFontA::FontSizeFor(40, 12, 900);
    EXPECT_EQ(a90.Width, 12);
    EXPECT_EQ(a90.Height, 40);
    EXPECT_EQ(a90.TopRect, 40);
    EXPECT_EQ(a90.LeftRect, 0);
}

TEST(ThreadTimer, TicksOnlyWhenEnabledWithHandlerAndInterval)
{
    ThreadTimer t;
    int ticks = 0;
    t.setInterval(20);
    t.setOnTimer([&](ThreadTimer*) { ++ticks; });
    QTest::qWait(120);
    EXPECT_GT(ticks, 1);
    t.setInterval(0);
    const int at = ticks;
    QTest::qWait(60);
    EXPECT_EQ(ticks, at);
}

TEST(TransparentText, SameTextDoesNotRepaint)
{
    QWidget parent;
    parent.resize(120, 60);
    auto* t = new TTransparentText(&parent);
    parent.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&parent));
    t->setTxt("50%");
    const int n = t->PaintCount;
    t->setTxt("50%");
    EXPECT_EQ(t->PaintCount, n);
}

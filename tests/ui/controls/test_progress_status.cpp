// The progress controls and the status bar.
#include "Grab.h"
#include "ui/controls/GControls.h"
#include "ui/controls/KvrProgressBar.h"
#include "ui/controls/QkHintWindow.h"
#include "ui/controls/QkStatusBar.h"

#include <QFontMetrics>
#include <QTest>
#include <gtest/gtest.h>

using namespace tw::ui;

TEST(QkProgress, PercentTextAndRanges)
{
    TQkProgress p;
    p.setMax(200);
    p.setPosition(50);
    EXPECT_EQ(p.PercentDone(), 25);
    EXPECT_EQ(p.DisplayText(), "25%");

    TQkProgress same;
    same.setMax(10);
    same.setMin(10);
    EXPECT_EQ(same.PercentDone(), 0);
    EXPECT_EQ(same.BarRect().width(), 0);

    TQkProgress r;
    EXPECT_THROW(r.setMin(150), EInvalidOperation);
    try {
        r.setMin(150);
    } catch (const EInvalidOperation& e) {
        EXPECT_EQ(e.message(), "Out of range");
    }
    r.Loading = true;
    EXPECT_NO_THROW(r.setMin(150));

    TQkProgress a;
    a.setPosition(90);
    a.AddPosition(30);
    EXPECT_EQ(a.Position(), 0);
    a.setMin(20);
    a.setPosition(90);
    a.AddPosition(30);
    EXPECT_EQ(a.Position(), 20);

    TQkProgress m;
    m.PercentCalculate = TPercentCalculate::pcMaxtoMin;
    m.setPosition(30);
    EXPECT_EQ(m.DisplayText(), "70%");

    // Halves go to the even neighbour.
    TQkProgress h;
    h.setMax(8);
    h.setPosition(1); // 12.5
    EXPECT_EQ(h.PercentDone(), 12);
    h.setPosition(3); // 37.5
    EXPECT_EQ(h.PercentDone(), 38);

    TQkProgress d;
    d.setEnabledState(false);
    d.setPosition(40);
    EXPECT_EQ(d.Position(), 0);
}

TEST(QkProgress, TriggerModeFlipsTheFillAndPaints)
{
    TQkProgress p;
    p.setMoveMode(TMoveMode::mmTrigger);
    p.setPosition(100);
    EXPECT_FALSE(p.FillFlipped());
    p.setPosition(0);
    EXPECT_TRUE(p.FillFlipped());
    p.setPosition(25);
    EXPECT_EQ(p.BarRect().right(), p.InnerRect().right());

    TQkProgress q;
    q.resize(102, 20);
    q.setPosition(50);
    q.SurfaceBar().setStyle(TSrStyle::srSingleColor);
    q.SurfaceBar().setColor(Qt::darkGreen);
    q.ShowText = false;
    QImage img(q.size(), QImage::Format_RGB32);
    img.fill(Qt::white);
    q.PaintTo(img);
    EXPECT_EQ(img.pixelColor(10, 10), QColor(Qt::darkGreen));
    EXPECT_EQ(img.pixelColor(90, 10), q.BackColor);
    q.ShowText = true;
    q.grab().save(grabPath("qkprogress"));
}

TEST(KvrProgressBar, ValuesStatesAndCaption)
{
    TKvrCustomProgressBar b;
    b.setMax(0);
    EXPECT_EQ(b.Max(), 1u);
    b.setMax(100);
    b.setPosition(200);
    EXPECT_EQ(b.Position(), 100u);
    b.setState(TTaskBarProgressState::None);
    EXPECT_EQ(b.State(), TTaskBarProgressState::Normal);
    b.setPosition(3);
    EXPECT_EQ(b.StepBy(-5), 0u);
    b.setPosition(7);
    EXPECT_EQ(b.StepBy(0), 7u);

    TKvrCustomProgressBar c;
    c.setThemeAware(false);
    c.resize(102, 17);
    c.setMax(200);
    c.setPosition(50);
    EXPECT_EQ(c.ControlRectAt(1).width(), 25);
    EXPECT_EQ(c.CaptionText(), "25%");
    c.Caption = "Done %d of 100";
    EXPECT_EQ(c.CaptionText(), "Done 25 of 100");
    c.Caption.clear();
    c.setState(TTaskBarProgressState::Indeterminate);
    EXPECT_EQ(c.CaptionText(), "");

    TKvrCustomProgressBar narrow;
    narrow.resize(17, 17); // 15 px inside
    narrow.setPosition(50);
    EXPECT_EQ(narrow.CaptionText(), "");
}

TEST(KvrProgressBar, MarqueeTaskbarAndPicture)
{
    QWidget form;
    form.resize(220, 80);
    auto* a = new TKvrCustomProgressBar(&form);
    auto* b = new TKvrCustomProgressBar(&form);
    a->setGeometry(10, 10, 200, 17);
    b->setGeometry(10, 40, 200, 17);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));

    TTaskbar bar;
    a->setTaskbar(&bar);
    a->setTaskbarSync(true);
    b->setTaskbarSync(true);
    EXPECT_FALSE(a->TaskbarSync());
    b->setTaskbar(&bar);
    b->setPosition(40);
    EXPECT_EQ(bar.ProgressValue, 40u);
    b->setEnabled(false);
    b->Invalidate();
    EXPECT_EQ(bar.ProgressMaxValue, 0u);
    EXPECT_EQ(bar.ProgressState, TTaskBarProgressState::None);
    b->setEnabled(true);

    a->setState(TTaskBarProgressState::Indeterminate);
    a->Invalidate();
    EXPECT_TRUE(a->Animating());
    const int left = a->ControlRectAt(7).left();
    QTest::qWait(100);
    EXPECT_GT(a->ControlRectAt(7).left(), left);
    a->setState(TTaskBarProgressState::Error);
    EXPECT_FALSE(a->Animating());
    a->setPosition(60);
    form.grab().save(grabPath("kvrprogressbar"));
}

TEST(TextProgressBar, TextRules)
{
    TTextProgressBar t;
    t.setRange(0, 3);
    t.setValue(1);
    EXPECT_EQ(t.OverlayText(), "33%");
    t.setShowUserText(true);
    EXPECT_EQ(t.OverlayText(), "33%"); // no " - " for an empty user text
    t.setUserText("Reading");
    EXPECT_EQ(t.OverlayText(), "Reading - 33%");
    t.setValue(3);
    EXPECT_EQ(t.OverlayText(), "Reading - 100%");
    t.setShowUserText(false);
    const int n = t.RepaintRequests;
    t.setUserText("Other");
    EXPECT_EQ(t.RepaintRequests, n);
    TTextProgressBar z;
    z.setRange(0, 0);
    EXPECT_EQ(z.OverlayText(), "0%");
    t.resize(200, 20);
    t.setShowUserText(true);
    t.grab().save(grabPath("textprogressbar"));
}

TEST(StatusBar, AutoSizedPanelsAndTheLastPart)
{
    TQkStatusBar bar;
    bar.resize(400, 22);
    const int a = bar.AddPanel("Ready", -80);
    const int b = bar.AddPanel("", -80);
    const int c = bar.AddPanel("Fixed", 100);
    bar.AddPanel("Last", 50);
    const int tw = QFontMetrics(bar.font()).horizontalAdvance("Ready");
    EXPECT_EQ(bar.Panel(a).Width, tw + 12);
    EXPECT_EQ(bar.Panel(b).Width, 80);
    EXPECT_EQ(bar.PartRect(a).width(), tw + 12);
    EXPECT_EQ(bar.PartRect(b).width(), 80);
    EXPECT_EQ(bar.PartRect(c).width(), 100);
    EXPECT_EQ(bar.PartEdges().back(), -1);
    EXPECT_EQ(bar.PartRect(3).right(), bar.width() - 1);
    // A panel that started auto-sized follows its text again.
    bar.setPanelWidth(b, 30);
    bar.setPanelText(b, "Connected");
    EXPECT_EQ(bar.Panel(b).Width, QFontMetrics(bar.font()).horizontalAdvance("Connected") + 12);
    bar.setPanelText(c, "A much longer fixed text");
    EXPECT_EQ(bar.Panel(c).Width, 100);
    bar.grab().save(grabPath("statusbar"));

    TQkStatusBar none;
    none.resize(200, 20);
    EXPECT_EQ(none.PartEdges(), std::vector<int>{-1});
    EXPECT_EQ(none.PartText(0), "");
}

TEST(HintWindow, LinesPlacementAndDelay)
{
    EXPECT_EQ(TQkHintWindow::SplitLines("A&#13;B\r\nC"), QStringList({"A", "B", "C"}));
    EXPECT_EQ(TQkHintWindow::SplitLines("x|more words"), QStringList({"x"}));
    // The first kind found anywhere wins: CR LF before LF.
    EXPECT_EQ(TQkHintWindow::SplitLines("a\nb\r\nc"), QStringList({"a\nb", "c"}));

    const QRect work(0, 0, 800, 600);
    EXPECT_EQ(TQkHintWindow::Placement(QPoint(100, 100), QSize(50, 20), work), QPoint(100, 125));
    EXPECT_EQ(TQkHintWindow::Placement(QPoint(780, 590), QSize(50, 20), work), QPoint(720, 560));

    TQkHintWindow w;
    w.HideTimeout = 5000;
    w.ShowHintAfterDelay(QString("first"), 60);
    QTest::qWait(20);
    w.ShowHintAfterDelay(QString("second&one"), 60);
    QTest::qWait(150);
    EXPECT_EQ(w.ShowCount(), 1);
    EXPECT_EQ(w.Lines(), QStringList({"second&one"}));
    EXPECT_TRUE(w.isVisible());
    // The size follows the text.
    const QFontMetrics fm(w.font());
    EXPECT_EQ(w.width(), fm.horizontalAdvance("second&one") + 6);
    EXPECT_EQ(w.height(), 5 + fm.height() + 1);
    w.grab().save(grabPath("hintwindow"));
    w.ReleaseHandle();
    EXPECT_FALSE(w.isVisible());
}

#include "Grab.h"
#include "app/DataFile.h"
#include "project/model/ProjectHost.h"
#include "support/TestSupport.h"
#include "ui/dialogs/ProgressWindows.h"

#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QMovie>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace tw;
using namespace tw::ui;

namespace {

// A clock the test moves by hand.
struct FakeClock {
    quint32 now = 10000;
    FakeClock() { SetProgressTickSource([this] { return now; }); }
    ~FakeClock() { SetProgressTickSource({}); }
};

std::unique_ptr<TFOpenProjectProgress> open(TOpenProjectProgressOptions o, int max, const QString& label = "Opening...")
{
    return std::unique_ptr<TFOpenProjectProgress>(ShowOpenProjectProgress("Open Project", label, nullptr, o, max));
}

} // namespace

TEST(OpenProjectProgress, MaxAndIndeterminateState)
{
    auto w = open(oppProgressBar, 20);
    EXPECT_EQ(w->ReadMax(), 20);
    EXPECT_FALSE(w->Indeterminate());
    w->WriteMax(-1);
    EXPECT_TRUE(w->Indeterminate());
    EXPECT_EQ(w->ReadMax(), 0);
    EXPECT_EQ(w->bar()->maximum(), 0); // the marquee
    w->WriteMax(7);
    EXPECT_FALSE(w->Indeterminate());
    EXPECT_EQ(w->bar()->maximum(), 7);
    // A maximum of 0 is taken as 1; -1 at creation keeps the design and no marquee.
    EXPECT_EQ(open(oppProgressBar, 0)->bar()->maximum(), 1);
    auto d = open(oppProgressBar, -1);
    EXPECT_FALSE(d->Indeterminate());
    EXPECT_EQ(d->bar()->maximum(), 100);
}

TEST(OpenProjectProgress, PanelsSetTheHeight)
{
    struct Case {
        TOpenProjectProgressOptions o;
        int height;
    } cases[] = {{oppProgressBar | oppBreakButton, 184}, {oppProgressBar, 184 - 37}, {oppBreakButton, 184 - 45}, {0, 184 - 82}};
    for (const Case& c : cases) {
        auto w = open(c.o, 10);
        EXPECT_EQ(w->height(), c.height) << int(c.o);
        EXPECT_EQ(w->width(), 507);
        EXPECT_EQ(w->progressPanel()->isVisibleTo(w.get()), bool(c.o & oppProgressBar));
        EXPECT_EQ(w->breakPanel()->isVisibleTo(w.get()), bool(c.o & oppBreakButton));
    }
}

TEST(OpenProjectProgress, BarRefreshIsThrottledButTheLastStepShows)
{
    FakeClock clock;
    auto w = open(oppProgressBar, 10);
    QList<int> shown;
    for (int i = 0; i < 10; ++i) {
        clock.now += 15; // faster than 50 ms
        w->Step();
        shown << w->bar()->value();
    }
    // Creation leaves the last refresh at 0: the first step is late and shows;
    // then every fourth step (60 ms > 50 ms); the tenth, 15 ms after the ninth,
    // shows because it reaches the maximum.
    EXPECT_EQ(shown, (QList<int>{1, 1, 1, 1, 5, 5, 5, 5, 9, 10}));
    EXPECT_EQ(w->Position(), 10);
    // Positions above the maximum are clamped by the bar.
    clock.now += 100;
    w->WritePosition(15);
    EXPECT_EQ(w->bar()->value(), 10);
}

TEST(OpenProjectProgress, LabelChangesRepaintAtMostEvery100ms)
{
    FakeClock clock;
    auto w = open(oppProgressBar, 10);
    clock.now += 200;
    w->WriteLabelCaption("one");
    EXPECT_EQ(w->repaints, 1);
    w->WriteLabelCaption("one"); // the same text: nothing
    EXPECT_EQ(w->repaints, 1);
    clock.now += 50;
    w->WriteLabelCaption("two"); // within 100 ms: the text only
    EXPECT_EQ(w->label()->text(), "two");
    EXPECT_EQ(w->repaints, 1);
    clock.now += 101;
    w->WriteLabelCaption("three");
    EXPECT_EQ(w->repaints, 2);
    // With a break button a late change pumps messages instead.
    auto b = open(oppProgressBar | oppBreakButton, 10);
    const int pumps = b->pumps;
    clock.now += 500;
    b->WriteLabelCaption("next");
    EXPECT_EQ(b->pumps, pumps + 1);
}

TEST(OpenProjectProgress, BreakStaysSetAndHiddenWindows)
{
    auto w = open(oppProgressBar | oppBreakButton, 5);
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(grabWindow(*w, "progress_open_project"));
    w->breakButton()->click();
    w->Step();
    EXPECT_TRUE(w->Broken());
    EXPECT_TRUE(w->Broken());

    EXPECT_FALSE(open(oppCreateHidden | oppProgressBar, 5)->isVisible());
    CommandLineJobState().Active = true;
    CommandLineJobState().Silent = true;
    auto hidden = open(oppProgressBar, 5);
    hidden->Step();
    hidden->WriteLabelCaption("working");
    EXPECT_FALSE(hidden->isVisible());
    EXPECT_EQ(hidden->Position(), 1);
    CommandLineJobState() = {};
}

TEST(OpenProjectProgress, DestroyingAnOlderWindowKeepsTheCurrentOne)
{
    auto first = open(0, 1);
    EXPECT_EQ(FOpenProjectProgress, first.get());
    auto second = open(0, 1);
    EXPECT_EQ(FOpenProjectProgress, second.get());
    first.reset();
    EXPECT_EQ(FOpenProjectProgress, second.get());
    second.reset();
    EXPECT_EQ(FOpenProjectProgress, nullptr);
}

TEST(WaitWindow, AppearsAfterOneSecondOnly)
{
    QWidget owner;
    owner.resize(600, 400);
    owner.show();
    {
        std::unique_ptr<TFProgress> quick(CreateProgressForm(&owner, 0, "", "", ""));
        EXPECT_FALSE(owner.isEnabled());
        QTest::qWait(300);
        EXPECT_FALSE(quick->wasShown());
    }
    EXPECT_TRUE(owner.isEnabled());

    std::unique_ptr<TFProgress> slow(CreateProgressForm(&owner, 3, "", "", " "));
    EXPECT_EQ(slow->windowTitle(), "Processing...");
    EXPECT_EQ(slow->title1()->text(), "Depending on the object complexity");
    EXPECT_EQ(slow->title2()->text(), " ");
    QTest::qWait(1400);
    EXPECT_TRUE(slow->wasShown());
    EXPECT_TRUE(slow->isModal());
    EXPECT_GT(slow->sweep()->value(), 0);
    EXPECT_EQ(slow->elapsedLabel()->text(), "Elapsed time: 1s");
    // A blank second line: the first title stands in the middle.
    const QWidget* panel = slow->title1()->parentWidget();
    EXPECT_NEAR(slow->title1()->geometry().center().y(), panel->height() / 2, 2);
    EXPECT_TRUE(slow->grab().save(grabPath("progress_wait")));
    slow.reset();
    EXPECT_TRUE(owner.isEnabled());
}

TEST(WaitWindow, DefaultTitlesAndSweep)
{
    TFProgress w(nullptr, 0, "Generating", "Call tree of PKG_BILLING", "");
    EXPECT_EQ(w.title2()->text(), "diagram generation may take a longer time");
    EXPECT_EQ(w.sweep()->maximum(), 50);
    EXPECT_TRUE(grabWindow(w, "progress_wait_titles"));
}

TEST(LoadingPanel, LoadsTheAnimatedPictureOfTheDataFile)
{
    const QString gif = QStringLiteral(TW_SOURCE_DIR "/share/templates/HTMLREPORT/summary_loading.gif");
    QFile f(gif);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString data = twtest::scratchDir() + "/loading.DTF";
    {
        TDataFile file(data, true);
        file.WriteBytes("HTMLREPORT", "summary_loading", f.readAll());
    }
    QWidget host;
    host.resize(200, 120);
    QFrame* panel = CreateLoadingPanel(&host, Qt::white, data);
    EXPECT_FALSE(panel->isVisibleTo(&host));
    auto* image = panel->findChild<QLabel*>("LoadingImage");
    ASSERT_NE(image, nullptr);
    ASSERT_NE(image->movie(), nullptr);
    EXPECT_EQ(image->movie()->frameCount(), 8);
    EXPECT_EQ(panel->size(), QSize(40, 40));
    panel->show();
    EXPECT_TRUE(panel->grab().save(grabPath("loading_panel")));

    // A missing file raises and leaves the hidden panel on the control.
    QWidget other;
    EXPECT_THROW(CreateLoadingPanel(&other, Qt::white, twtest::scratchDir() + "/none.DTF"), std::exception);
    ASSERT_EQ(other.findChildren<QFrame*>("LoadingPanel").size(), 1);
    EXPECT_FALSE(other.findChild<QFrame*>("LoadingPanel")->isVisibleTo(&other));
    // A record that is not there raises too.
    const QString empty = twtest::scratchDir() + "/empty.DTF";
    { TDataFile file(empty, true); file.WriteString("HTMLREPORT", "other", "x"); }
    EXPECT_THROW(CreateLoadingPanel(&other, Qt::white, empty), std::exception);
}

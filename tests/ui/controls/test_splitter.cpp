// The collapsible splitter: states, events, the click-or-drag rule and the stored state.
#include "Grab.h"
#include "ui/controls/AdvancedSplitter.h"

#include "app/QkIniFile.h"

#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace tw::ui;

namespace {
struct Form {
    QWidget window;
    TAdvancedSplitter* s;
    std::vector<std::string> events;
    explicit Form(TSplitterAlign align = TSplitterAlign::alTop)
    {
        window.resize(300, 300);
        s = new TAdvancedSplitter(align, &window);
        s->setObjectName("Splitter1");
        s->addWidget(new QLabel("top"));
        s->addWidget(new QLabel("bottom"));
        s->setGeometry(0, 0, 300, 300);
        s->OnMaximizeBottom = [this](TAdvancedSplitter*) { events.push_back("maxBottom"); };
        s->OnMaximizeTop = [this](TAdvancedSplitter*) { events.push_back("maxTop"); };
        s->OnRestore = [this](TAdvancedSplitter*) { events.push_back("restore"); };
        s->BeforeMaximizeBottom = [this](TAdvancedSplitter*) { events.push_back("beforeMaxBottom"); };
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        s->SetTopControlSize(120);
    }
    QSplitterHandle* handle() const { return s->handle(1); }
    QPoint centre(TButtonKind k) const { return s->GetButtonRect(k).center(); }
};
} // namespace

TEST(Splitter, DragToMinSizeAndRestoreToAThird)
{
    Form f;
    f.s->ValidateButtons();
    EXPECT_EQ(f.s->Maximized(), TButtonKind::bkRestore);
    f.s->SetTopControlSize(f.s->MinSize); // the drag pushed the top pane to MinSize
    QTest::mouseRelease(f.handle(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 3));
    EXPECT_EQ(f.s->Maximized(), TButtonKind::bkBottomMaximize);
    ASSERT_FALSE(f.events.empty());
    EXPECT_EQ(f.events.back(), "maxBottom");
    // The remembered size is not above MinSize: a third of the combined size.
    f.s->setRestorePosition(f.s->MinSize);
    f.s->setMaximized(TButtonKind::bkRestore);
    const int all = f.s->sizes()[0] + f.s->sizes()[1];
    EXPECT_EQ(f.s->TopControlSize(), all / 3);
    EXPECT_EQ(f.events.back(), "restore");
}

TEST(Splitter, ClickOrDragOnTheButtons)
{
    Form f;
    f.s->ValidateButtons();
    f.events.clear();
    auto* h = f.handle();
    const QPoint b = f.centre(TButtonKind::bkBottomMaximize);
    ASSERT_FALSE(f.s->GetButtonRect(TButtonKind::bkBottomMaximize).isEmpty());
    // 6 px along the moving axis: a drag, the Before event but no action.
    f.s->HandlePress(b, h->mapToGlobal(b));
    f.s->HandleRelease(b, h->mapToGlobal(b) + QPoint(0, 6));
    EXPECT_EQ(f.events, std::vector<std::string>{"beforeMaxBottom"});
    EXPECT_EQ(f.s->Maximized(), TButtonKind::bkRestore);
    // 5 px still counts as a click.
    f.s->HandlePress(b, h->mapToGlobal(b));
    f.s->HandleRelease(b, h->mapToGlobal(b) + QPoint(0, 5));
    EXPECT_EQ(f.s->Maximized(), TButtonKind::bkBottomMaximize);
    EXPECT_EQ(f.s->TopControlSize(), f.s->MinSize);
    EXPECT_EQ(f.events.back(), "maxBottom");
    // The button of the current state does nothing and shows no hint.
    f.events.clear();
    f.s->MaximizeSecondBtnHint = "Collapse the top pane";
    f.s->HandlePress(b, h->mapToGlobal(b));
    EXPECT_EQ(f.s->CurrentHint(), "");
    f.s->HandleRelease(b, h->mapToGlobal(b));
    EXPECT_EQ(f.s->Maximized(), TButtonKind::bkBottomMaximize);
    EXPECT_TRUE(f.events.empty());
    // A real click on the top-maximize button.
    const QPoint t = f.centre(TButtonKind::bkTopMaximize);
    QTest::mouseClick(h, Qt::LeftButton, Qt::NoModifier, t);
    EXPECT_EQ(f.s->Maximized(), TButtonKind::bkTopMaximize);
    EXPECT_EQ(f.s->sizes()[1], f.s->MinSize);
    f.window.grab().save(grabPath("splitter"));
}

TEST(Splitter, SingleButtonModeAndCaption)
{
    Form f;
    f.s->SetSingleButton(true);
    f.s->ValidateButtons();
    EXPECT_FALSE(f.s->GetButtonRect(TButtonKind::bkBottomMaximize).isEmpty());
    EXPECT_TRUE(f.s->GetButtonRect(TButtonKind::bkTopMaximize).isEmpty());
    f.s->setMaximized(TButtonKind::bkBottomMaximize);
    EXPECT_FALSE(f.s->GetButtonRect(TButtonKind::bkRestore).isEmpty());
    f.s->setCaptionText("Details");
    EXPECT_GE(f.s->handleWidth(), QFontMetrics(f.s->font()).height() + 2);
    EXPECT_GE(f.s->ButtonWidth(), QFontMetrics(f.s->font()).horizontalAdvance("Details") + f.s->handleWidth() + 20);
}

TEST(Splitter, StoredStateByName)
{
    QTemporaryDir dir;
    Form f;
    EXPECT_EQ(f.s->StoragePositionName(), "Splitter1_Position");
    EXPECT_EQ(f.s->StorageAlignName(), "Splitter1_Align");
    f.s->CustomStorageKeyName = "Tree";
    EXPECT_EQ(f.s->StoragePositionName(), "Tree_Position");
    f.s->SetForcedStorageValueName("A", "P");
    EXPECT_EQ(f.s->StoragePositionName(), "P");
    f.s->SetForcedStorageValueName("", "");
    f.s->CustomStorageKeyName.clear();

    f.s->SetTopControlSize(140);
    f.s->ValidateButtons();
    {
        tw::TQkIniFile ini(dir.filePath("Workspace.ini"));
        ASSERT_TRUE(ini.OpenKey("\\Forms\\Main", true));
        SplitterStateToIni(*f.s, ini);
        ini.UpdateFile();
    }
    Form g;
    g.s->SetTopControlSize(60);
    tw::TQkIniFile ini(dir.filePath("Workspace.ini"));
    ASSERT_TRUE(ini.OpenKey("\\Forms\\Main", false));
    EXPECT_EQ(ini.ReadInteger("Splitter1_Position"), 140);
    EXPECT_EQ(ini.ReadInteger("Splitter1_Align"), int(TButtonKind::bkRestore));
    EXPECT_TRUE(SplitterStateFromIni(*g.s, ini));
    EXPECT_EQ(g.s->TopControlSize(), 140);
    // No stored values: the layout stays and the answer is false.
    ASSERT_TRUE(ini.OpenKey("\\Forms\\Other", true));
    g.s->SetTopControlSize(90);
    EXPECT_FALSE(SplitterStateFromIni(*g.s, ini));
    EXPECT_EQ(g.s->TopControlSize(), 90);
    ini.SetNotNeedUpdate(true);
}

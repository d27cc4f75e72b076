// The base classes, caption-button items and the event proxy.
#include "ui/controls/KvrClasses.h"
#include "ui/controls/KvrGroupBox.h"

#include "platform/rtl/Exception.h"

#include <QAction>
#include <QMouseEvent>
#include <QPainter>
#include <QTest>
#include <gtest/gtest.h>

using namespace tw::ui;

namespace {

class Probe : public TKvrWinControl {
public:
    using TKvrWinControl::TKvrWinControl;
    std::vector<std::pair<int, bool>> changes;
    void Changed(int Kind, bool Invalidate) override { changes.emplace_back(Kind, Invalidate); }

protected:
    void Paint(QPainter& p) override { p.fillRect(rect(), Qt::white); }
};

class GraphicProbe : public TKvrGraphicControl {
public:
    using TKvrGraphicControl::TKvrGraphicControl;
    std::vector<std::pair<int, bool>> changes;
    void Changed(int Kind, bool Invalidate) override { changes.emplace_back(Kind, Invalidate); }

protected:
    void Paint(QPainter&) override {}
};

} // namespace

TEST(KvrBase, ChangeKindsFromThemeBoundsAndFont)
{
    QWidget host;
    Probe p(&host);
    host.resize(200, 100);
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    p.changes.clear();

    p.setThemeAware(true);
    EXPECT_TRUE(p.changes.empty());
    p.setThemeAware(false);
    ASSERT_EQ(p.changes.size(), 1u);
    EXPECT_EQ(p.changes[0], std::make_pair(1, true));

    p.changes.clear();
    p.SetBounds(10, 20, 50, 30);
    EXPECT_EQ(p.ControlRect(), QRect(0, 0, 50, 30));
    EXPECT_EQ(p.ControlOrigin(), QPoint(10, 20));
    EXPECT_FALSE(p.hasState(KvrControlState::InSetBounds));
    // the size repaints, the move does not ask to
    EXPECT_NE(std::find(p.changes.begin(), p.changes.end(), std::make_pair(3, true)), p.changes.end());
    EXPECT_NE(std::find(p.changes.begin(), p.changes.end(), std::make_pair(3, false)), p.changes.end());

    p.changes.clear();
    QFont f = p.font();
    f.setPointSize(f.pointSize() + 3);
    p.setFont(f);
    ASSERT_FALSE(p.changes.empty());
    EXPECT_EQ(p.changes[0], std::make_pair(4, false));

    // a painted control raises its bounds change inside SetBounds, with the rectangles already new
    GraphicProbe g(&host);
    g.changes.clear();
    g.SetBounds(5, 6, 40, 12);
    ASSERT_EQ(g.changes.size(), 1u);
    EXPECT_EQ(g.changes[0], std::make_pair(3, false));
    EXPECT_EQ(g.ControlRect(), QRect(0, 0, 40, 12));
    EXPECT_EQ(g.property("kvrGraphicControl").toBool(), true);
}

TEST(KvrBase, CaptionButtonItems)
{
    TKvrCustomGroupBox box;
    box.setObjectName("GroupBox1");
    auto& buttons = box.Buttons();
    auto* b0 = buttons.Add();
    EXPECT_TRUE(b0->Enabled());
    EXPECT_TRUE(b0->Visible());
    EXPECT_EQ(b0->ImageIndex(), -1);
    EXPECT_FALSE(b0->Checked());
    EXPECT_TRUE(b0->Caption().isEmpty() && b0->Hint().isEmpty() && b0->Alias().isEmpty());
    buttons.Add();
    auto* b2 = buttons.Add();
    EXPECT_EQ(b2->ControlImposer()->objectName(), "GroupBox1_TCaptionButton_2");

    // neither action nor OnClick: false; with both only the action runs
    EXPECT_FALSE(b0->Click());
    int actionRuns = 0, clicks = 0;
    QAction action;
    QObject::connect(&action, &QAction::triggered, [&] { ++actionRuns; });
    b0->OnClick = [&](TButtonCollectionItem*) { ++clicks; };
    EXPECT_TRUE(b0->Click());
    EXPECT_EQ(clicks, 1);
    b0->setAction(&action);
    EXPECT_TRUE(b0->Click());
    EXPECT_EQ(actionRuns, 1);
    EXPECT_EQ(clicks, 1);

    // the item follows a later change of the action, linked or not
    b0->setActionLinks(0);
    action.setEnabled(false);
    EXPECT_FALSE(b0->Enabled());
    EXPECT_FALSE(b0->IsLinked(TButtonCollectionItem::ActionPropertyLink::Enabled));
    b0->setAction(nullptr);
    action.setEnabled(true);
    EXPECT_FALSE(b0->Enabled());

    EXPECT_THROW(buttons.GetButtonByIndex(3), rtl::EListError);
}

TEST(KvrBase, ProxyWhitelistInterceptAndReattach)
{
    QWidget host;
    QWidget target(&host), other(&host);
    host.setObjectName("Form1");
    target.setObjectName("Panel1");
    host.resize(100, 100);
    target.setGeometry(0, 0, 50, 50);
    target.setMouseTracking(true);

    struct Target : QObject {
        int presses = 0;
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::MouseButtonPress)
                ++presses;
            return false;
        }
    } seen; // what reaches the target after the proxy

    TKvrWndProcProxy proxy(&host);
    const auto before = WndProcProxyCounter();
    target.installEventFilter(&seen);
    proxy.setProxyControl(&target);
    EXPECT_EQ(proxy.objectName(), QString("wndProxy%1_on_Panel1_for_Form1").arg(before));
    proxy.FilterMode = TKvrWndProcProxy::TFilterMode::Whitelist;
    for (QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseMove, QEvent::Leave})
        proxy.FilterAdd(int(t));
    proxy.FilterAdd(int(QEvent::MouseMove)); // once only
    EXPECT_EQ(proxy.Filters().size(), 4);

    std::vector<QEvent::Type> reported;
    bool intercept = false;
    proxy.OnMessage = [&](TKvrWndProcProxy* p, QEvent* e) {
        reported.push_back(e->type());
        if (intercept) {
            p->InterceptIt();
            intercept = false;
        }
    };
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    reported.clear();
    QTest::mouseMove(&target, QPoint(10, 10));
    QTest::mouseClick(&target, Qt::LeftButton, {}, QPoint(10, 10));
    QResizeEvent resize(QSize(40, 40), QSize(50, 50));
    QCoreApplication::sendEvent(&target, &resize);
    for (QEvent::Type t : reported)
        EXPECT_TRUE(t == QEvent::MouseButtonPress || t == QEvent::MouseButtonRelease || t == QEvent::MouseMove ||
                    t == QEvent::Leave)
            << int(t);
    EXPECT_NE(std::find(reported.begin(), reported.end(), QEvent::MouseButtonPress), reported.end());
    EXPECT_EQ(seen.presses, 1);

    // an intercepted press does not reach the control; the next one does
    intercept = true;
    QTest::mousePress(&target, Qt::LeftButton, {}, QPoint(12, 12));
    QTest::mouseRelease(&target, Qt::LeftButton, {}, QPoint(12, 12));
    EXPECT_EQ(seen.presses, 1);
    QTest::mouseClick(&target, Qt::LeftButton, {}, QPoint(12, 12));
    EXPECT_EQ(seen.presses, 2);

    // another control: filters gone, back to the blacklist
    proxy.setProxyControl(&other);
    EXPECT_TRUE(proxy.Filters().isEmpty());
    EXPECT_EQ(proxy.FilterMode, TKvrWndProcProxy::TFilterMode::Blacklist);
    reported.clear();
    QTest::mouseClick(&target, Qt::LeftButton, {}, QPoint(12, 12));
    EXPECT_TRUE(reported.empty());
}

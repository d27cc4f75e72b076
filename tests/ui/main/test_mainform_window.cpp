// The window over the model: its panes follow the model's commands, it posts
// the deferred start when first shown and closes through the close query.
#include "MainFormTestSupport.h"

#include "project/model/MySQLTree.h"
#include "ui/main/MainForm.h"
#include "ui/main/MainWindowEndpoint.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QStyle>
#include <QHeaderView>
#include <QListWidget>
#include <QLocalSocket>
#include <QTabWidget>
#include <QThread>
#include <QSystemTrayIcon>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>

using namespace tw;
using namespace tw::ui;
using maintest::MainFormTest;

TEST_F(MainFormTest, WindowShowsClosesAndTogglesItsPanes)
{
    start();
    auto form = std::make_unique<TForm1>();
    // The delayed start-up work is the model tests' business.
    maintest::ManualClock clock;
    clock.install(form->Model().Services);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Tarnwell"));
    EXPECT_EQ(form->minimumSize(), QSize(960, 700));
    // Offscreen there is no tray, and nothing fails for it.
    EXPECT_EQ(form->TrayIcon() != nullptr, QSystemTrayIcon::isSystemTrayAvailable());

    form->resize(1100, 720);
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    QApplication::processEvents();
    EXPECT_TRUE(form->Model().FFormShown);

    form->Model().SetOSDNewMessagesCount(2);
    form->Model().Bus().send(TMainMessage::SupportNewMessages, 2, 0);
    EXPECT_EQ(form->StatusPanelLabel(QStringLiteral("OSDMessages"))->text(), QStringLiteral("2 New Message(s)"));

    // The status bars and the version indicator as the model sets them.
    form->Model().Bus().send(TMainMessage::MessengerUnread, 3, 1);
    EXPECT_EQ(form->StatusPanelLabel(QStringLiteral("MessengerMessages"))->text(), QStringLiteral("3 unread messages"));
    EXPECT_EQ(form->ActionByName(QStringLiteral("acOpenMessenger"))->text(), QStringLiteral("3 unread messages"));
    form->Model().SetMainStatus(MainStatus::ProcessInfo, QStringLiteral("Project saved"));
    form->Model().SetMainStatus(MainStatus::Connection, QStringLiteral(" Connected: scott@orcl"));
    form->Model().SetMainStatus(MainStatus::NodeName, QStringLiteral("demo\\Packages\\billing\\invoice_pkg.sql"));
    form->Model().SetScriptStatusPanel(0, QStringLiteral("Lines: 120"));
    form->Model().SetScriptStatusPanel(2, QStringLiteral("Modified"));
    QApplication::processEvents();
    EXPECT_TRUE(form->StatusPanelLabel(QStringLiteral("ProcessInfo"))->isVisibleTo(form.get()));
    auto* editorPanel = form->EditorStatusBar()->findChild<QLabel*>(QStringLiteral("sbEditor2"));
    EXPECT_EQ(editorPanel->text(), QStringLiteral("<font color=red>Modified</font>"));
    EXPECT_GE(editorPanel->width(), 75);
    // Captions come from the one table.
    EXPECT_EQ(form->ActionByName(QStringLiteral("MaximizeViewAction"))->text(), QStringLiteral("Maximize View"));
    EXPECT_EQ(form->ActionByName(QStringLiteral("MaximizeViewAction"))->toolTip(), QStringLiteral("Maximize view"));
    auto* pages = form->findChild<QTabWidget*>(QStringLiteral("pcAnalyzerInfo"));
    EXPECT_EQ(pages->tabText(0), QStringLiteral("     Summary"));

    // Another instance asks through the per-user endpoint; only the probes answer.
    QStringList started;
    form->Model().Services.StartProgram = [&](const QString& p, const QStringList&) {
        started << p;
        return true;
    };
    {
        ASSERT_FALSE(form->Endpoint()->FullName().isEmpty());
        QLocalSocket peer;
        peer.connectToServer(form->Endpoint()->FullName());
        ASSERT_TRUE(peer.waitForConnected(2000));
        auto ask = [&](const char* line) {
            peer.write(line);
            peer.flush();
            for (int i = 0; i < 400 && !peer.canReadLine(); ++i) {
                QApplication::processEvents();
                QThread::msleep(5);
            }
            return QString::fromLatin1(peer.readLine().trimmed());
        };
        EXPECT_EQ(ask("0x5A1\n"), QStringLiteral("-1"));
        EXPECT_EQ(ask("0x594\n"), QStringLiteral("0"));
        EXPECT_EQ(ask("0x59E\n"), QStringLiteral("0"));
        EXPECT_TRUE(started.isEmpty());
    }

    // Kept in the build tree for a look by eye, as the dialogs' pictures are.
    const QString pngDir = QStringLiteral(TW_BINARY_DIR "/tests/ui_main_png");
    QDir().mkpath(pngDir);
    const QString png = pngDir + QStringLiteral("/main-window.png");
    ASSERT_TRUE(form->grab().save(png));
    std::printf("main window picture: %s\n", png.toLocal8Bit().constData());

    // Either main tool bar command leaves both alike and hides the bar.
    form->ActionByName(QStringLiteral("LayoutShowMainTbrActionTB"))->trigger();
    EXPECT_FALSE(form->ActionByName(QStringLiteral("LayoutShowMainTbrAction"))->isChecked());
    EXPECT_FALSE(form->ActionByName(QStringLiteral("LayoutShowMainTbrActionTB"))->isChecked());
    EXPECT_FALSE(form->MainToolbar()->isVisibleTo(form.get()));
    form->ActionByName(QStringLiteral("LayoutShowMainTbrAction"))->trigger();
    EXPECT_TRUE(form->ActionByName(QStringLiteral("LayoutShowMainTbrActionTB"))->isChecked());
    EXPECT_TRUE(form->MainToolbar()->isVisibleTo(form.get()));
    form->ActionByName(QStringLiteral("LayoutShowProjectTreeAction"))->trigger();
    EXPECT_FALSE(form->ProjectTreePanel()->isVisibleTo(form.get()));

    // A click on the disabled project tree posts its notice.
    int posted = 0;
    form->Model().Bus().setHandler(TMainMessage::ProjectTreeDisabled, [&](qintptr, qintptr) -> qintptr {
        ++posted;
        return 0;
    });
    form->ActionByName(QStringLiteral("LayoutShowProjectTreeAction"))->trigger();
    form->ProjectTree()->setEnabled(false);
    QTest::mouseClick(form->ProjectTree()->viewport(), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(posted, 1);

    // A modified project: Cancel keeps the window, No closes it.
    form->Model().ProjectsComboIndex = 0;
    form->Model().FMySQLTree->SetState(tsDirty);
    boxes.answers = {mrCancel, mrNo};
    EXPECT_FALSE(form->close());
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(form->close());
    EXPECT_EQ(boxes.boxes.size(), 2);
    form.reset();
    // The window's destruction kept its layout.
    reg::Registry r(reg::HKEY_CURRENT_USER);
    ASSERT_TRUE(r.OpenKeyReadOnly(QStringLiteral("\\Software\\Tarnwell")));
    EXPECT_TRUE(r.ReadBool(QStringLiteral("Show MainToolbar")));
    EXPECT_TRUE(r.ReadBool(QStringLiteral("Show ProjectTree")));
}

TEST(MainFormWidgets, FittingComboAndCheckBoxWidths)
{
    QComboBox combo;
    combo.addItems({QStringLiteral("a"), QStringLiteral("a considerably longer item")});
    const int scroll = combo.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &combo);
    TForm1::AutoFitControlWidth(&combo);
    EXPECT_EQ(combo.width(), QFontMetrics(combo.font()).horizontalAdvance(QStringLiteral("a considerably longer item")) + scroll + 8);
    QComboBox empty;
    TForm1::AutoFitControlWidth(&empty);
    EXPECT_EQ(empty.width(), scroll + 8);
    QCheckBox check;
    TForm1::AutoFitControlWidth(&check);
    EXPECT_EQ(check.width(), scroll + 6);
    QLabel label(QStringLiteral("unchanged"));
    label.resize(77, 20);
    TForm1::AutoFitControlWidth(&label);
    EXPECT_EQ(label.width(), 77);
}

TEST(MainFormWidgets, ActivatingATabSheet)
{
    QTabWidget tabs;
    auto* first = new QWidget;
    auto* second = new QWidget;
    tabs.addTab(first, QStringLiteral("one"));
    tabs.addTab(second, QStringLiteral("two"));
    int changes = 0;
    QObject::connect(&tabs, &QTabWidget::currentChanged, [&] { ++changes; });
    EXPECT_TRUE(TForm1::ActivateTabSheet(first));
    EXPECT_EQ(changes, 0);
    EXPECT_TRUE(TForm1::ActivateTabSheet(second));
    EXPECT_EQ(tabs.currentWidget(), second);
    EXPECT_EQ(changes, 1);
    QWidget loose;
    EXPECT_FALSE(TForm1::ActivateTabSheet(&loose));
    EXPECT_FALSE(TForm1::ActivateTabSheet(nullptr));
}

TEST(MainFormWidgets, ScalingListHeightsAndTheProjectTreeColumn)
{
    QWidget root;
    auto* list = new QListWidget(&root);
    for (int i = 0; i < 2; ++i) {
        auto* item = new QListWidgetItem(QStringLiteral("row"), list);
        item->setSizeHint(QSize(80, 16));
    }
    auto* panel = new QWidget(&root);
    auto* nested = new QListWidget(panel);
    (new QListWidgetItem(QStringLiteral("row"), nested))->setSizeHint(QSize(80, 16));
    auto* tree = new QTreeWidget(&root);
    tree->setObjectName(QStringLiteral("TreeView1"));
    tree->setHeaderLabels({QStringLiteral("Project"), QStringLiteral("Status")});
    tree->header()->setStretchLastSection(false);
    tree->header()->resizeSection(1, 100);
    // A list inside the project tree is the tree's own business.
    auto* inner = new QListWidget(tree);
    (new QListWidgetItem(QStringLiteral("row"), inner))->setSizeHint(QSize(80, 16));

    TForm1::ScaleControl(&root, 96, 96);
    EXPECT_EQ(list->item(0)->sizeHint().height(), 16);
    TForm1::ScaleControl(&root, 144, 96);
    EXPECT_EQ(list->item(0)->sizeHint().height(), 24);
    EXPECT_EQ(list->item(1)->sizeHint().height(), 24);
    EXPECT_EQ(nested->item(0)->sizeHint().height(), 24);
    EXPECT_EQ(tree->header()->sectionSize(1), 150);
    EXPECT_EQ(inner->item(0)->sizeHint().height(), 16);
    // 120/96 of 24 is 30; of 150, 187.5 rounds to 188.
    TForm1::ScaleControl(&root, 120, 96);
    EXPECT_EQ(list->item(0)->sizeHint().height(), 30);
    EXPECT_EQ(tree->header()->sectionSize(1), 188);
}

TEST(MainFormWidgets, ChildWindowsByShowCommandAndTheDrawPanel)
{
    QWidget child;
    child.resize(200, 100);
    TForm1::ShowChildWindow(&child, 5);
    EXPECT_TRUE(child.isVisible());
    TForm1::ShowChildWindow(&child, 6);
    EXPECT_TRUE(child.isMinimized());
    // A minimised window comes back restored.
    TForm1::ShowChildWindow(&child, 9);
    EXPECT_FALSE(child.isMinimized());
    EXPECT_TRUE(child.isVisible());
    TForm1::ShowChildWindow(&child, 0);
    EXPECT_FALSE(child.isVisible());

    // The panel paints itself, then lets its owner paint on it.
    TDrawPanel panel;
    panel.resize(60, 20);
    int painted = 0;
    panel.OnPaint = [&](TDrawPanel* p) {
        EXPECT_EQ(p, &panel);
        ++painted;
    };
    panel.grab();
    EXPECT_GE(painted, 1);
}

#include "ui/main/MainForm.h"

#include "common/AppMessages.h"
#include "common/LangText.h"
#include "ui/compare/ViewDifferences.h"
#include "ui/dialogs/SmallDialogs.h"
#include "ui/main/MainWindowEndpoint.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QSessionManager>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QSystemTrayIcon>
#include <QTabWidget>
#include <QTextCursor>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QAbstractButton>
#include <QPainter>
#include <QTextDocument>
#include <QListWidget>
#include <QTimer>
#include <QToolTip>

#include "app/DBTypes.h"

#include <cmath>

namespace tw::ui {

namespace {
QString tr2(const char* bilingual) { return PickLangText(QString::fromUtf8(bilingual)); }

const char* const kPanelNames[] = {"OSDUpdates", "OSDMessages", "MessengerMessages", "Connection", "NodeName", "ProcessInfo"};

QColor fromTColor(TColor c) { return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)); }

// Stand-ins of the tool bar's images the panels show.
QIcon panelIcon(QWidget* w, int image)
{
    switch (image) {
    case 5: return w->style()->standardIcon(QStyle::SP_ArrowUp);
    case 9: return w->style()->standardIcon(QStyle::SP_ArrowDown);
    case 4: return w->style()->standardIcon(QStyle::SP_MessageBoxInformation);
    case 8: return w->style()->standardIcon(QStyle::SP_MessageBoxQuestion);
    case 127: return w->style()->standardIcon(QStyle::SP_DialogYesButton);
    default: return QIcon();
    }
}

} // namespace

// One panel of the main status bar; the first four are drawn here.
class TStatusPanelWidget : public QLabel {
public:
    TStatusPanelWidget(TMainFormModel& model, int index, QWidget* parent) : QLabel(parent), FModel(model), FIndex(index)
    {
        setObjectName(QLatin1String(kPanelNames[index]));
        setTextFormat(Qt::RichText);
        setMouseTracking(true);
        setFrameShape(QFrame::StyledPanel);
    }
    void sync()
    {
        const TStatusPanel p = FModel.StatusPanel(MainStatus(FIndex));
        setText(p.Text);
        if (FIndex != int(MainStatus::ProcessInfo) && FIndex != int(MainStatus::Connection))
            setFixedWidth(p.Width);
        setVisible(FIndex >= int(MainStatus::Connection) || p.Width > 0);
        update();
    }

protected:
    void paintEvent(QPaintEvent* e) override
    {
        if (FIndex > int(MainStatus::Connection)) {
            QLabel::paintEvent(e);
            return;
        }
        QPainter painter(this);
        QRect r = rect().adjusted(0, 2, -2, -2);
        if (FIndex == int(MainStatus::Connection)) {
            const TDBType* type = FModel.ConnectionType;
            painter.fillRect(r, type ? fromTColor(type->BGColor()) : palette().color(QPalette::Button));
            painter.setPen(type ? fromTColor(type->TextColor()) : palette().color(QPalette::ButtonText));
        } else {
            if (text().isEmpty())
                return;
            r.setLeft(r.left() + 4);
            const int image = FModel.StatusPanelImage(MainStatus(FIndex));
            if (image >= 0) {
                panelIcon(this, image).paint(&painter, QRect(r.left(), r.top() + 1, 16, 16));
                r.setLeft(r.left() + 16 + 4);
            }
        }
        QTextDocument doc;
        doc.setDefaultFont(font());
        doc.setDocumentMargin(0);
        doc.setHtml(text());
        painter.translate(r.left(), r.top() + 1);
        doc.drawContents(&painter);
    }
    void mouseMoveEvent(QMouseEvent* e) override
    {
        QFontMetrics fm(font());
        const bool cutOff = !(x() + fm.horizontalAdvance(text()) < parentWidget()->width());
        bool hand = false;
        const QString hint = FModel.StatusPanelHint(FIndex, cutOff, hand);
        setCursor(hand ? Qt::PointingHandCursor : Qt::ArrowCursor);
        if (hint != toolTip()) {
            QToolTip::hideText();
            setToolTip(hint);
        }
        QLabel::mouseMoveEvent(e);
    }
    void leaveEvent(QEvent* e) override
    {
        setCursor(Qt::ArrowCursor);
        QLabel::leaveEvent(e);
    }
    void mouseDoubleClickEvent(QMouseEvent* e) override
    {
        FModel.StatusPanelDoubleClick(FIndex);
        QLabel::mouseDoubleClickEvent(e);
    }

private:
    TMainFormModel& FModel;
    int FIndex;
};

void TDrawPanel::paintEvent(QPaintEvent* e)
{
    QFrame::paintEvent(e);
    if (OnPaint)
        OnPaint(this);
}

TForm1::TForm1(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Tarnwell"));
    setMinimumSize(960, 700);
    buildWidgets();
    bindModel();
    FModel.FormCreate();
    syncAll();
    FModel.DifferencesServices.Windows.ShowTextDifferences = [this](const QString& t1, const QString& n1,
                                                                     const QString& x1, const QString& t2,
                                                                     const QString& n2, const QString& x2) {
        ShowTextDifferences(t1, n1, x1, t2, n2, x2, this);
    };
    FModel.DifferencesServices.Windows.ShowLiveScriptDifferences = [this](TSQLItem* item, const QString& text) {
        ShowLiveScriptDifferences(item, text, this);
    };
    FEndpoint = new TMainWindowEndpoint(FModel.Bus(), this);
    if (!FEndpoint->Listen())
        WriteAppLog(this, QStringLiteral("The window's local endpoint is taken by another instance."), false);
}

TForm1::~TForm1()
{
    qApp->removeEventFilter(this);
    FModel.Services.Call = [](const QString&) {};
    FModel.Services.Changed = [](const QString&) {};
    FModel.FormDestroy();
}

QAction* TForm1::makeAction(const QString& name, const QString& caption, bool checkable)
{
    auto* a = new QAction(caption, this);
    a->setObjectName(name);
    a->setCheckable(checkable);
    connect(a, &QAction::triggered, this, [this, name] { FModel.ExecuteAction(name); });
    FActions.insert(name, a);
    return a;
}

void TForm1::buildWidgets()
{
    // Commands.
    QMenu* file = menuBar()->addMenu(tr2("&File/&Файл/"));
    auto* exit = new QAction(tr2("E&xit/В&ыход/"), this);
    exit->setObjectName(QStringLiteral("ExitMenuItem"));
    connect(exit, &QAction::triggered, this, &QWidget::close);
    file->addAction(exit);

    QMenu* view = menuBar()->addMenu(tr2("&View/&Вид/"));
    view->addAction(makeAction(QStringLiteral("MaximizeViewAction"), tr2("Maximize View/Максимизировать просмотр/"), true));
    QMenu* layout = view->addMenu(tr2("Layout/Расположение/"));
    layout->addAction(makeAction(QStringLiteral("LayoutShowProjectTreeAction"), tr2("Project Tree/Дерево проекта/"), true));
    layout->addAction(makeAction(QStringLiteral("LayoutShowAnalysisViewAction"), tr2("Analysis View/Панель анализа/"), true));
    layout->addAction(makeAction(QStringLiteral("LayoutShowEditorTbrAction"), tr2("Editor Toolbar/Панель редактора/"), true));
    layout->addAction(makeAction(QStringLiteral("LayoutShowMainTbrAction"), tr2("Main Toolbar/Главная панель/"), true));
    // The tool bars' own menu carries the second main tool bar command.
    QWidget::addAction(makeAction(QStringLiteral("LayoutShowMainTbrActionTB"), tr2("Main Toolbar/Главная панель/"), true));

    QMenu* options = menuBar()->addMenu(tr2("&Options/&Настройки/"));
    options->addAction(makeAction(QStringLiteral("EnvironmentOptionsAction"), tr2("Preferences.../Параметры.../"), false));
    options->addAction(makeAction(QStringLiteral("aCodeTemplatePreferences"), tr2("Code Templates.../Шаблоны кода.../"), false));
    options->addAction(makeAction(QStringLiteral("aAnalysisViewPreferences"),
                                 tr2("Code Analyzer Options.../Параметры анализатора кода.../"), false));
    options->addAction(makeAction(QStringLiteral("aAddWorkSpace"), tr2("Save Workspace As.../Сохранить рабочее пространство как.../"), false));

    QMenu* help = menuBar()->addMenu(tr2("&Help/&Справка/"));
    help->addAction(makeAction(QStringLiteral("OnlineSupportDeskAction"), tr2("Online Support Desk/Центр он-лайн поддержки/"), false));
    help->addAction(makeAction(QStringLiteral("aCheckForUpdatesAction"), tr2("Check for Updates/Проверить обновления/"), false));
    help->addAction(makeAction(QStringLiteral("aCheckForNewsAction"), tr2("Check for News/Проверить новости/"), false));
    help->addAction(makeAction(QStringLiteral("acOpenMessenger"), QStringLiteral("Messenger"), false));
    makeAction(QStringLiteral("OSDAction"), tr2("Support Desk/Поддержка/"), false);

    // Tool bars.
    FMainToolbar = addToolBar(tr2("Main/Главная/"));
    FMainToolbar->setObjectName(QStringLiteral("pMainToolbar"));
    FMainToolbar->setMovable(false);
    auto* projects = new QComboBox(FMainToolbar);
    projects->setObjectName(QStringLiteral("cbProjects"));
    projects->setMinimumWidth(260);
    FMainToolbar->addWidget(projects);
    FMainToolbar->addSeparator();
    FMainToolbar->addAction(FActions.value(QStringLiteral("MaximizeViewAction")));
    FMainToolbar->addAction(FActions.value(QStringLiteral("EnvironmentOptionsAction")));
    FMainToolbar->addAction(FActions.value(QStringLiteral("aAnalysisViewPreferences")));
    FMainToolbar->addAction(FActions.value(QStringLiteral("OSDAction")));
    auto* wsLabel = new QLabel(tr2("  Workspace: /  Рабочее пространство: /"), FMainToolbar);
    wsLabel->setObjectName(QStringLiteral("lWorkSpace"));
    wsLabel->installEventFilter(this);
    FMainToolbar->addWidget(wsLabel);
    auto* ws = new QComboBox(FMainToolbar);
    ws->setObjectName(QStringLiteral("cbWorkSpace"));
    ws->addItem(QStringLiteral("Default"));
    FMainToolbar->addWidget(ws);

    // Work area: the project tree on the left; the editor above the analysis view.
    FMainSplitter = new QSplitter(Qt::Horizontal, this);
    FProjectTreePanel = new QWidget(FMainSplitter);
    FProjectTreePanel->setObjectName(QStringLiteral("pProjectTree"));
    auto* treeLayout = new QVBoxLayout(FProjectTreePanel);
    treeLayout->setContentsMargins(2, 2, 2, 2);
    FTreeView1 = new QTreeWidget(FProjectTreePanel);
    FTreeView1->setObjectName(QStringLiteral("TreeView1"));
    FTreeView1->setHeaderLabels({tr2("Project/Проект/"), tr2("Status/Статус/")});
    FTreeView1->header()->setStretchLastSection(false);
    FTreeView1->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    treeLayout->addWidget(FTreeView1);

    auto* right = new QSplitter(Qt::Vertical, FMainSplitter);
    auto* editorPane = new QWidget(right);
    auto* editorLayout = new QVBoxLayout(editorPane);
    editorLayout->setContentsMargins(2, 2, 2, 2);
    FEditorToolbar = new QToolBar(editorPane);
    FEditorToolbar->setObjectName(QStringLiteral("tbrEditor"));
    // The case commands act on the main editor's selection, which stays selected.
    auto caseAction = [this](const char* caption, std::function<QString(const QString&)> change) {
        QAction* a = FEditorToolbar->addAction(tr2(caption));
        connect(a, &QAction::triggered, this, [this, change] {
            QTextCursor c = FSeMain->textCursor();
            if (!c.hasSelection())
                return;
            const int start = c.selectionStart();
            const QString text = change(c.selectedText());
            c.beginEditBlock();
            c.insertText(text);
            c.endEditBlock();
            c.setPosition(start);
            c.setPosition(start + int(text.size()), QTextCursor::KeepAnchor);
            FSeMain->setTextCursor(c);
        });
    };
    caseAction("Upper Case/Верхний регистр/", [](const QString& t) { return t.toUpper(); });
    caseAction("Lower Case/Нижний регистр/", [](const QString& t) { return t.toLower(); });
    caseAction("Capitalize/С заглавной буквы/", [](const QString& t) { return CapitalizeText(t); });
    editorLayout->addWidget(FEditorToolbar);
    FSeMain = new QPlainTextEdit(editorPane);
    FSeMain->setObjectName(QStringLiteral("seMain"));
    editorLayout->addWidget(FSeMain);

    FScriptDetails = new QWidget(right);
    FScriptDetails->setObjectName(QStringLiteral("pScriptDetails"));
    auto* detailsLayout = new QVBoxLayout(FScriptDetails);
    detailsLayout->setContentsMargins(2, 2, 2, 2);
    FAnalyzerInfo = new QTabWidget(FScriptDetails);
    FAnalyzerInfo->setObjectName(QStringLiteral("pcAnalyzerInfo"));
    const char* pages[][2] = {{"tsSummary", "Summary/Сводка/"},
                              {"tsScriptDetails", "Script Details/Детали скрипта/"},
                              {"tsCRUD2", "CRUD2/CRUD2/"},
                              {"tsFlowchart", "Flowcharts/Блок-схемы/"},
                              {"tsCallTree", "Call Trees/Деревья вызовов/"},
                              {"tsProjectAnalysisHistory", "History/История/"}};
    for (const auto& p : pages) {
        auto* page = new QWidget(FAnalyzerInfo);
        page->setObjectName(QLatin1String(p[0]));
        FAnalyzerInfo->addTab(page, tr2(p[1]));
    }
    detailsLayout->addWidget(FAnalyzerInfo);
    right->setStretchFactor(0, 3);
    right->setStretchFactor(1, 2);
    right->setSizes({400, 280});
    FMainSplitter->setStretchFactor(0, 1);
    FMainSplitter->setStretchFactor(1, 3);
    setCentralWidget(FMainSplitter);
    FMainSplitter->setSizes({280, 840});

    // The script's status bar under the editor: seven panels.
    FSbEditor = new QWidget(editorPane);
    FSbEditor->setObjectName(QStringLiteral("sbEditor"));
    auto* sbEditorLayout = new QHBoxLayout(FSbEditor);
    sbEditorLayout->setContentsMargins(0, 0, 0, 0);
    sbEditorLayout->setSpacing(2);
    for (int i = 0; i < 7; ++i) {
        auto* panel = new QLabel(FSbEditor);
        panel->setObjectName(QStringLiteral("sbEditor%1").arg(i));
        panel->setTextFormat(Qt::RichText);
        panel->setFrameShape(QFrame::StyledPanel);
        panel->hide();
        sbEditorLayout->addWidget(panel);
        FScriptStatusLabels.append(panel);
    }
    sbEditorLayout->addStretch(1);
    editorLayout->addWidget(FSbEditor);

    // The main status bar: its six panels in their order.
    auto* sbMain = statusBar();
    sbMain->setObjectName(QStringLiteral("sbMain"));
    for (int i = 0; i < 6; ++i) {
        auto* panel = new TStatusPanelWidget(FModel, i, sbMain);
        if (i == int(MainStatus::NodeName))
            panel->setFixedWidth(450);
        if (i == int(MainStatus::ProcessInfo))
            sbMain->addWidget(panel, 1);
        else
            sbMain->addWidget(panel);
        FStatusLabels.insert(QLatin1String(kPanelNames[i]), panel);
        FStatusPanels[i] = panel;
        panel->sync();
    }
    FOSDAnimate = new QTimer(this);
    FOSDAnimate->setInterval(500);
    connect(FOSDAnimate, &QTimer::timeout, this, [this] { FModel.OSDIconAnimateTimer(); });

    // The editor's loaded-version indicator at the right end of its tool bar.
    FEditorVersionInfo = new QWidget(FEditorToolbar);
    FEditorVersionInfo->setObjectName(QStringLiteral("pEditorVersionInfo"));
    auto* versionLayout = new QHBoxLayout(FEditorVersionInfo);
    versionLayout->setContentsMargins(4, 0, 4, 0);
    for (const char* name : {"lEditorVersionCap", "stEditorLoadedVersion", "stEditorVersionType"}) {
        auto* l = new QLabel(FEditorVersionInfo);
        l->setObjectName(QLatin1String(name));
        if (qstrcmp(name, "lEditorVersionCap") != 0)
            l->setFrameShape(QFrame::StyledPanel);
        versionLayout->addWidget(l);
    }
    auto* spacer = new QWidget(FEditorToolbar);
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    FEditorToolbar->addWidget(spacer);
    FEditorVersionAction = FEditorToolbar->addWidget(FEditorVersionInfo);
    FEditorVersionAction->setVisible(false);

    FDrawPanel = new TDrawPanel(this);
    FDrawPanel->setObjectName(QStringLiteral("FDrawPanel"));
    FDrawPanel->hide();

    // The tray icon exists only where there is a tray.
    if (QSystemTrayIcon::isSystemTrayAvailable()) {
        FTray = new QSystemTrayIcon(windowIcon(), this);
        FTray->setToolTip(QStringLiteral("Tarnwell"));
        auto* menu = new QMenu(this);
        menu->setObjectName(QStringLiteral("pmtriMain"));
        auto item = [this, menu](const char* name, const QString& caption, std::function<void()> click) {
            QAction* a = menu->addAction(caption);
            a->setObjectName(QLatin1String(name));
            connect(a, &QAction::triggered, this, std::move(click));
            FTrayItems.insert(QLatin1String(name), a);
        };
        item("pmOpen", tr2("Open/Открыть/"), [this] { FModel.Services.Call(QStringLiteral("pmOpenClick")); });
        item("miShowHideTarnwell", FModel.ShowHideCaption, [this] { FModel.ShowHideClick(); });
        menu->addSeparator();
        item("miPauseJob", FModel.PauseJobCaption, [this] { FModel.Services.Call(QStringLiteral("AnalysisPauseClick")); });
        item("miBreakJob", QStringLiteral("Break Job Execution"), [this] { FModel.BreakJobClick(); });
        item("pmClose", tr2("Close/Закрыть/"), [this] { close(); });
        FTray->setContextMenu(menu);
        connect(FTray, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason r) {
            if (r == QSystemTrayIcon::DoubleClick)
                FModel.TrayDoubleClick();
        });
    }
}

void TForm1::bindModel()
{
    TMainFormServices& s = FModel.Services;
    s.Changed = [this](const QString& what) {
        if (what.startsWith(QLatin1String("status:"))) {
            const int panel = what.mid(7).toInt();
            if (panel >= 0 && panel < 6)
                FStatusPanels[panel]->sync();
        } else if (what.startsWith(QLatin1String("sbEditor:"))) {
            const int i = what.mid(9).toInt();
            const TStatusPanel p = FModel.ScriptStatusPanel(i);
            QLabel* l = FScriptStatusLabels.value(i);
            l->setText(p.Text);
            l->setFixedWidth(p.Width);
            l->setVisible(p.Width > 0);
        } else if (what == QLatin1String("Caption")) {
            setWindowTitle(FModel.Caption);
        } else if (what == QLatin1String("Captions")) {
            applyCaptions();
        } else if (what == QLatin1String("EditorVersion")) {
            syncEditorVersion();
        } else if (what == QLatin1String("triMain")) {
            syncTray();
        } else if (what == QLatin1String("acOpenMessenger")) {
            if (QAction* a = FActions.value(what))
                a->setText(FModel.Action(what).Caption);
        } else if (FActions.contains(what)) {
            syncAll();
        } else if (what == QLatin1String("cbProjects")) {
            if (auto* cb = findChild<QComboBox*>(QStringLiteral("cbProjects"))) {
                cb->clear();
                cb->addItems(FModel.ProjectsComboItems);
                cb->setCurrentIndex(FModel.ProjectsComboIndex);
            }
        } else if (what == QLatin1String("sbMain")) {
            for (TStatusPanelWidget* p : FStatusPanels)
                p->update();
        }
        if (FOSDAnimate && FModel.OSDIconAnimating() != FOSDAnimate->isActive()) {
            if (FModel.OSDIconAnimating())
                FOSDAnimate->start();
            else
                FOSDAnimate->stop();
        }
    };
    s.MeasureStatusHtml = [this](const QString& html) { return HtmlTextWidth(html, statusBar()->font()); };
    s.FocusedItemPath = [this] {
        QTreeWidgetItem* item = FTreeView1->currentItem();
        QStringList parts;
        for (QTreeWidgetItem* i = item; i; i = i->parent())
            parts.prepend(i->text(0));
        return parts.join(QLatin1Char('\\'));
    };
    s.Call = [this](const QString& routine) {
        if (routine == QLatin1String("Repaint"))
            update();
        else if (routine == QLatin1String("SetWorkspaceMaximized:1") || routine == QLatin1String("SetWorkspaceMaximized:0"))
            applyLayout();
    };
    s.BringToFront = [this] {
        if (isMinimized())
            showNormal();
        raise();
        activateWindow();
    };
    s.ShowRegistrationReminder = [](const QString& text, int& askMeIn) {
        return ShowSupportRegistrationReminder(text, askMeIn);
    };
    s.EditorLines = [this] { return FSeMain->toPlainText().split(QLatin1Char('\n')); };
    s.ProjectTreeDisabledOnCRUD2 = [this] {
        return !FTreeView1->isEnabled() && FAnalyzerInfo->currentWidget()
               && FAnalyzerInfo->currentWidget()->objectName() == QLatin1String("tsCRUD2");
    };
    s.AnalyzerInfoPage = [this] {
        return FAnalyzerInfo->currentWidget() ? FAnalyzerInfo->currentWidget()->objectName() : QString();
    };
    s.CreateStep = [this](const QString& step) {
        if (step == QLatin1String("mhk")) {
            // Clicks and locale changes of the whole application reach the window here.
            qApp->installEventFilter(this);
        } else if (step == QLatin1String("cpv")) {
            if (QClipboard* cb = QGuiApplication::clipboard())
                connect(cb, &QClipboard::dataChanged, this, [this] { FModel.Services.Call(QStringLiteral("ClipboardChanged")); });
        } else if (step == QLatin1String("cmdl")) {
            FModel.UpdateTriMain(-1, false);
            if (FTray && FModel.JobHidesApplication())
                FTray->show();
        }
    };
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        connect(app, &QGuiApplication::commitDataRequest, this, [this](QSessionManager& m) { commitData(m); });
}

void TForm1::commitData(QSessionManager& manager)
{
    if (FModel.Bus().send(TMainMessage::QueryEndSession) == 0)
        manager.cancel();
}

void TForm1::syncAction(const QString& name)
{
    QAction* a = FActions.value(name);
    if (!a)
        return;
    const TActionState st = FModel.Action(name);
    const QSignalBlocker block(a);
    a->setChecked(st.Checked);
    a->setEnabled(st.Enabled);
    a->setVisible(st.Visible);
}

void TForm1::syncAll()
{
    for (auto it = FActions.constBegin(); it != FActions.constEnd(); ++it)
        syncAction(it.key());
    applyLayout();
}

void TForm1::applyLayout()
{
    const bool maximized = FModel.Action(QStringLiteral("MaximizeViewAction")).Checked;
    FProjectTreePanel->setVisible(FModel.Action(QStringLiteral("LayoutShowProjectTreeAction")).Checked && !maximized);
    FScriptDetails->setVisible(FModel.Action(QStringLiteral("LayoutShowAnalysisViewAction")).Checked);
    FSeMain->parentWidget()->setVisible(!maximized);
    FEditorToolbar->setVisible(FModel.Action(QStringLiteral("LayoutShowEditorTbrAction")).Checked);
    FMainToolbar->setVisible(FModel.Action(QStringLiteral("LayoutShowMainTbrAction")).Checked);
}

void TForm1::AutoFitControlWidth(QWidget* control)
{
    const int scroll = control->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, control);
    const QFontMetrics fm(control->font());
    if (auto* combo = qobject_cast<QComboBox*>(control)) {
        int widest = 0;
        for (int i = 0; i < combo->count(); ++i)
            widest = std::max(widest, fm.horizontalAdvance(combo->itemText(i)));
        const int border = 1;
        combo->setFixedWidth(widest + scroll + 2 * border + 6);
    } else if (auto* check = qobject_cast<QCheckBox*>(control)) {
        // The scroll bar's width stands for the check mark.
        check->setFixedWidth(fm.horizontalAdvance(check->text()) + scroll + 6);
    }
}

void TForm1::applyCaptions()
{
    for (auto it = FModel.ControlTexts().constBegin(); it != FModel.ControlTexts().constEnd(); ++it) {
        const TControlTexts& t = it.value();
        if (QAction* a = FActions.value(it.key())) {
            if (t.HasCaption)
                a->setText(t.Caption);
            if (t.HasHint) {
                a->setToolTip(t.Hint);
                a->setStatusTip(t.Hint);
            }
            continue;
        }
        QWidget* w = findChild<QWidget*>(it.key());
        if (!w)
            continue;
        if (t.HasHint)
            w->setToolTip(t.Hint);
        if (auto* combo = qobject_cast<QComboBox*>(w); combo && !t.Items.isEmpty()) {
            const QSignalBlocker block(combo);
            combo->clear();
            for (int i = 0; i < t.Items.size(); ++i)
                combo->addItem(t.Items.at(i), t.ItemValues.value(i));
            combo->setCurrentIndex(t.ItemIndex);
        }
        if (!t.HasCaption)
            continue;
        if (auto* label = qobject_cast<QLabel*>(w))
            label->setText(t.Caption);
        else if (auto* button = qobject_cast<QAbstractButton*>(w))
            button->setText(t.Caption);
        else if (auto* tabs = qobject_cast<QTabWidget*>(w->parentWidget() ? w->parentWidget()->parentWidget() : nullptr))
            tabs->setTabText(tabs->indexOf(w), t.Caption);
    }
}

void TForm1::syncEditorVersion()
{
    const TEditorVersionInfo& v = FModel.EditorVersion();
    FEditorVersionAction->setVisible(v.Visible);
    if (!v.Visible)
        return;
    auto* cap = FEditorVersionInfo->findChild<QLabel*>(QStringLiteral("lEditorVersionCap"));
    auto* loaded = FEditorVersionInfo->findChild<QLabel*>(QStringLiteral("stEditorLoadedVersion"));
    auto* type = FEditorVersionInfo->findChild<QLabel*>(QStringLiteral("stEditorVersionType"));
    cap->setText(v.Caption);
    const int edge = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
    const QFontMetrics fm(font());
    loaded->setText(v.LoadedVersion);
    loaded->setFixedWidth(fm.horizontalAdvance(v.LoadedVersion) + 2 * edge + 12);
    type->setText(v.VersionType);
    type->setFixedWidth(fm.horizontalAdvance(v.VersionType) + 2 * edge + 12);
    QPalette pal = type->palette();
    pal.setColor(QPalette::WindowText, v.TypeInRed ? QColor(Qt::red) : palette().color(QPalette::WindowText));
    type->setPalette(pal);
    type->setToolTip(v.TypeHint);
}

void TForm1::syncTray()
{
    if (!FTray)
        return;
    FTray->setToolTip(FModel.TrayHint);
    if (QAction* a = FTrayItems.value(QStringLiteral("miPauseJob"))) {
        a->setText(FModel.PauseJobCaption);
        a->setEnabled(FModel.PauseJobEnabled);
    }
    if (QAction* a = FTrayItems.value(QStringLiteral("miBreakJob")))
        a->setEnabled(FModel.BreakJobEnabled);
    if (QAction* a = FTrayItems.value(QStringLiteral("miShowHideTarnwell")))
        a->setText(FModel.ShowHideCaption);
}

int TForm1::HtmlTextWidth(const QString& html, const QFont& font)
{
    QTextDocument doc;
    doc.setDefaultFont(font);
    doc.setDocumentMargin(0);
    doc.setHtml(html);
    return int(std::ceil(doc.idealWidth()));
}

int TForm1::TextWidthInFont(const QString& text, const QFont& font) { return QFontMetrics(font).horizontalAdvance(text); }

bool TForm1::ActivateTabSheet(QWidget* sheet)
{
    QTabWidget* tabs = nullptr;
    for (QWidget* w = sheet ? sheet->parentWidget() : nullptr; w && !tabs; w = w->parentWidget())
        tabs = qobject_cast<QTabWidget*>(w);
    if (!tabs || tabs->indexOf(sheet) < 0)
        return false;
    if (tabs->currentWidget() == sheet)
        return true;
    // The change notification is the tab widget's own signal.
    tabs->setCurrentWidget(sheet);
    return tabs->currentWidget() == sheet;
}

int TForm1::WiderTrimmedTextWidth(const QString& a, const QString& b) const
{
    const QFontMetrics fm(font());
    return std::max(fm.horizontalAdvance(a.trimmed()), fm.horizontalAdvance(b.trimmed()));
}

void TForm1::ShowChildWindow(QWidget* child, int cmdShow)
{
    Q_ASSERT(child);
    enum { SW_HIDE = 0, SW_MINIMIZE = 6, SW_RESTORE = 9 };
    if (cmdShow == SW_HIDE || (cmdShow == SW_RESTORE && child->isMinimized()))
        child->showMinimized();
    switch (cmdShow) {
    case SW_HIDE:
        child->hide();
        return;
    case SW_MINIMIZE:
        child->showMinimized();
        break;
    case SW_RESTORE:
        child->showNormal();
        break;
    default:
        child->show();
        break;
    }
    child->raise();
}

namespace {
int mulDiv(int v, int m, int d) { return d == 0 ? v : int(std::lround(double(v) * m / d)); }
} // namespace

void TForm1::ScaleControl(QWidget* root, int m, int d)
{
    if (!root || m == d)
        return;
    for (QObject* child : root->children()) {
        auto* w = qobject_cast<QWidget*>(child);
        if (!w)
            continue;
        if (auto* tree = qobject_cast<QTreeWidget*>(w)) {
            // The project tree is scaled as a whole: its second column and its rows.
            if (tree->objectName() == QLatin1String("TreeView1") && tree->header()->count() > 1)
                tree->header()->resizeSection(1, mulDiv(tree->header()->sectionSize(1), m, d));
            continue;
        }
        if (auto* list = qobject_cast<QListWidget*>(w)) {
            for (int i = 0; i < list->count(); ++i) {
                QListWidgetItem* item = list->item(i);
                const int h = item->sizeHint().height() > 0 ? item->sizeHint().height() : list->sizeHintForRow(i);
                item->setSizeHint(QSize(item->sizeHint().width(), mulDiv(h, m, d)));
            }
            continue;
        }
        ScaleControl(w, m, d);
    }
}

bool TForm1::event(QEvent* e)
{
    const bool handled = QMainWindow::event(e);
    // After the show handling: the ratio against the designed 96 pixels per inch. Qt's own
    // high-DPI scaling keeps the logical resolution at 96, so this changes nothing there.
    if (e->type() == QEvent::Show)
        ScaleControl(this, logicalDpiY(), 96);
    return handled;
}

void TForm1::resizeEvent(QResizeEvent* e)
{
    QMainWindow::resizeEvent(e);
    FModel.UpdateItemPathCaption();
}

void TForm1::AlignMainEditor()
{
    FSeMain->setLineWrapMode(QPlainTextEdit::NoWrap);
    FSeMain->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    FSeMain->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

void TForm1::InitMainWindowState()
{
    setWindowTitle(QStringLiteral("Tarnwell"));
    FSeMain->setEnabled(false);
}

void TForm1::showEvent(QShowEvent* e)
{
    QMainWindow::showEvent(e);
    if (!FShownOnce) {
        FShownOnce = true;
        // A hidden job has posted the deferred start from its creation already.
        if (!FModel.JobHidesApplication())
            FModel.FormShow();
    }
}

void TForm1::closeEvent(QCloseEvent* e)
{
    if (!FModel.FormCloseQuery()) {
        e->ignore();
        return;
    }
    if (!FClosed) {
        FClosed = true;
        FModel.FormClose();
    }
    e->accept();
}

bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* me = static_cast<QMouseEvent*>(event);
        auto* w = qobject_cast<QWidget*>(watched);
        // A press on the disabled tree travels up to its panel: once per press.
        if ((me->button() == Qt::LeftButton || me->button() == Qt::RightButton) && w == FProjectTreePanel
            && !FTreeView1->isEnabled())
            FModel.Bus().post(TMainMessage::ProjectTreeDisabled);
        break;
    }
    case QEvent::MouseButtonRelease:
        if (watched->objectName() == QLatin1String("lWorkSpace")) {
            auto* me = static_cast<QMouseEvent*>(event);
            const Qt::KeyboardModifiers m = me->modifiers();
            try {
                const Qt::KeyboardModifiers keys = Qt::ShiftModifier | Qt::AltModifier | Qt::ControlModifier;
                FModel.WorkspaceLabelMouseUp(m.testFlag(Qt::ShiftModifier), m.testFlag(Qt::AltModifier),
                                             m.testFlag(Qt::ControlModifier),
                                             (m & ~keys).toInt() != 0 || me->buttons() != Qt::NoButton);
            } catch (const std::exception& ex) {
                // No exception may cross Qt's event delivery: the program's handler takes it here.
                FModel.ApplicationException(watched->objectName(), QString::fromUtf8(ex.what()));
            }
        }
        break;
    case QEvent::LocaleChange:
        if (watched == this)
            FModel.Services.Call(QStringLiteral("LocaleChanged"));
        break;
    default:
        break;
    }
    return QMainWindow::eventFilter(watched, event);
}

} // namespace tw::ui

#include "ui/main/MainForm.h"

#include "common/AppMessages.h"
#include "common/LangText.h"
#include "ui/dialogs/SmallDialogs.h"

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

namespace tw::ui {

namespace {
QString tr2(const char* bilingual) { return PickLangText(QString::fromUtf8(bilingual)); }
} // namespace

TForm1::TForm1(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Tarnwell"));
    setMinimumSize(960, 700);
    buildWidgets();
    bindModel();
    FModel.FormCreate();
    syncAll();
}

TForm1::~TForm1()
{
    qApp->removeEventFilter(this);
    // What the destroy handler keeps: the window's settings and the support-desk status.
    FModel.SaveMainWindowSettings();
    FModel.SaveSupportDeskStatus();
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

    // Status bar: the main text and the support desk's panels.
    auto* sbMain = statusBar();
    sbMain->setObjectName(QStringLiteral("sbMain"));
    for (const char* panel : {"Main", "OSDMessages", "OSDUpdates", "Messenger"}) {
        auto* label = new QLabel(sbMain);
        label->setObjectName(QLatin1String(panel));
        label->setMinimumWidth(qstrcmp(panel, "Main") == 0 ? 300 : 140);
        if (qstrcmp(panel, "Main") == 0)
            sbMain->addWidget(label, 1);
        else
            sbMain->addPermanentWidget(label);
        FStatusLabels.insert(QLatin1String(panel), label);
    }
    FStatusLabels.value(QStringLiteral("Main"))->setText(tr2("Ready/Готово/"));

    // The tray icon exists only where there is a tray.
    if (QSystemTrayIcon::isSystemTrayAvailable()) {
        FTray = new QSystemTrayIcon(this);
        FTray->setToolTip(QStringLiteral("Tarnwell"));
    }
}

void TForm1::bindModel()
{
    TMainFormServices& s = FModel.Services;
    s.Changed = [this](const QString& what) {
        if (what.startsWith(QLatin1String("status:"))) {
            const QString panel = what.mid(7);
            if (QLabel* l = FStatusLabels.value(panel))
                l->setText(FModel.StatusPanel(panel).Text);
        } else if (FActions.contains(what)) {
            syncAll();
        } else if (what == QLatin1String("cbProjects")) {
            if (auto* cb = findChild<QComboBox*>(QStringLiteral("cbProjects"))) {
                cb->clear();
                cb->addItems(FModel.ProjectsComboItems);
                cb->setCurrentIndex(FModel.ProjectsComboIndex);
            }
        } else if (what == QLatin1String("sbMain")) {
            const int n = FModel.MessengerNewMessagesCount();
            FStatusLabels.value(QStringLiteral("Messenger"))
                ->setText(n > 0 ? PickLangTextFmt(QStringLiteral("Messenger: %d/Мессенджер: %d/"), {n}) : QString());
        }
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
        } else if (step == QLatin1String("cmdl") && FModel.JobHidesApplication()) {
            if (FTray)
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
                // No exception may cross Qt's event delivery: the error is reported here.
                WriteAppLog(this, QString::fromUtf8(ex.what()), false);
                AppMessageDlg(QString::fromUtf8(ex.what()), mtError, mbOKOnly);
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

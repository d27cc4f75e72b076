#pragma once
// The main window: the widgets over TMainFormModel. The model holds the
// start-up steps, the messages, closing and the settings; the window binds
// its actions and panes to the model's states and hands the model what only
// widgets know (the first show, the close request, the session end, clicks
// on the disabled project tree).
#include "ui/main/model/MainFormModel.h"

#include <QHash>
#include <QFrame>
#include <QMainWindow>

#include <functional>

#include <memory>

class QAction;
class QLabel;
class QPlainTextEdit;
class QSessionManager;
class QSplitter;
class QSystemTrayIcon;
class QTabWidget;
class QTimer;
class QToolBar;
class QTreeWidget;

namespace tw::ui {

class TStatusPanelWidget;
class TMainWindowEndpoint;

// A panel that paints as a plain one, then lets its owner paint on it.
class TDrawPanel : public QFrame {
public:
    using QFrame::QFrame;
    std::function<void(TDrawPanel*)> OnPaint;

protected:
    void paintEvent(QPaintEvent* e) override;
};

class TForm1 : public QMainWindow {
public:
    // Builds the widgets and runs the model's creation steps.
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    TMainFormModel& Model() { return FModel; }
    // The first window state, set by the program body after creation.
    void AlignMainEditor();
    void InitMainWindowState();

    // A combo box as wide as its longest item, a check box as its caption; other controls stay.
    static void AutoFitControlWidth(QWidget* control);

    QAction* ActionByName(const QString& name) const { return FActions.value(name); }
    QWidget* ProjectTreePanel() const { return FProjectTreePanel; }
    QTreeWidget* ProjectTree() const { return FTreeView1; }
    QToolBar* MainToolbar() const { return FMainToolbar; }
    QToolBar* EditorToolbar() const { return FEditorToolbar; }
    QWidget* AnalysisView() const { return FScriptDetails; }
    QLabel* StatusPanelLabel(const QString& name) const { return FStatusLabels.value(name); }
    QSystemTrayIcon* TrayIcon() const { return FTray; }
    QAction* TrayItem(const QString& name) const { return FTrayItems.value(name); }
    QWidget* EditorStatusBar() const { return FSbEditor; }
    QWidget* EditorVersionInfo() const { return FEditorVersionInfo; }
    TMainWindowEndpoint* Endpoint() const { return FEndpoint; }

    // The width of a text of the program's HTML subset in a font.
    static int HtmlTextWidth(const QString& html, const QFont& font);
    // The wider of the two texts, each trimmed, in the window's font.
    int WiderTrimmedTextWidth(const QString& a, const QString& b) const;
    // Item heights of the list views below `root`, the project tree and its second header section
    // scaled by m/d, rounded to the nearest; the project tree's own children are left alone.
    static void ScaleControl(QWidget* root, int m, int d);
    // The width of a text in pixels in a font.
    static int TextWidthInFont(const QString& text, const QFont& font);
    // Makes the sheet its tab widget's active page: false without a tab widget or when the page stays
    // another one; true when it is the active page afterwards.
    static bool ActivateTabSheet(QWidget* sheet);
    // A child window gets a show command (0 hide, 6 minimise, 9 restore, others show) and comes to the front.
    static void ShowChildWindow(QWidget* child, int cmdShow);

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* e) override;
    bool event(QEvent* e) override;

private:
    void buildWidgets();
    void bindModel();
    QAction* makeAction(const QString& name, const QString& caption, bool checkable);
    void syncAction(const QString& name);
    void syncAll();
    void applyLayout();
    void commitData(QSessionManager& manager);
    void applyCaptions();
    void syncEditorVersion();
    void syncTray();

    TMainFormModel FModel;
    QHash<QString, QAction*> FActions;
    QHash<QString, QLabel*> FStatusLabels;
    QToolBar* FMainToolbar = nullptr;
    QToolBar* FEditorToolbar = nullptr;
    QSplitter* FMainSplitter = nullptr;
    QWidget* FProjectTreePanel = nullptr;
    QTreeWidget* FTreeView1 = nullptr;
    QPlainTextEdit* FSeMain = nullptr;
    QWidget* FScriptDetails = nullptr;
    QTabWidget* FAnalyzerInfo = nullptr;
    QSystemTrayIcon* FTray = nullptr;
    QHash<QString, QAction*> FTrayItems;
    TStatusPanelWidget* FStatusPanels[6] = {};
    QList<QLabel*> FScriptStatusLabels;
    QWidget* FSbEditor = nullptr;
    QWidget* FEditorVersionInfo = nullptr;
    QAction* FEditorVersionAction = nullptr;
    QTimer* FOSDAnimate = nullptr;
    TDrawPanel* FDrawPanel = nullptr;
    TMainWindowEndpoint* FEndpoint = nullptr;
    bool FShownOnce = false;
    bool FClosed = false;
};

} // namespace tw::ui

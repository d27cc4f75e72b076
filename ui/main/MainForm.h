#pragma once
// The main window: the widgets over TMainFormModel. The model holds the
// start-up steps, the messages, closing and the settings; the window binds
// its actions and panes to the model's states and hands the model what only
// widgets know (the first show, the close request, the session end, clicks
// on the disabled project tree).
#include "ui/main/model/MainFormModel.h"

#include <QHash>
#include <QMainWindow>

#include <memory>

class QAction;
class QLabel;
class QPlainTextEdit;
class QSessionManager;
class QSplitter;
class QSystemTrayIcon;
class QTabWidget;
class QToolBar;
class QTreeWidget;

namespace tw::ui {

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

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildWidgets();
    void bindModel();
    QAction* makeAction(const QString& name, const QString& caption, bool checkable);
    void syncAction(const QString& name);
    void syncAll();
    void applyLayout();
    void commitData(QSessionManager& manager);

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
    bool FShownOnce = false;
    bool FClosed = false;
};

} // namespace tw::ui

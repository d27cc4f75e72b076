#pragma once
// The start-up window: the product's name and version and three ways into
// work (create a project, open a recent one, open a project file). It talks
// to the main window through TSplashHost.
#include "app/ProductInfo.h"

#include <QDialog>
#include <QStringList>

#include <functional>

class QAction;
class QCheckBox;
class QFrame;
class QLabel;
class QMenu;
class QPushButton;

namespace tw::ui {

struct TSplashHost {
    QString ProductName = QStringLiteral("Tarnwell");
    TVersionValue Version;
    std::function<QStringList()> RecentProjects;        // the recent-projects list, most recent first
    std::function<QString()> LastProjectName;           // the main window's remembered last project
    std::function<void(const QString&)> SetLastProjectName;
    std::function<bool()> AddDemoProjectToProjectMRUList; // true when the demo project was added
    std::function<QString()> GetDemoProjectName;
    std::function<void()> FillComboBox;                  // refills the main window's project box
    std::function<void(int index)> OpenRecentProject;    // selects the entry and opens it
    std::function<void()> NewProject;
    std::function<void(const QString&)> OpenProject;
    std::function<QString(const QString& title, const QString& folder, const QString& filter)> ChooseProjectFile;
    bool* ShowSplashOnStart = nullptr;                   // the main window's preference
};

class TFSplash : public QDialog {
public:
    explicit TFSplash(TSplashHost host, QWidget* parent = nullptr);
    ~TFSplash() override;

    // Creates, shows modally and frees the window; true when an action was chosen.
    static bool Show(const TSplashHost& host, QWidget* parent = nullptr);

    void SetSplashCaptions();
    void FillRecentProjectsMenu();
    void ApplySplashStyle();
    // The width the recent-project texts are shortened to.
    int TextWidth() const;

    void aCreateProjectExecute();
    void aOpenRecentExecute();
    void aOpenFromFileExecute();
    void RecentMenuItemClick(QAction* item);

    QLabel* lWelcome = nullptr;
    QLabel* lTagLine = nullptr;
    QFrame* shTop = nullptr;
    QPushButton *bCreateProject = nullptr, *bOpenRecent = nullptr, *bOpenFromFile = nullptr;
    QLabel* lVersion = nullptr;
    QCheckBox* cbShowSplashOnStart = nullptr;
    QMenu* pmRecentProjects = nullptr;
    QAction *aCreateProject = nullptr, *aOpenRecent = nullptr, *aOpenFromFile = nullptr;

protected:
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void formResize();
    TSplashHost FHost;
};

} // namespace tw::ui

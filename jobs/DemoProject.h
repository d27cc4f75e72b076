#pragma once
// The demo project: its names, its installation and upgrade in the user's
// data folder at start-up (from the archive the program ships), the linking
// of its sample items to copies of their files, and its place in the
// recent-projects list.
#include <QString>

namespace tw {

class TMRUList;

class DemoProjectHandler {
public:
    static constexpr int DemoVersion = 13;

    static void Init(const QString& ABinDir, const QString& AUserAppDataDir, TMRUList* AProjectMRUList,
                     const QString& ADefaultProjectExt);
    static QString GetDisplayName();
    // The project file in the demo's data folder (the user data folder's
    // "Data/" until UpgradeDemoProject has run).
    static QString GetDemoProjectName();
    static bool AddDemoProjectToProjectMRUList(TMRUList* AProjectMRUList);
    static void UpgradeDemoProject(const QString& ADataDir);

    // The archive the program ships: "Projects/DemoProject.zip" in the
    // program folder, else in share/tarnwell beside it.
    static QString ArchivePath();
    // Set when the demo project became the last opened project on this start.
    static bool LastProjectChanged();
    // False in a run nobody watches (a job, no display): the upgrade notice
    // then waits for the next interactive start.
    static void SetInteractive(bool AInteractive);
    static bool Interactive();

    // Unit routines, public for the tests.
    static void ReplaceDemoProjectFiles();
    static void LinkDemoProjectItems(const QString& AProjectFile, const QString& AWorkFolder);
    static void NotifyDemoProjectUpgraded();
    static void SetLastOpenedProject(const QString& AProjectFile);
    static void LogDemoLinkError(const QString& AProject, const QString& AError);
};

// Registry value names under \Software\Tarnwell.
inline const QString kDemoProjectVersionValue = QStringLiteral("Demo Project Version");
inline const QString kDemoProjectNoticeValue = QStringLiteral("Demo Project Notice Pending");

} // namespace tw

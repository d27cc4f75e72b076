#pragma once
// What the open project asks of the window that shows it: closing the
// current project, the autosave timer, the recent-projects box, the progress
// window and the start-up log. The default host is headless: no window, no
// timer, nothing to close, and a progress window that only remembers its
// values, so jobs and tests run the same code as the main window.
#include "project/database/ProjectDBRecords.h"

#include <QString>
#include <memory>

namespace tw {

// The progress window of long project operations.
class IProjectProgress {
public:
    virtual ~IProjectProgress() = default;
    virtual void SetCaption(const QString& text) = 0;
    virtual QString Caption() const = 0;
    virtual void SetLabel(const QString& text) = 0;
    // -1: an indeterminate bar.
    virtual void SetMax(int max) = 0;
    virtual void SetPosition(int position) = 0;
    virtual void Step() = 0;
    virtual void Repaint() {}
};

// Keeps the values; what the headless host hands out.
class TNullProjectProgress : public IProjectProgress {
public:
    void SetCaption(const QString& text) override { m_caption = text; }
    QString Caption() const override { return m_caption; }
    void SetLabel(const QString& text) override { Label = text; }
    void SetMax(int max) override { Max = max; }
    void SetPosition(int position) override { Position = position; }
    void Step() override { ++Position; }
    QString Label;
    int Max = 0;
    int Position = 0;

private:
    QString m_caption;
};

class IProjectHost {
public:
    virtual ~IProjectHost() = default;
    // Asked before another project is opened; false keeps the current one.
    virtual bool CloseCurrentProject() { return true; }
    virtual void OnProjectClosing() {}
    virtual void WriteStartupDebugLog(const QString& text) { (void)text; }
    // The autosave timer.
    virtual void SetAutosaveEnabled(bool on) { m_autosave = on; }
    virtual bool AutosaveEnabled() const { return m_autosave; }
    // The recent-projects box: its selected entry (empty for none), and its
    // refill from the shared list with an entry selected.
    virtual QString SelectedRecentProject() const { return {}; }
    virtual void DeselectRecentProject() {}
    virtual void RefillRecentProjects(const QString& selected) { (void)selected; }
    virtual void ReplaceSelectedRecentProject(const QString& fileName) { (void)fileName; }
    // The progress window; the caller frees it.
    virtual std::unique_ptr<IProjectProgress> ShowProgress(const QString& caption, const QString& label, int max)
    {
        auto p = std::make_unique<TNullProjectProgress>();
        p->SetCaption(caption);
        p->SetLabel(label);
        p->SetMax(max);
        return p;
    }
    // The hourglass cursor.
    virtual void SetBusyCursor(bool busy) { (void)busy; }
    virtual void HideDetailedHint() {}
    virtual void ProcessMessages() {}
    // The sort settings of the project tree (-1: none) and its sorting.
    virtual int SortBy() const { return -1; }
    virtual int SortDirection() const { return -1; }
    // The thresholds of flagged code metrics of the current options profile.
    virtual TMetricThresholds MetricThresholds() const { return {}; }

private:
    bool m_autosave = false;
};

// The headless host every container starts with.
IProjectHost& HeadlessProjectHost();

// The state of a job run from the command line.
struct TCommandLineJobState {
    bool Active = false;
    bool Silent = false;
    int ExitCode = 0;
};
TCommandLineJobState& CommandLineJobState();

} // namespace tw

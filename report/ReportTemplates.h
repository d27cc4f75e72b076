#pragma once
// The report templates the assistant knows, without widgets: the list kept in
// the per-user ScrPreferences.ini, the current template, and the list's
// operations with their checks and messages.
#include "report/ReportRun.h"
#include "report/ReportSettings.h"

#include <QList>
#include <QString>

namespace tw {

inline const QString kTemplatesKey = QStringLiteral("\\Software\\Tarnwell\\ProjectReporter\\Templates");

struct TReportTemplateEntry {
    QString Path;
    QString Created = QStringLiteral("0");  // day numbers with "~" for the decimal separator
    QString Modified = QStringLiteral("0");
    QString UsedCount = QStringLiteral("0");
    bool Included = false; // the template holds the description or the output
};

// The current time as a template list stamp ("45321~5").
QString TemplateStampNow();

class TReportTemplates {
public:
    // The per-user report preferences file that holds the list.
    explicit TReportTemplates(QString prefsFile) : FPrefsFile(std::move(prefsFile)) {}

    QList<TReportTemplateEntry> Entries;
    // Of the settings the list works on: their current template.
    TReportSettings* Settings = nullptr;
    TReportSettingsContext Context;
    IReportQuestions* Questions = nullptr;

    void LoadTemplateList();
    void SaveTemplateList();
    int Find(const QString& path) const;
    // Adds a file (created now) unless listed; returns its index.
    int Add(const QString& path);
    // Loads a listed template into the settings; false when refused.
    bool Load(int index);
    // Saves the settings into a file as a template and lists it.
    void SaveAs(const QString& path);
    void SaveCurrent();
    // Unloads the current template; false when the question was cancelled.
    bool CloseCurrent();
    bool Delete(int index);
    bool Rename(int index, const QString& newName);
    // The current template's entry is used once more.
    void CountUse();
    // Up to ten paths, most used first.
    QStringList MostUsed() const;

private:
    bool changed() const;
    QString FPrefsFile;
};

} // namespace tw

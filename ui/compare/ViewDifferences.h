#pragma once
// The differences window: a modal window around the differences frame that
// compares two given texts, or a script's editor text with its linked
// source; it keeps its placement in the live Workspace.ini.
#include "ui/compare/model/ViewDifferencesModel.h"

#include <QDialog>
#include <QTimer>

#include <functional>

namespace tw {
class TSQLItem;
}

namespace tw::ui {

class TFDifferences;
class TFOpenProjectProgress;

class TFViewDifferences : public QDialog {
public:
    static constexpr int kClientWidth = 834;
    static constexpr int kClientHeight = 632;

    explicit TFViewDifferences(QWidget* parent = nullptr);
    ~TFViewDifferences() override;

    TViewDifferencesModel& Model() { return FModel; }
    TFDifferences* FDifferences1 = nullptr;
    QTimer tFirstStart;
    QTimer tIdle;
    void PrepareWindow();
    // The first-start timer's work (tests call it at once).
    void tFirstStartTimer();
    // Where the placement goes; the live Workspace.ini unless set.
    QString PlacementFile;

    // Shows the window and returns its modal result; unset: exec(). Tests set
    // it to drive the window without a nested loop.
    static std::function<int(TFViewDifferences&)> ShowModalHook;
    int ShowModal();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void LoadPlacement();
    void SavePlacement();
    TViewDifferencesModel FModel;
    TFOpenProjectProgress* FProgress = nullptr;
    bool FStarted = false;
};

int ShowTextDifferences(const QString& ATitle1, const QString& AName1, const QString& AText1, const QString& ATitle2,
                        const QString& AName2, const QString& AText2, QWidget* AParent = nullptr);
int ShowLiveScriptDifferences(TSQLItem* AItem, const QString& AEditorText, QWidget* AParent = nullptr);

} // namespace tw::ui

#include "ui/compare/ViewDifferences.h"

#include "app/Preferences.h"
#include "common/LangText.h"
#include "ui/compare/Differences.h"
#include "ui/dialogs/HtmlLabel.h"
#include "ui/dialogs/ProgressWindows.h"

#include <Qsci/qsciscintilla.h>

#include <QCheckBox>
#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>

namespace tw::ui {

std::function<int(TFViewDifferences&)> TFViewDifferences::ShowModalHook;

TFViewDifferences::TFViewDifferences(QWidget* parent) : QDialog(parent)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(8, 8, 8, 8);
    FDifferences1 = new TFDifferences(this);
    v->addWidget(FDifferences1);
    // The check box stays "visible" but takes no room at the end of the tool row.
    FDifferences1->chRestoreResult->setFixedWidth(0);
    for (THtmlLabel* l : {FDifferences1->lSynEditTitle1, FDifferences1->lSynEditTitle2}) {
        QFont f = l->font();
        f.setBold(false);
        l->setFont(f);
    }
    setMinimumSize(kClientWidth, kClientHeight);
    resize(kClientWidth, kClientHeight);

    tFirstStart.setSingleShot(true);
    tFirstStart.setInterval(300);
    connect(&tFirstStart, &QTimer::timeout, this, [this] { tFirstStartTimer(); });
    // The idle pass of the window's action update.
    tIdle.setInterval(100);
    connect(&tIdle, &QTimer::timeout, this, [this] { FDifferences1->UpdateActions(true); });

    FModel.OpenProgress = [this](const QString& caption, const QString& text) {
        FProgress = ShowOpenProjectProgress(caption, text, this, oppBreakButton, 0);
    };
    FModel.ProgressText = [this](const QString& text) {
        if (FProgress)
            FProgress->WriteLabelCaption(text);
    };
    FModel.CloseProgress = [this] {
        delete FProgress;
        FProgress = nullptr;
    };
    FModel.FIsLiveScriptText = false;
}

TFViewDifferences::~TFViewDifferences()
{
    SavePlacement();
    delete FProgress;
}

void TFViewDifferences::PrepareWindow()
{
    setWindowTitle(PickLangText(QStringLiteral("View Differences/Просмотр отличий/")));
    const TPreferencesRec& prefs = GlobalPreferencesRec();
    if (prefs.CodeGutterDigitCount > 0)
        FDifferences1->Model().CodeGutterDigitCount = prefs.CodeGutterDigitCount;
    FDifferences1->Model().DateFormat_Date = prefs.DateFormat.Date;
    FDifferences1->Model().DateFormat_Time = prefs.DateFormat.Time;
    FDifferences1->ApplyPreferences();
    LoadPlacement();
}

void TFViewDifferences::LoadPlacement()
{
    const QString file = PlacementFile.isEmpty() ? TViewDifferencesModel::WorkspaceIniFile() : PlacementFile;
    const TDiffPlacement p = TViewDifferencesModel::LoadPlacement(file);
    if (p.HasRect) {
        setGeometry(p.Left, p.Top, std::max(p.Width, kClientWidth), std::max(p.Height, kClientHeight));
    } else {
        // As designed, centred on the window that opens it.
        const QRect area = parentWidget() ? parentWidget()->window()->geometry()
                           : QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry()
                                                              : QRect(0, 0, 1920, 1040);
        move(area.center() - QPoint(kClientWidth / 2, kClientHeight / 2));
    }
    if (p.Maximized)
        setWindowState(windowState() | Qt::WindowMaximized);
}

void TFViewDifferences::SavePlacement()
{
    const QString file = PlacementFile.isEmpty() ? TViewDifferencesModel::WorkspaceIniFile() : PlacementFile;
    TDiffPlacement p;
    const bool maximized = isMaximized();
    const QRect r = maximized ? normalGeometry() : geometry();
    p.HasRect = true;
    p.Left = r.left();
    p.Top = r.top();
    p.Width = r.width();
    p.Height = r.height();
    p.Maximized = maximized;
    TViewDifferencesModel::SavePlacement(file, p);
}

void TFViewDifferences::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (!FStarted) {
        FStarted = true;
        tFirstStart.start();
        tIdle.start();
    }
}

void TFViewDifferences::tFirstStartTimer()
{
    tFirstStart.stop();
    TDiffSides sides;
    switch (FModel.FirstStart(sides)) {
    case TViewDifferencesModel::TStartResult::Nothing:
        return;
    case TViewDifferencesModel::TStartResult::Cancel:
        reject();
        close();
        return;
    case TViewDifferencesModel::TStartResult::Show:
        break;
    }
    if (FModel.HideRestoreResult) {
        FDifferences1->chRestoreResult->hide();
        FDifferences1->ToolButton1->setVisible(false);
    }
    FDifferences1->ShowObjectDifferences(sides.Title1, sides.Name1, sides.Text1, sides.Title2, sides.Name2, sides.Text2);
    if (FDifferences1->SynEdit1->isVisible())
        FDifferences1->SynEdit1->setFocus();
}

int TFViewDifferences::ShowModal()
{
    if (ShowModalHook)
        return ShowModalHook(*this);
    return exec();
}

int ShowTextDifferences(const QString& ATitle1, const QString& AName1, const QString& AText1, const QString& ATitle2,
                        const QString& AName2, const QString& AText2, QWidget* AParent)
{
    auto* w = new TFViewDifferences(AParent);
    w->Model().SetTexts(ATitle1, AName1, AText1, ATitle2, AName2, AText2);
    w->PrepareWindow();
    return w->ShowModal();
}

int ShowLiveScriptDifferences(TSQLItem* AItem, const QString& AEditorText, QWidget* AParent)
{
    auto* w = new TFViewDifferences(AParent);
    w->Model().SetLiveScript(AItem, AEditorText);
    w->PrepareWindow();
    return w->ShowModal();
}

} // namespace tw::ui

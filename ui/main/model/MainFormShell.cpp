// The main window's shell around its creation: the title, the status bars,
// the messages of this half with the exception handler, the tray of a job,
// the help commands, the closing of a project and the destruction.
#include "ui/main/model/MainFormModel.h"

#include "app/DebugLog.h"
#include "app/GlobalsProject.h"
#include "app/ProgramSettings.h"
#include "app/SettingsHelpers.h"
#include "app/TarnwellProject.h"
#include "common/AppMessages.h"
#include "common/LangText.h"
#include "jobs/JobRecord.h"
#include "jobs/JobRunner.h"
#include "oracle/DMod.h"
#include "oracle/OracleErrors.h"
#include "platform/registry/Registry.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/Format.h"
#include "platform/shm/SharedMapData.h"
#include "project/model/ItemStatus.h"
#include "project/model/MRUList.h"
#include "project/model/MySQLTree.h"
#include "project/model/ProjectHost.h"
#include "project/model/ProjectTree.h"
#include "project/model/SQLItem.h"
#include "project/model/ScriptVersions.h"
#include "ui/text/KvrShrink.h"

#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

#include <algorithm>
#include <climits>
#include <iterator>

namespace tw::ui {

QString gCurrentProjectText;
bool RestartRequested = false;

namespace {

using App = tarnwell::Project;

const QString kMessengerCaption = QStringLiteral("Messenger/Мессенджер/");
const QString kCommandLineMode = QStringLiteral("Tarnwell [command line mode]");
const QString kPasswordSubject = QStringLiteral("Code Analyzer Options profile password recovery");
const QString kPasswordBody = QStringLiteral("Hello Support!\r\n\r\nPlease send me the temporary password to unprotect "
                                             "my profile. \r\nCode Analyzer Options profile file is attached to this "
                                             "email.\r\n");
constexpr int kMessengerImage = 127;

// The status bar's measure as the shortening routines want it.
class TStatusMeasurer final : public ITextMeasurer {
public:
    explicit TStatusMeasurer(const std::function<int(const QString&)>& f) : FMeasure(f) {}
    int width(const QString& text) const override
    {
        if (FMeasure)
            return FMeasure(text);
        return 7 * TCharCountMeasurer(true).width(text);
    }

private:
    const std::function<int(const QString&)>& FMeasure;
};

// The last path component in bold, with the HTML marker in front.
QString boldFileNameHtml(const QString& path)
{
    const int cut = int(std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\'))));
    QString s = path.left(cut + 1) + QStringLiteral("<b>") + path.mid(cut + 1) + QStringLiteral("</b>");
    if (!s.startsWith(QLatin1String("<html>"), Qt::CaseInsensitive))
        s.prepend(QStringLiteral("<html>"));
    return s;
}

bool isEditableScriptType(TSQLItemType t) { return t == itSQLFile || t == itOFProgUnit || t == itOFCanvas || t == itOFTrigger; }

} // namespace

// ---- title ---------------------------------------------------------------------

QString ProductTitleForCaption(const QString& nameWithVersion, bool dropBeta)
{
    QString s = nameWithVersion;
    s.remove(QStringLiteral(".0"));
    if (dropBeta && s.toUpper().contains(QLatin1String("BETA"))) {
        QStringList kept;
        for (const QString& w : s.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            if (!w.toUpper().contains(QLatin1String("BETA")))
                kept << w;
        s = kept.join(QLatin1Char(' '));
    }
    return s;
}

QString TMainFormModel::GetMainWindowTitle() const
{
    const bool withVersion = !FFlagHideWindowTitleVersion;
    QString text;
    if (Services.ProductNameWithVersion)
        text = Services.ProductNameWithVersion(withVersion);
    else
        text = withVersion ? SessionHost().ProductNameWithVersion() : QStringLiteral("Tarnwell");
    return ProductTitleForCaption(text, FFlagHideWindowTitleBetaInVersion);
}

bool TMainFormModel::ProjectShown() const
{
    return ProjectsComboIndex >= 0 && FMySQLTree && FMySQLTree->AnalysisDatabase();
}

void TMainFormModel::UpdateMainWindowCaption()
{
    Caption = GetMainWindowTitle();
    if (ProjectShown())
        Caption += QStringLiteral(" - [ ") + FMySQLTree->ProjectDisplayName() + QStringLiteral(" ]");
    changed(QStringLiteral("Caption"));
}

void TMainFormModel::ToggleTitleFlags(qintptr which)
{
    if (which == 1)
        FFlagHideWindowTitleVersion = !FFlagHideWindowTitleVersion;
    else if (which == 2)
        FFlagHideWindowTitleBetaInVersion = !FFlagHideWindowTitleBetaInVersion;
    UpdateMainWindowCaption();
}

// ---- the recent projects at start ---------------------------------------------------

void TMainFormModel::FillComboBox(const QStringList& list, const QString& s, bool selectNewItem)
{
    const QString before = ProjectsComboText;
    ProjectsComboItems = list;
    ProjectsComboIndex = int(list.indexOf(selectNewItem ? s : before));
    ProjectsComboText = ProjectsComboIndex >= 0 ? list.at(ProjectsComboIndex) : QString();
    gCurrentProjectText = ProjectsComboText;
    changed(QStringLiteral("cbProjects"));
}

void TMainFormModel::OpenLastProject()
{
    WriteStartupDebugLog(QStringLiteral("open last project\\started"));
    FillComboBox(ProjectsMRUList().toQStringList(), gLastOpenedProject, true);
    call(QStringLiteral("UpdateNoProjectLabel"));
    auto open = [this](const QString& file) {
        if (Services.OpenProject)
            Services.OpenProject(file);
        else if (FMySQLTree)
            FMySQLTree->Open(file);
    };
    if (JobRuns()) {
        open(Job->csProjectFile);
    } else if (!gLastOpenedProject.isEmpty() && QFileInfo::exists(gLastOpenedProject)) {
        open(gLastOpenedProject);
    } else {
        ProjectsComboIndex = -1;
        ProjectsComboText.clear();
        gCurrentProjectText.clear();
        changed(QStringLiteral("cbProjects"));
        if (Services.CloseProject)
            Services.CloseProject();
        call(QStringLiteral("TreeColumnsAutosizeOff"));
        call(QStringLiteral("ValidateTreeHintPanel"));
    }
    WriteStartupDebugLog(QStringLiteral("open last project\\finished"));
}

// ---- closing ---------------------------------------------------------------------

QString TMainFormModel::SaveChangesPromptText() const
{
    return PickLangText(QStringLiteral("<html><p>The Project \"%s\" has been modified. Save changes?<br>If you click "
                                       "\"No\", unsaved changes will be lost.</p>\t<html><p>Проект \"%s\"был изменён. "
                                       "Вы хотите сохранить изменения?<br>Если вы нажмете \"Нет\", все изменения "
                                       "будут потеряны.</p>\t"));
}

void TMainFormModel::CancelProjectSaving()
{
    if (!FMySQLTree)
        return;
    call(QStringLiteral("ShowRemovingTemporaryFilesProgress"));
    TProjectTreeView* view = FMySQLTree->TreeView();
    if (view)
        view->BeginUpdate();
    try {
        if (view) {
            const QList<TProjectTreeItem*> items = view->AllItems();
            // The first item is the project node.
            for (int i = 1; i < items.size(); ++i)
                if (TSQLItem* d = items.at(i)->Data(); d && isEditableScriptType(d->ItemType()))
                    d->CancelTmpScriptChanges();
        }
        FMySQLTree->RestoreTempFiles();
        FMySQLTree->SetState(tsSaved);
        call(QStringLiteral("EditorSetUnmodified"));
    } catch (...) {
        if (view)
            view->EndUpdate();
        call(QStringLiteral("HideProgress"));
        throw;
    }
    if (view)
        view->EndUpdate();
    call(QStringLiteral("HideProgress"));
}

void TMainFormModel::StopDetailThreads(bool forceClear)
{
    for (const TDetailLoader& l : DetailLoaders)
        if (l.Reset && (forceClear || (l.ThreadActive && l.ThreadActive())))
            l.Reset();
}

void TMainFormModel::ClearAnalysisData()
{
    call(QStringLiteral("ClearScriptDetailsGrids"));
    call(QStringLiteral("ClearInstrCodeTree"));
    call(QStringLiteral("ClearCRUDViews"));
    SetMainStatus(MainStatus::ProcessInfo, QString());
}

void TMainFormModel::OnProjectClosing(bool applicationClosing)
{
    auto step = [this](const char* name) { WriteStartupDebugLog(QStringLiteral("on project closing\\") + QLatin1String(name)); };
    step("started");
    call(QStringLiteral("HideSearchResultsTab"));
    step("stop threads");
    StopDetailThreads(true);
    call(QStringLiteral("DisableCodeInsightAndAutosave"));
    step("write search");
    call(QStringLiteral("SaveSearchResults"));
    step("clear verinfo");
    FEditorVersion.Visible = false;
    changed(QStringLiteral("EditorVersion"));
    if (FMySQLTree) {
        FMySQLTree->SetFileName(QString());
        FMySQLTree->SetProjectName(QString());
        FMySQLTree->SetState(tsSaved);
        FMySQLTree->ProjectID = quint32(INT_MAX);
    }
    FMetricPointLine = FMetricPointLineEnd = FErrorPointLine = -1;
    FCallTreeLastPackage.clear();
    FCallTreeLastSubroutine.clear();
    FCRUDCallTreeResourcesExtracted = false;
    step("clr analysis data");
    ClearAnalysisData();
    step("clr editor");
    call(QStringLiteral("ClearEditor"));
    if (!applicationClosing) {
        step("stop code explorer");
        call(QStringLiteral("ResetCodeExplorer"));
    }
    step("reset flags");
    call(QStringLiteral("InvalidateDiagramDetailPages"));
    const char* lists[][2] = {{"p_flch clr", "ClearProjectFlowcharts"}, {"s_flch clr", "ClearScriptFlowcharts"},
                              {"p_ct clr", "ClearProjectCallTrees"},    {"s_ct clr", "ClearScriptCallTrees"}};
    for (const auto& l : lists) {
        step(l[0]);
        call(QLatin1String(l[1]));
    }
    step("cr clr");
    call(QStringLiteral("CodeReviewLoaderProjectClosed"));
    step("counter clr");
    ProjectTree_SelectedFilesCount = 0;
    call(QStringLiteral("RecountSelectedFiles"));
    step("upd tabs");
    call(QStringLiteral("UpdateAnalysisTabsState"));
    step("flt clr");
    call(QStringLiteral("RemoveProjectTreeFilter"));
    step("menu upd");
    call(QStringLiteral("DisableCopyDeleteMenuItems"));
    step("summary sel clr");
    call(QStringLiteral("ClearDashboardSelection"));
    step("pc upd");
    call(QStringLiteral("RepaintPageControlTabs"));
    step("rec upd");
    call(QStringLiteral("UpdateProjectsComboHint"));
    step("p_an_stat upd");
    call(QStringLiteral("UpdatePrjAnalysisStats"));
    step("cr flt clr");
    call(QStringLiteral("ClearCodeReviewCategoryFilter"));
    Caption = GetMainWindowTitle();
    changed(QStringLiteral("Caption"));
    call(QStringLiteral("Repaint"));
    step("aupd");
    call(QStringLiteral("UpdateActions"));
    step("finished");
}

void TMainFormModel::FormDestroy()
{
    WriteStartupDebugLog(QStringLiteral("FormDestroy"));
    call(QStringLiteral("FreeDrawPanel"));
    FOSDIconAnimate = false;
    FTimerEnabled.clear();
    call(QStringLiteral("StopSupportCheck"));
    call(QStringLiteral("RemoveMouseHook"));
    SaveMainWindowSettings();
    if (AppRegistryOptionChecked(QStringLiteral("cbAutoSaveWorkspace.Checked")) && !RestartRequested)
        call(QStringLiteral("SaveWorkspaceAs:1"));
    call(QStringLiteral("CloseHelp"));
    call(QStringLiteral("ClearInstrCodeTree"));
    call(QStringLiteral("FreeEditorLineObjects"));
    ProjectsMRUList().SaveToReg();
    call(QStringLiteral("SaveSortSettings"));
    call(QStringLiteral("DeleteCRUDPageFile"));
    try {
        if (TDM* dm = DataModule())
            dm->DisconnectFromDatabase(true);
    } catch (...) {
        // Leaving the program: an error of the server changes nothing here.
    }
    SaveSupportDeskStatus();
    call(QStringLiteral("FreeEditorWordLists"));
    // The loaders stop before the database they read closes.
    for (const TDetailLoader& l : DetailLoaders)
        if (l.Uninitialize)
            l.Uninitialize();
    DetailLoaders.clear();
    call(QStringLiteral("FreeDiagramLists"));
    if (FMySQLTree) {
        call(QStringLiteral("FreeSQLiteDatabase"));
        FMySQLTree->FreeSQLiteDatabase();
        FMySQLTree.reset();
    }
    call(QStringLiteral("FreeOracleFormHandler"));
    // Modules that outlive the window find no window in the block.
    if (TSharedMapData* block = SharedMapData(); block && block->MainFormHandle == reinterpret_cast<quintptr>(this)) {
        block->MainFormHandle = 0;
        std::fill(std::begin(block->MainWindowEndpoint), std::end(block->MainWindowEndpoint), u'\0');
    }
    WriteStartupDebugLog(QStringLiteral("FormDestroy_end"));
}

// ---- status bars -----------------------------------------------------------------

void TMainFormModel::enableTimer(const QString& name, int ms, std::function<void()> fire)
{
    // Enabling a running timer changes nothing, as with the window's timers.
    if (FTimerEnabled.value(name))
        return;
    FTimerEnabled.insert(name, true);
    startTimer(name, ms, [this, name, fire = std::move(fire)] {
        if (!FTimerEnabled.value(name))
            return;
        FTimerEnabled.insert(name, false);
        fire();
    });
}

void TMainFormModel::SetMainStatus(MainStatus panel, const QString& text, bool resetTimer)
{
    TStatusPanel& p = FStatus[int(panel)];
    int allowance = 0;
    QString shown;
    if (!text.isEmpty()) {
        const int imageWidth = Services.ToolbarImageWidth ? Services.ToolbarImageWidth() : 16;
        switch (panel) {
        case MainStatus::OSDUpdates:
        case MainStatus::OSDMessages: {
            allowance = imageWidth;
            if (resetTimer) {
                const bool updates = panel == MainStatus::OSDUpdates;
                enableTimer(updates ? QStringLiteral("tStatusOSDUpdates") : QStringLiteral("tStatusOSDMessages"), 15000,
                            [this, panel] { SetMainStatus(panel, QString()); });
            }
            shown = text;
            break;
        }
        case MainStatus::MessengerMessages:
            allowance = imageWidth;
            shown = text;
            break;
        case MainStatus::NodeName: {
            const TStatusMeasurer m(Services.MeasureStatusHtml);
            shown = TKvrShrink::HTMLFileNameToWidth(boldFileNameHtml(text), m, 450);
            break;
        }
        default:
            shown = text;
            break;
        }
    }
    p.Text = shown;
    p.ResetTimer = resetTimer;
    if (shown.isEmpty()) {
        p.Width = 0;
    } else {
        const int w = TStatusMeasurer(Services.MeasureStatusHtml).width(shown);
        p.Width = w <= 50 ? allowance + 50 : w + allowance + 12;
    }
    changed(QStringLiteral("status:%1").arg(int(panel)));
}

void TMainFormModel::StartStatusTimer()
{
    enableTimer(QStringLiteral("tStatus"), 3000, [this] { SetMainStatus(MainStatus::ProcessInfo, QString()); });
}

void TMainFormModel::OSDIconAnimateTimer()
{
    FOSDBlinkPhase = FOSDBlinkPhase ? 0 : 1;
    changed(QStringLiteral("sbMain"));
}

int TMainFormModel::StatusPanelImage(MainStatus panel) const
{
    switch (panel) {
    case MainStatus::OSDUpdates:
        return FOSDHasUpdates ? (FOSDBlinkPhase ? 9 : 5) : -1;
    case MainStatus::OSDMessages:
        return FOSDNewMessagesCount > 0 ? (FOSDBlinkPhase ? 8 : 4) : -1;
    case MainStatus::MessengerMessages:
        return FMessengerNewMessagesCount > 0 ? kMessengerImage : -1;
    default:
        return -1;
    }
}

QString TMainFormModel::StatusPanelHint(int panel, bool textCutOff, bool& handCursor) const
{
    handCursor = false;
    if (panel == 0 || panel == 1) {
        if (StatusPanelImage(MainStatus(panel)) >= 0) {
            handCursor = true;
            return PickLangText(QStringLiteral("Click here to open OSD-Online Support Desk/Щелчок для открытия "
                                               "OSD-Online Support Desk/"));
        }
        return textCutOff ? FStatus[panel].Text : QString();
    }
    if (panel == int(MainStatus::NodeName) && ProjectShown() && Services.FocusedItemPath)
        return Services.FocusedItemPath();
    return QString();
}

void TMainFormModel::StatusPanelDoubleClick(int panel)
{
    if (panel == 0 && FOSDHasUpdates && Services.OpenSupportDesk)
        Services.OpenSupportDesk(cfmCheckForUpdates);
    else if (panel == 1 && FOSDNewMessagesCount > 0 && Services.OpenSupportDesk)
        Services.OpenSupportDesk(cfmCheckForNews);
    else if (panel == 2 && FMessengerNewMessagesCount > 0 && Services.ShowMessengerWindow)
        Services.ShowMessengerWindow();
}

void TMainFormModel::UpdateItemPathCaption()
{
    const QString path = ProjectShown() && Services.FocusedItemPath ? Services.FocusedItemPath() : QString();
    SetMainStatus(MainStatus::NodeName, path);
}

void TMainFormModel::SetEditorLoadedVersion(TProjectTreeItem* item, int loadedSeqNo, int versionNo, bool isActual)
{
    TEditorVersionInfo& v = FEditorVersion;
    v.Item = item;
    v.Actual = isActual;
    v.LoadedSeqNo = loadedSeqNo;
    v.VersionNo = versionNo;
    v.Visible = item != nullptr;
    if (item) {
        const int count = item->Data() ? item->Data()->VersionHolder().VersionCount() : 0;
        v.Caption = PickLangText(QStringLiteral("Version loaded:/Загруженная версия:/"));
        v.LoadedVersion = QStringLiteral("%1 of %2").arg(loadedSeqNo).arg(count);
        v.VersionType = isActual ? PickLangText(QStringLiteral("actual/актуальная/"))
                                 : PickLangText(QStringLiteral("read-only/только чтение/"));
        v.TypeInRed = !isActual;
        v.TypeHint = isActual ? QString()
                              : PickLangText(QStringLiteral(
                                    "Only the code of an \"actual\" version can be modified. This non-actual version "
                                    "is \"read-only\"./Только код \"активной\" версии может быть изменен. Эта не "
                                    "активная версия \"только для чтения\"./"));
    }
    changed(QStringLiteral("EditorVersion"));
}

void TMainFormModel::SetScriptStatusPanel(int index, const QString& text)
{
    if (index < 0 || index >= 7)
        return;
    TStatusPanel& p = FScriptStatus[index];
    p.Text = index == 2 ? rtl::Format(QStringLiteral("<font color=red>%s</font>"), {text}) : text;
    p.Width = text.isEmpty() ? 0 : std::max(75, TStatusMeasurer(Services.MeasureStatusHtml).width(p.Text) + 12);
    changed(QStringLiteral("sbEditor:%1").arg(index));
}

// ---- messages ----------------------------------------------------------------------

qintptr TMainFormModel::MessengerUnreadChanged(qintptr count, qintptr worded)
{
    TActionState& a = FActions[QStringLiteral("acOpenMessenger")];
    if (count == -1 || count == 0) {
        a.Caption = count == -1 && worded
                        ? PickLangText(QStringLiteral("Unread messages\tНепрочитанные сообщения\t"))
                        : PickLangText(kMessengerCaption);
        a.ImageIndex = count == -1 ? kMessengerImage : -1;
        SetMessengerNewMessagesCount(0);
        SetMainStatus(MainStatus::MessengerMessages, QString());
    } else {
        if (worded)
            a.Caption = count > 1 ? PickLangTextFmt(QStringLiteral("%d unread messages\t%d непрочитанных сообщений(я)\t"),
                                                    {int(count)})
                                  : PickLangTextFmt(QStringLiteral("%d unread message\t%d непрочитанное сообщение\t"),
                                                    {int(count)});
        else
            a.Caption = PickLangText(kMessengerCaption) + rtl::Format(QStringLiteral(" (%d)"), {int(count)});
        SetMessengerNewMessagesCount(int(count));
        SetMainStatus(MainStatus::MessengerMessages, a.Caption);
        a.ImageIndex = kMessengerImage;
    }
    MessengerButtonImage = kMessengerImage;
    changed(QStringLiteral("acOpenMessenger"));
    return 0;
}

void TMainFormModel::MailProfilePasswordRequest()
{
    const QString address = App::IsInitialized() ? App::GetCustomSettings()->GetOption(QStringLiteral("SupportMail"),
                                                                                       QStringLiteral("support@tarnwell.example"))
                                                 : QStringLiteral("support@tarnwell.example");
    // The mail client gets every part as its own argument; nothing passes a shell.
    const QStringList args = {QStringLiteral("--utf8"),   QStringLiteral("--subject"), kPasswordSubject,
                              QStringLiteral("--body"),   kPasswordBody,               QStringLiteral("--attach"),
                              CodeAnalyzerOptionsFile,    address};
    const bool sent = Services.StartProgram ? Services.StartProgram(QStringLiteral("xdg-email"), args)
                                            : QProcess::startDetached(QStringLiteral("xdg-email"), args);
    if (!sent)
        AppMessageDlg(PickLangText(QStringLiteral("Cannot establish connection with your email client./Невозможно "
                                                  "установить соединение с вашим e-mail клиентом./")),
                      mtError, mbOKOnly);
}

void TMainFormModel::PostProfilePasswordRequest()
{
    if (Services.ComposeSupportMessage)
        Services.ComposeSupportMessage(kPasswordSubject, kPasswordBody, CodeAnalyzerOptionsFile);
}

void TMainFormModel::ApplicationException(const QString& sender, const QString& message, const QString& className)
{
    QString text = message.trimmed();
    if (text.isEmpty())
        text = PickLangText(QStringLiteral("Unknown error./Неизвестная ошибка./"));
    WriteAppLogClass(sender.isEmpty() ? className : sender, text, false);
    const QString code = ExtractOracleErrorCode(text);
    if (IsFatalOracleError(code)) {
        if (Services.ConfirmReconnect)
            Services.ConfirmReconnect(text, code);
        else if (TDM* dm = DataModule())
            dm->ConfirmReconnect(text, code);
        call(QStringLiteral("NewProjectWizardSessionCheck"));
        return;
    }
    if (JobRuns()) {
        Job->csResult |= kJobStepError;
        CommandLineJobState().ExitCode = Job->csResult;
    }
    if (JobHidesApplication() || className == QLatin1String("ETaskbarException"))
        return;
    if (Services.ShowExceptionBox)
        Services.ShowExceptionBox(text);
    else
        AppMessageDlg(text, mtError, mbOKOnly);
}

// ---- tray and help ---------------------------------------------------------------------

void TMainFormModel::UpdateTriMain(int percent, bool paused)
{
    TrayHint = kCommandLineMode;
    if (percent != -1)
        TrayHint = QString::number(percent) + QStringLiteral(" % ") + (paused ? QStringLiteral("[Paused] ") : QString())
                   + QStringLiteral("- ") + TrayHint;
    const TJobWindowsState w = Services.JobWindows ? Services.JobWindows() : TJobWindowsState();
    PauseJobCaption = paused ? QStringLiteral("Resume Job Execution") : QStringLiteral("Pause Job Execution");
    PauseJobEnabled = w.AnalysisExists && w.AnalysisRan;
    if (w.AnalysisExists && w.AnalysisRan && !w.AnalysisBreaking)
        BreakJobEnabled = true;
    else
        BreakJobEnabled = w.ReportExists && w.ReportMaking && !w.ReportBreaking;
    changed(QStringLiteral("triMain"));
}

void TMainFormModel::TrayDoubleClick()
{
    if (OpenItemEnabled)
        call(QStringLiteral("pmOpenClick"));
}

void TMainFormModel::ShowHideClick()
{
    if (!Job)
        return;
    if (Job->csHideApplication) {
        Job->csHideApplication = false;
        if (Services.ShowJobWindows)
            Services.ShowJobWindows(true);
        ShowHideCaption = QStringLiteral("Hide Tarnwell");
    } else {
        if (Services.ShowJobWindows)
            Services.ShowJobWindows(false);
        Job->csHideApplication = true;
        ShowHideCaption = QStringLiteral("Show Tarnwell");
    }
    changed(QStringLiteral("triMain"));
}

void TMainFormModel::BreakJobClick()
{
    const TJobWindowsState w = Services.JobWindows ? Services.JobWindows() : TJobWindowsState();
    if (w.AnalysisExists && w.AnalysisRan && !w.AnalysisBreaking)
        call(QStringLiteral("AnalysisBreakClick"));
    if (w.ReportExists && w.ReportMaking && !w.ReportBreaking)
        call(QStringLiteral("ReportStartClick"));
}

void TMainFormModel::SplitRenameScript(TSQLItem* item)
{
    if (item && Services.SplitRenameHelper)
        Services.SplitRenameHelper(item);
}

bool TMainFormModel::ExecuteHelpCommand(const QString& name)
{
    auto openLocal = [this](const QString& path) {
        if (!QFileInfo::exists(path))
            throw rtl::Exception(PickLangTextFmt(QStringLiteral("File %s not found/Файл %s не найден/"), {path}));
        if (Services.StartProgram)
            Services.StartProgram(QStringLiteral("xdg-open"), {path});
        else
            QProcess::startDetached(QStringLiteral("xdg-open"), {path});
    };
    if (name == QLatin1String("HelpReadmeAction"))
        openLocal(GetProgramFolder() + QStringLiteral("readme.htm"));
    else if (name == QLatin1String("HelpTOCAction"))
        // The help's contents: its local pages in the browser.
        openLocal(GetProgramFolder() + QStringLiteral("help/index.html"));
    else if (name == QLatin1String("HelpReleaseNotesAction"))
        call(QStringLiteral("ShowReleaseNotesOnDemand"));
    else if (name == QLatin1String("HelpSystemInformationAction"))
        call(QStringLiteral("ShowSystemInformation"));
    else if (name == QLatin1String("miHelpHomePage"))
        call(QStringLiteral("OpenWebLink:Project"));
    else if (name == QLatin1String("miHelpSupportFeedback"))
        call(QStringLiteral("OpenWebLink:Feedback"));
    else if (name == QLatin1String("aFeatInfoPanelClose"))
        call(QStringLiteral("FeatureInfoPanelClose"));
    else if (name == QLatin1String("aFeatInfoPanelCloseAll"))
        call(QStringLiteral("FeatureInfoPanelCloseAll"));
    else if (name == QLatin1String("aFeatInfoPanelPrefs"))
        call(QStringLiteral("ShowEnvironmentOptions:MainWindow"));
    else
        return false;
    return true;
}

QString TMainFormModel::InstantHelpHintText(const QString& tabCaption, bool panelVisible)
{
    return PickLangTextFmt(panelVisible ? QStringLiteral("Hide the instant help panel for the \"%s\" page\t")
                                        : QStringLiteral("Show the instant help panel for the \"%s\" page\t"),
                           {tabCaption.trimmed()});
}

bool TMainFormModel::InstantHelpHintAllowed(const TSQLItem* focused)
{
    if (!focused)
        return true;
    const TSQLItemType t = focused->ItemType();
    if (t != itSQLFile && t != itOFProgUnit && t != itOFTrigger)
        return true;
    if (GetItemCodeStatus(focused->ProjectTreeItem()) != isModified)
        return true;
    return RegReadString(QStringLiteral("\\Software\\Tarnwell\\Preferences\\Bottom Info Panel"),
                         QStringLiteral("misc-modified-script"), QStringLiteral("1"))
           != QLatin1String("1");
}

} // namespace tw::ui

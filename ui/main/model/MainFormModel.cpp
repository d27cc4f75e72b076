#include "ui/main/model/MainFormModel.h"

#include "app/AppFolders.h"
#include "app/DebugLog.h"
#include "app/GlobalsProject.h"
#include "app/SettingsHelpers.h"
#include "app/GlobalsBase.h"
#include "app/ProgramSettings.h"
#include "app/Preferences.h"
#include "app/TarnwellProject.h"
#include "common/AppMessages.h"
#include "common/LangText.h"
#include "jobs/JobRecord.h"
#include "oracle/DMod.h"
#include "oracle/OracleSession.h"
#include "options/OptionsFile.h"
#include "platform/registry/Registry.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Format.h"
#include "platform/shm/SharedMapData.h"
#include "platform/shm/UsageLogLock.h"
#include "project/model/MRUList.h"
#include "project/model/MySQLTree.h"
#include "ui/text/HtmlTypograph.h"

#include <QCoreApplication>
#include <QDir>
#include <QTimeZone>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <stdexcept>

namespace tw::ui {

QString gLastOpenedProject;
QString gLastDiagramsSaveFolder;
bool ShowSplashOnStart = true;
bool RemoveLinksInDiagramsHTML = true;
bool KeepDOTFiles = false;
bool PreprocOnFlag = true;
bool gShowResultFlag = false;

namespace {

using App = tarnwell::Project;

const QString kRootKey = QStringLiteral("\\Software\\Tarnwell");
const QString kUpdatesKey = QStringLiteral("\\Software\\Tarnwell\\Updates and News");
const QString kSenderKey = QStringLiteral("\\Software\\Tarnwell\\Updates and News\\Web Message Sender");
const QString kUpdatesPrefsKey = QStringLiteral("\\Software\\Tarnwell\\Preferences\\Updates and messages");
const QString kPrefKey = QStringLiteral("\\Software\\Tarnwell\\Pref");

const QString kNewMessagesText = QStringLiteral("%d New Message(s)/%d новых сообщений/");

// Reads of values that exist; a value of another kind leaves the default.
bool readBool(const reg::Registry& r, const QString& name, bool& value)
{
    if (!r.ValueExists(name))
        return false;
    try {
        value = r.ReadBool(name);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool readInt(const reg::Registry& r, const QString& name, int& value)
{
    if (!r.ValueExists(name))
        return false;
    try {
        value = r.ReadInteger(name);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool readString(const reg::Registry& r, const QString& name, QString& value)
{
    if (!r.ValueExists(name))
        return false;
    try {
        value = r.ReadString(name);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// A date-time value: 8 bytes of a floating day count; 0 when missing or unreadable.
double readDateTime(const reg::Registry& r, const QString& name)
{
    if (!r.ValueExists(name))
        return 0;
    try {
        return r.ReadFloat(name);
    } catch (const std::exception&) {
        return 0;
    }
}

bool openLastProjectOnStart() { return AppRegistryOptionChecked(QStringLiteral("cbOpenLastProject.Checked")); }

} // namespace

// ---- construction ------------------------------------------------------------

TMainFormModel::TMainFormModel()
{
    // The commands as designed.
    auto design = [this](const char* name, bool checked, int image) {
        TActionState& a = FActions[QLatin1String(name)];
        a.Checked = checked;
        a.ImageIndex = image;
    };
    design("MaximizeViewAction", false, 60);
    design("LayoutShowProjectTreeAction", true, 55);
    design("LayoutShowAnalysisViewAction", true, 57);
    design("LayoutShowEditorTbrAction", true, 95);
    design("LayoutShowMainTbrAction", true, 59);
    design("LayoutShowMainTbrActionTB", true, 59);
    design("EnvironmentOptionsAction", false, 0);
    design("aCodeTemplatePreferences", false, -1);
    design("aAnalysisViewPreferences", false, 99);
    design("aAddWorkSpace", false, 97);
    design("OSDAction", false, -1);
    design("acOpenMessenger", false, -1);
    FActions[QStringLiteral("acOpenMessenger")].Caption = QStringLiteral("Messenger");
    design("aCodeReviewSortByName", true, -1);
    design("aCodeReviewSortByIssueName", false, -1);
    installHandlers();
}

TMainFormModel::~TMainFormModel() = default;

bool TMainFormModel::JobRuns() const { return Job && Job->csDoit; }

bool TMainFormModel::JobHidesApplication() const { return JobRuns() && Job->csHideApplication; }

void TMainFormModel::call(const QString& routine)
{
    if (Services.Call)
        Services.Call(routine);
}

void TMainFormModel::changed(const QString& what)
{
    if (Services.Changed)
        Services.Changed(what);
}

void TMainFormModel::startTimer(const QString& name, int ms, std::function<void()> fire)
{
    if (Services.StartTimer)
        Services.StartTimer(name, ms, std::move(fire));
    else
        QTimer::singleShot(ms, QCoreApplication::instance(), std::move(fire));
}

QDateTime TMainFormModel::now() const { return Services.Now ? Services.Now() : QDateTime::currentDateTime(); }

// ---- creation ------------------------------------------------------------------

const QStringList& TMainFormModel::CreateStepTexts()
{
    static const QStringList steps = {
        "creating", "filter data", "mtree",   "afx",     "cr filters", "cr supp",  "ev",      "tbr",
        "htmlim",   "fnd",         "cmdl",    "btns",    "oforms",     "hk1",      "hk2",     "hk3",
        "cexp",     "vertree",     "statusmsg", "stl",   "edc",        "pgs",      "cmi",     "crclust",
        "ictrc",    "dpflg",       "ihtmr",   "ever",    "shdata",     "mhk",      "aibtns",  "sres",
        "scls",     "pthdr",       "actsm",   "lngas",   "pgsinit",    "inisrt",   "iniprp",  "vved",
        "prfini",   "rvini",       "shini",   "pfini",   "pfld",       "pfap",     "datv",    "daed",
        "cpv",      "aev",         "smini",   "pflini",  "psini",      "pctini",   "sctini",  "pahini",
        "sahini",   "scmini",      "mcct",    "cmacc",   "envp",       "bsh",      "pmru",    "sdett",
        "rreg",     "crcc",        "osdr",    "pts",     "wks",        "tvcust",   "pastat",  "evi",
        "paic",     "atst",        "skits",   "dpct",    "creating finished"};
    return steps;
}

void TMainFormModel::WriteStartupDebugLog(const QString& text)
{
    if (!FStartupLogEnabled)
        return;
    ++FStartupPointIndex;
    if (ComPtr<IDebugLog> log = App::GetDebugLog())
        log->Log(llInfo, rtl::Format(QStringLiteral("STARTUP\\MF\\%d\\%s"), QVariantList{FStartupPointIndex, text}));
}

void TMainFormModel::FormCreate()
{
    FStartupLogEnabled = App::IsInitialized()
                         && App::GetCustomSettings()->GetOption(QStringLiteral("AppInitLog"), QStringLiteral("0"))
                                == QLatin1String("1");
    for (const QString& step : CreateStepTexts()) {
        WriteStartupDebugLog(step);
        if (step == QLatin1String("creating")) {
            FRequestEndSession = false;
            FIsRequestEndSession = false;
        } else if (step == QLatin1String("mtree")) {
            if (UsageLogLockOpen() && !FExecutedActionLog) {
                FExecutedActionLog = std::make_unique<TExecutedActionLog>();
                FWriteExecutedActionLog = true;
            }
            FMySQLTree = std::make_unique<TMySQLTree>(GetDefaultProjectFolder(), &GlobalPreferencesRec());
        } else if (step == QLatin1String("cr supp")) {
            FJobIsDoing = false;
            FFormShown = false;
        } else if (step == QLatin1String("ictrc")) {
            PreprocOnFlag = true;
        } else if (step == QLatin1String("ihtmr")) {
            FShowMesFlowchart = true;
            FShowMesCallTree = true;
        } else if (step == QLatin1String("shdata")) {
            if (TSharedMapData* block = SharedMapData()) {
                block->MainFormHandle = reinterpret_cast<quintptr>(this);
                // Modules of the process reach the window through its endpoint, not a window handle.
                const QString name = MainWindowEndpointName().left(int(std::size(block->MainWindowEndpoint)) - 1);
                std::fill(std::begin(block->MainWindowEndpoint), std::end(block->MainWindowEndpoint), u'\0');
                std::copy_n(reinterpret_cast<const char16_t*>(name.utf16()), name.size(), block->MainWindowEndpoint);
            }
        } else if (step == QLatin1String("lngas")) {
            AssignCaptionsAndHints();
        } else if (step == QLatin1String("pgsinit")) {
            RemoveLinksInDiagramsHTML = true;
            ShowSplashOnStart = true;
            gLastOpenedProject.clear();
            gLastDiagramsSaveFolder.clear();
        } else if (step == QLatin1String("iniprp")) {
            FFormStatus = fsNormal;
        } else if (step == QLatin1String("pmru")) {
            ProjectsMRUList().LoadFromReg();
        } else if (step == QLatin1String("rreg")) {
            LoadMainWindowSettings();
        } else if (step == QLatin1String("osdr")) {
            LoadSupportDeskStatus();
        }
        if (Services.CreateStep)
            Services.CreateStep(step);
        // A job that hides the window never shows it; the deferred start runs all the same.
        if (step == QLatin1String("skits") && JobHidesApplication())
            FormShow();
        if (step == QLatin1String("creating finished") && THTMLTypograph::TypographFailed())
            if (ComPtr<IDebugLog> log = App::GetDebugLog())
                log->Log(llError, rtl::Format(QStringLiteral("Typograph initialization failure.\r\nError: %s"),
                                              QVariantList{THTMLTypograph::TypographErrorLog()}));
    }
}

void TMainFormModel::FormShow()
{
    WriteStartupDebugLog(QStringLiteral("showing"));
    call(QStringLiteral("FollowScriptDetailsTabSet"));
    call(QStringLiteral("ApplyFormatterSettingsToCtrls"));
    call(QStringLiteral("AssignCRUD2Images"));
    if (!JobHidesApplication())
        call(QStringLiteral("FocusProjectTree"));
    call(QStringLiteral("RefitResultTrees"));
    call(QStringLiteral("HideTabControl1"));
    if (JobRuns()) {
        CurrOptionFileSave = CodeAnalyzerOptionsFile;
        CodeAnalyzerOptionsFile = Job->csAnalyzeOptionsFile;
    }
    MigrateOptionsFileName();
    // Read, and on the first run or for an old INI profile written back (as its XML twin, whose path is kept).
    const bool rewrite = FirstRunAfterSetup || CodeAnalyzerOptionsFile.endsWith(QLatin1String(".ini"), Qt::CaseInsensitive);
    OpenStartupOptionsProfile();
    call(QStringLiteral("CallTreeListsPostInit"));
    call(QStringLiteral("OnCodeAnalyzerOptionsChange"));
    call(QStringLiteral("CopyDiagramFontOptions"));
    if (rewrite) {
        FActions[QStringLiteral("PreprocessorActiveAction")].Checked = false;
        call(QStringLiteral("PreprocessorOff"));
    }
    // The profile's reading has rebuilt the case dictionaries.
    call(QStringLiteral("SetProjectOpenedFlag"));
    call(QStringLiteral("ApplyDiagramSettings"));
    call(QStringLiteral("FillItemSummaryPage"));
    WriteStartupDebugLog(QStringLiteral("shown"));
    FBus.post(TMainMessage::AfterShow);
}

void TMainFormModel::OnAfterShowMessage()
{
    WriteStartupDebugLog(QStringLiteral("after showing"));
    call(QStringLiteral("UpdateActions"));
    call(QStringLiteral("Repaint"));
    WriteStartupDebugLog(QStringLiteral("history"));
    call(QStringLiteral("HistoryAfterMainFormShow"));
    if (JobRuns())
        ShowSplashOnStart = false;
    const bool openLast = openLastProjectOnStart();
    if (JobRuns() || ((openLast || DemoProjectJustInstalled) && !ShowSplashOnStart)) {
        if (JobRuns() && Job->csType == jtDB && Job->csFDBSchemaObjectTree)
            call(QStringLiteral("PrepareDatabaseJobProject"));
        else if (Services.OpenLastProject)
            Services.OpenLastProject();
        else
            OpenLastProject();
    } else {
        WriteStartupDebugLog(QStringLiteral("fill prj MRU"));
        ProjectsComboItems = ProjectsMRUList().toQStringList();
        ProjectsComboIndex = -1;
        ProjectsComboText.clear();
        if (FMySQLTree)
            FMySQLTree->SetState(tsSaved);
        call(QStringLiteral("TreeColumnsAutosizeOff"));
        changed(QStringLiteral("cbProjects"));
    }
    if (DemoRebuildRunning)
        call(QStringLiteral("CheckDemoProject"));
    gShowResultFlag = false;
    if (!JobRuns())
        call(QStringLiteral("AutoLogonSavedConnections"));
    if (ShowSplashOnStart) {
        FSplashTimerEnabled = true;
        startTimer(QStringLiteral("SplashTimer"), 200, [this] { splashTimerTimer(); });
    } else {
        call(QStringLiteral("ValidateTreeHintPanel"));
        FMainFormShowTimerEnabled = true;
        startTimer(QStringLiteral("tMainFormShow"), 200, [this] { mainFormShowTimer(); });
    }
    if (JobRuns() && RunJob)
        RunJob();
    if (!(JobRuns() && (Job->csHideApplication || Job->csPowerOff || Job->csAutoClose))) {
        FFormShown = true;
        call(QStringLiteral("UpdateActions"));
        call(QStringLiteral("NotTopmost"));
    }
    WriteStartupDebugLog(QStringLiteral("after showing finished"));
}

void TMainFormModel::splashTimerTimer()
{
    if (!FSplashTimerEnabled)
        return;
    FSplashTimerEnabled = false;
    WriteStartupDebugLog(QStringLiteral("Startuptimer\\before"));
    WriteStartupDebugLog(QStringLiteral("Startup form before show"));
    int result = 0;
    try {
        result = Services.ShowSplash ? Services.ShowSplash() : 0;
    } catch (const std::exception& e) {
        if (ComPtr<IDebugLog> log = App::GetDebugLog())
            log->Log(llError, rtl::Format(QStringLiteral("Cannot create startup form. Error: %s.%s"),
                                          {QStringLiteral("Exception"), QString::fromUtf8(e.what())}));
        throw;
    }
    if (result != mrOk && openLastProjectOnStart()) {
        WriteStartupDebugLog(QStringLiteral("Open last project"));
        if (Services.OpenLastProject)
            Services.OpenLastProject();
        else
            OpenLastProject();
    }
    WriteStartupDebugLog(QStringLiteral("Startup form after show"));
    call(QStringLiteral("ValidateTreeHintPanel"));
    WriteStartupDebugLog(QStringLiteral("Startuptimer\\after"));
    FMainFormShowTimerEnabled = true;
    startTimer(QStringLiteral("tMainFormShow"), 200, [this] { mainFormShowTimer(); });
}

void TMainFormModel::mainFormShowTimer()
{
    if (!FMainFormShowTimerEnabled)
        return;
    WriteStartupDebugLog(QStringLiteral("delayed actions"));
    FMainFormShowTimerEnabled = false;
    if (JobRuns()) {
        WriteStartupDebugLog(QStringLiteral("delayed actions finished"));
        return;
    }
    WriteStartupDebugLog(QStringLiteral("RN dialog"));
    try {
        call(QStringLiteral("ShowReleaseNotes"));
    } catch (const std::exception& e) {
        // The start goes on without the release notes.
        if (ComPtr<IDebugLog> log = App::GetDebugLog())
            log->Log(llError, rtl::Format(QStringLiteral("Cannot create RN form. Error: %s.%s"),
                                          {QStringLiteral("Exception"), QString::fromUtf8(e.what())}));
    }
    WriteStartupDebugLog(QStringLiteral("updates and news"));
    CheckForUpdatesAndNews();
    WriteStartupDebugLog(QStringLiteral("vral"));
    InitUsageStatistics();
    WriteStartupDebugLog(QStringLiteral("opts upgrade"));
    call(QStringLiteral("UpgradeOptionDefaults"));
    WriteStartupDebugLog(QStringLiteral("delayed actions finished"));
}

// ---- messages --------------------------------------------------------------------

void TMainFormModel::installHandlers()
{
    using M = TMainMessage;
    FBus.setHandler(M::QueryEndSession, [this](qintptr, qintptr) { return QueryEndSession(); });
    FBus.setHandler(M::SupportDeskRequest, [this](qintptr w, qintptr l) -> qintptr {
        if (w == 6 && l && Services.MinimizeWindow)
            Services.MinimizeWindow(l);
        return 0;
    });
    FBus.setHandler(M::HelpRequest, [this](qintptr w, qintptr l) -> qintptr {
        // The command lives in the sender's memory while the message is sent.
        if (l > 0 && w != 0 && Services.InheritedApplicationHelp)
            Services.InheritedApplicationHelp(*reinterpret_cast<const quint16*>(w), l);
        return 0;
    });
    FBus.setHandler(M::SupportCheckFinished, [this](qintptr w, qintptr l) -> qintptr {
        if (Services.PostToPreferences)
            Services.PostToPreferences(w, l);
        if (Services.SupportCheckRunning && Services.SupportCheckRunning() && Services.StopSupportCheck)
            Services.StopSupportCheck();
        return 0;
    });
    FBus.setHandler(M::SupportNewMessages, [this](qintptr w, qintptr l) { return onNewSupportMessages(w, l); });
    FBus.setHandler(M::SupportHasUpdates, [this](qintptr w, qintptr) -> qintptr {
        SetOSDHasUpdates(w != 0);
        return 0;
    });
    FBus.setHandler(M::ProjectOpenedNotice, [this](qintptr w, qintptr) { return onProjectOpenedNotice(w); });
    FBus.setHandler(M::ProjectTreeDisabled, [this](qintptr, qintptr) { return onProjectTreeDisabled(); });
    FBus.setHandler(M::AfterShow, [this](qintptr, qintptr) -> qintptr {
        OnAfterShowMessage();
        return 0;
    });
    FBus.setHandler(M::EditVariable, [this](qintptr, qintptr) -> qintptr {
        call(QStringLiteral("EditFocusedVariable"));
        return 0;
    });
    FBus.setHandler(M::WordListsLoaded, [this](qintptr, qintptr) -> qintptr {
        call(QStringLiteral("LoadEditorWordLists"));
        return 0;
    });
    FBus.setHandler(M::WordListTree, [this](qintptr, qintptr) -> qintptr {
        return Services.WordListTree ? Services.WordListTree() : 0;
    });
    FBus.setHandler(M::CodeExplorerFrame, [this](qintptr, qintptr) -> qintptr {
        return Services.CodeExplorerFrame ? Services.CodeExplorerFrame() : 0;
    });
    // A request of the code-insight thread that the window does not serve.
    FBus.setHandler(M::CodeInsightRequest, [](qintptr, qintptr) -> qintptr { return 0; });
    FBus.setHandler(M::TriggerDetails, [this](qintptr, qintptr l) { return onTriggerDetails(l); });
    FBus.setHandler(M::OracleVersion, [this](qintptr w, qintptr l) { return onSessionText(w, l, false); });
    FBus.setHandler(M::SysViewPrefix, [this](qintptr w, qintptr l) { return onSessionText(w, l, true); });
    FBus.setHandler(M::MainSession, [](qintptr, qintptr) -> qintptr {
        TDM* dm = DataModule();
        return dm && dm->osMain().Connected() ? reinterpret_cast<qintptr>(&dm->osMain()) : 0;
    });
    FBus.setHandler(M::CodeInsightError, [this](qintptr, qintptr l) -> qintptr {
        if (l > 0) {
            if (Services.ReportError)
                Services.ReportError(l);
            else
                ApplicationException(QString(), QString::fromUtf8(reinterpret_cast<const std::exception*>(l)->what()));
        }
        return 0;
    });
    FBus.setHandler(M::MessengerUnread, [this](qintptr w, qintptr l) { return MessengerUnreadChanged(w, l); });
    FBus.setHandler(M::RefreshCaption, [this](qintptr, qintptr) -> qintptr {
        UpdateMainWindowCaption();
        return 0;
    });
    FBus.setHandler(M::ToggleTitleFlag, [this](qintptr, qintptr l) -> qintptr {
        ToggleTitleFlags(l);
        return 0;
    });
    FBus.setHandler(M::LastAnalyzerOptions, [this](qintptr, qintptr) -> qintptr {
        if (Services.ShowAnalyzerOptions)
            Services.ShowAnalyzerOptions(aoLastOpened);
        return 0;
    });
    FBus.setHandler(M::MailPasswordRequest, [this](qintptr, qintptr) -> qintptr {
        MailProfilePasswordRequest();
        return 0;
    });
    FBus.setHandler(M::PostPasswordRequest, [this](qintptr, qintptr) -> qintptr {
        PostProfilePasswordRequest();
        return 0;
    });
    // The Boolean true as a number.
    FBus.setHandler(M::AliveProbe, [](qintptr, qintptr) -> qintptr { return -1; });
    FBus.setHandler(M::InitUsageStatId, [this](qintptr, qintptr) -> qintptr {
        InitUsageStatistics();
        return 0;
    });
}

qintptr TMainFormModel::onNewSupportMessages(qintptr w, qintptr l)
{
    if (w == -1)
        SetOSDNewMessagesCount(std::max<qintptr>(0, FOSDNewMessagesCount - l));
    else
        SetOSDNewMessagesCount(int(w));
    if (FOSDNewMessagesCount > 0)
        SetMainStatus(MainStatus::OSDMessages, PickLangTextFmt(kNewMessagesText, {FOSDNewMessagesCount}), false);
    else
        SetMainStatus(MainStatus::OSDMessages,
                      PickLangText(QStringLiteral("No new OSD messages/Нет новых OSD сообщений/")), true);
    return 0;
}

qintptr TMainFormModel::onProjectOpenedNotice(qintptr w)
{
    if (JobRuns())
        return 0;
    if (w == 0) {
        const QString name = FMySQLTree ? FMySQLTree->ProjectDisplayName() : QString();
        AppMessageBox(PickLangTextFmt(
                          QStringLiteral("Project \"%s\" contains scripts without PARSER STATUS information as they "
                                         "haven't been analyzed yet. Please analyze the project to initialize parser "
                                         "statuses.\tПроект \"%s\" содержит скрипты без информации о СТАТУСЕ "
                                         "ПАРСЕРА, так как они ещё не анализировались. Выполните анализ проекта, "
                                         "чтобы заполнить статусы парсера.\t"),
                          {name, name}),
                      mtWarning, mbOKOnly);
    } else if (w == 1) {
        const TVersionValue v = GetProductVersion();
        const QString version = QStringLiteral("%1.%2.%3").arg(v.Major).arg(v.Minor).arg(v.Release);
        AppMessageBox(PickLangTextFmt(QStringLiteral("The project structure has been updated to the version %s.\r\n"
                                                     "The structure update will be applied after you save the "
                                                     "project.\tСтруктура проекта обновлена до версии %s.\r\n"
                                                     "Обновление структуры вступит в силу после сохранения "
                                                     "проекта.\t"),
                                      {version, version}),
                      mtInformation, mbOKOnly);
    }
    return 0;
}

qintptr TMainFormModel::onProjectTreeDisabled()
{
    if (!Services.ProjectTreeDisabledOnCRUD2 || !Services.ProjectTreeDisabledOnCRUD2())
        return 0;
    const QString name = QStringLiteral("cbProjectTreeShowDisabledMsg.Checked");
    if (RegReadString(kPrefKey, name, QStringLiteral("1")) != QLatin1String("1"))
        return 0;
    bool checked = false;
    AppMessageDlgCheck(PickLangText(QStringLiteral("The Project Tree is disabled while the CRUD2 tab is active. Select "
                                                   "another tab to activate it./Дерево проекта недоступно, пока "
                                                   "активна вкладка CRUD2. Выберите другую вкладку, чтобы его "
                                                   "активировать./")),
                       mtInformation, mbOKOnly, 0, checked,
                       PickLangText(QStringLiteral("Do not show this message again\tБольше не показывать это "
                                                   "сообщение\t")));
    if (checked) {
        reg::Registry r(reg::HKEY_CURRENT_USER);
        if (r.OpenKey(kPrefKey, true))
            r.WriteString(name, QStringLiteral("0"));
        ProjectTreeShowDisabledMsg = false;
    }
    return 0;
}

qintptr TMainFormModel::onTriggerDetails(qintptr l)
{
    const QStringList lines = Services.EditorLines ? Services.EditorLines() : QStringList();
    bool any = false;
    for (const QString& line : lines)
        if (line.toUpper().contains(QLatin1String("TRIGGER"))) {
            any = true;
            break;
        }
    if (!any || !Services.ParseTrigger || !l)
        return 0;
    TTriggerReferencingDetails found;
    if (!Services.ParseTrigger(lines.join(QLatin1Char('\n')), found))
        return 0;
    auto* details = reinterpret_cast<TTriggerReferencingDetails*>(l);
    details->ObjectBased = true;
    details->NewAlias = found.NewAlias;
    details->OldAlias = found.OldAlias;
    details->TableOwner = found.TableOwner;
    details->TableName = found.TableName;
    return 1;
}

qintptr TMainFormModel::onSessionText(qintptr w, qintptr l, bool prefix)
{
    TDM* dm = DataModule();
    const bool mainConnected = dm && w == reinterpret_cast<qintptr>(&dm->osMain()) && dm->osMain().Connected();
    QString text;
    if (prefix)
        text = mainConnected ? dm->SysViewPrefix() : QStringLiteral("ALL");
    else if (mainConnected)
        text = dm->OracleVersion();
    text = text.left(50);
    if (l) {
        auto* buffer = reinterpret_cast<QChar*>(l);
        for (int i = 0; i < text.size(); ++i)
            buffer[i] = text.at(i);
        buffer[text.size()] = QChar();
    }
    return text.size();
}

// ---- status ----------------------------------------------------------------------

void TMainFormModel::SetOSDNewMessagesCount(int count)
{
    FOSDNewMessagesCount = count;
    UpdateOSDActionImage();
    changed(QStringLiteral("sbMain"));
}

void TMainFormModel::SetOSDHasUpdates(bool value)
{
    FOSDHasUpdates = value;
    UpdateOSDActionImage();
    changed(QStringLiteral("sbMain"));
}

void TMainFormModel::SetMessengerNewMessagesCount(int count)
{
    FMessengerNewMessagesCount = count;
    changed(QStringLiteral("sbMain"));
}

void TMainFormModel::UpdateOSDActionImage()
{
    int image = -1;
    if (FOSDHasUpdates)
        image = FOSDNewMessagesCount > 0 ? 6 : 5;
    else if (FOSDNewMessagesCount > 0)
        image = 4;
    FActions[QStringLiteral("OSDAction")].ImageIndex = image;
    FOSDIconAnimate = image >= 0;
    changed(QStringLiteral("OSDAction"));
}

// ---- closing ---------------------------------------------------------------------

bool TMainFormModel::NeedsSaveOnExit() const
{
    if (ProjectsComboIndex < 0 || !FMySQLTree || FMySQLTree->State() == tsSaved)
        return false;
    return !JobRuns() || !(Job->csHideApplication || Job->csAutoSave || Job->csProjectType == ptTemp);
}

bool TMainFormModel::FormCloseQuery()
{
    if (FIsRequestEndSession)
        return false;
    FIsRequestEndSession = true;
    if (FRequestEndSession) {
        if (Services.BringToFront)
            Services.BringToFront();
        FRequestEndSession = false;
    }
    if (FBulkOperationIsInProgress) {
        FIsRequestEndSession = false;
        return false;
    }
    bool canClose = true;
    bool suspended = false;
    try {
        if (Services.SaveItemUserComments)
            Services.SaveItemUserComments();
        bool saved = false;
        if (NeedsSaveOnExit()) {
            SuspendAutosave();
            suspended = true;
            const QString name = FMySQLTree->ProjectDisplayName();
            const int answer = AppMessageBox(rtl::Format(SaveChangesPromptText(), {name}), mtWarning, mbYesNoCancel);
            if (answer == mrYes) {
                const bool ok = Services.SaveProject ? Services.SaveProject() : FMySQLTree->Save();
                // A save that failed keeps the window open with the changes.
                canClose = ok;
                saved = ok;
            } else if (answer == mrNo) {
                if (Services.CancelProjectSaving)
                    Services.CancelProjectSaving();
                else
                    CancelProjectSaving();
                canClose = true;
            } else {
                canClose = false;
            }
            suspended = false;
            ResumeAutosave();
        } else if (JobHidesApplication() && !Job->csAutoSave) {
            SuspendAutosave();
            suspended = true;
            canClose = true;
            if (Services.CancelProjectSaving)
                Services.CancelProjectSaving();
            else
                CancelProjectSaving();
            suspended = false;
            ResumeAutosave();
        }
        if (canClose && !saved && JobRuns() && Job->csType == jtDB && Job->csProjectType == ptTemp
            && Services.DeleteProject)
            Services.DeleteProject();
        if (canClose && Services.SupportDeskCanClose)
            canClose = Services.SupportDeskCanClose();
    } catch (...) {
        if (suspended)
            ResumeAutosave();
        FIsRequestEndSession = false;
        throw;
    }
    FIsRequestEndSession = false;
    return canClose;
}

qintptr TMainFormModel::QueryEndSession()
{
    FRequestEndSession = true;
    FormCloseQuery();
    return NeedsSaveOnExit() || FBulkOperationIsInProgress ? 0 : 1;
}

void TMainFormModel::FormClose()
{
    WriteStartupDebugLog(QStringLiteral("FormClose"));
    WriteStartupDebugLog(QStringLiteral("prj close"));
    if (Services.OnProjectClosing)
        Services.OnProjectClosing(true);
    else
        OnProjectClosing(true);
    if (JobRuns()) {
        CodeAnalyzerOptionsFile = CurrOptionFileSave;
        ScrPreferencesFile = CurrScrPreferencesFileSave;
    }
    WriteStartupDebugLog(QStringLiteral("save parms"));
    WriteAppRegistryValues();
    WriteStartupDebugLog(QStringLiteral("FormClose_end"));
}

void TMainFormModel::LoadMainWindowSettings()
{
    call(QStringLiteral("TreeColumnsAutosizeOff"));
    AutofixGotoIndex = 0;
    call(QStringLiteral("ApplyWorkspace"));
    reg::Registry r(reg::HKEY_CURRENT_USER);
    if (r.OpenKeyReadOnly(kRootKey)) {
        bool b = false;
        int n = 0;
        QString s;
        RemoveLinksInDiagramsHTML = true;
        readBool(r, QStringLiteral("RemoveLinksInDiagramsHTML"), RemoveLinksInDiagramsHTML);
        if (!readString(r, QStringLiteral("LastDiagramsSaveFolder"), gLastDiagramsSaveFolder)) {
            gLastDiagramsSaveFolder = GetUserDataFolder() + QStringLiteral("Data/Export");
            QDir().mkpath(gLastDiagramsSaveFolder);
        }
        gLastOpenedProject.clear();
        readString(r, QStringLiteral("LastOpenedProject"), gLastOpenedProject);
        ShowSplashOnStart = true;
        readBool(r, QStringLiteral("ShowSplashOnStart"), ShowSplashOnStart);
        readBool(r, QStringLiteral("KeepDOTFiles"), KeepDOTFiles);
        readBool(r, QStringLiteral("PreprocOn"), PreprocOnFlag);
        readInt(r, QStringLiteral("Autofix Goto Dir"), AutofixGotoIndex);
        readBool(r, QStringLiteral("Autofix Auto Select All"), AutofixSelectAll);
        readBool(r, QStringLiteral("Reanalyze After Autofix"), ReanalyseAfterAutofixApply);
        readBool(r, QStringLiteral("MessScriptLevelProjectLevelFlowchart"), FShowMesFlowchart);
        readBool(r, QStringLiteral("MessScriptLevelProjectLevelCallTree"), FShowMesCallTree);
        const struct {
            const char* value;
            const char* action;
        } shows[] = {{"Show ProjectTree", "LayoutShowProjectTreeAction"},
                     {"Show AnalysisView", "LayoutShowAnalysisViewAction"},
                     {"Show EditorToolbar", "LayoutShowEditorTbrAction"},
                     {"Show MainToolbar", "LayoutShowMainTbrAction"}};
        for (const auto& v : shows)
            if (readBool(r, QLatin1String(v.value), b))
                FActions[QLatin1String(v.action)].Checked = b;
        FActions[QStringLiteral("LayoutShowMainTbrActionTB")].Checked =
            FActions[QStringLiteral("LayoutShowMainTbrAction")].Checked;
        readBool(r, QStringLiteral("FilterHideEmptyFolders_v1"), FilterHideEmptyFolders);
        if (readInt(r, QStringLiteral("CodeReviewSort"), n) && (n == 1 || n == 2)) {
            FActions[QStringLiteral("aCodeReviewSortByName")].Checked = n == 1;
            FActions[QStringLiteral("aCodeReviewSortByIssueName")].Checked = n == 2;
            call(QStringLiteral("ApplyCodeReviewSorting"));
        }
        n = 0;
        if (!readInt(r, QStringLiteral("CodeReviewGrouping"), n) || n < 0 || n > 4)
            n = 0;
        CodeReviewGrouping = n;
        CodeReviewGroupingIndex = int(CodeReviewGroupingValues.indexOf(CodeReviewGrouping));
        FTopViolatedRulesFilterGroupID = -1;
        FTopViolatedRulesFilterGroupName.clear();
        readInt(r, QStringLiteral("TopViolatedRulesFilterGroupID"), FTopViolatedRulesFilterGroupID);
        readString(r, QStringLiteral("TopViolatedRulesFilterGroupName"), FTopViolatedRulesFilterGroupName);
        readInt(r, QStringLiteral("spltCodeReviewDescription.Position"), CodeReviewDescriptionSplitterPos);
        readBool(r, QStringLiteral("spltCodeReviewDescription.Maximized"), CodeReviewDescriptionMaximized);
        Q_UNUSED(s);
    }
    LastOpenedProjectSave = gLastOpenedProject;
    SetProjectTreeVisible(Action(QStringLiteral("LayoutShowProjectTreeAction")).Checked);
    SetAnalysisViewVisible(Action(QStringLiteral("LayoutShowAnalysisViewAction")).Checked);
    SetEditorToolbarVisible(Action(QStringLiteral("LayoutShowEditorTbrAction")).Checked);
    SetMainToolbarVisible(Action(QStringLiteral("LayoutShowMainTbrAction")).Checked);
    call(QStringLiteral("LoadFormsNavigatorLayout"));
}

void TMainFormModel::SaveMainWindowSettings()
{
    call(QStringLiteral("SaveWorkspace"));
    {
        reg::UpdateBatch batch;
        reg::Registry r(reg::HKEY_CURRENT_USER);
        bool opened = false;
        try {
            opened = r.OpenKey(kRootKey, true);
        } catch (const std::exception&) {
            opened = false; // nothing of the key is saved
        }
        if (opened) {
            r.WriteBool(QStringLiteral("RemoveLinksInDiagramsHTML"), RemoveLinksInDiagramsHTML);
            r.WriteString(QStringLiteral("LastDiagramsSaveFolder"), gLastDiagramsSaveFolder);
            if (!JobRuns() || Job->csChangeLastOpenedProject)
                gLastOpenedProject = ProjectsComboText;
            else
                gLastOpenedProject = LastOpenedProjectSave;
            r.WriteString(QStringLiteral("LastOpenedProject"), gLastOpenedProject);
            r.WriteBool(QStringLiteral("ShowSplashOnStart"), ShowSplashOnStart);
            // Both flags are written whatever their value, so that switching one off is kept.
            r.WriteBool(QStringLiteral("KeepDOTFiles"), KeepDOTFiles);
            r.WriteBool(QStringLiteral("PreprocOn"), PreprocOnFlag);
            r.WriteInteger(QStringLiteral("Autofix Goto Dir"), AutofixGotoIndex);
            r.WriteBool(QStringLiteral("Autofix Auto Select All"), AutofixSelectAll);
            r.WriteBool(QStringLiteral("Reanalyze After Autofix"), ReanalyseAfterAutofixApply);
            r.WriteBool(QStringLiteral("Show ProjectTree"), Action(QStringLiteral("LayoutShowProjectTreeAction")).Checked);
            r.WriteBool(QStringLiteral("Show AnalysisView"), Action(QStringLiteral("LayoutShowAnalysisViewAction")).Checked);
            r.WriteBool(QStringLiteral("Show EditorToolbar"), Action(QStringLiteral("LayoutShowEditorTbrAction")).Checked);
            r.WriteBool(QStringLiteral("Show MainToolbar"), Action(QStringLiteral("LayoutShowMainTbrAction")).Checked);
            r.WriteBool(QStringLiteral("FilterHideEmptyFolders_v1"), FilterHideEmptyFolders);
            r.WriteInteger(QStringLiteral("CodeReviewSort"), Action(QStringLiteral("aCodeReviewSortByName")).Checked ? 1 : 2);
            if (CodeReviewGroupingIndex >= 0 && CodeReviewGroupingIndex < CodeReviewGroupingValues.size())
                r.WriteInteger(QStringLiteral("CodeReviewGrouping"), CodeReviewGroupingValues.at(CodeReviewGroupingIndex));
            r.WriteInteger(QStringLiteral("TopViolatedRulesFilterGroupID"), FTopViolatedRulesFilterGroupID);
            r.WriteString(QStringLiteral("TopViolatedRulesFilterGroupName"), FTopViolatedRulesFilterGroupName);
            if (CodeReviewDescriptionSplitterPos >= 0)
                r.WriteInteger(QStringLiteral("spltCodeReviewDescription.Position"), CodeReviewDescriptionSplitterPos);
            r.WriteBool(QStringLiteral("spltCodeReviewDescription.Maximized"), CodeReviewDescriptionMaximized);
        }
    }
    call(QStringLiteral("SaveFormsNavigatorLayout"));
}

void TMainFormModel::LoadSupportDeskStatus()
{
    reg::Registry r(reg::HKEY_CURRENT_USER);
    if (!r.OpenKeyReadOnly(kUpdatesKey))
        return;
    int n = 0;
    if (readInt(r, QStringLiteral("StatusNewMessagesCount"), n)) {
        SetOSDNewMessagesCount(n);
        if (n > 0)
            SetMainStatus(MainStatus::OSDMessages, PickLangTextFmt(kNewMessagesText, {n}), false);
    }
    bool b = false;
    if (readBool(r, QStringLiteral("StatusHasNewUpdates"), b)) {
        SetOSDHasUpdates(b);
        if (b)
            SetMainStatus(MainStatus::OSDUpdates,
                          PickLangText(QStringLiteral("New updates available/Доступны обновления/")), false);
    }
}

void TMainFormModel::SaveSupportDeskStatus()
{
    reg::Registry r(reg::HKEY_CURRENT_USER);
    try {
        if (!r.OpenKey(kUpdatesKey, true))
            return;
    } catch (const std::exception&) {
        return;
    }
    reg::UpdateBatch batch;
    r.WriteBool(QStringLiteral("StatusHasNewUpdates"), FOSDHasUpdates);
    r.WriteInteger(QStringLiteral("StatusNewMessagesCount"), FOSDNewMessagesCount);
}

// ---- commands --------------------------------------------------------------------

void TMainFormModel::SetProjectTreeVisible(bool visible)
{
    TActionState& a = FActions[QStringLiteral("LayoutShowProjectTreeAction")];
    a.Checked = visible;
    a.ImageIndex = visible ? 55 : 54;
    if (visible && Action(QStringLiteral("MaximizeViewAction")).Checked)
        FActions[QStringLiteral("MaximizeViewAction")].Checked = false;
    changed(QStringLiteral("LayoutShowProjectTreeAction"));
}

void TMainFormModel::SetAnalysisViewVisible(bool visible)
{
    TActionState& a = FActions[QStringLiteral("LayoutShowAnalysisViewAction")];
    a.Checked = visible;
    a.ImageIndex = visible ? 57 : 56;
    changed(QStringLiteral("LayoutShowAnalysisViewAction"));
}

void TMainFormModel::SetEditorToolbarVisible(bool visible)
{
    TActionState& a = FActions[QStringLiteral("LayoutShowEditorTbrAction")];
    a.Checked = visible;
    a.ImageIndex = visible ? 95 : 94;
    changed(QStringLiteral("LayoutShowEditorTbrAction"));
}

void TMainFormModel::SetMainToolbarVisible(bool visible)
{
    TActionState& a = FActions[QStringLiteral("LayoutShowMainTbrAction")];
    a.Checked = visible;
    a.ImageIndex = visible ? 59 : 58;
    FActions[QStringLiteral("LayoutShowMainTbrActionTB")].Checked = visible;
    changed(QStringLiteral("LayoutShowMainTbrAction"));
}

TAnalyzerOptionsPage TMainFormModel::AnalyzerOptionsPageFor(const QString& info, const QString& details)
{
    if (info == QLatin1String("tsScriptDetails")) {
        static const QHash<QString, TAnalyzerOptionsPage> pages = {
            {QStringLiteral("tsAutofixes"), aoCodeReview},     {QStringLiteral("tsCodeReview"), aoCodeReview},
            {QStringLiteral("tsCodeMetrics"), aoCodeMetrics},  {QStringLiteral("tsScriptFlowchart"), aoFlowchart},
            {QStringLiteral("tsScriptCallTree"), aoCallTree},  {QStringLiteral("tsCRUD1"), aoCRUD}};
        return pages.value(details, aoLastOpened);
    }
    if (info == QLatin1String("tsFlowchart"))
        return aoFlowchart;
    if (info == QLatin1String("tsCallTree"))
        return aoCallTree;
    if (info == QLatin1String("tsCRUD2"))
        return aoCRUD;
    return aoLastOpened;
}

void TMainFormModel::InitUsageStatistics()
{
    const QString id = InitUsageStatId();
    call(QStringLiteral("InitUsageStatId"));
    if (!Services.UsageUpload || !FExecutedActionLog)
        return;
    TVralUpload upload = Services.UsageUpload();
    upload.GUID = id;
    StartUsageUpload(FExecutedActionLog.get(), upload, GlobalPreferencesRec().SendClickStatistics);
}

void TMainFormModel::ExecuteAction(const QString& name)
{
    // Every action the window runs is counted under the window's class.
    if (FWriteExecutedActionLog && FExecutedActionLog && !name.isEmpty())
        FExecutedActionLog->Write(QStringLiteral("TForm1"), UsageActionName(name));
    if (ExecuteDifferencesAction(*this, name))
        return;
    if (name == QLatin1String("LayoutShowProjectTreeAction"))
        SetProjectTreeVisible(!Action(name).Checked);
    else if (name == QLatin1String("LayoutShowAnalysisViewAction"))
        SetAnalysisViewVisible(!Action(name).Checked);
    else if (name == QLatin1String("LayoutShowEditorTbrAction"))
        SetEditorToolbarVisible(!Action(name).Checked);
    else if (name == QLatin1String("LayoutShowMainTbrAction") || name == QLatin1String("LayoutShowMainTbrActionTB"))
        // Both read the state of the main one.
        SetMainToolbarVisible(!Action(QStringLiteral("LayoutShowMainTbrAction")).Checked);
    else if (name == QLatin1String("MaximizeViewAction")) {
        TActionState& a = FActions[name];
        a.Checked = !a.Checked;
        call(a.Checked ? QStringLiteral("SetWorkspaceMaximized:1") : QStringLiteral("SetWorkspaceMaximized:0"));
        changed(name);
    } else if (name == QLatin1String("EnvironmentOptionsAction")) {
        if (Services.ShowEnvironmentOptions)
            Services.ShowEnvironmentOptions(epLastOpened);
    } else if (name == QLatin1String("aCodeTemplatePreferences")) {
        if (Services.ShowEnvironmentOptions)
            Services.ShowEnvironmentOptions(epCodeTemplates);
    } else if (name == QLatin1String("aAnalysisViewPreferences")) {
        if (Services.ShowAnalyzerOptions)
            Services.ShowAnalyzerOptions(AnalyzerOptionsPageFor(
                Services.AnalyzerInfoPage ? Services.AnalyzerInfoPage() : QString(),
                Services.ScriptDetailsPage ? Services.ScriptDetailsPage() : QString()));
    } else if (name == QLatin1String("aAddWorkSpace")) {
        call(QStringLiteral("SaveWorkspaceAs"));
    } else if (name == QLatin1String("OSDAction")) {
        if (Services.OpenSupportDesk)
            Services.OpenSupportDesk(FOSDNewMessagesCount > 0 ? cfmCheckForNews
                                     : FOSDHasUpdates         ? cfmCheckForUpdates
                                                              : cfmDefault);
    } else if (name == QLatin1String("OnlineSupportDeskAction")) {
        if (Services.OpenSupportDesk)
            Services.OpenSupportDesk(cfmDefault);
    } else if (name == QLatin1String("aCheckForUpdatesAction")) {
        if (Services.OpenSupportDesk)
            Services.OpenSupportDesk(cfmCheckForUpdates);
    } else if (name == QLatin1String("aCheckForNewsAction")) {
        if (Services.OpenSupportDesk)
            Services.OpenSupportDesk(cfmCheckForNews);
    } else if (name == QLatin1String("acOpenMessenger")) {
        if (Services.ShowMessengerWindow)
            Services.ShowMessengerWindow();
    } else if (name == QLatin1String("lSyncSettingsLink")) {
        call(QStringLiteral("aRefreshPreferences"));
    }
}

void TMainFormModel::ApplyPreferences()
{
    call(QStringLiteral("InvalidateEditor"));
    call(QStringLiteral("ApplyEnvPreferences"));
    call(QStringLiteral("UpdateAnalysisTabsState"));
    call(AppRegistryOptionChecked(QStringLiteral("cb_FlatButtons.Checked")) ? QStringLiteral("SetMainToolbarsFlat:1")
                                                                            : QStringLiteral("SetMainToolbarsFlat:0"));
    call(QStringLiteral("Repaint"));
    call(QStringLiteral("ValidateTreeHintPanel"));
    call(QStringLiteral("ApplyFormatterSettingsToCtrls"));
}

void TMainFormModel::ShowEditorFindDialog()
{
    SearchOptions &= ~ssoReplace;
    if (Services.ShowFindReplaceDialog)
        Services.ShowFindReplaceDialog(SearchOptions);
}

void TMainFormModel::WorkspaceLabelMouseUp(bool shift, bool alt, bool ctrl, bool otherFlags)
{
    if (!(shift && alt && ctrl) || otherFlags || !App::IsInitialized())
        return;
    if (App::GetCustomSettings()->GetOption(QStringLiteral("TrayTest"), QStringLiteral("0")) == QLatin1String("1"))
        throw std::runtime_error("Test Error Message");
}

// ---- start-up checks -------------------------------------------------------------

bool TMainFormModel::CheckDue(const QDateTime& last, int period, const QDateTime& now)
{
    if (!last.isValid() || period == 0)
        return true;
    const int hours = period == 1 ? 24 : period == 2 ? 168 : 720;
    const QDateTime dayStart(last.date(), QTime(0, 0), last.timeZone());
    return now > dayStart.addSecs(qint64(hours) * 3600);
}

bool TMainFormModel::IsValidUserId(const QString& id)
{
    if (id.isEmpty())
        return false;
    for (const QChar c : id)
        if (!((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))))
            return false;
    return true;
}

void TMainFormModel::CheckForUpdatesAndNews()
{
    TPreferencesRec& prefs = GlobalPreferencesRec();
    if (!prefs.CheckForUpdatesAutomatically && !prefs.CheckForMessagesAutomatically)
        return;
    double lastUpdate = 0, lastMessages = 0;
    {
        reg::Registry r(reg::HKEY_CURRENT_USER);
        if (r.OpenKeyReadOnly(kUpdatesKey)) {
            lastUpdate = readDateTime(r, QStringLiteral("LastUpdateCheck"));
            lastMessages = r.ValueExists(QStringLiteral("LastMessagesCheck"))
                               ? readDateTime(r, QStringLiteral("LastMessagesCheck"))
                               : readDateTime(r, QStringLiteral("LastNewsCheck"));
        }
    }
    auto asTime = [](double t) { return t == 0 ? QDateTime() : rtl::DateTimeToQDateTime(t); };
    // Asks when asked to; a ticked box switches the question off and keeps the answer.
    auto decide = [](bool confirm, const QString& question, bool& automatic, bool& confirmation,
                     const QString& autoName, const QString& confirmName) {
        if (!confirm)
            return true;
        bool ticked = false;
        const bool yes = AppMessageDlgCheck(question, mtConfirmation, mbYesNo, 0, ticked) == mrYes;
        if (ticked) {
            confirmation = false;
            automatic = yes;
            reg::Registry w(reg::HKEY_CURRENT_USER);
            if (w.OpenKey(kUpdatesPrefsKey, true)) {
                w.WriteBool(confirmName, false);
                if (!yes)
                    w.WriteBool(autoName, false);
            }
        }
        return yes;
    };
    bool checkMessages = false, checkUpdates = false;
    if (prefs.CheckForMessagesAutomatically && CheckDue(asTime(lastMessages), prefs.CheckForMessagesPeriod, now()))
        checkMessages = decide(prefs.CheckForMessagesConfirmationDialog,
                               PickLangText(QStringLiteral("Check for \"Online Support Desk\" messages now?/Проверить "
                                                           "наличие сообщений \"Центр он-лайн поддержки\" сейчас?/")),
                               prefs.CheckForMessagesAutomatically, prefs.CheckForMessagesConfirmationDialog,
                               QStringLiteral("CheckForMessagesAutomatically"),
                               QStringLiteral("CheckForMessagesConfirmationDialog"));
    if (prefs.CheckForUpdatesAutomatically && CheckDue(asTime(lastUpdate), prefs.CheckForUpdatesPeriod, now()))
        checkUpdates = decide(prefs.CheckForUpdatesConfirmationDialog,
                              PickLangText(QStringLiteral("<html>Check for available <font nowrap=\"yes\">Tarnwell</font> "
                                                          "updates now?</html>\t<html>Проверить наличие обновлений <font "
                                                          "nowrap=\"yes\">Tarnwell</font> сейчас?</html>\t")),
                              prefs.CheckForUpdatesAutomatically, prefs.CheckForUpdatesConfirmationDialog,
                              QStringLiteral("CheckForUpdatesAutomatically"),
                              QStringLiteral("CheckForUpdatesConfirmationDialog"));
    {
        reg::Registry r(reg::HKEY_CURRENT_USER);
        if (r.OpenKey(kUpdatesKey, false) && r.ValueExists(QStringLiteral("UpdateCheckNextStart"))) {
            bool force = false;
            readBool(r, QStringLiteral("UpdateCheckNextStart"), force);
            if (force)
                checkUpdates = true;
            r.WriteBool(QStringLiteral("UpdateCheckNextStart"), false);
            WriteAppLog(nullptr, QStringLiteral("Force OSD update check after major/minor upgrade"), false);
        }
    }
    if ((checkMessages || checkUpdates) && Services.StartSupportCheck)
        Services.StartSupportCheck(checkMessages, checkUpdates, false);
    RunRegistrationNotice();
}

void TMainFormModel::RunRegistrationNotice()
{
    {
        reg::Registry r(reg::HKEY_CURRENT_USER);
        QString id;
        if (r.OpenKeyReadOnly(kSenderKey) && readString(r, QStringLiteral("UserId"), id) && IsValidUserId(id))
            return;
    }
    double next = 0;
    {
        reg::Registry r(reg::HKEY_CURRENT_USER);
        if (r.OpenKeyReadOnly(kUpdatesKey))
            next = readDateTime(r, QStringLiteral("NextRegistrationRequest"));
    }
    if (next == -1)
        return;
    if (next != 0 && now().date() < rtl::DateTimeToQDateTime(next).date())
        return;
    int askMeIn = -1;
    const int result =
        Services.ShowRegistrationReminder
            ? Services.ShowRegistrationReminder(
                  PickLangText(QStringLiteral("  Checking for updates. Please wait.../  Подождите пожалуйста, "
                                              "проверяется наличие обновлений.../")),
                  askMeIn)
            : mrCancel;
    reg::Registry r(reg::HKEY_CURRENT_USER);
    if (result == mrNo) {
        if (r.OpenKey(kUpdatesKey, true))
            r.WriteFloat(QStringLiteral("NextRegistrationRequest"), -1);
    } else if (result == mrYes) {
        if (r.OpenKey(kSenderKey, true))
            r.WriteString(QStringLiteral("UserId"), QStringLiteral("0"));
        if (r.OpenKey(kUpdatesKey, true))
            r.DeleteValue(QStringLiteral("NextRegistrationRequest"));
    } else if (askMeIn >= 0 && askMeIn <= 2 && r.OpenKey(kUpdatesKey, true)) {
        if (askMeIn == 0)
            r.DeleteValue(QStringLiteral("NextRegistrationRequest"));
        else
            r.WriteFloat(QStringLiteral("NextRegistrationRequest"),
                         rtl::QDateTimeToDateTime(now().addDays(askMeIn == 1 ? 7 : 30)));
    }
}

// ---- routines --------------------------------------------------------------------

int AnalyzerStmtCount = 0;

namespace {
IAnalysisProgressDialog* g_progress = nullptr;
std::function<bool()> g_mainProgressStep;
constexpr double kAnalysisShare = 5.0;

bool dialogShown() { return g_progress && g_progress->Shown(); }
} // namespace

void SetAnalysisProgressDialog(IAnalysisProgressDialog* dialog) { g_progress = dialog; }
void SetMainProgressBarStep(std::function<bool()> stepIfVisible) { g_mainProgressStep = std::move(stepIfVisible); }

void AnalyzerStmtCounterReset() { AnalyzerStmtCount = 0; }

void AnalyzerStmtCounterIncrement(void* parser)
{
    ++AnalyzerStmtCount;
    if (dialogShown())
        g_progress->OnStatementCount(parser);
}

void AnalyzerOnParseStmt(void* parser)
{
    if (dialogShown())
        g_progress->OnStatementParse(parser);
}

void AnalyzerOnProcessStmt(void* analyser)
{
    if (dialogShown()) {
        if (!g_progress->ProjectAnalysisMode()) {
            g_progress->ProgressBarStep();
            g_progress->UpdateElapsedTime();
        }
        g_progress->CheckProcessPaused(QStringLiteral("AnalyzerOnProcessStmt"));
        g_progress->OnStatementDump(analyser);
    } else if (g_mainProgressStep) {
        g_mainProgressStep();
    }
}

void AnalyzerBeforeDump()
{
    if (!dialogShown() || g_progress->ProjectAnalysisMode())
        return;
    const double n = AnalyzerStmtCount;
    // The default rounding mode sends halves to the even neighbour.
    g_progress->UpdateCommonProgressBar(int(std::nearbyint(n * (kAnalysisShare + 119) / 100)));
    g_progress->SetProgressBarPosition(int(std::nearbyint(n * kAnalysisShare / 100)));
}

QString CapitalizeText(const QString& text)
{
    QString s = text.toLower();
    auto isSeparator = [](QChar c) {
        switch (c.unicode()) {
        case 9: case 32: case 40: case 41: case 44: case 46: case 95: return true;
        default: return false;
        }
    };
    auto raise = [&s](int i) {
        const QChar c = s.at(i);
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            s[i] = QChar(c.unicode() - 32);
    };
    if (s.isEmpty())
        return s;
    raise(0);
    for (int i = 1; i < s.size(); ++i)
        if (isSeparator(s.at(i - 1)))
            raise(i);
    return s;
}

} // namespace tw::ui

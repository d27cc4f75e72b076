#include "ui/compare/model/ViewDifferencesModel.h"

#include "app/OraConnection.h"
#include "app/ProgramSettings.h"
#include "app/QkIniFile.h"
#include "app/Workspaces.h"
#include "common/AppMessages.h"
#include "common/LangText.h"
#include "common/ObjectKindVocabulary.h"
#include "oracle/ConnectionOptions.h"
#include "oracle/DMod.h"
#include "oracle/OracleClient.h"
#include "oracle/OracleErrors.h"
#include "oracle/SavedConnections.h"
#include "oracle/StoredSource.h"
#include "platform/files/TextFiles.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/StringList.h"
#include "project/model/ProjectTree.h"
#include "project/model/RefreshStatus.h"
#include "project/model/SQLItem.h"
#include "project/model/ScriptVersions.h"
#include "project/sync/ItemRefresh.h"

#include <QFileInfo>

#include <exception>

namespace tw::ui {

namespace {

QString errorText(const std::exception& e)
{
    if (const auto* r = dynamic_cast<const rtl::Exception*>(&e))
        return r->message();
    return QString::fromUtf8(e.what());
}

} // namespace

// ---- placement --------------------------------------------------------------------

QString TViewDifferencesModel::PlacementKey() { return QStringLiteral("\\Software\\Tarnwell\\View Differences"); }

QString TViewDifferencesModel::WorkspaceIniFile() { return WorkspaceTempFolder + kWorkspaceIni; }

TDiffPlacement TViewDifferencesModel::LoadPlacement(const QString& AIniFile)
{
    TDiffPlacement p;
    try {
        TQkIniFile ini(AIniFile);
        if (!ini.OpenKey(PlacementKey(), true))
            return p;
        const QStringList keys{QStringLiteral("Left"), QStringLiteral("Top"), QStringLiteral("Width"),
                               QStringLiteral("Height")};
        bool all = true;
        for (const QString& k : keys)
            all = all && ini.ValueExists(k);
        if (all) {
            p.HasRect = true;
            p.Left = ini.ReadInteger(QStringLiteral("Left"));
            p.Top = ini.ReadInteger(QStringLiteral("Top"));
            p.Width = ini.ReadInteger(QStringLiteral("Width"));
            p.Height = ini.ReadInteger(QStringLiteral("Height"));
        }
        p.Maximized = ini.ValueExists(QStringLiteral("Maximized")) && ini.ReadBool(QStringLiteral("Maximized"));
        // Reading only: nothing to write back.
        ini.SetNotNeedUpdate(true);
    } catch (const std::exception&) {
        // An unreadable workspace file: the window opens as designed.
    }
    return p;
}

void TViewDifferencesModel::SavePlacement(const QString& AIniFile, const TDiffPlacement& APlacement)
{
    try {
        TQkIniFile ini(AIniFile);
        if (!ini.OpenKey(PlacementKey(), true))
            return;
        ini.WriteInteger(QStringLiteral("Left"), APlacement.Left);
        ini.WriteInteger(QStringLiteral("Top"), APlacement.Top);
        ini.WriteInteger(QStringLiteral("Width"), APlacement.Width);
        ini.WriteInteger(QStringLiteral("Height"), APlacement.Height);
        ini.WriteBool(QStringLiteral("Maximized"), APlacement.Maximized);
    } catch (const std::exception&) {
        // The destructor logs a failed write; a lost placement is no reason to fail closing.
    }
}

// ---- texts -------------------------------------------------------------------------

QString TViewDifferencesModel::LiveSourceTitle() { return PickLangText(QStringLiteral("Source/Источник/")); }

QString TViewDifferencesModel::ProjectTitle()
{
    return PickLangText(QStringLiteral("<html><font nowrap=\"yes\">Tarnwell</font> Project\t<html>Проект <font "
                                       "nowrap=\"yes\">Tarnwell</font>\t"));
}

QString TViewDifferencesModel::DBObjectName(const TRefreshStatus& AStatus)
{
    return OraObjectTypeToKeyword(AStatus.OraObject.ooOraObjectType) + QLatin1Char(' ') + AStatus.OraObject.ooObjectOwner
           + QLatin1Char('.') + AStatus.OraObject.ooObjectName + QLatin1Char('@')
           + AStatus.SourceConnection.ocShortDatabase;
}

void TViewDifferencesModel::SetTexts(const QString& ATitle1, const QString& AName1, const QString& AText1,
                                     const QString& ATitle2, const QString& AName2, const QString& AText2)
{
    FSQLItem = nullptr;
    FTitle_1 = ATitle1;
    FOjectName_1 = AName1;
    FText_1 = AText1;
    FTitle_2 = ATitle2;
    FOjectName_2 = AName2;
    FText_2 = AText2;
    FIsLiveScriptText = false;
}

void TViewDifferencesModel::SetLiveScript(TSQLItem* AItem, const QString& AEditorText)
{
    FSQLItem = AItem;
    FText_1.clear();
    FText_2 = AEditorText;
    FTitle_1 = LiveSourceTitle();
    FTitle_2 = ProjectTitle();
    FOjectName_1.clear();
    FOjectName_2.clear();
    FIsLiveScriptText = true;
}

TDM* TViewDifferencesModel::dataModule() const { return DataModule ? DataModule : SyncDataModule(); }

void TViewDifferencesModel::errorBox(const QString& AText) const
{
    if (ErrorBox)
        ErrorBox(AText);
    else
        AppMessageBox(AText, mtError, mbOKOnly);
}

// ---- the first start and the live source ------------------------------------------------

TViewDifferencesModel::TStartResult TViewDifferencesModel::FirstStart(TDiffSides& ASides)
{
    if (FSQLItem)
        return LoadLiveSource(ASides) ? TStartResult::Show : TStartResult::Cancel;
    if (FText_1.isEmpty() && FText_2.isEmpty())
        return TStartResult::Nothing;
    ASides = TDiffSides{FTitle_1, FOjectName_1, FText_1, FTitle_2, FOjectName_2, FText_2};
    return TStartResult::Show;
}

bool TViewDifferencesModel::LoadLiveSource(TDiffSides& ASides)
{
    HideRestoreResult = true;
    bool failed = false;
    bool progress = false;
    QString name1, text1;
    TRefreshStatus& st = FSQLItem->RefreshStatus();
    if (st.SourceType == stFile) {
        name1 = st.SourcePath;
        try {
            rtl::StringList lines;
            LoadStringsRetrying(lines, st.SourcePath);
            text1 = lines.text();
        } catch (const std::exception& e) {
            errorBox(errorText(e));
            failed = true;
        }
    } else if (st.SourceType == stDB) {
        if (OpenProgress) {
            OpenProgress(QStringLiteral("Please Wait..."), QStringLiteral("View Differences"));
            progress = true;
        }
        name1 = DBObjectName(st);
        if (EnsureSourceConnection(st.SourceConnection)) {
            try {
                QStringList lines;
                ReadStoredObjectSource(StoredSourceContextOf(*dataModule(), false), st.OraObject.ooObjectOwner,
                                       OraObjectTypeToKeyword(st.OraObject.ooOraObjectType),
                                       st.OraObject.ooObjectName, lines);
                if (lines.isEmpty()) {
                    errorBox(PickLangTextFmt(QStringLiteral("Object \"%s\" does not exist/Объект \"%s\" не существует/"),
                                             {name1}));
                    failed = true;
                } else {
                    rtl::StringList l(lines);
                    text1 = l.text();
                }
            } catch (const std::exception& e) {
                errorBox(errorText(e));
                failed = true;
            }
        } else {
            failed = true;
        }
    }
    if (!failed) {
        ASides.Title1 = FTitle_1;
        ASides.Name1 = name1;
        ASides.Text1 = text1;
        ASides.Title2 = FTitle_2;
        ASides.Name2 = FSQLItem->ProjectTreeItem() ? FSQLItem->ProjectTreeItem()->Text : QString();
        ASides.Text2 = FText_2;
    }
    if (progress && CloseProgress)
        CloseProgress();
    return !failed;
}

bool TViewDifferencesModel::EnsureSourceConnection(const TOraConnection& ASaved)
{
    TDM* dm = dataModule();
    if (!dm)
        return false;
    OracleSession& s = dm->osMain();
    TOraConnection current;
    current.ocUserName = s.LogonUsername();
    current.ocDatabase = s.LogonDatabase();
    current.ocConnectAs = ConnectAsModeToStr(int(s.ConnectAs()));
    current.ocOracleHome = dm->client().currentHomeName();
    // The script's own library: only the other four values decide.
    current.ocOCIDLL = ASaved.ocOCIDLL;
    if (SameOraConnection(ASaved, current))
        return s.Connected();
    if (ProgressText)
        ProgressText(PickLangTextFmt(QStringLiteral("Connecting to Oracle %s as %s/Соединение с Oracle %s как %s/"),
                                     {ASaved.ocDatabase, ASaved.ocUserName}));
    dm->DisconnectFromDatabase(true);
    SelectOracleClient(dm->client(), StartupOracleHomeName, StartupOCIDLL, ASaved.ocOracleHome, ASaved.ocOCIDLL);
    TDBType type(ASaved.ocDBType);
    if (ASaved.ocClassDBType)
        type.Copy(*ASaved.ocClassDBType);
    bool passwordFocus = false;
    try {
        return dm->DoConnect(ASaved.ocUserName, ASaved.ocPassword, ASaved.ocDatabase, ASaved.ocShortDatabase,
                             ASaved.ocConnectAs, ASaved.ocOracleHome, type, passwordFocus, false);
    } catch (const std::exception& e) {
        errorBox(errorText(e));
        return false;
    }
}

// ---- commands ------------------------------------------------------------------------

QString LoadScriptVersionText(TSQLItem* AItem, int AVersionNo)
{
    if (!AItem || !AItem->VersionHolder().HasVersions())
        return QString();
    const QString fileName = AItem->GetFileNameByVersionNo(AVersionNo);
    if (!QFileInfo(fileName).isFile())
        return QString();
    rtl::StringList lines;
    LoadStringsRetrying(lines, fileName);
    QString text;
    for (int i = 0; i < lines.count(); ++i)
        text += lines[i] + QStringLiteral("\r\n");
    return text;
}

void RefreshHistoryDiff(const QList<TRefreshStatus*>& ASelected, const QString& ANodeText, bool AShowFileExt,
                        const TDifferencesCommandServices& AServices)
{
    if (ASelected.size() != 2)
        return;
    const int v1 = ASelected.at(0)->SourceVersion;
    const int v2 = ASelected.at(1)->SourceVersion;
    if (v1 > 0 && v2 > 0 && v1 != v2) {
        TSQLItem* owner = ASelected.at(0)->Owner;
        const QString text1 = LoadScriptVersionText(owner, v1);
        const QString text2 = LoadScriptVersionText(owner, v2);
        QString base = ANodeText;
        if (!AShowFileExt) {
            const QString suffix = QFileInfo(base).suffix();
            if (!suffix.isEmpty() || base.endsWith(QLatin1Char('.')))
                base.chop(suffix.size() + 1);
        }
        const QString title = TViewDifferencesModel::ProjectTitle();
        if (AServices.ShowTextDifferences)
            AServices.ShowTextDifferences(title, base + QLatin1Char('#') + QString::number(v1), text1, title,
                                          base + QLatin1Char('#') + QString::number(v2), text2);
        return;
    }
    const QString text = PickLangText(QStringLiteral("Please select two different version numbers/Выберите пожалуйста две разных версии/"));
    if (AServices.InfoBox)
        AServices.InfoBox(text);
    else
        AppMessageBox(text, mtInformation, mbOKOnly);
}

void RefreshDifferences(TSQLItem* AFocused, const QString& AEditorText, const TDifferencesCommandServices& AServices)
{
    if (AFocused && AServices.ShowLiveScriptDifferences)
        AServices.ShowLiveScriptDifferences(AFocused, AEditorText);
}

bool RefreshDifferencesEnabled(bool ATreeEnabled, TSQLItem* AFocused, int ASelectedCount)
{
    return ATreeEnabled && AFocused && AFocused->ItemType() == itSQLFile && ASelectedCount == 1
           && IsLinkedSourceType(AFocused->RefreshStatus().SourceType);
}

bool RefreshHistoryDiffEnabled(bool AListEnabled, int ASelectedCount) { return AListEnabled && ASelectedCount == 2; }

QString ProjectScriptDifferencesTarget(bool AScriptDifferencesEnabled, bool ARefreshDifferencesEnabled)
{
    if (AScriptDifferencesEnabled)
        return QStringLiteral("aScriptDifferences");
    if (ARefreshDifferencesEnabled)
        return QStringLiteral("aRefreshDifferences");
    return QString();
}

} // namespace tw::ui

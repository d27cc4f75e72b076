#include "project/model/SQLItem.h"

#include "app/ProgramSettings.h"
#include "common/LangText.h"
#include "platform/files/TextEncoding.h"
#include "project/database/AnalysisDatabase.h"
#include "project/model/ItemStatus.h"
#include "project/model/MySQLTree.h"
#include "project/model/ProjectTree.h"
#include "project/model/RefreshStatus.h"
#include "project/model/ScriptVersions.h"

#include <QFileInfo>
#include <cmath>

namespace tw {

bool IsFileTypeValue(TSQLItemType t)
{
    return t == itSQLFile || t == itOFProgUnit || t == itOFTrigger;
}

bool IsFolderTypeValue(TSQLItemType t)
{
    switch (t) {
    case itFolder:
    case itOFProgUnitsFolder:
    case itOFCanvasesFolder:
    case itOFBlocksFolder:
    case itOFTriggersFolder:
    case itOFBlock:
    case itOFBlockItemsFolder:
    case itOFBlockItem: return true;
    default: return false;
    }
}

bool IsContainerTypeValue(TSQLItemType t)
{
    return IsFolderTypeValue(t) || t == itOFForm || t == itPlsqlLibFile || t == itProject;
}

bool IsStatusColumnType(TSQLItemType t)
{
    return t == itSQLFile || t == itOFProgUnit || t == itOFCanvas || t == itOFTrigger;
}

bool IsNotFolderType(int t)
{
    return !(t >= 0 && t <= int(itUnknown) && IsFolderTypeValue(TSQLItemType(t)));
}

bool IsTopImportType(TSQLItemType t)
{
    return t == itFolder || t == itSQLFile || t == itOFForm || t == itPlsqlLibFile;
}

bool IsFormsObjectType(TSQLItemType t)
{
    return t == itSQLFile || t == itOFForm || t == itOFProgUnit || t == itOFCanvas || t == itOFTrigger ||
           t == itPlsqlLibFile;
}

bool IsFormsModuleType(TSQLItemType t)
{
    return t == itOFForm || t == itPlsqlLibFile;
}

QString CodeIdToFileName(int codeId)
{
    return QStringLiteral("%1").arg(codeId, 8, 10, QLatin1Char('0')) + QStringLiteral(".txt");
}

QString ItemTypeCaption(TSQLItemType t)
{
    const char* literal = nullptr;
    switch (t) {
    case itFolder: literal = "Folder/Папка/"; break;
    case itSQLFile: literal = "Script/Скрипт/"; break;
    case itOFForm: literal = "Oracle Form/Форма Oracle/"; break;
    case itOFProgUnitsFolder: literal = "Program Units Folder /Папка программ/"; break;
    case itOFCanvasesFolder: literal = "Canvases Folder/Папка канв/"; break;
    case itOFBlocksFolder: literal = "Blocks Folder/Папка блоков/"; break;
    case itOFTriggersFolder: literal = "Triggers Folder/Папка триггеров/"; break;
    case itOFProgUnit: literal = "Program Unit/Программа/"; break;
    case itOFCanvas: literal = "Canvas/Канва/"; break;
    case itOFBlock: literal = "Block/Блок/"; break;
    case itOFTrigger: literal = "Trigger/Триггер/"; break;
    case itPlsqlLibFile: literal = "PL/SQL Library\tБиблиотека PL/SQL\t"; break;
    case itOFBlockItemsFolder: literal = "Items Folder/Папка элементов/"; break;
    case itOFBlockItem: literal = "Item/Элемент/"; break;
    case itProject: literal = "Project/Проект/"; break;
    case itUnknown: literal = "Unknown/Неизвестный/"; break;
    case itRecycleBin: return {};
    }
    return literal ? PickLangText(QString::fromUtf8(literal)) : QString();
}

QString ExtractFileNamePart(const QString& path)
{
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

QString ChangeFileExtension(const QString& name, const QString& ext)
{
    const int slash = name.lastIndexOf(QLatin1Char('/'));
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    return (dot > slash ? name.left(dot) : name) + ext;
}

// --- construction -------------------------------------------------------------

TSQLItem::TSQLItem(TProjectTreeItem* treeItem, TMySQLTree* tree, TSQLItemType type)
{
    Init(treeItem, tree, type);
    FCreated = rtl::Now();
    FStoredFlags = QStringLiteral("000000");
    FCodeID = 0;
    FCRBookletID = -1;
    if (IsFileType())
        FFileName = CodeIdToFileName(FCodeID);
}

TSQLItem::TSQLItem(TProjectTreeItem* treeItem, TMySQLTree* tree, TSQLItemType type, InitOnly)
{
    Init(treeItem, tree, type);
}

TSQLItem* TSQLItem::Create2(TProjectTreeItem* treeItem, TMySQLTree* tree, TSQLItemType type)
{
    return new TSQLItem(treeItem, tree, type, InitOnly{});
}

void TSQLItem::Init(TProjectTreeItem* treeItem, TMySQLTree* tree, TSQLItemType type)
{
    FTree = tree;
    FProjectTreeItem = treeItem;
    if (treeItem)
        treeItem->SetData(this);
    FControl1 = 1;
    FVerInfo = viOriginalOnly;
    FVersionHolder = TScriptVersionHolder(this);
    FItemType = type;
    FLastAnalyzed = 0;
    FLastModified = 0;
    FAnalyzedByParserVersion.clear();
    FAnalyzedByAppVersion.clear();
    FBitFlags = 0;
    FUseTmpScriptFile = false;
    UseTmpAutofixFile = UseTmpPseudocodeFile = UseTmpCommentsFile = false;
    CRUDCallTreeObjName.clear();
    CRUDCallTreeOpened = false;
    FPostedToDB = false;
    Temporary = false;
    FRefreshStatusID = 0;
    FInternalEncoding = sqlieUtf8;
    FRefreshPref = std::make_unique<TRefreshPref>(this);
    if (tree && tree->WorkPreferencesRec()) {
        const int v = tree->WorkPreferencesRec()->SyncSettingsDefaultInheritance;
        FRefreshPref->Inheritance = v >= rpiInheritGlobal && v <= rpiUndefined ? TRefreshPrefInheritance(v)
                                                                              : rpiInheritParent;
    }
    FRefreshStatus = std::make_unique<TRefreshStatus>(this);
}

TSQLItem::~TSQLItem()
{
    if (FProjectTreeItem && FProjectTreeItem->Data() == this)
        FProjectTreeItem->ReleaseData();
}

void TSQLItem::AssignData(const TSQLItem& source)
{
    FItemType = source.FItemType;
    FCodeID = source.FCodeID;
}

void TSQLItem::AssignFull(const TSQLItem& source)
{
    AssignData(source);
    FTree = source.FTree;
    FProjectTreeItem = source.FProjectTreeItem;
}

// --- setters ---------------------------------------------------------------------

void TSQLItem::SetCodeID(int v)
{
    if (v != FCodeID) {
        FCodeID = v;
        dirty();
    }
}

void TSQLItem::SetItemType(TSQLItemType v)
{
    if (v != FItemType) {
        FItemType = v;
        dirty();
    }
}

int TSQLItem::ParentRowid() const
{
    if (FItemType == itProject)
        return -1;
    if (FItemType == itRecycleBin)
        return -2;
    TProjectTreeItem* parent = FProjectTreeItem ? FProjectTreeItem->Parent() : nullptr;
    if (!parent || !parent->Data())
        throw rtl::Exception(PickLangText(QStringLiteral("Unexpected error./Неожидаемая ошибка./")));
    TSQLItem* p = parent->Data();
    return p->ItemType() == itProject ? 0 : p->CodeID();
}

QString TSQLItem::FileName() const
{
    if (FVersionHolder.HasVersions())
        return FVersionHolder.ActualVersionFileName();
    return FFileName;
}

void TSQLItem::SetFileName(const QString& v)
{
    if (v != FFileName) {
        FFileName = v;
        FFileState = fsClosed;
        dirty();
    }
}

void TSQLItem::SetFileState(TFileState v)
{
    if (v != FFileState) {
        FFileState = v;
        dirty();
    }
}

void TSQLItem::SetFileCaretXY(TBufferCoord v)
{
    if (!(v == FFileCaretXY)) {
        FFileCaretXY = v;
        dirty();
    }
}

void TSQLItem::SetFileBlockBegin(TBufferCoord v)
{
    if (!(v == FFileBlockBegin)) {
        FFileBlockBegin = v;
        dirty();
    }
}

void TSQLItem::SetFileBlockEnd(TBufferCoord v)
{
    if (!(v == FFileBlockEnd)) {
        FFileBlockEnd = v;
        dirty();
    }
}

void TSQLItem::SetFileTopLine(int v)
{
    if (v != FFileTopLine) {
        FFileTopLine = v;
        dirty();
    }
}

void TSQLItem::SetControl1(int v)
{
    if (v != FControl1) {
        FControl1 = v;
        dirty();
    }
}

void TSQLItem::SetVerInfo(TVersionInfo v)
{
    if (v != FVerInfo) {
        FVerInfo = v;
        dirty();
    }
}

namespace {

bool differs(double a, double b)
{
    return std::isnan(a) || std::isnan(b) || a != b;
}

void touchActual(TScriptVersionHolder& h, const std::function<void(TScriptVersion&)>& f)
{
    if (TScriptVersion* v = h.ActualVersionRec()) {
        f(*v);
        if (v->DBStatus == svsSaved)
            v->DBStatus = svsModified;
    }
}

} // namespace

void TSQLItem::SetLastAnalyzed(rtl::TDateTime v)
{
    if (differs(v, FLastAnalyzed)) {
        FLastAnalyzed = v;
        dirty();
    }
    touchActual(FVersionHolder, [v](TScriptVersion& s) { s.LastAnalyzed = v; });
}

void TSQLItem::SetLastModified(rtl::TDateTime v)
{
    if (differs(v, FLastModified)) {
        FLastModified = v;
        dirty();
    }
    touchActual(FVersionHolder, [v](TScriptVersion& s) { s.LastModified = v; });
}

void TSQLItem::SetCreated(rtl::TDateTime v)
{
    if (differs(v, FCreated)) {
        FCreated = v;
        dirty();
    }
}

void TSQLItem::SetCRBookletID(int v)
{
    if (v != FCRBookletID) {
        FCRBookletID = v;
        dirty();
    }
}

void TSQLItem::SetAnalyzedByParserVersion(const QString& v)
{
    if (v != FAnalyzedByParserVersion) {
        FAnalyzedByParserVersion = v;
        dirty();
    }
    if (TScriptVersion* a = FVersionHolder.ActualVersionRec(); a && a->AnalyzedByParserVersion != v) {
        a->AnalyzedByParserVersion = v;
        if (a->DBStatus == svsSaved)
            a->DBStatus = svsModified;
        dirty();
    }
}

void TSQLItem::SetAnalyzedByAppVersion(const QString& v)
{
    if (v != FAnalyzedByAppVersion) {
        FAnalyzedByAppVersion = v;
        dirty();
    }
    if (TScriptVersion* a = FVersionHolder.ActualVersionRec(); a && a->AnalyzedByAppVersion != v) {
        a->AnalyzedByAppVersion = v;
        if (a->DBStatus == svsSaved)
            a->DBStatus = svsModified;
        dirty();
    }
}

const TEncoding* TSQLItem::InternalEncoding() const
{
    return FInternalEncoding == sqlieUtf8 ? &TEncoding::UTF8() : &TEncoding::ANSI();
}

void TSQLItem::SetOriginPath(const QString& v)
{
    if (v != FOriginPath) {
        FOriginPath = v;
        dirty();
    }
}

void TSQLItem::LoadStoredFlags(const QString& v)
{
    FStoredFlags = v.leftJustified(6, QLatin1Char('0'));
}

bool TSQLItem::storedFlag(int pos) const
{
    return FStoredFlags.size() >= pos && FStoredFlags[pos - 1] == QLatin1Char('1');
}

void TSQLItem::setStoredFlag(int pos, bool v)
{
    if (FStoredFlags.size() < 6)
        FStoredFlags = FStoredFlags.leftJustified(6, QLatin1Char('0'));
    const QChar c = v ? QLatin1Char('1') : QLatin1Char('0');
    if (FStoredFlags[pos - 1] != c) {
        FStoredFlags[pos - 1] = c;
        dirty();
    }
}

bool TSQLItem::UseTmpScriptFile() const
{
    if (FVersionHolder.HasVersions())
        return FVersionHolder.ActualVersionUseTmpScriptFile();
    return FUseTmpScriptFile;
}

void TSQLItem::SetUseTmpScriptFile(bool v)
{
    if (FVersionHolder.HasVersions())
        FVersionHolder.SetActualVersionUseTmpScriptFile(v);
    else
        FUseTmpScriptFile = v;
}

TRefreshStatus& TSQLItem::RefreshStatus()
{
    if (!FRefreshStatusLoaded) {
        FRefreshStatusLoaded = true;
        FRefreshStatus->LoadFromDB(FRefreshStatusID, false);
    }
    return *FRefreshStatus;
}

bool TSQLItem::IsLinked()
{
    return !FIsDeleted && IsLinkedSourceType(RefreshStatus().SourceType);
}

bool TSQLItem::SyncHistoryAvail()
{
    if (!FTree || !FTree->AnalysisDatabase())
        return false;
    TASQLite3Query& q = FTree->AnalysisDatabase()->Query(QStringLiteral("SELECT 1 FROM RefreshStatus WHERE CODEID = :CODEID"));
    q.ParamInt(QStringLiteral("CODEID"), FCodeID);
    q.Open();
    const bool r = !q.Eof();
    q.Close();
    return r;
}

TSQLItem* TSQLItem::ParentSQLItem() const
{
    if (!FProjectTreeItem || !FProjectTreeItem->Parent())
        return nullptr;
    return FProjectTreeItem->Parent()->Data();
}

// --- names ---------------------------------------------------------------------------

QString TSQLItem::GetVersion() const
{
    return FVerInfo != viOriginalOnly ? QStringLiteral("Have versions") : QStringLiteral("Original");
}

QString TSQLItem::DisplayName() const
{
    if (!FProjectTreeItem)
        return {};
    QString s = FProjectTreeItem->Text;
    if (!ShowFileExtensions() && !IsContainerType()) {
        const int dot = s.lastIndexOf(QLatin1Char('.'));
        if (dot > 0)
            s = s.left(dot);
    }
    return s;
}

QString TSQLItem::ProjectItemPath() const
{
    return FProjectTreeItem ? FProjectTreeItem->FullNameEx(QStringLiteral("\\")) : QString();
}

QString TSQLItem::ProjectDisplayItemPath() const
{
    QString s = ProjectItemPath();
    if (!ShowFileExtensions()) {
        const int dot = s.lastIndexOf(QLatin1Char('.'));
        if (dot > s.lastIndexOf(QLatin1Char('\\')))
            s = s.left(dot);
    }
    return s;
}

QString TSQLItem::GetParentPath() const
{
    if (!FProjectTreeItem || !FProjectTreeItem->Parent())
        return {};
    return FProjectTreeItem->Parent()->FullNameEx(QStringLiteral("\\"));
}

QString TSQLItem::WorkDirectory() const
{
    if (!FTree)
        return {};
    QString w = FTree->WorkDirectory();
    if (!w.isEmpty() && !w.endsWith(QLatin1Char('/')))
        w += QLatin1Char('/');
    return w;
}

QString TSQLItem::GetFileFullName() const
{
    return WorkDirectory() + FileName();
}

QString TSQLItem::AutofixListFileName() const
{
    return GetFileFullName() + (UseTmpAutofixFile ? QStringLiteral(".afx.tmp") : QStringLiteral(".afx"));
}

QString TSQLItem::GetPseudocodeFileFullName() const
{
    return PseudocodeFolder + FileName();
}

QString TSQLItem::CRUDFileName() const
{
    return ChangeFileExtension(CodeIdToFileName(FCodeID), QStringLiteral(".html"));
}

namespace {

QString buildVersionFileName(const TSQLItem& item, const QString& folder, bool useTmp, int versionNo)
{
    const TScriptVersionHolder& h = item.VersionHolder();
    if (!h.HasVersions())
        return folder + item.FileName() + (useTmp ? QStringLiteral(".tmp") : QString());
    const int idx = h.GetVersionIdxByNo(versionNo);
    if (idx < 0)
        return folder;
    const TScriptVersion& v = h.Versions[idx];
    QString path = folder + v.VerFileName;
    if (v.VerUseTmpScriptFile && QFileInfo::exists(path + QStringLiteral(".tmp")))
        path += QStringLiteral(".tmp");
    return path;
}

} // namespace

QString TSQLItem::GetFileNameByVersionNo(int versionNo) const
{
    return buildVersionFileName(*this, WorkDirectory(), UseTmpScriptFile(), versionNo);
}

QString TSQLItem::GetPseudocodeFileNameByVersionNo(int versionNo) const
{
    return buildVersionFileName(*this, PseudocodeFolder, UseTmpPseudocodeFile, versionNo);
}

// --- the database row -------------------------------------------------------------

void TSQLItem::bindRowValues(TASQLite3Query& q, const QString& prefText)
{
    TProjectTreeItem* n = FProjectTreeItem;
    q.ParamInt(QStringLiteral("PARENT_ROWID"), ParentRowid());
    q.ParamText(QStringLiteral("NAME"), n->Text);
    q.ParamInt(QStringLiteral("EXPANDED"), n->Expanded ? 1 : 0);
    q.ParamText(QStringLiteral("PARSER_STATUS"), n->ColumnText.isEmpty() ? QString() : n->ColumnText.first());
    q.ParamInt(QStringLiteral("FILE_SEL_START"), FFileCaretXY.Char);
    q.ParamInt(QStringLiteral("FILE_SEL_LENGTH"), FFileCaretXY.Line);
    q.ParamInt(QStringLiteral("BLOCK_BEGIN_X"), FFileBlockBegin.Char);
    q.ParamInt(QStringLiteral("BLOCK_BEGIN_Y"), FFileBlockBegin.Line);
    q.ParamInt(QStringLiteral("BLOCK_END_X"), FFileBlockEnd.Char);
    q.ParamInt(QStringLiteral("BLOCK_END_Y"), FFileBlockEnd.Line);
    q.ParamInt(QStringLiteral("TOP_LINE"), FFileTopLine);
    q.ParamInt(QStringLiteral("VER_INFO"), int(FVerInfo));
    q.ParamFloat(QStringLiteral("LAST_ANALYZED"), FLastAnalyzed);
    q.ParamFloat(QStringLiteral("LAST_MODIFIED"), FLastModified);
    q.ParamFloat(QStringLiteral("CREATED"), FCreated);
    q.ParamInt(QStringLiteral("CR_BOOKLET_ID"), FCRBookletID);
    q.ParamText(QStringLiteral("STORED_FLAGS"), FStoredFlags);
    q.ParamText(QStringLiteral("PARSER_VERSION"), FAnalyzedByParserVersion);
    q.ParamText(QStringLiteral("APP_VERSION"), FAnalyzedByAppVersion);
    q.ParamInt(QStringLiteral("REFRESH_STATUS_ID"), FRefreshStatusID);
    q.ParamText(QStringLiteral("SOURCE_REFRESH_PREF"), prefText);
    q.ParamInt(QStringLiteral("FILEENCODING"), int(FInternalEncoding));
    q.ParamText(QStringLiteral("ORIGINPATH"), FOriginPath);
    q.ParamInt(QStringLiteral("LINES_COUNT"), FLinesCount);
}

void TSQLItem::UpdateItemInProjectDB()
{
    if (Temporary || (FPostedToDB && FVersionHolder.PostedToDB()))
        return;
    if (!FTree || !FTree->AnalysisDatabase() || !FProjectTreeItem)
        return;
    TAnalysisDatabase& db = *FTree->AnalysisDatabase();
    if (FProjectTreeItem->ColumnText.isEmpty())
        InitItemStatusColumn(FProjectTreeItem);
    const QString prefText = FRefreshPref->AsString();
    auto saveStatus = [this] {
        if (FRefreshStatus->NeedSave() && FTree->RefreshPrefStorageType == stSQLite)
            FRefreshStatus->SaveToDB();
    };
    if (FCodeID != 0) {
        TASQLite3Query& q = db.Query(QStringLiteral(
            "UPDATE FileTree SET PARENT_ROWID = :PARENT_ROWID, NAME = :NAME, EXPANDED = :EXPANDED, PARSER_STATUS = "
            ":PARSER_STATUS, FILE_SEL_START = :FILE_SEL_START, FILE_SEL_LENGTH = :FILE_SEL_LENGTH, BLOCK_BEGIN_X = "
            ":BLOCK_BEGIN_X, BLOCK_BEGIN_Y = :BLOCK_BEGIN_Y, BLOCK_END_X = :BLOCK_END_X, BLOCK_END_Y = :BLOCK_END_Y, "
            "TOP_LINE = :TOP_LINE, VER_INFO = :VER_INFO, LAST_ANALYZED = :LAST_ANALYZED, LAST_MODIFIED = "
            ":LAST_MODIFIED, CREATED = :CREATED, CR_BOOKLET_ID = :CR_BOOKLET_ID, STORED_FLAGS = :STORED_FLAGS, "
            "PARSER_VERSION = :PARSER_VERSION, APP_VERSION = :APP_VERSION, REFRESH_STATUS_ID = :REFRESH_STATUS_ID, "
            "SOURCE_REFRESH_PREF = :SOURCE_REFRESH_PREF, FILEENCODING =:FILEENCODING, ORIGINPATH = :ORIGINPATH, "
            "LINES_COUNT = :LINES_COUNT WHERE ROWID = :ROWID"));
        bindRowValues(q, prefText);
        q.ParamInt(QStringLiteral("ROWID"), FCodeID);
        q.ExecSQL();
        saveStatus();
    } else {
        TASQLite3Query& q = db.Query(QStringLiteral(
            "INSERT INTO FileTree (PARENT_ROWID, NAME, EXPANDED, PARSER_STATUS, FILE_SEL_START, FILE_SEL_LENGTH, "
            "BLOCK_BEGIN_X, BLOCK_BEGIN_Y, BLOCK_END_X, BLOCK_END_Y, TOP_LINE, VER_INFO, LAST_ANALYZED, LAST_MODIFIED, "
            "CREATED, CR_BOOKLET_ID, STORED_FLAGS, PARSER_VERSION, APP_VERSION, REFRESH_STATUS_ID, "
            "SOURCE_REFRESH_PREF, FILEENCODING, ORIGINPATH, LINES_COUNT, FILE_NAME, ITEM_TYPE) VALUES (:PARENT_ROWID, "
            ":NAME, :EXPANDED, :PARSER_STATUS, :FILE_SEL_START, :FILE_SEL_LENGTH, :BLOCK_BEGIN_X, :BLOCK_BEGIN_Y, "
            ":BLOCK_END_X, :BLOCK_END_Y, :TOP_LINE, :VER_INFO, :LAST_ANALYZED, :LAST_MODIFIED, :CREATED, "
            ":CR_BOOKLET_ID, :STORED_FLAGS, :PARSER_VERSION, :APP_VERSION, :REFRESH_STATUS_ID, :SOURCE_REFRESH_PREF, "
            ":FILEENCODING, :ORIGINPATH, :LINES_COUNT, :FILE_NAME, :ITEM_TYPE)"));
        bindRowValues(q, prefText);
        q.ParamText(QStringLiteral("FILE_NAME"), QString());
        q.ParamInt(QStringLiteral("ITEM_TYPE"), int(FItemType) + 1);
        q.ExecSQL();
        FCodeID = int(db._DB.LastInsertRowId());
        SetFileName(CodeIdToFileName(FCodeID));
        saveStatus();
        TASQLite3Query& u = db.Query(QStringLiteral(
            "UPDATE FileTree SET FILE_NAME = :FILE_NAME, REFRESH_STATUS_ID = :REFRESH_STATUS_ID WHERE ROWID = :ROWID"));
        u.ParamText(QStringLiteral("FILE_NAME"), FileName());
        u.ParamInt(QStringLiteral("REFRESH_STATUS_ID"), FRefreshStatusID);
        u.ParamInt(QStringLiteral("ROWID"), FCodeID);
        u.ExecSQL();
    }
    if (FVersionHolder.HasVersions())
        FVersionHolder.SaveToDB();
    if (FTree->RefreshPrefStorageType == stSQLite)
        SaveRefreshPrefToXML(prefText, FCodeID);
    FPostedToDB = true;
}

void TSQLItem::ValidateBitFlags()
{
    if (!FTree || !FTree->AnalysisDatabase())
        return;
    TAnalysisDatabase& db = *FTree->AnalysisDatabase();
    const TMetricThresholds m = FTree->Host().MetricThresholds();
    const QString notEmpty = QStringLiteral(
        " AND NOT ( ( ProcName = 'GLOBAL' ) AND ( Root = '' ) AND ( LOC = 0 ) AND ( Comments = 0 ) AND ( Blanks = 0 ) ) ");
    struct Step {
        quint16 mask;
        bool metrics;
        QString sql;
    };
    const QList<Step> steps = {
        {bfCodeReview, false, QStringLiteral("SELECT 1 FROM CR_ALerts WHERE CodeID = :CodeID AND SUPPRESS = 0 LIMIT 0, 1")},
        {bfSuppressedCodeReview, false,
         QStringLiteral("SELECT 1 FROM CR_ALerts WHERE CodeID = :CodeID AND SUPPRESS = 1 LIMIT 0, 1")},
        {bfCRUD, false,
         QStringLiteral("SELECT 1 FROM Graph WHERE ( ProjectID = :ProjectID ) AND ( CodeID = :CodeID ) AND ( Flag IN "
                        "(0, 1, 2, 3) ) LIMIT 0, 1")},
        {0, true,
         QStringLiteral("SELECT 1 FROM CAMetrics WHERE ( ProjectID = :ProjectID ) AND ( CodeID = :CodeID ) ") + notEmpty +
             QStringLiteral(" LIMIT 0, 1")},
        {bfFlaggedCodeMetrics, false,
         QStringLiteral("SELECT 1 FROM CAMetrics WHERE ( ProjectID = :ProjectID ) AND ( CodeID = :CodeID )  AND (Vg > %1 "
                        "or MI < %2 or VOLUME > %3 or interface_comp > %4) ")
                 .arg(m.M_Max_V_G)
                 .arg(m.M_Min_MI)
                 .arg(m.M_Max_HVolume)
                 .arg(m.M_Max_Interface_Cmplx) +
             notEmpty + QStringLiteral(" LIMIT 0, 1")},
        {bfCallTree, false,
         QStringLiteral("SELECT 1 FROM Graph g WHERE (g.ProjectID = :ProjectID) AND (g.CodeID = :CodeID1) UNION ALL "
                        "SELECT 1 FROM GraphLines gld INDEXED BY GraphLines_TargetCodeId INNER JOIN Graph d ON d.ROWID "
                        "= gld.GRAPH_ROWID WHERE gld.TARGET_CODEID = :CodeID2 LIMIT 0, 1 ")},
        {bfFlowchart, false, QStringLiteral("SELECT 1 FROM Flowcharts WHERE ( CODEID = :CODEID ) LIMIT 0, 1")},
    };
    try {
        for (const Step& s : steps) {
            TASQLite3Query q(db._DB, s.sql);
            const QString up = s.sql.toUpper();
            if (up.contains(QLatin1String(":PROJECTID")))
                q.ParamInt(QStringLiteral("ProjectID"), FTree->ProjectID);
            if (up.contains(QLatin1String(":CODEID1"))) {
                q.ParamInt(QStringLiteral("CodeID1"), FCodeID);
                q.ParamInt(QStringLiteral("CodeID2"), FCodeID);
            } else
                q.ParamInt(QStringLiteral("CodeID"), FCodeID);
            q.Open();
            const bool found = !q.Eof();
            q.Close();
            if (s.metrics)
                FCodeMetricsAvail = found;
            else
                SetBitFlag(s.mask, found);
        }
        const QString p = GetPseudocodeFileFullName() + (UseTmpPseudocodeFile ? QStringLiteral(".tmp") : QString());
        SetPseudocodeAvail(QFileInfo::exists(p));
    } catch (const rtl::Exception&) {
        FBitFlags = 0;
        FCodeMetricsAvail = false;
    }
    SetBitFlagsValid(true);
}

void TSQLItem::RemoveAllStoredData()
{
    if (!FTree || !FTree->AnalysisDatabase())
        return;
    TAnalysisDatabase& db = *FTree->AnalysisDatabase();
    const QString w = WorkDirectory();
    if (FVersionHolder.HasVersions()) {
        for (const TScriptVersion& v : FVersionHolder.Versions)
            FTree->AddFileToBeDeleted(w + v.VerFileName, FCodeID, v.VerUseTmpScriptFile);
    } else
        FTree->AddFileToBeDeleted(w + FileName(), FCodeID, FUseTmpScriptFile);
    const QString base = w + FileName();
    if (QFileInfo::exists(base + QStringLiteral(".afx")))
        FTree->AddFileToBeDeleted(base + QStringLiteral(".afx"), FCodeID, UseTmpAutofixFile);
    if (QFileInfo::exists(w + QStringLiteral("Pseudocode/") + FileName()))
        FTree->AddFileToBeDeleted(w + QStringLiteral("Pseudocode/") + FileName(), FCodeID, UseTmpPseudocodeFile);
    if (QFileInfo::exists(base + QStringLiteral(".ucm")))
        FTree->AddFileToBeDeleted(base + QStringLiteral(".ucm"), FCodeID, UseTmpCommentsFile);
    db.ClearProjectItemInfo(CurrentProjectID, FCodeID);
    db.DeleteFlowchartRecords(FCodeID, true, FlowchartFolder, FlowchartTempFolder);
    db.DeleteCallTreeRecords(FCodeID, true, CallTreeFolder, CallTreeTempFolder);
    BackupCRUDMatrixToTemp(true);
    db.ScriptBookmarksDelete(FCodeID, -1);
    db.DeleteInstrCodeRecords(FCodeID);
    db.DeleteScriptSubstVars(FCodeID);
    db.DeleteProjectItemByCodeId(FCodeID);
    FTree->SetProjectModifiedFlag(false);
}

void TSQLItem::SetIsDeleted(bool v)
{
    if (v == FIsDeleted)
        return;
    if (FTree && FTree->AnalysisDatabase()) {
        SetOriginPath(v ? GetParentPath() : QString());
        FTree->AnalysisDatabase()->MarkProjectItemDeleted(FCodeID, v);
        FTree->SetProjectModifiedFlag(false);
    }
    FIsDeleted = v;
}

void TSQLItem::SetScriptStatus(int scriptStatus, rtl::TDateTime time)
{
    TRefreshStatus& s = RefreshStatus();
    if (!IsLinkedSourceType(s.SourceType))
        return;
    if (scriptStatus == ssEditFormat && s.ScriptStatus == ssEdit)
        return;
    s.ScriptStatus = TScriptStatus(scriptStatus);
    s.ScriptStatusDate = time;
    s.SetNeedSave(true);
    s.SaveToDB();
}

} // namespace tw

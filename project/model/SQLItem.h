#pragma once
// TSQLItem: one item of the project tree (a script, a folder, an Oracle Forms
// object, the project itself or the recycle bin), one row of FileTree whose
// rowid (the CodeID) names the item's files in the work folder.
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/StringList.h"
#include "project/model/ScriptVersions.h"

#include <QString>
#include <memory>

namespace tw {

class TMySQLTree;
class TProjectTreeItem;
class TRefreshStatus;
class TRefreshPref;
class TCustomSyncSettings;
class TEncoding;

// The stored ITEM_TYPE is the ordinal plus 1.
enum TSQLItemType : int {
    itFolder,
    itSQLFile,
    itOFForm,
    itOFProgUnitsFolder,
    itOFCanvasesFolder,
    itOFBlocksFolder,
    itOFTriggersFolder,
    itOFProgUnit,
    itOFCanvas,
    itOFBlock,
    itOFTrigger,
    itPlsqlLibFile,
    itOFBlockItemsFolder,
    itOFBlockItem,
    itProject,
    itRecycleBin,
    itUnknown
};

enum TFileState { fsNew, fsOpen, fsClosed };
enum TVersionInfo : int { viOriginalOnly, viVersioned, viNotLastActual };
enum TSQlItemEncoding : int { sqlieAnsi, sqlieUtf8 };

struct TBufferCoord {
    int Char = 0;
    int Line = 0;
    bool operator==(const TBufferCoord&) const = default;
};

bool IsFileTypeValue(TSQLItemType t);
bool IsFolderTypeValue(TSQLItemType t);
bool IsContainerTypeValue(TSQLItemType t);
bool IsStatusColumnType(TSQLItemType t);
bool IsNotFolderType(int t);
// The other sets offered to other subsystems.
bool IsTopImportType(TSQLItemType t);     // itFolder, itSQLFile, itOFForm, itPlsqlLibFile
bool IsFormsObjectType(TSQLItemType t);   // itSQLFile, itOFForm, itOFProgUnit, itOFCanvas, itOFTrigger, itPlsqlLibFile
bool IsFormsModuleType(TSQLItemType t);   // itOFForm, itPlsqlLibFile

// "00000042.txt" for 42; longer numbers are not cut.
QString CodeIdToFileName(int codeId);
// The bilingual caption of an item type, picked.
QString ItemTypeCaption(TSQLItemType t);

class TSQLItem {
public:
    // Create: a new item (CodeID 0, created now, file-type items named 00000000.txt).
    TSQLItem(TProjectTreeItem* treeItem, TMySQLTree* tree, TSQLItemType type);
    // Create2: only the initial state (an item loaded from FileTree).
    static TSQLItem* Create2(TProjectTreeItem* treeItem, TMySQLTree* tree, TSQLItemType type);
    virtual ~TSQLItem();
    TSQLItem(const TSQLItem&) = delete;
    TSQLItem& operator=(const TSQLItem&) = delete;

    virtual void AssignData(const TSQLItem& source);
    virtual void AssignFull(const TSQLItem& source);

    // --- type tests ---------------------------------------------------------
    bool IsFileType() const { return IsFileTypeValue(FItemType); }
    bool IsAnalyzable() const { return IsFileTypeValue(FItemType); }
    bool IsFolderType() const { return IsFolderTypeValue(FItemType); }
    bool IsContainerType() const { return IsContainerTypeValue(FItemType); }
    bool IsProjectType() const { return FItemType == itProject; }
    // Not deleted and linked to a file or database source.
    bool IsLinked();

    // --- stored fields --------------------------------------------------------
    int CodeID() const { return FCodeID; }
    void SetCodeID(int v);
    TSQLItemType ItemType() const { return FItemType; }
    void SetItemType(TSQLItemType v);
    // PARENT_ROWID: -1 project, -2 recycle bin, 0 under the project, else the
    // parent's CodeID; raises "Unexpected error." without a parent item.
    int ParentRowid() const;
    // The script's file name; for a versioned script the actual version's.
    QString FileName() const;
    // The item's own name (that of version 1), whatever the actual version.
    QString OwnFileName() const { return FFileName; }
    void SetFileName(const QString& v);
    TFileState FileState() const { return FFileState; }
    void SetFileState(TFileState v);
    TBufferCoord FileCaretXY() const { return FFileCaretXY; }
    void SetFileCaretXY(TBufferCoord v);
    TBufferCoord FileBlockBegin() const { return FFileBlockBegin; }
    void SetFileBlockBegin(TBufferCoord v);
    TBufferCoord FileBlockEnd() const { return FFileBlockEnd; }
    void SetFileBlockEnd(TBufferCoord v);
    int FileTopLine() const { return FFileTopLine; }
    void SetFileTopLine(int v);
    int Control1() const { return FControl1; }
    void SetControl1(int v);
    TVersionInfo VerInfo() const { return FVerInfo; }
    void SetVerInfo(TVersionInfo v);
    int OldVerInfo() const { return int(FVerInfo); }
    // 0 means unknown: reading then counts the lines of the actual version's file.
    int LinesCount();
    int StoredLinesCount() const { return FLinesCount; }
    void SetLinesCount(int v) { FLinesCount = v; }
    rtl::TDateTime LastAnalyzed() const { return FLastAnalyzed; }
    void SetLastAnalyzed(rtl::TDateTime v);
    rtl::TDateTime LastModified() const { return FLastModified; }
    void SetLastModified(rtl::TDateTime v);
    rtl::TDateTime Created() const { return FCreated; }
    void SetCreated(rtl::TDateTime v);
    int CRBookletID() const { return FCRBookletID; }
    void SetCRBookletID(int v);
    QString AnalyzedByParserVersion() const { return FAnalyzedByParserVersion; }
    void SetAnalyzedByParserVersion(const QString& v);
    QString AnalyzedByAppVersion() const { return FAnalyzedByAppVersion; }
    void SetAnalyzedByAppVersion(const QString& v);
    int RefreshStatusID() const { return FRefreshStatusID; }
    void SetRefreshStatusID(int v) { FRefreshStatusID = v; }
    TSQlItemEncoding InternalEncodingId() const { return FInternalEncoding; }
    void SetInternalEncodingId(TSQlItemEncoding v) { FInternalEncoding = v; }
    const TEncoding* InternalEncoding() const;
    QString OriginPath() const { return FOriginPath; }
    void SetOriginPath(const QString& v);
    bool IsDeleted() const { return FIsDeleted; }
    // Moves the item to or from the recycle bin (OriginPath, the DELETED column).
    void SetIsDeleted(bool v);

    // Loading from FileTree sets these without the setters' side effects.
    void LoadOriginPath(const QString& v) { FOriginPath = v; }
    void LoadIsDeleted(bool v) { FIsDeleted = v; }
    void LoadStoredFlags(const QString& v);
    void LoadFileName(const QString& v) { FFileName = v; }

    // --- stored flags (STORED_FLAGS) --------------------------------------------
    QString StoredFlags() const { return FStoredFlags; }
    bool CRUDHaveInvalid() const { return storedFlag(1); }
    void SetCRUDHaveInvalid(bool v) { setStoredFlag(1, v); }
    bool FlowchartHaveInvalid() const { return storedFlag(2); }
    void SetFlowchartHaveInvalid(bool v) { setStoredFlag(2, v); }
    bool CallTreeHaveInvalid() const { return storedFlag(3); }
    void SetCallTreeHaveInvalid(bool v) { setStoredFlag(3, v); }
    bool CRUDGenerated() const { return storedFlag(4); }
    void SetCRUDGenerated(bool v) { setStoredFlag(4, v); }
    bool FlowchartGenerated() const { return storedFlag(5); }
    void SetFlowchartGenerated(bool v) { setStoredFlag(5, v); }
    bool CallTreeGenerated() const { return storedFlag(6); }
    void SetCallTreeGenerated(bool v) { setStoredFlag(6, v); }

    // --- availability flags (memory only) ------------------------------------------
    enum : quint16 {
        bfValid = 0x0001,
        bfCodeReview = 0x0002,
        bfCRUD = 0x0004,
        bfFlowchart = 0x0008,
        bfCallTree = 0x0010,
        bfPseudocode = 0x0040,
        bfFlaggedCodeMetrics = 0x0080,
        bfSuppressedCodeReview = 0x0100,
    };
    quint16 BitFlags() const { return FBitFlags; }
    bool BitFlag(quint16 mask) const { return (FBitFlags & mask) == mask; }
    void SetBitFlag(quint16 mask, bool v) { FBitFlags = v ? quint16(FBitFlags | mask) : quint16(FBitFlags & ~mask); }
    bool BitFlagsValid() const { return BitFlag(bfValid); }
    void SetBitFlagsValid(bool v) { SetBitFlag(bfValid, v); }
    bool CodeReviewAvail() const { return BitFlag(bfCodeReview); }
    void SetCodeReviewAvail(bool v) { SetBitFlag(bfCodeReview, v); }
    bool CRUDAvail() const { return BitFlag(bfCRUD); }
    void SetCRUDAvail(bool v) { SetBitFlag(bfCRUD, v); }
    bool FlowchartAvail() const { return BitFlag(bfFlowchart); }
    void SetFlowchartAvail(bool v) { SetBitFlag(bfFlowchart, v); }
    bool CallTreeAvail() const { return BitFlag(bfCallTree); }
    void SetCallTreeAvail(bool v) { SetBitFlag(bfCallTree, v); }
    bool PseudocodeAvail() const { return BitFlag(bfPseudocode); }
    void SetPseudocodeAvail(bool v) { SetBitFlag(bfPseudocode, v); }
    bool FlaggedCodeMetricsAvail() const { return BitFlag(bfFlaggedCodeMetrics); }
    void SetFlaggedCodeMetricsAvail(bool v) { SetBitFlag(bfFlaggedCodeMetrics, v); }
    bool HasSuppressedCodeReview() const { return BitFlag(bfSuppressedCodeReview); }
    void SetHasSuppressedCodeReview(bool v) { SetBitFlag(bfSuppressedCodeReview, v); }
    bool CodeMetricsAvail() const { return FCodeMetricsAvail; }
    void SetCodeMetricsAvail(bool v) { FCodeMetricsAvail = v; }
    // Recomputes the availability flags from the database; never raises.
    void ValidateBitFlags();

    // --- memory-only state ------------------------------------------------------
    bool UseTmpScriptFile() const;
    void SetUseTmpScriptFile(bool v);
    bool UseTmpAutofixFile = false;
    bool UseTmpPseudocodeFile = false;
    bool UseTmpCommentsFile = false;
    bool PostedToDB() const { return FPostedToDB; }
    void SetPostedToDB(bool v) { FPostedToDB = v; }
    bool Temporary = false;
    QString CRUDCallTreeObjName;
    bool CRUDCallTreeOpened = false;
    int FolderCount = 0;
    int FileCount = 0;

    TScriptVersionHolder& VersionHolder() const { return FVersionHolder; }
    // Loaded by RefreshStatusID on first use.
    TRefreshStatus& RefreshStatus();
    TRefreshStatus& RefreshStatusNoLoad() { return *FRefreshStatus; }
    TRefreshPref& RefreshPref() const { return *FRefreshPref; }
    bool SyncHistoryAvail();
    TMySQLTree* Tree() const { return FTree; }
    void SetTree(TMySQLTree* tree) { FTree = tree; }
    TProjectTreeItem* ProjectTreeItem() const { return FProjectTreeItem; }
    void SetProjectTreeItem(TProjectTreeItem* item) { FProjectTreeItem = item; }
    TSQLItem* ParentSQLItem() const;

    // --- names and paths ---------------------------------------------------------
    QString GetVersion() const;
    QString DisplayName() const;
    QString ProjectItemPath() const;
    QString ProjectDisplayItemPath() const;
    QString GetParentPath() const;
    QString GetFileName() const { return FileName(); }
    QString GetFileFullName() const;
    QString AutofixListFileName() const;
    QString GetPseudocodeFileFullName() const;
    QString CRUDFileName() const;
    QString GetFileNameByVersionNo(int versionNo) const;
    QString GetPseudocodeFileNameByVersionNo(int versionNo) const;
    QString WorkDirectory() const;

    // --- the database row ---------------------------------------------------------
    void UpdateItemInProjectDB();
    void RemoveAllStoredData();
    // Records a manual edit of a linked item's script and saves the status.
    void SetScriptStatus(int scriptStatus, rtl::TDateTime time);

    // --- text and working copies ----------------------------------------------------
    QString LoadTextFromFile(int versionNo) const;
    void LoadTextFromFile(rtl::StringList& lines, int versionNo) const;
    // The editor's text written to the working copy (the headless editor).
    void SaveTextToFile(const QString& text);
    void ImportText(const QString& fileName, bool replace);
    void ExportText(const QString& fileName, bool all) const;
    void ApplyTmpScriptChanges();
    void ApplyTmpPseudocodeChanges();
    void ApplyTmpFileChanges(bool& flag, const QString& name, const QString& ext, const QString& tmpExt);
    void CancelTmpScriptChanges();
    void CancelTmpFileChanges(const QString& name, const QString& tmpExt);
    void BackupCRUDMatrixToTemp(bool move);

    // --- refresh preferences --------------------------------------------------------------
    TCustomSyncSettings& SyncSettingsWithInheritance();
    QString LoadRefreshPrefFromXML(int codeId) const;
    void SaveRefreshPrefToXML(const QString& taggedText, int codeId);
    static QString ConvertRefreshPrefStrToXML(const QString& text);
    static QString ConvertRefreshPrefXMLToStr(const QString& text);
    QString GetRefreshPrefCaption();
    QString GetRefreshPrefHint();

private:
    struct InitOnly {};
    TSQLItem(TProjectTreeItem* treeItem, TMySQLTree* tree, TSQLItemType type, InitOnly);
    void Init(TProjectTreeItem* treeItem, TMySQLTree* tree, TSQLItemType type);
    void dirty() { FPostedToDB = false; }
    bool storedFlag(int pos) const;
    void setStoredFlag(int pos, bool v);
    void bindRowValues(class TASQLite3Query& q, const QString& prefText);
    bool linkedForXML();

    int FCodeID = 0;
    TSQLItemType FItemType = itUnknown;
    QString FFileName;
    TFileState FFileState = fsNew;
    TBufferCoord FFileCaretXY;
    TBufferCoord FFileBlockBegin;
    TBufferCoord FFileBlockEnd;
    int FFileTopLine = 0;
    int FControl1 = 1;
    TVersionInfo FVerInfo = viOriginalOnly;
    int FLinesCount = 0;
    rtl::TDateTime FLastAnalyzed = 0;
    rtl::TDateTime FLastModified = 0;
    rtl::TDateTime FCreated = 0;
    int FCRBookletID = -1;
    QString FAnalyzedByParserVersion;
    QString FAnalyzedByAppVersion;
    quint16 FBitFlags = 0;
    bool FCodeMetricsAvail = false;
    QString FStoredFlags = QStringLiteral("000000");
    int FRefreshStatusID = 0;
    bool FRefreshStatusLoaded = false;
    TSQlItemEncoding FInternalEncoding = sqlieUtf8;
    QString FOriginPath;
    bool FIsDeleted = false;
    bool FUseTmpScriptFile = false;
    bool FPostedToDB = false;
    TMySQLTree* FTree = nullptr;
    TProjectTreeItem* FProjectTreeItem = nullptr;
    // In the item itself: the save after each analysed script asks every item
    // whether it has versions.
    mutable TScriptVersionHolder FVersionHolder{nullptr};
    std::unique_ptr<TRefreshPref> FRefreshPref;
    std::unique_ptr<TRefreshStatus> FRefreshStatus;
};

// The file name of a path (after the last "/").
QString ExtractFileNamePart(const QString& path);
// The name with its extension (from the last ".") replaced.
QString ChangeFileExtension(const QString& name, const QString& ext);

} // namespace tw

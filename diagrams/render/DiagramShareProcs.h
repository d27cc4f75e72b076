#pragma once
// What the diagram renderers need of the project model, the options profile
// and the string-list file routines, in their least form and under the names
// the owning subsystems give them. They live in namespace tw::diagsvc until
// their owners provide them; then the callers here switch and this file goes.
// The page markers, keys and CRCs are the shared routines of common/.
#include "common/DiagramKeys.h"
#include "common/DiagramObjectNames.h"
#include "common/DiagramPages.h"
#include "common/ReportPieces.h"
#include "common/TextCRC.h"
#include "platform/rtl/StringList.h"

#include <QString>
#include <cstdint>

namespace tw::diagsvc {

// Font styles of the profile's fonts (bold and italic as the shared routines number them).
enum TFontStyle : int { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
using TFontStyles = int;

// ---- string lists and files (pages, maps and DOT files are UTF-8) -------------

// Loads the file's lines; raises rtl::EFileError when it cannot be read.
// `hadBom` tells whether the file began with a UTF-8 byte-order mark.
void LoadStringsRetrying(rtl::StringList& lines, const QString& fileName, bool* hadBom = nullptr);
// Writes through a temporary file in the same folder and a rename, so a
// failed save never leaves half a file; raises rtl::EFileError.
void SaveStringsChecked(const rtl::StringList& lines, const QString& fileName, bool withBom = false);
// Asks Retry or Ignore when a save fails; Ignore (the unattended answer) gives False.
bool SaveStringsWithPromptOwnEnc(const rtl::StringList& lines, const QString& fileName, bool withBom);

// ---- options of one diagram (project model) ------------------------------------

struct TFlowchartLocalOptions {
    bool ShowLegend = true;
    bool ShowHeader = true;
    int CodeAbbr = 0;
    bool LinearOnly = false;
    int LayoutType = 0;
    QString ToSettingsText() const;
};

enum TCallTreeRelations { ctrBoth = 0, ctrIncomingCallsOnly = 1, ctrOutgoingCallsOnly = 2 };

struct TCallTreeLocalOptions {
    int CallLevel = 0;
    bool DataFlow = false;
    bool IncludeSystemObjects = false;
    bool ShowLegend = true;
    bool ShowHeader = true;
    TCallTreeRelations Relations = ctrBoth;
    QString ExcludedObjects;
    int LayoutType = 0;
    QString ToSettingsText() const;
};

struct TCRUDLocalOptions {
    bool ShowLegend = true;
    bool ShowHeader = true;
    bool SingleDoc = false;
    bool ExternalCRUDTable = false;
    QString SingleDocOutputFileName;
    QString CallTreeCustomLegendFileName;
    QString Suffix;
};

// ---- the diagram fields of the options profile and the preferences -----------

struct TDiagramOptionRec {
    int DIAGRAM_Output = dofSVG;
    QString DIAGRAMHeader_Font = QStringLiteral("Verdana");
    int DIAGRAMHeader_FontSize = 9;
    TFontStyles DIAGRAMHeader_FontStyle = 0;
    QString DIAGRAMLegend_Font = QStringLiteral("Tahoma");
    int DIAGRAMLegend_FontSize = 8;
    TFontStyles DIAGRAMLegend_FontStyle = 0;
    int CALLTREE_DiagramType = 1;
    // Colours are $00BBGGRR.
    uint32_t CALLTREE_DatabaseTableFGColor = 0x13458B, CALLTREE_TargetSubroutineFGColor = 0x000000,
             CALLTREE_DatabaseSchemaFGColor = 0x55738B, CALLTREE_SubroutineFGColor = 0x000000,
             CALLTREE_PLSQLPackageFGColor = 0x55738B, CALLTREE_DatabaseTableBGColor = 0xB5E4FF,
             CALLTREE_TargetSubroutineBGColor = 0xFFE2B0, CALLTREE_DatabaseSchemaBGColor = 0xD5EFFF,
             CALLTREE_SubroutineBGColor = 0xCDE8EE, CALLTREE_PLSQLPackageBGColor = 0xF0FFFF,
             CALLTREE_SubroutineArrowColor = 0x000000, CALLTREE_InsertArrowColor = 0x90FF90,
             CALLTREE_SelectArrowColor = 0x407EFF, CALLTREE_UpdateArrowColor = 0xFF90FF,
             CALLTREE_DeleteArrowColor = 0xFF9090;
    uint32_t FLOW_BlockFG = 0x000000, FLOW_BlockBG = 0xFFFFFF, FLOW_BlockBorder = 0x000000,
             FLOW_PsBlockFG = 0x000000, FLOW_PsBlockBG = 0xFFFFFF, FLOW_PsBlockBorder = 0x0B86B8,
             FLOW_ExcBlockFG = 0xFFFFFF, FLOW_ExcBlockBG = 0x2A2AA5, FLOW_ExcBlockBorder = 0x000000,
             FLOW_SubgraphBG = 0xFFFFFF, FLOW_SubgraphBorder = 0xFF0000, FLOW_NormalLineFG = 0x000000,
             FLOW_NormalLineBorder = 0x000000, FLOW_YesLineFG = 0x228B22, FLOW_YesLineBorder = 0x228B22,
             FLOW_NoLineFG = 0x407EFF, FLOW_NoLineBorder = 0x407EFF;
    bool CRUD_ShowLegend = true;
    bool CRUD_ShowHeader = true;
};

// The current profile's diagram fields (program-wide, main thread).
TDiagramOptionRec& DiagramOptionRec();

// The report preferences the pages read. The pages are UTF-8, so is their charset.
struct TDiagramPreferences {
    QString HTML_MetaCharset = QStringLiteral("utf-8");
};
TDiagramPreferences& DiagramPreferences();

// The project work folder's CallTree folder and its Temp sub-folder.
QString& CallTreeFolder();
QString& CallTreeTempFolder();

} // namespace tw::diagsvc

#pragma once
// The fixed parts of the CRUD pages: style sheets, the page title and the
// page scripts. Each writer appends lines to a list and does nothing without one.
#include "platform/rtl/StringList.h"
#include "plsql/tree/OptionRec.h"

#include <QString>

namespace tw {

// ---- styles ----------------------------------------------------------------------

// The screen style block; with AExternalStyle only the common rules, as bare
// lines of an outside style sheet.
void AddCRUDStyles(rtl::StringList* AList, const TOptionRec& AOptions, bool AExternalStyle, bool AColorPrint);
// The print style block: operation cells black on white.
void AddCRUDPrintStyles(rtl::StringList* AList, const TOptionRec& AOptions, bool AColorPrint);
// The print rules of Matrix 2's stair headers (CR LF between lines).
QString SecondTablePrintRules(bool AFlag);
// Inserts the stair-header print rules into the print block of a saved page;
// writes ATarget only when the page has a print block without them.
void SetCRUDPrintStyle(const QString& ASource, const QString& ATarget, bool AFlag);
void AddCRUDMessageStyle(rtl::StringList* AList);
void AddCRUDFilterStyles(rtl::StringList* AList);
void AddCRUDPageTitle(rtl::StringList* AList, const TOptionRec& AOptions, bool ACRUD1);

// The plus or minus image of a group row, inline.
QString CRUDElbowImage(bool APlus);

// ---- scripts ---------------------------------------------------------------------

// The filter style and script, once per list.
void AddCRUDFilterPrerequisites(rtl::StringList* AList, const TOptionRec& AOptions, bool AExternalStyle,
                                bool AColorPrint, bool AWithSubprograms);
// The "Locate in Source Code" menu script of the operation cells.
QString CRUDNodePopupMenuScript();
// The item menus of subprogram rows; AJSNodeExtInfo is the JSON text of the item lists.
void AddCRUDPopUpMenuScript(rtl::StringList* AList, const QString& AJSNodeExtInfo);
// The draggable call-tree pop-up: markup, script and styles.
void AddCallTreePopup(rtl::StringList* AList, bool ALegendShown, bool ASVG);
void AddExpandIconsScript(rtl::StringList* AList);

} // namespace tw

#pragma once
// The page-writing toolkit of the frame-based report: filling the HTMLREPORT
// templates of the data file, the header table, the links bar between the
// pages of one script, the source-frame scripts, the summary page wrapper,
// the parser-status label, the page end and the table-row class.
#include "app/Preferences.h"
#include "platform/rtl/StringList.h"

#include <QString>

namespace tw {

class TProjectTreeItem;

inline const QString kReportSection = QStringLiteral("HTMLREPORT");

// The ten page templates of the report, in the order the toolkit names them.
const QStringList& ReportPageTemplateNames();

// The report preferences the pages read: the record a run puts in place,
// else the program's preferences.
const TReportPrefRec& CurrentReportPrefs();
void SetCurrentReportPrefs(const TReportPrefRec* prefs);
// HTML_MetaCharset, or "utf-8" when none is set (the pages are UTF-8).
QString ReportMetaCharset();

// Which pages the script being written has; set per script by the run.
struct TScriptPageFlags {
    bool HasCodeReview = false;
    bool HasStructureView = false;
    bool HasCodeMetrics = false;
    bool HasAutofix = false;
    bool HasFlowchart = false;
    bool HasCallTree = false;
    bool HasCRUD = false;
    bool HasCRUD2 = false;
    bool HasScriptSummary = false;
};
TScriptPageFlags& ScriptPageFlags();

// Fills the named template of the report section with the Name=Value pairs
// and appends it to the page.
void AppendReportTemplate(const QString& name, rtl::StringList& page, const rtl::StringList& values);

QString ReportHeaderTableHtml(const QString& left, const QString& right);
// The links bar of a script's pages; `current` is "cr", "ax", "sv", "cm",
// "fc", "tr", "rd", "sm" or empty.
QString ScriptPageLinksHtml(const QString& key, const QString& current);
void AddScriptHideSrcFrame(rtl::StringList& page);
void AddScriptRestoreSrcFrame(rtl::StringList& page);
// Turns a generated summary page (folder + key + "_" + suffix + ".html") into
// a report page.
void WrapSummaryPage(TProjectTreeItem* item, const QString& folder, const QString& key, const QString& suffix,
                     const QString& rightText, const QString& subtitle, const QString& linkSource);
QString ParserStatusLabelHtml();
// The common page end: the restore script when asked, footer, "TOP" menu,
// "</body>", "", "</html>".
void AppendReportPageEnd(rtl::StringList& page, bool restoreSrcFrame);

// Saves a page as UTF-8 with its byte-order mark after the free-space check;
// an existing file of that name is deleted first.
void SaveReportPage(const rtl::StringList& page, const QString& fileName);

// The class attribute of a table row: " class=\"even_line ...\"" for even
// rows, the extra classes alone for odd ones, empty without any class.
QString RowClassAttr(int row, const QString& extraClasses = QString());
QString EscapeHashInUrl(const QString& text);

} // namespace tw

#pragma once
// Pieces shared by the HTML reports, the dashboard and the analysis views:
// support files and templates from the program's data file, the report style
// sheet, the selector row and "TOP" menu, and small HTML and colour routines.
#include "platform/rtl/StringList.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>

namespace tw {

// ---- the program's data file ------------------------------------------------

// Named records (section, ident) of the data file.
class IDataFileRecords {
public:
    virtual ~IDataFileRecords() = default;
    virtual bool ValueExists(const QString& section, const QString& ident) = 0;
    // Replaces `bytes` with the record's bytes; false (bytes untouched) without such a record.
    virtual bool ReadRecord(const QString& section, const QString& ident, QByteArray& bytes) = 0;
};

// Opens the data file of that name; throws rtl::Exception "File <name> not found."
// when it is missing.
using DataFileOpener = std::function<std::unique_ptr<IDataFileRecords>(const QString& fileName)>;
// The application installs the reader of its packed data file. Until then (and
// with nullptr) the default reads the unpacked form: a folder with one
// sub-folder per section and one file per record (names compared ignoring case).
void setDataFileOpener(DataFileOpener opener);
// The running program's file with the extension ".DTF"; setDataFileName points
// it at another file or folder (an empty name restores the default).
QString DataFileName();
void setDataFileName(const QString& fileName);
std::unique_ptr<IDataFileRecords> OpenDataFile();

// Writes the support files of group "HTMLREPORT" named in MAIN / ListFiles
// (all, or those in `names`, compared ignoring case) into the folder; nothing
// when there is no data file.
void ExtractHTMLReportFiles(const QString& folder, const QStringList& names = {});
// One record's bytes into a file (an empty file without such a record).
void SaveDataFileStream(const QString& section, const QString& ident, const QString& fileName);
// Appends the record's lines to `target`, with both tag forms "<%name%>" and
// "<!--name-->" filled from the Name=Value pairs (when given), pair by pair.
void AppendDataFileTemplate(const QString& section, const QString& ident, rtl::StringList& target,
                            const rtl::StringList* pairs = nullptr);
// Fills the "<%name%>" tags of the list's text in place.
void FillTemplateTags(rtl::StringList& text, const rtl::StringList& pairs);
// Appends HTMLREPORT / CRUD2_scripts_js unfilled; nothing without a list.
void AppendCRUD2Scripts(rtl::StringList* target);

// ---- colours and HTML --------------------------------------------------------

// $00BBGGRR; negative values are system colours (0xFF000000 | index).
using TColor = std::int32_t;
// A system colour as the default light palette draws it; other colours unchanged.
TColor ColorToRGB(TColor color);
// "#RRGGBB" in upper case.
QString ColorToHex(TColor color);
// 0x00BBGGRR of r, g, b.
constexpr TColor RGBColor(int r, int g, int b) { return TColor(r | (g << 8) | (b << 16)); }
// Each component the integer average (rounded down) of the two colours'.
TColor AverageColor(TColor a, TColor b);
// "\"#rrggbb\"": the form of colour attributes in DOT files.
QString QuotedColorHex(TColor color);

// Font-style flags.
inline constexpr int fsBoldFlag = 1;
inline constexpr int fsItalicFlag = 2;
QString FontStyleToStyleText(int fontStyle);
// Puts "style;" in front of the declarations of the fragment's first STYLE= value.
void MergeStyleAttribute(QString& fragment, const QString& style);
// The n-th (1-based) field cut at every delimiter character (code units above
// 255 never delimit); empty fields count; "" beyond the last field.
QString GetWordN(const QString& text, int n, const QString& delimiters);

// The selector cell with the choices "Show Selected" and "Show All", with or
// without its table and legend check box.
void AppendReportSelectorHTML(rtl::StringList& target, bool firstSelected, bool withIds,
                              const QString& scriptFunction, const QString& legendCheckBoxId, bool withTable,
                              bool legendChecked);
// The fixed "TOP" menu; nothing without a list.
void AppendFixedBottomMenu(rtl::StringList* target);

// ---- the report style sheet ---------------------------------------------------

// Writes "trnw.css" into the folder: HTMLREPORT / trnw_custom filled with the pairs.
void WriteReportStyleSheetWith(const QString& folder, const rtl::StringList& pairs);

// The style-sheet pairs of a report preferences record (its Style_* fields).
template <class ReportPrefs>
rtl::StringList ReportStyleSheetPairs(const ReportPrefs& r)
{
    rtl::StringList p;
    auto text = [&p](const char* name, const QString& value) { p.add(QLatin1String(name) + QLatin1Char('=') + value); };
    auto color = [&](const char* name, TColor c) { text(name, ColorToHex(c)); };
    auto num = [&](const char* name, qint64 v, const char* unit) {
        text(name, QString::number(v) + QLatin1String(unit));
    };
    color("Body_BgColor", r.Style_Body_BgColor);
    color("Body_FontColor", r.Style_Body_FontColor);
    text("Body_FontName", r.Style_Body_FontName);
    num("Body_FontSize", r.Style_Body_FontSize, "pt");
    color("Table_BgColor", r.Style_Table_BgColor);
    color("TH_BgColor", r.Style_TH_BgColor);
    color("TH_FontColor", r.Style_TH_FontColor);
    text("TH_FontName", r.Style_TH_FontName);
    num("TH_FontSize", r.Style_TH_FontSize, "pt");
    color("TD_BgColorOdd", r.Style_TD_BgColorOdd);
    color("TD_BgColorEven", r.Style_TD_BgColorEven);
    color("TD_FontColor", r.Style_TD_FontColor);
    text("TD_FontName", r.Style_TD_FontName);
    num("TD_FontSize", r.Style_TD_FontSize, "pt");
    color("H2_FontColor", r.Style_H2_FontColor);
    text("H2_FontName", r.Style_H2_FontName);
    num("H2_FontSize", r.Style_H2_FontSize, "pt");
    color("HREF_FontColor", r.Style_HREF_FontColor);
    color("HREF_FontColorHover", r.Style_HREF_FontColorHover);
    text("Select_FontColor", QStringLiteral("#92241C"));
    num("Cell_BorderTop", r.Style_Cell_BorderTop, "px");
    num("Cell_BorderRight", r.Style_Cell_BorderRight, "px");
    num("Cell_BorderBottom", r.Style_Cell_BorderBottom, "px");
    num("Cell_BorderLeft", r.Style_Cell_BorderLeft, "px");
    color("Cell_BorderColor", r.Style_Cell_BorderColor);
    return p;
}

template <class ReportPrefs>
void WriteReportStyleSheet(const QString& folder, const ReportPrefs& prefs)
{
    WriteReportStyleSheetWith(folder, ReportStyleSheetPairs(prefs));
}

} // namespace tw

#pragma once
// The entry page of a report with its frames (header, report tree with
// legend, page view), the start page of the page view, and the report tree's
// script library copied out of the data file.
#include "platform/rtl/StringList.h"

#include <QString>

namespace tw {

// The data-file section of the library list and its files.
inline const QString kTreeStoreSection = QStringLiteral("RCDATA");
inline const QString kTreeStoreList = QStringLiteral("ListFile_tree_store_txt");

// The five parser status labels the legend shows.
struct TReportStatusLabels {
    QString Ok, Error, New, Modified, Skipped;
};

// The project name and author markers hold "&", "<" and ">" as entities;
// the readers of the markers turn them back.
QString EscapeReportMarker(const QString& text);

// Writes the entry page (output folder + entry file name) and the frame pages
// into the page folder; returns the entry page's path.
QString WriteReportIndex(const QString& outputFolder, const QString& pageFolderName, const QString& entryFileName,
                         const QString& startPage, const QString& topFrameFile, const QString& leftFrameFile,
                         const QString& treeFile, const QString& legendFile, const TReportStatusLabels& labels,
                         const QString& projectName, const QString& dateText, const QString& reportName,
                         const QString& author, const QString& comments, bool showLegend, bool broken);
QString WriteTopFramePage(const QString& outputFolder, const QString& relativePath, const QString& projectName,
                          const QString& reportName, const QString& dateText, const QString& author,
                          const QString& comments, bool broken);
QString WriteLeftFramePage(const QString& outputFolder, const QString& relativePath, const QString& treeFile,
                           const QString& legendFile, bool showLegend);
QString WriteLegendPage(const QString& outputFolder, const QString& relativePath, const TReportStatusLabels& labels);
void WriteCheckSecurityPage(const QString& pageFolder, const QString& entryFileName);

// Writes the files of the data file's library list under the target folder;
// with a list, appends the list's link lines to it. Without the list record
// nothing is written.
void ExtractTreeStoreFiles(const QString& targetFolder, rtl::StringList* links = nullptr);

} // namespace tw

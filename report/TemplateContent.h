#pragma once
// The page that shows what a report template holds: its name, folder, time
// stamps and use count, and the options tree of its values.
#include "platform/rtl/StringList.h"

#include <QString>

namespace tw {

// Writes Content.html (UTF-8) and OptionsTree.js into the folder from the
// global report options (filled from the template by the caller). Time
// stamps are day numbers with "~" for the decimal separator, "0" for never.
void WriteReportTemplateContent(const QString& templateFile, const QString& created, const QString& modified,
                                const QString& usedCount, const QString& folder, const QString& pageFile,
                                const rtl::StringList& headLinks);
// Empties the folder, writes the style sheet, support files and tree-store
// scripts and then the page; returns the page's path.
QString PrepareReportTemplateContent(const QString& templateFile, const QString& created, const QString& modified,
                                     const QString& usedCount, const QString& folder);
QString ReportTemplateContentTitle(const QString& templateFile);

} // namespace tw

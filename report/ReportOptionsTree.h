#pragma once
// The options tree of a report: the page head that shows it and OptionsTree.js.
#include "platform/rtl/StringList.h"
#include "report/ReportOptions.h"

#include <QString>

namespace tw {

class TCRCustomRuleDefinitionCollection;
class TFilterData;

// The template loaded in the report assistant; empty when none.
QString& CurrentReportTemplateFile();

QString OptionCaptionHtml(bool on, const QString& text);
QString OptionEnabledHtml(bool on);
QString OptionValueHtml(const QString& text);
bool IsOptionFlagOn(const QString& text);
QString SyncSourceFilterCaption(int value);
QString SyncStatusFilterCaption(int value);

void AddOptionsFolderNode(rtl::StringList& list, int level, const QString& caption, const QString& value);
void AddOptionsLeafNode(rtl::StringList& list, int level, const QString& caption, const QString& value);
void CloseOptionsFolderNode(rtl::StringList& list, int level);

void WriteOptionsTreePageHead(rtl::StringList& page, const rtl::StringList& extraHead, const QString& title,
                              bool collapsed);
// The array of the options; the rules give the review groups of the filter
// part (none: no groups); the filter is the last used project-tree filter.
void WriteOptionsTree(rtl::StringList* list, const TObjectOptionsRec& opt, TCRCustomRuleDefinitionCollection* rules,
                      const TFilterData* lastFilter = nullptr);

} // namespace tw

#pragma once
// The texts of the project tree: item captions with their counters, the
// status hint of a script, hints of aligned "label: value" lines, and the
// emphasis of the file name in a path.
#include "project/model/SQLItem.h"

#include <QSize>
#include <QString>
#include <QVector>
#include <functional>

namespace tw {

class TProjectTreeItem;

// The size of an HTML text in the project tree's font. The window installs
// its renderer; the default counts the visible characters at 7 x 13 pixels.
using THtmlTextMeasure = std::function<QSize(const QString& html)>;
void SetHtmlTextMeasure(THtmlTextMeasure measure);
QSize MeasureHtmlText(const QString& html);

// Caption without extension unless extensions are shown; " - (folders/scripts)"
// when counters are shown and not both 0.
QString GetProjectItemCaption(const TProjectTreeItem* item);
void GetFolderItemCounts(const TProjectTreeItem* item, int& scripts, int& folders);
// Adds every item below (not the item itself) to the entry of its type; the
// vector grows to one entry per type when shorter.
void CountItemsByType(const TProjectTreeItem* item, QVector<int>& counts);

// The HTML hint of a script's status and artefacts; empty for other items
// and while the project's statuses are old.
QString BuildItemStatusHint(const TProjectTreeItem* item, bool haveOldStatuses = false);
// The word of one artefact line: state 0 available or not, else by state.
QString ArtefactStateText(bool present, quint8 state);
// Lines of "label: value" aligned at the colon, with an optional title.
QString BuildLineHintHtml(const QString& title, const QString& text);
// "<html>" + path + "<b>" + file name + "</b>"; unchanged without a separator.
QString EmphasizeFileNameHtml(const QString& text);

} // namespace tw

#pragma once
// Small routines every page writer of the report shares: page keys, the
// footer, the product-name markup and the issue/script count sentences.
#include "common/NonVisualTree.h"
#include "platform/rtl/StringList.h"

#include <QString>
#include <QVariantList>

namespace tw {

class TProjectTreeItem;

// DiagramFileKey of the name followed by the code id in at least eight digits.
QString MakeItemFileKey(const QString& name, int codeId);
// The page key of a report tree node: with a project item MakeItemFileKey of
// the caption and its code id, else DiagramFileKey of the caption.
QString TreeItemFileKey(const TProjectTreeItem* node);

// Adds the formatted text (printf-style %s and %d, as the bilingual texts
// use) as one line.
void AddFormatted(rtl::StringList& list, const QString& format, const QVariantList& args);

QString MarkupProductName(const QString& text);
// Empty without the flag; else CR LF, the footer paragraph of the report
// preferences and CR LF.
QString ReportFooterHtml(bool show);

// One of four bilingual sentences by whether each count is below 2, in the
// current language, formatted with the issue count and the script count.
QString FormatIssueScriptCount(int issues, int scripts, const QString& oneOne, const QString& oneMany,
                               const QString& manyOne, const QString& manyMany);

// Frees the objects of the entries (as T) and empties the list.
template <class T>
void FreeStringListObjects(rtl::StringList* list)
{
    if (!list)
        return;
    for (int i = 0; i < list->count(); ++i) {
        delete list->objectAs<T>(i);
        list->setObjects(i, nullptr);
    }
    list->clear();
}

// Frees the data (as T) of every node below the root, depth first, and
// clears the tree.
template <class T>
void FreeTreeData(TTree* tree)
{
    if (!tree)
        return;
    TTree::ForEach(
        tree,
        [](TTree* node) {
            delete static_cast<T*>(node->Data());
            node->SetData(nullptr);
            return false;
        },
        true, true);
    tree->Clear();
}

} // namespace tw

#pragma once
// The availability flags of every item whose flags are not valid, one query
// per requested kind for all of them together.
#include "project/model/MySQLTree.h"

#include <QHash>
#include <QString>
#include <memory>

namespace tw {

class TMySQLTree::TBulkBitFlagsUpdater {
public:
    explicit TBulkBitFlagsUpdater(TMySQLTree* tree) : Tree(tree) {}

    class TNodeIndexCodeId {
    public:
        // A CodeID that is already present raises an exception.
        void Add(TSQLItem* item);
        void Clear();
        TSQLItem* Find(int codeId) const { return m_items.value(codeId, nullptr); }
        int Count() const { return int(m_items.size()); }
        QString AsString() const { return m_list; }

    private:
        QHash<int, TSQLItem*> m_items;
        QString m_list;
    };

    TMySQLTree* Tree;
    bool FetchCodeReview = false;
    bool FetchSuppressedCodeReview = false;
    bool FetchCRUD = false;
    bool FetchFlaggedCodeMetrics = false;
    bool FetchFlowchart = false;
    bool FetchCallTree = false;

    // True when at least one item was examined.
    bool Update(bool silent, int progressShare);
    // The text of a kind's query with the list of CodeIDs (kinds 0-5 in the
    // order of Update).
    static QString Query(int kind, const QString& codeIdList, const TMetricThresholds& m);

private:
    TNodeIndexCodeId m_index;
    int m_steps = 0;
};

} // namespace tw

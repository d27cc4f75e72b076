#pragma once
// The find-in-project search without widgets: walks the project tree in its
// absolute order over the items in scope and appends one row per hit, for the
// captions of the items or for the texts of their actual script versions.
#include <QRegularExpression>
#include <QString>

namespace tw {

class TProjectTreeItem;
class TProjectTreeView;
class TSearchResultList;
class TSearchResultPages;
struct TMSQLSearchRec;

// What the progress window offers the search; the defaults do nothing.
class IFindProgress {
public:
    virtual ~IFindProgress() = default;
    virtual void SetLabel(const QString& text) { (void)text; }
    virtual void Step() {}
    virtual bool Broken() const { return false; }
    // Called from the content loop at most every 100 ms.
    virtual void ProcessMessages() {}
};

// The expression of a regular-expression search, or the wildcard mask of a
// content search turned into one; raises EIgnoreDebugLogError with the
// user's message when it does not compile.
QRegularExpression CompileSearchExpression(const QString& pattern, bool caseSensitive, bool fromWildcard);
QString RegExprSyntaxErrorText(const QString& expression, const QString& engineMessage);

class TFindInProject {
public:
    explicit TFindInProject(TProjectTreeView* tree) : FTree(tree) {}

    // The whole walk. The count and an interruption go to the pages' status
    // panels (when given) also when a bad expression ends the search with
    // EIgnoreDebugLogError; rows found before stay.
    void SearchTextInTree(const TMSQLSearchRec& rec, TSearchResultList& list, IFindProgress* progress = nullptr,
                          TSearchResultPages* pages = nullptr);
    // One item; absoluteIndex: its position in the tree's pre-order.
    void SearchTreeItem(TProjectTreeItem* item, int absoluteIndex, const TMSQLSearchRec& rec, TSearchResultList& list,
                        IFindProgress* progress = nullptr);
    bool Broken() const { return FBroken; }

    static bool InScope(const TProjectTreeView* tree, const TProjectTreeItem* item, const TMSQLSearchRec& rec);
    // Whether the caption is a name hit (no case folding here; the caller folds).
    static bool NameMatches(const QString& caption, const QString& text, const TMSQLSearchRec& rec,
                            const QRegularExpression* expression);

    static void AddNameSearchHit(TSearchResultList& list, TProjectTreeItem* item, int absoluteIndex,
                                 const TMSQLSearchRec& rec);
    // lineNo and column zero-based, length in UTF-16 code units.
    static void AddContentSearchHit(TSearchResultList& list, TProjectTreeItem* item, int absoluteIndex, int lineNo,
                                    int column, int length, const QString& lineText, const TMSQLSearchRec& rec);

private:
    void searchContent(TProjectTreeItem* item, int absoluteIndex, const TMSQLSearchRec& rec, TSearchResultList& list,
                       IFindProgress* progress);
    // Compiled once per search text and mode.
    const QRegularExpression& expression(const TMSQLSearchRec& rec, bool fromWildcard);
    TProjectTreeView* FTree;
    bool FBroken = false;
    QString FExpressionKey;
    QRegularExpression FExpression;
};

} // namespace tw

#include "diagrams/lists/DiagramRows.h"

#include "app/ProgramSettings.h"
#include "diagrams/lists/ValidityMark.h"
#include "common/DiagramKeys.h"
#include "common/DiagramObjectNames.h"
#include "common/LangText.h"
#include "diagrams/calltree/CallWalker.h"
#include "diagrams/lists/DiagramPageHelpers.h"
#include "project/database/AnalysisDatabase.h"
#include "plsql/format/OutputPrimitives.h"
#include "project/model/MySQLTree.h"
#include "project/model/ProjectTree.h"
#include "project/model/SQLItem.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

#include <algorithm>

namespace tw {

// ---- the tree ---------------------------------------------------------------------

TDiagramRow* TDiagramRow::AddChild()
{
    m_children.push_back(std::unique_ptr<TDiagramRow>(new TDiagramRow(m_tree, m_tree->m_root.get() == this ? nullptr : this)));
    return m_children.back().get();
}

void TDiagramRow::SetColumn(int i, const QString& text)
{
    while (Columns.size() <= i)
        Columns.append(QString());
    Columns[i] = text;
}

void TDiagramRow::SortChildren(const std::function<bool(const TDiagramRow*, const TDiagramRow*)>& less)
{
    std::stable_sort(m_children.begin(), m_children.end(),
                     [&](const std::unique_ptr<TDiagramRow>& a, const std::unique_ptr<TDiagramRow>& b) {
                         return less(a.get(), b.get());
                     });
}

TDiagramRowTree::TDiagramRowTree() : m_root(new TDiagramRow(this, nullptr))
{
    Less = [](const TDiagramRow* a, const TDiagramRow* b) {
        return a->Caption.compare(b->Caption, Qt::CaseInsensitive) < 0;
    };
}

TDiagramRowTree::~TDiagramRowTree() = default;

TDiagramRow* TDiagramRowTree::AddRow(TDiagramRow* parent) { return (parent ? parent : m_root.get())->AddChild(); }

void TDiagramRowTree::Clear()
{
    Focused = nullptr;
    m_root->m_children.clear();
}

namespace {

void collect(const TDiagramRow* r, std::vector<TDiagramRow*>& out)
{
    for (int i = 0; i < r->Count(); ++i) {
        out.push_back(r->Child(i));
        collect(r->Child(i), out);
    }
}

} // namespace

std::vector<TDiagramRow*> TDiagramRowTree::AllRows() const
{
    std::vector<TDiagramRow*> out;
    collect(m_root.get(), out);
    return out;
}

std::vector<TDiagramRow*> TDiagramRowTree::SelectedRows() const
{
    std::vector<TDiagramRow*> out;
    for (TDiagramRow* r : AllRows())
        if (r->Selected)
            out.push_back(r);
    return out;
}

// ---- rows -------------------------------------------------------------------------

namespace {

const QString kZero = QStringLiteral("0");

QString groupCaption(const QString& bilingual) { return QStringLiteral("< ") + PickLangText(bilingual) + QStringLiteral(" >"); }

QString rowCaption(int kind, const QString& package, const QString& name)
{
    switch (kind) {
    case drkDatasetGroup: return groupCaption(QStringLiteral("Dataset Objects/Объекты данных/"));
    case drkStandaloneGroup: return groupCaption(QStringLiteral("Standalone stored objects/Отдельные хранимые объекты/"));
    case drkPackageGroup: return groupCaption(QStringLiteral("Packages/Пакеты/"));
    case drkTable: return StripSchemaTag(name);
    case drkPackage: return package;
    case drkReferences: return groupCaption(QStringLiteral("References/Ссылки/"));
    case drkAnonymousGroup: return groupCaption(QStringLiteral("Anonymous blocks/Анонимные блоки/"));
    default: return StripPackagePrefix(package, name);
    }
}

TDiagramRow* addRow(TDiagramRowTree& tree, TDiagramRow* parent, int kind, const QString& package,
                    const QString& name, const QStringList& columns)
{
    TDiagramRow* r = tree.AddRow(parent);
    r->Caption = rowCaption(kind, package, name);
    r->Columns = columns;
    r->Kind = kind;
    SetDiagramRowImages(r);
    return r;
}

QString appendCount(const QString& caption, int n) { return caption + QStringLiteral(" - (%1)").arg(n); }


// The fills detach the tree's handlers and restore them on every way out.
struct HandlerGuard {
    TDiagramRowTree& tree;
    std::function<void()> focused;
    std::function<void(TDiagramRow*, bool&)> expanding;
    bool detachExpanding;
    HandlerGuard(TDiagramRowTree& t, bool expandingToo)
        : tree(t), focused(t.OnItemFocused), expanding(t.OnItemExpanding), detachExpanding(expandingToo)
    {
        tree.OnItemFocused = nullptr;
        if (detachExpanding)
            tree.OnItemExpanding = nullptr;
    }
    ~HandlerGuard()
    {
        tree.OnItemFocused = focused;
        if (detachExpanding)
            tree.OnItemExpanding = expanding;
        if (tree.OnItemFocused)
            tree.OnItemFocused();
    }
};

// The fill's own update of the tree, ended also on errors (before the handlers return).
struct UpdateScope {
    TDiagramRowTree& tree;
    bool active = false;
    void begin()
    {
        tree.BeginUpdate();
        active = true;
    }
    void end()
    {
        if (active)
            tree.EndUpdate();
        active = false;
    }
    ~UpdateScope() { end(); }
};

int selectedCount(TProjectTreeView* view)
{
    int n = 0;
    if (view)
        for (TProjectTreeItem* i : view->AllItems())
            n += i->Selected ? 1 : 0;
    return n;
}

} // namespace

TDiagramRow* AddFlowchartDiagramRow(TDiagramRowTree& ATree, TDiagramRow* AParent, const QString& APackage,
                                    const QString& AName, const QString& ACodeId, int AKind, const QString& APage,
                                    const QString& ARowId)
{
    return addRow(ATree, AParent, AKind, APackage, AName,
                  {APackage, AName, ACodeId, APage, ARowId, QStringLiteral("-"), kZero, kZero, kZero, kZero, QString(),
                   QString(), kZero});
}

TDiagramRow* AddCallTreeDiagramRow(TDiagramRowTree& ATree, TDiagramRow* AParent, const QString& APackage,
                                   const QString& AName, const QString& ACodeId, int AKind)
{
    const QString page = TDiagramRow::IsObjectKind(AKind) ? CallTreePageFileName(AName, ACodeId.toInt()) : QString();
    return addRow(ATree, AParent, AKind, APackage, AName,
                  {APackage, AName, ACodeId, page, kZero, QStringLiteral("-"), kZero, kZero, kZero, kZero, QString(),
                   TextAfterFirstDot(AName)});
}

void SetDiagramRowImages(TDiagramRow* ARow)
{
    switch (ARow->Kind) {
    case drkDatasetGroup: ARow->ImageIndex = 3; ARow->StateImageIndex = 4; break;
    case drkStandaloneGroup: ARow->ImageIndex = 5; ARow->StateImageIndex = 6; break;
    case drkPackageGroup: ARow->ImageIndex = 7; ARow->StateImageIndex = 8; break;
    case drkTable: ARow->ImageIndex = 2; break;
    case drkStandalone:
    case drkPackageMember:
    case drkAnonymous: {
        const TDiagramRow* p = ARow->Parent();
        QString codeId;
        if (p && p->Kind == drkReferences)
            codeId = ARow->Column(2);
        else
            codeId = p && !p->Columns.isEmpty() ? p->Column(2) : kZero;
        ARow->ImageIndex = codeId != kZero ? 0 : 1;
        break;
    }
    case drkPackage: ARow->ImageIndex = ARow->Column(2) != kZero ? 9 : 10; break;
    case drkAnonymousGroup: ARow->ImageIndex = 12; ARow->StateImageIndex = 13; break;
    default: break;
    }
}

bool IsScriptItem(const TSQLItem* AItem)
{
    if (!AItem)
        return false;
    const TSQLItemType t = AItem->ItemType();
    return t == itSQLFile || t == itOFProgUnit || t == itOFTrigger;
}

QList<int> CollectSelectedScriptCodeIds(TProjectTreeView* AProjectTree)
{
    QList<int> ids;
    if (!AProjectTree)
        return ids;
    QList<TProjectTreeItem*> items;
    for (TProjectTreeItem* i : AProjectTree->AllItems())
        if (i->Selected)
            items << i;
    if (items.isEmpty() && AProjectTree->Focused)
        items << AProjectTree->Focused;
    for (TProjectTreeItem* i : std::as_const(items))
        if (IsScriptItem(i->Data()) && i->Data()->CodeID() != 0)
            ids << i->Data()->CodeID();
    return ids;
}

// ---- flowcharts -------------------------------------------------------------------

void FillFlowchartObjectList(TAnalysisDatabase* ADatabase, TDiagramRowTree& ATree, TDiagramRow* AParentRow,
                             int ACodeId, qint64 AParentRowId, TProjectTreeView* AProjectTree)
{
    HandlerGuard guard(ATree, true);
    if (!ADatabase) {
        ATree.Clear();
        return;
    }
    QHash<QString, int> occurrences;
    QHash<QString, QList<TDiagramRow*>> duplicates;
    QStringList duplicateOrder;

    QString where;
    QList<int> accepted;
    bool byCodeId = false;
    const bool focusedOk = AProjectTree && AProjectTree->Focused && AProjectTree->Focused->Data() &&
                           selectedCount(AProjectTree) < 2;
    if (ACodeId != 0 && (AParentRowId != 0 || focusedOk)) {
        where = QStringLiteral("WHERE F.CODEID = :CODEID AND F.PARENT_ROWID = :PARENT_ROWID ");
        accepted = {ACodeId};
        byCodeId = true;
    } else {
        where = QStringLiteral("WHERE F.PARENT_ROWID = 0 ");
        accepted = CollectSelectedScriptCodeIds(AProjectTree);
    }
    TASQLite3Query q(ADatabase->_DB,
                     QStringLiteral("SELECT F.CODEID, F.PACKAGE_NAME, F.FILE_NAME, F.ROWID CUR_ROWID, F.META_OBJ_NAME, "
                                    "F.META_OBJ_TYPE, F.SUBTYPE, IFNULL(( SELECT 1 FROM Flowcharts FC WHERE FC.CODEID = "
                                    "F.CODEID AND FC.PARENT_ROWID = F.ROWID LIMIT 1), 0) HAS_CHILDREN, "
                                    "F.EXCLUDED_CODE_LINES FROM Flowcharts F INNER JOIN FileTree FT ON FT.ROWID = "
                                    "F.CODEID AND FT.DELETED = 0 ") +
                         where + QStringLiteral("ORDER BY F.PACKAGE_NAME, F.SUBROUTINE_NAME, F.SUBTYPE"));
    if (byCodeId) {
        q.ParamInt(QStringLiteral("CODEID"), ACodeId);
        q.ParamInt(QStringLiteral("PARENT_ROWID"), AParentRowId);
    }
    UpdateScope update{ATree};
    update.begin();
    if (ACodeId == 0 && AParentRowId == 0)
        ATree.Clear();

    TDiagramRow *datasets = nullptr, *standalone = nullptr, *anonymous = nullptr, *packages = nullptr;
    int nTables = 0, nStandalone = 0, nAnonymous = 0, nMembers = 0;
    TDiagramRow* container = nullptr;
    int kind = drkStandalone;
    QString previous;
    bool first = true;
    for (q.Open(); !q.Eof(); q.Next()) {
        const int codeId = int(q.FieldInt(0));
        if (ACodeId != 0 && !accepted.contains(codeId))
            continue;
        const QString package = q.FieldText(1);
        QString codeIdText = QString::number(codeId);
        if (AParentRowId == 0) {
            if (first || package != previous || previous.isEmpty()) {
                const QString upper = package.toUpper();
                auto group = [&](TDiagramRow*& g, int k) {
                    if (!g)
                        g = AddFlowchartDiagramRow(ATree, nullptr, package, q.FieldText(4), codeIdText, k, QString(),
                                                   QString());
                    return g;
                };
                if (upper == QLatin1String("<TABLE>")) {
                    container = group(datasets, drkDatasetGroup);
                    kind = drkTable;
                } else if (upper == QLatin1String("ANONYMOUS BLOCK")) {
                    container = group(anonymous, drkAnonymousGroup);
                    kind = drkAnonymous;
                } else if (!package.isEmpty()) {
                    container = AddFlowchartDiagramRow(ATree, group(packages, drkPackageGroup), package,
                                                       q.FieldText(4), codeIdText, drkPackage, QString(), QString());
                    kind = drkPackageMember;
                } else {
                    container = group(standalone, drkStandaloneGroup);
                    kind = drkStandalone;
                }
            }
            previous = package;
            first = false;
        } else {
            container = AParentRow;
            kind = drkPackageMember;
        }
        if (kind == drkPackageMember && codeId == 0 && container && container->Kind == drkPackage)
            codeIdText = container->Column(2);
        QString name = q.FieldText(4);
        const qint64 subType = q.FieldInt(6);
        if (subType == 1)
            name += QStringLiteral(" (") + PickLangText(QStringLiteral("Pseudocode/Псевдокод/")) + QLatin1Char(')');
        TDiagramRow* row = AddFlowchartDiagramRow(ATree, container, package, name, codeIdText, kind, q.FieldText(2),
                                                  QString::number(q.FieldInt(3)));
        const QString occKey = codeIdText + QLatin1Char('\t') + package + QLatin1Char('\t') + name;
        row->SetColumn(8, QString::number(occurrences[occKey]++));
        row->SetColumn(9, QString::number(subType));
        row->SetColumn(10, q.FieldText(5));
        row->SetColumn(12, QString::number(q.FieldInt(8)));
        row->ForceButtons = q.FieldInt(7) == 1;
        switch (kind) {
        case drkTable: ++nTables; break;
        case drkStandalone: ++nStandalone; break;
        case drkAnonymous: ++nAnonymous; break;
        default: ++nMembers; break;
        }
        const QString dupKey = QString::number(quintptr(container), 16) + QLatin1Char('\t') + package +
                               QLatin1Char('\t') + name;
        if (!duplicates.contains(dupKey))
            duplicateOrder << dupKey;
        duplicates[dupKey].append(row);
    }
    if (datasets)
        datasets->Caption = appendCount(datasets->Caption, nTables);
    if (standalone)
        standalone->Caption = appendCount(standalone->Caption, nStandalone);
    if (anonymous)
        anonymous->Caption = appendCount(anonymous->Caption, nAnonymous);
    if (packages)
        packages->Caption = appendCount(packages->Caption, nMembers);
    for (const QString& key : std::as_const(duplicateOrder)) {
        const QList<TDiagramRow*>& rows = duplicates[key];
        if (rows.size() < 2)
            continue;
        for (int i = 0; i < rows.size(); ++i)
            rows[i]->Caption = appendCount(rows[i]->Caption, i + 1);
    }
    ATree.SortTopLevel();
    update.end();
    if (ACodeId != 0)
        ExpandDiagramListAndFocusFirst(ATree);
}

// ---- call trees -------------------------------------------------------------------

namespace {

QString callTreeQuery(bool projectLevel, bool tablesOnly, int acceptedCount)
{
    if (projectLevel && tablesOnly)
        return QStringLiteral("SELECT DISTINCT 0 CodeId, c.Package2 as PACKAGE, c.Node2 as NODE, 0 as HAS_REFS, "
                              "c.Package2_Display as PACKAGE_DISPLAY, c.Node2_Display as NODE_DISPLAY FROM Graph c WHERE "
                              "( c.ProjectID = :PROJ_ID2 ) AND ( c.Package2 = '<table>') AND (c.Flag IN (0, 1, 2, 3)) "
                              "ORDER BY 2, 3");
    if (projectLevel)
        return QStringLiteral(
            "SELECT DISTINCT * FROM (SELECT a.CodeId as CodeId, a.Package1 as PACKAGE, a.Node1 as NODE, (SELECT 1 FROM "
            "Graph b WHERE b.Node2 = a.Node1 LIMIT 0, 1) as HAS_REFS, a.Package1_Display as PACKAGE_DISPLAY, "
            "a.Node1_Display as NODE_DISPLAY, 0 ORDER_COL FROM Graph a WHERE a.ProjectID = :PROJ_ID1 UNION ALL SELECT "
            "gl.TARGET_CODEID as CodeId, c.Package2 as PACKAGE, c.Node2||(CASE WHEN gl.OVERLOAD_IDX > 1 THEN ' "
            "('||gl.OVERLOAD_IDX||')' ELSE '' END) as NODE, CASE c.Flag WHEN -1 THEN 1 ELSE 0 END as HAS_REFS, "
            "c.Package2_Display as PACKAGE_DISPLAY, c.Node2_Display as NODE_DISPLAY, CASE gl.TARGET_CODEID WHEN 0 THEN "
            "1 ELSE 0 END AS ORDER_COL FROM Graph c INNER JOIN GraphLines gl ON gl.GRAPH_ROWID = c.ROWID WHERE "
            "c.ProjectID = :PROJ_ID2 ) ORDER BY ORDER_COL, 1, 2, 3");
    if (acceptedCount == 1)
        return QStringLiteral(
            "SELECT DISTINCT * FROM (SELECT a.CodeId as CodeId, a.Package1 as PACKAGE, a.Node1 as NODE, (SELECT 1 FROM "
            "Graph b WHERE b.Node2 = a.Node1 LIMIT 0, 1) as HAS_REFS, a.Package1_Display as PACKAGE_DISPLAY, "
            "a.Node1_Display as NODE_DISPLAY, 0 ORDER_COL FROM Graph a WHERE a.ProjectID = :PROJ_ID1 AND a.CodeId = "
            ":CODE_ID1 UNION ALL SELECT c.CodeId CodeId, c.Package2 as PACKAGE, c.Node2||(CASE WHEN cgl.OVERLOAD_IDX > "
            "1 THEN ' ('||cgl.OVERLOAD_IDX||')' ELSE '' END) as NODE, 1 as HAS_REFS, c.Package2_Display as "
            "PACKAGE_DISPLAY, c.Node2_Display as NODE_DISPLAY, 1 ORDER_COL FROM CAItems2 ci INDEXED BY Items2_IDX1 "
            "INNER JOIN Graph c ON ( c.ProjectID = ci.ProjectID AND c.CodeID = ci.CodeID AND c.Node2 LIKE "
            "ci.root_obj_name || '.' || ci.obj_name ) INNER JOIN GraphLines cgl INDEXED BY GraphLines_GRAPH_ROWID ON ( "
            "  cgl.GRAPH_ROWID = c.ROWID ) WHERE ci.ProjectID = :PROJ_ID2 AND ci.CodeID = :CODE_ID2 AND ci.ClusterID = "
            ":PROC_BOUNDS_CLUSTER_ID AND ci.GroupID = 0 AND ci.parent_obj_name = ci.root_obj_name UNION ALL SELECT "
            "gld.TARGET_CODEID as CodeId, d.Package2 as PACKAGE, d.Node2||(CASE WHEN gld.OVERLOAD_IDX > 1 THEN ' "
            "('||gld.OVERLOAD_IDX||')' ELSE '' END) as NODE, 1 as HAS_REFS, d.Package2_Display as PACKAGE_DISPLAY, "
            "d.Node2_Display as NODE_DISPLAY, CASE gld.TARGET_CODEID WHEN 0 THEN 1 ELSE 0 END AS ORDER_COL FROM "
            "GraphLines gld INNER JOIN Graph d ON d.ROWID = gld.GRAPH_ROWID WHERE gld.TARGET_CODEID = :CODE_ID3 ) "
            "ORDER BY 2, 3, ORDER_COL ");
    return QStringLiteral("SELECT DISTINCT a.CodeId as CodeId, a.Package1 as PACKAGE, a.Node1 as NODE, (SELECT 1 FROM "
                          "Graph b WHERE b.Node2 = a.Node1 LIMIT 0, 1) as HAS_REFS, a.Package1_Display as "
                          "PACKAGE_DISPLAY, a.Node1_Display as NODE_DISPLAY FROM Graph a WHERE a.ProjectID = :PROJ_ID "
                          "AND a.CodeId > 0 ORDER BY 1, 2, 3");
}

// Binds every parameter the text names.
void bindCallTreeParams(TASQLite3Query& q, int projectId, int codeId)
{
    const QString& sql = q.SQL();
    for (const char* p : {"PROJ_ID", "PROJ_ID1", "PROJ_ID2"})
        if (sql.contains(QLatin1Char(':') + QLatin1String(p) + QLatin1Char(' ')) ||
            sql.endsWith(QLatin1Char(':') + QLatin1String(p)))
            q.ParamInt(QLatin1String(p), projectId);
    if (sql.contains(QLatin1String(":CODE_ID1"))) {
        for (const char* p : {"CODE_ID1", "CODE_ID2", "CODE_ID3"})
            q.ParamInt(QLatin1String(p), codeId);
        q.ParamInt(QStringLiteral("PROC_BOUNDS_CLUSTER_ID"), 11);
    }
}

void refreshCodeId(TDiagramRow* row, const QString& codeId)
{
    row->SetColumn(2, codeId);
    SetDiagramRowImages(row);
}

} // namespace

void FillCallTreeObjectList(TMySQLTree* AProject, TDiagramRowTree& ATree, bool AProjectLevel, bool ATablesOnly)
{
    HandlerGuard guard(ATree, false);
    TAnalysisDatabase* db = AProject ? AProject->AnalysisDatabase() : nullptr;
    if (!db) {
        ATree.Clear();
        return;
    }
    const int projectId = int(AProject->ProjectID);
    QHash<QString, TDiagramRow*> added;
    QHash<QString, int> occurrences;
    QList<int> accepted;
    if (!AProjectLevel)
        accepted = CollectSelectedScriptCodeIds(AProject->TreeView());
    TASQLite3Query q(db->_DB, callTreeQuery(AProjectLevel, ATablesOnly, int(accepted.size())));
    bindCallTreeParams(q, projectId, accepted.isEmpty() ? 0 : accepted.first());

    UpdateScope update{ATree};
    update.begin();
    ATree.Clear();
    TDiagramRow *datasets = nullptr, *standalone = nullptr, *anonymous = nullptr, *packages = nullptr;
    int nTables = 0, nStandalone = 0, nAnonymous = 0, nMembers = 0;
    TDiagramRow* container = nullptr;
    int kind = drkStandalone;
    QString previous;
    int previousCodeId = 0;
    bool first = true;
    for (q.Open(); !q.Eof(); q.Next()) {
        const int codeId = int(q.FieldInt(0));
        if (!AProjectLevel && !accepted.contains(codeId))
            continue;
        const QString package = q.FieldText(1);
        const QString name = q.FieldText(2);
        const bool hasRefs = q.FieldInt(3) == 1;
        const QString codeText = QString::number(codeId);
        const QString key = package + QLatin1Char('\t') + name;
        if (TDiagramRow* existing = added.value(key)) {
            const QString had = existing->Column(2);
            if (codeId == 0 || had == kZero || had == codeText) {
                if (codeId != 0) {
                    if (had == kZero) {
                        refreshCodeId(existing, codeText);
                        TDiagramRow* pkg = existing->Parent();
                        if (existing->Kind == drkPackageMember && pkg && pkg->Kind == drkPackage &&
                            pkg->Column(2) == kZero) {
                            refreshCodeId(pkg, codeText);
                            for (int i = 0; i < pkg->Count(); ++i)
                                refreshCodeId(pkg->Child(i), pkg->Column(2));
                        }
                    }
                    if (hasRefs && !existing->ForceButtons)
                        existing->ForceButtons = true;
                }
                continue;
            }
        }
        if (first || previous.isEmpty() || package != previous || codeId != previousCodeId) {
            const QString upper = package.toUpper();
            auto group = [&](TDiagramRow*& g, int k) {
                if (!g)
                    g = AddCallTreeDiagramRow(ATree, nullptr, package, name, codeText, k);
                return g;
            };
            if (upper == QLatin1String("<TABLE>")) {
                container = group(datasets, drkDatasetGroup);
                kind = drkTable;
            } else if (upper == QLatin1String("NO_PACKAGE") || package.isEmpty()) {
                container = group(standalone, drkStandaloneGroup);
                kind = drkStandalone;
            } else if (upper == QLatin1String("ANONYMOUS BLOCK")) {
                container = group(anonymous, drkAnonymousGroup);
                kind = drkAnonymous;
            } else {
                container = AddCallTreeDiagramRow(ATree, group(packages, drkPackageGroup), package, name, codeText,
                                                  drkPackage);
                kind = drkPackageMember;
            }
        }
        previous = package;
        previousCodeId = codeId;
        first = false;
        switch (kind) {
        case drkTable: ++nTables; break;
        case drkStandalone: ++nStandalone; break;
        case drkAnonymous: ++nAnonymous; break;
        default: ++nMembers; break;
        }
        const QString rowCode = kind == drkPackageMember && codeId == 0 ? container->Column(2) : codeText;
        TDiagramRow* row = AddCallTreeDiagramRow(ATree, container, package, name, rowCode, kind);
        row->SetColumn(8, QString::number(occurrences[rowCode + QLatin1Char('\t') + key]++));
        row->SetColumn(11, TextAfterFirstDot(name));
        if (!added.contains(key))
            added.insert(key, row);
        if (hasRefs)
            row->ForceButtons = true;
    }
    auto finish = [&](TDiagramRow* g, int n) {
        if (!g)
            return;
        g->Caption = appendCount(g->Caption, n);
        g->SortChildren(ATree.Less);
    };
    finish(datasets, nTables);
    finish(standalone, nStandalone);
    finish(anonymous, nAnonymous);
    finish(packages, nMembers);
    ATree.SortTopLevel();
    update.end();
    if (!AProjectLevel)
        ExpandDiagramListAndFocusFirst(ATree);
    else if (ATablesOnly)
        ExpandFirstDiagramGroup(ATree);
}

void FillCallTreeReferences(TMySQLTree* AProject, TDiagramRowTree& ATree, TDiagramRow* AReferences)
{
    if (!AReferences || AReferences->HasChildren() || !AProject || !AProject->AnalysisDatabase())
        return;
    QString name = AReferences->Column(1).toUpper();
    int overload = 0;
    SplitCallCountSuffix(name, overload);
    overload = std::max(overload, 0);
    ATree.BeginUpdate();
    struct End {
        TDiagramRowTree& t;
        ~End() { t.EndUpdate(); }
    } end{ATree};
    TASQLite3Query q(AProject->AnalysisDatabase()->_DB,
                     QStringLiteral("SELECT DISTINCT g.CodeId, g.Package1 as PACKAGE, g.Node1 as NODE FROM Graph g "
                                    "INDEXED BY Graph_Node2_Pkg, GraphLines gl INDEXED BY GraphLines_GRAPH_ROWID WHERE "
                                    "g.ProjectID = :PROJ_ID AND g.Node2 = :NODE AND gl.GRAPH_ROWID = g.ROWID ") +
                         (overload < 2 ? QStringLiteral("AND gl.overload_idx IN (0, 1) ")
                                       : QStringLiteral("AND gl.overload_idx = :OVERLOAD_IDX ")) +
                         QStringLiteral("ORDER BY 2, 3"));
    q.ParamInt(QStringLiteral("PROJ_ID"), AProject->ProjectID);
    q.ParamText(QStringLiteral("NODE"), name);
    if (overload >= 2)
        q.ParamInt(QStringLiteral("OVERLOAD_IDX"), overload);
    const QString refPackage = TCallSideObject::ExtractPackageName(name);
    for (q.Open(); !q.Eof(); q.Next()) {
        const QString package = q.FieldText(1);
        const QString upper = package.toUpper();
        const int kind = upper == QLatin1String("<TABLE>")           ? drkTable
                         : upper == QLatin1String("NO_PACKAGE")      ? drkStandalone
                         : upper == QLatin1String("ANONYMOUS BLOCK") ? drkAnonymous
                                                                     : drkPackageMember;
        AddCallTreeDiagramRow(ATree, AReferences, package == refPackage ? package : QString(), q.FieldText(2),
                              QString::number(q.FieldInt(0)), kind);
    }
    AReferences->ForceButtons = false;
}

// ---- selection and expansion ------------------------------------------------------

void SelectPackageRowChildren(TDiagramRowTree& ATree)
{
    bool began = false;
    for (TDiagramRow* r : ATree.SelectedRows()) {
        if (r->Kind != drkPackage)
            continue;
        for (int i = 0; i < r->Count(); ++i)
            if (!r->Child(i)->Selected) {
                if (!began) {
                    ATree.BeginUpdate();
                    began = true;
                }
                r->Child(i)->Selected = true;
            }
    }
    if (began)
        ATree.EndUpdate();
}

void ExpandDiagramListAndFocusFirst(TDiagramRowTree& ATree)
{
    ATree.Focused = nullptr;
    for (TDiagramRow* r : ATree.AllRows()) {
        if (r->HasChildren() && r->Kind != drkTable && r->Kind != drkReferences)
            r->Expanded = true;
        if (!ATree.Focused && r->IsObjectRow() && r->Parent() && r->Parent()->Kind != drkReferences)
            ATree.Focused = r;
    }
}

void ExpandFirstDiagramGroup(TDiagramRowTree& ATree)
{
    ATree.Focused = nullptr;
    for (TDiagramRow* r : ATree.AllRows())
        if (r->HasChildren()) {
            if (r->Kind == 0 || r->Kind == 1 || r->Kind == 2 || r->Kind == 5 || r->Kind == 8)
                r->Expanded = true;
            return;
        }
}

// ---- outdated flags ---------------------------------------------------------------

namespace {

bool anyOutdated(TAnalysisDatabase* db, const QString& sql, int codeId, const QString& folder,
                 const QString& tempFolder, const std::function<QString(const QString&)>& pageOf)
{
    TASQLite3Query q(db->_DB, sql);
    q.ParamInt(QStringLiteral("CODEID"), codeId);
    for (q.Open(); !q.Eof(); q.Next()) {
        const QString page = pageOf(q.FieldText(1));
        const QString main = QDir(folder).filePath(page);
        const QString temp = QDir(tempFolder).filePath(page);
        if (QFileInfo::exists(main)) {
            if (ReadDiagramValidityMark(main) == QLatin1String("I"))
                return true;
        } else if (QFileInfo::exists(temp) && ReadDiagramValidityMark(temp) == QLatin1String("I")) {
            return true;
        }
    }
    return false;
}

void storeFlag(TMySQLTree* project, bool now, bool old, const std::function<void(bool)>& set)
{
    if (now == old)
        return;
    set(now);
    if (project->State() == tsSaved)
        project->SetState(tsDirty);
}

} // namespace

void UpdateFlowchartHaveInvalid(TMySQLTree* AProject, TProjectTreeItem* AItem)
{
    TSQLItem* item = AItem ? AItem->Data() : nullptr;
    if (!AProject || !AProject->AnalysisDatabase() || !item)
        return;
    const bool now = anyOutdated(AProject->AnalysisDatabase(),
                                 QStringLiteral("SELECT 1, FILE_NAME FROM Flowcharts WHERE CODEID = :CODEID "),
                                 item->CodeID(), FlowchartFolder, FlowchartTempFolder,
                                 [](const QString& f) { return f; });
    storeFlag(AProject, now, item->FlowchartHaveInvalid(), [item](bool v) { item->SetFlowchartHaveInvalid(v); });
}

void UpdateCallTreeHaveInvalid(TMySQLTree* AProject, TProjectTreeItem* AItem)
{
    TSQLItem* item = AItem ? AItem->Data() : nullptr;
    if (!AProject || !AProject->AnalysisDatabase() || !item)
        return;
    const bool now = anyOutdated(AProject->AnalysisDatabase(),
                                 QStringLiteral("SELECT DISTINCT 1, Node1 FROM Graph WHERE CodeId = :CODEID "),
                                 item->CodeID(), CallTreeFolder, CallTreeTempFolder,
                                 [](const QString& n) { return DiagramFileKey(n) + QStringLiteral(".html"); });
    storeFlag(AProject, now, item->CallTreeHaveInvalid(), [item](bool v) { item->SetCallTreeHaveInvalid(v); });
}

} // namespace tw
